// Writes the hostile inputs whose cost strandel must bound:
//   hostile_inputs <directory>
// xml-chunks.blf          a 3 KB XML channel description of one key in
//                         16,000 chunks, each stating its own length as the
//                         completion length (so each completes the document),
//                         then 100,000 CAN frames on the described channels
// xml-recompletions.blf   a description of 1,000 channels, completed again
//                         by 3,000 empty chunks, then 100,000 CAN frames
// zero-container.blf      one zlib log container of zeros (about 2 MB) that
//                         states 2,000 MiB of content
// huge-object-size.blf    about 137 MB of CAN frames in zlib containers; the
//                         tenth states an objectSize of 0x7fffffff
// large-texts.blf         100 Ethernet frames of 1,400 bytes, 1,100
//                         application texts of 4 MiB each, one CAN frame:
//                         what waits for a slow output must stay bounded in
//                         bytes, not only in objects
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <zlib.h>

#include "blf/AppText.h"
#include "blf/CanMessage.h"
#include "blf/EthernetFrameEx.h"
#include "blf/File.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); }
void put32(Bytes& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

void append(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

// A BLF file through the library's writer: the header and zlib containers.
class Writer {
public:
    explicit Writer(const std::string& path) {
        file_.compressionLevel = 1;
        file_.statistics.startDate = {2024, 6, 3, 12, 8, 30, 15, 250};
        file_.open(path, std::ios_base::out);
        if (!file_.is_open()) throw std::runtime_error(path + ": cannot be created");
    }
    ~Writer() { file_.close(); }
    void write(blf::ObjectHeaderBase* object) { file_.write(object); }

private:
    blf::File file_;
};

blf::AppText* xmlChunk(uint32_t key, uint32_t completion, std::string text) {
    auto* object = new blf::AppText;
    object->source = blf::AppTextSourceXmlChannels;
    object->sourceInfo = key << 24 | (completion & 0xFFFFFF);
    object->text = std::move(text);
    return object;
}

blf::CanMessage* canFrame(uint16_t channel, uint64_t index) {
    auto* m = new blf::CanMessage;
    m->channel = channel;
    m->id = 0x100 + static_cast<uint32_t>(index % 0x700);
    m->dlc = 8;
    m->data = {1, 2, 3, 4, 5, 6, 7, static_cast<uint8_t>(index)};
    m->timestamp = index * 100000;
    return m;
}

std::string description(int channels) {
    std::string xml = "<channels>";
    for (int i = 1; i <= channels; ++i)
        xml += "<channel type=\"CAN\" number=\"" + std::to_string(i) + "\" network=\"Bus" + std::to_string(i) + "\"/>";
    return xml + "</channels>";
}

void xmlChunks(const std::string& path) {
    std::string xml = description(46);
    xml.resize(3000, ' ');
    Writer out(path);
    for (int i = 0; i < 16000; ++i) {
        std::string chunk = i < 3000 ? xml.substr(i, 1) : std::string();
        const uint32_t length = static_cast<uint32_t>(chunk.size());
        out.write(xmlChunk(1, length, std::move(chunk)));
    }
    for (uint64_t i = 0; i < 100000; ++i) out.write(canFrame(static_cast<uint16_t>(1 + i % 46), i));
}

void xmlRecompletions(const std::string& path) {
    const std::string xml = description(1000);
    Writer out(path);
    out.write(xmlChunk(1, static_cast<uint32_t>(xml.size()), xml));
    for (int i = 0; i < 3000; ++i) out.write(xmlChunk(1, 0, ""));
    for (uint64_t i = 0; i < 100000; ++i) out.write(canFrame(static_cast<uint16_t>(1 + i % 1000), i));
}

// A log container of `data` as stored in the file, stating `uncompressedSize`.
Bytes container(const Bytes& data, uint16_t method, uint32_t uncompressedSize) {
    const size_t objectSize = 32 + data.size();
    Bytes b(objectSize + objectSize % 4, 0);
    std::memcpy(b.data(), "LOBJ", 4);
    put16(b, 4, 16);
    put16(b, 6, 1);
    put32(b, 8, static_cast<uint32_t>(objectSize));
    put32(b, 12, 10);
    put16(b, 16, method);
    put32(b, 24, uncompressedSize);
    std::memcpy(b.data() + 32, data.data(), data.size());
    return b;
}

// An empty BLF file: the header alone, as the library writes it.
void header(const std::string& path) { Writer{path}; }

void zeroContainer(const std::string& path) {
    constexpr uint32_t stated = 2000u << 20;
    z_stream z{};
    if (deflateInit(&z, 9) != Z_OK) throw std::runtime_error("deflateInit");
    const Bytes zeros(1 << 20, 0);
    Bytes compressed;
    Bytes piece(1 << 16);
    for (uint32_t fed = 0; fed < stated; fed += zeros.size()) {
        z.next_in = const_cast<uint8_t*>(zeros.data());
        z.avail_in = static_cast<uInt>(zeros.size());
        const int flush = fed + zeros.size() >= stated ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = piece.data();
            z.avail_out = static_cast<uInt>(piece.size());
            deflate(&z, flush);
            compressed.insert(compressed.end(), piece.data(), piece.data() + (piece.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    header(path);
    append(path, container(compressed, 2, stated));
}

void hugeObjectSize(const std::string& path) {
    constexpr uint64_t frames = 137000000 / 48;
    constexpr size_t containerSize = 0x20000;
    header(path);
    Bytes stream;
    stream.reserve(containerSize + 48);
    Bytes output;
    auto flush = [&](size_t n) {
        uLongf length = compressBound(static_cast<uLong>(n));
        Bytes data(length);
        compress2(data.data(), &length, stream.data(), static_cast<uLong>(n), 1);
        data.resize(length);
        const Bytes c = container(data, 2, static_cast<uint32_t>(n));
        output.insert(output.end(), c.begin(), c.end());
        stream.erase(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n));
        if (output.size() > (8 << 20)) {
            append(path, output);
            output.clear();
        }
    };
    for (uint64_t i = 0; i < frames; ++i) {
        // A CanMessage: 32-byte header (nanosecond timestamps), channel,
        // flags, dlc, identifier, eight data bytes.
        Bytes m(48, 0);
        std::memcpy(m.data(), "LOBJ", 4);
        put16(m, 4, 32);
        put16(m, 6, 1);
        put32(m, 8, i == 9 ? 0x7fffffffu : 48u);
        put32(m, 12, 1);
        put32(m, 16, 2);
        const uint64_t timestamp = i * 100000;
        std::memcpy(&m[24], &timestamp, 8);
        put16(m, 32, 1);
        m[35] = 8;
        put32(m, 36, 0x123);
        for (int b = 0; b < 8; ++b) m[40 + b] = static_cast<uint8_t>(i >> (8 * (b % 4)));
        stream.insert(stream.end(), m.begin(), m.end());
        if (stream.size() >= containerSize) flush(containerSize);
    }
    if (!stream.empty()) flush(stream.size());
    append(path, output);
}

void largeTexts(const std::string& path) {
    Writer out(path);
    for (uint64_t i = 0; i < 100; ++i) {
        auto* frame = new blf::EthernetFrameEx;
        frame->channel = 1;
        frame->frameData.assign(1400, static_cast<uint8_t>(i));
        frame->timestamp = i * 100000;
        out.write(frame);
    }
    for (int i = 0; i < 1100; ++i) {
        auto* text = new blf::AppText;
        text->text.assign(4 << 20, static_cast<char>('a' + i % 26));
        out.write(text);
    }
    out.write(canFrame(1, 0));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hostile_inputs <directory>\n";
        return 2;
    }
    const std::string dir = argv[1];
    try {
        xmlChunks(dir + "/xml-chunks.blf");
        xmlRecompletions(dir + "/xml-recompletions.blf");
        zeroContainer(dir + "/zero-container.blf");
        hugeObjectSize(dir + "/huge-object-size.blf");
        largeTexts(dir + "/large-texts.blf");
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
