// The day's and the month's invoices and invoice returns of a register type,
// stepped with the arrow and page keys, and sent as a notification.
#include <deque>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/shared/notify.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

namespace {

rt::Decimal cents(const rt::Decimal& v) { return v.round(2); }

// The part of `amount` without its share of the document's tax. A document
// whose total is zero has no tax to share out.
rt::Decimal withoutTax(const rt::Decimal& amount, const rt::Decimal& tax, const rt::Decimal& total) {
    if (total.isZero()) return amount;
    // Example: amount 58, tax 16 and total 116 give a tax share of 58 * 16 / 116 = 8, so 50 is
    // left. The result is rounded here, document by document, so the period's cash and credit are
    // sums of already rounded figures.
    return cents(amount - amount * tax / total);
}

// Running sums for one period. Returns go in with their amounts negated, so the money figures are
// invoices less returns, while the two counts both go up.
struct Totals {
    rt::Decimal gross, discounts, net, tax, total, costs, profit, cash, credit;
    rt::Decimal invoices, returns;
};

// The constructor binds the screen controls to the members of t_, and period() is the one place
// that moves the dates: it sets first_ and last_, recomputes t_ and refreshes the window. The
// notification is built from the same t_, so it carries the period then on screen.
class Summary : public ui::WindowManager {
public:
    Summary(bool monthly, int tipreg)
        : WindowManager(monthly ? "ResumenMes" : "ResumenDiario"), monthly_(monthly), tipreg_(tipreg) {
        ui::Window& w = window;
        // Register type 1 is sales; every other value is titled as purchases and has costs and
        // profit hidden.
        const bool sales = tipreg_ == 1;
        w.props().title = monthly ? "Resumen mensual" : "Resumen diario";
        w.string("?LOC:ACTIONMESSAJE")
            .text(std::string(monthly ? "Resumen mensual " : "Resumen diario ") + (sales ? "ventas" : "compras"));
        w.prompt("?Prompt:FECHA", "Fecha:");
        // Reads first_ each time it is shown, so a monthly summary displays the first day of its
        // month. The setter accepts what it gets and stores nothing: the dates move only through
        // the keys.
        w.string("?LOC:FECHA")
            .picture("@d06b")
            .use(ui::bindWith([this] { return std::to_string(first_); }, [](const std::string&) { return true; }));
        amount("TOTALFAC", "Total:", t_.gross);
        amount("DESCUENTOS", "Descuentos:", t_.discounts);
        amount("TOTALNETO", "Total neto:", t_.net);
        amount("IVA", std::string(rt::clip(GLO.IDIMPUESTO.str())), t_.tax);
        amount("TOTALOPERA", "Total operación:", t_.total);
        amount("NETOOPERA", "Neto Operación:", t_.net);
        costs_ = amount("COSTOS", "Costos:", t_.costs);
        profit_ = amount("UTILIDAD", "Utilidad:", t_.profit);
        amount("CONTADO", "Neto Contado:", t_.cash);
        amount("CREDITO", "Neto Crédito:", t_.credit);
        amount("NROFACTURA", "Nro. de Facturas:", t_.invoices, "@n10");
        amount("NRODEVOLUCION", "Nro. de Devoluciones:", t_.returns, "@n10");
        // Purchases keep their costs to themselves on the screen, not in the notification.
        if (!sales)
            for (int c : {costs_, profit_, costs_ - 1, profit_ - 1}) w.hide(c);
        send_ = w.button("?Enviar", "Enviar notificación")
                    .tip("Permite enviar notificación del resumen diario|a través de Orvex Beacon");
        ok_ = w.button("?OK", "&Aceptar");
        CloseControl_ = w.button("?Close", "&Salir");
        // TakeAlertKey acts on these six keys, so a key added there has to be alerted here too.
        for (int k : {ui::key::PGUP, ui::key::UP, ui::key::RIGHT, ui::key::PGDN, ui::key::DOWN, ui::key::LEFT})
            w.alert(k);
        // Runs after the controls are bound, so the window opens with the figures of
        // DCT.FECHAPROCESO already computed.
        period(DCT.FECHAPROCESO);
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (k == ui::key::PGUP || k == ui::key::UP || k == ui::key::RIGHT) {
            // One day past the period's end falls in the next one: from January, 31 January + 1 is
            // 1 February, which period() widens to the whole of February.
            period(last_ + 1);
            return ui::level::Notify;
        }
        if (k == ui::key::PGDN || k == ui::key::DOWN || k == ui::key::LEFT) {
            // One day before the start falls in the previous period: from March, 1 March - 1 is
            // the last day of February, whatever its length.
            period(first_ - 1);
            return ui::level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }

    int TakeAccepted() override {
        if (Field() == send_) {
            notify();
            return ui::level::Notify;
        }
        if (Field() == ok_ || Field() == CloseControl_) {
            SetResponse(ui::RequestCompleted);
            return ui::level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

    const Totals& totals() const { return t_; }

private:
    int amount(const std::string& name, const std::string& label, rt::Decimal& v, const char* picture = "@n-15.2") {
        // The prompt must be created immediately before its string: the constructor hides the
        // prompts of costs and profit as the returned id minus 1, and a control created in between
        // would be hidden in their place.
        window.prompt("?Prompt:" + name, label);
        return window.string("?LOC:" + name).picture(picture).use(v);
    }

    // The period around `day`: the day itself, or its whole month.
    void period(std::int32_t day) {
        first_ = last_ = day;
        if (monthly_) {
            first_ = rt::date(rt::month(day), 1, rt::year(day));
            // The last day is the day before the first of the next month, so month lengths and
            // leap years need no table. In December the month passed is 13, and this relies on
            // rt::date carrying it into January of the next year.
            last_ = rt::date(rt::month(day) + 1, 1, rt::year(day)) - 1;
        }
        compute();
        Reset(true);
    }

    void compute() {
        // Emptied in place, because the controls are bound to the members of this very object.
        // Without it the sums of the previous period would stay in.
        t_ = Totals{};
        add("FAC", 1, t_.invoices);
        // An invoice with net 100 and a return with net 30 leave a net of 70, with one invoice and
        // one return counted.
        add("DEVxFAC", -1, t_.returns);
    }

    // The headers of one type in the period, read through the alias so the
    // caller's document buffer keeps its record.
    void add(const char* type, int sign, rt::Decimal& count) {
        data::FileManager& fm = CPDALIAS.access();
        fm.Open();
        data::RecordFile& f = CPDALIAS.file();
        // Cleared first so that key parts not set below start out empty and the read begins at the
        // period's first entry.
        ACP.clear();
        ACP.TIPTRAN = type;
        ACP.TIPREG = tipreg_;
        ACP.FECEMIS = first_;
        const int key = monthly_ ? ACP.KEYCPD09 : ACP.KEYCPD08;
        if (f.setKeyFrom(key) != 0) return;
        while (f.next() == 0) {
            // The first header of another type, register or date ends the read, so the chosen key
            // has to keep the wanted headers together. A document to be left out inside the range
            // needs a continue, as below, not a break.
            if (ACP.FECEMIS > last_ || ACP.FECEMIS < first_ || ACP.TIPTRAN.get() != type || ACP.TIPREG != tipreg_)
                break;
            if (ACP.TIPODOC != 0) continue;
            const rt::Decimal s(sign);
            const rt::Decimal tax = ACP.MONTOIMP.get(), total = ACP.MONTOTOT.get();
            t_.gross += s * ACP.MONTOBRU.get();
            t_.discounts += s * ACP.MONTODES.get();
            t_.net += s * ACP.MONTOSUB.get();
            t_.tax += s * tax;
            t_.total += s * total;
            t_.costs += s * ACP.MONTOCOS.get();
            // Profit is taken from the net before tax: net 100 with costs 60 adds 40, and a return
            // with net 30 and costs 18 takes 12 away.
            t_.profit += s * (ACP.MONTOSUB.get() - ACP.MONTOCOS.get());
            t_.cash += s * withoutTax(ACP.MONTOPAGF.get(), tax, total);
            t_.credit += s * withoutTax(ACP.MONTOSAL.get(), tax, total);
            count += 1;
        }
    }

    void notify() {
        if (!notificationsOn()) {
            ui::Message("Servicio de notificaciones Orvex Beacon, no instalado, no se puede ejecutar esta opción.",
                        "Mensaje de Notificación", rt::Icon::Exclamation);
            return;
        }
        auto shown = [](const rt::Decimal& v) { return std::string(rt::trim(rt::formatNumber(v, "@n-15.2"))); };
        const std::string title =
            std::string(monthly_ ? "Notificación de resumen mensual al " : "Notificación de resumen diario del ") +
            rt::formatDate(first_, "@d06b");
        const std::string body = "Neto: " + shown(t_.net) + "Impuesto: " + shown(t_.tax) + "Total: " + shown(t_.total) +
                                 "Costos: " + shown(t_.costs) + "Utilidad: " + shown(t_.profit) +
                                 "Contado: " + shown(t_.cash) + "Crédito: " + shown(t_.credit);
        // A negative result means the notification could not be stored; zero or more is reported
        // as sent or as kept for later, depending on the client.
        const Long sent = notifySubscribers(monthly_ ? MonthlySummary : DailySummary, title, body);
        // Said as it went: this station's client may only keep it for later.
        if (sent < 0)
            ui::Message("No se pudo guardar la notificación para enviarla. " + lastNotifyProblem(),
                        "Mensaje de Notificación", rt::Icon::Hand);
        else if (notificationClient()->keepsForLater())
            ui::Message(
                "La notificación quedó guardada para enviarla: esta estación no tiene conexión con el "
                "servicio de notificaciones.",
                "Mensaje de Notificación", rt::Icon::Information);
        else
            ui::Message("Notificación enviada.", "Mensaje de Notificación", rt::Icon::Information);
    }

    bool monthly_;
    int tipreg_;
    std::int32_t first_ = 0, last_ = 0;
    Totals t_;
    int costs_ = 0, profit_ = 0, send_ = 0, ok_ = 0, CloseControl_ = 0;
};

}  // namespace

void ResumenDiarioFor(int tipreg) {
    Summary w(false, tipreg);
    w.Run();
}

void ResumenMesFor(int tipreg) {
    Summary w(true, tipreg);
    w.Run();
}

// Takes the register type from GLO.TIPREG at the moment of the call; a caller that already knows
// its type uses the For variant and leaves the global alone.
void ResumenDiario() { ResumenDiarioFor(GLO.TIPREG); }

void ResumenMes() { ResumenMesFor(GLO.TIPREG); }

}  // namespace clinora::core
