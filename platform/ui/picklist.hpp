#pragma once
// Pick lists: a list run with the select request that leaves the chosen row
// in its file's buffer and answers 1 (chosen) or 2 (not). The dozens of
// pickers are a few lines each on PickList:
//
//   int SelecDepartamentos() {
//       ui::PickList p("SelecDepartamentos", "Departamentos", DEP_fm, KEYDEP02);
//       p.Column(DEP, F::CODIGO, "Código", "@s15").Column(DEP, F::NOMBRE, "Nombre", "@s60");
//       return p.Run();
//   }
//   if (ui::Pick(SelecDepartamentos) == ui::RequestCompleted) use(DEP.CODIGO);
#include <functional>
#include <string>

#include "platform/ui/browse.hpp"

namespace clinora::ui {

// Runs a list procedure for a choice; returns its response.
int Pick(const std::function<int()>& list);

class PickList : public BrowseWindow {
public:
    // An entry locator shows "&Buscar:" above the list; a step locator
    // takes the letters typed on it.
    PickList(std::string procedure, std::string title, data::FileManager& file, int key,
             LocatorKind locator = LocatorKind::Entry, std::string locatorTip = {});

    PickList& Column(data::Record& rec, int field, std::string heading, std::string picture = {});

    std::string LocatorValue;
    int LocatorEntry = 0;
    int List;
    BrowseClass Browse;
    int SelectButton = 0;
};

}  // namespace clinora::ui
