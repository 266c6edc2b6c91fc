#include "platform/data/filemanager.hpp"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <set>
#include <thread>

#include "platform/data/tests/errorclass_fake_sink.hpp"
#include "platform/data/tests/filemanager_fixture.hpp"

extern char** environ;

using namespace clinora;
using namespace clinora::data;
using namespace clinora::data::test;

namespace {

// Runs this test program again as another process, in worker mode.
int runWorker(const std::string& folder, const std::string& job) {
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=ManagerWorker.Run";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("CLINORA_TEST_FOLDER=" + folder);
    env.push_back("CLINORA_WORKER=" + job);
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char* argv[] = {exe.data(), filter.data(), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data())) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<int> numbersOf(Dictionary& d) {
    std::vector<int> out;
    d.cliente.fm->SetKey(0);
    while (!failed(d.cliente.fm->TryNext())) out.push_back(int(std::stoll(d.cliente.text(F::CLI_NUMERO))));
    return out;
}

struct FileManagers : ManagersTest {
    FileManagers() : ManagersTest("fm") {}
    void SetUp() override {
        ASSERT_EQ(d.addRegion("CAR"), Level::Benign);
        ASSERT_EQ(d.addRegion("VAL"), Level::Benign);
        sink.asked.clear();
    }
};

// Another process of the tests: numbers customers or changes one.
TEST(ManagerWorker, Run) {
    const char* job = std::getenv("CLINORA_WORKER");
    if (!job) {
        GTEST_SKIP() << "only run as a worker process";
    }
    Defs defs(dataFolder("worker"));
    ErrorClass errors;
    FakeSink sink;
    Dictionary d(defs, errors);
    std::string j = job;
    if (j.rfind("autoinc:", 0) == 0) {
        int n = std::stoi(j.substr(8));
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(d.addCliente("P" + std::to_string(getpid()) + "-" + std::to_string(i)), Level::Benign);
        }
    } else if (j.rfind("change:", 0) == 0) {
        ASSERT_EQ(d.fetchCliente(j.substr(7)), Level::Benign);
        d.cliente.set(F::CLI_DIAS, "77");
        ASSERT_EQ(d.cliente.fm->Update(), Level::Benign);
    }
}

TEST_F(FileManagers, FieldRulesAtAndBeyondTheirBounds) {
    struct Case {
        int field;
        const char* value;
        bool passes;
        const char* text;  // the message when it fails with messages on
    };
    const Case cases[] = {
        {F::CLI_DIAS, "0", true, ""},
        {F::CLI_DIAS, "365", true, ""},
        {F::CLI_DIAS, "-1", false, "El valor del campo: Días de Vencimiento debe estar entre 0 .. 365."},
        {F::CLI_DIAS, "366", false, "El valor del campo: Días de Vencimiento debe estar entre 0 .. 365."},
        {F::CLI_MONTO, "-10.50", true, ""},
        {F::CLI_MONTO, "999.99", true, ""},
        {F::CLI_MONTO, "-10.51", false, "El valor del campo: Monto debe estar entre -10.50 .. 999.99."},
        {F::CLI_MONTO, "1000", false, "El valor del campo: Monto debe estar entre -10.50 .. 999.99."},
        {F::CLI_TIPO, "3", true, ""},
        {F::CLI_TIPO, "4", false,
         "El valor del campo Tipo de pago debe estar en la lista: 'Tarjeta','Cheque','Deposito','Otros'."},
        {F::CLI_ESTADO, "Inactivo", true, ""},
        {F::CLI_ESTADO, "inactivo", false, "El valor del campo Estado debe estar en la lista: 'Activo','Inactivo'."},
        {F::CLI_ESTADO, "Activ", false, "El valor del campo Estado debe estar en la lista: 'Activo','Inactivo'."},
        {F::CLI_REGION, "VAL", true, ""},
        {F::CLI_REGION, "val", true, ""},  // the region key folds case
        {F::CLI_REGION, "XYZ", false, "El valor del campo Región debe hallarse en el archivo Region."},
        {F::CLI_REGION, "", false, "El valor del campo Región debe hallarse en el archivo Region."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in field " + std::to_string(c.field));
        for (bool messages : {false, true}) {
            d.cliente.fm->PrimeRecord();
            d.cliente.set(c.field, c.value);
            const std::string before = d.cliente.text(c.field);
            sink.asked.clear();
            Level l = messages ? d.cliente.fm->ValidateField(c.field) : d.cliente.fm->TryValidateField(c.field);
            EXPECT_EQ(l, c.passes ? Level::Benign : Level::Notify);
            if (messages && !c.passes) {
                ASSERT_EQ(sink.asked.size(), 1u);
                EXPECT_EQ(sink.asked[0].text, c.text);
            } else {
                EXPECT_TRUE(sink.asked.empty());
            }
            EXPECT_EQ(d.cliente.text(c.field), before) << "a failed rule leaves the buffer";
        }
    }
}

TEST_F(FileManagers, MustExistLeavesTheOtherFileWhereItWas) {
    d.region.buf().clear();
    d.region.set(F::REG_CODIGO, "VAL");
    ASSERT_EQ(d.region.fm->TryFetch(0), Level::Benign);
    std::int64_t pos = d.region.owned.access.position();
    d.region.set(F::REG_NOMBRE, "editado");
    for (const char* value : {"CAR", "XYZ"}) {
        d.cliente.set(F::CLI_REGION, value);
        d.cliente.fm->ValidateField(F::CLI_REGION);
        EXPECT_EQ(d.region.text(F::REG_CODIGO), "VAL");
        EXPECT_EQ(d.region.text(F::REG_NOMBRE), "editado");
        EXPECT_EQ(d.region.owned.access.position(), pos);
    }
}

TEST_F(FileManagers, AliasIsValidatedByTheBaseRulesOnItsOwnRecord) {
    d.cliente.fm->PrimeRecord();
    d.cliente.set(F::CLI_CODIGO, "BASE");
    d.alias.fm->PrimeRecord();
    EXPECT_EQ(d.alias.text(F::CLI_ESTADO), "Activo") << "primed with the base's initial values";
    d.alias.set(F::CLI_DIAS, "400");
    EXPECT_EQ(d.alias.fm->TryValidateField(F::CLI_DIAS), Level::Notify);
    EXPECT_EQ(d.alias.fm->ValidateField(F::CLI_DIAS), Level::Notify);
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].title, "Error de rango");
    d.alias.set(F::CLI_DIAS, "10");
    EXPECT_EQ(d.alias.fm->ValidateRecord(), Level::Benign);
    EXPECT_EQ(d.cliente.text(F::CLI_CODIGO), "BASE") << "the base buffer is untouched";
}

TEST_F(FileManagers, InsertRefusesAnInvalidRecordAndADuplicateKey) {
    ASSERT_EQ(d.addCliente("C1"), Level::Benign);
    d.cliente.fm->PrimeRecord();
    d.cliente.set(F::CLI_CODIGO, "C2");
    d.cliente.set(F::CLI_TIPO, "9");
    EXPECT_EQ(d.cliente.fm->TryInsert(), Level::Notify);
    EXPECT_TRUE(sink.asked.empty());
    d.cliente.set(F::CLI_TIPO, "0");
    d.cliente.set(F::CLI_CODIGO, "c1");  // the code key folds case
    EXPECT_EQ(d.cliente.fm->Insert(), Level::Notify);
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].title, "Error de registro con clave duplicada en Cliente");
    EXPECT_EQ(sink.asked[0].text, "Este registro ya existe. Clave: Por Código");
    d.cliente.fm->CancelAutoInc();
    EXPECT_EQ(Dictionary::count(d.cliente), 1);
}

TEST_F(FileManagers, PrimeNumbersAndHoldsTheRecordUntilInsertOrCancel) {
    ASSERT_EQ(d.addCliente("C1"), Level::Benign);
    ASSERT_EQ(d.cliente.fm->PrimeRecord(), Level::Benign);
    EXPECT_EQ(d.cliente.text(F::CLI_NUMERO), "2");
    EXPECT_EQ(d.cliente.text(F::CLI_REGION), "CAR");
    EXPECT_TRUE(d.cliente.fm->AutoIncHeld());
    EXPECT_EQ(Dictionary::count(d.cliente), 2) << "held by an immediate add";
    EXPECT_EQ(d.cliente.fm->CancelAutoInc(), Level::Benign);
    EXPECT_EQ(Dictionary::count(d.cliente), 1);
    ASSERT_EQ(d.addCliente("C3"), Level::Benign);
    EXPECT_EQ(numbersOf(d), (std::vector<int>{1, 2}));
}

TEST_F(FileManagers, FetchClearsTheBufferWhenNotFoundAndTryFetchIsSilent) {
    ASSERT_EQ(d.addCliente("C1"), Level::Benign);
    d.cliente.set(F::CLI_CODIGO, "NADIE");
    d.cliente.set(F::CLI_DIAS, "5");
    EXPECT_EQ(d.cliente.fm->TryFetch(1), Level::Notify);
    EXPECT_EQ(d.cliente.text(F::CLI_DIAS), "5");
    EXPECT_EQ(d.cliente.fm->Fetch(1), Level::Notify);
    EXPECT_EQ(d.cliente.text(F::CLI_CODIGO), "");
    EXPECT_EQ(d.cliente.text(F::CLI_DIAS), "0");
    EXPECT_TRUE(sink.asked.empty());
    d.cliente.set(F::CLI_CODIGO, "C1");
    EXPECT_EQ(d.cliente.fm->Fetch(1), Level::Benign);
}

TEST_F(FileManagers, KeysAreDeclaredOnTheFirstUseOfEachThread) {
    EXPECT_TRUE(d.nota.fm->Keys().empty());
    EXPECT_FALSE(d.nota.fm->Initialized());
    std::size_t onOtherThread = 99;
    std::thread([&] {
        Dictionary other(defs, errors);
        onOtherThread = other.nota.fm->Keys().size();
        other.nota.fm->UseFile();
        EXPECT_EQ(other.nota.fm->Keys().size(), 1u);
    }).join();
    EXPECT_EQ(onOtherThread, 0u);
    EXPECT_TRUE(d.nota.fm->Keys().empty()) << "another thread's use declares nothing here";
    d.nota.fm->UseFile();
    ASSERT_EQ(d.nota.fm->Keys().size(), 1u);
    EXPECT_EQ(d.nota.fm->Keys()[0].description, "Por Cliente");
}

TEST_F(FileManagers, OpenAndCloseCountUses) {
    EXPECT_EQ(d.nota.fm->Open(), Level::Benign);
    EXPECT_EQ(d.nota.fm->Open(), Level::Benign);
    EXPECT_EQ(d.nota.fm->Close(), Level::Benign);
    EXPECT_TRUE(d.nota.owned.access.isOpen());
    EXPECT_EQ(d.nota.fm->Close(), Level::Benign);
    EXPECT_FALSE(d.nota.owned.access.isOpen());
    EXPECT_EQ(d.nota.fm->OpenCount(), 0);
    // A file its owner opened directly is still open after another's uses.
    ASSERT_EQ(d.nota.owned.access.open(true, 0), 0);
    EXPECT_EQ(d.nota.fm->Open(), Level::Benign);
    EXPECT_EQ(d.nota.fm->Close(), Level::Benign);
    EXPECT_TRUE(d.nota.owned.access.isOpen());
    EXPECT_EQ(d.nota.owned.access.close(), 0);
    EXPECT_EQ(d.nota.fm->Open(), Level::Benign);
    EXPECT_EQ(d.nota.fm->Close(), Level::Benign);
    EXPECT_FALSE(d.nota.owned.access.isOpen());
    // One the manager opened for a use before any Open is its own to close.
    d.nota.fm->UseFile();
    ASSERT_TRUE(d.nota.owned.access.isOpen());
    EXPECT_EQ(d.nota.fm->Open(), Level::Benign);
    EXPECT_EQ(d.nota.fm->Close(), Level::Benign);
    EXPECT_FALSE(d.nota.owned.access.isOpen());
}

TEST_F(FileManagers, ChangeByAnotherProcessIsDetectedOnUpdate) {
    ASSERT_EQ(d.addCliente("C1"), Level::Benign);
    ASSERT_EQ(d.addCliente("C2"), Level::Benign);
    ASSERT_EQ(d.fetchCliente("C1"), Level::Benign);
    // A look-up between the read and the write must not hide the change.
    auto state = d.cliente.fm->SaveFile();
    d.cliente.fm->SetKey(0);
    d.cliente.fm->TryNext();
    d.cliente.fm->TryNext();
    d.cliente.fm->RestoreFile(state);
    ASSERT_EQ(runWorker(folder, "change:C1"), 0);
    d.cliente.set(F::CLI_DIAS, "12");
    EXPECT_EQ(d.cliente.fm->Update(), Level::Notify);
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].title, "Registro modificado");
    EXPECT_EQ(d.cliente.text(F::CLI_DIAS), "77") << "the other station's record was read again";
    d.cliente.set(F::CLI_DIAS, "12");
    EXPECT_EQ(d.cliente.fm->Update(), Level::Benign);
}

TEST_F(FileManagers, AutoNumbersNeverRepeatAcrossThreadsAndProcesses) {
    constexpr int perWorker = 15;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
            Dictionary mine(defs, errors);
            for (int i = 0; i < perWorker; ++i) {
                EXPECT_EQ(mine.addCliente("T" + std::to_string(t) + "-" + std::to_string(i)), Level::Benign);
            }
        });
    int exits[2] = {-1, -1};
    std::thread a([&] { exits[0] = runWorker(folder, "autoinc:" + std::to_string(perWorker)); });
    std::thread b([&] { exits[1] = runWorker(folder, "autoinc:" + std::to_string(perWorker)); });
    for (auto& t : threads) t.join();
    a.join();
    b.join();
    EXPECT_EQ(exits[0], 0);
    EXPECT_EQ(exits[1], 0);
    for (const auto& m : sink.asked) ADD_FAILURE() << m.title << ": " << m.text;
    std::vector<int> numbers = numbersOf(d);
    ASSERT_EQ(numbers.size(), std::size_t(4 * perWorker));
    std::set<int> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(distinct.size(), numbers.size());
    EXPECT_EQ(*distinct.begin(), 1);
    EXPECT_EQ(*distinct.rbegin(), 4 * perWorker);
}

TEST_F(FileManagers, NumberingThatKeepsFailingAsksBeforeTryingAgain) {
    ASSERT_EQ(d.addCliente("C1"), Level::Benign);
    // Every add of the primed record collides on the code key.
    d.cliente.fm->SetPrimer([](Record& r) { r.setText(F::CLI_CODIGO, "C1"); });
    sink.answer(rt::BUTTON_YES);  // three more tries
    sink.answer(rt::BUTTON_NO);
    EXPECT_EQ(d.cliente.fm->PrimeRecord(), Level::Notify);
    ASSERT_EQ(sink.asked.size(), 2u);
    EXPECT_EQ(sink.asked[0].title, "Error de Autoincremento");
    EXPECT_EQ(sink.asked[0].text,
              "Fallaron los intentos de numeración automática de este registro.Error: Cracion de "
              "claves duplicadas. ¿Intento de nuevo?");
    EXPECT_FALSE(d.cliente.fm->AutoIncHeld());
    EXPECT_EQ(Dictionary::count(d.cliente), 1);
}

TEST_F(FileManagers, NumberingGivesUpAfterItsRoundsWithAFinalMessage) {
    ASSERT_EQ(d.addCliente("C1"), Level::Benign);
    d.cliente.fm->SetPrimer([](Record& r) { r.setText(F::CLI_CODIGO, "C1"); });
    for (int i = 0; i < 10; ++i) sink.answer(rt::BUTTON_YES);  // a user who always says yes
    sink.answer(rt::BUTTON_NO);
    EXPECT_EQ(d.cliente.fm->PrimeRecord(), Level::Notify);
    ASSERT_EQ(sink.asked.size(), std::size_t(FileManager::AutoIncRounds));
    EXPECT_EQ(sink.asked.back().title, "Error de Autoincremento");
    EXPECT_EQ(sink.asked.back().text,
              "No fue posible numerar automáticamente este registro después de varios intentos. "
              "Error: Cracion de claves duplicadas. Intente de nuevo más tarde.");
    EXPECT_FALSE(d.cliente.fm->AutoIncHeld());
    EXPECT_EQ(Dictionary::count(d.cliente), 1);
}

TEST_F(FileManagers, AFileThatCannotBeOpenedOrMadeIsReported) {
    struct Case {
        const char* where;  // below the data folder
        bool create;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"NOTA2.TPS", false, "Error de apertura de archivo", "Error: (El archivo no existe) abriendo el archivo Nota."},
        {"no/existe/NOTA2.TPS", true, "Error de creación de archivo",
         "Error: (El path no existe) creando el archivo Nota."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        FileDef def = defs.nota;
        std::string name = physicalFileName(folder, c.where);
        def.nameVariable = [name] { return name; };
        Managed m(def, errors);
        m.fm->Create = c.create;
        sink.asked.clear();
        EXPECT_EQ(m.fm->Open(), Level::Notify);
        EXPECT_EQ(m.fm->OpenCount(), 0);
        ASSERT_EQ(sink.asked.size(), 1u);
        EXPECT_EQ(sink.asked[0].title, c.title);
        EXPECT_EQ(sink.asked[0].text, c.text);
    }
}

}  // namespace
