/*
 * Moves the station's settings between Suite.ini and the globals through lists of StationKey, each
 * pairing a key name with the address of a global and the two functions that convert it to and
 * from text. Reading assigns the whole read list and then takes the fiscal printer's record and
 * the country code from their own sources; writing first rebuilds the document-format queue and
 * then stores the write list in one edit of the file. GLO.RUTAPROG names the folder for both
 * directions, so it has to be set before a write. The format and printer keys are expanded from
 * shared macro tables, and the queue is built from those same tables.
 */
#include "shell/src/station_settings.hpp"

#include <filesystem>

#include "core/dictionary/dictionary.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/strings.hpp"
#include "platform/rt/text.hpp"
#include "reports/formats/formats.hpp"

namespace clinora::shell {

namespace {

using core::DCT;
using core::GLO;

constexpr const char* kStationSection = "Sistemas";

// A blank text is written as an empty value; a STRING keeps its full width.
template <class T>
std::string getText(const void* g) {
    const std::string& s = static_cast<const T*>(g)->str();
    return rt::clip(s).empty() ? std::string() : s;
}
template <class T>
void setText(void* g, std::string_view v) {
    *static_cast<T*>(g) = v;
}
std::string getByte(const void* g) { return std::to_string(*static_cast<const Byte*>(g)); }
// Only the low eight bits are kept, so a setting of 300 is stored as 44.
void setByte(void* g, std::string_view v) { *static_cast<Byte*>(g) = Byte(rt::settingNumber(v) & 0xFF); }

// The conversion functions are chosen from the global's own type here, which is what makes the
// void pointer in StationKey correct: a get or set for another width would read the wrong type.
// The address is kept for as long as the key lists live.
template <int N>
StationKey stationKey(std::string name, CStr<N>& g) {
    return {std::move(name), &getText<CStr<N>>, &setText<CStr<N>>, &g};
}
template <int N>
StationKey stationKey(std::string name, Str<N>& g) {
    return {std::move(name), &getText<Str<N>>, &setText<Str<N>>, &g};
}
StationKey stationKey(std::string name, Byte& g) { return {std::move(name), &getByte, &setByte, &g}; }

// Table B's keys in the order the writer writes them, "Estacion" among them.
std::vector<StationKey> deviceKeys() {
    return {stationKey("Impfiscal", GLO.IMPFISCAL),
            stationKey("Gaveta", GLO.GAVETA),
            stationKey("Copias", GLO.COPIAS),
            stationKey("PuertoFiscal", GLO.PUERTOFISCAL),
            stationKey("PuertoGaveta", GLO.PUERTOGAVETA),
            stationKey("Visor", GLO.VISOR),
            stationKey("PuertoVisor", GLO.PUERTOVISOR),
            stationKey("termicafiscal", GLO.TERMICAFISCAL),
            stationKey("ivafiscal", GLO.IVAFISCAL),
            stationKey("chequefactura", GLO.CHEQUEFACTURA),
            stationKey("Estacion", DCT.ESTACION),
            stationKey("StringGaveta", DCT.STRINGAVETA),
            stationKey("MsgVisorL1", DCT.MSGVISORL1),
            stationKey("MsgVisorL2", DCT.MSGVISORL2),
            stationKey("VisorComaPunto", DCT.VISORCOMAPUNTO)};
}

// Format keys: "factura", "factura2", then "usane", "nefac", then the rest.
std::vector<StationKey> formatKeys() {
    // The first two rows of the CLINORA_FORMAT_KINDS table are taken by position, so reordering
    // that table changes which keys lead the file. "nefac" is found by its key instead, wherever
    // it stands.
    std::vector<StationKey> all, out;
#define SHELL_FORMAT_KEY_(no, k, name, width) all.push_back(stationKey(k, DCT.name));
    CLINORA_FORMAT_KINDS(SHELL_FORMAT_KEY_)
#undef SHELL_FORMAT_KEY_
    out.push_back(all[0]);
    out.push_back(all[1]);
    out.push_back(stationKey("usane", DCT.USANE));
    for (const auto& k : all)
        if (k.key == "nefac") out.push_back(k);
    // Starts after the two keys already copied and passes over "nefac", which was placed earlier,
    // so that none of them is listed twice.
    for (std::size_t i = 2; i < all.size(); ++i)
        if (all[i].key != "nefac") out.push_back(all[i]);
    return out;
}

// Each kind of the table gives four neighbouring keys: printer, port, copies and paper.
std::vector<StationKey> printerKeys() {
    std::vector<StationKey> out;
#define SHELL_PRINTER_KEY_(no, k1, printer, k2, port, k3, copies, k4, paper) \
    out.push_back(stationKey(k1, DCT.printer));                              \
    out.push_back(stationKey(k2, DCT.port));                                 \
    out.push_back(stationKey(k3, DCT.copies));                               \
    out.push_back(stationKey(k4, DCT.paper));
    CLINORA_PRINTER_KINDS(SHELL_PRINTER_KEY_)
#undef SHELL_PRINTER_KEY_
    return out;
}

std::vector<StationKey> programmedKeys() {
    return {stationKey("AF1", DCT.AF1),   stationKey("AF2", DCT.AF2),   stationKey("AF3", DCT.AF3),
            stationKey("AF4", DCT.AF4),   stationKey("AF5", DCT.AF5),   stationKey("AF6", DCT.AF6),
            stationKey("AF7", DCT.AF7),   stationKey("AF8", DCT.AF8),   stationKey("AF9", DCT.AF9),
            stationKey("AF10", DCT.AF10), stationKey("AF11", DCT.AF11), stationKey("AF12", DCT.AF12)};
}

void append(std::vector<StationKey>& to, std::vector<StationKey> from) {
    for (auto& k : from) to.push_back(std::move(k));
}

// The fiscal printer's settings record 1 into its nine globals. Skipped
// while the fiscal configuration file is not declared.
void readFiscalConfiguration() {
    if (!core::findFile("CONFIGFISCAL")) return;
    data::FileManager* fm = core::access("CONFIGFISCAL");
    data::Record* r = core::threadBuffer("CONFIGFISCAL");
    if (!fm || !r) return;
    // The key field has to be filled before the fetch, which looks the record up by key 0 from the
    // buffer.
    r->setValue("CFI:CODIGO", rt::Value("1"));
    // A failed fetch returns before the first assignment, so the nine globals keep what they held.
    if (fm->TryFetch(0) != data::Level::Benign) {
        rt::message("Error leyendo configuración fiscal..Error: " + rt::errorText(), "Mensaje de Error",
                    rt::Icon::Hand);
        return;
    }
    // Narrows a field to its low eight bits, as setByte does for the file's numbers.
    auto byte = [&](const char* f) { return Byte(r->value(f).toLong() & 0xFF); };
    DCT.NROCOLUMNAS = core::Long(r->value("CFI:NROCOLUMNAS").toLong());
    DCT.ESSERIAL = byte("CFI:ESSERIAL");
    DCT.PUERTOSERIAL = byte("CFI:PUERTOSERIAL");
    DCT.BAUDIOS = byte("CFI:BAUDIOS");
    DCT.PARIDAD = byte("CFI:PARIDAD");
    DCT.BITSPARADA = byte("CFI:BITSPARADA");
    DCT.BITSDATOS = byte("CFI:BITSDATOS");
    DCT.BITSGAVETA = byte("CFI:BITSGAVETA");
    DCT.MODELOIMPFISCAL = byte("CFI:MODELOIMPFISCAL");
}

}  // namespace

// Built on the first call and shared afterwards; the order matters to callers that walk it twice,
// as the station window does when it saves the values and puts them back. The four keys named here
// are read but are not in the write list, so WriteStationSettings leaves them in the file as they
// are.
const std::vector<StationKey>& stationReadKeys() {
    static const std::vector<StationKey> keys = [] {
        std::vector<StationKey> k = {stationKey("RutaDatos", GLO.RUTADATOS), stationKey("Colombia", GLO.RUTACOLOMBIA),
                                     stationKey("Reportes", GLO.RUTAREPORTES), stationKey("Towind", DCT.SERVTO)};
        append(k, deviceKeys());
        append(k, formatKeys());
        append(k, printerKeys());
        append(k, programmedKeys());
        return k;
    }();
    return keys;
}

const std::vector<StationKey>& stationWriteKeys() {
    static const std::vector<StationKey> keys = [] {
        std::vector<StationKey> k = deviceKeys();
        append(k, formatKeys());
        append(k, printerKeys());
        append(k, programmedKeys());
        return k;
    }();
    return keys;
}

// Trailing blanks of the folder are dropped before joining, since the global may be padded. The
// result keeps the backslash; it goes through rt::nativePath before the file is opened.
std::string stationSettingsFile(std::string_view programFolder) {
    return std::string(rt::clip(programFolder)) + "\\Suite.ini";
}

std::string thisStationFile() { return rt::nativePath(stationSettingsFile(GLO.RUTAPROG.str())); }

// The text is first cut to the width of CStr<4>, three characters, and tested after that. "57"
// comes back as "57"; "0" and a blank give "58".
std::string countryCode(std::string_view text) {
    CStr<4> pais(text);
    if (rt::clip(pais.str()).empty() || rt::settingNumber(pais.str()) == 0) return "58";
    return pais.str();
}

void ReadStationSettings() { ReadStationSettingsFrom(std::filesystem::current_path().string()); }

void ReadStationSettingsFrom(const std::string& programFolder) {
    // Set first, because thisStationFile builds the file's path from this global.
    GLO.RUTAPROG = programFolder;
    rt::IniFile ini;
    ini.load(thisStationFile());
    // A missing key assigns a blank rather than leaving the former value, so nothing from a
    // previously read folder stays in these globals.
    for (const StationKey& k : stationReadKeys()) k.assign(ini.get(kStationSection, k.key, " "));
    readFiscalConfiguration();
    DCT.PAISLICENCIA = countryCode(ini.get(kStationSection, "pais", " "));
}

bool WriteStationSettings() {
    // The queue is rebuilt from the globals before the file is touched, so it matches them even
    // when the write fails.
    BuildDocumentFormatQueue();
    return EditStationSettings([](rt::IniFile& ini) {
        for (const StationKey& k : stationWriteKeys()) ini.set(kStationSection, k.key, k.text());
    });
}

// Runs change on the file's contents inside rt::editIni. The inner function returns true whatever
// change did, so a caller has no way to abandon the edit from within; checks belong before the
// call.
bool EditStationSettings(const std::function<void(rt::IniFile&)>& change) {
    std::string file = stationSettingsFile(GLO.RUTAPROG.str());
    std::string why;
    bool ok = rt::editIni(
        rt::nativePath(file),
        [&](rt::IniFile& ini) {
            change(ini);
            return true;
        },
        &why);
    if (!ok)
        rt::message("No se pudo grabar el archivo de configuración " + rt::nativePath(file) + ": " + why +
                        "|La configuración de la estación no se guardó.",
                    data::Title::Error, rt::Icon::Hand);
    return ok;
}

void BuildDocumentFormatQueue() {
    // Length of the reports folder plus one for the separator. For a folder of 6 characters such
    // as "C:\rep" this is 7, so the name of "C:\rep\factura.rpt" starts at position 8:
    // "factura.rpt".
    const long cut = long(rt::clip(GLO.RUTAREPORTES.str()).size()) + 1;
    // Emptied first, so calling this again replaces the rows instead of doubling them.
    DCT.COLAFORMATOS.free();
    auto add = [&](const std::string& format, const CStr<125>& printer, const CStr<core::kPathWidth>& port,
                   const CStr<125>& copies, const CStr<125>& paper) {
        // The reports folder and its separator are cut by position, as the
        // print formats cut the name of the report they print; the rest is
        // kept whole, as they keep it.
        std::string name(rt::clip(rt::sub(format, cut + 1, -1)));
        // A kind with neither a format nor a printer ends here, and so adds no row.
        if (name.empty()) return;
        FormatRow row;
        row.FORMATO = name;
        row.IMPRESORA = rt::clip(printer.str());
        row.PUERTO = rt::clip(port.str());
        row.COPIA = rt::clip(copies.str());
        row.PAPEL = rt::clip(paper.str());
        DCT.COLAFORMATOS.add(std::move(row));
    };
#define SHELL_QUEUE_ROW_(no, k1, printer, k2, port, k3, copies, k4, paper) \
    if (queueKind(no)) add(formatOf(no, DCT.printer), DCT.printer, DCT.port, DCT.copies, DCT.paper);
    auto queueKind = [](int no) {
        // Kinds outside these ranges, 2, 24, 25, 30 to 32 and 38, get no row in the queue even
        // when a printer is chosen for them.
        return no == 1 || (no >= 3 && no <= 23) || (no >= 26 && no <= 29) || (no >= 33 && no <= 37);
    };
    // A kind the station names no format for prints with its shipped one,
    // so a printer chosen for it goes with that file.
    auto formatOf = [](int no, const CStr<125>& printer) -> std::string {
// The shipped format stands in only when the format is blank and a printer has been chosen. With
// both blank the blank format is returned and add drops the row; a format named by the station
// wins in either case.
#define SHELL_FORMAT_OF_(n, k, name, width) \
    if (no == n)                            \
        return rt::blank(DCT.name.str()) && !rt::blank(printer.str()) ? reports::documentFormat(k) : DCT.name.str();
        CLINORA_FORMAT_KINDS(SHELL_FORMAT_OF_)
#undef SHELL_FORMAT_OF_
        return {};
    };
    // Expands to one conditional add per printer kind. It has to come after the lambdas above,
    // which the expanded lines call by name.
    CLINORA_PRINTER_KINDS(SHELL_QUEUE_ROW_)
#undef SHELL_QUEUE_ROW_
    DCT.COLAFORMATOS.sort(rt::QueueOrder<FormatRow>().asc(&FormatRow::FORMATO));
}

}  // namespace clinora::shell
