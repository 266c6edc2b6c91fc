/*
 * Builds the list windows of the bank side and holds small helpers its forms share. The
 * constructor lays out tabs, locator entries, list and buttons, then ties a sort order to its tab;
 * the listed file is opened in Init and closed in Kill, with opened_ linking the two. In a list
 * that has called AddNameSearch, TakeAccepted or F2 shows the hidden entry, and Enter there goes
 * through TakeAlertKey to ApplyPattern, which filters the list with what namePattern returns.
 * recordExists looks up a key without losing the record being edited.
 */
#include "core/forms/banks/bank_list.hpp"

#include "core/dictionary/globals.hpp"
#include "core/forms/search_entry.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"

namespace clinora::core::banks {

// With Prefix, " PER" becomes "PER*", while "*PER" stays as typed and so finds names that end in
// PER. Neither rule puts a star in front: "PER" gives "PER*" under both.
std::string namePattern(const std::string& typed, PatternRule rule) {
    std::string p(rt::clip(typed));
    // Besides matching every name, this return keeps p.back() below from being called on an empty
    // string.
    if (p.empty()) return "*";
    if (rule == PatternRule::Prefix) {
        if (p.find('*') == std::string::npos) p = std::string(rt::trim(p)) + "*";
        return p;
    }
    if (p.back() != '*') p += '*';
    // A typed "**" already ends in a star and gets no other, so it is folded here into the plain
    // "*".
    return p == "**" ? "*" : p;
}

BankList::BankList(std::string procedure, std::string title, const FileHandle& file, std::vector<ListOrder> orders,
                   unsigned buttons)
    : BrowseWindow(std::move(procedure)), file_(file) {
    ui::Window& w = window;
    w.props().title = std::move(title);
    sheet_ = w.sheet("?CurrentTab");
    data::Record& rec = file.buffer();
    locatorTexts_.resize(orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const ListOrder& o = orders[i];
        // Tab names count from 1, as Tab(order) does: orders[0] is "?Tab:1".
        int tab = w.tab("?Tab:" + std::to_string(i + 1), o.tab, sheet_);
        tabs_.push_back(tab);
        int entry = 0;
        if (o.locatorField) {
            // Starts from what the caller left in the buffer; a copy, so the
            // rows the list reads into the buffer do not show in it.
            const std::string label = rec.def().fieldLabel(o.locatorField);
            locatorTexts_[i] = rec.text(o.locatorField);
            w.prompt("?Prompt:" + label, o.prompt, tab);
            ui::ControlRef e = w.entry("?" + label, o.picture, tab).use(locatorTexts_[i]);
            if (!o.tip.empty()) e.tip(o.tip);
            if (!o.statusText.empty()) e.statusText(o.statusText);
            entry = e.id();
        }
        // An order without a locator stores 0, which keeps locators_ in step with orders; the
        // later loop reads it by the same index and skips the 0.
        locators_.push_back(entry);
    }
    list_ = w.list("?Browse:1").tip("Lista de registros");
    w.ref(list_).alert(ui::key::ESC).alert(ui::key::SHIFT_TAB);
    brw_ = std::make_unique<ui::BrowseClass>(*this, list_, file.access(), &file.relate());
    // The caller gets the whole chosen record, not only what the list shows.
    brw_->ReadWholeRecord = true;
    // Sort orders need a second loop because brw_ is built on list_, which is created after the
    // tabs.
    for (std::size_t i = 0; i < orders.size(); ++i) {
        int order = brw_->AddSortOrder(orders[i].key, tabs_[i]);
        if (locators_[i]) brw_->AddLocator(order, ui::LocatorKind::Entry, locators_[i]);
    }
    // A button that was not asked for keeps the id 0, which Init tests before it disables
    // anything.
    if (buttons & SelectButton) brw_->SelectControl = select_ = w.button("?Select", "S&eleccionar");
    if (buttons & InsertButton) brw_->InsertControl = insert_ = w.button("?Insert", "&Agregar");
    if (buttons & ChangeButton) brw_->ChangeControl = change_ = w.button("?Change", "&Modificar");
    if (buttons & DeleteButton) brw_->DeleteControl = delete_ = w.button("?Delete", "&Borrar");
    CloseControl = w.button("?Close", "&Salir");
}

// Lists that never call this keep searchButton_ and searchEntry_ at 0; the event methods test for
// that before comparing, so a field number of 0 is not taken for the search.
void BankList::AddNameSearch(int field, PatternRule rule, int nameOrder) {
    ui::Window& w = window;
    searchField_ = field;
    rule_ = rule;
    nameOrder_ = nameOrder;
    w.group("?Group:Buscar", "");
    searchButton_ = w.button("?Buscar", "Buscar").tip("Permite buscar la cuenta a nombre de la misma.");
    searchEntry_ = core::searchInfoEntry(w).tip("Indique la descripción a buscar.").hidden();
    for (int k : {ui::key::ENTER, ui::key::UP, ui::key::DOWN, ui::key::ESC}) w.ref(searchEntry_).alert(k);
    w.ref(list_).alert(ui::key::F2);
}

// When the file does not open, the base Init is not run, so the pending request is taken and both
// globals are cleared here. opened_ is still false then, and Kill will not close a file that was
// not opened.
int BankList::Init() {
    if (file_.relate().Open() != data::Level::Benign) {
        Request = ui::GlobalRequest;
        ui::GlobalRequest = 0;
        ui::GlobalResponse = 0;
        return ui::level::Fatal;
    }
    opened_ = true;
    int rc = BrowseWindow::Init();
    if (rc != ui::level::Benign) return rc;
    // A list opened to view changes nothing.
    if (Request == ui::ViewRecord)
        for (int b : {insert_, change_, delete_})
            if (b) window.disable(b);
    return rc;
}

// The base window ends first, while its file is still open. Clearing opened_ makes a second call
// skip the close.
int BankList::Kill() {
    int rc = BrowseWindow::Kill();
    if (opened_) file_.relate().Close();
    opened_ = false;
    return rc;
}

void BankList::ApplyPattern() {
    data::Record& rec = file_.buffer();
    const int field = searchField_;
    const std::string pattern = namePattern(GLO.CAMPOINFO.str(), rule_);
    GLO.CAMPOINFO = pattern;
    // The filter holds its own copy of the pattern, so typing in GLO.CAMPOINFO changes nothing
    // until Enter builds a new one; the record is held by reference, so the test reads the row
    // currently in the buffer.
    brw_->SetFilter(
        "NOMBRE",
        [&rec, field, pattern] { return rt::match(rec.text(field), pattern, rt::MATCH_WILD | rt::MATCH_NOCASE); },
        "MATCH(" + rec.def().fieldLabel(field) + ",glo:campoinfo,17)");
    // SetOrder is called only for a real change of order; a list already in nameOrder_ is reset
    // from the top to take up the new filter.
    if (brw_->Order() != nameOrder_)
        brw_->SetOrder(nameOrder_);
    else
        brw_->ResetFromTop();
}

void BankList::EndSearch() {
    window.hide(searchEntry_);
    Select(list_);
}

int BankList::TakeAccepted() {
    if (searchButton_ && Field() == searchButton_) {
        window.unhide(searchEntry_);
        Select(searchEntry_);
        return ui::level::Notify;
    }
    return BrowseWindow::TakeAccepted();
}

int BankList::TakeAlertKey() {
    if (searchEntry_ && Field() == searchEntry_) {
        if (KeyCode() == ui::key::ENTER) {
            // ApplyPattern reads GLO.CAMPOINFO, so the typed text has to be stored before it runs.
            window.update(searchEntry_);
            ApplyPattern();
        }
        // Up, Down and Esc also end here, leaving the earlier filter as it was.
        EndSearch();
        return ui::level::Notify;
    }
    if (Field() == list_) {
        if (searchEntry_ && KeyCode() == ui::key::F2) {
            window.unhide(searchEntry_);
            Select(searchEntry_);
            return ui::level::Notify;
        }
        if (KeyCode() == ui::key::ESC || KeyCode() == ui::key::SHIFT_TAB) {
            PostClose();
            return ui::level::Notify;
        }
    }
    return BrowseWindow::TakeAlertKey();
}

}  // namespace clinora::core::banks

namespace clinora::core::banks {

// Any request other than insert, change or delete gets the view text.
std::string actionText(int request, const char* insert, const char* change, const char* remove, const char* view) {
    switch (request) {
    case ui::InsertRecord: return insert;
    case ui::ChangeRecord: return change;
    case ui::DeleteRecord: return remove;
    default: return view;
    }
}

}  // namespace clinora::core::banks

namespace clinora::core::banks {

int fieldEntry(ui::Window& w, const std::string& prompt, data::Record& rec, int field, const std::string& picture,
               int parent) {
    const std::string label = rec.def().fieldLabel(field);
    w.prompt("?Prompt:" + label, prompt, parent);
    return w.entry("?" + label, picture, parent).use(ui::bindField(rec, field));
}

// Looked up anew at each call, so an error object set later is picked up.
data::ErrorClass& errors() { return currentErrors() ? *currentErrors() : libraryErrors(); }

// Both setKey and a successful fetch overwrite the shared buffer, so the fields, the memo and the
// file position are saved first. Any fetch result other than Benign counts as not found.
bool recordExists(const FileHandle& file, int key, const std::function<void()>& setKey) {
    data::Record& rec = file.buffer();
    std::vector<std::string> saved;
    for (int f = 1; f <= rec.fieldCount(); ++f) saved.push_back(rec.text(f));
    const std::string memo = rec.memo();
    data::FileManager& fm = file.access();
    auto position = fm.SaveFile();
    setKey();
    const bool found = fm.TryFetch(key) == data::Level::Benign;
    fm.RestoreFile(position);
    // The fields go back after RestoreFile, so the saved values have the last word on the buffer.
    // Fields count from 1 and the vector from 0: field 3 comes from saved[2].
    for (int f = 1; f <= rec.fieldCount(); ++f) rec.setText(f, saved[std::size_t(f - 1)]);
    rec.memo() = memo;
    return found;
}

}  // namespace clinora::core::banks
