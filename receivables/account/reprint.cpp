/*
 * Prints a stored document again by rebuilding, from the record in the CPD buffer, the globals its
 * format reads. The kind picks the path: payments go through the receipt routine, credit notes
 * mark the document they apply to, and the remaining kinds set a few globals and print. The marks
 * are written to the stored records through CPDALIAS. The order is fixed for payments and credit
 * notes: globals first, then marks, then the print, and the clearing last, since the print works
 * from what the earlier steps left.
 */
#include "receivables/account/reprint.hpp"

#include <cstdint>
#include <utility>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/value.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::receivables {

using namespace core;
using rt::clipped;
using rt::Decimal;

namespace {

std::int32_t numberOf(const std::string& text) { return std::int32_t(rt::Value(clipped(text)).toLong()); }

// A stored document changed through the alias, so the caller's CPD buffer
// keeps the document being printed. False when it is not there or its write
// failed (then it stays as it was).
template <class Change>
bool changeDocument(const std::string& control, Change change) {
    data::RecordFile& f = CPDALIAS.file();
    // Only a file opened here is closed again below; one the caller already had open stays open.
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate()) return false;
    CPDALIAS.buffer().clear();
    ACP.CONTROL = control;
    bool written = false;
    // The whole record is read before the change runs, so the write puts back every field the
    // change leaves alone.
    if (f.get(ACP.KEYCPD01) == 0) {
        change();
        written = f.put() == 0;
    }
    if (opened) f.close();
    return written;
}

void setPaymentGlobals() {
    // Starts at zero because markDocumentsOfPayment adds each line to it: lines of 100 and 50
    // leave 150 for the receipt. A credit note sets its own amount right after this.
    GLO.MONTO = Decimal(0);
    GLO.NUMFAC = numberOf(CPD.NUMDOC.get());
    GLO.FECHA = CPD.FECEMIS.get();
    GLO.TOTALPAGO = CPD.MONTOBRU.get();
    GLO.CODVENCOBPAG = CPD.CODVEN.get();
    GLO.MONTOEFE = CPD.MONTOEFE.get();
    GLO.MONTOCHE = CPD.MONTOCHE.get();
    GLO.NUMCHE = CPD.NUMCHE.get();
    GLO.CODBANCO = CPD.CODBANCO.get();
    GLO.MONTOTAR = CPD.MONTOTAR.get();
    GLO.NUMTAR = CPD.NUMTAR.get();
    GLO.MONTOINSTRU1 = CPD.MONTOINSTRU1.get();
    GLO.NUMINSTRU1 = CPD.NUMINSTRU1.get();
    GLO.CODBANINSTRU1 = CPD.CODBANINSTRU1.get();
    GLO.CODTARINSTRU1 = CPD.CODTARINSTRU1.get();
    GLO.MONTOINSTRU2 = CPD.MONTOINSTRU2.get();
    GLO.NUMINSTRU2 = CPD.NUMINSTRU2.get();
    GLO.CODBANINSTRU2 = CPD.CODBANINSTRU2.get();
    GLO.CODTARINSTRU2 = CPD.CODTARINSTRU2.get();
}

// The note's own figures (its means are none: no earlier payment's show);
// the document it applies to is marked with them.
std::vector<std::string> setCreditNoteGlobals() {
    setPaymentGlobals();
    GLO.MONTO = CPD.MONTOBRU.get();
    DCT.DESCRIP1 = CPD.DESCRIP1.get();
    DCT.DESCRIP2 = CPD.DESCRIP2.get();
    const Decimal amount = CPD.MONTOBRU.get();
    // Only a control that was really marked goes back to the caller, so the clearing after the
    // print touches no other document.
    const std::string applied = CPD.CONTROLDOC.get();
    if (!changeDocument(applied, [&] {
            ACP.MARCA = 1;
            ACP.MONTOPAG = amount;
        }))
        return {};
    return {applied};
}

// Both tests compare whole strings, so the caller clips the kind's trailing blanks first.
bool isPayment(const std::string& kind) { return kind == "PAGxFAC" || kind == "PAGxN/D" || kind == "PAGxGIRO"; }
bool isCreditNote(const std::string& kind) { return kind == "N/CxFAC" || kind == "N/CxN/D" || kind == "N/CxGIRO"; }

}  // namespace

std::vector<std::string> markDocumentsOfPayment(const std::string& customer, const std::string& kind,
                                                const std::string& number) {
    // The lines first, the marks after: a write moves nothing within the walk.
    std::vector<std::pair<std::string, Decimal>> paid;
    data::RecordFile& f = CDPALIAS2.file();
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate()) return {};
    CDPALIAS2.buffer().clear();
    // The receipt number is no part of this start position. The walk therefore passes over lines
    // of the customer's other receipts of the kind, and ends at the first record of another kind
    // or customer.
    ACDP2.TIPREG = 1;
    ACDP2.CODIGO = customer;
    ACDP2.TIPTRAN = kind;
    ACDP2.DEVUELTA = 0;
    if (f.setKeyFrom(ACDP2.KEYCPD18) == 0)
        while (f.next() == 0 && ACDP2.TIPREG == 1 && clipped(ACDP2.CODIGO.get()) == clipped(customer) &&
               clipped(ACDP2.TIPTRAN.get()) == clipped(kind))
            if (clipped(ACDP2.NUMDOC.get()) == clipped(number))
                paid.emplace_back(ACDP2.CONTROLDOC.get(), ACDP2.MONTOBRU.get());
    if (opened) f.close();
    std::vector<std::string> marked;
    for (const auto& line : paid) {
        const std::string& control = line.first;
        const Decimal amount = line.second;
        // A document that cannot be marked is left out of GLO:MONTO too, so the amounts added are
        // those of the marked documents.
        if (!changeDocument(control, [&] {
                ACP.MARCA = 1;
                ACP.MONTOPAG = amount;
            }))
            continue;
        GLO.MONTO = GLO.MONTO.get() + amount;
        marked.push_back(control);
    }
    return marked;
}

void clearMarksAfterReprint(const std::vector<std::string>& marked) {
    for (const std::string& control : marked)
        changeDocument(control, [] {
            ACP.MONTOPAG = Decimal(0);
            ACP.MARCA = 0;
            ACP.TEMP_BASE_IMP = Decimal(0);
            ACP.TEMP_PORIMP = Decimal(0);
            ACP.TOTCONTADOR = ACP.TOTCONTADOR + 1;
        });
    // Each of the two lists holds pointers of one single type, which the loop needs; a global of
    // another type has to be emptied on a line of its own.
    for (auto* amount : {&GLO.MONTOEFE, &GLO.MONTOCHE, &GLO.MONTOTAR, &GLO.MONTO, &GLO.MONTOINSTRU1, &GLO.MONTOINSTRU2})
        *amount = Decimal(0);
    for (auto* text : {&GLO.NUMCHE, &GLO.CODBANCO, &GLO.NUMTAR, &GLO.NUMINSTRU1, &GLO.CODBANINSTRU1, &GLO.CODTARINSTRU1,
                       &GLO.NUMINSTRU2, &GLO.CODBANINSTRU2, &GLO.CODTARINSTRU2})
        *text = "";
    GLO.NUMFAC = 0;
    GLO.FECHA = 0;
}

namespace {

void print(const std::string& format) {
    // GLO:CONTROL names the printed document only for the length of the report call.
    GLO.CONTROL = CPD.CONTROL.get();
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = format;
    report::FRB.ReportEditAction = 0;
    reports::CallReportType("Formatos_Documentos");
    GLO.CONTROL = "";
}

}  // namespace

bool reprintReceipt() {
    const std::string kind = clipped(CPD.TIPTRAN.get());
    if (!isPayment(kind)) return false;
    setPaymentGlobals();
    const std::vector<std::string> marked = markDocumentsOfPayment(CPD.CODIGO.get(), kind, CPD.NUMDOC.get());
    print(reports::documentFormat("recibodecaja"));
    clearMarksAfterReprint(marked);
    return true;
}

bool reprintDocument() {
    const std::string kind = clipped(CPD.TIPTRAN.get());
    if (isPayment(kind)) return reprintReceipt();
    if (isCreditNote(kind)) {
        const std::vector<std::string> marked = setCreditNoteGlobals();
        print(reports::documentFormat("nc"));
        clearMarksAfterReprint(marked);
        DCT.DESCRIP1 = "";
        DCT.DESCRIP2 = "";
        return true;
    }
    if (kind == "GIRO") {
        // The bill's group number, in the same global printBills fills after an issue.
        DCT.CONTROLGIR = CPD.CONTROLGIR.get();
        print(reports::documentFormat("giros"));
    } else if (kind == "N/D") {
        print(reports::documentFormat("nd"));
    } else if (kind == "N/CxP/A") {
        // An advance note takes its printed number from NUMREF; receipts and credit notes take
        // theirs from NUMDOC.
        GLO.NUMFAC = numberOf(CPD.NUMREF.get());
        GLO.FECHA = CPD.FECEMIS.get();
        GLO.MONTO = CPD.MONTOBRU.get();
        print(reports::documentFormat("recibonc"));
    } else {
        return false;  // nothing else has a format here
    }
    return true;
}

}  // namespace clinora::receivables
