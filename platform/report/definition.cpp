/*
 * Reads report definitions from JSON and writes them back. loadDefinition hands a file's text to
 * parseDefinition, which goes down through the page, the labels, the bands and their objects into
 * a local Definition. The page has to be read first, because labels, bands and objects are checked
 * against its size. Helpers on the way down carry a "where" prefix and throw
 * std::invalid_argument; parseDefinition turns that into a Spanish message and a false result.
 * saveDefinition goes the other way through definitionJson, which leaves out many object values
 * that equal the reader's default, so a default changed on one side must be changed on the other.
 */
#include "platform/report/definition.hpp"

#include "platform/rt/files.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace clinora::report {

using nlohmann::json;

// These tables give the spelling used in the file, both for reading and writing. They stand in the
// enumerations' own namespace, not in the unnamed one below, because nlohmann finds the generated
// functions by argument-dependent lookup.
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
E enumOf(const json& j, const char* key, E def, const std::vector<E>& all, const std::string& where) {
    // An absent key is not an error and gives def; a key that is present must match exactly, case
    // included.
    if (!j.contains(key)) return def;
    const json& v = j.at(key);
    // Each candidate is turned into its JSON spelling and compared, so the library's conversion
    // from JSON, with its silent fallback, is not used. A new enumerator must be added to the
    // table above and to the caller's list, or files that name it are refused.
    for (E e : all)
        if (json(e) == v) return e;
    throw std::invalid_argument(where + "valor desconocido en \"" + key + "\": " + v.dump());
}

// Values are checked for their kind here, so a definition that is wrong says
// what and where in our words, not the JSON library's.
[[noreturn]] void wrong(const std::string& where, const char* key, const char* what) {
    // The message is put together from the place, the key and the expected kind, as in: en la
    // banda 2, objeto 3: "x" debe ser un número. The exception keeps its own copy of the text, so
    // what may point into a temporary string.
    throw std::invalid_argument(where + "\"" + key + "\" debe ser " + what);
}

double number(const json& j, const char* key, double def, const std::string& where) {
    if (!j.contains(key)) return def;
    const json& v = j.at(key);
    // Integers pass as well as fractions, so 10 and 10.5 are both taken; the text "10" is not.
    if (!v.is_number()) wrong(where, key, "un número");
    return v.get<double>();
}

int whole(const json& j, const char* key, int def, const std::string& where) {
    if (!j.contains(key)) return def;
    const json& v = j.at(key);
    // The range is tested as long long before the value is narrowed to int, so 3000000000 is
    // refused instead of wrapping. A fraction such as 2.0 is refused too, since JSON holds it as a
    // floating-point number.
    if (!v.is_number_integer() || v.get<long long>() < -1000000 || v.get<long long>() > 1000000)
        wrong(where, key, "un número entero");
    return v.get<int>();
}

std::string text(const json& j, const char* key, const std::string& def, const std::string& where) {
    if (!j.contains(key)) return def;
    const json& v = j.at(key);
    if (!v.is_string()) wrong(where, key, "un texto");
    return v.get<std::string>();
}

bool yesNo(const json& j, const char* key, bool def, const std::string& where) {
    if (!j.contains(key)) return def;
    const json& v = j.at(key);
    if (!v.is_boolean()) wrong(where, key, "true o false");
    return v.get<bool>();
}

const json& list(const json& j, const char* key, const std::string& where) {
    // The result is a reference, so an absent key needs an empty array that outlives the call.
    // Otherwise the reference points into j, which must stay alive while the caller loops over it.
    static const json none = json::array();
    if (!j.contains(key)) return none;
    const json& v = j.at(key);
    if (!v.is_array()) wrong(where, key, "una lista");
    return v;
}

const json& object(const json& j, const char* key, const std::string& where) {
    // The key must exist: at() would throw the library's own exception here, so callers test
    // contains() first.
    const json& v = j.at(key);
    if (!v.is_object()) wrong(where, key, "un objeto");
    return v;
}

// Measures far beyond any paper would only make the engine page on forever.
constexpr double kLargestPage = 10000;

// 0x00BBGGRR; "background" may also be -1, no fill.
int colour(const json& j, const char* key, int def, bool none, const std::string& where) {
    if (!j.contains(key)) return def;
    const json& v = j.at(key);
    // With none set the lower bound drops to -1, which lets "no fill" through for a background but
    // not for a drawing colour.
    if (!v.is_number_integer() || v.get<long long>() < (none ? -1 : 0) || v.get<long long>() > 0xFFFFFF)
        wrong(where, key, none ? "un color de 0 a 16777215, o -1" : "un color de 0 a 16777215");
    return v.get<int>();
}

// The quiet zones' keys, in the order left, right, top, bottom.
template <class O>
auto quietZones(O& o) {
    using Slot = std::pair<const char*, decltype(&o.quietLeft)>;
    // Pairs each key with a pointer into o, so reading and writing share one list of keys. For a
    // const object decltype makes them pointers to const, which is why this is a template. The
    // pointers are good only while o lives.
    return std::array<Slot, 4>{{{"quietLeft", &o.quietLeft},
                                {"quietRight", &o.quietRight},
                                {"quietTop", &o.quietTop},
                                {"quietBottom", &o.quietBottom}}};
}

int quietZone(const json& j, const char* key, const std::string& where) {
    // whole() has already refused fractions and texts; what is left to check is the narrower
    // range. An absent key gives 0, the value objectJson leaves out.
    const int v = whole(j, key, 0, where);
    if (v < 0 || v > kMaxQuietZone)
        wrong(where, key, ("un número entero de 0 a " + std::to_string(kMaxQuietZone)).c_str());
    return v;
}

Object objectFrom(const json& j, const Page& page, const std::string& where) {
    if (!j.is_object()) throw std::invalid_argument(where + "no es un objeto");
    Object o;
    o.kind = enumOf(j, "kind", ObjectKind::Text,
                    {ObjectKind::Text, ObjectKind::Field, ObjectKind::Expression, ObjectKind::Image,
                     ObjectKind::Barcode, ObjectKind::Line, ObjectKind::Box},
                    where);
    // Absent measures become 0, so an object without any of them still passes the page checks
    // below.
    o.x = number(j, "x", 0.0, where);
    o.y = number(j, "y", 0.0, where);
    o.width = number(j, "width", 0.0, where);
    o.height = number(j, "height", 0.0, where);
    o.text = text(j, "text", std::string(), where);
    o.picture = text(j, "picture", std::string(), where);
    o.symbology = text(j, "symbology", std::string(), where);
    o.aggregate = enumOf(
        j, "aggregate", Aggregate::None,
        {Aggregate::None, Aggregate::Sum, Aggregate::Count, Aggregate::Min, Aggregate::Max, Aggregate::Average}, where);
    o.font = text(j, "font", std::string(), where);
    o.fontSize = number(j, "fontSize", 0.0, where);
    // A weight as the old layouts give it (400 normal, 700 bold) stands for "bold".
    o.bold = j.contains("weight") && !j.contains("bold") ? whole(j, "weight", 400, where) >= 600
                                                         : yesNo(j, "bold", false, where);
    o.italic = yesNo(j, "italic", false, where);
    o.color = colour(j, "color", 0, false, where);
    o.background = colour(j, "background", -1, true, where);
    o.align = enumOf(j, "align", Align::Left, {Align::Left, Align::Center, Align::Right}, where);
    o.lineWidth = number(j, "lineWidth", 0.2, where);
    o.barcodeText = yesNo(j, "barcodeText", true, where);
    // The limits themselves are allowed: on a page 210 wide, x = 210 passes and x = 210.5 is
    // refused.
    if (o.x < 0 || o.y < 0 || o.x > page.width || o.y > page.height)
        throw std::invalid_argument(where + "está fuera de la página");
    if (o.width < 0 || o.height < 0 || o.width > page.width || o.height > page.height)
        throw std::invalid_argument(where + "mide más que la página o tiene medidas negativas");
    // value points at the member of o that belongs to key, so the assignment fills the object
    // directly.
    for (auto [key, value] : quietZones(o)) *value = quietZone(j, key, where);
    return o;
}

json objectJson(const Object& o) {
    json j{{"kind", o.kind}, {"x", o.x}, {"y", o.y}, {"width", o.width}, {"height", o.height}};
    // From here on a key is written only when its value differs from what objectFrom assumes for
    // an absent one.
    if (!o.text.empty()) j["text"] = o.text;
    if (!o.picture.empty()) j["picture"] = o.picture;
    if (!o.symbology.empty()) j["symbology"] = o.symbology;
    if (o.aggregate != Aggregate::None) j["aggregate"] = o.aggregate;
    if (!o.font.empty()) j["font"] = o.font;
    if (o.fontSize != 0) j["fontSize"] = o.fontSize;
    if (o.bold) j["bold"] = true;
    if (o.italic) j["italic"] = true;
    if (o.color != 0) j["color"] = o.color;
    // A negative background means no fill, which is also the reader's default. 0 is black and must
    // be written.
    if (o.background >= 0) j["background"] = o.background;
    if (o.align != Align::Left) j["align"] = o.align;
    // Other kinds lose their lineWidth on saving and come back with the reader's 0.2.
    if (o.kind == ObjectKind::Line || o.kind == ObjectKind::Box) j["lineWidth"] = o.lineWidth;
    if (!o.barcodeText) j["barcodeText"] = false;
    for (auto [key, value] : quietZones(o))
        if (*value != 0) j[key] = *value;
    return j;
}

// The page's measures (page stands for the defaults until read), checked.
void pageFrom(const json& j, Page& page) {
    const std::string top;
    if (j.contains("page")) {
        const std::string where = "en \"page\": ";
        const json& p = object(j, "page", top);
        // The present value is passed as the default, so a "page" that gives only some measures
        // keeps the rest.
        page.width = number(p, "width", page.width, where);
        page.height = number(p, "height", page.height, where);
        page.left = number(p, "left", page.left, where);
        page.top = number(p, "top", page.top, where);
        page.right = number(p, "right", page.right, where);
        page.bottom = number(p, "bottom", page.bottom, where);
        page.font = text(p, "font", page.font, where);
        page.fontSize = number(p, "fontSize", page.fontSize, where);
    }
    // This and the checks below also run when there is no "page" key. The bound on the page in
    // turn bounds bands, objects and labels, which are compared with it.
    if (page.width > kLargestPage || page.height > kLargestPage)
        throw std::invalid_argument("la página mide más de " + std::to_string(int(kLargestPage)) + " mm");
    if (page.left < 0 || page.top < 0 || page.right < 0 || page.bottom < 0)
        throw std::invalid_argument("la página tiene márgenes negativos");
    // Margins are known not to be negative by now, so this also refuses a width or height of zero
    // or less. Margins that use up the page exactly, 105 + 105 on 210, are refused too.
    if (page.width <= page.left + page.right || page.height <= page.top + page.bottom)
        throw std::invalid_argument("la página no deja espacio para imprimir");
}

// The label sheet's measures, checked against the page.
void labelsFrom(const json& j, const Page& page, Labels& lb) {
    const std::string top;
    if (j.contains("labels")) {
        const std::string where = "en \"labels\": ";
        const json& l = object(j, "labels", top);
        lb.columns = whole(l, "columns", 0, where);
        lb.rows = whole(l, "rows", 0, where);
        lb.width = number(l, "width", 0.0, where);
        lb.height = number(l, "height", 0.0, where);
        lb.gapX = number(l, "gapX", 0.0, where);
        lb.gapY = number(l, "gapY", 0.0, where);
        if (lb.columns < 0 || lb.rows < 0 || lb.width < 0 || lb.height < 0 || lb.gapX < 0 || lb.gapY < 0)
            throw std::invalid_argument("las etiquetas tienen medidas negativas");
        if (lb.width > page.width || lb.gapX > page.width || lb.height > page.height || lb.gapY > page.height)
            throw std::invalid_argument("las etiquetas miden más que la página");
        // There is one gap fewer than there are columns: 3 columns of 60 with gaps of 5 take 3 *
        // 60 + 2 * 5 = 190. That just fits a page of 210 with side margins of 10. Without the test
        // for 0 columns the sum would be one negative gap.
        const double across = lb.columns * lb.width + (lb.columns > 0 ? (lb.columns - 1) * lb.gapX : 0);
        // The small tolerance keeps a sheet that fits exactly from being refused for
        // floating-point rounding.
        if (across > page.width - page.left - page.right + 1e-9)
            throw std::invalid_argument("las etiquetas no caben a lo ancho de la página");
    }
}

// One band of the "bands" list and its objects, checked against the page.
Band bandFrom(const json& b, const Page& page, int bandNo, const std::string& where) {
    Band band;
    band.kind = enumOf(b, "kind", BandKind::Detail,
                       {BandKind::Title, BandKind::PageHeader, BandKind::GroupHeader, BandKind::Detail,
                        BandKind::GroupFooter, BandKind::PageFooter, BandKind::Summary},
                       where);
    band.height = number(b, "height", band.height, where);
    if (band.height < 0) throw std::invalid_argument(where + "tiene altura negativa");
    if (band.height > page.height) throw std::invalid_argument(where + "es más alta que la página");
    band.expression = text(b, "expression", std::string(), where);
    int objectNo = 0;
    // Objects get a prefix of their own with both numbers, counted from 1, instead of adding to
    // the band's.
    for (const json& o : list(b, "objects", where))
        band.objects.push_back(objectFrom(
            o, page, "en la banda " + std::to_string(bandNo) + ", objeto " + std::to_string(++objectNo) + ": "));
    return band;
}

}  // namespace

// Red is the lowest byte: 0x336699 gives red 153, green 102, blue 51. The "no fill" value -1 would
// come out as white (255, 255, 255), so it has to be tested for before the call.
Rgb rgbOf(int color) { return {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF}; }

// The reverse of rgbOf. Each part is cut to its low 8 bits so that it cannot spill into its
// neighbour; 256 becomes 0.
int colorOf(Rgb c) { return (c.red & 0xFF) | (c.green & 0xFF) << 8 | (c.blue & 0xFF) << 16; }

// Gives the first band of the kind in file order, or null when there is none. The pointer goes
// into bands and no longer holds once that vector is changed.
const Band* Definition::band(BandKind kind) const {
    for (const Band& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

// On failure out keeps its old contents and error is set; on success error is left as it was.
bool parseDefinition(const std::string& source, Definition& out, std::string& error) {
    const std::string prefix = "Formato de reporte inválido: ";
    json j;
    try {
        j = json::parse(source);
    } catch (const json::parse_error& e) {
        error = prefix + (source.find_first_not_of(" \t\r\n") == std::string::npos
                              ? std::string("el archivo está vacío")
                              : "el texto no es JSON válido (cerca del carácter " + std::to_string(e.byte) + ")");
        return false;
    } catch (const json::exception&) {
        // A number beyond what a double holds (1e400) is not a syntax error.
        error = prefix + "tiene un número fuera de rango";
        return false;
    }
    try {
        if (!j.is_object()) throw std::invalid_argument("no es un objeto");
        // The key is required, though its list may be empty.
        if (!j.contains("bands")) throw std::invalid_argument("no tiene bandas (\"bands\")");
        const std::string top;
        // Everything is read into d and moved to out only at the end, so a definition refused
        // halfway never reaches the caller.
        Definition d;
        d.type = text(j, "type", std::string(), top);
        d.name = text(j, "name", std::string(), top);
        d.filter = text(j, "filter", std::string(), top);
        d.order = text(j, "order", std::string(), top);
        pageFrom(j, d.page);
        labelsFrom(j, d.page, d.labels);
        int bandNo = 0;
        for (const json& b : list(j, "bands", top)) {
            const std::string where = "en la banda " + std::to_string(++bandNo) + ": ";
            if (!b.is_object()) throw std::invalid_argument(where + "no es un objeto");
            d.bands.push_back(bandFrom(b, d.page, bandNo, where));
        }
        out = std::move(d);
        return true;
    } catch (const std::invalid_argument& e) {
        error = prefix + e.what();
        return false;
    } catch (const json::exception&) {
        error = prefix + "tiene un valor de un tipo que no corresponde";
        return false;
    }
}

std::string definitionJson(const Definition& d) {
    // Started as an array, as objects is below, so that an empty list is written as [] and not as
    // null, which list() would refuse on reading.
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
    // Without labels the key is left out, and labelsFrom then leaves the Labels as they were
    // constructed.
    if (d.labels.on()) {
        const Labels& l = d.labels;
        j["labels"] = {{"columns", l.columns}, {"rows", l.rows}, {"width", l.width},
                       {"height", l.height},   {"gapX", l.gapX}, {"gapY", l.gapY}};
    }
    // nlohmann's default object keeps its keys sorted, so the order in the file is alphabetical
    // whatever the order above.
    return j.dump(2) + "\n";
}

bool loadDefinition(const std::string& path, Definition& out, std::string& error) {
    // Binary mode leaves line endings untouched, so the character position in a syntax message
    // counts the file's real bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "No se puede abrir el reporte " + path;
        return false;
    }
    std::ostringstream s;
    // An empty file makes this insertion set failbit on s; s.str() is then empty and
    // parseDefinition reports the file as empty.
    s << in.rdbuf();
    if (parseDefinition(s.str(), out, error)) return true;
    // The right-hand side is built before the assignment, so the parser's message is kept after
    // the path.
    error = "El reporte " + path + " no se puede leer. " + error;
    return false;
}

bool saveDefinition(const std::string& path, const Definition& d, std::string& error) {
    std::string why;
    // The whole text is built before the call, so the file is not touched until the definition has
    // been turned into JSON.
    if (rt::writeFileAtomically(path, definitionJson(d), why)) return true;
    error = "No se puede grabar el reporte " + path;
    return false;
}

const char* bandKindName(BandKind k) {
    // Indexed by the enumerator's number without a range check, so the names must follow
    // BandKind's numeric order. They repeat the spellings of the JSON table above and must change
    // with it.
    static const char* names[] = {"title",       "pageHeader", "groupHeader", "detail",
                                  "groupFooter", "pageFooter", "summary"};
    return names[int(k)];
}

const char* objectKindName(ObjectKind k) {
    // The same rule holds here for ObjectKind: one name per enumerator, in numeric order, spelled
    // as in its JSON table.
    static const char* names[] = {"text", "field", "expression", "image", "barcode", "line", "box"};
    return names[int(k)];
}

}  // namespace clinora::report
