#include "reports/framework/defaults.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/dictionary/files/procliml.hpp"
#include "platform/report/definition.hpp"
#include "platform/rt/files.hpp"
#include "platform/rt/hash.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/log.hpp"
#include "reports/bank_reports/bank_reports.hpp"
#include "reports/books/book_defaults.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/frame.hpp"
#include "reports/inventory_reports/inventory_reports.hpp"
#include "reports/medical_reports/medical_reports.hpp"
#include "reports/purchase_reports/purchase_reports.hpp"
#include "reports/sales_reports/commission_format.hpp"
#include "reports/sales_reports/sales_reports.hpp"

namespace clinora::reports {

namespace layout {

report::Object text(double x, double w, std::string t, bool bold, report::Align a) {
    report::Object o;
    o.x = x, o.y = 0.5, o.width = w, o.height = 4, o.text = std::move(t), o.bold = bold, o.align = a;
    return o;
}
report::Object field(double x, double w, std::string name, std::string picture, report::Align a) {
    report::Object o = text(x, w, std::move(name), false, a);
    o.kind = report::ObjectKind::Field;
    o.picture = std::move(picture);
    return o;
}
report::Object expression(double x, double w, std::string expr, std::string picture, report::Align a) {
    report::Object o = field(x, w, std::move(expr), std::move(picture), a);
    o.kind = report::ObjectKind::Expression;
    return o;
}
report::Object line(double y, double x, double width) {
    report::Object o;
    o.kind = report::ObjectKind::Line;
    o.x = x, o.y = y, o.width = width;
    return o;
}
report::Object at(report::Object o, double y) {
    o.y = y;
    return o;
}

report::Object bold(report::Object o) {
    o.bold = true;
    return o;
}

std::vector<Column> statementColumns(const std::string& type, Column last) {
    return {{"Fecha", 27, "CPD:FECEMIS", "@d06"},
            {"Tipo", 26, type},
            {"Número", 28, "NumDoc"},
            {"Débitos", 27, "Debitos", "@n-15.2", true},
            {"Créditos", 27, "Credito", "@n-15.2", true},
            {"Saldo", 27, "Saldo", "@n-15.2", false, true},
            std::move(last)};
}

}  // namespace layout

namespace {

using report::Aggregate;
using report::Align;
using report::Band;
using report::BandKind;
using report::Object;
using report::ObjectKind;

using namespace layout;

// A listing of the parties of one register type.
report::Definition partyListing(const std::string& type, const std::string& title) {
    report::Definition d;
    d.type = type;
    d.name = title;
    d.filter = "PRO:CODIGO <> '..........'";  // the reserved record is never listed
    Object company = field(0, 120, "PAR:NOMBRE");
    company.bold = true;
    Object heading = text(0, 190, title, true, Align::Center);
    heading.y = 6, heading.fontSize = 12, heading.height = 6;
    Object total = text(0, 40, "Total registros:", true);
    total.y = 2.5;
    Object count = field(40, 20, "PRO:CODIGO", "@n6");
    count.y = 2.5;
    count.aggregate = Aggregate::Count;
    d.bands = {
        {BandKind::Title, 14, "", {company, heading}},
        {BandKind::PageHeader,
         7,
         "",
         {text(0, 30, "Código", true), text(32, 80, "Nombre", true), text(114, 30, "RIF", true),
          text(146, 44, "Teléfono", true), line(5.5)}},
        {BandKind::Detail,
         5,
         "",
         {field(0, 30, "PRO:CODIGO"), field(32, 80, "PRO:NOMBRE"), field(114, 30, "PRO:RIF"),
          field(146, 44, "PRO:NUMTEL")}},
        {BandKind::Summary, 8, "", {line(1), total, count}},
        {BandKind::PageFooter, 6, "", {text(0, 190, "Página {PAGINA} de {PAGINAS}", false, Align::Right)}},
    };
    return d;
}

[[maybe_unused]] const bool defaultsRegistered = RegisterReportProcedures({
    {"Clientes", &CLIENTES},
    {"Proveedores", &PROVEEDORES},
});

}  // namespace

void CLIENTES() {
    // The customers with their additional data, statistics, notes, zone and salesperson.
    ReportSetup s = customerMasterSetup();
    s.ranges = {"1"};
    RunReportProcedure(s);
}
void PROVEEDORES() {
    // The suppliers with their statistics and notes.
    ReportSetup s = supplierMasterSetup();
    s.ranges = {"0"};
    RunReportProcedure(s);
}

const std::vector<DefaultDefinition>& defaultDefinitions() {
    static const std::vector<DefaultDefinition> d = [] {
        std::vector<DefaultDefinition> all = {
            {"Clientes.rpt", partyListing("Clientes", "Listado de Clientes")},
            {"Proveedores.rpt", partyListing("Proveedores", "Listado de Proveedores")},
        };
        for (DefaultDefinition& f : formatDefinitions()) all.push_back(std::move(f));
        // The fiscal books, the monthly tax forms and the cash reports.
        for (DefaultDefinition& f : bookDefinitions()) all.push_back(std::move(f));
        // The sales and bank reports' listings and forms.
        for (DefaultDefinition& f : salesReportDefinitions()) all.push_back(std::move(f));
        for (DefaultDefinition& f : bankReportDefinitions()) all.push_back(std::move(f));
        for (DefaultDefinition& f : commissionFormatDefinitions()) all.push_back(std::move(f));
        // The purchasing, payables and medical-services reports.
        for (DefaultDefinition& f : purchaseReportDefinitions()) all.push_back(std::move(f));
        for (DefaultDefinition& f : medicalReportDefinitions()) all.push_back(std::move(f));
        // The inventory reports' listings and label sheets.
        for (DefaultDefinition& f : inventoryReportDefinitions()) all.push_back(std::move(f));
        return all;
    }();
    return d;
}

namespace {

// What this program wrote into a reports folder: each shipped file's text
// as written, by its hash. A file still as written is brought up to the
// definition of a newer program; one the clinic changed in the designer, or
// one written before this record was kept, is left as it is.
constexpr const char* kInstalledRecord = "formatos_de_fabrica.ini";
constexpr const char* kInstalledSection = "Instalados";

}  // namespace

std::string installedHash(std::string_view text) { return rt::fnv1a64Hex(text); }

namespace {

std::optional<std::string> fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int InstallDefaultDefinitions(const std::string& folder) {
    int written = 0;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return 0;
    const std::string record = (std::filesystem::path(folder) / kInstalledRecord).string();
    rt::IniFile installed;
    installed.load(record);
    bool recorded = false;
    for (const DefaultDefinition& d : defaultDefinitions()) {
        const std::string path = (std::filesystem::path(folder) / d.fileName).string();
        const std::string shipped = report::definitionJson(d.definition);
        const std::string hash = installedHash(shipped);
        if (std::filesystem::exists(path, ec)) {
            const std::string as = installed.get(kInstalledSection, d.fileName, "");
            // Written as shipped now: current, or the clinic's since; nothing to write either way.
            if (as == hash) continue;
            const std::optional<std::string> now = fileText(path);
            if (!now) continue;
            if (*now == shipped) {  // the shipped text: known as ours from now on
                installed.set(kInstalledSection, d.fileName, hash);
                recorded = true;
                continue;
            }
            if (as.empty() || installedHash(*now) != as) continue;  // the clinic's, or of unknown origin
        }
        std::string why;
        if (!rt::writeFileAtomically(path, shipped, why)) continue;
        installed.set(kInstalledSection, d.fileName, hash);
        recorded = true;
        ++written;
    }
    if (recorded && !installed.save(record))
        rt::logWarning("reports", "No se pudo grabar " + record + ": " + installed.error());
    return written;
}

}  // namespace clinora::reports
