// The product labels window: the count of labels of a product is its mark in
// the product file, edited in the list; printing runs the inventory label
// format over the marked products and clears the marks, as opening does.
#include "stock/products/labels.hpp"

#include <optional>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/document_picker.hpp"
#include "core/module/message_window.hpp"
#include "core/products/info/info.hpp"
#include "core/products/support.hpp"
#include "core/shared/transaction.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/editinplace.hpp"
#include "platform/ui/message.hpp"
#include "reports/framework/dispatch.hpp"
#include "stock/module.hpp"
#include "stock/products/search_panel.hpp"

namespace clinora::stock {

using core::GLO;
using core::INV;

// Works in two passes inside one transaction: the first collects the places of the marked
// products, the second rereads each one and writes its mark as 0. With nothing marked the second
// pass has no work and the step returns 0. The progress texts are shared globals, so they are
// emptied again whether or not the transaction went through.
int clearLabelMarks() {
    core::MessageWindow& progress = stockmod().messageWindow();
    GLO.MENSAJE = "Un momento por favor....";
    core::MSG.MENSAJE2 = "Limpiando marcados anteriores...";
    core::MSG.MENSAJE3 = "";
    progress.show();
    const int rc = core::withinTransaction({&core::INVENTML.file()}, [] {
        data::RecordFile& f = core::INVENTML.file();
        // The places first: a write ends the page the walk read ahead.
        std::vector<data::Position> marked;
        // The rest of the buffer is cleared so that only the mark of 1 gives the starting point in
        // KEYINV11; values left from another record would shift it. The walk ends at the end of
        // the file or at a mark of 0.
        f.buffer().clear();
        INV.MARCA = 1;
        if (f.setKeyFrom(INV.KEYINV11) == 0)
            while (f.next() == 0 && INV.MARCA != 0) marked.push_back(f.position());
        for (const data::Position& p : marked) {
            // The whole record is read again before the write, so put changes the mark alone and
            // the other fields keep what is on file. The first error leaves the loop and becomes
            // the step's result.
            if (int rc = f.get(p)) return rc;
            INV.MARCA = 0;
            if (int rc = f.put()) return rc;
        }
        return 0;
    });
    progress.close();
    GLO.MENSAJE = "";
    core::MSG.MENSAJE2 = "";
    return rc;
}

namespace {

// A browse over INVENTML in which the mark column alone is typed in place. Events go first to the
// search panel, then to this window's buttons, and what neither takes goes to BrowseWindow.
class LabelsList : public ui::BrowseWindow {
public:
    LabelsList() : BrowseWindow("InventarioEtiquetas_Brw") {
        using F = core::INVENTML_Record::F;
        ui::Window& w = window;
        w.props().title = "Impresión etiquetas inventario";
        w.prompt("?Heading", "Impresión de Etiquetas de Inventario");
        const int sheet = w.sheet("?CurrentTab");
        list_ = w.list("?Browse:1").id();
        brw_.emplace(*this, list_, core::INVENTML.access(), &core::INVENTML.relate());
        brw_->AddField(INV, F::CODPRO, "Código", "@s15")
            .AddField(INV, F::DESCRIP1, "Descripción", "@s60")
            .AddColumn("Existencias", core::parties::quantityPicture(),
                       [] {
                           // The stock shown is the sum of the five warehouse fields, worked out
                           // per row: 3, 0, 2, 0 and 0 show as 5. It is no field of the record,
                           // hence AddColumn and not AddField.
                           return (INV.EXISTENCIA.get() + INV.EXISTENCIA2.get() + INV.EXISTENCIA3.get() +
                                   INV.EXISTENCIA4.get() + INV.EXISTENCIA5.get())
                               .toString();
                       })
            .AddField(INV, F::MARCA, "Cantidad", "@n2b")
            .AddField(INV, F::CODIGO, "Nivel 1", "@s15")
            .AddField(INV, F::GRUPOINV, "Nivel 2", "@s19")
            .AddField(INV, F::LINEAINV, "Nivel 3", "@s19");
        brw_->StyleRow = [] {
            // The composite product is tested first, so a record that is both composite and a
            // service gets the product icon; one that is neither gets no icon name.
            return ui::RowStyle{INV.PROCOMPUESTO == 1 ? "Producto.ico" : INV.TIPINV == 1 ? "Servicio.ico" : ""};
        };
        brw_->SetColumnTip(1, "Producto Compuesto");  // on the cells that carry the icon
        w.prompt("?Prompt:Locator", "&Buscar:");
        locator_ = w.entry("?Locator", "@s60").use(locatorText_).id();
        const int byCode = brw_->AddSortOrder(INV.KEYINV01, w.tab("?Tab:1", "&1) Por código", sheet));
        const int byName = brw_->AddSortOrder(INV.KEYINV02, w.tab("?Tab:2", "&2) Por descripcion", sheet));
        // Both orders share the one entry, so the same typed text is sought by code under the
        // first tab and by description under the second.
        brw_->AddLocator(byCode, ui::LocatorKind::Entry, locator_);
        brw_->AddLocator(byName, ui::LocatorKind::Entry, locator_);
        panel_.emplace(*this, *brw_, true);
        assisted_ = w.button("?Asistida", "&Asistida", panel_->group()).id();
        advanced_ = w.button("?Avanzada", "A&vanzada", panel_->group()).id();
        brw_->ChangeControl = w.button("?Change", "&Modificar").id();
        print_ = w.button("?Imprimir", "&Imprimir").id();
        CloseControl = w.button("?Close", "&Salir").id();
        inPlace_.emplace(*brw_, &core::INVENTML.relate());
        inPlace_->NextRowAfterStore = false;
        // Column 4 counts from 1 in the order added above: code, description, stock, count. A
        // column put in before the count must move this number too.
        inPlace_->AddColumn(4, F::MARCA, "@n2");
        SharedKeys = core::products::kCalculatorKeys;
        SortSettings = &stockmod().ownSettings();
    }

    int Init() override {
        // Reset before BrowseWindow::Init, so nothing an earlier window left in these globals is
        // still there while this one opens.
        GLO.SELINFO = "C";
        GLO.TIPREG = 0;
        GLO.CAMPOINFO = "";
        GLO.CONTROL = "";
        core::CPD.CONTROL = "";
        core::DET.CONTROL = "";
        const int rc = BrowseWindow::Init();
        // The marks are cleared only after a normal opening; a window that did not open leaves the
        // counts on file as they were.
        if (rc != ui::level::Benign) return rc;
        clear();
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        // A result of 0 or more means the panel took the event; a negative one lets it go on to
        // the tests below.
        if (const int rc = panel_->Accepted(f); rc >= 0) return rc;
        // UpdateBuffer brings the selected row into INV first, as TIPINV would otherwise be that
        // of whichever record was read last. A service is turned away here, before the base class
        // can start the edit.
        if (f == brw_->ChangeControl && brw_->UpdateBuffer(true) && INV.TIPINV == 1) {
            ui::Warn("El registro seleccionado es un servicio. No puede ser modificado a través de este proceso");
            return panel_->Back();
        }
        if (f == print_) return print();
        if (f == assisted_ || f == advanced_) {
            const std::string code = f == assisted_ ? core::AsiSearch_inv() : core::AdvSearch_inv();
            // A blank code means nothing was chosen, and the list stays where it is. It also stays
            // when the code is not found by KEYINV01.
            if (!rt::clip(code).empty()) {
                INV.clear();
                INV.CODPRO = code;
                if (core::INVENTML.file().get(INV.KEYINV01) == 0) brw_->ResetFromBuffer();
            }
            return panel_->Back();
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (const int rc = panel_->AlertKey(Field(), k); rc >= 0) return rc;
        return BrowseWindow::TakeAlertKey();
    }

    int TakeSelected() override {
        if (Field() == list_) panel_->ListSelected();
        return BrowseWindow::TakeSelected();
    }

private:
    // Shared by the opening and by printing. The list is read again from the top even after an
    // error, so it shows the counts that are really on file.
    void clear() {
        if (clearLabelMarks())
            ui::ShowError("No se pudieron limpiar los marcados anteriores. Error: " + rt::errorText());
        brw_->ResetFromTop();
        GLO.CONTROL = "";
        GLO.CODIGO = "";
    }

    int print() {
        if (ui::Confirm("Desea Ud. imprimir las etiquetas de prductos seleccionados. ")) {
            report::FRB.ReportSearchPath = "";
            // The folder's trailing blanks are cut before the name is joined: "C:\rep   " gives
            // "C:\rep\EtiquetasInventario.rpt".
            report::FRB.ReportFileName = std::string(rt::clip(GLO.RUTAREPORTES.str())) + "\\EtiquetasInventario.rpt";
            report::FRB.ReportEditAction = 0;
            reports::CallReportType("Formatos_EtiquetasInventario");
            // The marks go only after the report call, which prints from them. Answering no skips
            // both, so the counts stay for more editing.
            clear();
        }
        return panel_->Back();
    }

    int list_ = 0, locator_ = 0, assisted_ = 0, advanced_ = 0, print_ = 0;
    std::string locatorText_;
    // Optional because they are built in the constructor's body, once the list control exists.
    // Members are destroyed in reverse order, so the panel and the editor, which work on the
    // browse, go before it.
    std::optional<ui::BrowseClass> brw_;
    std::optional<SearchPanel> panel_;
    std::optional<ui::EditInPlace> inPlace_;
};

}  // namespace

void InventarioEtiquetas_Brw() {
    core::INVENTML.relate().Open();
    core::PARAMEML.access().Open();
    {
        // The inner block ends the window's life before the files it reads are closed below.
        LabelsList w;
        w.Run();
    }
    core::PARAMEML.access().Close();
    core::INVENTML.relate().Close();
}

}  // namespace clinora::stock
