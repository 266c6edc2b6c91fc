#include "shell/src/user_form_support.hpp"

#include "core/security/passwords.hpp"

namespace clinora::shell {

void clearField(data::Record& rec, std::string_view field) {
    const int no = rec.requireField(field);
    switch (rec.def().fields[std::size_t(no - 1)].type) {
    case data::FieldType::CString:
    case data::FieldType::String: rec.setText(no, ""); break;
    default: rec.setInteger(no, 0); break;
    }
}

std::string sealedOrKept(const std::string& typed, const std::string& stored) {
    return typed.empty() ? stored : core::security::encryptSecret(typed);
}

}  // namespace clinora::shell
