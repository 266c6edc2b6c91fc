/*
 * Looks serials up in the stock and in a document's work list, adds and drops work-list rows, and
 * sizes and places the serial windows. The work-list calls all go through primeRow, which refills
 * the file's one record buffer, so whatever it held before is lost. They expect TEMPDETSERIALES to
 * be open already; withSerialFiles opens it, with SERIALES, around a window.
 */
#include "stock/serials/serial_files.hpp"

#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/record_file.hpp"
#include "stock/movements/movements.hpp"

namespace clinora::stock {

using core::DCT;
using core::GLO;
using core::SER;
using core::TDE;

bool inStock(const std::string& warehouse, const std::string& product, const std::string& serial) {
    data::RecordFile& s = core::SERIALES.file();
    // Closes the file only if this call opened it, so a caller's open file stays open. A file that
    // cannot be opened counts as not holding the serial.
    const bool opened = !s.isOpen();
    if (opened && s.openOrCreate()) return false;
    s.buffer().clear();
    SER.CODIGO = warehouse;
    SER.CODPRO = product;
    SER.SERIAL = serial;
    const bool found = s.get(SER.KEYSER02) == 0;
    if (opened) s.close();
    return found;
}

SerialLine publishedSerialLine(const std::string& warehouse) {
    return {GLO.CONTROL.str(), GLO.FECHORA.str(), clipped(DCT.CODPRO.str()), clipped(warehouse), MGLO.CANTIDADSERIALES};
}

namespace {
data::RecordFile& primeRow(const SerialLine& line, const std::string& serial) {
    data::RecordFile& t = core::TEMPDETSERIALES.file();
    t.buffer().clear();
    TDE.CONTROL = line.control;
    TDE.CODPRO = line.product;
    TDE.SERIAL = serial;
    TDE.FECHORA = line.stamp;
    return t;
}
}  // namespace

bool inWorkList(const SerialLine& line, const std::string& serial) {
    return primeRow(line, serial).get(TDE.KEYTDE03) == 0;
}

int addToWorkList(const SerialLine& line, const std::string& serial) { return primeRow(line, serial).add(); }

void dropFromWorkList(const SerialLine& line, const std::string& serial) {
    data::RecordFile& t = primeRow(line, serial);
    if (t.get(TDE.KEYTDE03) == 0 && t.erase() != 0) core::tellFailedWrite("El serial no se quitó de la lista.");
}

// With X 10, W 500 and a window 340 wide, widen 6 gives width 346 and x 10 + 500 - 346 = 164.
// Without a stored width the declared rectangle stays.
void placeBeside(ui::Window& w, int extra, int widen) {
    const core::GroupPos& g = core::GRUPOPOS;
    if (g.W <= 0) return;
    ui::Rect& r = w.props().rect;
    r.w += widen;
    r.x = g.X + g.W - r.w;
    r.y = g.Y;
    r.h = g.H + extra;
}

void withSerialFiles(const std::function<void()>& body) {
    core::TEMPDETSERIALES.access().Open();
    core::SERIALES.access().Open();
    body();
    core::SERIALES.access().Close();
    core::TEMPDETSERIALES.access().Close();
}

}  // namespace clinora::stock
