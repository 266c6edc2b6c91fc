// Reservations of serials in stock while a document line holds them.
#include <string>
#include <vector>

#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales {

using core::DCT;
using core::GLO;
using core::SER;
using core::TDE;

// In the data folder beside the serial stock, so that a line and its
// reservations commit together.
CLINORA_DECLARE(SERIALRESERVA, SRV, "SerialReserva", 1) {
    // Takes the folder part of the serial stock's own path: a stock at D:\datos\SERIALES.TPS puts
    // the reservations in D:\datos\SERRESER.TPS. A path without a separator gives an empty name.
    d.nameFrom([] {
        const std::string& ser = DCT.SERIALES.str();
        std::size_t cut = ser.find_last_of("\\/");
        return cut == std::string::npos ? std::string() : ser.substr(0, cut) + "\\SERRESER.TPS";
    });
}

namespace {

using rt::clipped;

// Positions of the records from the key's values in the buffer for which
// `same` holds, read before anything is erased.
template <class Same>
int collect(data::RecordFile& f, int key, Same same, std::vector<data::Position>& out) {
    // The caller clears the buffer and sets the key fields before calling. The scan ends at the
    // first record that fails `same`, so the test has to follow the leading fields of `key`;
    // matches further on would be missed. Finding no starting record is an empty result, not an
    // error.
    if (int rc = f.setKeyFrom(key)) return rc == data::ERR_NOT_FOUND ? 0 : rc;
    for (int rc = f.next(); rc == 0; rc = f.next()) {
        if (!same()) break;
        out.push_back(f.position());
    }
    return 0;
}

// Each record is read again by its position because erase() works on the record last read.
int eraseAll(data::RecordFile& f, const std::vector<data::Position>& at) {
    for (const data::Position& p : at) {
        if (f.get(p) != 0) continue;  // gone meanwhile
        if (int rc = f.erase()) return rc;
    }
    return 0;
}

// A holder is one line of a document: its control and the line's stamp together. Both sides are
// clipped, so the padding of the stored fields does not make them differ.
bool sameHolder(std::string_view control, std::string_view stamp) {
    return rt::clip(SRV.CONTROL.get()) == rt::clip(control) && rt::clip(SRV.FECHORA.get()) == rt::clip(stamp);
}

// The reservation of (warehouse, product, serial) read into the buffer.
int readReservation(std::string_view warehouse, std::string_view product, std::string_view serial) {
    // On 0 the buffer holds the reservation found, which the callers then compare, erase or copy
    // from. Whatever the buffer held before is lost.
    data::RecordFile& f = SERIALRESERVA.file();
    f.buffer().clear();
    SRV.CODIGO = clipped(warehouse);
    SRV.CODPRO = clipped(product);
    SRV.SERIAL = clipped(serial);
    return f.get(SRV.KEYSRV01);
}

// One reservation inside the open transaction.
int reserveOne(std::string_view warehouse, std::string_view product, std::string_view serial, std::string_view control,
               std::string_view stamp, bool inStock) {
    // With `inStock` the serial must exist in the stock of this very warehouse and product before
    // it can be reserved; without it the stock is not looked at.
    if (inStock) {
        data::RecordFile& s = core::SERIALES.file();
        s.buffer().clear();
        SER.CODIGO = clipped(warehouse);
        SER.CODPRO = clipped(product);
        SER.SERIAL = clipped(serial);
        if (int rc = s.get(SER.KEYSER02)) return data::setFileError(rc);
    }
    data::RecordFile& f = SERIALRESERVA.file();
    int rc = readReservation(warehouse, product, serial);
    // Reserving again for the same line succeeds and writes nothing, so a line can be accepted
    // twice. Another line is refused as a duplicate, even one of the same document, because its
    // stamp differs.
    if (rc == 0) return sameHolder(control, stamp) ? 0 : data::setFileError(data::ERR_DUPLICATE);
    if (rc != data::ERR_NOT_FOUND) return rc;
    // Built anew from an empty record, so that nothing from the lookup above gets into the one
    // added.
    f.buffer().clear();
    SRV.CODIGO = clipped(warehouse);
    SRV.CODPRO = clipped(product);
    SRV.SERIAL = clipped(serial);
    SRV.CONTROL = clipped(control);
    SRV.FECHORA = clipped(stamp);
    // The station is what releaseStationSerials later finds the reservation by.
    SRV.ESTACION = DCT.ESTACION.str();
    SRV.CODUSER = GLO.CODUSER.str();
    SRV.FECHA = rt::today();
    SRV.HORA = rt::clock();
    // The unique key decides between two stations that got here together.
    return f.add();
}

// The serials of the work list for one line.
std::vector<std::string> lineRows(std::string_view control, std::string_view stamp, std::string_view product) {
    std::vector<std::string> out;
    data::RecordFile& t = core::TEMPDETSERIALES.file();
    const bool opened = !t.isOpen();
    if (opened && t.openOrCreate()) return out;
    t.buffer().clear();
    TDE.CONTROL = clipped(control);
    TDE.CODPRO = clipped(product);
    if (t.setKeyFrom(TDE.KEYTDE03) == 0) {
        while (t.next() == 0) {
            if (rt::clip(TDE.CONTROL.get()) != rt::clip(control) || rt::clip(TDE.CODPRO.get()) != rt::clip(product))
                break;
            // Two lines of a document may carry the same product, so a row with another stamp is
            // skipped and does not end the scan. Rows whose serial is still blank are left out.
            if (rt::clip(TDE.FECHORA.get()) == rt::clip(stamp) && !rt::clip(TDE.SERIAL.get()).empty())
                out.push_back(clipped(TDE.SERIAL.get()));
        }
    }
    if (opened) t.close();
    return out;
}

// Work-list rows of a document (and of one line when `stamp` is given) dropped.
int dropRows(std::string_view control, const std::string* stamp) {
    data::RecordFile& t = core::TEMPDETSERIALES.file();
    const bool opened = !t.isOpen();
    if (opened) {
        if (int rc = t.openOrCreate()) return rc;
    }
    std::vector<data::Position> at;
    t.buffer().clear();
    TDE.CONTROL = clipped(control);
    int rc = collect(
        t, TDE.KEYTDE01, [&] { return rt::clip(TDE.CONTROL.get()) == rt::clip(control); }, at);
    // The key used here only narrows to the document, so for one line each row is read again to
    // compare its stamp. Of five rows with two under the stamp, only those two positions stay to
    // be erased.
    if (rc == 0 && stamp) {
        std::vector<data::Position> line;
        for (const data::Position& p : at)
            if (t.get(p) == 0 && rt::clip(TDE.FECHORA.get()) == rt::clip(*stamp)) line.push_back(p);
        at.swap(line);
    }
    if (rc == 0) rc = eraseAll(t, at);
    if (opened) t.close();
    return rc;
}

}  // namespace

int reserveSerial(std::string_view warehouse, std::string_view product, std::string_view serial,
                  std::string_view control, std::string_view stamp, bool inStock) {
    return core::withinTransaction({&SERIALRESERVA.file(), &core::SERIALES.file()},
                                   [&] { return reserveOne(warehouse, product, serial, control, stamp, inStock); });
}

// The reservation is found by warehouse, product and serial alone, whichever line holds it. One
// that does not exist counts as released.
int releaseSerial(std::string_view warehouse, std::string_view product, std::string_view serial) {
    return core::withinTransaction({&SERIALRESERVA.file()}, [&] {
        int rc = readReservation(warehouse, product, serial);
        if (rc == data::ERR_NOT_FOUND) return 0;
        return rc ? rc : SERIALRESERVA.file().erase();
    });
}

int reserveLineSerials(std::string_view control, std::string_view stamp, std::string_view product,
                       std::string_view warehouse, std::string* refused) {
    // Read before the transaction begins, as the work list is not among the files it covers.
    const std::vector<std::string> serials = lineRows(control, stamp, product);
    return core::withinTransaction({&SERIALRESERVA.file(), &core::SERIALES.file()}, [&] {
        for (const std::string& s : serials) {
            // The first refusal fails the whole line: with S1 free and S2 held elsewhere, the
            // reservation just made for S1 is undone, `refused` gets S2, and S3 is not tried. A
            // serial the line already holds passes.
            if (int rc = reserveOne(warehouse, product, s, control, stamp, true)) {
                if (refused) *refused = s;
                return rc;
            }
        }
        return 0;
    });
}

int releaseLineSerials(std::string_view control, std::string_view stamp, bool dropRowsToo) {
    int rc = core::withinTransaction({&SERIALRESERVA.file()}, [&] {
        data::RecordFile& f = SERIALRESERVA.file();
        std::vector<data::Position> at;
        f.buffer().clear();
        SRV.CONTROL = clipped(control);
        SRV.FECHORA = clipped(stamp);
        if (int r = collect(
                f, SRV.KEYSRV02, [&] { return sameHolder(control, stamp); }, at))
            return r;
        return eraseAll(f, at);
    });
    // The rows go only once the reservations are released, in a step outside that transaction. If
    // the release fails, the work list still names the line's serials.
    if (rc == 0 && dropRowsToo) {
        const std::string s = clipped(stamp);
        rc = dropRows(control, &s);
    }
    return rc;
}

int releaseDocumentSerials(std::string_view control, bool dropRowsToo) {
    data::RecordFile& f = SERIALRESERVA.file();
    auto reserved = [&](std::vector<data::Position>& at) {
        f.buffer().clear();
        SRV.CONTROL = clipped(control);
        return collect(
            f, SRV.KEYSRV02, [&] { return rt::clip(SRV.CONTROL.get()) == rt::clip(control); }, at);
    };
    // Only this document's lines reserve for it: with none reserved now
    // there is nothing to release, and no transaction to begin (every saved
    // invoice comes here, with the file open).
    std::vector<data::Position> any;
    // The order of the tests matters: the lookup runs only on an open file outside a transaction.
    // A lookup that fails does not count as none, so the transaction below runs and returns its
    // own error.
    const bool none = f.isOpen() && !data::inTransaction() && reserved(any) == 0 && any.empty();
    int rc = 0;
    if (!none)
        rc = core::withinTransaction({&f}, [&] {
            // Collected again inside the transaction, since the file may have changed after the
            // first look.
            std::vector<data::Position> at;
            if (int r = reserved(at)) return r;
            return eraseAll(f, at);
        });
    // A null stamp drops the rows of all the document's lines.
    if (rc == 0 && dropRowsToo) rc = dropRows(control, nullptr);
    return rc;
}

// Releases what this station reserved under any document or line, going by the name reserveOne
// stored.
int releaseStationSerials() {
    const std::string station = clipped(DCT.ESTACION.str());
    return core::withinTransaction({&SERIALRESERVA.file()}, [&] {
        data::RecordFile& f = SERIALRESERVA.file();
        std::vector<data::Position> at;
        f.buffer().clear();
        SRV.ESTACION = station;
        if (int r = collect(
                f, SRV.KEYSRV03, [&] { return clipped(SRV.ESTACION.get()) == station; }, at))
            return r;
        return eraseAll(f, at);
    });
}

// False also covers a file that could not be opened or read, so it does not prove the serial free;
// reserveOne decides that when it adds. `holder` is written only when the result is true.
bool serialHolder(std::string_view warehouse, std::string_view product, std::string_view serial, SerialHolder* holder) {
    data::RecordFile& f = SERIALRESERVA.file();
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate()) return false;
    const bool found = readReservation(warehouse, product, serial) == 0;
    if (found && holder)
        *holder = {clipped(SRV.CONTROL.get()), clipped(SRV.FECHORA.get()), clipped(SRV.ESTACION.get()),
                   clipped(SRV.CODUSER.get())};
    if (opened) f.close();
    return found;
}

// Counts just the rows reserveLineSerials would try to reserve, blank serials excluded. The
// product comes before the stamp here but after it in lineRows; all are string views, so swapped
// arguments would compile and count the wrong rows.
int countLineSerials(std::string_view control, std::string_view product, std::string_view stamp) {
    return int(lineRows(control, stamp, product).size());
}

}  // namespace clinora::sales
