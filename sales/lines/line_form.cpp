#include "sales/lines/line_form.hpp"

#include <array>
#include <optional>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/line_store.hpp"
#include "core/products/info/info.hpp"
#include "core/products/prices.hpp"
#include "core/products/product_lists.hpp"
#include "core/products/support.hpp"
#include "core/shared/control_number.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/lines/price_levels.hpp"
#include "sales/linewin/linewin.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales::lines {

using namespace core;
namespace key = ui::key;
using DF = DETMOVML_Record::F;
using IF = INVENTML_Record::F;

namespace {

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

using rt::clipped;
rt::Decimal zero() { return rt::Decimal(0); }

class LineForm : public ui::WindowManager {
public:
    explicit LineForm(bool phone)
        : WindowManager(phone ? "MovimientoINFO_TELEFONO_Frm" : "MovimientoINFO_Frm"), phone_(phone) {
        ui::Window& w = window;
        w.props().title = "Detalle";
        w.props().rect = {0, 0, 420, 0};  // as tall as what it shows: no empty bottom
        w.prompt("?Prompt:CODPRO", phone ? (GLO.BUSCACODREF == 2 ? "&Referencia" : "&Producto") : "Código:");
        code_ = w.entry("?DET:CODPRO", "@s15")
                    .use(ui::bindField(DET, DF::CODPRO))
                    .tip(
                        "Indique el código del producto o referencia|[CtrlTab] Para cambiar entre busqueda por "
                        "codigo o referencia.|[F2] Buscar|[AltF2] para búsqueda asistida|[CtrlF2] para búsqueda "
                        "avanzada.");
        for (int k : {key::ESC, key::shift(key::ESC), key::UP, key::DOWN, key::ctrl(key::TAB), key::F2,
                      key::alt(key::F2), key::ctrl(key::F2), key::ctrl('V')})
            w.ref(code_).alert(k);
        for (int k = key::F3; k <= key::F12; ++k) w.ref(code_).alert(k);
        mode_ = w.image("?SearchMode", "");
        w.prompt("?Prompt:DESCRIP1", "&Descripción:");
        description_ = w.entry("?DET:DESCRIP1", "@s60")
                           .use(ui::bindField(DET, DF::DESCRIP1))
                           .tip("[Esc] para salir de incluir o modificar. Llama a Totalizar");
        for (int k : {key::UP, key::DOWN, key::ESC}) w.ref(description_).alert(k);
        if (phone_) {
            lineSale_ =
                w.check("?DET:CONLINEA",
                        clipped(DCT.NOMBRECAMPOSINO.str()).empty() ? "Campo ?" : clipped(DCT.NOMBRECAMPOSINO.str()))
                    .use(ui::bindField(DET, DF::CONLINEA))
                    .tip("Se vende con linea y contrato 0 No, 1 Si");
            for (int k : {key::UP, key::ESC, key::SHIFT_TAB}) w.ref(lineSale_).alert(k);
            w.prompt("?Prompt:NUMCONTRATO",
                     clipped(DCT.NOMBRECAMPO1.str()).empty() ? "Campo 1" : clipped(DCT.NOMBRECAMPO1.str()));
            contract_ =
                w.entry("?DET:NUMCONTRATO", "@s20").use(ui::bindField(DET, DF::NUMCONTRATO)).tip("Numero COntrato");
            w.prompt("?Prompt:NUMTELEFONO",
                     clipped(DCT.NOMBRECAMPO2.str()).empty() ? "Campo 2" : clipped(DCT.NOMBRECAMPO2.str()));
            phoneNo_ =
                w.entry("?DET:NUMTELEFONO", "@s20").use(ui::bindField(DET, DF::NUMTELEFONO)).tip("Numero COntrato");
        }
        const std::string qtyTip =
            "Cantidad.|[F4] para ampliar descripción|[F5] para cambiar precio|[F6] para cambiar depósito";
        w.prompt("?Prompt:CANTIDAD", "&Cantidad:");
        quantity_ =
            w.entry("?DET:CANTIDAD", products::quantityPicture()).use(ui::bindField(DET, DF::CANTIDAD)).tip(qtyTip);
        for (int k : {key::UP, key::DOWN, key::ESC, key::SHIFT_TAB, key::F4, key::F5, key::F6})
            w.ref(quantity_).alert(k);
        w.prompt("?Prompt:PRECOSUNI", "&Precio:");
        price_ = w.entry("?DET:PRECOSUNI", "@n15.2").use(ui::bindField(DET, DF::PRECOSUNI)).tip(qtyTip);
        for (int k : {key::UP, key::ESC, key::SHIFT_TAB, key::F4, key::F5, key::F6}) w.ref(price_).alert(k);
        w.prompt("?Prompt:PORDES", "D&escuento:");
        discount_ = w.entry("?LOC:PORDESLETRAS", "@s99")
                        .use(discountText_, 99)
                        .tip(
                            "Indique el monto o porcentaje de descuento|por ejemplo :|1000, para indicar un monto de "
                            "descuento de 1000.|%10 o 10%, para indicar que desea un 10% de descuento.");
        for (int k : {key::UP, key::ESC, key::SHIFT_TAB}) w.ref(discount_).alert(k);
        w.prompt("?Prompt:MONTODESCUENTO", "&Monto descto:");
        w.string("?DET:MONTODESCUENTO").picture("@n15.2").use(ui::bindField(DET, DF::MONTODESCUENTO));
        w.prompt("?Prompt:TOTAL", "Total:");
        w.string("?DET:TOTAL").picture("@n18.2").use(ui::bindField(DET, DF::TOTAL));
        warranty_ = w.group("?GarantiaGroup", "Garantía").hidden();
        w.prompt("?Prompt:MESVENC", "Días garantía:", warranty_);
        days_ = w.entry("?DET:MESVENC", "@n3", warranty_).use(ui::bindField(DET, DF::MESVENC));
        w.prompt("?Prompt:FECHAVENCE", "Fec. vcto. garantía:", warranty_);
        w.string("?DET:FECHAVENCE", warranty_).picture("@d06b").use(ui::bindField(DET, DF::FECHAVENCE));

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
        const std::array<const std::string*, 3> titles{&GLO.TITPRECIO1.str(), &GLO.TITPRECIO2.str(),
                                                       &GLO.TITPRECIO3.str()};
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
        } else {
            // Each cost with its amount with tax beside it, then the date.
            show("COSTOACT", "Costo ult.", IF::COSTOACT, "@n15.2", costs_);
            w.string("?LOC:COSTOULTCONIVA", costs_).picture("@n15.2").use(costWithTax_[0]);
            show("COSTOPRO", "Costo prom.", IF::COSTOPRO, "@n15.2", costs_);
            w.string("?LOC:COSTOPROCONIVA", costs_).picture("@n15.2").use(costWithTax_[1]);
            show("FECCOM", "Fecha ult. compra", IF::FECCOM, "@d06b", costs_);
            scalePrompt_ = w.prompt("?Prompt:NOMBREBAREMO", "Precio según baremo:");
            scaleName_ = w.string("?PRO:NOMBREBAREMO").use(ui::bindField(PRO, PROCLIML_Record::F::NOMBREBAREMO));
        }
        ok_ = w.button("?OK", "Aceptar").hidden();
        cancel_ = w.button("?Cancel", "Cancelar").hidden();
    }

    int Init() override {
        const int request = ui::GlobalRequest;
        if (clipped(GLO.CODIGO.str()).empty() || (request == ui::ChangeRecord && clipped(DET.CODPRO.get()).empty())) {
            GLO.INSERTAR = 0;
            GLO.ESCAPAR = 0;
            ui::GlobalRequest = 0;
            return ui::level::Fatal;
        }
        for (const FileHandle* f :
             {&DETMOVML, &INVENTML, &PARAMEML, &PROCLIML, &VENALIAS, &SERVIDORES, &TEMPDETSERIALES})
            f->access().Open();
        filesOpen_ = true;
        insert_ = request != ui::ChangeRecord;
        if (insert_) prime();
        const int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        GLO.INSERTAR = 0;
        opened();
        return rc;
    }

    // Over the row of the document's list being keyed, where the document
    // window noted it (GLO:W 0: not known, the form opens over its owner).
    int Open() override {
        const bool placed = GLO.W > 0;
        if (placed) place();
        const int rc = WindowManager::Open();
        if (placed && !(window.props().rect.x == GLO.XPOS && window.props().rect.y == GLO.YPOS)) {
            place();
            window.display();
        }
        return rc;
    }
    void place() {
        window.props().rect.x = GLO.XPOS;
        window.props().rect.y = GLO.YPOS;
    }

    int Kill() override {
        // A kit line left before it was stored takes its component lines with it.
        if (componentsWritten_ && !stored_) dropComponents(DET.CONTROL.get(), DET.FECHORA.get());
        if (filesOpen_)
            for (const FileHandle* f :
                 {&DETMOVML, &INVENTML, &PARAMEML, &PROCLIML, &VENALIAS, &SERVIDORES, &TEMPDETSERIALES})
                f->access().Close();
        return WindowManager::Kill();
    }

    void Update() override {
        WindowManager::Update();
        refreshPanel();
    }

    int TakeEvent() override {
        const int rc = WindowManager::TakeEvent();
        refreshPanel();
        return rc;
    }

    int TakeSelected() override {
        const int f = Field();
        if (f == code_)
            codeEntered();
        else if (f == quantity_)
            quantityEntered();
        else if (f == price_ || f == discount_)
            priceOrDiscountEntered(f);
        return ui::level::Benign;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == code_)
            codeAccepted();
        else if (f == description_)
            descriptionAccepted();
        else if (f == quantity_)
            quantityAccepted();
        else if (f == price_)
            priceAccepted();
        else if (f == discount_)
            discountAccepted();
        else if (f == days_)
            warrantyAccepted();
        return ui::level::Benign;
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if (k == key::ENTER) return WindowManager::TakeAlertKey();
        if (f == code_) return codeKey(k);
        if (f == description_ && (k == key::UP || k == key::DOWN || k == key::ESC)) return leave(false);
        if (phone_ && f == lineSale_) {
            if (insert_)
                Select(code_);
            else
                leave(true);
            return ui::level::Notify;
        }
        if (f == quantity_ || f == price_) {
            if (k == key::F4) return extendedText(f);
            if (k == key::F5) return priceLevels(f);
            if (k == key::F6) return changeWarehouse(f);
        }
        if (f == quantity_) return quantityLeft();
        if (f == price_) {
            Select(quantity_);
            return ui::level::Notify;
        }
        if (f == discount_) {
            Select(GLO.PRECIO != 0 ? quantity_ : price_);
            return ui::level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }

private:
    // --- opening ---

    void prime() {
        DETMOVML.buffer().clear();
        DET.CONTROL = GLO.CONTROL.str();
        GLO.CODALMNEW = GLO.CODALMENT.str();
        DET.CODALREC = "";
        DET.CODALENT = GLO.CODALMNEW.str();
        // Kept to the width of DET:FHPRODBASE, so a kit's components always find their kit line.
        DET.FECHORA = rt::toCString(GETNUMCONTROL(), 20);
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

    void opened() {
        ui::Window& w = window;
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
        proposed_ = zero();
        w.setVisible(costs_, SEC.VERCOSTOINFOVENT == 1);
        if (DCT.ACTDESCTOPAR == 0) w.disable(discount_);
        showMode();
        DET.CODALREC = "";
        if (!insert_) {
            if (DET.TIPODET == 1) delivered_ = DET.CANTIDAD.get();
            const bool free = GLO.PRECIO == 0;
            w.setEnabled(price_, free || (!phone_ && DCT.ALLPVP == 1));
            if (free) proposed_ = DET.PRECOSUNI.get();
            discountText_ = discountText(DET.PORDES.get());
            readProduct(clipped(DET.CODPRO.get()));
            stock_ = totalStock();
            openProduct_ = rt::clip(INV.DESCRIP1.get()).substr(0, 1) == "?";
            if (openProduct_) w.enable(price_);
            w.disable(code_);
            w.disable(description_);
            showWarranty();
            Select(quantity_);
        }
    }

    void showMode() { window.ref(mode_).image(GLO.BUSCACODREF == 2 ? "PorReferencia.ico" : "PorProducto.ico"); }

    void refreshPanel() {
        const std::array<rt::Decimal, 3> p{INV.PRECIO1.get(), INV.PRECIO2.get(), INV.PRECIO3.get()};
        for (std::size_t i = 0; i < 3; ++i) withTax_[i] = products::priceWithTax(p[i], INV.IMPPOR.get());
        costWithTax_[0] = products::priceWithTax(INV.COSTOACT.get(), INV.IMPPOR.get());
        costWithTax_[1] = products::priceWithTax(INV.COSTOPRO.get(), INV.IMPPOR.get());
        window.display();
    }

    // --- document and product ---

    DocumentKind doc() const { return currentDocument(); }
    bool invoiceOrNote() const { return GLO.MOVIMIENTO == 1; }
    bool serialsKept() const { return GLO.MOVIMIENTO == 1 || GLO.MOVIMIENTO == 3; }
    bool isKit() const { return INV.PROCOMPUESTO == 1; }
    bool hasWarranty() const { return INV.GARANTIA == 1; }
    bool noPricesNote() const { return doc() == DocumentKind::DeliveryNote && DCT.PRECIONE == 1; }

    bool readProduct(const std::string& code) {
        INVENTML.buffer().clear();
        INV.CODPRO = code;
        return !code.empty() && INVENTML.file().get(INV.KEYINV01) == 0;
    }
    bool readReference(const std::string& ref) {
        INVENTML.buffer().clear();
        INV.CODREF = ref;
        return !ref.empty() && INVENTML.file().get(INV.KEYINV05) == 0;
    }

    PriceContext priceContext() const {
        PriceContext c;
        c.documentLevel = GLO.PRECIO;
        c.defaultLevel = LDCT.PRECIOVENTAD;
        c.editableUnderLevel = !phone_ && DCT.ALLPVP == 1;
        c.noPricesOnDeliveryNote = noPricesNote();
        c.medical = !phone_ && MedicalInvoicing == 1;
        c.feeScale = PRO.NOMBREBAREMO.get();
        return c;
    }

    void applyProposal(const Proposal& p) {
        if (p.price) {
            if (!p.price->feeScaleError.empty()) ui::ShowError(p.price->feeScaleError);
            DET.PRECOSUNI = rt::Value(p.price->price);
            if (p.price->level) DET.PRECIO = p.price->level;
        }
        window.setEnabled(price_, p.priceEnabled || openProduct_);
    }

    void showWarranty() { window.setVisible(warranty_, serialsKept() && hasWarranty()); }

    // Runs a product list for `text`; true when a product (or a replacement) came back in INV:.
    bool runList(void (*full)(), void (*quick)(), char mode, const std::string& text) {
        DCT.CODREEMPLAZO = "";
        DCT.CODEQUIVALENCIA = "";
        DCT.CODORG = "";
        GLO.SELINFO = std::string(1, mode);
        GLO.CAMPOINFO = text;
        GLO.PRODUCTOSELECCTED = "";
        ui::GlobalRequest = ui::SelectRecord;
        (DCT.RAP_VENTAS == 1 ? quick : full)();
        const bool chosen = ui::GlobalResponse != ui::RequestCancelled;
        const bool substitute = !DCT.CODREEMPLAZO.empty() || !DCT.CODEQUIVALENCIA.empty();
        if (!chosen && !substitute) return false;
        substitution();
        if (!GLO.PRODUCTOSELECCTED.empty()) readProduct(GLO.PRODUCTOSELECCTED.str());
        return true;
    }

    void substitution() {
        if (!DCT.CODREEMPLAZO.empty()) {
            DCT.CODEQUIVALENCIA = "";
            readProduct(DCT.CODREEMPLAZO.str());
        } else if (!DCT.CODEQUIVALENCIA.empty()) {
            readProduct(DCT.CODEQUIVALENCIA.str());
        }
    }

    void blankSearch() {
        DET.DESCRIP1 = "";
        GLO.NOMPRO = "";
    }

    bool kitOnReturn() {
        if (!(isKit() && doc() == DocumentKind::Return)) return false;
        ui::Warn(
            "Kit o producto compuesto no puede ser utilizado para devoluciones.|Debe darle entrada a cada una "
            "de sus partes.");
        DET.CODPRO = "";
        Select(code_);
        return true;
    }

    // Fills the line from the product in INV: with `quantity`.
    void fillLine(const rt::Decimal& quantity) {
        stock_ = totalStock();
        DET.CODPRO = INV.CODPRO.get();
        DET.DESCRIP1 = INV.DESCRIP1.get();
        DET.CANTIDAD = rt::Value(quantity);
        openProduct_ = rt::clip(INV.DESCRIP1.get()).substr(0, 1) == "?";
        applyProposal(proposeOnEntry(ProductTerms::of(INVENTML.buffer()), priceContext()));
        proposed_ = DET.PRECOSUNI.get();
        window.setEnabled(description_, openProduct_);
        DET.TOTAL = rt::Value((DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2));
        if (DCT.ACTDESCTOPAR == 0) window.disable(discount_);
        showWarranty();
        window.setTouched(quantity_);
    }

    // --- the code ---

    void codeEntered() {
        LinePriceChosen = 0;
        if (insert_) {
            stock_ = zero();
            for (auto* f : {&DET.CANTIDAD, &DET.PRECOSUNI, &DET.TOTAL}) *f = rt::Value(zero());
            proposed_ = zero();
            DET.MESVENC = 0;
            DET.FECHAVENCE = 0;
            DET.CODPRO = "";
            DET.DESCRIP1 = "";
            window.hide(warranty_);
        }
        GLO.BUSCAR = GLO.BUSCACODREF == 2 ? "R" : "C";
        if (insert_) window.enable(description_);
    }

    int codeKey(int k) {
        if (k == key::ESC || k == key::shift(key::ESC)) {
            if (k == key::shift(key::ESC)) ShortTotalsSwap = doc() == DocumentKind::Invoice ? "1" : "0";
            GLO.ESCAPAR = 1;
            return leave(false);
        }
        if (k == key::UP || k == key::DOWN) return leave(false);
        if (k == key::ctrl(key::TAB)) {
            GLO.BUSCACODREF = GLO.BUSCACODREF == 2 ? 1 : 2;
            showMode();
            DET.CODPRO = "";
            Select(code_);
            return ui::level::Notify;
        }
        if (k == key::F2) {
            const bool byRef = GLO.BUSCACODREF == 2;
            if (!runList(byRef ? SeleccInventarioEstandarREFERENCIA : SeleccInventarioEstandar,
                         byRef ? SeleccInventarioEstandarREFERENCIA_RAPIDA : SeleccInventarioEstandar_RAPIDA,
                         byRef ? 'R' : 'C', "*")) {
                blankSearch();
                return ui::level::Notify;
            }
            if (kitOnReturn()) return ui::level::Notify;
            // The chosen product is taken as it is, not looked up again by its code as a reference.
            fillLine(rt::Decimal(1));
            Select(openProduct_ ? description_ : quantity_);
            return ui::level::Notify;
        }
        if (k >= key::F3 && k <= key::F12) {
            const std::array<const CStr<16>*, 10> keys{&DCT.AF3, &DCT.AF4, &DCT.AF5,  &DCT.AF6,  &DCT.AF7,
                                                       &DCT.AF8, &DCT.AF9, &DCT.AF10, &DCT.AF11, &DCT.AF12};
            const std::string quick = clipped(keys[std::size_t(k - key::F3)]->str());
            DET.CODPRO = quick;
            if (quick.empty())
                Select(code_);
            else
                codeAccepted(false);
            return ui::level::Notify;
        }
        if (k == key::ctrl('V')) {
            DET.CODPRO = LastLineProductCode;
            codeAccepted(false);
            return ui::level::Notify;
        }
        if (k == key::alt(key::F2) || k == key::ctrl(key::F2)) {
            // The attribute search (Alt+F2) and the additional-field search (Ctrl+F2).
            const std::string found = k == key::alt(key::F2) ? AsiSearch() : AdvSearch();
            if (found.empty()) {
                if (k == key::alt(key::F2))
                    codeAccepted();
                else
                    Select(code_);
                return ui::level::Notify;
            }
            DET.CODPRO = found;
            codeAccepted(false);
        }
        return ui::level::Notify;
    }

    void codeAccepted(bool fromScreen = true) {
        if (fromScreen) window.update(code_);
        const bool byRef = GLO.BUSCACODREF == 2;
        std::string code = clipped(DET.CODPRO.get());
        if (!byRef && GLO.USALECTORACODIGO == 1) code = readerRewrite(code, phone_);
        DET.CODPRO = code;
        GLO.SELINFO = byRef ? "R" : "C";
        GLO.CAMPOINFO = code;
        GLO.CODPRO = code;
        if (code.empty()) {
            if (!insert_) {
                blankSearch();
                window.enable(description_);
                Select(description_);
            }
            return;
        }
        DCT.CODREEMPLAZO = "";
        DCT.CODEQUIVALENCIA = "";
        DCT.CODORG = "";
        std::optional<rt::Decimal> scannedQuantity;
        bool found = byRef ? readReference(code) : readProduct(code);
        if (phone_ && byRef) found = false;  // the phone-line form always shows the reference list
        if (!found && !phone_) {
            const std::string inner = embeddedCode(code, layout_, byRef);
            if (!inner.empty() && (byRef ? readReference(inner) : readProduct(inner)) && INV.LEER_CAN_PRE == 1) {
                found = true;
                if (rt::clip(INV.TIPOMEDIDA.get()) == "Cantidad")
                    scannedQuantity = embeddedQuantity(code, layout_, INV.CAN_DECIMALES_MEDIDA);
            } else {
                found = false;
            }
        }
        if (!found) {
            if (!runList(byRef ? SeleccInventarioEstandarREFERENCIA : SeleccInventarioEstandar,
                         byRef ? SeleccInventarioEstandarREFERENCIA_RAPIDA : SeleccInventarioEstandar_RAPIDA,
                         byRef ? 'R' : 'C', code)) {
                blankSearch();
                DET.CODPRO = "";
                Select(code_);
                return;
            }
            if (clipped(INV.CODPRO.get()).empty()) {
                blankSearch();
                DET.CODPRO = "";
                Select(code_);
                return;
            }
        }
        if (kitOnReturn()) return;
        fillLine(scannedQuantity.value_or(rt::Decimal(1)));
        Select(openProduct_ ? description_ : phone_ ? lineSale_ : quantity_);
    }

    void descriptionAccepted() {
        window.update(description_);
        DCT.CODREEMPLAZO = "";
        DCT.CODEQUIVALENCIA = "";
        DCT.CODORG = "";
        GLO.PRODUCTOSELECCTED = "";
        if (openProduct_) {
            window.enable(price_);
            showWarranty();
            Select(phone_ ? lineSale_ : quantity_);
            return;
        }
        const std::string text = clipped(DET.DESCRIP1.get());
        if (text.empty()) {
            Select(description_);
            return;
        }
        GLO.BUSCAR = "N";
        GLO.NOMPRO = text;
        const bool words = text.size() > 2 && text.front() == '*' && text.back() == '*';
        const bool chosen =
            words ? runList(SeleccInventarioEstandarNOMBRE_ASTERISCO, SeleccInventarioEstandarNOMBRE_ASTERISCO_RAPIDA,
                            'N', text)
                  : runList(SeleccInventarioEstandarNOMBRE, SeleccInventarioEstandarNOMBRE_RAPIDA, 'N', text);
        if (!chosen || clipped(INV.CODPRO.get()).empty()) {
            blankSearch();
            Select(description_);
            return;
        }
        if (kitOnReturn()) return;
        fillLine(rt::Decimal(1));
        window.disable(description_);
        Select(phone_ ? lineSale_ : quantity_);
    }

    // --- the quantity ---

    void quantityEntered() {
        window.update(description_);
        if (!clipped(DET.CODPRO.get()).empty() || !clipped(DET.DESCRIP1.get()).empty()) {
            LastLineProductCode = clipped(DET.CODPRO.get());
        } else {
            Select(code_);
            return;
        }
        if (phone_ && !phoneDataGiven(0)) return;
        window.setTouched(quantity_);
        if (INV.PVPPORESCALA == 1) DET.PRECOSUNI = rt::Value(zero());
    }

    // Phone-line data: a line sale needs its contract and phone numbers.
    bool phoneDataGiven(int where) {
        if (DET.CONLINEA == 0) {
            DET.NUMCONTRATO = "";
            DET.NUMTELEFONO = "";
            return true;
        }
        static const std::array<std::array<const char*, 2>, 3> texts{
            {{"No ha indicado el numero de contrato.", "No ha indicado el numero del teléfono."},
             {"No ha indicado el numero de contrato.", "No ha indicado el numero del telefono."},
             {"No ha indicado el número de contrato.", "No ha indicado el numero del teléfono."}}};
        if (clipped(DET.NUMCONTRATO.get()).empty()) {
            ui::Warn(texts[std::size_t(where)][0]);
            Select(contract_);
            return false;
        }
        if (clipped(DET.NUMTELEFONO.get()).empty()) {
            ui::Warn(texts[std::size_t(where)][1]);
            Select(phoneNo_);
            return false;
        }
        return true;
    }

    void refuseQuantity(const std::string& message, const rt::Decimal& back = rt::Decimal(0)) {
        ui::Warn(message);
        DET.CANTIDAD = rt::Value(back);
        window.setTouched(quantity_);
        Select(quantity_);
    }

    void quantityAccepted() {
        if (clipped(DET.CODPRO.get()).empty()) {
            Select(code_);
            return;
        }
        const rt::Decimal q = DET.CANTIDAD.get();
        if (q.sign() <= 0) {
            // A negative quantity has no meaning on a sales line; returns are their own document.
            refuseQuantity(q.isZero() ? "Cantidad no puede se cero (0)." : "La cantidad no puede ser negativa.");
            return;
        }
        if (phone_ && DET.CONLINEA == 1 && q != rt::Decimal(1)) {
            refuseQuantity("La cantidad valida para venta con linea es de uno (1).", rt::Decimal(1));
            return;
        }
        if (isKit() && q != rt::Decimal(1)) {
            refuseQuantity("La cantidad para productos compuestos es 1 .");
            return;
        }
        if (!insert_ && DET.TIPODET == 1 && q > delivered_) {
            refuseQuantity(
                "Este producto fué tomado de una nota de entega.|La cantidad modificada no puede ser "
                "mayor a la cantidad entregada.",
                delivered_);
            return;
        }
        if (isKit()) {
            kitQuantity(q);
            return;
        }
        const Proposal p =
            proposeOnQuantity(ProductTerms::of(INVENTML.buffer()), priceContext(), q, insert_, LinePriceChosen == 1);
        if (p.refused) {
            refuseQuantity(p.message);
            return;
        }
        applyProposal(p);
        if (DET.PRECOSUNI.get().isZero() && !openProduct_ && doc() != DocumentKind::DeliveryNote)
            ui::Warn("Advertencia : Este producto no posee precio.");
        proposed_ = DET.PRECOSUNI.get();
        if (!stockAllows()) {
            refuseQuantity(MSG_NO_STOCK);
            return;
        }
        if (serialsKept() && INV.USASERIAL == 1 && DET.TIPODET != 1) {
            DCT.CODPRO = DET.CODPRO.get();
            DCT.CODIGO = GLO.CODALMNEW.str();
            GLO.FECHORA = DET.FECHORA.get();
            if (windows().serials)
                windows().serials();
            else
                GLO.TOTALSERIALES = serialCount(DET.FECHORA.get());
            if (rt::Decimal(GLO.TOTALSERIALES) != q) {
                MensajeSeriales();
                window.setTouched(quantity_);
                Select(quantity_);
                return;
            }
            if (DET.TIPODET == 2 || DET.TIPODET == 3) DET.TIPODET = 0;
        }
        DET.CODIGO = GLO.CODIGO.str();
        if (doc() == DocumentKind::DeliveryNote) {
            DET.TIPTRAN = "N/E";
            if (DCT.PRECIONE == 1) {
                if (hasWarranty())
                    toWarranty();
                else
                    zeroPriceStore();
                return;
            }
        } else if (doc() == DocumentKind::CustomerOrder) {
            DET.TIPTRAN = "PEDxCLI";
        }
        if (tooLarge(quantity_, "Indique una cantidad menor.")) return;
        DET.TOTAL = rt::Value((q * DET.PRECOSUNI.get()).round(2));
        if (openProduct_ || (!phone_ && DCT.ALLPVP == 1)) {
            window.enable(price_);
            Select(price_);
        } else if (DCT.ACTDESCTOPAR == 0 && GLO.PRECIO != 0) {
            DET.PORDES = rt::Value(zero());
            discountText_ = "0.00";
            window.disable(discount_);
            directStore();
        } else {
            Select(window.nextFocusable(quantity_, 1));
        }
    }

    // Leaving the quantity with Up, Down, Esc or Shift+Tab.
    int quantityLeft() {
        if (insert_) {
            dropSerials(DET.FECHORA.get());
            return leave(false);
        }
        if (serialsKept() && INV.USASERIAL == 1 && DET.TIPODET != 1 && DET.TIPODET != 2 &&
            rt::Decimal(serialCount(DET.FECHORA.get())) != DET.CANTIDAD.get()) {
            GLO.TOTALSERIALES = serialCount(DET.FECHORA.get());
            MensajeSeriales();
            Select(quantity_);
            return ui::level::Notify;
        }
        return leave(false);
    }

    // --- stock ---

    bool lineShort() {
        rt::Decimal stock;
        return warehouseStock(GLO.CODALMNEW.str(), stock) && DET.CANTIDAD.get() > stock;
    }

    void availabilityCheck() {
        if (DCT.ACTEXISTENCIAS != 1 || DET.ORIGEN != 0) return;
        if (DET.CANTIDAD.get() > totalStock() && !INV.EXIMINIMA.get().isZero() && DCT.MAXMIN == 1) MinMax();
        rt::Decimal stock;
        if (warehouseStock(GLO.CODALMENT.str(), stock) && DET.CANTIDAD.get() > stock && windows().availability)
            windows().availability();
    }

    bool warehouseChanged() const { return rt::clip(GLO.CODALMNEW.str()) != rt::clip(DET.CODALENT.get()); }

    void dropSerialsIfSerial() {
        if (INV.USASERIAL == 1 && DET.TIPODET != 1) dropSerials(DET.FECHORA.get());
    }

    // The stock checks of invoices and delivery notes; false when the quantity is refused.
    bool stockAllows() {
        if (!invoiceOrNote() || INV.TIPINV == 1 || openProduct_) return true;
        if (DCT.ACTFACEXI != 0) {
            if (DCT.ACTEXISTENCIAS == 1) {
                if (!DET.CANTIDAD.get().isZero())
                    availabilityCheck();
                else
                    dropSerialsIfSerial();
            }
            if (warehouseChanged()) dropSerialsIfSerial();
            return true;
        }
        short_ = lineShort();
        if (DCT.ACTEXISTENCIAS == 1) {
            availabilityCheck();
            if (warehouseChanged()) {
                dropSerialsIfSerial();
                short_ = lineShort();
            }
        }
        return !short_;
    }

    int changeWarehouse(int f) {
        if (DCT.CAMBIARDEPOSITO != 1) {
            ui::Warn(phone_ ? (f == quantity_ ? "Ud. no esta autorizado para cambiar almacen"
                                              : "Ud. no esta autorizado para cambiar de almacen")
                            : "Ud. no esta autorizado para cambiar depósito");
            return ui::level::Notify;
        }
        if (GLO.MOVIMIENTO == 1 && DCT.ACTEXISTENCIAS == 1 && INV.TIPINV != 1 && !openProduct_ && DET.ORIGEN == 0) {
            window.update(quantity_);
            const bool allowed = DCT.ACTFACEXI != 0;
            if (allowed && DET.CANTIDAD.get().isZero()) {
                dropSerialsIfSerial();
            } else {
                if (!allowed) short_ = lineShort();
                if (windows().availability) windows().availability();
                if (warehouseChanged()) {
                    dropSerialsIfSerial();
                    DET.CODALENT = GLO.CODALMNEW.str();
                }
                if (!allowed && (short_ = lineShort())) {
                    ui::Warn(MSG_NO_STOCK);
                    DET.CANTIDAD = rt::Value(zero());
                }
            }
        }
        window.setTouched(f);
        Select(f);
        return ui::level::Notify;
    }

    // --- F4, F5 ---

    int extendedText(int f) {
        if (DCT.ACTAMPLIAR != 1)
            ui::Warn("Ud. no esta autorizado para usar la descripción ampliada");
        else if (windows().extendedText)
            windows().extendedText();
        window.setTouched(f);
        Select(f);
        return ui::level::Notify;
    }

    int priceLevels(int f) {
        if (DCT.CAMBIARPRECIO != 1) {
            ui::Warn("Ud. no esta autorizado para cambiar precio");
            return ui::level::Notify;
        }
        Precios();
        LinePriceChosen = 1;
        window.setTouched(f);
        Select(f);
        return ui::level::Notify;
    }

    // --- price, discount, warranty ---

    bool serialsIncomplete() const {
        return INV.USASERIAL == 1 && serialsKept() && DET.TIPODET != 1 &&
               rt::Decimal(GLO.TOTALSERIALES) != DET.CANTIDAD.get();
    }

    void priceOrDiscountEntered(int f) {
        if (serialsIncomplete()) {
            MensajeSeriales();
            Select(quantity_);
            return;
        }
        if (phone_ && !phoneDataGiven(f == price_ ? 1 : 2)) return;
        LastLineProductCode = clipped(DET.CODPRO.get());
        window.setTouched(f);
    }

    // A line whose total with its taxes would not fit its amounts is refused
    // with the value kept for correction in `field`.
    bool tooLarge(int field, std::string_view hint) {
        const std::string refusal =
            lineTooLarge(DET.CANTIDAD.get(), DET.PRECOSUNI.get(),
                         INV.IMPPOR.get().abs() + INV.IMPPOR2.get().abs() + INV.IMPPOR3.get().abs(), hint);
        if (refusal.empty()) return false;
        ui::Warn(refusal);
        window.setTouched(field);
        Select(field);
        return true;
    }

    void refusePrice(const std::string& message) {
        ui::Warn(message);
        DET.PRECOSUNI = rt::Value(zero());
        window.setTouched(price_);
        Select(price_);
    }

    void withoutDiscountRight() {
        DET.PORDES = rt::Value(zero());
        DET.MONTODESCUENTO = rt::Value(zero());
        discountText_ = "0.00";
        window.disable(discount_);
    }

    void priceAccepted() {
        const ProductTerms p = ProductTerms::of(INVENTML.buffer());
        if (DET.PRECOSUNI.get().sign() < 0) {
            refusePrice("El precio no puede ser negativo.");
            return;
        }
        if (asksTaxIncluded(DCT.ACTPVPIVA == 1, GLO.PRECIO, DET.PRECOSUNI.get(), proposed_) &&
            ui::Message(taxIncludedQuestion(GLO.IDIMPUESTO.str()), ui::TITLE_CONFIRM, rt::Icon::Exclamation,
                        rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_YES) == rt::BUTTON_YES)
            DET.PRECOSUNI = rt::Value(withoutTax(DET.PRECOSUNI.get(), p.tax1));
        PriceRights rights;
        rights.belowCost = DCT.VENTAMENOS == 1;
        rights.belowLevel = DCT.VENTAMENOSPVP == 1;
        rights.minimumLevel = LDCT.PVPMENOR;
        rights.waivedForMedical = !phone_;
        const std::string refusal = checkPrice(p, DET.PRECOSUNI.get(), rights, MedicalInvoicing == 1,
                                               {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()});
        if (!refusal.empty()) {
            refusePrice(refusal);
            return;
        }
        if (tooLarge(price_, "Indique una cantidad o un precio menor.")) return;
        proposed_ = DET.PRECOSUNI.get();
        DET.TOTAL = rt::Value((DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2));
        if (hasWarranty()) {
            if (DCT.ACTDESCTOPAR == 0) withoutDiscountRight();
            prepareLine();  // the warranty store writes what the line holds
            toWarranty();
        } else if (DCT.ACTDESCTOPAR == 1) {
            Select(discount_);
        } else {
            withoutDiscountRight();
            directStore();
        }
    }

    void discountAccepted() {
        if (clipped(DET.CODPRO.get()).empty()) {
            Select(code_);
            return;
        }
        window.update(discount_);
        const Discount d = readDiscount(discountText_, DET.CANTIDAD.get(), DET.PRECOSUNI.get(), PRO.PORMAXDESPAR.get());
        if (!d.accepted) {
            ui::Warn(d.message);
            discountText_ = "0.00";
            DET.MONTODESCUENTO = rt::Value(zero());
            DET.PORDES = rt::Value(zero());
            Select(discount_);
            return;
        }
        DET.PORDES = rt::Value(d.percent);
        DET.MONTODESCUENTO = rt::Value(d.amount);
        DET.TOTAL = rt::Value(d.total);
        prepareLine();
        if (!hasWarranty())
            storeAfterDiscount();
        else
            toWarranty();
    }

    // The days are always accepted on leaving, 0 included.
    void toWarranty() {
        window.setTouched(days_);
        Select(days_);
    }

    void warrantyAccepted() {
        const std::int32_t days = DET.MESVENC;
        if (days != 0) {
            DET.FECHAVENCE = rt::today() + days;
        } else if (ui::Confirm("No indicó el vencimiento, está seguro de continuar?")) {
            DET.MESVENC = 0;
            DET.FECHAVENCE = 0;
        } else {
            toWarranty();
            return;
        }
        if (doc() == DocumentKind::DeliveryNote) {
            DET.TIPTRAN = "N/E";
            if (DCT.PRECIONE == 1) {
                zeroPriceStore();
                return;
            }
        }
        storeAfterDiscount();
    }

    // --- what a line carries before it is stored ---

    void setTransactionType() {
        DET.TIPTRAN = transactionType(doc());
        if (doc() == DocumentKind::Invoice) DET.PROCESADO = 1;
    }

    // The line as the discount step leaves it for the store.
    void prepareLine() {
        DET.CODIGO = GLO.CODIGO.str();
        setTransactionType();
        providerAndSalesperson();
        applyTaxesAndCosts({GLO.TIPOCLI.str(), DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1, LDCT.CONTRIFORMAL == 1});
        DET.CODALENT = GLO.CODALMNEW.str();
    }

    void providerAndSalesperson() {
        std::string provider = insert_ ? "" : clipped(DET.CODSER.get());
        std::string seller = insert_ ? "" : clipped(DET.CODVEN.get());
        DET.CODSER = "";
        DET.PORCOMISION = rt::Value(zero());
        DET.MONTOCOMISION = rt::Value(zero());
        const ProductTerms p = ProductTerms::of(INVENTML.buffer());
        if (INV.USASERVIDOR == 1) {
            if (windows().provider) provider = windows().provider(provider);
            if (provider.empty()) return;
            SERVIDORES.buffer().clear();
            SVD.CODSER = provider;
            if (SERVIDORES.file().get(SVD.KEYSVD01) != 0) return;
            DET.CODSER = provider;
            const Commission c =
                providerCommission(p, {SVD.PORCOMISION.get(), SVD.MONTOCOMISION.get()}, DET.TOTAL.get());
            DET.PORCOMISION = rt::Value(c.percent);
            DET.MONTOCOMISION = rt::Value(c.amount);
            return;
        }
        if (DCT.VENPORDET != 1) return;
        if (windows().salesperson) seller = windows().salesperson(seller);
        if (seller.empty()) return;
        DET.CODVEN = seller;
        VENALIAS.buffer().clear();
        AVE.CODVEN = seller;
        if (VENALIAS.file().get(AVE.KEYVEN01) != 0) return;
        DET.NOMBRE = AVE.NOMBRE.get();
        const SalesCommission c = salespersonCommission(
            p, {AVE.PORVENBAJO.get(), {AVE.PORVENP1.get(), AVE.PORVENP2.get(), AVE.PORVENP3.get()}}, DET.PRECIO,
            DET.PRECOSUNI.get(), DET.PORDES.get(), DET.CANTIDAD.get(), DET.COMISVEN.get());
        DET.COMISVEN = rt::Value(c.sales);
        DET.COMISCOB = rt::Value(zero());
        DET.COMISTIP = c.kind;
        DET.PORCOMISION = rt::Value(c.percent);
        DET.MONTOCOMISION = rt::Value(c.sales);
    }

    // --- kits ---

    void kitQuantity(const rt::Decimal& q) {
        DCT.CODPRO = DET.CODPRO.get();
        DCT.CODIGO = GLO.CODALMNEW.str();
        GLO.FECHORA = DET.FECHORA.get();
        GLO.CANTIDADCOMPONENTES = q;
        rt::Decimal price = DET.PRECOSUNI.get();
        // A phone-line kit takes its price from what the components window leaves.
        if (phone_) GLO.PRECIOCOMPONENTES = rt::Decimal(0);
        if (insert_) {
            if (!componentsWritten_) {
                if (writeComponents(q, phone_) != 0) {
                    ui::ShowError("Agregando componentes del producto. Error :" + rt::errorText());
                    dropComponents(DET.CONTROL.get(), DET.FECHORA.get());
                    Select(code_);
                    return;
                }
                componentsWritten_ = true;
            }
            if (windows().components) windows().components();
        } else {
            DET.TIPODET = 4;
            const std::string failure = storeLine(false, MSG_ADD_DISCOUNT, phone_);
            if (!failure.empty()) {
                ui::ShowError(failure);
                Select(code_);
                return;
            }
            if (windows().components) windows().components();
            DET.PORDESGLO = rt::Value(zero());
            DET.MONTODESCUENTOGLO = rt::Value(zero());
        }
        if (phone_) price = GLO.PRECIOCOMPONENTES.get();
        const rt::Decimal kept = phone_ ? q.round(2) : q;
        DET.CANTIDAD = rt::Value(kept);
        DET.PRECOSUNI = rt::Value(price);
        DET.TOTAL = rt::Value((kept * price).round(2));
        DET.CODIGO = GLO.CODIGO.str();
        DET.TIPODET = 4;
        if (doc() == DocumentKind::DeliveryNote) {
            DET.TIPTRAN = "N/E";
            if (DCT.PRECIONE == 1) {
                zeroPriceStore();
                return;
            }
        } else if (doc() == DocumentKind::CustomerOrder) {
            DET.TIPTRAN = "PEDxCLI";
        }
        if (doc() != DocumentKind::Return) discountAccepted();
    }

    // --- the three stores ---

    void finish(bool added) {
        stored_ = true;
        window.update(description_);
        showOnPoleDisplay(DET.TOTAL.get(), DET.DESCRIP1.get());
        GLO.INSERTAR = added ? 1 : 0;
        PostClose();
    }

    // A store that failed says so, reports no line added, and keeps the form open on the code.
    bool write(const char* addPrefix) {
        window.update(description_);
        if (insert_) {
            DET.TIPODET = isKit() ? 4 : 0;
            DET.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
            DET.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
        } else if (DET.TIPODET == 3) {
            DET.TIPODET = 0;
        }
        const std::string failure = storeLine(insert_, addPrefix, phone_);
        if (failure.empty()) return true;
        ui::ShowError(failure);
        GLO.INSERTAR = 0;
        Select(code_);
        return false;
    }

    void directStore() {
        const LineAmounts a = directAmounts(DET.CANTIDAD.get(), DET.PRECOSUNI.get(), DET.PORDES.get());
        DET.TOTAL = rt::Value(a.total);
        DET.MONTODESCUENTO = rt::Value(a.discount);
        DET.CODIGO = GLO.CODIGO.str();
        DET.CODALREC = "";
        DET.CODALENT = GLO.CODALMNEW.str();
        if (doc() != DocumentKind::DeliveryNote) {
            setTransactionType();
            providerAndSalesperson();
        }
        applyTaxesAndCosts({GLO.TIPOCLI.str(), DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1, LDCT.CONTRIFORMAL == 1});
        if (write(MSG_ADD_DIRECT)) finish(insert_);
    }

    void storeAfterDiscount() {
        if (insert_ && DCT.VENPORDET != 1) DET.CODVEN = CPD.CODVEN.get();
        if (write(MSG_ADD_DISCOUNT)) finish(insert_);
    }

    void zeroPriceStore() {
        for (auto* f : {&DET.PRECOSUNI, &DET.TOTAL, &DET.PORDES, &DET.MONTODESCUENTO}) *f = rt::Value(zero());
        DET.CODALREC = "";
        DET.CODALENT = GLO.CODALMNEW.str();
        providerAndSalesperson();
        if (write(MSG_ADD_ZERO_PRICE)) finish(insert_);
    }

    int leave(bool escape) {
        GLO.INSERTAR = 0;
        if (escape) GLO.ESCAPAR = 1;
        PostClose();
        return ui::level::Notify;
    }

    bool phone_;
    bool filesOpen_ = false, insert_ = true, openProduct_ = false, short_ = false, componentsWritten_ = false,
         stored_ = false;
    int code_ = 0, mode_ = 0, description_ = 0, quantity_ = 0, price_ = 0, discount_ = 0, warranty_ = 0, days_ = 0;
    int costs_ = 0, scalePrompt_ = 0, scaleName_ = 0, ok_ = 0, cancel_ = 0;
    int lineSale_ = 0, contract_ = 0, phoneNo_ = 0;
    std::string discountText_ = "0.00";
    rt::Decimal proposed_, delivered_, stock_;
    std::array<rt::Decimal, 3> withTax_{};
    std::array<rt::Decimal, 2> costWithTax_{};
    BarcodeLayout layout_;
};

void runForm(bool phone) {
    LineForm form(phone);
    form.Run();
}

}  // namespace

LineWindows setLineWindows(LineWindows w) {
    LineWindows previous = windows();
    windows() = std::move(w);
    return previous;
}

void MovimientoINFO_Frm() { runForm(false); }
void MovimientoINFO_TELEFONO_Frm() { runForm(true); }

}  // namespace clinora::sales::lines
