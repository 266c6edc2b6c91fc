/*
 * Turns a definition and a stream of records into laid-out pages. compile() must come first: it
 * prepares the expressions and pairs group headers with footers. run() then reads row by row,
 * closes and opens groups where a key changes, adds the row to the totals and prints the detail
 * band. Bands go through print(), which breaks pages, or straight to place(), and the layout
 * methods share the vertical position y_. Page number marks are filled in at the end, once the
 * page count is known.
 */
#include "platform/report/engine.hpp"

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/data/view.hpp"
#include "platform/report/barcode.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/picture.hpp"

namespace clinora::report {

// ------------------------------------------------------------ view source

bool ViewSource::open(const std::string& filter, const std::string& /*order*/, std::string& error) {
    if (!filter.empty() && view_.SetFilter(filter) != data::Level::Benign) {
        error = "Filtro inválido: " + filter;
        return false;
    }
    if (view_.Open() != data::Level::Benign) {
        error = "No se puede abrir la vista del reporte";
        return false;
    }
    // Set only after both calls succeed; until then next() reports no record and close() leaves
    // the view alone.
    open_ = true;
    return true;
}

bool ViewSource::next() { return open_ && view_.Next() == data::Level::Benign; }

void ViewSource::close() {
    if (open_) view_.Close();
    open_ = false;
}

// ------------------------------------------------------------ engine

namespace {

// Running totals of one object, all kept whichever is asked for: after 10, 20 and 30 it holds sum
// 60, count 3, min 10 and max 30, and Average gives 20.
struct Accumulator {
    rt::Value sum{std::int64_t(0)};
    std::optional<rt::Value> min, max;
    std::int64_t count = 0;
    void reset() { *this = Accumulator{}; }
    void add(const rt::Value& v) {
        ++count;
        sum = sum + v;
        if (!min || rt::Value::compare(v, *min) < 0) min = v;
        if (!max || rt::Value::compare(v, *max) > 0) max = v;
    }
    rt::Value result(Aggregate a) const {
        switch (a) {
        case Aggregate::Sum: return sum;
        case Aggregate::Count: return rt::Value(count);
        case Aggregate::Min: return min.value_or(rt::Value(std::int64_t(0)));
        case Aggregate::Max: return max.value_or(rt::Value(std::int64_t(0)));
        case Aggregate::Average: return count ? sum / rt::Value(count) : rt::Value(std::int64_t(0));
        case Aggregate::None: break;
        }
        return sum;
    }
};

// An object ready to print: its expression compiled once.
struct Compiled {
    // Points into the definition, which must therefore outlive the layout and keep its object
    // vectors unchanged.
    const Object* object;
    rt::Expression expr;  // fields and expressions
    int group = -1;       // aggregates: the group level that resets it, -1 the report
    Accumulator acc;
};

struct CompiledBand {
    const Band* band = nullptr;
    std::vector<Compiled> objects;
};

// One grouping level; its index in groups_ is its depth, 0 being the outermost. Header or footer
// may have a null band, which print() skips.
struct Group {
    rt::Expression key;
    CompiledBand header, footer;
    // Key of the group now open, as text; empty before the first row, so that every level counts
    // as changed there.
    std::optional<std::string> current;
};

class Layout {
public:
    Layout(const Definition& d, const rt::Bindings& b) : d_(d), b_(b) {}

    std::string compile() {
        for (const Band& band : d_.bands) {
            switch (band.kind) {
            case BandKind::Title: title_ = compileBand(band, -1); break;
            case BandKind::PageHeader: pageHeader_ = compileBand(band, -1); break;
            case BandKind::Detail: detail_ = compileBand(band, -1); break;
            case BandKind::PageFooter: pageFooter_ = compileBand(band, -1); break;
            case BandKind::Summary: summary_ = compileBand(band, -1); break;
            case BandKind::GroupHeader: {
                Group g;
                g.key = rt::Expression::compile(band.expression, b_);
                if (!g.key.ok()) note(g.key);
                g.header = compileBand(band, int(groups_.size()));
                groups_.push_back(std::move(g));
                break;
            }
            case BandKind::GroupFooter: {
                // The footer pairs with the header of the same expression,
                // else with the innermost group that has none yet.
                Group* target = nullptr;
                for (Group& g : groups_)
                    if (g.key.text() == band.expression) target = &g;
                if (!target)
                    for (auto it = groups_.rbegin(); it != groups_.rend() && !target; ++it)
                        if (!it->footer.band) target = &*it;
                // No level is free, so the footer gets one of its own, innermost and without a
                // header. The pointer is taken only after push_back, which may move the elements.
                if (!target) {
                    Group g;
                    g.key = rt::Expression::compile(band.expression, b_);
                    if (!g.key.ok()) note(g.key);
                    groups_.push_back(std::move(g));
                    target = &groups_.back();
                }
                // The footer's objects store their level as an index, which stays right when
                // groups_ grows; resetGroup() compares against it.
                target->footer = compileBand(band, int(target - groups_.data()));
                break;
            }
            }
        }
        return error_;
    }

    RunResult run(RecordSource& source, const RunOptions& options) {
        RunResult r;
        r.document.title = d_.name;
        r.document.subject = d_.type;
        r.document.width = d_.page.width;
        r.document.height = d_.page.height;
        doc_ = &r.document;
        if (!error_.empty()) {
            r.ok = false;
            r.error = error_;
            return r;
        }
        std::string error;
        if (!source.open(d_.filter, d_.order, error)) {
            r.ok = false;
            r.error = error;
            return r;
        }
        bool first = true;
        // The limit is tested before next(), so a capped run reads no record beyond it; maxRows 0
        // means no limit.
        while (!options.maxRows || r.rows < options.maxRows) {
            if (!source.next()) {
                if (first && options.noRows) options.noRows();
                break;
            }
            source.load();
            std::vector<std::string> keys;
            // All keys are evaluated on the new row before anything prints, and compared as text.
            // A change at one level breaks all levels inside it: from (A, 1) to (B, 1), breakAt is
            // 0 and both groups close although the second key is the same.
            for (Group& g : groups_) keys.push_back(g.key.evaluate().value.toString());
            std::size_t breakAt = groups_.size();
            for (std::size_t i = 0; i < groups_.size(); ++i)
                if (!groups_[i].current || *groups_[i].current != keys[i]) {
                    breakAt = i;
                    break;
                }
            if (first) {
                // The title opens the first page, above its page header.
                doc_->pages.emplace_back();
                y_ = d_.page.top;
                place(title_);
                place(pageHeader_);
            } else if (breakAt < groups_.size()) {
                // These footers belong to the group that just ended, so their plain fields must
                // read its last row; the new row is put back before the headers print.
                source.restorePrevious();
                for (std::size_t i = groups_.size(); i-- > breakAt;) print(groups_[i].footer);
                source.restore();
            }
            // Totals are reset only here, after the footers above have printed them and before
            // accumulate() adds the first row of the new group.
            for (std::size_t i = breakAt; i < groups_.size(); ++i) {
                groups_[i].current = keys[i];
                resetGroup(int(i));
                print(groups_[i].header);
            }
            first = false;
            accumulate();
            print(detail_);
            ++r.rows;
            // A false from the callback stops the reading, but the rows so far still get their
            // group footers and the summary.
            if (options.progress && !options.progress(r.rows)) break;
        }
        if (!first) {
            source.restore();
            for (std::size_t i = groups_.size(); i-- > 0;) print(groups_[i].footer);
            print(summary_);
            finishPage();
        }
        source.close();
        // Page numbers are known only now.
        const std::string count = std::to_string(doc_->pages.size());
        for (std::size_t p = 0; p < doc_->pages.size(); ++p)
            for (Item& it : doc_->pages[p].items) {
                if (it.kind != Item::Kind::Text) continue;
                // The closing brace keeps this from matching inside "{PAGINAS}", so the two
                // replacements could run in either order.
                replaceAll(it.text, "{PAGINA}", std::to_string(p + 1));
                replaceAll(it.text, "{PAGINAS}", count);
            }
        return r;
    }

private:
    static void replaceAll(std::string& s, const std::string& what, const std::string& with) {
        for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
            s.replace(at, what.size(), with);
    }

    void note(const rt::Expression& e) {
        if (error_.empty()) error_ = e.errorMessage().empty() ? "Expresión inválida: " + e.text() : e.errorMessage();
    }

    CompiledBand compileBand(const Band& band, int group) {
        CompiledBand cb;
        cb.band = &band;
        const bool totals = band.kind == BandKind::GroupFooter || band.kind == BandKind::Summary;
        for (const Object& o : band.objects) {
            // Only group footers carry a level to reset at; summary totals keep -1, which no
            // resetGroup() call passes, and so run over the whole report.
            Compiled c{&o, {}, totals && band.kind == BandKind::GroupFooter ? group : -1, {}};
            if (o.kind == ObjectKind::Field || o.kind == ObjectKind::Expression || o.kind == ObjectKind::Barcode) {
                c.expr = rt::Expression::compile(o.text, b_);
                if (!c.expr.ok()) note(c.expr);
            }
            cb.objects.push_back(std::move(c));
        }
        return cb;
    }

    template <class F>
    void eachAggregate(F f) {
        auto walk = [&](CompiledBand& cb) {
            for (Compiled& c : cb.objects)
                if (c.object->aggregate != Aggregate::None) f(c);
        };
        for (Group& g : groups_) walk(g.footer);
        walk(summary_);
    }

    void resetGroup(int level) {
        eachAggregate([&](Compiled& c) {
            if (c.group == level) c.acc.reset();
        });
    }

    void accumulate() {
        eachAggregate([](Compiled& c) { c.acc.add(c.expr.evaluate().value); });
    }

    // The lowest y a band may reach. The footer's height is reserved on every page: 297 high with
    // a 10 margin and an 8 footer gives 279.
    double bottomLimit() const {
        const double footer = pageFooter_.band ? pageFooter_.band->height : 0;
        return d_.page.height - d_.page.bottom - footer;
    }

    // Uses place(), not print(), for the page header: print() would test for a page break and end
    // the run of labels in progress.
    void newPage() {
        doc_->pages.emplace_back();
        y_ = d_.page.top;
        place(pageHeader_);
    }

    void finishPage() {
        if (doc_->pages.empty()) return;
        if (pageFooter_.band) {
            // The footer sits at the limit, however far up the last band ended. This moves y_, so
            // a page is finished only when nothing else is to go on it.
            y_ = bottomLimit();
            place(pageFooter_);
        }
    }

    void print(CompiledBand& cb) {
        if (!cb.band) return;
        if (d_.labels.on() && cb.band->kind == BandKind::Detail) return printLabel(cb);
        labels_ = false;  // any other band closes the run of labels under their last row
        // Breaks only when y_ is already below the page header, so a band taller than a whole page
        // prints on the fresh one instead of breaking again. The 1e-9 absorbs rounding in summed
        // millimetres.
        if (y_ + cb.band->height > bottomLimit() + 1e-9 && y_ > d_.page.top + headerHeight() + 1e-9) {
            finishPage();
            newPage();
        }
        place(cb);
    }

    double headerHeight() const { return pageHeader_.band ? pageHeader_.band->height : 0; }

    // Example: 210 wide, margins of 10, three columns, gapX 5: (190 - 10) / 3 = 60, so the cells
    // start at 10, 75 and 140.
    double labelWidth() const {
        const Labels& l = d_.labels;
        if (l.width > 0) return l.width;
        const double printable = d_.page.width - d_.page.left - d_.page.right;
        return (printable - (l.columns - 1) * l.gapX) / l.columns;
    }
    double labelHeight(const CompiledBand& cb) const {
        return d_.labels.height > 0 ? d_.labels.height : cb.band->height;
    }

    // The detail band in the next cell: across the row, then down; a new
    // page when the page's rows are used up or the next row does not fit.
    void printLabel(CompiledBand& cb) {
        const Labels& l = d_.labels;
        const double h = labelHeight(cb);
        const double top = d_.page.top + headerHeight();
        // A new run starts at the current y_, for instance under a group header, not necessarily
        // at the top of the page.
        if (!labels_) {
            if (y_ + h > bottomLimit() + 1e-9 && y_ > top + 1e-9) {
                finishPage();
                newPage();
            }
            labels_ = true;
            column_ = row_ = 0;
            rowTop_ = y_;
        } else if (++column_ == l.columns) {
            column_ = 0;
            ++row_;
            // With rowTop_ 10, height 30 and gapY 5 the next row starts at 45 and must end, at 75,
            // within the limit.
            const double next = rowTop_ + h + l.gapY;
            if ((l.rows > 0 && row_ >= l.rows) || next + h > bottomLimit() + 1e-9) {
                finishPage();
                newPage();
                row_ = 0;
                rowTop_ = y_;
            } else {
                rowTop_ = next;
            }
        }
        place(cb, d_.page.left + column_ * (labelWidth() + l.gapX), rowTop_);
        // Leaves out gapY, so a band after the labels starts directly under their row, even one
        // that is not full.
        y_ = rowTop_ + h;
    }

    void place(CompiledBand& cb) {
        if (!cb.band) return;
        place(cb, d_.page.left, y_);
        y_ += cb.band->height;
    }

    // Copies the band's objects to the last page, turning offsets within the band into page
    // positions, and leaves y_ to the callers. Fields are evaluated here, so the source must hold
    // the right row at this moment.
    void place(CompiledBand& cb, double left, double top) {
        PageContent& page = doc_->pages.back();
        for (Compiled& c : cb.objects) {
            const Object& o = *c.object;
            Item it;
            it.x = left + o.x;
            it.y = top + o.y;
            it.width = o.width;
            it.height = o.height;
            it.font = o.font.empty() ? d_.page.font : o.font;
            it.fontSize = o.fontSize > 0 ? o.fontSize : d_.page.fontSize;
            it.bold = o.bold;
            it.italic = o.italic;
            it.color = o.color;
            it.background = o.background;
            it.align = o.align;
            it.lineWidth = o.lineWidth;
            switch (o.kind) {
            case ObjectKind::Text: it.text = o.text; break;
            case ObjectKind::Field:
            case ObjectKind::Expression: {
                const rt::Value v =
                    o.aggregate != Aggregate::None ? c.acc.result(o.aggregate) : c.expr.evaluate().value;
                it.text = o.picture.empty() ? v.toString() : rt::format(v, o.picture);
                break;
            }
            case ObjectKind::Barcode:
                it.kind = Item::Kind::Barcode;
                it.text = c.expr.evaluate().value.toString();
                it.symbology = o.symbology;
                it.barcodeText = o.barcodeText;
                it.quietLeft = o.quietLeft, it.quietRight = o.quietRight;
                it.quietTop = o.quietTop, it.quietBottom = o.quietBottom;
                // A code that cannot be drawn prints as its framed text: the log says why, once per object.
                if (const std::string why = barcodeProblem(symbologyNamed(o.symbology), it.text);
                    !why.empty() && unDrawable_.insert({&o, why}).second)
                    rt::logWarning("report", "Reporte «" + d_.name + "»: " + why);
                break;
            case ObjectKind::Image:
                it.kind = Item::Kind::Image;
                it.text = o.text;
                break;
            case ObjectKind::Line: it.kind = Item::Kind::Line; break;
            case ObjectKind::Box: it.kind = Item::Kind::Box; break;
            }
            page.items.push_back(std::move(it));
        }
    }

    const Definition& d_;
    const rt::Bindings& b_;
    std::string error_;
    CompiledBand title_, pageHeader_, detail_, pageFooter_, summary_;
    std::vector<Group> groups_;
    // Object and reason together are the key, so an object that fails in a second way is logged
    // once more.
    std::set<std::pair<const Object*, std::string>> unDrawable_;  // logged this run
    Document* doc_ = nullptr;
    double y_ = 0;
    // The run of labels in progress: its cell and the top of its row.
    bool labels_ = false;
    int column_ = 0, row_ = 0;
    double rowTop_ = 0;
};

}  // namespace

// The text compile() returns is not needed here: run() finds the same error and returns it with ok
// false.
RunResult process(const Definition& d, RecordSource& source, const rt::Bindings& b, const RunOptions& options) {
    Layout layout(d, b);
    layout.compile();
    return layout.run(source, options);
}

std::string checkDefinition(const Definition& d, const rt::Bindings& b) {
    Layout layout(d, b);
    return layout.compile();
}

}  // namespace clinora::report
