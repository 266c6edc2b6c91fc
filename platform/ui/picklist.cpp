/*
 * Builds a browse window for choosing one row: an optional locator entry, the list, and buttons to
 * select or close. Pick runs such a list with the select request in GlobalRequest and reads the
 * outcome from GlobalResponse.
 */
#include "platform/ui/picklist.hpp"

namespace clinora::ui {

int Pick(const std::function<int()>& list) {
    GlobalRequest = SelectRecord;
    // The list's own return value is ignored; GlobalResponse carries the answer.
    list();
    GlobalRequest = 0;
    return GlobalResponse;
}

namespace {
int declareLocator(Window& w, LocatorKind kind, std::string& value, const std::string& tip) {
    if (kind != LocatorKind::Entry) return 0;
    w.prompt("?Prompt:Locator", "&Buscar:");
    ControlRef e = w.entry("?Locator", "@s40").use(value);
    if (!tip.empty()) e.tip(tip);
    return e.id();
}
}  // namespace

// Members are initialised in declaration order, so LocatorValue exists before declareLocator binds
// it to the entry, and the entry is declared in the window before the list.
PickList::PickList(std::string procedure, std::string title, data::FileManager& file, int key, LocatorKind locator,
                   std::string locatorTip)
    : BrowseWindow(std::move(procedure)),
      LocatorEntry(declareLocator(window, locator, LocatorValue, locatorTip)),
      List(window.list("?List")),
      Browse(*this, List, file) {
    window.props().title = std::move(title);
    SelectButton = window.button("?Select", "S&eleccionar");
    CloseControl = window.button("?Close", "&Salir");
    Browse.SelectControl = SelectButton;
    Browse.AddLocator(Browse.AddSortOrder(key), locator, LocatorEntry);
}

PickList& PickList::Column(data::Record& rec, int field, std::string heading, std::string picture) {
    Browse.AddField(rec, field, std::move(heading), std::move(picture));
    return *this;
}

}  // namespace clinora::ui
