#include "platform/report/binding.hpp"

#include <memory>

namespace clinora::report {

namespace {

class BufferField final : public rt::BoundField {
public:
    BufferField(const data::Record& r, int no) : r_(r), no_(no) {}
    rt::Value value() const override { return r_.value(no_); }

private:
    const data::Record& r_;
    int no_;
};

}  // namespace

void bindRecordFields(rt::Bindings& b, const data::Record& record) {
    const data::FileDef& def = record.def();
    for (int no = 1; no <= int(def.fields.size()); ++no)
        b.bindField(def.fieldLabel(no), std::make_shared<BufferField>(record, no));
}

}  // namespace clinora::report
