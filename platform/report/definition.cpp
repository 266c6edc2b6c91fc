#include "platform/report/definition.hpp"

#include "platform/rt/files.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace clinora::report {

using nlohmann::json;

NLOHMANN_JSON_SERIALIZE_ENUM(BandKind, {{BandKind::Title, "title"},
                                        {BandKind::PageHeader, "pageHeader"},
                                        {BandKind::GroupHeader, "groupHeader"},
                                        {BandKind::Detail, "detail"},
                                        {BandKind::GroupFooter, "groupFooter"},
                                        {BandKind::PageFooter, "pageFooter"},
                                        {BandKind::Summary, "summary"}})
NLOHMANN_JSON_SERIALIZE_ENUM(ObjectKind, {{ObjectKind::Text, "text"},
                                          {ObjectKind::Field, "field"},
                                          {ObjectKind::Expression, "expression"},
                                          {ObjectKind::Image, "image"},
                                          {ObjectKind::Barcode, "barcode"},
                                          {ObjectKind::Line, "line"},
                                          {ObjectKind::Box, "box"}})
NLOHMANN_JSON_SERIALIZE_ENUM(Align, {{Align::Left, "left"}, {Align::Center, "center"}, {Align::Right, "right"}})
NLOHMANN_JSON_SERIALIZE_ENUM(Aggregate, {{Aggregate::None, "none"},
                                         {Aggregate::Sum, "sum"},
                                         {Aggregate::Count, "count"},
                                         {Aggregate::Min, "min"},
                                         {Aggregate::Max, "max"},
                                         {Aggregate::Average, "average"}})

namespace {

// Enumerations must name a known value; nlohmann would take the first one.
template <class E>
E enumOf(const json& j, const char* key, E def, const std::vector<E>& all) {
    if (!j.contains(key)) return def;
    const json& v = j.at(key);
    for (E e : all)
        if (json(e) == v) return e;
    throw std::invalid_argument(std::string("valor desconocido en \"") + key + "\": " + v.dump());
}

template <class T>
T get(const json& j, const char* key, T def) {
    return j.contains(key) ? j.at(key).get<T>() : def;
}

Object objectFrom(const json& j) {
    Object o;
    o.kind = enumOf(j, "kind", ObjectKind::Text,
                    {ObjectKind::Text, ObjectKind::Field, ObjectKind::Expression, ObjectKind::Image,
                     ObjectKind::Barcode, ObjectKind::Line, ObjectKind::Box});
    o.x = get(j, "x", 0.0);
    o.y = get(j, "y", 0.0);
    o.width = get(j, "width", 0.0);
    o.height = get(j, "height", 0.0);
    o.text = get(j, "text", std::string());
    o.picture = get(j, "picture", std::string());
    o.symbology = get(j, "symbology", std::string());
    o.aggregate =
        enumOf(j, "aggregate", Aggregate::None,
               {Aggregate::None, Aggregate::Sum, Aggregate::Count, Aggregate::Min, Aggregate::Max, Aggregate::Average});
    o.fontSize = get(j, "fontSize", 0.0);
    o.bold = get(j, "bold", false);
    o.italic = get(j, "italic", false);
    o.align = enumOf(j, "align", Align::Left, {Align::Left, Align::Center, Align::Right});
    o.lineWidth = get(j, "lineWidth", 0.2);
    o.barcodeText = get(j, "barcodeText", true);
    return o;
}

json objectJson(const Object& o) {
    json j{{"kind", o.kind}, {"x", o.x}, {"y", o.y}, {"width", o.width}, {"height", o.height}};
    if (!o.text.empty()) j["text"] = o.text;
    if (!o.picture.empty()) j["picture"] = o.picture;
    if (!o.symbology.empty()) j["symbology"] = o.symbology;
    if (o.aggregate != Aggregate::None) j["aggregate"] = o.aggregate;
    if (o.fontSize != 0) j["fontSize"] = o.fontSize;
    if (o.bold) j["bold"] = true;
    if (o.italic) j["italic"] = true;
    if (o.align != Align::Left) j["align"] = o.align;
    if (o.kind == ObjectKind::Line || o.kind == ObjectKind::Box) j["lineWidth"] = o.lineWidth;
    if (!o.barcodeText) j["barcodeText"] = false;
    return j;
}

}  // namespace

const Band* Definition::band(BandKind kind) const {
    for (const Band& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

bool parseDefinition(const std::string& text, Definition& out, std::string& error) {
    try {
        const json j = json::parse(text);
        if (!j.is_object()) throw std::invalid_argument("no es un objeto");
        Definition d;
        d.type = get(j, "type", std::string());
        d.name = get(j, "name", std::string());
        d.filter = get(j, "filter", std::string());
        d.order = get(j, "order", std::string());
        if (j.contains("page")) {
            const json& p = j.at("page");
            d.page.width = get(p, "width", d.page.width);
            d.page.height = get(p, "height", d.page.height);
            d.page.left = get(p, "left", d.page.left);
            d.page.top = get(p, "top", d.page.top);
            d.page.right = get(p, "right", d.page.right);
            d.page.bottom = get(p, "bottom", d.page.bottom);
            d.page.font = get(p, "font", d.page.font);
            d.page.fontSize = get(p, "fontSize", d.page.fontSize);
        }
        if (d.page.width <= d.page.left + d.page.right || d.page.height <= d.page.top + d.page.bottom)
            throw std::invalid_argument("la página no deja espacio para imprimir");
        if (j.contains("labels")) {
            const json& l = j.at("labels");
            Labels& lb = d.labels;
            lb.columns = get(l, "columns", 0);
            lb.rows = get(l, "rows", 0);
            lb.width = get(l, "width", 0.0);
            lb.height = get(l, "height", 0.0);
            lb.gapX = get(l, "gapX", 0.0);
            lb.gapY = get(l, "gapY", 0.0);
            if (lb.columns < 0 || lb.rows < 0 || lb.width < 0 || lb.height < 0 || lb.gapX < 0 || lb.gapY < 0)
                throw std::invalid_argument("las etiquetas tienen medidas negativas");
            const double across = lb.columns * lb.width + (lb.columns > 0 ? (lb.columns - 1) * lb.gapX : 0);
            if (across > d.page.width - d.page.left - d.page.right + 1e-9)
                throw std::invalid_argument("las etiquetas no caben a lo ancho de la página");
        }
        for (const json& b : get(j, "bands", json::array())) {
            Band band;
            band.kind = enumOf(b, "kind", BandKind::Detail,
                               {BandKind::Title, BandKind::PageHeader, BandKind::GroupHeader, BandKind::Detail,
                                BandKind::GroupFooter, BandKind::PageFooter, BandKind::Summary});
            band.height = get(b, "height", band.height);
            if (band.height < 0) throw std::invalid_argument("una banda tiene altura negativa");
            band.expression = get(b, "expression", std::string());
            for (const json& o : get(b, "objects", json::array())) band.objects.push_back(objectFrom(o));
            d.bands.push_back(std::move(band));
        }
        out = std::move(d);
        return true;
    } catch (const std::exception& e) {
        error = std::string("Formato de reporte inválido: ") + e.what();
        return false;
    }
}

std::string definitionJson(const Definition& d) {
    json bands = json::array();
    for (const Band& b : d.bands) {
        json objects = json::array();
        for (const Object& o : b.objects) objects.push_back(objectJson(o));
        json jb{{"kind", b.kind}, {"height", b.height}, {"objects", objects}};
        if (!b.expression.empty()) jb["expression"] = b.expression;
        bands.push_back(std::move(jb));
    }
    const Page& p = d.page;
    json j{{"type", d.type},
           {"name", d.name},
           {"filter", d.filter},
           {"order", d.order},
           {"page",
            {{"width", p.width},
             {"height", p.height},
             {"left", p.left},
             {"top", p.top},
             {"right", p.right},
             {"bottom", p.bottom},
             {"font", p.font},
             {"fontSize", p.fontSize}}},
           {"bands", bands}};
    if (d.labels.on()) {
        const Labels& l = d.labels;
        j["labels"] = {{"columns", l.columns}, {"rows", l.rows}, {"width", l.width},
                       {"height", l.height},   {"gapX", l.gapX}, {"gapY", l.gapY}};
    }
    return j.dump(2) + "\n";
}

bool loadDefinition(const std::string& path, Definition& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "No se puede abrir el reporte " + path;
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return parseDefinition(s.str(), out, error);
}

bool saveDefinition(const std::string& path, const Definition& d, std::string& error) {
    std::string why;
    if (rt::writeFileAtomically(path, definitionJson(d), why)) return true;
    error = "No se puede grabar el reporte " + path;
    return false;
}

const char* bandKindName(BandKind k) {
    static const char* names[] = {"title",       "pageHeader", "groupHeader", "detail",
                                  "groupFooter", "pageFooter", "summary"};
    return names[int(k)];
}

const char* objectKindName(ObjectKind k) {
    static const char* names[] = {"text", "field", "expression", "image", "barcode", "line", "box"};
    return names[int(k)];
}

}  // namespace clinora::report
