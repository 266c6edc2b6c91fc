/*
 * Holds the editing rules of the report designer apart from its widgets. An edit copies the
 * current definition, alters the copy and hands it to change(), which pushes a Step; pushing runs
 * the step's redo, and that calls apply(), the one place that replaces the definition and reports
 * it. Undo takes the same path with the earlier copy. The rest reads the field catalogue, turns
 * its entries into report objects, and builds a data-free definition and document for the preview.
 */
#include "platform/qtview/designer/design_model.hpp"

#include <QString>

#include <algorithm>
#include <cctype>

#include "platform/report/engine.hpp"
#include "platform/rt/picture.hpp"

namespace clinora::qtview::designer {

using report::Band;
using report::BandKind;
using report::Definition;
using report::Object;
using report::ObjectKind;

namespace {

constexpr double kMinSize = 0.5;  // mm; smaller objects cannot be caught with the mouse
// Steps with the same id may merge; the -1 that change() uses by default tells QUndoStack never to
// try.
constexpr int kMoveId = 1, kResizeId = 2;

// One step: the definition before and after, with the selection of each.
class Step final : public QUndoCommand {
public:
    Step(DesignModel& m, const std::string& what, Definition before, Selection selBefore, Definition after,
         Selection selAfter, int mergeId)
        : QUndoCommand(QString::fromStdString(what)),
          m_(m),
          before_(std::move(before)),
          after_(std::move(after)),
          selBefore_(selBefore),
          selAfter_(selAfter),
          id_(mergeId) {}
    // QUndoStack::push calls redo() at once, so an edit takes effect here and not in the method
    // that built it.
    void undo() override { m_.apply(before_, selBefore_); }
    void redo() override { m_.apply(after_, selAfter_); }
    int id() const override { return id_; }
    // The merged step keeps its own before_ and takes the newer after_: three moves of 0.5 mm from
    // x = 10 become one step from 10 to 11.5, and one undo goes back to 10. Comparing the
    // selections keeps moves of two different objects apart.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = static_cast<const Step*>(other);
        if (o->id_ != id_ || o->selAfter_ != selAfter_) return false;
        after_ = o->after_;
        return true;
    }

private:
    // The model owns the stack that owns the steps, so the reference does not outlive its model.
    DesignModel& m_;
    Definition before_, after_;
    Selection selBefore_, selAfter_;
    int id_;
};

// Where a band of a kind goes among the others: the order they print in.
int rank(BandKind k) {
    switch (k) {
    case BandKind::Title: return 0;
    case BandKind::PageHeader: return 1;
    case BandKind::GroupHeader: return 2;
    case BandKind::Detail: return 3;
    case BandKind::GroupFooter: return 4;
    case BandKind::Summary: return 5;
    case BandKind::PageFooter: return 6;
    }
    // Reached only by a value outside the enumeration, which is placed as a detail band.
    return 3;
}

bool validBand(const Definition& d, int band) { return band >= 0 && band < int(d.bands.size()); }
bool validObject(const Definition& d, Selection s) {
    return validBand(d, s.band) && s.object >= 0 && s.object < int(d.bands[s.band].objects.size());
}

double clampPos(double v) { return std::max(0.0, v); }

std::string lower(std::string s) {
    // tolower is undefined for negative values, which the bytes of accented letters can be, hence
    // the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Letter case and accents aside, for the catalogue's search.
QString folded(const QString& s) {
    // Decomposition splits "é" into "e" and an accent mark, and the mark is dropped; "Ñ" ends as
    // "n" the same way.
    QString out;
    for (const QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out.toCaseFolded();
}

// What a field or formula shows in the preview without data.
std::string sampleText(const Object& o, const std::vector<CatalogueEntry>& catalogue) {
    // The picture decides first, so a number, date or time shows in its real shape; the catalogue
    // is asked only for fields with other pictures. The time is 10:30 in hundredths of a second,
    // counted from 1.
    const std::string pic = lower(o.picture);
    if (pic.rfind("@n", 0) == 0) return rt::format(rt::Value(1234.56), o.picture);
    if (pic.rfind("@d", 0) == 0) return rt::formatDate(82270, o.picture);  // a day in 2026
    if (pic.rfind("@t", 0) == 0) return rt::formatTime(10 * 360000 + 30 * 6000 + 1, o.picture);
    if (o.kind == ObjectKind::Field) {
        const QString name = QString::fromStdString(o.text).trimmed();
        for (const CatalogueEntry& e : catalogue)
            if (e.kind == 5 && !e.description.empty() &&
                QString::fromStdString(e.name).compare(name, Qt::CaseInsensitive) == 0)
                return e.description;
    }
    return o.text;
}

// A source of blank rows: the sample definition reads nothing from them.
class SampleRows final : public report::RecordSource {
public:
    explicit SampleRows(int rows) : left_(rows) {}
    bool open(const std::string&, const std::string&, std::string&) override { return true; }
    // Gives exactly the number of rows asked for: with 2 it answers true, true, false.
    bool next() override { return left_-- > 0; }

private:
    int left_;
};

}  // namespace

std::vector<CatalogueEntry> parseCatalogue(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    // Only text closed by "|" becomes a field, so whatever follows the last bar is dropped.
    for (std::size_t at; (at = text.find('|', from)) != std::string::npos; from = at + 1)
        fields.push_back(text.substr(from, at - from));
    std::vector<CatalogueEntry> out;
    bool functions = false;
    // Works in groups of five; an incomplete record at the end is ignored.
    for (std::size_t i = 0; i + 5 <= fields.size(); i += 5) {
        CatalogueEntry e;
        e.description = fields[i];
        e.kind = std::atoi(fields[i + 1].c_str());
        e.level = std::atoi(fields[i + 2].c_str());
        e.name = fields[i + 3];
        e.picture = fields[i + 4];
        // The flag lasts from the "@Functions" heading until the next entry that is not an item,
        // so the order of the records matters.
        if (e.kind != 5) functions = e.description == "@Functions";
        e.function = e.kind == 5 && functions;
        out.push_back(std::move(e));
    }
    return out;
}

Object objectFor(const CatalogueEntry& entry) {
    Object o;
    // A name with a parenthesis is already a call and stays as written; a bare function name gets
    // "()", so HOY would become "HOY()".
    const bool parenthesised = entry.name.find('(') != std::string::npos;
    const bool call = entry.function || parenthesised;
    o.kind = call ? ObjectKind::Expression : ObjectKind::Field;
    o.text = call && !parenthesised ? entry.name + "()" : entry.name;
    o.picture = entry.picture;
    o.height = 4;
    // As wide as the picture's characters at the usual 9 points, within reason.
    int chars = 0;
    // Reads the digits before the first point: "@n12.2" gives 12 characters, and 12 * 1.9 makes
    // the object 22.8 mm wide. A picture without digits counts as 12 too.
    for (char c : entry.picture)
        if (std::isdigit(static_cast<unsigned char>(c)))
            chars = chars * 10 + (c - '0');
        else if (c == '.')
            break;
    if (chars == 0) chars = 12;
    o.width = std::clamp(chars * 1.9, 10.0, 90.0);
    if (lower(entry.picture).rfind("@n", 0) == 0) o.align = report::Align::Right;
    return o;
}

DesignModel::DesignModel(Definition definition) : def_(std::move(definition)) {}

// The pointer leads into the current definition, so it must not be kept across an edit, undo or
// redo.
const Object* DesignModel::object(Selection s) const {
    return validObject(def_, s) ? &def_.bands[s.band].objects[s.object] : nullptr;
}

// A band that does not exist clears the selection, and an object past the end falls back to its
// band. Selecting what is already selected calls nobody, so listeners may select again without
// looping.
void DesignModel::select(Selection s) {
    if (!validBand(def_, s.band))
        s = {};
    else if (s.object >= int(def_.bands[s.band].objects.size()))
        s.object = -1;
    if (s == sel_) return;
    sel_ = s;
    if (selected)
        selected();
    else if (changed)
        changed();
}

void DesignModel::apply(const Definition& d, Selection s) {
    def_ = d;
    sel_ = s;
    if (changed) changed();
}

void DesignModel::change(const std::string& what, Definition after, Selection sel, int mergeId) {
    // The stack takes ownership of the step. The present definition and selection are copied into
    // it before redo() overwrites them.
    undo_.push(new Step(*this, what, def_, sel_, std::move(after), sel, mergeId));
}

int DesignModel::addBand(BandKind kind, double height, const std::string& expression) {
    Definition d = def_;
    int at = 0;
    // Ends just after the last band whose rank is not higher. With Title, Detail and PageFooter, a
    // GroupHeader (rank 2) passes only the Title and lands at index 1.
    for (int i = 0; i < int(d.bands.size()); ++i)
        if (rank(d.bands[i].kind) <= rank(kind)) at = i + 1;
    // A new group header goes inside the ones there (after them); a new footer outside (after them too,
    // as footers close innermost first).
    Band b;
    b.kind = kind;
    b.height = std::max(kMinSize, height);
    b.expression = expression;
    d.bands.insert(d.bands.begin() + at, std::move(b));
    change("Agregar banda", std::move(d), {at, -1});
    return at;
}

void DesignModel::removeBand(int band) {
    if (!validBand(def_, band)) return;
    Definition d = def_;
    d.bands.erase(d.bands.begin() + band);
    // The empty selection avoids pointing at the band that moved into the freed index.
    change("Borrar banda", std::move(d), {});
}

// Writes both values, so a caller changing one must pass the other as it stands.
void DesignModel::setBand(int band, double height, const std::string& expression) {
    if (!validBand(def_, band)) return;
    Definition d = def_;
    d.bands[band].height = std::max(kMinSize, height);
    d.bands[band].expression = expression;
    change("Modificar banda", std::move(d), {band, -1});
}

int DesignModel::addObject(int band, const Object& o) {
    if (!validBand(def_, band)) return -1;
    Definition d = def_;
    Object n = o;
    n.x = clampPos(n.x);
    n.y = clampPos(n.y);
    auto& objects = d.bands[band].objects;
    objects.push_back(n);
    const int at = int(objects.size()) - 1;
    change("Agregar objeto", std::move(d), {band, at});
    return at;
}

void DesignModel::removeObject(Selection s) {
    if (!validObject(def_, s)) {
        // With no object chosen the band itself goes; an object index past the end removes
        // nothing.
        if (validBand(def_, s.band) && s.object < 0) removeBand(s.band);
        return;
    }
    Definition d = def_;
    d.bands[s.band].objects.erase(d.bands[s.band].objects.begin() + s.object);
    change("Borrar objeto", std::move(d), {s.band, -1});
}

// Negative positions stop at 0, while nothing limits the object on the right or below.
void DesignModel::moveObject(Selection s, double dx, double dy) {
    if (!validObject(def_, s)) return;
    Definition d = def_;
    Object& o = d.bands[s.band].objects[s.object];
    o.x = clampPos(o.x + dx);
    o.y = clampPos(o.y + dy);
    change("Mover objeto", std::move(d), s, kMoveId);
}

void DesignModel::resizeObject(Selection s, double dw, double dh) {
    if (!validObject(def_, s)) return;
    Definition d = def_;
    Object& o = d.bands[s.band].objects[s.object];
    // A line may be flat; everything else keeps a size the mouse can catch.
    const double min = o.kind == ObjectKind::Line ? 0.0 : kMinSize;
    o.width = std::max(min, o.width + dw);
    o.height = std::max(min, o.height + dh);
    change("Cambiar tamaño", std::move(d), s, kResizeId);
}

// Within one band the object keeps its index, and so its drawing order; in another band it goes
// last and the selection follows it. Neither case carries a merge id, so each drag is undone by
// itself.
void DesignModel::placeObject(Selection s, int band, double x, double y) {
    if (!validObject(def_, s) || !validBand(def_, band)) return;
    Definition d = def_;
    Object o = d.bands[s.band].objects[s.object];
    o.x = clampPos(x);
    o.y = clampPos(y);
    if (band == s.band) {
        d.bands[band].objects[s.object] = o;
        change("Mover objeto", std::move(d), s);
        return;
    }
    d.bands[s.band].objects.erase(d.bands[s.band].objects.begin() + s.object);
    d.bands[band].objects.push_back(o);
    // Counted before the move: the order of a call's arguments is the compiler's.
    const Selection moved{band, int(d.bands[band].objects.size()) - 1};
    change("Mover objeto", std::move(d), moved);
}

// Replaces the whole object, kind included. Negative sizes become 0 here, without the minimum that
// resizeObject applies.
void DesignModel::setObject(Selection s, const Object& o) {
    if (!validObject(def_, s)) return;
    Definition d = def_;
    Object n = o;
    n.x = clampPos(n.x);
    n.y = clampPos(n.y);
    n.width = std::max(0.0, n.width);
    n.height = std::max(0.0, n.height);
    d.bands[s.band].objects[s.object] = n;
    change("Modificar objeto", std::move(d), s);
}

void DesignModel::setReport(const std::string& name, const std::string& filter, const std::string& order) {
    Definition d = def_;
    d.name = name;
    d.filter = filter;
    d.order = order;
    change("Modificar reporte", std::move(d), sel_);
}

void DesignModel::setPage(const report::Page& page) {
    Definition d = def_;
    d.page = page;
    change("Modificar página", std::move(d), sel_);
}

// A band equal to the number of bands gives the total height, which callers use as the bottom of
// the last band.
double DesignModel::bandTop(int band) const {
    double top = 0;
    for (int i = 0; i < band && i < int(def_.bands.size()); ++i) top += def_.bands[i].height;
    return top;
}

bool DesignModel::save(const std::string& path, std::string& error) {
    if (!report::saveDefinition(path, def_, error)) return false;
    // Marks this point of the stack as saved: undoing past it makes the model modified again, and
    // redoing back to it makes it clean.
    undo_.setClean();
    if (changed) changed();
    return true;
}

std::vector<int> searchCatalogue(const std::vector<CatalogueEntry>& catalogue, const std::string& query) {
    // The results are positions in the catalogue, not copies, and keep its order.
    const QString q = folded(QString::fromStdString(query).trimmed());
    std::vector<int> out;
    for (int i = 0; i < int(catalogue.size()); ++i) {
        const CatalogueEntry& e = catalogue[std::size_t(i)];
        if (e.kind != 5) continue;
        if (q.isEmpty() || folded(QString::fromStdString(e.description)).contains(q) ||
            folded(QString::fromStdString(e.name)).contains(q))
            out.push_back(i);
    }
    return out;
}

Definition sampleDefinition(const Definition& d, const std::vector<CatalogueEntry>& catalogue) {
    Definition s = d;
    // The blank rows could fail the filter and leave the preview empty.
    s.filter.clear();
    for (Band& b : s.bands) {
        // A constant has the same value on every row, so the group never breaks.
        if (!b.expression.empty()) b.expression = "1";
        for (Object& o : b.objects) {
            // As plain text the sample is printed as it is: no name is looked up, no formula is
            // evaluated and no total is added.
            if (o.kind == ObjectKind::Field || o.kind == ObjectKind::Expression) {
                o.text = sampleText(o, catalogue);
                o.kind = ObjectKind::Text;
                o.picture.clear();
                o.aggregate = report::Aggregate::None;
            } else if (o.kind == ObjectKind::Barcode) {
                o.text = "'123456789012'";
            }
        }
    }
    return s;
}

report::Document sampleDocument(const Definition& d, int rows) { return sampleDocument(d, {}, rows); }

report::Document sampleDocument(const Definition& d, const std::vector<CatalogueEntry>& catalogue, int rows) {
    rt::Bindings none;
    SampleRows source(rows);
    // The normal report engine lays out the pages, with no bound names; only the document of its
    // result is kept.
    report::RunResult r = report::process(sampleDefinition(d, catalogue), source, none);
    return std::move(r.document);
}

}  // namespace clinora::qtview::designer
