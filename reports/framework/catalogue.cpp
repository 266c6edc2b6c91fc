/*
 * Builds a catalogue as one string of five-cell records, each cell ended by "|". The constructor
 * writes the first record and the chained calls append their sections, so the order of the calls
 * is the order of the text. Field descriptions and pictures come from fieldText(), which tries a
 * fixed table before the field's own definition. storedCatalogue() makes text of the same shape
 * from a tab-separated resource and keeps it per type for later calls.
 */
#include "reports/framework/catalogue.hpp"

#include <QFile>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace clinora::reports {

namespace {

// Descriptions the printed formats show for their fields; any other field
// is described by its label.
const std::map<std::string, FieldText>& knownFields() {
    static const std::map<std::string, FieldText> m = {
        {"CPD:CONTROL", {"Control numeración Automática", "@s19"}},
        {"CPD:TIPREG", {"Tipo de Registro 0 Proveedores 1 Clientes", "@n3"}},
        {"PRO:TIPREG", {"Tipo de Registro 0 Proveedores 1 Clientes", "@n3"}},
        {"PRO:CODIGO", {"Código", "@s25"}},
        {"PRO:NOMBRE", {"Nombre o Razón Social", "@s100"}},
        {"PRO:NUMTEL", {"Teléfonos", "@s40"}},
        {"PAR:NOMBRE", {"Nombre de la Empresa", "@s100"}},
    };
    return m;
}

}  // namespace

std::string defaultPicture(const data::FieldDef& f) {
    using T = data::FieldType;
    switch (f.type) {
    // One character fewer than the size: 20 gives "@s19". The max keeps a width of at least 1.
    case T::CString: return "@s" + std::to_string(std::max(1, f.size - 1));
    case T::String: return "@s" + std::to_string(std::max(1, f.size));
    case T::Byte: return "@n3";
    case T::Short:
    case T::UShort: return "@n-7";
    case T::Long:
    case T::ULong: return "@n-14";
    // The width is the size plus six, so size 9 with 2 places gives "@n-15.2".
    case T::Decimal: return "@n-" + std::to_string(f.size + 6) + "." + std::to_string(f.places);
    case T::Real:
    case T::SReal: return "@n-15.2";
    default: return "";
    }
}

// Fields are numbered from 1, hence the step back by one into the vector. The table is keyed by
// the full label, such as "PRO:CODIGO".
FieldText fieldText(const data::FileDef& def, int field) {
    const std::string label = def.fieldLabel(field);
    const auto& m = knownFields();
    if (auto it = m.find(label); it != m.end()) return it->second;
    return {label, defaultPicture(def.fields[std::size_t(field - 1)])};
}

FieldCatalogue::FieldCatalogue(const std::string& reportType) {
    record("@ProcessedFiles", 1, 0, reportType.substr(0, 32), "");
}

void FieldCatalogue::record(const std::string& text, int kind, int level, const std::string& name,
                            const std::string& picture) {
    text_ += text + "|" + std::to_string(kind) + "|" + std::to_string(level) + "|" + name + "|" + picture + "|";
}

FieldCatalogue& FieldCatalogue::file(const data::FileDef& def, Join kind, int depth, const std::string& description) {
    const int k = kind == Join::Top ? 2 : kind == Join::Lookup ? 3 : 4;
    // A file's level is negative and its fields' level positive: depth 0 writes -1 and then 2,
    // depth 1 writes -2 and then 3.
    record(description, k, -(depth + 1), def.labelText.empty() ? def.label : def.labelText, "");
    for (int no = 1; no <= int(def.fields.size()); ++no) {
        // A group gets no record of its own, but the number still advances, so the later fields
        // keep their own labels.
        if (def.fields[std::size_t(no - 1)].type == data::FieldType::Group) continue;
        const FieldText t = fieldText(def, no);
        record(t.description, 5, depth + 2, def.fieldLabel(no), t.picture);
    }
    return *this;
}

FieldCatalogue& FieldCatalogue::others() {
    record("@Others", 1, 0, " ", "");
    return *this;
}

FieldCatalogue& FieldCatalogue::data(const std::vector<CatalogueItem>& items) {
    record("@Data", 2, -1, " ", "");
    for (const CatalogueItem& i : items) record(i.description, 5, 2, i.name, i.picture);
    return *this;
}

FieldCatalogue& FieldCatalogue::functions(const std::vector<CatalogueItem>& items) {
    record("@Functions", 2, -1, " ", "");
    for (const CatalogueItem& i : items) record(i.description, 5, 2, i.name, i.picture);
    return *this;
}

std::string storedCatalogue(const std::string& reportType) {
    static std::mutex mu;
    static std::map<std::string, std::string> read;  // by type; reports run on threads of their own
    // Held while the resource is read, so two reports asking for the same type at once build its
    // text a single time.
    const std::lock_guard lock(mu);
    if (auto it = read.find(reportType); it != read.end()) return it->second;
    // The empty entry is made before the file is opened, so a type without a resource is
    // remembered as empty and not looked up again.
    std::string& text = read[reportType];
    QFile f(QString::fromStdString(":/catalogues/" + reportType + ".tsv"));
    if (!f.open(QIODevice::ReadOnly)) return text;
    text = FieldCatalogue(reportType).text();
    const QByteArray data = f.readAll();
    for (const QByteArray& line : data.split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        const QList<QByteArray> cells = line.split('\t');
        // A short line is padded with empty cells and cells past the fifth are dropped, which
        // keeps each record at five.
        for (int i = 0; i < 5; ++i) text += (i < cells.size() ? cells[i].toStdString() : std::string()) + "|";
    }
    return text;
}

}  // namespace clinora::reports
