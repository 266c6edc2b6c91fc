// One item line of the invoice, family by family, and the totals per tax class.
#include <cmath>

#include "fiscal/bridge.hpp"

namespace clinora::fiscal {
namespace {

using namespace std::literals;

// Returns an empty string past the end, where substr would throw, and reads positions below 1 as
// 1. From position 4, ABCDE gives DE.
std::string fromChar(std::string_view text, int pos) {  // from character pos (1-based) on
    return pos > static_cast<int>(text.size())
               ? std::string()
               : std::string(text.substr(static_cast<std::size_t>(std::max(pos, 1) - 1)));
}

// Joins the serials with commas and drops the last one: A1 and B2 give S/N: A1,B2. An empty list
// leaves just the label, so PrintItemExtraText tests for that first.
std::string serialsText(const BridgeSession& s) {
    std::string out = "S/N: ";
    for (const auto& serial : s.SerialList) out += serial + ",";
    if (!out.empty() && out.back() == ',') out.pop_back();
    return out;
}

// head is how much of the text fits on the item's own line; chunk is the size of the pieces in
// which the extra text follows.
struct LibraryWidths {
    int head, chunk;
};

LibraryWidths libraryWidths(const BridgeSession& s) {
    const bool sale = s.DocumentKind == 1;
    switch (s.model) {
    case 0: return {26, 26};
    case 7: return {38, 26};
    case 6:
    case 17: return {38, 39};
    case 8: return {40, 39};
    case 11: return {sale ? 64 : 40, 64};
    case 16: return {sale ? 116 : 40, 20};
    default: return {38, s.columns};
    }
}

// The extra text of the library families; the command libraries and vmax2 print it.
std::string PrintItemExtraText(Bridge& b, const std::string& printText, int width, int chunkWidth) {
    // Ends in one of two ways: command libraries and vmax2 send the text here and get an empty
    // string back, other families get the text to place in their own call. For the first two
    // chunkWidth must be above zero, because an empty chunk would shorten nothing and the loop
    // would not end. The others may pass 0.
    auto& s = b.s;
    const auto& it = s.item;
    const auto family = b.family();
    std::string extra;
    // width must be the length already printed on the first line, so that the rest starts one
    // character later without a gap or a repeat.
    if (s.reg.Imprime2Line) extra = trimControl(fromChar(printText, width + 1)) + " ";
    // Command libraries are left out because commandLibraryItem sends the discount as a command of
    // its own.
    const bool priced = family == PrinterFamily::Bemafi || family == PrinterFamily::Mscifw ||
                        family == PrinterFamily::Vmax2 || family == PrinterFamily::FiscalUser;
    // Precio already includes the adjustment, and Descto is negative for a discount. With Precio 8
    // and Descto -2 the text shows 10 as the price and 2 as Ahorro.
    if (priced && it.Descto != 0)
        extra += " Precio: " + groupedText(it.Precio - it.Descto) + (it.Descto > 0 ? " Recarga: " : " Ahorro: ") +
                 groupedText(std::fabs(it.Descto)) + " ";
    if (it.EsSerial && !s.SerialList.empty()) extra += serialsText(s);
    if (family == PrinterFamily::CommandLibrary || family == PrinterFamily::Vmax2) {
        const bool fiscal = !isNonFiscalKind(s.DocumentKind);
        while (!extra.empty() && !s.AbortFlag) {
            const std::string chunk = firstChars(extra, chunkWidth);
            extra.erase(0, chunk.size());
            // Blank pieces have already been taken off the text, so skipping them costs no paper
            // and the loop still advances.
            if (trimControl(chunk).empty()) continue;
            if (family == PrinterFamily::CommandLibrary) {
                b.SendLibraryCommand((fiscal ? "@" : "800") + chunk, 10);
            } else {
                const int st = b.io.vendors.vmax2->ComentarioCF(chunk);
                b.vendorStep(st, st == 0);
            }
        }
        return {};
    }
    return extra;
}

// Serves both the direct serial printers and Winfis: the texts are built alike, and just the
// sending differs. Text that is too long goes ahead as separate lines, and what remains becomes
// the description of the item.
void directSerialItem(Bridge& b) {
    auto& s = b.s;
    const auto& it = s.item;
    const int model = s.model;
    const bool winfis = b.family() == PrinterFamily::Winfis;
    const int W = winfis ? s.columns : model == 3 ? 50 : 40;
    const bool coded = s.reg.ImprimeCod > 0;
    const std::string head = firstChars(coded ? it.sCodigoI + " " + it.sDescrip : it.sDescrip, W);
    std::string extra = head + " ";
    // With a code in front, fewer characters of the description fit in the head. At W 40 and a
    // code of 6, the code and a space leave 33, so the rest starts at character 34, which is 40
    // minus 6.
    if (s.reg.Imprime2Line)
        extra += trimControl(fromChar(it.sDescrip, coded ? W - static_cast<int>(it.sCodigoI.size()) : W + 1)) + " ";
    std::string coments = it.sComents;
    if (it.Descto != 0)
        coments += " Precio: " + groupedText(it.Precio - it.Descto) + " Ahorro: " + groupedText(std::fabs(it.Descto));
    extra += coments;
    if (it.EsSerial) extra += serialsText(s);
    // 38 and 20 are also the widths to which the item frame pads the description below; text
    // within the limit needs no lines of its own.
    const std::size_t threshold = (model == 3 || winfis) ? 38 : 20;
    if (extra.size() > threshold) {
        int chunks = 0;
        // Sends up to four pieces of W characters and stops once less than a full piece is left.
        // At W 40 a text of 100 goes out as two lines of 40, and the last 20 travel with the item.
        do {
            const std::string chunk = firstChars(extra, W);
            if (!trimControl(chunk).empty()) {
                if (winfis) {
                    const int st = b.io.vendors.winfis->MandaPaqueteFiscal(s.libraryHandle, "A"s + FS + chunk);
                    b.vendorStep(st, st >= 0);
                } else if (model != 20) {
                    b.AppendCommandField("A", true);
                    b.AppendCommandField(chunk, true);
                    b.AppendCommandField("S", true);
                    b.ExchangeFrame();
                }
            }
            extra.erase(0, chunk.size());
            ++chunks;
        } while (extra.size() >= static_cast<std::size_t>(W) && chunks < 4 && !s.AbortFlag);
    }
    // An abort during the text lines must stop here, or the item would be registered after a
    // failed exchange.
    if (s.AbortFlag) return;
    const std::string description = trimControl(extra);
    // The amounts travel as whole numbers without a decimal point: 1.5 units become 1500, a price
    // of 12.34 becomes 1234 and a rate of 16 becomes 1600.
    const std::string quantity = fixedText(it.Cant * 1000, 0), price = fixedText(it.Precio * 100, 0),
                      tax = fixedText(it.IVAI * 100, 0);
    const std::string mark = it.ISigno == -1 ? "m" : "M";
    if (winfis) {
        const std::string c =
            "B"s + FS + description + FS + quantity + FS + price + FS + tax + FS + mark + FS + FS + FS + FS;
        const int st = b.io.vendors.winfis->MandaPaqueteFiscal(s.libraryHandle, c);
        b.vendorStep(st, st >= 0);
    } else if (model != 20) {
        for (const std::string& f :
             {"B"s, padRight(description, model == 3 ? 38 : 20), quantity, price, tax, mark, "\x7F"s, "\x7F"s, "\x7F"s})
            b.AppendCommandField(f, true);
        b.ExchangeFrame();
    } else {
        b.AppendCommandField("\x0A\x1B\x02"sv, true);
        b.AppendCommandField("\x00\x00"sv, true);
        // Model 20 prints head instead of the split description. Country 58 takes quantity and
        // price in ten-thousandths, so 2.5 becomes 25000, and the tax as a class number; country
        // 599 uses the scaled values from above and the rate itself.
        if (s.country == 58) {
            for (int k = 0; k < 4; ++k) b.AppendCommandField("", true);
            b.AppendCommandField(head, true);
            b.AppendCommandField(fixedText(it.Cant * 10000, 0), true);
            b.AppendCommandField(fixedText(it.Precio * 10000, 0), true);
            b.AppendCommandField(std::to_string(TaxClassOf(s)), false);
        } else if (s.country == 599) {
            for (int k = 0; k < 9; ++k) b.AppendCommandField("", true);
            b.AppendCommandField(head, true);
            b.AppendCommandField(quantity, true);
            b.AppendCommandField(price, true);
            b.AppendCommandField(tax, false);
        }
        b.ExchangeFrame();
    }
}

void bemafiItem(Bridge& b, const std::string& printText) {
    auto& s = b.s;
    const auto& it = s.item;
    auto& v = *b.io.vendors.bemafi;
    // The chunk width of 0 is harmless, since for this family the extra text comes back unsplit.
    const std::string full = printText + " " + PrintItemExtraText(b, printText, s.columns, 0);
    // The long description has to be set before the article it belongs to, and if that step fails
    // the article is not sent.
    if (!b.bemafiStep("Bematech_FI_ExtenderDescripcionArticulo",
                      [&] { return v.Bematech_FI_ExtenderDescripcionArticulo(full); }))
        return;
    const std::string description = padRight(full, 29);
    // Exempt items and class 0 share the code II; other items send the rate in hundredths with
    // four digits, so 16 gives 1600.
    const std::string tax = (it.EsExento || TaxClassOf(s) == 0) ? "II" : zeroPadded(it.IVAI * 100, 4);
    // The library gets the price before the discount and the discount for the full quantity. With
    // Precio 8, Descto -2 and 3 units, that is a price of 10 and a discount of 6.
    const std::string code = firstChars(it.sCodigoI, 13), quantity = FormatCommaDecimal(3, it.Cant),
                      price = FormatCommaDecimal(2, it.Precio - it.Descto),
                      discount = FormatCommaDecimal(2, std::fabs(it.Descto) * it.Cant);
    if (it.ISigno == -1)
        b.bemafiStep("Bematech_FI_DevolucionArticulo", [&] {
            return v.Bematech_FI_DevolucionArticulo(code, description, tax, "F", quantity, 2, price, "$", discount);
        });
    else
        b.bemafiStep("Bematech_FI_VendeArticulo", [&] {
            return v.Bematech_FI_VendeArticulo(code, description, tax, "F", quantity, 2, price, "$", discount);
        });
}

void mscifwItem(Bridge& b, const std::string& printText) {
    auto& s = b.s;
    const auto& it = s.item;
    auto& v = *b.io.vendors.mscifw;
    const auto h = static_cast<std::int16_t>(s.libraryHandle);
    const int W = s.columns;
    const std::string text = firstChars(printText, W) + PrintItemExtraText(b, printText, W, 0);
    const std::string quantity = zeroPadded(it.Cant * 1000, 8), price = zeroPadded(it.Precio * 100, 10);
    const std::string classText = std::to_string(TaxClassOf(s));
    // A text longer than three lines prints nothing: the item is refused.
    int status = 0;
    if (text.size() <= 120) {
        const std::size_t start = text.size() <= 40 ? 0 : text.size() <= 80 ? 40 : 80;
        status = v.msc_imprime(32, padRight(text.substr(start), 40), "", "", "", "", h, 1, 1, b.buffer());
    }
    // status is still 0 when the text was refused, so the same test covers that case and a failed
    // call, and no item command follows.
    if (!b.vendorStep(status, status > 0)) return;
    // The amount is computed from the scaled texts, so it agrees with the rounded figures. q is
    // back in units but p stays in cents: 1.5 units at 12.34 give 1.5 times 1234, or 1851.
    const Real q = ParseAmount(quantity) / 1000, p = ParseAmount(price);
    const std::string amount = firstChars(generalText(q * p), 10);
    const std::string qline = padRight(padRight(zeroPaddedFixed(q, 5, 3) + "xBs" + fixedText(p / 100, 2), 20), 40);
    const bool returned = it.ISigno == -1;
    // Sales use command 2, or 3 for a returned line; any other document uses 4, or 5 for a
    // returned line.
    const int command = s.DocumentKind == 1 ? (returned ? 3 : 2) : (returned ? 5 : 4);
    status = v.msc_imprime(command, qline, amount, classText, "", "", h, 1, 1, b.buffer());
    b.vendorStep(status, status > 0);
}

void vmax2Item(Bridge& b, const std::string& printText) {
    auto& s = b.s;
    const auto& it = s.item;
    const int W = s.columns;
    const std::string head = firstChars(printText, W);
    int quantity = 0, price = 0;
    // The library takes integers, in thousandths for the quantity and hundredths for the price. A
    // value that does not fit is reported as a failed step without calling the printer.
    if (!truncatedInt(it.Cant * 1000, quantity) || !truncatedInt(it.Precio * 100, price)) {
        b.vendorStep(-1, false);  // more than the printer's integers hold
        return;
    }
    const int st = b.io.vendors.vmax2->ItemCF(static_cast<std::int16_t>(it.ISigno == -1 ? 4 : 0), head,
                                              padRight(it.sCodigoI, 10), quantity, it.sUnidad, price,
                                              static_cast<std::uint8_t>(TaxClassOf(s, true)), b.buffer());
    if (!b.vendorStep(st, st == 0)) return;
    // Runs after the item is accepted, so the extra text prints beneath it, in comments of up to
    // 39 characters.
    PrintItemExtraText(b, printText, W, 39);
}

void fiscalUserItem(Bridge& b, const std::string& printText) {
    auto& s = b.s;
    const auto& it = s.item;
    std::string text = padRight(it.sCodigoI, 15);
    // Added as a character on purpose: the zero byte separates the fields, and appending it as a C
    // string would add nothing.
    text += '\0';
    text += firstChars(printText, 60);
    text += '\0';
    text +=
        zeroPaddedFixed(it.Precio, 7, 2) + zeroPaddedFixed(it.Cant, 7, 3) + "0" + std::to_string(TaxClassOf(s, true));
    const int st = b.io.vendors.fiscalUser->item(text, b.buffer());
    b.vendorStep(st, st != 0);
}

// Builds and sends one frame, leaving the caller to judge the status. vmaxfpiItem uses kind 0 for
// the item, 2 for a discount and 3 for a surcharge.
int VmaxfpiItem(Bridge& b, int kind, std::string_view name, std::string_view lines, Real first, Real second,
                Real third) {
    std::vector<std::string> fields{"\x0A\x02", std::string{'\0', static_cast<char>(kind)}};
    auto pieces = splitTrimmed(lines, STX);
    // Pads or cuts the text lines to nine, so the name and the three figures keep their places in
    // the frame whatever the comment holds. A tenth line and later ones are dropped.
    pieces.resize(9);
    fields.insert(fields.end(), pieces.begin(), pieces.end());
    fields.emplace_back(name);
    fields.push_back(generalText(first));
    fields.push_back(generalText(second));
    fields.push_back(generalText(third));
    return b.vmaxfpiSend(fields);
}

void vmaxfpiItem(Bridge& b) {
    auto& s = b.s;
    const auto& it = s.item;
    const bool withTax = s.reg.PvpConIVA;
    // Starts from the price before the adjustment. With Precio 8, Descto -2 and 16 percent in mode
    // 2, x becomes 11.28 when prices carry tax and 11.60 otherwise.
    Real x = it.Precio - it.Descto;
    // Price modes other than 0, 1 and 2 are read as 0.
    if (s.PriceMode == 2) x = withTax ? x + it.Precio * it.IVAI / 100 : x * (1 + it.IVAI / 100);
    int st = VmaxfpiItem(b, 0, it.sDescrip, it.sComents, it.Cant * 100, RoundTo2Decimals(x) * 100, it.IVAI * 100);
    // The adjustment refers to the item just sent, so it must not go out if that item failed.
    if (!b.vendorStep(st, st == 0) || it.Descto == 0) return;
    Real y = std::fabs(it.Descto);
    // Keeps the two frames in step. In the example above the discount is 2 when prices carry tax
    // and 2.32 otherwise, and both 11.28 minus 2 and 11.60 minus 2.32 leave 9.28, which is 8 plus
    // 16 percent.
    if (s.PriceMode == 2 && !withTax) y *= 1 + it.IVAI / 100;
    const bool discount = it.Descto < 0;
    st = VmaxfpiItem(b, discount ? 2 : 3, discount ? "Descuento" : "Recarga", "", it.Cant * 100,
                     RoundTo2Decimals(y) * 100, it.IVAI * 100);
    b.vendorStep(st, st == 0);
}

void commandLibraryItem(Bridge& b, const std::string& printText) {
    auto& s = b.s;
    const auto& it = s.item;
    const auto widths = libraryWidths(s);
    const std::string head = firstChars(printText, widths.head);
    const bool caribbean = isCaribbeanCountry(s.country);
    const bool fiscal = !isNonFiscalKind(s.DocumentKind);
    const Real withTax = it.PriceO * (1 + it.IVAI / 100);
    // The price carries tax in mode 2 if the setting asks for it, and in modes above 2 regardless
    // of the setting.
    const Real x = ((s.PriceMode == 2 && s.reg.PvpConIVA) || s.PriceMode > 2) ? withTax : it.PriceO;
    const int taxClass = TaxClassOf(s);
    // The tax class travels as a character counted from the space: class 0 is a space, class 1 an
    // exclamation mark.
    std::string classChar(1, static_cast<char>(32 + taxClass));
    if (!caribbean) {
        // The test for a returned line comes first, so in a return document such a line gets the
        // 160-based character and the others get d and the class digit.
        if (it.ISigno == -1)
            classChar = std::string(1, static_cast<char>(160 + taxClass));
        else if (s.DocumentKind == -1)
            classChar = "d" + std::to_string(taxClass);
    }
    if (fiscal) {
        // Caribbean printers take the quantity in hundredths, the others in thousandths. For 2
        // units at 12.50 outside the caribbean, the price goes as 0000001250 and the quantity as
        // 00002000, with no separator, so the fixed widths are what divides them.
        const std::string quantity = zeroPadded(it.Cant * (caribbean ? 100 : 1000), 8);
        b.SendLibraryCommand(classChar + zeroPadded(x * 100, 10) + quantity + head, 0);
    } else {
        std::string text = (it.Cant > 1 ? generalText(it.Cant) + " x " : "") + head;
        // Filling to 56 characters lines up the amounts; a longer text is not cut and pushes its
        // amount to the right.
        if (text.size() < 56) text.append(56 - text.size(), ' ');
        b.SendLibraryCommand("800" + text + groupedText(x), 0);
    }
    // Sent straight after the item because the command has no field to name the item it adjusts.
    if (it.Descto != 0) {
        const std::string sign = it.Descto < 0 ? "p-" : "p+";
        if (fiscal) {
            // The printer takes a percentage with two decimals: of the price
            // with tax when prices carry it, of the price without it otherwise.
            const Real base = s.reg.PvpConIVA ? withTax : it.PriceO;
            // An adjustment of 1.50 on a base of 10 is 15 percent and goes out as 1500. A base of
            // zero gives 0 percent instead of a division by zero.
            const Real percent = base != 0 ? std::fabs(it.Descto) / base * 100 : 0;
            b.SendLibraryCommand(sign + zeroPadded(percent * 100, 4), 0);
        } else {
            std::string label = it.Descto < 0 ? "Discount" : "Charge";
            const std::string amount = groupedText(std::fabs(it.Descto) * it.Cant);
            if (label.size() + amount.size() < 55) label.append(55 - label.size() - amount.size(), ' ');
            b.SendLibraryCommand("800" + label + amount, 0);
        }
    }
    PrintItemExtraText(b, printText, widths.head, widths.chunk);
}

}  // namespace

// Joins comments, reference and station text with STX and splits them again, so that line breaks
// inside the fields and between them are treated alike.
void SendCommentLines(Bridge& b) {
    auto& s = b.s;
    const auto& r = s.reg;
    std::string ref;
    if (!trimControl(r.sOrdenC).empty()) ref += "O/C: " + r.sOrdenC + " ";
    if (r.ImpriRef) ref += "REF: " + r.sNumeroFacturaORVEX;
    std::string text = r.sComentarios;
    if (!ref.empty()) text += STX + ref;
    text += STX + r.sInfoEstacion;
    const bool fiscal = !isNonFiscalKind(s.DocumentKind);
    const auto pieces = splitTrimmed(text, STX);
    // The number is the position in the text, so empty pieces are skipped but still use up theirs:
    // with no comment, the next piece goes out as i01. Pieces beyond number 38 are not sent.
    for (std::size_t number = 0; number < pieces.size() && number <= 38; ++number) {
        const auto& piece = pieces[number];
        if (!piece.empty())
            b.SendLibraryCommand(fiscal ? "i" + twoDigits(static_cast<int>(number)) + piece : "800" + piece, 0);
    }
}

// Reads one item, adds it to the totals and hands it to the routine of the printer family.
void PrintItemLine(Bridge& b, std::string_view line) {
    auto& s = b.s;
    const auto family = b.family();
    // The comment lines must precede the first item, which is why the counter is tested before it
    // goes up. Later items find it above zero and skip this.
    if (s.ItemCounter == 0 && isCaribbeanCountry(s.country) && family == PrinterFamily::CommandLibrary &&
        !isNonFiscalKind(s.DocumentKind))
        SendCommentLines(b);
    ++s.ItemCounter;
    // Fills the session's item, from which the text, the tax class and the family routines below
    // all read, so nothing about the item may be used earlier.
    readItemLine(s, line);
    const auto& it = s.item;
    const int model = s.model;
    std::string printText = it.sDescrip;
    // These models do not print the code, whatever the setting says.
    const bool noCode = model == 4 || model == 5 || model == 12 || model == 13 || model == 18 || model == 19;
    if (s.reg.ImprimeCod > 0 && !noCode) printText = it.sCodigoI + " " + printText;
    if (model != 12 && model != 13 && !it.sUnidad.empty()) printText += " " + it.sUnidad;
    // Folding comes last so that the code and the unit are covered too. directSerialItem and
    // vmaxfpiItem do not receive this text and take the description from the item.
    printText = FoldAccents(printText);

    const int taxClass = TaxClassOf(s);
    // Precio already includes the discount, so Descto is not applied again: 3 units at 8 with 16
    // percent add 24 to the base and 3.84 to the tax.
    const Real base = it.Cant * it.Precio, tax = base * it.IVAI / 100;
    s.reg.TotalItems += base;
    s.reg.TotalIVA += tax;
    // The class is used as an index, so TaxClassOf must stay within the table. The rate is
    // overwritten by each item, which holds good as long as the items of a class share one rate.
    auto& total = s.TaxClassTotals[static_cast<std::size_t>(taxClass)];
    total.rate = it.IVAI;
    total.base += base;
    total.tax += tax;
    ++total.count;

    // Tested after the totals, so an item that arrives after an abort is still counted and just
    // its printing is skipped. The same holds for NoPrinter.
    if (s.AbortFlag) return;
    switch (family) {
    case PrinterFamily::DirectSerial:
        if (model != -1) directSerialItem(b);
        break;
    case PrinterFamily::Winfis: directSerialItem(b); break;
    case PrinterFamily::Bemafi: bemafiItem(b, printText); break;
    case PrinterFamily::Mscifw: mscifwItem(b, printText); break;
    case PrinterFamily::Vmax2: vmax2Item(b, printText); break;
    case PrinterFamily::FiscalUser: fiscalUserItem(b, printText); break;
    case PrinterFamily::Vmaxfpi: vmaxfpiItem(b); break;
    case PrinterFamily::CommandLibrary: commandLibraryItem(b, printText); break;
    case PrinterFamily::NoPrinter: break;
    }
}

}  // namespace clinora::fiscal
