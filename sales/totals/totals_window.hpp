#pragma once
// What the full and the cash-only totals windows share: the backward keys,
// the calculator, the hand-over to the savers and the hand-back.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/open_files.hpp"
#include "platform/ui/window_manager.hpp"
#include "sales/totals/totals.hpp"

namespace clinora::sales::totals {

// The saver and the financing window in force (defaults: saving::save and Giros_Win).
const Saver& saver();
const Financing& financing();

// Files a window opens for its life.
using core::OpenFiles;

// The customer `code` into PRO:; false (PRO: cleared) when missing.
bool readCustomer(const std::string& code);

class TotalsWindow;
// The totals window took its opener's `header` as it opened and gives its
// own back into it when it closes with nothing stored (a stored document
// leaves the CPD: buffer to the saver and the formats). What it answered.
saving::Totalled handBack(const TotalsWindow& window, core::CPDOCUML_Record& header);

// A totals window's own copy of the header it is opened with.
struct OwnCopy {
    const core::CPDOCUML_Record& of;
};

class TotalsWindow : public ui::WindowManager {
public:
    // The window totals `document` over the header it keys: its own copy
    // (the full, the short and the returns' windows), its opener's record (the payment
    // detail), or the CPD: buffer (a window opened alone by name).
    TotalsWindow(const char* name, saving::Document document, OwnCopy header);
    TotalsWindow(const char* name, saving::Document document, core::CPDOCUML_Record& header);
    TotalsWindow(const char* name, saving::Document document);
    // A saver it ran stored the document.
    bool stored() const { return stored_; }
    // What it answers the document window: the sale prepare summed up, the
    // number the save gave it, the taxes it showed as none.
    saving::Totalled answer() const;
    const saving::Document& document() const { return document_; }
    // The header the window keys: what its controls show and the saver is handed.
    core::CPDOCUML_Record& header() const { return header_; }
    // What the window keeps with the document, handed to the saver with it.
    const saving::WindowKept& kept() const { return document_.kept; }

protected:
    // Up and Esc as Shift+Tab, Down as Tab: set on opening and after every
    // window this one opens.
    static void backKeys();
    // Closes the window; GLO:GRABO = 0.
    void leave();
    // The statistics and cash-box hand-over cleared, the window's values
    // kept for the draft and the sale's summary globals set.
    void prepare(const std::string& discountText);
    // Hands the saver the draft of the document: the window's header, the
    // values prepare kept with the amount paid as the user left it, the
    // document's control, customer and warehouse, the `copies` the window
    // asked for. Stored: GLO:NUMFAC 0, the CPD: buffer the saver left the
    // stored header in for the formats cleared, GLO:CONTROL empty, GLO:GRABO
    // 1. The window closes either way; a failed save leaves GLO:GRABO 0. A
    // held invoice is not a stored sale: the window closes when it was held,
    // GLO:GRABO stays 0.
    void store(saving::DocumentKind kind, int copies);
    // The focus event belongs to the control that has the focus now (not to
    // one the focus has already left).
    bool current() const { return Field() == window.focus(); }
    // Where a field left forwards sends the focus: the next control in tab
    // order is left to the window, so a click elsewhere still lands there.
    void goTo(int control) {
        if (window.nextFocusable(Field(), +1) != control) Select(control);
    }

    // The issue date inside the open period; else its message, then the
    // window closes (DCT:PREGUNTARTOTAL 1) or the date becomes the working
    // date and `refocus` gets the focus. False when refused.
    bool periodHolds(int refocus);
    // Shown again, the event handled.
    int done();
    // A warning; the focus goes to `control`.
    int refuse(const std::string& text, int control);

    // A header field's binding. The saver completes its own copy of the
    // header, so the window shows the document as accepted while it stores.
    std::unique_ptr<ui::Binding> header(int field) const;
    // The classifier and the bills as this window took them.
    saving::WindowKept& keptValues() { return document_.kept; }

    int Kill() override;

    // What answer() hands back beside whether it stored.
    saving::Totalled answer_;

private:
    // Over `shared`, or over its own header when none.
    TotalsWindow(const char* name, saving::Document document, core::CPDOCUML_Record* shared);

    saving::Document document_;
    core::CPDOCUML_Record own_;
    core::CPDOCUML_Record& header_;
    bool stored_ = false;
    saving::TotalsValues values_;
};

}  // namespace clinora::sales::totals
