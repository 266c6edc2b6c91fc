// Totals, payments, closing legends and the closing command, family by family.
#include <cmath>

#include "fiscal/bridge.hpp"

namespace clinora::fiscal {
namespace {

using namespace std::literals;

// A payment label with its amount. The order of the entries in the lists below is the order in
// which they reach the printer.
struct Payment {
    const char* name;
    Real amount;
};

// --- direct serial and Winfis --------------------------------------------

void PrintLegendLine(Bridge& b, std::string_view label, std::string_view value) {
    auto& s = b.s;
    // A blank value drops the whole line, so a label such as "Telefonos: " is never printed alone.
    // After an abort the remaining legend calls do nothing.
    if (trimControl(value).empty() || s.AbortFlag) return;
    // Winfis gets the value alone: the label is left out and the text is not cut to the column
    // count.
    if (b.family() == PrinterFamily::Winfis) {
        const std::string c = "A"s + FS + std::string(value) + FS + "\x7F";
        const int st = b.io.vendors.winfis->MandaPaqueteFiscal(s.libraryHandle, c);
        b.vendorStep(st, st >= 0);
        return;
    }
    // The cut counts the label too: with 40 columns, "Direccion: " takes 11 and leaves 29
    // characters of the address.
    b.AppendCommandField("A", true);
    b.AppendCommandField((std::string(label) + std::string(value)).substr(0, static_cast<std::size_t>(s.columns)),
                         true);
    b.AppendCommandField("\x7F", s.model != 20);
    b.ExchangeFrame();
}

void legendLines(Bridge& b) {
    const auto& r = b.s.reg;
    // Joins the positive amounts only: 50 in cash and 5 of change give "EFECTIVO: 50,00 CAMBIO:
    // 5,00 ". When none is positive the text is empty, and PrintLegendLine then skips a line that
    // has no other text.
    auto list = [](std::initializer_list<Payment> items) {
        std::string out;
        for (const auto& p : items)
            if (p.amount > 0) out += std::string(p.name) + FormatCommaDecimal(2, p.amount) + " ";
        return out;
    };
    PrintLegendLine(b, "",
                    "FORMA PAGO: " + list({{"EFECTIVO: ", r.CancelE},
                                           {"CAMBIO: ", r.Vuelto},
                                           {"CHEQUE: ", r.CancelC},
                                           {"TARJETA: ", r.CancelT}}));
    PrintLegendLine(b, "", list({{"ADELANTO: ", r.CancelA}, {"CREDITO: ", r.Credito}, {"RETENCION: ", r.RetenIVA}}));
    PrintLegendLine(b, "Direccion: ", r.sDir1);
    PrintLegendLine(b, "   \"     : ", r.sDir2);
    PrintLegendLine(b, "Telefonos: ", r.sTelef);
    PrintLegendLine(b, "", r.sComentarios);
    for (const auto& line : stationLines(r)) PrintLegendLine(b, "", line);
    PrintLegendLine(b, "ORD/COMPR: ", r.sOrdenC);
}

// Sends one frame in which each field, the last included, is appended with the separator flag set.
// Frames whose last field must go without it are built by hand with AppendCommandField, as in
// model20Close.
void frame(Bridge& b, std::initializer_list<std::string_view> fields) {
    for (auto f : fields) b.AppendCommandField(f, true);
    b.ExchangeFrame();
}

void directSerialClose(Bridge& b) {
    auto& s = b.s;
    const auto& r = s.reg;
    // The discount travels as the share that remains, in millionths of a percent: 10 % off gives
    // (100 - 10) * 1000000, sent as "90000000".
    if (r.DescontP > 0)
        frame(b, {"D", padRight("DESCUENTO GLOBAL", 20), fixedText((100 - r.DescontP) * 1000000, 0), "D", "\x7F"});
    if (s.DocumentKind == 1) frame(b, {"D", padRight("TOTAL PAGADO", 20), fixedText(r.TotCancelado, 0), "T", "\x7F"});
    frame(b, {"E", "A"});
    legendLines(b);
    // Either part may be missing. Unlike the legend lines, this frame goes out even when both are.
    const std::string ref = (r.ImpriRef ? "REF: " + r.sNumeroFacturaORVEX : "") +
                            (r.sDevNumeroFac.empty() ? "" : " ORIGEN: " + r.sDevNumeroFac);
    frame(b, {"A", ref, "\x7F"});
    frame(b, {"E", "T"});
}

void DirectSerialPayment(Bridge& b, std::string_view name, Real amount) {
    auto& s = b.s;
    // Zero amounts must send no frame at all, because model20Close passes every payment kind
    // without filtering.
    if (amount == 0) return;
    b.AppendCommandField("\x0A\x05"sv, true);
    b.AppendCommandField("\x00\x00"sv, true);
    const std::string cents = fixedText(amount * 100, 0);
    // The payment's field layout depends on the country. For 58 the name follows three empty
    // fields and the cents close the frame; for 599 the name is not sent, and the cents come
    // second with two empty fields after them. An amount of 12.34 is "1234" in both.
    if (s.country == 58) {
        for (int k = 0; k < 3; ++k) b.AppendCommandField("", true);
        b.AppendCommandField(name, true);
        b.AppendCommandField(cents, false);
    } else if (s.country == 599) {
        b.AppendCommandField("1", true);
        b.AppendCommandField(cents, true);
        b.AppendCommandField("", true);
        b.AppendCommandField("", true);
    }
    b.ExchangeFrame();
}

// Runs the closing in a fixed order: the opening frame, discount and surcharge, payments with cash
// last, then the closing frame, whose reply carries the document number.
void model20Close(Bridge& b) {
    auto& s = b.s;
    const auto& r = s.reg;
    b.AppendCommandField("\x0A\x1B\x03"sv, true);
    b.AppendCommandField("\x00\x00"sv, false);
    b.ExchangeFrame();
    // Sends one adjustment; option tells a discount from a surcharge. The percentage goes as text
    // and the amount in cents, so 10 % worth 12.34 is sent as "10.00%" and "1234".
    auto adjust = [&](std::string_view option, Real percent, Real amount) {
        b.AppendCommandField("\x0A\x04"sv, true);
        b.AppendCommandField(option, true);
        for (int k = 0; k < 3; ++k) b.AppendCommandField("", true);
        b.AppendCommandField(fixedText(percent, 2) + "%", true);
        b.AppendCommandField(fixedText(RoundTo2Decimals(amount * 100), 0), true);
        b.AppendCommandField("1", false);
        b.ExchangeFrame();
    };
    if (r.DescontM > 0) adjust("\x00\x00"sv, r.DescontP, r.DescontM);
    if (r.RecargoM > 0) adjust("\x00\x01"sv, r.RecargoP, r.RecargoM);
    for (const Payment& p :
         {Payment{"Adelantos", r.CancelA}, Payment{"Cheques", r.CancelC}, Payment{"Instrumento de pago", r.CancelT},
          Payment{"Credito", r.Credito}, Payment{"Retencion impuesto", r.RetenIVA}, Payment{"Efectivo", r.CancelE}})
        DirectSerialPayment(b, p.name, p.amount);
    b.AppendCommandField("\x0A\x06"sv, true);
    b.AppendCommandField("\x00\x01"sv, true);
    if (s.country == 58 || s.country == 599)
        for (int k = 0; k < 5; ++k) b.AppendCommandField("", true);
    b.ExchangeFrame();
    // Must follow the closing exchange directly, since GetReplyField reads the last reply. An
    // aborted exchange has no number to read. finishNumber later pads this one to eight digits
    // without adding one: "123" becomes "00000123".
    if (!s.AbortFlag) s.FiscalNumber = b.GetReplyField(6);
}

void winfisClose(Bridge& b) {
    auto& s = b.s;
    const auto& r = s.reg;
    // Checks AbortFlag itself, so the steps below can be listed without tests between them: once a
    // negative result has stopped the document, the rest send nothing.
    auto send = [&](const std::string& c) {
        if (s.AbortFlag) return;
        const int st = b.io.vendors.winfis->MandaPaqueteFiscal(s.libraryHandle, c);
        b.vendorStep(st, st >= 0);
    };
    if (r.DescontP > 0)
        send("D"s + FS + "DESCUENTO: " + FS + fixedText((100 - r.DescontP) * 1000000, 0) + FS + "D" + FS);
    send("C"s + FS + "\x7F" + FS + "\x7F");
    send("E"s + FS + "A");
    legendLines(b);
    send("E"s + FS + "E");
}

// --- Bemafi, Mscifw, Vmax2, FiscalUser --------------------------------------

void bemafiClose(Bridge& b) {
    auto& s = b.s;
    const auto& r = s.reg;
    auto& v = *b.io.vendors.bemafi;
    // Passed even without a discount, as "0,00", because the call that starts the closing takes
    // the amount as an argument.
    const std::string discount = trimControl(FormatCommaDecimal(2, r.DescontM));
    if (!b.bemafiStep("Bematech_FI_IniciaCierreCupon",
                      [&] { return v.Bematech_FI_IniciaCierreCupon("D", "$", discount); }))
        return;
    // Payments belong between the start and the end of the closing, and only for kind 1. Cash is
    // sent with the change added back: CancelE 95 and Vuelto 5 go as "100,00". A step that still
    // fails returns at once, and invoiceExport then cancels the coupon.
    if (s.DocumentKind == 1) {
        for (const Payment& p : {Payment{"Adelantos", r.CancelA}, Payment{"Cheque", r.CancelC},
                                 Payment{"Instrumento pago", r.CancelT}, Payment{"Efectivo", r.CancelE + r.Vuelto},
                                 Payment{"Credito", r.Credito}, Payment{"Retencion", r.RetenIVA}}) {
            if (p.amount <= 0) continue;
            const std::string amount = FormatCommaDecimal(2, p.amount);
            if (!b.bemafiStep("Bematech_FI_EfectuaFormaPago",
                              [&] { return v.Bematech_FI_EfectuaFormaPago(p.name, amount); }))
                return;
        }
    }
    // At least 1, since a zero width would give empty pieces and a negative one would turn into a
    // huge unsigned size. The comment gets two pieces at most: with 40 columns and 100 characters,
    // the first 80 are printed and the last 20 dropped.
    const std::size_t n = static_cast<std::size_t>(std::max(s.columns, 1));
    std::string message;
    auto line = [&](std::string_view text) { message += std::string(text) + " \r"; };
    line(s.DocumentKind == 1 ? "GRACIAS POR SU COMPRA" : "GRACIAS POR SU VISITA");
    line(r.sComentarios.substr(0, n));
    if (r.sComentarios.size() > n) line(r.sComentarios.substr(n, n));
    line((r.ImpriRef ? "REF: " + r.sNumeroFacturaORVEX : "") +
         (r.sDevNumeroFac.empty() ? "" : " ORIGEN: " + r.sDevNumeroFac + " "));
    const auto station = stationLines(r);
    // Without station lines a blank one takes their place in the message.
    if (station.empty()) line("");
    for (const auto& text : station) line(text);
    if (!r.sOrdenC.empty()) message += " \rORDEN/COMPRA: " + r.sOrdenC;
    if (!b.bemafiStep("Bematech_FI_FinalizarCierreCupon", [&] { return v.Bematech_FI_FinalizarCierreCupon(message); }))
        return;
    std::string coupon(6, ' ');
    // The buffer is blanked inside the repeated call, so that a retry does not start from what a
    // failed attempt left there. The coupon number goes into ReplyExtra; FiscalNumber is not
    // touched here.
    if (b.bemafiStep("Bematech_FI_NumeroCupon", [&] {
            b.fillBuffer(' ', 6);
            return v.Bematech_FI_NumeroCupon(b.buffer());
        }))
        coupon = b.bufferText();
    s.ReplyExtra = coupon;
}

void mscifwClose(Bridge& b) {
    auto& s = b.s;
    const auto& r = s.reg;
    // Does nothing after an abort. With a handle below 1 the library is not called and the status
    // stays 0, which counts as a refusal because only positive results are accepted.
    auto call = [&](int command, std::string_view t1, std::string_view t2) {
        if (s.AbortFlag) return;
        b.fillBuffer(' ', s.VendorReplyBuffer.size());
        int st = 0;
        if (s.libraryHandle >= 1)
            st = b.io.vendors.mscifw->msc_imprime(command, t1, t2, "", "", "",
                                                  static_cast<std::int16_t>(s.libraryHandle), 1, 1, b.buffer());
        b.vendorStep(st, st > 0);
    };
    call(20, "", "");
    // Command 22 carries the cents in twelve digits, so 12.34 is "000000001234". The change is
    // added back to the cash, as in bemafiClose.
    if (s.DocumentKind == 1)
        for (const Payment& p : {Payment{"Adelanto", r.CancelA}, Payment{"Cheque", r.CancelC},
                                 Payment{"Tarjetas", r.CancelT}, Payment{"Efectivo", r.CancelE + r.Vuelto},
                                 Payment{"Credito", r.Credito}, Payment{"Retencion", r.RetenIVA}})
            if (p.amount > 0) call(22, zeroPadded(p.amount * 100, 12), p.name);
    call(24, "", "");
}

void vmax2Close(Bridge& b) {
    auto& s = b.s;
    const auto& r = s.reg;
    auto& v = *b.io.vendors.vmax2;
    // Zero is the only accepted status in this family.
    auto ok = [&](int st) { return b.vendorStep(st, st == 0); };
    int discount = 0;
    // The discount goes as hundredths of a percent in an int: 10.5 becomes 1050. A value that does
    // not fit stops the document before the printer sees it.
    if (r.DescontP > 0 && !truncatedInt(r.DescontP * 100, discount)) return void(b.vendorStep(-1, false));
    if (r.DescontP > 0 && !ok(v.DescuentoCF(0, "Descuento global", discount, b.buffer()))) return;
    // Zeroes the whole buffer, so that the text read below comes from the subtotal reply and not
    // from an earlier call.
    b.fillBuffer(0, 0);
    if (!ok(v.SubtotalCF(1, b.buffer()))) return;
    // Field 12 is the printer's total in cents. If it reads "10050" and TotCancelado is 100,
    // adjustment is 0.50. A negative difference is dropped, so payments are raised to the
    // printer's total but never lowered.
    Real adjustment = ParseAmount(getField(b.bufferText(), 12, FS)) / 100 - r.TotCancelado;
    if (adjustment < 0) adjustment = 0;
    struct Coded {
        int code;
        const char* name;
        Real amount;
    };
    // The first positive payment absorbs the whole adjustment, which is then cleared: 60 with 0.50
    // to absorb is sent as 6050 cents and later payments go unchanged. Code 7 serves three kinds
    // of payment, which only their names tell apart.
    if (s.DocumentKind == 1)
        for (const Coded& p : {Coded{7, "Adelanto", r.CancelA}, Coded{3, "Cheque", r.CancelC},
                               Coded{2, "Tarjetas", r.CancelT}, Coded{0, "Efectivo", r.CancelE + r.Vuelto},
                               Coded{7, "Credito", r.Credito}, Coded{7, "Retencion", r.RetenIVA}}) {
            if (p.amount <= 0) continue;
            int cents = 0;
            if (!truncatedInt((p.amount + adjustment) * 100, cents)) return void(b.vendorStep(-1, false));
            adjustment = 0;
            if (!ok(v.PagoCF(1, p.code, p.name, cents, b.buffer()))) return;
        }
    ok(v.CerrarCF(b.buffer()));
}

void fiscalUserClose(Bridge& b) {
    auto& s = b.s;
    const auto& r = s.reg;
    auto& v = *b.io.vendors.fiscalUser;
    struct Coded {
        const char* code;
        Real amount;
    };
    // Cash goes without the change here, unlike in the three closings above.
    if (s.DocumentKind == 1)
        for (const Coded& p : {Coded{"17", r.CancelA}, Coded{"13", r.CancelC}, Coded{"12", r.CancelT},
                               Coded{"10", r.CancelE}, Coded{"17", r.Credito}, Coded{"17", r.RetenIVA}}) {
            if (p.amount <= 0) continue;
            // The argument is UTF-16: code, a zero character, then the amount. A cheque of 12.50
            // is "13", the zero and "000000012.50". The string carries its own length, so the
            // embedded zero does not end it, and widening byte by byte is enough because both
            // parts are plain ASCII.
            std::u16string text;
            for (char c : std::string(p.code)) text += static_cast<char16_t>(c);
            text += u'\0';
            for (char c : zeroPaddedFixed(p.amount, 9, 2)) text += static_cast<char16_t>(c);
            // Success is any nonzero result, the reverse of Vmax2 and vmaxfpi.
            const int st = v.pago(text, b.buffer());
            if (!b.vendorStep(st, st != 0)) return;
        }
    const int st = v.closeDcto(b.buffer());
    b.vendorStep(st, st != 0);
}

// --- vmaxfpi --------------------------------------------------------------

void vmaxfpiClose(Bridge& b) {
    auto& s = b.s;
    const auto& r = s.reg;
    auto ok = [&](int st) { return b.vendorStep(st, st == 0); };
    Real subtotal = 0;
    // Asked for before any discount or surcharge is sent, because the adjustment formula below
    // applies both to it itself. The status bypasses ok on purpose: a failed reading leaves the
    // adjustment at 0 instead of stopping the document.
    const int subStatus = b.vmaxfpiCommand("\x0A\x03"sv, "\x00\x00"sv);
    s.lastStatus = subStatus;
    std::string field;
    const bool haveSubtotal = subStatus == 0 && b.vmaxfpiField(5, field);
    if (haveSubtotal) subtotal = ParseAmount(field) / 100;
    // The document's average tax percentage: tax of 25 on items of 100 gives 25. Without items it
    // is 0, which avoids a division by zero.
    const Real rate = r.TotalItems != 0 ? r.TotalIVA / r.TotalItems * 100 : 0;
    auto adjust = [&](std::string_view option, const char* name, Real amount) {
        // In price mode 2 the tax is added to the amount first: with a rate of 25, a discount of
        // 10 becomes 12.50 and is sent as "1250".
        if (s.PriceMode == 2) amount *= 1 + rate / 100;
        return ok(b.vmaxfpiCommand("\x0A\x04"sv, option, {name, generalText(RoundTo2Decimals(amount) * 100)}));
    };
    if (r.DescontM > 0 && !adjust("\x00\x00"sv, "Descuento", r.DescontM)) return;
    if (r.RecargoM > 0 && !adjust("\x00\x01"sv, "Recargo", r.RecargoM)) return;
    // Without the printer's subtotal there is nothing to absorb.
    Real adjustment = haveSubtotal ? subtotal - r.DescontM + r.RecargoM - r.TotCancelado : 0;
    auto pay = [&](const std::string& code, Real amount) {
        return ok(b.vmaxfpiCommand("\x0A\x05"sv, "\x00\x00"sv, {code, generalText(amount * 100), "", "", ""}));
    };
    // For kind 1 each positive entry of PaymentList is sent with its code in three digits, 7 as
    // "007", and the first one absorbs the adjustment, which may also be negative here. Other
    // kinds send one payment "010" for the whole total.
    if (s.DocumentKind == 1) {
        for (const auto& entry : s.PaymentList) {
            const Real amount = ParseAmount(getField(entry, 2, LIBRARY_DELIMITER));
            if (amount <= 0) continue;
            const std::string code = zeroPadded(wholeNumber(getField(entry, 1, LIBRARY_DELIMITER)), 3);
            if (!pay(code, amount + adjustment)) return;
            adjustment = 0;
        }
    } else if (!pay("010", r.TotCancelado + adjustment)) {
        return;
    }
    // Joining with STX lets one split serve both texts, and each non-empty piece becomes a command
    // of its own. They must go before the closing command.
    for (const auto& piece : splitTrimmed(r.sInfoEstacion + STX + r.sComentarios, STX))
        if (!piece.empty() && !ok(b.vmaxfpiCommand("\x0A\x12"sv, "\x00\x00"sv, {piece}))) return;
    // The document is closed even without comment lines, or it would stay open.
    if (!ok(b.vmaxfpiCommand("\x0A\x06"sv, "\x00\x01"sv))) return;
    // Reads the reply to the closing command just sent, so no other exchange may come between. If
    // the field cannot be read, FiscalNumber keeps its earlier value.
    std::string number;
    if (b.vmaxfpiField(5, number)) s.FiscalNumber = trimControl(number);
}

// --- command libraries ----------------------------------------------------

void PrintAmountLine(Bridge& b, const std::string& label, Real amount) {
    const std::string value = groupedText(amount);
    std::string text = label;
    // Blanks push the value to the right edge of 55 columns: "TOTAL OB:" with "12.50" gets 41 of
    // them. When both together reach 55 or more, they are joined without a gap.
    if (label.size() + value.size() < 55) text.append(55 - label.size() - value.size(), ' ');
    b.SendLibraryCommand("800" + text + value, 0);
}

void CommandLibraryPayments(Bridge& b, Real adjustment) {
    auto& s = b.s;
    const bool fiscal = !isNonFiscalKind(s.DocumentKind);
    // Amounts are read as the request wrote them, the same way they were counted.
    auto amountOf = [](const std::string& entry) { return ParseAmount(getField(entry, 2, LIBRARY_DELIMITER)); };
    // The count has to be known before the first command, since it decides the form of them all. A
    // single payment is "1" and its code, with no amount: "101". Several use "2", the code and the
    // cents in twelve digits: 12.34 with code 1 is "201000000001234".
    int counted = 0;
    for (const auto& entry : s.PaymentList)
        if (amountOf(entry) != 0) ++counted;
    bool sent = false;
    for (const auto& entry : s.PaymentList) {
        Real amount = amountOf(entry);
        if (amount == 0) continue;
        const std::string command =
            (counted == 1 ? "1" : "2") + twoDigits(wholeNumber(getField(entry, 1, LIBRARY_DELIMITER)));
        // Only the first nonzero payment takes the difference. A single fiscal payment sends no
        // amount, so there the adjustment does not show in the command.
        if (adjustment != 0) {
            amount += adjustment;
            adjustment = 0;
        }
        if (fiscal)
            b.SendLibraryCommand(command[0] == '2' ? command + zeroPadded(amount * 100, 12) : command, 0);
        else
            PrintAmountLine(b, "", amount);
        sent = true;
    }
    // Nothing paid: the rest is paid in cash, so the document is closed.
    if (!sent) {
        if (fiscal)
            b.SendLibraryCommand("101", 0);
        else
            PrintAmountLine(b, "", 0);
    }
}

void PrintTaxSummary(Bridge& b) {
    const auto& s = b.s;
    Real sum = 0;
    for (int k = 0; k <= 4; ++k) {
        const auto& t = s.TaxClassTotals[static_cast<std::size_t>(k)];
        // Classes without tax print nothing, and if none has any, the total and the rule below are
        // left out too.
        if (t.tax <= 0) continue;
        const std::string label = k == 0 ? "EXEMPT" : "T" + std::to_string(k);
        const std::string rate = groupedText(t.rate);
        PrintAmountLine(b, "QUANTITY " + label + " (" + rate + "%):", t.count);
        PrintAmountLine(b, "TOTAL " + label + " (" + rate + "%):", t.tax);
        sum += t.tax;
    }
    if (sum > 0) {
        PrintAmountLine(b, "TOTAL OB:", sum);
        b.SendLibraryCommand("800" + std::string(56, '-'), 10);
    }
}

void commandLibraryClose(Bridge& b) {
    auto& s = b.s;
    const auto& r = s.reg;
    const bool fiscal = !isNonFiscalKind(s.DocumentKind);
    const bool caribbean = isCaribbeanCountry(s.country);
    // These models take other discount and surcharge codes in country 599: "p*" and "p#" instead
    // of "p-" and "p+".
    const bool starCodes = (s.model == 16 || s.model == 17 || s.model >= 30) && s.country == 599;
    const std::string rule = "800" + std::string(56, '-');
    if (fiscal) {
        if (s.country != 599 || s.DocumentKind == 1) b.SendLibraryCommand("3", 0);
    } else {
        b.SendLibraryCommand(rule, 10);
        b.SendLibraryCommand("80*SUBTOTAL" + std::string(28, ' ') + groupedText(r.TotalItems + r.TotalIVA), 10);
        b.SendLibraryCommand(rule, 10);
    }
    // Fiscal documents send the percentage in hundredths with four digits, so 5 % is "p-0500".
    if (r.DescontP > 0) {
        if (fiscal)
            b.SendLibraryCommand((starCodes ? "p*" : "p-") + zeroPadded(r.DescontP * 100, 4), 0);
        else
            PrintAmountLine(b, "Discount " + fixedText(r.DescontP, 2) + "%", r.DescontP);
    }
    if (r.RecargoP > 0) {
        if (fiscal)
            b.SendLibraryCommand((starCodes ? "p#" : "p+") + zeroPadded(r.RecargoP * 100, 4), 0);
        else
            PrintAmountLine(b, "Service charge " + fixedText(r.RecargoP, 2) + "%", r.RecargoP);
    }
    // The printer's own total: a rounding difference goes into the first payment.
    Real adjustment = 0;
    if (!s.AbortFlag) {
        const auto file = b.workFile("IFSTATUS2.TXT");
        // A file left by an earlier document would satisfy waitForFile at once and give the wrong
        // total, so it is removed before the upload.
        Bridge::removeFile(file);
        if (b.CmdLibUploadStatus("S2", "IFSTATUS2.TXT") && s.libError == 0) {
            b.pause(100);
            if (b.waitForFile(file)) {
                // The total is looked for in 13 characters from position 52, starting at the first
                // digit, and read as cents: "0000000010050" is 100.50, which against 100 paid
                // leaves 0.50. If the upload, the wait or the search for a digit fails, the
                // adjustment stays 0.
                std::string text = midText(Bridge::loadLines(file), 52, 13);
                const auto digit = text.find_first_of("0123456789");
                text = digit == std::string::npos ? std::string() : text.substr(digit);
                if (!text.empty()) adjustment = ParseAmount(text) / 100 - r.TotCancelado;
            }
        }
        Bridge::removeFile(file);
    }
    if (s.DocumentKind == 1) {
        CommandLibraryPayments(b, adjustment);
    } else {
        if (s.model == 0) b.SendLibraryCommand("f01000000000000", 0);
        // The Caribbean countries get no payment lines on documents other than kind 1; their
        // non-fiscal ones print a total in the block below instead.
        if (!caribbean) CommandLibraryPayments(b, adjustment);
    }
    // Runs after the payments: a fiscal document ends with "199", while a non-fiscal one prints
    // total, item count, tax summary and comments as text lines and sends "810" after them all.
    if (caribbean) {
        if (fiscal) {
            b.SendLibraryCommand("199", 10);
        } else {
            b.SendLibraryCommand("80*TOTAL" + std::string(32, ' ') + groupedText(r.TotCancelado), 10);
            b.SendLibraryCommand("800QUANTITY ITEMS" + std::string(38, ' ') + groupedText(s.ItemCounter), 10);
            b.SendLibraryCommand(rule, 10);
            PrintTaxSummary(b);
            SendCommentLines(b);
            b.SendLibraryCommand("810", 10);
        }
    }
}

}  // namespace

// Returns nothing: a closing that failed shows in AbortFlag, which invoiceExport tests next to
// choose between numbering and cancelling. Only the model 20 and vmaxfpi closings write
// FiscalNumber themselves.
void PrintTotalsAndClose(Bridge& b) {
    switch (b.family()) {
    case PrinterFamily::DirectSerial:
        if (b.s.model == 20)
            model20Close(b);
        else if (b.s.model != -1)
            directSerialClose(b);
        break;
    case PrinterFamily::Winfis: winfisClose(b); break;
    case PrinterFamily::Bemafi: bemafiClose(b); break;
    case PrinterFamily::Mscifw: mscifwClose(b); break;
    case PrinterFamily::Vmax2: vmax2Close(b); break;
    case PrinterFamily::FiscalUser: fiscalUserClose(b); break;
    case PrinterFamily::Vmaxfpi: vmaxfpiClose(b); break;
    case PrinterFamily::CommandLibrary: commandLibraryClose(b); break;
    // Not reached from invoiceExport, which prints no document for this family or for model -1.
    case PrinterFamily::NoPrinter: break;
    }
}

}  // namespace clinora::fiscal
