#include "core/module/module.hpp"

#include <cctype>
#include <map>
#include <mutex>

#include "core/dictionary/dictionary.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

namespace {

std::mutex g_mutex;
// Never destroyed: modules made before it leave it at exit.
std::map<std::string, Module*, std::less<>>& owners() {
    static auto* m = new std::map<std::string, Module*, std::less<>>;
    return *m;
}

std::string folded(std::string_view s) {
    std::string r(rt::clip(s));
    for (char& c : r) c = char(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

bool g_upgradeOptions = false;

// Positions of every window: the owning module's current settings object,
// the main program's for the rest. Whatever store was there before keeps
// the windows that no settings object answers for.
class ModulePositions final : public ui::PositionStore {
public:
    ui::PositionStore* previous = nullptr;
    bool load(const std::string& procedure, ui::Rect& r) override {
        rt::Settings* s = positionSettings(procedure);
        if (!s) return previous && previous->load(procedure, r);
        auto p = s->fetchWindow(procedure);
        if (!p) return false;
        r = {int(p->x), int(p->y), int(p->width), int(p->height)};
        return true;
    }
    void save(const std::string& procedure, const ui::Rect& r) override {
        rt::Settings* s = positionSettings(procedure);
        if (!s) {
            if (previous) previous->save(procedure, r);
            return;
        }
        s->updateWindow(procedure, {r.x, r.y, r.w, r.h, false});
    }
};

void installPositions() {
    static ModulePositions store;
    static std::once_flag once;
    std::call_once(once, [] { store.previous = ui::setPositionStore(&store); });
}

}  // namespace

Module* windowOwner(std::string_view procedure) {
    std::lock_guard lock(g_mutex);
    auto it = owners().find(folded(procedure));
    return it == owners().end() ? nullptr : it->second;
}

rt::Settings* positionSettings(std::string_view procedure) {
    if (Module* m = windowOwner(procedure)) return &m->settings();
    return currentSettings();
}

bool upgradeOptionsRegistered() { return g_upgradeOptions; }

Module::Module(ModuleSpec spec)
    : name_(spec.name),
      imports_(std::move(spec.imports)),
      translatorWanted_(spec.translator),
      messages_("$WINDOW_MEN", GLO.MENSAJE, MSG.MENSAJE2, MSG.MENSAJE3),
      process_("$WINDOW_PRO", MSG.MENSAJEPRO, MSG.MENSAJE2PRO, MSG.MENSAJE3PRO) {
    for (std::string_view rest = spec.files; !rest.empty();) {
        std::size_t b = rest.find_first_not_of(' ');
        if (b == std::string_view::npos) break;
        rest.remove_prefix(b);
        std::size_t e = rest.find(' ');
        files_.emplace_back(rest.substr(0, e));
        rest.remove_prefix(e == std::string_view::npos ? rest.size() : e);
    }
}

Module::~Module() {
    std::lock_guard lock(g_mutex);
    for (auto it = owners().begin(); it != owners().end();)
        it = it->second == this ? owners().erase(it) : std::next(it);
}

void Module::Load() {
    if (loaded_) return;
    loaded_ = true;
    // The settings file is named after the module, in the program folder.
    ownSettings_.init(rt::nativePath(".\\" + name_ + ".INI"));
    settings_ = &ownSettings_;
    fuzzy_ = {true, false};
    translator_ = translatorWanted_;
    for (const auto& s : rt::spanishLocaleSettings()) rt::setLocale(s.name, s.value);
    style_.SetUp();
    installPositions();
    // The upgrade options are the process's, whichever library loads first.
    std::lock_guard lock(g_mutex);
    g_upgradeOptions = true;
}

void Module::attachErrors() {
    skipped_.clear();
    for (const std::string& label : files_) {
        // A file nobody has declared yet has no manager to attach.
        if (data::FileManager* fm = findFile(label) ? access(label) : nullptr)
            fm->SetErrors(errors_);
        else
            skipped_.push_back(label);
    }
}

void Module::INIT(data::ErrorClass* errors, rt::Settings* settings) {
    if (initDone_) return;
    initDone_ = 1;
    Load();
    if (errors) errors_ = errors;
    if (settings) settings_ = settings;
    attachErrors();
    // The imported libraries get what we were given, nulls included.
    for (const ModuleImport& i : imports_)
        if (i.init) i.init(errors, settings);
}

void Module::KILL() {
    if (killDone_) return;
    killDone_ = 1;
    for (const ModuleImport& i : imports_)
        if (i.kill) i.kill();
}

void Module::ownWindow(std::string_view procedure) {
    std::lock_guard lock(g_mutex);
    owners()[folded(procedure)] = this;
}

void Module::Unload() {
    messages_.close();
    process_.close();
    errors_ = &ownErrors_;
    settings_ = &ownSettings_;
    skipped_.clear();
    loaded_ = false;
    initDone_ = killDone_ = 0;
}

}  // namespace clinora::core
