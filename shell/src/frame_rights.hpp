#pragma once
// The frame's menu items and tiles, what each runs, and which of them a user
// may see: the one table the frame trims itself by and every window asks
// when it needs to know whether the user may open a place of the frame.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/files/secusuml.hpp"

namespace clinora::shell {

enum class PlaceKind { Menu, Item, Separator, Tile };

// How a place runs: a window procedure of some module (looked up among the
// registered procedures), something the frame does itself, or nothing.
enum class PlaceRun { Procedure, Frame, Nothing };

struct FramePlace {
    int number;  // declaration order of the menu bar; 0 for tiles
    PlaceKind kind;
    const char* control;  // "?Usuarios", "?CLIENTES:2"
    const char* caption;
    int parent;  // number of the menu that holds it; 0 the menu bar
    PlaceRun run;
    const char* procedure;  // the window it opens ("" when none)
    const char* tip = "";
    const char* keyText = "";
    const char* image = "";       // tiles: the coloured picture under the button
    bool wide = false;            // tiles: two columns
    void (*prepare)() = nullptr;  // globals set before the window runs
};

// Menu items in declaration order, then the tiles in panel order.
const std::vector<FramePlace>& framePlaces();
const FramePlace* framePlace(std::string_view control);  // case ignored; null when unknown

// One row of the trimming: when every one of its needs holds (a field of the
// user's record with that value), it hides and then shows the places named.
// The rows run in order over a frame where everything is shown but the two
// appointment tiles. A row's last need is the right (or choice) it is about.
struct TrimRow {
    struct Need {
        int field;  // core::SECUSUML_Record::F
        int value;
    };
    std::vector<Need> when;
    std::vector<const char*> hide;
    std::vector<const char*> show;
    bool applies(const core::SECUSUML_Buffer& user) const;
};
// The rows, for a user not restricted to invoicing (SOLOFAC).
const std::vector<TrimRow>& trimRows();

// Controls the user's record hides. Computed from nothing for each user, so a
// change of user shows again everything the new user may use.
std::set<std::string> HiddenByRights(const core::SECUSUML_Buffer& user);
// Whether the user may see (and so use) a place of the frame; a place hidden
// inside a hidden menu is not usable either.
bool RightsShow(const core::SECUSUML_Buffer& user, std::string_view control);
// Whether the user may run reports of a report type (RPT:TIPORPT) from the
// report menu: the sales and cash reports need the sales right, the purchase
// reports the purchases right.
bool ReportTypeShown(const core::SECUSUML_Buffer& user, std::string_view type);

// Whether the logged user (GLO:CODUSER) may use a place of the frame, read
// from the user's record now.
bool LoggedUserMay(std::string_view control);
// The store's reads by a statement of the program's own (the query browse's)
// run only for a place the logged user may use.
void InstallQueryRights();

// Window procedures of the modules, by the name the frame knows them by.
// A place whose procedure is not registered is shown disabled.
using FrameProcedure = std::function<void()>;
void RegisterFrameProcedure(std::string name, FrameProcedure procedure);
void UnregisterFrameProcedure(const std::string& name);
const FrameProcedure* FindFrameProcedure(std::string_view name);

}  // namespace clinora::shell
