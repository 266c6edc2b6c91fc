#pragma once
// The form of one party of PROCLIML that the patients, customers and suppliers
// share: entries bound to the record, the three region levels with their
// pickers, the new-code check, the commerce type's name parts.
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "core/dictionary/dictionary.hpp"
#include "platform/ui/form.hpp"

namespace clinora::ui {
class BrowseClass;
}

namespace clinora::core::parties {

// The code of the party that stands for the company: never a patient nor a supplier.
inline constexpr const char* kReservedCode = "..........";

// A refusal: "Mensaje de Advertencia", the information icon and one OK button.
void warn(const std::string& text);

// The region name every level is seeded with, leading blank included.
inline constexpr const char* kPlaceholderRegion = " SELECCIONE";

// Runs a picker for a choice; its response.
int pick(void (*picker)());

// A document header of CPDOCUML names the party (its first in KEYCPD02 order).
bool hasDocuments(int tipreg, const std::string& code);

// Reads into PRO the party a list of PROCLIML shows highlighted; false when it is gone.
bool readHighlighted(ui::BrowseClass& list);

// A party list's delete of the highlighted party: refused while documents name it, else
// asked first; the list then shows what is left. Each list gives its own boxes.
void deleteHighlighted(ui::BrowseClass& list, const std::function<void(const std::string&)>& refuse,
                       const std::function<bool(const std::string&)>& ask);

class PartyForm : public ui::FormWindow {
public:
    PartyForm(const char* procedure, int tipreg);

protected:
    // A region level: its field, its file, the level's name field there, its key and picker.
    struct Level {
        int field;
        const core::FileHandle* file;
        const char* name;
        int key;
        void (*picker)();
    };

    int field(int tab, const std::string& prompt, int f, const std::string& picture, bool required = false);
    // A refused entry: the warning, the focus back in `control`, the event taken.
    int refuseAt(const std::string& text, int control) {
        warn(text);
        Select(control);
        return ui::level::Notify;
    }
    // The prompt of a tax id: the company's name for it ("RIF"), or "ID Fiscal:"
    // while the company has not named it, so the field never shows bare.
    static std::string taxIdPrompt(const std::string& name, const char* unnamed = "ID Fiscal:") {
        return name.find_first_not_of(' ') == std::string::npos ? unnamed : name;
    }
    // The tax id, which a new record proposes from its code: a click into it
    // selects the whole text, as Tab does, so what is typed replaces it.
    int taxIdField(int tab);
    int check(int tab, const std::string& caption, int f);
    int option(int tab, const std::string& name, const std::string& caption, int f,
               std::initializer_list<std::pair<std::string, std::string>> radios);
    void addRegions(int tab);  // the three region entries, with F2 and a "..." button each
    void setRegionPrompts();   // the prompts take the level names of DCT
    void fillEmptyRegions();   // an empty name becomes the placeholder
    void primeRegions();       // every level starts at the placeholder

    // The SMS phone of a customer in `tab`: the mobile prefix as a drop list
    // of the country's prefixes, then the number. Their ids.
    std::pair<int, int> smsEntries(int tab);

    // The controls a customer's opening sets up.
    struct CustomerControls {
        int code, credit, limit, days, smsPrefix, smsNumber;
    };
    // A customer's opening: the region prompts, the SMS entries only when the
    // company sends messages, mobile prefix "414" by default. A new customer
    // takes the code the caller typed as code and tax id, the company's credit
    // days (no credit: the credit entries locked) and its withholding rate; a
    // stored one keeps its code, no credit terms without credit, no
    // withholding without tax calculation.
    void openCustomer(const CustomerControls& c);

    // F2 in a region field or its button opens the level's picker; a typed
    // name must exist at its level. false keeps the focus in the field.
    bool regionAlert();    // true when the alert key was a region's
    int regionAccepted();  // 0 not a region control; 1 go on; -1 stop
    bool lookupRegion(int i, bool button);
    // Two consecutive levels must be stored together; otherwise the lower
    // one is emptied and gets the focus.
    bool pairStored(int upper);

    // A new code: not another party's of the form's register type, nor the
    // company's reserved code. A refused code is cleared and gets the focus.
    bool checkNewCode(int codeControl);

    // The address, phones and credit entries a customer's first tab opens
    // with (the address lines, the regions, phones, fax, e-mail, postal code,
    // the credit, its limit and days). The ids of the first address line,
    // the phones, fax, credit, limit and days.
    std::tuple<int, int, int, int, int, int> customerContact(int tab);
    // A new customer's record: register type 1, free price, salesperson "01".
    static void primeCustomer(const char* kind);
    // On saving a customer: no credit terms without credit (nor for a
    // casual customer, "?..."), no withholding rates without their taxes.
    static void settleCustomerTerms();

    // The four name parts' entries; the caption of the first surname is the form's own.
    std::array<int, 4> namePartEntries(int tab, const char* firstSurname = "1er. apellido:");
    // The commerce type in PRO is on file.
    static bool commerceTypeExists();
    // The commerce types' picker from the typed one; the choice in upper case.
    bool pickCommerceType();
    // The commerce type in PRO exists and names its parties by parts.
    static bool separateNames();
    // The name rebuilt from its parts for such a type; other types lose the parts.
    static void applyNameParts();

    std::array<Level, 3> levels_{};
    std::array<int, 3> region_{}, regionButton_{};
    int tipreg_;
};

}  // namespace clinora::core::parties
