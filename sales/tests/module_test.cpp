// The module libraries together: the main program's start-up order, the
// modules initialised through others, and the fee-scale module that nobody
// initialises.
#include <gtest/gtest.h>

#include <set>

#include "banks/module.hpp"
#include "batch/module.hpp"
#include "care/module.hpp"
#include "cash/module.hpp"
#include "core/dictionary/dictionary.hpp"
#include "core/startup/startup.hpp"
#include "payables/module.hpp"
#include "platform/rt/ini.hpp"
#include "posting/module.hpp"
#include "purchases/module.hpp"
#include "queries/module.hpp"
#include "receivables/module.hpp"
#include "reports/module.hpp"
#include "sales/module.hpp"
#include "scales/module.hpp"
#include "stock/module.hpp"

namespace clinora {
namespace {

// Exercises the module objects that the accessors share between tests: the files each one lists,
// and whose error and settings objects it uses after INIT or KILL. Since the objects outlive a
// single test, the fixture unloads and reloads them before and after each case, so no init or kill
// state carries over. The tests then make the INIT or KILL calls, through startUp() or one by one,
// and read the result back from initDone(), killDone(), errors() and settings().
std::vector<core::Module*> allModules() {
    return {&sales::salesmod(),      &reports::printmod(), &stock::stockmod(),  &purchases::buymod(),
            &receivables::recvmod(), &payables::paymod(),  &cash::tillmod(),    &banks::bankmod(),
            &care::caremod(),        &queries::lookmod(),  &scales::scalemod(), &batch::batchmod(),
            &posting::postmod()};
}

class Modules : public ::testing::Test {
protected:
    void SetUp() override {
        core::resetLoadForTests();
        for (core::Module* m : allModules()) {
            m->Unload();
            m->Load();
        }
        // The managers come up only after every module is loaded, and TearDown takes them down
        // before it touches the modules.
        core::Dictionary_InitManagers();
    }
    void TearDown() override {
        core::Dictionary_KillManagers();
        core::resetLoadForTests();
        // INIT left the modules on this test's error and settings objects, which die with it.
        for (core::Module* m : allModules()) {
            m->Unload();
            m->Load();
        }
    }
    // The main program's start-up.
    void startUp() {
        core::coremod_INIT(&errors, &settings);
        receivables::recvmod_INIT(&errors, &settings);
        stock::stockmod_INIT(&errors, &settings);
        // salesmod also initialises printmod, lookmod, tillmod and recvmod. recvmod is therefore
        // done before this call, while tillmod and printmod get their own calls later, when they
        // are already done. All calls pass the same two objects, so the result is the same either
        // way.
        sales::salesmod_INIT(&errors, &settings);
        batch::batchmod_INIT(&errors, &settings);
        care::caremod_INIT(&errors, &settings);
        payables::paymod_INIT(&errors, &settings);
        purchases::buymod_INIT(&errors, &settings);
        banks::bankmod_INIT(&errors, &settings);
        cash::tillmod_INIT(&errors, &settings);
        reports::printmod_INIT(&errors, &settings);
    }
    // The tests compare the addresses of these two members, not their contents, to tell whether a
    // module took the shared object or kept its own.
    data::ErrorClass errors;
    rt::Settings settings{"Clinora.INI"};
};

TEST_F(Modules, EveryListHasTheLengthItsModuleGives) {
    const std::pair<core::Module*, std::size_t> sizes[] = {
        {&sales::salesmod(), 98},   {&reports::printmod(), 95},    {&stock::stockmod(), 69},
        {&purchases::buymod(), 82}, {&receivables::recvmod(), 83}, {&payables::paymod(), 77},
        {&cash::tillmod(), 14},     {&banks::bankmod(), 67},       {&care::caremod(), 67},
        {&queries::lookmod(), 74},  {&scales::scalemod(), 56},     {&batch::batchmod(), 55},
        {&posting::postmod(), 55}};
    for (auto [m, n] : sizes) {
        SCOPED_TRACE(m->name());
        EXPECT_EQ(m->files().size(), n);
        // A name listed twice could hide a missing one while size() still matched; the set would
        // then hold fewer than n names.
        std::set<std::string> distinct(m->files().begin(), m->files().end());
        EXPECT_EQ(distinct.size(), n);
    }
    EXPECT_TRUE(banks::bankmod().hasTranslator());
    EXPECT_FALSE(batch::batchmod().hasTranslator());
}

TEST_F(Modules, TheMainStartUpInitialisesEveryModuleButTheFeeScaleOnce) {
    startUp();
    for (core::Module* m : allModules()) {
        SCOPED_TRACE(m->name());
        // postmod stays out as well as scalemod. The flag is the expected value of all three
        // checks, so for these two modules sharing either object is a failure.
        bool shared = m != &scales::scalemod() && m != &posting::postmod();
        EXPECT_EQ(m->initDone(), shared);
        EXPECT_EQ(&m->errors() == &errors, shared);
        EXPECT_EQ(&m->settings() == &settings, shared);
    }
    // lookmod came in through salesmod; buymod's later INIT changed nothing.
    EXPECT_EQ(core::currentSettings(), &settings);
    // The fee-scale module keeps its own objects and file.
    core::Module& scale = scales::scalemod();
    EXPECT_EQ(&scale.errors(), &scale.ownErrors());
    // The shared settings are the current ones by now, yet a window claimed by this module must
    // still keep its position in the module's own settings.
    scale.ownWindow("Baremos_Brw");
    EXPECT_EQ(core::positionSettings("Baremos_Brw"), &scale.ownSettings());
    EXPECT_EQ(scale.ownSettings().file(), rt::nativePath(".\\scalemod.INI"));
}

TEST_F(Modules, SalesInitCarriesItsArgumentsToItsImports) {
    data::ErrorClass other;
    // One null and one real argument, so each can be followed separately into the imported
    // modules.
    sales::salesmod_INIT(nullptr, &settings);
    for (core::Module* m : {&reports::printmod(), &queries::lookmod(), &cash::tillmod(), &receivables::recvmod()}) {
        SCOPED_TRACE(m->name());
        EXPECT_TRUE(m->initDone());
        EXPECT_EQ(&m->errors(), &m->ownErrors());  // the null went on as a null
        EXPECT_EQ(&m->settings(), &settings);
    }
    EXPECT_EQ(core::currentSettings(), &settings);
    // buymod's INIT reaches lookmod too, which is done already.
    purchases::buymod_INIT(&other, nullptr);
    // The first INIT wins: lookmod keeps the errors it had after the sales INIT, while buymod, not
    // reached until now, takes the new object.
    EXPECT_EQ(&queries::lookmod().errors(), &queries::lookmod().ownErrors());
    EXPECT_EQ(&purchases::buymod().errors(), &other);
}

TEST_F(Modules, KillBeforeInitKillsEachLibraryOnceAndLeavesInitToRun) {
    // Both KILLs lead to lookmod, so the second one meets a library that is already killed.
    sales::salesmod_KILL();
    purchases::buymod_KILL();
    for (core::Module* m : {&sales::salesmod(), &reports::printmod(), &queries::lookmod(), &cash::tillmod(),
                            &receivables::recvmod(), &purchases::buymod()})
        EXPECT_TRUE(m->killDone()) << m->name();
    EXPECT_FALSE(stock::stockmod().killDone());
    // An earlier KILL must not block INIT: salesmod ends up on the errors passed here.
    startUp();
    EXPECT_TRUE(queries::lookmod().initDone());
    EXPECT_EQ(&sales::salesmod().errors(), &errors);
}

}  // namespace
}  // namespace clinora
