// "Pruebas laboratorio": the products and services of the station's
// department, a tab per group the station names, marked with a click and
// totalled at the document's price level. The marks are the window's (this
// station's): the shared products file is not written, so two stations pick
// exams at once without clearing each other's choice.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"
#include "sales/medical/medical.hpp"
#include "sales/module.hpp"

namespace clinora::sales::medical {

using namespace core;
using rt::Decimal;

namespace {

// Sizes the tab array and bounds the loops over the groups; the list in groupSetting names one
// field for each, so both must change together.
constexpr int kGroups = 10;

// Kept in a function static, so the choice outlives the window that made it and can be read once
// the picker is closed.
std::vector<std::string>& marked() {
    static std::vector<std::string> codes;
    return codes;
}

using rt::clipped;

// The index starts at 0, so 0 is GRUPOINV1 and 9 is GRUPOINV10. It is not range checked: callers
// must stay below kGroups.
core::CStr<20>& groupSetting(int n) {
    core::CStr<20>* groups[kGroups] = {&DCT.GRUPOINV1, &DCT.GRUPOINV2, &DCT.GRUPOINV3, &DCT.GRUPOINV4, &DCT.GRUPOINV5,
                                       &DCT.GRUPOINV6, &DCT.GRUPOINV7, &DCT.GRUPOINV8, &DCT.GRUPOINV9, &DCT.GRUPOINV10};
    return *groups[n];
}

// The station's department and groups, read again at each opening.
void readStationGroups() {
    // The values overwrite the fields in DCT, where the tab filters read them. A key absent from
    // the file yields a blank, which is clipped to an empty name.
    rt::Settings suite(rt::nativePath(clipped(GLO.RUTAPROG.str()) + "\\Suite.ini"));
    DCT.DEPARTAMENTO = clipped(suite.fetch("Sistemas", "Departamento", " "));
    for (int i = 0; i < kGroups; ++i)
        groupSetting(i) = clipped(suite.fetch("Sistemas", "Grupo" + std::to_string(i + 1), " "));
}

// The price a marked row adds at the document's level; none for another level.
bool levelPrice(int level, Decimal& price) {
    // Level 0 shares the third price with level 3. For a level such as 4 the result is false and
    // `price` is left as it was.
    switch (level) {
    case 1: price = INV.PRECIO1.get(); return true;
    case 2: price = INV.PRECIO2.get(); return true;
    case 0:
    case 3: price = INV.PRECIO3.get(); return true;
    default: return false;
    }
}

// Init loads the settings and drops the previous choice, each left click flips one mark and
// adjusts the total, and Kill publishes the marks for the caller.
class ExamPicker : public ui::BrowseWindow {
public:
    explicit ExamPicker(int level) : BrowseWindow("SeleccionarExamenes"), level_(level) {
        using F = INVENTML_Record::F;
        ui::Window& w = window;
        w.props().title = "Pruebas laboratorio";
        const int sheet = w.sheet("?CurrentTab");
        for (int i = 0; i < kGroups; ++i)
            tabs_[i] = w.tab("?Tab:" + std::to_string(i + 1),
                             "&" + std::to_string(i + 1) + ") Grupo " + std::to_string(i + 1), sheet);
        list_ = w.list("?Browse:1");
        w.prompt("?Prompt:Van", "Van:");
        // Bound to total_, so flip only has to change the number and redisplay the window.
        w.string("?LOC:TOTALVAN").picture("@n13.2").use(total_);
        const int buttons = w.group("?Group", "");
        select_ = w.button("?Select", "&Seleccionar", buttons).tip("Seleccionar un registro");
        CloseControl = w.button("?Close", "&Cerrar", buttons).tip("Cerrar la ventana actual");

        brw_ = std::make_unique<ui::BrowseClass>(*this, list_, INVENTML.access());
        brw_->AddField(INV, F::CODPRO, "Código", "@s15")
            .AddField(INV, F::DESCRIP1, "Descripción", "@s60")
            .AddField(INV, F::PRECIO1, "Precio 1", "@n12.2")
            .AddField(INV, F::PRECIO2, "Precio 2", "@n12.2")
            .AddField(INV, F::PRECIO3, "Precio 3", "@n12.2")
            .AddField(INV, F::CODIGO, "Departamento", "@s15")
            .AddField(INV, F::GRUPOINV, "Grupo", "@s19");
        brw_->AddHidden(INV, F::LINEAINV);
        brw_->ReadWholeRecord = true;
        // A click already means marking, so a double click is kept from opening the row for
        // change.
        brw_->ChangeOnDoubleClick = false;
        // Tab 1 lists products and services of its group; the others services only.
        for (int i = 0; i < kGroups; ++i) {
            const int order = brw_->AddSortOrder(INV.KEYINV08, tabs_[i]);
            // Given as a function because the constructor runs before Init reads the settings; a
            // value taken here would be the department of an earlier reading.
            brw_->AddRange(order, [] { return clipped(DCT.DEPARTAMENTO.str()); });
            brw_->AddLocator(order, ui::LocatorKind::Step);  // on the group
            // The condition is given twice, as code and as text, and the two must be changed
            // together. `i` is captured by value, so each tab keeps its own group after the loop
            // ends.
            brw_->AddOrderFilter(
                order,
                [i] {
                    return clipped(INV.GRUPOINV.get()) == clipped(groupSetting(i).str()) && (i == 0 || INV.TIPINV == 1);
                },
                i == 0 ? "(INV:GRUPOINV = DCT:GRUPOINV1)"
                       : "(INV:GRUPOINV = DCT:GRUPOINV" + std::to_string(i + 1) + " and INV:TIPINV = 1)");
        }
        // The icon comes from marks_ by clipped code, the same form flip stores; an unclipped code
        // would not match.
        brw_->StyleRow = [this] {
            return ui::RowStyle{marks_.count(clipped(INV.CODPRO.get())) ? "~C:\\Halvane\\Imagenes\\OtroMarkYes.ico"
                                                                        : "~C:\\Halvane\\Imagenes\\OtroMarkNo.ico"};
        };
        AddHandler([this](int ev, int field, int keyCode) {
            // Only a left click on the list marks a row; moving the selection by keyboard leaves
            // the marks alone.
            if (field != list_ || ev != ui::event::NewSelection || keyCode != ui::key::MOUSE_LEFT) return -1;
            flip();
            return int(ui::level::Notify);
        });
        SortSettings = &salesmod().ownSettings();
    }

    int Init() override {
        // Must come before the base Init, so that the department and groups are in place when the
        // list starts.
        readStationGroups();
        // Cleared at once, so an opening that fails does not leave the previous choice to be read
        // as this one.
        marked().clear();
        SGLO.ExamsSelected = 0;
        const int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        window.setVisible(select_, Selecting());
        for (int i = 0; i < kGroups; ++i) {
            const std::string group = clipped(groupSetting(i).str());
            // A third group named SANGRE becomes "&3) SANGRE"; an unnamed group keeps the "Grupo
            // 3" caption from the constructor.
            if (!group.empty()) window.setText(tabs_[i], "&" + std::to_string(i + 1) + ") " + group);
        }
        return rc;
    }

    int Kill() override {
        // Nothing here depends on which button closed the window: the marks are published either
        // way, in code order and without duplicates, as they come from a set.
        marked().assign(marks_.begin(), marks_.end());
        SGLO.ExamsSelected = marks_.empty() ? 0 : 1;
        return BrowseWindow::Kill();
    }

private:
    void flip() {
        if (brw_->Records() == 0) return;
        brw_->SelectRow(window.control(list_).selected);
        // The code and prices are taken from INV, so the clicked row must be loaded first; if that
        // fails, nothing is marked.
        if (!brw_->UpdateBuffer(true)) return;
        const std::string code = clipped(INV.CODPRO.get());
        Decimal price;
        const bool priced = levelPrice(level_, price);
        // erase returns 1 when the code was marked, which makes this the unmarking branch. Marking
        // rows of 10 and 25 gives 35; clicking the first again leaves 25. A level without a price
        // still marks but adds nothing.
        if (marks_.erase(code)) {
            if (priced) total_ = total_ - price;
        } else {
            marks_.insert(code);
            if (priced) total_ = total_ + price;
        }
        brw_->Refresh();
        window.display();
    }

    const int level_;  // the document's price level
    int tabs_[kGroups] = {};
    int list_ = 0, select_ = 0;
    Decimal total_;
    std::set<std::string> marks_;
    std::unique_ptr<ui::BrowseClass> brw_;
};

}  // namespace

void SeleccionarExamenes() { SeleccionarExamenesFor(GLO.PRECIO); }

void SeleccionarExamenesFor(int level) {
    INVENTML.access().Open();
    {
        // The inner block destroys the window, and with it the browse using the file, before the
        // file is closed.
        ExamPicker w(level);
        w.Run();
    }
    INVENTML.access().Close();
}

// Refers to the shared list itself, which the next opening of the picker empties; copy it to keep
// it longer.
const std::vector<std::string>& markedExams() { return marked(); }

}  // namespace clinora::sales::medical
