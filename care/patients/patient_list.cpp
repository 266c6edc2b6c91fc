/*
 * Builds a three-tab patient list from a PatientListDef and switches sort orders as the user
 * searches or changes tab. Each tab has its own order and may have a second one by name; both
 * carry the same filters. Search stores a pattern for the current tab and moves it to the name
 * order, and ApplyTabOrder picks the right order again when the user comes back to that tab. The
 * definition is kept by reference, so it must outlive the window.
 */
#include "care/patients/patient_list.hpp"

#include "care/module.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/search_entry.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keep_place.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::care::patients {

using core::GLO;
using F = core::PROCLIML_Record::F;

namespace {

// The box's text as the name pattern: "**" is every name, like an empty box.
std::string namePattern(const std::string& typed) {
    std::string p = rt::searchPattern(typed);
    return p == "**" ? "*" : p;
}

}  // namespace

// An alias's buffer is of its base's type.
PatientList::PatientList(const PatientListDef& def)
    : BrowseWindow(def.procedure), rec_(static_cast<core::PROCLIML_Buffer&>(def.file->buffer())), def_(def) {
    window.props().keepsPosition = false;  // caremod keeps no window positions
    ui::Window& w = window;
    w.props().title = def.heading;
    w.string("?Heading").text(def.heading);
    sheet_ = w.sheet("?CurrentTab").id();
    for (int i = 0; i < 3; ++i) {
        const PatientTab& t = def.tabs[std::size_t(i)];
        tab_[std::size_t(i)] = w.tab("?Tab:" + std::to_string(i + 1), t.caption, sheet_).id();
    }
    list_ = w.list("?Browse:1").id();
    photo_ = w.image("?Foto", "").id();
    // "Buscar:" names the search entry: shown with it, beside it.
    searchPrompt_ = w.prompt("?Prompt:Buscar", "&Buscar:").hidden().id();
    search_ = core::searchInfoEntry(w)
                  .hidden()
                  .alert(ui::key::ENTER)
                  .alert(ui::key::ESC)
                  .alert(ui::key::UP)
                  .alert(ui::key::DOWN)
                  .id();
    if (!def.searchCaption.empty()) find_ = w.button("?Buscar", def.searchCaption).id();
    // Opening the search moves nothing the user is about to click.
    for (int id : {searchPrompt_, search_}) ui::keepPlace(w, id);

    const core::FileHandle& file = *def.file;
    brw_ = std::make_unique<ui::BrowseClass>(*this, list_, file.access(), file.relateSet() ? &file.relate() : nullptr);
    ui::BrowseClass& b = *brw_;
    b.AddField(rec_, F::NOMBRE, def.nameHeading, def.namePicture)
        .AddField(rec_, F::RIF, def.rifHeading, def.rifPicture)
        .AddField(rec_, F::CODIGO, def.codeHeading, def.codePicture)
        .AddHidden(rec_, F::FOTO)
        .AddHidden(rec_, F::TIPREG);
    // A function and not a value, so GLO.TIPREG is read when the range is asked for. A derived
    // window can therefore still set it in Init, after this constructor has run.
    const auto tipreg = [] { return std::to_string(int(GLO.TIPREG)); };
    // Holds its own copy of the definition's filter. The reserved party is hidden whether or not
    // there is a filter, and an empty filter lets all the others through.
    const std::function<bool()> fixed = [this, f = def.filter] {
        return rec_.CODIGO.get() != kReservedCode && (!f || f());
    };
    for (int i = 0; i < 3; ++i) {
        const PatientTab& t = def.tabs[std::size_t(i)];
        ui::ControlRef e = w.prompt("?Prompt:Locator:" + std::to_string(i + 1), "&Localizar:", tab_[std::size_t(i)]),
                       entry = w.entry("?Locator:" + std::to_string(i + 1), t.locatorPicture, tab_[std::size_t(i)]);
        (void)e;
        entry.use(locators_[std::size_t(i)]);
        if (!t.locatorTip.empty()) entry.tip(t.locatorTip);
        if (!t.locatorStatus.empty()) entry.statusText(t.locatorStatus);
        // Reads the pattern at the moment a row is tested, so a search only has to change
        // patterns_ and have the list read again. An empty pattern accepts every name.
        const auto searched = [this, i] {
            const std::string& p = patterns_[std::size_t(i)];
            return p.empty() || rt::match(rec_.NOMBRE.get(), p, rt::MATCH_WILD | rt::MATCH_NOCASE);
        };
        int o = b.AddSortOrder(t.key, tab_[std::size_t(i)]);
        if (t.rangedByType) b.AddRange(o, tipreg);
        b.AddOrderFilter(o, fixed);
        b.AddOrderFilter(o, searched);
        b.AddLocator(o, ui::LocatorKind::Entry, entry.id());
        order_[std::size_t(i)] = o;
        // Without a name key a search stays in the tab's own order; this default spares Search and
        // ApplyTabOrder a special case.
        nameOrder_[std::size_t(i)] = o;
        if (t.nameKey) {
            // Listed only after a search of this tab, in name order.
            int n = b.AddSortOrder(t.nameKey);
            if (t.nameRangedByType) b.AddRange(n, tipreg);
            b.AddOrderFilter(n, fixed);
            b.AddOrderFilter(n, searched);
            nameOrder_[std::size_t(i)] = n;
        }
    }
    b.OnNewRow = [this] { window.ref(photo_).image(rec_.FOTO.get()); };
    SortSettings = &caremod().ownSettings();
}

int PatientList::TabIndex() const {
    // Translates the selected tab's control id into an index, falling back to the first tab when
    // none matches.
    const int shown = window.control(sheet_).selected;
    for (int i = 0; i < 3; ++i)
        if (tab_[std::size_t(i)] == shown) return i;
    return 0;
}

// Both controls are shown before the focus moves, since a hidden entry can't receive it.
void PatientList::OpenSearch() {
    window.unhide(searchPrompt_);
    window.unhide(search_);
    Select(search_);
}

void PatientList::CloseSearch() {
    window.hide(search_);
    window.hide(searchPrompt_);
    Select(list_);
}

void PatientList::Search(const std::string& typed) {
    const int i = TabIndex();
    GLO.CAMPOINFO = namePattern(typed);
    // The kept pattern is read back from the global, so the filter and GLO.CAMPOINFO hold the same
    // text.
    patterns_[std::size_t(i)] = GLO.CAMPOINFO.str();
    // A changed pattern alone doesn't refill the list. If the name order is already active, as on
    // a second search in the same tab, the rows are read again from the top.
    if (brw_->Order() != nameOrder_[std::size_t(i)])
        brw_->SetOrder(nameOrder_[std::size_t(i)]);
    else
        brw_->ResetFromTop();
}

// A tab keeps its search while the window is open.
void PatientList::ApplyTabOrder() {
    const int i = TabIndex();
    const int want = patterns_[std::size_t(i)].empty() ? order_[std::size_t(i)] : nameOrder_[std::size_t(i)];
    if (brw_->Order() != want) brw_->SetOrder(want);
}

int PatientList::TakeAccepted() {
    // With no search caption there is no button and find_ stays 0; the first test keeps a zero
    // Field() from opening the search.
    if (find_ && Field() == find_) {
        OpenSearch();
        return ui::level::Notify;
    }
    return BrowseWindow::TakeAccepted();
}

int PatientList::TakeAlertKey() {
    if (Field() == search_) {
        // Only Enter searches. Esc, Up and Down just close the box, and the tab's earlier pattern
        // stays in force.
        if (KeyCode() == ui::key::ENTER) Search(window.value(search_));
        CloseSearch();
        return ui::level::Notify;
    }
    return BrowseWindow::TakeAlertKey();
}

int PatientList::TakeNewSelection() {
    // The base class handles the new tab first; the order is then matched to that tab's pattern
    // and the focus goes to the list.
    int rc = BrowseWindow::TakeNewSelection();
    if (Field() == sheet_) {
        ApplyTabOrder();
        Select(list_);
    }
    return rc;
}

PatientPicker::PatientPicker(const PatientListDef& def) : PatientList(def) {
    ui::BrowseClass& b = brw();
    b.SelectControl = window.button("?Select", "&Seleccionar").tip("Seleccionar un registro").id();
    CloseControl = window.button("?Close", "&Cerrar").tip("Cerrar la ventana actual").id();
    // The rows carry only five fields, while the caller of a picker expects the complete patient
    // in the file's buffer.
    b.ReadWholeRecord = true;
}

}  // namespace clinora::care::patients
