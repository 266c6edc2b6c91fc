// The purchase book: the document headers with their party, each prepared as
// it is read (observations, warehouses, auxiliary record, the sign of returns
// and debit notes) for a definition of type "Libros_Compras".
#include "reports/books/purchase_book.hpp"

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/rt/text.hpp"
#include "reports/books/book_report.hpp"
#include "reports/dialogs/range_dialogs.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/document_rows.hpp"
#include "reports/framework/frame.hpp"
#include "reports/framework/names.hpp"
#include "reports/script/prompts.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

using core::CPD;
using core::GLO;

namespace {

// Trims first, then cuts, so trailing blanks do not count towards the 40.
std::string cut40(std::string_view s) {
    const std::string t(rt::clip(s));
    return t.substr(0, 40);
}

struct PurchaseRates {
    rt::Decimal IVAA, IVAB, IVAC;
};
// One copy for the process. The list of names is built once while the rates are set at each
// opening, so they must be assigned in place, as LIBROS_COMPRAS() does, for the names to keep
// finding them.
PurchaseRates& rates() {
    static PurchaseRates r;
    return r;
}

ReportNames purchaseNames() {
    auto& v = scriptVars();
    ReportNames n;
    partyKindNames(n);
    observationNames(n);
    companyNames(n);
    // The end date is bound as "FechasHasta", the spelling that the shipped purchase book uses in
    // its filter and its period line.
    periodNames(n, "FechasHasta");
    rangeNames(n, "ProveedorDesde", "ProveedorHasta");
    warehouseNames(n, "DepSalida");
    optionValueNames(n).text("TipoOpcion", v.TipoLogico).value("TipoLogico", v.TipoByte).text("Cancelo", v.Cancelo);
    currencyNames(n).value("IVAA", rates().IVAA).value("IVAB", rates().IVAB).value("IVAC", rates().IVAC);
    return n;
}

}  // namespace

// "FAC" and "N/CxFAC" are not in the list, so invoices and credit notes keep their sign. Trailing
// blanks of the stored field are cut before comparing.
bool purchaseBookSigned(std::string_view tiptran) {
    const std::string_view t = rt::clip(tiptran);  // case kept: "devxfac" keeps its signs
    return t == "DEVxFAC" || t == "N/DxFAC" || t == "N/DxGIRO" || t == "N/DxN/D";
}

// Works on the record buffers for the current document, so CPD must already hold it. Each lookup
// that fails blanks its fields, or the row would show the values of the document before it.
void preparePurchaseDocument() {
    auto& OBS = core::OBS;
    OBS.CONTROL = CPD.CONTROL.get();
    if (core::OBSERVACIONES.file().get(OBS.KEYOBS01) == 0) {
        GLO.OBS1 = cut40(OBS.OBS1.get());
        GLO.OBS2 = cut40(OBS.OBS2.get());
        GLO.OBS3 = cut40(OBS.OBS3.get());
    } else {
        GLO.OBS1 = GLO.OBS2 = GLO.OBS3 = "";
    }
    // Percentages are turned along with the amounts. A return with MONTOTOT 116 and MONTOIMP 16
    // goes on as -116 and -16. A second call on the same buffer would turn them back, so this must
    // run once per record.
    if (purchaseBookSigned(CPD.TIPTRAN.get())) {
        // The row handed to the definition only; the document stays as stored.
        for (data::DecimalRef* f :
             {&CPD.MONTOBRU, &CPD.MONTODES, &CPD.MONTOSUB, &CPD.MONTOIMP, &CPD.MONTOPAG, &CPD.MONTOTOT, &CPD.MONTOSAL,
              &CPD.MONTOEFE, &CPD.MONTOCHE, &CPD.MONTOTAR, &CPD.MONTOCOS, &CPD.MONTOPAGF, &CPD.MONTORET, &CPD.MONTOPA,
              &CPD.COMISVEN, &CPD.COMISCOB, &CPD.MONTODESCUENTO, &CPD.MONTOMANEJO, &CPD.MONTOINTERES, &CPD.MONTOGIROS,
              &CPD.TOTALEXENTAS, &CPD.BASEIMPONIBLE, &CPD.BASEIMPONIBLEIVA, &CPD.MONTORETIMP, &CPD.PORDES, &CPD.PORIMP,
              &CPD.PORRET,
              // A note over a document of several rates keeps each rate's share in its own fields.
              &CPD.BASEIMPONIBLER, &CPD.MONTOIMPR, &CPD.BASEIMPONIBLEL, &CPD.MONTOIMPL})
            *f = -f->get();
    }
    auto& ALM = core::ALM;
    // An unknown code gives an empty name.
    auto warehouse = [&](const std::string& code) {
        ALM.CODIGO = code;
        return core::ALMACEN.file().get(ALM.KEYALM01) == 0 ? cut40(ALM.NOMBRE.get()) : std::string();
    };
    GLO.DEPENTRADA = warehouse(CPD.CODALREC.get());
    GLO.DEPSALIDA = warehouse(CPD.CODALENT.get());
    auto& CPA = core::CPA;
    // Kept in a local because the clear below also wipes the key of the auxiliary record, which is
    // then put back.
    const std::string control = CPD.CONTROL.get();
    CPA.CONTROL = control;
    if (core::CPDOCUAUX.file().get(CPA.KEYCPA01) != 0) {
        // No auxiliary record: nothing of the previous document's shows.
        core::CPDOCUAUX.buffer().clear();
        CPA.CONTROL = control;
    }
}

void LIBROS_COMPRAS() {
    using C = core::CPDOCUML_Record::F;
    using P = core::PROCLIML_Record::F;
    // Clears the rates of an earlier run; onOpen fills them again.
    rates() = {};
    GLO.TIPREG = 0;
    static const ReportNames names = purchaseNames();
    ReportSetup s;
    s.type = "Libros_Compras";
    s.primary = "CPDOCUML";
    s.order = core::CPDOCUML_Buffer::KEYCPD08;
    // The party is matched on register type and code together, since a code alone does not say
    // which type of party it belongs to.
    s.joins = {{"CPDOCUML",
                "PROCLIML",
                core::PROCLIML_Buffer::KEYPRO01,
                {{int(C::TIPREG), int(P::TIPREG)}, {int(C::CODIGO), int(P::CODIGO)}}}};
    // Three of these are read by key in preparePurchaseDocument(), so they have to stay listed
    // here for as long as it does those lookups.
    s.others = {"PARAMEML", "CPDOCUAUX", "ALMACEN", "OBSERVACIONES"};
    s.bindNames = [](rt::Bindings& b) {
        names.bind(b);
        bindRangeDialogs(b);  // the supplier ranges, "SProCli" and "SProCliFec"
        bindConvBC(b);
    };
    s.onOpen = [] {
        const auto r = core::stationTaxRates();
        rates().IVAA = r[0].round(2);
        rates().IVAB = r[1].round(2);
        rates().IVAC = r[2].round(2);
    };
    s.perRecord = preparePurchaseDocument;
    // Runs the date window before the first row. In the shipped book "SelecFechas() = 0" then
    // reads "0 = 0", which is true, and the window does not open again for each document.
    s.prepare = [](report::Definition& d) { callOnceBeforeRows(d, {{"SelecFechas", SFec}}); };
    RunReportProcedure(s);
}

namespace {
// The registration happens while the program starts, as the value of a constant that nothing
// reads. The name must equal the type in the definition, "Libros_Compras", for the two to meet.
[[maybe_unused]] const bool purchaseBookRegistered = RegisterReportProcedures({
    {"Libros_Compras", &LIBROS_COMPRAS},
});
}  // namespace

}  // namespace clinora::reports
