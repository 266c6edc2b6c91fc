/*
 * Turns layout descriptions into running windows: a list with optional tabs and detail lists, and
 * a record form. A list window builds one pane per list, each with its own browse, and after each
 * event it handles it compares the parents' range values to decide which details to read again.
 * Lists and details communicate through the files' record buffers, so the parent's row has to be
 * loaded before a detail is read. The form keeps its controls in the order of the described fields
 * and finds a field's rules by that index. The layouts are held by reference and must outlive the
 * window's run.
 */
#include "core/forms/parties/table_list.hpp"

#include "core/forms/enter_moves_on.hpp"
#include "core/forms/parties/run.hpp"
#include "core/products/support.hpp"
#include "core/startup/startup.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/ui/editinplace.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"

#include <memory>

namespace clinora::core::parties {

namespace {

// One list of a window with its tabs, locator and buttons; `n` numbers the
// lists of a window from 1 and names their controls.
struct TablePane {
    TablePane(ui::BrowseWindow& host, const TableListDef& s, int n) : def(s) {
        ui::Window& w = host.window;
        // The first list's controls carry no number and later ones do: the first tab is "?Tab:1"
        // in list 1 and "?Tab2:1" in list 2. Buttons are numbered after a colon instead, as in
        // "?Insert:2".
        const std::string sfx = n == 1 ? "" : std::to_string(n);
        sheet = w.sheet("?CurrentTab" + sfx);
        // The list's own key and tab settings become the first entry of specs, so the loops below
        // treat it like the further tabs.
        specs.push_back(
            {s.tabCaption, s.key, s.ranges, s.tabText, s.tabButton, s.tabAction, s.locatorTip, s.locatorStatus});
        for (const TableTab& t : s.moreTabs) {
            specs.push_back(t);
            if (t.locatorTip.empty()) specs.back().locatorTip = s.locatorTip;
            if (t.locatorStatus.empty()) specs.back().locatorStatus = s.locatorStatus;
        }
        for (std::size_t i = 0; i < specs.size(); ++i) {
            const std::string n1 = sfx + ":" + std::to_string(i + 1);
            tabs.push_back(w.tab("?Tab" + n1, specs[i].caption, sheet));
            // A tab without a text or button stores 0, which keeps texts and tabButtons parallel
            // to specs; other methods use one index for all three.
            texts.push_back(specs[i].text ? w.string("?TabText" + n1, tabs.back()).id() : 0);
            tabButtons.push_back(button(w, "?TabButton" + n1, specs[i].button, tabs.back()));
        }
        // Every tab is an order of the one list: the list and the locator
        // stay in view on each, so they sit under the sheet, not on a tab.
        const int at = specs.size() > 1 ? 0 : tabs[0];
        // With several tabs the list is created here, before the locator; with a single tab it is
        // created after it. Just one of the two places runs, and both come before the browse,
        // which needs the list's id.
        if (at == 0) list = w.list("?Browse:" + std::to_string(n), at);
        if (s.locator == ui::LocatorKind::Entry) {
            w.prompt("?Prompt:Locator" + sfx, s.locatorPrompt, at);
            ui::ControlRef e = w.entry("?Locator" + sfx, s.locatorPicture, at).use(locator);
            e.tip(s.locatorTip).statusText(s.locatorStatus);
            locatorEntry = e.id();
        }
        if (at != 0) list = w.list("?Browse:" + std::to_string(n), at);
        if (!s.listTip.empty()) w.ref(list).tip(s.listTip);
        brw = std::make_unique<ui::BrowseClass>(host, list, s.file->access(), &s.file->relate());
        addColumns(*brw, s.file->buffer(), s.columns);
        for (std::size_t i = 0; i < specs.size(); ++i) {
            // Orders are added in the sequence of specs and count from 1, so order 2 belongs to
            // specs[1]. showTabTexts and the detail filters in TableList depend on that numbering.
            const int order = brw->AddSortOrder(specs[i].key, tabs[i]);
            // A tab's own ranges replace the list's ranges, they are not added to them.
            for (const auto& r : specs[i].ranges.empty() ? s.ranges : specs[i].ranges) brw->AddRange(order, r);
            if (s.filter) brw->AddOrderFilter(order, s.filter);
            brw->AddLocator(order, s.locator, locatorEntry);
        }
        if (s.style) brw->StyleRow = s.style;
        brw->ReadWholeRecord = true;
        const std::string bsfx = n == 1 ? "" : ":" + std::to_string(n);
        if (n == 1) brw->SelectControl = button(w, "?Select", s.select);
        brw->InsertControl = button(w, "?Insert" + bsfx, s.insert);
        brw->ChangeControl = button(w, "?Change" + bsfx, s.change);
        brw->DeleteControl = button(w, "?Delete" + bsfx, s.remove);
        brw->ViewControl = button(w, "?View" + bsfx, s.view);
        brw->UpdateKeys = s.buttonKeys;
        brw->ConfirmDelete = s.deleteAsks;
        if (s.form)
            brw->UpdateProcedure = [f = s.form] {
                f();
                return int(ui::GlobalResponse);
            };
    }
    static int button(ui::Window& w, const std::string& name, const Button& b, int parent = 0) {
        // A button without a caption is not created and its id is 0, the value used throughout for
        // "no such control".
        if (b.caption.empty()) return 0;
        ui::ControlRef r = w.button(name, b.caption, parent);
        if (!b.tip.empty()) r.tip(b.tip);
        return r.id();
    }
    // The values the list's ranges take now: a change means another parent.
    std::string rangeValues() const {
        std::string v;
        // The separator keeps neighbouring values apart: "1" and "23" would otherwise give the
        // same text as "12" and "3", and a change of parent would go unnoticed.
        for (const auto& r : def.ranges) v += r() + '\x1f';
        return v;
    }

    const TableListDef& def;
    std::string locator;
    int sheet = 0, list = 0, locatorEntry = 0;
    std::vector<TableTab> specs;
    std::vector<int> tabs, texts, tabButtons;
    std::unique_ptr<ui::BrowseClass> brw;
    // It also carries a leading 1 or 0 for a parent with or without rows. It starts empty, which
    // never equals such a text, so the first followMaster always reads the detail.
    std::string shownFor;  // rangeValues() when last read
    std::size_t parent = 0;
};

class TableList : public ui::BrowseWindow {
public:
    explicit TableList(const TableListDef& s) : BrowseWindow(s.procedure), layout_(s) {
        if (!s.keepsPosition) window.props().keepsPosition = false;
        window.props().title = s.title;
        for (std::size_t i = 0; i < s.headings.size(); ++i)
            window.string("?Heading:" + std::to_string(i + 1)).text(s.headings[i]);
        panes_.push_back(std::make_unique<TablePane>(*this, s, 1));
        for (const TableListDef& d : s.details) {
            // Index of the list this one hangs from, taken before the new pane is added. With
            // details A and B, B marked underPrevious, A gets parent 0 (the main list) and B gets
            // parent 1 (A).
            const std::size_t parent = d.underPrevious ? panes_.size() - 1 : 0;
            panes_.push_back(std::make_unique<TablePane>(*this, d, int(panes_.size()) + 1));
            panes_.back()->parent = parent;
            // The lists beside take the keys the window's first list takes.
            panes_.back()->brw->UpdateKeys = s.buttonKeys;
            // Nothing to show under an empty parent list.
            for (int o = 1; o <= int(1 + d.moreTabs.size()); ++o)
                panes_.back()->brw->AddOrderFilter(o, [this, parent] { return panes_[parent]->brw->Records() > 0; });
        }
        CloseControl = TablePane::button(window, "?Close", s.close);
        if (s.sortableHeadings) SortSettings = &librarySettings();
        if (s.opacity > 0) window.setTransparency(s.opacity);
        // These alerts go with the keysClose branch of TakeAlertKey; the keys are alerted on the
        // first list alone.
        if (s.keysClose) window.ref(panes_[0]->list).alert(ui::key::ESC).alert(ui::key::SHIFT_TAB);
        if (s.tabKey) window.ref(panes_[0]->list).alert(s.tabKey);
        if (s.calculator) SharedKeys.push_back(products::kCalculatorKey);
        if (s.pad) SharedKeys.push_back(products::kPadKey);
        if (!s.inPlace.empty()) {
            // Built after the first pane, since it works on that pane's browse.
            inPlace_ = std::make_unique<ui::EditInPlace>(master(), &s.file->relate());
            inPlace_->NextRowAfterStore = s.inPlaceNextRow;
            inPlace_->BackGivesUpRow = s.inPlaceBackGivesUp;
            for (auto [column, field] : s.inPlace) inPlace_->AddColumn(column, field);
        }
    }

    int Init() override {
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // A list run to be looked at only offers no maintenance.
        if (Request == ui::ViewRecord)
            for (const auto& p : panes_)
                for (int b : {p->brw->InsertControl, p->brw->ChangeControl, p->brw->DeleteControl})
                    if (b) window.hide(b);
        // Counts the records of the whole file, not the rows shown: a list left empty by its
        // filter or ranges gets no starting records.
        if (layout_.whenEmpty && layout_.file->file().records() == 0) {
            layout_.whenEmpty();
            master().ResetFromTop();
        }
        // Fills the tab texts and details for the first highlighted row, before an event arrives.
        followMaster();
        return rc;
    }

    // The refusal is checked before the base class sees the event, because the base would already
    // start the change or delete. Tab buttons are handled here as well, and other events go on to
    // the base.
    int TakeEvent() override {
        // The highlighted row may refuse its change or delete.
        if (layout_.mayUpdate && refused()) {
            master().Refresh();  // the check may have removed the row itself
            Select(panes_[0]->list);
            return ui::level::Notify;
        }
        if (Event() == ui::event::Accepted && Field())
            for (const auto& p : panes_)
                for (std::size_t i = 0; i < p->tabButtons.size(); ++i)
                    if (p->tabButtons[i] == Field() && p->specs[i].action) {
                        // What was typed is taken over before the action runs. The list is then
                        // read from the top and the details follow, since the action may have
                        // changed the records.
                        Update();
                        p->specs[i].action();
                        p->brw->ResetFromTop();
                        followMaster();
                        return ui::level::Notify;
                    }
        const int rc = BrowseWindow::TakeEvent();
        followMaster();
        return rc;
    }

    // Lists without sortable headings keep their key's order.
    int TakeUserEvent() override {
        if (!layout_.sortableHeadings && Event() > ui::HeaderClickEvent && Event() < ui::DropEvent)
            return ui::level::Notify;
        return BrowseWindow::TakeUserEvent();
    }

    int TakeAlertKey() override {
        if (layout_.keysClose && Field() == panes_[0]->list &&
            (KeyCode() == ui::key::ESC || KeyCode() == ui::key::SHIFT_TAB)) {
            // Only posts the close, so the window ends through its normal closing events and not
            // in the middle of this one.
            PostClose();
            return ui::level::Notify;
        }
        if (layout_.tabKey && Field() == panes_[0]->list && KeyCode() == layout_.tabKey &&
            !panes_[0]->tabButtons.empty()) {
            // Presses the button instead of calling the action, so the key and a click share the
            // handling in TakeEvent.
            window.press(panes_[0]->tabButtons[0]);
            return ui::level::Notify;
        }
        // Enter in a locator entry locates and moves on, not the choice.
        for (const auto& pane : panes_)
            if (pane->locatorEntry && Field() == pane->locatorEntry && enterMovesOn(*this, KeyCode()))
                return ui::level::Notify;
        return BrowseWindow::TakeAlertKey();
    }

private:
    ui::BrowseClass& master() const { return *panes_[0]->brw; }

    // Works out whether the event asks for a change or a delete: the change button, the delete
    // button, or a double click on the list. While the window is selecting, a double click chooses
    // the row, so it is not checked. An empty list has no row to ask about and is never refused.
    bool refused() {
        ui::BrowseClass& m = master();
        int request = 0;
        if (Event() == ui::event::Accepted && m.ChangeControl && Field() == m.ChangeControl)
            request = ui::ChangeRecord;
        else if (Event() == ui::event::Accepted && m.DeleteControl && Field() == m.DeleteControl)
            request = ui::DeleteRecord;
        else if (Event() == ui::event::NewSelection && Field() == m.ListControl() &&
                 KeyCode() == ui::key::MOUSE_LEFT2 && !Selecting())
            request = ui::ChangeRecord;
        if (!request || m.Records() == 0) return false;
        // mayUpdate looks at the record in the buffer, so the highlighted row is loaded before it
        // is asked.
        m.UpdateBuffer(true);
        return !layout_.mayUpdate(request);
    }

    // The detail lists follow their parent's highlighted row.
    void followMaster() {
        showTabTexts();
        if (panes_.size() < 2) return;
        // The ranges of the details usually read this list's buffer, so it must hold the
        // highlighted row before they are compared below.
        if (master().Records() > 0) master().UpdateBuffer(false);
        for (std::size_t i = 1; i < panes_.size(); ++i) {
            TablePane& p = *panes_[i];
            // The leading 1 or 0 makes a parent that has just lost its last row count as a change,
            // even when its buffer still holds the old values; the detail is then read again and
            // its filter empties it.
            std::string now = std::to_string(panes_[p.parent]->brw->Records() > 0) + p.rangeValues();
            if (now != p.shownFor) {
                p.shownFor = std::move(now);
                p.brw->ResetFromTop();
            }
            // Loads this detail's row for a list that hangs from it. A parent always comes earlier
            // in panes_, so one pass in order is enough.
            if (p.brw->Records() > 0) p.brw->UpdateBuffer(false);
        }
    }

    // The tab texts, and the order in force for whoever asked to know.
    void showTabTexts() {
        for (const auto& p : panes_) {
            for (std::size_t i = 0; i < p->texts.size(); ++i)
                if (p->texts[i]) window.ref(p->texts[i]).text(p->specs[i].text());
            // The one locator entry serves every tab: its tip and message are the tab's.
            const auto order = std::size_t(p->brw->Order());
            if (p->locatorEntry && order >= 1 && order <= p->specs.size()) {
                const TableTab& tab = p->specs[order - 1];
                const ui::ControlState& c = window.control(p->locatorEntry);
                // The entry is touched only when the tab's texts differ, since this runs after
                // each event passed to the base.
                if (c.tip != tab.locatorTip || c.statusText != tab.locatorStatus)
                    window.ref(p->locatorEntry).tip(tab.locatorTip).statusText(tab.locatorStatus);
            }
        }
        // order_ starts at 0 and orders count from 1, so the layout hears of the order on the
        // first call and afterwards only when it changes.
        if (layout_.onOrder && master().Order() != order_) layout_.onOrder(order_ = master().Order());
    }

    const TableListDef& layout_;
    // Held by pointer so that a pane stays at its address when the vector grows: its locator
    // string is bound to a control.
    std::vector<std::unique_ptr<TablePane>> panes_;
    // Declared after panes_, so it is destroyed first, while the browse it was built on still
    // exists.
    std::unique_ptr<ui::EditInPlace> inPlace_;
    int order_ = 0;
};

class TableForm : public ui::FormWindow {
public:
    explicit TableForm(const TableFormDef& s)
        : FormWindow(s.procedure, s.file->access(), &s.file->relate()), layout_(s) {
        if (!s.keepsPosition) window.props().keepsPosition = false;
        window.props().title = s.title;
        const int sheet = window.sheet("?CurrentTab");
        const int tab = window.tab("?Tab:1", "Tab 1", sheet);
        data::Record& rec = s.file->buffer();
        const std::string prefix = "?" + s.file->decl().prefix + ":";
        for (const FormField& f : s.fields) {
            // Field numbers count from 1 and the vector from 0. A description that leaves the
            // number at 0 is stopped here by the exception at() throws.
            const std::string fieldName = rec.def().fields.at(std::size_t(f.field - 1)).name;
            const std::string name = prefix + fieldName;
            Control c;
            // A check caption wins over options, and options win over an entry. Check boxes and
            // radio groups carry their own caption, so their prompt id stays 0. With file prefix
            // ABC and field CODE the control is "?ABC:CODE" and its prompt "?Prompt:ABC:CODE".
            ui::ControlRef ref = [&] {
                if (!f.check.empty()) return window.check(name, f.check, tab).values("1", "0");
                if (!f.options.empty()) {
                    ui::ControlRef o = window.option(name, f.prompt, tab);
                    int n = 0;
                    for (const FormOption& r : f.options) {
                        ui::ControlRef b = window.radio(name + ":" + std::to_string(++n), r.caption, o).value(r.value);
                        if (!r.tip.empty()) b.tip(r.tip);
                    }
                    return o;
                }
                c.prompt = window.prompt("?Prompt:" + name.substr(1), f.prompt, tab);
                return f.multiLine ? window.text(name, tab) : window.entry(name, f.picture, tab);
            }();
            ref.use(ui::bindField(rec, f.field));
            if (!f.tip.empty()) ref.tip(f.tip);
            if (!f.status.empty()) ref.statusText(f.status);
            if (f.readOnly) ref.readOnly();
            if (f.required) ref.required().requiredMark();
            BindField(ref.id(), f.field);
            c.id = ref.id();
            if (f.lookup) c.lookup = window.button("?CallLookup:" + fieldName, "").id();
            // Added for every field without exception: controls_[i] and layout_.fields[i] must
            // describe the same field in all the methods below.
            controls_.push_back(c);
        }
        ui::ControlRef ok = window.button("?OK", s.ok.caption).isDefault();
        if (!s.ok.tip.empty()) ok.tip(s.ok.tip);
        ui::ControlRef cancel = window.button("?Cancel", s.cancel.caption);
        if (!s.cancel.tip.empty()) cancel.tip(s.cancel.tip);
        OkControl = ok.id();
        CancelControl = cancel.id();
        RepeatInsert = s.repeatInsert;
        AskOnCancel = s.askOnCancel;
        ArrowsAsTab = false;
        HonourEnter = s.enterAsTab;
        HistoryKey = ui::key::ctrl('H');
        if (s.backKeysLeave)
            for (std::size_t i = 0; i < controls_.size() && i < 2; ++i)
                window.ref(controls_[i].id).alert(ui::key::UP).alert(ui::key::ESC).alert(ui::key::SHIFT_TAB);
    }

    int TakeEvent() override {
        const int k = KeyCode();
        if (layout_.backKeysLeave && Event() == ui::event::AlertKey &&
            (k == ui::key::UP || k == ui::key::ESC || k == ui::key::SHIFT_TAB)) {
            // From the second field the focus goes back only if the first can take it. When
            // KeepCode has disabled the first field on a change, the same key closes the form.
            if (controls_.size() > 1 && Field() == controls_[1].id && window.focusable(controls_[0].id))
                Select(controls_[0].id);
            else if (Field() == controls_.front().id || (controls_.size() > 1 && Field() == controls_[1].id))
                PostClose();  // as the close box: a typed record asks first
            return ui::level::Notify;
        }
        return FormWindow::TakeEvent();
    }

    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Runs for every request, before the early return, so that conditional fields are right on
        // inserts and deletes too.
        showFields();
        if (Request != ui::ChangeRecord) return rc;
        switch (layout_.onChange) {
        case TableFormDef::OnChange::KeepCode:
            // The first field of the layout counts as the code, so its place in the description
            // matters. The focus moves on because a disabled control cannot hold it.
            window.disable(controls_.front().id);
            if (controls_.size() > 1) Select(controls_[1].id);
            break;
        case TableFormDef::OnChange::KeepAll:
            for (const Control& c : controls_) window.disable(c.id);
            Select(OkControl);
            break;
        case TableFormDef::OnChange::Normal: break;
        }
        return rc;
    }

    int TakeAccepted() override {
        const bool editing = Request == ui::InsertRecord || Request == ui::ChangeRecord;
        for (std::size_t i = 0; editing && i < controls_.size(); ++i) {
            const FormField& f = layout_.fields[i];
            if (f.lookup && Field() == controls_[i].lookup) {
                // The typed values go into the record before the lookup, and Reset then shows what
                // the lookup left there. The conditions are asked again because the chosen value
                // may change them.
                Update();
                f.lookup();
                Reset(true);
                showFields();
                return ui::level::Notify;
            }
        }
        for (std::size_t i = 0; editing && i < controls_.size(); ++i)
            if (Field() == controls_[i].id && layout_.fields[i].accepted) {
                Update();
                // False puts the focus back and returns before the base class runs its own check
                // of the field; true lets that check follow.
                const bool taken = layout_.fields[i].accepted();
                Reset(true);
                if (!taken) {
                    Select(controls_[i].id);
                    return ui::level::Notify;
                }
            }
        int rc = FormWindow::TakeAccepted();
        if (editing && rc != ui::level::Notify) showFields();
        return rc;
    }

    int TakeCompleted() override {
        if (layout_.beforeSave && (Request == ui::InsertRecord || Request == ui::ChangeRecord)) {
            // Brings the record up to date so beforeSave sees the last typed values; what it
            // changes is then part of what the base class checks and stores.
            Update();
            layout_.beforeSave();
        }
        return FormWindow::TakeCompleted();
    }

protected:
    void PrimeRecord() override {
        // The base goes first so that the layout's starting values have the last word.
        FormWindow::PrimeRecord();
        if (layout_.prime) layout_.prime();
    }

private:
    struct Control {
        int id = 0, prompt = 0, lookup = 0;
    };

    // Fields shown only under a condition; a hidden one keeps no value.
    void showFields() {
        data::Record& rec = layout_.file->buffer();
        bool cleared = false;
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            const FormField& f = layout_.fields[i];
            if (!f.shownWhen) continue;
            const bool show = f.shownWhen();
            for (int id : {controls_[i].id, controls_[i].prompt, controls_[i].lookup})
                if (id) show ? window.unhide(id) : window.hide(id);
            // Only a field that still holds something is emptied, so the reset after the loop runs
            // when a value really changed. Fields go in layout order, so a condition can already
            // see an earlier field emptied in the same pass.
            if (!show && !rec.text(f.field).empty()) {
                rec.setText(f.field, "");
                cleared = true;
            }
        }
        if (cleared) Reset(true);
    }

    const TableFormDef& layout_;
    std::vector<Control> controls_;
};

}  // namespace

void addColumns(ui::BrowseClass& b, data::Record& rec, const std::vector<TableColumn>& columns) {
    for (const TableColumn& c : columns) {
        // A computed value wins over a field number when a column has both.
        if (c.value)
            b.AddColumn(c.heading, c.picture, c.value);
        else
            b.AddField(rec, c.field, c.heading, c.picture);
    }
}

void runTableList(const TableListDef& layout) {
    // The detail lists' files stay open with the window too.
    std::vector<const FileHandle*> files{layout.file};
    // Only one level of details is walked, here and in TableList; a list under another detail is
    // placed in this same vector with underPrevious.
    for (const TableListDef& d : layout.details) files.push_back(d.file);
    for (const FileHandle* f : files) layout.relations ? f->relate().Open() : f->access().Open();
    {
        // The inner block destroys the window, with its browses, before the files are closed. The
        // relations flag of the main layout decides how all the files are opened and closed, and
        // both loops must use the same one.
        TableList w(layout);
        w.Run();
    }
    for (auto f = files.rbegin(); f != files.rend(); ++f)
        layout.relations ? (*f)->relate().Close() : (*f)->access().Close();
}

void addCodesAndNames(const FileHandle& file, int codeField, int nameField,
                      const std::vector<std::pair<std::string, std::string>>& rows) {
    for (const auto& [code, name] : rows) {
        // Cleared for each row so that nothing left in the buffer, by a caller or by the previous
        // row, is stored with the new one.
        file.buffer().clear();
        file.buffer().setText(codeField, code);
        file.buffer().setText(nameField, name);
        (void)file.file().add();  // starting rows: one that fails leaves the list as it was
    }
}

void runTableForm(const TableFormDef& layout) { runWithFiles<TableForm>({layout.file}, true, layout); }

void selectFollowsHeaders(ui::Window& w, int field, int headers, int lines, int select, bool anyHeader) {
    // Focus on any control other than the two lists leaves the button as it was. An empty header
    // list switches it off even while it has the focus.
    if (field == headers) w.setEnabled(select, anyHeader);
    if (field == lines) w.disable(select);
}

int refuseUnknownDocument(ui::BrowseWindow& form, int number, std::string& typed, int headers, ui::BrowseClass& list) {
    ui::Message("Número del documento no existe", "Mensaje de advertencia", rt::Icon::Information);
    // Both the caller's variable and the text on screen are emptied, so the refused number stays
    // in neither. The return value lets the caller end its event handling with this call.
    typed.clear();
    form.window.setText(number, "");
    form.Select(headers);
    list.ResetFromTop();
    return ui::level::Notify;
}

}  // namespace clinora::core::parties
