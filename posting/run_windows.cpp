// The posting run's window, the hand-over to the accounting package, the
// posting parameters and the package's side as Clinora sees it.
#include <filesystem>
#include <string>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/module/message_window.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "posting/consolidation.hpp"
#include "posting/globals.hpp"
#include "posting/module.hpp"
#include "posting/posting.hpp"
#include "posting/process.hpp"

namespace clinora::posting {

using core::GLO;
using core::PAR;

namespace {

// The chart of accounts Clinora keeps stands for the package's: an account
// on it is accepted and asks for a counterparty when it handles third
// parties. An empty chart checks nothing.
void checkOnChart() {
    data::RecordFile& f = core::CUENTAS.file();
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate() != 0) return;
    if (f.records() == 0) {
        PGLO.OKTER = 1;
    } else {
        core::CUENTAS.buffer().clear();
        core::CUE.CUENTACON = PGLO.CUENTA.str();
        if (f.get(core::CUE.KEYCUE01) == 0) {
            PGLO.OKTER = core::CUE.TER == 1 ? 1 : 0;
        } else {
            ui::ShowError("La cuenta contable indicada no existe en el plan de cuentas.");
            PGLO.ERR = 1;
        }
    }
    if (opened) f.close();
}

void pickFromChart() {
    ui::GlobalRequest = ui::SelectRecord;
    if (core::SelectCuentas() != ui::RequestCompleted) {
        PGLO.ERR = 1;
        return;
    }
    PGLO.CUENTA = core::CUE.CUENTACON.get();
    PGLO.OKTER = core::CUE.TER == 1 ? 1 : 0;
}

// The file has reached the package's data folder, or "?2?".
void importCheck(std::string& text) {
    if (text.empty()) return;
    const std::string body = text.substr(1);
    const auto bar = body.find('|');
    if (bar == std::string::npos) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(copyTarget(body.substr(0, bar), body.substr(bar + 1)), ec))
        text = std::string(1, char(3)) + "?2?";
}

std::string answerOf(const std::string& text) {
    if (text.empty()) return {};
    const std::size_t n = static_cast<unsigned char>(text[0]);
    return text.substr(1, n);
}

}  // namespace

AccountingLink& accountingLink() {
    static AccountingLink link{&checkOnChart, &pickFromChart,
                               [](const std::string& folder, bool) {
                                   std::error_code ec;
                                   return std::filesystem::is_directory(std::string(rt::clip(folder)), ec);
                               },
                               &importCheck};
    return link;
}

std::string handOverText(const std::string& folder, const std::string& file) {
    std::string text = std::string(rt::clip(folder)) + "|" + std::string(rt::clip(file));
    if (text.size() > 254) text.resize(254);
    return std::string(1, char(text.size())) + text;
}

void PASARCONSOLIDAR_SRC() {
    if (rt::blank(GLO.RUTADATOSCONTAB.str())) {
        ui::ShowError("No se ha indicado la ruta de los datos de contabilidad");
        return;
    }
    core::MessageWindow& w = postmod().messageWindow();
    GLO.MENSAJE = "Un Momento por favor actualizando sistema de contabilidad....";
    core::MSG.MENSAJE2 = "";
    core::MSG.MENSAJE3 = "";
    w.show();
    std::string text = handOverText(GLO.RUTADATOSCONTAB.str(), consolidationFileName(GLO.FECHADESDE));
    accountingLink().import(text);
    w.close();
    const std::string answer = answerOf(text);
    if (answer == "0")
        ui::ShowError("Datos del Archivo de Consolidación de errados. El proceso se cancelará.");
    else if (answer == "?2?")
        ui::ShowError("Archivo no Existe. El proceso se cancelará.");
    else
        ui::Inform("El archivo de consolidación se entregó al sistema de contabilidad.");
}

namespace {

const char* const kWarning = "Mensaje de Advertencia";

class OptionsWindow : public ui::WindowManager {
public:
    OptionsWindow() : WindowManager("OpcionesConsolidar_New") {
        ui::Window& w = window;
        w.props().title = "Genera txt y pasa a  contabilidad orvex ";
        const int frame = w.group("?Marco", "", 0).id();
        w.prompt("?Prompt:FECHADESDE", "Fecha desde:", frame);
        from_ = w.entry("?GLO:FECHADESDE", "@d06b", frame).use(GLO.FECHADESDE).required().requiredMark().id();
        w.prompt("?Prompt:FECHAHASTA", "Fecha hasta:", frame);
        to_ = w.entry("?GLO:FECHAHASTA", "@d06b", frame).use(GLO.FECHAHASTA).required().requiredMark().id();
        group_ = w.option("?GLO:TIPOCONSOLDAR", "Tipo *", frame).use(PGLO.TIPOCONSOLDAR).id();
        const char* names[] = {"Bancos", "Compras", "Ventas", "CxC", "CxP", "Cargos-Descargos"};
        for (int i = 0; i < 6; ++i)
            w.radio("?GLO:TIPOCONSOLDAR:" + std::to_string(i + 1), names[i], group_).value(std::to_string(i));
        all_ = w.check("?GLO:TODOSBANCOS", "¿Todos los bancos?", frame).values("1", "0").use(PGLO.TODOSBANCOS).id();
        bankPrompt_ = w.prompt("?Prompt:CODBANCODESDE", "Banco:", frame).id();
        bank_ = w.entry("?GLO:CODBANCODESDE", "@s20", frame)
                    .use(ui::bindWith([] { return PGLO.CODBANCODESDE.str(); },
                                      [](const std::string& v) {
                                          PGLO.CODBANCODESDE = v;
                                          return true;
                                      }))
                    .id();
        w.ref(bank_).alert(ui::key::F2);
        lookup_ = w.button("?BuscarBanco", "", frame).image("buscar.ico").tip("Buscar banco").id();
        ok_ = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Cancelar").id();
    }

    int Init() override {
        core::loadAccountingFolders();
        PGLO.TIPOCONSOLDAR = 0;
        int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        core::BANCOS.access().Open();
        filesOpen_ = true;
        showBanks();
        return rc;
    }

    int Kill() override {
        if (filesOpen_) core::BANCOS.access().Close();
        filesOpen_ = false;
        return WindowManager::Kill();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == group_) {
            Update();
            PGLO.TODOSBANCOS = 0;
            clearBank();
            showBanks();
            return ui::level::Notify;
        }
        if (f == all_) {
            Update();
            if (PGLO.TODOSBANCOS == 1) clearBank();
            showBanks();
            return ui::level::Notify;
        }
        if (f == bank_) return acceptBank(), ui::level::Notify;
        if (f == lookup_) return pickBank(), ui::level::Notify;
        if (f == ok_) return accept(), ui::level::Notify;
        return WindowManager::TakeAccepted();
    }

    int TakeSelected() override {
        if (Field() == to_ && GLO.FECHADESDE == 0) {
            ui::Message("No ha indicado la fecha desde.", kWarning);
            Select(from_);
            return ui::level::Notify;
        }
        if (Field() == ok_) datesWrong();
        return WindowManager::TakeSelected();
    }

    int TakeAlertKey() override {
        if (Field() == bank_ && KeyCode() == ui::key::F2) return pickBank(), ui::level::Notify;
        return WindowManager::TakeAlertKey();
    }

private:
    void clearBank() {
        PGLO.CODBANCODESDE = "";
        PGLO.CODBANCOHASTA = "";
        window.display();
    }

    void showBanks() {
        const bool banks = PGLO.TIPOCONSOLDAR == 0;
        banks ? window.unhide(all_) : window.hide(all_);
        const bool one = banks && PGLO.TODOSBANCOS != 1;
        for (int c : {bankPrompt_, bank_, lookup_}) one ? window.unhide(c) : window.hide(c);
    }

    bool bankOnFile(const std::string& code) {
        core::BANCOS.buffer().clear();
        core::BAN.CODIGO = code;
        return core::BANCOS.file().get(core::BAN.KEYBAN01) == 0;
    }

    void acceptBank() {
        Update();
        const std::string code(rt::clip(PGLO.CODBANCODESDE.str()));
        PGLO.CODBANCODESDE = code;
        if (code.empty() || bankOnFile(code)) return;
        if (!pickBank()) Select(bank_);
    }

    bool pickBank() {
        Update();
        core::BANCOS.buffer().clear();
        core::BAN.CODIGO = std::string(rt::clip(PGLO.CODBANCODESDE.str()));
        ui::GlobalRequest = ui::SelectRecord;
        if (core::SeleccBancoInterno() != ui::RequestCompleted) return false;
        PGLO.CODBANCODESDE = core::BAN.CODIGO.get();
        window.display();
        return true;
    }

    bool datesWrong() {
        Update();
        const char* text = nullptr;
        int focus = from_;
        if (GLO.FECHADESDE == 0)
            text = "No ha indicado la fecha desde.";
        else if (GLO.FECHAHASTA == 0)
            text = "No ha indicado la fecha hasta.", focus = to_;
        else if (GLO.FECHADESDE > GLO.FECHAHASTA)
            text = "La fecha desde no puede ser mayor a la fecha hasta.";
        if (!text) return false;
        ui::Message(text, kWarning);
        Select(focus);
        return true;
    }

    void accept() {
        if (datesWrong()) return;
        PGLO.CODBANCODESDE = std::string(rt::clip(PGLO.CODBANCODESDE.str()));
        if (PGLO.TIPOCONSOLDAR == 0 && PGLO.TODOSBANCOS != 1 && rt::blank(PGLO.CODBANCODESDE.str())) {
            // No bank and not all of them would post nothing at all.
            ui::Message("No ha indicado el banco.", kWarning);
            Select(bank_);
            return;
        }
        if (ui::Confirm("Desea Ud Generar el Archivo temporal de Consolidación .", true)) {
            PGLO.ERR = 0;
            PROCESOCONSOLIDAR_NEW();
            if (PGLO.ERR == 0 && ui::Confirm("Desea Ud. Actualizar en el sistema de Contabilidad.", true))
                PASARCONSOLIDAR_SRC();
            SetResponse(ui::RequestCompleted);
            PostClose();
            return;
        }
        if (ui::Confirm("Desea Ud. Actualizar en el sistema de Contabilidad.", true)) {
            PASARCONSOLIDAR_SRC();
            SetResponse(ui::RequestCompleted);
        } else {
            SetResponse(ui::RequestCancelled);
        }
        PostClose();
    }

    int from_ = 0, to_ = 0, group_ = 0, all_ = 0, bankPrompt_ = 0, bank_ = 0, lookup_ = 0, ok_ = 0;
    bool filesOpen_ = false;
};

using PF = core::PARAMEML_Record::F;

struct ParamAccount {
    const char* group;
    const char* prompt;
    int field;
};

class ParametersForm : public ui::FormWindow {
public:
    ParametersForm() : FormWindow("ParametrosConsolidar", core::PARAMEML.access(), &core::PARAMEML.relate()) {
        ui::Window& w = window;
        w.props().title = "Parámetros Generales de Consolidación";
        // Four tabs keep the form within the screen: the link, and the
        // default accounts of sales, purchases, and inventory and services.
        const int sheet = w.sheet("?Hojas");
        const int general = w.tab("?Tab:1", "&Enlace", sheet);
        const int sales = w.tab("?Tab:2", "&Ventas", sheet);
        const int purchases = w.tab("?Tab:3", "C&ompras", sheet);
        const int items = w.tab("?Tab:4", "&Inventario y servicios", sheet);
        field(general, "Nombre Empresa:", PF::NOMBRE, "@s40");
        programs_ = field(general, "Ruta de los programas de contabilidad :", PF::RUTACONTAB, "@s60");
        programsButton_ = w.button("?BuscarRutaProgramas", "...", general).tip("Seleccione un Directorio").id();
        data_ = field(general, "Ruta de las datos de contabilidad:", PF::RUTADATOSCONTAB, "@s60");
        dataButton_ = w.button("?BuscarRutaDatos", "...", general).tip("Seleccione un Directorio").id();
        // Esc and Up leave from here; Shift+Tab still walks back to the name.
        w.ref(programs_).alert(ui::key::F2).alert(ui::key::ESC).alert(ui::key::UP);
        w.ref(data_).alert(ui::key::F2);
        cxc_ = check(general, "¿Usa cuentas por cobrar general?", PF::USACXCGEN);
        cxcFrame_ = w.group("?Marco:CXC", "", general).id();
        account(cxcFrame_, "Cuenta:", PF::CTACXCGEN);
        cxp_ = check(general, "¿Usa cuentas por pagar general?", PF::USACXPGEN);
        cxpFrame_ = w.group("?Marco:CXP", "", general).id();
        account(cxpFrame_, "Cuenta:", PF::CTACXPGEN);
        check(general, "¿Inventario permanente?", PF::USAINVPER);
        const std::string tax(rt::clip(GLO.IDIMPUESTO.str()));
        const ParamAccount accounts[] = {
            {"Ventas", "Cuenta de impuestos a las ventas:", PF::CTAVENIMP},
            {"Ventas", "Terceros del fisco nacional:", PF::CTAVENFIS},
            {"Ventas", "Cuenta de descuentos:", PF::CTAVENDES},
            {"Ventas", "Cuenta de devoluciones:", PF::CTAVENDEV},
            {"Ventas", "Cuenta de caja:", PF::CTAVENCAJA},
            {"Ventas", nullptr, PF::CTARETIMPVEN},
            {"Compras", "Cuenta de impuestos a las compras:", PF::CTACOMIMP},
            {"Compras", "Terceros del fisco nacional:", PF::CTACOMFIS},
            {"Compras", "Cuenta de descuentos:", PF::CTACOMDES},
            {"Compras", "Cuenta de devoluciones:", PF::CTACOMDEV},
            {"Compras", nullptr, PF::CTARETIMPCOM},
            {"Inventario (Por defecto)", "Cuenta ventas contado:", PF::CTAINVCON},
            {"Inventario (Por defecto)", "Cuenta ventas crédito:", PF::CTAINVCRE},
            {"Inventario (Por defecto)", "Cuenta compras:", PF::CTAINVCOM},
            {"Inventario (Por defecto)", "Cuenta real inventario:", PF::CTAINVREAL},
            {"Servicios (Por defecto)", "Cuenta ventas contado:", PF::CTASERCON},
            {"Servicios (Por defecto)", "Cuenta venta crédito:", PF::CTASERCRE},
            {"Servicios (Por defecto)", "Cuenta compras:", PF::CTASERCOM},
        };
        std::string current;
        int box = 0;
        for (const ParamAccount& a : accounts) {
            if (current != a.group) {
                const std::string g = a.group;
                const int tab = g == "Ventas" ? sales : g == "Compras" ? purchases : items;
                box = w.group("?Grupo:" + std::to_string(a.field), a.group, tab).id();
                current = a.group;
            }
            account(box, a.prompt ? std::string(a.prompt) : "Cuenta de retención " + tax, a.field);
        }
        OkControl = ok_ = w.button("?OK", "A&ceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Cancelar").id();
        InsertAllowed = DeleteAllowed = false;
    }

    int Init() override {
        if (ui::GlobalRequest == 0) ui::GlobalRequest = ui::ChangeRecord;
        const int request = ui::GlobalRequest;
        core::PARAMEML.buffer().clear();
        PAR.CONTROL = 1;
        if ((request == ui::ChangeRecord || request == ui::ViewRecord) &&
            File().TryFetch(PAR.KEYPAR01) != data::Level::Benign) {
            ui::ShowError("No existe el registro de parámetros de la empresa.");
            return ui::level::Fatal;
        }
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        window.props().title = Request == ui::ViewRecord ? "Ver registro" : "Parámetros Generales";
        showFrames();
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == cxc_ || f == cxp_) {
            const int rc = FormWindow::TakeAccepted();
            Update();
            showFrames();
            return rc;
        }
        if (f == programsButton_) return chooseFolder(true), ui::level::Notify;
        if (f == dataButton_) return chooseFolder(false), ui::level::Notify;
        for (const auto& [entry, button, field] : accounts_) {
            if (f == entry && Request == ui::ChangeRecord && !AcceptingAll()) {
                Update();
                const std::string typed = core::PARAMEML.buffer().text(field);
                if (linked(field) && !rt::blank(typed)) {
                    PGLO.ERR = 0;
                    PGLO.CUENTA = std::string(rt::clip(typed));
                    accountingLink().checkAccount();
                    if (PGLO.ERR == 1) return Select(entry), ui::level::Notify;
                }
                break;
            }
            if (f == button) {
                if (Request != ui::ChangeRecord) return ui::level::Notify;
                Update();  // what is typed on the other tabs stays through the lookup
                if (!linked(field)) return ui::level::Notify;
                PGLO.ERR = 0;
                PGLO.CUENTA = "";
                accountingLink().lookupAccount();
                if (PGLO.ERR == 1) return Select(button), ui::level::Notify;
                core::PARAMEML.buffer().setText(field, PGLO.CUENTA.str());
                window.display();
                return ui::level::Notify;
            }
        }
        return FormWindow::TakeAccepted();
    }

    int TakeSelected() override {
        const int f = Field();
        // The form's Up-as-Shift+Tab would hide the Up that leaves from the programs' folder.
        if (f == programs_)
            ui::clearKeyAlias(ui::key::UP);
        else
            SetFormAliases();
        if (Request == ui::ChangeRecord) {
            Update();
            if ((f == dataButton_ || f == ok_) && rt::blank(PAR.RUTACONTAB.get())) {
                ui::Message("No ha indicado la ruta de los programas de contabilidad Orvex", kWarning);
                Select(programsButton_);
                return ui::level::Notify;
            }
            if ((f == cxc_ || f == ok_) && rt::blank(PAR.RUTADATOSCONTAB.get())) {
                ui::Message("No ha indicado la ruta de los datos de contabilidad Orvex", kWarning);
                Select(dataButton_);
                return ui::level::Notify;
            }
        }
        return FormWindow::TakeSelected();
    }

    int TakeAlertKey() override {
        if (Field() == programs_ && (KeyCode() == ui::key::ESC || KeyCode() == ui::key::UP)) {
            PostClose();  // backing out of the programs' folder leaves, as "&Cancelar" does
            return ui::level::Notify;
        }
        if (KeyCode() == ui::key::F2) {
            if (Field() == programs_) return chooseFolder(true), ui::level::Notify;
            if (Field() == data_) return chooseFolder(false), ui::level::Notify;
            for (const auto& [entry, button, field] : accounts_)
                if (Field() == entry) {
                    (void)field;
                    window.post(ui::event::Accepted, button);
                    return ui::level::Notify;
                }
        }
        return FormWindow::TakeAlertKey();
    }

private:
    int field(int parent, const std::string& prompt, int f, const char* picture) {
        const std::string& name = PAR.def().fields.at(std::size_t(f - 1)).name;
        window.prompt("?Prompt:PAR:" + name, prompt, parent);
        const int e = window.entry("?PAR:" + name, picture, parent).use(ui::bindField(PAR, f)).id();
        BindField(e, f);
        return e;
    }
    int check(int parent, const std::string& caption, int f) {
        const std::string& name = PAR.def().fields.at(std::size_t(f - 1)).name;
        const int c = window.check("?PAR:" + name, caption, parent).values("1", "0").use(ui::bindField(PAR, f)).id();
        BindField(c, f);
        return c;
    }
    void account(int parent, const std::string& prompt, int f) {
        const int e = field(parent, prompt, f, "@s22");
        window.ref(e).alert(ui::key::F2);
        const std::string& name = PAR.def().fields.at(std::size_t(f - 1)).name;
        const int b = window.button("?Buscar:" + name, "", parent).image("buscar.ico").tip("Buscar cuenta").id();
        accounts_.push_back({e, b, f});
    }

    // Both folders of the record set (the tax authority's account uses the
    // globals as they stand).
    bool linked(int f) {
        if (f != PF::CTAVENFIS) {
            GLO.RUTACONTAB = std::string(rt::clip(PAR.RUTACONTAB.get()));
            GLO.RUTADATOSCONTAB = std::string(rt::clip(PAR.RUTADATOSCONTAB.get()));
        }
        return core::linkedToAccounting();
    }

    void showFrames() {
        PAR.USACXCGEN == 1 ? window.unhide(cxcFrame_) : window.hide(cxcFrame_);
        PAR.USACXPGEN == 1 ? window.unhide(cxpFrame_) : window.hide(cxpFrame_);
    }

    void chooseFolder(bool programs) {
        if (Request != ui::ChangeRecord) return;
        Update();
        if (!programs && rt::blank(PAR.RUTACONTAB.get())) {
            ui::ShowError("No existe el directorio de contabilidad");
            PAR.RUTADATOSCONTAB = "";
            window.display();
            Select(dataButton_);
            return;
        }
        ui::FileRequest r;
        r.title = "Seleccione un Directorio";
        r.folder = std::string(rt::clip(programs ? PAR.RUTACONTAB.get() : PAR.RUTADATOSCONTAB.get()));
        r.mask = "Directorio|*.";
        r.folderOnly = true;
        const std::string chosen = ui::chooseFile(r);
        if (chosen.empty()) {
            (programs ? PAR.RUTACONTAB : PAR.RUTADATOSCONTAB) = "";
        } else if (!accountingLink().checkFolder(chosen, programs)) {
            if (programs) {
                ui::ShowError("La Ubicación de los programas de Contabilidad, es erronea");
                PAR.RUTACONTAB = "";
            } else {
                ui::ShowError("La Ubicación de los datos de Contabilidad, es erronea");
            }
            PAR.RUTADATOSCONTAB = "";
        } else {
            (programs ? PAR.RUTACONTAB : PAR.RUTADATOSCONTAB) = chosen;
            window.display();
            return;
        }
        window.display();
        Select(programs ? programsButton_ : dataButton_);
    }

    struct AccountControls {
        int entry, button, field;
    };
    std::vector<AccountControls> accounts_;
    int programs_ = 0, programsButton_ = 0, data_ = 0, dataButton_ = 0, cxc_ = 0, cxp_ = 0, cxcFrame_ = 0,
        cxpFrame_ = 0, ok_ = 0;
};

}  // namespace

void OPCIONESCONSOLIDAR_NEW() {
    OptionsWindow w;
    w.Run();
}

void PARAMETROSCONSOLIDAR() {
    core::PARAMEML.relate().Open();
    {
        ParametersForm f;
        f.Run();
    }
    core::PARAMEML.relate().Close();
}

}  // namespace clinora::posting
