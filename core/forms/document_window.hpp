#pragma once
// The base of the document windows whose lines wait in DETMOVML under
// GLO:CONTROL until their totals window stores them (purchases, the
// inventory movements, returns): the list of those lines, the line commands
// over it, the first entry into the list, the header's warehouse and
// cost-centre look-ups with their "..." lists, the station's last document,
// the hand-over to the totals window and leaving with the pending lines
// dropped. Each window declares its own controls and says through the hooks
// where it differs.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::core {

struct CPDOCUML_Record;

class DocumentWindow : public ui::BrowseWindow {
public:
    using BrowseWindow::BrowseWindow;

    // GLO:CONTROL cleared; once open, the window's place is noted in
    // GRUPOPOS for the windows opened over it (unless `notesPosition_` is
    // false) and `opened` starts the first document.
    int Init() override;
    // However the window is left (its close box, Esc, a spent counter), the
    // open document's pending lines go with it (`abandon`); the key aliases
    // a form left are cleared.
    int Kill() override;
    // The line buttons and "&Totalizar".
    int TakeAccepted() override;
    // On the list: Esc or Shift+Tab totals, Enter changes the highlighted
    // line; Esc or Up on the header's first field closes the window.
    int TakeAlertKey() override;

protected:
    // The list control `list` showing the lines of GLO:CONTROL in their
    // order; the window adds its columns to the browse it answers.
    ui::BrowseClass& attachLines(int list);
    ui::BrowseClass& lines() { return *browse_; }
    int linesOrder() const { return linesOrder_; }

    // "&Agregar", "&Modificar", "&Borrar" (any of them 0 when the window has
    // none): the line form for `request` on the list's line, a new one under
    // GLO:CONTROL. After a new line the next one's form opens; after Esc from
    // it the document goes to its totals.
    int lineCommand(int request);
    // The focus arrived on the list: with the header complete "&Agregar" is
    // enabled and the first entry of a document opens the line form.
    int enterLines();
    // "&Totalizar": the document checked and handed to its totals window;
    // stored, the header fields registered for the history are remembered as
    // they were keyed, GLO:CONTROL is let go (its lines are the stored
    // document's) and the next document starts, otherwise the focus is back
    // on the list.
    int totalize();
    // "&Salir": after `question`, the pending document dropped and the
    // window closed; otherwise back to the lines, or the header's first
    // field while there are none.
    int leave(const std::string& question);
    // A new control number for the next document, the pending lines of the
    // last one dropped and the header buffer (CPD:) cleared: answered by
    // `takeControl`, put in GLO:CONTROL by `newControl` for the windows whose
    // lines are still keyed under it.
    std::string takeControl();
    void newControl();

    // A list run to choose a record (GlobalRequest select): true when one
    // was chosen.
    static bool chooseFrom(void (*list)());
    // The shared list of cost centres, run as a list of this family.
    static void costCentres();
    // A warehouse code on file (ALM: holds it), an empty code never.
    static bool readWarehouse(const std::string& code);
    // The warehouse `code` looked up: on file it stands; not on file, or
    // `pick` (the "..." button or F2), `list` opens on it and its choice
    // (ALM:CODIGO) is taken. False when the list was left without one.
    // The code kept as text, a choice cut to `width` characters.
    static bool lookUpWarehouse(std::string& code, bool pick, void (*list)(), std::size_t width = 2);
    template <int N>
    static bool lookUpWarehouse(CStr<N>& code, bool pick, void (*list)()) {
        std::string text = code.str();
        if (!lookUpWarehouse(text, pick, list, N - 1)) return false;
        code = text;
        return true;
    }
    static bool pickWarehouse(std::string& code, void (*list)());
    // The document's cost centre (CENTROCOSTO of `header`, CPD: without one)
    // looked up the same way in the centres' `list`, the shared one with its
    // maintenance (CentrosCosto_Brw) unless a test gives another; an empty
    // one stands unless `pick`.
    static bool lookUpCentre(CPDOCUML_Record& header, bool pick, void (*list)() = costCentres);
    static bool lookUpCentre(bool pick, void (*list)() = costCentres);
    // The cost centres' "..." button (or F2): the list on the screen's
    // values, then the focus on `then`.
    void pickCentre(CPDOCUML_Record& header, int then);
    void pickCentre(int then);

    // The header's walk: from `field` Esc and Up (and Shift+Tab, unless
    // `shiftTab` is false) take the focus back to `back` (`kCloses`: the
    // window closes); Down (and Enter when `enter`) on to `on` (0: neither
    // moves). The window's fields alert the keys of their steps.
    struct Step {
        int field, back, on = 0;
        bool enter = false;
        bool shiftTab = true;
    };
    static constexpr int kCloses = -1;
    void walkHeader(std::vector<Step> steps);

    // --- where the windows differ ---
    // The pending document's lines (and what is kept with them) dropped.
    virtual void dropPending() = 0;
    // On closing: the pending document dropped whole.
    virtual void abandon() { dropPending(); }
    // The window opened: its first document and the focus.
    virtual void opened() = 0;
    // The form of the document's lines.
    virtual std::function<void()> lineForm() const { return {}; }
    // The line form is about to open: what it reads from the globals is set
    // from the window's document.
    virtual void lineOpening() {}
    // The control whose pending lines the list shows.
    virtual std::string pendingControl() const { return GLO.CONTROL.str(); }
    // A line command the header does not allow yet (0 lets it go on).
    virtual int lineRefused(int /*request*/) { return 0; }
    // The line form closed, before what follows it.
    virtual void lineClosed() {}
    // Esc from a new line's form with no line keyed.
    virtual int escapedWithoutLines();
    // A change of the list's last line goes on to add the next.
    virtual bool addsAfterLastChange() const { return false; }
    // Enter on the list.
    virtual int changeHighlighted();
    // The header is not complete for the lines: the level, the focus moved
    // to what is missing (0 lets the lines be keyed).
    virtual int headerRefused() { return 0; }
    // The header is complete as the lines are entered.
    virtual void headerSettled() {}
    // The document may not go to its totals: the level, the focus moved.
    virtual int totalsRefused() = 0;
    // The totals window run on the document; true when it stored it.
    virtual bool runTotals() = 0;
    // The totals window closed, whether it stored the document or not.
    virtual void totalsClosed() {}
    // The stored document's last steps, under its control still.
    virtual void afterStore() {}
    // The next document after a stored one.
    virtual int nextDocument() = 0;
    // A field the walk leaves forwards, taken as Tab takes it: Benign lets
    // the focus go on, any other level stops the walk there.
    virtual int walkedOn(int /*field*/) { return ui::level::Benign; }
    // The walk may go back to `to` (false: the focus stays).
    virtual bool walksBackTo(int /*to*/) { return true; }
    // The document has lines (leaving asks where the focus goes back).
    virtual bool hasLines() { return lines_ > 0; }

    // The count of the document's lines, as the window keeps it.
    rt::Decimal lines_;
    // The header's first field; the list; the line buttons and "&Totalizar".
    int firstField_ = 0, list_ = 0, insert_ = 0, change_ = 0, delete_ = 0, totalize_ = 0;
    // The next entry into the list opens the line form.
    bool opensLine_ = true;
    // Init notes the window's place in GRUPOPOS.
    bool notesPosition_ = true;

private:
    // The walk's answer to key `k` on field `f`; -1 for a key it does not take.
    int walkKey(int f, int k);

    std::unique_ptr<ui::BrowseClass> browse_;
    std::vector<Step> walk_;
    int linesOrder_ = 0;
};

// The header (CPD:) of the station's last document of `code` (its note in
// TEMPULTDOCUMENTO); false when there is none on file.
bool readLastDocument(int code);

}  // namespace clinora::core
