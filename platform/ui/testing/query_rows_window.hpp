#pragma once
// A window whose one list holds the rows of a query, edited in place
// ("?Filas", cells "?EIP:Filas:1" to ":4"), for the tests of the rows in a
// list and of their cells on screen.
#include <memory>

#include "platform/ui/filter_builder.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui::test {

class QueryRowsWindow : public WindowManager {
public:
    explicit QueryRowsWindow(FilterBuilder& f) : WindowManager("ConsultaFilas"), fb(f) {
        window.props().title = "Filtro de la consulta";
        list = window.list("?Filas")
                   .picture("100L(2)|M~Columna~100L(2)|M~Operador~180L(2)|M~Valor~70L(2)|M~Conector~")
                   .id();
        window.button("?Salir", "&Salir").standardClose();
        rows = std::make_unique<FilterList>(window, list, fb);
    }
    // A row to open in its cells as the window opens (0: none), at a column.
    int editRow = 0, editColumn = 0;

    int Init() override {
        const int rc = WindowManager::Init();
        rows->Refresh(editRow ? editRow : 1);
        if (editRow) rows->List().Edit(ChangeRecord, editColumn);
        return rc;
    }
    int TakeEvent() override {
        if (int r = rows->TakeEvent(Event(), Field(), KeyCode()); r >= 0) return r;
        return WindowManager::TakeEvent();
    }
    FilterBuilder& fb;
    int list = 0;
    std::unique_ptr<FilterList> rows;
};

}  // namespace clinora::ui::test
