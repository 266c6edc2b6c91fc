// The owner's one-page picture at the working date: the month's sales and
// margin, stock value, receivables and payables with the advances, the
// month's taxes and the bank balances; kept in the station's TEMPRESOP for
// the operations-summary report.
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempresop.hpp"
#include "core/dictionary/globals.hpp"
#include "core/module/message_window.hpp"
#include "core/products/support.hpp"
#include "core/shared/transaction.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "queries/module.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::queries {

namespace {

using core::GLO;
using core::RES;
// Init asks whether a procedure is registered under this type and the print button calls it by the
// same type, so both must use this one constant.
constexpr const char* OperationsReportType = "Formatos_ResumenOP";

// Init asks for confirmation, then compute fills the RES buffer and adds it to TEMPRESOP. The
// window's figures are bound to RES itself, while the bank list and its total come from a browse
// over BANCOS.
class Operations : public QueryWindow {
public:
    // Both stay zero until compute takes them from the working date. fetchMonth uses them as key
    // values and the period captions read them when shown.
    int month = 0, year = 0;
    // The browse sums SALDISPO into this member, and declare binds the total's text to it.
    rt::Decimal banks;
    int print = 0;
    // Control numbers of the list, the total's prompt and the total, which stay hidden until Init
    // has run compute.
    std::vector<int> bankPart;
    // Must stay below print and bankPart. Members are initialized in declaration order and
    // declare() assigns those two, so placing list first would let their own initializers wipe the
    // values. It must also precede brw, which is built on it.
    int list;  // declares the window
    ui::BrowseClass brw;

    Operations() : QueryWindow("ResumenOperaciones"), list(declare()), brw(*this, list, core::BANCOS.access()) {
        using B = core::BANCOS_Record::F;
        brw.AddField(core::BAN, B::NOMBRE, "Banco", "@s40")
            .AddField(core::BAN, B::CUENTA, "Cuenta", "@s20")
            .AddField(core::BAN, B::SALDISPO, "Disponible", "@n-17.2");
        const int o = brw.AddSortOrder(core::BAN.KEYBAN01);
        // Banks with a nonzero BANCOINTERNO are left out of the list.
        brw.AddOrderFilter(o, [] { return core::BAN.BANCOINTERNO == 0; });
        brw.AddTotal(ui::TotalKind::Sum, banks, [] { return core::BAN.SALDISPO.get(); });
    }

    int Init() override {
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Without a registered report procedure the print button stays disabled, so TakeAccepted
        // is not asked to call a missing one.
        window.setEnabled(print, reports::ReportProcedureRegistered(OperationsReportType));
        // Answering no posts a close and leaves before compute, so the rows already in TEMPRESOP
        // are untouched.
        if (!ui::Confirm("¿Desea Ud. procesar el resumen de operaciones.|Este proceso puede demorar unos minutos.?",
                         true)) {
            PostClose();
            return rc;
        }
        compute();
        // The bank part reads BANCOS and not the work file, so it is shown however compute ended.
        for (int c : bankPart) window.unhide(c);
        brw.ResetFromTop();
        Reset(true);
        Select(list);
        return rc;
    }

    int TakeAccepted() override {
        if (Field() == print) {
            Update();
            clinora::report::FRB.ReportSearchPath = "";
            // The folder is clipped because trailing blanks would otherwise land between it and
            // the file name.
            clinora::report::FRB.ReportFileName = std::string(rt::clip(GLO.RUTAREPORTES.str())) + "\\ResumenOP.rpt";
            clinora::report::FRB.ReportEditAction = 0;
            reports::CallReportType(OperationsReportType);
            return ui::level::Notify;
        }
        return QueryWindow::TakeAccepted();
    }

private:
    // Works in a fixed order: empty TEMPRESOP, read the month's totals, walk parties and products,
    // derive the sums, add one record. Later steps read RES fields that earlier ones set.
    void compute() {
        data::RecordFile& work = core::TEMPRESOP.file();
        showProgress("Un momento por favor.....", "Limpiando archivo temporal.....");
        work.set();
        // Positions are collected first and erased in a second pass, so the walk does not run over
        // a file that is losing records.
        std::vector<data::Position> old;
        while (work.next() == 0) old.push_back(work.position());
        bool stale = false;
        // A record that can no longer be fetched is passed over. A fetched one that will not erase
        // marks the table stale, and the loop still tries the rest.
        for (const data::Position& p : old)
            if (work.get(p) == 0 && work.erase() != 0) stale = true;
        lookmod().messageWindow().close();
        // Leaves before RES is cleared or anything is added, since a new summary would otherwise
        // share the table with leftover rows.
        if (stale) return core::tellFailedWrite("La tabla temporal del resumen no se vació: no se preparó el resumen.");

        RES.clear();
        const std::int32_t day = core::DCT.FECHAPROCESO;
        RES.FECHA = day;
        month = rt::month(day);
        year = rt::year(day);
        // Type 1 holds the sales side: cash, credit, cost of goods and tax collected. If the month
        // has no record, these fields keep the cleared state from RES.clear().
        if (fetchMonth(1)) {
            RES.CONTADO = core::HRE.CONTADO.get();
            RES.CREDITO = core::HRE.CREDITO.get();
            RES.COSTOSMERCANCIA = core::HRE.COSTOSMERCANCIA.get();
            RES.IMPUESTOCOB = core::HRE.IMPUESTO.get();
        }
        // Type 0 is the purchase side, from which just the tax paid is taken. This call overwrites
        // the HRE buffer, so the sales figures had to be copied out first.
        if (fetchMonth(0)) RES.IMPUESTOPAG = core::HRE.IMPUESTO.get();

        rt::Decimal receivable, payable, advancesIn, advancesOut, stock;
        data::RecordFile& parties = core::PROCLIML.file();
        auto& PRO = core::PRO;
        // The other key parts are cleared so that the walk starts at the beginning of type 0. It
        // then runs to the end of the file, sorting suppliers (0) from customers (1) and ignoring
        // other types.
        PRO.clear();
        PRO.TIPREG = 0;
        if (parties.setKeyFrom(PRO.KEYPRO01) == 0)
            while (parties.next() == 0) {
                // Debits minus credits for both kinds, so a supplier to whom money is owed gives a
                // negative amount.
                const rt::Decimal owed = PRO.MONTODEB.get() - PRO.MONTOCRE.get();
                if (PRO.TIPREG == 0) {
                    payable += owed;
                    advancesOut += PRO.ANTICIPOS.get();
                } else if (PRO.TIPREG == 1) {
                    receivable += owed;
                    advancesIn += PRO.ANTICIPOS.get();
                }
            }
        data::RecordFile& products = core::INVENTML.file();
        auto& INV = core::INV;
        INV.clear();
        INV.CODPRO = "0";
        // The running sum is rounded after every product, not once at the end: two products worth
        // 10.004 each give 20.00, where a single final rounding would give 20.01.
        if (products.setKeyFrom(INV.KEYINV01) == 0)
            while (products.next() == 0)
                stock = (stock + core::products::stockTotal(INV, 5, 3) * INV.COSTOPRO.get()).round(2);
        RES.CXC = receivable;
        RES.ANTICIPOSCLI = advancesIn;
        RES.ANTICIPOSPRO = advancesOut;
        // Payables are stored without their sign. A supplier with debits of 200 and credits of 500
        // contributes -300, which alone would be stored as 300.
        RES.CXP = payable < rt::Decimal() ? -payable : payable;
        RES.COSTOSINVENTARIO = stock;
        const rt::Decimal sales = RES.CONTADO.get() + RES.CREDITO.get();
        RES.TOTVENSINIVA = sales;
        RES.UTILIDADBRUTA = sales - RES.COSTOSMERCANCIA.get();
        // Stock 1000, receivables 300 and supplier advances 50 give 1350; payables 400 and
        // customer advances 100 give 500; the difference is then 850. Both subtotals must be set
        // before DIFERENCIA reads them.
        RES.SUBTOTAL1 = RES.COSTOSINVENTARIO.get() + RES.CXC.get() + RES.ANTICIPOSPRO.get();
        RES.SUBTOTAL2 = RES.CXP.get() + RES.ANTICIPOSCLI.get();
        RES.DIFERENCIA = RES.SUBTOTAL1.get() - RES.SUBTOTAL2.get();
        RES.DIFERENCIAIMPUESTO = RES.IMPUESTOCOB.get() - RES.IMPUESTOPAG.get();
        RES.FECHA = day;
        quietAdd(work);
    }

    // Needs month and year set beforehand. On true, HRE holds the record until the next call; on
    // false its contents must not be used.
    bool fetchMonth(int tipreg) {
        auto& HRE = core::HRE;
        HRE.clear();
        HRE.ANIOH = year;
        HRE.MESH = month;
        HRE.TIPREG = tipreg;
        return core::HISRESUMEN.file().get(HRE.KEYRHPC01) == 0;
    }

    int declare() {
        using R = core::TEMPRESOP_Record::F;
        using core::info::showField;
        ui::Window& w = window;
        w.props().title = "Resumen";
        // Evaluated when the text is shown, because month and year are still zero while declare
        // runs. March 2024 reads 03/2024.
        const auto period = [this] {
            return (month < 10 ? "0" : "") + std::to_string(month) + "/" + std::to_string(year);
        };
        const struct {
            const char* prompt;
            int field;
            bool dated;
            const char* picture;
        } lines[] = {{"Resumen de Operaciones al:", R::FECHA, false, "@d06"},
                     {"Ventas a Crédito mes/año:", R::CREDITO, true, "@n18.2"},
                     {"Ventas a Contado mes/año:", R::CONTADO, true, "@n18.2"},
                     {"Total Ventas sin Impuesto:", R::TOTVENSINIVA, false, "@n18.2"},
                     {"Costo de Mercancía Vendida:", R::COSTOSMERCANCIA, false, "@n18.2"},
                     {"Utilidad Bruta:", R::UTILIDADBRUTA, false, "@n(19.2)"},
                     {"Inventario Actual:", R::COSTOSINVENTARIO, false, "@n(19.2)"},
                     {"Cuentas por Cobrar:", R::CXC, false, "@n(19.2)"},
                     {"Adelanto a Proveedores:", R::ANTICIPOSPRO, false, "@n(19.2)"},
                     {"Sub total:", R::SUBTOTAL1, false, "@n(19.2)"},
                     {"Cuentas por Pagar:", R::CXP, false, "@n(19.2)"},
                     {"Adelanto de Clientes:", R::ANTICIPOSCLI, false, "@n(19.2)"},
                     {"Sub total:", R::SUBTOTAL2, false, "@n(19.2)"},
                     {"Diferencia:", R::DIFERENCIA, false, "@n(19.2)"},
                     {"Impuesto cobrado en ventas mes/año:", R::IMPUESTOCOB, true, "@n(19.2)"},
                     {"Impuesto pagado en compras mes/año:", R::IMPUESTOPAG, true, "@n(19.2)"},
                     {"Diferencia en Impuesto mes año:", R::DIFERENCIAIMPUESTO, true, "@n(19.2)"}};
        for (const auto& l : lines) {
            // Field numbers count from one and the vector from zero, hence the minus one. The
            // substr(5) below drops the five characters of ?RES: so that the prompt and period
            // controls can reuse the bare field name.
            const std::string name = "?RES:" + std::string(RES.def().fields.at(std::size_t(l.field - 1)).name);
            w.prompt("?Prompt:" + name.substr(5), l.prompt);
            if (l.dated) w.string("?Periodo:" + name.substr(5)).use(core::info::showText(period));
            w.string(name).picture(l.picture).use(showField(RES, l.field));
        }
        const int l = w.list("?Browse:1").tip("Contenido del Archivo").hidden();
        const int p = w.prompt("?Prompt:TOTLDISPO", "Total Bancos:").hidden();
        const int t = w.string("?LOC:TOTLDISPO").picture("@n(19.2)").use(banks).hidden();
        bankPart = {l, p, t};
        print = w.button("?Imprimir", "&Imprimir");
        CloseControl = w.button("?Close", "&Salir");
        return l;
    }
};

}  // namespace

void ResumenOperaciones() {
    // Declared before the window so that it is destroyed after it, keeping the files open for as
    // long as the window exists.
    core::info::FilesOpen files{{},
                                {&core::BANCOS, &core::HISRESUMEN, &core::INVENTML, &core::TEMPRESOP, &core::PROCLIML}};
    Operations w;
    w.Run();
}

}  // namespace clinora::queries
