#pragma once
// The module protocol shared by every module library: the load-time routine
// (own error, settings and fuzzy-match objects, translator, message windows,
// report style, locale texts, upgrade options once per process), the INIT
// entry with its done flag and the KILL entry with its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/module/message_window.hpp"
#include "core/startup/report_style.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/rt/settings.hpp"

namespace clinora::core {

// An imported library's entries, called by INIT and KILL in list order.
struct ModuleImport {
    void (*init)(data::ErrorClass*, rt::Settings*);
    void (*kill)();
};

// The fuzzy-match object's two options: ignore case, whole words only.
struct FuzzyOptions {
    bool noCase = false;
    bool wordOnly = false;
};

struct ModuleSpec {
    const char* name;                   // "salesmod": also ".\salesmod.INI"
    const char* files;                  // record files INIT attaches, blank separated, in order
    std::vector<ModuleImport> imports;  // INIT and KILL of these, in order
    bool translator = false;            // the module's windows add a translator
};

class Module {
public:
    explicit Module(ModuleSpec spec);
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    ~Module();

    const std::string& name() const { return name_; }
    // The record files INIT attaches, as listed.
    const std::vector<std::string>& files() const { return files_; }

    // The load-time routine; runs once (later calls do nothing).
    void Load();
    bool loaded() const { return loaded_; }

    // <module>:INIT and <module>:KILL.
    void INIT(data::ErrorClass* errors, rt::Settings* settings);
    void KILL();
    bool initDone() const { return initDone_ != 0; }
    bool killDone() const { return killDone_ != 0; }

    // The objects every procedure of the module uses.
    data::ErrorClass& errors() const { return *errors_; }
    rt::Settings& settings() const { return *settings_; }
    data::ErrorClass& ownErrors() { return ownErrors_; }
    rt::Settings& ownSettings() { return ownSettings_; }
    const FuzzyOptions& fuzzy() const { return fuzzy_; }
    bool hasTranslator() const { return translator_; }
    ReportStyle& style() { return style_; }
    MessageWindow& messageWindow() { return messages_; }  // GLO:MENSAJE, MENSAJE2, MENSAJE3
    MessageWindow& processWindow() { return process_; }   // GLO:MENSAJEPRO, MENSAJE2PRO, MENSAJE3PRO

    // Labels of the last INIT's list that were not declared and were passed over.
    const std::vector<std::string>& skippedFiles() const { return skipped_; }

    // Marks a window procedure as the module's: its position is kept in the
    // module's current settings object (its own file before INIT).
    void ownWindow(std::string_view procedure);

    // The unload: back to the state before Load, flags cleared (tests only).
    void Unload();

private:
    void attachErrors();

    std::string name_;
    std::vector<std::string> files_;
    std::vector<ModuleImport> imports_;
    bool translatorWanted_;
    data::ErrorClass ownErrors_;
    rt::Settings ownSettings_;
    data::ErrorClass* errors_ = &ownErrors_;
    rt::Settings* settings_ = &ownSettings_;
    FuzzyOptions fuzzy_;
    bool translator_ = false;
    ReportStyle style_;
    MessageWindow messages_;
    MessageWindow process_;
    std::vector<std::string> skipped_;
    bool loaded_ = false;
    std::uint8_t initDone_ = 0;
    std::uint8_t killDone_ = 0;
};

// The module that owns a window procedure; nullptr for the main program's.
Module* windowOwner(std::string_view procedure);

// The settings object a window keeps its position in: its module's current
// one, or the main program's (coremod's current settings) for others.
rt::Settings* positionSettings(std::string_view procedure);

// The upgrade options are registered once per process, by whichever module
// loads first; true once that has happened.
bool upgradeOptionsRegistered();

}  // namespace clinora::core

// Defines a module library's protocol instance NAME(), its entries NAME_INIT
// and NAME_KILL, and runs its load-time routine when the library is loaded.
// The arguments after the name are the rest of its ModuleSpec.
#define CLINORA_MODULE(NAME, ...)                                                                       \
    ::clinora::core::Module& NAME() {                                                                   \
        static ::clinora::core::Module m{::clinora::core::ModuleSpec{#NAME, __VA_ARGS__}};              \
        return m;                                                                                       \
    }                                                                                                   \
    void NAME##_INIT(::clinora::data::ErrorClass* e, ::clinora::rt::Settings* s) { NAME().INIT(e, s); } \
    void NAME##_KILL() { NAME().KILL(); }                                                               \
    namespace {                                                                                         \
    [[maybe_unused]] const bool NAME##_loaded = (NAME().Load(), true);                                  \
    }
