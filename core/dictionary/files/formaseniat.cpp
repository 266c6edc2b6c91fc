/*
 * Stores one form's figures for a month without disturbing the other forms kept in the same
 * record. storeSeniatMonth tries an add first; if the month is already there, it sets the new
 * figures aside, reads the stored record over the buffer, puts the figures back and writes the
 * record. groupMembers tells it which fields belong to the form.
 */
#include "core/dictionary/files/formaseniat.hpp"

namespace clinora::core {

CLINORA_DECLARE(FORMASENIAT, FOR, "FormaSeniat", 5) { d.name(DCT.FORMASENIAT); }

// Field numbers start at 1 and the vector at 0, hence the minus one. A groupNo outside the
// definition makes at() throw. For FORMA30, field 3 with size 352, the walk takes 8 bytes for each
// field from 4 on and stops after field 47 with nothing left.
std::vector<int> groupMembers(const data::FileDef& def, int groupNo) {
    std::vector<int> out;
    int left = def.fields.at(std::size_t(groupNo - 1)).size;
    // The bound on fieldCount() ends the walk when a size is larger than the fields that follow.
    // For members of a nested group to be listed too, width() must count nothing for the nested
    // Group itself; taking 64 for F31COMPLEMENTOS would use up FORMA31 before its eight inner
    // fields.
    for (int no = groupNo + 1; no <= def.fieldCount() && left > 0; ++no) {
        out.push_back(no);
        left -= def.fields[std::size_t(no - 1)].width();
    }
    return out;
}

int storeSeniatMonth(std::string_view group) {
    data::RecordFile& file = FORMASENIAT.file();
    const data::FileDef& def = file.def();
    const int groupNo = def.fieldNumber(group);
    // An unknown name gives 0, which must be caught before it is used as an index. The names of
    // plain fields are refused too.
    if (groupNo == 0 || def.fields[std::size_t(groupNo - 1)].type != data::FieldType::Group)
        return data::setFileError(data::ERR_UNSUPPORTED);
    // The month is copied before the add so that the lookup below uses the caller's values
    // whatever the add leaves in the buffer.
    const std::int32_t year = FOR.ANIOF, month = FOR.MESF;
    int rc = file.add();
    // Success and errors other than a duplicate end here; only a month already stored goes on to
    // the merge.
    if (rc != data::ERR_DUPLICATE) return rc;
    std::vector<std::pair<int, rt::Value>> figures;
    // The figures must be taken out before get(), which fills this same buffer with the stored
    // record.
    for (int no : groupMembers(def, groupNo)) figures.emplace_back(no, file.buffer().value(no));
    FOR.ANIOF = year;
    FOR.MESF = month;
    if ((rc = file.get(FOR.KEYFOR00))) return rc;
    // A nested group is passed over because its members are in the list themselves and carry its
    // figures.
    for (const auto& [no, v] : figures)
        if (def.fields[std::size_t(no - 1)].type != data::FieldType::Group) file.buffer().setValue(no, v);
    return file.put();
}

}  // namespace clinora::core
