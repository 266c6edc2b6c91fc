// The sales document window of the general edition: header (customer, a
// casual buyer's data, salesperson, price level, warehouse, claim number),
// the lines of the open document keyed through the sales line form with the
// totals by tax rate, imports of earlier documents, held invoices, the
// reprint of the last document, and the hand-over to the totals windows.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cash/cash.hpp"
#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/vehodcd.hpp"
#include "core/dictionary/medical/vehodch.hpp"
#include "core/forms/document_line_form.hpp"
#include "core/forms/line_menu.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/categories.hpp"
#include "core/products/info/common.hpp"
#include "core/products/prices.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"
#include "queries/queries.hpp"
#include "receivables/windows/windows.hpp"
#include "sales/customers/customers.hpp"
#include "sales/document/document.hpp"
#include "sales/document/info_panel.hpp"
#include "sales/document/shared.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/keying/document_window.hpp"
#include "sales/keying/handover.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/linewin/linewin.hpp"
#include "sales/pickers/pickers.hpp"

namespace clinora::sales::document {

using namespace core;
using namespace keying;
using rt::Decimal;
namespace key = ui::key;
namespace level = ui::level;

namespace {

using C = CPDOCUML_Record::F;
using D = DETMOVML_Record::F;

using rt::clipped;
bool casualName(const std::string& name) { return !name.empty() && name[0] == '?'; }

class DocumentWindow : public SalesDocumentWindow {
public:
    DocumentWindow() : SalesDocumentWindow("FacturacionconINFO_Form") {
        declareHeader(look());
        declareList();
        declareTotals();
        declareCommands();
        attachLines();
        refreshesOnReturn_ = false;
        selectsCodeOnClose_ = true;
    }

    int TakeEvent() override {
        const int rc = BrowseWindow::TakeEvent();
        // The panel follows the highlighted line.
        if (panel_.on() && Field() == list_) showHighlightedProduct();
        return rc;
    }

private:
    // --- opening, closing, the window's own events -------------------------------

    void opening() override {
        // A document this station left unsaved (a crash, a power cut) goes first.
        dropLeftDocument();
        lines::MedicalInvoicing = 0;
        GLO.TIPREG = 1;
        SGLO.FACTURAMEDICA = 0;
        readRates();
    }

    void opened(bool) override {
        receivablesRight_ = SEC.ACCCXC != 0;
        showModeTexts();
        applyRights();
        const Mode m = currentMode();
        if (GLO.IMPFISCAL == 1 && (m == Mode::Invoice || m == Mode::DeliveryNote || m == Mode::Return)) {
            ui::ProgressWindow wait;
            wait.open("Un momento por favor verificando configuración fiscal...");
            fiscalprint::queryFiscalStatus();
        }
    }

    void closing() override {
        noteOpenDocument("");
        SGLO.FACDEV = "";
    }

    int selected(int f) override {
        if (f == salesperson_) return salespersonSelected();
        if (f == warehouse_) return warehouseSelected();
        if (f == priceGroup_) return priceSelected();
        if (f == rif_ && casual_ && clipped(CPD.NOMBRE.get()).empty())
            return refuse("No se permite el nombre del cliente en blanco.", casualNameEntry_);
        if (f == address_ && casual_ && clipped(CPD.RIF.get()).empty() && idFiscal())
            return refuse("No se ha indicado el indentificador fiscal.", rif_);
        if (f == address2_ && casual_ && clipped(CPD.DIRECCION.get()).empty())
            return refuse("No se ha indicado la dirección fiscal.", address_);
        return Unhandled;
    }

    int accepted(int f) override {
        if (f == addCustomer_) return addCustomer(false);
        if (f == casualNameEntry_) {
            customerSettled_ = true;
            Select(idFiscal() ? rif_ : address_);
            return level::Notify;
        }
        if (f == phones_) return casualDone();
        if (f == claim_ || f == claimList_) return lookUpClaim(f == claimList_);
        if (f == orders_) return importFrom(Source::Order);
        if (f == deliveryNotes_) return importFrom(Source::DeliveryNote);
        if (f == invoices_) return importFrom(Source::Invoice);
        if (f == info_) return toggleInfo();
        if (f == automatic_) {
            Update();
            if (!noCustomer() && addAutomaticService({products_, services_, tax_[0], docTotal_}))
                brw_->ResetFromBottom();
            return backToList();
        }
        return Unhandled;
    }
    bool shortTotalPressed() const override { return lines::ShortTotalsSwap == "1"; }
    bool customerFree() const override { return DCT.ACTCLIENTE == 1; }

    int keyFirst(int f, int k) override {
        if (f == list_ || k != key::F11) lines::ShortTotalsSwap = "0";
        const Mode m = currentMode();
        if (f == list_ && k == key::shift(key::ESC) && m == Mode::Invoice) lines::ShortTotalsSwap = "1";
        if (k == key::F6) return m == Mode::Invoice && DCT.FACNE == 0 ? press(deliveryNotes_) : level::Notify;
        return Unhandled;
    }

    int fieldKey(int f, int k) override {
        if (f == code_ && (k == key::INSERT || k == key::ctrl(key::INSERT)) && DCT.CREACLIENTE == 1)
            return addCustomer(k == key::ctrl(key::INSERT));
        if (int rc = casualKey(f, k); rc != Unhandled) return rc;
        if (f == salesperson_ && k == key::DOWN && currentMode() == Mode::Invoice) return selectAndStop(priceGroup_);
        if (f == warehouse_) {
            if (k == key::UP || k == key::ESC || k == key::shift(key::TAB)) {
                if (GLO.PRECIO == 0 && DCT.ACTPRECIO != 0)
                    Select(priceGroup_);
                else if (DCT.ACTVENDEDOR == 1)
                    Select(salesperson_);
                else
                    PostClose();
                return level::Notify;
            }
            if (k == key::DOWN || k == key::TAB || k == key::ENTER) return selectAndStop(claim_);
        }
        if (f == list_ && k == key::F11)
            return currentMode() == Mode::Invoice && DCT.FACFAC != 1 ? press(invoices_) : level::Notify;
        if (f == list_ && k == key::F10) return DCT.FACINFO != 1 ? press(info_) : level::Notify;
        return Unhandled;
    }

    // The casual buyer's entries: up and down between them.
    int casualKey(int f, int k) {
        const bool back = k == key::ESC || k == key::UP;
        if (f == casualNameEntry_ && back) return selectAndStop(code_);
        if (f == casualNameEntry_ && k == key::DOWN) return selectAndStop(idFiscal() ? rif_ : address_);
        if (f == rif_ && back) return selectAndStop(casualNameEntry_);
        if (f == rif_ && k == key::DOWN) return selectAndStop(address_);
        if (f == address_ && back) return selectAndStop(casualNameEntry_);
        if (f == address_ && k == key::DOWN) return selectAndStop(address2_);
        if (f == address2_ && back) return selectAndStop(address_);
        if (f == address2_ && (k == key::DOWN || k == key::ENTER)) return selectAndStop(phones_);
        if (f == phones_) return casualDone();
        return Unhandled;
    }

    // --- declaration ------------------------------------------------------------

    static HeaderLook look() {
        return {"Ventas",
                {0, 0, 760, 520},
                "@s10",
                "@s10",
                "&Cliente:",
                "Código del cliente.|[F2] Lista de clientes, [Insert] cliente nuevo",
                {key::INSERT, key::ctrl(key::INSERT)},
                "@s50",
                "Vendedor:",
                "[F2] Lista de vendedores",
                {key::F2, key::ESC, key::UP, key::DOWN},
                // The level as a drop list, as in the medical invoice: four radios took the header's height.
                true,
                "Depósito:",
                "[F2] Lista de depósitos",
                {key::F2, key::UP, key::ESC, key::shift(key::TAB), key::DOWN, key::TAB, key::ENTER},
                false,
                {key::F11, key::F10}};
    }

    int headerParent(ui::Window& w) override {
        regimeText_ = w.string("?LOC:DESCRIPREGIMEN").picture("@s19").use(regime_).font({"", 0, true}).hidden().id();
        head_ = w.group("?GRUPOGRANDE", "").id();
        return head_;
    }

    // The new-customer button and the casual buyer's data, hidden until one is chosen.
    void customerDeclared(ui::Window& w, int head) override {
        addCustomer_ = w.button("?BUTTON15", "Nuevo cliente", head).tip("Agregar un cliente [Insert]").id();
        casualNameEntry_ = w.entry("?CPD:NOMBRE", "@s50", head)
                               .use(ui::bindField(CPD, C::NOMBRE))
                               .hidden()
                               .tip("Nombre del cliente eventual")
                               .alert(key::ESC)
                               .alert(key::UP)
                               .alert(key::DOWN)
                               .id();
        rifGroup_ = w.group("?GRUPORIF", "", head).hidden().id();
        w.string("?GLO:IDFISCAL", rifGroup_)
            .use(ui::bindWith([] { return clipped(GLO.IDFISCAL.str()) + ":"; },
                              [](const std::string&) { return true; }));
        rif_ = w.entry("?CPD:RIF", "@s20", rifGroup_)
                   .use(ui::bindField(CPD, C::RIF))
                   .alert(key::ESC)
                   .alert(key::UP)
                   .alert(key::DOWN)
                   .id();
        addressPrompt_ = w.prompt("?CPD:DIRECCION:PROMPT", "Dirección:", head).hidden().id();
        address_ = w.entry("?CPD:DIRECCION", "@s60", head)
                       .use(ui::bindField(CPD, C::DIRECCION))
                       .hidden()
                       .alert(key::ESC)
                       .alert(key::UP)
                       .alert(key::DOWN)
                       .id();
        address2_ = w.entry("?CPD:DIRECCION2", "@s40", head)
                        .use(ui::bindField(CPD, C::DIRECCION2))
                        .hidden()
                        .alert(key::ESC)
                        .alert(key::UP)
                        .alert(key::DOWN)
                        .alert(key::ENTER)
                        .id();
        phonesPrompt_ = w.prompt("?CPD:TELEFCLIEV:PROMPT", "Teléfonos:", head).hidden().id();
        phones_ = w.entry("?CPD:TELEFCLIEV", "@s40", head)
                      .use(ui::bindField(CPD, C::TELEFCLIEV))
                      .hidden()
                      .alert(key::ESC)
                      .alert(key::UP)
                      .alert(key::DOWN)
                      .alert(key::ENTER)
                      .alert(key::TAB)
                      .id();
    }

    void headerDeclared(ui::Window& w, int head) override {
        const int claims = head;
        w.prompt("?CPD:NROSINIESTRO:PROMPT", "Siniestro:", claims);
        claim_ = w.entry("?CPD:NROSINIESTRO", "@s20", claims).use(ui::bindField(CPD, C::NROSINIESTRO)).id();
        claimList_ = w.button("?CALLLOOKUP:3", "...", claims).id();
        w.prompt("?Prompt:BUSCAR", "&Buscar:", head);
        locator_ = w.entry("?DET:DESCRIP1", "@s30", head).use(locatorText_).tip("Buscar una línea por su código").id();
        automatic_ = w.button("?BUTTON29", "Servicio Aut.", head).tip("Agregar la línea del servicio automático").id();
        panel_.declare(w, head);
    }

    void declareList() {
        brw_->AddField(DET, D::CODPRO, "Código", "@s15")
            .AddField(DET, D::DESCRIP1, "Descripción", "@s40")
            .AddField(DET, D::CANTIDAD, "Cantidad", "@n12.3")
            .AddField(DET, D::PRECOSUNI, "Precio", "@n12.2")
            .AddColumn("Desc./Recarg.", "@n(10.2)",
                       [] {
                           if (!DET.PORDES.get().isZero()) return (zero() - DET.MONTODESCUENTO.get()).toString();
                           if (!DET.PORREC.get().isZero()) return DET.MONTORECARGA.get().toString();
                           return std::string("0");
                       })
            .AddField(DET, D::TOTAL, "Sub total", "@n12.2")
            .AddColumn("Base", "@n12.2", [] { return exempt() ? std::string("0") : DET.TOTAL.get().toString(); })
            .AddField(DET, D::IMPPOR, "% Impuesto", "@n6.2")
            .AddField(DET, D::MONTOIMP, "Monto Impuesto", "@n12.2")
            .AddColumn("Exento", "@s3", [] { return exempt() ? std::string("(E)") : std::string(); })
            .AddColumn("Total", "@n12.2", [] { return (DET.TOTAL.get() + DET.MONTOIMP.get()).toString(); })
            .AddField(DET, D::PORDES, "% Parc", "@n6.2")
            .AddField(DET, D::MONTODESCUENTO, "Descto. Parc.", "@n10.2")
            .AddField(DET, D::PORDESGLO, "% Glob.", "@n6.2")
            .AddField(DET, D::MONTODESCUENTOGLO, "Descto.Glob.", "@n12.2")
            .AddField(DET, D::PORREC, "% Recarga", "@n6.2")
            .AddField(DET, D::MONTORECARGA, "Racarga Parcial", "@n12.2")
            .AddField(DET, D::NROSNEDET, "Serial", "@s20");
        brw_->AddLocator(listDocumentLines(*brw_), ui::LocatorKind::Entry, locator_);
    }

    // A line's product is exempt (INV: read for the row).
    static bool exempt() {
        INVALIAS.buffer().clear();
        AIN.CODPRO = DET.CODPRO.get();
        return INVALIAS.file().get(AIN.KEYINV01) == 0 && AIN.EXENTO == 1;
    }

    void declareTotals() {
        ui::Window& w = window;
        const int t = w.group("?GRUPOTOTALES", "Totales").id();
        auto amount = [&](const char* name, const std::string& caption, Decimal& var) {
            w.prompt(std::string("?Prompt:") + (name + 1), caption, t);
            return w.string(name, t).picture("@n-15.2").use(var).id();
        };
        amount("?LOC:TOTSERVICIO", "Monto servicio:", services_);
        amount("?LOC:TOTPROD", "Monto productos:", products_);
        amount("?CPD:MONTODESCUENTO", "Descuento:", discount_);
        amount("?CPD:MONTORECARGO", "Recarga:", surcharge_);
        taxNames_[0] = w.prompt("?LOC:NOMBREIMPUESTOA", "IVA:", t).id();
        w.string("?CPD:MONTOIMP", t).picture("@n-15.2").use(tax_[0]);
        taxNames_[1] = w.prompt("?LOC:NOMBREIMPUESTOB", "IVA:", t).id();
        w.string("?CPD:MONTOIMPR", t).picture("@n-15.2").use(tax_[1]);
        taxNames_[2] = w.prompt("?LOC:NOMBREIMPUESTOC", "IVA:", t).id();
        w.string("?CPD:MONTOIMPL", t).picture("@n-15.2").use(tax_[2]);
        tax2Name_ = w.prompt("?DCT:IDIMPUESTO2", clipped(DCT.IDIMPUESTO2.str()) + ":", t).id();
        tax2_ = w.string("?CPD:MONTOIMP2", t).picture("@n-15.2").use(tax_[3]).id();
        tax3Name_ = w.prompt("?DCT:IDIMPUESTO3", clipped(DCT.IDIMPUESTO3.str()) + ":", t).id();
        tax3_ = w.string("?CPD:MONTOIMP3", t).picture("@n-15.2").use(tax_[4]).id();
        w.prompt("?Prompt:TOTFAC", "Total:", t);
        w.string("?LOC:TOTFAC", t).picture("@n-15.2").use(docTotal_).font({"", 10, true});
        w.prompt("?Prompt:CONTADOR", "Total item:", t);
        w.string("?LOC:CONTADOR", t).picture("@n6").use(count_);
        w.prompt("?Prompt:BASE", "Base imponible:", t);
        w.string("?GLO:TOTALBASEIMPONIBEDET", t).picture("@n-15.2").use(baseA_);
        // Counts of lines that need something before totalling: shown while they are not 0.
        w.prompt("?Prompt:FALTASERIALES", "Sin seriales:", t);
        counts_[0] = w.string("?GLO:FALTASERIALES", t).picture("@n3").use(missingSerials_).hidden().id();
        w.prompt("?Prompt:NOTAENTREGA", "De notas de entrega:", t);
        counts_[1] = w.string("?LOC:NOTAENTREGA", t).picture("@n3").use(fromNotes_).hidden().id();
        w.prompt("?Prompt:PED", "Sin precio:", t);
        counts_[2] = w.string("?LOC:PED", t).picture("@n3").use(withoutPrice_).hidden().id();
        rateError_ = w.string("?LOC:ERRORTASA", t).use(rateErrorText_).colors(0x0000C0).hidden().id();
    }

    void declareCommands() {
        ui::Window& w = window;
        const int sheet = w.sheet("?SHEET1").id();
        const int options = w.tab("?TAB:OPCIONES", "Opciones", sheet).id();
        insert_ = w.button("?INSERT:3", "&Agregar", options).disabled().id();
        change_ = w.button("?CHANGE:3", "&Modificar", options).id();
        delete_ = w.button("?DELETE:3", "&Borrar", options).id();
        hold_ = w.button("?BUTTON16", "&Guardar", options).tip("Guardar como factura en espera").id();
        reprint_ = w.button("?REIMPRIMIR", "&Imprimir", options).tip("Imprimir el último documento").id();
        stock_ = w.button("?BUTTON23", "Inventario", options).id();
        receivables_ = w.button("?BUTTON24", "Abo.-Anticp.", options).hidden().id();
        total_ = w.button("?TOTAL", "&Totalizar ", options).tip("Totalizar y guardar el documento [Esc]").id();
        prices_ = w.button("?BUTTON27", "Consulta PVP", options).tip("Consulta de precios [F12]").id();
        const int imports = w.tab("?TAB:IMPORTAR", "Importar", sheet).id();
        quotes_ = w.button("?BUTTON10", "&Cotización", imports).tip("Importar una cotización [F3]").id();
        orders_ = w.button("?BUTTON18", "Pe&didos", imports).tip("Importar un pedido").id();
        held_ = w.button("?BUTTON17", "Fac.&Espera", imports).tip("Importar una factura en espera [F5]").id();
        deliveryNotes_ = w.button("?BUTTON12", "&Nota Entrega", imports).tip("Importar una nota de entrega [F6]").id();
        invoices_ = w.button("?FACTURAS", "&Facturas", imports).tip("Copiar una factura [F11]").id();
        const int view = w.tab("?TAB:VER", "Ver", sheet).id();
        daily_ = w.button("?RESUMENDIARIO", "Res.diario", view).id();
        monthly_ = w.button("?RESUMENMES", "Res.mensual", view).id();
        balances_ = w.button("?SALDOS", "Saldo cliente", view).tip("Saldos del cliente [F9]").id();
        cashBox_ = w.button("?BUTTON22", "Caja", view).hidden().id();
        customers_ = w.button("?BUTTON25", "Clientes", view).id();
        info_ = w.button("?VERINFO", "Ver In&fo", view).tip("Información del producto de la línea [F10]").id();
        currency_ = w.button("?BUTTON26", "Moneda", view).hidden().id();
        keyHelp_ = w.prompt("?PROMPT7",
                            "[Teclas del Cursor] para salir de incluir o modificar,[Esc] para Totalizar, "
                            "[Shift]+[Esc] Total reducido")
                       .hidden()
                       .id();
        buttons_ = w.group("?GROUP4", "").id();
        exit_ = w.button("?CANCELAR", "&Salir", buttons_).id();
        accept_ = w.button("?OK", "&1.- Aceptar", buttons_).id();
        for (int k :
             {key::F3, key::F5, key::F6, key::F7, key::F8, key::F9, key::F12, key::alt('G'), info::CalculatorKey})
            w.alert(k);
    }

    // --- small helpers -------------------------------------------------------------

    int refuse(const std::string& text, int focus) {
        ui::Message(text, "Mensaje de Advertencia", rt::Icon::Information);
        Select(focus);
        return level::Notify;
    }
    static bool idFiscal() { return !clipped(GLO.IDFISCAL.str()).empty(); }

    void readRates() {
        const auto rates = core::stationTaxRates();
        for (int i = 0; i < 3; ++i) rates_[i] = rates[i];
        for (int i = 0; i < 3; ++i) {
            taxTitle_[i] = clipped(GLO.IDIMPUESTO.str()) + "(" +
                           std::string(rt::trim(rt::formatNumber(rates_[i], "@n5.2"))) + "%)";
            window.setText(taxNames_[i], taxTitle_[i] + ":");
        }
    }

    void showModeTexts() {
        const Mode m = currentMode();
        const ModeTexts texts = textsOf(m);
        const bool fiscal = m == Mode::Invoice && GLO.IMPFISCAL == 1;
        window.setText(numberPrompt_, texts.prompt);
        window.setVisible(fiscalPrompt_, fiscal);
        window.setVisible(fiscalNumber_, fiscal);
        std::string title = texts.title;
        if (DCT.USACAJA == 1) title += ". Cajero : ---" + cashier_ + "---";
        window.props().title = title;
        if (m == Mode::Invoice && DCT.USACAJA == 1)
            DCT.IDCAJERO = GLO.CODUSER.str();
        else if (m == Mode::Return && DCT.USACAJA == 1)
            DCT.IDCAJERO = GLO.CODUSER.str();
        else
            DCT.IDCAJERO = "";
        window.setVisible(cashBox_, m == Mode::Invoice && DCT.USACAJA == 1 && DCT.ACTMOVCAJAFAC == 1);
    }

    // The user's restrictions, the same for every document (the first and the next).
    void applyRights() {
        const Mode m = currentMode();
        const bool invoiceLike = m == Mode::Invoice || m == Mode::DeliveryNote;
        window.setVisible(quotes_, DCT.FACPRE != 1 && m != Mode::Return);
        window.setVisible(orders_, DCT.FACPED != 1 && m != Mode::Return);
        window.setVisible(held_, DCT.FACESP != 1 && invoiceLike && DCT.ACTESPERA == 1);
        window.setVisible(deliveryNotes_, DCT.FACNE == 1 && m == Mode::Invoice);
        window.setVisible(invoices_, false);
        window.setVisible(change_, DCT.FACPUT != 1);
        window.setVisible(delete_, DCT.FACDEL != 1);
        window.setVisible(balances_, DCT.FACADD != 1);
        window.setVisible(hold_, DCT.ACTESPERA == 1 && m == Mode::Invoice);
        window.setVisible(daily_, DCT.VERESTA == 1);
        window.setVisible(monthly_, DCT.VERESTA == 1);
        window.setVisible(info_, DCT.FACINFO != 1);
        // Shown again for each new document; the list hides it once keying starts.
        window.setVisible(receivables_, receivablesRight_);
        window.setVisible(reprint_, m != Mode::Order);
        window.setVisible(automatic_, !clipped(PAR.CODPRO.get()).empty());
        window.hide(keyHelp_);
        window.setVisible(tax2Name_, DCT.ACTIMP2 == 1);
        window.setVisible(tax2_, DCT.ACTIMP2 == 1);
        window.setVisible(tax3Name_, DCT.ACTIMP3 == 1);
        window.setVisible(tax3_, DCT.ACTIMP3 == 1);
    }

    // --- documents -----------------------------------------------------------------

    // Discards the open document and starts the next. False when the window
    // must close (parameters unreadable, counter exhausted, a fixed customer,
    // salesperson or warehouse missing).
    bool startNewDocument() override {
        vat_.clear();
        commands_->newDocument();
        readRates();
        dropLines(GLO.CONTROL.str());
        if (DCT.USACAJA == 1) cashier_ = clipped(SEC.DESCRIP.get());
        core::GLO.NUMFAC = 0;
        DCT.TIPTRANCAJA = "";
        DCT.NUMDOCCAJA = "";
        DCT.CODIGOCAJA = "";
        DCT.DESCRIP1CAJA = "";
        SGLO.NROSNE = "";
        GLO.PRECIODET = 0;
        GLO.EXIESTA = 0;
        SGLO.TOTALVENTA = Decimal(0);
        SGLO.NUMEROVENTA = "";
        SGLO.CLIENTEVENTA = "";
        lines::ShortTotalsSwap = "0";
        GLO.CODIGO = "";
        CPDOCUML.buffer().clear();
        PROCLIML.buffer().clear();
        ALMACEN.buffer().clear();
        customerSettled_ = headerSettled_ = autoInsertDone_ = casual_ = false;
        GLO.INSERTAR = 0;
        GLO.ESCAPAR = 0;
        GLO.TIPREG = 1;
        GLO.CONTROL = GETNUMCONTROL();
        noteOpenDocument(GLO.CONTROL.str());
        core::GLO.FECHA = DCT.FECHAPROCESO;
        SGLO.GRABO = 0;
        core::GLO.TIPO = "";
        if (LDCT.PRECIOVENTAD >= 1 && LDCT.PRECIOVENTAD <= 3) GLO.PRECIO = LDCT.PRECIOVENTAD;
        GLO.OBS1 = "";
        GLO.OBS2 = "";
        GLO.OBS3 = "";
        salespersonText_.clear();
        warehouseText_.clear();
        SGLO.LIMITECRE = Decimal(0);
        SGLO.SALDOCLI = Decimal(0);
        SGLO.PERCREDITO = 0;
        if (GLO.BUSCACODREF == 0) GLO.BUSCACODREF = 1;
        GLO.NUMNE = "";
        SGLO.NUMCON = "";
        SGLO.NUMFACESP = "";
        SGLO.PEDIDOSCLI = "";
        GLO.TIPOCLI = "";
        GLO.CODALMREC = "";
        GLO.CODALMENT = "";
        SGLO.FACESPERA = 0;
        showCasual(false);
        window.disable(priceGroup_);
        window.disable(insert_);
        window.enable(warehouse_);
        window.hide(buttons_);
        applyRights();
        showModeTexts();
        if (!applyFixedValues()) return false;
        if (!readParametersForNewDocument() || !takeCounterShown()) return false;
        CPD.TIPTRAN = lines::transactionType(lines::currentDocument());
        greetOnPoleDisplay();
        brw_->ResetFromTop();
        refreshTotals();
        Reset(true);
        return true;
    }

    // The number the save will take, shown; false at the end of the counter.
    bool takeCounterShown() {
        const Mode m = currentMode();
        regime_.clear();
        if (m == Mode::Invoice || m == Mode::DeliveryNote) {
            DCT.TIPOREGIMEN = 0;
            if (DCT.FACXREGIMEN == 1 && !leaving_ && m == Mode::Invoice) Pide_Regimen_Win();
            leaving_ = false;
            if (DCT.TIPOREGIMEN == 1) regime_ = clipped(PAR.NOMREGIMEN1.get());
            if (DCT.TIPOREGIMEN == 2) regime_ = clipped(PAR.NOMREGIMEN2.get());
        }
        if (!showNextNumber(m, DCT.TIPOREGIMEN)) return false;
        window.setVisible(regimeText_, !regime_.empty());
        return true;
    }

    // The user's fixed customer, salesperson, warehouse and price level.
    bool applyFixedValues() {
        window.setVisible(customerList_, DCT.ACTCLIENTE != 0);
        window.setVisible(addCustomer_, DCT.ACTCLIENTE != 0 && DCT.CREACLIENTE == 1);
        window.setEnabled(code_, DCT.ACTCLIENTE != 0);
        if (DCT.ACTCLIENTE == 0) {
            GLO.CODIGO = clipped(DCT.VALCLIENTE.str());
            if (!readCustomer(GLO.CODIGO.str())) {
                ui::Warn("El cliente asignado por el módulo de configuración del usuario.|No existe.");
                return false;
            }
            loadCustomer(Origin::Preassigned);
        }
        window.setVisible(salespersonList_, DCT.ACTVENDEDOR != 0);
        window.setEnabled(salesperson_, DCT.ACTVENDEDOR != 0);
        if (DCT.ACTVENDEDOR == 0) {
            CPD.CODVEN = clipped(DCT.VALVENDEDOR.str());
            if (!readSalesperson(CPD.CODVEN.get())) {
                ui::Warn("El vendedor asignado por el módulo de configuración del usuario.|No existe.");
                return false;
            }
            autoInsertDone_ = false;
        }
        window.setVisible(warehouseList_, DCT.ACTDEPOSITO != 0);
        window.setEnabled(warehouse_, DCT.ACTDEPOSITO != 0);
        if (DCT.ACTDEPOSITO == 0) {
            GLO.CODALMENT = clipped(DCT.VALDEPOSITO.str()).substr(0, 3);
            if (!readWarehouse(GLO.CODALMENT.str())) {
                ui::Warn("El almacen asignado por el módulo de configuración del usuario.|No existe.");
                return false;
            }
        }
        if (DCT.ACTPRECIO == 0) GLO.PRECIO = DCT.VALPRECIO;
        window.setEnabled(priceGroup_, DCT.ACTPRECIO != 0 && GLO.PRECIO == 0);
        return true;
    }

    int customerCodeEntered() override {
        window.hide(buttons_);
        window.enable(warehouse_);
        if (DCT.ACTCLIENTE == 0) {
            if (started_ && !noCustomer()) return level::Benign;
            started_ = true;
            return afterSave();
        }
        started_ = true;
        if (!startNewDocument()) {
            PostClose();
            return level::Notify;
        }
        if (DCT.ACTCLIENTE == 1 && !clipped(DCT.VALCLIENTE.str()).empty()) {
            GLO.CODIGO = clipped(DCT.VALCLIENTE.str());
            if (readCustomer(GLO.CODIGO.str())) {
                loadCustomer(Origin::Preassigned);
            } else {
                ui::Message("Erro al leer el cliente preasignado. Error :" + rt::errorText(), "Mensaje de Advertencia",
                            rt::Icon::Information);
                GLO.CODIGO = "";
            }
            Reset(true);
        }
        return level::Benign;
    }

    // After a stored document (and the first one of a user with a fixed customer).
    int afterSave() {
        panel_.turn(false, info_);
        SGLO.VatReduction = 0;
        SGLO.VatReductionPercent = 0;
        if (DCT.ACTCLIENTE != 0) return selectAndStop(code_);
        if (!startNewDocument()) {
            PostClose();
            return level::Notify;
        }
        if (DCT.ACTVENDEDOR != 0) return selectAndStop(salesperson_);
        if (DCT.ACTPRECIO != 0 && GLO.PRECIO == 0) {
            window.enable(priceGroup_);
            return selectAndStop(priceGroup_);
        }
        window.disable(priceGroup_);
        if (DCT.ACTDEPOSITO != 0) return selectAndStop(warehouse_);
        customerSettled_ = headerSettled_ = true;
        window.enable(insert_);
        Select(list_);
        return level::Notify;
    }

    // --- the customer ------------------------------------------------------------------

    void showCasual(bool on) {
        casual_ = on;
        for (int c : {casualNameEntry_, addressPrompt_, address_, address2_, phonesPrompt_, phones_})
            window.setVisible(c, on);
        window.setVisible(rifGroup_, on && idFiscal());
        window.setVisible(salespersonName_, !(on && idFiscal()));
    }

    std::int32_t customerPriceLevel(Origin from) const override {
        return from == Origin::Added || DCT.ACTPRECIO != 0 ? PRO.PRECIO : DCT.VALPRECIO;
    }
    bool priceLevelFree() const override { return DCT.ACTPRECIO != 0; }
    bool salespersonFree() const override { return DCT.ACTVENDEDOR != 0; }
    rt::Icon customerAlertIcon() const override { return rt::Icon::Information; }

    // A customer whose name begins with "?" is a casual buyer: his data is typed on the document.
    bool customerTaken() override {
        SGLO.NOMBRECLIENTE = PRO.NOMBRE.get();
        autoInsertDone_ = false;
        const bool casual = casualName(PRO.NOMBRE.get());
        if (casual) {
            CPD.NOMBRE = "";
            CPD.DIRECCION = "";
            CPD.DIRECCION2 = "";
            CPD.TELEFCLIEV = "";
        }
        showCasual(casual);
        return casual;
    }

    // The customer in PRO: loaded and the focus on (the casual name or the
    // salesperson), or, when none was chosen, the code emptied.
    int chosen(bool found, Origin from) {
        if (!found) {
            GLO.CODIGO = "";
            Reset(true);
            return selectAndStop(code_);
        }
        loadCustomer(from);
        return selectAndStop(casual_ ? casualNameEntry_ : salesperson_);
    }

    int customerTyped(const std::string& code) override { return chosen(LookupCustomer(code, false), Origin::Code); }
    int customerListed(bool completed) override {
        return chosen(completed && readCustomer(GLO.CODIGO.str()), Origin::List);
    }

    // The add button (the form by DCT:CARGACLIRAP), Insert and Ctrl+Insert (the complete form).
    int addCustomer(bool complete) {
        Update();
        const std::string typed = clipped(GLO.CODIGO.str());
        if (typed.empty() || window.focus() == code_) {
            GLO.CODIGO = "";
            CPD.NOMBRE = "";
            CPD.RIF = "";
            CPD.NIT = "";
            CPD.DIRECCION = "";
            CPD.DIRECCION2 = "";
            CPD.TELEFCLIEV = "";
            SGLO.LIMITECRE = Decimal(0);
            SGLO.SALDOCLI = Decimal(0);
        }
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = typed;
        ui::GlobalRequest = ui::InsertRecord;
        if (complete || DCT.CARGACLIRAP == 0)
            Clientes_Frm();
        else if (DCT.CARGACLIRAP == 1)
            ClientesEXPRESS_Frm();
        else
            return selectAndStop(code_);
        return chosen(ui::GlobalResponse == ui::RequestCompleted && readCustomer(GLO.CODIGO.str()), Origin::Added);
    }

    // The casual buyer's data is complete: on to the salesperson.
    int casualDone() {
        Update();
        if (clipped(CPD.RIF.get()).empty() && idFiscal())
            return refuse("No se ha indicado el indentificador fiscal.", rif_);
        if (clipped(CPD.DIRECCION.get()).empty()) return refuse("No se ha indicado la dirección fiscal.", address_);
        showCasual(false);
        window.setVisible(salespersonName_, true);
        customerSettled_ = true;
        return selectAndStop(salesperson_);
    }

    // A casual buyer needs name, fiscal id and address before the header goes on.
    int casualRefusal(bool address) {
        if (!casual_) return 0;
        if (clipped(CPD.NOMBRE.get()).empty())
            return refuse("No se ha indicado el nombre del cliente.", casualNameEntry_);
        if (idFiscal() && clipped(CPD.RIF.get()).empty())
            return refuse("No se ha indicado el indentificador fiscal.", casualNameEntry_);
        if (address && clipped(CPD.DIRECCION.get()).empty())
            return refuse("No se ha indicado la dirección fiscal.", address_);
        return 0;
    }

    int salespersonSelected() {
        if (noCustomer()) return selectAndStop(code_);
        if (int rc = casualRefusal(true)) return rc;
        const Mode m = currentMode();
        if ((m == Mode::Invoice || m == Mode::DeliveryNote) && GLO.ADVERTIRVENTAFACVENCIDAS == 1 && !casual_ &&
            overdueChecked_ != GLO.CODIGO.str()) {
            overdueChecked_ = GLO.CODIGO.str();
            if (!overdueCustomerAllowed(GLO.CODIGO.str(), DCT.FECHAPROCESO ? DCT.FECHAPROCESO : rt::today())) {
                GLO.CODIGO = "";
                overdueChecked_.clear();
                Reset(true);
                return selectAndStop(code_);
            }
        }
        autoInsertDone_ = false;
        window.setEnabled(priceGroup_, DCT.ACTPRECIO != 0 && GLO.PRECIO == 0);
        return level::Benign;
    }

    int priceSelected() {
        autoInsertDone_ = false;
        if (int rc = casualRefusal(false)) return rc;
        if (noCustomer()) return selectAndStop(code_);
        if (clipped(CPD.CODVEN.get()).empty()) return selectAndStop(salesperson_);
        return level::Benign;
    }

    int warehouseSelected() {
        if (noCustomer()) return selectAndStop(code_);
        if (int rc = casualRefusal(true)) return rc;
        if ((DCT.ACTCLIENTE != 0 || DCT.ACTVENDEDOR != 0) && clipped(CPD.CODVEN.get()).empty())
            return selectAndStop(salesperson_);
        return level::Benign;
    }

    // --- look-ups ------------------------------------------------------------------------

    int salespersonRefused(bool button) override {
        if (button && noCustomer()) return refuse("No ha indicado el código del cliente.", code_);
        return button ? casualRefusal(true) : 0;
    }

    int warehouseRefused(bool button) override {
        if (button && noCustomer()) return refuse("No ha indicado el código del cliente.", code_);
        if (button && clipped(CPD.CODVEN.get()).empty())
            return refuse("No ha indicado el código del vendedor.", salesperson_);
        return button ? casualRefusal(false) : 0;
    }

    // The salesperson list starts on the code typed.
    std::string pickSalesperson() override {
        SGLO.CODVENDEDOR = clipped(CPD.CODVEN.get());
        return pick(SeleccVendedoresDet) ? clipped(SGLO.CODVENDEDOR.str()) : "";
    }

    int lookUpClaim(bool button) {
        Update();
        if (button && noCustomer()) return refuse("No ha indicado el código del cliente.", code_);
        if (button)
            if (int rc = casualRefusal(true)) return rc;
        const std::string claim = clipped(CPD.NROSINIESTRO.get());
        if (!button && claim.empty()) return redisplay();
        if (!button) {
            VEHODCH.buffer().clear();
            VEHH.NROSINIESTRO = claim;
            if (VEHODCH.file().get(VEHH.KEYVEHSH03) == 0) return redisplay();
        }
        if (pick(Seleccionar_Siniestro_Brw))
            CPD.NROSINIESTRO = VEHH.NROSINIESTRO.get();
        else if (!button) {
            Reset(true);
            return selectAndStop(claim_);
        }
        return redisplay();
    }

    // --- the lines ------------------------------------------------------------------------

    std::string automaticServiceCode() const override { return clipped(PAR.CODPRO.get()); }
    bool vatByRate() const override { return true; }
    void showTotals(const LineTotals& t) override {
        products_ = t.products;
        services_ = t.services;
        discount_ = t.discount;
        surcharge_ = t.surcharge;
        tax_[0] = t.taxA;
        tax_[1] = t.taxB;
        tax_[2] = t.taxC;
        tax_[3] = t.tax2;
        tax_[4] = t.tax3;
        docTotal_ = t.gross + t.taxA + t.taxB + t.taxC + t.tax2 + t.tax3;
        count_ = Decimal(t.lines);
        missingSerials_ = Decimal(t.missingSerials);
        fromNotes_ = Decimal(t.fromDeliveryNote);
        withoutPrice_ = Decimal(t.withoutPrice);
        baseA_ = t.baseA;
        GLO.CONTADOR = t.lines;
        window.setVisible(counts_[0], t.missingSerials != 0);
        window.setVisible(counts_[1], t.fromDeliveryNote != 0);
        window.setVisible(counts_[2], t.withoutPrice != 0);
        rateErrorText_ = t.unmatchedRate ? unmatchedRateText(t) : "";
        window.setVisible(rateError_, t.unmatchedRate != 0);
    }

    void enteringLines() override {
        window.unhide(buttons_);
        window.hide(keyHelp_);
    }

    int linesEntered() override {
        headerSettled_ = true;
        window.hide(receivables_);
        window.setVisible(invoices_, currentMode() == Mode::Invoice && DCT.FACFAC != 1);
        if (autoInsertDone_) return level::Benign;
        autoInsertDone_ = true;
        if (!clipped(CPD.NROSINIESTRO.get()).empty()) {
            loadClaimLines();
            brw_->ResetFromBottom();
            refreshTotals();
            Reset(true);
            return level::Notify;
        }
        return press(insert_);
    }

    void lineDeleted() override { autoInsertDone_ = true; }

    // --- totalling ------------------------------------------------------------------------

    void totalling() override { window.hide(keyHelp_); }
    bool warnsOfStock(Mode m) const override { return m == Mode::Invoice || m == Mode::DeliveryNote; }
    void beforeTotals() override { automaticServiceWarnings(); }
    void handingOver(bool deliveryNote) override {
        if (deliveryNote) return;
        SGLO.TOTALVENTA = Decimal(0);
        SGLO.NUMEROVENTA = "";
        SGLO.CLIENTEVENTA = "";
    }
    // assign(1, ...) rather than = "0": GCC 12 warns falsely of overlapping copies there.
    void totalsWindowClosed() override { lines::ShortTotalsSwap.assign(1, '0'); }

    void automaticServiceWarnings() {
        if (clipped(PAR.CODPRO.get()).empty() || PAR.CODPROALE != 1) return;
        if (totals_.automaticService == 0)
            ui::Message("Advertencia: no a agregado el servicio automático.", "Mensaje de advertencia",
                        rt::Icon::Information);
        else if (totals_.automaticService > 1)
            ui::Message("Advertencia: se agrago el servicio automático mas de una vez.", "Mensaje de advertencia",
                        rt::Icon::Information);
    }

    // The header amounts for the totals window, on `base`.
    void prepareHeader(bool onGross) override {
        LineTotals t = totals_;
        t.tax1 = t.taxA + t.taxB + t.taxC;  // every rate counts in the header's VAT
        prepareHeaderTotals(t, onGross ? t.gross : t.baseA, DCT.FECHAPROCESO);
        SGLO.GRABO = 0;
    }

    int stored(const std::string&) override {
        noteOpenDocument("");
        if (GLO.IMPFISCAL == 1 && currentMode() == Mode::Invoice) {
            if (!clipped(SGLO.CONTROLPARAFISCAL.str()).empty()) fiscalprint::sendToFiscalPrinter();
            notifySaleOverMaximum(SGLO.TOTALVENTA.get(), SGLO.NUMEROVENTA.str(), SGLO.CLIENTEVENTA.str());
        }
        if (DCT.MUESTRARESUMEN == 1) MuestraResumen();
        return afterSave();
    }

    int heldEnds(Held how) override {
        switch (how) {
        case Held::Empty:
        case Held::WithoutAmount: return selectAndStop(code_);
        case Held::Stored: noteOpenDocument(""); return afterSave();
        case Held::NotStored:
            refreshTotals();
            Reset(true);
            return selectAndStop(list_);
        }
        return level::Notify;
    }

    void documentClosed() override { noteOpenDocument(""); }
    int newDocumentField() override { return selectAndStop(DCT.ACTCLIENTE == 0 ? list_ : code_); }

    CurrencyAmounts currencyAmounts() const override {
        return {products_, services_, tax_[0], tax_[3], tax_[4], discount_, docTotal_};
    }

    // --- imports ------------------------------------------------------------------------------

    int importRefused(Source kind) override {
        if (kind != Source::Invoice || !noCustomer()) return 0;
        ui::Message("No ha indicado el código del Cliente.", "Mensaje de Advertencia", rt::Icon::Information);
        return selectAndStop(code_);
    }
    bool takesImportedHeader() const override { return !headerSettled_; }
    void importedCustomer() override {
        readCustomer(GLO.CODIGO.str());
        showCasual(false);
    }
    int imported(Source kind, const EarlierDocument& chosen) override {
        if (chosen.control.empty())
            return selectAndStop(noCustomer() && (!chosen.declined || kind == Source::Invoice) ? code_ : list_);
        refreshTotals();
        Reset(true);
        return selectAndStop(list_);
    }

    // --- the product panel ------------------------------------------------------------------

    // The highlighted line's product code, "" without lines.
    std::string highlightedProduct() {
        if (brw_->Records() == 0 || !brw_->UpdateBuffer()) return "";
        return clipped(DET.CODPRO.get());
    }
    void showHighlightedProduct() { panel_.show(highlightedProduct()); }

    int toggleInfo() {
        const std::string product = highlightedProduct();
        if (product.empty()) return selectAndStop(list_);
        if (!panel_.on()) panel_.show(product);
        panel_.turn(!panel_.on(), info_);
        return selectAndStop(list_);
    }

    void leaving() override { leaving_ = true; }

    // controls
    int regimeText_ = 0, locator_ = 0, automatic_ = 0, head_ = 0;
    ProductPanel panel_;
    int addCustomer_ = 0, casualNameEntry_ = 0, rifGroup_ = 0, rif_ = 0, addressPrompt_ = 0, address_ = 0;
    int address2_ = 0, phonesPrompt_ = 0, phones_ = 0, claim_ = 0, claimList_ = 0;
    int counts_[3] = {};
    int taxNames_[3] = {}, tax2Name_ = 0, tax2_ = 0, tax3Name_ = 0, tax3_ = 0, rateError_ = 0;
    int orders_ = 0, deliveryNotes_ = 0, invoices_ = 0, buttons_ = 0, info_ = 0;
    bool receivablesRight_ = false;
    // shown values
    std::string regime_, locatorText_, rateErrorText_;
    std::string taxTitle_[3];
    Decimal discount_, surcharge_, tax_[5], docTotal_, count_, baseA_;
    Decimal missingSerials_, fromNotes_, withoutPrice_;
    // state
    bool leaving_ = false, headerSettled_ = false;
    bool autoInsertDone_ = false, casual_ = false;
};

}  // namespace

void FacturacionconINFO_Form() {
    const DocumentWindowFiles files;
    const SaveFiles saves;
    DocumentWindow w;
    w.Run();
}

}  // namespace clinora::sales::document
