#pragma once
// Hooks before and after every insert, update and delete of one record file:
// a derived class names the file in Setup() and overrides the hooks it
// needs; a hook that answers false stops the operation with its error code
// and message. It can keep the record as it was after the last read.
#include <optional>
#include <string>

#include "platform/data/record_file.hpp"

namespace clinora::core {

class TriggerManager : public data::FileCallBack {
public:
    TriggerManager() = default;
    ~TriggerManager() override;
    TriggerManager(const TriggerManager&) = delete;
    TriggerManager& operator=(const TriggerManager&) = delete;

    // Names the watched file and its buffer once; a second call does nothing.
    void Setup(data::RecordFile& file, data::Record& buffer);

    // 1: the record as it was after each read is kept in PREVIOUSBUFFER.
    int SAVEPREVIOUSBUFFER = 0;
    // The record's text after the last read (its fields one after another,
    // trailing blanks cut, at least one character); none before the first.
    std::optional<std::string> PREVIOUSBUFFER;

    bool FunctionCalled(int operation, std::string& errorCode, std::string& errorMessage) override;
    bool FunctionDone(int operation, std::string& errorCode, std::string& errorMessage) override;

protected:
    virtual bool PreInsert(std::string& errorCode, std::string& errorMessage) { return true; }
    virtual bool PostInsert(std::string& errorCode, std::string& errorMessage) { return true; }
    virtual bool PreUpdate(std::string& errorCode, std::string& errorMessage) { return true; }
    virtual bool PostUpdate(std::string& errorCode, std::string& errorMessage) { return true; }
    virtual bool PreDelete(std::string& errorCode, std::string& errorMessage) { return true; }
    virtual bool PostDelete(std::string& errorCode, std::string& errorMessage) { return true; }

    data::RecordFile* FILE = nullptr;
    data::Record* BUFFER = nullptr;

private:
    static bool isInsert(int op);
    static bool isUpdate(int op);
    static bool isRead(int op);
};

}  // namespace clinora::core
