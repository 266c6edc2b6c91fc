// The document windows of the inventory movements: "Cargos", "Descargos"
// and "Traslados o traspaso entre Almacenes". One window: the header of the
// kind, the list of the pending lines of its document keyed in the line form,
// "&Totalizar" (the posting) and "&Salir" (the pending document dropped).
// The gym edition's charges and discharges are the same window on warehouse
// "01" alone, without cost centre, with their own line form and posting.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/document_line_form.hpp"
#include "core/forms/document_window.hpp"
#include "core/products/support.hpp"
#include "core/shared/control_number.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "stock/module.hpp"
#include "stock/movements/movements.hpp"
#include "stock/movements/saving.hpp"
#include "stock/serials/serial_files.hpp"

namespace clinora::stock {

using core::ALM;
using core::CEN;
using core::DCT;
using core::DET;
using core::GLO;
using core::PAR;
using core::TDE;
namespace key = ui::key;
namespace level = ui::level;

StockGlobals MGLO;

namespace {

// The counter of a kind as the parameters hold it now.
long nextNumber(Movement k) {
    data::RecordFile& p = core::PARAMEML.file();
    p.buffer().clear();
    PAR.CONTROL = 1;
    if (p.get(PAR.KEYPAR01) != 0) return 0;
    return k == Movement::Charge ? PAR.NROINICAR : k == Movement::Discharge ? PAR.NROINIDES : PAR.NROINITRAS;
}

std::string warehouseName(const std::string& code) {
    std::string name;
    if (!core::products::readWarehouse(core::ALMACEN, code, name)) return {};
    return name;
}

const char* browseProcedureOf(Movement kind, bool gym) {
    if (kind == Movement::Transfer) return "Traslados";
    if (gym) return kind == Movement::Charge ? "Cargos_GYM_Brw" : "Descargos_GYM_Brw";
    return kind == Movement::Charge ? "Cargos_Brw" : "Descargos_Brw";
}

class MovementWindow : public core::DocumentWindow {
public:
    // `withTax`: the tax question's answer a discharge starts with.
    // NOLINTNEXTLINE(readability-function-size): the window's declaration of its controls
    MovementWindow(Movement kind, bool gym, bool withTax)
        : DocumentWindow(browseProcedureOf(kind, gym)), kind_(kind), gym_(gym) {
        ui::Window& w = window;
        using C = core::CPDOCUML_Record::F;
        w.props().rect = {0, 0, 520, 330};
        doc_.kind = kind;
        doc_.gym = gym;
        doc_.withTax = kind == Movement::Discharge && withTax;
        // The discharge's entries, and the gym's windows built on it, tell the status line what
        // they hold; the charge's and the transfer's only have tips.
        const bool tells = kind == Movement::Discharge || (gym && kind == Movement::Charge);
        const auto said = [tells](const char* text) { return std::string(tells ? text : ""); };
        // The gym's charges have no pad.
        SharedKeys =
            gym && kind == Movement::Charge ? core::products::kSystemCalculatorKey : core::products::kCalculatorKeys;
        if (transfer()) {
            w.props().title = "Traslados o traspaso entre Almacenes";
            w.prompt("?Prompt:NUMFAC", "Número Traslado o traspaso:");
            w.string("?GLO:NUMFAC").picture("@n06").use(number_);
            w.prompt("?Prompt:FECHA", "Fecha:");
            w.string("?GLO:FECHA").picture("@d06b").use(date_);
            w.prompt("?Prompt:CODALMENT", "Desde Almacen:");
            from_ = w.entry("?GLO:CODALMENT", "@s2")
                        .use(ui::bindText(doc_.from, 2))
                        .required()
                        .requiredMark()
                        .tip("Almacen que entrega")
                        .alert(key::F2);
            fromButton_ = w.button("?BuscarDesde", "")
                              .image("buscar.ico")
                              .tip("Muestra ventana con los depósitos|disponibles.")
                              .skip();
            w.string("?GLO:DEPSALIDA").use(fromName_, 40);
            w.prompt("?Prompt:CODALMREC", "Hasta Almacen:");
            to_ = w.entry("?GLO:CODALMREC", "@s2")
                      .use(ui::bindText(doc_.to, 2))
                      .required()
                      .requiredMark()
                      .tip("Almacen que recibe")
                      .alert(key::F2);
            toButton_ = w.button("?BuscarHasta", "")
                            .image("buscar.ico")
                            .tip("Muestra ventana con los depósitos|disponibles.")
                            .skip();
            w.string("?GLO:DEPENTRADA").use(toName_, 40);
        } else {
            w.props().title = kind == Movement::Charge ? "Cargos" : "Descargos";
            // The type is the window's own; the other one cannot be chosen.
            option_ = w.option("?GLO:CARGODESCARGO", "Tipo Movimiento:")
                          .use(ui::bindWith([kind] { return std::string(kind == Movement::Charge ? "0" : "1"); },
                                            [](const std::string&) { return true; }));
            const int c = w.radio("?Cargo", "Cargo", option_).value("0");
            const int d = w.radio("?Descargo", "Descargo", option_).value("1");
            w.disable(kind == Movement::Charge ? d : c);
            // The gym's windows show their own type alone.
            if (kind == Movement::Discharge)
                w.hide(c);
            else if (gym)
                w.hide(d);
            radio_ = kind == Movement::Charge ? c : d;
            w.prompt("?Prompt:NUMFAC", "Número:");
            w.string("?GLO:NUMFAC").picture("@n06").use(number_);
            w.prompt("?Prompt:FECHA", "Fecha:");
            w.string("?GLO:FECHA").picture("@d06b").use(date_);
            w.prompt("?Prompt:DEPOSITO", "Almacen:");
            depot_ = w.entry("?GLO:DEPOSITO", "@s2")
                         .use(ui::bindText(doc_.warehouse, 2))
                         .tip("Indique el código del deposito o almacen a buscar.")
                         .statusText(said("Indique el código del deposito o almacen a buscar."))
                         .requiredMark(kind == Movement::Discharge && !gym)
                         .alert(key::F2);
            depotButton_ = w.button("?BuscarAlmacen", "")
                               .image("buscar.ico")
                               .tip("Muestra ventana con depósitos - almacenes|disponibles.")
                               .skip();
            nameShown_ = w.string("?ALM:NOMBRE").use(depotName_, 40);
            if (gym) {
                // The gym edition keeps its stock in warehouse "01" only.
                w.disable(depot_);
                w.hide(depotButton_);
                w.hide(nameShown_);
            }
            if (kind == Movement::Discharge)
                tax_ = w.check("?GLO:VACONIVA", "¿Se calcula " + std::string(rt::clip(GLO.IDIMPUESTO.str())) + "?")
                           .values("1", "0")
                           .use(ui::bindWith([this] { return std::string(doc_.withTax ? "1" : "0"); },
                                             [this](const std::string& v) {
                                                 doc_.withTax = v == "1";
                                                 return true;
                                             }));
            if (!gym) {
                w.prompt("?Prompt:CENTROCOSTO", "Centro costo para consumo interno:");
                centre_ =
                    w.entry("?CPD:CENTROCOSTO", "@s60").use(ui::bindField(doc_.header, C::CENTROCOSTO)).alert(key::F2);
                centreButton_ =
                    w.button("?BuscarCentro", "").image("buscar.ico").tip("Muestra los centros de costo").skip();
            }
        }
        w.prompt("?Prompt:NOMBRE", gym && kind == Movement::Charge ? "Recibido por:" : "Autorizado:");
        name_ = w.entry("?CPD:NOMBRE", "@s40")
                    .use(ui::bindField(doc_.header, C::NOMBRE))
                    .required()
                    .requiredMark(transfer() || (kind == Movement::Discharge && !gym))
                    .tip("Indique el Nombre de la persona autorizada.")
                    .statusText(said("Nombre Empresa"));
        w.prompt("?Prompt:DESCRIP1", "Observaciones:");
        const char* obsTip =
            transfer() ? "Ingrese observación del traslado o traspaso." : "Observaciones de cargo o descargo.";
        obs1_ = w.entry("?CPD:DESCRIP1", "@s40")
                    .use(ui::bindField(doc_.header, C::DESCRIP1))
                    .tip(obsTip)
                    .statusText(said("Descripcion1"));
        obs2_ = w.entry("?CPD:DESCRIP2", "@s40")
                    .use(ui::bindField(doc_.header, C::DESCRIP2))
                    .tip(obsTip)
                    .statusText(said("Descripcion2"));
        list_ = w.list("?Browse:1")
                    .tip("Lista de registros")
                    .statusText(said("Lista de registros"))
                    .alert(key::ESC)
                    .alert(key::ENTER);
        walkHeader();
        using D = core::DETMOVML_Record::F;
        attachLines(list_)
            .AddField(DET, D::CODPRO, "Código", "@s15")
            .AddField(DET, D::DESCRIP1, "Descripción", "@s40")
            .AddField(DET, D::CANTIDAD, "Cantidad", transfer() ? core::products::quantityPicture() : "@n12.3")
            .AddTotal(ui::TotalKind::Count, lines_);
        totalize_ = w.button("?Totalizar", "&Totalizar").tip("Presione para Totalizar|ó Presione tecla [Esc]");
        insert_ = w.button("?Insert", "&Agregar");
        change_ = w.button("?Change", "&Modificar");
        delete_ = w.button("?Delete", "&Borrar");
        quit_ = w.button("?Salir", "&Salir");
        // Ctrl+' recalls the header of the last document stored; the
        // discharges and the gym's windows keep none.
        if (transfer() || (kind == Movement::Charge && !gym)) RegisterHistory({centre_, name_, obs1_, obs2_});
    }

    int Init() override {
        ui::GlobalRequest = ui::InsertRecord;
        return DocumentWindow::Init();
    }

    void opened() override {
        if (transfer()) {
            doc_.from.clear();
            doc_.to.clear();
        }
        startDocument();
    }

    int TakeSelected() override {
        const int f = Field();
        if (f && (f == option_ || f == radio_ || f == from_)) {
            newDocument(startsCounted());
            if (f == from_) window.setTouched(from_);
            // The type a document starts on is the window's own: what is
            // typed next goes to the warehouse. (The gym's, whose warehouse is
            // fixed, waits on the type: its name puts the warehouse.)
            if (std::exchange(startedOnType_, false) && f == radio_ && !gym_) {
                Select(depot_);
                return level::Notify;
            }
            return BrowseWindow::TakeSelected();
        }
        if (f == depot_ && lines_ > 0) restart();
        if (f == to_ && !receivingEntered()) return level::Notify;
        if (f == to_ || f == name_) {
            Update();
            if (transfer() && f == name_ && !warehousesDiffer(false)) return level::Notify;
            if (!transfer() && f == name_ && doc_.warehouse.empty()) {
                if (gym_)
                    doc_.warehouse = "01";
                else
                    pickDepot();
            }
            showNames();
        }
        if (f == name_ || f == obs1_ || f == obs2_) {
            if (!showCounter()) return level::Notify;
        }
        if (f == obs2_) window.setTouched(obs2_);
        // A focus the window has moved on from since (the posting sent it back
        // to the start) is not an entry into the list.
        if (f == list_) return window.focus() == list_ ? enterLines() : level::Notify;
        return BrowseWindow::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == depot_) return depotAccepted();
        if (f == centre_) return centreAccepted();
        if (f == from_ || f == to_) return transferWarehouseAccepted(f == from_);
        if (f == depotButton_) {
            pickDepot();
            Select(depot_);
            return level::Notify;
        }
        if (f == centreButton_) {
            pickCentre(doc_.header, centre_);
            return level::Notify;
        }
        if (f == fromButton_ || f == toButton_) {
            searchWarehouse(f == fromButton_);
            return level::Notify;
        }
        if (f == obs2_) {
            opensLine_ = lines_ == 0;
            return level::Benign;
        }
        if (f == quit_) {
            abandon();
            newDocument(false);
            PostClose();
            return level::Notify;
        }
        return DocumentWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if (f == depot_ && k == key::F2) {
            pickDepot();
            Select(depot_);
            return level::Notify;
        }
        if (f == centre_ && k == key::F2) {
            pickCentre(doc_.header, centre_);
            return level::Notify;
        }
        if ((f == from_ || f == to_) && k == key::F2) {
            searchWarehouse(f == from_);
            return level::Notify;
        }
        return DocumentWindow::TakeAlertKey();
    }

    bool withTax() const { return doc_.withTax; }

private:
    bool transfer() const { return kind_ == Movement::Transfer; }

    // The header's walk, back from the first field closing the window. The
    // gym's warehouse cannot be keyed, so its walk passes over it.
    void walkHeader() {
        const int first = transfer() ? from_ : radio_;
        const int beforeName = transfer() ? to_ : gym_ ? first : depot_;
        std::vector<Step> walk;
        if (transfer()) {
            walk = {{from_, kCloses, to_}, {to_, from_, name_}};
        } else {
            walk = {{option_, kCloses, gym_ ? name_ : depot_}, {radio_, kCloses, gym_ ? name_ : depot_}};
            if (!gym_) walk.push_back({depot_, radio_, name_});
            // The tax question and the cost centre, off the Down path, step back
            // to the field before them and on to the next as their neighbours do.
            const int beforeTax = gym_ ? radio_ : depot_;
            if (tax_) walk.push_back({tax_, beforeTax, centre_ ? centre_ : name_});
            if (centre_) walk.push_back({centre_, tax_ ? tax_ : depot_, name_});
        }
        walk.push_back({name_, beforeName, obs1_});
        walk.push_back({obs1_, name_, obs2_});
        walk.push_back({obs2_, obs1_, list_, true});
        DocumentWindow::walkHeader(std::move(walk));
    }

    // A warehouse left forwards is taken as Tab takes it ("3" is "03", a
    // code not on file asks for one).
    int walkedOn(int f) override {
        return f == depot_ || f == from_ || f == to_ ? warehouseAccepted(f) : level::Benign;
    }
    // Back to the movement type starts a new document, with the right.
    bool walksBackTo(int to) override { return to != radio_ || gym_ || right() == 1; }

    int warehouseAccepted(int f) {
        if (f != depot_) return transferWarehouseAccepted(f == from_);
        window.update(depot_);
        return depotAccepted();
    }

    // The focus on the movement type or "Desde Almacen" starts a document;
    // a window opened without the right selects nothing, yet its lines still
    // get a control number of their own.
    void startDocument() {
        const int first = transfer() ? from_ : radio_;
        // An opening window has the focus there already, its arrival queued:
        // a second one would start (and count) the document twice.
        if ((transfer() || gym_ || right() == 1) && (window.focus() == first || window.select(first))) {
            startedOnType_ = true;
            return;
        }
        newDocument(startsCounted());
    }
    bool startsCounted() const { return transfer() || right() == 1; }

    // The pending document dropped: a header stored under its control, its
    // lines and their waiting serials.
    void abandon() override {
        if (doc_.control.empty()) return;
        dropPendingHeader(doc_.control);
        dropPending();
    }
    // The pending lines of the control and their waiting serials deleted.
    void dropPending() override { dropPendingLines(doc_.control); }
    int right() const { return kind_ == Movement::Charge ? DCT.TRANINVCAR : DCT.TRANINVDES; }
    const char* exceeded() const {
        return kind_ == Movement::Charge      ? "Se ha excedido en contador de cargos"
               : kind_ == Movement::Discharge ? "Se ha excedido en contador de descargos"
                                              : "Se ha excedido el contador de traslados o traspasos";
    }

    // The number the document will bear; false (and the window closing) when
    // the counter is spent.
    bool showCounter() {
        number_ = nextNumber(kind_);
        core::GLO.NUMFAC = core::Long(number_);
        doc_.header.TIPTRAN = kind_ == Movement::Charge ? "CAR" : kind_ == Movement::Discharge ? "DES" : "TRA";
        if (number_ < 999999) return true;
        ui::Warn(exceeded());
        PostClose();
        return false;
    }

    void clearDocumentGlobals() {
        GLO.PRECIODET = rt::Decimal();
        GLO.EXIESTA = rt::Decimal();
        GLO.TOTALSERIALES = 0;
        GLO.INSERTAR = 0;
        MGLO.GRABO = 0;
        opensLine_ = true;
    }

    // A new document: the old pending lines gone, a new control number.
    void newDocument(bool readCounter) {
        doc_.control = clipped(takeControl());
        doc_.header.clear();  // a new control starts an empty header
        if (readCounter) showCounter();
        clearDocumentGlobals();
        date_ = DCT.FECHAPROCESO;
        core::GLO.FECHA = DCT.FECHAPROCESO;
        if (transfer()) {
            fromName_.clear();
            toName_.clear();
        } else {
            doc_.warehouse = gym_ && kind_ == Movement::Discharge ? "01" : "";
            depotName_.clear();
            core::ALMACEN.file().buffer().clear();
        }
        window.disable(insert_);
        lines().ResetFromTop();
        Reset(true);
    }

    // Going back to the warehouse with lines keyed drops them and takes a new
    // control number; the warehouse stays.
    void restart() {
        doc_.control = clipped(takeControl());
        doc_.header.clear();  // a new control starts an empty header
        clearDocumentGlobals();
        window.disable(insert_);
        lines().ResetFromTop();
        Reset(true);
    }

    void showNames() {
        if (transfer()) {
            fromName_ = warehouseName(doc_.from);
            toName_ = warehouseName(doc_.to);
        } else {
            depotName_ = warehouseName(doc_.warehouse);
        }
        Reset(true);
    }

    // A warehouse chosen in the warehouses' list.
    static bool lookUp(std::string& code) { return lookUpWarehouse(code, true, SelectDepostio_CARDES); }

    bool pickDepot() {
        Update();
        const std::string kept = doc_.warehouse;
        const bool chosen = lookUp(doc_.warehouse);
        if (!chosen) doc_.warehouse = kept;
        showNames();
        return chosen;
    }

    int depotAccepted() {
        std::string code = clipped(doc_.warehouse);
        if (code.empty()) return level::Benign;
        bool number = true;
        for (char c : code) number = number && c >= '0' && c <= '9';
        code = number ? (code.size() == 1 ? "0" + code : code) : "00";
        doc_.warehouse = code;
        if (gym_) {
            Reset(true);
            return level::Benign;
        }
        if (warehouseName(code).empty() && !readWarehouse(code)) {
            if (!pickDepot()) {
                Select(depot_);
                return level::Notify;
            }
        }
        showNames();
        return level::Benign;
    }

    int centreAccepted() {
        if (!lookUpCentre(doc_.header, false)) {
            Select(centre_);
            return level::Notify;
        }
        Reset(true);
        return level::Benign;
    }

    // "Desde Almacen" and "Hasta Almacen": a code not on file opens the picker.
    int transferWarehouseAccepted(bool source) {
        Update();
        std::string& code = source ? doc_.from : doc_.to;
        showNames();
        if (clipped(code).empty() || readWarehouse(clipped(code))) return level::Benign;
        if (!lookUp(code)) {
            Select(source ? from_ : to_);
            return level::Notify;
        }
        showNames();
        return level::Benign;
    }

    void searchWarehouse(bool source) {
        Update();
        const bool chosen = lookUp(source ? doc_.from : doc_.to);
        if (!warehousesDiffer(true)) return;
        // A source chosen leads on to the receiving warehouse while that one
        // is empty; a picker left without a choice asks no more.
        if (chosen && source && clipped(doc_.to).empty()) return searchWarehouse(false);
        showNames();
    }

    // "Hasta Almacen" got the focus: leaving it always takes it (a code kept
    // or refused included), and with no source the source's picker comes
    // first; left without one, the focus goes back to "Desde Almacen" rather
    // than round the two pickers again. False then.
    bool receivingEntered() {
        window.setTouched(to_);
        Update();
        if (!clipped(doc_.from).empty()) return true;
        if (lookUp(doc_.from) && !clipped(doc_.from).empty()) {
            showNames();
            return true;
        }
        Select(from_);
        return false;
    }

    // The two warehouses of a transfer must differ.
    bool warehousesDiffer(bool afterSearch) {
        if (clipped(doc_.from) != clipped(doc_.to)) return true;
        ui::Warn(afterSearch ? "No puede generar una operación de traslado o traspasos dentro del mismo almacen."
                             : "El depósito desde y hasta no pueden ser iguales.");
        Select(to_);
        return false;
    }

    int headerRefused() override {
        if (!transfer() && !isWarehouse(clipped(doc_.warehouse))) {
            ui::Warn(kind_ == Movement::Charge ? "Debe indicar el almacen al cual desea hacer el cargo"
                                               : "Debe indicar el almacen al cual desea hacer el descargo");
            // The gym's warehouse cannot be keyed: reaching the name sets it.
            Select(gym_ ? name_ : depot_);
            return level::Notify;
        }
        if (clipped(doc_.header.NOMBRE.get()).empty()) {
            ui::Warn("Debe indicar el nombre de la persona autorizada.");
            Select(name_);
            return level::Notify;
        }
        return 0;
    }
    void headerSettled() override {
        if (!transfer()) showNames();
    }

    std::function<void()> lineForm() const override {
        return [this] { movementLine(doc_); };
    }
    // "&Agregar" asks for the authorising name first.
    int lineRefused(int request) override {
        if (request != ui::InsertRecord) return 0;
        Update();
        if (clipped(doc_.header.NOMBRE.get()).empty()) Select(name_);
        return 0;
    }
    int escapedWithoutLines() override { return totalize(); }
    bool addsAfterLastChange() const override { return true; }

    int totalsRefused() override {
        Update();
        if (clipped(doc_.header.NOMBRE.get()).empty() || lines_ == 0) {
            Select(name_);
            return level::Notify;
        }
        return 0;
    }
    std::string pendingControl() const override { return doc_.control; }
    bool runTotals() override {
        doc_.header.FECEMIS = DCT.FECHAPROCESO;
        MGLO.GRABO = 0;
        if (!totalMovement(doc_)) return false;
        doc_.control.clear();  // its lines are the stored document's now
        return true;
    }
    void totalsClosed() override { lines().ResetFromTop(); }
    int nextDocument() override {
        startDocument();
        return level::Notify;
    }

    Movement kind_;
    bool gym_;
    // The document keyed: its kind, control, warehouses and tax from its start.
    SavingRequest doc_;
    bool startedOnType_ = false;  // a document starting on the movement type, not the user's way back
    long number_ = 0;
    std::int32_t date_ = 0;
    std::string depotName_, fromName_, toName_;
    int option_ = 0, radio_ = 0, depot_ = 0, depotButton_ = 0, tax_ = 0, centre_ = 0, centreButton_ = 0, from_ = 0,
        fromButton_ = 0, to_ = 0, toButton_ = 0, nameShown_ = 0, name_ = 0, obs1_ = 0, obs2_ = 0, quit_ = 0;
};

void runDocument(Movement kind, bool gym = false) {
    const std::vector<const core::FileHandle*> files = {&core::ALMACEN,         &core::CPDOCUML,     &core::DETMOVML,
                                                        &core::PARAMEML,        &core::INVENTML,     &core::SERIALES,
                                                        &core::TEMPDETSERIALES, &core::CENTROSCOSTOS};
    for (const core::FileHandle* f : files) f->access().Open();
    {
        // The tax question keeps its last answer for the next discharge
        // window until the program ends.
        MovementWindow w(kind, gym, MGLO.VACONIVA == 1);
        w.Run();
        if (kind == Movement::Discharge) MGLO.VACONIVA = core::Byte(w.withTax() ? 1 : 0);
    }
    for (auto it = files.rbegin(); it != files.rend(); ++it) (*it)->access().Close();
}

}  // namespace

void Cargos_Brw() {
    stockmod().ownWindow("Cargos_Brw");
    MGLO.CARGODESCARGO = 0;
    runDocument(Movement::Charge);
}

void Descargos_Brw() {
    stockmod().ownWindow("Descargos_Brw");
    MGLO.CARGODESCARGO = 1;
    runDocument(Movement::Discharge);
}

void Cargos_GYM_Brw() {
    stockmod().ownWindow("Cargos_GYM_Brw");
    MGLO.CARGODESCARGO = 0;
    runDocument(Movement::Charge, true);
}

void Descargos_GYM_Brw() {
    stockmod().ownWindow("Descargos_GYM_Brw");
    MGLO.CARGODESCARGO = 1;
    runDocument(Movement::Discharge, true);
}

void Traslados() {
    stockmod().ownWindow("Traslados");
    runDocument(Movement::Transfer);
}

}  // namespace clinora::stock
