#include "platform/report/binding.hpp"

#include <memory>

namespace clinora::report {

namespace {

// The field's kind is known when it is bound, so a filter reads integers and
// texts straight from the buffer's slot, without a Value made per read.
// Decimals and reals have no such path and stay as their values decide.
rt::ExprType exprTypeOf(const data::FieldDef& f) {
    switch (f.type) {
    case data::FieldType::Real:
    case data::FieldType::SReal:
    case data::FieldType::Decimal: return rt::ExprType::Any;
    case data::FieldType::CString:
    case data::FieldType::String:
    case data::FieldType::Group: return rt::ExprType::String;
    default: return rt::ExprType::Long;
    }
}

class BufferField final : public rt::BoundField {
public:
    BufferField(const data::Record& r, int no) : r_(r), no_(no), type_(exprTypeOf(r.def().fields.at(no - 1))) {
        plainText_ = data::isTextType(r.def().fields.at(no - 1).type);
    }
    rt::Value value() const override { return r_.value(no_); }
    rt::ExprType type() const override { return type_; }
    std::int64_t longValue() const override { return r_.slot(no_).i; }
    std::string_view textValue(std::string& scratch) const override {
        if (plainText_) return r_.slot(no_).s;
        scratch = r_.text(no_);
        return scratch;
    }

private:
    const data::Record& r_;
    int no_;
    rt::ExprType type_;
    bool plainText_ = false;
};

}  // namespace

void bindRecordFields(rt::Bindings& b, const data::Record& record) {
    const data::FileDef& def = record.def();
    for (int no = 1; no <= int(def.fields.size()); ++no)
        b.bindField(def.fieldLabel(no), std::make_shared<BufferField>(record, no));
}

}  // namespace clinora::report
