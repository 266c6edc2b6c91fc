/*
 * Runs a window that lists customers and narrows the list by a query the user builds row by row.
 * The constructor declares the controls first, then builds the browse, the filter and the row list
 * over their ids. Events go to the browse, then to the row list, then to the window, where
 * TakeAccepted handles the query buttons. Editing rows changes only the filter; the browse is
 * narrowed when the apply button turns the rows into a condition and hands it over.
 */
#include "core/utility/customer_query.hpp"

#include "core/dictionary/files/procliml.hpp"
#include "core/forms/parties/customer_form.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/filter_builder.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/queue_list.hpp"
#include "platform/ui/sqlbrowse.hpp"
#include "platform/ui/toolbar.hpp"

namespace clinora::core {

namespace {

// The window with its browse, filter and row list. They refer to each other's controls and fields,
// so they live and end together as members of one object.
class CustomerQuery : public ui::WindowManager {
public:
    std::string located;
    // Control ids, zero until declare fills them in. Code that hands an id on must therefore run
    // after declare.
    int entry = 0, clear = 0, list = 0, rowsList = 0, columnDrop = 0, opDrop = 0, valueEntry = 0, connectorDrop = 0;
    int addRow = 0, changeRow = 0, removeRow = 0, apply = 0, drop = 0, save = 0, saveAs = 0, load = 0, close = 0;
    int queryShown = 0;
    int change = 0, select = 0, help = 0;
    ui::LocatorManager locators;
    ui::ListToolbar toolbar{window};
    // Held by pointer because it can be built only once declare has produced the id of the list.
    std::unique_ptr<ui::SqlBrowse> brw;
    ui::FilterBuilder filter;
    // Declared after filter and so destroyed before it; the list is built over that filter.
    std::unique_ptr<ui::FilterList> rows;

    CustomerQuery() : WindowManager("ConsultaClientesSQL") {
        // Must come first: the browse, the row list and the bindings below all take ids that are
        // still zero before it.
        declare();
        auto& fm = PROCLIML.access();
        brw = std::make_unique<ui::SqlBrowse>(*this, list, fm, "PRO");
        brw->AddColumn("PRO:CODIGO", "Código", "@s15", PRO.KEYPRO03);
        brw->AddColumn("PRO:NOMBRE", "Nombre", "@s40", PRO.KEYPRO05);
        brw->AddColumn("PRO:RIF", "R.I.F.", "@s15", PRO.KEYPRO06);
        brw->AddColumn("PRO:LIMITECRE", "Límite de crédito", "@n14.2");
        // The fixed condition of the list, TIPREG equal to 1. It is set apart from the user's
        // query, which goes in and out through ForceQueryFilter and ClearQueryFilter.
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
        brw->HelpControl = help;
        // Statements of its own (join type 1) run only while the user may
        // use the frame's item.
        brw->Place = "?ConsultaClientesSQL";
        // The form gets no request as an argument, so the request has to be in GlobalRequest
        // before the form is started.
        brw->UpdateProcedure = [](int request) {
            ui::GlobalRequest = request;
            return parties::runCustomerForm(parties::CustomerShape::Full, {});
        };
        brw->UsePopupMenu = true;
        brw->InitPopup();

        // The captions the user picks from in the column drop list. DropCustomer repeats four of
        // them as text, so a caption changed here must be changed there too. City and birth date
        // can be queried although the browse has no column for them.
        filter.AddCol("Código", brw->Field("PRO:CODIGO"), ui::FilterText, "@s15");
        filter.AddCol("Nombre", brw->Field("PRO:NOMBRE"), ui::FilterText, "@s40");
        filter.AddCol("R.I.F.", brw->Field("PRO:RIF"), ui::FilterText, "@s15");
        filter.AddCol("Ciudad", brw->Field("PRO:DIRECC2"), ui::FilterText, "@s30");
        filter.AddCol("Límite de crédito", brw->Field("PRO:LIMITECRE"), 3, "@n14.2");
        filter.AddCol("Nacimiento", brw->Field("PRO:FECHANAC"), ui::FilterDate, "@d6");
        filter.Ini = &librarySettings();
        filter.AppName = "Clinora";
        filter.ProcName = "ConsultaClientesSQL";
        // The rows are edited in the list itself, or in the fields above: a
        // row chosen in the list is shown there, to be changed.
        rows = std::make_unique<ui::FilterList>(window, rowsList, filter);
        // An edit made in the list itself bypasses TakeAccepted, so the window is refreshed from
        // here.
        rows->Changed = [this] { Reset(true); };
        // The entry fields are bound straight to the row list's own values. Choosing a row can
        // thus fill them, and TakeAccepted reads the edited row back from the same place.
        window.ref(columnDrop).use(rows->Column).items(filter.ColumnNames());
        window.ref(opDrop).use(rows->Operator);
        window.ref(valueEntry).use(rows->Value, 40);
        window.ref(connectorDrop).use(rows->Connector);
        window.ref(queryShown).use(filter.CurrentQuery);
        window.ref(opDrop).items(ui::FilterBuilder::Operators());
        window.ref(connectorDrop).items(ui::FilterBuilder::Connectors());
    }

    // Opens the customer file before the base class starts the window, and stops at once if that
    // start fails. Only then are the fields given starting values and the browse put in order.
    int Init() override {
        PROCLIML.access().Open();
        const int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        // There is a first column name because the constructor has already added the filter's
        // columns.
        rows->Column = filter.ColumnNames().front();
        rows->Operator = "Equal";
        rows->Connector = "DONE";
        // Selecting makes sense only when the caller asked for a customer to be chosen; otherwise
        // the button is hidden.
        window.setVisible(select, Request == ui::SelectRecord);
        Reset(true);
        brw->ApplyOrder(true);
        brw->AddToolbarTarget(toolbar);
        ShowRows(0);
        return rc;
    }

    // Undoes Init in reverse: the browse's format is dealt with before the base class ends the
    // window, and the file is closed last, whatever the base class returned.
    int Kill() override {
        brw->UpdateFormat();
        const int rc = WindowManager::Kill();
        PROCLIML.access().Close();
        return rc;
    }

    // Offers each event to the browse, then to the row list. A result of zero or more means it was
    // taken and goes back to the caller; a negative one passes the event on.
    int TakeEvent() override {
        if (int r = brw->TakeEvent(Event(), Field(), KeyCode()); r >= 0) return r;
        if (int r = rows->TakeEvent(Event(), Field(), KeyCode()); r >= 0) {
            // The row list may have moved to another row, so the bound fields are shown again.
            Reset(true);
            return r;
        }
        // A customer's cell dragged onto the query: a row for the sorted column's value.
        if (Event() == ui::event::Drop && Field() == rowsList && KeyCode() == list) {
            DropCustomer();
            return ui::level::Benign;
        }
        return WindowManager::TakeEvent();
    }

    int TakeAccepted() override {
        const int f = Field();
        // Brings what is on the screen into the bound values first; without it the row built below
        // could hold the previous entries.
        Update();
        if (f == addRow || f == changeRow) {
            const ui::FilterRow row{rows->Column, rows->Operator, rows->Value, rows->Connector};
            // Checked before the query is touched, so a refused row leaves it as it was and the
            // fields keep what the user typed.
            if (const std::string why = filter.CheckRow(row); !why.empty()) {
                ui::Message(why, ui::TITLE_WARNING, rt::Icon::Exclamation);
                return ui::level::Benign;
            }
            // Adding makes a new row and then fills it through the same ChangeRow call that
            // editing uses; only the row number differs.
            const int at = f == addRow ? filter.AddRow() : rows->List().Current();
            filter.ChangeRow(at, row);
            ShowRows(at);
        } else if (f == removeRow) {
            filter.DeleteRow(rows->List().Current());
            // The current row is asked for again rather than kept from before the deletion.
            ShowRows(rows->List().Current());
        } else if (f == apply) {
            // A query without rows means no narrowing, so the filter is taken off instead of
            // generated. When GenerateFilter fails, the browse keeps the filter it had and the
            // user sees the reason, or the hint about the last connector if there is none.
            if (filter.Rows.empty()) {
                brw->ClearQueryFilter();
            } else if (filter.GenerateFilter()) {
                brw->ForceQueryFilter(filter.Filter());
            } else {
                ui::Message(filter.Error().empty() ? "La consulta debe terminar con DONE o ...) DONE." : filter.Error(),
                            ui::TITLE_WARNING, rt::Icon::Exclamation);
            }
        } else if (f == drop) {
            // Both sides are cleared: the rows being built and the condition already given to the
            // browse.
            filter.Reset();
            brw->ClearQueryFilter();
            ShowRows(0);
        } else if (f == save) {
            filter.Save();
            // Saving can change the query's name, which is bound to the string shown in the
            // window.
            Reset(true);
        } else if (f == saveAs) {
            filter.SaveAs();
            Reset(true);
        } else if (f == load) {
            // A chosen query only fills the rows, with the first one current; the user still has
            // to apply it. Leaving the dialog without a choice refreshes the window too, because a
            // saved query may have been deleted there.
            if (filter.QueryNames().empty())
                ui::Message("No hay consultas guardadas.", ui::TITLE_NOTICE, rt::Icon::Information);
            else if (filter.ChooseQuery())
                ShowRows(1);
            else
                Reset(true);
        } else if (f == help) {
            if (!ui::showHelp("consultas.html"))
                ui::Message("La ayuda no está disponible en este equipo.", ui::TITLE_NOTICE, rt::Icon::Information);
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
        rows->Refresh(current);
        Reset(true);
    }

    // The dragged customer's value of the column the list is sorted by
    // (the code when it is not sorted).
    void DropCustomer() {
        const auto& l = window.control(list);
        // Row numbers start at 1, so 0 means that no customer is highlighted.
        if (l.selected < 1 || l.selected > int(l.rows.size())) return;
        // The sort column counts from 1 and may be negative. So -2 gives index 1, the name, and 0
        // for an unsorted list gives index 0, the code.
        const int col = std::max(std::abs(l.sortColumn), 1) - 1;
        // In the order of the AddColumn calls in the constructor, since the index is used both
        // here and in the cells of the row.
        const std::vector<std::string> headings = {"Código", "Nombre", "R.I.F.", "Límite de crédito"};
        if (col >= int(headings.size()) || col >= int(l.rows[std::size_t(l.selected - 1)].size())) return;
        std::string value(rt::clip(l.rows[std::size_t(l.selected - 1)][std::size_t(col)]));
        // Sent as heading and value with a semicolon between them, such as "Nombre;" followed by
        // the name. The window is refreshed only if the row list accepts it.
        if (rows->Drop(headings[std::size_t(col)] + ";" + value)) Reset(true);
    }

    // Creates the controls and keeps their ids. It binds only the locator text; the constructor
    // binds the query fields, as their values belong to the row list, which does not exist yet.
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
        help = w.button("?Help", "Ay&uda", find).tip("La ayuda de las consultas por filtros").id();
        close = w.button("?Close", "&Salir", find).standardClose().id();
        list = w.list("?Browse", 0)
                   .tip("Clic en un encabezado: ordena por esa columna; arrastrarlo lo cambia de lugar")
                   .id();

        const int g = w.group("?Query", "Filtro de la consulta");
        w.prompt("?Prompt:Columna", "&Columna:", g);
        columnDrop = w.dropList("?Columna", g).id();
        w.prompt("?Prompt:Operador", "&Operador:", g);
        opDrop = w.dropList("?Operador", g).id();
        w.prompt("?Prompt:Valor", "&Valor:", g);
        valueEntry = w.entry("?Valor", "@s40", g).id();
        w.prompt("?Prompt:Conector", "Co&nector:", g);
        connectorDrop = w.dropList("?Conector", g).id();
        addRow = w.button("?AddRow", "&Agregar fila", g).id();
        changeRow = w.button("?ChangeRow", "Ca&mbiar fila", g).id();
        removeRow = w.button("?RemoveRow", "&Quitar fila", g).id();
        // The four columns stand in the same order as the values of a FilterRow in TakeAccepted.
        rowsList =
            w.list("?Rows", g).picture("100L(2)|M~Columna~100L(2)|M~Operador~180L(2)|M~Valor~70L(2)|M~Conector~").id();
        apply = w.button("?Apply", "&Filtrar", g).id();
        drop = w.button("?Drop", "&Sin filtro", g).id();
        w.prompt("?Prompt:Consulta", "Consulta:", g);
        queryShown = w.string("?Consulta", g).id();
        save = w.button("?Save", "&Guardar", g).tip("Guarda la consulta; una nueva pide su nombre").id();
        saveAs = w.button("?SaveAs", "Guardar c&omo...", g).tip("Guarda la consulta con otro nombre").id();
        load = w.button("?Load", "&Cargar...", g).tip("Elige una consulta guardada, o la borra").id();
    }
};

}  // namespace

// The window is a local object, so its browse and filter are gone when Run returns.
void ConsultaClientesSQL() {
    CustomerQuery w;
    w.Run();
}

}  // namespace clinora::core
