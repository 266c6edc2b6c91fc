/*
 * Fills one process-wide style object with colours, background names and icon entries, either
 * unconditionally through SetUp or on first need through Prepare, which does nothing once the flag
 * is set.
 */
#include "core/startup/report_style.hpp"

namespace clinora::core {

void ReportStyle::SetUp() {
    // With blue in the high byte this is blue FF, green FF, red F0: a very pale cyan.
    entryColor = 16777200;  // FFFFF0
    listColor = 16773360;   // FFF0F0
    frameBackground = "~FRBmainback.gif";
    windowBackground = "~FRBwinback.gif";
    static const char* const names[] = {
        "AlignBoth", "AlignBottom",  "AlignCenter", "AlignLeft",  "AlignMiddle", "AlignRight", "AlignSpread",
        "AlignTop",  "BorderBottom", "BorderColor", "BorderLeft", "BorderRight", "BorderTop",  "Cancel",
        "Change",    "Copy",         "Cut",         "Delete",     "Field",       "FillColor",  "Font",
        "Insert",    "Mask",         "MoveDown",    "MoveUp",     "NewFile",     "Ok",         "OpenFile",
        "Paste",     "Print",        "Relation",    "Relation1M", "RelationM1",  "Root",       "SaveFile",
        "Search",    "Select"};
    // SetUp doesn't test the flag, so a repeated call must empty the list or every icon would
    // appear twice.
    icons.clear();
    for (const char* n : names)
        icons.push_back({std::string("~b_") + n + ".ICO", n, std::string("core/resources/icons/b_") + n + ".svg"});
    initialised = true;
}

void ReportStyle::Prepare(const std::string&, long) {
    if (!initialised) SetUp();
}

ReportStyle& reportStyle() {
    static ReportStyle style;
    return style;
}

}  // namespace clinora::core
