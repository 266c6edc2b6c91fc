#include "core/shared/cashbox.hpp"

#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"

namespace clinora::core {
namespace {

// The station's cash box, created empty when it is not there yet.
int ensureHeader() {
    data::RecordFile& h = CAJAH.file();
    CAH.CODCAJA = DCT.IDCAJERO.str();
    // Only a header not there is made: a read that failed (a lost
    // connection) fails the entry, and the caller tells why.
    if (int rc = h.get(CAH.KEYCAJ01); rc != data::ERR_NOT_FOUND) return rc;
    h.buffer().clear();
    CAH.CODCAJA = DCT.IDCAJERO.str();
    int rc = h.add();
    if (rc == data::ERR_DUPLICATE) rc = h.get(CAH.KEYCAJ01);  // another station made it meanwhile
    return rc;                                                // the saver tells a failure, after its rollback
}

int addLine(bool instrument) {
    const std::string control = GETNUMCONTROL();
    if (control.empty()) return rt::errorCode() ? rt::errorCode() : data::setFileError(data::ERR_NOT_FOUND);
    CAJAM.file().buffer().clear();
    CAM.CONTROL = control;
    CAM.CODCAJA = DCT.IDCAJERO.str();
    CAM.NUMREF = GLO.REFCAJA.str();
    CAM.FECEMIS = GLO.FECCAJA;
    CAM.MONTOCOBRADO = rt::Value(GLO.MONTOCAJA.get());
    if (instrument) {
        CAM.TIPOCOBRO = GLO.TIPOCAJA;
        CAM.NUMCHETAR = GLO.CHETARCAJA.str();
        CAM.CODBANCO = GLO.BANCOCAJA.str();
        CAM.CODTAR = GLO.TARCAJA.str();
        CAM.OTRAPLAZA = DCT.OTRAPLAZA;
    }
    CAM.MARCADEP = 0;
    CAM.DEPOSITADO = 0;
    CAM.HORA = rt::clock();
    CAM.TIPTRAN = DCT.TIPTRANCAJA.str();
    CAM.NUMDOC = DCT.NUMDOCCAJA.str();
    CAM.CODIGO = DCT.CODIGOCAJA.str();
    CAM.DESCRIP1 = DCT.DESCRIP1CAJA.str();
    return CAJAM.file().add();
}

int writeEntry(bool instrument) {
    return withinTransaction({&CAJAH.file(), &CAJAM.file(), &PARAMEML.file(), &SELLOCONTROL.file()}, [instrument] {
        if (int rc = ensureHeader()) return rc;
        if (int rc = addLine(instrument)) return rc;
        // The cash line reads its header again, as it stands after the line.
        return instrument ? 0 : ensureHeader();
    });
}

}  // namespace

int ACTUALIZAEFECTIVOCAJA() { return writeEntry(false); }

int ACTUALIZACHETARCAJA() { return writeEntry(true); }

}  // namespace clinora::core
