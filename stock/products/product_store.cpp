/*
 * Adds, changes, copies, recodes and deletes products and services, together with the records in
 * other files that belong to them. The add and change functions take the record from the shared
 * INV: buffer, which the caller has filled; lookups overwrite the other global buffers. The writes
 * run inside core::withinTransaction(), where the first nonzero code ends the work and becomes the
 * result. Change notices and the clearing of waiting serials come only after a result of 0.
 * Deleting and recoding share one table of files, carriers(), and one loop over each file,
 * sweep().
 */
#include "stock/products/product_store.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/inventmlin.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/prodequivalencias.hpp"
#include "core/dictionary/files/prodreemplazos.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tabdetalle.hpp"
#include "core/dictionary/files/tempserialespro.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/serbaremosc.hpp"
#include "core/dictionary/medical/vehodcd.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/notify.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"

namespace clinora::stock {

using core::DEP;
using core::INV;
using rt::Decimal;

namespace {

using rt::clipped;

// Pads with zeros to at least `width` and never cuts: in width 4, 7 gives 0007 and 12345 stays
// 12345.
std::string digits(long n, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*ld", width, n);
    return buf;
}

std::string plain(const Decimal& d) { return d.trimmed(0).toString(); }

// Reads the department into DEP:; 0 or the runtime error.
int readDepartment(const std::string& code) {
    DEP.clear();
    DEP.CODIGO = code;
    return core::DEPARTML.file().get(DEP.KEYDEP01);
}

// The parameters are the record with CONTROL 1. It stays in PAR:, where callers change a counter
// and put() it back.
int readParameters() {
    core::PAR.clear();
    core::PAR.CONTROL = 1;
    return core::PARAMEML.file().get(core::PAR.KEYPAR01);
}

// Prices of the supplies department and the rates of taxes not in use.
void normalise() {
    // Works on INV: itself before the save, so the notices sent afterwards compare these cleared
    // values and not the typed ones.
    if (clipped(INV.CODIGO.get()) == kSuppliesDepartment)
        for (const char* f : {"PRECIO1", "PRECIO2", "PRECIO3", "UTILPRECIO1", "UTILPRECIO2", "UTILPRECIO3"})
            INV.setValue(f, rt::Value(Decimal()));
    if (INV.EXENTO == 1) INV.IMPPOR = rt::Value(Decimal());
    if (core::DCT.ACTIMP2 == 0) INV.IMPPOR2 = rt::Value(Decimal());
    if (core::DCT.ACTIMP3 == 0) INV.IMPPOR3 = rt::Value(Decimal());
}

// The import record of the product in INV:, with the reference prices.
int storeReferences(const ProductExtras& extras) {
    // Only a product with TIPPRO 1 gets this record; for another one a record already there is
    // left as it is.
    if (INV.TIPPRO != 1) return 0;
    core::IMP.clear();
    core::IMP.CODPRO = INV.CODPRO.get();
    const bool found = core::INVENTIM.file().get(core::IMP.KEYIMP01) == 0;
    if (!found) {
        // Cleared again so that add() starts from a record that holds the code and nothing else.
        core::IMP.clear();
        core::IMP.CODPRO = INV.CODPRO.get();
    }
    core::IMP.PRECIO1 = rt::Value(extras.reference[0]);
    core::IMP.PRECIO2 = rt::Value(extras.reference[1]);
    core::IMP.PRECIO3 = rt::Value(extras.reference[2]);
    return found ? core::INVENTIM.file().put() : core::INVENTIM.file().add();
}

// Replaces the record instead of updating it: the old one is erased first, and a new one is added
// only when there is text. A blank text therefore removes the indications.
int storeDosage(const std::string& text) {
    data::RecordFile& f = core::INVENTMLIN.file();
    core::INVIN.clear();
    core::INVIN.CODPRO = INV.CODPRO.get();
    if (f.get(core::INVIN.KEYINVIN) == 0)
        if (int rc = f.erase()) return rc;
    if (rt::clip(text).empty()) return 0;
    // The read above may have filled the buffer with the old record, so the new one is built from
    // a cleared buffer.
    core::INVIN.clear();
    core::INVIN.CODPRO = INV.CODPRO.get();
    core::INVIN.INDICACIONES = text;
    return f.add();
}

}  // namespace

std::string attributeText(const std::string& type, const std::string& text) {
    // A value shown before comes back with its separators: only its digits count.
    auto only = [&text](const char* keep) {
        std::string out;
        for (char c : text)
            if (std::strchr(keep, c)) out += c;
        return out;
    };
    // The separators go before parsing, so 1,234.50 is read as 1234.50. A value of type F is cut
    // to its digits and the picture puts the slashes back. Text that has been through here can
    // thus be passed in again.
    if (type == "N")
        return std::string(rt::trim(rt::format(rt::Value(Decimal::parse(only("0123456789.-"))), "@n18.2b")));
    if (type == "F") return std::string(rt::trim(rt::format(rt::Value(only("0123456789")), "@P##/##/####P")));
    return text;
}

namespace {

// The attribute value as the record keeps it for the attribute's type.
void attributeValue() {
    // Reads the definition in ATR: and fills PCA:. The caller must have set PCA.CODORGH
    // beforehand, since a value of type T is looked up under it.
    const std::string type = clipped(core::ATR.TIPO.get());
    const std::string value = core::ATR.VALDEFECTO1.get();
    if (type == "N" || type == "F") {
        core::PCA.VALOR = attributeText(type, value);
    } else if (type == "T") {
        // A table value keeps the entry and shows its description.
        core::PCA.CODORGD = value;
        // An entry missing from the table keeps its code in CODORGD and gets an empty text,
        // without an error.
        core::DTA.clear();
        core::DTA.CODORGH = core::PCA.CODORGH.get();
        core::DTA.CODORGD = value;
        core::PCA.VALOR =
            core::TABDETALLE.file().get(core::DTA.KEYDTA01) == 0 ? core::DTA.DESCRIP.get() : std::string();
    } else {
        core::PCA.VALOR = value;
    }
}

// The department's attributes the product lacks, with their defaults.
int addMissingAttributes(const std::string& code, const std::string& department) {
    data::RecordFile& values = core::ATRIBUTOSXPRODUCTO.file();
    data::RecordFile& defs = core::ATRIBUTOS.file();
    // Goes through the whole definition file and picks out the department's attributes. The caller
    // provides the transaction.
    if (int rc = defs.set()) return rc;
    while (defs.next() == 0) {
        if (core::ATR.CODIGO.get() != department) continue;
        core::PCA.clear();
        core::PCA.CODPRO = code;
        core::PCA.ID = core::ATR.ID.get();
        // An attribute the product already has is left alone, whatever its value, so a second run
        // adds nothing.
        if (values.get(core::PCA.KEYPCA01) == 0) continue;
        // PCA: served as the lookup key above, so the new record is built from a cleared buffer.
        core::PCA.clear();
        core::PCA.CODPRO = code;
        core::PCA.ID = core::ATR.ID.get();
        core::PCA.TIPO = core::ATR.TIPO.get();
        core::PCA.CODORGH = core::ATR.CODORGH.get();
        // Comes after CODORGH has been set, because a table value needs it.
        attributeValue();
        if (int rc = values.add()) return rc;
    }
    return 0;
}

// The product's attributes replaced by the defaults of its department.
int renewAttributes() {
    const std::string code = INV.CODPRO.get();
    data::RecordFile& values = core::ATRIBUTOSXPRODUCTO.file();
    // The old values go first: addMissingAttributes() skips an ID that is still there, so a
    // leftover would keep its old value. Values typed for the product are lost with the rest.
    if (int rc = values.set()) return rc;
    while (values.next() == 0)
        if (core::PCA.CODPRO.get() == code)
            if (int rc = values.erase()) return rc;
    return addMissingAttributes(code, INV.CODIGO.get());
}

// The work file's serials typed for a new product, read before the save.
struct WaitingSerial {
    std::string warehouse, serial;
};
// Copies the serials into memory, so the work file is closed again before the transaction begins.
// A blank code, or a work file that does not open, gives an empty list and not an error.
std::vector<WaitingSerial> waitingSerials(const std::string& code) {
    std::vector<WaitingSerial> out;
    if (rt::clip(code).empty() || core::TEMPSERIALESPRO.access().Open() != data::Level::Benign) return out;
    data::RecordFile& t = core::TEMPSERIALESPRO.file();
    if (t.set() == 0)
        while (t.next() == 0)
            if (clipped(core::TSE.CODPRO.get()) == clipped(code))
                out.push_back({core::TSE.CODIGO.get(), core::TSE.SERIAL.get()});
    core::TEMPSERIALESPRO.access().Close();
    return out;
}

// The serials take the code that INV: holds now, not the one they were typed under, so this has to
// run after an automatic code has been assigned.
int storeSerials(const std::vector<WaitingSerial>& serials) {
    for (const WaitingSerial& w : serials) {
        core::SER.clear();
        core::SER.CODIGO = w.warehouse;
        core::SER.CODPRO = INV.CODPRO.get();
        core::SER.SERIAL = w.serial;
        if (int rc = core::SERIALES.file().add()) return rc;
    }
    return 0;
}

// The components typed under `from` go to the kit's saved code.
int moveComponents(const std::string& from) {
    const std::string to = INV.CODPRO.get();
    // Nothing to move when no components were typed, or when they already stand under the final
    // code.
    if (rt::clip(from).empty() || from == to) return 0;
    data::RecordFile& f = core::PROPRO.file();
    // Goes through the whole file and not a key range on CODPRO, since put() changes that very
    // field while the loop is reading.
    if (int rc = f.set()) return rc;
    while (f.next() == 0)
        if (core::RPP.CODPRO.get() == from) {
            core::RPP.CODPRO = to;
            if (int rc = f.put()) return rc;
        }
    return 0;
}

}  // namespace

// Empties the whole work file, not just the serials of one product. A record that cannot be erased
// does not stop the loop; the user is told once at the end. No code is returned, since the product
// has been saved by then.
void clearWaitingSerials() {
    if (core::TEMPSERIALESPRO.access().Open() != data::Level::Benign) return;
    data::RecordFile& t = core::TEMPSERIALESPRO.file();
    bool left = false;
    if (t.set() == 0)
        while (t.next() == 0)
            if (t.erase() != 0) left = true;
    core::TEMPSERIALESPRO.access().Close();
    if (left) core::tellFailedWrite("Algún serial en espera no se quitó.");
}

namespace {

// Stops at the first file that does not open, so that the rt::errorCode() its callers return
// belongs to that file.
bool openFiles() {
    for (const core::FileHandle* f : {&core::INVENTML, &core::DEPARTML, &core::PARAMEML})
        if (f->access().Open() != data::Level::Benign) return false;
    return true;
}

// Every file that names a product, with the field that does; the product
// itself last. A record that only refers to the product (an appointment, a fee
// scale's price, the other side of an equivalence) follows a new code but is
// not removed with the product. The progress window names each record: a
// deletion on its second line (text and value), a code change with its text
// there and the value on the third; the values are the record's fields named,
// blank-separated.
struct Carrier {
    const core::FileHandle* file;
    // Field that holds the product's code: sweep() compares it and, on a code change, rewrites it.
    const char* field;
    const char* progress;
    const char* changedValue;
    const char* removing = "";
    const char* removedValue = "";
    // When false, sweep() skips the row on a deletion and the records keep the deleted code.
    bool removedWithIt = true;
};
const std::vector<Carrier>& carriers() {
    // Each row stands for one pass over its file, so a file that names a product in two fields has
    // two rows. PROPRO is swept once by the kit and once by the component; a deletion removes the
    // lines found either way.
    static const std::vector<Carrier> c = {
        {&core::INVENTIM, "CODPRO", "", "", "Eliminando Importación"},
        {&core::INVENTMLIN, "CODPRO", "Procesando indicaciones..", "", "Eliminando indicaciones del producto"},
        {&core::MOVPROD, "CODPRO", "Procesando últimos movimientos..", "",
         "Eliminando últimos movimientos del producto"},
        {&core::PROPRO, "CODPRO", "Procesando PROPRO..(1)", "CODPROPRO", "Eliminando componentes del producto ",
         "CODPROPRO"},
        {&core::PROPRO, "CODPROPRO", "Procesando PROPRO..(2)", "CODPRO", "Eliminando componentes del producto ",
         "CODPRO"},
        {&core::DETMOVML, "CODPRO", "Procesando Detalle de movimiento..", "CONTROL",
         "Eliminando detalle de transacciones ", "CONTROL"},
        {&core::SERIALES, "CODPRO", "Procesando seriales..", "SERIAL", "Eliminando seriales del producto ", "SERIAL"},
        {&core::ATRIBUTOSXPRODUCTO, "CODPRO", "Procesando Atributos..", "ID", "Eliminando atributos del producto ",
         "ID"},
        {&core::HISPRO, "CODPRO", "Procesando Historico..", "ANIOH MESH", "Eliminando estadistica del producto ",
         "MESH"},
        {&core::DETSERIALES, "CODPRO", "Procesando Detalle seriales..", "SERIAL", "Eliminando detalle de seriales ",
         "CONTROL"},
        {&core::PRODEQUIVALENCIAS, "CODPRO", "Procesando equivalencias..", "CODEQUIVALENCIA",
         "Eliminando equivalencias ", "CODEQUIVALENCIA"},
        {&core::PRODREEMPLAZOS, "CODPRO", "Procesando reemplazos..", "CODREEMPLAZO", "Eliminando reemplazos ",
         "CODREEMPLAZO"},
        {&core::PRODEQUIVALENCIAS, "CODEQUIVALENCIA", "Procesando equivalencias..", "CODPRO", "", "", false},
        {&core::PRODREEMPLAZOS, "CODREEMPLAZO", "Procesando reemplazos..", "CODPRO", "", "", false},
        {&core::CITAS, "CODPRO", "Procesando citas..", "CODIGO", "", "", false},
        {&core::SERBAREMOSC, "CODPRO", "Procesando baremos..", "NOMBREBAREMO", "", "", false},
        {&core::VEHODCD, "CODPRO", "Procesando órdenes de vehículos..", "CONTROL", "", "", false},
        {&core::INVENTML, "CODPRO", "", ""},
    };
    return c;
}

// The fields of `r` named in `names`, blank-separated as there.
std::string fieldsShown(const data::Record& r, std::string_view names) {
    std::string out;
    while (!names.empty()) {
        // At the last name find() returns npos, which min() cuts to the length left. With "ANIOH
        // MESH" the end is 5 and six characters go, leaving "MESH"; there the end is 4 and just
        // four go, which empties the view and ends the loop.
        const std::size_t end = std::min(names.find(' '), names.size());
        if (!out.empty()) out += ' ';
        out += clipped(r.text(names.substr(0, end)));
        names.remove_prefix(std::min(end + 1, names.size()));
    }
    return out;
}

// The record `r` of `c` on the progress window's lines, then shown.
void showRecord(const Carrier& c, const data::Record& r, bool removing, const ProgressShown& shown) {
    // A deletion leaves the third line of the window untouched.
    if (removing) {
        core::MSG.MENSAJE2 = std::string(c.removing) + fieldsShown(r, c.removedValue);
    } else {
        core::MSG.MENSAJE2 = c.progress;
        core::MSG.MENSAJE3 = fieldsShown(r, c.changedValue);
    }
    // The callback may be empty; the lines are then set but nothing is called.
    if (shown) shown();
}

// The records of `c` naming `code`: each rewritten to `to`, or (to == nullptr)
// deleted, a document line with its additional data.
int sweep(const Carrier& c, const std::string& code, const std::string* to, const ProgressShown& shown) {
    if (!to && !c.removedWithIt) return 0;
    data::RecordFile& f = c.file->file();
    data::Record& r = c.file->buffer();
    // The name is resolved once per pass, and the index then serves every record.
    const int field = r.requireField(c.field);
    if (!to) core::MSG.MENSAJE2 = "";
    if (int rc = f.set()) return rc;
    while (f.next() == 0) {
        // The comparison is exact, so `code` has to come in the form in which text() returns the
        // field.
        if (r.text(field) != code) continue;
        // The product's own row carries no texts, so the window keeps the last dependent record
        // shown.
        if (c.file != &core::INVENTML) showRecord(c, r, !to, shown);
        if (to) {
            r.setText(field, *to);
            if (int rc = f.put()) return rc;
            continue;
        }
        // The additional data is found through the line's CONTROL and FECHORA, so it is erased
        // while DET: still holds that line. A line without such data is normal and goes on to its
        // own erase.
        if (c.file == &core::DETMOVML) {
            core::AMP.clear();
            core::AMP.CONTROL = core::DET.CONTROL.get();
            core::AMP.FECHORA = core::DET.FECHORA.get();
            if (core::AMPLIADA.file().get(core::AMP.KEYAMP01) == 0)
                if (int rc = core::AMPLIADA.file().erase()) return rc;
        }
        if (int rc = f.erase()) return rc;
    }
    // The loop ends on any failure of next(). Code 33 counts as the normal end of the file;
    // another code goes back as an error and stops the passes that would follow. This works
    // because next() is the last call made before the test.
    return rt::errorCode() == 33 ? 0 : rt::errorCode();
}

int sweepAll(const std::string& code, const std::string* to, const ProgressShown& shown) {
    // AMPLIADA has no row in carriers() but is listed, since sweep() erases from it. A file added
    // to carriers() has to be added here too, or its writes are not named to the transaction.
    return core::withinTransaction(
        {&core::INVENTIM.file(), &core::INVENTMLIN.file(), &core::MOVPROD.file(), &core::PROPRO.file(),
         &core::DETMOVML.file(), &core::AMPLIADA.file(), &core::SERIALES.file(), &core::ATRIBUTOSXPRODUCTO.file(),
         &core::HISPRO.file(), &core::DETSERIALES.file(), &core::PRODEQUIVALENCIAS.file(), &core::PRODREEMPLAZOS.file(),
         &core::CITAS.file(), &core::SERBAREMOSC.file(), &core::VEHODCD.file(), &core::INVENTML.file()},
        [&] {
            // The first pass that fails ends the loop, so the product's own record, last in the
            // table, is reached only when all the others went through.
            for (const Carrier& c : carriers())
                if (int rc = sweep(c, code, to, shown)) return rc;
            return 0;
        });
}

}  // namespace

// Snapshot of the values that notifyChanges() compares. It has to be taken before the record is
// edited; notifyChanges() takes a second one from the saved record. The department is kept so that
// changeProduct() can tell whether it changed.
OpeningValues OpeningValues::of(const data::Record& r) {
    OpeningValues o;
    for (int n = 0; n < 3; ++n) {
        o.price[n] = r.value("PRECIO" + std::to_string(n + 1)).toDecimal();
        o.utility[n] = r.value("UTILPRECIO" + std::to_string(n + 1)).toDecimal();
    }
    o.current = r.value("COSTOACT").toDecimal();
    o.average = r.value("COSTOPRO").toDecimal();
    o.previous = r.value("COSTOANT").toDecimal();
    o.department = r.text("CODIGO");
    return o;
}

// A preview: the counter is read but not raised. Department AB with counter 41 gives AB0042.
// addProduct() reads the counter again when it saves, so the final code can differ if another
// product was added in between. Empty when the department cannot be read.
std::string nextProductCode(const std::string& department) {
    if (core::DEPARTML.access().Open() != data::Level::Benign || readDepartment(department) != 0) return {};
    return clipped(DEP.CODIGO.get()) + digits(long(DEP.CONTADOR.get()) + 1, 4);
}

// The same kind of preview for services, without a prefix and six digits wide: counter 41 gives
// 000042.
std::string nextServiceCode() {
    if (core::PARAMEML.access().Open() != data::Level::Benign || readParameters() != 0) return {};
    return digits(long(core::PAR.CONTADORSER.get()) + 1, 6);
}

int addProduct(const ProductExtras& extras) {
    if (!openFiles()) return rt::errorCode();
    normalise();
    // Read ahead of the transaction, because waitingSerials() opens and closes its work file
    // itself.
    const std::vector<WaitingSerial> serials = waitingSerials(extras.serialsOf);
    for (const core::FileHandle* f : {&core::SERIALES, &core::PROPRO})
        if (f->access().Open() != data::Level::Benign) return rt::errorCode();
    const int rc = core::withinTransaction({&core::INVENTML.file(), &core::DEPARTML.file(), &core::INVENTIM.file(),
                                            &core::INVENTMLIN.file(), &core::SERIALES.file(), &core::PROPRO.file()},
                                           [&] {
                                               // With automatic codes, whatever code INV: held is
                                               // replaced. The counter is read, raised and written
                                               // in the same transaction that adds the product, so
                                               // the number and the product are stored together.
                                               if (core::GLO.CODPROAU == 1) {
                                                   if (int rc = readDepartment(INV.CODIGO.get())) return rc;
                                                   DEP.CONTADOR = DEP.CONTADOR.get() + 1;
                                                   INV.CODPRO =
                                                       clipped(DEP.CODIGO.get()) + digits(long(DEP.CONTADOR.get()), 4);
                                                   if (int rc = core::DEPARTML.file().put()) return rc;
                                               }
                                               // From here on INV.CODPRO is final; the steps below
                                               // file their records under it.
                                               if (int rc = core::INVENTML.file().add()) return rc;
                                               if (int rc = storeReferences(extras)) return rc;
                                               if (int rc = storeSerials(serials)) return rc;
                                               if (int rc = moveComponents(extras.componentsOf)) return rc;
                                               return storeDosage(extras.dosage);
                                           });
    // The final code is passed on through GLO, as it may not be the one shown before the save. The
    // work file is emptied only now, so a failed save keeps the serials typed.
    if (rc == 0) {
        core::GLO.CODPRODET = INV.CODPRO.get();
        if (!rt::clip(extras.serialsOf).empty()) clearWaitingSerials();
    }
    return rc;
}

// Takes the definition from ATR:, stores it and carries it to the department's items in one
// transaction.
int storeAttributeDefinition(bool adding) {
    for (const core::FileHandle* f :
         {&core::ATRIBUTOS, &core::ATRIBUTOSXPRODUCTO, &core::TABDETALLE, &core::PARAMEML, &core::INVALIAS})
        if (f->access().Open() != data::Level::Benign) return rt::errorCode();
    return core::withinTransaction({&core::ATRIBUTOS.file(), &core::PARAMEML.file(), &core::ATRIBUTOSXPRODUCTO.file(),
                                    &core::INVALIAS.file(), &core::TABDETALLE.file()},
                                   [&] {
                                       data::RecordFile& defs = core::ATRIBUTOS.file();
                                       if (adding) {
                                           const long id = long(core::ATR.ID.get());
                                           // The ID of a new attribute goes into the parameters
                                           // together with the definition; a change leaves the
                                           // parameters alone.
                                           if (int rc = readParameters()) return rc;
                                           core::PAR.NROINIATRIBUTOS = id;
                                           if (int rc = core::PARAMEML.file().put()) return rc;
                                           if (int rc = defs.add()) return rc;
                                       } else if (int rc = defs.put()) {
                                           return rc;
                                       }
                                       // Every item of the department takes the attribute with its default.
                                       const std::string department = core::ATR.CODIGO.get();
                                       data::RecordFile& items = core::INVALIAS.file();
                                       data::RecordFile& values = core::ATRIBUTOSXPRODUCTO.file();
                                       // The items are read through the alias buffer AIN:, so the
                                       // record in INV: is not disturbed.
                                       core::AIN.clear();
                                       core::AIN.CODIGO = department;
                                       // A department without items is no error: the definition
                                       // alone is stored.
                                       if (items.setKeyFrom(core::AIN.KEYINV03) != 0) return 0;
                                       while (items.next() == 0 && core::AIN.CODIGO.get() == department) {
                                           core::PCA.clear();
                                           core::PCA.CODPRO = core::AIN.CODPRO.get();
                                           core::PCA.ID = core::ATR.ID.get();
                                           // What happens to a value already there depends on the
                                           // call: a new definition leaves it, while a changed one
                                           // overwrites it with the default, typed values
                                           // included.
                                           const bool has = values.get(core::PCA.KEYPCA01) == 0;
                                           if (has && adding) continue;  // a value it has stays
                                           if (!has) {
                                               core::PCA.clear();
                                               core::PCA.CODPRO = core::AIN.CODPRO.get();
                                               core::PCA.ID = core::ATR.ID.get();
                                           }
                                           // attributeValue() sets CODORGD only for type T, so a
                                           // record whose attribute changed from a table to
                                           // another type would otherwise keep its old entry.
                                           core::PCA.MASCARA = "";
                                           core::PCA.CODORGD = "";
                                           core::PCA.TIPO = core::ATR.TIPO.get();
                                           core::PCA.CODORGH = core::ATR.CODORGH.get();
                                           attributeValue();
                                           if (int rc = has ? values.put() : values.add()) return rc;
                                       }
                                       return 0;
                                   });
}

// Erases the lines filed under the kit's code; the kit's own product record stays. A kit without
// lines gives 0.
int dropComponents(const std::string& kit) {
    if (core::PROPRO.access().Open() != data::Level::Benign) return rt::errorCode();
    const int rc = core::withinTransaction({&core::PROPRO.file()}, [&] {
        data::RecordFile& f = core::PROPRO.file();
        core::RPP.clear();
        core::RPP.CODPRO = kit;
        if (f.setKeyFrom(core::RPP.KEYRPP01) != 0) return 0;
        // KEYRPP01 keeps a kit's lines together, so the first line of another kit ends the loop.
        while (f.next() == 0 && core::RPP.CODPRO.get() == kit)
            if (int rc = f.erase()) return rc;
        return 0;
    });
    // Pairs with the Open() above, and runs whether or not the erasing succeeded.
    core::PROPRO.access().Close();
    return rc;
}

// Only adds: values the product has, even those from another department, stay. renewAttributes()
// is the one that removes them first.
int applyAttributes(const std::string& code, const std::string& department) {
    for (const core::FileHandle* f : {&core::ATRIBUTOSXPRODUCTO, &core::ATRIBUTOS, &core::TABDETALLE})
        if (f->access().Open() != data::Level::Benign) return rt::errorCode();
    return core::withinTransaction(
        {&core::ATRIBUTOSXPRODUCTO.file(), &core::ATRIBUTOS.file(), &core::TABDETALLE.file()},
        [&] { return addMissingAttributes(code, department); });
}

// INV: holds the edited record and `opening` the values from before the edit. References and
// dosage are written under INV.CODPRO as it stands, so a new code has to go through
// changeProductCode() instead.
int changeProduct(const OpeningValues& opening, const ProductExtras& extras) {
    if (!openFiles()) return rt::errorCode();
    normalise();
    const int rc =
        core::withinTransaction({&core::INVENTML.file(), &core::INVENTIM.file(), &core::INVENTMLIN.file(),
                                 &core::ATRIBUTOSXPRODUCTO.file(), &core::ATRIBUTOS.file(), &core::TABDETALLE.file()},
                                [&] {
                                    if (int rc = storeReferences(extras)) return rc;
                                    if (int rc = storeDosage(extras.dosage)) return rc;
                                    // Only a new department renews the attributes, since that
                                    // discards the values typed for this product.
                                    if (INV.CODIGO.get() != opening.department)
                                        if (int rc = renewAttributes()) return rc;
                                    return core::INVENTML.file().update();
                                });
    // Only a change that was stored is told.
    if (rc == 0) notifyChanges(NoticeKind::Product, opening, INV);
    return rc;
}

int addService() {
    if (!openFiles()) return rt::errorCode();
    // Set here, so the caller need not mark the record as a service.
    INV.TIPINV = 1;
    normalise();
    const int rc = core::withinTransaction({&core::INVENTML.file(), &core::PARAMEML.file()}, [&] {
        // Services count in the parameters and not in a department. Without automatic numbers the
        // code stays as the caller left it in INV:.
        if (core::DCT.NROAUTOSER == 1) {
            if (int rc = readParameters()) return rc;
            core::PAR.CONTADORSER = core::PAR.CONTADORSER.get() + 1;
            INV.CODPRO = digits(long(core::PAR.CONTADORSER.get()), 6);
            if (int rc = core::PARAMEML.file().put()) return rc;
        }
        return core::INVENTML.file().add();
    });
    if (rc == 0) core::GLO.CODPRODET = INV.CODPRO.get();
    return rc;
}

// Writes less than changeProduct(): the dosage in `extras` is not used, and a new department
// leaves the attributes as they are.
int changeService(const OpeningValues& opening, const ProductExtras& extras) {
    if (!openFiles()) return rt::errorCode();
    normalise();
    const int rc = core::withinTransaction({&core::INVENTML.file(), &core::INVENTIM.file()}, [&] {
        if (int rc = storeReferences(extras)) return rc;
        return core::INVENTML.file().update();
    });
    if (rc == 0) notifyChanges(NoticeKind::Service, opening, INV);
    return rc;
}

// Sends one notice per value that differs, so a single save can send up to nine for a product
// (three prices, three utilities, three costs) and up to seven for a service.
void notifyChanges(NoticeKind kind, const OpeningValues& o, const data::Record& r) {
    if (!core::notificationsOn()) return;
    const bool product = kind == NoticeKind::Product;
    const std::string of = product ? "de producto con el código " : "de servicio con el código ";
    const std::string who = of + r.text("CODPRO") + ", nombre " + r.text("DESCRIP1");
    auto send = [](const std::string& title, const std::string& body) {
        core::notifySubscribers(core::ProductPriceChanged, title, body + ". ");
    };
    // Read in the same way as the opening values, so that both sides compare like for like.
    const OpeningValues now = OpeningValues::of(r);
    for (int n = 0; n < 3; ++n)
        if (now.price[n] != o.price[n])
            send(product ? "Notificación de modificación de precio en inventario"
                         : (n == 1 ? "Notificación de modificación de precio en sevicios"
                                   : "Notificación de modificación de precio en servicios"),
                 "Se modificó el precio " + who + ", precio anterior " + plain(o.price[n]) + "nuevo precio " +
                     plain(now.price[n]));
    for (int n = 0; n < 3; ++n)
        if (now.utility[n] != o.utility[n])
            send(product ? "Notificación de modificación de utilidad en inventario"
                         : "Notificación de modificación de utilidad en servicios",
                 "Se modificó la utilidad " + std::to_string(n + 1) + " " + who + ", utilidad anterior % " +
                     plain(o.utility[n]) + "nueva utilidad % " + plain(now.utility[n]));
    // For a service the average is the only cost reported; the return keeps the product notices
    // below from being sent.
    if (!product) {
        if (now.average != o.average)
            send("Notificación de modificación de costo en servicios",
                 "Se modificó el costo " + who + ", costo promedio anterior " + plain(o.average) +
                     "nuevo costo promedio " + plain(now.average));
        return;
    }
    if (now.current != o.current)
        send("Notificación de modificación de costo actual en inventario",
             "Se modificó el costo actual " + who + ", costo actual anterior " + plain(o.current) +
                 "nuevo costo actual " + plain(now.current));
    if (now.average != o.average)
        send("Notificación de modificación de costo promedio en inventario",
             "Se modificó el costo promedio " + who + ", costo promedio anterior " + plain(o.average) +
                 "nuevo costo promedio " + plain(now.average));
    if (now.previous != o.previous)
        send("Notificación de modificación de costo anterior en inventario",
             "Se modificó el costo anterior " + who + ", costo anterior antes " + plain(o.previous) +
                 "nuevo costo anterior " + plain(now.previous));
}

// Copies the product's own record only; its components, attributes and dosage stay with the
// original. The new code comes by value because an empty one is filled in below.
int copyProduct(const std::string& code, std::string newCode) {
    if (!openFiles()) return rt::errorCode();
    return core::withinTransaction({&core::INVENTML.file(), &core::DEPARTML.file()}, [&] {
        INV.clear();
        INV.CODPRO = code;
        // The source record is loaded into INV: and turned into the copy there, so every field not
        // reset below is carried over, costs and prices among them.
        if (int rc = core::INVENTML.file().get(INV.KEYINV01)) return rc;
        const bool automatic = newCode.empty();
        // An empty new code asks for the next one of the source's department, whatever
        // GLO.CODPROAU says. The raised counter is stored in the same transaction as the copy.
        if (automatic) {
            if (int rc = readDepartment(INV.CODIGO.get())) return rc;
            DEP.CONTADOR = DEP.CONTADOR.get() + 1;
            newCode = clipped(DEP.CODIGO.get()) + digits(long(DEP.CONTADOR.get()), 4);
            if (int rc = core::DEPARTML.file().put()) return rc;
        }
        INV.CODPRO = newCode;
        // The copy starts with these fields at 0, ACTIVO included.
        for (const char* f :
             {"EXISTENCIA", "EXISTENCIAANT", "EXISTENCIA2", "EXISTENCIA3", "EXISTENCIA4", "EXISTENCIA5", "MOVMES",
              "CANPEDIDA", "CANODC", "CANRESERVADA", "FECCOM", "CANCOM", "FECVEN", "CANVEN", "ACTIVO"})
            INV.setValue(f, rt::Value(0));
        return core::INVENTML.file().add();
    });
}

// The null target is what makes sweep() erase instead of rewrite.
int deleteProduct(const std::string& code, const ProgressShown& shown) { return sweepAll(code, nullptr, shown); }

int changeProductCode(const std::string& code, const std::string& newCode, const ProgressShown& shown) {
    INV.CODPRO = newCode;  // cut to the field
    // Read back so that each file receives the code exactly as the product's field can hold it.
    // The copy is needed because the sweep later reads product records into INV: and changes the
    // field.
    const std::string to = INV.CODPRO.get();
    return sweepAll(code, &to, shown);
}

}  // namespace clinora::stock
