// Every registered report type, opened in the designer: it keeps its
// catalogue as data, each item of it has its text and is bound when the
// designer opens, so that a definition built from the catalogue alone runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/report/designer.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/framework/catalogue.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/tests/framework_fixture.hpp"

namespace clinora::reports {
namespace {

struct Item {
    std::string text, name, picture;
    int kind = 0, level = 0;
};

std::vector<Item> items(const std::string& text) {
    std::vector<std::string> f;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('|', from)) != std::string::npos; from = at + 1)
        f.push_back(text.substr(from, at - from));
    std::vector<Item> out;
    for (std::size_t i = 0; i + 5 <= f.size(); i += 5)
        out.push_back({f[i], f[i + 3], f[i + 4], std::atoi(f[i + 1].c_str()), std::atoi(f[i + 2].c_str())});
    return out;
}

// The name a definition uses, as the evaluator reads it: a function's call
// form without its arguments, and no trailing blank ("NIT ").
std::string boundName(const std::string& name) { return std::string(rt::trim(name.substr(0, name.find('(')))); }

// A call form with its argument placeholders given a value ("ConvBC(Monto)" -> "ConvBC('1')").
std::string callWithValues(const std::string& name) {
    const std::size_t open = name.find('(');
    if (open == std::string::npos) return name + "()";
    const std::string args = name.substr(open + 1, name.rfind(')') - open - 1);
    std::string out = name.substr(0, open) + "(";
    if (!rt::trim(args).empty()) {
        for (std::size_t n = std::count(args.begin(), args.end(), ',') + 1; n; --n) out += n > 1 ? "'1'," : "'1'";
    }
    return out + ")";
}

// One row of nothing: the definition reads the buffers as they stand.
class OneRow final : public report::RecordSource {
public:
    bool open(const std::string&, const std::string&, std::string&) override { return true; }
    bool next() override { return left_-- > 0; }

private:
    int left_ = 1;
};

// What the designer got for a type, checked while the type's names are bound.
struct Opened {
    bool reached = false;
    std::vector<Item> items;
    std::vector<std::string> unbound;  // items nothing binds
    std::string runError;              // the definition of one item per group
    std::size_t pages = 0;
};

// A detail band with the first item of each group: a field, a variable, or a
// function called with a value for each of its arguments.
report::Definition oneOfEachGroup(const std::string& type, const std::vector<Item>& items) {
    report::Definition d;
    d.type = type;
    d.name = "Un elemento de cada grupo";
    report::Band band{report::BandKind::Detail, 5, "", {}};
    bool functions = false, taken = true;
    for (const Item& i : items) {
        if (i.kind != 5) {
            functions = i.text == "@Functions";
            taken = false;
            continue;
        }
        if (taken) continue;
        taken = true;
        report::Object o;
        o.kind = functions ? report::ObjectKind::Expression : report::ObjectKind::Field;
        o.text = functions ? callWithValues(i.name) : i.name;
        o.picture = i.picture;
        o.x = double(band.objects.size() % 5) * 38;
        o.y = double(band.objects.size() / 5) * 5;
        o.width = 36;
        o.height = 4;
        band.height = o.y + 5;
        band.objects.push_back(o);
    }
    d.bands.push_back(band);
    return d;
}

class Catalogues : public testing::ReportStation {
protected:
    Opened design(const std::string& type) {
        Opened o;
        report::Designer previous = report::setDesigner([&](report::DesignRequest& r) {
            o.reached = true;
            o.items = items(r.catalogue);
            const rt::Bindings& b = rt::bindings();
            for (const Item& i : o.items)
                if (i.kind == 5 && !b.find(rt::upper(boundName(i.name)))) o.unbound.push_back(i.name);
            OneRow rows;
            const report::RunResult result = report::process(oneOfEachGroup(type, o.items), rows, b);
            o.runError = result.ok ? "" : result.error;
            o.pages = result.document.pages.size();
            return false;
        });
        report::FRB.ReportFileName = "";
        report::FRB.ReportSearchPath = reportsDir;
        report::FRB.ReportEditAction = 1;
        report::FRB.DesktopThread = 0;
        ui::testing::ScriptDriver windows;  // a window a function opens has no one to answer it and closes
        CallReportType(type);
        report::setDesigner(std::move(previous));
        return o;
    }
};

TEST_F(Catalogues, EveryItemOfEveryTypeHasItsTextAndIsBoundAndOneOfEachGroupRuns) {
    const std::vector<std::string> types = RegisteredReportTypes();
    ASSERT_GE(types.size(), 44u);
    for (const std::string& type : types) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(storedCatalogue(type).empty()) << "has no catalogue file (catalogues/" << type << ".tsv)";
        const Opened o = design(type);
        ASSERT_TRUE(o.reached) << "the designer was not opened";
        ASSERT_FALSE(o.items.empty());
        EXPECT_EQ(o.items[0].text, "@ProcessedFiles");
        EXPECT_EQ(o.items[0].name, type);
        std::string unbound;
        for (const std::string& n : o.unbound) unbound += n + " ";
        EXPECT_EQ(unbound, "") << "listed but not bound";
        for (const Item& i : o.items) {
            // A global listed under its own name may go without a text: the designer shows the name.
            if (i.kind == 5 && i.name.rfind("GLO:", 0) != 0) {
                EXPECT_FALSE(rt::trim(i.text).empty()) << i.name;
            }
            if (i.kind == 5) {
                EXPECT_FALSE(i.picture.empty()) << i.name;
            }
        }
        EXPECT_EQ(o.runError, "");
        EXPECT_EQ(o.pages, 1u);
    }
}

// A section or file record of a catalogue with the number of items under it.
struct Section {
    std::string name;  // the file's name, or the section's text ("@Data")
    int kind, level;
    int items;
    bool operator==(const Section&) const = default;
    friend void PrintTo(const Section& s, std::ostream* os) {
        *os << s.name << "|" << s.kind << "|" << s.level << ": " << s.items;
    }
};

std::vector<Section> sections(const std::vector<Item>& all) {
    std::vector<Section> out;
    for (const Item& i : all) {
        if (i.kind == 5) {
            if (!out.empty()) ++out.back().items;
            continue;
        }
        out.push_back({i.text.rfind('@', 0) == 0 ? i.text : i.name, i.kind, i.level, 0});
    }
    return out;
}

// Every catalogue is whole records of five fields, and each item stands one
// level below the file or section it follows.
TEST_F(Catalogues, EveryCatalogueIsWholeRecordsWithItsItemsOneLevelBelowTheirFile) {
    for (const std::string& type : RegisteredReportTypes()) {
        SCOPED_TRACE(type);
        const std::string text = storedCatalogue(type);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '|');
        const std::vector<Item> all = items(text);
        EXPECT_EQ(std::size_t(std::count(text.begin(), text.end(), '|')), all.size() * 5);
        int level = 0;
        for (const Item& i : all) {
            if (i.kind != 5) {
                level = i.level;
                continue;
            }
            EXPECT_EQ(i.level, 1 - level) << i.name;
        }
    }
}

// The catalogues whose records the reports count: their files and sections in
// order, each with its items, and the records in all (the invoice format's
// lists the providers' file in the view and again under "@Others").
TEST_F(Catalogues, TheCountedCataloguesListTheirFilesAndItemsInOrder) {
    const struct {
        const char* type;
        std::size_t records;
        std::vector<Section> sections;
    } cases[] = {
        {"Ventas",
         555,
         {{"@ProcessedFiles", 1, 0, 0},
          {"CpdocuML", 2, -1, 177},
          {"ProCliML", 3, -2, 53},
          {"Zonas", 3, -3, 4},
          {"Vendedores", 3, -3, 22},
          {"@Others", 1, 0, 0},
          {"ParameML", 2, -1, 56},
          {"ClientesAmpliada", 2, -1, 11},
          {"CpdocuAux", 2, -1, 1},
          {"Bancos", 2, -1, 22},
          {"TiposTar", 2, -1, 5},
          {"Vendedores", 2, -1, 22},
          {"DetMovML", 2, -1, 68},
          {"InventML", 2, -1, 18},
          {"Almacen", 2, -1, 5},
          {"@Data", 2, -1, 51},
          {"@Functions", 2, -1, 23}}},
        {"Movimientos_Clientes",
         411,
         {{"@ProcessedFiles", 1, 0, 0},
          {"CpdocuML", 2, -1, 177},
          {"ConceptosRet", 3, -2, 2},
          {"TiposTar", 3, -2, 6},
          {"Bancos", 3, -2, 20},
          {"ProCliML", 3, -2, 55},
          {"Zonas", 3, -3, 4},
          {"@Others", 1, 0, 0},
          {"ParameML", 2, -1, 43},
          {"ClientesAmpliada", 2, -1, 11},
          {"CpdocuAux", 2, -1, 1},
          {"Vendedores", 2, -1, 22},
          {"@Data", 2, -1, 41},
          {"@Functions", 2, -1, 15}}},
        {"Libros_Compras",
         335,
         {{"@ProcessedFiles", 1, 0, 0},
          {"CpdocuML", 2, -1, 177},
          {"ProCliML", 3, -2, 54},
          {"@Others", 1, 0, 0},
          {"ParameML", 2, -1, 45},
          {"CpdocuAux", 2, -1, 1},
          {"Almacen", 2, -1, 5},
          {"@Data", 2, -1, 32},
          {"@Functions", 2, -1, 12}}},
        {"Formatos_Factura",
         808,
         {{"@ProcessedFiles", 1, 0, 0},    {"TEMPCPDOCU", 2, -1, 177}, {"Observaciones", 3, -2, 10},
          {"ProCliML", 3, -2, 56},         {"Zonas", 3, -3, 4},        {"DetMovML", 4, -2, 63},
          {"Servidores", 3, -3, 11},       {"Ampliada", 4, -3, 10},    {"InventML", 3, -3, 65},
          {"DepartML", 3, -4, 3},          {"@Others", 1, 0, 0},       {"ParameML", 2, -1, 54},
          {"ClientesAmpliada", 2, -1, 11}, {"CpdocuAux", 2, -1, 1},    {"Bancos", 2, -1, 2},
          {"Vendedores", 2, -1, 22},       {"CpdocuML", 2, -1, 177},   {"Servidores", 2, -1, 11},
          {"VehODCH", 2, -1, 13},          {"@Data", 2, -1, 91},       {"@Functions", 2, -1, 6}}},
        {"Formatos_EtiquetasCompras",
         421,
         {{"@ProcessedFiles", 1, 0, 0},
          {"DetMovML", 2, -1, 93},
          {"@Others", 1, 0, 0},
          {"ParameML", 2, -1, 54},
          {"InventML", 2, -1, 81},
          {"CpdocuML", 2, -1, 177},
          {"@Data", 2, -1, 7},
          {"@Functions", 2, -1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::vector<Item> all = items(storedCatalogue(c.type));
        EXPECT_EQ(all.size(), c.records);
        EXPECT_EQ(sections(all), c.sections);
    }
}

// The invoice format offers exactly its own six functions, in their order.
TEST(InvoiceCatalogue, ListsItsSixFunctions) {
    const std::vector<Item> all = items(storedCatalogue("Formatos_Factura"));
    auto at = std::find_if(all.begin(), all.end(), [](const Item& i) { return i.text == "@Functions"; });
    ASSERT_NE(at, all.end());
    std::vector<std::string> names;
    for (++at; at != all.end(); ++at) names.push_back(at->name);
    EXPECT_EQ(names, (std::vector<std::string>{"MontoEscrito(STRING)", "Rellenar(STRING)", "SVenFec()",
                                               "AtributoxProducto(STRING)", "Usuario()", "ConvBC(Monto)"}));
}

}  // namespace
}  // namespace clinora::reports
