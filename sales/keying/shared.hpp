#pragma once
// What the two sales document windows (the general one and the medical
// invoice) do alike: the record files open while they live, the header's
// look-ups, the birthday greetings, the line commands over the sales line
// form, and the leave question.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/open_files.hpp"
#include "core/forms/line_menu.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/browse.hpp"
#include "sales/keying/handover.hpp"
#include "sales/keying/pending.hpp"
#include "sales/keying/routines.hpp"

namespace clinora::sales::keying {

using core::OpenFiles;

// What a save writes besides a document window's own files (the line
// posting's, the statistics, the cash box, the control stamp, the station's
// work files): open while a window that saves lives, so that its saves open
// and close none of them (on a server each open and close waits for it).
struct SaveFiles : OpenFiles {
    SaveFiles();
};

// Customer `code` (register type 1) into PRO:; false when blank or missing.
bool readCustomer(const std::string& code);
// Salesperson and warehouse into VEN: and ALM:, their names into `name` ("" when missing).
bool readSalesperson(const std::string& code, std::string& name);
bool readWarehouse(const std::string& code, std::string& name);
// "Felicitaciones" for the customer in PRO:, its contact and its manager born on this day.
void birthdayGreetings();
// "¿Desea salir del módulo de ...?" ("totalmente" from the keys) with the word of mode `m`.
std::string leaveQuestion(Mode m, bool keys);
// The customer in PRO: into `header` (code, name, fiscal ids, address,
// phones); answers its credit, as customerCredit.
saving::CustomerCredit customerIntoHeader(core::CPDOCUML_Record& header);
// The credit of the customer in PRO: (limit, balance, permission).
saving::CustomerCredit customerCredit();
// The next document's `header` and PRO: buffer emptied, and the globals of
// its number, the date, the line form's flags and the
// source documents.
void clearHeaderBuffers(core::CPDOCUML_Record& header);
// The company parameters (PAR:) read for a new document, with the message
// when they cannot be; the retail-price setting taken.
bool readParametersForNewDocument();
// The number the next document of the mode will take, into GLO:NUMFAC
// (invoices of regime 2 count apart); false with the mode's warning when the
// counter is at its end.
bool showNextNumber(Mode m, int regime = 0);
// The document's amounts in the second currency ("Montos otra moneda").
struct CurrencyAmounts {
    rt::Decimal products, services, tax1, tax2, tax3, discount, total;
};
void showSecondCurrency(const CurrencyAmounts& a);

// "&Imprimir" for the window's `document`: the lines keyed so far dropped,
// the mode's question, the station's last document printed again (a
// medical invoice in its current biller's format: the salesperson the
// header names, else the one of the invoice the window stored last, never
// what another window left in VEN:); the reprint moves GLO:CONTROL to the
// printed document, left empty after it.
void reprintLastAsked(const KeyedDocument& document);

// The header's first controls, in `parent`: the document number under its
// prompt (named by the mode later), the fiscal control number hidden in the
// same place, the date, and the customer's code entry (trimmed into
// `customer`, F2, Esc and Up alerted) under `codePrompt` with
// `codeTip`. `datePicture` null leaves the date's picture the control's own.
struct HeaderControls {
    int numberPrompt, number, fiscalPrompt, fiscalNumber, code;
};
HeaderControls declareHeaderStart(ui::Window& w, int parent, const char* numberPicture, const char* datePicture,
                                  const char* codePrompt, const char* codeTip, std::string& customer);

// The document's lines in a window's list after its columns: stamp and
// control hidden, in line order under `control` (the window's, which
// outlives the list), kit components left out, each row marked by its kind
// (serial, order, product, service). The order.
int listDocumentLines(ui::BrowseClass& list, const std::string& control);
// The mark of the line in DET: by its kind: serial, order, product, service.
ui::RowStyle lineKindStyle();
// The line in DET: as the lines' lists show it, its product read into AIN:
// (INVALIAS open): the taxable base, "0" when the product is exempt, and
// the exempt mark, "(E)" or blank.
std::string lineTaxBase();
std::string lineExemptMark();

// The pole display's greeting of a new document.
void greetOnPoleDisplay();

// The right button's menu of a document's line list: add, change, delete and
// the line's serials, components (of `document`, the window's, which
// outlives the menu), extended text, photo and product.
std::unique_ptr<core::LineMenu> salesLineMenu(ui::BrowseClass& list, int insert, int change, int remove,
                                              const KeyedDocument& document);

// Where the line form opens: over the list's row `row` (1 to 21), rows of 10
// units from the list's first row at `originY`.
int lineFormTop(int originY, int row);
// The window's place and its list's (GLO:XPOS, YPOS, W, ORIGENX, ORIGENY,
// H); GLO:W stays 0 while the window's place is not known (the form then
// opens over its owner).
void noteListPlace(const ui::Rect& window, const ui::Rect& list);

// Lines `keyed` for the document's customer were priced for it: another
// customer takes the document only once the user agrees to drop them. True
// when the caller stops there: kept (the focus back on `lines`), or the
// document could not start again (the window closing). An empty
// `startAgain`: the caller starts the document itself.
bool keepsKeyedLines(ui::BrowseWindow& w, int lines, bool keyed, const std::function<bool()>& startAgain);

// The line commands of a document window's list: the insert loop over the
// sales line form (the phone variant with DCT:ACTIVARTELEFONOS), a change
// and a delete of the highlighted line (with a kit line's components). The
// form is handed `document` (the window's, which outlives the commands).
class LineCommands {
public:
    LineCommands(ui::WindowManager& window, ui::BrowseClass& list, int keyHelp, const KeyedDocument& document)
        : w_(window), list_(list), keyHelp_(keyHelp), document_(document) {}
    // The form opened while it adds lines; `refresh` recomputes the totals
    // and gives the number of lines. True when the user asked for the totals
    // from the form with lines listed. An invoice stops at DCT:CANMAXITEM.
    bool insertLoop(const std::function<int()>& refresh);
    // The highlighted line changed in the form; false when there is none or the user may not.
    bool change();
    // The highlighted line of `control` deleted after the question; false as
    // above. `refresh` as for insertLoop.
    bool remove(const std::string& control, const std::function<int()>& refresh);
    int runForm(int request);

    // The row the next line form opens at (0 until entry moved on); a new
    // document starts at the first.
    int row() const { return row_; }
    void setRow(int row) { row_ = row; }
    void newDocument();

private:
    void placeForm(int request);

    ui::WindowManager& w_;
    ui::BrowseClass& list_;
    int keyHelp_;
    const KeyedDocument& document_;
    int row_ = 0;
};

}  // namespace clinora::sales::keying
