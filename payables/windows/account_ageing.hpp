#pragma once
// The "Sa&ldos  " tab of the account window: the ageing of the supplier's
// open documents on the working date, and the documents of a bucket.
#include <string>

#include "payables/account/account.hpp"
#include "platform/ui/window.hpp"

namespace clinora::payables::accounts {

class AgeingTab {
public:
    explicit AgeingTab(ui::Window& w) : w_(w) {}
    void declare(int sheet);

    int tab() const { return tab_; }
    int summary() const { return summary_; }

    // The buckets of `supplier` worked out again, no documents listed.
    void compute(const std::string& supplier);
    // The documents of the bucket highlighted in the summary.
    void showBucket();

private:
    ui::Window& w_;
    int tab_ = 0, summary_ = 0, list_ = 0;
    Ageing ageing_;
};

}  // namespace clinora::payables::accounts
