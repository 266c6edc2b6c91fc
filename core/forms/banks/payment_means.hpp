#pragma once
// The card and the two other payment instruments of a payment detail, as the
// sales and the purchase windows both show them on a CPDOCUML header: each
// amount with its details (number, type with its name, the instruments' bank
// with its name) shown only while there is an amount, the code fields with
// their lookup lists, and the emptying of a means.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

struct CPDOCUML_Record;

// The means' fields of `header` emptied: the cheque (amount, number, bank,
// other town), the card (amount, number, type, function), other instrument n
// (0 or 1: amount, number, type, bank, function). Without one: of CPD:.
void clearChequeFields(CPDOCUML_Record& header);
void clearCardFields(CPDOCUML_Record& header);
void clearInstrumentFields(CPDOCUML_Record& header, int n);
void clearChequeFields();
void clearCardFields();
void clearInstrumentFields(int n);

// A code field of a means with its lookup list: the header's field, the file
// it is read in with its key and code field, the list; the name beside it is
// the file buffer's. `function`, when set, takes the file's TAR:FUNCION copy.
struct MeansLookup {
    int entry = 0, button = 0;
    data::TextRef* code = nullptr;
    const FileHandle* file = nullptr;
    int key = 0;
    data::TextRef* keyField = nullptr;
    std::function<int()> list;
    data::ByteRef* function = nullptr;
    data::ByteRef* fileFunction = nullptr;
};

class PaymentMeans {
public:
    struct Instrument {
        int amount = 0, group = 0, number = 0;
        MeansLookup type, bank;
    };
    // An amount entry of the window bound to a header field, inside `parent`.
    using AmountEntry = std::function<int(const std::string& name, int field, int parent)>;

    // The means of `header`, the record the window keys; without one, of CPD:.
    PaymentMeans(ui::WindowManager& owner, CPDOCUML_Record& header) : owner_(owner), header_(header) {}
    explicit PaymentMeans(ui::WindowManager& owner);

    // Controls declared from `first` on, shown and hidden together as one
    // section (hidden now); its number.
    int nextId() const;
    int section(int first);
    void showSection(int s, bool show);

    // A code entry bound to the header's `field` with its lookup button and
    // the name of the record (`nameField` of `rec`) beside it.
    MeansLookup codeEntry(const std::string& name, const char* picture, int field, data::TextRef& code, int parent,
                          const FileHandle& file, int fileKey, data::TextRef& keyField, const std::string& nameControl,
                          data::Record& rec, int nameField, int (*list)());

    // The card's details, after its amount: "Número:" and "Tipo:" (cards of
    // SeleccTarjeta) with the type's name; `marked`: both with the required mark.
    void addCardDetails(int parent, const char* typePicture, bool marked = false);
    // Both other instruments: "Otro instrumento:" with its amount, then its
    // number, type (SeleccInstrumento1/2) and optional bank (SeleccBancoInstru1/2).
    void addInstruments(int parent, const AmountEntry& amountEntry, const char* typePicture);

    // A means emptied with its names, its details hidden.
    void clearCard();
    void clearInstrument(int n);
    rt::Decimal instrumentAmount(int n) const;

    // A code accepted, or its list asked for (`list`): a known code shows its
    // name, an unknown one opens the list; a choice replaces it, a cancel
    // keeps the focus on the code. True when the code stands.
    bool take(MeansLookup& c, bool list);
    // The lookup whose entry or button is `control`, or none.
    MeansLookup* lookupAt(int control);

    int cardNumber = 0, cardGroup = 0;
    MeansLookup cardType;
    std::array<Instrument, 2> instruments;

private:
    ui::WindowManager& owner_;
    CPDOCUML_Record& header_;
    std::vector<std::pair<int, int>> sections_;
};

}  // namespace clinora::core
