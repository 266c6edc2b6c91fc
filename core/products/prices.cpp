/*
 * Shows four small windows over values that the caller has already put into the global and file
 * buffers. The constructors lay out the controls and bind them to globals or to members, and
 * Init() completes what depends on the current record or on an option. The stock window works out
 * its figures there, while the others display theirs as they stand. The functions at the end build
 * one window each and return when it closes, so the buffers have to be filled before the call.
 */
#include "core/products/prices.hpp"

#include <array>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/hooks.hpp"
#include "core/products/support.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {
namespace {

using products::shows;
// The global is captured by reference and read at each display, so the control follows a later
// change of it.
std::unique_ptr<ui::Binding> shows(const Dec17_2& g) {
    return shows([&g] { return g.get().toString(); });
}
template <int N>
std::unique_ptr<ui::Binding> shows(const CStr<N>& g) {
    return shows([&g] { return g.str(); });
}

// Does no conversion of its own: the amounts and their captions have to stand in the globals
// beforehand.
class SecondCurrencyPrices : public ui::WindowManager {
public:
    int taxGroup;
    SecondCurrencyPrices() : WindowManager("Muestra_Precios_BC") {
        window.props().title = "Consulta en otra moneda";
        taxGroup = window.group("?GroupIVA", "");
        window.string("?GLO:BSPRECIOIVA1", taxGroup).picture("@n-15.2").use(shows(GLO.BSPRECIOIVA1));
        window.string("?GLO:BSPRECIOIVA2", taxGroup).picture("@n-15.2").use(shows(GLO.BSPRECIOIVA2));
        window.string("?GLO:BSPRECIOIVA3", taxGroup).picture("@n-15.2").use(shows(GLO.BSPRECIOIVA3));
        window.prompt("?Prompt:Moneda", "Precios en");
        window.string("?DCT:NOMBREMONEDA").picture("@s19").use(shows(DCT.NOMBREMONEDA));
        window.string("?GLO:IDIMPUESTO").picture("@s8").use(shows(GLO.IDIMPUESTO));
        window.string("?GLO:BSIMPPOR").picture("@n6.2").use(shows(GLO.BSIMPPOR));
        window.string("?GLO:TITPRECIO1").picture("@s20").use(shows(GLO.TITPRECIO1));
        window.string("?GLO:BSPRECIO1").picture("@n-15.2").use(shows(GLO.BSPRECIO1));
        window.string("?GLO:TITPRECIO2").picture("@s20").use(shows(GLO.TITPRECIO2));
        window.string("?GLO:BSPRECIO2").picture("@n-15.2").use(shows(GLO.BSPRECIO2));
        window.string("?GLO:TITPRECIO3").picture("@s20").use(shows(GLO.TITPRECIO3));
        window.string("?GLO:BSPRECIO3").picture("@n-15.2").use(shows(GLO.BSPRECIO3));
        CancelControl = window.button("?Close", "&Salir").isDefault().standardClose();
    }
    int Init() override {
        int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        // The group holds the three prices with tax, so one switch shows or hides them together.
        window.setVisible(taxGroup, DCT.VERPRECIOSCONIVA == 1);
        return rc;
    }
};

// Makes no comparison itself. The text says that the limit is passed, so the caller decides
// whether the window opens at all.
class StockLimits : public ui::WindowManager {
public:
    // Bound to the controls in the constructor and filled in Init(), row by row from one index.
    std::array<std::string, 5> code, name;
    std::array<rt::Decimal, 5> stock;
    rt::Decimal total, line, balance, limit;
    std::string text;
    // Ids of the figures that Init() gives the configured quantity picture in place of the one set
    // here.
    std::vector<int> quantities;
    explicit StockLimits(bool sale) : WindowManager("MinMax"), sale_(sale) {
        window.props().title = "Máximos y mínimos";
        for (int i = 0; i < 5; ++i) {
            std::string n = std::to_string(i + 1);
            window.string("?LOC:CODALM" + n).picture("@s2").use(code[i]);
            window.string("?LOC:DESALM" + n).picture("@s40").use(name[i]);
            quantities.push_back(window.string("?LOC:EXI" + n).picture("@n-12.2").use(stock[i]));
        }
        window.prompt("?Prompt:SALANT", "Existencia Total:");
        quantities.push_back(window.string("?LOC:SALANT").picture("@n-12.2").use(total));
        window.prompt("?Prompt:ESTATRAN", "Cantidad en esta transacción:");
        quantities.push_back(window.string("?LOC:ESTATRAN").picture("@n-12.2").use(line));
        window.prompt("?Prompt:TOTSALDO", "Saldo:");
        quantities.push_back(window.string("?LOC:TOTSALDO").picture("@n-12.2").use(balance));
        CancelControl = window.button("?OK", "&Aceptar").isDefault().standardClose();
        window.prompt("?Prompt:LIMITE", "Permitido:");
        quantities.push_back(window.string("?LOC:LIMITE").picture("@n-12.2").use(limit));
        window.string("?LOC:DESCRIP").picture("@s55").use(text);
    }
    int Init() override {
        static const char* const fields[] = {"EXISTENCIA", "EXISTENCIA2", "EXISTENCIA3", "EXISTENCIA4", "EXISTENCIA5"};
        // Remembered so that the alias is closed again just when this opening succeeded. If it
        // failed, the five rows read "Desconocido" with stock 0.
        bool opened = ALIASALMACEN.relate().Open() == data::Level::Benign;
        for (int i = 0; i < 5; ++i) {
            // The warehouse codes are "01" to "05", in step with the stock fields, of which the
            // first has no number.
            code[i] = "0" + std::to_string(i + 1);
            std::string n;
            bool found = opened && products::readWarehouse(ALIASALMACEN, code[i], n);
            name[i] = found ? n : "Desconocido";
            stock[i] = found ? products::decimalField(INV_buffer(), fields[i]) : rt::Decimal::parse("0");
        }
        if (opened) ALIASALMACEN.relate().Close();
        // Taken from the product's record and not added up from the rows above.
        total = products::stockTotal(INV_buffer(), 5, 3);
        line = rt::Decimal(DET.CANTIDAD);
        if (sale_) {
            // A sale of 4 from a stock of 10 leaves 6, shown against the minimum; a purchase of 4
            // would give 14, shown against the maximum.
            balance = total - line;
            limit = rt::Decimal(INV.EXIMINIMA);
            text = "Existencias quedarán por debajo del mínimo permitido";
        } else {
            balance = total + line;
            limit = rt::Decimal(INV.EXIMAXIMA);
            text = "Existencias quedarán por arriba del máximo permitido";
        }
        std::string picture = products::quantityPicture();
        // Done before the base Init() runs, so the window starts with the final pictures.
        for (int id : quantities) window.control(id).picture = picture;
        return WindowManager::Init();
    }

private:
    static data::Record& INV_buffer() { return INVENTML.buffer(); }
    bool sale_;
};

// Sets the line's quantity beside the number of serials chosen; both are read at display time.
class SerialCount : public ui::WindowManager {
public:
    SerialCount() : WindowManager("MensajeSeriales") {
        window.props().title = "Mensaje al usuario";
        window.string("?Texto").text("Cantidad de Seriales seleccionados diferente a transacción");
        window.prompt("?Prompt:CANTIDAD", "Cantidad de la Transacción:");
        window.string("?DET:CANTIDAD").picture("@n12.2").use(shows([] {
            return rt::Decimal(DET.CANTIDAD).toString();
        }));
        window.prompt("?Prompt:TOTALSERIALES", "Cantidad de Seriales indicados:");
        window.string("?GLO:TOTALSERIALES").picture("@n12.2").use(shows([] {
            return std::to_string(GLO.TOTALSERIALES);
        }));
        CancelControl = window.button("?Close", "&Salir").isDefault().standardClose();
    }
};

class Photo : public ui::WindowManager {
public:
    int image;
    Photo() : WindowManager("MuestraFoto") {
        image = window.image("?Image", "");
        // Enter is not to act as a move between fields in a window that holds nothing but a
        // picture.
        HonourEnter = false;
    }
    int Init() override {
        // The picture comes from the INV: buffer, so the caller has to load the product there
        // first.
        window.control(image).image = INV.FOTO.get();
        int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        for (int k :
             {ui::key::ESC, ui::key::SHIFT_TAB, ui::key::MOUSE_LEFT, ui::key::MOUSE_RIGHT, ui::key::MOUSE_CENTER})
            window.alert(k);
        return rc;
    }
    // Whichever alerted key or mouse button arrives, the window closes.
    int TakeAlertKey() override {
        PostClose();
        return ui::level::Notify;
    }
    int TakeWindowEvent() override {
        // Closing is posted and the event still goes on to the base class.
        if (Event() == ui::event::LoseFocus) PostClose();
        return WindowManager::TakeWindowEvent();
    }
};

// Built during static initialisation, it ties ProductWindow::Photo to MuestraFoto before the
// program opens a window.
const ProductWindowRegistration photoRegistration{ProductWindow::Photo, MuestraFoto};

}  // namespace

void Muestra_Precios_BC() {
    SecondCurrencyPrices w;
    w.Run();
}

void MinMaxFor(bool sale) {
    StockLimits w(sale);
    w.Run();
}

// Derives the side from the global transaction kind; a caller that knows the side calls
// MinMaxFor() directly.
void MinMax() { MinMaxFor(GLO.TIPREG == 1); }

void MensajeSeriales() {
    SerialCount w;
    w.Run();
}

void MuestraFoto() {
    Photo w;
    w.Run();
}

}  // namespace clinora::core
