#pragma once
// A small dictionary of test files on one thread: regions, customers (with an
// auto-numbered key and an alias), orders and order lines, and notes.
//
//   REGION  (REG)  CODIGO                      KEYREG01 unique
//   CLIENTE (CLI)  NUMERO CODIGO REGION DIAS TIPO MONTO ESTADO
//                  KEYCLI01 NUMERO auto-numbered, KEYCLI02 CODIGO unique,
//                  KEYCLI03 REGION+CODIGO duplicates
//   CLIALIAS (ACLI) alias of CLIENTE
//   PEDIDO  (PED)  CLIENTE NUMERO CLINUM       KEYPED01 CLIENTE+NUMERO, KEYPED02 CLINUM
//   LINEA   (LIN)  CLIENTE PEDNUM RENGLON      KEYLIN01 CLIENTE+PEDNUM+RENGLON
//   NOTA    (NOT)  CLIENTE TEXTO               KEYNOT01 CLIENTE duplicates
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/data/filemanager_access.hpp"
#include "platform/data/relationmanager.hpp"
#include "platform/data/tests/errorclass_fake_sink.hpp"

namespace clinora::data::test {

// Per-process data folder (tests run in parallel processes).
inline std::string dataFolder(const std::string& tag) {
    if (const char* d = std::getenv("CLINORA_TEST_FOLDER")) return d;
    static int serial = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("clinora-managers-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

namespace F {
enum { REG_CODIGO = 1, REG_NOMBRE };
enum { CLI_NUMERO = 1, CLI_CODIGO, CLI_REGION, CLI_DIAS, CLI_TIPO, CLI_MONTO, CLI_ESTADO };
enum { PED_CLIENTE = 1, PED_NUMERO, PED_CLINUM };
enum { LIN_CLIENTE = 1, LIN_PEDNUM, LIN_RENGLON };
enum { NOT_CLIENTE = 1, NOT_TEXTO };
}  // namespace F

struct Defs {
    explicit Defs(const std::string& folder) {
        auto named = [&](FileDef& d, const char* file) {
            std::string name = physicalFileName(folder, file);
            d.nameVariable = [name] { return name; };
        };
        region.label = "REGION";
        region.labelText = "Region";
        region.prefix = "REG";
        region.fields = {{"CODIGO", FieldType::CString, 11, 0}, {"NOMBRE", FieldType::CString, 41, 0}};
        region.keys = {{"KEYREG01", "", 0x16, {F::REG_CODIGO}, "Por Código", false}};
        named(region, "REGION.TPS");

        cliente.label = "CLIENTE";
        cliente.labelText = "Cliente";
        cliente.prefix = "CLI";
        cliente.fields = {{"NUMERO", FieldType::Long, 0, 0},     {"CODIGO", FieldType::CString, 11, 0},
                          {"REGION", FieldType::CString, 21, 0}, {"DIAS", FieldType::Long, 0, 0},
                          {"TIPO", FieldType::Byte, 0, 0},       {"MONTO", FieldType::Decimal, 7, 2},
                          {"ESTADO", FieldType::CString, 11, 0}};
        cliente.keys = {{"KEYCLI01", "", 0x10, {F::CLI_NUMERO}, "Por Número", true},
                        {"KEYCLI02", "", 0x06, {F::CLI_CODIGO}, "Por Código", false},
                        {"KEYCLI03", "", 0x07, {F::CLI_REGION, F::CLI_CODIGO}, "Por Región", false}};
        named(cliente, "CLIENTE.TPS");
        alias = aliasOf(cliente, "CLIALIAS", "CliAlias", "ACLI");

        pedido.label = "PEDIDO";
        pedido.labelText = "Pedido";
        pedido.prefix = "PED";
        pedido.fields = {{"CLIENTE", FieldType::CString, 16, 0},
                         {"NUMERO", FieldType::Long, 0, 0},
                         {"CLINUM", FieldType::CString, 9, 0}};
        pedido.keys = {{"KEYPED01", "", 0x16, {F::PED_CLIENTE, F::PED_NUMERO}, "Por Cliente", false},
                       {"KEYPED02", "", 0x07, {F::PED_CLINUM}, "Por Número Cliente", false}};
        named(pedido, "PEDIDO.TPS");

        linea.label = "LINEA";
        linea.labelText = "Linea";
        linea.prefix = "LIN";
        linea.fields = {{"CLIENTE", FieldType::CString, 16, 0},
                        {"PEDNUM", FieldType::Long, 0, 0},
                        {"RENGLON", FieldType::Long, 0, 0}};
        linea.keys = {{"KEYLIN01", "", 0x16, {F::LIN_CLIENTE, F::LIN_PEDNUM, F::LIN_RENGLON}, "Por Pedido", false}};
        named(linea, "LINEA.TPS");

        nota.label = "NOTA";
        nota.labelText = "Nota";
        nota.prefix = "NOT";
        nota.fields = {{"CLIENTE", FieldType::CString, 11, 0}, {"TEXTO", FieldType::CString, 31, 0}};
        nota.keys = {{"KEYNOT01", "", 0x07, {F::NOT_CLIENTE}, "Por Cliente", false}};
        named(nota, "NOTA.TPS");
    }
    FileDef region, cliente, alias, pedido, linea, nota;
};

// A relation manager whose relations a test sets.
class TestRelations : public RelationManager {
public:
    std::function<void(TestRelations&)> declare;

protected:
    void DeferedAddRelations() override {
        if (declare) declare(*this);
    }
};

// One file of one thread: buffer, handle, managers.
struct Managed {
    Managed(const FileDef& def, ErrorClass& errors, FileManager* base = nullptr,
            std::unique_ptr<FileManager> custom = nullptr)
        : owned(def), fm(custom ? std::move(custom) : std::make_unique<FileManager>()) {
        fm->Init(owned.access, def.labelText, &errors, base);
        rm.Init(*fm);
    }
    ~Managed() { rm.Kill(); }
    OwnedRecordFile owned;
    std::unique_ptr<FileManager> fm;
    TestRelations rm;
    Record& buf() { return owned.record; }
    std::string text(int f) { return owned.record.text(f); }
    void set(int f, const std::string& v) { owned.record.setText(f, v); }
};

// The whole dictionary on the calling thread.
struct Dictionary {
    explicit Dictionary(const Defs& d, ErrorClass& e)
        : region(d.region, e),
          cliente(d.cliente, e),
          alias(d.alias, e, cliente.fm.get()),
          pedido(d.pedido, e),
          linea(d.linea, e),
          nota(d.nota, e) {
        alias.rm.SetAlias(cliente.rm);
        cliente.fm->AddRule(FieldRule::inRange(F::CLI_DIAS, "Días de Vencimiento", "0", "365"));
        cliente.fm->AddRule(
            FieldRule::inList(F::CLI_TIPO, "Tipo de pago", "]0[]1[]2[]3[", "'Tarjeta','Cheque','Deposito','Otros'"));
        cliente.fm->AddRule(FieldRule::inRange(F::CLI_MONTO, "Monto", "-10.50", "999.99"));
        cliente.fm->AddRule(FieldRule::inFile(F::CLI_REGION, "Región", *region.fm, 0, F::REG_CODIGO));
        cliente.fm->AddRule(FieldRule::inList(F::CLI_ESTADO, "Estado", "]Activo[]Inactivo[", "'Activo','Inactivo'"));
        cliente.fm->AddInitialValue(F::CLI_ESTADO, "Activo");
        cliente.fm->AddInitialValue(F::CLI_REGION, "CAR");
        // Made (or found) once, before any test races on them.
        for (Managed* m : {&region, &cliente, &pedido, &linea, &nota}) {
            m->owned.access.open(true, 10);
            m->owned.access.close();
        }
    }
    Managed region, cliente, alias, pedido, linea, nota;

    Level addRegion(const std::string& code) {
        region.buf().clear();
        region.set(F::REG_CODIGO, code);
        region.set(F::REG_NOMBRE, "Región " + code);
        return region.fm->Insert();
    }
    Level addCliente(const std::string& code, const std::string& region = "CAR") {
        if (Level l = cliente.fm->PrimeRecord(); failed(l)) return l;
        cliente.set(F::CLI_CODIGO, code);
        cliente.set(F::CLI_REGION, region);
        return cliente.fm->Insert();
    }
    Level addPedido(const std::string& cli, int numero, const std::string& clinum = "") {
        pedido.buf().clear();
        pedido.set(F::PED_CLIENTE, cli);
        pedido.set(F::PED_NUMERO, std::to_string(numero));
        pedido.set(F::PED_CLINUM, clinum);
        return pedido.fm->Insert();
    }
    Level addLinea(const std::string& cli, int ped, int renglon) {
        linea.buf().clear();
        linea.set(F::LIN_CLIENTE, cli);
        linea.set(F::LIN_PEDNUM, std::to_string(ped));
        linea.set(F::LIN_RENGLON, std::to_string(renglon));
        return linea.fm->Insert();
    }
    Level addNota(const std::string& cli) {
        nota.buf().clear();
        nota.set(F::NOT_CLIENTE, cli);
        nota.set(F::NOT_TEXTO, "nota");
        return nota.fm->Insert();
    }
    // Reads a customer by code into the buffer.
    Level fetchCliente(const std::string& code) {
        cliente.buf().clear();
        cliente.set(F::CLI_CODIGO, code);
        return cliente.fm->TryFetch(1);
    }
    // Records of a file, counted through a key.
    static int count(Managed& m, int key = 0) {
        auto state = m.fm->SaveFile();
        int n = 0;
        if (!failed(m.fm->SetKey(key)))
            while (!failed(m.fm->TryNext())) ++n;
        m.fm->RestoreFile(state);
        return n;
    }
};

// A test on a fresh data folder with the dictionary of this thread and a
// sink that answers the boxes.
// A data folder removed when the test is done with it.
struct TempFolder {
    explicit TempFolder(const std::string& tag) : path(dataFolder(tag)) {}
    ~TempFolder() {
        std::error_code ec;
        if (!std::getenv("CLINORA_TEST_FOLDER")) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

struct ManagersTest : ::testing::Test {
    explicit ManagersTest(const std::string& tag) : temp(tag), folder(temp.path), defs(folder), d(defs, errors) {}
    TempFolder temp;  // first made, last gone
    std::string folder;
    Defs defs;
    ErrorClass errors;
    FakeSink sink;
    Dictionary d;
};

// "A:1 B:2": the records of a file in the order of a key, as "field:field".
inline std::string listed(Managed& m, std::initializer_list<int> fields, int key = 0) {
    std::string out;
    m.fm->SetKey(key);
    while (!failed(m.fm->TryNext())) {
        std::string row;
        bool first = true;
        for (int f : fields) {
            row += (first ? "" : ":") + m.text(f);
            first = false;
        }
        out += (out.empty() ? "" : " ") + row;
    }
    return out;
}

}  // namespace clinora::data::test
