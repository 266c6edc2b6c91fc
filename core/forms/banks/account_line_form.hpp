#pragma once
// One accounting line (CONBANCO) of a bank movement: the account with its
// name and search, the cost centre and the third party the account asks
// for, the description and the two amounts. The form keeps GLO:LINEA and
// GLO:DIFERENCIAS in step with the movement's window, so each new line is
// numbered and proposed with the amount that balances the entry; whether the
// entry balances is the caller's to check.
//
// Two forms are made of it: coremod's `Act_Cuentas1` and the banks module's
// `Act_Cuentas`. A form declares the parts in its own order (declareAccount,
// what is its own, declareAmounts) and says in LineFormStyle how it differs.
#include <functional>
#include <string>

#include "core/dictionary/dictionary.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/form.hpp"

namespace clinora::core::banks {

struct LineFormStyle {
    const char* procedure;  // the window's name, under which it keeps its place
    const char* title;
    int (*accountList)();  // the account's picker
    // A stored new line leaves the form open for the next one, and the series
    // ends with "Cancelar" (answered cancelled); otherwise the form closes
    // with the line stored (answered completed).
    bool repeatInsert;
    // A new line shows the cost centre and the third party before its account
    // is chosen; otherwise they wait for an account that asks for them.
    bool dependentsOnInsert;
    // An empty cost centre or third party, when accepted, opens its list as
    // a value not on file does; otherwise it waits for "&Aceptar".
    bool emptyCodeLooksUp;
};

class AccountLineFormBase : public ui::FormWindow {
public:
    explicit AccountLineFormBase(const LineFormStyle& style);

    int Init() override;
    int Kill() override;
    int TakeSelected() override;
    int TakeAccepted() override;
    int TakeCompleted() override;
    int TakeAlertKey() override;

protected:
    // The account, its name and search, the cost centre and the third party.
    void declareAccount(ui::Window& w);
    // The description, the debit and the credit, "&Aceptar" and "Cancelar";
    // then the fields' checks and the form's keys.
    void declareAmounts(ui::Window& w);

    // The debit is entered: a new line proposes again what balances the entry.
    virtual void enteringDebit();
    // A line was stored (added or changed).
    virtual void lineStored() {}

    // The open difference on the side that balances it, divided by `divisor`.
    void proposeAmounts(const rt::Decimal& divisor = rt::Decimal(1));
    void PrimeRecord() override;

    // A coded field's look-up: a value that is not stored opens the list,
    // whose choice comes back through `take`; the button opens it at once,
    // and so does an empty value when `emptyOpens`. False when the value is
    // neither stored nor chosen.
    bool lookup(int control, const std::string& typed, const std::function<void()>& keyFromTyped,
                const FileHandle& file, int key, const std::function<int()>& list, const std::function<void()>& take,
                bool button, bool emptyOpens = false);

    int account = 0, accountName = 0, accountSearch = 0, ccPrompt = 0, cc = 0, ccSearch = 0, terPrompt = 0, ter = 0,
        terSearch = 0, descrip = 0, debit = 0, credit = 0, ok = 0, cancel = 0;

private:
    bool findAccount();
    void fetchLookups();
    void showDependents(bool accountSet);
    bool requiredGiven();
    void takeThirdPartyCode();
    void searchAccount();
    void lookupCostCentre(bool button);
    void lookupPayee(bool button);

    const LineFormStyle style_;
    std::string original_;
};

}  // namespace clinora::core::banks
