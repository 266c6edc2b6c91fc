#pragma once
// What the reports over the stored documents share: the party joins of the
// view, the names every such report binds, the lookups each row makes by key
// and the sign rules the layouts print with.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/decimal.hpp"
#include "reports/framework/frame.hpp"
#include "reports/framework/names.hpp"

namespace clinora::reports {

using rt::clipped;
std::string cut(const std::string& s, std::size_t n);
bool isOneOf(const std::string& t, std::initializer_list<const char*> codes);

// The document's party and the party's zone (and salesperson).
std::vector<ViewJoin> documentPartyJoins(bool withSalesperson);

// A party master's statistics and notes, joined to PROCLIML by its kind and code.
std::vector<ViewJoin> partyHistoryJoins();

// The setup's names bound with the report-script set, the format functions
// and the report's dialogs (the range dialogs unless said).
void useNames(ReportSetup& s, const ReportNames& names, void (*dialogs)(rt::Bindings&) = nullptr);
// The range the range dialogs leave (the parties, salespersons, providers).
void rangeNames(ReportNames& n, const char* first, const char* last);
// The company name for the layouts that print GLO:NOMSER.
void companyIntoNomser();

// A warehouse's name (40 characters), empty when it has no record.
std::string warehouseName(const std::string& code);
// The document's auxiliary record read into its buffer (cleared when none).
void readAuxiliary(const std::string& control);

// Each line of the document in product order, the line in DETMOVML's buffer.
template <typename Each>
void documentLines(const std::string& control, Each each) {
    auto& DET = core::DET;
    data::RecordFile& f = core::DETMOVML.file();
    DET.CONTROL = control;
    DET.CODPRO = "";
    if (f.setKeyFrom(DET.KEYDET03) != 0) return;
    while (f.next() == 0 && DET.CONTROL.get() == control) each();
}

// The header's amounts printed negative (returns, notes against the party);
// the stored record keeps its signs.
void negateDocumentAmounts();
// A VAT-withholding note shows only the withheld tax: its amounts cleared,
// the withheld tax the note's total unsigned.
void showOnlyWithheldTax();

// The tax of a document per station rate ("IVAA".."IVAC").
struct TaxBuckets {
    rt::Decimal PorIVA_A, PorIVA_B, PorIVA_C;
    rt::Decimal Base_IVA_A, Base_IVA_B, Base_IVA_C, Monto_IVA_A, Monto_IVA_B, Monto_IVA_C;
    void readRates();
    void clear();
    // A manual document: its base and tax under the one rate its own rate
    // matches (the last of equal rates wins; none: all zero).
    void manual(const rt::Decimal& rate, const rt::Decimal& base, const rt::Decimal& tax);
    // The current line (DET:, its product in INV:) under each rate it matches;
    // an exempt product counts nowhere.
    void addLine(bool exempt);
    void negate();
};
// The nine values under the names the sales and purchase reports bind
// ("PorIVA_A" .. "Monto_IVA_C").
void taxBucketNames(ReportNames& n, const TaxBuckets& t);
// The balance runs over consecutive documents of one party (CPD:CODIGO,
// compared whole): a new party starts it again from 0.
struct PartyRun {
    std::string previous;
    bool started = false;
    void next(rt::Decimal& balance);
};

// Reads the line's product; true when it is exempt.
bool lineProductExempt();

}  // namespace clinora::reports
