#pragma once

#include "blf/ObjectHeader.h"

namespace blf {

// An object class whose fields begin with a record (LIN event records,
// extended CAN FD frame data) that it carries as second base. The record's
// own read, write and calculateObjectSize are virtual; the object overrides
// them with its own, so that calling them through the record base acts on
// the whole object and never recurses into the record alone.
template <class Record>
class ObjectWithRecord : public ObjectHeader, public Record {
public:
    using ObjectHeader::ObjectHeader;

    void read(AbstractFile& is) override { ObjectHeaderBase::read(is); }
    void write(AbstractFile& os) override { ObjectHeaderBase::write(os); }
    uint32_t calculateObjectSize() const override { return ObjectHeaderBase::calculateObjectSize(); }
};

}  // namespace blf
