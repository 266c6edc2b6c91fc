/*
 * Turns a confirmed appointment into an invoice line in two separate steps. The first reads the
 * appointment, its patient, specialist and service, stops at the first check that fails and hands
 * the reason back as text; an insured appointment also needs a fee scale and, where the patient
 * has contracts, one in force. The second reads the service again, prices it and stores a detail
 * line of quantity one. Both steps price through the same helper, which takes the customer and the
 * product from the shared record buffers PRO and INV, so those records must be read before it is
 * called.
 */
#include "sales/medical/appointment.hpp"

#include <algorithm>

#include <vector>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/hcmcontratos.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/medical/medical.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales::medical {

using namespace core;
using rt::Decimal;
using rt::clipped;

// The comparison is made in upper case, so "Particular" and "PARTICULAR" are both private; a blank
// value counts as private too.
bool insured(const std::string& insurance) {
    const std::string s = clipped(insurance);
    return !s.empty() && rt::upper(s) != "PARTICULAR";
}

namespace {
// Declared ahead because scaleChecked calls it before the definition further down.
lines::LevelPrice servicePrice(int documentLevel, int& level, std::string& refusal);

// The service must have its price in the patient's scale (at the patient's own level).
AppointmentCharge& scaleChecked(AppointmentCharge& c) {
    // Required by the call but not used afterwards: this is a trial pricing in which only the
    // refusal matters.
    int level = 0;
    servicePrice(PRO.PRECIO, level, c.refusal);
    if (!c.refusal.empty()) c.refusal += "|No se facturó la cita.";
    return c;
}
}  // namespace

AppointmentCharge chargeOfAppointment(std::int32_t number, std::int32_t today) {
    AppointmentCharge c;
    c.number = number;
    // The buffer is cleared before the key field is set, so nothing of a record read earlier stays
    // in it; the other look-ups here follow the same order.
    CITALIAS.buffer().clear();
    CIT1.CONTROLUNICOCITA = number;
    if (CITALIAS.file().get(CIT1.KEYCIT05) != 0) {
        c.refusal = "La cita " + std::to_string(number) + " no existe.";
        return c;
    }
    // Copied before the status is tested, so a refusal from here on still carries the
    // appointment's codes.
    c.patient = clipped(CIT1.CODIGO.get());
    c.specialist = clipped(CIT1.CODSER.get());
    c.service = clipped(CIT1.CODPRO.get());
    c.insurance = clipped(CIT1.SEGUROPAR.get());
    c.intermediary = CIT1.CODCLI;
    if (CIT1.SITCITA != 2) {
        c.refusal = "Sólo se factura una cita confirmada.";
        return c;
    }
    // PRO must keep this patient until the end of the function: the scale name and the price level
    // are taken from it below.
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = c.patient;
    if (c.patient.empty() || PROCLIML.file().get(PRO.KEYPRO01) != 0) {
        c.refusal = "El paciente " + c.patient + " de la cita no existe como cliente.";
        return c;
    }
    SERVIDORES.buffer().clear();
    SVD.CODSER = c.specialist;
    if (c.specialist.empty() || SERVIDORES.file().get(SVD.KEYSVD01) != 0) {
        c.refusal = "El especialista " + c.specialist + " de la cita ya no existe.";
        return c;
    }
    // Tested before the product file is read, so a missing service gets its own message instead of
    // "no existe" with a blank code.
    if (c.service.empty()) {
        c.refusal = "La cita no tiene servicio.|Indique el servicio en la cita para facturarla.";
        return c;
    }
    INVENTML.buffer().clear();
    INV.CODPRO = c.service;
    if (INVENTML.file().get(INV.KEYINV01) != 0) {
        c.refusal = "El servicio " + c.service + " de la cita no existe.";
        return c;
    }
    // A private appointment skips the scale and contract checks but still goes through the trial
    // pricing.
    if (!insured(c.insurance)) return scaleChecked(c);
    const std::string scale = clipped(PRO.NOMBREBAREMO.get());
    if (scale.empty()) {
        c.refusal = "El paciente no tiene baremo asignado y la cita es por " + c.insurance +
                    ".|Asigne el baremo de su plan en la ficha del paciente.";
        return c;
    }
    // A patient with contracts needs one in force on the working date.
    data::RecordFile& contracts = HCMCONTRATOS.file();
    // Remembers whether the file was opened here, so that one already open on entry is left open.
    const bool opened = !contracts.isOpen();
    if (opened) contracts.openOrCreate();
    HCMCONTRATOS.buffer().clear();
    HCON.CODIGO = c.patient;
    bool any = false, current = false;
    std::int32_t lastEnd = 0;
    // Starts at the first contract from the patient's code on; the loop ends at the end of the
    // file or at the first record of another patient.
    if (contracts.setKeyFrom(HCON.KEYHCON01) == 0) {
        while (contracts.next() == 0 && clipped(HCON.CODIGO.get()) == c.patient) {
            any = true;
            // A zero date means no limit on that side, and both limits are inclusive: a contract
            // ending on the working date itself is still in force.
            const bool started = HCON.FECHADESDE == 0 || HCON.FECHADESDE <= today;
            const bool open = HCON.FECHAHASTA == 0 || HCON.FECHAHASTA >= today;
            if (started && open) current = true;
            lastEnd = std::max(lastEnd, std::int32_t(HCON.FECHAHASTA));
        }
    }
    if (opened) contracts.close();
    // A patient without contracts passes; only one whose contracts all fail the date test is
    // refused.
    if (any && !current) {
        c.refusal = "El contrato del paciente venció el " + rt::formatDate(lastEnd, "@d06") +
                    ".|No se puede facturar por " + c.insurance + ".";
        return c;
    }
    return scaleChecked(c);
}

namespace {

// The service's price for the customer in PRO: by the document's level and
// his fee scale; `refusal` tells a scale that has no price for it.
lines::LevelPrice servicePrice(int documentLevel, int& level, std::string& refusal) {
    const lines::ProductTerms terms = lines::ProductTerms::of(INVENTML.buffer());
    lines::PriceContext ctx;
    ctx.documentLevel = documentLevel;
    ctx.defaultLevel = LDCT.PRECIOVENTAD;
    ctx.medical = true;
    ctx.feeScale = clipped(PRO.NOMBREBAREMO.get());
    level = documentLevel;
    // Levels run from 1 to 3. A document level of 0 with PRECIOVENTAD 2 gives 2; with PRECIOVENTAD
    // 5 it gives 1.
    if (level < 1 || level > 3) level = LDCT.PRECIOVENTAD >= 1 && LDCT.PRECIOVENTAD <= 3 ? LDCT.PRECIOVENTAD : 1;
    lines::LevelPrice price = lines::levelPrice(terms, level, ctx);
    // A scale without the service's price would bill the list price to the plan.
    if (!price.feeScaleError.empty()) {
        // The message is cut where it announces the list price, because a refusal here means no
        // price is used at all. Without that phrase it stays whole.
        refusal = price.feeScaleError;
        const std::string listPrice = "|Se asignara el precio de lista";
        if (const auto at = refusal.rfind(listPrice); at != std::string::npos) refusal.erase(at);
    }
    return price;
}

}  // namespace

std::string addServiceLine(const std::string& service, const std::string& specialist,
                           const lines::LineContext& document) {
    INVENTML.buffer().clear();
    INV.CODPRO = service;
    if (INVENTML.file().get(INV.KEYINV01) != 0) return "El servicio " + service + " no existe.";
    int level = 0;
    std::string refusal;
    const lines::LevelPrice price = servicePrice(document.priceLevel, level, refusal);
    // Leaves before the detail buffer is touched, so a refused price stores nothing.
    if (!refusal.empty()) return refusal;
    DETMOVML.buffer().clear();
    DET.CONTROL = document.control;
    // A newly generated control number marks the line; its first 19 characters also go into
    // FHPRODBASE below.
    DET.FECHORA = GETNUMCONTROL();
    DET.CODPRO = INV.CODPRO.get();
    DET.DESCRIP1 = INV.DESCRIP1.get();
    DET.CANTIDAD = rt::Value(Decimal(1));
    // The quantity is one, so the unit price is also the line total.
    DET.PRECOSUNI = rt::Value(price.price);
    DET.TOTAL = rt::Value(price.price);
    // The level the pricing reports wins; when it reports 0, the level worked out by servicePrice
    // is kept.
    DET.PRECIO = price.level ? price.level : level;
    DET.TIPTRAN = lines::transactionType(document.kind);
    DET.TIPINV = INV.TIPINV;
    DET.TIPPRO = INV.TIPPRO;
    DET.CODIGO = document.customer;
    DET.CODALENT = document.warehouse;
    DET.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
    DET.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    DET.CODVEN = document.salesperson;
    DET.CODSER = specialist;
    DET.PRECIO1 = rt::Value(INV.PRECIO1.get());
    DET.PRECIO2 = rt::Value(INV.PRECIO2.get());
    DET.PRECIO3 = rt::Value(INV.PRECIO3.get());
    DET.FECEMIS = rt::today();
    DET.TIPODET = 0;
    DET.TIPREG = 1;
    DET.CODIGODEP = INV.CODIGO.get();
    DET.GRUPOINV = INV.GRUPOINV.get();
    DET.LINEAOINV = INV.LINEAINV.get();
    DET.FHPRODBASE = clipped(DET.FECHORA.get()).substr(0, 19);
    // The call gets only the customer's kind and the tax switches, not the line, so it must come
    // after DET is filled and before the line is stored.
    lines::applyTaxesAndCosts({document.customerKind, DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1, LDCT.CONTRIFORMAL == 1});
    return lines::storeLine(true, lines::MSG_ADD_DIRECT);
}

}  // namespace clinora::sales::medical
