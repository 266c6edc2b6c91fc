// The line posting of a stored sales document.
#include "sales/posting/posting.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/shared/statistics.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "sales/posting/failure.hpp"
#include "sales/posting/internal.hpp"
#include "sales/totals/totals_rules.hpp"

namespace clinora::sales::posting {

using namespace core;
using detail::clipped;
using detail::fail;
using detail::failWith;
using rt::Decimal;

namespace {

using totals::money;

// A write and what its failure shows and logs.
struct WriteText {
    // `message` starts the box text and `entry` the log line, to which failed() adds the product
    // or control. Both are null in a pair left as {}, and such a pair must not reach failed(),
    // which builds a string from `entry`.
    const char* message = nullptr;
    const char* entry = nullptr;
};
// The texts of one kind of document: its product (goods and service) and its line.
struct KindTexts {
    WriteText goods, service, line;
};
// One set of texts and switches per way of posting. A Run keeps a reference to its set, which is
// why both sets are constants that live as long as the program.
struct VariantTexts {
    KindTexts invoice, delivery, quote, ret, order;
    WriteText header;
    const char* missingEntry;
    const char* noLinesEntry;
    bool allKinds;  // quotes, returns and orders too
    // Handed to the source consumption and copied into each product side, from which textsOf finds
    // the same set again.
    bool cashOnly;
};

// The reserved quantity of an order line, and the steps the texts of the
// window do not name, fail with texts of our own.
constexpr WriteText kReserved{"Error actualizando cantidad reservada. Error: ", "Actualizando PED inventml producto "};
constexpr WriteText kStatistics{"Error actualizando estadísticas del producto. Error: ",
                                "Actualizando HISPRO producto "};
constexpr WriteText kLastSale{"Error actualizando última venta del producto. Error: ",
                              "Actualizando MOVPROD producto "};

// The empty pairs belong to writes that do not happen: a delivery note's service leaves its
// product alone, and a quote has no product side.
const VariantTexts kFull{
    {{"Error actualizando inventario factura. Error: ", "Actualizando FAC inventml producto "},
     {"Error actualizando inventario servicios. Error: ", "Actualizando FAC inventml servicio "},
     {"Error actualizando movimiento factura. Error: ", "Actualizando FAC movimiento producto "}},
    {{"Error actualizando inventario notas de entrega. Error: ", "Actualizando N/E inventml producto "},
     {},
     {"Error actualizando movimiento N/E. Error: ", "Actualizando N/E movimiento producto "}},
    {{}, {}, {"Error actualizando movimiento de cotización. Error: ", "Actualizando PRE movimiento producto "}},
    {{"Error actualizando inventario devolución. Error: ", "Actualizando DEV inventml producto "},
     {"Error actualizando inventario dev.servicio. Error: ", "Actualizando DEV inventml servicio "},
     {"Error actualizando movimiento devolución. Error: ", "Actualizando DEV movimiento producto "}},
    {kReserved, kReserved, {"Error actualizando movimiento pedidos. Error: ", "Actualizando PED movimiento producto "}},
    {"Error actualizando header. Error: ", "Actualizando cpdocuml control "},
    "En get de inventml producto ",
    "No entro a procesar detalles control ",
    true,
    false};

// Quotes, returns and orders need no texts here, since kindOf turns them into Other when allKinds
// is false.
const VariantTexts kCashOnly{
    {{"Error actualizando inventario facturacion. Error: ", "Actualizando FAC en corta en inventml producto "},
     {"Error actualizando inventario servicio. Error: ", "Actualizando en corta FAC en inventml servicio "},
     {"Error actualizando movimiento facturacion. Error: ", "Actualizando en corta FAC en movimiento producto "}},
    {{"Error actualizando inventario N/E. Error: ", "Actualizando en corta N/E en inventml producto "},
     {},
     {"Error actualizando movimiento N/E. Error: ", "Actualizando en corta N/E en movimiento producto "}},
    {},
    {},
    {},
    {"Error actualizando header. Error: ", "Actualizando en corta cpdocuml control "},
    "En corta get de inventml producto  ",
    "No proceso detalles en totcorto control ",
    false,
    true};

using Kind = LineKind;
using DocumentKind = saving::DocumentKind;

// Other means that postLine only checks that the product exists and leaves the line unwritten. A
// held invoice is Other in both sets.
Kind kindOf(const VariantTexts& t, DocumentKind k) {
    switch (k) {
    case DocumentKind::Invoice: return Kind::Invoice;
    case DocumentKind::DeliveryNote: return Kind::Delivery;
    case DocumentKind::Quote: return t.allKinds ? Kind::Quote : Kind::Other;
    case DocumentKind::InvoiceReturn: return t.allKinds ? Kind::Return : Kind::Other;
    case DocumentKind::CustomerOrder: return t.allKinds ? Kind::Order : Kind::Other;
    case DocumentKind::HeldInvoice: break;
    }
    return Kind::Other;
}

const KindTexts& textsOf(const VariantTexts& t, Kind k) {
    switch (k) {
    case Kind::Delivery: return t.delivery;
    case Kind::Quote: return t.quote;
    case Kind::Return: return t.ret;
    case Kind::Order: return t.order;
    // Other has no texts of its own and borrows the invoice's, so a failed read of its line still
    // has a message.
    default: return t.invoice;
    }
}

int failed(const WriteText& w, std::string_view what) {
    return fail(w.message, std::string(w.entry) + std::string(what));
}

bool knownWarehouse(std::string_view w) { return w == "01" || w == "02" || w == "03" || w == "04" || w == "05"; }

// Blank or unknown codes fall back to the first warehouse: "", "1" and "06" all give "01", while
// "03 " gives "03".
std::string normalWarehouse(std::string_view w) {
    std::string s = clipped(w);
    return knownWarehouse(s) ? s : std::string("01");
}

// The stock field of a warehouse "01" .. "05".
data::DecimalRef& stockOf(const std::string& w) {
    // Returns the field inside the INV: buffer, so a change counts only once the product is
    // written. Pass a normalised code, as an unknown one ends at the first warehouse's stock.
    if (w == "02") return INV.EXISTENCIA2;
    if (w == "03") return INV.EXISTENCIA3;
    if (w == "04") return INV.EXISTENCIA4;
    if (w == "05") return INV.EXISTENCIA5;
    return INV.EXISTENCIA;
}

// Wider than the service case of the commissions, which takes only type 1: here a type other than
// 0, or a description starting with "?", keeps the line away from stock.
bool isService() { return INV.TIPINV != 0 || rt::utf8Left(INV.DESCRIP1.get(), 1) == "?"; }

// The net unit price after the line's and the document's discount, two decimals a step.
Decimal netPrice() {
    // Rounding each step matters: 7.77 less 5 is 7.38, and less 20 is 5.90, where a single
    // rounding at the end would give 5.91. CPD: must hold the document's header.
    Decimal net = money(DET.PRECOSUNI.get() - DET.PRECOSUNI.get() * DET.PORDES.get() / Decimal(100));
    return money(net - net * CPD.PORDES.get() / Decimal(100));
}

void costsFromProduct() {
    DET.COSTOACT = rt::Value(INV.COSTOACT.get());
    DET.COSTOPRO = rt::Value(INV.COSTOPRO.get());
}

// The fields of the table a saved line takes from its header, its product and its salesperson.
void stampLine(const std::string& salesperson) {
    // Needs the header in CPD: and the product in INV:. It also sets the line's TIPINV, which
    // cardWithholding and the product side read later.
    DET.TIPTRAN = CPD.TIPTRAN.get();
    DET.FECEMIS = CPD.FECEMIS.get();
    DET.FECEMISS = saving::dateDigits(CPD.FECEMIS);
    DET.TIPINV = INV.TIPINV.get();
    DET.TIPPRO = INV.TIPPRO.get();
    DET.TIPREG = 1;
    DET.CODIGO = CPD.CODIGO.get();
    DET.CODIGODEP = INV.CODIGO.get();
    DET.GRUPOINV = INV.GRUPOINV.get();
    DET.LINEAOINV = INV.LINEAINV.get();
    // A station with a salesperson per line keeps the one chosen on the line.
    if (DCT.VENPORDET != 1 || rt::blank(DET.CODVEN.get())) DET.CODVEN = salesperson;
}

// Replaces what costsFromProduct set. Without a COSTOPRO on the product, the cost is a percentage
// of the net price: 80.00 with a COSTOPOR of 25 costs 20.00. A zero COSTOACT then takes the same
// value.
void serviceCost() {
    DET.COSTOACT = rt::Value(INV.COSTOACT.get());
    if (!INV.COSTOPRO.get().isZero()) {
        DET.COSTOPRO = rt::Value(INV.COSTOPRO.get());
    } else {
        DET.COSTOPRO = rt::Value(money(netPrice() * INV.COSTOPOR.get() / Decimal(100)));
    }
    if (DET.COSTOACT.get().isZero()) DET.COSTOACT = rt::Value(DET.COSTOPRO.get());
}

// Call it after stampLine, which sets TIPINV. A missing provider or card type, or a document with
// no card amount, leaves the withholding fields as they were and does not fail the posting.
void cardWithholding() {
    if (rt::blank(DET.CODSER.get()) || DET.TIPINV != 1) return;
    SERVIDORES.buffer().clear();
    SVD.CODSER = DET.CODSER.get();
    if (SERVIDORES.file().get(SVD.KEYSVD01) != 0 || SVD.LOAFECTARET != 1 || CPD.MONTOTAR.get().isZero()) return;
    TIPOSTAR.buffer().clear();
    TAR.CODTAR = CPD.CODTAR.get();
    if (TIPOSTAR.file().get(TAR.KEYTAR01) != 0) return;
    DET.PORRETTAR = rt::Value(TAR.PORRET.get());
    // A commission of 50.00 with a withholding of 3 gives 1.50.
    DET.MONTORETTAR = rt::Value(money(DET.MONTOCOMISION.get() * DET.PORRETTAR.get() / Decimal(100)));
}

// The DETSERIALES record of a serial moved by the line in DET:.
int addLineSerial(const std::string& control, const std::string& serial, bool full) {
    data::RecordFile& f = DETSERIALES.file();
    f.buffer().clear();
    DES.CONTROL = control;
    DES.CODPRO = DET.CODPRO.get();
    DES.SERIAL = serial;
    DES.FECHORA = DET.FECHORA.get();
    // A held invoice passes false and stores just the document, product, serial and line stamp.
    if (full) {
        DES.FECHACOMPRAVENTA = DET.FECEMIS.get();
        if (INV.GARANTIA == 1) {
            DES.MESVENC = DET.MESVENC.get();
            DES.FECHAVENCE = DET.FECEMIS + DET.MESVENC;
        }
        DES.CODIGOPROVCLI = CPD.CODIGO.get();
        DES.NUMREF = std::string(rt::utf8Left(CPD.NUMREF.get(), 20));
    }
    return f.add();
}

struct WorkRow {
    data::Position at;
    std::string serial;
};

// The work-list rows of the line in DET:, in serial order.
int lineWorkRows(std::vector<WorkRow>& rows) {
    data::RecordFile& t = TEMPDETSERIALES.file();
    if (!t.isOpen())
        if (int rc = t.openOrCreate()) return rc;
    const std::string stamp = clipped(DET.FECHORA.get());
    t.buffer().clear();
    TDE.FECHORA = stamp;
    // Starts at the first row of this stamp; the loop ends at the first row of another. Finding
    // none means that the line has no serials, which is not an error.
    if (int rc = t.setKeyFrom(TDE.KEYTDE04)) return rc == data::ERR_NOT_FOUND ? 0 : rc;
    while (t.next() == 0 && clipped(TDE.FECHORA.get()) == stamp) {
        // A row whose serial was never filled in is skipped, so no blank serial is recorded.
        if (rt::blank(TDE.SERIAL.get())) continue;
        rows.push_back({t.position(), clipped(TDE.SERIAL.get())});
    }
    return 0;
}

int serialFailure(const std::string& serial) {
    return fail("Error registrando el serial " + serial + " del producto " + clipped(DET.CODPRO.get()) + ". Error: ",
                "Actualizando DETSERIALES producto " + clipped(DET.CODPRO.get()));
}

// Sale takes the serial out of SERIALES, Return puts it back, and Held leaves SERIALES alone. All
// three add the document's own record to DETSERIALES.
enum class SerialSide { Sale, Return, Held };

// Works for the line in DET:, with its product in INV: and its header in CPD:. The first failing
// serial stops the loop, and undoing the earlier ones is left to the transaction.
int postSerials(SerialSide side, const std::string& control) {
    std::vector<WorkRow> rows;
    // No serial is known yet at this point, so the message carries an empty one.
    if (lineWorkRows(rows)) return serialFailure("");
    const std::string code = clipped(DET.CODPRO.get());
    for (const WorkRow& row : rows) {
        data::RecordFile& s = SERIALES.file();
        if (side == SerialSide::Sale) {
            s.buffer().clear();
            SER.CODPRO = code;
            // A sale looks in the warehouse the goods leave, and a return adds to the one that
            // receives them. The serial's key includes the warehouse, so the right field matters.
            SER.CODIGO = clipped(DET.CODALENT.get());
            SER.SERIAL = row.serial;
            const int rc = s.get(SER.KEYSER03);
            if (rc == 0) {
                if (s.erase()) return serialFailure(row.serial);
            } else if (rc != data::ERR_NOT_FOUND) {
                return serialFailure(row.serial);
            }
        } else if (side == SerialSide::Return) {
            s.buffer().clear();
            SER.CODIGO = clipped(DET.CODALREC.get());
            SER.CODPRO = code;
            SER.SERIAL = row.serial;
            SER.MARCA = 0;
            if (s.add())
                return failWith("Agregando serial al producto " + code + " Error :" + rt::errorText(),
                                "Agregando serial al producto " + code);
        }
        if (addLineSerial(control, row.serial, side != SerialSide::Held)) return serialFailure(row.serial);
    }
    return 0;
}

// Keeps one record per product and TIPINV, overwritten by each sale. When a document holds the
// product twice, the line posted last is the one that stays.
int lastSale(std::vector<data::Position>& lastSales) {
    data::RecordFile& f = MOVPROD.file();
    f.buffer().clear();
    MPRD.CODPRO = DET.CODPRO.get();
    MPRD.TIPINV = DET.TIPINV.get();
    const int rc = f.get(MPRD.KEY_MPRD01);
    if (rc != 0 && rc != data::ERR_NOT_FOUND) return failed(kLastSale, clipped(DET.CODPRO.get()));
    // After a miss the buffer is cleared and the key set again, so the new record starts with
    // nothing left from an earlier one. The same `rc` later chooses between add and put.
    if (rc) {
        f.buffer().clear();
        MPRD.CODPRO = DET.CODPRO.get();
        MPRD.TIPINV = DET.TIPINV.get();
    }
    MPRD.FECULTVENT = DET.FECEMIS.get();
    MPRD.NUMULTVENT = CPD.NUMREF.get();
    MPRD.CANTULTVENT = rt::Value(DET.CANTIDAD.get());
    MPRD.IDCLIEN = CPD.CODIGO.get();
    MPRD.NOMCLIENTE = std::string(rt::utf8Left(CPD.NOMBRE.get(), 60));
    MPRD.NOMVENDEDOR = DET.NOMBRE.get();
    if (rc ? f.add() : f.put()) return failed(kLastSale, clipped(DET.CODPRO.get()));
    // A product sold on two lines rewrites the same record, so its position is handed back once.
    if (std::find(lastSales.begin(), lastSales.end(), f.position()) == lastSales.end())
        lastSales.push_back(f.position());
    return 0;
}

// The keys of the rows of `products` in a file, as its buffer gives them.
template <class Fill>
std::vector<data::KeyValues> productKeys(const FileHandle& h, int key, const std::set<std::string>& products,
                                         Fill&& fill) {
    // Uses the file's own buffer to build the keys, so a record held there is lost. The keys come
    // out in code order because the set is sorted.
    std::vector<data::KeyValues> out;
    for (const std::string& code : products) {
        h.buffer().clear();
        fill(code);
        out.push_back(data::keyValuesOf(h.def(), key, h.buffer()));
    }
    return out;
}

const VariantTexts& textsOf(const ProductSide& side) { return side.cashOnly ? kCashOnly : kFull; }

// The product side of a posted line: its stock (or the quantity an order
// reserves), the product's month and its last sale. A run leaves them to
// the end (postProducts), when the products are read again, on the server
// locked in code order, all at once: two stations' documents that share
// products wait for each other only from there, and never deadlock.
class ProductPosting {
public:
    // The side and the list are kept by reference and must outlive the object. texts_ has to stay
    // declared before k_, whose initial value is looked up in it.
    ProductPosting(const ProductSide& side, std::vector<data::Position>& lastSales)
        : side_(side), texts_(textsOf(side)), k_(textsOf(texts_, side.kind)), lastSales_(lastSales) {}

    // DET: holds the stored line and CPD: its header.
    int post() {
        // The product is read again here because postLine only looked it up without a lock. The
        // quantities below are changed on this fresh record.
        INVENTML.buffer().clear();
        INV.CODPRO = side_.code;
        if (INVENTML.file().get(INV.KEYINV01))
            return failWith("Error leyendo producto : " + side_.code + " error : " + rt::errorText() +
                                "|No se actualizaron las existencias del producto.",
                            texts_.missingEntry + side_.code);
        const bool isReturn = side_.kind == Kind::Return;
        const std::string warehouse = normalWarehouse(isReturn ? DET.CODALREC.get() : DET.CODALENT.get());
        const bool service = isService();
        const Decimal quantity = DET.CANTIDAD.get();
        switch (side_.kind) {
        case Kind::Invoice:
            // A service has no stock to lower; only its MOVMES mark is written.
            if (service) {
                INV.MOVMES = 1;
                if (int rc = writeProduct(k_.service)) return rc;
            } else {
                // A line with ORIGEN 1 leaves the stock and MOVMES alone but still records the
                // date and quantity sold.
                if (DET.ORIGEN != 1) {
                    stockOf(warehouse) -= quantity;
                    INV.MOVMES = 1;
                }
                INV.FECVEN = DET.FECEMIS.get();
                // Replaced, not summed: the field holds the quantity of the latest invoice line.
                INV.CANVEN = rt::Value(quantity);
                if (int rc = writeProduct(k_.goods)) return rc;
            }
            if (int rc = month()) return rc;
            return clipped(CPD.TIPTRAN.get()) == "FAC" ? lastSale(lastSales_) : 0;
        case Kind::Delivery:
            // A delivered service changes nothing. Delivered goods lower the stock, but the
            // product's month and last sale are left to invoices.
            if (service) return 0;
            stockOf(warehouse) -= quantity;
            INV.MOVMES = 1;
            return writeProduct(k_.goods);
        case Kind::Return:
            // Only goods go back to stock, into the receiving warehouse. A service's product is
            // still written, and the month is updated for both.
            if (!service) {
                stockOf(warehouse) += quantity;
                INV.MOVMES = 1;
            }
            if (int rc = writeProduct(service ? k_.service : k_.goods)) return rc;
            return month();
        // An order only raises the reserved quantity; the warehouse stock stays as it is.
        case Kind::Order: INV.CANRESERVADA += quantity; return writeProduct(kReserved);
        case Kind::Quote:
        case Kind::Other: break;
        }
        return 0;
    }

private:
    int writeProduct(const WriteText& w) { return INVENTML.file().put() ? failed(w, side_.code) : 0; }
    // A customer's line; the caller's register type is left as it was.
    int month() {
        // Reads the prices from DET: and the document's discount from CPD:, so both must still
        // hold this line and its header.
        const int rc = ESTADISTICAPRO({1, DET.CANTIDAD.get(), netPrice()});
        return rc ? failed(kStatistics, side_.code) : 0;
    }

    const ProductSide& side_;
    const VariantTexts& texts_;
    const KindTexts& k_;
    std::vector<data::Position>& lastSales_;
};

// On the server, what the product side writes (each product, its month and
// its last sale) read at once, a statement a file, locked in code order.
// A failure there fails the reads after it, each with its own message.
void lockProducts(const std::set<std::string>& products, const std::set<std::pair<std::string, int>>& lastSales,
                  bool months, std::vector<data::ReadAhead> reads) {
    // Added after the reads the caller passed in, which therefore come first in the list.
    reads.push_back({&INVENTML.file(), INV.KEYINV01, 1,
                     productKeys(INVENTML, INV.KEYINV01, products, [](const std::string& c) { INV.CODPRO = c; })});
    // The date comes from the header in CPD:, which the caller must have loaded. It chooses the
    // year and month of the HISPRO rows to lock.
    const std::int32_t date = CPD.FECEMIS;
    if (months)
        reads.push_back(
            {&HISPRO.file(), HPR.KEYHPR01, 3, productKeys(HISPRO, HPR.KEYHPR01, products, [&](const std::string& c) {
                 HPR.ANIOH = rt::year(date);
                 HPR.MESH = rt::month(date);
                 HPR.CODPRO = c;
             })});
    if (!lastSales.empty()) {
        // By the whole key, so that one not on file yet is known missing.
        std::vector<data::KeyValues> keys;
        // Filling the keys overwrites the MOVPROD buffer, as productKeys does for the other two
        // files. Nothing is lost, because lastSale reads its record again.
        for (const auto& [code, kind] : lastSales) {
            MOVPROD.buffer().clear();
            MPRD.CODPRO = code;
            MPRD.TIPINV = kind;
            keys.push_back(data::keyValuesOf(MOVPROD.def(), MPRD.KEY_MPRD01, MOVPROD.buffer()));
        }
        reads.push_back({&MOVPROD.file(), MPRD.KEY_MPRD01, 2, std::move(keys)});
    }
    data::readAheadAll(reads);
}

// What the product side only adds to: the stock of each warehouse and the
// quantity reserved, every amount of the product's month. (A last sale is
// only stamped.) On the server other stations' saves sharing the products
// then wait for this one only at its end.
data::AddedUp addingToProducts() {
    // Built once, on first use, from the table's definition, so a decimal field added to HISPRO is
    // included without a change here.
    static const std::vector<std::string> amounts = [] {
        std::vector<std::string> out;
        for (const data::FieldDef& f : HISPRO.def().fields)
            if (f.type == data::FieldType::Decimal) out.push_back(f.name);
        return out;
    }();
    // These names must cover the fields that ProductPosting adds to or subtracts from. A sixth
    // warehouse in stockOf would need its field here too. CANVEN is absent because it is replaced,
    // not added to.
    return data::AddedUp(
        {{&INVENTML.file(), {"EXISTENCIA", "EXISTENCIA2", "EXISTENCIA3", "EXISTENCIA4", "EXISTENCIA5", "CANRESERVADA"}},
         {&HISPRO.file(), amounts},
         {&MOVPROD.file(), {}}});
}

// Runs in three steps: loads the header, locks what the sides will write, then posts each side.
// The list of sides is copied because it gets sorted.
int postProductSides(const PostedLines& posted, const std::vector<data::ReadAhead>& lockFirst,
                     std::vector<data::Position>& written) {
    std::vector<ProductSide> sides = posted.products;
    if (sides.empty()) {
        // A document without product sides still takes the locks the caller asked for.
        data::readAheadAll(lockFirst);
        return 0;
    }
    // Kept in a local variable so that it lasts through all the product writes below.
    const data::AddedUp adding = addingToProducts();
    CPDOCUML.buffer().clear();
    CPD.CONTROL = posted.control;
    if (CPDOCUML.file().get(CPD.KEYCPD01)) return failed(textsOf(sides.front()).header, posted.control);
    std::set<std::string> products;
    std::set<std::pair<std::string, int>> lastSales;
    bool months = false;
    const bool sale = clipped(CPD.TIPTRAN.get()) == "FAC";
    for (const ProductSide& s : sides) {
        products.insert(s.code);
        // Must agree with ProductPosting::post: invoices and returns touch the product's month,
        // and invoice lines of a FAC document also touch the last sale. A file that post() writes
        // but this loop overlooks would not be locked ahead.
        months = months || s.kind == Kind::Invoice || s.kind == Kind::Return;
        if (s.kind == Kind::Invoice && sale) lastSales.insert({s.code, s.kindOfProduct});
    }
    lockProducts(products, lastSales, months, lockFirst);
    // Stable, so lines of the same product keep their document order and the last of them sets the
    // last sale.
    std::stable_sort(sides.begin(), sides.end(),
                     [](const ProductSide& a, const ProductSide& b) { return a.code < b.code; });
    for (const ProductSide& s : sides) {
        // Brings the stored line back into DET:, from which the posting takes its quantity,
        // warehouse and prices.
        if (DETMOVML.file().get(s.line)) return failed(textsOf(textsOf(s), s.kind).line, s.code);
        if (int rc = ProductPosting(s, written).post()) return rc;
    }
    return 0;
}

// One posting run.
class Run {
public:
    // Keeps references to the values and texts, so both must outlive the run. The control is
    // clipped once because it is compared with clipped fields later.
    Run(const saving::Document& document, const saving::TotalsValues& values, const VariantTexts& texts,
        bool commissions)
        : values_(values),
          t_(texts),
          kind_(kindOf(texts, document.kind)),
          withCommissions_(commissions),
          control_(clipped(document.control)) {
        posted_.control = control_;
    }

    // The product sides go to `later` when given, else are posted at the end.
    int post(PostedLines* later) {
        GLO.EXIESTA = Decimal(0);
        // Forgets the answer of an earlier document, so the question about consuming sources can
        // come up again. One answer then serves all the lines of this run.
        ConsumptionAnswer = 0;
        if (int rc = readHeader()) return rc;
        salesperson_ = clipped(values_.salesperson.str());
        // The salesperson in the values wins for stamping the lines; the header's is used when
        // that one is blank. The commission rates come from the header's salesperson in either
        // case.
        if (salesperson_.empty()) salesperson_ = clipped(CPD.CODVEN.get());
        if (int rc = salespersonForCommissions()) return rc;
        std::vector<data::Position> lines;
        std::set<std::string> codes;
        if (linesOf(lines, codes)) return fail("Error asignando clave. Error : ", "En set de detmovml");
        {
            // The products are written (and on the server locked) by their side, after the lines;
            // read here at once, as look-ups.
            const data::UnlockedReads products{&INVENTML.file()};
            readProductsAhead(codes);
            for (const data::Position& at : lines) {
                if (DETMOVML.file().get(at)) return failed(textsOf(t_, kind_).line, "");
                if (int rc = postLine()) return rc;
            }
        }
        // Read again just before the write. The totals were gathered in members of the run, so
        // reloading the buffer does not lose them.
        if (int rc = readHeader()) return rc;
        CPD.MONTOCOS = rt::Value(cost_.get());
        CPD.TOTALEXENTAS = rt::Value(exempt_.get());
        // Without a salesperson's rates the commissions already on the header are left unchanged.
        if (commissions_) {
            CPD.COMISVEN = rt::Value(commissions_->sales());
            CPD.COMISCOB = rt::Value(commissions_->paidShare(CPD.MONTOTOT.get(), CPD.MONTOPAG.get()));
        }
        if (CPDOCUML.file().put()) return failed(t_.header, control_);
        // A document without lines is logged but does not fail.
        if (!processed_) writeSalesLog(t_.noLinesEntry + control_);
        // The caller now holds the product sides and has to pass them to postProducts; until then
        // no stock, month or last sale has changed.
        if (later) {
            *later = std::move(posted_);
            return 0;
        }
        // Nobody asks for these positions on this path, so they are dropped at the end.
        std::vector<data::Position> lastSales;
        return postProductSides(posted_, {}, lastSales);
    }

private:
    int readHeader() {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control_;
        if (CPDOCUML.file().get(CPD.KEYCPD01)) return failed(t_.header, control_);
        return 0;
    }

    // The document's lines (on the server locked ahead, all at once) and their products.
    int linesOf(std::vector<data::Position>& out, std::set<std::string>& products) {
        data::RecordFile& f = DETMOVML.file();
        lockLinesAhead(control_);
        // lockLinesAhead uses this same buffer, so the key is set afresh before the walk.
        f.buffer().clear();
        DET.CONTROL = control_;
        // No lines on file counts as success with an empty list; post() then logs it.
        if (int rc = f.setKeyRange(DET.KEYDET01, 1)) return rc == data::ERR_NOT_FOUND ? 0 : rc;
        while (f.next() == 0 && clipped(DET.CONTROL.get()) == control_) {
            out.push_back(f.position());
            products.insert(DET.CODPRO.get());
        }
        return 0;
    }

    // The header's salesperson, whose rates the lines' commissions take (none
    // with a salesperson per line, or without one).
    int salespersonForCommissions() {
        // postSoldLines is the entry that asks for commissions; the other two leave this step out.
        if (!withCommissions_ || DCT.VENPORDET == 1) return 0;
        const int rc = detail::readSalesperson(CPD.CODVEN.get(), control_);
        if (rc == 0) commissions_.emplace(CPD.PORDES.get(), kind_ == Kind::Return);
        // A salesperson not on file leaves commissions_ empty, and the posting goes on without
        // them.
        return rc == data::ERR_NOT_FOUND ? 0 : rc;
    }

    // The line's commissions go with its own write: one write a line.
    int writeLine(const KindTexts& k) {
        // The product is known to exist, since postLine stops when its read fails. The result is
        // not needed: a kit is written too, with its commissions untouched.
        if (commissions_) commissions_->add(true);
        // Comes after the commissions and reloads VEN:, which does them no harm because they hold
        // copies of the rates.
        lineSalespersonName();
        return DETMOVML.file().put() ? failed(k.line, code_) : 0;
    }
    int consume() {
        // A blank FHIMPORTAR marks a line that was not copied from another document.
        if (rt::blank(DET.FHIMPORTAR.get())) return 0;
        return detail::consumeSourceIn(t_.cashOnly);
    }
    // The source consumed, then the line marked as taken from it.
    int consumeAndClear() {
        // The link is cleared only afterwards, because the source is found by it. Once it is
        // blank, posting the line again consumes nothing more. It is also cleared when the user
        // chose to keep the source.
        if (int rc = consume()) return rc;
        DET.FHIMPORTAR = "";
        DET.PROCESADO = 0;
        return 0;
    }

    // The header's cost and exempt totals; the product's month is its side's.
    void totals() {
        // A cost of 4.50 for 3 units adds 13.50. The exempt amount uses the unit price before
        // discounts. COSTOPRO must be final by now, so serviceCost has to run first.
        cost_ = cost_.get() + DET.COSTOPRO.get() * DET.CANTIDAD.get();
        if (INV.EXENTO == 1) exempt_ = exempt_.get() + DET.CANTIDAD.get() * DET.PRECOSUNI.get();
    }
    // The line's product side, for postProductSides.
    void leaveProductSide(Kind kind) {
        // Uses the file's current position, so call it after writeLine and before another DETMOVML
        // record is read.
        posted_.products.push_back({DETMOVML.file().position(), kind, t_.cashOnly, code_, int(DET.TIPINV)});
    }

    // Handles the line in DET: in a fixed order: warehouse, product, costs and header fields,
    // source, write, product side, serials. INV: keeps this line's product to the end, since none
    // of these steps reads INVENTML again.
    int postLine() {
        const Kind kind = kind_;
        const bool isReturn = kind == Kind::Return;
        // A return uses the receiving warehouse and the other kinds the one the goods leave. The
        // field not used is blanked, so the stored line names a single warehouse.
        const std::string warehouse = normalWarehouse(isReturn ? DET.CODALREC.get() : DET.CODALENT.get());
        (isReturn ? DET.CODALREC : DET.CODALENT) = warehouse;
        (isReturn ? DET.CODALENT : DET.CODALREC) = "";
        processed_ = true;
        code_ = clipped(DET.CODPRO.get());
        INVENTML.buffer().clear();
        INV.CODPRO = code_;
        if (INVENTML.file().get(INV.KEYINV01))
            return failWith("Error leyendo producto : " + code_ + " error : " + rt::errorText() +
                                "|No se actualizaron las existencias del producto.",
                            t_.missingEntry + code_);
        // Leaves before any write, so the changes made to DET: so far are not stored.
        if (kind == Kind::Other) return 0;
        const KindTexts& k = textsOf(t_, kind);
        // A kit's line is stamped and written but leaves no product side and posts no serials. It
        // also stays out of the cost and exempt totals.
        if (INV.PROCOMPUESTO == 1) {
            // A return gives back what was sold: it takes nothing from a source.
            if (!isReturn)
                if (int rc = consume()) return rc;
            costsFromProduct();
            stampLine(salesperson_);
            DET.PORCOMISDETAIL = rt::Value(Decimal(0));
            DET.MTOCOMISDETAIL = rt::Value(Decimal(0));
            return writeLine(k);
        }
        costsFromProduct();
        stampLine(salesperson_);
        const bool service = isService();
        switch (kind) {
        case Kind::Invoice:
            if (service) serviceCost();
            totals();
            // Before the write, so that the cleared link is stored by the same write as the rest
            // of the line.
            if (int rc = consumeAndClear()) return rc;
            cardWithholding();
            if (int rc = writeLine(k)) return rc;
            leaveProductSide(kind);
            return INV.USASERIAL == 1 ? postSerials(SerialSide::Sale, control_) : 0;
        case Kind::Delivery:
            GLO.EXIESTA = Decimal(0);
            if (int rc = consumeAndClear()) return rc;
            if (int rc = writeLine(k)) return rc;
            // No side is left for a service, since a delivery would change nothing on its product.
            if (!service) leaveProductSide(kind);
            return INV.USASERIAL == 1 ? postSerials(SerialSide::Sale, control_) : 0;
        case Kind::Quote:
            // A quote has no other cost step, so a product without COSTOACT shows its COSTOPRO
            // there.
            if (DET.COSTOACT.get().isZero()) DET.COSTOACT = rt::Value(DET.COSTOPRO.get());
            if (int rc = consumeAndClear()) return rc;
            return writeLine(k);
        case Kind::Return:
            if (service) serviceCost();
            totals();
            // The link is cleared without consuming anything: what a return copies from is a sale
            // that stays.
            DET.FHIMPORTAR = "";
            DET.PROCESADO = 0;
            cardWithholding();
            if (int rc = writeLine(k)) return rc;
            leaveProductSide(kind);
            return INV.USASERIAL == 1 ? postSerials(SerialSide::Return, control_) : 0;
        case Kind::Order:
            if (int rc = consumeAndClear()) return rc;
            if (int rc = writeLine(k)) return rc;
            // Goods and services alike raise the reserved quantity.
            leaveProductSide(kind);
            return 0;
        case Kind::Other: break;
        }
        return 0;
    }

    const saving::TotalsValues& values_;
    const VariantTexts& t_;
    const Kind kind_;
    const bool withCommissions_;
    // Empty when commissions were not asked for, when each line has its own salesperson, or when
    // the header's is not on file.
    std::optional<detail::LineCommissions> commissions_;
    const std::string control_;
    std::string salesperson_, code_;
    PostedLines posted_;
    Dec17_2 cost_, exempt_;
    bool processed_ = false;
};

std::string linesEntry(const std::string& control) { return "Registrando detalles control " + clipped(control); }

// Passing the control lets the work-list rows of the posted serials be dropped after the commit,
// when the run has a transaction of its own.
int postWith(const saving::Document& document, const saving::TotalsValues& values, const VariantTexts& texts,
             PostedLines* later = nullptr, bool commissions = false) {
    return detail::inPostingTransaction([&] { return Run(document, values, texts, commissions).post(later); },
                                        [&] { return linesEntry(document.control); }, document.control);
}

}  // namespace

std::string postedWarehouse(std::string_view warehouse) { return normalWarehouse(warehouse); }

int postDocumentLines(const saving::Document& document, const saving::TotalsValues& values) {
    return postWith(document, values, kFull);
}
// With productsLast the caller posts the products later through postProducts; with null they are
// posted at the end of this run.
int postSoldLines(const saving::Document& document, const saving::TotalsValues& values, PostedLines* productsLast) {
    return postWith(document, values, kFull, productsLast, true);
}
int postCashOnlyLines(const saving::Document& document, const saving::TotalsValues& values) {
    return postWith(document, values, kCashOnly);
}

// Overwrites the DETMOVML buffer with the key, so do not call it while DET: holds a line still in
// use.
void lockLinesAhead(const std::string& control) {
    DETMOVML.buffer().clear();
    DET.CONTROL = control;
    data::lockAhead(DETMOVML.file(), DET.KEYDET01, 1,
                    {data::keyValuesOf(DETMOVML.def(), DET.KEYDET01, DETMOVML.buffer())});
}

// Replaces the contents of INV:, so a product must be read again after this call.
void readProductsAhead(const std::set<std::string>& codes) {
    data::lookAhead(INVENTML.file(), INV.KEYINV01, 1,
                    productKeys(INVENTML, INV.KEYINV01, codes, [](const std::string& c) { INV.CODPRO = c; }));
}

int postProducts(const PostedLines& lines, const std::vector<data::ReadAhead>& lockFirst,
                 std::vector<data::Position>& lastSales) {
    std::vector<data::Position> written;
    const int rc = detail::inPostingTransaction([&] { return postProductSides(lines, lockFirst, written); },
                                                [&] { return linesEntry(lines.control); });
    // The positions go out only on success. After a failure the list is emptied, whatever the
    // caller had in it.
    lastSales = rc ? std::vector<data::Position>{} : std::move(written);
    return rc;
}

void lineSalespersonName() {
    data::RecordFile& f = VENDEDORES.file();
    // Remembers whether it opened the file, so a file the caller had open stays open.
    const bool opened = !f.isOpen() && f.openOrCreate() == 0;
    f.buffer().clear();
    VEN.CODVEN = DET.CODVEN.get();
    // A blank code, a file that would not open and a failed read all end as "***", and none of
    // them stops the posting.
    const bool found = !rt::blank(DET.CODVEN.get()) && f.isOpen() && f.get(VEN.KEYVEN01) == 0;
    DET.NOMBRE = found ? VEN.NOMBRE.get() : std::string("***");
    if (opened) f.close();
}

// The caller must have the line in DET: and its product and header loaded. Whether the product
// uses serials is not tested here.
int postSaleSerials(const std::string& control) {
    return detail::inPostingTransaction([&] { return postSerials(SerialSide::Sale, control); },
                                        [] { return "Actualizando DETSERIALES producto " + clipped(DET.CODPRO.get()); },
                                        control);
}
int postReturnSerials(const std::string& control) {
    return detail::inPostingTransaction([&] { return postSerials(SerialSide::Return, control); },
                                        [] { return "Agregando serial al producto " + clipped(DET.CODPRO.get()); },
                                        control);
}
// Records the serials for the document but does not take them out of SERIALES, so the stock of
// serials stays as it was.
int postHeldInvoiceSerials(const std::string& control) {
    return detail::inPostingTransaction([&] { return postSerials(SerialSide::Held, control); },
                                        [] { return "Actualizando DETSERIALES producto " + clipped(DET.CODPRO.get()); },
                                        control);
}

namespace {

// The work row in TDE: was posted: the document holds its serial, from its line.
int wasPosted(const std::string& control, bool& posted) {
    // Looks the row up by line stamp and serial, then walks the records that share both until one
    // belongs to this document.
    data::RecordFile& f = DETSERIALES.file();
    const bool opened = !f.isOpen();
    if (opened)
        if (int rc = f.openOrCreate()) return rc;
    f.buffer().clear();
    DES.FECHORA = TDE.FECHORA.get();
    DES.SERIAL = TDE.SERIAL.get();
    int rc = f.setKeyFrom(DES.KEYDES04);
    posted = false;
    while (rc == 0 && !posted && (rc = f.next()) == 0 && DES.FECHORA.get() == TDE.FECHORA.get() &&
           DES.SERIAL.get() == TDE.SERIAL.get())
        posted = clipped(DES.CONTROL.get()) == control;
    if (opened) f.close();
    // Reaching the end of the file or finding no such key is an answer, not an error: `posted`
    // simply stays false.
    return rc == data::ERR_NOT_AVAILABLE || rc == data::ERR_NOT_FOUND || rc == 0 ? 0 : rc;
}

}  // namespace

int dropPostedSerialRows(const std::string& control) {
    const std::string own = clipped(control);
    // A blank control would otherwise match work rows that have no document yet.
    if (own.empty()) return 0;
    data::RecordFile& t = TEMPDETSERIALES.file();
    const bool opened = !t.isOpen();
    if (opened)
        if (int rc = t.openOrCreate()) return rc;
    // Collected first and erased afterwards, so the key walk is not disturbed. Rows whose serial
    // was not posted are kept.
    std::vector<data::Position> rows;
    t.buffer().clear();
    TDE.CONTROL = own;
    int rc = t.setKeyFrom(TDE.KEYTDE01);
    while (rc == 0 && t.next() == 0 && clipped(TDE.CONTROL.get()) == own) {
        bool posted = false;
        // An error here ends the walk and, through the same `rc`, keeps the second loop from
        // erasing anything.
        if ((rc = wasPosted(own, posted)) == 0 && posted) rows.push_back(t.position());
    }
    if (rc == data::ERR_NOT_FOUND) rc = 0;
    for (const data::Position& at : rows) {
        if (rc) break;
        if (t.get(at) != 0) continue;  // gone meanwhile
        rc = t.erase();
    }
    if (opened) t.close();
    return rc;
}

namespace {

// What a posting run reads and writes.
template <class Use>
int withPostingFiles(Use&& use) {
    // The single list for both opening the files and running the transaction over them, so a file
    // the posting starts to write belongs here. TEMPDETSERIALES is not in it and is opened where
    // it is used. The list exists only during the call, so `use` must not keep it.
    return use(std::initializer_list<data::RecordFile*>{
        &CPDOCUML.file(), &DETMOVML.file(), &INVENTML.file(), &MOVPROD.file(), &SERIALES.file(), &DETSERIALES.file(),
        &DETALIAS.file(), &CPDALIAS.file(), &AMPALIAS.file(), &VENDEDORES.file(), &SERVIDORES.file(), &TIPOSTAR.file(),
        &HISPRO.file()});
}

}  // namespace

PostingFilesOpen::PostingFilesOpen() {
    // A file that does not open here is the posting's own failure to tell.
    withPostingFiles([&](std::initializer_list<data::RecordFile*> files) {
        // Only files opened here are noted; those already open belong to someone else.
        for (data::RecordFile* f : files)
            if (!f->isOpen() && f->openOrCreate() == 0) opened_.push_back(f);
        return 0;
    });
}

PostingFilesOpen::~PostingFilesOpen() {
    // Closes just what the constructor opened, leaving the caller's files as they were.
    for (data::RecordFile* f : opened_) f->close();
}

namespace detail {

int inPostingTransaction(const std::function<int()>& body, const std::function<std::string()>& fallbackEntry,
                         const std::string& serialsOf) {
    // The header file must be open before its database can be asked about a running transaction.
    data::RecordFile& header = CPDOCUML.file();
    const bool opened = !header.isOpen();
    if (opened)
        if (int rc = header.openOrCreate()) return report(rc, fallbackEntry(), !data::inTransaction());
    // Asked before the body starts, because afterwards it could not be told whose transaction it
    // was.
    const bool joined = header.database()->inTransaction();
    // Look-ups the posting never writes: on the server they hold no other
    // station's save (every invoice reads its salesperson).
    const data::UnlockedReads lookups{&VENDEDORES.file(), &SERVIDORES.file(), &TIPOSTAR.file()};
    int rc = withPostingFiles(
        [&](std::initializer_list<data::RecordFile*> files) { return withinTransaction(files, body); });
    rc = report(rc, fallbackEntry(), !joined);  // a save tells its failure once, after its rollback
    // Only after a commit of its own: inside a caller's transaction the posting could still be
    // undone, and the serials typed by the user would be lost. The result is ignored, since the
    // document is already stored.
    if (!joined && rc == 0 && !serialsOf.empty()) dropPostedSerialRows(serialsOf);
    if (opened) header.close();
    return rc;
}

}  // namespace detail
}  // namespace clinora::sales::posting
