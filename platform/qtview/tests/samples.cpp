/*
 * Builds the sample windows that the Qt view is tested with, filled with fixed data, and keeps
 * them in a list that can be searched by name. An entry of the list holds a function that makes
 * its window on the calling thread and stays in it until the window closes or, for the progress
 * window, until the stop flag is set. The windows note what reached them in plain members such as
 * did and asked, which can be read once the run is over. The product windows work on a file in a
 * folder of their own, removed with the ProductFile that owns it. Some entries set the global
 * request first, since it outlives a single window.
 */
#include "samples.hpp"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"

namespace clinora::qtview::samples {

using namespace clinora::ui;

// ------------------------------------------------------------------ frame

Frame::Frame() : WindowManager("Main_Consultorios") {
    Window& w = window;
    w.props().title = "Clinora";
    w.props().kind = WindowKind::Frame;
    w.props().timer = 100;
    menu = w.menu("?Menu:Datos", "&Datos generales");
    // The last argument is the id of the parent menu, so a parent has to be made before its items;
    // without it the menu stands at the top level.
    sub = w.menu("?Menu:Configuracion", "&Configuración", menu);
    users = w.menuItem("?Usuarios", "&Usuarios", sub).tip("Usuarios del sistema");
    hiddenItem = w.menuItem("?Baremos", "Baremos", sub).hidden();
    // Only the menu is marked hidden. Its item below is not, which gives the view a visible item
    // inside a hidden menu.
    const int hiddenMenu = w.menu("?Menu:Especiales", "Operaciones &especiales", menu).hidden();
    w.menuItem("?Cierre", "Cierre de mes", hiddenMenu);
    w.menuItem("?Sep1", "-", menu);
    w.menuItem("?Impresora", "Configurar i&mpresora", menu).tip("Configurar impresora");
    exitItem = w.menuItem("?Salir", "&Salir", menu).keyText("[F10]").tip("Salir de la aplicación").standardClose();
    const int moves = w.menu("?Menu:Movimientos", "&Movimientos");
    w.menuItem("?Ventas", "&Ventas facturación", moves);
    tool = w.toolbar("?Barra");
    w.toolItem("?Calculadora", "Calculadora", tool).tip("Calculadora");
    // From here on a coloured image and a flat button come in pairs with the same size hint, 154
    // or 313 wide, so that the button's text can lie over its tile. Keep both hints of a pair
    // equal and the image first.
    w.image("?Img1", "C:\\Halvane\\Imagenes\\ORVEX_AZUL.jpg").hint(0, 0, 154, 97);
    clients = w.button("?CLIENTES:2", "clientes-pacientes")
                  .flat()
                  .hint(0, 0, 154, 97)
                  .tip("Mantenimiento de pacientes (clientes)");
    w.image("?Img2", "C:\\Halvane\\Imagenes\\ORVEX_VERDE.jpg").hint(0, 0, 154, 97);
    w.button("?BUTTON7", "consulta médica").flat().hint(0, 0, 154, 97);
    w.image("?Img3", "C:\\Halvane\\Imagenes\\ORVEX_AZUL.jpg").hint(0, 0, 313, 97);
    w.button("?BUTTON11", "comprar").flat().hint(0, 0, 313, 97);
    w.image("?Img4", "C:\\Halvane\\Imagenes\\ORVEX_MORADO.jpg").hint(0, 0, 154, 97);
    w.button("?FACT", "facturar").flat().hint(0, 0, 154, 97).tip("Facturación");
    w.image("?Img5", "C:\\Halvane\\Imagenes\\ORVEX_NARANJA.jpg").hint(0, 0, 154, 97);
    w.button("?CXC", "cuentas por cobrar").flat().hint(0, 0, 154, 97);
    w.image("?Img6", "C:\\Halvane\\Imagenes\\ORVEX_MORADO.jpg").hint(0, 0, 313, 97);
    w.button("?CXP", "cuentas por pagar").flat().hint(0, 0, 313, 97);
    w.prompt("?Prompt:BUSCAR", "&Buscar:");
    entry = w.entry("?LOC:BUSCAR", "@s10");
    rows = w.list("?Lista");
    w.ref(rows).columns({"Paciente"});
    w.setRows(rows, {{"Ana Pérez"}, {"Luis Gómez"}, {"María Núñez"}});
    w.prompt("?Prompt:FECHA", "fecha:");
    w.string("?LOC:FECHA").use(fecha);
    w.prompt("?Prompt:HORA", "hora:");
    // The clock is tied to the member hora; TakeTimer changes that member and does not touch the
    // control.
    w.string("?LOC:HORA").use(hora);
    fecha = "15 Dic 2026";
    hora = "09:30AM";
}

void Frame::SetAlerts() {
    WindowManager::SetAlerts();
    // Of these keys Alt+U and F10 have an action in TakeAlertKey; Esc and Ctrl+F pass through it
    // to the base class.
    for (int k : {key::alt('U'), key::ESC, key::ctrl('F'), key::F10}) window.alert(k);
}

// Notes the press and then hands the event on in every case, so the base class still does its own
// part, also for controls not named here.
int Frame::TakeAccepted() {
    if (Field() == users) did.push_back("usuarios");
    // This id is not kept in a member, so it is looked up by its name.
    if (Field() == window.find("?Calculadora")) did.push_back("calculadora");
    if (Field() == clients) did.push_back("clientes");
    return WindowManager::TakeAccepted();
}

int Frame::TakeAlertKey() {
    if (KeyCode() == key::alt('U')) did.push_back("cambio de usuario");
    // F10 asks for the close by posting it; the key still goes on to the base class below.
    if (KeyCode() == key::F10) PostClose();
    return WindowManager::TakeAlertKey();
}

int Frame::TakeNewSelection() {
    // A selection counts only when a double click caused it; a single click or an arrow key leaves
    // no note. With row 2 selected the note reads "doble clic en 2".
    if (Field() == rows && KeyCode() == key::MOUSE_LEFT2)
        did.push_back("doble clic en " + std::to_string(window.control(rows).selected));
    return level::Benign;
}

int Frame::TakeTimer() {
    // Only the last digit moves, so the text keeps its length and wraps after ten ticks: a count
    // of 9 gives "09:39AM", 10 gives "09:30AM" and 12 gives "09:32AM".
    hora = "09:3" + std::to_string(++ticks % 10) + "AM";
    return level::Benign;
}

// ------------------------------------------------------------ client list

ClientList::ClientList() : WindowManager("Clientes_Brw") {
    Window& w = window;
    w.props().title = "Clientes - Pacientes";
    list = w.list("?Browse:1");
    // 0x0000FF is red: red in the low byte.
    w.ref(list).alert(key::PGDN).picture("48L(2)|M~Código~@s10@120L(2)|M~Nombre~@s40@64R(2)*~Saldo~@n-12.2@");
    // The balance column has a * in its format, and each row carries four colour cells after the
    // balance. Row 2, with the negative balance, has the red 255 in the first of them; row 3 has a
    // colour in the second; the others are -1. A row needs all seven cells.
    w.setRows(list, {{"0001", "Ana Pérez", "1250.5", "-1", "-1", "-1", "-1"},
                     {"0002", "Luis Gómez", "-80", "255", "-1", "-1", "-1"},
                     {"0003", "María Núñez", "0", "-1", "15132390", "-1", "-1"}});
    w.setSelected(list, 2);
    insert = w.button("?Insert", "&Insertar");
    change = w.button("?Change", "&Cambiar").isDefault();
    remove = w.button("?Delete", "&Borrar");
    close = w.button("?Close", "&Cerrar").standardClose();
}

int ClientList::TakeAlertKey() {
    // Keys that reach the list are counted and end here: the base class does not see them, so this
    // window loads no further rows.
    if (Field() == list && (KeyCode() == key::PGDN || KeyCode() == key::DOWN)) {
        ++asked;
        return level::Benign;
    }
    return WindowManager::TakeAlertKey();
}

// ------------------------------------------------------- products browse

ProductForm::ProductForm(test::SampleFile& inv) : FormWindow("Inventario_Frm", inv.fm, &inv.rm) {
    Window& w = window;
    w.props().title = "Datos del Producto";
    w.prompt("?Prompt:CODPRO", "&Código:");
    code = w.entry("?INV:CODPRO", "@s15").use(bindField(inv.buf(), test::INV_CODPRO));
    w.prompt("?Prompt:DESCRIP", "&Descripción:");
    description = w.entry("?INV:DESCRIP", "@s60").use(bindField(inv.buf(), test::INV_DESCRIP));
    kind = w.check("?INV:TIPINV", "¿Es un &servicio?").use(bindField(inv.buf(), test::INV_TIPINV));
    w.prompt("?Prompt:PRECIO", "&Precio:");
    price = w.entry("?INV:PRECIO", "@n-12.2").use(bindField(inv.buf(), test::INV_PRECIO));
    // The controls are tied twice: use() above ties them to the record buffer, and BindField tells
    // the form which field belongs to which control id. The ids come from the calls above, so this
    // has to follow them, and a new field needs both.
    BindField(code, test::INV_CODPRO);
    BindField(description, test::INV_DESCRIP);
    BindField(kind, test::INV_TIPINV);
    BindField(price, test::INV_PRECIO);
    OkControl = w.button("?OK", "&Aceptar").isDefault();
    CancelControl = w.button("?Cancel", "&Cancelar");
}

// The browse is built on list and on inv's file and keeps working with them, so inv has to outlive
// this window.
ProductList::ProductList(test::SampleFile& inv) : BrowseWindow("Inventario"), brw(*this, list, inv.fm, &inv.rm) {
    window.props().title = "Productos y servicios";
    brw.AddField(inv.buf(), test::INV_CODPRO, "Código", "@s15")
        .AddField(inv.buf(), test::INV_DESCRIP, "Descripción", "@s40")
        .AddField(inv.buf(), test::INV_PRECIO, "Precio", "@n-12.2");
    brw.AddSortOrder(test::KEYINV01, byCode);
    brw.AddSortOrder(test::KEYINV02, byName);
    brw.SelectControl = window.button("?Select", "S&eleccionar");
    brw.InsertControl = window.button("?Insert", "&Agregar");
    brw.ChangeControl = window.button("?Change", "&Modificar");
    brw.DeleteControl = window.button("?Delete", "&Borrar");
    CloseControl = window.button("?Close", "&Salir");
    // Runs the form from inside the list's own event handling and hands its result back to the
    // browse. If the stop flag was set meanwhile, the list is asked to close as well; otherwise it
    // would stay open after its form. The pointer may be null, and is tested first, because only
    // one sample sets it.
    brw.UpdateProcedure = [this, &inv] {
        const int rc = ProductForm(inv).Run();
        if (stop && *stop) PostClose();
        return rc;
    };
}

int ProductList::Init() {
    const int rc = BrowseWindow::Init();
    // Opens the form without any input by posting a press of the change button. It is posted
    // rather than called so that it is handled after Init has returned, and only when the base
    // class started well.
    if (rc == level::Benign && openForm) Post(event::Accepted, brw.ChangeControl);
    return rc;
}

ProductFile::ProductFile() { test::addProducts(inv, 6); }
ProductFile::~ProductFile() {
    // With an error code the removal reports a failure here instead of throwing, which must not
    // happen in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// --------------------------------------------------------------- registry

namespace {

void stopWhenAsked(WindowManager& w, const std::atomic<bool>& stop) {
    // The harness ends a sample by its flag when no input reaches it.
    (void)stop;
    w.Run();
}

// One window with many kinds of control, some tied to the members below and some given a fixed
// text through value(). The members have their starting values before the constructor body ties
// them.
class EveryControl : public WindowManager {
public:
    std::string name = "Ana", warehouse = "02", notes = "Primera línea\nSegunda línea", active = "S";
    int kind = 2, zoom = 75;
    EveryControl() : WindowManager("Variables") {
        Window& w = window;
        w.props().title = "Todos los controles";
        const int g = w.group("?Grupo", "Datos");
        w.prompt("?Prompt:NOMBRE", "&Nombre:", g);
        w.entry("?LOC:NOMBRE", "@s20", g).use(name).colors(0x000080, 0xE0FFFF);
        w.prompt("?Prompt:FECHA", "&Fecha:", g);
        w.entry("?LOC:FECHA", "@d06", g).value("05/03/2024");
        w.prompt("?Prompt:MONTO", "&Monto:", g);
        w.entry("?LOC:MONTO", "@n12.2", g).value("1,234.50");
        // The box stands for the texts "S" and "N" rather than a number; active starts as "S", the
        // first of them.
        w.check("?LOC:ACTIVO", "¿&Activo?", g).values("S", "N").use(bindText(active));
        const int opt = w.option("?LOC:TIPO", "Tipo");
        w.radio("?Radio:A", "Contado", opt);
        w.radio("?Radio:B", "Crédito", opt);
        // The variable is tied to the option group, not to its radios. The group was returned as
        // an id, so ref() is used to get back to the control.
        w.ref(opt).use(kind);
        w.prompt("?Prompt:DEPOSITO", "&Depósito:");
        // The first list is what the user sees and the second what is stored, matched by position:
        // "02" in warehouse stands for "Sucursal".
        w.dropList("?LOC:DEPOSITO").items({"Principal", "Sucursal"}, {"01", "02"}).use(warehouse);
        w.prompt("?Prompt:ZOOM", "&Zoom:");
        w.spin("?LOC:ZOOM", "@n5").range(1, 400, 5).use(zoom);
        w.prompt("?Prompt:NOTAS", "N&otas:");
        w.text("?LOC:NOTAS").use(notes);
        w.progress("?Avance").value("40");
        w.button("?OK", "&Aceptar").isDefault();
        w.button("?Cancel", "&Cancelar").standardClose();
    }
};

// The sign-in window with its on-screen keyboard shown: the keys type into
// the field that had the focus last.
class Login : public WindowManager {
public:
    std::string user, password;
    int userField, passField, keyboard, keysGroup, accept, erase;
    // The id of the field the on-screen keys type into, either userField or passField.
    int active = 0;
    std::vector<std::pair<int, std::string>> keys;
    Login() : WindowManager("Login") {
        Window& w = window;
        w.props().title = "Iniciar sesión";
        w.string("?PAR:NOMBRE").value("Clínica Los Robles");
        w.prompt("?Prompt:Usuario", "Usuario");
        userField =
            w.entry("?GLO:CODUSER", "@s10").use(user, 19).tip("Indique el código o nombre de usuario asignado.");
        w.prompt("?Prompt:Clave", "Clave:");
        passField = w.entry("?LOC:CLAVE", "@s10").use(password, 10).masked().tip("Indique la clave secreta asignada.");
        w.button("?Iniciar", "Iniciar sesión").isDefault();
        w.button("?Olvido", "¿ &Olvidó su clave ?").hidden();
        w.button("?Cambiar", "Ca&mbiar clave").hidden().tip("Cambiar la clave de acceso al sistema");
        w.button("?Salir", "Salir").standardClose();
        keyboard = w.button("?Teclado", "Teclado");
        keysGroup = w.group("?Grupo:Teclado", "");
        // Each key is remembered with its id and its text. The text is a string, not a single
        // char, because Ñ takes more than one byte in UTF-8.
        for (const char* k :
             {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "A",
              "S", "D", "F", "G", "H", "J", "K", "L", "Ñ", "Z", "X", "C", "V", "B", "N", "M", "-", ".", "*", " "})
            keys.push_back({w.button(std::string("?Tecla:") + k, k, keysGroup).skip(), k});
        accept = w.button("?Tecla:Aceptar", "Aceptar", keysGroup).skip();
        erase = w.button("?Tecla:Borrar", "Borrar", keysGroup).skip();
        // Until a field reports the focus, the keys type into the user name.
        active = userField;
    }
    int TakeSelected() override {
        // Focus on any other control leaves active alone, so pressing an on-screen key does not
        // lose the field being typed into.
        if (Field() == userField || Field() == passField) active = Field();
        return level::Benign;
    }
    int TakeAccepted() override {
        // Picks the string once for both erasing and typing. With active on the password, the key
        // "A" turns "12" into "12A" there and leaves user as it was.
        std::string& target = active == passField ? password : user;
        if (Field() == keyboard) window.setVisible(keysGroup, !window.control(keysGroup).visible);
        if (Field() == erase) target.clear();
        // Moves on as Enter would in a form: from the user name to the password, and from the
        // password to the sign-in button.
        if (Field() == accept) Select(active == userField ? passField : window.find("?Iniciar"));
        for (const auto& [id, text] : keys)
            if (Field() == id && text != " ") target += text;
        return WindowManager::TakeAccepted();
    }
};

std::vector<Sample> makeAll() {
    std::vector<Sample> s;
    s.push_back({"usuarios_frm", "Usuarios_Frm", [](const std::atomic<bool>& stop) {
                     // Both globals are set before the form is made: an empty user record and a
                     // request to insert, whatever an earlier sample left in them.
                     SEC = UserRecord{};
                     GlobalRequest = InsertRecord;
                     UserForm f;
                     stopWhenAsked(f, stop);
                 }});
    s.push_back({"main_consultorios", "Main_Consultorios", [](const std::atomic<bool>& stop) {
                     Frame f;
                     stopWhenAsked(f, stop);
                 }});
    s.push_back({"clientes_brw", "Clientes_Brw", [](const std::atomic<bool>& stop) {
                     ClientList l;
                     stopWhenAsked(l, stop);
                 }});
    s.push_back({"variables", "Variables", [](const std::atomic<bool>& stop) {
                     EveryControl w;
                     stopWhenAsked(w, stop);
                 }});
    s.push_back({"login", "Login", [](const std::atomic<bool>& stop) {
                     Login l;
                     stopWhenAsked(l, stop);
                 }});
    s.push_back({"inventario", "Inventario", [](const std::atomic<bool>& stop) {
                     // Declared before the list so that it is destroyed after it; the list works
                     // on this file to the end.
                     ProductFile f;
                     GlobalRequest = 0;
                     ProductList l(f.inv);
                     stopWhenAsked(l, stop);
                 }});
    s.push_back({"inventario_frm", "Inventario_Frm", [](const std::atomic<bool>& stop) {
                     ProductFile f;
                     GlobalRequest = 0;
                     ProductList l(f.inv);
                     // Set before the run because Init reads openForm. The list opens first and
                     // the form comes up over it at once.
                     l.openForm = true;
                     l.stop = &stop;
                     stopWhenAsked(l, stop);
                 }});
    s.push_back({"progreso", "Progreso", [](const std::atomic<bool>& stop) {
                     // This window has no Run here: the function opens it, sets the bar to 35 and
                     // then looks at the stop flag every 10 ms, so only that flag ends the sample.
                     ProgressWindow p;
                     p.open("Un momento por favor procesando reporte X",
                            "Este proceso puede demorar, aun despues de imprimir.....");
                     p.setPosition(35);
                     while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                 }});
    return s;
}

}  // namespace

const std::vector<Sample>& all() {
    // Built on the first call and kept until the program ends, so references to the samples stay
    // valid; the language makes this first call safe from several threads.
    static const std::vector<Sample> s = makeAll();
    return s;
}

// The name has to match exactly, letter case included. An unknown name throws, so a mistyped
// sample is reported by name instead of giving an empty one.
const Sample& byName(const std::string& name) {
    for (const auto& s : all())
        if (s.name == name) return s;
    throw std::out_of_range("no sample window " + name);
}

}  // namespace clinora::qtview::samples
