/*
 * Keeps one process-wide table of locale texts behind a reader/writer lock and answers lookups
 * from it. Setters and the reset take the lock exclusively and pass through one routine, which
 * stores the raw text by name and also splits the three list settings into arrays. Month and
 * button lookups read those arrays by index, while error texts are looked up by name and fall back
 * to a constant table that needs no lock. The table is built with the Spanish set on first use, so
 * no initialisation call has to come first.
 */
#include "platform/rt/locale.hpp"

#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"

#include <array>
#include <map>
#include <mutex>
#include <shared_mutex>

namespace clinora::rt {
namespace {

// Values exactly as the system gives them (no accents, "Cracion", "&Help").
const std::vector<LocaleSetting> kSpanish = {
    {"CLACHARSET", "WINDOWS"},
    {"CLAMONTH", "Enero,Febrero,Marzo,Abril,Mayo,Junio,Julio,Agosto,Septiembre,Octubre,Noviembre,Diciembre"},
    {"CLAMON", "Ene,Feb,Mar,Abr,May,Jun,Jul,Ago,Sep,Oct,Nov,Dic"},
    {"CLABUTTON", "Aceptar,&Si,&No,&Abortar,&Reintentar,&Ignorar,Cancelar,&Help"},
    {"CLAMSG2", "El archivo no existe"},
    {"CLAMSG3", "El path no existe"},
    {"CLAMSG4", "Demasiados archivos abiertos"},
    {"CLAMSG5", "Acceso denegado"},
    {"CLAMSG7", "Corrupcion de la memoria"},
    {"CLAMSG8", "Memoria insuficiente"},
    {"CLAMSG30", "La clave no se encuentra"},
    {"CLAMSG32", "El archivo aun esta LOCKeado"},
    {"CLAMSG33", "El registro no esta disponible"},
    {"CLAMSG35", "El registro no se encuentra"},
    {"CLAMSG36", "Archivo con datos invalidos"},
    {"CLAMSG37", "El archivo no esta abierto"},
    {"CLAMSG38", "Archivo con claves invalidas"},
    {"CLAMSG40", "Cracion de claves duplicadas"},
    {"CLAMSG43", "El registro aun esta HOLDeado"},
    {"CLAMSG45", "Nombre de archivo invalido"},
    {"CLAMSG46", "Se debe reconstruir el archivo de claves"},
    {"CLAMSG47", "El registro no coincide con su definicion"},
    {"CLAMSG48", "Imposible registrar la transaccion"},
    {"CLAMSG52", "El archivo ya esta abierto"},
    {"CLAMSG53", "Archivo DBase con header corrupto"},
    {"CLAMSG54", "El archivo no tiene el atributo CREATE"},
    {"CLAMSG56", "Ya hay una transaccion en progreso"},
    {"CLAMSG57", "Archivo MEMO invalido"},
    {"CLAMSG63", "Se necesita acceso exclusivo"},
    {"CLAMSG64", "Violacion de acceso compartido"},
    {"CLAMSG65", "Imposible hacer un ROLLBACK"},
    {"CLAMSG73", "El archivo MEMO no existe"},
    {"CLAMSG75", "Descriptor de tipo de campo invalido"},
    {"CLAMSG76", "Argumento del BUILD invalido"},
    {"CLAMSG77", "Imposible acceder al indice"},
    {"CLAMSG78", "Cantidad de argumento invalida en EVALUATE"},
    {"CLAMSG79", "Tipo de dato no soportado para este archivo"},
    {"CLAMSG80", "Funcion no soportada para este archivo"},
    {"CLAMSG81", "FileDriver: Error desconocido"},
    {"CLAMSG88", "Longitud invalida de la clave"},
    {"CLAMSG89", "El registro fue modificado desde otra terminal"},
    {"CLAMSG90", "FileDriver: Error"},
    {"CLAMSG800", "Expresion ilegal en el EVALUATE"},
    {"CLAMSG801", "No existe una variable en el EVALUATE"},
};

// The runtime's built-in texts, used for codes the settings leave alone.
struct OwnText {
    int code;
    const char* text;
};
// Code 15 is here but has no Spanish setting, so it reads "Invalid Drive" until a CLAMSG15 is
// given. The search is linear, so the order of entries does not matter.
constexpr OwnText kOwn[] = {
    {2, "File Not Found"},
    {3, "Path Not Found"},
    {4, "Too Many Open Files"},
    {5, "Access Denied"},
    {7, "Memory Corrupted"},
    {8, "Insufficient Memory"},
    {15, "Invalid Drive"},
    {30, "Entry Not Found"},
    {32, "File Is Already Locked"},
    {33, "Record Not Available"},
    {35, "Record Not Found"},
    {36, "Invalid Data File"},
    {37, "File Not Open"},
    {38, "Invalid Key File"},
    {40, "Creates Duplicate Key"},
    {43, "Record Is Already Held"},
    {45, "Invalid File Name"},
    {46, "Key Files Must Be Rebuilt"},
    {47, "Invalid Record Declaration"},
    {48, "Unable To Log Transaction"},
    {52, "File Already Open"},
    {53, "Invalid dBase File"},
    {54, "No Create Attribute"},
    {56, "Transaction Already Active"},
    {57, "Invalid Memo File"},
    {63, "Exclusive Access Required"},
    {64, "Sharing Violation"},
    {65, "Unable To Roll Back Transaction"},
    {73, "Memo File Missing"},
    {75, "Invalid Field Type Descriptor"},
    {76, "Invalid Index String"},
    {77, "Unable To Access Index"},
    {78, "Invalid Number Of Parameters"},
    {79, "Unsupported Data Type"},
    {80, "Function Not Supported"},
    {81, "Unknown Error"},
    {88, "Invalid Key Length"},
    {89, "Record Changed By Another Station"},
    {90, "File System Error"},
    {800, "Illegal Expression"},
    {801, "Unknown Variable"},
};

// The arrays are the split form of CLAMONTH, CLAMON and CLABUTTON, kept beside the raw text in
// settings. Both must change under the same exclusive hold of the mutex, or a reader could see a
// list that disagrees with its setting.
struct State {
    std::shared_mutex mutex;
    std::map<std::string, std::string> settings;  // upper-case names
    std::array<std::string, 12> months, shortMonths;
    std::array<std::string, 8> buttons;
};

State& state();

// Empty parts are kept so that positions hold: "a,,b" gives "a", "" and "b". An empty value gives
// one empty part, not none.
std::vector<std::string> splitCommas(std::string_view v) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t c = v.find(',', start);
        out.emplace_back(v.substr(start, c == std::string_view::npos ? std::string_view::npos : c - start));
        if (c == std::string_view::npos) break;
        start = c + 1;
    }
    return out;
}

// Fills by position. A value with fewer parts than N leaves the remaining entries as they were,
// and parts beyond N are ignored: "Jan,Feb" for CLAMONTH replaces the first two months and keeps
// March onwards.
template <size_t N>
void fillList(std::array<std::string, N>& into, std::string_view value) {
    auto parts = splitCommas(value);
    for (size_t i = 0; i < N && i < parts.size(); ++i) into[i] = parts[i];
}

// The caller holds the mutex exclusively, or is still building the State before anyone else can
// see it. Nothing here may call setLocale or localeSetting, since the mutex is not recursive.
void applyLocked(State& s, std::string_view name, std::string_view value) {
    std::string key = upperAscii(name);
    if (key == "CLAMONTH") fillList(s.months, value);
    if (key == "CLAMON") fillList(s.shortMonths, value);
    if (key == "CLABUTTON") fillList(s.buttons, value);
    s.settings[key] = std::string(value);
}

void loadSpanishLocked(State& s) {
    for (const auto& e : kSpanish) applyLocked(s, e.name, e.value);
}

State& state() {
    // Initialisation of a local static runs once even when several threads arrive together. The
    // object is never deleted, so lookups made while other statics are being destroyed still work.
    static State* s = [] {
        auto* st = new State;
        loadSpanishLocked(*st);
        return st;
    }();
    return *s;
}

// Turns a single-bit button value into its place in CLABUTTON: 1 gives 0 ("Aceptar"), 2 gives 1
// ("&Si"), 128 gives 7 ("&Help"). Zero, a combination such as 3, or a higher bit gives -1.
int buttonIndex(unsigned button) {
    for (int i = 0; i < 8; ++i)
        if (button == (1u << i)) return i;
    return -1;
}

}  // namespace

const std::vector<LocaleSetting>& spanishLocaleSettings() { return kSpanish; }

void setLocale(std::string_view name, std::string_view value) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    applyLocked(s, name, value);
}

std::string localeSetting(std::string_view name) {
    State& s = state();
    std::shared_lock lock(s.mutex);
    auto it = s.settings.find(upperAscii(name));
    // Returned as a copy, because another thread may replace the stored string as soon as the lock
    // is released.
    return it == s.settings.end() ? std::string() : it->second;
}

void resetLocale() {
    State& s = state();
    std::unique_lock lock(s.mutex);
    // The arrays are not cleared here. The Spanish lists have exactly 12, 12 and 8 parts, so
    // loading them overwrites every entry; a shorter list would let old texts survive the reset.
    s.settings.clear();
    loadSpanishLocked(s);
}

std::string monthName(int m) {
    if (m < 1 || m > 12) return {};
    State& s = state();
    std::shared_lock lock(s.mutex);
    return s.months[static_cast<size_t>(m - 1)];
}

std::string shortMonthName(int m) {
    if (m < 1 || m > 12) return {};
    State& s = state();
    std::shared_lock lock(s.mutex);
    return s.shortMonths[static_cast<size_t>(m - 1)];
}

// Compares with the names now in force, so text written under an earlier CLAMONTH may no longer be
// recognised. With the Spanish set, "sep" matches the short name at index 8 and gives 9.
int monthFromName(std::string_view text) {
    std::string t = upper(text);
    State& s = state();
    std::shared_lock lock(s.mutex);
    for (int i = 0; i < 12; ++i)
        if (t == upper(s.months[static_cast<size_t>(i)]) || t == upper(s.shortMonths[static_cast<size_t>(i)]))
            return i + 1;
    return 0;
}

std::string buttonCaption(unsigned button) {
    int i = buttonIndex(button);
    if (i < 0) return {};
    State& s = state();
    std::shared_lock lock(s.mutex);
    return s.buttons[static_cast<size_t>(i)];
}

std::string buttonText(unsigned button) {
    std::string c = buttonCaption(button);
    std::string out;
    for (size_t i = 0; i < c.size(); ++i) {
        // An "&" followed by another character only marks the access key and is dropped: "&Si"
        // gives "Si".
        if (c[i] == '&' && i + 1 < c.size() && c[i + 1] != '&') continue;
        if (c[i] == '&') ++i;  // "&&" is a literal ampersand
        out.push_back(c[i]);
    }
    return out;
}

char buttonKey(unsigned button) {
    std::string c = buttonCaption(button);
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        if (c[i] != '&') continue;
        // Both characters of "&&" are skipped, so the second one is not taken for a key marker.
        if (c[i + 1] == '&') {
            ++i;
            continue;
        }
        char k = c[i + 1];
        // Only a to z are raised to upper case; any other character is returned unchanged.
        return k >= 'a' && k <= 'z' ? static_cast<char>(k - 'a' + 'A') : k;
    }
    return 0;
}

std::string runtimeOwnErrorText(int code) {
    for (const auto& e : kOwn)
        if (e.code == code) return e.text;
    // An unlisted code still gives something to show: 999 reads "Error 999".
    return code == 0 ? std::string() : "Error " + std::to_string(code);
}

std::string errorTextFor(int code) {
    if (code == 0) return {};
    std::string set = localeSetting("CLAMSG" + std::to_string(code));
    // An empty setting counts as not given, so setting CLAMSG5 to "" brings back "Access Denied".
    return set.empty() ? runtimeOwnErrorText(code) : set;
}

}  // namespace clinora::rt
