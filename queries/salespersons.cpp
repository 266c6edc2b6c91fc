// The salespersons (also the collectors) with their data and rates, and the
// documents of the processing month that earned the highlighted one a sales
// or a collection commission.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/starting_records.hpp"
#include "platform/rt/text.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"

#include <memory>

namespace clinora::queries {

namespace {

using core::CPD;
using core::GLO;
using core::VEN;
using V = core::VENDEDORES_Record::F;
using C = core::CPDOCUML_Record::F;
using core::info::showField;

// Pairs a list of salespersons with two lists of commission documents. When the highlighted row
// changes, the people browse's OnNewRow copies the code into current and resets both document
// lists, whose range reads current and whose filter reads the GLO processing dates. The detail tab
// shows the VEN buffer directly, so it follows the same highlight. The controls are declared
// during member initialisation, before the browses that take their numbers.
class Salespersons : public QueryWindow {
public:
    std::string byCode, byName;
    rt::Decimal salesTotal, collectionsTotal;
    int sheet = 0, codeTab = 0, nameTab = 0, codeEntry = 0, nameEntry = 0, panel = 0, salesList = 0,
        collectionsList = 0;
    int rateGroups[2] = {};
    // Must stay after the control members: declare() assigns them, and members initialised later
    // would put their zeros back over the numbers. It must also precede people, which is built on
    // it.
    int list;  // declares the window
    ui::BrowseClass people;
    // Made in the constructor body by commissions(), once declare() has set the numbers of their
    // list controls.
    std::unique_ptr<ui::BrowseClass> sales, collections;

    Salespersons()
        : QueryWindow("ConsultaVendedores"), list(declare()), people(*this, list, core::VENDEDORES.access()) {
        OrderSheet = sheet;
        NameTab = nameTab;
        OrderList = list;
        people.AddField(VEN, V::CODVEN, "Código", "@s15").AddField(VEN, V::NOMBRE, "Descripción", "@s40");
        // Each order goes with its own tab, and each tab has its own locator entry: code order on
        // the first, name order on the second.
        const int o1 = people.AddSortOrder(VEN.KEYVEN01, codeTab), o2 = people.AddSortOrder(VEN.KEYVEN02, nameTab);
        people.AddLocator(o1, ui::LocatorKind::Entry, codeEntry);
        people.AddLocator(o2, ui::LocatorKind::Entry, nameEntry);
        // The detail panel shows address, telephone and rate fields that are not columns of this
        // list, so the two listed fields alone would not be enough.
        people.ReadWholeRecord = true;
        // Both pointers are filled just below, before Init resets the list for the first time.
        // current has to change before the resets, because the ranges of the two lists read it.
        people.OnNewRow = [this] {
            current = VEN.CODVEN.get();
            sales->ResetFromTop();
            collections->ResetFromTop();
        };
        // The same builder serves both lists. Only the amount field, the total and the leading
        // document type differ; returns (DEVxFAC) can appear in either.
        sales = commissions(salesList, C::COMISVEN, salesTotal, "FAC");
        collections = commissions(collectionsList, C::COMISCOB, collectionsTotal, "PAGxFAC");
    }

    int Init() override {
        GLO.TIPREG = 1;
        GLO.CAMPOINFO = "";
        GLO.SELINFO = "C";
        int rc = QueryWindow::Init();
        // A result other than Benign ends here, before anything is seeded or read.
        if (rc != ui::level::Benign) return rc;
        // Comes before the first ResetFromTop, so that a record it adds is among the rows read.
        core::parties::seedStartingSalesperson();
        disableDetail();
        people.ResetFromTop();
        Reset(true);
        return rc;
    }

    int TakeSelected() override {
        // The detail is disabled again whenever the focus comes back to the list, not only at the
        // opening.
        if (Field() == list) disableDetail();
        return QueryWindow::TakeSelected();
    }

private:
    // Code of the highlighted salesperson, kept apart from the VEN buffer; the range of both
    // commission lists.
    std::string current;

    // The rates belong to the detail as much as the contact data: the keys
    // that move on from the list pass over all of it.
    void disableDetail() {
        window.disable(panel);
        for (int g : rateGroups) window.disable(g);
    }

    // Invoices (or payments) and invoice returns of the month and register
    // type 1 that carry the commission, for the highlighted salesperson.
    std::unique_ptr<ui::BrowseClass> commissions(int control, int amount, rt::Decimal& total,
                                                 const std::string& first) {
        auto b = std::make_unique<ui::BrowseClass>(*this, control, core::CPDOCUML.access());
        b->AddField(CPD, C::FECEMIS, "Fecha", "@d06")
            .AddField(CPD, C::NUMREF, amount == C::COMISVEN ? "Factura" : "Recibo", "@s10")
            .AddField(CPD, C::DESCRIP1, "Descripción", "@s23")
            .AddField(CPD, amount, "Monto", "@n12.2");
        const int o = b->AddSortOrder(CPD.KEYCPD05);
        b->AddRange(o, [this] { return current; });
        // The filter lives on in the browse after this call returns, while the argument is a
        // temporary made from a literal, so the lambda carries its own copy.
        const std::string kind = first;
        // Both ends of the period count: with a period from the 1st to the 31st, documents of
        // either day are listed. A document whose commission is zero is left out even when its
        // type and date fit.
        b->AddOrderFilter(o, [kind, amount] {
            const std::string t(rt::clip(CPD.TIPTRAN.get()));
            return (t == kind || t == "DEVxFAC") && CPD.TIPREG == 1 && !CPD.value(amount).toDecimal().isZero() &&
                   CPD.FECEMIS >= GLO.FECPRODES && CPD.FECEMIS <= GLO.FECPROHAS;
        });
        // The total is kept by reference in a member of the window, declared before the browses
        // and so destroyed after them. Amounts add with their sign: 100 and -20 give 80.
        b->AddTotal(ui::TotalKind::Sum, total, [amount] { return CPD.value(amount).toDecimal(); });
        b->StyleRow = [amount] {
            ui::RowStyle s;
            // Goes by the sign of the amount, not by the document type.
            if (CPD.value(amount).toDecimal() < rt::Decimal()) s.fontColor = 255;
            return s;
        };
        return b;
    }

    // Runs while the members are being initialised, so it can use the base window and the members
    // above list, but not the browses. It returns the number of the main list and leaves the other
    // numbers in their members.
    int declare() {
        ui::Window& w = window;
        w.props().title = "Consulta vendedor";
        w.prompt("?Prompt:Buscar", "&Buscar:");
        const int left = w.sheet("?LocatorSheet");
        codeTab = w.tab("?Tab:1", "&1) Por Código", left);
        nameTab = w.tab("?Tab:2", "&2) Por &Descripción", left);
        sheet = left;
        codeEntry = w.entry("?VEN:CODVEN:Locator", "@s15", codeTab)
                        .use(byCode, 15)
                        .tip("Indique el codigo del vendedor a buscar.");
        nameEntry = w.entry("?VEN:NOMBRE:Locator", "@s40", nameTab)
                        .use(byName, 40)
                        .tip("Indique la descripción del vendedor a buscar.");
        const int l = w.list("?Browse:1").tip("Lista de registros");

        const int right = w.sheet("?DetailSheet");
        const int data = w.tab("?Tab:3", "Datos del &Vendedor - Cobrador", right);
        const int salesTab = w.tab("?Tab:4", "C&omisiones Ventas", right);
        const int collectionsTab = w.tab("?Tab:5", "Comisiones Co&bros", right);
        panel = w.group("?Panel", "", data);
        // Adding 5 skips "?LOC:", so "?LOC:FAX" gets the prompt "?Prompt:FAX". A null prompt
        // declares the entry alone, as for the second address line.
        auto text = [&](const char* name, const char* prompt, const char* picture, int field) {
            if (prompt) w.prompt(std::string("?Prompt:") + (name + 5), prompt, panel);
            w.entry(name, picture, panel).use(showField(VEN, field)).readOnly();
        };
        text("?LOC:CODVEN", "Código:", "@s15", V::CODVEN);
        text("?LOC:NOMBRE", "Descripción:", "@s40", V::NOMBRE);
        text("?LOC:DIRECC1", "Dirección:", "@s40", V::DIRECC1);
        text("?LOC:DIRECC2", nullptr, "@s40", V::DIRECC2);
        text("?LOC:NUMTEL", "Teléfonos:", "@s40", V::NUMTEL);
        text("?LOC:FAX", "Fax:", "@s40", V::NUMFAX);
        text("?LOC:CORREO", "e-mail:", "@s40", V::DIRCORREO);
        text("?LOC:CLASE", "Clase:", "@s10", V::CLASE);
        const struct {
            const char* label;
            int sales, collections;
        } rates[] = {{"%  por debajo del Mínimo:", V::PORVENBAJO, V::PORCOBBAJO},
                     {"% a 1", V::PORVENP1, V::PORCOBP1},
                     {"% a 2", V::PORVENP2, V::PORCOBP2},
                     {"% a 3", V::PORVENP3, V::PORCOBP3},
                     {"%  por Servicio:", V::PORVENSER, V::PORCOBSER},
                     {"% Genéricos:", V::PORVENGEN, V::PORCOBGEN}};
        rateGroups[0] = w.group("?SalesRates", "Comisiones por Ventas", data);
        rateGroups[1] = w.group("?CollectionRates", "Comisiones por Cobranza", data);
        const int* groups = rateGroups;
        // The bounds must match the two groups and the six rows of rates: 12 entries in all. Group
        // 0 takes the sales field of a row, group 1 the collections field.
        for (int g = 0; g < 2; ++g)
            for (int r = 0; r < 6; ++r) {
                const int field = g == 0 ? rates[r].sales : rates[r].collections;
                std::string label = rates[r].label;
                // Rows 1 to 3 take the price titles from GLO in place of the table's labels. Row 2
                // reads titles[1], so a second title "Mayor" gives "% a Mayor".
                if (r >= 1 && r <= 3) {
                    const std::string titles[] = {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()};
                    label = "% a " + std::string(rt::clip(titles[r - 1]));
                }
                // Field numbers start at 1 and the vector at 0, so field 5 is element 4. Naming
                // the control after the field keeps the sales and collection entries of one row
                // apart.
                const std::string name = "?LOC:" + std::string(VEN.def().fields.at(std::size_t(field - 1)).name);
                w.prompt("?Prompt:" + name.substr(5), label, groups[g]);
                w.entry(name, "@n6.2", groups[g]).use(showField(VEN, field)).readOnly();
            }
        salesList = w.list("?Browse:2", salesTab).tip("Examinando registros");
        w.string("?LOC:NETOCOMIS", salesTab).picture("@n(18.2)").use(salesTotal);
        collectionsList = w.list("?Browse:3", collectionsTab).tip("Examinando registros");
        w.string("?LOC:NETOCOMISCOB", collectionsTab).picture("@n(18.2)").use(collectionsTotal);
        CloseControl = w.button("?Close", "&Salir");
        return l;
    }
};

}  // namespace

void ConsultaVendedores() {
    // Declared before the window and therefore destroyed after it, so the files object outlasts
    // the browses.
    core::info::FilesOpen files{{}, {&core::VENDEDORES, &core::CPDOCUML}};
    Salespersons w;
    w.Run();
}

}  // namespace clinora::queries
