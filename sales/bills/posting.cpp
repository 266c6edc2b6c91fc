// The accepted bills stored as "GIRO" documents of the invoice they finance.
#include <cstdio>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempgiros.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/date.hpp"
#include "sales/bills/bills.hpp"

namespace clinora::sales::bills {


using namespace core;

namespace {

// A date as eight digits, year, month and day.
std::string sortableDate(std::int32_t d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", rt::year(d), rt::month(d), rt::day(d));
    return text;
}

int postBill() {
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = GLO.CODIGO.str();
    // Bills of a customer gone meanwhile would owe nothing to anyone.
    if (int rc = PROCLIML.file().get(PRO.KEYPRO01)) return rc;
    std::string control;
    if (int rc = takeControlNumber(control)) return rc;
    GLO.CONTROL = control;
    CPDOCUML.buffer().clear();
    CPD.CONTROL = control;
    CPD.CONTROLDOC = control;
    CPD.TIPREG = 1;
    CPD.CODIGO = GLO.CODIGO.str();
    CPD.TIPTRAN = "GIRO";
    CPD.NUMREF = GIR.NUMDOC.get();
    CPD.CONTADOR = 1;
    CPD.TOTCONTADOR = 1;
    CPD.TIPODOC = 1;
    CPD.DESCRIP1 = SGLO.DESCRIPGIR.str();
    CPD.FECEMIS = core::GLO.FECHA;
    CPD.FECEMISS = sortableDate(core::GLO.FECHA);
    CPD.DIASVEN = SGLO.DIASGIR;
    CPD.FECVENC = GIR.FECVENC;
    CPD.FECVENCS = sortableDate(GIR.FECVENC);
    const rt::Decimal amount = GIR.MONTOBRU.get();
    CPD.MONTOBRU = amount;
    CPD.MONTOSUB = amount;
    CPD.MONTOTOT = amount;
    CPD.MONTOSAL = amount;
    CPD.NOMBRE = PRO.NOMBRE.get();
    CPD.TIPOCLI = PRO.TIPOCLI.get();
    CPD.TIPOPRO = PRO.TIPOPRO.get();
    CPD.CODVEN = SGLO.VENDEDOR.str();
    CPD.HORA = rt::clock();
    CPD.CONTROLGIR = core::DCT.CONTROLGIR.str();
    CPD.CODUSER = GLO.CODUSER.str();
    CPD.FACTORCAMBIO = DCT.FACTORCAMBIO.get();
    CPD.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    CPD.IDCAJERO = DCT.IDCAJERO.str();
    CPD.DESDEMODULO = "Ventas";
    CPD.NROAUTORIZA = core::DCT.NROAUTORIZA.str();
    CPD.FECHAAUTORIZA = core::DCT.FECHAAUTORIZA;
    CPD.NROPTOEMISION = core::DCT.NROPTOEMISION.str();
    if (int rc = CPDOCUML.file().add()) return rc;
    PRO.MONTODEB = PRO.MONTODEB.get() + amount;
    return PROCLIML.file().put();
}

}  // namespace

int postBills() {
    data::RecordFile& bills = TEMPGIROS.file();
    const bool opened = !bills.isOpen();
    if (opened) {
        if (int rc = bills.openOrCreate()) return rc;
    }
    const int rc = withinTransaction({&CPDOCUML.file(), &PROCLIML.file()}, [&] {
        TEMPGIROS.buffer().clear();
        if (int e = bills.setKey(GIR.KEYGIR02)) return e;
        while (bills.next() == 0) {
            GLO.MENSAJE = " Procesando giro o letras de cambio número " + std::string(GIR.NUMDOC.get());
            if (int e = postBill()) return e;
        }
        return 0;
    });
    if (opened) bills.close();
    return rc;
}

}  // namespace clinora::sales::bills
