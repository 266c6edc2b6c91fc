#include "core/utility/customer_query.hpp"

#include "core/dictionary/files/procliml.hpp"
#include "core/forms/parties/customer_form.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/filter_builder.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/queue_list.hpp"
#include "platform/ui/sqlbrowse.hpp"
#include "platform/ui/toolbar.hpp"

namespace clinora::core {

namespace {

class CustomerQuery : public ui::WindowManager {
public:
    std::string located, column, op, value, connector = "DONE";
    int entry = 0, clear = 0, list = 0, rowsList = 0, columnDrop = 0, opDrop = 0, valueEntry = 0, connectorDrop = 0;
    int addRow = 0, changeRow = 0, removeRow = 0, apply = 0, drop = 0, save = 0, load = 0, queries = 0, close = 0;
    int change = 0, select = 0;
    std::string queryName;
    ui::LocatorManager locators;
    ui::ListToolbar toolbar{window};
    std::unique_ptr<ui::SqlBrowse> brw;
    ui::FilterBuilder filter;
    std::vector<ui::QueueList::Row> shownRows;
    std::unique_ptr<ui::QueueList> rows;

    CustomerQuery() : WindowManager("ConsultaClientesSQL") {
        declare();
        auto& fm = PROCLIML.access();
        brw = std::make_unique<ui::SqlBrowse>(*this, list, fm, "PRO");
        brw->AddColumn("PRO:CODIGO", "Código", "@s15", PRO.KEYPRO03);
        brw->AddColumn("PRO:NOMBRE", "Nombre", "@s40", PRO.KEYPRO05);
        brw->AddColumn("PRO:RIF", "R.I.F.", "@s15", PRO.KEYPRO06);
        brw->AddColumn("PRO:LIMITECRE", "Límite de crédito", "@n14.2");
        brw->SetWhereClause(ui::Condition::compare(brw->Field("PRO:TIPREG"), ui::CompareOp::Equal, {1}));
        brw->InitLocator(entry, clear, ui::LocatorType::Replace, &locators);
        brw->FormatSettings = &librarySettings();
        brw->ProcName = "ConsultaClientesSQL";
        brw->InstanceName = "Clientes";
        brw->SaveFormat = true;
        brw->ColumnMessage = true;
        brw->Rows = 14;
        brw->AllowSwapping(true);
        // The customer form of the customer list changes the row. New
        // customers are made there, where the form has its pickers.
        brw->ChangeControl = change;
        brw->SelectControl = select;
        brw->UpdateProcedure = [](int request) {
            ui::GlobalRequest = request;
            return parties::runCustomerForm(parties::CustomerShape::Full, {});
        };
        brw->UsePopupMenu = true;
        brw->InitPopup();

        filter.AddCol("Código", brw->Field("PRO:CODIGO"), ui::FilterText, "@s15");
        filter.AddCol("Nombre", brw->Field("PRO:NOMBRE"), ui::FilterText, "@s40");
        filter.AddCol("R.I.F.", brw->Field("PRO:RIF"), ui::FilterText, "@s15");
        filter.AddCol("Ciudad", brw->Field("PRO:DIRECC2"), ui::FilterText, "@s30");
        filter.AddCol("Límite de crédito", brw->Field("PRO:LIMITECRE"), 3, "@n14.2");
        filter.AddCol("Nacimiento", brw->Field("PRO:FECHANAC"), ui::FilterDate, "@d6");
        filter.Ini = &librarySettings();
        filter.AppName = "Clinora";
        filter.ProcName = "ConsultaClientesSQL";
        // Choosing a row of the query puts it in the fields above, to be changed.
        rows = std::make_unique<ui::QueueList>(window, rowsList, shownRows);
        rows->AddField(column, 1);
        rows->AddField(op, 2);
        rows->AddField(value, 3);
        rows->AddField(connector, 4);
        window.ref(columnDrop).items(filter.ColumnNames());
        window.ref(opDrop).items(ui::FilterBuilder::Operators());
        window.ref(connectorDrop).items(ui::FilterBuilder::Connectors());
    }

    int Init() override {
        PROCLIML.access().Open();
        const int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        column = filter.ColumnNames().front();
        op = "Equal";
        window.setVisible(select, Request == ui::SelectRecord);
        Reset(true);
        brw->ApplyOrder(true);
        brw->AddToolbarTarget(toolbar);
        ShowRows(0);
        return rc;
    }

    int Kill() override {
        brw->UpdateFormat();
        const int rc = WindowManager::Kill();
        PROCLIML.access().Close();
        return rc;
    }

    int TakeEvent() override {
        if (int r = brw->TakeEvent(Event(), Field(), KeyCode()); r >= 0) return r;
        if (int r = rows->TakeEvent(Event(), Field(), KeyCode()); r >= 0) {
            Reset(true);
            return r;
        }
        return WindowManager::TakeEvent();
    }

    int TakeAccepted() override {
        const int f = Field();
        Update();
        if (f == addRow) {
            const int row = filter.AddRow();
            filter.ChangeRow(row, {column, op, value, connector});
            ShowRows(row);
        } else if (f == changeRow) {
            filter.ChangeRow(rows->Current(), {column, op, value, connector});
            ShowRows(rows->Current());
        } else if (f == removeRow) {
            filter.DeleteRow(rows->Current());
            ShowRows(rows->Current());
        } else if (f == apply) {
            if (filter.Rows.empty()) {
                brw->ClearQueryFilter();
            } else if (filter.GenerateFilter()) {
                brw->ForceQueryFilter(filter.Filter());
            } else {
                ui::Message(filter.Error().empty() ? "La consulta debe terminar con DONE o ...) DONE." : filter.Error(),
                            ui::TITLE_WARNING, rt::Icon::Exclamation);
            }
        } else if (f == drop) {
            filter.Reset();
            brw->ClearQueryFilter();
            ShowRows(0);
        } else if (f == save) {
            if (!rt::blank(queryName) && rt::clip(queryName) != rt::clip(filter.CurrentQuery)) {
                filter.SaveAs(queryName);
            } else {
                filter.AskQueryName = [this] { return queryName; };
                filter.Save();
            }
            ShowQueries();
        } else if (f == load) {
            if (filter.Load(queryName)) ShowRows(1);
        } else if (f == close) {
            PostClose();
        } else {
            return WindowManager::TakeAccepted();
        }
        return ui::level::Benign;
    }

private:
    // The query's rows again, the given one chosen (its fields shown above).
    void ShowRows(int current) {
        shownRows.clear();
        for (const auto& r : filter.Rows) shownRows.push_back({r.column, r.op, r.value, r.connection});
        if (shownRows.empty())
            rows->UpdateWindow();
        else
            rows->SetCurrent(current);
        Reset(true);
        ShowQueries();
    }

    void ShowQueries() { window.ref(queries).items(filter.QueryNames()); }

    void declare() {
        ui::Window& w = window;
        w.props().title = "Consulta de clientes";
        const int find = w.group("?Find", "");
        w.prompt("?Prompt:Buscar", "&Buscar:", find);
        entry =
            w.entry("?Locator", "@s30", find).use(located, 30).tip("Comienzo del valor de la columna ordenada").id();
        clear = w.button("?Clear", "&Limpiar", find).tip("Muestra de nuevo todos los clientes").id();
        change = w.button("?Change", "&Modificar", find).tip("Abre la ficha del cliente resaltado").id();
        select = w.button("?Select", "S&eleccionar", find).id();
        // On the search row, so the window fits a small screen with its toolbar.
        close = w.button("?Close", "&Salir", find).standardClose().id();
        list = w.list("?Browse", 0)
                   .tip("Clic en un encabezado: ordena por esa columna; arrastrarlo lo cambia de lugar")
                   .id();

        const int g = w.group("?Query", "Filtro de la consulta");
        w.prompt("?Prompt:Columna", "&Columna:", g);
        columnDrop = w.dropList("?Columna", g).use(column).id();
        w.prompt("?Prompt:Operador", "&Operador:", g);
        opDrop = w.dropList("?Operador", g).use(op).id();
        w.prompt("?Prompt:Valor", "&Valor:", g);
        valueEntry = w.entry("?Valor", "@s40", g).use(value, 40).id();
        w.prompt("?Prompt:Conector", "Co&nector:", g);
        connectorDrop = w.dropList("?Conector", g).use(connector).id();
        addRow = w.button("?AddRow", "&Agregar fila", g).id();
        changeRow = w.button("?ChangeRow", "Ca&mbiar fila", g).id();
        removeRow = w.button("?RemoveRow", "&Quitar fila", g).id();
        rowsList =
            w.list("?Rows", g).picture("100L(2)|M~Columna~100L(2)|M~Operador~180L(2)|M~Valor~70L(2)|M~Conector~").id();
        apply = w.button("?Apply", "&Filtrar", g).id();
        drop = w.button("?Drop", "&Sin filtro", g).id();
        w.prompt("?Prompt:Consulta", "Con&sulta:", g);
        queries = w.dropCombo("?Consulta", g).use(queryName).id();
        save = w.button("?Save", "&Guardar", g).id();
        load = w.button("?Load", "&Cargar", g).id();
    }
};

}  // namespace

void ConsultaClientesSQL() {
    CustomerQuery w;
    w.Run();
}

}  // namespace clinora::core
