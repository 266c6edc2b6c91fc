#pragma once
// A typed record held as a value, as a document's header is handed from its
// window to its save: a copy takes the other's fields into its own slots
// (the typed members point into each record's own).
#include "platform/data/record.hpp"

namespace clinora::core {

template <class TypedRecord>
class RecordValue : public TypedRecord {
public:
    explicit RecordValue(const data::FileDef& def) : TypedRecord(def) {}
    RecordValue(const RecordValue& other) : TypedRecord(other.def()) { this->copyFrom(other); }
    RecordValue& operator=(const RecordValue& other) {
        if (this != &other) this->copyFrom(other);
        return *this;
    }
    ~RecordValue() override = default;
};

}  // namespace clinora::core
