#pragma once
// What a window looks like at one moment, as plain values: the model keeps
// one of these per window and hands copies to the renderer, which may keep
// them on another thread.
#include <cstdint>
#include <string>
#include <vector>

namespace clinora::ui {

enum class ControlType {
    Prompt,     // a label, usually in front of an entry
    String,     // shown text bound to a variable, never edited
    Entry,      // one-line entry with picture (masked when `masked`)
    Text,       // multi-line text
    Check,      // stores trueValue / falseValue
    Option,     // group of radios; value is the chosen radio's value
    Radio,      // one choice of an option group (parent)
    DropList,   // choice among items only
    DropCombo,  // items or free text
    Spin,       // number between min and max by step
    Button,
    List,      // rows and columns
    Sheet,     // holds tabs; `selected` is the shown tab's id
    Tab,       // page of a sheet (parent)
    Group,     // box around controls, with a caption
    Image,     // picture file in `image`
    Region,    // area that takes clicks
    Progress,  // bar from min to max, position in value
    Menu,      // menu or submenu; items are its children
    MenuItem,
    ToolBar,
    ToolItem,
    Line,
    Box,
};

const char* controlTypeName(ControlType t);
// Entries, texts, spins and combos: the controls whose text the user types.
bool takesTyping(ControlType t);
struct ControlState;
// A look-up button, which sits at the end of the field declared before it:
// "...", a caption of a character or two, or a picture without caption.
bool isLookupButton(const ControlState& c);

// Colours are 0x00BBGGRR; -1 is "no colour of its own".
constexpr std::int32_t NoColor = -1;

struct Font {
    std::string name{};
    int size = 0;  // points; 0: the window's
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// Positions and sizes are hints in dialog units; layout is automatic.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// A list column as the list format string in the list's picture describes it
// (list_format.hpp): width in dialog units, alignment, heading and picture,
// and the extra fields each row carries behind the column's value.
struct ListColumn {
    int width = 0;     // dialog units; 0: as wide as it needs
    char align = 'L';  // L, R, C or D (decimal: right)
    std::string heading;
    std::string picture;
    bool colors = false, icon = false, tree = false, style = false, tip = false;
    bool fixed = false;  // "F": stays in place while the list scrolls sideways (the first column)
    // Columns of one "[...]" group share its number (from 1; 0: none) and
    // heading, shown above their own.
    int group = 0;
    std::string groupHeading;
    int fields() const {
        return 1 + (colors ? 4 : 0) + (icon ? 1 : 0) + (tree ? 1 : 0) + (style ? 1 : 0) + (tip ? 1 : 0);
    }
    bool operator==(const ListColumn&) const = default;
};

// A list row's look beside its texts: an icon for the first column, colours,
// and the icons of the columns that show one.
struct RowStyle {
    std::string icon;
    std::int32_t fontColor = -1;
    std::int32_t background = -1;
    // Per shown column (from 0): an icon drawn in place of the cell's text.
    std::vector<std::string> cellIcons{};
    // Per shown column (from 0): the cell's tip, as a list format's "P" field gives a row of a
    // queue list (a browse's rows keep one text per column).
    std::vector<std::string> cellTips{};
    bool operator==(const RowStyle&) const = default;
};

struct ControlState {
    int id = 0;        // unique in its window, declaration order from 1
    std::string name;  // "?SEC:CODUSER", "?Aceptar"
    ControlType type = ControlType::Prompt;
    int parent = 0;  // tab, group, option, sheet or menu that holds it

    std::string text;     // caption
    std::string value;    // what the screen shows: entry text, check/option value,
                          // spin number, progress position
    bool visible = true;  // the control's own flag; see Window::shown() for parents
    bool enabled = true;
    bool readOnly = false;
    bool required = false;  // refused empty when the window completes
    // Shows the required-field mark beside it. Apart from `required`: a
    // field may be marked and still be taken empty.
    bool requiredMark = false;
    bool masked = false;         // typed characters shown as '*'
    bool skip = false;           // Tab passes it by
    bool isDefault = false;      // button pressed by Enter on a plain list
    bool standardClose = false;  // button that closes the window as cancelled
    bool cancels = false;        // button: a click takes none of what was typed (the window's cancel)
    bool flat = false;
    bool selectWhole = false;  // entry: a click into it selects its whole text, as Tab does

    std::int32_t fontColor = NoColor;
    std::int32_t background = NoColor;
    Font font;
    std::string tip;
    std::string statusText;  // the window's status line shows it while the control has the focus
    std::string picture;     // "@s10", "@n-12.2", "@d06", "@p##/##/####p"
    std::string image;       // file of an image, icon of a button
    std::string keyText;     // shown beside a menu item ("[F10]")
    // A string that shows the time of day in this time picture ("@t3"): the
    // view keeps it running itself, as its model may be held in a modal window.
    std::string clock;
    // A string that shows the last notice (ui::Notice): the view keeps it
    // current, as the model cannot show it while it waits in a window it opened.
    bool notice = false;

    std::string trueValue = "1";  // check box
    std::string falseValue = "0";

    std::vector<std::string> items;              // drop list / combo texts
    std::vector<std::string> itemValues;         // what each item stores (empty: its text)
    std::vector<std::string> columns;            // list headings
    std::vector<std::string> columnPictures;     // list without a format: each heading's picture
    std::vector<std::vector<std::string>> rows;  // list rows, one text per column
    std::vector<ListColumn> format;              // list: the picture's format string, parsed
    std::vector<RowStyle> rowStyles;             // list: per row (empty or shorter: plain rows)
    bool popup = false;                          // menu: shown at the pointer while visible, not in the menu bar
    int selected = 0;                            // list/drop row from 1 (0: none); sheet: id of the shown tab
    int sortColumn = 0;           // list: the column its rows are sorted by, from 1, negative descending; 0 none
    bool movableColumns = false;  // list: a heading may be dragged to another place
    bool noTabs = false;          // sheet: its pages without their tabs (another control chooses)
    // List: read a page at a time from a result never counted, so its scroll
    // thumb dragged above or below where it was turns a page rather than
    // moving through the rows already shown.
    bool pagedThumb = false;

    double min = 0, max = 0, step = 1;  // spin and progress

    // An image that only draws the shadow of another control: the lines'
    // colours, innermost first, and how far down the right side starts.
    int shadowOf = 0;
    std::vector<std::int32_t> shadowLines;
    int shadowStart = 0;

    Rect hint;
    // An entry or drop list shown over a cell of a list: the list, and the
    // cell's column from 1 on the list's selected row (0: laid out as usual).
    int overList = 0, overColumn = 0;

    bool operator==(const ControlState&) const = default;
};

enum class WindowKind { Normal, Frame, Progress, Splash };

struct WindowProps {
    std::string procedure;  // window positions are kept under this name
    std::string title;
    WindowKind kind = WindowKind::Normal;
    int owner = 0;  // window this one is modal to (0: none)
    Rect rect;      // hint, or the position restored from settings
    int timer = 0;  // hundredths of a second between timer events; 0 none
    std::string icon;
    Font font;
    std::int32_t background = NoColor;
    int alpha = 255;  // opacity, 0 invisible to 255 opaque
    // Its position and size taken from the settings when it opens and stored
    // when it closes; off for the windows of the modules that keep none.
    bool keepsPosition = true;
    bool operator==(const WindowProps&) const = default;
};

struct WindowState {
    int id = 0;  // process-wide window number
    WindowProps props;
    std::vector<ControlState> controls;  // declaration order
    int focus = 0;                       // control with the focus

    const ControlState* control(int controlId) const;
    const ControlState* control(const std::string& name) const;  // case ignored
    // Visible itself, inside shown parents, and on the sheet's shown tab.
    bool shown(int controlId) const;
};

}  // namespace clinora::ui
