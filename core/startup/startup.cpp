#include "core/startup/startup.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/dictionary/dictionary.hpp"
#include "core/startup/data_server.hpp"
#include "core/startup/names.hpp"
#include "core/startup/report_style.hpp"
#include "core/startup/upgrade.hpp"
#include "platform/data/driver.hpp"
#include "platform/data/embedded_check.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

namespace {

constexpr const char* kStationFile = "Suite.ini";
constexpr const char* kStationSection = "Sistemas";

std::unique_ptr<data::ErrorClass> g_ownErrors;
std::unique_ptr<rt::Settings> g_ownSettings;
rt::Settings* g_settings = nullptr;
bool g_loaded = false;
LoadResult g_result = LoadResult::Ready;
std::uint8_t g_initDone = 0;

std::uint8_t byteSetting(std::string_view text) { return std::uint8_t(rt::settingNumber(text) & 0xFF); }

std::string stationFile(const std::string& programFolder) {
    return std::string(rt::clip(programFolder)) + "\\" + kStationFile;
}

// The station file, named as this system names it: missing, or without the
// data folder.
void tellNoDataFolder(const std::string& path) {
    const std::string file = rt::nativePath(path);
    std::string text = !std::filesystem::exists(file)
                           ? "No se encuentra el archivo de configuración de la estación " + file +
                                 ".|Sin él no se conoce la carpeta de datos y el programa no puede continuar."
                           : "El archivo de configuración de la estación " + file +
                                 " no indica la carpeta de datos (clave RutaDatos de la sección Sistemas).|"
                                 "El programa no puede continuar.";
    rt::message(text, data::Title::Error, rt::Icon::Hand);
}

// What a conversion changed in stored records so that they fit the new
// keys, told once at the start (every line is in the program's log too).
void tellChangedRows(const FileDecl& d, const std::vector<std::string>& lines) {
    constexpr std::size_t kShown = 12;
    std::string text = "Al actualizar la estructura del archivo " + rt::nativePath(d.def.physicalName()) +
                       " cambiaron estos registros, sin perder ningún dato:";
    for (std::size_t i = 0; i < lines.size() && i < kShown; ++i) text += "|" + lines[i];
    if (lines.size() > kShown)
        text += "|... y " + std::to_string(lines.size() - kShown) + " más (todos en el registro del programa).";
    rt::message(text, data::Title::Warning, rt::Icon::Exclamation);
}

void upgradeStoredFiles() {
    std::vector<const FileDecl*> bases;
    for (const FileDecl* d : dictionaryFiles())
        if (!d->base) bases.push_back(d);
    std::vector<RenamedRecord> renamed;
    upgradeFiles(
        bases,
        [](const FileDecl& d, int rc) {
            rt::message("No se pudo actualizar la estructura del archivo " + rt::nativePath(d.def.physicalName()) +
                            ": " + data::fileErrorText(rc) + ".|Sus registros quedan como estaban.",
                        data::Title::Error, rt::Icon::Hand);
        },
        &renamed, [](const FileDecl& d, const std::vector<std::string>& lines) { tellChangedRows(d, lines); });
    if (!renamed.empty()) rt::message(renamedRecordsText(renamed), data::Title::Warning, rt::Icon::Exclamation);
}

// The folder of a folder name as the name globals write it, as the driver opens it.
std::string databaseFolder(const std::string& folder) {
    data::PhysicalName pn;
    return data::splitPhysicalName(std::string(rt::clip(folder)) + "\\X.TPS", pn) ? pn.folder : std::string();
}

// A data folder of the embedded store that is not there, is a file or cannot
// be written stops the start with one box that names it: else every file of
// the first save would fail with a box of its own, none naming the folder.
// Missing, it is not made: it may be a share that is not mounted now.
std::string dataFolderProblem() {
    if (dataOnServer()) return {};
    const std::string folder = databaseFolder(GLO.RUTADATOS.str());
    if (folder.empty()) return {};
    const std::string named = "La carpeta de datos " + folder + " (clave RutaDatos de la sección Sistemas de " +
                              rt::nativePath(stationFile(GLO.RUTAPROG.str())) + ")";
    const std::string remedy =
        "|Corrija la clave RutaDatos o ponga la carpeta en su lugar, y abra el programa de nuevo.";
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return named + " no existe.|Si está en otra computadora, compruebe que esa carpeta esté conectada." + remedy;
    if (ec) return named + " no se puede leer: " + ec.message() + "." + remedy;
    if (!std::filesystem::is_directory(status)) return named + " no es una carpeta: es un archivo." + remedy;
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return named + " no se puede escribir: " + std::strerror(errno) +
               ".|Pida permiso de escritura en ella para el usuario de esta estación, y abra el programa de nuevo.";
    return {};
}

// A database file of the station that is none stops the start before any
// file is named: every file would fail on it with a box of its own, and a
// first start's seeding must never write a new company over it. So does one
// this user may not write (another user's on a shared folder), which SQLite
// would open read-only: every save of the first line would fail, no box
// naming it. One text for the user and the log ("|" between lines), and the
// start's end in `result`; empty when all is sound.
std::string storedDatabaseProblem(LoadResult& result) {
    struct Place {
        std::string folder;
        bool data;
    };
    std::vector<Place> places;
    if (!dataOnServer()) places.push_back({databaseFolder(GLO.RUTADATOS.str()), true});
    if (const std::string program = databaseFolder(GLO.RUTAPROG.str()); places.empty() || places[0].folder != program)
        places.push_back({program, false});
    for (const Place& p : places) {
        if (p.folder.empty()) continue;
        const data::DatabaseFile f = data::checkEmbeddedDatabase(p.folder);
        const std::string whose = p.data ? "El archivo de la base de datos de la empresa " + f.path
                                         : "El archivo de la base de datos de la estación " + f.path;
        if (f.state == data::StoredDatabase::Unwritable) {
            result = LoadResult::NoDataFolder;
            return whose + " no se puede escribir con el usuario de esta estación: " + f.reason +
                   ".|Lo hizo otro usuario o es de solo lectura. Pida a su dueño o al administrador permiso de "
                   "lectura y escritura en él para este usuario (o para el grupo de la carpeta), y abra el programa "
                   "de nuevo.";
        }
        if (f.state != data::StoredDatabase::Empty && f.state != data::StoredDatabase::Damaged) continue;
        result = LoadResult::DamagedDatabase;
        const std::string what =
            f.state == data::StoredDatabase::Empty ? "está vacío (0 bytes)" : "está dañado: " + f.reason;
        if (p.data)
            return whose + " " + what +
                   ".|El programa no lo abre ni empieza una empresa nueva sobre él, y no puede continuar.|"
                   "Devuelva la última copia de la carpeta de datos con databackup (databackup --carpeta " +
                   p.folder + " --copia <carpeta de la copia> --restaurar) y abra el programa de nuevo.";
        return whose + " " + what +
               ".|Guarde ese archivo aparte (cámbiele el nombre) y abra el programa de nuevo: hará uno nuevo, con los "
               "archivos de trabajo de la estación vacíos, y la configuración de la impresora fiscal habrá que darla "
               "otra vez.";
    }
    return {};
}

// A start that cannot go on: told once, to the user and the log.
LoadResult stopStart(const std::string& why, LoadResult result) {
    std::string line = why;
    std::replace(line.begin(), line.end(), '|', ' ');
    rt::logError("coremod", line);
    rt::message(why, data::Title::Error, rt::Icon::Hand);
    return result;
}

}  // namespace

data::ErrorClass& libraryErrors() {
    if (!g_ownErrors) g_ownErrors = std::make_unique<data::ErrorClass>();
    return *g_ownErrors;
}

rt::Settings& librarySettings() {
    if (!g_ownSettings) g_ownSettings = std::make_unique<rt::Settings>(rt::nativePath(".\\coremod.INI"));
    return *g_ownSettings;
}

rt::Settings* currentSettings() { return g_settings; }

bool readStationKeys(const std::string& programFolder) {
    std::string file = stationFile(programFolder);
    auto key = [&](const char* name) { return rt::getIni(kStationSection, name, " ", file); };
    GLO.RUTADATOS = key("RutaDatos");
    GLO.COPIAS = byteSetting(key("Copias"));
    GLO.RUTAREPORTES = key("Reportes");
    GLO.RUTAFOTOS = key("Fotos");
    GLO.CHEQUEFACTURA = byteSetting(key("chequefactura"));
    DCT.ESTACION = key("Estacion");
    DCT.USACAJA = byteSetting(key("usacaja"));
    // Without a data folder every data file would be named at the root of
    // the drive (or the current folder) and created empty there.
    if (rt::clip(GLO.RUTADATOS.str()).empty()) {
        tellNoDataFolder(file);
        return false;
    }
    chooseDataStore(file, std::string(rt::clip(GLO.RUTADATOS.str())));
    return true;
}

int prepareWorkFiles() {
    std::vector<std::pair<data::RecordFile*, unsigned>> files;
    for (const WorkFile& w : workFilesEmptiedAtStart())
        if (data::RecordFile* f = threadFile(w.label)) files.emplace_back(f, w.mode);
    // One connection per folder for all the passes: each database is opened
    // once, not once per file and step.
    std::vector<std::shared_ptr<data::Database>> held;
    for (const auto& [f, mode] : files) {
        data::PhysicalName pn;
        std::shared_ptr<data::Database> db;
        if (data::splitPhysicalName(f->def().physicalName(), pn) &&
            data::driverFor(f->def().storageDef().driver).connect(pn.folder, db) == 0)
            held.push_back(std::move(db));
    }
    // Three passes over the list; a file that fails one step is passed over
    // by the later ones and keeps what it holds. A file there already in its
    // own layout is only emptied (when it holds anything); one missing or of
    // another layout is made anew.
    std::vector<bool> ok(files.size(), true);
    for (std::size_t i = 0; i < files.size(); ++i) {
        data::RecordFile& f = *files[i].first;
        if (f.isOpen()) f.close();
        int rc = f.open(files[i].second);
        if (rc == data::ERR_NO_FILE || rc == data::ERR_LAYOUT) {
            rc = f.create();
            if (!rc) rc = f.open(files[i].second);
        }
        ok[i] = rc == 0;
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        if (ok[i] && files[i].first->records() != 0) ok[i] = files[i].first->empty() == 0;
    int prepared = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].first->isOpen()) files[i].first->close();
        prepared += ok[i] ? 1 : 0;
    }
    return prepared;
}

LoadResult coremod_Load(const LoadOptions& options) {
    if (g_loaded) return g_result;
    g_loaded = true;
    // Error and settings objects; the error object stays the caller's when
    // one is current already.
    data::ErrorClass& errors = libraryErrors();
    g_settings = &librarySettings();
    if (!currentErrors()) setCurrentErrors(&errors);
    // The first thread's managers; a fatal error closes the failing thread's files.
    Dictionary_InitManagers();
    static const int cleanup = data::addFatalCleanup([] { Dictionary_KillManagers(); });
    (void)cleanup;
    // The runtime's texts.
    for (const auto& s : rt::spanishLocaleSettings()) rt::setLocale(s.name, s.value);
    reportStyle().SetUp();
    registerUpgrades();
    // The program folder, the station keys, the names.
    std::string program =
        options.programFolder.empty() ? std::filesystem::current_path().string() : options.programFolder;
    GLO.RUTAPROG = program;
    if (!readStationKeys(GLO.RUTAPROG.str())) return g_result = LoadResult::NoDataFolder;
    // A station that cannot reach its data is told once, before any file is
    // named or opened.
    if (const std::string why = dataServerProblem(); !why.empty())
        return g_result = stopStart(why, LoadResult::NoDataServer);
    if (const std::string why = dataFolderProblem(); !why.empty())
        return g_result = stopStart(why, LoadResult::NoDataFolder);
    LoadResult refused = LoadResult::Ready;
    if (const std::string why = storedDatabaseProblem(refused); !why.empty()) return g_result = stopStart(why, refused);
    nameFiles(Folder::Program, GLO.RUTAPROG.str(), GLO.RUTADATOS.str());
    prepareWorkFiles();
    nameFiles(Folder::Data, GLO.RUTAPROG.str(), GLO.RUTADATOS.str());
    upgradeStoredFiles();
    return g_result = LoadResult::Ready;
}

bool coremod_Loaded() { return g_loaded; }

void coremod_INIT(data::ErrorClass* errors, rt::Settings* settings) {
    if (g_initDone) return;
    g_initDone = 1;
    if (errors) setCurrentErrors(errors);
    if (settings) g_settings = settings;
    if (!currentErrors()) setCurrentErrors(&libraryErrors());
    Dictionary_SetErrors(currentErrors());
}

void coremod_KILL() {}

void GlobalLibrary_Unload() {
    g_ownSettings.reset();
    g_settings = nullptr;
    setCurrentErrors(nullptr);
}

void resetLoadForTests() {
    g_loaded = false;
    g_result = LoadResult::Ready;
    g_initDone = 0;
    g_settings = nullptr;
    setCurrentErrors(nullptr);
}

}  // namespace clinora::core
