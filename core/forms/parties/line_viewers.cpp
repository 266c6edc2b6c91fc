// Read-only viewers of a document and its lines: the stored document with
// its lines and totals, the serials of one line (stored, or keyed so far in
// the station's work file) and the components of a kit line.
#include <string>
#include <utility>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/counting_browse.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/run.hpp"
#include "core/products/hooks.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/popup.hpp"

namespace clinora::core {

ui::RowStyle parties::componentRowStyle() {
    const bool some = !DET.CANTIDAD.get().isZero();
    if (DET.TIPODET == 2 && some) return ui::RowStyle{"serial.ico"};
    if (DET.TIPODET == 3 && some) return ui::RowStyle{"Ped.ico"};
    if (DET.TIPODET == 4) return ui::RowStyle{"producto.ico"};
    return ui::RowStyle{};
}

namespace {

void showPhoto() { runProductWindow(ProductWindow::Photo); }

// The company's picture of quantities; the designed one when it has none.
std::string quantityPicture() {
    std::string p(rt::clip(PAR.MASKDECCANT.get()));
    return p.size() > 1 && p.front() == '@' ? p : "@n12.2";
}

rt::Decimal zero() { return rt::Decimal::fromRaw(0, 2); }

// The products and the services of a list of lines, at every refill.
void addLineTotals(ui::BrowseClass& b, rt::Decimal& products, rt::Decimal& services) {
    b.AddTotal(ui::TotalKind::Sum, products, [] { return DET.TIPINV == 0 ? DET.TOTAL.get() : zero(); });
    b.AddTotal(ui::TotalKind::Sum, services, [] { return DET.TIPINV == 1 ? DET.TOTAL.get() : zero(); });
}

// A right click on a line: the line's product and stamp in the globals and
// the product in INV; the popup only for a line that has both.
void lineActions(ui::BrowseWindow& w, ui::BrowseClass& b) {
    w.AddHandler([&b](int ev, int field, int k) {
        if (ev != ui::event::AlertKey || field != b.ListControl() || k != ui::key::MOUSE_RIGHT) return -1;
        if (!b.UpdateBuffer()) return int(ui::level::Notify);
        DCT.CODPRO = DET.CODPRO.get();
        GLO.FECHORA = DET.FECHORA.get();
        INV.CODPRO = DCT.CODPRO.str();
        INVENTML.access().TryFetch(INV.KEYINV01);
        if (DCT.CODPRO.empty() || rt::clip(GLO.FECHORA.str()).empty()) return int(ui::level::Notify);
        return -1;  // the popup shows
    });
}

using CountingViewer = parties::CountingBrowse;

// The serials of one line of document `control`: DCT:CODPRO and GLO:FECHORA.
class SerialViewer : public CountingViewer {
public:
    SerialViewer(const char* procedure, const FileHandle& file, int key, bool placeBesideGroup, std::string document)
        : CountingViewer(procedure),
          control_(std::move(document)),
          list_(window.list("?Browse:1").tip("Lista de registros").alert(ui::key::SHIFT_TAB)),
          brw_(*this, list_, file.access(), &file.relate()) {
        ui::Window& w = window;
        w.props().title = "Seriales";
        data::Record& r = file.buffer();
        const auto& def = r.def();
        const int control = def.fieldNumber("CONTROL"), product = def.fieldNumber("CODPRO"),
                  serial = def.fieldNumber("SERIAL"), stamp = def.fieldNumber("FECHORA");
        brw_.AddField(r, serial, "Seriales", "@s30")
            .AddField(r, control, "Control", "@s19")
            .AddField(r, product, "Código", "@s15")
            .AddField(r, stamp, "Fecha y hora", "@s20");
        const int order = brw_.AddSortOrder(key);
        brw_.AddRange(order, [this] { return control_; });
        // Two lines of one product are told apart by their stamp.
        brw_.AddOrderFilter(order, [&r, product, stamp] {
            return r.text(product) == DCT.CODPRO.str() && rt::equalText(r.text(stamp), GLO.FECHORA.str());
        });
        brw_.AddLocator(order, ui::LocatorKind::Step);
        brw_.AddTotal(ui::TotalKind::Count, count_);
        w.prompt("?Prompt:TOTALSERIALES", "Total:");
        w.string("?GLO:TOTALSERIALES").picture("@n8").use(count_);
        CloseControl = w.button("?Close", "Cerrar").tip("Salir de esta pantalla.");
        // At the right edge of the sales window's group, unless a place was kept.
        if (placeBesideGroup && GRUPOPOS.W > 0) {
            ui::Rect& r = w.props().rect;
            r.x = GRUPOPOS.X + GRUPOPOS.W - r.w;
            r.y = GRUPOPOS.Y;
            r.h = GRUPOPOS.H;
        }
    }

    int TakeAlertKey() override {
        if (Field() == list_ && KeyCode() == ui::key::SHIFT_TAB) {
            PostClose();
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    void publish() override { GLO.TOTALSERIALES = Long(count_.toInt64()); }
    std::string control_;
    rt::Decimal count_;
    int list_;
    ui::BrowseClass brw_;
};

// The columns the two line viewers share, from the product code to the total.
void lineColumns(ui::BrowseClass& b, const char* descriptionPicture, bool discounts) {
    using D = DETMOVML_Record::F;
    b.AddField(DET, D::CODPRO, "Código", "@s15")
        .AddField(DET, D::DESCRIP1, "Descripción", descriptionPicture)
        .AddField(DET, D::CANTIDAD, "Cántidad", quantityPicture())
        .AddField(DET, D::PRECOSUNI, "Precio", "@n15.2");
    if (discounts) b.AddField(DET, D::PORDES, "%", "@n6.2").AddField(DET, D::MONTODESCUENTO, "Descuento", "@n15.2");
    b.AddField(DET, D::TOTAL, "Total", "@n16.2");
}

// The components of the kit line GLO:FECHORA of `document`.
class Components : public CountingViewer {
public:
    explicit Components(const ViewedDocument& document)
        : CountingViewer("VerComponentes"),
          document_(document),
          base_(rt::clip(GLO.FECHORA.str())),
          list_(window.list("?Browse:1").tip("Lista de registros")),
          brw_(*this, list_, DETMOVML.access(), &DETMOVML.relate()) {
        ui::Window& w = window;
        w.props().title = "Componentes";
        w.prompt("?Prompt:TOTSERVICIO", "Monto Servicio:");
        w.string("?LOC:TOTSERVICIO").picture("@n12.2").use(services_);
        w.prompt("?Prompt:TOTPROD", "Monto Productos:");
        w.string("?LOC:TOTPROD").picture("@n12.2").use(products_);
        w.prompt("?Prompt:DESCRIPCIONCOMPUESTO1", "Kit o Producto Compuesto:");
        w.string("?LOC:DESCRIPCIONCOMPUESTO1").picture("@s50").use(kit_[0]);
        w.prompt("?Prompt:TOTFAC", "Total Kit o Compuesto:");
        w.string("?LOC:TOTFAC").picture("@n12.2").use(total_);
        w.string("?Componentes").text("Componentes");
        w.string("?LOC:DESCRIPCIONCOMPUESTO3").picture("@s50").use(kit_[2]);
        w.string("?LOC:DESCRIPCIONCOMPUESTO2").picture("@s50").use(kit_[1]);
        using D = DETMOVML_Record::F;
        brw_.AddField(DET, D::TIPODET, "", "@n3");
        lineColumns(brw_, "@s40", false);
        brw_.AddColumn("", "@n3b", [] { return std::string("0"); });
        brw_.AddField(DET, D::MONTOCOS, "", "@n-23.2").AddField(DET, D::FECHORA, "Fecha y hora", "@s20");
        const int order = brw_.AddSortOrder(DET.KEYDET01);
        brw_.AddRange(order, [this] { return document_.control; });
        brw_.AddOrderFilter(order, [this] { return DET.COMPONENTE == 1 && DET.FHPRODBASE.get() == base_; });
        brw_.StyleRow = parties::componentRowStyle;
        addLineTotals(brw_, products_, services_);
        brw_.AddTotal(ui::TotalKind::Count, rows_);
        brw_.AddTotal(ui::TotalKind::Sum, missingSerials_, [] { return pending(2); });
        brw_.AddTotal(ui::TotalKind::Sum, withoutPrice_, [] { return pending(3); });
        CloseControl = w.button("?Close", "&Salir");
        lineActions(*this, brw_);
        popup_ = std::make_unique<ui::BrowsePopup>(brw_);
        popup_->AddItem("&Ver Seriales", [this] { VerSerialesFor(document_.control); });
        popup_->AddItem("Ver Foto", [] { showPhoto(); });
        readKit();
    }

    int Init() override {
        GRUPOPOS1 = {window.props().rect.x, window.props().rect.y, window.props().rect.w, window.props().rect.h};
        int rc = CountingViewer::Init();
        if (rc != ui::level::Benign) return rc;
        // Where the list's first row stands, for the sales windows.
        const ui::Rect& r = window.props().rect;
        GLO.XPOS1 = GLO.ORIGENX1 = r.x + 2;
        GLO.YPOS1 = GLO.ORIGENY1 = r.y + 23;
        GLO.W1 = r.w > 0 ? r.w - 1 : 0;
        GLO.H = r.h;
        GLO.PRECIOCOMPONENTES = zero();
        return rc;
    }
    int Kill() override {
        if (document_.sale) {
            if (GLO.FALTASERIALES != 0)
                ui::Warn("Existen productos a los cuales no se le han asignados los seriales.");
            else if (!withoutPrice_.isZero())
                ui::Warn("Existen productos sin precio.");
        }
        return BrowseWindow::Kill();
    }

private:
    static rt::Decimal pending(int mark) {
        return DET.TIPODET == mark && !DET.CANTIDAD.get().isZero() ? rt::Decimal(1) : rt::Decimal(0);
    }
    void publish() override {
        total_ = products_ + services_;
        GLO.CONTADOR = Long(rows_.toInt64());
        GLO.FALTASERIALES = Long(missingSerials_.toInt64());
    }
    void readKit() {
        data::FileManager& inv = INVENTML.access();
        INV.CODPRO = DCT.CODPRO.str();
        if (inv.TryFetch(INV.KEYINV01) != data::Level::Benign) {
            kit_[0] = "No existe";
            return;
        }
        rt::assignCString(kit_[0], INV.DESCRIP1.get(), 40);
        rt::assignCString(kit_[1], INV.DESCRIP2.get(), 40);
        rt::assignCString(kit_[2], INV.DESCRIP3.get(), 40);
    }

    const ViewedDocument document_;
    std::string base_;
    rt::Decimal products_, services_, total_, rows_, missingSerials_, withoutPrice_;
    std::string kit_[3];
    int list_;
    ui::BrowseClass brw_;
    std::unique_ptr<ui::BrowsePopup> popup_;
};

// The document in CPD: with its lines; its popup opens on the viewed
// document's line, whatever another window left in GLO:CONTROL.
class DocumentDetail : public ui::BrowseWindow {
public:
    explicit DocumentDetail(bool sale) : BrowseWindow("VerdetalleFac"), sale_(sale) {
        CPDOCUML.access().TryFetch(CPD.KEYCPD01);  // the stored header of the control in the buffer
        control_ = CPD.CONTROL.get();
        ui::Window& w = window;
        w.props().title = "Detalle factura";
        using H = CPDOCUML_Record::F;
        w.group("?Box", "");
        w.string("?LOC:TOTSERVICIO").picture("@n12.2").use(services_);
        w.prompt("?Prompt:NOMBRE", "Cliente:");
        w.string("?CPD:NOMBRE").picture("@s60").use(ui::bindField(CPD, H::NOMBRE));
        const int sheet = w.sheet("?CurrentTab");
        const int tab = w.tab("?Tab:1", "Tab 1", sheet);
        w.prompt("?Prompt:TOTSERVICIO", "Monto Servicio:", tab);
        w.prompt("?Prompt:NUMREF", "Número:", tab);
        w.string("?CPD:NUMREF", tab).picture("@s10").use(ui::bindField(CPD, H::NUMREF));
        w.prompt("?Prompt:TOTPROD", "Monto Productos:", tab);
        w.string("?LOC:TOTPROD", tab).picture("@n12.2").use(products_);
        w.prompt("?Prompt:FECEMIS", "Emisión:", tab);
        w.string("?CPD:FECEMIS", tab).picture("@d06").use(ui::bindField(CPD, H::FECEMIS));
        w.prompt("?Prompt:FECVENC", "Vencimiento:", tab);
        w.string("?CPD:FECVENC", tab).picture("@d06").use(ui::bindField(CPD, H::FECVENC));
        list_ = w.list("?Browse:1", tab).tip("Lista de registros");
        total_ = w.button("?VerTotal", "Ver Total");
        CloseControl = w.button("?Close", "&Salir");

        brw_ = std::make_unique<ui::BrowseClass>(*this, list_, DETMOVML.access(), &DETMOVML.relate());
        using D = DETMOVML_Record::F;
        brw_->AddField(DET, D::TIPODET, "", "@n3");
        lineColumns(*brw_, "@s60", true);
        brw_->AddHidden(DET, D::FECHORA).AddHidden(DET, D::CONTROL);
        const int order = brw_->AddSortOrder(DET.KEYDET01, tab);
        brw_->AddRange(order, [this] { return control_; });
        brw_->AddOrderFilter(order, [] { return DET.COMPONENTE == 0; });
        brw_->AddLocator(order, ui::LocatorKind::Step);
        addLineTotals(*brw_, products_, services_);
        lineActions(*this, *brw_);
        popup_ = std::make_unique<ui::BrowsePopup>(*brw_);
        popup_->AddItem("Ver Seriales", [this] { VerSerialesfacFor(control_); });
        popup_->AddItem("Ver Componentes", [this] { VerComponentesFor({control_, sale_}); });
        popup_->AddItem("Ver Foto", [] { showPhoto(); });
    }

    int TakeAccepted() override {
        if (Field() == total_) {
            Update();
            ui::GlobalRequest = 0;
            VerTotal();
            Reset(true);
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

private:
    bool sale_;
    std::string control_;
    rt::Decimal products_, services_;
    int list_ = 0, total_ = 0;
    std::unique_ptr<ui::BrowseClass> brw_;
    std::unique_ptr<ui::BrowsePopup> popup_;
};

}  // namespace

void VerSerialesfacFor(const std::string& control) {
    parties::runWithFiles<SerialViewer>({&DETSERIALES}, false, "VerSerialesfac", DETSERIALES, DES.KEYDES03, false,
                                        control);
}

void VerSerialesfac() { VerSerialesfacFor(GLO.CONTROL.str()); }

void VerSerialesFor(const std::string& control) {
    parties::runWithFiles<SerialViewer>({&TEMPDETSERIALES}, false, "VerSeriales", TEMPDETSERIALES, TDE.KEYTDE03, true,
                                        control);
}

void VerSeriales() { VerSerialesFor(GLO.CONTROL.str()); }

void VerComponentesFor(const ViewedDocument& document) {
    parties::runWithFiles<Components>({&DETMOVML, &INVENTML}, false, document);
}

void VerComponentes() { VerComponentesFor({GLO.CONTROL.str(), GLO.MOVIMIENTO == 1}); }

void VerdetalleFac() {
    parties::runWithFiles<DocumentDetail>({&CPDOCUML, &DETMOVML, &INVENTML}, false, GLO.MOVIMIENTO == 1);
}

}  // namespace clinora::core
