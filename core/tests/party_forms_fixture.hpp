#pragma once
// A station for the shared windows' tests: records written straight into
// their files (the windows only read them), and the texts a list shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/globals.hpp"
#include "core/tests/documents_fixture.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::core::testing {

class WindowStation : public DocumentStation {
protected:
    // Heading sorts go to this station's own settings file.
    void SetUp() override {
        DocumentStation::SetUp();
        sharedSettings_ = librarySettings().file();
        librarySettings().init(program + "/coremod.INI");
    }
    void TearDown() override {
        ui::GlobalRequest = 0;
        ui::GlobalResponse = 0;
        librarySettings().init(sharedSettings_);
        DocumentStation::TearDown();
    }
    // Clears the buffer, lets `fill` set it and adds it as it stands.
    static void put(const FileHandle& f, const std::function<void()>& fill) {
        ASSERT_EQ(f.access().Open(), data::Level::Benign);
        f.buffer().clear();
        fill();
        ASSERT_EQ(f.file().add(), 0) << f.decl().label;
    }
    // One region of each level named as a new party's regions start, chained.
    static void putPlaceholderRegions() {
        const char* none = " SELECCIONE";
        put(ENTIDADGEO1, [&] { ENG1.NOMBREEGEO1 = none; });
        put(ENTIDADGEO2, [&] {
            ENG2.NOMBREEGEO1 = none;
            ENG2.NOMBREEGEO2 = none;
        });
        put(ENTIDADGEO3, [&] {
            ENG3.NOMBREEGEO2 = none;
            ENG3.NOMBREEGEO3 = none;
        });
    }
    // Runs a window procedure with a request under a script; false (and the
    // script's account) when the script did not go as written.
    static bool run(const ui::testing::ScriptDriver& d, void (*procedure)(), int request = 0) {
        ui::GlobalRequest = request;
        procedure();
        if (!d.ok()) {
            ADD_FAILURE() << d.account();
        }
        return d.ok();
    }
    // A picker run for a choice: its response, or -1 when the script failed.
    static int pick(const ui::testing::ScriptDriver& d, void (*procedure)()) {
        return run(d, procedure, ui::SelectRecord) ? int(ui::GlobalResponse) : -1;
    }
    // One column of the rows a list shows.
    static std::vector<std::string> column(const ui::testing::Screen& s, const std::string& list, std::size_t col) {
        std::vector<std::string> out;
        for (const auto& row : s.control(list).rows) out.push_back(row.at(col));
        return out;
    }
    // A cell of the highlighted row of a list; empty when no row is.
    static std::string highlighted(const ui::testing::Screen& s, const std::string& list, std::size_t col = 0) {
        const auto& l = s.control(list);
        return l.selected > 0 ? l.rows.at(std::size_t(l.selected - 1)).at(col) : std::string();
    }
    static bool has(const ui::testing::Screen& s, const std::string& name) {
        for (const auto& c : s.state().controls)
            if (c.name == name) return true;
        return false;
    }

private:
    std::string sharedSettings_;
};

using Strings = std::vector<std::string>;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

}  // namespace clinora::core::testing
