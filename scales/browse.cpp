// The fee scales, the groups of the selected scale and the priced items of
// the selected group: three lists that follow each other.
#include <memory>

#include "care/patients/patients.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/dictionary/medical/serbaremosb.hpp"
#include "core/dictionary/medical/serbaremosc.hpp"
#include "core/dictionary/medical/serbnivel1.hpp"
#include "scales/common.hpp"
#include "scales/scales.hpp"

namespace clinora::scales {

using core::BARA;
using core::BARB;
using core::BARC;
using core::INV;
using core::SERBN1;

namespace {

// The lists are tied together through the shared record buffers: the groups are limited by the
// scale in BARA:, the items by the group in BARB:. A new row in one list therefore has to refill
// the lists below it, from the top down, which the OnNewRow handlers do.
class ScalesBrowse : public ui::BrowseWindow {
public:
    ScalesBrowse() : BrowseWindow("Baremos_Brw") {
        window.props().keepsPosition = false;  // the fee-scale windows keep no positions
        ui::Window& w = window;
        w.props().title = "Baremos";
        // Read once while the window is built; it decides for all three lists whether their
        // buttons work.
        const bool view = ui::GlobalRequest == ui::ViewRecord;

        const int scaleTab = tab(1, "&1) Baremos");
        w.string("?Heading:Baremos", scaleTab).text("Baremos");
        scales_ = list(1, scaleTab, core::SERBAREMOSA);
        scales_->AddField(BARA, core::SERBAREMOSA_Record::F::NOMBREBAREMO, "Nombre", "@s40");
        scales_->AddLocator(scales_->AddSortOrder(BARA.KEYBARA01), ui::LocatorKind::Step);
        buttons(*scales_, 1, scaleTab, view, Baremos_Frm);
        users_ = w.button("?VerUsuarios", "Ver usuarios baremo", scaleTab).id();

        const int groupTab = tab(2, "&2) Grupos del Baremo");
        groups_ = list(2, groupTab, core::SERBAREMOSB);
        using B = core::SERBAREMOSB_Record::F;
        groups_->AddField(SERBN1, core::SERBNIVEL1_Record::F::NOMBRE, "Nombre Nivel 1", "@s19")
            .AddField(BARB, B::GRUPOINV, "Nombre Nivel 2", "@s19")
            .AddField(BARB, B::LINEAINV, "Nombre Nivel 3", "@s19");
        const int groupOrder = groups_->AddSortOrder(BARB.KEYBARB01);
        // A function rather than a value, because the scale selected changes while the window is
        // open.
        groups_->AddRange(groupOrder, [] { return BARA.NOMBREBAREMO.get(); });
        groups_->AddLocator(groupOrder, ui::LocatorKind::Step);
        // A level 1 code no longer in its table shows no name.
        groups_->FetchJoins = [] {
            // On a miss fetchBy leaves the code in the buffer, so the clear removes that as well.
            if (!fetchBy(core::SERBNIVEL1, core::SERBNIVEL1_Record::F::CODIGO, BARB.CODIGO.get(), SERBN1.KEYSERBN101))
                SERBN1.clear();
        };
        buttons(*groups_, 2, groupTab, view, UpdateSERBaremosB);

        const int itemTab = tab(3, "&3) Contenido del baremo por grupo");
        w.prompt("?Prompt:Baremo", "Baremo:", itemTab);
        // These texts read the buffers directly, so the heading above the items is right only
        // while BARB: and SERBN1: hold the selected group.
        w.string("?BARB:NOMBREBAREMO", itemTab).use(info::showText([] { return BARB.NOMBREBAREMO.get(); }));
        w.prompt("?Prompt:Grupo", "Grupo:", itemTab);
        w.string("?SERBN1:NOMBRE", itemTab).use(info::showText([] { return SERBN1.NOMBRE.get(); }));
        w.string("?BARB:GRUPOINV", itemTab).use(info::showText([] { return BARB.GRUPOINV.get(); }));
        w.string("?BARB:LINEAINV", itemTab).use(info::showText([] { return BARB.LINEAINV.get(); }));
        items_ = list(3, itemTab, core::SERBAREMOSC);
        using C = core::SERBAREMOSC_Record::F;
        items_->AddField(INV, core::INVENTML_Record::F::DESCRIP1, "Nombre", "@s60")
            .AddField(BARC, C::PRECIO1, "Precio baremo", "@n-15.2");
        const int itemOrder = items_->AddSortOrder(BARC.KEYBARC01);
        // The four limits work together. A group with the same three levels under another scale
        // has the same codes, and the scale name keeps its items out.
        items_->AddRange(itemOrder, [] { return BARB.NOMBREBAREMO.get(); });
        items_->AddRange(itemOrder, [] { return BARB.CODIGO.get(); });
        items_->AddRange(itemOrder, [] { return BARB.GRUPOINV.get(); });
        items_->AddRange(itemOrder, [] { return BARB.LINEAINV.get(); });
        items_->AddLocator(itemOrder, ui::LocatorKind::Step);
        // A product no longer on file gives a blank name, and its price row still shows.
        items_->FetchJoins = [] {
            fetchBy(core::INVENTML, core::INVENTML_Record::F::CODPRO, BARC.CODPRO.get(), INV.KEYINV01);
        };
        buttons(*items_, 3, itemTab, view, UpdateSERBaremosC);

        CloseControl = w.button("?Close", "&Cerrar").id();

        // Another scale: its groups from the first, and the first group's
        // items (none when it has no group).
        scales_->OnNewRow = [this] {
            // Cleared first: for a scale without groups, the items would otherwise still be
            // limited by the previous scale's group.
            BARB.clear();
            groups_->ResetFromTop();
            // With no group row to read a level 1 name for, the former scale's name would stay in
            // the heading.
            if (!groups_->Records()) SERBN1.clear();
            // Comes after the groups are reset, because its limits are read from BARB:.
            items_->ResetFromTop();
            window.display();
        };
        groups_->OnNewRow = [this] {
            // Filling the list reads a level 1 name for its rows, so SERBN1: may belong to another
            // row; this reads the selected group's again for the heading.
            groups_->FetchJoins();
            items_->ResetFromTop();
            window.display();
        };
    }

    // Handles the users button itself and passes other controls to the base class. Update runs
    // before the other window opens, and Reset brings the lists up to date once it has closed.
    int TakeAccepted() override {
        if (Field() != users_) return BrowseWindow::TakeAccepted();
        Update();
        care::Ver_Usuarios_baremo();
        Reset(false);
        return ui::level::Notify;
    }

private:
    // Each call makes a sheet of its own with a single tab, so no list hides behind another.
    int tab(int n, const std::string& caption) {
        const std::string k = std::to_string(n);
        return window.tab("?Tab:" + k, caption, window.sheet("?Sheet:" + k).id()).id();
    }
    std::unique_ptr<ui::BrowseClass> list(int n, int parent, const core::FileHandle& file) {
        const int id = window.list("?Browse:" + std::to_string(n), parent).id();
        auto b = std::make_unique<ui::BrowseClass>(*this, id, file.access(), &file.relate());
        // The limits and handlers use fields that are not columns. The group's CODIGO, for one, is
        // not shown in its list, yet the items are limited by it.
        b->ReadWholeRecord = true;
        return b;
    }
    // A form run for an insert fills in the owner from the selected row above.
    void buttons(ui::BrowseClass& b, int n, int parent, bool view, void (*form)()) {
        const std::string k = std::to_string(n);
        const int insert = window.button("?Insert:" + k, "&Agregar", parent).id();
        const int change = window.button("?Change:" + k, "&Modificar", parent).id();
        const int remove = window.button("?Delete:" + k, "&Borrar", parent).id();
        // The buttons are still created, so the layout stays the same, but they are disabled and
        // not connected to the list.
        if (view) {
            for (int c : {insert, change, remove}) window.disable(c);
            return;
        }
        b.InsertControl = insert;
        b.ChangeControl = change;
        b.DeleteControl = remove;
        b.UpdateKeys = true;
        // The form pointer is captured by value because this parameter is gone when the button is
        // pressed. The response is read straight after the form returns, before another window can
        // change it.
        b.UpdateProcedure = [form] {
            form();
            return int(ui::GlobalResponse);
        };
    }

    std::unique_ptr<ui::BrowseClass> scales_, groups_, items_;
    int users_ = 0;
};

}  // namespace

void Baremos_Brw() {
    Running running("Baremos_Brw");
    // Declared before the window, so the files are still open while the window is destroyed.
    info::FilesOpen files({&core::SERBAREMOSA},
                          {&core::SERBAREMOSB, &core::SERBAREMOSC, &core::SERBNIVEL1, &core::INVENTML});
    ScalesBrowse browse;
    browse.Run();
}

}  // namespace clinora::scales
