#pragma once
// The withholdings of a one-document payment: the VAT withheld (an amount
// or a percentage of the document's taxes, or of a debit note's own share of
// them) and the three groups by concept, the tabs of one sheet as in the
// purchases' totals: the income tax and the two other concepts. A group the document already carries is shown locked
// and never taken off the payment again.
#include <functional>
#include <string>
#include <vector>

#include "core/shared/withholding.hpp"
#include "payables/saving/saving.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"

namespace clinora::payables::payment {

// The VAT withheld of the payment, whichever entry keys it.
struct WithheldVat {
    Decimal amount, rate;
    bool done = false;  // the document carried it at opening
};

// The concept list from `code`; a completed choice replaces it, else the
// focus goes back to `from`.
bool pickConcept(ui::Window& w, std::string& code, int from);

class WithholdingGroups {
public:
    // A withholding group by concept: the income tax and the two other concepts.
    struct ConceptGroup {
        int group = 0, code = 0, lookup = 0, name = 0, base = 0, rate = 0, amount = 0, subtrahend = 0, total = 0;
        core::ConceptWithholding w;
        bool done = false;  // the document carried it at opening: locked, not taken off again
        std::vector<int> entries() const { return {code, base, rate, amount, subtrahend, total}; }
    };
    ConceptGroup byConcept[3];
    int vatPrompt = 0, vatEntry = 0, sheet = 0;

    // `vat` is the payment's; `changed` is called when what is withheld changed.
    WithholdingGroups(ui::Window& w, WithheldVat& vat, std::function<void()> changed)
        : w_(w), vat_(vat), changed_(std::move(changed)) {}
    void declare();
    // The entries shown for one document (only the income tax for a customer's) or hidden.
    void show(bool oneDocument, bool customer);
    // From the document read, the amount to pay and the supplier: what it
    // already carries, the VAT proposed (on the document's taxes, or for a
    // `note` on the amount's), each group open to whom it belongs.
    void prepare(const Decimal& amount, bool note);
    // What the groups withhold in this payment, the VAT aside.
    Decimal withheld() const;
    // The first group's code open to keying, or 0.
    int firstOpen() const;
    bool vatOpen() const;
    // Entering a group's base computes it again from its concept.
    bool baseEntered(int f);
    // An entry of the VAT or of a group accepted; false when `f` is none of theirs.
    bool accepted(int f);
    // F2 on a group's code opens the concepts.
    bool lookup(int f);
    // A total without its concept, or a negative one, refused: false.
    bool ready();
    // The shown entries' texts into their values.
    void update();
    void fill(SinglePayment& p) const;

private:
    ConceptGroup* groupOf(int f);
    void declareGroup(ConceptGroup& g, const std::string& tag, const std::string& caption,
                      const std::string& codeCaption);
    void chooseConcept(ConceptGroup& g);
    void groupTyped(ConceptGroup& g, int f);
    void vatTyped();
    bool open(int c) const;

    ui::Window& w_;
    WithheldVat& vat_;
    std::function<void()> changed_;
    std::string vatText_ = "0.00";
    Decimal taxes_;       // the VAT withheld of, and at most
    int personKind_ = 0;  // the supplier's kind of person: its column of each concept
};

}  // namespace clinora::payables::payment
