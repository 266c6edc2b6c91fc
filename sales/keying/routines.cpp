/*
 * Fills the sales document being keyed from other sources (an earlier document, a claim's order, a
 * configured service) and checks, retaxes or deletes stored documents. The routines talk through
 * shared record buffers: a product is read into INV:, a line is built in DET: and then stored, and
 * source lines are read through ADE:, so each buffer must be filled before the step that reads it
 * and not overwritten in between. Most multi-record writes run inside withinTransaction, where a
 * nonzero return code signals failure. Routines that scan lines to change or copy them gather the
 * positions first and work from that list. Globals such as GLO, DCT and SGLO supply the settings
 * and carry flags from one step to the next.
 */
#include "sales/keying/routines.hpp"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/dictionary/medical/vehodcd.hpp"
#include "core/dictionary/medical/vehodch.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/notify.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/expr.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"
#include "sales/globals.hpp"
#include "sales/keying/pending.hpp"
#include "sales/keying/shared.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::keying {

using namespace core;
using rt::Decimal;

namespace {

using rt::clipped;
// Amounts are stored rounded to two decimals through this helper. Quantities, rates and unit costs
// go through rt::Value directly, because rounding them here would change later products.
rt::Value v(const Decimal& d) { return rt::Value(d.round(2)); }

// A product whose description begins with '?' is left out of serial handling and of price updating
// in Copier. An empty description counts as an ordinary product.
bool startsWithQuestion(const std::string& s) { return !s.empty() && s[0] == '?'; }

// Invoice breaks out to the final return, so a value outside the enumeration is treated as an
// invoice too.
Mode modeOf(lines::DocumentKind kind) {
    switch (kind) {
    case lines::DocumentKind::DeliveryNote: return Mode::DeliveryNote;
    case lines::DocumentKind::Quote: return Mode::Quote;
    case lines::DocumentKind::Return: return Mode::Return;
    case lines::DocumentKind::CustomerOrder: return Mode::Order;
    case lines::DocumentKind::Invoice: break;
    }
    return Mode::Invoice;
}

// A new line of `document` for the product in INV: under `stamp`, with what
// every line takes from its product, the document and the header.
void newLineOfProduct(const lines::LineContext& document, const std::string& stamp) {
    // The buffer is cleared first so that no field left unset here or by the caller carries over
    // from the line built before. The caller must have read the product into INV:, and sets
    // quantity, price, amounts and transaction type afterwards.
    DETMOVML.buffer().clear();
    DET.CONTROL = document.control;
    DET.CODPRO = INV.CODPRO.get();
    DET.DESCRIP1 = INV.DESCRIP1.get();
    DET.FECEMIS = GLO.FECHA;
    DET.PRECIO1 = rt::Value(INV.PRECIO1.get());
    DET.PRECIO2 = rt::Value(INV.PRECIO2.get());
    DET.PRECIO3 = rt::Value(INV.PRECIO3.get());
    DET.UTILPRECIO1 = rt::Value(INV.UTILPRECIO1.get());
    DET.UTILPRECIO2 = rt::Value(INV.UTILPRECIO2.get());
    DET.UTILPRECIO3 = rt::Value(INV.UTILPRECIO3.get());
    DET.TIPREG = 1;
    DET.CODIGO = document.customer;
    DET.CODALENT = document.warehouse;
    DET.FECHORA = stamp;
    // The first 19 characters of the stamp tie a line to its kit: component lines carry those of
    // their kit line, while a line of its own carries its own.
    DET.FHPRODBASE = clipped(stamp).substr(0, 19);
    DET.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
    DET.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    DET.CODVEN = document.salesperson;
    DET.CODIGODEP = INV.CODIGO.get();
    DET.GRUPOINV = INV.GRUPOINV.get();
    DET.LINEAOINV = INV.LINEAINV.get();
}

// The serial rows a copy puts in the station's work list once its lines are stored.
struct WorkSerial {
    std::string product, serial, stamp;
};

// Copies one stored document into the open one for a single request. It keeps references to the
// request, the line context and the header, so all three must outlive it, and it writes to the
// last two. The helpers share ADE: (source line), DET: (new line), INV: (its product) and PRO:
// (customer), and rely on the order in which run() and copyLine() call them.
class Copier {
public:
    Copier(const CopyRequest& r, lines::LineContext& into, core::CPDOCUML_Record& header)
        : r_(r), into_(into), header_(header), mode_(modeOf(into.kind)) {}

    // Returns the number of lines copied, without counting kit components, or -1 once the user has
    // been told of the failure. The request's source is compared as given with clipped fields, so
    // it must come without trailing blanks.
    int run() {
        CPDALIAS.buffer().clear();
        ACP.CONTROL = r_.source;
        if (CPDALIAS.file().get(ACP.KEYCPD01) != 0) {
            ui::ShowError("El documento a copiar ya no existe: otra estación lo eliminó.");
            return -1;
        }
        // The number is kept in a member because each copied line notes it in NROSNEDET and the
        // header takes it at the end.
        number_ = clipped(ACP.NUMREF.get());
        // This has to come before the customer is read below, since it can replace into_.customer.
        // PRO: must then hold the final customer, because price() takes the customer type for
        // taxes from it.
        if (r_.takeHeader) takeHeader();
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = into_.customer;
        PROCLIML.file().get(PRO.KEYPRO01);
        ui::ProgressWindow progress;
        progress.open("");
        int added = 0;
        // Lines, components and extended texts are stored or dropped together. The temporary
        // serial file is not in this list, which is why serials are only gathered in work_ during
        // the copy and written after it has succeeded.
        const int rc = withinTransaction({&DETMOVML.file(), &DETALIAS.file(), &DETALIASB.file(), &AMPLIADA.file()},
                                         [&] { return copyLines(progress, added); });
        if (rc) {
            work_.clear();
            // failure_ is set when a product is gone and already says what happened; any other
            // failure is reported through its error code.
            ui::ShowError(failure_.empty() ? "Error copiando las líneas del documento. Error: " + rt::errorTextFor(rc)
                                           : failure_);
            return -1;
        }
        bool lost = false;
        // By now the lines are stored, so a serial that can't be written doesn't undo the copy.
        // The loop goes on with the others and the user gets one warning for all of them.
        for (const WorkSerial& s : work_) {
            TEMPDETSERIALES.buffer().clear();
            TDE.CONTROL = into_.control;
            TDE.CODPRO = s.product;
            TDE.SERIAL = s.serial;
            TDE.FECHORA = s.stamp;
            if (TEMPDETSERIALES.file().add() != 0) lost = true;
        }
        if (lost) tellFailedWrite("Algún serial de las líneas copiadas no quedó con su línea.");
        // The header notes the source number, cut to ten characters, only after a successful copy.
        header_.NUMPRE = number_.substr(0, 10);
        return added;
    }

private:
    // Works from ACP:, which run() has just read. Name, tax numbers, address and telephone come
    // from the source document and not from the customer record, so they are taken even if the
    // customer is no longer found; in that case the customer code and price level of the open
    // document stay.
    void takeHeader() {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = ACP.CODIGO.get();
        if (PROCLIML.file().get(PRO.KEYPRO01) == 0) {
            into_.customer = clipped(PRO.CODIGO.get());
            into_.priceLevel = PRO.PRECIO;
            into_.customerKind = PRO.TIPOCLI.get();
            header_.CODIGO = PRO.CODIGO.get();
            header_.TIPREG = 1;
        }
        header_.NOMBRE = ACP.NOMBRE.get();
        header_.RIF = ACP.RIF.get();
        header_.NIT = ACP.NIT.get();
        header_.DIRECCION = ACP.DIRECCION.get();
        header_.DIRECCION2 = ACP.DIRECCION2.get();
        header_.TELEFCLIEV = ACP.TELEFCLIEV.get();
        header_.IDTABLAADICIONAL = ACP.IDTABLAADICIONAL.get();
        VENDEDORES.buffer().clear();
        VEN.CODVEN = ACP.CODVEN.get();
        // The source's salesperson is taken only if the code is filled in and still exists.
        // Otherwise the header keeps its own, and the line context follows the header in either
        // case.
        if (!clipped(ACP.CODVEN.get()).empty() && VENDEDORES.file().get(VEN.KEYVEN01) == 0)
            header_.CODVEN = VEN.CODVEN.get();
        into_.salesperson = header_.CODVEN.get();
        // A source without a warehouse leaves the open document's warehouse in place.
        if (!clipped(ACP.CODALENT.get()).empty()) into_.warehouse = clipped(ACP.CODALENT.get());
        OBSERVACIONES.buffer().clear();
        OBS.CONTROL = ACP.CONTROL.get();
        if (OBSERVACIONES.file().get(OBS.KEYOBS01) == 0) {
            // The table must stay in numeric order, because entry i receives the field named from
            // i + 1: entry 0 takes OBS:OBS1 and entry 9 takes OBS:OBS10. Without a record of
            // observations the globals are left as they are.
            core::CStr<61>* globals[] = {&GLO.OBS1, &GLO.OBS2, &GLO.OBS3, &GLO.OBS4, &GLO.OBS5,
                                         &GLO.OBS6, &GLO.OBS7, &GLO.OBS8, &GLO.OBS9, &GLO.OBS10};
            for (int i = 0; i < 10; ++i) *globals[i] = OBSERVACIONES.buffer().text("OBS:OBS" + std::to_string(i + 1));
        }
    }

    // copyLine() replaces the line's transaction type only when this gives a text; with null the
    // type copied from the source line stays.
    const char* ownTransactionType() const {
        switch (mode_) {
        case Mode::Invoice: return "FAC";
        case Mode::DeliveryNote: return "N/E";
        case Mode::Quote: return "PRE";
        case Mode::Order: return "PEDxCLI";
        default: return nullptr;  // a return keeps the source's
        }
    }

    // Runs as the body of the transaction. Positions are gathered in a first pass and copied in a
    // second, so that neither the reads nor the writes made for a line can disturb the scan. The
    // count and the serial list start empty here, so running the body again wouldn't count
    // anything twice.
    int copyLines(ui::ProgressWindow& progress, int& added) {
        work_.clear();
        added = 0;
        data::RecordFile& src = DETALIAS.file();
        DETALIAS.buffer().clear();
        ADE.CONTROL = r_.source;
        std::vector<data::Position> lines;
        if (int rc = src.setKeyRange(ADE.KEYDET01, 1)) return rc;
        while (src.next() == 0 && clipped(ADE.CONTROL.get()) == r_.source) {
            // Components are not copied as lines of their own; copyComponents() brings them in
            // with their kit, under the new kit's stamp.
            if (ADE.COMPONENTE == 1) continue;
            if (ADE.CANTIDAD.get() - ADE.CANTIDADDEV.get() < zero()) continue;
            lines.push_back(src.position());
        }
        for (const data::Position& at : lines) {
            if (int rc = src.get(at)) return rc;
            progress.setLines("Procesando " + clipped(ADE.CODPRO.get()), "", "");
            if (int rc = copyLine()) return rc;
            ++added;
        }
        return 0;
    }

    // The line in ADE: as a new line of the open document.
    int copyLine() {
        // The whole source record is taken first and only the fields that must differ are replaced
        // below. A field not mentioned later, such as the description or the discount percentage,
        // therefore keeps the source's value.
        DETMOVML.buffer().copyFrom(DETALIAS.buffer());
        const std::string sourceStamp = clipped(ADE.FECHORA.get());
        INVENTML.buffer().clear();
        INV.CODPRO = ADE.CODPRO.get();
        if (INVENTML.file().get(INV.KEYINV01) != 0) {
            failure_ = "El producto " + clipped(ADE.CODPRO.get()) +
                       " del documento ya no existe: otra estación lo eliminó.|No se copió el documento.";
            // The nonzero code makes the transaction fail, so one missing product cancels the copy
            // of the whole document and not just of its line.
            return data::setFileError(data::ERR_NOT_FOUND);
        }
        const std::string stamp = GETNUMCONTROL();
        // An empty stamp must not end in a return of 0, which copyLines() would count as a copied
        // line, so a fixed code stands in when the runtime reports none.
        if (stamp.empty()) return rt::errorCode() ? rt::errorCode() : data::ERR_TRANSACTION;
        DET.CONTROL = into_.control;
        if (const char* t = ownTransactionType()) DET.TIPTRAN = t;
        DET.CODALREC = "";
        DET.FECHORA = stamp;
        // The new line remembers the stamp of the line it came from, except when the source is an
        // invoice.
        DET.FHIMPORTAR = r_.kind == Source::Invoice ? "" : sourceStamp;
        // What was already returned is not copied again: a line of 10 with 3 returned becomes a
        // line of 7.
        DET.CANTIDAD = rt::Value(ADE.CANTIDAD.get() - ADE.CANTIDADDEV.get());
        if (int rc = copyExtendedText(sourceStamp, stamp)) return rc;
        // The flag describes the current line only. It must be reset before the components and
        // serials are handled, since either can raise it and price() reads it afterwards.
        SGLO.TIENESERIAL = 0;
        const bool kit = INV.PROCOMPUESTO == 1;
        // Components are stored before their kit line. They are linked to it by the first 19
        // characters of the new stamp, which the kit line then takes as its own FHPRODBASE.
        if (kit) {
            if (int rc = copyComponents(sourceStamp, stamp)) return rc;
            DET.FHPRODBASE = clipped(stamp).substr(0, 19);
        }
        if (INV.USASERIAL == 1 && !startsWithQuestion(INV.DESCRIP1.get())) {
            copySerials(sourceStamp, stamp);
            SGLO.TIENESERIAL = 1;
        }
        // Pricing comes after the quantity and the serial steps because it multiplies DET.CANTIDAD
        // and chooses TIPODET from SGLO.TIENESERIAL.
        price(kit);
        DET.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
        DET.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
        DET.CODVEN = header_.CODVEN.get();
        // Quote 123 gives "PRE=123". The text is cut to 20 characters, so after "PEDxCLI=" there
        // is room for 12 characters of the number.
        DET.NROSNEDET = (std::string(sourceCode(r_.kind)) + "=" + number_).substr(0, 20);
        return DETMOVML.file().add();
    }

    // A line without extended text is the usual case and returns 0. Otherwise the record just read
    // stays in the buffer and is added again under the new document and stamp, which keeps the
    // text itself unchanged.
    int copyExtendedText(const std::string& from, const std::string& to) {
        AMPLIADA.buffer().clear();
        AMP.CONTROL = r_.source;
        AMP.FECHORA = from;
        if (AMPLIADA.file().get(AMP.KEYAMP01) != 0) return 0;
        AMP.CONTROL = into_.control;
        AMP.FECHORA = to;
        return AMPLIADA.file().add();
    }

    // The serials of the source line, for the station's work list.
    void copySerials(const std::string& sourceStamp, const std::string& stamp) {
        data::RecordFile& f = DETSERIALES.file();
        DETSERIALES.buffer().clear();
        DES.CONTROL = r_.source;
        DES.CODPRO = ADE.CODPRO.get();
        // The scan starts at the document and product and stops at the first row that differs in
        // either.
        if (f.setKeyFrom(DES.KEYDES03) != 0) return;
        while (f.next() == 0 && clipped(DES.CONTROL.get()) == r_.source &&
               clipped(DES.CODPRO.get()) == clipped(ADE.CODPRO.get())) {
            const std::string own = clipped(DES.FECHORA.get());
            // A serial row stamped for another line of the same product is passed over. A row
            // without a stamp isn't tied to one line, so it is accepted.
            if (!own.empty() && own != sourceStamp) continue;
            work_.push_back({clipped(DES.CODPRO.get()), clipped(DES.SERIAL.get()), stamp});
        }
    }

    // The kit's component lines of the source, under the new kit line.
    int copyComponents(const std::string& sourceKit, const std::string& kit) {
        // The components are scanned through a second alias, so that ADE: keeps the kit's source
        // line, which price() still reads after this returns.
        data::RecordFile& f = DETALIASB.file();
        DETALIASB.buffer().clear();
        ALIB.CONTROL = r_.source;
        std::vector<data::Position> parts;
        if (int rc = f.setKeyRange(ALIB.KEYDET01, 1)) return rc;
        // In the source, the components of a kit carry the first 19 characters of its stamp in
        // FHPRODBASE. Matching on them keeps apart two kits of the same product in one document.
        const std::string base = sourceKit.substr(0, 19);
        while (f.next() == 0 && clipped(ALIB.CONTROL.get()) == r_.source)
            if (ALIB.COMPONENTE == 1 && clipped(ALIB.FHPRODBASE.get()) == base) parts.push_back(f.position());
        // The kit line being built waits in DET: while its components are written.
        data::Record kitLine(DETMOVML.def());
        kitLine.copyFrom(DETMOVML.buffer());
        for (const data::Position& at : parts) {
            if (int rc = f.get(at)) return rc;
            const std::string stamp = GETNUMCONTROL();
            if (stamp.empty()) return data::ERR_TRANSACTION;
            DETMOVML.buffer().copyFrom(DETALIASB.buffer());
            DET.CONTROL = into_.control;
            DET.TIPTRAN = kitLine.text("DET:TIPTRAN");
            DET.CODALREC = "";
            DET.FECHORA = stamp;
            DET.FHIMPORTAR = clipped(ALIB.FECHORA.get());
            DET.FHPRODBASE = clipped(kit).substr(0, 19);
            // ORIGEN stores the numeric value of Source, and productShortOfStock() passes over
            // lines where it is 1. Renumbering the enumeration would change which lines are
            // checked for stock.
            DET.ORIGEN = std::uint8_t(r_.kind);
            DET.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
            DET.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
            if (int rc = DETMOVML.file().add()) return rc;
            // The warehouse is the one copied with the component line, so this must run before the
            // next turn of the loop overwrites DET:.
            componentSerials(clipped(ALIB.CODPRO.get()), clipped(DET.CODALENT.get()), stamp);
        }
        // copyLine() goes on filling DET: and stores it as the kit line, so the last component
        // must not be left there.
        DETMOVML.buffer().copyFrom(kitLine);
        return 0;
    }

    // Gathers the serials of one component line. The product is read through INVALIAS so that INV:
    // keeps the kit, which copyLine() and price() still need. Products without serials, or no
    // longer on file, are passed over and leave SGLO.TIENESERIAL alone.
    void componentSerials(const std::string& product, const std::string& warehouse, const std::string& stamp) {
        INVALIAS.buffer().clear();
        AIN.CODPRO = product;
        if (INVALIAS.file().get(AIN.KEYINV01) != 0 || AIN.USASERIAL != 1 || startsWithQuestion(AIN.DESCRIP1.get()))
            return;
        // When a delivery note is invoiced, its serials are carried over without being looked up
        // in the warehouse. In other cases a serial must still be found there for this product.
        const bool fromDeliveryNote = mode_ == Mode::Invoice && r_.kind == Source::DeliveryNote;
        bool any = false;
        data::RecordFile& f = DETSERIALES.file();
        DETSERIALES.buffer().clear();
        DES.CONTROL = r_.source;
        DES.CODPRO = product;
        if (f.setKeyFrom(DES.KEYDES03) == 0) {
            while (f.next() == 0 && clipped(DES.CONTROL.get()) == r_.source && clipped(DES.CODPRO.get()) == product) {
                const std::string serial = clipped(DES.SERIAL.get());
                SERIALES.buffer().clear();
                SER.CODIGO = warehouse;
                SER.CODPRO = product;
                SER.SERIAL = serial;
                if (fromDeliveryNote || SERIALES.file().get(SER.KEYSER02) == 0) {
                    work_.push_back({product, serial, stamp});
                    any = true;
                } else {
                    ui::Warn("El serial " + serial + "|del componente " + product +
                             "| ya no esta en inventario, recuerde reasignar otro");
                    SGLO.TIENESERIAL = 1;
                }
            }
        }
        // A component that ends up with no serial raises the flag just as a lost serial does. With
        // updated prices on an invoice or delivery note, the kit then normally gets TIPODET 2 in
        // place of 4.
        if (!any) SGLO.TIENESERIAL = 1;
    }

    // Sets price, discount, total and taxes of the line in DET:. The source's unit price is the
    // starting point and today's price replaces it only on request. A service takes price 1;
    // another product takes the price level noted on the source line, and a level outside 1 to 3
    // keeps the source's price.
    void price(bool kit) {
        DET.ORIGEN = std::uint8_t(r_.kind);
        Decimal p = ADE.PRECOSUNI.get();
        const bool service = INV.TIPINV != 0;
        if (r_.updatePrices && !startsWithQuestion(INV.DESCRIP1.get())) {
            if (service)
                p = INV.PRECIO1.get();
            else if (ADE.PRECIO == 1)
                p = INV.PRECIO1.get();
            else if (ADE.PRECIO == 2)
                p = INV.PRECIO2.get();
            else if (ADE.PRECIO == 3)
                p = INV.PRECIO3.get();
        }
        const Decimal quantity = DET.CANTIDAD.get();
        DET.PRECOSUNI = v(p);
        // The total comes from the unrounded price, while PRECOSUNI stores the rounded one. For 3
        // units at 10.00 with 15 percent off, the gross is 30.00, the discount 4.50 and the total
        // 25.50.
        const Decimal gross = quantity * p;
        if (!DET.PORDES.get().isZero()) {
            const Decimal discount = (gross * DET.PORDES.get() / Decimal(100)).round(2);
            DET.MONTODESCUENTO = v(discount);
            DET.TOTAL = v(gross - discount);
        } else {
            DET.MONTODESCUENTO = v(zero());
            DET.TOTAL = v(gross);
        }
        // Taxes and costs are worked out once quantity, price, discount and total are in DET:,
        // using the type of the customer run() left in PRO:.
        lines::applyTaxesAndCosts({PRO.TIPOCLI.get(), DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1, LDCT.CONTRIFORMAL == 1});
        DET.TIPREG = 1;
        // A line without a current cost takes the average-side figure in COSTOPRO, so that
        // COSTOACT is zero only when both are.
        if (DET.COSTOACT.get().isZero()) DET.COSTOACT = rt::Value(DET.COSTOPRO.get());
        // Without updated prices the line keeps the TIPODET copied from the source.
        if (r_.updatePrices) kindAtTodaysPrices(kit, p.isZero());
    }

    // Chooses TIPODET again from zero: 3 marks a line without price, 2 one with serials, 4 a kit,
    // and 1 a priced line invoiced from a delivery note. A return stays at 0. The order of the
    // tests matters, because the first match wins on an invoice while a later one can overwrite an
    // earlier one on a delivery note.
    void kindAtTodaysPrices(bool kit, bool noPrice) {
        const bool serials = INV.USASERIAL == 1 && SGLO.TIENESERIAL == 1;
        DET.TIPODET = 0;
        switch (mode_) {
        case Mode::Invoice:
            // The delivery note source is tested before the kit, so a kit invoiced from a note
            // gets 1 or 3 and not 2 or 4.
            if (r_.kind == Source::DeliveryNote)
                DET.TIPODET = noPrice ? 3 : 1;
            else if (kit)
                DET.TIPODET = SGLO.TIENESERIAL == 1 ? 2 : 4;
            else if (noPrice)
                DET.TIPODET = 3;
            else if (serials)
                DET.TIPODET = 2;
            break;
        case Mode::Quote:
        case Mode::Order: DET.TIPODET = kit ? 4 : (noPrice ? 3 : 0); break;
        case Mode::DeliveryNote:
            if (kit) DET.TIPODET = SGLO.TIENESERIAL == 1 ? 2 : 4;
            // With this setting the delivery note carries no amounts, so prices, discounts and
            // taxes already worked out are set back to zero. This must therefore stay after
            // applyTaxesAndCosts().
            if (DCT.PRECIONE == 1) {
                for (const char* f : {"DET:PRECOSUNI", "DET:TOTAL", "DET:PORDES", "DET:MONTODESCUENTO", "DET:IMPPOR",
                                      "DET:IMPPOR2", "DET:IMPPOR3", "DET:MONTOIMP", "DET:MONTOIMP2", "DET:MONTOIMP3"})
                    DETMOVML.buffer().setText(f, "0");
            } else if (!kit && noPrice) {
                DET.TIPODET = 3;
            }
            // Here serials win over a missing price: a line with both ends as 2. On an invoice the
            // same line ends as 3.
            if (!kit && serials) DET.TIPODET = 2;
            break;
        default: break;
        }
    }

    const CopyRequest& r_;
    lines::LineContext& into_;
    core::CPDOCUML_Record& header_;
    const Mode mode_;
    std::string number_, failure_;
    std::vector<WorkSerial> work_;
};

}  // namespace

// GLO.TIPSALIDA counts only when GLO.MOVIMIENTO is none of 2, 3 and 4; it then separates invoices
// (0) from delivery notes.
Mode currentMode() {
    switch (GLO.MOVIMIENTO) {
    case 2: return Mode::Quote;
    case 3: return Mode::Return;
    case 4: return Mode::Order;
    default: return GLO.TIPSALIDA == 0 ? Mode::Invoice : Mode::DeliveryNote;
    }
}

// The strings fill ModeTexts by position, so each branch must keep the same order: number label,
// window title, activity, counter message and print question.
ModeTexts textsOf(Mode m) {
    switch (m) {
    case Mode::DeliveryNote:
        return {"N/E Número:", "Emitir Notas de Entrega a Clientes", "facturación",
                "Se ha excedido el contador de notas de entrega",
                "¿ Desea Ud. Imprimir la última Nota de Entrega o remisión, emitida ?"};
    case Mode::Quote:
        return {"Cotización Número:", "Emitir Cotización", "cotizaciones",
                "Se ha excedido el contador de Cotizaciones - Pedidos",
                "¿ Desea Ud. Imprimir la última cotización emitida ?"};
    case Mode::Return:
        return {"Dev.Factura Número:", "Devolución de Factura", "devolución de facturas",
                "Se ha excedido el contador de devoluciones",
                "¿ Desea Ud. Imprimir la última Devolución de factura emitida ?"};
    case Mode::Order:
        return {"Recepcion Pedido:", "Recibir pedidos de clientes", "recepción de pedidos",
                "Se ha excedido el contador de Cotizaciones - Pedidos", ""};
    default:
        return {"Factura Número:", "Facturación", "facturación", "Se ha excedido el contador de facturas",
                "¿ Desea Ud. Imprimir la última factura emitida ?"};
    }
}

// These codes are written into stored texts by copyLine() and noteImported(), so changing one
// would leave older records with a different mark. A source not listed gets the code of held
// invoices.
const char* sourceCode(Source s) {
    switch (s) {
    case Source::Invoice: return "FAC";
    case Source::DeliveryNote: return "N/E";
    case Source::Quote: return "PRE";
    case Source::Order: return "PEDxCLI";
    default: return "FACxESP";
    }
}

// Returns the lines copied or -1. When the header is taken too, it and the context are filled
// before the lines are copied, so they may already have changed when -1 comes back.
int copyDocument(const CopyRequest& request, lines::LineContext& into, core::CPDOCUML_Record& header) {
    return Copier(request, into, header).run();
}

// Adds to a comma-separated list in SGLO.NROSNE: quote 15 gives "PRE=15", and delivery note 8
// after it gives "PRE=15,N/E=8".
void noteImported(Source kind, const std::string& number) {
    std::string list = clipped(SGLO.NROSNE.str());
    if (!list.empty()) list += ",";
    SGLO.NROSNE = list + sourceCode(kind) + "=" + clipped(number);
}

// Turns the items of a claim's order into lines of the document. The claim number finds the order
// header, whose CONTROL then finds the items. Returns the lines added, 0 for a blank claim number,
// or -1 after telling the user; on failure none of the lines stay.
int loadClaimLines(const lines::LineContext& document, const std::string& claimNumber) {
    const std::string claim = clipped(claimNumber);
    if (claim.empty()) return 0;
    VEHODCH.buffer().clear();
    VEHH.NROSINIESTRO = claim;
    if (VEHODCH.file().get(VEHH.KEYVEHSH03) != 0) {
        ui::Message("Error leyendo cabecera ODC. Error: " + rt::errorText(), "Mensaje de error", rt::Icon::Hand);
        return -1;
    }
    const std::string order = clipped(VEHH.CONTROL.get());
    const char* tiptran = lines::transactionType(document.kind);
    ui::ProgressWindow progress;
    progress.open("");
    int added = 0;
    std::string missing;  // a product of the order not there, told after the rollback
    const int rc = withinTransaction({&DETMOVML.file(), &VEHODCD.file()}, [&]() -> int {
        added = 0;
        data::RecordFile& items = VEHODCD.file();
        VEHODCD.buffer().clear();
        VEHD.CONTROL = order;
        std::vector<data::Position> at;
        if (int r = items.setKeyFrom(VEHD.KEYVEHSD01)) return r;
        while (items.next() == 0 && clipped(VEHD.CONTROL.get()) == order) at.push_back(items.position());
        for (const data::Position& p : at) {
            if (int r = items.get(p)) return r;
            progress.setLines("Procesando " + clipped(VEHD.CODPRO.get()), "", "");
            INVENTML.buffer().clear();
            INV.CODPRO = VEHD.CODPRO.get();
            if (INVENTML.file().get(INV.KEYINV01) != 0) {
                missing = clipped(VEHD.CODPRO.get());
                // The code cancels the transaction, and the product's name waits in missing so
                // that the user isn't held at a message while it is open.
                return data::ERR_NOT_FOUND;
            }
            const std::string stamp = GETNUMCONTROL();
            if (stamp.empty()) return rt::errorCode() ? rt::errorCode() : int(data::ERR_TRANSACTION);
            const Decimal q = VEHD.CANTIDAD.get(), price = VEHD.COSTOUNI.get();
            newLineOfProduct(document, stamp);
            DET.CANTIDAD = rt::Value(q);
            // The unit price is the one agreed in the order, not one of the product's own prices,
            // which newLineOfProduct() has only noted on the line.
            DET.PRECOSUNI = v(price);
            DET.COSTOACT = rt::Value(INV.COSTOACT.get());
            DET.COSTOPRO = rt::Value(INV.COSTOPRO.get());
            DET.IMPPOR = rt::Value(INV.IMPPOR.get());
            // For 2 units at 50.00 with a rate of 16, the tax is 16.00 and the total below 100.00.
            // Rounding happens once, on the finished amount.
            DET.MONTOIMP = v(q * price * INV.IMPPOR.get() / Decimal(100));
            DET.TOTAL = v(q * price);
            DET.TIPTRAN = tiptran;
            DET.MONTOCOS = v(q * INV.COSTOPRO.get());
            DET.TIPINV = INV.TIPINV;
            DET.TIPPRO = INV.TIPPRO;
            // A missing price is tested first, so a product with serials and no price gets 3 and
            // not 2.
            DET.TIPODET = price.isZero() ? 3 : (INV.USASERIAL == 1 ? 2 : 0);
            DET.PRECIO = document.priceLevel;
            if (int r = DETMOVML.file().add()) return r;
            ++added;
        }
        return 0;
    });
    // This is tested before rc, which is nonzero in this case too and would give the less precise
    // message.
    if (!missing.empty()) {
        ui::Warn("El producto " + missing + " de la orden no existe.|No se cargó la orden.");
        return -1;
    }
    if (rc) {
        ui::ShowError("Error cargando la orden del siniestro. Error: " + rt::errorTextFor(rc));
        return -1;
    }
    return added;
}

// Adds one line for the configured service, priced by a formula over the document's amounts.
// Returns true only if the line was stored. Both settings are checked before leaving, so a user
// lacking both hears of both.
bool addAutomaticService(const ServiceAmounts& amounts, const lines::LineContext& document) {
    const std::string service = clipped(PAR.CODPRO.get()), formula = clipped(PAR.CODPROFOR.get());
    if (service.empty()) ui::Message("No se configuró el servicio a usar.", "Mensaje de Error", rt::Icon::Question);
    if (formula.empty()) ui::Message("No se configuró la formula a aplicar.", "Mensaje de Error", rt::Icon::Question);
    if (service.empty() || formula.empty()) return false;
    INVENTML.buffer().clear();
    INV.CODPRO = service;
    if (INVENTML.file().get(INV.KEYINV01) != 0) {
        ui::ShowError("Error:leyendo servicio configurado. Error: " + rt::errorText());
        return false;
    }
    Decimal price;
    {
        // The scope confines the four variables to this block. Their names are what a configured
        // formula refers to, so renaming one would break formulas already in use.
        rt::BindScope scope;
        rt::Bindings& b = rt::bindings();
        b.bindVariable("MONTOPRODUCTOS", amounts.products);
        b.bindVariable("MONTOSERVICIOS", amounts.services);
        b.bindVariable("MONTOIMPUESTO", amounts.tax);
        b.bindVariable("MONTOTOTALFACTURA", amounts.total);
        const rt::EvalResult r = rt::Expression::compile(formula).evaluate();
        const bool ok = r.error == rt::EXPR_OK;
        price = r.value.toDecimal().round(2);
        if (!ok || price < zero()) {
            // A formula that does not read (or gives a negative price) stores nothing.
            ui::ShowError("La formula del servicio automático no es válida: " + formula);
            return false;
        }
    }
    // The stamp is asked for only after the price has been accepted, so a formula that is refused
    // uses none up. A price of zero is accepted.
    const std::string stamp = GETNUMCONTROL();
    if (stamp.empty()) return false;
    newLineOfProduct(document, stamp);
    DET.CANTIDAD = rt::Value(Decimal(1));
    DET.PRECOSUNI = v(price);
    DET.TOTAL = v(price);
    DET.TIPTRAN = document.kind == lines::DocumentKind::Return ? "" : lines::transactionType(document.kind);
    DET.TIPODET = 0;
    DET.TIPPRO = 0;
    DET.PRECIO = 3;
    DET.PROCESADO = 1;
    DET.CODFABRICANTE = INV.CODFABRICANTE.get();
    // The customer type comes from the document's context here, so PRO: need not be filled, unlike
    // in Copier::price().
    lines::applyTaxesAndCosts({document.customerKind, DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1, LDCT.CONTRIFORMAL == 1});
    if (INV.USASERVIDOR == 1) {
        // The set of windows is obtained by putting an empty one in its place and is handed
        // straight back, so that it stays installed for other lines.
        const lines::LineWindows w = lines::setLineWindows({});
        lines::setLineWindows(w);
        const std::string provider = w.provider ? clipped(w.provider("")) : "";
        SERVIDORES.buffer().clear();
        SVD.CODSER = provider;
        // A service that needs a provider is still stored without one: the user is warned, and the
        // line goes on with no provider code or commission.
        if (provider.empty() || SERVIDORES.file().get(SVD.KEYSVD01) != 0) {
            ui::Warn("No indicó el servidor");
        } else {
            DET.CODSER = provider;
            const lines::Commission c = lines::providerCommission(
                lines::ProductTerms::of(INVENTML.buffer()), {SVD.PORCOMISION.get(), SVD.MONTOCOMISION.get()}, price);
            DET.PORCOMISION = rt::Value(c.percent);
            DET.MONTOCOMISION = v(c.amount);
        }
    }
    // storeLine() answers with a text when it refuses the line, and an empty text means that it
    // was stored.
    const std::string refusal = lines::storeLine(true, lines::MSG_ADD_DIRECT);
    if (!refusal.empty()) {
        ui::ShowError(refusal);
        return false;
    }
    return true;
}

// Gives the reduced tax rate for a base amount, or zero when none applies; both switches must be
// on. With bands of 100 and 200, a base of 80 gives rateB, 150 gives rateC and 250 gives zero.
Decimal reducedRate(const Decimal& baseA, const Decimal& rateB, const Decimal& rateC) {
    if (SEC.DSCTOIVA == 0 || DCT.ACTIVARIVAREDUCIDO == 0) return zero();
    const Decimal band1 = DCT.BASEREDUCEIVA.get(), band2 = DCT.BASEREDUCEIVA2.get();
    // Only two empty bands turn the reduction off. With a first band of 0 and a second of 200, a
    // base of 80 fails the first test and gets rateC.
    if (band1.isZero() && band2.isZero()) return zero();
    if (baseA.isZero()) return zero();
    if (baseA >= Decimal(1) && baseA <= band1) return rateB;
    if (baseA >= band1 + Decimal(1) && baseA <= band2) return rateC;
    return zero();
}

// Changes the tax rate of a document's lines from one value to another in a single transaction. A
// first call with onlyListed false appends the stamps of the changed lines to the list; a later
// call with the rates exchanged and onlyListed true can then restore just those lines, leaving
// alone others that had the second rate from the start.
int retaxLines(const std::string& control, const Decimal& from, const Decimal& to, std::vector<std::string>* stamps,
               bool onlyListed) {
    const std::string doc = clipped(control);
    std::vector<std::string> changed;
    const int result = withinTransaction({&DETALIAS.file()}, [&]() -> int {
        data::RecordFile& f = DETALIAS.file();
        DETALIAS.buffer().clear();
        ADE.CONTROL = doc;
        std::vector<data::Position> at;
        changed.clear();
        if (int rc = f.setKeyRange(ADE.KEYDET01, 1)) return rc;
        while (f.next() == 0 && clipped(ADE.CONTROL.get()) == doc) {
            if (ADE.IMPPOR.get() != from) continue;
            const std::string stamp = clipped(ADE.FECHORA.get());
            // With onlyListed and no list, no line qualifies and nothing changes.
            if (onlyListed && (!stamps || std::find(stamps->begin(), stamps->end(), stamp) == stamps->end())) continue;
            at.push_back(f.position());
            changed.push_back(stamp);
        }
        for (const data::Position& p : at) {
            if (int rc = f.get(p)) return rc;
            ADE.IMPPOR = rt::Value(to);
            // A line total of 200.00 moved from 16 to 8 gets a tax of 16.00. The total itself is
            // not touched.
            ADE.MONTOIMP = v(ADE.TOTAL.get() * to / Decimal(100));
            if (int rc = f.put()) return rc;
        }
        return 0;
    });
    // Stamps reach the caller's list only after the transaction has succeeded, so it never names a
    // line whose change was undone.
    if (result == 0 && stamps && !onlyListed) stamps->insert(stamps->end(), changed.begin(), changed.end());
    return result;
}

// Returns the first product whose lines together ask for more than there is, or an empty text.
// Quantities are summed per product before comparing: lines of 4 and 3 against a stock of 6 are
// short, although each would fit alone.
std::string productShortOfStock(const std::string& control) {
    const std::string doc = clipped(control);
    std::map<std::string, Decimal> wanted;
    // The map sorts by code, so this list keeps the order in which products first appear in the
    // document, and that decides which one is reported.
    std::vector<std::string> order;
    data::RecordFile& f = DETALIAS.file();
    DETALIAS.buffer().clear();
    ADE.CONTROL = doc;
    if (f.setKeyRange(ADE.KEYDET03, 1) != 0) return {};
    while (f.next() == 0 && clipped(ADE.CONTROL.get()) == doc) {
        if (ADE.TIPINV == 1 || ADE.TIPODET == 4 || ADE.ORIGEN == 1) continue;
        const std::string code = clipped(ADE.CODPRO.get());
        auto [it, fresh] = wanted.try_emplace(code, zero());
        if (fresh) order.push_back(code);
        it->second = it->second + ADE.CANTIDAD.get();
    }
    for (const std::string& code : order) {
        INVALIAS.buffer().clear();
        AIN.CODPRO = code;
        if (INVALIAS.file().get(AIN.KEYINV01) != 0 || AIN.PROCOMPUESTO == 1) continue;
        // Stock is the sum of the five quantities on the product, whatever warehouse the line
        // names. Kits and products no longer on file were passed over above.
        const Decimal stock = AIN.EXISTENCIA.get() + AIN.EXISTENCIA2.get() + AIN.EXISTENCIA3.get() +
                              AIN.EXISTENCIA4.get() + AIN.EXISTENCIA5.get();
        if (wanted[code] > stock) return code;
    }
    return {};
}

// Tells whether the customer has an invoice with a balance whose due date plus the days of grace
// has passed. The key is positioned on the customer's invoices not returned, so the scan can stop
// at the first row outside that group.
bool hasOverdueInvoice(const std::string& code, std::int32_t graceDays, std::int32_t today) {
    data::RecordFile& f = CDPALIAS2.file();
    CDPALIAS2.buffer().clear();
    ACDP2.TIPREG = 1;
    ACDP2.CODIGO = clipped(code);
    ACDP2.TIPTRAN = "FAC";
    ACDP2.DEVUELTA = 0;
    if (f.setKeyFrom(ACDP2.KEYCPD18) != 0) return false;
    while (f.next() == 0) {
        if (ACDP2.TIPREG != 1 || clipped(ACDP2.CODIGO.get()) != clipped(code) ||
            clipped(ACDP2.TIPTRAN.get()) != "FAC" || ACDP2.DEVUELTA != 0)
            break;
        // The comparison is strict: an invoice due on day 1000 with 5 days of grace is not yet
        // overdue on day 1005, but is on day 1006.
        if (ACDP2.FECVENC + graceDays < today && ACDP2.MONTOSAL.get() > zero()) return true;
    }
    return false;
}

// Sends a notice to each subscriber whose limit the sale exceeds. Does nothing when notifications
// are off or the token is blank, and reports no failure to the caller.
void notifySaleOverMaximum(const Decimal& amount, const std::string& number, const std::string& customer) {
    if (DCT.ACTIVARORVEXBEACON != 1 || clipped(DCT.TOKENORVEXBEACON.str()).empty()) return;
    DCT.MEDIANOTIFY = "1|2|3";
    data::RecordFile& subs = SECUSUDNOTIFY.file();
    // Each file is closed at the end only if this call opened it, so a caller that already had it
    // open doesn't lose it.
    const bool opened = !subs.isOpen();
    if (opened && subs.openOrCreate() != 0) return;
    const bool usersOpened = !SECUSUNOTIFY.file().isOpen();
    if (usersOpened) SECUSUNOTIFY.file().openOrCreate();
    SECUSUDNOTIFY.buffer().clear();
    SECD.TIPOMODULO = "VENTAS";
    // The same module, number and sense are tested again in the loop to end it, so the values must
    // be changed in both places.
    SECD.NROSUSCRIPCION = 60;
    SECD.POR_MAS_MENOS = 1;
    if (subs.setKeyFrom(SECD.KEYSECD02) == 0) {
        while (subs.next() == 0) {
            if (clipped(SECD.TIPOMODULO.get()) != "VENTAS" || SECD.NROSUSCRIPCION != 60 || SECD.POR_MAS_MENOS != 1)
                break;
            const Decimal limit = SECD.MONTOAVALIDAR.get();
            // A sale equal to the limit sends nothing. Each subscription has its own limit, so the
            // scan goes on with the next.
            if (!(amount > limit)) continue;
            SECUSUNOTIFY.buffer().clear();
            SECN.CODUSER = SECD.CODUSER.get();
            if (SECUSUNOTIFY.file().get(SECN.KEYSECN01) != 0) continue;
            DCT.NRONOTIFY = 60;
            DCT.TITULONOTIFY = "Notificación de monto sobre el máximo en venta";
            const std::string content =
                "Se procesó venta numero " + clipped(number) + ", cliente código " + clipped(customer) +
                " por un monto que supera lo permitido, monto de la venta " + notifyAmount(amount) + ", monto máximo " +
                notifyAmount(limit) + ". Usuario: " + clipped(GLO.CODUSER.str()) +
                " Fecha: " + rt::formatDate(rt::today(), "@d06b") + " Hora: " + rt::formatTime(rt::clock(), "@t03");
            DCT.CONTENIDONOTIFY = content.substr(0, 2048);
            NotifyArgs a{clipped(DCT.HOSTNOTIFY.str()),
                         DCT.PUERTONOTIFY,
                         clipped(DCT.TOKENORVEXBEACON.str()),
                         SECN.NROREGISTRO,
                         DCT.MEDIANOTIFY.str(),
                         DCT.TITULONOTIFY.str(),
                         DCT.CONTENIDONOTIFY.str()};
            notificationClient()->sendNotifyToUser(a);
        }
    }
    if (usersOpened) SECUSUNOTIFY.file().close();
    if (opened) subs.close();
}

// Deletes a document with its lines, extended texts and serials in one transaction. Returns 0 on
// success and for a blank control, or the error code of the step that failed.
int deleteDocument(const std::string& control, bool releaseCommitted) {
    const std::string doc = clipped(control);
    if (doc.empty()) return 0;
    int rc = withinTransaction(
        {&CPDALIAS.file(), &DETALIAS.file(), &AMPLIADA.file(), &DETSERIALES.file(), &INVENTML.file()}, [&]() -> int {
            data::RecordFile& lines = DETALIAS.file();
            DETALIAS.buffer().clear();
            ADE.CONTROL = doc;
            std::vector<data::Position> at;
            if (int r = lines.setKeyRange(ADE.KEYDET03, 1)) return r;
            while (lines.next() == 0 && clipped(ADE.CONTROL.get()) == doc) at.push_back(lines.position());
            for (const data::Position& p : at) {
                if (int r = lines.get(p)) return r;
                // The quantity of each line is taken off what the product has reserved: 10
                // reserved less a line of 4 leaves 6. A product no longer on file is passed over,
                // so it doesn't block the deletion.
                if (releaseCommitted) {
                    INVENTML.buffer().clear();
                    INV.CODPRO = ADE.CODPRO.get();
                    if (INVENTML.file().get(INV.KEYINV01) == 0) {
                        INV.CANRESERVADA = rt::Value(INV.CANRESERVADA.get() - ADE.CANTIDAD.get());
                        if (int r = INVENTML.file().put()) return r;
                    }
                }
                // Extended texts are found by document and line stamp, so this comes while ADE:
                // still holds the line. Most lines may have none, and that isn't an error.
                AMPLIADA.buffer().clear();
                AMP.CONTROL = doc;
                AMP.FECHORA = ADE.FECHORA.get();
                if (AMPLIADA.file().get(AMP.KEYAMP01) == 0)
                    if (int r = AMPLIADA.file().erase()) return r;
                if (int r = lines.erase()) return r;
            }
            data::RecordFile& serials = DETSERIALES.file();
            DETSERIALES.buffer().clear();
            DES.CONTROL = doc;
            std::vector<data::Position> ser;
            if (serials.setKeyFrom(DES.KEYDES03) == 0)
                while (serials.next() == 0 && clipped(DES.CONTROL.get()) == doc) ser.push_back(serials.position());
            for (const data::Position& p : ser) {
                if (int r = serials.get(p)) return r;
                if (int r = serials.erase()) return r;
            }
            CPDALIAS.buffer().clear();
            ACP.CONTROL = doc;
            // A header that isn't there is accepted, so lines left without one can be deleted as
            // well.
            if (CPDALIAS.file().get(ACP.KEYCPD01) == 0)
                if (int r = CPDALIAS.file().erase()) return r;
            return 0;
        });
    return rc;
}

namespace {
rt::Settings stationNotes() { return rt::Settings(rt::nativePath(clipped(GLO.RUTAPROG.str()) + "\\salesmod.INI")); }
constexpr const char* kOpenSection = "DocumentoAbierto";
}  // namespace

// Keeps the control of the document being keyed on the station, where dropLeftDocument() finds it
// at a later start. A blank control removes the note.
void noteOpenDocument(const std::string& control) { stationNotes().update(kOpenSection, "Control", clipped(control)); }

// Clears up the lines of a document that was noted as open and never stored. Returns how many
// lines there were, or 0 when nothing was noted, the document had been stored, or its lines
// couldn't be dropped.
int dropLeftDocument() {
    rt::Settings notes = stationNotes();
    const std::string left = clipped(notes.fetch(kOpenSection, "Control", ""));
    if (left.empty()) return 0;
    // A stored document (any kind, held invoices too) has its header: nothing of it goes.
    CPDALIAS.buffer().clear();
    ACP.CONTROL = left;
    const bool opened = !CPDALIAS.file().isOpen();
    if (opened) CPDALIAS.file().openOrCreate();
    const bool stored = CPDALIAS.file().get(ACP.KEYCPD01) == 0;
    if (opened) CPDALIAS.file().close();
    int cleaned = 0;
    if (!stored) {
        // The lines must be counted before they are dropped. Only the count is used, so the
        // amounts passed are zero.
        cleaned = sumLines(left, zero(), zero(), zero()).lines;
        if (dropLines(left) != 0) return 0;  // kept for the next start
    }
    // The note is also cleared when the document turned out to be stored, so that it isn't looked
    // up again at each start.
    notes.update(kOpenSection, "Control", "");
    return cleaned;
}

}  // namespace clinora::sales::keying
