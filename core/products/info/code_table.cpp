/*
 * Turns a setup structure into a working window, once for a browse and once for a record form. The
 * list declares its controls while its members are still being initialised, then hangs columns,
 * orders, locators and buttons on the browse. The form keeps its controls in the same order as the
 * setup's fields, so one index serves both when a field is selected, accepted, refused or
 * completed. Edited values live in the file's record buffer, not in the windows. Key aliases set
 * by the form's Init last until its Kill.
 */
#include "core/products/info/code_table.hpp"

#include <algorithm>

#include "core/forms/enter_moves_on.hpp"
#include "core/products/support.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core::info {

namespace key = ui::key;

// ------------------------------------------------------------------ the list

CodeList::CodeList(CodeListSetup setup)
    : BrowseWindow(setup.procedure),
      setup_(std::move(setup)),
      files_({setup_.file}, {}),
      list_(declare()),
      brw_(*this, list_, setup_.file->access(), &setup_.file->relate()) {
    // A hidden column needs only its record and field; its heading and picture are ignored.
    for (const ListColumn& c : setup_.columns) {
        if (c.hidden)
            brw_.AddHidden(*c.record, c.field);
        else
            brw_.AddField(*c.record, c.field, c.heading, c.picture);
    }
    order_ = brw_.AddSortOrder(setup_.key, tab_);
    brw_.AddLocator(order_, setup_.locator, locatorEntry_);
    // moreTabs_[i] is the control of setup_.moreTabs[i], and all orders share the one locator
    // entry. The loop runs over the declared controls, so further tabs are ignored when the setup
    // has no first tab.
    for (std::size_t i = 0; i < moreTabs_.size(); ++i)
        brw_.AddLocator(brw_.AddSortOrder(setup_.moreTabs[i].key, moreTabs_[i]), setup_.locator, locatorEntry_);
    brw_.DeleteThroughForm = setup_.deleteThroughForm;
    SortSettings = products::sortSettings();
    if (setup_.form) {
        auto form = setup_.form;
        brw_.UpdateProcedure = [form] {
            form();
            return int(GlobalResponse);
        };
    }
    // Buttons are created in window order: setup_.buttons runs between Delete and Close, so its
    // buttons land there.
    ui::Window& w = window;
    brw_.SelectControl = w.button("?Select", "&Seleccionar");
    if (setup_.viewButton) brw_.ViewControl = view = w.button("?View", "&Consulta");
    brw_.InsertControl = insert = w.button("?Insert", "&Agregar");
    brw_.ChangeControl = change = w.button("?Change", "&Modificar");
    brw_.DeleteControl = remove = w.button("?Delete", setup_.deleteCaption);
    if (setup_.buttons) setup_.buttons(w);
    CloseControl = w.button("?Close", setup_.closeCaption);
    // Comes after the button controls are assigned, as the popup is built on the browse. popup_ is
    // declared after brw_ and is therefore destroyed before it.
    if (setup_.buttonKeys) {
        brw_.UpdateKeys = true;
        popup_ = std::make_unique<ui::BrowsePopup>(brw_);
    }
}

// Runs from the initialiser of list_, so it may only fill members declared before that one: tab_,
// moreTabs_, locatorEntry_ and locatorValue_. Moving list_ above them would let their own
// initialisers wipe what is stored here.
int CodeList::declare() {
    ui::Window& w = window;
    w.props().title = setup_.title;
    int parent = 0;
    if (!setup_.tab.empty()) {
        const int sheet = w.sheet("?CurrentTab");
        parent = tab_ = w.tab("?Tab:1", setup_.tab, sheet);
        for (std::size_t i = 0; i < setup_.moreTabs.size(); ++i)
            moreTabs_.push_back(w.tab("?Tab:" + std::to_string(i + 2), setup_.moreTabs[i].caption, sheet));
        // Every tab is an order of the one list: on a tab it would hide with it.
        if (!moreTabs_.empty()) parent = 0;
    }
    if (setup_.header) setup_.header(w, parent);
    if (setup_.locator == ui::LocatorKind::Entry) {
        // Field numbers count from 1 and the vector from 0: locatorField 3 names element 2, and 0
        // makes at() throw. An entry locator therefore needs both locatorRecord and locatorField
        // set.
        const std::string name = setup_.locatorRecord->def().fields.at(std::size_t(setup_.locatorField - 1)).name;
        w.prompt("?Prompt:Locator", "&Buscar:", parent);
        locatorEntry_ = w.entry("?" + name, setup_.locatorPicture, parent).use(locatorValue_, 40);
    }
    return w.list("?Browse:1", parent).tip("Lista de registros");
}

int CodeList::Init() {
    // A caller that picks puts its current value in the buffer: the list opens on it.
    const ListColumn& first = setup_.columns.front();
    // Copied before the base Init, so the search below uses what the caller left, whatever Init
    // does to the buffer. The first column must be the field a caller picks by, and columns may
    // not be empty.
    const std::string current(rt::clip(first.record->text(first.field)));
    int rc = BrowseWindow::Init();
    if (rc != ui::level::Benign) return rc;
    if (Selecting() && !current.empty()) {
        // Clearing first leaves the picked field as the only value the browse is positioned from.
        first.record->clear();
        first.record->setText(first.field, current);
        brw_.ResetFromBuffer();
    }
    // A list opened to look only opens no form.
    if (Request == ViewRecord)
        for (int b : {insert, change, remove, view})
            if (b) window.disable(b);
    return rc;
}

// ------------------------------------------------------------------ the form

CodeForm::CodeForm(CodeFormSetup setup) : CodeForm(std::move(setup), Later{}) { Declare(); }

// The base takes the procedure and file from the parameter before setup_ is moved out of it; bases
// are initialised ahead of members, so this order holds.
CodeForm::CodeForm(CodeFormSetup setup, Later)
    : FormWindow(setup.procedure, setup.file->access(), &setup.file->relate()),
      setup_(std::move(setup)),
      files_({setup_.file}, {}) {
    RepeatInsert = setup_.repeatInsert;
}

// With two fields, between is called with 0, 1 and 2. Field names must start with "?", which
// substr(1) drops: "?GRU:GRUPOINV" gets the prompt "?Prompt:GRU:GRUPOINV".
void CodeForm::Declare(const std::function<void(std::size_t at)>& between) {
    ui::Window& w = window;
    if (!setup_.caption.empty()) w.string("?Caption").text(setup_.caption);
    for (const FormField& f : setup_.fields) {
        if (between) between(controls_.size());
        if (!f.prompt.empty()) w.prompt("?Prompt:" + f.name.substr(1), f.prompt);
        // What the form refuses empty carries the required mark.
        const int c = w.entry(f.name, f.picture)
                          .use(ui::bindField(setup_.file->buffer(), f.field))
                          .requiredMark(!f.missing.empty())
                          .tip(f.tip)
                          .statusText(f.status);
        BindField(c, f.field);
        controls_.push_back(c);
    }
    if (between) between(controls_.size());
    OkControl = w.button("?OK", setup_.okCaption).isDefault();
    CancelControl = w.button("?Cancel", setup_.cancelCaption);
}

// With no field enabled and visible the OK button stands in, so the caller always gets a control
// to put the key on.
int CodeForm::firstEditable() const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (window.control(controls_[i]).enabled && window.control(controls_[i]).visible) return controls_[i];
    return OkControl;
}

int CodeForm::Init() {
    int rc = FormWindow::Init();
    if (rc != ui::level::Benign) return rc;
    if (setup_.title) window.props().title = setup_.title(Request);
    // Disabling the code fields has to precede firstEditable() below, or Shift+Tab would be
    // alerted on a control that cannot take the focus.
    if (Request == ChangeRecord)
        for (std::size_t i = 0; i < controls_.size(); ++i)
            if (setup_.fields[i].isCode) window.disable(controls_[i]);
    // Esc arrives as Shift+Tab from here on, so TakeAlertKey handles one key for both.
    ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
    if (setup_.backLeavesAnywhere)
        window.alert(key::SHIFT_TAB);
    else
        window.ref(firstEditable()).alert(key::SHIFT_TAB);
    return rc;
}

int CodeForm::Kill() {
    ui::clearKeyAliases();
    return FormWindow::Kill();
}

void CodeForm::PrimeRecord() {
    FormWindow::PrimeRecord();
    if (setup_.prime) setup_.prime();
}

void CodeForm::Refuse(std::size_t i, const std::string& message) {
    ui::Warn(message);
    setup_.file->buffer().setText(setup_.fields[i].field, "");
    Reset(true);
    Select(controls_[i]);
}

// Arriving at a control with a required field before it still empty.
int CodeForm::TakeSelected() {
    if (Request == InsertRecord || Request == ChangeRecord) {
        std::size_t upTo = controls_.size();
        // OK checks all fields, a field only those before it: arriving at index 2 checks 0 and 1.
        // Any other control, such as Cancel or a look-up button, checks nothing, so the user can
        // still leave.
        if (Field() != OkControl) {
            upTo = 0;
            while (upTo < controls_.size() && controls_[upTo] != Field()) ++upTo;
            if (upTo == controls_.size()) return FormWindow::TakeSelected();
        }
        for (std::size_t i = 0; i < upTo; ++i) {
            const FormField& f = setup_.fields[i];
            // A field holding only blanks counts as empty. The first one found is refused and the
            // rest wait for the next attempt.
            if (!f.missing.empty() && rt::clip(setup_.file->buffer().text(f.field)).empty()) {
                Refuse(i, f.missing);
                return ui::level::Notify;
            }
        }
    }
    return FormWindow::TakeSelected();
}

void CodeForm::toCapitals(std::size_t i) {
    const FormField& f = setup_.fields[i];
    if (!f.upper) return;
    data::Record& rec = setup_.file->buffer();
    rec.setText(f.field, rt::upper(std::string(rec.text(f.field))));
    window.display(controls_[i]);
}

int CodeForm::TakeAccepted() {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i] == Field()) {
            // The base goes first; if it rejects the entry, neither capitals nor FieldAccepted
            // run.
            int rc = FormWindow::TakeAccepted();
            if (rc != ui::level::Benign) return rc;
            toCapitals(i);  // before the checks, which look the value up
            return FieldAccepted(i) ? ui::level::Benign : ui::level::Notify;
        }
    return FormWindow::TakeAccepted();
}

int CodeForm::TakeAlertKey() {
    // A one-field form would save on Enter by the platform's rule.
    if (setup_.enterMovesOn && std::find(controls_.begin(), controls_.end(), Field()) != controls_.end() &&
        enterMovesOn(*this, KeyCode()))
        return ui::level::Notify;
    if (KeyCode() == key::SHIFT_TAB) {
        SetResponse(RequestCancelled);
        PostClose();
        return ui::level::Notify;
    }
    return FormWindow::TakeAlertKey();
}

int CodeForm::TakeCompleted() {
    // Repeated here for fields that never went through TakeAccepted, such as values set by prime.
    for (std::size_t i = 0; i < controls_.size(); ++i) toCapitals(i);
    // Only a delete with a mayDelete check is handled here; one without it goes to the base like
    // an insert or change. The response becomes completed only if the relation manager reports
    // success.
    if (Request == DeleteRecord && setup_.mayDelete) {
        if (!setup_.mayDelete()) {
            SetResponse(RequestCancelled);
            PostClose();
            return ui::level::Notify;
        }
        // The form itself was the question.
        if (setup_.file->relate().Delete(false) == data::Level::Benign) SetResponse(RequestCompleted);
        return ui::level::Benign;
    }
    return FormWindow::TakeCompleted();
}

}  // namespace clinora::core::info
