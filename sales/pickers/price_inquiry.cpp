// "Consulta precio": a product's prices, costs and stock looked up while a
// document is keyed, without adding a line. The product is found as the line
// form finds it: by code or reference (Ctrl+Tab switches), or by description
// through the product lists of the global library.
#include <array>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/products/product_lists.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "sales/module.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/pickers/support.hpp"

namespace clinora::sales {

using core::DCT;
using core::DET;
using core::GLO;
using core::INV;

namespace {

constexpr const char* kCodeIcon = "C:\\Halvane\\Imagenes\\PorProducto.ico";
constexpr const char* kReferenceIcon = "C:\\Halvane\\Imagenes\\PorReferencia.ico";

// Only a 2 means reference mode; any other value, the unset 0 included, is
// code mode, so every step reads the mode the same way.
bool byReference() { return GLO.BUSCACODREF == 2; }

// Runs the quick variant of a product list when DCT.RAP_VENTAS is 1, otherwise the full one, with
// the select request set first. The caller reads GlobalResponse right afterwards.
void runList(void (*quick)(), void (*full)()) {
    ui::GlobalRequest = ui::SelectRecord;
    (DCT.RAP_VENTAS == 1 ? quick : full)();
}

// A replacement or equivalent picked in a list, or the word search's
// choice, becomes the product sought; false when nothing was chosen.
bool settleChoice(bool completed) {
    // A code left in either field counts as a choice even if the list was not completed. A
    // completed list with both fields empty is fine too: the product it left in INV.CODPRO stands.
    if (!completed && DCT.CODREEMPLAZO.empty() && DCT.CODEQUIVALENCIA.empty()) return false;
    if (!DCT.CODREEMPLAZO.empty()) {
        INV.CODPRO = DCT.CODREEMPLAZO.str();
        // Blanking the equivalent makes the next test fail, so a replacement wins. With
        // replacement "A2" and equivalent "B7" the product sought is "A2".
        DCT.CODEQUIVALENCIA = "";
    }
    if (!DCT.CODEQUIVALENCIA.empty()) {
        INV.CODPRO = DCT.CODEQUIVALENCIA.str();
        DCT.CODREEMPLAZO = "";
    }
    // Comes last and so overrides both codes above: with "C9" here the result is "C9", whatever
    // the lists left in the other two.
    if (!GLO.PRODUCTOSELECCTED.empty()) INV.CODPRO = GLO.PRODUCTOSELECCTED.str();
    DET.CODPRO = INV.CODPRO.get();
    // Reads the record again by its code, since the buffer may still hold the product that was
    // replaced.
    core::INVENTML.file().get(INV.KEYINV01);
    return true;
}

// Inquiry window over the shared INV and DET buffers. An accepted code or description finds a
// product directly or through a list, settleChoice fixes which one counts, and ShowProduct
// displays it. The stock and the amounts with tax are derived values held in the window, renewed
// by Compute after each event.
class PriceInquiry : public ui::WindowManager {
public:
    explicit PriceInquiry(bool returning) : WindowManager("ConsultaPRECIOS_Frm"), returning_(returning) {
        using namespace std::string_literals;
        ui::Window& w = window;
        w.props().title = "Consulta precio";
        w.prompt("?DET:CODPRO:Prompt", "&Código:");
        code_ = w.entry("?DET:CODPRO", "@s15")
                    .use(ui::bindWith([] { return DET.CODPRO.get(); },
                                      [](const std::string& v) {
                                          DET.CODPRO = v;
                                          return true;
                                      }))
                    .tip(
                        "Código Producto\nIndique el código del producto o referencia\n"
                        "[CtrlTab] Para cambiar entre busqueda por codigo o referencia.\n[F2] Buscar\n"
                        "[AltF2] para búsqueda asistida\n[CtrlF2] para búsqueda avanzada.");
        // Two groups of keys are alerted on the code. Those of the second loop have their own
        // branches in TakeAlertKey; whatever has no branch there is treated as a look-up, so a new
        // key with another meaning needs a branch as well.
        for (int k : lookupKeys()) w.ref(code_).alert(k);
        for (int k : {ui::key::UP, ui::key::DOWN, ui::key::ESC, ui::key::CTRL | ui::key::TAB}) w.ref(code_).alert(k);
        mode_ = w.button("?ModoBusqueda", "").skip();
        w.prompt("?DET:DESCRIP1:Prompt", "&Descripción:");
        description_ = w.entry("?DET:DESCRIP1", "@s60")
                           .use(ui::bindWith([] { return DET.DESCRIP1.get(); },
                                             [](const std::string& v) {
                                                 DET.DESCRIP1 = v;
                                                 return true;
                                             }))
                           .tip(
                               "[Esc] para salir de incluir o modificar. Llama a Totalizar\n"
                               "Ingrese la descripción del producto")
                           .alert(ui::key::UP)
                           .alert(ui::key::DOWN)
                           .alert(ui::key::ESC);

        const int product = w.group("?Producto", "");
        show(product, "Referencia:", "?INV:CODREF", "@s25", [] { return INV.CODREF.get(); });
        show(product, "Descripción:", "?INV:DESCRIP1", "@s38", [] { return INV.DESCRIP1.get(); });
        show(product, "", "?INV:DESCRIP2", "@s38", [] { return INV.DESCRIP2.get(); });
        show(product, "Tipo Empaque:", "?INV:UNIDAD", "@s3", [] { return INV.UNIDAD.get(); });
        show(product, "Cantidad Emp.:", "?INV:CANTEMPAQUE", "@n8.2", [] { return INV.CANTEMPAQUE.get().toString(); });
        // The control number is kept because Init replaces this picture with the configured mask.
        stock_ = show(product, "Existencias:", "?LOC:TOTALEXISTENCIAS", "@n-12.2", [this] { return stock.toString(); });
        show(product, "Comprometidas:", "?INV:CANRESERVADA", "@n-12.2",
             [] { return INV.CANRESERVADA.get().toString(); });

        const int prices = w.group("?Precios", "");
        w.prompt("?Prompt:TipoPrecios", "Tipo precios", prices);
        w.prompt("?Prompt:Precios", "Precios", prices);
        taxHeading(prices, "?Prompt:ConPrecios");
        // The position in this array matches the index of price() and of `taxed`, so the three
        // must be kept in the same order.
        const std::array<std::function<std::string()>, 3> titles{[] { return GLO.TITPRECIO1.str(); },
                                                                 [] { return GLO.TITPRECIO2.str(); },
                                                                 [] { return GLO.TITPRECIO3.str(); }};
        // Builds rows 1 to 3 from i = 0 to 2. The functions capture i by value, as they are called
        // on later redraws when the loop is long over.
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            w.string("?GLO:TITPRECIO" + n, prices).picture("@s20").use(shows(titles[std::size_t(i)]));
            w.string("?INV:PRECIO" + n, prices).picture("@n15.2").use(shows([i] { return price(i).toString(); }));
            w.string("?LOC:IVAPRECIO" + n, prices).picture("@n15.2").use(shows([this, i] {
                return taxed[std::size_t(i)].toString();
            }));
        }

        // Everything about costs is placed in this one hidden group, so the single setVisible in
        // Init decides for all of it.
        costs_ = w.group("?Costos", "").hidden();
        w.prompt("?Prompt:Costos", "Costos", costs_);
        taxHeading(costs_, "?Prompt:ConCostos");
        w.prompt("?Prompt:Ultimo", "Ultimo", costs_);
        w.string("?INV:COSTOACT", costs_).picture("@n-14.2").use(shows([] { return INV.COSTOACT.get().toString(); }));
        w.string("?LOC:COSTOULTCONIVA", costs_).picture("@n15.2").use(shows([this] { return taxed[3].toString(); }));
        w.prompt("?Prompt:Promedio", "Promedio", costs_);
        w.string("?INV:COSTOPRO", costs_).picture("@n-14.2").use(shows([] { return INV.COSTOPRO.get().toString(); }));
        w.string("?LOC:COSTOPROCONIVA", costs_).picture("@n15.2").use(shows([this] { return taxed[4].toString(); }));

        CancelControl = w.button("?Salir", "&Salir");
    }

    int Init() override {
        const int request = ui::GlobalRequest;
        // Refused before anything is cleared or opened on screen. The request is taken out of the
        // global first, and the Fatal result ends the start.
        if (request == ui::ChangeRecord || request == ui::DeleteRecord) {
            ui::GlobalRequest = 0;
            ui::RefuseRequest(request);
            return ui::level::Fatal;
        }
        // Empties the shared DET buffer, so a line being keyed by the caller is not kept there
        // during the inquiry.
        DET.clear();
        GLO.INSERTAR = 0;
        int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        // Done after the base Init and before the first display, so the stock is drawn with the
        // mask from the start.
        window.control(stock_).picture = PAR_MASK();
        ShowMode();
        // Costs appear only for a user whose SEC.VERCOSTOINFOVENT is 1.
        window.setVisible(costs_, core::SEC.VERCOSTOINFOVENT == 1);
        // The derived amounts must match the INV buffer before the first drawing; that buffer is
        // not cleared here.
        Compute();
        window.display();
        return rc;
    }

    int Kill() override {
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

    // Each time the code entry gets the focus, code and description start blank for a new look-up.
    // INV is left alone, so the product found before stays on view. GLO.BUSCAR follows the current
    // mode.
    int TakeSelected() override {
        if (Field() == code_) {
            DET.CODPRO = "";
            DET.DESCRIP1 = "";
            window.display(code_);
            window.display(description_);
            GLO.BUSCAR = byReference() ? "R" : "C";
            ui::clearKeyAliases();
        }
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        if (Field() == code_) return CodeAccepted();
        if (Field() == description_) return DescriptionAccepted();
        return WindowManager::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (Field() == code_) {
            // These keys leave the inquiry as cancelled. Only Esc also sets GLO.ESCAPAR, so the
            // caller can tell it from the arrows.
            if (k == ui::key::UP || k == ui::key::DOWN || k == ui::key::ESC) {
                GLO.INSERTAR = 0;
                if (k == ui::key::ESC) GLO.ESCAPAR = 1;
                SetResponse(ui::RequestCancelled);
                PostClose();
                return ui::level::Notify;
            }
            if (k == (ui::key::CTRL | ui::key::TAB)) {
                // Switches between 1 and 2. An unset 0 counts as code mode, so the sequence from
                // there is 0, 2, 1, 2. The entry is then blanked, because a code makes no sense as
                // a reference.
                GLO.BUSCACODREF = byReference() ? 1 : 2;
                ShowMode();
                DET.CODPRO = "";
                window.display(code_);
                return ui::level::Notify;
            }
            // Every search key looks up what the entry holds.
            window.update(code_);
            window.display();
            // Posts the event instead of calling CodeAccepted, so a search key takes the same path
            // through TakeAccepted as an ordinary entry.
            Post(ui::event::Accepted, code_);
            return ui::level::Notify;
        }
        // Leaves as the code entry does, but Esc here does not set GLO.ESCAPAR.
        if (Field() == description_ && (k == ui::key::UP || k == ui::key::DOWN || k == ui::key::ESC)) {
            GLO.INSERTAR = 0;
            SetResponse(ui::RequestCancelled);
            PostClose();
            return ui::level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }

    // After every event the shown product is the one of the code entry, read
    // again, and the amounts with tax follow it.
    int TakeEvent() override {
        // The base handles the event first, so the code it may have changed is the one read below.
        const int rc = WindowManager::TakeEvent();
        // With a blank code there is nothing to read, and the buffer keeps the last product.
        if (!DET.CODPRO.get().empty()) {
            INV.CODPRO = DET.CODPRO.get();
            core::INVENTML.file().get(INV.KEYINV01);
        }
        Compute();
        return rc;
    }

    // Sum of the five stock fields of the product, set by Compute.
    rt::Decimal stock;
    // Amounts with tax: 0 to 2 are the three sale prices, 3 the last cost and 4 the average cost.
    // The window's strings read them by these positions.
    std::array<rt::Decimal, 5> taxed;

private:
    static std::vector<int> lookupKeys() {
        std::vector<int> keys{ui::key::F2, ui::key::ALT | ui::key::F2, ui::key::CTRL | ui::key::F2, ui::key::CTRL | 'V',
                              ui::key::SHIFT | ui::key::ESC};
        keys.push_back(ui::key::MOUSE_LEFT);  // a click into the entry looks up as F2 does
        // Adds ten consecutive key codes, F3 and the nine after it.
        for (int f = ui::key::F3; f <= ui::key::F3 + 9; ++f) keys.push_back(f);
        return keys;
    }

    // Takes 0 to 2; anything other than 0 and 1 gives the third price.
    static rt::Decimal price(int i) {
        return i == 0 ? INV.PRECIO1.get() : i == 1 ? INV.PRECIO2.get() : INV.PRECIO3.get();
    }

    // A blank mask in the parameters falls back to the picture the constructor already gave the
    // stock.
    static std::string PAR_MASK() {
        const std::string m(rt::clip(core::PAR.MASKDECCANT.get()));
        return m.empty() ? "@n-12.2" : m;
    }

    // Adds a caption, unless it is empty as for the second description line, and a string whose
    // function is asked for the value when drawn. Returns the string's control number.
    int show(int parent, const std::string& caption, const std::string& name, const char* picture,
             std::function<std::string()> get) {
        if (!caption.empty()) window.prompt(name + ":Prompt", caption, parent);
        return window.string(name, parent).picture(picture).use(shows(std::move(get)));
    }

    // Used once for prices and once for costs. The two further control names are formed from
    // `name`, so each call needs a different one.
    void taxHeading(int parent, const std::string& name) {
        window.prompt(name, "Con", parent);
        window.string(name + ":Impuesto", parent).picture("@s8").use(shows([] { return GLO.IDIMPUESTO.str(); }));
        window.string(name + ":Tasa", parent).picture("@n6.2").use(shows([] { return INV.IMPPOR.get().toString(); }));
    }

    void ShowMode() { window.control(mode_).image = byReference() ? kReferenceIcon : kCodeIcon; }

    // Only sets the members and draws nothing. Stocks of 10, 4, 0, 0 and 1 give 15; the three
    // prices and two costs all use the product's own rate, INV.IMPPOR.
    void Compute() {
        stock = INV.EXISTENCIA.get() + INV.EXISTENCIA2.get() + INV.EXISTENCIA3.get() + INV.EXISTENCIA4.get() +
                INV.EXISTENCIA5.get();
        const rt::Decimal rate = INV.IMPPOR.get();
        for (int i = 0; i < 3; ++i) taxed[std::size_t(i)] = withTax(price(i), rate);
        taxed[3] = withTax(INV.COSTOACT.get(), rate);
        taxed[4] = withTax(INV.COSTOPRO.get(), rate);
    }

    // Replaces what was typed by the product's real code. This matters in reference mode, where
    // DET.CODPRO held a reference: TakeEvent reads the product again by that field as a code. The
    // amounts are computed before drawing.
    void ShowProduct() {
        DET.CODPRO = INV.CODPRO.get();
        DET.DESCRIP1 = INV.DESCRIP1.get();
        Compute();
        window.display();
    }

    // Must run before each look-up. settleChoice takes any non-empty replacement or equivalent as
    // a choice, so one left from an earlier search would be picked again.
    void ClearCodes() {
        DCT.CODREEMPLAZO = "";
        DCT.CODEQUIVALENCIA = "";
        DCT.CODORG = "";
    }

    // Tries an exact read first and opens a list only when that fails. The typed text is put in
    // the globals beforehand, whichever way the product is found.
    int CodeAccepted() {
        const std::string typed(rt::clip(DET.CODPRO.get()));
        GLO.SELINFO = byReference() ? "R" : "C";
        GLO.CAMPOINFO = typed;
        GLO.CODPRO = typed;
        ClearCodes();
        GLO.PRODUCTOSELECCTED = "";
        bool found = false;
        // The mode decides both the field filled and the key read: CODREF with KEYINV05, or CODPRO
        // with KEYINV01.
        if (byReference()) {
            INV.CODREF = typed;
            found = core::INVENTML.file().get(INV.KEYINV05) == 0;
        } else {
            INV.CODPRO = typed;
            found = core::INVENTML.file().get(INV.KEYINV01) == 0;
        }
        if (!found) {
            if (byReference())
                runList(core::SeleccInventarioEstandarREFERENCIA_RAPIDA, core::SeleccInventarioEstandarREFERENCIA);
            else
                runList(core::SeleccInventarioEstandar_RAPIDA, core::SeleccInventarioEstandar);
            // Nothing chosen: the description is blanked and the focus returns to the code, where
            // TakeSelected empties the entry.
            if (!settleChoice(ui::GlobalResponse == ui::RequestCompleted)) {
                DET.DESCRIP1 = "";
                GLO.NOMPRO = "";
                window.display();
                Select(code_);
                return ui::level::Notify;
            }
        }
        ShowProduct();
        // A product found moves the focus on to the description.
        Select(description_);
        return ui::level::Notify;
    }

    // Unlike the code, a description always goes through a list, even when it matches exactly. A
    // blank one opens nothing and keeps the focus.
    int DescriptionAccepted() {
        ClearCodes();
        GLO.PRODUCTOSELECCTED = "";
        const std::string typed(rt::clip(DET.DESCRIP1.get()));
        if (typed.empty()) {
            Select(description_);
            return ui::level::Notify;
        }
        INV.DESCRIP1 = DET.DESCRIP1.get();
        // The result is not tested, because the list that follows decides which product is taken.
        core::INVENTML.file().get(INV.KEYINV02);
        GLO.BUSCAR = "N";
        GLO.NOMPRO = DET.DESCRIP1.get();
        GLO.SELINFO = "N";
        GLO.CAMPOINFO = typed;
        // Asks for the word search when text stands between two asterisks: "*jarabe*" and "*a*"
        // qualify, while "**" has only two characters and goes to the list by name.
        const bool words = typed.size() > 2 && typed.front() == '*' && typed.back() == '*';
        if (words)
            runList(core::SeleccInventarioEstandarNOMBRE_ASTERISCO_RAPIDA,
                    core::SeleccInventarioEstandarNOMBRE_ASTERISCO);
        else
            runList(core::SeleccInventarioEstandarNOMBRE_RAPIDA, core::SeleccInventarioEstandarNOMBRE);
        if (!settleChoice(ui::GlobalResponse == ui::RequestCompleted)) {
            DET.DESCRIP1 = "";
            GLO.NOMPRO = "";
            window.display();
            Select(description_);
            return ui::level::Notify;
        }
        // The kit is already in DET.CODPRO through settleChoice. Blanking that field keeps
        // TakeEvent from reading the kit again, and the focus goes to the code for another
        // product.
        if (INV.PROCOMPUESTO == 1 && returning_) {
            ui::Message(
                "Kit o producto compuesto no puede ser utilizado para devoluciones.|Debe darle entrada a cada "
                "una de sus partes.",
                ui::TITLE_WARNING, rt::Icon::Information);
            DET.CODPRO = "";
            window.display();
            Select(code_);
            return ui::level::Notify;
        }
        ShowProduct();
        return ui::level::Notify;
    }

    // Fixed when the window opens; a change of GLO.MOVIMIENTO meanwhile has no effect.
    bool returning_;
    int code_ = 0, mode_ = 0, description_ = 0, stock_ = 0, costs_ = 0;
};

}  // namespace

void ConsultaPRECIOS_Frm() { ConsultaPRECIOS_FrmFor(GLO.MOVIMIENTO == 3); }

void ConsultaPRECIOS_FrmFor(bool returning) {
    salesmod().ownWindow("ConsultaPRECIOS_Frm");
    // The product lists open what they read themselves.
    core::INVENTML.access().Open();
    // The parameters supply the stock mask that Init reads, so both files are open before the
    // window is built. They are closed in reverse order after the block has destroyed it.
    core::PARAMEML.access().Open();
    {
        PriceInquiry w(returning);
        w.Run();
    }
    core::PARAMEML.access().Close();
    core::INVENTML.access().Close();
}

}  // namespace clinora::sales
