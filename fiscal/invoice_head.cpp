// Opening the fiscal document and printing its head, family by family.
#include "fiscal/bridge.hpp"

namespace clinora::fiscal {
namespace {

using namespace std::literals;

struct Codes {
    int docType, libCode;
};

// Each listed client type has a sale code and a return code, both as document type and as library
// command. Type 4, for example, gives 1 and 4 for a sale but 3 and 5 for a return. vmaxfpiHead
// reads docType, commandLibraryHead reads libCode.
Codes codesFor(int kind, int tipoCl) {
    const bool ret = kind == -1;
    switch (tipoCl) {
    case 0: return {ret ? 3 : 1, ret ? 3 : 1};
    case 1: return {ret ? 2 : 0, ret ? 2 : 0};
    case 4: return {ret ? 3 : 1, ret ? 5 : 4};
    case 5: return {ret ? 7 : 5, ret ? 5 : 4};
    default: return {1, 0};
    }
}

// Characters that one head line may hold. Models with no case of their own rely on the column
// count kept in the session.
int libraryHeadWidth(const BridgeSession& s) {
    switch (s.model) {
    case 0: return 35;
    case 6:
    case 8:
    case 16:
    case 17: return 40;
    case 11: return 64;
    default: return s.columns;
    }
}

// A prepared line already carries its command letters and goes out as it stands; the others get
// their prefix and running number when the list is sent.
struct HeadLine {
    std::string text;
    bool prepared;
};

// NOLINTNEXTLINE(readability-function-size): the printer's heading, built step by step for each model and country
void commandLibraryHead(Bridge& b) {
    auto& s = b.s;
    auto& r = s.reg;
    const int W = libraryHeadWidth(s);
    const int kind = s.DocumentKind;
    const bool ret = kind == -1, nonFiscal = isNonFiscalKind(kind);
    // groupA picks the layout and the first line number: these models count from 0, the others
    // from 1.
    const bool groupA = s.model == 11 || s.model == 16 || s.model == 17 || s.model >= 30;
    const std::string label = s.country == 58 ? "RAZON SOCIAL: " : "";
    // The label eats into the first line of the name. With W at 40 and the 14 characters of the
    // label, name1 gets 26 characters and name2 takes up to 40 of those that follow. The max keeps
    // a very small W from turning into a huge unsigned size.
    const std::size_t cut = static_cast<std::size_t>(std::max(0, W - static_cast<int>(label.size())));
    const std::string name1 = firstChars(r.sDescripCl, static_cast<int>(cut));
    const std::string name2 =
        r.sDescripCl.size() > cut ? trimControl(std::string_view(r.sDescripCl).substr(cut, W)) : "";
    std::string prefix = "i", numberFormat = "00";
    std::vector<HeadLine> head;
    // Lines are collected first and sent at the end, so that the list can still be cut to the room
    // available. W limits the value before its prefix goes on, so the prefix of a prepared line
    // comes on top of it.
    auto add = [&](std::string_view value, std::string_view linePrefix, bool prepared) {
        // Blank values drop out here, which lets callers pass optional fields without testing
        // them.
        if (trimControl(value).empty()) return;
        std::string text = trimControl(std::string(linePrefix) + trimControl(firstChars(value, W)));
        head.push_back({text, prepared});
    };
    auto plain = [&](std::string_view value) { add(value, " ", false); };
    auto prepared = [&](std::string_view linePrefix, std::string_view value) { add(value, linePrefix, true); };
    bool shortForm = false;
    const bool caribbean = isCaribbeanCountry(s.country);
    if (!groupA) {
        // A return names the invoice it reverses before the customer data. The whole line shares
        // W, so the serial at its end is the first part lost when it runs long.
        if (ret)
            plain("FACT: " + r.sDevNumeroFac + " FECHA: " + dateText(r.DevFecha, true) + " " +
                  firstChars(r.sDevHora, 5) + " SERIAL: " + firstChars(r.sDevMaquina, 15));
        plain("RIF/C.I.: " + r.sID3);
        plain(label + name1);
    } else if (s.country == 58) {
        // For returns, these models take the original invoice and the customer as separate
        // lettered commands instead of one readable line. The name still continues in name2
        // further down.
        if (ret && (s.model == 17 || s.model == 30 || s.model == 32 || s.model == 33)) {
            prepared("i", "F*" + r.sDevNumeroFac);
            prepared("i", "I*" + firstChars(r.sDevMaquina, 15));
            prepared("i", "D0" + dateText(r.DevFecha, true));
            prepared("i", "R*" + r.sID3);
            prepared("i", "S*" + name1);
        } else {
            plain("RIF/C.I.: " + r.sID3);
            plain(label + name1);
        }
    } else if (s.country == 507) {
        // Changes the numbering of the free lines: they go out as j0, j1 and so on, where the
        // default gives i00, i01.
        prefix = "j";
        numberFormat = "0";
        if (ret) prepared("j", "F" + firstChars(r.sDevMaquina, 15) + "-" + r.sDevNumeroFac);
        prepared("j", "R" + r.sID3);
        prepared("j", "S" + name1);
    } else if (caribbean) {
        // Sent at once, while the head lines are still being collected, so it reaches the printer
        // before them.
        if (nonFiscal) b.SendLibraryCommand("/6", 10);
        // The short form leaves out the customer's ID and name in the fiscal branch, and the rest
        // of the name and the address in both branches.
        shortForm = s.country == 599 && r.TipoCl == 1;
        const std::size_t M = s.country == 599 ? 10 : 11;
        // The ID ends up with 9 or M characters: shorter ones are filled with zeros to 9, and
        // longer ones are brought to M from the right. With M at 11, 10 characters gain one zero
        // and 12 lose the first. An empty ID becomes nine zeros. The result is written back to the
        // record, so later readers see the adjusted ID.
        if (r.sID3.size() < 9)
            r.sID3.insert(0, 9 - r.sID3.size(), '0');
        else if (r.sID3.size() > 9 && r.sID3.size() != M)
            r.sID3 = lastChars(std::string(M, '0') + r.sID3, M);
        if (nonFiscal) {
            if (s.country == 599) {
                plain("CRIB/ID CONSUMER: " + r.sID3);
                plain("CONSUMER NAME: " + name1);
            } else {
                plain("RUC: " + r.sID3);
                plain("NOMBRE: " + name1);
            }
        } else {
            prepared("", "F" + r.sNumeroFacturaORVEX);
            if (ret) prepared("i", "F0" + r.sDevNumeroFac);
            if (!shortForm) {
                prepared("i", "R0" + r.sID3);
                prepared("i", "S0" + name1);
            }
        }
    }
    // The continuation of the name comes right after the lines of the branch above, so it has to
    // be added before the address.
    if (!shortForm) {
        plain(name2);
        // A name that starts with a question mark suppresses the address and telephone lines.
        // vmaxfpiHead also treats that mark specially, dropping both name and ID.
        if (name1.empty() || name1[0] != '?') {
            plain(r.sDir1);
            plain(r.sDir2.empty() ? r.sTelef : r.sDir2 + " " + r.sTelef);
        }
    }
    // Caribbean countries skip this block; for their fiscal documents PrintItemLine sends the
    // comments and the reference through SendCommentLines before the first item.
    if (!caribbean) {
        plain(r.sComentarios);
        // A long comment gets a second line that starts right after the first: with W at 40 it
        // holds characters 41 to 80, and what lies beyond is dropped.
        if (r.sComentarios.size() > static_cast<std::size_t>(W)) plain(midText(r.sComentarios, W + 1, W));
        std::string ref;
        if (!trimControl(r.sOrdenC).empty()) ref += "O/C: " + r.sOrdenC + " ";
        if (r.ImpriRef) ref += "REF: " + r.sNumeroFacturaORVEX;
        plain(ref);
        // Room for ten lines: the station lines (the legal legends among them) are
        // kept, the others fill what is left in their order.
        const auto station = stationLines(r);
        // Three station lines leave room for seven others. The min keeps the unsigned subtraction
        // from wrapping when there are more than ten station lines.
        const std::size_t room = 10 - std::min<std::size_t>(station.size(), 10);
        if (head.size() > room) head.resize(room);
        for (const auto& line : station) plain(line);
    }
    // Final cap of ten, needed for the caribbean layouts, which skip the block above, and when
    // there are more than ten station lines.
    if (head.size() > 10) head.resize(10);
    int number = groupA ? 0 : 1;
    for (const auto& h : head) {
        if (trimControl(h.text).empty()) continue;
        std::string command = h.text;
        // Prepared lines use up no number, so the free lines stay numbered without gaps even when
        // both sorts are mixed.
        if (!h.prepared) {
            char buf[16];
            std::snprintf(buf, sizeof buf, numberFormat == "00" ? "%02d" : "%d", number++);
            command = prefix + buf + firstChars(h.text, W);
        }
        // Non-fiscal documents drop the numbered command and send the bare text behind 800.
        b.SendLibraryCommand(nonFiscal ? "800" + h.text : command, 0);
    }
    // Model 11 is part of groupA but not of this test, so it gets neither the title block nor the
    // closing command.
    if ((s.model == 16 || s.model == 17 || s.model >= 30) && caribbean) {
        if (nonFiscal) {
            const bool english = s.country == 599;
            static const char* const kEnglish[] = {"DELIVERY NOTE", "ORDER", "BUDGET"};
            static const char* const kSpanish[] = {"NOTA DE ENTREGA", "PEDIDO", "PRESUPUESTO"};
            // The kind is the index here, offset by 2: kinds 2, 3 and 4 choose the three titles in
            // order. A further non-fiscal kind would need its own entry in both tables, or the
            // read would go past their end.
            const std::string title = (english ? kEnglish : kSpanish)[kind - 2];
            b.SendLibraryCommand("800" + std::string(56, '-'), 10);
            b.SendLibraryCommand("80\xA1" + title, 10);
            b.SendLibraryCommand("800" + std::string(56, '-'), 10);
            b.SendLibraryCommand(english ? "80*DESCRIPTION" + std::string(26, ' ') + "VALUE"
                                         : "80*DESCRIPCION" + std::string(26, ' ') + "VALOR",
                                 10);
        } else {
            // Goes out after the head lines. With TipoCl 0 a sale sends /1 and a return sends /3.
            b.SendLibraryCommand("/" + std::to_string(codesFor(kind, r.TipoCl).libCode), 0);
        }
    }
}

// Fields pile up in the bridge and leave as one frame with ExchangeFrame, so their order and
// number are the format. Model 20 has its own layout, chosen further by country.
void directSerialHead(Bridge& b) {
    auto& s = b.s;
    auto& r = s.reg;
    const std::string del(1, '\x7F');
    const bool sale = s.DocumentKind == 1, ret = s.DocumentKind == -1;
    if (s.model != 20) {
        b.AppendCommandField("@", true);
        b.AppendCommandField(firstChars(r.sDescripCl, s.model == 3 ? 78 : 38), true);
        b.AppendCommandField(r.sID3.empty() ? del : firstChars(r.sID3, 12), true);
        // A sale and a return both fill five places, four of them with the filler for a sale, so
        // the two closing fields keep their position.
        if (sale) {
            for (int k = 0; k < 4; ++k) b.AppendCommandField(del, true);
            b.AppendCommandField("T", true);
        } else if (ret) {
            b.AppendCommandField(r.sDevNumeroFac, true);
            b.AppendCommandField(r.sDevMaquina, true);
            b.AppendCommandField(dateText(r.DevFecha, false), true);
            b.AppendCommandField(firstChars(r.sDevHora, 5), true);
            b.AppendCommandField("D", true);
        }
        b.AppendCommandField(del, true);
        b.AppendCommandField(del, true);
        b.ExchangeFrame();
        return;
    }
    b.AppendCommandField("\x0A\x01"sv, true);
    // The sv suffix keeps the zero bytes; as a plain C string this field would end at the first
    // one and be empty.
    if (sale) b.AppendCommandField("\x00\x00"sv, true);
    if (ret) b.AppendCommandField("\x00\x04"sv, true);
    if (s.country == 58) {
        // The empty strings hold places the frame expects, so they must be appended like the
        // others.
        for (const std::string& v : {r.sDescripCl, ""s, ""s, padRight(r.sID3, 12), r.sDir1, r.sDir2, ""s, ""s})
            b.AppendCommandField(v, true);
        if (sale) {
            for (int k = 0; k < 4; ++k) b.AppendCommandField("", true);
        } else if (ret) {
            b.AppendCommandField("", true);
            b.AppendCommandField(r.sDevNumeroFac, true);
            b.AppendCommandField(r.sDevMaquina, true);
            b.AppendCommandField(dateText(r.DevFecha, true), true);
            b.AppendCommandField(firstChars(r.sDevHora, 5), false);
        }
    } else if (s.country == 599) {
        for (const std::string& v :
             {"1"s, "0"s, "0001"s, "0001"s, r.sNumeroFacturaORVEX, r.sDescripCl, padRight(r.sID3, 10)})
            b.AppendCommandField(v, true);
        if (sale)
            b.AppendCommandField("", true);
        else if (ret)
            b.AppendCommandField(r.sDevNumeroFac, true);
    }
    b.ExchangeFrame();
}

// Opens a sale or a credit note; for other kinds no library call is made.
void bemafiHead(Bridge& b) {
    auto& r = b.s.reg;
    auto& v = *b.io.vendors.bemafi;
    if (b.s.DocumentKind == 1) {
        b.bemafiStep("Bematech_FI_AbreComprobanteDeVentaEx",
                     [&] { return v.Bematech_FI_AbreComprobanteDeVentaEx(r.sID3, r.sDescripCl, r.sDir1 + r.sDir2); });
    } else if (b.s.DocumentKind == -1) {
        // The number is brought to exactly six characters: 123 becomes 000123 and 12345678 becomes
        // 345678. The record itself is changed.
        r.sDevNumeroFac = lastChars("000000" + r.sDevNumeroFac, 6);
        const std::string date = dateText(r.DevFecha, false);
        b.bemafiStep("Bematech_FI_AbreNotaDeCredito", [&] {
            // Day, month, year and the parts of the time are cut at positions 1, 4 and 7, so both
            // texts must have two-character groups with one separator between them.
            return v.Bematech_FI_AbreNotaDeCredito(
                r.sDescripCl, r.sDevMaquina, r.sID3, midText(date, 1, 2), midText(date, 4, 2), midText(date, 7, 2),
                midText(r.sDevHora, 1, 2), midText(r.sDevHora, 4, 2), midText(r.sDevHora, 7, 2), r.sDevNumeroFac);
        });
    }
}

void mscifwHead(Bridge& b) {
    auto& s = b.s;
    auto& r = s.reg;
    auto& v = *b.io.vendors.mscifw;
    const auto h = static_cast<std::int16_t>(s.libraryHandle);
    const std::string kindCode = s.DocumentKind == -1 ? "2" : "0";
    // The library writes its answer into this buffer, which is read back below; filling it with
    // blanks first keeps leftovers of an earlier call out of the answer.
    b.fillBuffer(' ', 20);
    const int status = v.msc_imprime(34, kindCode, "&", "", "", "", h, 1, 1, b.buffer());
    if (!b.vendorStep(status, status > 0)) return;
    const std::string answer = trimControl(b.bufferText());
    const auto star = answer.find('*');
    // The fiscal number is the part of the answer before the asterisk. Without an asterisk the
    // number is left empty.
    s.FiscalNumber = star == std::string::npos ? std::string() : trimControl(answer.substr(0, star));
    auto line = [&](std::string_view text) {
        return static_cast<int>(v.msc_imprime(32, text, "", "", "", "", h, 1, 1, b.buffer()));
    };
    const std::string& name = r.sDescripCl;
    // Once the full name is accepted, the rest follows in pieces of 40. A name of 70 characters
    // sends 27 to 66 and then 67 to 70.
    if (line(name) > 0)
        for (int from : {27, 67, 107})
            if (name.size() >= static_cast<std::size_t>(from)) line(midText(name, from, 40));
    line(r.sID3);
    for (const auto* text : {&r.sDir1, &r.sDir2, &r.sTelef})
        if (!trimControl(*text).empty()) line(padRight(*text, 40));
    if (!trimControl(r.sComentarios).empty()) line(padRight(r.sComentarios, 40));
    line(
        padRight("REF: " + r.sNumeroFacturaORVEX + (r.sDevNumeroFac.empty() ? "" : " ORIGEN: " + r.sDevNumeroFac), 40));
    for (const auto& station : stationLines(r)) line(padRight(station, 40));
    line(std::string(40, '-'));
}

// Builds the whole head as one packet of FS-separated fields. A negative status is a failure,
// while zero counts as success.
void winfisHead(Bridge& b) {
    auto& s = b.s;
    auto& r = s.reg;
    std::string c = "@"s + FS + r.sDescripCl + FS + r.sID3;
    if (s.DocumentKind == 1) {
        // Seven separators, as many as the return branch writes around its values, so both packets
        // have the same number of fields.
        c += std::string(7, FS);
    } else {
        c += FS + lastChars("00000000" + r.sDevNumeroFac, 8) + FS + r.sDevMaquina + FS + dateText(r.DevFecha, false) +
             FS + r.sDevHora + FS + "D" + FS + FS;
    }
    const int status = b.io.vendors.winfis->MandaPaqueteFiscal(s.libraryHandle, c);
    b.vendorStep(status, status >= 0);
}

// Opens the document with AbrirCF and then prints the remaining head data as comments. A failed
// opening ends the method, since there would be no document to comment on.
void vmax2Head(Bridge& b) {
    auto& s = b.s;
    auto& r = s.reg;
    auto& v = *b.io.vendors.vmax2;
    const int W = s.columns;
    if (s.DocumentKind == 1) {
        const int st = v.AbrirCF(0, "0000", "0000", r.sDescripCl, r.sID3, 0, 0, "     ", "     ", 0, b.buffer());
        if (!b.vendorStep(st, st == 0)) return;
    } else if (s.DocumentKind == -1) {
        const int st = v.AbrirCF(1, "0000", "0000", r.sDescripCl, r.sID3, 0, wholeNumber(r.sDevNumeroFac),
                                 dateDigits(r.DevFecha), padRight(r.sDevMaquina, 13), 0, b.buffer());
        if (!b.vendorStep(st, st == 0)) return;
    }
    // The flag is tested here so that the loops below can run on without sending anything more
    // after an abort.
    auto comment = [&](std::string_view text) {
        if (s.AbortFlag) return;
        const int st = v.ComentarioCF(text);
        b.vendorStep(st, st == 0);
    };
    for (const auto* text : {&r.sDir1, &r.sDir2, &r.sTelef, &r.sComentarios})
        if (!text->empty()) comment(*text);
    if (r.sComentarios.size() > static_cast<std::size_t>(W)) comment(midText(r.sComentarios, W + 1, W));
    if (!r.sOrdenC.empty()) comment("ORD/COMPRA: " + r.sOrdenC);
    comment((r.ImpriRef ? "REF: " + r.sNumeroFacturaORVEX : "") +
            (r.sDevNumeroFac.empty() ? "" : " ORIGEN: " + r.sDevNumeroFac));
    const auto station = stationLines(r);
    // With no station lines one blank comment takes their place above the closing rule.
    if (station.empty()) comment("");
    for (const auto& line : station) comment(line);
    // The max matters because a negative width would convert to an enormous length.
    comment(std::string(static_cast<std::size_t>(std::max(W, 0)), '-'));
}

// The whole opening is one text: the kind digit, the customer, the origin of a return and a
// closing 00. Here a status of zero means failure, the reverse of vmax2Head.
void fiscalUserHead(Bridge& b) {
    auto& s = b.s;
    auto& r = s.reg;
    const bool ret = s.DocumentKind == -1;
    std::string text =
        std::string(ret ? "1" : "0") + firstChars(r.sDescripCl, 100) + " " + firstChars(r.sID3, 20) + " ";
    if (ret)
        text += firstChars(r.sDevNumeroFac, 8) + " " + SecondsSince2000Hex(r.DevFecha) + " " +
                firstChars(r.sDevMaquina, 14) + " ";
    else
        text += "   ";
    text += "00";
    const int st = b.io.vendors.fiscalUser->openDctoFiscal(text, b.buffer());
    b.vendorStep(st, st != 0);
}

// Works on copies of the name and ID, so the changes below do not reach the record.
void vmaxfpiHead(Bridge& b) {
    auto& s = b.s;
    auto& r = s.reg;
    std::string name = r.sDescripCl, id = r.sID3;
    if (!name.empty() && name[0] == '?') name.clear(), id.clear();
    // Lengths 9 and 11 pass unchanged. Shorter IDs are filled to 9, one of 10 gains a zero, and
    // longer ones keep their last 11. An empty ID stays empty instead of becoming zeros.
    if (!id.empty()) {
        if (id.size() < 9)
            id.insert(0, 9 - id.size(), '0');
        else if (id.size() == 10)
            id.insert(0, 1, '0');
        else if (id.size() > 11)
            id = lastChars(id, 11);
    }
    const int docType = codesFor(s.DocumentKind, r.TipoCl).docType;
    // The braces build a two-character string, a zero byte followed by the document type; a string
    // literal would stop at that zero.
    const std::string option{'\0', static_cast<char>(docType)};
    const int st = b.vmaxfpiSend({"\x0A\x01", option, "00", "", "0001", "0001", padRight(r.sNumeroFacturaORVEX, 19),
                                  name, id, s.DocumentKind == 1 ? "" : r.sDevNumeroFac});
    b.vendorStep(st, st == 0);
}

}  // namespace

// Picks the head routine for the printer family. It returns nothing, so a caller learns of a
// failure through the state of the bridge. Direct serial with model -1 and NoPrinter send nothing.
void OpenFiscalDocument(Bridge& b) {
    switch (b.family()) {
    case PrinterFamily::CommandLibrary: commandLibraryHead(b); break;
    case PrinterFamily::DirectSerial:
        if (b.s.model != -1) directSerialHead(b);
        break;
    case PrinterFamily::Bemafi: bemafiHead(b); break;
    case PrinterFamily::Mscifw: mscifwHead(b); break;
    case PrinterFamily::Winfis: winfisHead(b); break;
    case PrinterFamily::Vmax2: vmax2Head(b); break;
    case PrinterFamily::FiscalUser: fiscalUserHead(b); break;
    case PrinterFamily::Vmaxfpi: vmaxfpiHead(b); break;
    case PrinterFamily::NoPrinter: break;
    }
}

}  // namespace clinora::fiscal
