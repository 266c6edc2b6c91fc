// The spreadsheet object model on the suite's spreadsheet: workbooks, sheets,
// the selection and the active cell, formats, page set-up and charts.
#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/Rectangle.hpp>
#include <com/sun/star/chart/ChartDataCaption.hpp>
#include <com/sun/star/chart/ChartDataRowSource.hpp>
#include <com/sun/star/chart/ChartLegendPosition.hpp>
#include <com/sun/star/chart/X3DDisplay.hpp>
#include <com/sun/star/chart/XAxisXSupplier.hpp>
#include <com/sun/star/chart/XAxisYSupplier.hpp>
#include <com/sun/star/chart/XAxisZSupplier.hpp>
#include <com/sun/star/chart/XChartDataArray.hpp>
#include <com/sun/star/chart/XChartDocument.hpp>
#include <com/sun/star/chart/XDiagram.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XEmbeddedObjectSupplier.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/drawing/LineStyle.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellInsertMode.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XDatabaseRange.hpp>
#include <com/sun/star/sheet/XDatabaseRanges.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/CellVertJustify2.hpp>
#include <com/sun/star/table/TableBorder.hpp>
#include <com/sun/star/table/XAutoFormattable.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableChart.hpp>
#include <com/sun/star/table/XTableCharts.hpp>
#include <com/sun/star/table/XTableChartsSupplier.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/util/XReplaceDescriptor.hpp>
#include <com/sun/star/util/XReplaceable.hpp>
#include <com/sun/star/view/XPrintable.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "platform/suite/uno_common.hpp"

namespace clinora::suite::uno {

namespace {

using css::table::CellRangeAddress;
constexpr sal_Int32 kLastRow = 1048575, kLastCol = 16383;

// "B" -> 1; -1 when not letters.
sal_Int32 columnOf(std::string_view letters) {
    sal_Int32 c = 0;
    if (letters.empty()) return -1;
    for (char ch : letters) {
        if (!std::isalpha(static_cast<unsigned char>(ch))) return -1;
        c = c * 26 + (std::toupper(static_cast<unsigned char>(ch)) - 'A' + 1);
    }
    return c - 1;
}

std::string lowerOf(std::string s) {
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Excel's horizontal alignment constants and the suite's.
css::table::CellHoriJustify hori(int v) {
    switch (v) {
    case 2:
    case -4131: return css::table::CellHoriJustify_LEFT;
    case 3:
    case 7:
    case -4108: return css::table::CellHoriJustify_CENTER;
    case 4:
    case -4152: return css::table::CellHoriJustify_RIGHT;
    case 5: return css::table::CellHoriJustify_REPEAT;
    case 6:
    case -4130: return css::table::CellHoriJustify_BLOCK;
    default: return css::table::CellHoriJustify_STANDARD;
    }
}
int horiBack(css::table::CellHoriJustify j) {
    switch (j) {
    case css::table::CellHoriJustify_LEFT: return -4131;
    case css::table::CellHoriJustify_CENTER: return -4108;
    case css::table::CellHoriJustify_RIGHT: return -4152;
    case css::table::CellHoriJustify_REPEAT: return 5;
    case css::table::CellHoriJustify_BLOCK: return -4130;
    default: return 1;
    }
}
sal_Int32 vert(int v) {
    switch (v) {
    case 1:
    case -4160: return css::table::CellVertJustify2::TOP;
    case 2:
    case -4108: return css::table::CellVertJustify2::CENTER;
    case 3:
    case -4107: return css::table::CellVertJustify2::BOTTOM;
    case 4:
    case -4130: return css::table::CellVertJustify2::BLOCK;
    default: return css::table::CellVertJustify2::STANDARD;
    }
}
int vertBack(sal_Int32 v) {
    switch (v) {
    case css::table::CellVertJustify2::TOP: return -4160;
    case css::table::CellVertJustify2::CENTER: return -4108;
    case css::table::CellVertJustify2::BLOCK: return -4130;
    default: return -4107;
    }
}

// Column widths are in characters of the standard font, as the automation
// counts them: 7 pixels each and 5 of margin, at 96 pixels an inch.
sal_Int32 widthOf(double chars) { return sal_Int32(std::lround((chars * 7 + 5) * 2540.0 / 96)); }
double charsOf(sal_Int32 width) { return std::max(0.0, (width * 96.0 / 2540 - 5) / 7); }
sal_Int32 fromPoints(double pt) { return sal_Int32(std::lround(pt * 2540.0 / 72)); }
double toPoints(sal_Int32 v) { return v * 72.0 / 2540; }

// Formulas as the API reads them: arguments apart by ";".
std::string apiFormula(const std::string& f) {
    std::string out;
    bool quoted = false;
    for (char ch : f) {
        if (ch == '"') quoted = !quoted;
        out += !quoted && ch == ',' ? ';' : ch;
    }
    return out;
}

class Calc final : public Evaluator {
public:
    using Evaluator::Evaluator;
    void closeAll() override {
        for (auto& d : docs_) close(d);
        docs_.clear();
    }

protected:
    std::optional<std::string> app(Call& c) override;

private:
    struct Selection {
        enum class Kind { Cells, ChartArea, PlotArea, Legend } kind = Kind::Cells;
        CellRangeAddress range{};
    };

    Reference<css::lang::XComponent> doc() const { return docs_.empty() ? nullptr : docs_.back(); }
    Reference<css::sheet::XSpreadsheets> sheets() const {
        Reference<css::sheet::XSpreadsheetDocument> d(doc(), UNO_QUERY_THROW);
        return d->getSheets();
    }
    Reference<css::container::XIndexAccess> sheetList() const { return {sheets(), UNO_QUERY_THROW}; }
    Reference<css::sheet::XSpreadsheet> sheet(sal_Int32 i) const {
        return {sheetList()->getByIndex(i), UNO_QUERY_THROW};
    }
    Reference<css::sheet::XSpreadsheet> active() const { return sheet(sheet_); }
    Reference<css::table::XCellRange> rangeAt(const CellRangeAddress& a) const {
        return sheet(a.Sheet)->getCellRangeByPosition(a.StartColumn, a.StartRow, a.EndColumn, a.EndRow);
    }

    void newWorkbook(const std::string& url, bool asTemplate, const std::string& password = {}) {
        Reference<css::lang::XComponent> d = load(url, asTemplate, password);
        if (!d.is()) throw css::uno::RuntimeException(ou("no se abrió"));
        docs_.push_back(d);
        sheet_ = 0;
        chart_.clear();
        selectCells({0, 0, 0, 0, 0});
    }
    void selectCells(const CellRangeAddress& a) {
        sel_.kind = Selection::Kind::Cells;
        sel_.range = a;
        activeRow_ = a.StartRow;
        activeCol_ = a.StartColumn;
        sheet_ = a.Sheet;
    }

    // The cells a target member names on the active sheet.
    std::optional<CellRangeAddress> target(const Member& m) const;
    std::optional<CellRangeAddress> byName(const std::string& name, sal_Int16 onSheet) const;
    std::optional<std::string> cells(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> chart(Call& c);
    std::optional<std::string> pageSetup(Call& c, const std::string& what);

    sal_Int32 formatKey(const std::string& format);
    std::string sheetName(sal_Int32 i) const {
        return str(Reference<css::container::XNamed>(sheet(i), UNO_QUERY_THROW)->getName());
    }
    sal_Int32 sheetIndex(const Arg& a) const {
        if (a.kind == Arg::Kind::Text) {
            for (sal_Int32 i = 0; i < sheetList()->getCount(); ++i)
                if (lowerOf(sheetName(i)) == lowerOf(a.text)) return i;
            return -1;
        }
        const sal_Int32 i = sal_Int32(a.asNumber()) - 1;
        return i >= 0 && i < sheetList()->getCount() ? i : -1;
    }

    Reference<css::chart::XChartDocument> chartDoc() const;
    Reference<css::uno::XInterface> chartPart() const;

    std::vector<Reference<css::lang::XComponent>> docs_;
    sal_Int16 sheet_ = 0;
    Selection sel_;
    sal_Int32 activeRow_ = 0, activeCol_ = 0;
    std::string chart_;  // the active chart's name
    sal_Int16 chartSheet_ = 0;
    std::map<std::string, std::string> chartState_;
    std::optional<CellRangeAddress> copied_;
    bool cut_ = false;
};

std::optional<CellRangeAddress> Calc::byName(const std::string& name, sal_Int16 onSheet) const {
    std::string n;
    for (char ch : name)
        if (ch != '$') n += ch;
    // Whole columns ("B" or "B:D") and whole rows ("3:5").
    const std::size_t colon = n.find(':');
    const std::string a = n.substr(0, colon), b = colon == std::string::npos ? a : n.substr(colon + 1);
    if (columnOf(a) >= 0 && columnOf(b) >= 0) return CellRangeAddress{onSheet, columnOf(a), 0, columnOf(b), kLastRow};
    auto allDigits = [](const std::string& s) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    };
    if (colon != std::string::npos && allDigits(a) && allDigits(b))
        return CellRangeAddress{onSheet, 0, std::stoi(a) - 1, kLastCol, std::stoi(b) - 1};
    try {
        Reference<css::table::XCellRange> r = sheet(onSheet)->getCellRangeByName(ou(n));
        Reference<css::sheet::XCellRangeAddressable> addr(r, UNO_QUERY_THROW);
        return addr->getRangeAddress();
    } catch (const css::uno::RuntimeException&) {
        throw;
    } catch (const css::uno::Exception&) {
        return std::nullopt;
    }
}

std::optional<CellRangeAddress> Calc::target(const Member& m) const {
    const auto& a = m.args;
    auto arg = [&](std::size_t i) -> const Arg& {
        static const Arg none;
        return i < a.size() ? a[i] : none;
    };
    if (m.lower == "selection") {
        if (sel_.kind != Selection::Kind::Cells) return std::nullopt;
        return sel_.range;
    }
    if (m.lower == "activecell") return CellRangeAddress{sheet_, activeCol_, activeRow_, activeCol_, activeRow_};
    if (m.lower == "range") {
        if (arg(0).kind != Arg::Kind::Text) return std::nullopt;
        auto r = byName(arg(0).text, sheet_);
        if (r && arg(1).kind == Arg::Kind::Text) {
            auto r2 = byName(arg(1).text, sheet_);
            if (!r2) return std::nullopt;
            r->EndColumn = std::max(r->EndColumn, r2->EndColumn);
            r->EndRow = std::max(r->EndRow, r2->EndRow);
        }
        return r;
    }
    if (m.lower == "cells") {
        if (a.empty()) return CellRangeAddress{sheet_, 0, 0, kLastCol, kLastRow};
        const sal_Int32 row = sal_Int32(arg(0).asNumber()) - 1;
        const sal_Int32 col = arg(1).kind == Arg::Kind::Text ? columnOf(arg(1).text) : sal_Int32(arg(1).asNumber()) - 1;
        if (row < 0 || col < 0) return std::nullopt;
        return CellRangeAddress{sheet_, col, row, col, row};
    }
    if (m.lower == "rows") {
        if (a.empty()) return CellRangeAddress{sheet_, 0, 0, kLastCol, kLastRow};
        if (arg(0).kind == Arg::Kind::Text)
            return byName(arg(0).text.find(':') == std::string::npos ? arg(0).text + ":" + arg(0).text : arg(0).text,
                          sheet_);
        const sal_Int32 row = sal_Int32(arg(0).asNumber()) - 1;
        if (row < 0) return std::nullopt;
        return CellRangeAddress{sheet_, 0, row, kLastCol, row};
    }
    if (m.lower == "columns") {
        if (a.empty()) return CellRangeAddress{sheet_, 0, 0, kLastCol, kLastRow};
        if (arg(0).kind == Arg::Kind::Text) return byName(arg(0).text, sheet_);
        const sal_Int32 col = sal_Int32(arg(0).asNumber()) - 1;
        if (col < 0) return std::nullopt;
        return CellRangeAddress{sheet_, col, 0, col, kLastRow};
    }
    return std::nullopt;
}

namespace {
// The other spreadsheet program reads a year of three "y" as four digits;
// this suite would show two and a letter.
std::string yearsAsFourDigits(const std::string& format) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '"') quoted = !quoted;
        std::size_t run = 1;
        if (!quoted && (c == 'y' || c == 'Y'))
            while (i + run < format.size() && format[i + run] == c) ++run;
        out.append(!quoted && run == 3 ? std::string(4, c) : format.substr(i, run));
        i += run;
    }
    return out;
}
}  // namespace

sal_Int32 Calc::formatKey(const std::string& format0) {
    const std::string format = yearsAsFourDigits(format0);
    Reference<css::util::XNumberFormatsSupplier> sup(doc(), UNO_QUERY_THROW);
    Reference<css::util::XNumberFormats> formats = sup->getNumberFormats();
    css::lang::Locale locale;
    locale.Language = ou("en");
    locale.Country = ou("US");
    sal_Int32 key = formats->queryKey(ou(format), locale, false);
    if (key < 0) key = formats->addNew(ou(format), locale);
    return key;
}

std::optional<std::string> Calc::cells(Call& c, const CellRangeAddress& a, std::size_t from) {
    const std::string shape = shapeOf(c.m, from);
    Reference<css::table::XCellRange> range = rangeAt(a);
    const std::string& v = c.value;
    auto cellAt = [&](sal_Int32 col, sal_Int32 row) { return sheet(a.Sheet)->getCellByPosition(col, row); };

    if (shape == "select" || shape == "activate") {
        selectCells(a);
        return std::string("-1");
    }
    if (shape == "value" || shape == "formular1c1" || shape == "formula" || shape == "text" || shape == "value2") {
        Reference<css::table::XCell> cell = cellAt(a.StartColumn, a.StartRow);
        if (c.set()) {
            // Every cell of the range takes the value, as a typed entry would.
            for (sal_Int32 row = a.StartRow; row <= a.EndRow && row <= a.StartRow + 10000; ++row)
                for (sal_Int32 col = a.StartColumn; col <= a.EndColumn && col <= a.StartColumn + 1000; ++col) {
                    Reference<css::table::XCell> x = cellAt(col, row);
                    char* end = nullptr;
                    const double d = std::strtod(v.c_str(), &end);
                    if (!v.empty() && v[0] == '=')
                        x->setFormula(ou(apiFormula(v)));
                    else if (!v.empty() && end && *end == '\0' && !std::isspace(static_cast<unsigned char>(v[0])))
                        x->setValue(d);
                    else if (!v.empty() && v[0] == '\'')
                        // A leading apostrophe keeps what follows as text, as typed into a sheet.
                        Reference<css::text::XText>(x, UNO_QUERY_THROW)->setString(ou(v.substr(1)));
                    else
                        x->setFormula(ou(v));
                }
            return std::string();
        }
        if (shape == "formula" || shape == "formular1c1") {
            const std::string f = str(cell->getFormula());
            return f;
        }
        const std::string shown = str(Reference<css::text::XText>(cell, UNO_QUERY_THROW)->getString());
        if (cell->getType() == css::table::CellContentType_TEXT) return shown;
        if (cell->getType() == css::table::CellContentType_FORMULA) {
            // A formula answers what it computes: its text, or its number unformatted.
            sal_Int32 result = 0;
            getProp(cell, "FormulaResultType2") >>= result;
            if (result == css::sheet::FormulaResult::STRING) return shown;
            if (result == css::sheet::FormulaResult::ERROR) return shown;
        }
        if (cell->getType() == css::table::CellContentType_EMPTY) return std::string();
        return numberText(cell->getValue());
    }
    if (shape.rfind("font.", 0) == 0) {
        const std::string what = shape.substr(5);
        if (what == "name") {
            if (c.set())
                setProp(range, "CharFontName", ou(v));
            else
                return anyText(getProp(range, "CharFontName"));
        } else if (what == "size") {
            if (c.set())
                setProp(range, "CharHeight", float(numberOf(v)));
            else
                return anyText(getProp(range, "CharHeight"));
        } else if (what == "bold") {
            if (c.set())
                setProp(range, "CharWeight", isOn(v) ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL);
            else {
                float w = 0;
                getProp(range, "CharWeight") >>= w;
                return flagText(w > css::awt::FontWeight::NORMAL);
            }
        } else if (what == "italic") {
            if (c.set())
                setProp(range, "CharPosture", isOn(v) ? css::awt::FontSlant_ITALIC : css::awt::FontSlant_NONE);
            else {
                css::awt::FontSlant s = css::awt::FontSlant_NONE;
                getProp(range, "CharPosture") >>= s;
                return flagText(s != css::awt::FontSlant_NONE);
            }
        } else if (what == "underline") {
            // 2 single, 4 single accounting; -4142 none; a flag turns it on or off.
            if (c.set()) {
                const int u = int(numberOf(v));
                setProp(range, "CharUnderline",
                        sal_Int16(u == 0 || u == -4142 ? css::awt::FontUnderline::NONE
                                  : u == -4119         ? css::awt::FontUnderline::DOUBLE
                                                       : css::awt::FontUnderline::SINGLE));
            } else {
                sal_Int16 u = 0;
                getProp(range, "CharUnderline") >>= u;
                return std::string(u == 0 ? "-4142" : u == css::awt::FontUnderline::DOUBLE ? "-4119" : "2");
            }
        } else if (what == "colorindex" || what == "color") {
            if (c.set()) {
                const double n = numberOf(v);
                sal_Int32 rgb = what == "color" ? sal_Int32(n) : paletteColour(int(n));
                if (what == "color") rgb = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
                setProp(range, "CharColor", rgb);
            } else {
                sal_Int32 rgb = 0;
                getProp(range, "CharColor") >>= rgb;
                if (what == "color") return numberText(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
                return std::to_string(rgb < 0 ? 1 : paletteIndex(rgb));
            }
        } else {
            return std::nullopt;
        }
        return std::string();
    }
    if (shape == "numberformat" || shape == "numberformatlocal") {
        if (c.set()) {
            setProp(range, "NumberFormat", formatKey(v));
            return std::string();
        }
        sal_Int32 key = 0;
        getProp(range, "NumberFormat") >>= key;
        Reference<css::util::XNumberFormatsSupplier> sup(doc(), UNO_QUERY_THROW);
        return anyText(getProp(sup->getNumberFormats()->getByKey(key), "FormatString"));
    }
    if (shape == "horizontalalignment") {
        if (c.set()) {
            setProp(range, "HoriJustify", hori(int(numberOf(v))));
            return std::string();
        }
        css::table::CellHoriJustify j = css::table::CellHoriJustify_STANDARD;
        getProp(range, "HoriJustify") >>= j;
        return std::to_string(horiBack(j));
    }
    if (shape == "verticalalignment") {
        if (c.set()) {
            setProp(range, "VertJustify", vert(int(numberOf(v))));
            return std::string();
        }
        sal_Int32 j = 0;
        getProp(range, "VertJustify") >>= j;
        return std::to_string(vertBack(j));
    }
    if (shape == "wraptext") {
        if (c.set()) {
            setProp(range, "IsTextWrapped", isOn(v));
            return std::string();
        }
        return anyText(getProp(range, "IsTextWrapped"));
    }
    if (shape == "mergecells") {
        Reference<css::util::XMergeable> m(range, UNO_QUERY_THROW);
        if (c.set()) {
            m->merge(isOn(v));
            return std::string();
        }
        return flagText(m->getIsMerged());
    }
    if (shape == "interior.colorindex" || shape == "interior.color") {
        if (c.set()) {
            sal_Int32 rgb = shape == "interior.color" ? sal_Int32(numberOf(v)) : paletteColour(int(numberOf(v)));
            if (shape == "interior.color") rgb = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
            setProp(range, "CellBackColor", rgb);
            setProp(range, "IsCellBackgroundTransparent", rgb < 0);
            return std::string();
        }
        sal_Int32 rgb = -1;
        getProp(range, "CellBackColor") >>= rgb;
        return std::to_string(rgb < 0 ? -4142 : paletteIndex(rgb));
    }
    if (shape == "interior.pattern") {
        // A solid pattern is what the colour already shows; others have no counterpart.
        if (c.set()) state_["pattern"] = v;
        return c.set() ? std::string() : state_["pattern"];
    }
    Reference<css::table::XColumnRowRange> cr(range, UNO_QUERY_THROW);
    if (shape == "columnwidth" || shape == "columns.columnwidth") {
        Reference<css::container::XIndexAccess> cols(cr->getColumns(), UNO_QUERY_THROW);
        if (c.set()) {
            for (sal_Int32 i = 0; i < cols->getCount(); ++i)
                setProp(cols->getByIndex(i).get<Reference<css::uno::XInterface>>(), "Width", widthOf(numberOf(v)));
            return std::string();
        }
        sal_Int32 w = 0;
        getProp(cols->getByIndex(0).get<Reference<css::uno::XInterface>>(), "Width") >>= w;
        return numberText(std::round(charsOf(w) * 100) / 100);
    }
    if (shape == "rowheight" || shape == "rows.rowheight") {
        Reference<css::container::XIndexAccess> rows(cr->getRows(), UNO_QUERY_THROW);
        if (c.set()) {
            for (sal_Int32 i = 0; i < rows->getCount() && i < 10000; ++i)
                setProp(rows->getByIndex(i).get<Reference<css::uno::XInterface>>(), "Height", fromPoints(numberOf(v)));
            return std::string();
        }
        sal_Int32 h = 0;
        getProp(rows->getByIndex(0).get<Reference<css::uno::XInterface>>(), "Height") >>= h;
        return numberText(std::round(toPoints(h) * 100) / 100);
    }
    if (shape == "autofit" || shape == "columns.autofit" || shape == "entirecolumn.autofit") {
        const bool rows = shape == "autofit" && from > 0 && c.m[from - 1].lower == "rows";
        if (rows)
            setProp(cr->getRows(), "OptimalHeight", true);
        else
            setProp(cr->getColumns(), "OptimalWidth", true);
        return std::string();
    }
    if (shape == "rows.autofit") {
        setProp(cr->getRows(), "OptimalHeight", true);
        return std::string();
    }
    if (shape == "insert") {
        const int shift = int(c.arg(from, 0).asNumber());
        Reference<css::sheet::XCellRangeMovement> mv(active(), UNO_QUERY_THROW);
        const bool rows = a.StartColumn == 0 && a.EndColumn == kLastCol;
        mv->insertCells(a,
                        rows || shift == -4121 ? css::sheet::CellInsertMode_ROWS : css::sheet::CellInsertMode_COLUMNS);
        return std::string();
    }
    if (shape == "delete") {
        Reference<css::sheet::XCellRangeMovement> mv(active(), UNO_QUERY_THROW);
        mv->removeRange(a, a.StartColumn == 0 && a.EndColumn == kLastCol ? css::sheet::CellDeleteMode_ROWS
                                                                         : css::sheet::CellDeleteMode_COLUMNS);
        return std::string();
    }
    if (shape == "autofilter") {
        Reference<css::sheet::XDatabaseRanges> ranges(getProp(doc(), "DatabaseRanges"), UNO_QUERY_THROW);
        Reference<css::container::XNameAccess> names(ranges, UNO_QUERY_THROW);
        CellRangeAddress area = a;
        if (a.StartRow == a.EndRow && a.StartColumn == a.EndColumn) {
            // One cell stands for the block of data around it.
            Reference<css::sheet::XSheetCellCursor> cur =
                active()->createCursorByRange(Reference<css::sheet::XSheetCellRange>(range, UNO_QUERY_THROW));
            cur->collapseToCurrentRegion();
            area = Reference<css::sheet::XCellRangeAddressable>(cur, UNO_QUERY_THROW)->getRangeAddress();
        }
        int n = 1;
        while (names->hasByName(ou("Filtro" + std::to_string(n)))) ++n;
        const rtl::OUString name = ou("Filtro" + std::to_string(n));
        ranges->addNewByName(name, area);
        setProp(names->getByName(name).get<Reference<css::uno::XInterface>>(), "AutoFilter", true);
        return std::string();
    }
    if (shape == "borderaround") {
        const int style = int(c.arg(from, 0).asNumber(1)), weight = int(c.arg(from, 1).asNumber(2)),
                  colour = int(c.arg(from, 2).asNumber(1));
        css::table::BorderLine line;
        line.Color = paletteColour(colour) < 0 ? 0 : paletteColour(colour);
        line.OuterLineWidth = style == -4142 ? 0 : weight == 1 ? 2 : weight == -4138 ? 53 : weight == 4 ? 79 : 26;
        css::table::TableBorder border;
        border.TopLine = border.BottomLine = border.LeftLine = border.RightLine = line;
        border.IsTopLineValid = border.IsBottomLineValid = border.IsLeftLineValid = border.IsRightLineValid = true;
        setProp(range, "TableBorder", border);
        return std::string();
    }
    if (shape == "autoformat") {
        Reference<css::container::XNameAccess> formats(
            Reference<css::lang::XMultiServiceFactory>(ctx_->getServiceManager(), UNO_QUERY_THROW)
                ->createInstance(ou("com.sun.star.sheet.TableAutoFormats")),
            UNO_QUERY_THROW);
        const Sequence<rtl::OUString> names = formats->getElementNames();
        if (names.getLength() == 0) return std::nullopt;
        const int i = std::clamp(int(c.arg(from, 0).asNumber(1)) - 1, 0, int(names.getLength()) - 1);
        Reference<css::table::XAutoFormattable>(range, UNO_QUERY_THROW)->autoFormat(names[i]);
        return std::string();
    }
    if (shape == "copy" || shape == "cut") {
        copied_ = a;
        cut_ = shape == "cut";
        return std::string();
    }
    if (shape == "paste") {
        if (!copied_) return std::nullopt;
        Reference<css::sheet::XCellRangeMovement> mv(active(), UNO_QUERY_THROW);
        css::table::CellAddress to{a.Sheet, a.StartColumn, a.StartRow};
        if (cut_)
            mv->moveRange(to, *copied_);
        else
            mv->copyRange(to, *copied_);
        cut_ = false;
        return std::string();
    }
    if (shape == "clearcontents" || shape == "clear") {
        Reference<css::sheet::XSheetOperation>(range, UNO_QUERY_THROW)
            ->clearContents(shape == "clear" ? 1023 : 1 | 2 | 4 | 16);
        return std::string();
    }
    if (shape == "row") return std::to_string(a.StartRow + 1);
    if (shape == "column") return std::to_string(a.StartColumn + 1);
    return std::nullopt;
}

std::optional<std::string> Calc::pageSetup(Call& c, const std::string& what) {
    const std::string styleName = anyText(getProp(active(), "PageStyle"));
    Reference<css::style::XStyleFamiliesSupplier> fam(doc(), UNO_QUERY_THROW);
    Reference<css::container::XNameAccess> pages(fam->getStyleFamilies()->getByName(ou("PageStyles")), UNO_QUERY_THROW);
    Reference<css::uno::XInterface> style(pages->getByName(ou(styleName)), UNO_QUERY_THROW);
    const std::string& v = c.value;
    const bool header = what.find("header") != std::string::npos, footer = what.find("footer") != std::string::npos;
    if (header || footer) {
        const char* prop = header ? "RightPageHeaderContent" : "RightPageFooterContent";
        setProp(style, header ? "HeaderIsOn" : "FooterIsOn", true);
        Reference<css::sheet::XHeaderFooterContent> content(getProp(style, prop), UNO_QUERY_THROW);
        Reference<css::text::XText> part = what.rfind("left", 0) == 0     ? content->getLeftText()
                                           : what.rfind("center", 0) == 0 ? content->getCenterText()
                                                                          : content->getRightText();
        if (!c.set()) return str(part->getString());
        part->setString(ou(v));
        setProp(style, prop, content);
        return std::string();
    }
    return pageStyle(c, style, what, false, state_);
}

Reference<css::chart::XChartDocument> Calc::chartDoc() const {
    if (chart_.empty()) return nullptr;
    Reference<css::table::XTableChartsSupplier> sup(sheet(chartSheet_), UNO_QUERY_THROW);
    Reference<css::container::XNameAccess> charts(sup->getCharts(), UNO_QUERY_THROW);
    if (!charts->hasByName(ou(chart_))) return nullptr;
    Reference<css::document::XEmbeddedObjectSupplier> emb(charts->getByName(ou(chart_)), UNO_QUERY_THROW);
    return {emb->getEmbeddedObject(), UNO_QUERY};
}

Reference<css::uno::XInterface> Calc::chartPart() const {
    Reference<css::chart::XChartDocument> cd = chartDoc();
    if (!cd.is()) return nullptr;
    if (sel_.kind == Selection::Kind::ChartArea) return cd->getArea();
    if (sel_.kind == Selection::Kind::Legend) return cd->getLegend();
    Reference<css::chart::X3DDisplay> d(cd->getDiagram(), UNO_QUERY);
    return d.is() ? Reference<css::uno::XInterface>(d->getWall()) : Reference<css::uno::XInterface>(cd->getDiagram());
}

std::optional<std::string> Calc::chart(Call& c) {
    Reference<css::chart::XChartDocument> cd = chartDoc();
    if (!cd.is()) return std::nullopt;
    const std::string shape = shapeOf(c.m, 1);
    const std::string& v = c.value;
    Reference<css::chart::XDiagram> diagram = cd->getDiagram();
    if (shape == "charttype") {
        if (!c.set()) return chartState_["type"];
        const int t = int(numberOf(v));
        const char* service = "com.sun.star.chart.BarDiagram";
        bool vertical = false, stacked = false, percent = false;
        switch (t) {
        case 52: stacked = true; break;
        case 53: percent = true; break;
        case 57: vertical = true; break;
        case 58:
            vertical = true;
            stacked = true;
            break;
        case 4:
        case 65: service = "com.sun.star.chart.LineDiagram"; break;
        case 63:
            service = "com.sun.star.chart.LineDiagram";
            stacked = true;
            break;
        case 5:
        case -4102:
        case 69: service = "com.sun.star.chart.PieDiagram"; break;
        case -4120: service = "com.sun.star.chart.DonutDiagram"; break;
        case 1:
        case -4098: service = "com.sun.star.chart.AreaDiagram"; break;
        case 76:
            service = "com.sun.star.chart.AreaDiagram";
            stacked = true;
            break;
        case -4169:
        case 72:
        case 73:
        case 74:
        case 75: service = "com.sun.star.chart.XYDiagram"; break;
        case -4151: service = "com.sun.star.chart.NetDiagram"; break;
        default: break;
        }
        Reference<css::lang::XMultiServiceFactory> f(cd, UNO_QUERY_THROW);
        Reference<css::chart::XDiagram> d(f->createInstance(rtl::OUString::createFromAscii(service)), UNO_QUERY_THROW);
        cd->setDiagram(d);
        Reference<css::beans::XPropertySet> dp(d, UNO_QUERY);
        if (std::string(service) == "com.sun.star.chart.BarDiagram") setProp(d, "Vertical", vertical);
        if (stacked || percent) {
            if (dp->getPropertySetInfo()->hasPropertyByName(ou("Stacked"))) setProp(d, "Stacked", stacked);
            if (dp->getPropertySetInfo()->hasPropertyByName(ou("Percent"))) setProp(d, "Percent", percent);
        }
        if (t == -4102) setProp(d, "Dim3D", true);
        chartState_["type"] = v;
        return std::string();
    }
    if (shape == "location") {
        // The chart stays an object of its sheet.
        return std::string();
    }
    if (shape == "setsourcedata") {
        const Arg& src = c.arg(1, 0);
        std::optional<CellRangeAddress> addr;
        if (src.kind == Arg::Kind::Text)
            addr = byName(src.text, sheet_);
        else if (src.kind == Arg::Kind::Path) {
            sal_Int16 sh = sheet_;
            for (const Member& m : src.members) {
                if ((m.lower == "sheets" || m.lower == "worksheets") && !m.args.empty()) {
                    const sal_Int32 i = sheetIndex(m.args[0]);
                    if (i < 0) return std::nullopt;
                    sh = sal_Int16(i);
                } else if (m.lower == "range" && !m.args.empty()) {
                    addr = byName(m.args[0].asText(), sh);
                }
            }
        }
        if (!addr) return std::nullopt;
        Reference<css::table::XTableChartsSupplier> sup(sheet(chartSheet_), UNO_QUERY_THROW);
        Reference<css::container::XNameAccess> charts(sup->getCharts(), UNO_QUERY_THROW);
        Reference<css::table::XTableChart> tc(charts->getByName(ou(chart_)), UNO_QUERY_THROW);
        tc->setRanges(Sequence<CellRangeAddress>(&*addr, 1));
        const int plotBy = int(c.arg(1, 1).asNumber(2));
        setProp(diagram, "DataRowSource",
                plotBy == 1 ? css::chart::ChartDataRowSource_ROWS : css::chart::ChartDataRowSource_COLUMNS);
        return std::string();
    }
    if (shape == "hastitle") {
        if (c.set())
            setProp(cd, "HasMainTitle", isOn(v));
        else
            return anyText(getProp(cd, "HasMainTitle"));
        return std::string();
    }
    if (shape == "charttitle.characters.text" || shape == "charttitle.text" || shape == "charttitle.caption") {
        if (c.set()) {
            setProp(cd, "HasMainTitle", true);
            setProp(cd->getTitle(), "String", ou(v));
            return std::string();
        }
        return anyText(getProp(cd->getTitle(), "String"));
    }
    if (c.m.size() >= 3 && c.m[1].lower == "axes") {
        const int axis = int(c.arg(1, 0).asNumber(1));
        const char* letter = axis == 1 ? "X" : axis == 2 ? "Y" : "Z";
        const std::string rest = shapeOf(c.m, 2);
        auto flag = [&](const std::string& prop) -> std::optional<std::string> {
            if (c.set())
                setProp(diagram, prop.c_str(), isOn(v));
            else
                return anyText(getProp(diagram, prop.c_str()));
            return std::string();
        };
        if (rest == "hastitle") return flag(std::string("Has") + letter + "AxisTitle");
        if (rest == "hasmajorgridlines") return flag(std::string("Has") + letter + "AxisGrid");
        if (rest == "hasminorgridlines") return flag(std::string("Has") + letter + "AxisHelpGrid");
        if (rest == "axistitle.characters.text" || rest == "axistitle.text" || rest == "axistitle.caption") {
            Reference<css::drawing::XShape> title;
            if (axis == 1)
                title = Reference<css::chart::XAxisXSupplier>(diagram, UNO_QUERY_THROW)->getXAxisTitle();
            else if (axis == 2)
                title = Reference<css::chart::XAxisYSupplier>(diagram, UNO_QUERY_THROW)->getYAxisTitle();
            else {
                Reference<css::chart::XAxisZSupplier> z(diagram, UNO_QUERY);
                if (!z.is()) return std::nullopt;
                title = z->getZAxisTitle();
            }
            if (c.set()) {
                setProp(diagram, (std::string("Has") + letter + "AxisTitle").c_str(), true);
                setProp(title, "String", ou(v));
                return std::string();
            }
            return anyText(getProp(title, "String"));
        }
        return std::nullopt;
    }
    if (shape == "chartarea.select") {
        sel_.kind = Selection::Kind::ChartArea;
        return std::string("-1");
    }
    if (shape == "plotarea.select") {
        sel_.kind = Selection::Kind::PlotArea;
        return std::string("-1");
    }
    if (shape == "legend.select") {
        sel_.kind = Selection::Kind::Legend;
        setProp(cd, "HasLegend", true);
        return std::string("-1");
    }
    if (shape == "haslegend") {
        if (c.set())
            setProp(cd, "HasLegend", isOn(v));
        else
            return anyText(getProp(cd, "HasLegend"));
        return std::string();
    }
    if (shape == "seriescollection.count") {
        Reference<css::chart::XChartDataArray> data(cd->getData(), UNO_QUERY_THROW);
        css::chart::ChartDataRowSource src = css::chart::ChartDataRowSource_COLUMNS;
        getProp(diagram, "DataRowSource") >>= src;
        return std::to_string(src == css::chart::ChartDataRowSource_ROWS ? data->getRowDescriptions().getLength()
                                                                         : data->getColumnDescriptions().getLength());
    }
    if (shape == "seriescollection.axisgroup") {
        const sal_Int32 series = sal_Int32(c.arg(1, 0).asNumber(1)) - 1;
        Reference<css::beans::XPropertySet> row = diagram->getDataRowProperties(series);
        if (c.set())
            row->setPropertyValue(ou("Axis"), Any(sal_Int32(int(numberOf(v)) == 2 ? 4 : 2)));
        else {
            sal_Int32 ax = 2;
            row->getPropertyValue(ou("Axis")) >>= ax;
            return std::string(ax == 4 ? "2" : "1");
        }
        return std::string();
    }
    if (shape == "applydatalabels") {
        // 2 values, 3 percentages, 4 labels, 5 labels and percentages, -4142 none.
        const int t = int(c.arg(1, 0).asNumber(2));
        const sal_Int32 caption = t == 3   ? css::chart::ChartDataCaption::PERCENT
                                  : t == 4 ? css::chart::ChartDataCaption::TEXT
                                  : t == 5
                                      ? (css::chart::ChartDataCaption::TEXT | css::chart::ChartDataCaption::PERCENT)
                                  : t == -4142 ? css::chart::ChartDataCaption::NONE
                                               : css::chart::ChartDataCaption::VALUE;
        Reference<css::chart::XChartDataArray> data(cd->getData(), UNO_QUERY_THROW);
        for (sal_Int32 i = 0; i < data->getColumnDescriptions().getLength(); ++i)
            diagram->getDataRowProperties(i)->setPropertyValue(ou("DataCaption"), Any(caption));
        return std::string();
    }
    if (shape == "hasdatatable" || shape == "datatable.showlegendkey") {
        // This suite's charts have no data table under the plot; the flags are kept as given.
        if (c.set()) chartState_[shape] = v;
        return c.set() ? std::string() : chartState_[shape];
    }
    return std::nullopt;
}

std::optional<std::string> Calc::app(Call& c) {
    const std::string shape = shapeOf(c.m);
    const std::string& head = c.m[0].lower;
    const std::string& v = c.value;

    if (shape == "workbooks.add") {
        const Arg& tpl = c.arg(1, 0);
        if (tpl.kind == Arg::Kind::Text && !tpl.text.empty())
            newWorkbook(fileUrl(tpl.text), true);
        else
            newWorkbook("private:factory/scalc", false);
        return std::string();
    }
    if (shape == "workbooks.open") {
        newWorkbook(fileUrl(c.arg(1, 0).asText()), false, c.arg(1, 4).asText());
        return std::string();
    }
    if (shape == "workbooks.count") return std::to_string(docs_.size());
    if (docs_.empty()) return std::nullopt;

    if (shape == "activeworkbook.saveas" || shape == "activeworkbook.save") {
        std::string file = c.arg(1, 0).asText();
        if (file.empty()) {
            Reference<css::frame::XStorable> s(doc(), UNO_QUERY_THROW);
            if (!s->hasLocation()) return std::nullopt;
            s->store();
            return std::string();
        }
        std::string ext = lowerOf(std::filesystem::path(file).extension().string());
        const int format = int(c.arg(1, 1).asNumber(0));
        if (ext.empty()) {
            ext = format == 56 ? ".xls" : format == 6 ? ".csv" : format == 51 || format == 0 ? ".xlsx" : ".ods";
            file += ext;
        }
        const char* filter = ext == ".xlsx"                    ? "Calc MS Excel 2007 XML"
                             : ext == ".xls"                   ? "MS Excel 97"
                             : ext == ".csv"                   ? "Text - txt - csv (StarCalc)"
                             : ext == ".pdf"                   ? "calc_pdf_Export"
                             : ext == ".html" || ext == ".htm" ? "HTML (StarCalc)"
                                                               : "calc8";
        store(doc(), file, filter);
        return std::string();
    }
    if (shape == "activewindow.close" || shape == "activeworkbook.close") {
        if (isOn(c.arg(1, 0).asText())) {
            Reference<css::frame::XStorable> s(doc(), UNO_QUERY_THROW);
            if (s->hasLocation()) s->store();
        }
        close(doc());
        docs_.pop_back();
        sheet_ = 0;
        chart_.clear();
        if (!docs_.empty()) selectCells({0, 0, 0, 0, 0});
        return std::string();
    }
    if (shape == "activeworkbook.name") return str(Reference<css::frame::XModel>(doc(), UNO_QUERY_THROW)->getURL());

    // Sheets.
    if (head == "sheets" || head == "worksheets") {
        const std::string rest = shapeOf(c.m, 1);
        if (rest == "add") {
            int n = sheetList()->getCount() + 1;
            while (sheets()->hasByName(ou("Hoja" + std::to_string(n)))) ++n;
            sheets()->insertNewByName(ou("Hoja" + std::to_string(n)), sheet_);
            selectCells({sheet_, 0, 0, 0, 0});
            return std::string();
        }
        if (rest == "count") return std::to_string(sheetList()->getCount());
        const sal_Int32 i = sheetIndex(c.arg(0, 0));
        if (i < 0) return std::nullopt;
        if (rest == "select" || rest == "activate") {
            selectCells({sal_Int16(i), 0, 0, 0, 0});
            return std::string("-1");
        }
        if (rest == "name") {
            if (!c.set()) return sheetName(i);
            Reference<css::container::XNamed>(sheet(i), UNO_QUERY_THROW)->setName(ou(v));
            return std::string();
        }
        if (rest == "index") return std::to_string(i + 1);
        if (rest == "delete") {
            sheets()->removeByName(ou(sheetName(i)));
            selectCells({0, 0, 0, 0, 0});
            return std::string();
        }
        if (c.m.size() > 2) {
            const sal_Int16 keep = sheet_;
            sheet_ = sal_Int16(i);
            auto t = target(c.m[1]);
            std::optional<std::string> r = t ? cells(c, *t, 2) : std::nullopt;
            if (shapeOf(c.m, 2) != "select") sheet_ = keep;
            return r;
        }
        return std::nullopt;
    }
    if (shape == "activesheet.name") {
        if (!c.set()) return sheetName(sheet_);
        Reference<css::container::XNamed>(active(), UNO_QUERY_THROW)->setName(ou(v));
        return std::string();
    }
    if (shape == "activesheet.index") return std::to_string(sheet_ + 1);
    if (shape == "activesheet.paste") {
        // What the paste would put down is the formula being written.
        return std::nullopt;
    }
    if (shape == "activesheet.printout" || shape == "activewindow.selectedsheets.printout") {
        const int copies = int(c.arg(1, 2).asNumber(1));
        Reference<css::view::XPrintable> p(doc(), UNO_QUERY_THROW);
        p->print(props({pv("CopyCount", Any(sal_Int16(std::max(1, copies)))), pv("Wait", Any(true))}));
        return std::string();
    }
    if (c.m.size() >= 3 &&
        (shape.rfind("activesheet.pagesetup.", 0) == 0 || shape.rfind("activedocument.pagesetup.", 0) == 0))
        return pageSetup(c, c.m[2].lower);

    // Charts.
    if (shape == "charts.add" || shape == "activesheet.chartobjects.add" || shape == "shapes.addchart") {
        CellRangeAddress data = sel_.range;
        if (data.StartRow == data.EndRow && data.StartColumn == data.EndColumn) {
            Reference<css::sheet::XSheetCellCursor> cur =
                active()->createCursorByRange(Reference<css::sheet::XSheetCellRange>(rangeAt(data), UNO_QUERY_THROW));
            cur->collapseToCurrentRegion();
            data = Reference<css::sheet::XCellRangeAddressable>(cur, UNO_QUERY_THROW)->getRangeAddress();
        }
        Reference<css::table::XTableChartsSupplier> sup(active(), UNO_QUERY_THROW);
        Reference<css::table::XTableCharts> charts = sup->getCharts();
        int n = 1;
        while (charts->hasByName(ou("Grafico" + std::to_string(n)))) ++n;
        chart_ = "Grafico" + std::to_string(n);
        chartSheet_ = sheet_;
        // Beside the data, the size the automation gives a new chart.
        sal_Int32 x = 0;
        Reference<css::table::XColumnRowRange> cr(active(), UNO_QUERY_THROW);
        Reference<css::container::XIndexAccess> cols(cr->getColumns(), UNO_QUERY_THROW);
        for (sal_Int32 i = 0; i <= data.EndColumn + 1 && i < 200; ++i) {
            sal_Int32 w = 0;
            getProp(cols->getByIndex(i).get<Reference<css::uno::XInterface>>(), "Width") >>= w;
            x += w;
        }
        charts->addNewByName(ou(chart_), css::awt::Rectangle{x, 500, 12700, 7620}, Sequence<CellRangeAddress>(&data, 1),
                             true, true);
        chartState_.clear();
        chartState_["type"] = "51";
        return std::string();
    }
    if (head == "activechart") return chart(c);
    if (shape == "charts.count") {
        Reference<css::table::XTableChartsSupplier> sup(active(), UNO_QUERY_THROW);
        return std::to_string(Reference<css::container::XIndexAccess>(sup->getCharts(), UNO_QUERY_THROW)->getCount());
    }
    if (head == "selection" && sel_.kind != Selection::Kind::Cells) {
        Reference<css::uno::XInterface> part = chartPart();
        if (!part.is()) return std::nullopt;
        const std::string rest = shapeOf(c.m, 1);
        if (rest == "position" && sel_.kind == Selection::Kind::Legend) {
            const int p = int(numberOf(v));
            const auto pos = p == -4131   ? css::chart::ChartLegendPosition_LEFT
                             : p == -4160 ? css::chart::ChartLegendPosition_TOP
                             : p == -4107 ? css::chart::ChartLegendPosition_BOTTOM
                                          : css::chart::ChartLegendPosition_RIGHT;
            if (c.set()) setProp(part, "Alignment", pos);
            return std::string();
        }
        if (!c.set()) return state_[rest];
        state_[rest] = v;
        if (rest == "interior.colorindex") {
            setProp(part, "FillStyle", css::drawing::FillStyle_SOLID);
            setProp(part, "FillColor", std::max<sal_Int32>(0, paletteColour(int(numberOf(v)))));
        } else if (rest == "border.colorindex") {
            setProp(part, "LineColor", std::max<sal_Int32>(0, paletteColour(int(numberOf(v)))));
        } else if (rest == "border.weight") {
            const int w = int(numberOf(v));
            setProp(part, "LineWidth", sal_Int32(w == 1 ? 0 : w == -4138 ? 53 : w == 4 ? 79 : 26));
        } else if (rest == "border.linestyle") {
            const int s = int(numberOf(v));
            setProp(part, "LineStyle",
                    s == -4142                           ? css::drawing::LineStyle_NONE
                    : s == -4115 || s == 4 || s == -4118 ? css::drawing::LineStyle_DASH
                                                         : css::drawing::LineStyle_SOLID);
        }
        return std::string();
    }

    if (shape == "cells.replace") {
        Reference<css::util::XReplaceable> r(active(), UNO_QUERY_THROW);
        Reference<css::util::XReplaceDescriptor> d = r->createReplaceDescriptor();
        d->setSearchString(ou(c.arg(1, 0).asText()));
        d->setReplaceString(ou(c.arg(1, 1).asText()));
        setProp(d, "SearchWords", int(c.arg(1, 2).asNumber(2)) == 1);
        setProp(d, "SearchCaseSensitive", c.arg(1, 4).asNumber(0) != 0);
        return std::to_string(r->replaceAll(Reference<css::util::XSearchDescriptor>(d.get())) > 0 ? -1 : 0);
    }
    if (shape == "goto") {
        std::string ref = c.arg(0, 0).asText();
        sal_Int16 sh = sheet_;
        const std::size_t bang = ref.find('!');
        if (bang != std::string::npos) {
            Arg a;
            a.kind = Arg::Kind::Text;
            a.text = ref.substr(0, bang);
            if (!a.text.empty() && a.text.front() == '\'') a.text = a.text.substr(1, a.text.size() - 2);
            const sal_Int32 i = sheetIndex(a);
            if (i < 0) return std::nullopt;
            sh = sal_Int16(i);
            ref = ref.substr(bang + 1);
        }
        auto addr = byName(ref, sh);
        if (!addr) return std::nullopt;
        selectCells(*addr);
        return std::string("-1");
    }
    if (shape == "run") {
        if (!runMacro(doc(), c.arg(0, 0).asText())) return std::nullopt;
        return std::string();
    }
    if (shape == "calculate" || shape == "activesheet.calculate") {
        Reference<css::sheet::XCalculatable>(doc(), UNO_QUERY_THROW)->calculateAll();
        return std::string();
    }

    // A cell target, on its own or under the active sheet.
    std::size_t at = 0;
    if ((head == "activesheet" || head == "activeworkbook") && c.m.size() > 2) at = 1;
    if (auto t = target(c.m[at])) {
        if (c.m.size() == at + 1) {
            // "ActiveCell" = value writes the cell's value.
            if (c.set()) return cells(c, *t, at + 1);
            return std::nullopt;
        }
        // Range("A1").Cells(2, 3) and the like: a target inside a target.
        if (c.m.size() > at + 2) {
            const Member& inner = c.m[at + 1];
            if ((inner.lower == "cells" || inner.lower == "range") && !inner.args.empty()) {
                auto t2 = target(inner);
                if (t2 && inner.lower == "cells") {
                    t2->StartColumn += t->StartColumn;
                    t2->EndColumn += t->StartColumn;
                    t2->StartRow += t->StartRow;
                    t2->EndRow += t->StartRow;
                }
                if (t2) return cells(c, *t2, at + 2);
            }
            if (inner.lower == "entirerow" || inner.lower == "entirecolumn") {
                CellRangeAddress w = *t;
                if (inner.lower == "entirerow") {
                    w.StartColumn = 0;
                    w.EndColumn = kLastCol;
                } else {
                    w.StartRow = 0;
                    w.EndRow = kLastRow;
                }
                return cells(c, w, at + 2);
            }
        }
        return cells(c, *t, at + 1);
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<Evaluator> makeCalc(Reference<css::uno::XComponentContext> ctx, Reference<css::frame::XDesktop2> d) {
    return std::make_unique<Calc>(std::move(ctx), std::move(d));
}

}  // namespace clinora::suite::uno
