/*
 * Turns a list of columns into a complete tabular report definition. One pass over the columns
 * places the heading, the detail field and, where a column is totalled, a bold sum at the same x.
 * The collected objects then become bands in print order, with group bands added only when the
 * listing names a group.
 */
#include "reports/framework/defaults.hpp"

#include <algorithm>
#include <regex>

namespace clinora::reports::layout {

namespace {

// A number's picture narrowed to what its column holds at ten characters to
// the inch, so the text output never cuts a right-aligned amount.
std::string fitted(const std::string& picture, double width) {
    // Only number pictures with a decimal part match; others, such as "@s20" or "@n6", are
    // returned unchanged.
    static const std::regex number(R"(^@[nN](-?)(\d+)\.(\d+)(b?)$)");
    std::smatch m;
    if (!std::regex_match(picture, m, number)) return picture;
    // The width is in millimetres, less the 1 mm gap that the columns leave. With width 25 and
    // "@n-14.2", 24 * 10 / 25.4 gives 9 characters, so the result is "@n-9.2". The picture is
    // never widened, and the decimals plus 2 are the floor for a narrow column.
    const int chars = int((width - 1) * 10 / 25.4);
    const int w = std::min(std::stoi(m[2]), std::max(chars, std::stoi(m[3]) + 2));
    return "@n" + m[1].str() + std::to_string(w) + "." + m[3].str() + m[4].str();
}

}  // namespace

using report::Aggregate;
using report::Align;
using report::BandKind;
using report::Object;

report::Definition columnListing(const Listing& l) {
    report::Definition d;
    d.type = l.type;
    d.name = l.title;
    d.filter = l.filter;
    if (l.landscape) std::swap(d.page.width, d.page.height);
    // Read after the landscape swap, so the title, rules and footer span the turned page.
    const double width = d.page.width - d.page.left - d.page.right;

    Object company = field(0, width * 0.6, "PAR:NOMBRE");
    company.bold = true;
    Object heading = text(0, width, l.title, true, Align::Center);
    heading.y = 6, heading.fontSize = 12, heading.height = 6;

    std::vector<Object> headings, detail, subtotals, totals;
    double x = 0;
    bool anyTotal = false;
    for (const Column& c : l.columns) {
        const Align a = c.total || c.right ? Align::Right : Align::Left;
        headings.push_back(text(x, c.width - 1, c.heading, true, a));
        const std::string picture = fitted(c.picture, c.width);
        detail.push_back(expression(x, c.width - 1, c.expression, picture, a));
        if (c.total) {
            anyTotal = true;
            Object sum = expression(x, c.width - 1, c.expression, picture, a);
            sum.aggregate = Aggregate::Sum;
            sum.bold = true;
            sum.y = 1.5;
            subtotals.push_back(sum);
            totals.push_back(sum);
        }
        x += c.width;
    }
    headings.push_back(line(5.5, 0, width));

    Object totalLabel = text(0, 40, "Total registros:", true);
    totalLabel.y = 6.5;
    // The count hangs on the first column's expression, so a listing must have at least one
    // column.
    Object count = expression(40, 20, l.columns.front().expression, "@n6");
    count.aggregate = Aggregate::Count;
    count.y = 6.5;
    totals.insert(totals.begin(), line(0.5, 0, width));
    if (anyTotal) {
        Object label = text(0, 40, "Totales:", true);
        label.y = 1.5;
        totals.push_back(label);
    }
    totals.push_back(totalLabel);
    totals.push_back(count);

    d.bands.push_back({BandKind::Title, 14, "", {company, heading}});
    d.bands.push_back({BandKind::PageHeader, 7, "", headings});
    if (!l.group.empty()) {
        Object g = expression(0, width, l.groupHeading.empty() ? l.group : l.groupHeading);
        g.bold = true;
        g.y = 1;
        d.bands.push_back({BandKind::GroupHeader, 6, l.group, {g}});
    }
    d.bands.push_back({BandKind::Detail, 5, "", detail});
    // A group with no totalled column gets a header but no footer.
    if (!l.group.empty() && anyTotal) {
        subtotals.insert(subtotals.begin(), line(0.5, 0, width));
        d.bands.push_back({BandKind::GroupFooter, 7, l.group, subtotals});
    }
    d.bands.push_back({BandKind::Summary, 12, "", totals});
    d.bands.push_back(
        {BandKind::PageFooter, 6, "", {text(0, width, "Página {PAGINA} de {PAGINAS}", false, Align::Right)}});
    return d;
}

}  // namespace clinora::reports::layout
