#pragma once
// A report definition being designed: every change is a command on an undo
// stack, so the window, the keyboard and the tests edit it the same way.
// No widgets: the designer window shows it and sends it the user's edits.
#include <QUndoStack>

#include <functional>
#include <string>
#include <vector>

#include "platform/report/definition.hpp"
#include "platform/report/document.hpp"

namespace clinora::qtview::designer {

// What is selected: a band (object -1) or one of its objects; band -1: nothing.
struct Selection {
    int band = -1;
    int object = -1;
    bool operator==(const Selection&) const = default;
};

// One record of a field catalogue text (five fields, each ended by "|").
struct CatalogueEntry {
    std::string description;
    int kind = 0;  // 1 section, 2 file, 3 joined lookup, 4 joined detail, 5 item
    int level = 0;
    std::string name;  // a bound name, or a function's call form
    std::string picture;
    bool function = false;  // an item of the "@Functions" section, with or without its parentheses
};
std::vector<CatalogueEntry> parseCatalogue(const std::string& text);

// The object an entry puts on a band: a field for a bound name, a formula
// for a function's call form (a function named without one is called with
// no arguments), with the entry's picture.
report::Object objectFor(const CatalogueEntry& entry);

// The items (kind 5) whose text or name holds `query`, letter case and
// accents aside ("credito" finds "Crédito"); every item for a blank query.
std::vector<int> searchCatalogue(const std::vector<CatalogueEntry>& catalogue, const std::string& query);

class DesignModel {
public:
    explicit DesignModel(report::Definition definition = {});

    const report::Definition& definition() const { return def_; }
    const report::Object* object(Selection s) const;
    QUndoStack& undoStack() { return undo_; }

    Selection selection() const { return sel_; }
    void select(Selection s);

    // Edits; each is one undoable step. Indices out of range do nothing.
    int addBand(report::BandKind kind, double height, const std::string& expression = {});
    void removeBand(int band);
    void setBand(int band, double height, const std::string& expression);
    int addObject(int band, const report::Object& o);
    void removeObject(Selection s);
    void removeSelected() { removeObject(sel_); }
    // Moves and resizes by a step in millimetres; steps of one object in a
    // row merge into one undo step, as arrow keys repeat.
    void moveObject(Selection s, double dx, double dy);
    void resizeObject(Selection s, double dw, double dh);
    // Moves an object to another band (a drag across bands) at a place.
    void placeObject(Selection s, int band, double x, double y);
    void setObject(Selection s, const report::Object& o);
    void setReport(const std::string& name, const std::string& filter, const std::string& order);
    void setPage(const report::Page& page);

    // The band's top on the designer's sheet, bands stacked in their order.
    double bandTop(int band) const;

    bool modified() const { return !undo_.isClean(); }
    // Saves to `path` (checking it reads back) and marks the model clean.
    bool save(const std::string& path, std::string& error);

    // Called after every change (edit, undo, redo); a change of the selection
    // alone calls `selected` (or `changed` when there is none).
    std::function<void()> changed;
    std::function<void()> selected;

    // Replaces the definition as one command (used by the commands themselves).
    void apply(const report::Definition& d, Selection s);

private:
    void change(const std::string& what, report::Definition after, Selection sel, int mergeId = -1);

    report::Definition def_;
    Selection sel_;
    QUndoStack undo_;
};

// The definition as the preview shows it without data: fields and formulas
// print a sample shaped by their picture, group breaks never happen, and
// `rows` detail rows are laid out. A text field shows its catalogue item's
// text; a name the catalogue does not list shows itself.
report::Definition sampleDefinition(const report::Definition& d, const std::vector<CatalogueEntry>& catalogue = {});
report::Document sampleDocument(const report::Definition& d, int rows = 12);
report::Document sampleDocument(const report::Definition& d, const std::vector<CatalogueEntry>& catalogue,
                                int rows = 12);

}  // namespace clinora::qtview::designer
