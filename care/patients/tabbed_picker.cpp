/*
 * Builds a picking window from a PickerDef and runs its optional extra button. The constructor
 * turns each tab definition into a tab, a sort order of one shared browse and a locator, with the
 * entries bound to the buffer of the definition's file. The extra callback may change what a tab's
 * range reads, so TakeAccepted reloads the list after it. The definition is held by reference and
 * must outlive the window.
 */
#include "care/patients/tabbed_picker.hpp"

#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"

namespace clinora::care::patients {

namespace {

// The list's format: each column's width, heading and picture.
std::string listFormat(const PickerDef& d) {
    std::string f;
    for (std::size_t i = 0; i < d.columns.size(); ++i) {
        // A column without a width gets 60. A heading "Nombre" with picture "@s60" then gives
        // "60L(2)|M~Nombre~@s60@".
        const int width = i < d.widths.size() ? d.widths[i] : 60;
        f += std::to_string(width) + "L(2)|M~" + d.columns[i].heading + "~" + d.columns[i].picture + "@";
    }
    return f;
}

}  // namespace

TabbedPicker::TabbedPicker(const PickerDef& d) : BrowseWindow(d.procedure), def_(d) {
    window.props().keepsPosition = false;  // caremod keeps no window positions
    ui::Window& w = window;
    w.props().title = d.heading;
    w.string("?Heading").text(d.heading);
    list_ = w.list("?Browse:1").id();
    data::Record& rec = d.file->buffer();
    const int select = w.button("?Select", "&Seleccionar").tip(d.selectTip).id();
    // Field numbers start at 1, so 0 means no detail text. A name is required with it: substr(1)
    // drops its question mark and throws on an empty string.
    if (d.detail.field) {
        w.prompt("?Prompt:" + d.detail.name.substr(1), d.detail.prompt);
        w.text(d.detail.name).use(ui::bindField(rec, d.detail.field)).readOnly().tip(d.detail.tip);
    }
    sheet_ = w.sheet("?CurrentTab").id();
    brw_ = std::make_unique<ui::BrowseClass>(*this, list_, d.file->access());
    core::parties::addColumns(*brw_, rec, d.columns);
    if (!d.widths.empty()) w.ref(list_).picture(listFormat(d));
    for (std::size_t i = 0; i < d.tabs.size(); ++i) {
        const PickerTab& t = d.tabs[i];
        const int tab = w.tab("?Tab:" + std::to_string(i + 1), t.caption, sheet_).hidden(t.hidden).id();
        tabs_.push_back(tab);
        int entry = 0;
        if (t.locatorField) {
            w.prompt("?Prompt:Locator:" + std::to_string(i + 1), "&Localizar:", tab);
            ui::ControlRef e = w.entry("?Locator:" + std::to_string(i + 1), t.locatorPicture, tab)
                                   .use(ui::bindField(rec, t.locatorField));
            if (!t.locatorTip.empty()) e.tip(t.locatorTip);
            entry = e.id();
        }
        // A tab without an entry stores 0, which keeps entries_ in step with tabs_.
        entries_.push_back(entry);
        const int o = brw_->AddSortOrder(t.key, tab);
        if (t.range) brw_->AddRange(o, t.range);
        brw_->AddLocator(o, t.locator, entry);
        if (int(i) == d.extraTab && d.extra) extra_ = w.button("?Extra", d.extraCaption, tab).id();
    }
    // Done after the loop because tabs_ must be filled; at() throws if firstTab names no tab.
    w.control(sheet_).selected = tabs_.at(std::size_t(d.firstTab));
    brw_->SelectControl = select;
    brw_->ReadWholeRecord = true;
    CloseControl = w.button("?Close", "&Cerrar").id();
}

int TabbedPicker::TakeAccepted() {
    // extra_ stays 0 when no button was made, and the first test keeps that 0 from matching a
    // field.
    if (extra_ && Field() == extra_) {
        Update();
        def_.extra();
        brw_->ResetFromTop();
        return ui::level::Notify;
    }
    return BrowseWindow::TakeAccepted();
}

std::vector<core::parties::TableColumn> directoryColumns() {
    using F = core::HCMDIRECTORIO_Record::F;
    return {{"Nombre", "@s60", F::DESCRIP},
            {"Código", "@n03", F::CODCLI},
            {"Doc.Fiscal", "@s19", F::RIFCLI},
            {"Telefono", "@s29", F::TELCLI}};
}

}  // namespace clinora::care::patients
