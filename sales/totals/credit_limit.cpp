// "Límite de crédito": why a credit sale is refused; it only shows figures.
#include <string>
#include <utility>

#include "core/dictionary/files/procliml.hpp"
#include "platform/ui/window_manager.hpp"
#include "sales/totals/totals_window.hpp"

namespace clinora::sales::totals {

using namespace core;

namespace {

// Shows a customer's position once a sale is added to it, and changes nothing. Init fills the
// figures top down from the customer's record: previous balance, this sale, their sum, the limit,
// and the sum less the limit. With 800 owed before, a sale of 300 and a limit of 1000, the total
// is 1100 and the overdraft 100.
class LimitWindow : public ui::WindowManager {
public:
    LimitWindow(std::string customer, const rt::Decimal& sale)
        : WindowManager("Limite"), customer_(std::move(customer)), files_({}, {&PROCLIML}), sale_(sale) {
        ui::Window& w = window;
        w.props().title = "Límite de crédito";
        w.prompt("?Prompt:NOMBRE", "Cliente:");
        w.string("?PRO:NOMBRE").picture("@s60").use(name_, 100);
        // The `+ 5` skips "?LOC:", so "?LOC:SALANT" gets the prompt "?Prompt:SALANT"; a control
        // name passed here needs a prefix of that length.
        auto figure = [&](const char* name, const char* caption, Decimal& value) {
            w.prompt(std::string("?Prompt:") + (name + 5), caption);
            w.string(name).picture("@n-18.2").use(value);
        };
        figure("?LOC:SALANT", "Saldo Anterior:", before_);
        figure("?LOC:ESTATRAN", "Esta Transacción:", sale_);
        figure("?LOC:TOTSALDO", "Total Saldo:", balance_);
        figure("?LOC:LIMITE", "Límite de Crédito:", limit_);
        figure("?LOC:DIFERENCIA", "Sobregiro:", overdraft_);
        CancelControl = w.button("?Salir", "&Salir").isDefault().id();
    }

    int Init() override {
        ui::clearKeyAliases();
        const int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        // When the record is not read, the name and the figures taken from it keep their initial
        // values, and the two sums below are still worked out.
        if (readCustomer(customer_)) {
            name_ = PRO.NOMBRE.get();
            // Debits less credits, plus the advances: 500 - 200 + 50 gives 350.
            before_ = PRO.MONTODEB.get() - PRO.MONTOCRE.get() + PRO.ANTICIPOS.get();
            limit_ = PRO.LIMITECRE.get();
        }
        balance_ = before_ + sale_;
        overdraft_ = balance_ - limit_;
        window.display();
        return rc;
    }

private:
    using Decimal = rt::Decimal;
    std::string customer_;
    OpenFiles files_;
    Decimal sale_;
    std::string name_;
    Decimal before_, balance_, limit_, overdraft_;
};

}  // namespace

void Limite(const saving::Document& document, const rt::Decimal& sale) {
    LimitWindow w(document.customer, sale);
    w.Run();
}

}  // namespace clinora::sales::totals
