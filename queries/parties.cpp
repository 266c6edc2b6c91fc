// Customers or suppliers by code or by name with the highlighted one's
// data; the customer and supplier queries add its statistics and account.
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/starting_records.hpp"
#include "core/module/message_window.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/popup.hpp"
#include "queries/module.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"

namespace clinora::queries {

namespace {

using core::GLO;
using core::PRO;
using P = core::PROCLIML_Record::F;
using core::info::showField;

// Customer queries hide the record with this code. The order filter's text form spells the same
// dots out, so both must change together.
constexpr const char* ReservedCode = "..........";

// SalesLookup lists customers as Customers does, but without the statistics and movement actions.
enum class Parties { SalesLookup, Customers, Suppliers };

// One window class serves three queries. The constructor declares the controls and sets up two
// sort orders over PROCLIML, Init sets the globals and fills the list, and action opens the
// statistics or movement window for the highlighted party.
class PartyQuery : public QueryWindow {
public:
    const Parties kind;
    // True for both customer kinds. It picks the record type, the captions and which panel fields
    // exist.
    const bool customers;
    // Text typed in the code and name search entries.
    std::string byCode, byName;
    // declare() assigns these while list is being initialized, so they must stay above list. The
    // two buttons' numbers remain zero in the sales lookup, which does not create them.
    int sheet = 0, codeTab = 0, nameTab = 0, codeEntry = 0, nameEntry = 0, panel = 0, rif = 0, nit = 0, statistics = 0,
        movements = 0, rifPrompt = 0, nitPrompt = 0;
    // Kept so that Init can replace the captions of the three price choices; unused for suppliers.
    int priceRadios[3] = {0, 0, 0};
    int list;  // declares the window
    ui::BrowseClass brw;
    ui::BrowsePopup popup{brw};

    explicit PartyQuery(Parties k)
        : QueryWindow(k == Parties::SalesLookup ? "ConsultaClientesVentas"
                      : k == Parties::Customers ? "ConsultaClientes"
                                                : "ConsultaProveedores"),
          kind(k),
          customers(k != Parties::Suppliers),
          list(declare()),
          brw(*this, list, core::PROCLIML.access()) {
        OrderSheet = sheet;
        NameTab = nameTab;
        OrderList = list;
        brw.AddField(PRO, P::CODIGO, "Código", "@s25")
            .AddField(PRO, P::NOMBRE, "Nombre", "@s40")
            .AddHidden(PRO, P::TIPREG);
        // Each tab brings its own order: the first key for the code tab, the second for the name
        // tab.
        const int o1 = brw.AddSortOrder(PRO.KEYPRO01, codeTab), o2 = brw.AddSortOrder(PRO.KEYPRO02, nameTab);
        for (int o : {o1, o2}) {
            // The range is read from the global when it is evaluated, not fixed here, so
            // GLO.TIPREG must be right before the list is loaded. Init and action both set it for
            // that reason.
            brw.AddRange(o, [] { return std::to_string(int(GLO.TIPREG)); });
            // The reserved record is filtered out of both orders, for customers only. The
            // condition is given twice, as a function and as filter text, and the two must agree.
            if (customers)
                brw.AddOrderFilter(
                    o, [] { return rt::clip(PRO.CODIGO.get()) != ReservedCode; }, "PRO:CODIGO <> '..........'");
        }
        brw.AddLocator(o1, ui::LocatorKind::Entry, codeEntry);
        brw.AddLocator(o2, ui::LocatorKind::Entry, nameEntry);
        // The panel shows fields that are not list columns, such as address, telephone and class,
        // so the browse needs more than the columns it displays.
        brw.ReadWholeRecord = true;
        // Finds the seller and the zone of the current party. When a code has no match the buffer
        // is cleared again, so the panel does not pair that code with a leftover name.
        brw.FetchJoins = [] {
            core::VEN.clear();
            core::VEN.CODVEN = PRO.CODVEN.get();
            if (core::VENDEDORES.file().get(core::VEN.KEYVEN01) != 0) core::VEN.clear();
            core::ZON.clear();
            core::ZON.CODZON = PRO.CODZON.get();
            if (core::ZONAS.file().get(core::ZON.KEYZON01) != 0) core::ZON.clear();
        };
        // Repeats the lookups as the highlight moves, keeping seller and zone in step with the
        // party shown.
        brw.OnNewRow = [this] { brw.FetchJoins(); };
        if (kind != Parties::SalesLookup) {
            popup.AddItem("&Estadisticas", [this] { action(true); });
            popup.AddItem("&Movimiento", [this] { action(false); });
        }
    }

    int Init() override {
        GLO.SELINFO = "C";
        // 1 selects customers and 0 suppliers. It is set ahead of the base Init and the first list
        // load because the browse range depends on it.
        GLO.TIPREG = customers ? 1 : 0;
        GLO.CAMPOINFO = "";
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        window.setText(rifPrompt, std::string(rt::clip(GLO.IDFISCAL.str())));
        window.setText(nitPrompt, std::string(rt::clip(GLO.IDFISCAL2.str())));
        // A blank tax identifier title in the settings hides the matching entry, and its prompt
        // has just been given that same blank text.
        window.setVisible(rif, !rt::blank(GLO.IDFISCAL.str()));
        window.setVisible(nit, !rt::blank(GLO.IDFISCAL2.str()));
        if (customers) {
            // Configured price titles replace the provisional Precio 1 to Precio 3 captions given
            // in declare().
            const std::string titles[] = {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()};
            for (int i = 0; i < 3; ++i) window.setText(priceRadios[i], std::string(rt::clip(titles[i])));
        }
        setProcessingMonth();
        // Runs before the list is first loaded, so that starting records it provides can appear in
        // it.
        if (customers) prepareFiles();
        window.disable(panel);
        brw.ResetFromTop();
        Reset(true);
        return rc;
    }

    int TakeAccepted() override {
        // The comma runs the action first and then returns Notify, so the base class does not
        // handle these two buttons.
        if (Field() == statistics) return action(true), ui::level::Notify;
        if (Field() == movements) return action(false), ui::level::Notify;
        return QueryWindow::TakeAccepted();
    }

private:
    void prepareFiles() { core::parties::seedStartingParties(); }

    // Shared by the buttons and the popup items. It passes the party to the next window through
    // GLO.TIPREG and GLO.CODIGO, then reloads the list when that window returns.
    void action(bool stats) {
        GLO.TIPREG = customers ? 1 : 0;
        // An empty list gives an empty code, which is treated like a blank one: focus goes back to
        // the list and nothing is opened. Without the Records check, PRO could still hold an
        // earlier party.
        GLO.CODIGO = brw.Records() == 0 ? std::string() : std::string(rt::clip(PRO.CODIGO.get()));
        if (rt::blank(GLO.CODIGO.str())) return Select(list);
        if (stats) {
            showProgress(" Un Momento por favor procesando información.....");
            const std::int32_t year = rt::year(GLO.FECPRODES);
            // Type and code are copied to locals so that the callback writes the same party for
            // every month it is given, whatever happens to the globals meanwhile.
            const int tipreg = GLO.TIPREG;
            const std::string code = GLO.CODIGO.str();
            // The callback fills the key fields of HPC for month m: year, month, type and party
            // code. This comes before the statistics window is opened, which then finds the months
            // prepared.
            seedMonths(core::HISPROCLI, [&](int m) {
                core::HPC.ANIOH = year;
                core::HPC.MESH = m;
                core::HPC.TIPREG = tipreg;
                core::HPC.CODIGO = code;
            });
            lookmod().messageWindow().close();
        }
        Update();
        brw.UpdateBuffer(true);
        // Statistics share one window for customers and suppliers, with GLO.TIPREG telling them
        // apart, while movements have a separate window for each.
        if (stats)
            EstadisticasCli();
        else if (customers)
            ConsultaMovimientoCli();
        else
            ConsultaMovimientoPro();
        brw.Refresh();
        Reset(true);
        Select(list);
    }

    // Adds a read-only panel entry bound to a record field. The name must begin with a
    // five-character prefix, since name + 5 skips it: ?PRO:CLASE gets the prompt ?Prompt:CLASE. A
    // null prompt adds no label, as for the second address line.
    int shown(const char* name, const char* prompt, const char* picture, data::Record& rec, int field) {
        if (prompt) window.prompt(std::string("?Prompt:") + (name + 5), prompt, panel);
        return window.entry(name, picture, panel).use(showField(rec, field)).readOnly();
    }

    // Runs inside the constructor's initializer list, after kind and customers are set and before
    // brw exists, so it may use the first two but must not touch the browse. Returns the list's
    // control number.
    int declare() {
        ui::Window& w = window;
        w.props().title = customers ? "Consulta cliente" : "Consulta proveedor";
        w.prompt("?Prompt:Buscar", "&Buscar:");
        sheet = w.sheet("?CurrentTab");
        codeTab = w.tab("?Tab:1", "&1) Por Código", sheet);
        nameTab = w.tab("?Tab:2", "&2) Por Nombre", sheet);
        const char* who = customers ? "cliente" : "proveedor";
        codeEntry = w.entry("?PRO:CODIGO:Locator", customers ? "@s25" : "@s15", codeTab)
                        .use(byCode, 25)
                        .tip(std::string("Indique el codigo del ") + who + " a buscar.");
        nameEntry = w.entry("?PRO:NOMBRE:Locator", "@s40", nameTab)
                        .use(byName, 40)
                        .tip(std::string("Indique la descripción del ") + who + " a buscar.");
        const int l = w.list("?Browse:1").tip("Lista de registros");

        panel = w.group("?Panel", customers ? "Datos del Cliente" : "Datos del Proveedor");
        shown("?PRO:CODIGO", "Código:", "@s25", PRO, P::CODIGO);
        shown("?PRO:NOMBRE", "Nombre:", "@s40", PRO, P::NOMBRE);
        shown("?PRO:REPRESEN", "Representante:", "@s40", PRO, P::REPRESEN);
        shown("?PRO:DIRECC1", "Dirección:", "@s40", PRO, P::DIRECC1);
        shown("?PRO:DIRECC2", nullptr, "@s40", PRO, P::DIRECC2);
        shown("?PRO:NUMTEL", "Teléfonos:", "@s40", PRO, P::NUMTEL);
        shown("?PRO:NUMFAX", "Fax:", "@s40", PRO, P::NUMFAX);
        shown("?PRO:DIRCORREO", "e-mail:", "@s100", PRO, P::DIRCORREO);
        const char* idPicture = kind == Parties::SalesLookup ? "@s25" : "@s26";
        // The captions here are provisional; Init overwrites them with the configured titles.
        rifPrompt = w.prompt("?GLO:IDFISCAL", "RIF", panel);
        rif = w.entry("?PRO:RIF", idPicture, panel).use(showField(PRO, P::RIF)).readOnly();
        nitPrompt = w.prompt("?GLO:IDFISCAL2", "NIT", panel);
        nit = w.entry("?PRO:NIT", idPicture, panel).use(showField(PRO, P::NIT)).readOnly();
        if (customers) {
            shown("?PRO:LIMITECRE", "Límite de Crédito:", "@n15.2b", PRO, P::LIMITECRE);
            shown("?PRO:CODVEN", "Vendedor:", "@s15", PRO, P::CODVEN);
            w.string("?VEN:NOMBRE", panel)
                .picture("@s23")
                .use(showField(core::VEN, core::VENDEDORES_Record::F::NOMBRE));
            shown("?PRO:CODZON", "Zona:", "@s4", PRO, P::CODZON);
            w.string("?ZON:NOMBRE", panel).picture("@s23").use(showField(core::ZON, core::ZONAS_Record::F::NOMBRE));
            shown("?PRO:DIASBLOQUEO", "Días Tolerancia:", "@n3b", PRO, P::DIASBLOQUEO);
            const int type =
                w.option("?PRO:TIPOCLI", "Tipo Cliente:", panel).use(showField(PRO, P::TIPOCLI)).tip("Tipo de Cliente");
            const char* types[] = {"C&ontribuyente", "&Exportacion", "Co&nsumidor Final", "E&xento"};
            for (int i = 0; i < 4; ++i) {
                std::string value = types[i];
                // The value bound to the field is the caption without its hotkey mark:
                // C&ontribuyente becomes Contribuyente. Every caption in the table needs an
                // ampersand, because erase throws when find returns npos.
                value.erase(value.find('&'), 1);
                w.radio("?PRO:TIPOCLI:Radio" + std::to_string(i + 1), types[i], type).value(value);
            }
            const int price =
                w.option("?PRO:PRECIO", "Tipo Precio:", panel).use(showField(PRO, P::PRECIO)).tip("Tipo de Precio");
            // Libre is value 0 and the numbered prices follow as 1 to 3. In the loop, i = 0 makes
            // Radio2 with caption Precio 1 and value 1, so control suffixes run one ahead of the
            // values.
            w.radio("?PRO:PRECIO:Radio1", "Libre", price).value("0");
            for (int i = 0; i < 3; ++i)
                priceRadios[i] =
                    w.radio("?PRO:PRECIO:Radio" + std::to_string(i + 2), "Precio " + std::to_string(i + 1), price)
                        .value(std::to_string(i + 1));
        } else {
            shown("?PRO:DIASCRE", "Días Crédito:", "@n3b", PRO, P::DIASCRE);
            shown("?PRO:PORRET", "% Retención Impuesto:", "@n6.2b", PRO, P::PORRET);
            const int type = w.option("?PRO:TIPOPRO", "Tipo  de Proveedor:", panel)
                                 .use(showField(PRO, P::TIPOPRO))
                                 .tip("Tipo de Proveedor");
            w.radio("?PRO:TIPOPRO:Radio1", "Nacional", type).value("Nacional");
            w.radio("?PRO:TIPOPRO:Radio2", "Extranjero", type).value("Extranjero");
        }
        shown("?PRO:CLASE", "Clase:", "@s10", PRO, P::CLASE);
        if (kind != Parties::SalesLookup) {
            statistics =
                w.button("?Estadisticas", "&Estadisticas")
                    .tip(customers ? "Muestra las Estadisticas del cliente" : "Muestra las Estadisticas del proveedor");
            movements = w.button("?Movimiento", "&Movimiento")
                            .tip(customers ? "Muestra Movimiento del Cliente" : "Muestra Movimientos del Proveedor");
        }
        CloseControl = w.button("?Close", "&Salir");
        return l;
    }
};

void run(Parties k) {
    // Opened before the window is built and closed after it is destroyed, as locals are destroyed
    // in reverse order. The list covers what the three kinds need, so the sales lookup also opens
    // HISPROCLI.
    core::info::FilesOpen files{{},
                                {&core::PROCLIML, &core::VENDEDORES, &core::ZONAS, &core::PARAMEML, &core::HISPROCLI}};
    PartyQuery w(k);
    w.Run();
}

}  // namespace

void ConsultaClientesVentas() { run(Parties::SalesLookup); }
void ConsultaClientes() { run(Parties::Customers); }
void ConsultaProveedores() { run(Parties::Suppliers); }

}  // namespace clinora::queries
