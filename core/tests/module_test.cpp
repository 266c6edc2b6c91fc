// The module protocol: load, INIT and KILL of one module, the attachment of
// the error object to its listed files, and where its windows keep their
// positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/module/module.hpp"
#include "core/tests/fixture.hpp"
#include "core/tests/test_files.hpp"
#include "platform/rt/ini.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {
namespace {

// An error object that counts the boxes it shows instead of showing them.
class CountingErrors final : public data::ErrorClass {
public:
    // Read after the fact by the tests: 1 after one refused field means that one failure gives one
    // box, not several.
    int shown = 0;

protected:
    // Replaces only the last step, the display. The code that decides whether a message is due
    // still runs, and it gets 0 back as the user's answer.
    unsigned Show(const rt::MessageRequest&) override {
        ++shown;
        return 0;
    }
};

// Calls of the fake imported libraries, in order.
std::vector<std::string> g_calls;
// Both pointers are overwritten by each fake INIT. After a module with two imports has run, they
// hold what the second one received.
data::ErrorClass* g_errorsSeen = nullptr;
rt::Settings* g_settingsSeen = nullptr;

// The tag makes every instantiation a function of its own, so two imports can sit in one module's
// list and still be told apart in g_calls.
template <char Tag>
void fakeInit(data::ErrorClass* e, rt::Settings* s) {
    g_calls.push_back(std::string("INIT ") + Tag);
    g_errorsSeen = e;
    g_settingsSeen = s;
}
template <char Tag>
void fakeKill() {
    g_calls.push_back(std::string("KILL ") + Tag);
}

class ModuleProtocol : public testing::Station {
protected:
    // googletest builds a new fixture, and so a new Module, for each test, but the g_ variables
    // outlive it. Without the reset here a test would start with the calls and pointers of the one
    // before.
    void SetUp() override {
        Station::SetUp();
        testFolder() = datos;
        Dictionary_InitManagers();
        g_calls.clear();
        g_errorsSeen = nullptr;
        g_settingsSeen = nullptr;
    }
    void TearDown() override {
        testFolder().clear();
        Station::TearDown();
    }
    // The first text also names the module's INI file, as the first test shows. The middle label
    // in the list matches no declared file, which lets a later test check that the labels on
    // either side of it are still attached. The pairs are INIT and KILL of each import, in calling
    // order.
    Module module{{"pruebamod",
                   "PRUEBAPADRE NOSUCHFILE PRUEBAHIJO",
                   {{fakeInit<'a'>, fakeKill<'a'>}, {fakeInit<'b'>, fakeKill<'b'>}}}};
    CountingErrors mainErrors;
    rt::Settings mainSettings{"Clinora.INI"};
};

TEST_F(ModuleProtocol, LoadBuildsTheModulesOwnObjects) {
    module.Load();
    EXPECT_EQ(&module.errors(), &module.ownErrors());
    EXPECT_EQ(&module.settings(), &module.ownSettings());
    EXPECT_EQ(module.ownSettings().file(), rt::nativePath(".\\pruebamod.INI"));
    EXPECT_TRUE(module.fuzzy().noCase);
    EXPECT_FALSE(module.fuzzy().wordOnly);
    EXPECT_TRUE(module.style().initialised);
    EXPECT_TRUE(upgradeOptionsRegistered());
    EXPECT_EQ(module.files().size(), 3u);
}

TEST_F(ModuleProtocol, InitRunsOnceAndPassesItsArgumentsOnInOrder) {
    module.Load();
    module.INIT(&mainErrors, &mainSettings);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"INIT a", "INIT b"}));
    EXPECT_EQ(&module.errors(), &mainErrors);
    EXPECT_EQ(&module.settings(), &mainSettings);
    EXPECT_EQ(g_errorsSeen, &mainErrors);

    // A second INIT with other objects must change nothing: the imports are not called again, so
    // the count stays at 2, and the module and its listed files keep the first pair.
    CountingErrors other;
    rt::Settings otherSettings{"otro.INI"};
    module.INIT(&other, &otherSettings);
    EXPECT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(&module.errors(), &mainErrors);
    EXPECT_EQ(&module.settings(), &mainSettings);
    EXPECT_EQ(&PRUEBAPADRE.access().Errors(), &mainErrors);
}

TEST_F(ModuleProtocol, NullArgumentsKeepTheOwnObjectsAndArePassedOnAsNull) {
    module.Load();
    // The two arguments are handled separately. The null one leaves the module on its own object,
    // while the other is taken over as usual. The imports see the raw null, not the module's
    // replacement for it.
    module.INIT(nullptr, &mainSettings);
    EXPECT_EQ(&module.errors(), &module.ownErrors());
    EXPECT_EQ(&module.settings(), &mainSettings);
    EXPECT_EQ(g_errorsSeen, nullptr);
    EXPECT_EQ(g_settingsSeen, &mainSettings);
    // The listed managers report through the module's own object then.
    EXPECT_EQ(&PRUEBAPADRE.access().Errors(), &module.ownErrors());
}

TEST_F(ModuleProtocol, KillBeforeInitStillKillsTheImportsOnceAndInitStillRuns) {
    module.Load();
    module.KILL();
    // The repeated call adds no entries, so the list below holds each import once, in the same
    // order as INIT.
    module.KILL();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"KILL a", "KILL b"}));
    module.INIT(&mainErrors, &mainSettings);
    EXPECT_TRUE(module.initDone());
    // Two KILL entries from before plus two INIT entries: an early KILL does not use up the
    // module's one INIT.
    EXPECT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(&module.errors(), &mainErrors);
}

TEST_F(ModuleProtocol, AValidationFailureInAListedFileShowsThroughTheMainErrorObject) {
    module.Load();
    module.INIT(&mainErrors, &mainSettings);
    // Undeclared labels are passed over; the rest are attached.
    EXPECT_EQ(module.skippedFiles(), std::vector<std::string>{"NOSUCHFILE"});
    EXPECT_EQ(&PRUEBAHIJO.access().Errors(), &mainErrors);

    int no = PRUEBAPADRE.def().fieldNumber("TIPO");
    // The text goes straight into the record buffer, so nothing checks it until ValidateField is
    // called with the same field number.
    PRUEBAPADRE.buffer().setText(no, "3");
    EXPECT_NE(PRUEBAPADRE.access().ValidateField(no), data::Level::Benign);
    EXPECT_EQ(mainErrors.shown, 1);
    EXPECT_TRUE(sink.asked.empty());  // nothing went past the main program's object
}

TEST_F(ModuleProtocol, WindowsKeepPositionsInTheModulesFileUntilInit) {
    // The process number keeps test programs that run at the same time from writing to one
    // another's INI file.
    std::string own = "pruebamod-" + std::to_string(::getpid()) + ".INI";
    module.Load();
    // Both settings objects are pointed into the test's folder before any position is saved; a
    // save made earlier would go to the file they were built with.
    module.ownSettings().init(root + "/" + own);
    mainSettings.init(root + "/Clinora.INI");
    module.ownWindow("Prueba_Frm");
    // The name was registered as Prueba_Frm and is looked up in small letters: case does not
    // count. A window nobody registered has no owner.
    EXPECT_EQ(windowOwner("prueba_frm"), &module);
    EXPECT_EQ(windowOwner("Otra_Frm"), nullptr);

    // The store every window manager uses.
    ui::PositionStore* store = ui::setPositionStore(nullptr);
    // setPositionStore returns the store it replaces, so swapping in null is the way to read it.
    // It has to be put back at once, or window managers would be left without one.
    ui::setPositionStore(store);
    ASSERT_NE(store, nullptr);
    store->save("Prueba_Frm", {1, 2, 300, 200});
    EXPECT_TRUE(module.ownSettings().fetchWindow("Prueba_Frm").has_value());

    module.INIT(&mainErrors, &mainSettings);
    // The same store pointer is used on purpose. It picks the settings at each call, so after INIT
    // the save lands in the main program's file without the window being registered again.
    store->save("Prueba_Frm", {5, 6, 310, 210});
    auto p = mainSettings.fetchWindow("Prueba_Frm");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->x, 5);
    ui::Rect r;
    ASSERT_TRUE(store->load("Prueba_Frm", r));
    EXPECT_EQ(r, (ui::Rect{5, 6, 310, 210}));
    // INIT neither moves nor rewrites the old entry: x is still the 1 saved before it.
    EXPECT_EQ(module.ownSettings().fetchWindow("Prueba_Frm")->x, 1);
}

TEST_F(ModuleProtocol, MessageWindowShowsItsGlobals) {
    module.Load();
    GLO.MENSAJE = "Procesando";
    MSG.MENSAJE3 = "línea tres";
    MessageWindow& w = module.messageWindow();
    w.show();
    EXPECT_TRUE(w.isOpen());
    EXPECT_EQ(w.window().control(w.line(1)).value, "Procesando");
    EXPECT_EQ(w.window().control(w.line(3)).value, "línea tres");
    MSG.MENSAJE2 = "otra";
    w.refresh();
    EXPECT_EQ(w.window().control(w.line(2)).value, "otra");
    w.close();
    EXPECT_FALSE(w.isOpen());
}

}  // namespace
}  // namespace clinora::core
