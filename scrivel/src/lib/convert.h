// The conversion of one ASC trace into one pcapng file.
#pragma once

#include "byte_writer.h"
#include "line_reader.h"

#include <string>

namespace scrivel::lib {

// Reads the trace line by line and writes the pcapng blocks: the section
// header, an interface description for every channel and bus-mapping line and
// for every bus first met in a frame line, and a packet for every frame line.
// Lines of no known kind are passed over. Stops at a read or write failure.
void parse_file(LineReader& reader, ByteWriter& writer);

// Opens both files and converts. Nothing is created or changed when a path is
// not UTF-8, the input does not open or is a directory, the output does not
// open, or both paths name the same file. The output is flushed and both files
// closed on return; when a write, the flush or the close of the output
// failed, the output is deleted (unless it is no regular file, such as a
// device).
void convert_file(const std::string& input_path, const std::string& output_path);

}  // namespace scrivel::lib
