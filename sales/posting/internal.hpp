#pragma once
// What the posting's pieces call of each other inside one run.
#include <functional>
#include <string>

namespace clinora::sales::posting::detail {

// `body` in the caller's transaction on the data folder, or in one of its
// own; its failure shown and logged (`fallbackEntry` when it recorded none).
// A transaction of its own drops the posted work-list rows once committed.
int inPostingTransaction(const std::function<int()>& body, const std::function<std::string()>& fallbackEntry);

// The source of the line in DET: consumed, without reporting.
int consumeSourceIn(bool cashOnly);
int consumeHeldInvoiceSourceIn();

}  // namespace clinora::sales::posting::detail
