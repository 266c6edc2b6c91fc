// The windows the inventory definitions call: the transactions options that
// fill the work file, the period's stock movement, the dates alone, the
// label count, the serial number and the product-detail question.
#include <utility>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/inventory_reports/inventory_reports.hpp"
#include "reports/script/pick_lists.hpp"
#include "reports/script/prompt_frame.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

namespace {

using core::GLO;

// Document type codes separated by bars. There are ten codes for fifteen checks because some
// codes, such as N/E and FAC, stand for both a purchase and a sale.
constexpr const char* kAllTypes = "PED|N/E|FAC|DEVxFAC|PRE|PEDxCLI|TRA|CAR|DES|AJU";

// Opening values of the transactions variables, shared by both fill windows.
void openTransactionVariables() {
    // Called from the constructors of both windows, so values chosen for an earlier report are
    // replaced before the controls are shown. The serials flag starts at 0, in step with the
    // unticked check of the transactions options.
    ReportGlobals& g = reportGlobals();
    g.Transac = std::string("|") + kAllTypes + "|";
    g.TranProv = g.TranCli = 1;
    g.ConSeriales = 0;
}

// A code typed into an options window: read from its file or, when it is
// not there, chosen from the pick list, the choice replacing it. False when
// the list was left without a choice.
template <class Read>
bool onFileOrPicked(std::string& code, Read read, std::string (*pick)()) {
    // Trailing blanks are removed for the lookup only; a code that is on file stays as the user
    // typed it. When the list is left without a choice the code is also untouched, so the user can
    // correct it.
    if (read(std::string(rt::clip(code)))) return true;
    const std::string chosen = pick();
    if (chosen.empty()) return false;
    code = chosen;
    read(chosen);  // the names shown beside it come from the record
    return true;
}
// Like the readers below, it puts the code in the key field, reads by key and answers whether the
// record was found. On success the record stays in the global buffer, and callers take the name to
// display from there straight afterwards.
bool readDepartment(const std::string& c) {
    core::DEP.CODIGO = c;
    return core::DEPARTML.file().get(core::DEP.KEYDEP01) == 0;
}
bool readProduct(const std::string& c) {
    core::INV.CODPRO = c;
    return core::INVENTML.file().get(core::INV.KEYINV01) == 0;
}
bool readWarehouse(const std::string& c) {
    core::ALM.CODIGO = c;
    return core::ALMACEN.file().get(core::ALM.KEYALM01) == 0;
}
// Sets the code alone and reads by KEYPRO03, with no register kind, so the same reader serves the
// customer field and the supplier field.
bool readParty(const std::string& c) {
    core::PRO.CODIGO = c;
    return core::PROCLIML.file().get(core::PRO.KEYPRO03) == 0;
}
bool readGroup(const std::string& c) {
    core::GRU.GRUPOINV = c;
    return core::GRUPOS.file().get(core::GRU.KEYGRU01) == 0;
}
bool readLine(const std::string& c) {
    core::LIN.LINEAINV = c;
    return core::LINEAS.file().get(core::LIN.KEYLIN01) == 0;
}
// Gives an empty text when the product was not found, so that whatever the INV buffer still holds
// is not shown as its name. Must be called before another product is read.
std::string productName(bool found) { return found ? std::string(rt::utf8Left(core::INV.DESCRIP1.get(), 40)) : ""; }

// Adds nothing to the date range but its titles and buttons. It fills no work file, unlike the two
// windows that follow the same pattern.
class DatesOnly : public RangePrompt {
public:
    DatesOnly() : RangePrompt("TranSFecHora", "Seleccionar Opciones", "Desde la fecha:", "Hasta la fecha:") {
        Buttons();
    }
};

// Asks for the dates and whether idle products are wanted, then fills the transactions work file
// for the current period when accepted.
class PeriodMovement : public RangePrompt {
public:
    PeriodMovement()
        : RangePrompt("Opciones_Transa_177", "Movimiento de inventario periodo actual",
                      "Fecha Desde :", "Fecha Hasta :") {
        openTransactionVariables();
        idle_ =
            window.check("?LOC:PRODSINMOVIMIENTO", "Incluir productos sin movimiento").values("1", "0").use(idleValue_);
        Buttons();
    }
    // Stays at -1 until the window is accepted, which keeps "not filled" apart from a fill that
    // wrote 0 rows.
    int filled = -1;

private:
    void Opened() override {
        // The base opens first, so that the selection made here is the one that stands and the
        // cursor starts on the check.
        RangePrompt::Opened();
        Select(idle_);
    }
    void Accepted() override {
        // Everything not set here keeps its default, which means all departments, products,
        // parties, warehouses and types. The currentPeriod flag makes the fill use its own types
        // and no ranges.
        TransactionSelection s;
        s.from = GLO.FECHADESDE;
        s.to = GLO.FECHAHASTA;
        s.currentPeriod = true;
        s.idle = idleValue_ == 1;
        filled = FillInventoryTransactions(s);
        ReportGlobals& g = reportGlobals();
        // No department or product range applies to this listing, so values left by the other
        // options window are emptied and cannot appear as its limits.
        g.DEPDES.clear(), g.DEPHAS.clear(), g.PRODES.clear(), g.PROHAS.clear();
    }
    int idle_ = 0;
    std::uint8_t idleValue_ = 0;
};

// The selection of the transactions report: each "all" switch hides or
// disables what it stands for; "&Aceptar" fills the work file with it.
class TransactionOptions : public RangePrompt {
public:
    // NOLINTNEXTLINE(readability-function-size): the window's declaration
    TransactionOptions()
        : RangePrompt("Opciones_Transa_Inevntario", "Seleccionar Opciones", "Fecha Desde :", "Fecha Hasta :") {
        // The controls are bound to members of s_ and to report globals, so the user's entries
        // land there directly. The checks write to bytes, and Accepted turns those bytes into the
        // booleans of the selection.
        openTransactionVariables();
        ui::Window& w = window;
        allDep_ = w.check("?LOC:TODOSDEP", " Todos los registros de " + std::string(rt::clip(core::DCT.NOMCAT1.str())))
                      .values("1", "0")
                      .use(s_.allDepartmentsByte);
        depGroup_ = w.group("?DepGroup", "");
        w.prompt("?Prompt:DepDes", "Desde :", depGroup_);
        dep_[0] = w.entry("?LOC:DEPDES", "@s9", depGroup_).use(s_.sel.depFrom, 9);
        // The button is created right after its entry and in the same group, so hiding the group
        // takes both away together.
        depLookup_[0] = lookupButton(dep_[0], depGroup_);
        desc_[0] = w.string("?LOC:DESC1", depGroup_);
        w.prompt("?Prompt:DepHas", "Hasta :", depGroup_);
        dep_[1] = w.entry("?LOC:DEPHAS", "@s9", depGroup_).use(s_.sel.depTo, 9);
        depLookup_[1] = lookupButton(dep_[1], depGroup_);
        desc_[1] = w.string("?LOC:DESC2", depGroup_);
        allPro_ = w.check("?LOC:TODOSPROD", "Todos los Productos").values("1", "0").use(s_.allProductsByte);
        proGroup_ = w.group("?ProGroup", "");
        w.prompt("?Prompt:ProDes", "Desde :", proGroup_);
        pro_[0] = w.entry("?LOC:PRODES", "@s20", proGroup_).use(s_.sel.proFrom, 20);
        proLookup_[0] = lookupButton(pro_[0], proGroup_);
        desc_[2] = w.string("?LOC:DESC3", proGroup_);
        w.prompt("?Prompt:ProHas", "Hasta :", proGroup_);
        pro_[1] = w.entry("?LOC:PROHAS", "@s15", proGroup_).use(s_.sel.proTo, 20);
        proLookup_[1] = lookupButton(pro_[1], proGroup_);
        desc_[3] = w.string("?LOC:DESC4", proGroup_);
        allCli_ = w.check("?LOC:TODOSCLI", "Todos los Clientes").values("1", "0").use(s_.allCustomersByte);
        cliGroup_ = w.group("?CliGroup", "");
        w.prompt("?Prompt:CodCli", "Cliente:", cliGroup_);
        cli_ = w.entry("?LOC:CODCLI", "@s25", cliGroup_).use(s_.sel.customer, 25);
        cliLookup_ = lookupButton(cli_, cliGroup_);
        allPrv_ = w.check("?LOC:TODOSPROV", "Todos los Proveedores").values("1", "0").use(s_.allSuppliersByte);
        prvGroup_ = w.group("?PrvGroup", "");
        w.prompt("?Prompt:CodProv", "Proveedor:", prvGroup_);
        prv_ = w.entry("?LOC:CODPROV", "@s25", prvGroup_).use(s_.sel.supplier, 25);
        prvLookup_ = lookupButton(prv_, prvGroup_);
        serials_ = w.check("?LOC:CONSERIALES", " Con Seriales").values("1", "0").use(s_.serialsByte);
        allTypes_ = w.check("?LOC:TODASTRAN", " Todas las Transacciones").values("1", "0").use(s_.allTypesByte);
        w.check("?LOC:PRODSINMOVIMIENTO", "Productos sin movimiento").values("1", "0").use(s_.idleByte);
        typeGroup_ = w.group("?TypeGroup", "");
        // A column of kinds under each heading.
        w.string("?Heading:Compras", typeGroup_).text("Compras").hint(1, 1);
        w.string("?Heading:Ventas", typeGroup_).text("Ventas").hint(2, 1);
        w.string("?Heading:Inventario", typeGroup_).text("Inventario").hint(3, 1);
        // The order must match transactionTypes(), because a check is tied to its document type by
        // position alone. Repeated captions, such as the two delivery note entries, are told apart
        // by their column.
        static const char* captions[15] = {" Ordenes de Compra",
                                           " Notas de Entrega",
                                           " Compras",
                                           " Devoluciones por Compras",
                                           " Devoluciones Nota/Entrega",
                                           " Presupuesto",
                                           " Pedidos",
                                           " Notas de Entrega",
                                           " Ventas",
                                           " Devoluciones por Venta",
                                           " Devoluciones Nota/Entrega",
                                           " Traslados",
                                           " Descargos",
                                           " Cargos",
                                           " Ajustes"};
        for (int i = 0; i < 15; ++i) {
            // Indexes 0 to 4 go to column 1, 5 to 10 to column 2 and 11 to 14 to column 3. Rows
            // start at 2, under the heading: index 7 is in column 2 at row 7 - 5 + 2 = 4, and
            // index 11 opens column 3 at row 2.
            const int column = i < 5 ? 1 : i < 11 ? 2 : 3;
            const int row = i - (column == 1 ? 0 : column == 2 ? 5 : 11) + 2;
            w.check("?Tipo:" + std::to_string(i + 1), captions[i], typeGroup_)
                .values("1", "0")
                .use(s_.typeBytes[i])
                .hint(column, row);
        }
        allWh_ = w.check("?LOC:TODOSDEPO", " Todos los Almacenes").values("1", "0").use(s_.allWarehousesByte);
        whGroup_ = w.group("?WhGroup", "");
        w.prompt("?Prompt:Almacen", "Almacen :", whGroup_);
        // Every warehouse by code: choosing one makes it a range of one.
        std::vector<std::string> texts, codes;
        // The buffer is cleared first so the key starts blank and the walk begins at the lowest
        // warehouse code. The loop ends at the first nonzero result, and with no warehouses the
        // list is simply empty.
        data::RecordFile& warehouses = core::ALMACEN.file();
        core::ALMACEN.buffer().clear();
        if (warehouses.setKeyFrom(core::ALM.KEYALM01) == 0)
            while (warehouses.next() == 0) {
                const std::string code(rt::clip(core::ALM.CODIGO.get()));
                // Codes are cut and padded to 15 characters so that the names line up in a column.
                // The untouched code goes into the parallel list, which supplies the value stored
                // on a choice.
                texts.push_back(rt::padRight(rt::utf8Left(code, 15), 15) + "  " +
                                std::string(rt::utf8Left(rt::clip(core::ALM.NOMBRE.get()), 40)));
                codes.push_back(code);
            }
        warehouse_ = w.dropList("?LOC:ALMACEN", whGroup_).items(std::move(texts), codes).use(s_.warehouse, 15);
        whName_ = w.string("?LOC:DESCRI", whGroup_);
        // Bound straight to the global, so the detailed or summary mode keeps its last value
        // between openings, unlike the choices held in s_.
        int detail = w.option("?GLO:DETRES", "Opción").use(reportGlobals().DETRES);
        w.radio("?Detallado", " &Detallado", detail).value("1");
        w.radio("?Resumido", " &Resumido", detail).value("0");
        int kind = w.option("?LOC:PROD_SERV", "Movimientos de:").use(s_.servicesByte);
        w.radio("?Productos", "Productos", kind).value("0");
        w.radio("?Servicios", "Servicios", kind).value("1");
        Buttons();
        // Every "all" switch starts ticked, so the parts they govern must start hidden or disabled
        // to agree with them. Types and warehouses stay visible but disabled; the other four
        // groups are hidden.
        for (int g : {depGroup_, proGroup_, cliGroup_, prvGroup_}) w.hide(g);
        w.disable(typeGroup_);
        w.disable(whGroup_);
    }

    int TakeAccepted() override {
        // The switches are handled first, then the typed codes, then the look-up buttons. An early
        // return with Notify ends the handling of the event here, so a code that was refused never
        // reaches the base class.
        const int f = Field();
        ReportGlobals& g = reportGlobals();
        const auto show = [&](int group, std::uint8_t all) { all ? window.hide(group) : window.unhide(group); };
        if (f == allDep_) show(depGroup_, s_.allDepartmentsByte);
        if (f == allPro_) show(proGroup_, s_.allProductsByte);
        if (f == allCli_) show(cliGroup_, s_.allCustomersByte);
        if (f == allPrv_) show(prvGroup_, s_.allSuppliersByte);
        if (f == serials_) g.ConSeriales = s_.serialsByte;
        if (f == allTypes_) {
            // Ticking the switch restores the full list of codes, and unticking it empties the
            // global; the individual choices are kept in typeBytes and passed on by Accepted.
            s_.allTypesByte ? window.disable(typeGroup_) : window.enable(typeGroup_);
            g.Transac = s_.allTypesByte ? kAllTypes : "";
        }
        if (f == warehouse_) chooseWarehouse();
        if (f == allWh_) {
            // Ticking all warehouses sets the range to 01 through 99 and removes the name shown.
            // Unticking empties the range until a warehouse is chosen from the list.
            if (s_.allWarehousesByte) {
                window.disable(whGroup_);
                g.DEPODES = "01", g.DEPOHAS = "99";
                window.setText(whName_, "");
            } else {
                window.enable(whGroup_);
                g.DEPODES.clear(), g.DEPOHAS.clear();
            }
        }
        for (int i = 0; i < 2; ++i) {
            // Index 0 is the lower end of a range and index 1 the upper end, in the entries,
            // buttons and names alike.
            if (f == dep_[i] && !departmentKnown(i)) return ui::level::Notify;
            if (f == pro_[i] && !productKnown(i)) return ui::level::Notify;
        }
        if (f == cli_ && !partyKnown(s_.sel.customer, &SeleccionarCLIENTES, cli_)) return ui::level::Notify;
        if (f == prv_ && !partyKnown(s_.sel.supplier, &SeleccionarPROVEEDORES, prv_)) return ui::level::Notify;
        if (lookUp(f)) return ui::level::Notify;
        return RangePrompt::TakeAccepted();
    }
    int TakeNewSelection() override {
        // Moving through the list updates the range and the name at once, without waiting for the
        // list to be accepted.
        if (Field() == warehouse_) chooseWarehouse();
        return RangePrompt::TakeNewSelection();
    }
    // F2 in a code field presses its lookup button.
    int TakeAlertKey() override {
        if (KeyCode() == ui::key::F2)
            for (auto [entry, button] : lookups_)
                if (Field() == entry) {
                    // The key arrives before the entry has been accepted, so the typed text is
                    // stored first; otherwise leaving the list without a choice could lose it.
                    Update();
                    lookUp(button);
                    return ui::level::Notify;
                }
        return RangePrompt::TakeAlertKey();
    }
    int filled = -1;

private:
    int lookupButton(int entry, int group) {
        // Registers F2 on the entry and records the pair that TakeAlertKey searches. The button's
        // name comes from the entry's without its leading question mark: "?LOC:DEPDES" gives
        // "?CallLookup:LOC:DEPDES".
        window.ref(entry).alert(ui::key::F2);
        const int b = window.button("?CallLookup:" + window.control(entry).name.substr(1), "", group)
                          .image("C:\\Halvane\\Imagenes\\buscar.ico")
                          .id();
        lookups_.push_back({entry, b});
        return b;
    }
    // A lookup button opens its field's pick list at once; a choice is
    // copied back as a typed code is, leaving the list changes nothing.
    bool lookUp(int f) {
        // The answer tells whether f was a look-up button, not whether something was chosen.
        // Leaving a list therefore still gives true, and TakeAccepted stops there.
        for (int i = 0; i < 2; ++i) {
            if (f == depLookup_[i]) {
                std::string& code = i == 0 ? s_.sel.depFrom : s_.sel.depTo;
                const std::string chosen = SeleCat1();
                // The chosen code is read again so that DEP holds its record when the name is
                // taken from it. A code that cannot be read leaves both the entry and the name as
                // they were.
                if (!chosen.empty() && readDepartment(chosen)) {
                    code = chosen;
                    window.setText(desc_[i], std::string(rt::utf8Left(core::DEP.NOMBRE.get(), 40)));
                }
                return settle(true, dep_[i]);
            }
            if (f == proLookup_[i]) {
                std::string& code = i == 0 ? s_.sel.proFrom : s_.sel.proTo;
                const std::string chosen = SelecPro();
                // As with a typed product, the department at the same end of the range is replaced
                // by the product's own, even while the department group is hidden.
                if (!chosen.empty() && readProduct(chosen)) {
                    code = chosen;
                    window.setText(desc_[2 + i], productName(true));
                    (i == 0 ? s_.sel.depFrom : s_.sel.depTo) = std::string(rt::clip(core::INV.CODIGO.get()));
                }
                return settle(true, pro_[i]);
            }
        }
        // Customers and suppliers have no name shown beside them, so the chosen code is stored
        // without reading its record.
        if (f == cliLookup_ || f == prvLookup_) {
            const std::string chosen = f == cliLookup_ ? SeleccionarCLIENTES() : SeleccionarPROVEEDORES();
            if (!chosen.empty()) (f == cliLookup_ ? s_.sel.customer : s_.sel.supplier) = chosen;
            return settle(true, f == cliLookup_ ? cli_ : prv_);
        }
        return false;
    }
    void chooseWarehouse() {
        // Brings the list's current choice into s_.warehouse before it is read. An empty choice
        // leaves the range and the name unchanged.
        Update();
        ReportGlobals& g = reportGlobals();
        const std::string code(rt::clip(s_.warehouse));
        if (code.empty()) return;
        g.DEPODES = g.DEPOHAS = code;
        window.setText(whName_, readWarehouse(code) ? std::string(rt::utf8Left(rt::clip(core::ALM.NOMBRE.get()), 40))
                                                    : std::string());
    }

    void Opened() override {
        // The base class's opening comes first; the selection afterwards moves the cursor to the
        // first check.
        RangePrompt::Opened();
        Select(allDep_);
    }

    // A code on file shows its name; one that is not opens the pick list,
    // and leaving it without a choice keeps the cursor on the field.
    bool departmentKnown(int i) {
        std::string& code = i == 0 ? s_.sel.depFrom : s_.sel.depTo;
        // A blank end of the range is accepted without opening the list, and the name beside it is
        // left as it is.
        if (rt::blank(code)) return true;
        const bool found = onFileOrPicked(code, readDepartment, &SeleCat1);
        window.setText(desc_[i], found ? std::string(rt::utf8Left(core::DEP.NOMBRE.get(), 40)) : std::string());
        return settle(found, dep_[i]);
    }
    // A product also sets the department beside it to its own.
    bool productKnown(int i) {
        std::string& code = i == 0 ? s_.sel.proFrom : s_.sel.proTo;
        // A blank code changes nothing. A code that is neither on file nor replaced from the list
        // empties both the name and the department at that end, so no department of an earlier
        // product remains.
        if (rt::blank(code)) return true;
        const bool found = onFileOrPicked(code, readProduct, &SelecPro);
        window.setText(desc_[2 + i], productName(found));
        (i == 0 ? s_.sel.depFrom : s_.sel.depTo) = found ? std::string(rt::clip(core::INV.CODIGO.get())) : "";
        return settle(found, pro_[i]);
    }
    bool partyKnown(std::string& code, std::string (*pick)(), int field) {
        // A blank code passes before any lookup, so clearing the field never opens the pick list.
        return rt::blank(code) || settle(onFileOrPicked(code, readParty, pick), field);
    }
    bool settle(bool found, int field) {
        // Refreshes the window in both cases, so a replaced code or name becomes visible, and
        // moves the cursor only on failure. The result is passed through so that callers can
        // return it directly.
        Reset();
        if (!found) Select(field);
        return found;
    }
    void Accepted() override {
        ReportGlobals& g = reportGlobals();
        TransactionSelection& s = s_.sel;
        // The selection is completed from three places: the dates in GLO, the bytes in s_ and the
        // warehouse range and detail mode in the report globals. The typed codes are already in s,
        // because their entries are bound to it.
        s.from = GLO.FECHADESDE;
        s.to = GLO.FECHAHASTA;
        s.allDepartments = s_.allDepartmentsByte;
        s.allProducts = s_.allProductsByte;
        s.allCustomers = s_.allCustomersByte;
        s.allSuppliers = s_.allSuppliersByte;
        s.allTypes = s_.allTypesByte;
        for (int i = 0; i < 15; ++i) s.types[std::size_t(i)] = s_.typeBytes[i] == 1;
        s.allWarehouses = s_.allWarehousesByte;
        // The warehouse in the list is applied once more, so the range follows the current choice
        // even if no list event came last. With none chosen, the range stays as the globals have
        // it.
        if (!s.allWarehouses && !rt::blank(s_.warehouse)) g.DEPODES = g.DEPOHAS = std::string(rt::clip(s_.warehouse));
        s.whFrom = g.DEPODES;
        s.whTo = g.DEPOHAS;
        s.services = s_.servicesByte != 0;
        s.serials = s_.serialsByte == 1;
        s.detailed = g.DETRES == 1;
        s.idle = s_.idleByte == 1;
        filled = FillInventoryTransactions(s);
        // Published for the report's own names after the fill has used the same values. The
        // warehouse range is already in the globals.
        g.DEPDES = s.depFrom, g.DEPHAS = s.depTo, g.PRODES = s.proFrom, g.PROHAS = s.proTo;
    }

    // Holds what the controls are bound to, so it has to live as long as the window. The starting
    // bytes agree with the groups hidden and disabled at the end of the constructor.
    struct State {
        TransactionSelection sel;
        std::uint8_t allDepartmentsByte = 1, allProductsByte = 1, allCustomersByte = 1, allSuppliersByte = 1;
        std::uint8_t serialsByte = 0, allTypesByte = 1, idleByte = 0, allWarehousesByte = 1, servicesByte = 0;
        std::uint8_t typeBytes[15] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        std::string warehouse;
    } s_;
    int allDep_ = 0, allPro_ = 0, allCli_ = 0, allPrv_ = 0, serials_ = 0, allTypes_ = 0, allWh_ = 0;
    int depGroup_ = 0, proGroup_ = 0, cliGroup_ = 0, prvGroup_ = 0, typeGroup_ = 0, whGroup_ = 0;
    int dep_[2] = {}, pro_[2] = {}, desc_[4] = {}, cli_ = 0, prv_ = 0;
    int depLookup_[2] = {}, proLookup_[2] = {}, cliLookup_ = 0, prvLookup_ = 0, warehouse_ = 0, whName_ = 0;
    std::vector<std::pair<int, int>> lookups_;  // code entry, its lookup button
};

// Which part of the stock an inventory definition covers: the first three
// classification levels, the warehouses and the products. A code typed that
// is not on file opens its pick list where there is one.
class StockOptions : public Prompt {
public:
    // The services' window is the same with the product range as a range of services.
    explicit StockOptions(bool services = false)
        : Prompt(services ? "SeleccionarOpcionesServicios" : "SeleccionarOpciones", "Seleccionar Opciones"),
          services_(services) {
        ui::Window& w = window;
        static const char* checks[3] = {"Todos los registros de", "Todos los registros de ", "Todos los registros de"};
        // The captions come from the dictionary, so each level carries the name configured for it,
        // cut to 20 characters.
        const core::CStr<21>* captions[3] = {&core::DCT.NOMCAT1, &core::DCT.NOMCAT2, &core::DCT.NOMCAT3};
        static const char* pictures[3] = {"@s4", "@s19", "@s19"};
        ReportGlobals& g = reportGlobals();
        // Only a lower code is asked for at each level; Accepted copies it to the upper end. Index
        // 0 creates ?LOC:NIV1, ?Nivel1 and ?GLO:CODCAT1D, bound to CODCATD[0].
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            level_[i] = w.check("?LOC:NIV" + n, checks[i]).values("1", "0").use(all_[i]);
            w.string("?DCT:NOMCAT" + n).text(std::string(rt::utf8Left(captions[i]->str(), 20)));
            group_[i] = w.group("?Nivel" + n, "");
            code_[i] = w.entry("?GLO:CODCAT" + n + "D", pictures[i], group_[i]).use(g.CODCATD[i], 19);
            lookup(code_[i], "?Buscar:CODCAT" + n, group_[i]);
        }
        whAll_ = w.check("?LOC:DEPOS", "Todos los Almacenes").values("1", "0").use(whAllValue_);
        whGroup_ = w.group("?Almacenes", "");
        w.prompt("?Prompt:DepoDes", "Desde el amlacen:", whGroup_);
        wh_[0] = w.entry("?GLO:DEPODES", "@s15", whGroup_).use(g.DEPODES, 15).tip("Código");
        lookup(wh_[0], "?Buscar:DEPODES", whGroup_);
        whName_[0] = w.string("?LOC:DEPODESC1", whGroup_);
        w.prompt("?Prompt:DepoHas", "Hasta el almacen:", whGroup_);
        wh_[1] = w.entry("?GLO:DEPOHAS", "@s15", whGroup_).use(g.DEPOHAS, 15).tip("Código");
        lookup(wh_[1], "?Buscar:DEPOHAS", whGroup_);
        whName_[1] = w.string("?LOC:DEPODESC2", whGroup_);
        proAll_ = w.check("?LOC:PROD", services ? "Todos los servicios" : "Todos los Productos")
                      .values("1", "0")
                      .use(proAllValue_);
        proGroup_ = w.group("?Productos", "");
        w.prompt("?Prompt:ProDes", services ? "Desde el servicio:" : "Desde el producto:", proGroup_);
        pro_[0] = w.entry("?GLO:PRODES", "@s15", proGroup_).use(g.PRODES, 15);
        lookup(pro_[0], "?Buscar:PRODES", proGroup_);
        proName_[0] = w.string("?LOC:DES1", proGroup_);
        w.prompt("?Prompt:ProHas", services ? "Hasta el servicio:" : "Hasta el producto:", proGroup_);
        pro_[1] = w.entry("?GLO:PROHAS", "@s15", proGroup_)
                      .use(g.PROHAS, 15)
                      .tip("Indique el código del producto, hasta el cual|se hará el ajuste.");
        lookup(pro_[1], "?Buscar:PROHAS", proGroup_);
        proName_[1] = w.string("?LOC:DES2", proGroup_);
        Buttons();
        // Added besides the standard buttons because it also has to set the cancel flag, which
        // leaving by the keyboard does not do.
        exit_ = w.button("?Exit", "&Salir").image("C:\\Halvane\\Imagenes\\salir.ico");
        // Shift+Tab is intercepted only on the three checks, so elsewhere it keeps its usual
        // meaning. F2 is set on the code entries alone, while Esc and the arrows are set for the
        // whole window in SetAlerts.
        for (int c : level_) w.ref(c).alert(ui::key::SHIFT_TAB);
        for (int c : {code_[0], code_[1], code_[2], wh_[0], wh_[1], pro_[0], pro_[1]}) w.ref(c).alert(ui::key::F2);
    }

    // Esc and Up step back and Down on as Shift+Tab and Tab do, but back
    // from the first check leaves, back from the other two does nothing, Up
    // stays in the first entry of a range, the arrows go between the two
    // entries of a range past the look-up button, Down goes from the last
    // warehouse to the first product and Up from "&Aceptar" to the last
    // product. F2 in a code entry presses its look-up button.
    int TakeAlertKey() override {
        const int k = KeyCode(), f = Field();
        if (k == ui::key::F2) {
            // Pressing the button sends the request through TakeAccepted, so the key and the mouse
            // share one path to pickInto. F2 on any other control is consumed with no effect.
            for (const auto& [entry, button] : lookups_)
                if (f == entry) return window.press(button), ui::level::Notify;
            return ui::level::Notify;
        }
        const bool back = k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB;
        // The tests run from the most special case to the general one, and each returns. Moving
        // the plain step up or down ahead of them would bypass these exceptions.
        if (back && f == level_[0]) {
            SetResponse(ui::RequestCancelled);  // "Cancelo" stays "No"
            PostClose();
            return ui::level::Notify;
        }
        if (back && (f == level_[1] || f == level_[2])) return ui::level::Notify;
        if (k == ui::key::UP && (f == wh_[0] || f == pro_[0])) return ui::level::Notify;
        // The arrow leaves the entry without the usual acceptance, so the typed code is stored and
        // checked here first. If it is refused, settle keeps the cursor on the warehouse. With the
        // product group hidden the entry cannot take focus, and the key becomes a plain step.
        if (k == ui::key::DOWN && f == wh_[1] && window.focusable(pro_[0])) {
            Update();
            if (warehouseKnown(1)) Select(pro_[0]);
            return ui::level::Notify;
        }
        const struct {
            int key, from, to;
        } jumps[] = {{ui::key::DOWN, wh_[0], wh_[1]},
                     {ui::key::DOWN, pro_[0], pro_[1]},
                     {ui::key::UP, wh_[1], wh_[0]},
                     {ui::key::UP, pro_[1], pro_[0]},
                     {ui::key::UP, OkControl, pro_[1]}};
        // A jump happens only when its target can take the focus. Up from "&Aceptar" with all
        // products ticked finds the last product hidden and falls through to the plain step back.
        for (const auto& j : jumps)
            if (k == j.key && f == j.from && window.focusable(j.to)) return Select(j.to), ui::level::Notify;
        if (k == ui::key::ESC || k == ui::key::UP || k == ui::key::DOWN) {
            // Down moves one control forward; Esc and Up move one back.
            window.moveFocus(k == ui::key::DOWN ? +1 : -1);
            return ui::level::Notify;
        }
        return Prompt::TakeAlertKey();
    }

    int TakeAccepted() override {
        const int f = Field();
        ReportGlobals& g = reportGlobals();
        for (int i = 0; i < 3; ++i) {
            if (f == level_[i]) all_[i] ? window.hide(group_[i]) : window.unhide(group_[i]);
            // The blank test is made here because levelKnown has none of its own, unlike
            // warehouseKnown and productKnown. A level code left blank is accepted without opening
            // a list.
            if (f == code_[i] && !rt::blank(g.CODCATD[i]) && !levelKnown(i)) return ui::level::Notify;
        }
        if (f == whAll_) whAllValue_ ? window.hide(whGroup_) : window.unhide(whGroup_);
        if (f == proAll_) proAllValue_ ? window.hide(proGroup_) : window.unhide(proGroup_);
        for (int i = 0; i < 2; ++i) {
            if (f == wh_[i] && !warehouseKnown(i)) return ui::level::Notify;
            if (f == pro_[i] && !productKnown(i)) return ui::level::Notify;
        }
        for (const auto& [entry, button] : lookups_)
            if (f == button) return pickInto(entry), ui::level::Notify;
        if (f == exit_) {
            // Scripts tell this exit from the others by the flag, since the window function
            // returns 0 in every case.
            scriptVars().Cancelo = "Si";
            SetResponse(ui::RequestCancelled);
            return ui::level::Notify;
        }
        return Prompt::TakeAccepted();
    }

private:
    void Opened() override {
        ReportGlobals& g = reportGlobals();
        // The entries are bound straight to the globals, so values of an earlier report would
        // otherwise show up as typed codes. All five levels are emptied although only three can be
        // entered here.
        g.DEPODES.clear(), g.DEPOHAS.clear();
        for (int i = 0; i < 5; ++i) g.CODCATD[i].clear(), g.CODCATH[i].clear(), g.CTD[i].clear(), g.CTH[i].clear();
        // Matches the switches, which all start ticked; each group appears when its switch is
        // cleared.
        for (int i : {group_[0], group_[1], group_[2], whGroup_, proGroup_}) window.hide(i);
        scriptVars().Cancelo = "No";
        Reset();
        Select(level_[0]);
    }
    void SetAlerts() override {
        Prompt::SetAlerts();
        for (int k : {ui::key::ESC, ui::key::UP, ui::key::DOWN}) window.alert(k);
    }
    // A code entry's look-up button, which opens its pick list at once.
    void lookup(int entry, const std::string& name, int group) {
        // Keeps the entry and its button together, so F2 can go from entry to button and a press
        // from button to entry.
        lookups_.push_back({entry, window.button(name, "", group).image("C:\\Halvane\\Imagenes\\buscar.ico").id()});
    }
    // The pick list of a code entry; a choice replaces the code.
    void pickInto(int f) {
        ReportGlobals& g = reportGlobals();
        std::string (*const levelLists[3])() = {&SeleCat1, &SeleCat2, &SeleCat3};
        // Stores what is on screen before the list opens, then replaces the code only if something
        // was chosen. The check that follows each pick reads the record, shows its name where
        // there is one and refreshes the window.
        auto pick = [&](std::string& code, std::string (*list)()) {
            Update();
            const std::string chosen = list();
            if (!chosen.empty()) code = chosen;
        };
        for (int i = 0; i < 3; ++i)
            if (f == code_[i]) pick(g.CODCATD[i], levelLists[i]), levelKnown(i);
        for (int i = 0; i < 2; ++i) {
            if (f == wh_[i]) pick(i == 0 ? g.DEPODES : g.DEPOHAS, &SelecDepa), warehouseKnown(i);
            if (f == pro_[i])
                pick(i == 0 ? g.PRODES : g.PROHAS, services_ ? &SelecServiciosDep : &SelecInventarioDep),
                    productKnown(i);
        }
    }
    void Accepted() override {
        ReportGlobals& g = reportGlobals();
        // All warehouses means 01 to 05 here, the same five that productMasterSetup reads, and not
        // the 01 to 99 used by the transactions options.
        if (whAllValue_) g.DEPODES = "01", g.DEPOHAS = "05";
        // All products runs from a blank code to fifteen letters Z, the width of the entry.
        if (proAllValue_) g.PRODES.clear(), g.PROHAS = std::string(15, 'Z');
        // Levels 4 and 5 have no switch of their own: always all.
        for (int i = 0; i < 5; ++i) {
            // For an unrestricted level the lower ends are blank and the upper ends fifteen Zs.
            // For a chosen code such as 0003, all four values become 0003, a range of one.
            if (i >= 3 || all_[i]) {
                g.CODCATD[i].clear(), g.CTD[i].clear();
                g.CODCATH[i] = g.CTH[i] = std::string(15, 'Z');
            } else {
                g.CODCATH[i] = g.CTD[i] = g.CTH[i] = g.CODCATD[i];
            }
        }
    }

    // A code on file, or one chosen from the pick list; else the cursor stays.
    bool levelKnown(int i) {
        std::string& code = reportGlobals().CODCATD[i];
        bool found = false;
        // Each level has its own file and pick list. The first level alone also copies its code to
        // GLO.CODCAT1, emptied when the code was refused, so that global never keeps a rejected
        // code.
        if (i == 0) {
            found = onFileOrPicked(code, readDepartment, &SeleCat1);
            core::GLO.CODCAT1 = found ? code : std::string();
        } else if (i == 1) {
            found = onFileOrPicked(code, readGroup, &SeleCat2);
        } else {
            found = onFileOrPicked(code, readLine, &SeleCat3);
        }
        return settle(found, code_[i]);
    }
    bool warehouseKnown(int i) {
        std::string& code = i == 0 ? reportGlobals().DEPODES : reportGlobals().DEPOHAS;
        // Blank ends are accepted as they are, with no lookup and no change to the name shown.
        if (rt::blank(code)) return true;
        const bool found = onFileOrPicked(code, readWarehouse, &SelecDepa);
        window.setText(whName_[i], found ? std::string(rt::clip(core::ALM.NOMBRE.get())) : std::string());
        return settle(found, wh_[i]);
    }
    bool productKnown(int i) {
        std::string& code = i == 0 ? reportGlobals().PRODES : reportGlobals().PROHAS;
        if (rt::blank(code)) return true;
        // Products and services are read from the same file; only the pick list offered for an
        // unknown code differs.
        const bool found = onFileOrPicked(code, readProduct, services_ ? &SelecServiciosDep : &SelecInventarioDep);
        window.setText(proName_[i], productName(found));
        return settle(found, pro_[i]);
    }
    bool settle(bool found, int field) {
        Reset();
        if (!found) Select(field);
        return found;
    }

    bool services_ = false;
    // Switches as the checks write them, 1 meaning all. Accepted reads them to decide between an
    // open range and the typed codes.
    std::uint8_t all_[3] = {1, 1, 1}, whAllValue_ = 1, proAllValue_ = 1;
    int level_[3] = {}, group_[3] = {}, code_[3] = {};
    std::vector<std::pair<int, int>> lookups_;  // a code entry and its look-up button
    int whAll_ = 0, whGroup_ = 0, wh_[2] = {}, whName_[2] = {};
    int proAll_ = 0, proGroup_ = 0, pro_[2] = {}, proName_[2] = {};
    int exit_ = 0;
};

class LabelCount : public Prompt {
public:
    explicit LabelCount(const std::string& product)
        : Prompt("GetCantidad", "Indique la Cantidad de etiquetas a generar") {
        // Remembers whether the open succeeded, so the destructor closes the file only when this
        // window's own open counts.
        opened_ = core::INVENTML.access().Open() == data::Level::Benign;
        auto& INV = core::INV;
        INV.CODPRO = std::string(rt::clip(product));
        if (core::INVENTML.file().get(INV.KEYINV01) == 0) {
            const rt::Decimal total = INV.EXISTENCIA.get() + INV.EXISTENCIA2.get() + INV.EXISTENCIA3.get() +
                                      INV.EXISTENCIA4.get() + INV.EXISTENCIA5.get();
            // A whole count without its decimal places.
            std::string text = total.toString();
            // Only text with a decimal point is trimmed: "12.00" becomes "12" and "12.50" becomes
            // "12.5", while "100" keeps its zeros. The proposal is then cut to the six characters
            // the entry holds.
            if (text.find('.') != std::string::npos) {
                while (text.back() == '0') text.pop_back();
                if (text.back() == '.') text.pop_back();
            }
            Result = std::string(rt::utf8Left(text, 6));
        } else {
            // For an unknown product the buffer is emptied, so no other product's description
            // appears, and the requested code is put back for display. The proposed count stays
            // blank.
            core::INVENTML.buffer().clear();
            INV.CODPRO = std::string(rt::clip(product));
        }
        window.prompt("?Prompt:Producto", "Producto:");
        window.string("?INV:CODPRO").text(std::string(rt::utf8Left(INV.CODPRO.get(), 15)));
        window.string("?INV:DESCRIP1").text(std::string(rt::utf8Left(INV.DESCRIP1.get(), 40)));
        window.prompt("?Prompt:Cantidad", "Cantidad:");
        window.entry("?RESULTADO", "@s6").use(Result, 6);
        Buttons();
        exit_ = window.button("?Exit", "&Salir").image("C:\\Halvane\\Imagenes\\salir.ico");
    }
    int TakeAccepted() override {
        if (Field() == exit_) {
            // The entry is stored first and then overwritten, so "0" is what remains. In the other
            // order, the typed count would replace it.
            Update();
            Result = "0";
            SetResponse(ui::RequestCancelled);
            return ui::level::Notify;
        }
        return Prompt::TakeAccepted();
    }
    ~LabelCount() override {
        // Runs after GetCantidad has copied Result for its return value, so closing the file does
        // not affect the answer.
        if (opened_) core::INVENTML.access().Close();
    }
    std::string Result;

private:
    bool opened_ = false;
    int exit_ = 0;
};

class SerialEntry : public Prompt {
public:
    SerialEntry() : Prompt("NroSerial", "Indique el Serial") {
        EnterTakesLoneValue = false;  // Enter in the entry goes on to "&Aceptar", as Tab does
        window.prompt("?Prompt:Serial", "Serial:");
        entry_ = window.entry("?LOC:NUMEROSERIAL", "@s30").use(serial_, 30).tip("Indique la clase.");
        Buttons();
    }
    // Filled only on acceptance, so a cancelled window answers with an empty string.
    std::string Result;

private:
    void Opened() override {
        serial_.clear();
        Select(entry_);
    }
    void Accepted() override { Result = serial_; }
    int entry_ = 0;
    std::string serial_;
};

class DetailQuestion : public Prompt {
public:
    DetailQuestion() : Prompt("Detalledescripcion", "Parametro") {
        EnterTakesLoneValue = false;  // Enter on the check goes on to "&Aceptar"
        // The check is bound directly to the global, so the report can read the flag there as well
        // as through the returned text.
        window.check("?GLO:DETALLEDESCRIP", "Detallar producto?").values("1", "0").use(reportGlobals().DETALLEDESCRIP);
        Buttons();
    }
    std::string Result;

private:
    // Every call starts unticked, whatever the last answer was.
    void Opened() override {
        // The product descriptions gathered earlier are emptied along with the flag, so a new run
        // starts with neither.
        reportGlobals().DETALLEDESCRIP = 0;
        reportGlobals().DescripProductos.clear();
    }
    // Always "1" or "0" once accepted; an empty result means the question was not accepted.
    void Accepted() override { Result = reportGlobals().DETALLEDESCRIP ? "1" : "0"; }
};

}  // namespace

namespace {

int runStockOptions(bool services) {
    // These are the files the window's code checks read. The inner block destroys the window
    // before they are closed, so no control outlives the files it depends on.
    const core::FileHandle* files[] = {&core::ALMACEN, &core::DEPARTML, &core::GRUPOS, &core::LINEAS, &core::INVENTML};
    for (const core::FileHandle* f : files) f->access().Open();
    {
        StockOptions w(services);
        w.Run();
    }
    for (const core::FileHandle* f : files) f->access().Close();
    // The result carries no information about cancelling; scripts look at Cancelo, which the
    // window sets to "No" on opening and to "Si" on "&Salir".
    return 0;
}

}  // namespace

// The two entry points differ only in the captions and in the pick list used for the last range.
int SeleccionarOpciones() { return runStockOptions(false); }
int SeleccionarOpcionesServicios() { return runStockOptions(true); }

// The dates are the only outcome. The 0 gives the calling expression a value, whether or not the
// window was accepted.
int TranSFecHora() {
    DatesOnly w;
    w.Run();
    return 0;
}

int Opciones_Transa_177() {
    // The work file is filled inside Run, when the window is accepted. Leaving it otherwise fills
    // nothing, and the answer is 0 in both cases.
    PeriodMovement w;
    w.Run();
    return 0;
}

int Opciones_Transa_Inevntario() {
    const core::FileHandle* files[] = {&core::ALMACEN, &core::DEPARTML, &core::INVENTML, &core::PROCLIML};
    // The files must be open before the window is constructed, because its constructor already
    // walks the warehouses to build the list. They are closed only after the window has been
    // destroyed.
    for (const core::FileHandle* f : files) f->access().Open();
    {
        TransactionOptions w;
        w.Run();
    }
    for (const core::FileHandle* f : files) f->access().Close();
    return 0;
}

std::string GetCantidad(const std::string& product) {
    // The window opens and closes the product file itself, so no files are handled here. The
    // answer is the text of the entry, which may be blank for an unknown product and is "0" after
    // "&Salir".
    LabelCount w(product);
    w.Run();
    return w.Result;
}

std::string NroSerial() {
    // The serial comes back exactly as entered, with no check against the serials file.
    SerialEntry w;
    w.Run();
    return w.Result;
}

std::string Detalledescripcion() {
    DetailQuestion w;
    w.Run();
    return w.Result;
}

}  // namespace clinora::reports
