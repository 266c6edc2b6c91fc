// The windows of the monthly close, the movement passes and the quantity
// resets.
#include <functional>

#include "batch/batch.hpp"
#include "batch/close.hpp"
#include "batch/windows_common.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/message.hpp"

namespace clinora::batch {

namespace {

// Indexed from 0, so a month number from 1 to 12 needs 1 subtracted.
const char* const kMonths[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                               "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// The count's figures, in its 13-position number picture as the window
// shows them.
std::string countShown(std::uint32_t n) { return rt::formatNumber(rt::Decimal::parse(std::to_string(n)), "@n13"); }

// Month and year with a two-digit month: a day in March 2024 gives "03/2024". Date 0 means no date
// and gives an empty text.
std::string monthYear(std::int32_t d) {
    if (!d) return {};
    const int m = rt::month(d);
    return std::string(m < 10 ? "0" : "") + std::to_string(m) + "/" + std::to_string(rt::year(d));
}

// Shows the last closed month and the one to close next, then runs the close after a confirmation.
// The month is worked out in Init from GLO.FECCIERRE; the user can't choose another.
class CloseWindow : public BatchWindow {
public:
    std::string monthName;
    int ok, quit;
    explicit CloseWindow(const std::string& procedure) : BatchWindow(procedure) {
        window.props().title = "Cierre mensual del sistema";
        texts({"Este proceso prepara el archivo de inventario para el ",
               "siguiente mes y actualiza los archivos de transacciones.",
               "Antes de ejecutar este proceso, se recomienda:", "1.- Tomar un respaldo de la información.",
               "2.- Haber emitido los reportes de movimiento Inventario.",
               "3.- Haber emitido los reportes de Transacciones",
               "4.- Indicar al resto de los usuarios que deben salir de sistema.", "Ultimo mes cerrado al :"});
        // The text is computed from the global when the control asks for it, so it needs no copy
        // in the window. The setter accepts a value and discards it, which keeps the control
        // display-only.
        window.string("?GLO:FECCIERRE")
            .use(ui::bindWith([] { return monthYear(core::GLO.FECCIERRE); }, [](const std::string&) { return true; }));
        texts({"Se afectuará el nuevo cierre al:"});
        // Init fills this date after the constructor has run; binding a function instead of a
        // fixed text lets the control show the later value.
        window.string("?GLO:FECHADESDE")
            .use(ui::bindWith([] { return monthYear(core::GLO.FECHADESDE); }, [](const std::string&) { return true; }));
        texts({"mes de "});
        window.string("?LOC:DESMES").use(monthName, 20);
        texts({"Lea detenidamente al información que se presenta a continuación:"});
        ok = window.button("?Aceptar", "&Aceptar");
        quit = window.button("?Salir", "&Salir");
        CancelControl = quit;
    }
    int Init() override {
        // With a stored closing date of 31 January 2024, the range becomes 1 to 29 February and
        // the name "Febrero". This is done before the base Init, so the values are ready when the
        // base class takes over.
        auto [from, to] = monthAfter(core::GLO.FECCIERRE);
        core::GLO.FECHADESDE = from;
        core::GLO.FECHAHASTA = to;
        monthName = kMonths[rt::month(from) - 1];
        return BatchWindow::Init();
    }
    int TakeAccepted() override {
        if (Field() != ok) return BatchWindow::TakeAccepted();
        if (ui::Confirm("Desea Ud. ejecutar el cierre de mes hasta la fecha " +
                        rt::formatDate(core::GLO.FECHAHASTA, "@d06b") +
                        "|Importante : Este proceso debe ser ejecutado solamente en una estación.")) {
            Progress p;
            // The result can be ignored because RunMonthlyClose itself tells the user of each
            // refusal and failure. The window completes in either case, and also when the question
            // is answered with no.
            RunMonthlyClose(p);
        }
        SetResponse(ui::RequestCompleted);
        return ui::level::Notify;
    }
};

// Which of the three date-range windows to build and which pass its accept button runs.
enum class RangeKind { CleanUp, Count, Repair };

// One window class for clean-up, count and repair; `kind` decides the controls built and the pass
// run. The clean-up window can also hand over to the other two through its check boxes. The dates
// live in GLO.FECHADESDE and GLO.FECHAHASTA, which the close window uses too, so a value left
// there by one window is seen by the next until it is overwritten.
class RangeWindow : public BatchWindow {
public:
    RangeKind kind;
    // Bound to the check boxes of the clean-up window as 1 or 0. Both start at 0, the state in
    // which accepting leads to the deletion.
    std::uint8_t repair = 0, count = 0;
    std::uint32_t counted = 0;
    // Control numbers; those that start at 0 keep that value in the kinds of window that don't
    // create the control.
    int from, to, ok, quit, repairBox = 0, countBox = 0, list = 0, countEntry = 0;
    RangeWindow(const std::string& procedure, RangeKind k) : BatchWindow(procedure), kind(k) {
        if (k == RangeKind::CleanUp) {
            repairBox = window.check("?LOC:REPARA", "   ¿Solo reparar?").values("1", "0").use(repair);
            texts({"Eliminar movimientos", "Este proceso ELIMINA los movimientos, entre fecha desde",
                   "y fecha hasta, dejando unicamente las facturas de compra",
                   "o ventas que esten pendientes de cobro o pago.",
                   "Antes de ejecutar este proceso, se recomienda:", "1.- Tomar un respaldo de la información.",
                   "2.- Indicar al resto de los usuarios que deben salir de sistema."});
        } else {
            if (k == RangeKind::Count)
                texts({"Contar movimientos", "Este proceso CUENTA  los movimientos, entre fecha desde",
                       "y fecha hasta."});
            else
                texts({"Reparación movimientos",
                       "Este proceso repara los movimientos, entre \"fecha desde\" y \"fecha hasta\""});
            texts({"Antes de ejecutar este proceso, se recomienda:",
                   " Indicar al resto de los usuarios que deben salir de sistema."});
        }
        window.prompt("?Prompt:FECHADESDE", "Fecha desde:");
        from = window.entry("?GLO:FECHADESDE", "@d06b").use(core::GLO.FECHADESDE);
        if (k == RangeKind::CleanUp)
            countBox = window.check("?LOC:PROCESO", "   ¿Solo contar?").values("1", "0").use(count);
        else {
            window.prompt("?Prompt:CUENTA", "cuenta:");
            // Reads `counted` each time it is shown, so a finished count appears without being
            // copied here. In the repair window the same control stays blank.
            countEntry = window.string("?CUENTA").use(
                ui::bindWith([this] { return kind == RangeKind::Count ? countShown(counted) : std::string(); },
                             [](const std::string&) { return true; }));
        }
        window.prompt("?Prompt:FECHAHASTA", "Fecha hasta:");
        to = window.entry("?GLO:FECHAHASTA", "@d06b").use(core::GLO.FECHAHASTA);
        if (k == RangeKind::Count) list = window.list("?List").columns({"Año", "Cuenta"});
        ok = window.button("?Aceptar", "&Aceptar");
        quit = window.button("?Salir", "&Salir");
        CancelControl = quit;
    }
    int Init() override {
        // Clears whatever dates an earlier window left in the globals, so the user has to enter
        // both. It also applies when this window is opened from the clean-up window: the dates
        // typed there are lost and must be given again.
        core::GLO.FECHADESDE = 0;
        core::GLO.FECHAHASTA = 0;
        const int rc = BatchWindow::Init();
        Select(from);
        return rc;
    }
    int TakeAccepted() override {
        const int f = Field();
        if (f == repairBox || f == countBox) {
            // Exactly one of the two boxes stays on once either is touched.
            const std::uint8_t v = f == repairBox ? repair : count;
            (f == repairBox ? count : repair) = v ? 0 : 1;
            return BatchWindow::TakeAccepted();
        }
        if (f != ok) return BatchWindow::TakeAccepted();
        // Date 0 stands for an empty entry; both dates are required before any branch below,
        // including the ones that open another window.
        if (core::GLO.FECHADESDE == 0 || core::GLO.FECHAHASTA == 0) {
            ui::Warn("No ha indicado las fechas del proceso.");
            Select(from);
            return ui::level::Notify;
        }
        Progress p;
        if (kind == RangeKind::CleanUp) {
            if (repair || count) {
                // Opens the separate repair or count window and then returns without setting a
                // response, so the clean-up window doesn't complete. Nothing is deleted on this
                // path.
                repair ? Reparar() : Contar();
                return ui::level::Notify;
            }
            if (ui::Confirm("¿Desea Ud. ejecutar la eliminación de movimiento?|Importante : Este proceso debe ser "
                            "ejecutado solamente en una estación."))
                reportFailure(CleanUpMovements(core::GLO.FECHADESDE, core::GLO.FECHAHASTA, p));
            // Completes the window whether the deletion succeeded, failed or was declined; a
            // failure has been reported by then.
            SetResponse(ui::RequestCompleted);
            return ui::level::Notify;
        }
        if (kind == RangeKind::Count) {
            if (ui::Confirm("¿Desea Ud. ejecutar el conteo de movimientos?")) {
                std::vector<YearCount> rows;
                // CountMovements fills `rows` and writes the total straight into `counted`, which
                // it first sets to 0, so a second count doesn't add to the first. The list is
                // replaced only on success; after a failure it keeps its earlier rows.
                if (!reportFailure(CountMovements(core::GLO.FECHADESDE, core::GLO.FECHAHASTA, rows, counted, p))) {
                    std::vector<std::vector<std::string>> shown;
                    for (const YearCount& r : rows) shown.push_back({r.year, countShown(r.count)});
                    window.setRows(list, shown);
                }
            }
        } else if (ui::Confirm("¿Desea Ud. ejecutar la reparación de movimientos?")) {
            // Uses the same totals pass as the clean-up, but with true, which also clears advances
            // of one cent in either direction.
            reportFailure(RecomputePartyTotals(true, "Un momento por favor. Procesando reparación.....", p));
        }
        // Count and repair assign Response and move the focus to the exit button, where the
        // clean-up calls SetResponse instead.
        Response = ui::RequestCompleted;
        Select(quit);
        return ui::level::Notify;
    }
};

// A window that explains one pass and runs it when accepted. The pass comes in as a function
// taking the progress window and returning 0 or an error, so a new pass of this form needs only a
// caption, its text lines and a lambda.
class ConfirmWindow : public BatchWindow {
public:
    std::function<int(Progress&)> pass;
    ConfirmWindow(const std::string& procedure, const std::string& caption, std::initializer_list<const char*> lines,
                  std::function<int(Progress&)> p)
        : BatchWindow(procedure), pass(std::move(p)) {
        window.props().title = caption;
        texts(lines);
        OkControl =
            window.button("?Aceptar", "&Aceptar").tip("Operación de Aceptar").statusText("Operación de aceptar");
        CancelControl =
            window.button("?Cancelar", "&Cancelar").tip("Cancela operación").statusText("Cancela operación");
    }
    // The work is done here, without a further question, since the window itself is the
    // confirmation. An error from the pass is reported and the window still completes.
    int TakeCompleted() override {
        Progress p;
        reportFailure(pass(p));
        SetResponse(ui::RequestCompleted);
        return ui::level::Benign;
    }
};

}  // namespace

void Cierre_Inventario() { CloseWindow("Cierre_Inventario").Run(); }
// Behaves as Cierre_Inventario does; only the procedure name handed to the window differs.
void Cierre_InventarioGYM() { CloseWindow("Cierre_InventarioGYM").Run(); }
void Limpiar() { RangeWindow("Limpiar", RangeKind::CleanUp).Run(); }
void Contar() { RangeWindow("Contar", RangeKind::Count).Run(); }
void Reparar() { RangeWindow("Reparar", RangeKind::Repair).Run(); }

void Aju_Comprometidas() {
    ConfirmWindow("Aju_Comprometidas", "Ajuste cantidad comprometida",
                  {"Éste proceso hara un recuento de cada pedido pendiente",
                   "ajustando automáticamente las unidades de inventario", "comprometidas...",
                   "El proceso pueder demorar algunos minutos...."},
                  [](Progress& p) { return RecountOrders(OrderQuantity::Committed, p); })
        .Run();
}

// Counterpart of Aju_Comprometidas for purchase orders. The enumerator alone decides which product
// quantity is rewritten, so it must agree with the texts shown here.
void Aju_CanPedida() {
    ConfirmWindow("Aju_CanPedida", "Ajustes cantidad pedidas",
                  {"Éste proceso hará un recuento de cada O.D.C. pendiente",
                   "ajustando automáticamente las unidades de inventario", "pedidas...",
                   "El proceso pueder demorar algunos minutos...."},
                  [](Progress& p) { return RecountOrders(OrderQuantity::Ordered, p); })
        .Run();
}

// Sets the counted quantities back to 0 and doesn't recompute them from any document, unlike the
// two adjustments above.
void Borrar_Conteo() {
    ConfirmWindow(
        "Borrar_Conteo", "Borrar conteo",
        {"Éste proceso borrará todo el conteo de inventario", "El proceso pueder demorar algunos minutos...."},
        [](Progress& p) { return ClearCounts(p); })
        .Run();
}

}  // namespace clinora::batch
