#pragma once
// Storing a bank movement: its voucher number, its bank debit tax, the
// bank's four balances and the movement itself, written in one transaction
// so that a failure leaves none of them half done. The movement is the MOV
// buffer as a form left it; the bank is read again by MOV:CODIGO.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/shared/save_result.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::core::banks {

enum class MovementSave {
    Insert,      // a new movement with its money
    InsertVoid,  // a spoiled voucher: its number, no money
    Change,      // a stored movement with new amounts (same dates and kind)
    Void,        // a stored movement voided
    Delete,      // a stored movement removed with its lines
};

// What the writes of a bank save leave for after it: the first failed
// write's box text, worded as the file errors word one, and the notices to
// show once the save is stored. Nothing is shown while the save runs.
struct SaveWrites {
    std::string failure;
    struct Notice {
        std::string text, title;
    };
    std::vector<Notice> notices;
    // `action` and the file error, when `rc` is a failure and none came
    // before; returns `rc`.
    int fail(int rc, std::string_view action);
    void notice(std::string text, std::string title) { notices.push_back({std::move(text), std::move(title)}); }
};

struct MovementSaveInput {
    MovementSave op = MovementSave::Insert;  // the form's request, a voided voucher apart
    bool applyTax = true;                    // the form's "Aplicar IDB": the bank's tax applies to this movement
    rt::Decimal oldAmount;                   // of a change: the amount and tax as loaded
    rt::Decimal oldTax;
    // Further writes that belong to the same save (a cash box replenished,
    // a pending payment marked, a deposit's cash movements); run last,
    // inside the transaction, telling their failure and notices in `writes`.
    std::function<int(SaveWrites& writes)> within;
};

// True for the kinds that take money out ("CH", "ND").
bool takesOut(const std::string& kind);
// True for the four kinds that move balances.
bool movesBalances(const std::string& kind);

// The effect of one movement on the BAN buffer: `sign` 1 stores it, -1
// takes it back. `amount` is the debit of "DP"/"NC" or the credit plus tax
// of "CH"/"ND". Keeps SALDISPO = SALACTLIB - DEBDIF + CREDIF.
void applyToBank(int sign, const std::string& kind, bool deferred, const rt::Decimal& amount);

// A deferred movement whose release came (or that was reconciled): its
// amount leaves the deferred total for the available balance.
void releaseInBank(const std::string& kind, const rt::Decimal& debits, const rt::Decimal& creditsAndTax);

// Runs the save. Stored: the MOV buffer holds what was stored, the number
// is its voucher's (none for a kind without one), and the notices of
// `within` are shown. Not stored: nothing was kept and the failed write's
// box, the further writes' too, is the caller's to show.
SaveResult saveBankMovement(const MovementSaveInput& in);

struct BankLinesInput {
    bool applyTax = true;  // the form's "Aplicar IDB"
};
struct BankLines {
    int last = 0;  // the last line's number when stored: 1, or 3 with the tax
};
// The bank's own accounting lines of the movement in MOV (the bank in BAN),
// made again: the bank's account for the amount and, for a cheque or debit
// note of a bank with the tax when `applyTax`, the tax on the bank's
// account and on BAN:CUENTAIDB, in one transaction. Not stored when a line
// could not be removed or added: the movement's lines are as they were and
// the box is the caller's to show.
Saved<BankLines> makeBankLines(const BankLinesInput& in);

// After a new cheque: each user subscribed to the banks' event 90 whose
// maximum the amount exceeds is notified.
void notifyChequeAboveMaximum();

// Every accounting line (CONBANCO) of a movement, removed; 0, or the code of
// the first line that could not be removed (the failure shown). A save
// that calls it rolls back on that code.
[[nodiscard]] int deleteMovementLines(const std::string& control);

}  // namespace clinora::core::banks
