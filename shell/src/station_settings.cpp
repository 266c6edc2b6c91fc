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

namespace clinora::shell {

ShellGloGlobals SGLO;
ShellDctGlobals SDCT;
rt::Queue<FormatRow> COLAFORMATOS;

namespace {

using core::DCT;
using core::GLO;

constexpr const char* kSection = "Sistemas";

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
void setByte(void* g, std::string_view v) { *static_cast<Byte*>(g) = Byte(rt::settingNumber(v) & 0xFF); }

template <int N>
StationKey key(std::string name, CStr<N>& g) {
    return {std::move(name), &getText<CStr<N>>, &setText<CStr<N>>, &g};
}
template <int N>
StationKey key(std::string name, Str<N>& g) {
    return {std::move(name), &getText<Str<N>>, &setText<Str<N>>, &g};
}
StationKey key(std::string name, Byte& g) { return {std::move(name), &getByte, &setByte, &g}; }

// Table B's keys in the order the writer writes them, "Estacion" among them.
std::vector<StationKey> deviceKeys() {
    return {key("Impfiscal", SGLO.IMPFISCAL),         key("Gaveta", SGLO.GAVETA),
            key("Copias", GLO.COPIAS),                key("PuertoFiscal", SGLO.PUERTOFISCAL),
            key("PuertoGaveta", SGLO.PUERTOGAVETA),   key("Visor", SGLO.VISOR),
            key("PuertoVisor", SGLO.PUERTOVISOR),     key("termicafiscal", SGLO.TERMICAFISCAL),
            key("ivafiscal", SGLO.IVAFISCAL),         key("chequefactura", GLO.CHEQUEFACTURA),
            key("Estacion", DCT.ESTACION),            key("StringGaveta", SDCT.STRINGAVETA),
            key("MsgVisorL1", SDCT.MSGVISORL1),       key("MsgVisorL2", SDCT.MSGVISORL2),
            key("VisorComaPunto", SDCT.VISORCOMAPUNTO)};
}

// Format keys: "factura", "factura2", then "usane", "nefac", then the rest.
std::vector<StationKey> formatKeys() {
    std::vector<StationKey> all, out;
#define SHELL_FORMAT_KEY_(no, k, name, width) all.push_back(key(k, SDCT.name));
    SHELL_FORMAT_KINDS(SHELL_FORMAT_KEY_)
#undef SHELL_FORMAT_KEY_
    out.push_back(all[0]);
    out.push_back(all[1]);
    out.push_back(key("usane", SDCT.USANE));
    for (const auto& k : all)
        if (k.key == "nefac") out.push_back(k);
    for (std::size_t i = 2; i < all.size(); ++i)
        if (all[i].key != "nefac") out.push_back(all[i]);
    return out;
}

std::vector<StationKey> printerKeys() {
    std::vector<StationKey> out;
#define SHELL_PRINTER_KEY_(no, k1, printer, k2, port, k3, copies, k4, paper)       \
    out.push_back(key(k1, SDCT.printer));                                          \
    out.push_back(key(k2, SDCT.port));                                             \
    out.push_back(key(k3, SDCT.copies));                                           \
    out.push_back(key(k4, SDCT.paper));
    SHELL_PRINTER_KINDS(SHELL_PRINTER_KEY_)
#undef SHELL_PRINTER_KEY_
    return out;
}

std::vector<StationKey> programmedKeys() {
    return {key("AF1", SDCT.AF1), key("AF2", SDCT.AF2),   key("AF3", SDCT.AF3),   key("AF4", SDCT.AF4),
            key("AF5", SDCT.AF5), key("AF6", SDCT.AF6),   key("AF7", SDCT.AF7),   key("AF8", SDCT.AF8),
            key("AF9", SDCT.AF9), key("AF10", SDCT.AF10), key("AF11", SDCT.AF11), key("AF12", SDCT.AF12)};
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
    r->setValue("CFI:CODIGO", rt::Value("1"));
    if (fm->TryFetch(0) != data::Level::Benign) {
        rt::message("Error leyendo configuración fiscal..Error: " + rt::errorText(), "Mensaje de Error",
                    rt::Icon::Hand);
        return;
    }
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

const std::vector<StationKey>& stationReadKeys() {
    static const std::vector<StationKey> keys = [] {
        std::vector<StationKey> k = {key("RutaDatos", GLO.RUTADATOS), key("Colombia", SGLO.RUTACOLOMBIA),
                                     key("Reportes", GLO.RUTAREPORTES), key("Towind", SDCT.SERVTO)};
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

std::string stationSettingsFile(std::string_view programFolder) {
    return std::string(rt::clip(programFolder)) + "\\Suite.ini";
}

std::string countryCode(std::string_view text) {
    CStr<4> pais(text);
    if (rt::clip(pais.str()).empty() || rt::settingNumber(pais.str()) == 0) return "58";
    return pais.str();
}

void ReadStationSettings() { ReadStationSettingsFrom(std::filesystem::current_path().string()); }

void ReadStationSettingsFrom(const std::string& programFolder) {
    GLO.RUTAPROG = programFolder;
    rt::IniFile ini;
    ini.load(rt::nativePath(stationSettingsFile(GLO.RUTAPROG.str())));
    for (const StationKey& k : stationReadKeys()) k.assign(ini.get(kSection, k.key, " "));
    readFiscalConfiguration();
    SDCT.PAISLICENCIA = countryCode(ini.get(kSection, "pais", " "));
}

bool WriteStationSettings() {
    BuildDocumentFormatQueue();
    return EditStationSettings([](rt::IniFile& ini) {
        for (const StationKey& k : stationWriteKeys()) ini.set(kSection, k.key, k.text());
    });
}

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
        rt::message("No se pudo grabar el archivo de configuración " + file + ": " + why +
                        "|La configuración de la estación no se guardó.",
                    data::Title::Error, rt::Icon::Hand);
    return ok;
}

void BuildDocumentFormatQueue() {
    const long cut = long(rt::clip(GLO.RUTAREPORTES.str()).size()) + 1;
    COLAFORMATOS.free();
    auto add = [&](const std::string& format, const CStr<125>& printer, const CStr<125>& port,
                   const CStr<125>& copies, const CStr<125>& paper) {
        // The reports folder and its separator are cut by position, as the
        // print formats cut the name of the report they print.
        std::string name(rt::clip(rt::sub(rt::sub(format, cut + 1, -1), 1, 80)));
        if (name.empty()) return;
        FormatRow row;
        row.FORMATO = name;
        row.IMPRESORA = rt::clip(printer.str());
        row.PUERTO = rt::clip(port.str());
        row.COPIA = rt::clip(copies.str());
        row.PAPEL = rt::clip(paper.str());
        COLAFORMATOS.add(std::move(row));
    };
#define SHELL_QUEUE_ROW_(no, k1, printer, k2, port, k3, copies, k4, paper) \
    if (queueKind(no))                                                     \
        add(formatOf(no), SDCT.printer, SDCT.port, SDCT.copies, SDCT.paper);
    auto queueKind = [](int no) { return no == 1 || (no >= 3 && no <= 23) || (no >= 26 && no <= 29) || (no >= 33 && no <= 37); };
    auto formatOf = [](int no) -> std::string {
#define SHELL_FORMAT_OF_(n, k, name, width) \
    if (no == n) return SDCT.name.str();
        SHELL_FORMAT_KINDS(SHELL_FORMAT_OF_)
#undef SHELL_FORMAT_OF_
        return {};
    };
    SHELL_PRINTER_KINDS(SHELL_QUEUE_ROW_)
#undef SHELL_QUEUE_ROW_
    COLAFORMATOS.sort(rt::QueueOrder<FormatRow>().asc(&FormatRow::FORMATO));
}

}  // namespace clinora::shell
