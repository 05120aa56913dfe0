// The LIN classes: every class, in each of its sizes, read from a patterned
// block and written back byte-identical with its fields at their offsets.

#include <gtest/gtest.h>

#include "blf/LinBaudrateEvent.h"
#include "blf/LinChecksumInfo.h"
#include "blf/LinCrcError.h"
#include "blf/LinCrcError2.h"
#include "blf/LinDisturbanceEvent.h"
#include "blf/LinDlcInfo.h"
#include "blf/LinLongDomSignalEvent.h"
#include "blf/LinLongDomSignalEvent2.h"
#include "blf/LinMessage.h"
#include "blf/LinMessage2.h"
#include "blf/LinReceiveError.h"
#include "blf/LinReceiveError2.h"
#include "blf/LinSchedulerModeChange.h"
#include "blf/LinSendError.h"
#include "blf/LinSendError2.h"
#include "blf/LinShortOrSlowResponse.h"
#include "blf/LinShortOrSlowResponse2.h"
#include "blf/LinSlaveTimeout.h"
#include "blf/LinSleepModeEvent.h"
#include "blf/LinSpikeEvent.h"
#include "blf/LinSpikeEvent2.h"
#include "blf/LinStatisticEvent.h"
#include "blf/LinSyncError.h"
#include "blf/LinSyncError2.h"
#include "blf/LinUnexpectedWakeup.h"
#include "blf/LinWakeupEvent.h"
#include "blf/LinWakeupEvent2.h"
#include "blf_bytes.h"
#include "roundtrip.h"

using namespace blf;
using namespace blf_test;

namespace {

// Joins two lists of field checks so the record builders below can stack a class's own fields onto
// those of the record it extends; the left list is taken by value, so the caller's copy stays as
// it was.
std::vector<FieldCheck> operator+(std::vector<FieldCheck> a, const std::vector<FieldCheck>& b) {
    // The checks of b go after those of a, so a chained list runs from the innermost record
    // outward, in the order the offsets rise.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The fields of the record that an object of class T carries from offset 32.
template <class T>
std::vector<FieldCheck> busEvent() {
    // Each entry gives an offset into the object, a width in bytes and a lambda that reads the
    // member there; taking auto& lets the same list serve any class T with these members. The four
    // fields fill bytes 32 to 48 (8 + 4 + 2 + 2 = 16), directly after the 32-byte header that
    // rawObject puts before the patterned bytes.
    return {field<T>(32, 8, [](auto& o) { return o.busReserved1; }),
            field<T>(40, 4, [](auto& o) { return o.busReserved2; }),
            field<T>(44, 2, [](auto& o) { return o.channel; }),
            field<T>(46, 2, [](auto& o) { return o.busReserved3; })};
}

// Extends the bus record with two 8-byte fields.
template <class T>
std::vector<FieldCheck> synchFieldEvent() {
    // These sit at 48 and 56, so a class built on this record uses bytes 32 to 64 for it.
    return busEvent<T>() + std::vector<FieldCheck>{field<T>(48, 8, [](auto& o) { return o.synchReserved1; }),
                                                   field<T>(56, 8, [](auto& o) { return o.synchReserved2; })};
}

// Extends the synch field record by eight bytes, 64 to 72.
template <class T>
std::vector<FieldCheck> messageDescriptor() {
    // Two 2-byte fields at 64 and 66 are followed by four single bytes at 68 to 71. The id is the
    // byte at 69, so a wrong width in either short before it would move it.
    return synchFieldEvent<T>() +
           std::vector<FieldCheck>{field<T>(64, 2, [](auto& o) { return o.descriptorReserved1; }),
                                   field<T>(66, 2, [](auto& o) { return o.descriptorReserved2; }),
                                   field<T>(68, 1, [](auto& o) { return o.descriptorReserved3; }),
                                   field<T>(69, 1, [](auto& o) { return o.id; }),
                                   field<T>(70, 1, [](auto& o) { return o.descriptorReserved4; }),
                                   field<T>(71, 1, [](auto& o) { return o.descriptorReserved5; })};
}

// Adds the array of 8-byte timestamps that follows the message descriptor.
template <class T>
std::vector<FieldCheck> databyteTimestampEvent() {
    // Only the first, a middle and the last element are checked. Element i lies at 72 + 8 × i, so
    // index 4 is at 104 and index 8 at 136. Nine elements end at 144, which is where the classes
    // built on this record place their own fields.
    return messageDescriptor<T>() +
           std::vector<FieldCheck>{field<T>(72, 8, [](auto& o) { return o.databyteTimestamps[0]; }),
                                   field<T>(104, 8, [](auto& o) { return o.databyteTimestamps[4]; }),
                                   field<T>(136, 8, [](auto& o) { return o.databyteTimestamps[8]; })};
}

// The fields that LinMessage and LinCrcError share.
template <class T>
std::vector<FieldCheck> olderFrame() {
    // Unlike the records above, this list begins inside the header, with an 8-byte timestamp at
    // 24. From 32 it is a channel, id, a reserved byte, eight data bytes at 36 to 43 (only the
    // ends checked), reserved bytes at 44 to 47 with only the first and last checked, a 2-byte
    // checksum at 48 and two more bytes. That ends at 52, the size given to LinMessage without its
    // extension.
    return {field<T>(24, 8, [](auto& o) { return o.timestamp; }),
            field<T>(32, 2, [](auto& o) { return o.channel; }),
            field<T>(34, 1, [](auto& o) { return o.id; }),
            field<T>(35, 1, [](auto& o) { return o.reserved1; }),
            field<T>(36, 1, [](auto& o) { return o.data[0]; }),
            field<T>(43, 1, [](auto& o) { return o.data[7]; }),
            field<T>(44, 1, [](auto& o) { return o.reserved2; }),
            field<T>(47, 1, [](auto& o) { return o.reserved5; }),
            field<T>(48, 2, [](auto& o) { return o.checksum; }),
            field<T>(50, 1, [](auto& o) { return o.reserved6; }),
            field<T>(51, 1, [](auto& o) { return o.reserved7; })};
}

// Fields of LinMessage2 at its first level, after the timestamp array ends at 144.
std::vector<FieldCheck> linMessage2() {
    using T = LinMessage2;
    // Data runs from 144 to 151, the checksum takes 152 and 153, and reserved bytes follow up to
    // reserved9 at 162 to 163. That ends the object at 164, the size of the level 1 case; the
    // later levels append their extension fields to this list.
    return databyteTimestampEvent<T>() +
           std::vector<FieldCheck>{field<T>(144, 1, [](auto& o) { return o.data[0]; }),
                                   field<T>(151, 1, [](auto& o) { return o.data[7]; }),
                                   field<T>(152, 2, [](auto& o) { return o.checksum; }),
                                   field<T>(154, 1, [](auto& o) { return o.reserved1; }),
                                   field<T>(161, 1, [](auto& o) { return o.reserved8; }),
                                   field<T>(162, 2, [](auto& o) { return o.reserved9; })};
}

// Fields of LinShortOrSlowResponse after its timestamp array.
std::vector<FieldCheck> linShortOrSlowResponse() {
    using T = LinShortOrSlowResponse;
    // A 4-byte field at 144 comes before a 9-byte array at 148 to 156 (index 8 at 156). Single
    // bytes then follow, with reserved5 at 159 closing a 160-byte object.
    return databyteTimestampEvent<T>() +
           std::vector<FieldCheck>{field<T>(144, 4, [](auto& o) { return o.reserved1; }),
                                   field<T>(148, 1, [](auto& o) { return o.reserved2[0]; }),
                                   field<T>(156, 1, [](auto& o) { return o.reserved2[8]; }),
                                   field<T>(157, 1, [](auto& o) { return o.reserved3; }),
                                   field<T>(159, 1, [](auto& o) { return o.reserved5; })};
}

// The fields of the classes with a channel, two bytes and a word.
template <class T>
std::vector<FieldCheck> channelBytesWord() {
    // Covers bytes 32 to 40 (2 + 1 + 1 + 4), exactly the body of the 40-byte objects that use it.
    return {field<T>(32, 2, [](auto& o) { return o.channel; }),
            field<T>(34, 1, [](auto& o) { return o.reserved1; }),
            field<T>(35, 1, [](auto& o) { return o.reserved2; }),
            field<T>(36, 4, [](auto& o) { return o.reserved3; })};
}

// The fields of the classes with a channel, a short and a word.
template <class T>
std::vector<FieldCheck> channelShortWord() {
    // The same 8 bytes as the list above, but with one 2-byte field at 34 in place of two single
    // bytes.
    return {field<T>(32, 2, [](auto& o) { return o.channel; }),
            field<T>(34, 2, [](auto& o) { return o.reserved1; }),
            field<T>(36, 4, [](auto& o) { return o.reserved2; })};
}

template <class T>
std::vector<FieldCheck> longDomSignal() {
    // After the bus record the object gets two single bytes at 48 and 49, a short at 50 and a word
    // at 52. That ends at 56, the size of LinLongDomSignalEvent; the second version adds an 8-byte
    // field at 56 to reach 64.
    return busEvent<T>() + std::vector<FieldCheck>{field<T>(48, 1, [](auto& o) { return o.reserved1; }),
                                                   field<T>(49, 1, [](auto& o) { return o.reserved2; }),
                                                   field<T>(50, 2, [](auto& o) { return o.reserved3; }),
                                                   field<T>(52, 4, [](auto& o) { return o.reserved4; })};
}

// Builds a fresh list at each call; it is passed to registerRoundTrips as a function, uncalled.
// Each case gives a name, the object type number and the objectSize the block is written with,
// then the field checks that must hold. A class with optional trailing fields appears once for
// each size it can take. The extra checks of each bigger case start where the smaller size ends,
// for example extension1 at 164 to 168 for LinMessage2 at level 2.
std::vector<RoundTripCase> cases() {
    // The LinMessage2 levels grow 164 to 168 to 184: level 3 adds fields at 168 (8 bytes), 176 and
    // 180 (4 each). "LinSendError2 with extension" and "LinShortOrSlowResponse2" check only a few
    // spots, channel at 44, the last fields and the new ones, rather than whole records.
    // LinCrcError2 and LinReceiveError2 extend the timestamp record up to 184 bytes. For
    // LinStatisticEvent and LinDisturbanceEvent, checks skip the middle bytes: after the first
    // record the listed offsets jump ahead, to 68 and to 52.
    return {
        {"LinMessage", 11, 52, 32, {}, olderFrame<LinMessage>(), 0},
        {"LinMessage with extension", 11, 56, 32, {},
         olderFrame<LinMessage>() +
             std::vector<FieldCheck>{field<LinMessage>(52, 4, [](auto& o) { return o.extension; })},
         0},
        {"LinCrcError", 12, 56, 32, {},
         olderFrame<LinCrcError>() +
             std::vector<FieldCheck>{field<LinCrcError>(52, 4, [](auto& o) { return o.reserved8; })},
         0},
        {"LinReceiveError", 14, 48, 32, {},
         {field<LinReceiveError>(32, 2, [](auto& o) { return o.channel; }),
          field<LinReceiveError>(34, 1, [](auto& o) { return o.reserved1; }),
          field<LinReceiveError>(43, 1, [](auto& o) { return o.reserved10; }),
          field<LinReceiveError>(44, 4, [](auto& o) { return o.reserved11; })},
         0},
        {"LinSendError", 15, 40, 32, {},
         {field<LinSendError>(32, 2, [](auto& o) { return o.channel; }),
          field<LinSendError>(34, 1, [](auto& o) { return o.reserved1; }),
          field<LinSendError>(39, 1, [](auto& o) { return o.reserved6; })},
         0},
        {"LinSlaveTimeout", 16, 40, 32, {},
         {field<LinSlaveTimeout>(32, 2, [](auto& o) { return o.channel; }),
          field<LinSlaveTimeout>(34, 1, [](auto& o) { return o.reserved1; }),
          field<LinSlaveTimeout>(35, 1, [](auto& o) { return o.reserved2; }),
          field<LinSlaveTimeout>(36, 4, [](auto& o) { return o.reserved3; })},
         0},
        {"LinSyncError", 18, 48, 32, {},
         {field<LinSyncError>(32, 2, [](auto& o) { return o.channel; }),
          field<LinSyncError>(34, 2, [](auto& o) { return o.reserved1; }),
          field<LinSyncError>(36, 1, [](auto& o) { return o.reserved2[0]; }),
          field<LinSyncError>(43, 1, [](auto& o) { return o.reserved2[7]; }),
          field<LinSyncError>(44, 4, [](auto& o) { return o.reserved3; })},
         0},
        {"LinMessage2 at level 1", 57, 164, 32, {}, linMessage2(), 0},
        {"LinMessage2 at level 2", 57, 168, 32, {},
         linMessage2() + std::vector<FieldCheck>{field<LinMessage2>(164, 4, [](auto& o) { return o.extension1; })},
         0},
        {"LinMessage2 at level 3", 57, 184, 32, {},
         linMessage2() + std::vector<FieldCheck>{field<LinMessage2>(164, 4, [](auto& o) { return o.extension1; }),
                                                 field<LinMessage2>(168, 8, [](auto& o) { return o.extension2; }),
                                                 field<LinMessage2>(176, 4, [](auto& o) { return o.extension3; }),
                                                 field<LinMessage2>(180, 4, [](auto& o) { return o.extension4; })},
         0},
        {"LinSendError2", 58, 100, 32, {},
         messageDescriptor<LinSendError2>() +
             std::vector<FieldCheck>{field<LinSendError2>(72, 8, [](auto& o) { return o.reserved1; }),
                                     field<LinSendError2>(80, 1, [](auto& o) { return o.reserved2; }),
                                     field<LinSendError2>(83, 1, [](auto& o) { return o.reserved5; }),
                                     field<LinSendError2>(84, 4, [](auto& o) { return o.reserved6; }),
                                     field<LinSendError2>(88, 8, [](auto& o) { return o.reserved7; }),
                                     field<LinSendError2>(96, 4, [](auto& o) { return o.reserved8; })},
         0},
        {"LinSendError2 with extension", 58, 104, 32, {},
         {field<LinSendError2>(44, 2, [](auto& o) { return o.channel; }),
          field<LinSendError2>(96, 4, [](auto& o) { return o.reserved8; }),
          field<LinSendError2>(100, 4, [](auto& o) { return o.extension; })},
         0},
        {"LinSyncError2", 59, 72, 32, {},
         synchFieldEvent<LinSyncError2>() +
             std::vector<FieldCheck>{field<LinSyncError2>(64, 1, [](auto& o) { return o.reserved[0]; }),
                                     field<LinSyncError2>(71, 1, [](auto& o) { return o.reserved[7]; })},
         0},
        {"LinCrcError2", 60, 184, 32, {},
         databyteTimestampEvent<LinCrcError2>() +
             std::vector<FieldCheck>{field<LinCrcError2>(144, 1, [](auto& o) { return o.data[0]; }),
                                     field<LinCrcError2>(151, 1, [](auto& o) { return o.data[7]; }),
                                     field<LinCrcError2>(152, 2, [](auto& o) { return o.checksum; }),
                                     field<LinCrcError2>(157, 1, [](auto& o) { return o.reserved4; }),
                                     field<LinCrcError2>(158, 2, [](auto& o) { return o.reserved5; }),
                                     field<LinCrcError2>(160, 4, [](auto& o) { return o.reserved6; }),
                                     field<LinCrcError2>(164, 4, [](auto& o) { return o.reserved7; }),
                                     field<LinCrcError2>(168, 8, [](auto& o) { return o.reserved8; }),
                                     field<LinCrcError2>(176, 4, [](auto& o) { return o.reserved9; }),
                                     field<LinCrcError2>(180, 4, [](auto& o) { return o.reserved10; })},
         0},
        {"LinReceiveError2", 61, 184, 32, {},
         databyteTimestampEvent<LinReceiveError2>() +
             std::vector<FieldCheck>{field<LinReceiveError2>(144, 1, [](auto& o) { return o.data[0]; }),
                                     field<LinReceiveError2>(151, 1, [](auto& o) { return o.data[7]; }),
                                     field<LinReceiveError2>(152, 1, [](auto& o) { return o.reserved1; }),
                                     field<LinReceiveError2>(159, 1, [](auto& o) { return o.reserved8; }),
                                     field<LinReceiveError2>(160, 4, [](auto& o) { return o.reserved9; }),
                                     field<LinReceiveError2>(164, 4, [](auto& o) { return o.reserved10; }),
                                     field<LinReceiveError2>(168, 8, [](auto& o) { return o.reserved11; }),
                                     field<LinReceiveError2>(176, 4, [](auto& o) { return o.reserved12; }),
                                     field<LinReceiveError2>(180, 4, [](auto& o) { return o.reserved13; })},
         0},
        {"LinShortOrSlowResponse", 88, 160, 32, {}, linShortOrSlowResponse(), 0},
        {"LinShortOrSlowResponse2", 105, 176, 32, {},
         {field<LinShortOrSlowResponse2>(44, 2, [](auto& o) { return o.channel; }),
          field<LinShortOrSlowResponse2>(144, 4, [](auto& o) { return o.reserved1; }),
          field<LinShortOrSlowResponse2>(156, 1, [](auto& o) { return o.reserved2[8]; }),
          field<LinShortOrSlowResponse2>(159, 1, [](auto& o) { return o.reserved5; }),
          field<LinShortOrSlowResponse2>(160, 8, [](auto& o) { return o.reserved6; }),
          field<LinShortOrSlowResponse2>(168, 4, [](auto& o) { return o.reserved7; }),
          field<LinShortOrSlowResponse2>(172, 4, [](auto& o) { return o.reserved8; })},
         0},
        {"LinDlcInfo", 13, 40, 32, {}, channelBytesWord<LinDlcInfo>(), 0},
        {"LinSchedulerModeChange", 17, 40, 32, {}, channelBytesWord<LinSchedulerModeChange>(), 0},
        {"LinBaudrateEvent", 19, 40, 32, {}, channelShortWord<LinBaudrateEvent>(), 0},
        {"LinSleepModeEvent", 20, 40, 32, {}, channelBytesWord<LinSleepModeEvent>(), 0},
        {"LinWakeupEvent", 21, 40, 32, {}, channelBytesWord<LinWakeupEvent>(), 0},
        {"LinChecksumInfo", 42, 40, 32, {}, channelBytesWord<LinChecksumInfo>(), 0},
        {"LinSpikeEvent", 43, 40, 32, {}, channelShortWord<LinSpikeEvent>(), 0},
        {"LinStatisticEvent", 54, 72, 32, {},
         channelShortWord<LinStatisticEvent>() +
             std::vector<FieldCheck>{field<LinStatisticEvent>(40, 8, [](auto& o) { return o.reserved3; }),
                                     field<LinStatisticEvent>(48, 4, [](auto& o) { return o.reserved4; }),
                                     field<LinStatisticEvent>(68, 4, [](auto& o) { return o.reserved9; })},
         0},
        {"LinWakeupEvent2", 62, 56, 32, {},
         busEvent<LinWakeupEvent2>() +
             std::vector<FieldCheck>{field<LinWakeupEvent2>(48, 1, [](auto& o) { return o.reserved1; }),
                                     field<LinWakeupEvent2>(51, 1, [](auto& o) { return o.reserved4; }),
                                     field<LinWakeupEvent2>(52, 4, [](auto& o) { return o.reserved5; })},
         0},
        {"LinSpikeEvent2", 63, 56, 32, {},
         busEvent<LinSpikeEvent2>() +
             std::vector<FieldCheck>{field<LinSpikeEvent2>(48, 4, [](auto& o) { return o.reserved1; }),
                                     field<LinSpikeEvent2>(52, 1, [](auto& o) { return o.reserved2; }),
                                     field<LinSpikeEvent2>(53, 1, [](auto& o) { return o.reserved3; }),
                                     field<LinSpikeEvent2>(54, 2, [](auto& o) { return o.reserved4; })},
         0},
        {"LinLongDomSignalEvent", 64, 56, 32, {}, longDomSignal<LinLongDomSignalEvent>(), 0},
        {"LinLongDomSignalEvent2", 75, 64, 32, {},
         longDomSignal<LinLongDomSignalEvent2>() +
             std::vector<FieldCheck>{field<LinLongDomSignalEvent2>(56, 8, [](auto& o) { return o.reserved5; })},
         0},
        {"LinUnexpectedWakeup", 87, 64, 32, {},
         busEvent<LinUnexpectedWakeup>() +
             std::vector<FieldCheck>{field<LinUnexpectedWakeup>(48, 8, [](auto& o) { return o.reserved1; }),
                                     field<LinUnexpectedWakeup>(56, 1, [](auto& o) { return o.reserved2; }),
                                     field<LinUnexpectedWakeup>(57, 1, [](auto& o) { return o.reserved3; }),
                                     field<LinUnexpectedWakeup>(58, 2, [](auto& o) { return o.reserved4; }),
                                     field<LinUnexpectedWakeup>(60, 4, [](auto& o) { return o.reserved5; })},
         0},
        {"LinDisturbanceEvent", 89, 56, 32, {},
         {field<LinDisturbanceEvent>(32, 2, [](auto& o) { return o.channel; }),
          field<LinDisturbanceEvent>(34, 1, [](auto& o) { return o.reserved1; }),
          field<LinDisturbanceEvent>(35, 1, [](auto& o) { return o.reserved2; }),
          field<LinDisturbanceEvent>(36, 4, [](auto& o) { return o.reserved3; }),
          field<LinDisturbanceEvent>(52, 4, [](auto& o) { return o.reserved7; })},
         0},
    };
}

// Run by the one round-trip test over every family's cases.
const bool registered = registerRoundTrips(cases);

}  // namespace
