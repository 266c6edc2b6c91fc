#include "core/shared/transaction.hpp"

#include <vector>

namespace clinora::core {

int withinTransaction(std::initializer_list<data::RecordFile*> files, const std::function<int()>& body,
                      int waitSeconds) {
    std::vector<data::RecordFile*> opened;
    auto closeOpened = [&] {
        for (data::RecordFile* f : opened) f->close();
    };
    for (data::RecordFile* f : files) {
        if (f->isOpen()) continue;
        if (int rc = f->openOrCreate()) {
            closeOpened();
            return data::setFileError(rc, f->name());
        }
        opened.push_back(f);
    }
    data::RecordFile* first = *files.begin();
    int rc = 0;
    if (first->database()->inTransaction()) {
        rc = body();
    } else if ((rc = data::logout(waitSeconds, files)) == 0) {
        rc = body();
        if (rc == 0) {
            rc = data::commit();
        } else {
            const int code = rc;
            const std::string file = data::fileErrorFile(), driver = data::fileErrorDriverText();
            data::rollback();
            data::setFileError(code, file, driver);
        }
    }
    const int code = rc;
    const std::string file = data::fileErrorFile(), driver = data::fileErrorDriverText();
    closeOpened();
    if (code) data::setFileError(code, file, driver);
    return code;
}

}  // namespace clinora::core
