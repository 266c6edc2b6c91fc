#pragma once
// The payment windows' family: what every payment window shows and does (the
// amount, the means of payment, the document's own data, the date, the
// checks and the posting) over two parts, the withholdings of one document
// and the means of payment. Each kind of window is a thin class over it
// (payment_windows.cpp, payment_older.cpp) adding its own keys and dialogue.
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "core/products/info/common.hpp"
#include "payables/payables.hpp"
#include "payables/saving/saving.hpp"
#include "payables/windows/payment_means.hpp"
#include "payables/windows/payment_withholdings.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::payables::payment {

// What is posted: a payment of one document, of several, a debit note
// against one document or the advance-payment debit note.
enum class Kind { One, Several, DebitNote, Advance };

// How a kind of window declares itself.
struct PaymentLook {
    const char* name;
    const char* title;
    Kind kind;
    bool customer = false;    // a customer's document: its cheque names no payee, no bank movement follows
    bool receipt = false;     // shows the next receipt number
    bool older = false;       // the older window: the purchase's fiscal control number
    bool debitNotes = false;  // the older window's several documents, as debit notes (by name: GLO:MOVIMIENTO)
};

class PaymentWindow : public ui::WindowManager {
public:
    // `party`: whose document or documents are paid, as the caller keyed it.
    // `document`: the control of the one document paid, as the caller marked it.
    // `handed`: what the caller marked, total, base and debit-note mode.
    // `marked`: the amount a customer's collection was marked with.
    PaymentWindow(const PaymentLook& look, Party party, const MarkedTotals& handed, std::string document = {},
                  Decimal marked = {});
    int Init() override;
    int TakeSelected() override;
    int TakeAccepted() override;
    int TakeAlertKey() override;

protected:
    // Declares the controls; called by each kind's constructor.
    void declare();
    // The kind's own controls between the withholdings and the amount paid.
    virtual void declareOwnWithholdings() {}
    // The entry whose last value Ctrl+' brings back besides the card number (the older window).
    virtual int historyConcept() const { return 0; }
    // The supplier's advances offered at opening.
    virtual bool advanceOffered() const { return false; }
    // The focus at opening, once the common values are shown.
    virtual void opened() { Select(firstField()); }
    // The kind's events first; true when handled.
    virtual bool selected(int) { return false; }
    virtual bool accepted(int) { return false; }
    virtual bool alerted(int, int) { return false; }
    // The kind's checks before the date's.
    virtual bool kindReady() { return true; }
    // The withholdings' checks of one document.
    virtual bool withholdingsReady() { return groups_.ready(); }
    // What the concepts withhold, the VAT aside, and their hand-over.
    virtual Decimal conceptsWithheld() const { return groups_.withheld(); }
    virtual void fillConcepts(SinglePayment& p) const { groups_.fill(p); }
    // The kind's entries read before the checks.
    virtual void updateOwn() {}

    bool oneDocument() const { return kind_ == Kind::One || kind_ == Kind::DebitNote; }
    // The first withholding still to make, else the payment.
    int firstField();
    // The amount paid: the marked amount less what this payment withholds.
    void recompute();
    // A withholding changed the amount paid: cash covers what the advance,
    // the cheque and the card leave of it.
    void withheldChanged();
    // `control` (any amount when 0) refused when negative: it goes back to 0.
    bool negativeRefused(int control);
    // Backing out of the first amount leaves without posting.
    bool leftFirstAmount(int f, int k);
    static bool backKey(int k);
    // Up and Esc step back (Shift+Tab), Down steps on (Enter), wherever the focus is.
    static void stepKeys();

    PaymentLook look_;
    Party party_;
    const MarkedTotals handed_;
    std::string document_;
    Kind kind_;
    bool customer_;
    WithheldVat vat_;
    WithholdingGroups groups_;
    MeansOfPayment means_;
    int total = 0, paid = 0, noteNumber = 0, noteControl = 0, classifier = 0, classifierLookup = 0, description = 0,
        date = 0, accept = 0, leave = 0, purchaseControl = 0, receipt = 0;
    Decimal marked_, total_, paid_, initial_;
    std::string noteNumber_, noteControl_, classifier_, description_, purchaseControl_, receiptShown_;
    int date_ = 0;

private:
    void declareDocument();
    void declareClosing();
    bool readDocument();
    void showParts();
    bool ready();
    bool amountsReady();
    void post();
    core::Saved<PaymentWritten> saveOne(const PaymentParts& parts, std::string& chequeConcept);
    // The withholding receipts of a one-document payment, each as often as asked
    // (the older window asks once, Yes by default).
    void receipts(const core::Saved<PaymentWritten>& out);
};

std::vector<const core::FileHandle*> paymentFiles();

// The window `W` run over the files of a payment.
template <class W, class... A>
int runPayment(A... args) {
    core::info::FilesOpen files({}, paymentFiles());
    W w(args...);
    return w.Run();
}

}  // namespace clinora::payables::payment
