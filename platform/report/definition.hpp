#pragma once
// A report definition: page, bands and the objects placed on them, with the
// view's filter and order texts. Stored as JSON, one file per report;
// measures are millimetres from the band's top left corner.
#include <string>
#include <vector>

namespace clinora::report {

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, Summary };
enum class ObjectKind { Text, Field, Expression, Image, Barcode, Line, Box };
enum class Align { Left, Center, Right };
// What a field or expression object prints in a group footer or the summary:
// its own value (None) or a total over the rows of the group or the report.
enum class Aggregate { None, Sum, Count, Min, Max, Average };

// The widest quiet zone a bar code takes, in modules.
inline constexpr int kMaxQuietZone = 100;

struct Object {
    ObjectKind kind = ObjectKind::Text;
    double x = 0, y = 0, width = 0, height = 0;
    // Text: the text, where "{PAGINA}" and "{PAGINAS}" become the page
    // number and the page count. Field: the bound name. Expression, bar
    // code: the expression. Image: the file.
    std::string text{};
    std::string picture{};    // display picture of fields and expressions ("@n12.2")
    std::string symbology{};  // bar codes
    Aggregate aggregate = Aggregate::None;
    std::string font{};   // family; empty: the page's
    double fontSize = 0;  // 0: the page's
    bool bold = false, italic = false;
    // Colours as Windows writes them, 0x00BBGGRR, so that values carried
    // over from the old layouts keep their meaning: 0 is black, 0xFF red.
    int color = 0;        // the text
    int background = -1;  // filled behind the object; -1: none
    Align align = Align::Left;
    double lineWidth = 0.2;   // lines and boxes
    bool barcodeText = true;  // bar codes: the text under the bars
    // Bar codes: the quiet zones, in modules (narrow bars). Left and right
    // keep the bars off the edges; top and bottom are kept for the report
    // procedures that ask for them and leave the bars' length alone.
    int quietLeft = 0, quietRight = 0, quietTop = 0, quietBottom = 0;

    bool operator==(const Object&) const = default;
};

// A colour of an object as red, green and blue, 0 to 255 each.
struct Rgb {
    int red = 0, green = 0, blue = 0;
};
Rgb rgbOf(int color);
int colorOf(Rgb rgb);

struct Band {
    BandKind kind = BandKind::Detail;
    double height = 5;
    std::string expression;  // group bands: the break expression
    std::vector<Object> objects;
};

struct Page {
    double width = 210, height = 297;
    double left = 10, top = 10, right = 10, bottom = 10;
    std::string font = "DejaVu Sans";
    double fontSize = 9;
};

// Labels: the detail band printed in cells across and down the page
// instead of one under the other. Off while `columns` is 0.
struct Labels {
    int columns = 0;            // labels across
    int rows = 0;               // labels down a page; 0: as many as fit
    double width = 0;           // a label; 0: the printable width shared by the columns
    double height = 0;          // 0: the detail band's height
    double gapX = 0, gapY = 0;  // between two labels across and down
    bool on() const { return columns > 0; }
};

struct Definition {
    std::string type;  // the report procedure it belongs to
    std::string name;  // shown in the report manager
    std::string filter, order;
    Page page;
    Labels labels;
    std::vector<Band> bands;  // group bands pair up by expression, outermost first

    const Band* band(BandKind kind) const;  // the first of a kind
};

// Reading and writing. load* return false and say why in `error`
// ("Formato de reporte inválido: ...") when the text is not a definition.
bool parseDefinition(const std::string& json, Definition& out, std::string& error);
std::string definitionJson(const Definition& d);
bool loadDefinition(const std::string& path, Definition& out, std::string& error);
bool saveDefinition(const std::string& path, const Definition& d, std::string& error);

const char* bandKindName(BandKind k);
const char* objectKindName(ObjectKind k);

}  // namespace clinora::report
