/*
 * Spreads the company's parameters from the PAR buffer into the GLO and DCT globals.
 * LoadCompanyParameterGlobals brings record 1 into the buffer, or clears the buffer when that
 * fails, and then runs the copy in either case, so values of an earlier load do not linger. The
 * copy works from the buffer alone, which means that a caller using it directly must have the
 * right record there. The processing period is worked out from the closing date instead of being
 * stored.
 */
#include "shell/src/company_globals.hpp"

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/security/passwords.hpp"
#include "core/shared/additional_fields.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"

namespace clinora::shell {

using core::DCT;
using core::GLO;
using core::PAR;

// Relies on rt::date carrying month 13 into January of the next year. A closing date of 15
// December 2016 asks for month 13 of 2016, giving 1 January 2017; the end is 1 February less one
// day, 31 January 2017.
std::pair<std::int32_t, std::int32_t> processingPeriod(std::int32_t closingDate) {
    if (!rt::isValidDate(closingDate)) return {0, 0};
    const rt::Ymd c = rt::splitDate(closingDate);
    const std::int32_t from = rt::date(c.month + 1, 1, c.year);
    // The start is split again because it may lie in another year than the closing date, and the
    // end must be counted from that year.
    const rt::Ymd f = rt::splitDate(from);
    // Dates are day numbers, so one less than the first of the following month is the last day of
    // the period, whatever the length of the month.
    return {from, rt::date(f.month + 1, 1, f.year) - 1};
}

// NOLINTNEXTLINE(readability-function-size): a table of the parameters copied into globals
void CopyCompanyParameterGlobals() {
    GLO.IDIMPUESTO = PAR.IDIMPUESTO;
    GLO.MONEDA = PAR.MONEDA;
    GLO.IMPVENTAS = PAR.IMPVENTAS;
    GLO.IMPCOMPRAS = PAR.IMPCOMPRAS;
    GLO.IMPPOR = PAR.IMPPOR;
    GLO.FPRECIO1 = PAR.FPRECIO1;
    GLO.FPRECIO2 = PAR.FPRECIO2;
    GLO.FPRECIO3 = PAR.FPRECIO3;
    GLO.ACTPRECIO1 = PAR.ACTPRECIO1;
    GLO.ACTPRECIO2 = PAR.ACTPRECIO2;
    GLO.ACTPRECIO3 = PAR.ACTPRECIO3;
    GLO.CODPROAU = PAR.CODPROAU;
    GLO.IDFISCAL = PAR.IDFISCAL;
    GLO.IDFISCAL2 = PAR.IDFISCAL2;
    GLO.REDONDEO = PAR.REDONDEO;
    GLO.FECCIERRE = PAR.FECCIERRE;
    // Both ends are set in one step from the pair; without a valid closing date both become 0.
    std::tie(GLO.FECPRODES, GLO.FECPROHAS) = processingPeriod(PAR.FECCIERRE);
    GLO.TITPRECIO1 = PAR.TITPRECIO1;
    GLO.TITPRECIO2 = PAR.TITPRECIO2;
    GLO.TITPRECIO3 = PAR.TITPRECIO3;
    GLO.DIASVEN = static_cast<core::Byte>(PAR.DIASVEN.get());
    DCT.USACONTABILIDAD = PAR.USACONTABILIDAD;
    DCT.CAT1 = PAR.CAT1;
    DCT.CAT2 = PAR.CAT2;
    DCT.CAT3 = PAR.CAT3;
    DCT.CAT4 = PAR.CAT4;
    DCT.CAT5 = PAR.CAT5;
    DCT.NOMCAT1 = PAR.NOMCAT1;
    DCT.NOMCAT2 = PAR.NOMCAT2;
    DCT.NOMCAT3 = PAR.NOMCAT3;
    DCT.NOMCAT4 = PAR.NOMCAT4;
    DCT.NOMCAT5 = PAR.NOMCAT5;
    // The local currency is the one in effect.
    DCT.SIGNOMONEDA = PAR.MONEDA;
    // Goes with the currency sign set just before: a factor of 1 leaves amounts as they are. Each
    // copy therefore puts sign and factor back to the local currency together.
    DCT.FACTORCAMBIO = rt::Decimal(1);
    DCT.CONESPECIAL = PAR.CONESPECIAL;
    DCT.PORRETIMP = PAR.PORRETIMP;
    DCT.PORRETIMPCLI = PAR.PORRETIMPCLI;
    DCT.IDIMPUESTO2 = PAR.IDIMPUESTO2;
    DCT.IDIMPUESTO3 = PAR.IDIMPUESTO3;
    DCT.IMPPOR2 = PAR.IMPPOR2;
    DCT.IMPPOR3 = PAR.IMPPOR3;
    DCT.ACTIMP2 = PAR.ACTIMP2;
    DCT.ACTIMP3 = PAR.ACTIMP3;
    DCT.NROAUTOSER = PAR.NROAUTOSER;
    DCT.ACT_MSN = PAR.ACT_MSN;
    DCT.MSN_VENTAS_MENOS_COSTO = PAR.MSN_VENTAS_MENOS_COSTO;
    DCT.MSN_VENTAS_MENOS_MINIMO = PAR.MSN_VENTAS_MENOS_MINIMO;
    DCT.MSN_CHE_MONTO_MAX = PAR.MSN_CHE_MONTO_MAX;
    DCT.MSN_CHE_MONTO = PAR.MSN_CHE_MONTO;
    DCT.MSN_RES_VENTAS = PAR.MSN_RES_VENTAS;
    DCT.PREFIJO_MOVIL1 = PAR.PREFIJO_MOVIL1;
    DCT.PREFIJO_MOVIL2 = PAR.PREFIJO_MOVIL2;
    DCT.NUMERO_MOVIL1 = PAR.NUMERO_MOVIL1;
    DCT.NUMERO_MOVIL2 = PAR.NUMERO_MOVIL2;
    DCT.USUARIO_SMS_EMP = PAR.USUARIO_SMS_EMP;
    // An empty optional means the stored password could not be opened, which is different from a
    // password that opens. The remaining parameters are copied in both cases.
    if (std::optional<std::string> sms = core::security::decryptSecret(PAR.CLAVE_SMS_EMP.get())) {
        DCT.CLAVE_SMS_EMP = *sms;
    } else {
        // Sealed with a key this station does not have: the user is told, not left with a blank one.
        DCT.CLAVE_SMS_EMP = "";
        rt::message(
            "La clave de mensajes de texto de la empresa no se puede leer en esta estación: "
            "fue guardada con otra llave (" +
                core::security::secretKeyFile().string() + ").|Indíquela de nuevo en los parámetros de la empresa.",
            "Mensaje de Advertencia", rt::Icon::Exclamation);
    }
    DCT.APLICAESTADPROD = PAR.APLICAESTADPROD;
    DCT.FEC_PER_INI = PAR.FEC_PER_INI;
    DCT.FEC_PER_FIN = PAR.FEC_PER_FIN;
    core::copyAdditionalFieldSettings();
    GLO.LONOBS01 = PAR.LNGOBS01;
    GLO.LONOBS02 = PAR.LNGOBS02;
    GLO.LONOBS03 = PAR.LNGOBS03;
    GLO.LONOBS04 = PAR.LNGOBS04;
    GLO.LONOBS05 = PAR.LNGOBS05;
    GLO.LONOBS06 = PAR.LNGOBS06;
    GLO.LONOBS07 = PAR.LNGOBS07;
    GLO.LONOBS08 = PAR.LNGOBS08;
    GLO.LONOBS09 = PAR.LNGOBS09;
    GLO.LONOBS10 = PAR.LNGOBS10;
    DCT.MULTIPLICA_DIVIDE = PAR.MULTIPLICA_DIVIDE;
    DCT.NOMDETDIR1 = PAR.NOMDETDIR1;
    DCT.NOMDETDIR2 = PAR.NOMDETDIR2;
    DCT.NOMDETDIR3 = PAR.NOMDETDIR3;
    DCT.ACTIVARIVAREDUCIDO = PAR.ACTIVARIVAREDUCIDO;
    // Record field and global have different names here, as with LNGOBS and LONOBS above; a search
    // for one name does not find the other.
    DCT.BASEREDUCEIVA = PAR.MONTOMAXDCTOIVA;
    DCT.BASEREDUCEIVA2 = PAR.MONTOMAXDCTOIVA2;
}

bool LoadCompanyParameterGlobals() {
    data::RecordFile& file = core::PARAMEML.file();
    // Remembers whether the file was closed on entry. If so it is opened here and closed again
    // below; a file the caller already had open is left open.
    const bool opened = !file.isOpen();
    if (opened && file.openOrCreate() != 0) {
        // With no file to read, the cleared buffer is still copied, so the globals hold empty
        // values and the caller gets false.
        PAR.clear();
        CopyCompanyParameterGlobals();
        return false;
    }
    PAR.CONTROL = 1;
    const bool found = file.get(PAR.KEYPAR01) == 0;
    // A failed read leaves at least CONTROL = 1 in the buffer, so it is cleared before the copy.
    if (!found) PAR.clear();
    if (opened) file.close();
    CopyCompanyParameterGlobals();
    return found;
}

}  // namespace clinora::shell
