// The sales line form's screen: its controls, the opening of a line and the
// product panel.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/info.hpp"
#include "core/products/support.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_form_layers.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/linewin/linewin.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using DF = DETMOVML_Record::F;
using IF = INVENTML_Record::F;
using rt::clipped;

// The module's own side windows by default; tests replace them.
LineWindows& windows() {
    static LineWindows w = [] {
        LineWindows d;
        d.provider = [](const std::string& proposed) {
            SGLO.CODSER = proposed;
            PideServidor();
            return std::string(rt::clip(SGLO.CODSER.str()));
        };
        d.salesperson = [](const std::string& proposed) {
            SGLO.CODVENDEDOR = proposed;
            PideVendedor();
            return std::string(rt::clip(SGLO.CODVENDEDOR.str()));
        };
        d.serials = VendeSeriales;
        d.availability = Existencia;
        d.components = Componentes_Brw;
        d.extendedText = DescripcionAmpliada;
        return d;
    }();
    return w;
}

LineScreen::LineScreen(bool phone)
    : DocumentLineForm(phone ? "MovimientoINFO_TELEFONO_Frm" : "MovimientoINFO_Frm"), phone_(phone) {
    // The phone line lets Ctrl+Shift+F pass.
    SharedKeys = phone ? core::products::kSystemCalculatorKey : core::products::kCalculatorKeys;
    ui::Window& w = window;
    w.props().title = "Detalle";
    w.props().rect = {0, 0, 420, 0};  // as tall as what it shows: no empty bottom
    addLineFields();
    addPanel();
    ok_ = w.button("?OK", "Aceptar").hidden();
    cancel_ = w.button("?Cancel", "Cancelar").hidden();
}

// The line's own fields: code, description, the phone-line data, quantity,
// price, discount, total and the warranty.
void LineScreen::addLineFields() {
    ui::Window& w = window;
    const bool phone = phone_;
    w.prompt("?Prompt:CODPRO", phone ? (GLO.BUSCACODREF == 2 ? "&Referencia" : "&Producto") : "Código:");
    code_ = w.entry("?DET:CODPRO", "@s15")
                .use(ui::bindField(DET, DF::CODPRO))
                .tip(
                    "Indique el código del producto o referencia|[CtrlTab] Para cambiar entre busqueda por "
                    "codigo o referencia.|[F2] Buscar|[AltF2] para búsqueda asistida|[CtrlF2] para búsqueda "
                    "avanzada.");
    mode_ = w.image("?SearchMode", "");
    w.prompt("?Prompt:DESCRIP1", "&Descripción:");
    description_ = w.entry("?DET:DESCRIP1", "@s60")
                       .use(ui::bindField(DET, DF::DESCRIP1))
                       .tip("[Esc] para salir de incluir o modificar. Llama a Totalizar");
    if (phone) {
        auto caption = [](const std::string& name, const char* none) {
            return clipped(name).empty() ? std::string(none) : clipped(name);
        };
        lineSale_ = w.check("?DET:CONLINEA", caption(DCT.NOMBRECAMPOSINO.str(), "Campo ?"))
                        .use(ui::bindField(DET, DF::CONLINEA))
                        .tip("Se vende con linea y contrato 0 No, 1 Si");
        w.prompt("?Prompt:NUMCONTRATO", caption(DCT.NOMBRECAMPO1.str(), "Campo 1"));
        contract_ = w.entry("?DET:NUMCONTRATO", "@s20").use(ui::bindField(DET, DF::NUMCONTRATO)).tip("Numero COntrato");
        w.prompt("?Prompt:NUMTELEFONO", caption(DCT.NOMBRECAMPO2.str(), "Campo 2"));
        phoneNo_ = w.entry("?DET:NUMTELEFONO", "@s20").use(ui::bindField(DET, DF::NUMTELEFONO)).tip("Numero COntrato");
    }
    const std::string qtyTip =
        "Cantidad.|[F4] para ampliar descripción|[F5] para cambiar precio|[F6] para cambiar depósito";
    w.prompt("?Prompt:CANTIDAD", "&Cantidad:");
    quantity_ = w.entry("?DET:CANTIDAD", products::quantityPicture()).use(ui::bindField(DET, DF::CANTIDAD)).tip(qtyTip);
    w.prompt("?Prompt:PRECOSUNI", "&Precio:");
    price_ = w.entry("?DET:PRECOSUNI", "@n15.2").use(ui::bindField(DET, DF::PRECOSUNI)).tip(qtyTip);
    w.prompt("?Prompt:PORDES", "D&escuento:");
    discount_ = w.entry("?LOC:PORDESLETRAS", "@s99")
                    .use(discountText_, 99)
                    .tip(
                        "Indique el monto o porcentaje de descuento|por ejemplo :|1000, para indicar un monto de "
                        "descuento de 1000.|%10 o 10%, para indicar que desea un 10% de descuento.");
    w.prompt("?Prompt:MONTODESCUENTO", "&Monto descto:");
    const int discounted =
        w.string("?DET:MONTODESCUENTO").picture("@n15.2").use(ui::bindField(DET, DF::MONTODESCUENTO));
    w.prompt("?Prompt:TOTAL", "Total:");
    const int total = w.string("?DET:TOTAL").picture("@n18.2").use(ui::bindField(DET, DF::TOTAL));
    warranty_ = w.group("?GarantiaGroup", "Garantía").hidden();
    w.prompt("?Prompt:MESVENC", "Días garantía:", warranty_);
    days_ = w.entry("?DET:MESVENC", "@n3", warranty_).use(ui::bindField(DET, DF::MESVENC));
    w.prompt("?Prompt:FECHAVENCE", "Fec. vcto. garantía:", warranty_);
    const int ends = w.string("?DET:FECHAVENCE", warranty_).picture("@d06b").use(ui::bindField(DET, DF::FECHAVENCE));
    // Ctrl+' recalls these from the last line stored; the discount as typed is not kept.
    RegisterHistory(
        {code_, description_, lineSale_, contract_, phoneNo_, quantity_, price_, discounted, total, days_, ends});
}

// What the product holds: references, prices with and without tax, stock
// and, to whom the station shows them, its costs.
void LineScreen::addPanel() {
    ui::Window& w = window;
    const int panel = w.group("?ProductPanel", "Producto");
    auto show = [&](const char* name, const char* caption, int field, const char* picture, int parent) {
        w.prompt(std::string("?Prompt:") + name, caption, parent);
        w.string(std::string("?INV:") + name, parent).picture(picture).use(ui::bindField(INV, field));
    };
    show("CODREF", "Referencia:", IF::CODREF, "@s25", panel);
    show("DESCRIP2", "Descripción 2:", IF::DESCRIP2, "@s60", panel);
    if (phone_) show("DESCRIP3", "Descripción 3:", IF::DESCRIP3, "@s60", panel);
    show("UNIDAD", "Unidad:", IF::UNIDAD, "@s3", panel);
    const std::array<int, 3> prices{IF::PRECIO1, IF::PRECIO2, IF::PRECIO3};
    const std::array<const std::string*, 3> titles{&GLO.TITPRECIO1.str(), &GLO.TITPRECIO2.str(), &GLO.TITPRECIO3.str()};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        w.prompt("?Prompt:PRECIO" + n, clipped(*titles[i]) + ":", panel);
        w.string("?INV:PRECIO" + n, panel).picture("@n15.2").use(ui::bindField(INV, prices[i]));
        w.string("?LOC:IVAPRECIO" + n, panel).picture("@n15.2").use(withTax_[i]);
    }
    w.prompt("?GLO:IDIMPUESTO", clipped(GLO.IDIMPUESTO.str()) + ":", panel);
    w.string("?INV:IMPPOR", panel).picture("@n7.2").use(ui::bindField(INV, IF::IMPPOR));
    show("CANTEMPAQUE", "Cantidad emp.", IF::CANTEMPAQUE, "@n-12.3", panel);
    show("CANRESERVADA", "Comprometidas", IF::CANRESERVADA, "@n-12.3", panel);
    w.prompt("?Prompt:TOTALEXISTENCIAS", "Existencias", panel);
    w.string("?LOC:TOTALEXISTENCIAS", panel).picture(products::quantityPicture()).use(stock_);
    costs_ = w.group("?CostPanel", "Costos");
    if (phone_) {
        show("COSTOACT", "Costo:", IF::COSTOACT, "@n15.2", costs_);
        return;
    }
    // Each cost with its amount with tax beside it, then the date.
    show("COSTOACT", "Costo ult.", IF::COSTOACT, "@n15.2", costs_);
    w.string("?LOC:COSTOULTCONIVA", costs_).picture("@n15.2").use(costWithTax_[0]);
    show("COSTOPRO", "Costo prom.", IF::COSTOPRO, "@n15.2", costs_);
    w.string("?LOC:COSTOPROCONIVA", costs_).picture("@n15.2").use(costWithTax_[1]);
    show("FECCOM", "Fecha ult. compra", IF::FECCOM, "@d06b", costs_);
    scalePrompt_ = w.prompt("?Prompt:NOMBREBAREMO", "Precio según baremo:");
    scaleName_ = w.string("?PRO:NOMBREBAREMO").use(ui::bindField(PRO, PROCLIML_Record::F::NOMBREBAREMO));
}

int LineScreen::Open() {
    const bool placed = GLO.W > 0;
    if (placed) place();
    const int rc = WindowManager::Open();
    if (placed && !(window.props().rect.x == GLO.XPOS && window.props().rect.y == GLO.YPOS)) {
        place();
        window.display();
    }
    return rc;
}

void LineScreen::place() {
    window.props().rect.x = GLO.XPOS;
    window.props().rect.y = GLO.YPOS;
}

int LineScreen::Kill() {
    // A kit line left before it was stored takes its component lines with it.
    if (componentsWritten_ && !stored_) dropComponents(DET.CONTROL.get(), DET.FECHORA.get());
    return WindowManager::Kill();
}

void LineScreen::Update() {
    WindowManager::Update();
    refreshPanel();
}

int LineScreen::TakeEvent() {
    const int rc = WindowManager::TakeEvent();
    refreshPanel();
    return rc;
}

void LineScreen::primeLine() {
    DETMOVML.buffer().clear();
    GLO.CODALMNEW = GLO.CODALMENT.str();
    DET.CODALREC = "";
    DET.CODALENT = GLO.CODALMNEW.str();
    // Kept to the width of DET:FHPRODBASE, so a kit's components always find their kit line.
    stampLine(20);
    DET.TIPREG = 1;
    DET.FECEMIS = DCT.FECHAPROCESO;
    DET.COMPONENTE = 0;
    DET.FHPRODBASE = DET.FECHORA.get();
    DET.ORIGEN = 0;
    discountText_ = "0.00";
    LinePriceChosen = 0;
    DET.PROCESADO = 0;
    DET.CODVEN = CPD.CODVEN.get();
}

void LineScreen::openLine(bool isNew) {
    ui::Window& w = window;
    insert_ = isNew;
    PARAMEML.buffer().clear();
    PAR.CONTROL = 1;
    PARAMEML.file().get(PAR.KEYPAR01);
    // The default price level under free price comes from the company parameters.
    LDCT.PRECIOVENTAD = PAR.PRECIOVENTAD.get();
    if (!insert_ && rt::clip(DET.NROSNEDET.get()).substr(0, 3) == "N/E") w.disable(quantity_);
    if (!phone_)
        layout_ = {PAR.LEER_CAN_PRE_EN.get(), PAR.POS_INICIAL_CODREF, PAR.LARGO_CODREF, PAR.POS_INICIAL_MEDIDA,
                   PAR.LARGO_MEDIDA};
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = GLO.CODIGO.str();
    PROCLIML.file().get(PRO.KEYPRO01);
    if (!phone_ && MedicalInvoicing != 1) {
        w.hide(scalePrompt_);
        w.hide(scaleName_);
    }
    proposed_ = rt::Decimal(0);
    w.setVisible(costs_, SEC.VERCOSTOINFOVENT == 1);
    if (DCT.ACTDESCTOPAR == 0) w.disable(discount_);
    showMode();
    DET.CODALREC = "";
    if (insert_) {
        // The panel shows the product chosen here, not the last line's.
        INVENTML.buffer().clear();
        stock_ = rt::Decimal(0);
        refreshPanel();
        return;
    }
    if (DET.TIPODET == 1) delivered_ = DET.CANTIDAD.get();
    const bool free = GLO.PRECIO == 0;
    w.setEnabled(price_, free || (!phone_ && DCT.ALLPVP == 1));
    if (free) proposed_ = DET.PRECOSUNI.get();
    discountText_ = discountText(DET.PORDES.get());
    lookUpProduct(clipped(DET.CODPRO.get()), false);
    stock_ = totalStock();
    openProduct_ = rt::clip(INV.DESCRIP1.get()).substr(0, 1) == "?";
    if (openProduct_) w.enable(price_);
    w.disable(code_);
    w.disable(description_);
    showWarranty();
    Select(quantity_);
}

void LineScreen::showMode() { window.ref(mode_).image(GLO.BUSCACODREF == 2 ? "PorReferencia.ico" : "PorProducto.ico"); }

void LineScreen::refreshPanel() {
    const std::array<rt::Decimal, 3> p{INV.PRECIO1.get(), INV.PRECIO2.get(), INV.PRECIO3.get()};
    for (std::size_t i = 0; i < 3; ++i) withTax_[i] = products::priceWithTax(p[i], INV.IMPPOR.get());
    costWithTax_[0] = products::priceWithTax(INV.COSTOACT.get(), INV.IMPPOR.get());
    costWithTax_[1] = products::priceWithTax(INV.COSTOPRO.get(), INV.IMPPOR.get());
    window.display();
}

void LineScreen::showWarranty() { window.setVisible(warranty_, serialsKept() && hasWarranty()); }

bool LineScreen::invoiceOrNote() { return GLO.MOVIMIENTO == 1; }
bool LineScreen::serialsKept() { return GLO.MOVIMIENTO == 1 || GLO.MOVIMIENTO == 3; }
bool LineScreen::isKit() { return INV.PROCOMPUESTO == 1; }
bool LineScreen::hasWarranty() { return INV.GARANTIA == 1; }
bool LineScreen::noPricesNote() const { return doc() == DocumentKind::DeliveryNote && DCT.PRECIONE == 1; }

PriceContext LineScreen::priceContext() const {
    PriceContext c;
    c.documentLevel = GLO.PRECIO;
    c.defaultLevel = LDCT.PRECIOVENTAD;
    c.editableUnderLevel = !phone_ && DCT.ALLPVP == 1;
    c.noPricesOnDeliveryNote = noPricesNote();
    c.medical = !phone_ && MedicalInvoicing == 1;
    c.feeScale = PRO.NOMBREBAREMO.get();
    return c;
}

void LineScreen::applyProposal(const Proposal& p) {
    if (p.price) {
        if (!p.price->feeScaleError.empty()) ui::ShowError(p.price->feeScaleError);
        DET.PRECOSUNI = rt::Value(p.price->price);
        if (p.price->level) DET.PRECIO = p.price->level;
    }
    window.setEnabled(price_, p.priceEnabled || openProduct_);
}

}  // namespace clinora::sales::lines::form
