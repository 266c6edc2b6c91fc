/*
 * Stores, reprices and deletes the lines of a sales document, together with their kit components,
 * extended texts and serials. The line being edited lives in the DET and INV buffers, while
 * components go through the ADE and AIN aliases, so working on them leaves the edited line in
 * place. A line is found by its document control and its FECHORA stamp, and a component points to
 * its kit line through FHPRODBASE. The kit line therefore needs its control and stamp before
 * writeComponents runs. Changes are grouped in withinTransaction, whose body reports failure with
 * a nonzero code.
 */
#include "sales/lines/line_store.hpp"

#include <algorithm>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/line_store.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/progress.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales::lines {

using namespace core;

std::uint8_t MedicalInvoicing = 0;
std::string ShortTotalsSwap;
std::string LastLineProductCode;
// primeLine sets this back to 0 for each new line, so a price picked on one line does not count
// for the next.
std::uint8_t LinePriceChosen = 0;

namespace {

using rt::clipped;

// The level a component is priced at: the document's, or the default one under free price.
int componentLevel(int documentLevel) {
    // Document level 0 with a default of 2 gives 2. A level outside 1 to 3 gives 0, which
    // priceComponent takes as "leave the price alone".
    const int level = documentLevel != 0 ? documentLevel : LDCT.PRECIOVENTAD;
    return level >= 1 && level <= 3 ? level : 0;
}

// Prices, taxes, costs and kind of a component line in ADE: from its product in AIN:.
// An untaxed component carries no tax at all.
void priceComponent(const rt::Decimal& quantity, bool keepRate, bool untaxed, int documentLevel) {
    // The order matters: the total needs quantity and price, the tax needs the total, and the cost
    // amount needs the unit cost settled further down. INVALIAS must already hold the component's
    // product, or be cleared.
    const ProductTerms p = ProductTerms::of(INVALIAS.buffer());
    const int level = componentLevel(documentLevel);
    ADE.CANTIDAD = rt::Value(quantity);
    // At level 0 the unit price already in ADE stays: zero on a freshly cleared record, the stored
    // price when a kept line is recomputed.
    if (level) {
        ADE.PRECOSUNI = rt::Value(p.price[std::size_t(level - 1)]);
        ADE.PRECIO = level;
    }
    const rt::Decimal price = ADE.PRECOSUNI.get();
    ADE.TOTAL = rt::Value((ADE.CANTIDAD.get() * price).round(2));
    // untaxed wins over keepRate, so even a kept line loses its rate. With neither, the product's
    // first tax applies.
    if (untaxed)
        ADE.IMPPOR = rt::Value(rt::Decimal(0));
    else if (!keepRate)
        ADE.IMPPOR = rt::Value(p.tax1);
    // A quantity of 3 at 10.00 totals 30.00, and a rate of 16 gives a tax of 4.80.
    ADE.MONTOIMP = rt::Value((ADE.TOTAL.get() * ADE.IMPPOR.get() / rt::Decimal(100)).round(2));
    for (auto* f : {&ADE.IMPPOR2, &ADE.MONTOIMP2, &ADE.IMPPOR3, &ADE.MONTOIMP3}) *f = rt::Value(rt::Decimal(0));
    const LineCosts c = lineCosts(p, price, ADE.CANTIDAD.get());
    // A recomputed line keeps its stored rate and unit costs, so only the amounts follow the new
    // quantity.
    if (!keepRate) {
        ADE.COSTOACT = rt::Value(c.last);
        ADE.COSTOPRO = rt::Value(c.average);
    }
    ADE.MONTOCOS = rt::Value((ADE.CANTIDAD.get() * ADE.COSTOPRO.get()).round(2));
    ADE.TIPINV = AIN.TIPINV.get();
    // The serial test comes first, so a component with serials gets 2 even at price zero; without
    // serials, a zero price gives 3 and any other 0.
    ADE.TIPODET = AIN.USASERIAL == 1 ? 2 : price.isZero() ? 3 : 0;
    ADE.COMPONENTE = 1;
}

// On false the callers clear INVALIAS, so that nothing of the component read before it ends up in
// this one.
bool readComponentProduct(const std::string& code) {
    INVALIAS.buffer().clear();
    AIN.CODPRO = code;
    return INVALIAS.file().get(AIN.KEYINV01) == 0;
}

// Runs inside the caller's transaction and returns the first error code. It works in two passes:
// the stamps are gathered first, then each line is read by its full key and rewritten, so the
// rewriting does not disturb the scan.
int recomputeIn(const std::string& control, const std::string& kitStamp, const std::string& kit,
                const rt::Decimal& quantity, bool untaxed, int priceLevel) {
    data::RecordFile& lines = DETALIAS.file();
    DETALIAS.buffer().clear();
    ADE.CONTROL = control;
    ADE.FECHORA = kitStamp;
    if (int rc = lines.setKeyRange(ADE.KEYDET01, 1)) return rc;
    std::vector<std::string> stamps;
    while (lines.next() == 0 && ADE.CONTROL.get() == control) {
        if (rt::clip(ADE.FHPRODBASE.get()) != rt::clip(kitStamp)) continue;
        // The kit line carries its own stamp in FHPRODBASE too, so it would match its own
        // components; this leaves it out.
        if (rt::clip(ADE.FHPRODBASE.get()) == rt::clip(ADE.FECHORA.get())) continue;
        stamps.push_back(ADE.FECHORA.get());
    }
    for (const std::string& stamp : stamps) {
        DETALIAS.buffer().clear();
        ADE.CONTROL = control;
        ADE.FECHORA = stamp;
        if (int rc = lines.get(ADE.KEYDET01)) return rc;
        const std::string component = clipped(ADE.CODPRO.get());
        // A component no longer in the kit's composition keeps 0 here, so its line stays with
        // quantity and total 0. Otherwise 2 per kit and 3 kits give 6.
        rt::Decimal per = 0;
        PROPRO.buffer().clear();
        RPP.CODPRO = kit;
        RPP.CODPROPRO = component;
        if (PROPRO.file().get(RPP.KEYRPP01) == 0) per = RPP.CANTIDAD.get();
        if (!readComponentProduct(component)) INVALIAS.buffer().clear();
        priceComponent(per * quantity, true, untaxed, priceLevel);
        if (int rc = lines.put()) return rc;
    }
    return 0;
}

// By default a stored line reserves its serials, so no other station sells them.
LineEffects& effects() {
    // Built at the first call and kept until setLineEffects replaces it. The function reads the
    // line from DET, so DET must still hold the line just written; an empty text means success,
    // and any other text makes storeLine fail with it.
    static LineEffects e = [] {
        std::string serial;
        const int rc =
            reserveLineSerials(DET.CONTROL.get(), DET.FECHORA.get(), DET.CODPRO.get(), DET.CODALENT.get(), &serial);
        if (rc == 0) return std::string();
        if (rc == data::ERR_DUPLICATE) return "El serial " + serial + " está reservado por otro documento en curso.";
        if (rc == data::ERR_NOT_FOUND) return "El serial " + serial + " no está en existencia en el almacén.";
        return "No se pudo reservar el serial " + serial + ". " + rt::errorText();
    };
    return e;
}

Launcher& launcher() {
    // The default starts the program without waiting for it to end, so the sale goes on meanwhile.
    static Launcher l = [](const std::vector<std::string>& argv) {
        rt::LaunchOptions o;
        o.wait = false;
        rt::launch(argv, o);
    };
    return l;
}

}  // namespace

// Movement 1 is split by TIPSALIDA into invoice (0) and delivery note (anything else). Any
// movement other than 1, 2 or 3 counts as a customer order.
DocumentKind currentDocument() {
    switch (GLO.MOVIMIENTO) {
    case 1: return GLO.TIPSALIDA == 0 ? DocumentKind::Invoice : DocumentKind::DeliveryNote;
    case 2: return DocumentKind::Quote;
    case 3: return DocumentKind::Return;
    default: return DocumentKind::CustomerOrder;
    }
}

// The salesperson comes from the document record in CPD, so that buffer must hold the current
// document; the other values come from the GLO globals.
LineContext publishedLine() {
    LineContext line;
    line.control = GLO.CONTROL.str();
    line.customer = clipped(GLO.CODIGO.str());
    line.warehouse = clipped(GLO.CODALMENT.str());
    line.kind = currentDocument();
    line.salesperson = CPD.CODVEN.get();
    line.priceLevel = GLO.PRECIO;
    line.customerKind = GLO.TIPOCLI.str();
    return line;
}

SerialFlow serialFlow(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::Invoice:
    case DocumentKind::DeliveryNote: return SerialFlow::Sale;
    case DocumentKind::Return: return SerialFlow::CustomerReturn;
    case DocumentKind::Quote:
    case DocumentKind::CustomerOrder: return SerialFlow::Other;
    }
    return SerialFlow::Other;
}

// Component lines get this text in TIPTRAN. The last return is reached only by a value outside the
// enumeration.
const char* transactionType(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::Invoice: return "FAC";
    case DocumentKind::DeliveryNote: return "N/E";
    case DocumentKind::Quote: return "PRE";
    case DocumentKind::Return: return "DEVxFAC";
    case DocumentKind::CustomerOrder: return "PEDxCLI";
    }
    return "FAC";
}

// Reads the product now in INV. The code must match exactly, so "1" is not "01"; for any other
// code the result is false and stock is left untouched.
bool warehouseStock(const std::string& warehouse, rt::Decimal& stock) {
    const std::string w = clipped(warehouse);
    if (w == "01")
        stock = INV.EXISTENCIA.get();
    else if (w == "02")
        stock = INV.EXISTENCIA2.get();
    else if (w == "03")
        stock = INV.EXISTENCIA3.get();
    else if (w == "04")
        stock = INV.EXISTENCIA4.get();
    else if (w == "05")
        stock = INV.EXISTENCIA5.get();
    else
        return false;
    return true;
}

rt::Decimal totalStock() {
    return INV.EXISTENCIA.get() + INV.EXISTENCIA2.get() + INV.EXISTENCIA3.get() + INV.EXISTENCIA4.get() +
           INV.EXISTENCIA5.get();
}

// Returns an empty text when the line is stored, otherwise the message to show. A changed kit line
// (TIPODET 4) has its components recomputed in the same transaction, so the kit and its parts are
// kept or undone together. On insert no components are written here; that is the work of
// writeComponents.
std::string storeLine(bool insert, const char* addPrefix, bool untaxedComponents, int priceLevel) {
    const std::string code = clipped(DET.CODPRO.get());
    bool gone = false;
    std::string refusal;
    const bool kitChange = !insert && DET.TIPODET == 4;
    const rt::Decimal kitQuantity = DET.CANTIDAD.get();
    const int rc =
        withinTransaction({&DETMOVML.file(), &INVALIAS.file(), &DETALIAS.file(), &PROPRO.file()}, [&]() -> int {
            if (int r = writeLineIn(insert, gone)) return r;
            if (kitChange)
                if (int r = recomputeIn(DET.CONTROL.get(), DET.FECHORA.get(), code, kitQuantity, untaxedComponents,
                                        priceLevel))
                    return r;
            // The code returned only marks the transaction as failed, so that the line just
            // written does not stay; the user sees the refusal text. An empty effects function
            // skips this step.
            if (effects() && !(refusal = effects()()).empty()) return data::ERR_NOT_FOUND;
            return 0;
        });
    if (rc == 0) return {};
    // A line that is gone is reported as such, even if a refusal was also recorded.
    if (!gone && !refusal.empty()) return refusal;
    return lineWriteFailure(gone, insert ? addPrefix : MSG_PUT);
}

// DET's total, unit price and quantity must be final and INV must hold the line's product, since
// every amount here derives from them.
void applyTaxesAndCosts(const TaxSettings& settings) {
    const ProductTerms p = ProductTerms::of(INVENTML.buffer());
    // The present taxes are handed over because lineTaxes may have to return the second and third
    // unchanged.
    const LineTaxes before{DET.IMPPOR.get(),    DET.MONTOIMP.get(), DET.IMPPOR2.get(),
                           DET.MONTOIMP2.get(), DET.IMPPOR3.get(),  DET.MONTOIMP3.get()};
    const LineTaxes t = lineTaxes(p, settings, DET.TOTAL.get(), before);
    DET.IMPPOR = rt::Value(t.rate1);
    DET.MONTOIMP = rt::Value(t.amount1);
    DET.IMPPOR2 = rt::Value(t.rate2);
    DET.MONTOIMP2 = rt::Value(t.amount2);
    DET.IMPPOR3 = rt::Value(t.rate3);
    DET.MONTOIMP3 = rt::Value(t.amount3);
    const LineCosts c = lineCosts(p, DET.PRECOSUNI.get(), DET.CANTIDAD.get());
    DET.COSTOACT = rt::Value(c.last);
    DET.COSTOPRO = rt::Value(c.average);
    DET.MONTOCOS = rt::Value(c.amount);
    DET.TIPINV = INV.TIPINV.get();
    DET.TIPPRO = INV.TIPPRO.get();
    DET.TIPREG = 1;
}

// Expects the kit's product in INV and the kit line's control and stamp in DET. A kit without
// components writes nothing and returns 0; an error on one component ends the transaction for all
// of them.
int writeComponents(const rt::Decimal& quantity, const LineContext& document, const std::string& warehouse,
                    bool untaxed) {
    const std::string kit = clipped(INV.CODPRO.get());
    const std::string control = DET.CONTROL.get(), kitStamp = DET.FECHORA.get();
    const DocumentKind doc = document.kind;
    ui::ProgressWindow progress;
    progress.open("Un Momento por Favor...", "Preparando componentes de producto.");
    const int rc = withinTransaction({&DETALIAS.file(), &INVALIAS.file(), &PROPRO.file()}, [&]() -> int {
        // The composition is read in full before the first line is written; the loop ends at the
        // first row of another kit.
        std::vector<std::pair<std::string, rt::Decimal>> parts;
        PROPRO.buffer().clear();
        RPP.CODPRO = kit;
        if (int r = PROPRO.file().setKeyFrom(RPP.KEYRPP01)) return r;
        while (PROPRO.file().next() == 0 && rt::clip(RPP.CODPRO.get()) == kit)
            parts.emplace_back(clipped(RPP.CODPROPRO.get()), RPP.CANTIDAD.get());
        for (const auto& [component, per] : parts) {
            progress.setLines("Un Momento por Favor...", " Procesando producto " + component, "");
            // Each component line starts from a cleared record.
            DETALIAS.buffer().clear();
            if (!readComponentProduct(component)) INVALIAS.buffer().clear();
            ADE.CONTROL = control;
            ADE.CODPRO = component;
            ADE.DESCRIP1 = AIN.DESCRIP1.get();
            // keepRate is false because the record is new: rate and unit costs are taken from the
            // product.
            priceComponent(per * quantity, false, untaxed, document.priceLevel);
            ADE.TIPTRAN = transactionType(doc);
            ADE.PROCESADO = doc == DocumentKind::Invoice ? 1 : 0;
            ADE.TIPPRO = AIN.TIPPRO.get();
            ADE.TIPREG = 1;
            ADE.CODIGO = document.customer;
            ADE.CODALREC = "";
            ADE.CODALENT = warehouse;
            ADE.FECEMIS = DCT.FECHAPROCESO;
            const std::string stamp = GETNUMCONTROL();
            // Without a stamp the line would have no key of its own. The fallback 1 keeps the
            // failure from passing as 0, which means success.
            if (stamp.empty()) return rt::errorCode() ? rt::errorCode() : 1;
            ADE.FECHORA = rt::toCString(stamp, 20);
            // This link is what recomputeIn, dropComponents and dropLines search by to find the
            // kit's components again.
            ADE.FHPRODBASE = kitStamp;
            ADE.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
            ADE.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
            if (int r = DETALIAS.file().add()) return r;
        }
        return 0;
    });
    progress.close();
    return rc;
}

// The same recomputation storeLine does for a kept kit, in a transaction of its own. The kit line
// is taken from DET.
int recomputeComponents(const rt::Decimal& quantity, int priceLevel, bool untaxed) {
    const std::string kit = clipped(DET.CODPRO.get());
    const std::string control = DET.CONTROL.get(), stamp = DET.FECHORA.get();
    return withinTransaction({&DETALIAS.file(), &INVALIAS.file(), &PROPRO.file()},
                             [&] { return recomputeIn(control, stamp, kit, quantity, untaxed, priceLevel); });
}

// Deletes a kit's components with their extended texts and serials, but not the kit line itself.
// Positions and stamps are collected first and the erasing follows, so the scan never runs over
// rows being removed.
int dropComponents(std::string_view control, std::string_view kitStamp) {
    const std::string doc = clipped(control);
    // The kit line's stamp as its components keep it (DET:FHPRODBASE, CSTRING(20)).
    std::string base = clipped(kitStamp);
    // One of the 20 characters is the terminator, so 19 remain. Without the cut a longer stamp
    // would never equal the stored one.
    base.resize(std::min<std::size_t>(base.size(), 19));
    std::vector<std::string> stamps;
    const int rc = withinTransaction({&DETALIAS.file(), &AMPLIADA.file(), &SERIALRESERVA.file()}, [&]() -> int {
        data::RecordFile& lines = DETALIAS.file();
        std::vector<data::Position> at;
        DETALIAS.buffer().clear();
        ADE.CONTROL = doc;
        if (lines.setKeyRange(ADE.KEYDET01, 1) == 0) {
            while (lines.next() == 0 && clipped(ADE.CONTROL.get()) == doc) {
                if (ADE.COMPONENTE == 1 && clipped(ADE.FHPRODBASE.get()) == base) {
                    at.push_back(lines.position());
                    stamps.push_back(ADE.FECHORA.get());
                }
            }
        }
        data::RecordFile& notes = AMPLIADA.file();
        for (std::size_t i = 0; i < at.size(); ++i) {
            notes.buffer().clear();
            AMP.CONTROL = doc;
            AMP.FECHORA = stamps[i];
            // The extended text is optional: when none is found there is nothing to erase, and the
            // line itself is still deleted.
            if (notes.get(AMP.KEYAMP01) == 0)
                if (int r = notes.erase()) return r;
            if (lines.get(at[i]) == 0)
                if (int r = lines.erase()) return r;
            // The component's serials are free again for every station.
            if (int r = releaseLineSerials(doc, stamps[i], false)) return r;
        }
        return 0;
    });
    // After a failure the work rows are left alone, since the lines they belong to are still
    // stored.
    if (rc) return rc;
    // The station's own work rows, once the lines are gone.
    for (const std::string& s : stamps)
        if (int r = releaseLineSerials(doc, s, true)) return r;
    return 0;
}

// Calls fn with each line of the document in the ADE buffer. The control must come already
// clipped, because it is compared with the clipped field. fn should only read and note positions,
// as dropLines does; moving or changing the file would upset the loop.
int eachLine(const std::string& control, const std::function<void(data::RecordFile&)>& fn) {
    data::RecordFile& f = DETALIAS.file();
    DETALIAS.buffer().clear();
    ADE.CONTROL = control;
    if (int rc = f.setKeyRange(ADE.KEYDET01, 1)) return rc;
    while (f.next() == 0) {
        if (clipped(ADE.CONTROL.get()) != control) break;
        fn(f);
    }
    return 0;
}

int dropLines(const std::string& control, const std::string& stamp) {
    const std::string doc = clipped(control);
    // Without this an empty control would go on to select the lines that have no document.
    if (doc.empty()) return 0;
    const std::string one = clipped(stamp);
    // Cut to the stored width of FHPRODBASE, as in dropComponents, so a kit line takes its
    // components with it.
    std::string base = one.substr(0, std::min<std::size_t>(one.size(), 19));
    std::vector<std::string> stamps;
    const int rc = withinTransaction({&DETALIAS.file(), &AMPLIADA.file(), &SERIALRESERVA.file()}, [&]() -> int {
        std::vector<data::Position> at;
        // The list lives outside the transaction body, so each run of the body has to start it
        // afresh.
        stamps.clear();
        if (int r = eachLine(doc,
                             [&](data::RecordFile& f) {
                                 const std::string s = clipped(ADE.FECHORA.get());
                                 const bool component = ADE.COMPONENTE == 1 && clipped(ADE.FHPRODBASE.get()) == base;
                                 // An empty stamp selects the whole document; otherwise the line
                                 // with that stamp and the components that point to it.
                                 if (one.empty() || s == one || (!one.empty() && component)) {
                                     at.push_back(f.position());
                                     stamps.push_back(s);
                                 }
                             });
            r && r != data::ERR_NOT_FOUND)
            return r;
        for (std::size_t i = 0; i < at.size(); ++i) {
            AMPLIADA.buffer().clear();
            AMP.CONTROL = doc;
            AMP.FECHORA = stamps[i];
            if (AMPLIADA.file().get(AMP.KEYAMP01) == 0)
                if (int r = AMPLIADA.file().erase()) return r;
            // Unlike in dropComponents, a line that cannot be read again fails the whole deletion.
            if (int r = DETALIAS.file().get(at[i])) return r;
            if (int r = DETALIAS.file().erase()) return r;
            if (int r = releaseLineSerials(doc, stamps[i], false)) return r;
        }
        return 0;
    });
    if (rc) return rc;
    // The station's own work rows (a file of the program folder), once the lines are gone.
    if (one.empty()) return releaseDocumentSerials(doc, true);
    for (const std::string& s : stamps)
        if (int r = releaseLineSerials(doc, s, true)) return r;
    return 0;
}

// Each pass seeks the stamp afresh and erases the first row found, so no position has to survive
// an erase. Three rows take four passes; the last meets another stamp or the end of the file and
// returns 0.
int dropSerials(const std::string& stamp) {
    return withinTransaction({&TEMPDETSERIALES.file()}, [&]() -> int {
        data::RecordFile& f = TEMPDETSERIALES.file();
        for (;;) {
            TEMPDETSERIALES.buffer().clear();
            TDE.FECHORA = stamp;
            // Read back from the field, so the comparison uses the stamp in the form the file
            // stores it.
            const std::string key = TDE.FECHORA.get();
            if (int r = f.setKeyFrom(TDE.KEYTDE04)) return r;
            if (f.next() != 0 || TDE.FECHORA.get() != key) return 0;
            if (int r = f.erase()) return r;
        }
    });
}

int serialCount(const std::string& stamp) {
    int n = 0;
    (void)withinTransaction({&TEMPDETSERIALES.file()}, [&]() -> int {  // a read: nothing to keep or undo
        data::RecordFile& f = TEMPDETSERIALES.file();
        TEMPDETSERIALES.buffer().clear();
        TDE.FECHORA = stamp;
        const std::string key = TDE.FECHORA.get();
        // A failed seek counts as no serials, so the caller cannot tell an error from an empty
        // list.
        if (f.setKeyFrom(TDE.KEYTDE04) != 0) return 0;
        while (f.next() == 0 && TDE.FECHORA.get() == key) ++n;
        return 0;
    });
    return n;
}

// Returns the function it replaces, so the caller can put it back later. An empty one switches off
// the reservation step in storeLine.
LineEffects setLineEffects(LineEffects e) {
    LineEffects previous = effects();
    effects() = std::move(e);
    return previous;
}

// The new function is called without a test for emptiness, so it must hold something callable.
Launcher setLauncher(Launcher l) {
    Launcher previous = launcher();
    launcher() = std::move(l);
    return previous;
}

void showOnPoleDisplay(const rt::Decimal& amount, const std::string& text) {
    if (GLO.VISOR != 1) return;
    // The calls run in the order of the list, since with comma setting 0 a blank call precedes the
    // amount. Any setting but 0 and 1 gives an empty list and launches nothing.
    for (const auto& argv : poleDisplayCalls("serialview.exe", amount, GLO.PUERTOVISOR.str(), text, DCT.VISORCOMAPUNTO))
        launcher()(argv);
}

}  // namespace clinora::sales::lines
