#pragma once
// Makes a record file refuse some of its operations, as a full disk or a
// damaged page would, on either storage driver: the file's call-back stops
// the operation before it reaches the store.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/data/record_file.hpp"

namespace clinora::ui::test {

class Refusal : public data::FileCallBack {
public:
    // Refuses each of `operations` (data::fileop) while `when` holds (always
    // without one), until the refusal goes out of scope.
    Refusal(data::RecordFile& file, std::initializer_list<int> operations, std::function<bool()> when = {})
        : file_(file), operations_(operations), when_(std::move(when)) {
        file_.addCallBack(this);
    }
    ~Refusal() override { file_.removeCallBack(this); }
    Refusal(const Refusal&) = delete;
    Refusal& operator=(const Refusal&) = delete;

    bool FunctionCalled(int operation, std::string&, std::string& errorMessage) override {
        for (int op : operations_)
            if (op == operation && (!when_ || when_())) {
                errorMessage = "refused";
                return false;
            }
        return true;
    }
    bool FunctionDone(int, std::string&, std::string&) override { return true; }

private:
    data::RecordFile& file_;
    std::vector<int> operations_;
    std::function<bool()> when_;
};

}  // namespace clinora::ui::test
