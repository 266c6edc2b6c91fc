#include "core/utility/trigger_manager.hpp"

namespace clinora::core {

TriggerManager::~TriggerManager() {
    if (FILE) FILE->removeCallBack(this);
}

void TriggerManager::Setup(data::RecordFile& file, data::Record& buffer) {
    if (FILE) return;
    FILE = &file;
    BUFFER = &buffer;
    FILE->addCallBack(this);
}

bool TriggerManager::isInsert(int op) { return op == data::fileop::Add; }
bool TriggerManager::isUpdate(int op) { return op == data::fileop::Put || op == data::fileop::Update; }
bool TriggerManager::isRead(int op) {
    using namespace data::fileop;
    return op == GetByKey || op == GetByPosition || op == Previous || op == Next || op == Reget;
}

bool TriggerManager::FunctionCalled(int operation, std::string& errorCode, std::string& errorMessage) {
    if (isInsert(operation)) return PreInsert(errorCode, errorMessage);
    if (isUpdate(operation)) return PreUpdate(errorCode, errorMessage);
    if (operation == data::fileop::Delete) return PreDelete(errorCode, errorMessage);
    return true;
}

bool TriggerManager::FunctionDone(int operation, std::string& errorCode, std::string& errorMessage) {
    if (isRead(operation) && SAVEPREVIOUSBUFFER == 1 && BUFFER) {
        std::string text;
        for (int f = 1; f <= BUFFER->fieldCount(); ++f) text += BUFFER->text(f);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (text.empty()) text.push_back(' ');  // not `= " "`: GCC 12 then warns of a false overlap
        PREVIOUSBUFFER = std::move(text);
    }
    if (isInsert(operation)) return PostInsert(errorCode, errorMessage);
    if (isUpdate(operation)) return PostUpdate(errorCode, errorMessage);
    if (operation == data::fileop::Delete) return PostDelete(errorCode, errorMessage);
    return true;
}

}  // namespace clinora::core
