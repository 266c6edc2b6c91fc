// The accounting accounts of parties, services and the first classification
// level: one list and one form, described per file.
#include <optional>
#include <string>
#include <vector>

#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/parties/party_form.hpp"
#include "core/forms/parties/starting_records.hpp"
#include "core/forms/parties/table_list.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "posting/globals.hpp"
#include "posting/posting.hpp"

namespace clinora::posting {

using core::GLO;

namespace {

struct AccountEntry {
    std::string prompt;
    int field = 0;
    std::string tip, status = {};  // status: its message on the status line
};

struct AccountFormDef {
    std::string procedure, title;
    const core::FileHandle* file = nullptr;
    std::string codeLabel;
    int codeField = 0, nameField = 0;
    std::vector<AccountEntry> accounts;
    // The second account is the counterparty, offered when the first asks for one.
    bool counterparty = false;
};

// Runs the package's check on `account` (when linked and not blank): false
// when it refused it.
bool accountAccepted(const std::string& account, bool asksCounterparty) {
    core::loadAccountingFolders();
    if (!core::linkedToAccounting() || rt::blank(account)) return true;
    PGLO.ERR = 0;
    if (asksCounterparty) PGLO.OKTER = 0;
    PGLO.CUENTA = std::string(rt::clip(account));
    accountingLink().checkAccount();
    return PGLO.ERR == 0;
}

// The package's lookup: the chosen account, or none when not linked or left.
std::optional<std::string> lookedUpAccount(bool asksCounterparty) {
    core::loadAccountingFolders();
    if (!core::linkedToAccounting()) return std::nullopt;
    PGLO.ERR = 0;
    PGLO.CUENTA = "";
    if (asksCounterparty) PGLO.OKTER = 0;
    accountingLink().lookupAccount();
    if (PGLO.ERR != 0) return std::nullopt;
    return PGLO.CUENTA.str();
}

class AccountForm : public ui::FormWindow {
public:
    explicit AccountForm(const AccountFormDef& d) : FormWindow(d.procedure, d.file->access()), def_(d) {
        ui::Window& w = window;
        data::Record& rec = d.file->buffer();
        w.props().title = d.title;
        const int who = w.group("?Datos", "", 0).id();
        w.prompt("?Prompt:Codigo", d.codeLabel, who);
        w.string("?Codigo", who).use(ui::bindField(rec, d.codeField));
        w.prompt("?Prompt:Nombre", "Descripción:", who);
        w.string("?Nombre", who).use(ui::bindField(rec, d.nameField));
        const int box = w.group("?Cuentas", "", 0).id();
        for (std::size_t i = 0; i < d.accounts.size(); ++i) {
            const AccountEntry& a = d.accounts[i];
            const std::string& name = rec.def().fields.at(std::size_t(a.field - 1)).name;
            w.prompt("?Prompt:" + name, a.prompt, box);
            const int e =
                w.entry("?" + name, "@s22", box).use(ui::bindField(rec, a.field)).tip(a.tip).statusText(a.status).id();
            const std::string lookup = !d.counterparty ? "?Buscar:" + name : i == 0 ? "?BUSCACUENTA" : "?BUSCATERCERO";
            const int b = w.button(lookup, "").image("buscar.ico").tip("Buscar cuenta").id();
            w.ref(e).alert(ui::key::F2);
            BindField(e, a.field);
            entries_.push_back(e);
            lookups_.push_back(b);
        }
        ok_ = OkControl = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Salir").id();
        // The arrows are the form's own: they walk the accounts, not every control.
        ArrowsAsTab = false;
        for (int c : entries_) w.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::DOWN);
        // Shift+Tab leaves only the forms without a counterparty; in a party's
        // form it goes back as it does anywhere.
        if (!d.counterparty) w.ref(entries_.front()).alert(ui::key::SHIFT_TAB);
        for (int c : {ok_, CancelControl}) w.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::DOWN);
        InsertAllowed = DeleteAllowed = false;
    }

    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        window.props().title = Request == ui::ViewRecord ? "Ver registro" : def_.title;
        if (def_.counterparty) offerCounterparty(Request == ui::ChangeRecord, false);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (f == entries_[i] && Request == ui::ChangeRecord && !AcceptingAll()) {
                Update();
                const bool first = def_.counterparty && i == 0;
                if (!accountAccepted(text(i), first)) return Select(entries_[i]), ui::level::Notify;
                if (first) offerCounterparty(PGLO.OKTER == 1, true);
                break;
            }
            if (f == lookups_[i]) return lookup(i), ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

    int TakeSelected() override {
        if (Field() == ok_ && def_.counterparty && Request == ui::ChangeRecord) {
            Update();
            if (PGLO.OKTER == 1 && !rt::blank(text(0)) && rt::blank(text(1)))
                ui::Warn("No se ha indicado el tercero, a la cuenta especificada.");
        }
        return FormWindow::TakeSelected();
    }

    // Back from the first account leaves the form; Esc and Up go back an
    // account, Down on to the next or to "&Aceptar"; on the buttons Esc and Up
    // go back to the last account and Down to the other button.
    int TakeAlertKey() override {
        const int k = KeyCode(), f = Field();
        const bool back = k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (f != entries_[i]) continue;
            if (k == ui::key::F2) return lookup(i), ui::level::Notify;
            if (back && i == 0) {
                SetResponse(ui::RequestCancelled);
                PostClose();
                return ui::level::Notify;
            }
            if (back || k == ui::key::DOWN) return window.moveOn(k == ui::key::DOWN ? +1 : -1), ui::level::Notify;
        }
        if (f == ok_ || f == CancelControl) {
            if (k == ui::key::DOWN) return Select(f == ok_ ? CancelControl : ok_), ui::level::Notify;
            for (auto it = entries_.rbegin(); back && it != entries_.rend(); ++it)
                if (window.focusable(*it)) return Select(*it), ui::level::Notify;
        }
        return FormWindow::TakeAlertKey();
    }

private:
    std::string text(std::size_t i) const {
        const data::Record& rec = def_.file->buffer();
        return rec.text(def_.accounts[i].field);
    }

    void offerCounterparty(bool on, bool move) {
        for (int c : {entries_[1], lookups_[1]}) on ? window.enable(c) : window.disable(c);
        if (move) Select(on ? entries_[1] : ok_);
    }

    void lookup(std::size_t i) {
        if (Request != ui::ChangeRecord) return;
        const bool first = def_.counterparty && i == 0;
        const auto chosen = lookedUpAccount(first);
        if (!chosen) {
            if (core::linkedToAccounting()) Select(lookups_[i]);
            return;
        }
        data::Record& rec = def_.file->buffer();
        rec.setText(def_.accounts[i].field, *chosen);
        window.display();
        if (first)
            offerCounterparty(PGLO.OKTER == 1, true);
        else if (!def_.counterparty && PGLO.OKTER == 1)
            Select(entries_[i]);
    }

    const AccountFormDef& def_;
    std::vector<int> entries_, lookups_;
    int ok_ = 0;
};

int runForm(const AccountFormDef& d) {
    // Only the two account fields change: no key, so no relation to keep.
    d.file->access().Open();
    int response = 0;
    {
        AccountForm w(d);
        response = w.Run();
    }
    d.file->access().Close();
    return response;
}

using PCF = core::PROCLIML_Record::F;
using VF = core::VENDEDORES_Record::F;
using SF = core::SERVIDORES_Record::F;
using IF = core::INVENTML_Record::F;
using DF = core::DEPARTML_Record::F;

const char* const kAccountTip = "Numero Cuenta Contable";
// The sales and purchases accounts all share the first one's message.
const char* const kSalesStatus = "Cuenta ventas Contado";

AccountFormDef partyForm(const char* procedure, const char* title, const core::FileHandle& file, const char* label,
                         int code, int name, int account, int counterparty) {
    return {procedure,
            title,
            &file,
            label,
            code,
            name,
            {{"Cuenta Contable:", account, kAccountTip},
             {"Cuenta Tercero:", counterparty, "Numero Cuenta Contable Tercero"}},
            true};
}

void Clientes_Frm_Consolida() {
    static const AccountFormDef d = partyForm("Clientes_Frm_Consolida", "Asignación contable cliente", core::PROCLIML,
                                              "Cliente:", PCF::CODIGO, PCF::NOMBRE, PCF::CUENTACON, PCF::CUENTATER);
    runForm(d);
}
void Proveedores_Frm_Consolida() {
    static const AccountFormDef d =
        partyForm("Proveedores_Frm_Consolida", "Asignación contable proveedor", core::PROCLIML,
                  "Proveedor:", PCF::CODIGO, PCF::NOMBRE, PCF::CUENTACON, PCF::CUENTATER);
    runForm(d);
}
void Vendedores_Frm_Consolida() {
    static const AccountFormDef d =
        partyForm("Vendedores_Frm_Consolida", "Asignación contable proveedor", core::VENDEDORES,
                  "Proveedor:", VF::CODVEN, VF::NOMBRE, VF::CUENTACON, VF::CUENTATER);
    runForm(d);
}
void Servidores_Frm_Consolida() {
    static const AccountFormDef d =
        partyForm("Servidores_Frm_Consolida", "Asignación contable servidor", core::SERVIDORES, "Servidor:", SF::CODSER,
                  SF::NOMBRE, SF::CUENTACON, SF::CUENTATER);
    runForm(d);
}
void Servicios_Frm_Consolida() {
    // The service's department is what the form shows under "Servicio:".
    static const AccountFormDef d{"Servicios_Frm_Consolida",
                                  "Asignación contable servicio",
                                  &core::INVENTML,
                                  "Servicio:",
                                  IF::CODIGO,
                                  IF::DESCRIP1,
                                  {{"Cuenta ventas contado:", IF::CUENTAVENTACON, kAccountTip, kSalesStatus},
                                   {"Cuenta ventas crédito:", IF::CUENTAVENTACRE, kAccountTip, kSalesStatus},
                                   {"Cuenta compras:", IF::CUENTACOMPRACON, kAccountTip, kSalesStatus}}};
    runForm(d);
}
void Categoria1consolidar_Frm() {
    static const AccountFormDef d{"Categoria1consolidar_Frm",
                                  "Asignación contable servicio",
                                  &core::DEPARTML,
                                  "Código:",
                                  DF::CODIGO,
                                  DF::NOMBRE,
                                  {{"Cuenta ventas contado:", DF::CUENTAVENTACON, kAccountTip, kSalesStatus},
                                   {"Cuenta ventas crédito:", DF::CUENTAVENTACRE, kAccountTip, kSalesStatus},
                                   {"Cuenta compras:", DF::CUENTACOMPRACON, kAccountTip, kSalesStatus},
                                   {"Cuenta real inventario:", DF::CTAINVREAL, "Cuenta real de inventario"}}};
    runForm(d);
}

struct ListDef {
    const char* procedure;
    const char* title;
    const core::FileHandle* file;
    int codeKey, nameKey;
    std::vector<core::parties::TableColumn> columns;
    const char* codeTip;
    const char* nameTip;
    void (*form)();
    std::vector<std::function<std::string()>> ranges = {};
    std::function<bool()> filter = {};
    bool calculators = false;  // Ctrl+Shift+C and Ctrl+Shift+F start them
};

// The list's two orders, its locator and the change it offers. Opening it
// seeds the starting parties and salesperson the customer lists expect, and reads
// the accounting folders.
void runList(const ListDef& l, bool seedParties, bool seedSalesperson) {
    if (seedParties || seedSalesperson) {
        for (const core::FileHandle* h : {&core::PARAMEML, &core::PROCLIML, &core::ZONAS, &core::VENDEDORES})
            h->file().openOrCreate();
        if (seedParties) core::parties::seedStartingParties();
        if (seedSalesperson) core::parties::seedStartingSalesperson();
        for (const core::FileHandle* h : {&core::PARAMEML, &core::PROCLIML, &core::ZONAS, &core::VENDEDORES})
            h->file().close();
    }
    core::loadAccountingFolders();
    core::parties::TableListDef d;
    d.procedure = l.procedure;
    d.title = l.title;
    d.tabCaption = "Por &Código";
    d.file = l.file;
    d.key = l.codeKey;
    d.ranges = l.ranges;
    d.filter = l.filter;
    d.columns = l.columns;
    d.locator = ui::LocatorKind::Entry;
    d.locatorPrompt = "&Localizar:";
    d.locatorPicture = "@s40";
    d.locatorTip = l.codeTip;
    d.select = {};
    d.change = {"&Modificar", "Modificar el registro"};
    d.close = {"&Salir"};
    d.form = l.form;
    d.moreTabs = {{"Por &Descripción", l.nameKey}};
    d.relations = false;
    d.calculator = d.pad = l.calculators;
    core::parties::runTableList(d);
}

std::function<std::string()> registerType() {
    return [] { return std::to_string(int(GLO.TIPREG)); };
}

bool notReserved() { return rt::clip(core::PRO.CODIGO.get()) != core::parties::kReservedCode; }

ListDef partiesList(const char* procedure, const char* title, void (*form)()) {
    return {procedure,
            title,
            &core::PROCLIML,
            core::PRO.KEYPRO01,
            core::PRO.KEYPRO02,
            {{"Código", "@s15", PCF::CODIGO},
             {"Descripción", "@s40", PCF::NOMBRE},
             {"Cuenta Contable", "@s22", PCF::CUENTACON},
             {"Cuenta Tercero", "@s22", PCF::CUENTATER}},
            "Permite localizar clientes por código.",
            "Permite localizar clientes por descripción.",
            form,
            {registerType()},
            &notReserved};
}

}  // namespace

void CLIENTES_CONSOLIDA() {
    ListDef l = partiesList("Clientes_Consolida", "Cuentas contables y terceros - Clientes", &Clientes_Frm_Consolida);
    l.calculators = true;
    runList(l, true, false);
}

void PROVEEDORES_CONSOLIDA() {
    runList(
        partiesList("Proveedores_Consolida", "Cuentas contables y terceros - Proveedores", &Proveedores_Frm_Consolida),
        true, false);
}

void VENDEDORES_CONSOLIDA() {
    runList({"Vendedores_Consolida",
             "Cuentas contables y terceros - Vendedores - Cobradores",
             &core::VENDEDORES,
             core::VEN.KEYVEN01,
             core::VEN.KEYVEN02,
             {{"Código", "@s15", VF::CODVEN},
              {"Descripción", "@s40", VF::NOMBRE},
              {"Cuenta Contable", "@s22", VF::CUENTACON},
              {"Cuenta Tercero", "@s22", VF::CUENTATER}},
             "Permite localizar vendedores por código.",
             "Permite localizar vendedores por descripción.",
             &Vendedores_Frm_Consolida},
            false, true);
}

void SERVIDORES_CONSOLIDA() {
    runList({"Servidores_Consolida",
             "Cuentas contables y terceros - Servidores",
             &core::SERVIDORES,
             core::SVD.KEYSVD01,
             core::SVD.KEYSVD02,
             {{"Código", "@s15", SF::CODSER},
              {"Descripción", "@s40", SF::NOMBRE},
              {"Cuenta Contable", "@s22", SF::CUENTACON},
              {"Cuenta Tercero", "@s22", SF::CUENTATER}},
             "Indique el código del servidor a buscar.",
             "Indique la descripción del servidor a buscar.",
             &Servidores_Frm_Consolida},
            false, false);
}

void SERVICIOS_CONSOLIDA() {
    runList({"Servicios_Consolida",
             "Cuentas contables y centros de costo - Servicios",
             &core::INVENTML,
             core::INV.KEYINV01,
             core::INV.KEYINV02,
             {{"Código", "@s15", IF::CODPRO},
              {"Descripción", "@s40", IF::DESCRIP1},
              {"Venta Contado", "@s22", IF::CUENTAVENTACON},
              {"Venta Crédito", "@s22", IF::CUENTAVENTACRE},
              {"Compra", "@s22", IF::CUENTACOMPRACON}},
             "Permite localizar clientes por código.",
             "Permite localizar clientes por descripción.",
             &Servicios_Frm_Consolida,
             {},
             [] { return core::INV.TIPINV == 1; },
             true},
            true, false);
}

void CATEGORIA1CONSOLIDAR_BRW() {
    runList({"Categoria1consolidar_Brw",
             "Cuentas contables Categoria",
             &core::DEPARTML,
             core::DEP.KEYDEP01,
             core::DEP.KEYDEP02,
             {{"Código", "@s15", DF::CODIGO},
              {"Nombre", "@s40", DF::NOMBRE},
              {"Cuenta ventas", "@s22", DF::CUENTAVENTACON},
              {"Cuenta Crédito", "@s22", DF::CUENTAVENTACRE}},
             "Permite localizar clientes por código.",
             "Permite localizar clientes por descripción.",
             &Categoria1consolidar_Frm},
            false, false);
}

}  // namespace clinora::posting
