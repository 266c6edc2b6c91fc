#include "shell/src/user_form_support.hpp"

#include "core/security/passwords.hpp"

namespace clinora::shell {

OpenedFiles::OpenedFiles(std::initializer_list<const core::FileHandle*> files, bool related) : related_(related) {
    for (const core::FileHandle* f : files) {
        const data::Level l = related_ ? f->relate().Open() : f->access().Open();
        if (l == data::Level::Benign) opened_.push_back(f);
    }
}

OpenedFiles::~OpenedFiles() {
    for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) {
        if (related_)
            (*it)->relate().Close();
        else
            (*it)->access().Close();
    }
}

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
