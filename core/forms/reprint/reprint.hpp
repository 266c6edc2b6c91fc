#pragma once
// The reprint window of stored documents: the documents of one party kind and one document kind
// (a radio each), optionally between two dates, by number, with the lines and serials of the
// highlighted one and a summary of its amounts. The user marks documents (click, double click,
// Space or Enter); "&Imprimir" prints every marked one of the printed kinds in number order and
// clears the marks. The marks are the window's (this station's) and are gone when it closes, so
// one station neither prints nor clears another's choice.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"

namespace clinora::core {
class Module;
struct CPDOCUML_Record;
}  // namespace clinora::core

namespace clinora::core::reprint {

// One line of the summary: its caption (a leading "?" stands for the first tax's name, the rest
// follows it), the amount from the highlighted header (CPD: buffer) and its picture.
struct SummaryLine {
    std::string caption;
    std::function<rt::Decimal()> amount;
    const char* picture = "@n18.2";
};

// "CREDITO" or "CONTADO" as a document was issued: the kind its header
// keeps (CPD:TIPOFACTURA), else whether it still leaves a balance. A print
// of a stored document shows this, not what collections made of it since.
std::string issuedCondition(const std::string& storedKind, const rt::Decimal& balance);

// What a return of an invoice prints as its condition: the returned
// invoice's as it was issued, found by the return's party and the number it
// keeps of it (CPD:NUMREFDEV). Empty for any other document, or when that
// invoice is gone. The CPDALIAS buffer is left as it was.
std::string returnedCondition(const CPDOCUML_Record& returned);

// The header's amounts most summaries begin with: partial discount, operation total, global
// discount, net total, first tax, grand total.
std::vector<SummaryLine> headerTotals();

// A print button: its control, caption, tip, the question asked first (No by default), and what
// prints one marked document of a printed kind: its header is in the ACP: buffer and GLO:CONTROL
// holds its control number.
struct PrintButton {
    const char* control = "?Imprimir";
    const char* caption = "&Imprimir";
    const char* tip = "Imprime los documentos marcados.";
    const char* question = "Desea Ud. imprimir los documentos seleccionados. ";
    std::function<void(const std::string& kind)> print;
};

struct Options {
    const char* procedure;
    const char* title;
    Module* module = nullptr;                                  // the window's settings and heading sorts
    int tipreg = 1;                                            // 1 customers, 0 suppliers (also set in GLO:TIPREG)
    std::vector<std::pair<const char*, const char*>> kinds{};  // " Mostrar " radios: caption, kind
    std::vector<std::string> printed{};                        // the kinds a run prints
    bool dates = true;                                         // "Fecha desde:", "hasta:" and "Procesar"
    std::function<void(std::int64_t& from, std::int64_t& to)> openingDates{};  // else yesterday to today
    bool clickMarks = true;                                                    // a single click marks too
    std::vector<int> calculators{};                                            // the calculator keys the window takes
    // The document list's columns.
    const char* kindPicture = "@s10";
    bool fiscalColumn = false;
    const char* datePicture = "@d06b";
    const char* party = "Cliente";
    const char* partyPicture = "@s40";
    const char* amountPicture = "@n-17.2";
    std::function<std::string()> extraColumn{};  // after the amount, "Tipo Doc"
    // The lines list.
    const char* descriptionPicture = "@s40";
    bool stampColumn = false;      // "FECHORA" shown
    bool lineStepLocator = false;  // letters and digits typed on it step to the stamp
    std::vector<SummaryLine> summary{};
    PrintButton print{};
    std::optional<PrintButton> second{};
};

// The wide list: "Tipo" in 7, plain dates, the party in 60, amounts in 23, the lines' stamps shown.
void wideList(Options& o);

// Opens the files the window reads, runs it, closes them.
void run(const Options& options);

}  // namespace clinora::core::reprint
