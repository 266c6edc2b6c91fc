#pragma once
// What every receivables posting shares: the transaction, the box of a
// failure handed back for after the rollback, the numbers taken under the
// parameters lock, the documents' date texts and the cash-box entries of a
// payment.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/shared/save_result.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/message.hpp"
#include "receivables/saving/saving.hpp"

namespace clinora::receivables::detail {

class SavingRun {
public:
    // Runs `body` in one transaction over `files`: the notices shown after
    // the commit, or the failure's box handed back for the caller.
    core::SaveResult saved(std::initializer_list<data::RecordFile*> files, const std::function<int()>& body);

    // The test hook at a named step: 0, or the failure it asks for.
    int step(const char* name);
    // A failed write: `text` followed by the runtime's error text.
    int fail(int rc, const std::string& text);
    // A refusal (nothing failed): a warning with `text`.
    int refuse(const std::string& text);
    // A box to show once the posting is stored.
    void notice(const std::string& text, const char* title);

    // The next number of `field`; past `limit` the counter starts again at 1
    // (with `overflow` shown when given) or, when `refuseAt` is set, the
    // posting is refused with `overflow`.
    int number(const char* field, std::int64_t limit, const char* overflow, bool refuseAt, std::int64_t& n);

private:
    struct Box {
        std::string text, title;
        rt::Icon icon;
    };
    std::optional<Box> failure_;
    std::vector<Box> notices_;
};

// A posting refused before anything was written: kRefused and a warning
// with `why`, for the caller to show.
core::Saved<Posted> refused(const std::string& why);

// The cash-box entries of a payment's means (nothing when the station keeps
// no cash box): reference, date, description and customer as given.
int cashBoxEntries(const Means& m, const std::string& reference, std::int32_t date, const std::string& description,
                   const std::string& customer, const char* kind, const std::string& documents);

// The function of a payment instrument's type (TAR:FUNCION), 0 when unknown.
int instrumentFunction(const std::string& type);

// Reads the customer into PRO; 35 when another station removed it.
int readCustomer(const std::string& code);

// A customer another station removed refuses the posting; another failed
// read fails it.
int customerGone(SavingRun& run, const std::string& customer, int rc);

// A new document of the customer read into PRO, in a cleared CPD: its own
// control, the first of one, issued and due as given, stamped with the user,
// the hour and the station's currency and cashier.
void newCustomerDocument(const std::string& control, const std::string& customer, const char* kind,
                         const std::string& number, std::int32_t issue, std::int32_t due);

// The document into the customer's month: credit, tax and the amount
// collected (the other figures 0), dated `date`.
int statistics(SavingRun& run, const std::string& customer, std::int32_t date, const Decimal& credit,
               const Decimal& tax, const Decimal& paid);

// Prints the document formats after a posting, `copies` times.
void printDocuments(const std::string& format, int copies);

constexpr std::int64_t kLastNumber = 999999;

}  // namespace clinora::receivables::detail
