#pragma once
// What a report definition may name: the record fields of the procedure's
// files, its report variables and its functions. bindRecordFields() makes a
// file's fields known to the expression evaluator under their full labels;
// FieldCatalogue writes the same names as the text the designer lists.
#include <string>
#include <vector>

#include "platform/data/record.hpp"
#include "platform/report/binding.hpp"
#include "platform/rt/expr.hpp"

namespace clinora::reports {

// Binds every field of `record` under "PRE:FIELD".
using report::bindRecordFields;

// The description and default picture of a field, the same in every
// catalogue: one table for the module, the field's label and a picture from
// its type where the table has no entry.
struct FieldText {
    std::string description;
    std::string picture;
};
FieldText fieldText(const data::FileDef& def, int field);
std::string defaultPicture(const data::FieldDef& f);

// A variable or function item of the "@Data" and "@Functions" sections.
struct CatalogueItem {
    std::string description;
    std::string name;  // the bound name; for a function its call form ("Usuario()")
    std::string picture;
};

// The catalogue text: records of five fields, each ended by "|".
class FieldCatalogue {
public:
    explicit FieldCatalogue(const std::string& reportType);
    enum class Join { Top, Lookup, Detail };
    // A file of the view; depth 0 for the primary file, one more per join.
    FieldCatalogue& file(const data::FileDef& def, Join kind, int depth, const std::string& description = {});
    FieldCatalogue& others();
    FieldCatalogue& data(const std::vector<CatalogueItem>& items);
    FieldCatalogue& functions(const std::vector<CatalogueItem>& items);
    const std::string& text() const { return text_; }

private:
    void record(const std::string& text, int kind, int level, const std::string& name, const std::string& picture);
    std::string text_;
};

// The catalogue a report type keeps as data beside its setup: one file per
// type among printmod's resources, a record a line after "@ProcessedFiles"
// ("text<TAB>kind<TAB>level<TAB>name<TAB>picture", UTF-8). The whole text,
// its first record written from the type; empty when the type keeps none.
std::string storedCatalogue(const std::string& reportType);

}  // namespace clinora::reports
