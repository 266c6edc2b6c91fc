// "Reimpresión cargos, descargos y traslados o traspasos": stored inventory
// documents of one kind with their lines and serials; the documents marked
// are printed again, each with its kind's format. The marks are this
// window's: the shared header mark is never used, so two stations reprinting
// at once never print or clear each other's choice.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/support.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"
#include "reports/formats/formats.hpp"
#include "stock/module.hpp"
#include "stock/movements/movements.hpp"
#include "stock/movements/saving.hpp"

namespace clinora::stock {

using core::CPD;
using core::DCT;
using core::DET;
using core::GLO;
namespace key = ui::key;
namespace level = ui::level;

namespace {

using rt::clipped;

// The station's format of a kind; "" for a kind that is not reprinted here.
std::string formatOf(const std::string& kind) {
    // The kind must arrive clipped, since the comparison is exact: "CAR" finds its format but "CAR
    // " would not. Print() relies on the empty result to leave out documents of other kinds.
    if (kind == "CAR") return reports::documentFormat("cargosalinventario");
    if (kind == "DES") return reports::documentFormat("descargosdelinventario");
    if (kind == "AJU") return reports::documentFormat("ajustesinventario");
    if (kind == "TRA") return reports::documentFormat("trasladosentredepositos");
    return {};
}

// Three lists hang from one another: the row selected in docs_ limits lines_ through CPD.CONTROL,
// and the row selected in lines_ limits serials_ through DET.FECHORA. A new row in one list resets
// the next, so the detail lists follow the selection. Marks are kept as control numbers in
// marked_, apart from the rows on screen, so they survive a change of the kind shown.
class Reprint : public ui::BrowseWindow {
public:
    Reprint() : BrowseWindow("ReimprimeMovInv_Brw") {
        SharedKeys = core::products::kCalculatorKeys;
        SortSettings = &stockmod().ownSettings();
        ui::Window& w = window;
        w.props().title = "Reimpresión cargos, descargos y traslados o traspasos";
        kind_ = w.option("?GLO:TIPTRAN", " Mostrar ").use(shownKind_).id();
        // The second text of each pair is the stored TIPTRAN value. The radio puts it in
        // shownKind_, which then serves as range value and search key without translation.
        const std::pair<const char*, const char*> kinds[] = {
            {" &Cargos", "CAR"}, {"&Descargos", "DES"}, {"&Ajustes", "AJU"}, {"&Traslados o traspasos", "TRA"}};
        int n = 0;
        for (const auto& [caption, value] : kinds)
            w.radio("?GLO:TIPTRAN:Radio" + std::to_string(++n), caption, kind_).value(value);
        w.prompt("?Prompt:Documentos", "Documentos");
        // A click marks too; the second click of a double click is not taken,
        // so a double click marks once.
        docsList_ = w.list("?Browse:1").alert(key::SPACE).alert(key::ENTER).alert(key::MOUSE_LEFT).id();
        // The browses are optionals because they need this window and the identifiers of its list
        // controls, which exist only once the constructor body has created them.
        docs_.emplace(*this, docsList_, core::CPDOCUML.access(), &core::CPDOCUML.relate());
        using C = core::CPDOCUML_Record::F;
        docs_->AddField(CPD, C::TIPTRAN, "Tipo", "@s5")
            .AddField(CPD, C::NUMREF, "Número", "@s10")
            .AddField(CPD, C::FECEMIS, "Fecha", "@d06")
            .AddField(CPD, C::NOMBRE, "Proveedor", "@s40")
            .AddField(CPD, C::MONTOTOT, "Monto", "@n-23.2")
            .AddHidden(CPD, C::CONTROL);
        // The order is limited by the first two parts of KEYCPD12: the record type fixed at 1,
        // then the kind chosen. The kind is given as a function, so after shownKind_ changes a
        // reset of the list is enough and no new order is needed.
        const int byNumber = docs_->AddSortOrder(CPD.KEYCPD12);
        docs_->AddRange(byNumber, "1");
        docs_->AddRange(byNumber, [this] { return shownKind_; });
        // The window opens with no kind chosen, and the range would then match documents whose
        // TIPTRAN is blank. This filter drops them, so the list stays empty until a kind is
        // picked. The condition is given twice, as code and as an expression, and both forms must
        // be changed together.
        docs_->AddOrderFilter(
            byNumber, [] { return !clipped(CPD.TIPTRAN.get()).empty(); }, "(CPD:TIPTRAN <> '')");
        // The icon is looked up by the control number of the row in the buffer, which is why
        // CONTROL is a hidden field of this list. Mark() stores the same unclipped value, so the
        // two compare equal.
        docs_->StyleRow = [this] {
            return ui::RowStyle{marked_.count(CPD.CONTROL.get()) ? "MarkYes.ico" : "MarkNo.ico"};
        };
        docs_->ChangeOnDoubleClick = false;
        docs_->OnNewRow = [this] { lines_->ResetFromTop(); };
        w.prompt("?Prompt:Numero", "&Buscar Número :");
        number_ = w.entry("?CPD:NUMREF", "@s10")
                      .use(typedNumber_, 10)
                      .tip("Número del documento al que referencia")
                      .alert(key::ESC)
                      .alert(key::UP)
                      .id();
        w.prompt("?Prompt:Productos", "Productos");
        lines_.emplace(*this, w.list("?Browse:2").id(), core::DETMOVML.access(), &core::DETMOVML.relate());
        using D = core::DETMOVML_Record::F;
        lines_->AddField(DET, D::CODPRO, "Código", "@s15")
            .AddField(DET, D::DESCRIP1, "Descripción", "@s40")
            .AddField(DET, D::CANTIDAD, "Cantidad", core::products::quantityPicture())
            .AddField(DET, D::TOTAL, "Total", "@n18.2")
            .AddField(DET, D::FECHORA, "Fecha y hora", "@s20");
        lines_->AddRange(lines_->AddSortOrder(DET.KEYDET01), [] { return CPD.CONTROL.get(); });
        lines_->ChangeOnDoubleClick = false;
        lines_->OnNewRow = [this] { serials_->ResetFromTop(); };
        w.prompt("?Prompt:Seriales", "Seriales");
        serials_.emplace(*this, w.list("?Browse:3").id(), core::DETSERIALES.access(), &core::DETSERIALES.relate());
        serials_->AddField(core::DES, core::DETSERIALES_Record::F::SERIAL, "Serial", "@s30");
        // Serials are tied to their line by the FECHORA stamp and not by product code, so two
        // lines with the same product but different stamps show their own serials.
        serials_->AddRange(serials_->AddSortOrder(core::DES.KEYDES04), [] { return DET.FECHORA.get(); });
        serials_->ChangeOnDoubleClick = false;
        print_ = w.button("?Imprimir", "&Imprimir").tip("Imprime los documentos marcados.").id();
        CloseControl = w.button("?Close", "&Salir").id();
    }

    // The kind is cleared before the base class initialises the window, so the first fill of the
    // lists already sees no kind chosen.
    int Init() override {
        GLO.TIPREG = 1;
        GLO.CONTROL = "";
        shownKind_.clear();
        return BrowseWindow::Init();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == kind_) {
            // Update() comes first so that shownKind_ holds the option just clicked; the published
            // kind and the list range both read it afterwards.
            Update();
            MGLO.TIPTRAN = shownKind_;
            docs_->ResetFromTop();
            return level::Notify;
        }
        if (f == number_) return Find();
        if (f == print_) return Print();
        return BrowseWindow::TakeAccepted();
    }

    // The keys here are the ones the constructor registered with alert(); a key added to this test
    // also needs its alert on the control. Keys on other controls go on to the base class.
    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if (f == docsList_ && (k == key::SPACE || k == key::ENTER || k == key::MOUSE_LEFT)) return Mark();
        if (f == number_ && (k == key::ESC || k == key::UP)) {
            PostClose();  // Enter takes the number
            return level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

    // The accepted event of the document list is caught before the base class handles it, so that
    // it toggles the mark instead of starting the browse's own action.
    int TakeEvent() override {
        // A double click marks as the space bar does.
        if (Event() == ui::event::Accepted && Field() == docsList_) return Mark();
        return BrowseWindow::TakeEvent();
    }

private:
    int Mark() {
        // UpdateBuffer loads the selected row into CPD. When it reports no row, as on an empty
        // list, nothing is toggled, because CPD could still hold another document.
        if (!docs_->UpdateBuffer(true)) return level::Notify;
        const std::string control = CPD.CONTROL.get();
        // erase() returns how many entries it removed, which makes this a toggle: the first press
        // removes 0 and so inserts the control, the second removes 1 and inserts nothing.
        if (!marked_.erase(control)) marked_.insert(control);
        docs_->Refresh();
        return level::Notify;
    }

    // Looks for the exact number within the kind shown, by filling all three parts of KEYCPD12 on
    // a cleared buffer. The same number under another kind is not found.
    int Find() {
        Update();
        data::RecordFile& f = core::CPDOCUML.file();
        CPD.clear();
        CPD.TIPREG = 1;
        CPD.TIPTRAN = shownKind_;
        CPD.NUMREF = typedNumber_;
        // A record whose TIPODOC is not 0 is treated like a missing one, even though the key
        // matched.
        if (f.get(CPD.KEYCPD12) != 0 || CPD.TIPODOC != 0) {
            rt::message("Número del documento no existe", "Mensaje de advertencia", rt::Icon::Exclamation);
            typedNumber_.clear();
            docs_->ResetFromTop();
        } else {
            // The successful get left the document in CPD, and the list is positioned from that
            // buffer; nothing may touch CPD between the two.
            docs_->ResetFromBuffer();
        }
        window.display();
        Select(docsList_);
        return level::Notify;
    }

    // Every document marked, of any kind, in the order of its number.
    int Print() {
        if (rt::message("Desea Ud. imprimir los documentos seleccionados. ", "Mensaje de Confirmación",
                        rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) != rt::BUTTON_YES)
            return level::Notify;
        // The marks are held in control order, so number and control are gathered first and sorted
        // afterwards. Numbers compare as text: "000009" comes before "000010". Documents of
        // different kinds with the same number fall back to the order of their controls.
        std::vector<std::pair<std::string, std::string>> queue;  // number, control
        data::RecordFile& f = core::CPDOCUML.file();
        for (const std::string& control : marked_) {
            CPD.clear();
            CPD.CONTROL = control;
            // Each marked document is read again at this point, so one that has been removed since
            // it was marked is left out without a message.
            if (f.get(CPD.KEYCPD01) == 0 && CPD.TIPREG == 1 && !formatOf(clipped(CPD.TIPTRAN.get())).empty())
                queue.emplace_back(CPD.NUMREF.get(), control);
        }
        std::sort(queue.begin(), queue.end());
        for (const auto& [number, control] : queue) {
            // The buffer is loaded again for each document because the gathering loop and the
            // previous print have both moved it, and the kind that selects the format is taken
            // from it.
            CPD.clear();
            CPD.CONTROL = control;
            if (f.get(CPD.KEYCPD01) != 0) continue;
            GLO.CONTROL = control;
            printMovement(control, formatOf(clipped(CPD.TIPTRAN.get())), 1);
        }
        // Answering No returns earlier and keeps the marks. Once the loop has run they are all
        // dropped, including those of documents that were skipped.
        marked_.clear();
        docs_->ResetFromTop();
        return level::Notify;
    }

    std::optional<ui::BrowseClass> docs_, lines_, serials_;
    std::set<std::string> marked_;
    std::string shownKind_, typedNumber_;
    int kind_ = 0, docsList_ = 0, number_ = 0, print_ = 0;
};

}  // namespace

void ReimprimeMovInv_Brw() {
    // The temporary window ends with its own statement, so its browses are gone before the files
    // are closed. The files close in the reverse of the order they were opened.
    for (const core::FileHandle* f : {&core::CPDOCUML, &core::DETMOVML, &core::DETSERIALES}) f->access().Open();
    Reprint().Run();
    for (const core::FileHandle* f : {&core::DETSERIALES, &core::DETMOVML, &core::CPDOCUML}) f->access().Close();
}

}  // namespace clinora::stock
