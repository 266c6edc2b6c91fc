// The form of one product or one service of INVENTML. The form lays out the
// parts its kind has, in the order it shows them, and wires their events:
// the classification, the header (code, descriptions, package, origin), the
// prices, the flags, the warehouses, the provider's commission, the photo and
// the standard edition's side lists; each part keeps its own controls and
// values.
#include <optional>
#include <string>

#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/inventmlin.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/info.hpp"
#include "core/products/prices.hpp"
#include "core/products/support.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/form_keys.hpp"
#include "stock/products/master_classification.hpp"
#include "stock/products/master_commission.hpp"
#include "stock/products/master_flags.hpp"
#include "stock/products/master_header.hpp"
#include "stock/products/master_photo.hpp"
#include "stock/products/master_prices.hpp"
#include "stock/products/master_purchase_keys.hpp"
#include "stock/products/master_screen.hpp"
#include "stock/products/master_side_lists.hpp"
#include "stock/products/master_warehouses.hpp"
#include "stock/products/pricing.hpp"
#include "stock/products/product_store.hpp"
#include "stock/products/products.hpp"

namespace clinora::stock {

using core::DCT;
using core::GLO;
using core::INV;

namespace {

using master::isGym;
using master::isService;
using master::isStocked;
using master::Kind;
using master::warn;

using rt::clipped;

// An event handler's step that did not take the event.
constexpr int kGoOn = -1;

// Gives the base form its procedure name. Standard has a case only to leave the switch, and a kind
// added without its own case would also end up as "Updateproductos".
const char* procedureOf(Kind k) {
    switch (k) {
    case Kind::Product: return "Updateproductos_Medico";
    case Kind::Service: return "UpdateServicios";
    case Kind::Gym: return "Updateproductos_GYM";
    case Kind::GymService: return "UpdateServicios_GYM";
    case Kind::Purchase: return "UpdateInventarioCompra";
    case Kind::Standard: break;
    }
    return "Updateproductos";
}

// A changed record's dosage text and an imported product's reference prices.
void readExtras(ProductExtras& extras) {
    // Called for a record already on file. A product without a line in INVENTMLIN gets an empty
    // dosage. The reference prices are read only when TIPPRO is 1, and are left untouched when
    // INVENTIM has no record for the code.
    core::INVENTMLIN.access().Open();
    core::INVIN.clear();
    core::INVIN.CODPRO = INV.CODPRO.get();
    extras.dosage =
        core::INVENTMLIN.file().get(core::INVIN.KEYINVIN) == 0 ? core::INVIN.INDICACIONES.get() : std::string();
    if (INV.TIPPRO != 1) return;
    core::INVENTIM.access().Open();
    core::IMP.clear();
    core::IMP.CODPRO = INV.CODPRO.get();
    if (core::INVENTIM.file().get(core::IMP.KEYIMP01) != 0) return;
    extras.reference = {core::IMP.PRECIO1.get(), core::IMP.PRECIO2.get(), core::IMP.PRECIO3.get()};
}

// One window class serves all six kinds. The constructor declares the parts of the kind, Init
// loads and locks them, and the Take methods offer each event to the parts in turn before leaving
// it to FormWindow. The parts share the INV buffer: Update brings typed values into it, and
// display shows it again. Whether purchase_ and sideLists_ hold a value tells later code which
// form is running.
class MasterForm : public ui::FormWindow {
public:
    explicit MasterForm(Kind k);

    void PrimeFields() override;
    int Init() override;
    int TakeSelected() override;
    int TakeAlertKey() override;
    int TakeAccepted() override;
    int TakeCompleted() override;
    int Kill() override;

private:
    // The layout of each kind, in the order its controls are shown.
    void DeclareMedical();
    void DeclareStandard();
    void DeclareGoods(int taxes, bool kitCheck);
    void DeclareService();
    void DeclareGym();
    void DeclareGymService();
    void DeclareGymPrice(bool product);
    void DeclarePurchase();
    void DeclareExempt(int parent);
    void DeclareButtons();

    FormKeyFields WalkFields() const;
    // The product's or the service's wording of a message.
    const char* Say(const char* product, const char* service) const { return service_ ? service : product; }
    bool Inserting() const { return Request == ui::InsertRecord; }

    void LockForRequest();
    int DescriptionReached();
    int WalkKey();
    int AcceptedEntry(int f);
    int AcceptedFlag(int f);
    int CheckedRecord();
    int Save();
    void AskKitRollUp();
    int Components();
    void ShowState();
    void ShowFlags();
    // The parts shown again after a change of the record, then the usual acceptance.
    int Shown();

    // The order of these members counts, as they are built from top to bottom. The parts are given
    // screen_, and stock_ is given a field of extras_, so both must stand above them.
    Kind kind_;
    bool service_, stocked_;
    ProductExtras extras_;
    OpeningValues opening_;
    master::Screen screen_;
    master::Classification classification_;
    master::Header header_;
    master::PriceSheet prices_;
    master::Flags flags_;
    master::Warehouses stock_;
    master::ProviderCommission commission_;
    master::Photo photo_;
    // The parts of one kind: the standard edition's side lists, the keying of a purchase line's product.
    std::optional<master::SideLists> sideLists_;
    std::optional<master::PurchaseKeys> purchase_;
    int sheet_ = 0, general_ = 0, minimum_ = 0, exempt_ = 0;
    bool added_ = false;  // the new product is on file: its components are its own
};

// Only the part objects are built in the list above the body; their controls come from the Declare
// method of the kind. The callback given to the classification runs ShowState, which uses parts
// built later, so it must not be called before the constructor has ended.
MasterForm::MasterForm(Kind k)
    : FormWindow(procedureOf(k), core::INVENTML.access(), &core::INVENTML.relate()),
      kind_(k),
      service_(isService(k)),
      stocked_(isStocked(k)),
      screen_(*this),
      classification_(screen_, k, [this] { ShowState(); }),
      header_(screen_, k),
      prices_(screen_, k),
      flags_(screen_),
      stock_(screen_, extras_.serialsOf),
      commission_(screen_),
      photo_(screen_) {
    window.props().title = k == Kind::Purchase ? "Agregando producto" : service_ ? "Servicios" : "Productos";
    DeleteAllowed = service_;
    sheet_ = window.sheet("?CurrentTab");
    general_ = window.tab("?Tab:1", k == Kind::Purchase ? "Datos &Generales" : "&1) Datos Generales", sheet_);
    switch (k) {
    case Kind::Product: DeclareMedical(); break;
    case Kind::Standard: DeclareStandard(); break;
    case Kind::Service: DeclareService(); break;
    case Kind::Gym: DeclareGym(); break;
    case Kind::GymService: DeclareGymService(); break;
    case Kind::Purchase: DeclarePurchase(); break;
    }
    // Comes last because it needs to know whether purchase_ was made, and because the key walk is
    // set up with the ids of controls declared before it.
    DeclareButtons();
}

void MasterForm::DeclareMedical() {
    // The second tab is made first because the goods, the tax and the exemption are all placed on
    // it; the rest goes on the general tab.
    const int taxes = window.tab("?Tab:2", "&2) Existencias-Impuestos", sheet_).id();
    classification_.declare(general_);
    header_.declareNames(general_);
    window.ref(classification_.control(0)).tip("Indique el código del departamento.");
    window.ref(header_.code()).tip("Indique el código del producto");
    header_.declareDosage(general_, extras_.dosage);
    // The kit check is asked for here because this form does not use declareStandard, which would
    // bring its own.
    DeclareGoods(taxes, true);
    prices_.declareBlock(general_, true);
    prices_.declareTable();
    flags_.declareSaleTerms(general_);
    prices_.declareTax(taxes, GLO.IDIMPUESTO.str(), true);
    DeclareExempt(taxes);
    prices_.declareCurrency();
}

void MasterForm::DeclareStandard() {
    const int taxes = window.tab("?Tab:2", "&2) Existencias-Impuestos-Servidor", sheet_).id();
    classification_.declare(general_);
    header_.declareNames(general_);
    flags_.declareStandard(general_);
    DeclareGoods(taxes, false);  // its kit check is among its flags
    commission_.declare(taxes, "¿Usa servidor?", "% comisión:");
    prices_.declareBlock(general_, true);
    prices_.declareTable();
    prices_.declareTax(taxes, GLO.IDIMPUESTO.str(), true, true);
    DeclareExempt(taxes);
    // Made for this kind only. Its presence later decides whether the side files are opened, the
    // attributes applied and the Esc key treated specially on the attribute list.
    sideLists_.emplace(screen_).declare(sheet_);
    prices_.declareCurrency();
}

// What a product kept in the warehouses has: origin, costs, package, photo, stock.
void MasterForm::DeclareGoods(int taxes, bool kitCheck) {
    header_.declareOrigin(general_);
    prices_.declareForeign(general_, extras_.reference);
    header_.declarePackage(general_, true);
    if (kitCheck) flags_.declareKit(general_);
    prices_.declareCosts(general_);
    flags_.declareComponents(general_);
    photo_.declare(general_);
    window.prompt("?Prompt:EXIMINIMA", "Existencia mínima del producto:", taxes);
    minimum_ = screen_.field(taxes, "EXIMINIMA", "@n-16.2");
    window.prompt("?Prompt:EXIMAXIMA", "Existencia máxima del producto:", taxes);
    screen_.field(taxes, "EXIMAXIMA", "@n-16.2");
    stock_.declare(taxes);
    // These two keys are handled in TakeAlertKey: F10 enlarges the photo and F6 opens the
    // components of a kit.
    window.alert(ui::key::F10);
    window.alert(ui::key::F6);
}

// Everything sits on the one tab. A service declares no warehouses, package, origin or photo, so
// the code for those parts is skipped by testing service_ or stocked_.
void MasterForm::DeclareService() {
    classification_.declare(general_);
    header_.declareNames(general_);
    prices_.declareServiceCost(general_);
    commission_.declare(general_, "¿Usa servidor?", "% Comisión:");
    prices_.declareBlock(general_, false);
    prices_.declareTable();
    prices_.declareTax(general_, GLO.IDIMPUESTO.str(), true);
    DeclareExempt(general_);
}

// Declares no classification, as PrimeFields fills it in with a fixed one. F6 is not alerted here
// because there is no components button.
void MasterForm::DeclareGym() {
    header_.declareNames(general_);
    stock_.declareShown(general_);
    photo_.declare(general_);
    window.alert(ui::key::F10);
    DeclareGymPrice(true);
}

void MasterForm::DeclareGymService() {
    header_.declareNames(general_);
    commission_.declare(general_, "¿Usa servidor / instructor?", "% Comisión:");
    DeclareGymPrice(false);
}

// The gym's one price with its tax, and the exemption.
void MasterForm::DeclareGymPrice(bool product) {
    prices_.declareBlock(general_, product);
    prices_.declareOnePrice();
    prices_.declareTax(general_, "Impuesto: " + GLO.IDIMPUESTO.str(), false);
    DeclareExempt(general_);
}

// General data only: no prices, costs or stock.
void MasterForm::DeclarePurchase() {
    classification_.declare(general_);
    // Shift-Tab on the first field has to reach TakeAlertKey, where going back from it closes the
    // form.
    window.ref(classification_.control(0)).alert(ui::key::SHIFT_TAB);
    header_.declareNames(general_);
    header_.declarePackage(general_, false);
    flags_.declarePurchase(general_);
    header_.declareOrigin(general_);
    DeclareExempt(general_);
    prices_.declareTax(window.group("?Impuestos", "Impuestos", general_).id(), GLO.IDIMPUESTO.str(), true);
    photo_.declare(general_, false);
    // Must follow the declarations above: the exemption, tax and serial ids it is given are set by
    // them.
    purchase_.emplace(screen_, classification_, header_, exempt_, prices_.tax(), flags_.serial());
}

void MasterForm::DeclareExempt(int parent) {
    using F = core::INVENTML_Record::F;
    exempt_ = window.check("?INV:EXENTO", "Exento ?", parent).use(ui::bindField(INV, F::EXENTO)).values("1", "0").id();
}

void MasterForm::DeclareButtons() {
    const bool purchase = purchase_.has_value();
    SharedKeys = purchase ? core::products::kSystemCalculatorKey : core::products::kCalculatorKeys;
    OkControl = window.button("?OK", "&Aceptar").isDefault().id();
    CancelControl = window.button("?Cancel", "&Cancelar").id();
    HistoryKey = 734;
    EscAsShiftTab = true;  // Esc walks back a field; the first fields say where it closes
    // The purchase form is left out because its PurchaseKeys walks the fields by its own rules;
    // with both active a key would have two owners.
    if (!purchase) alertWalkKeys(window, WalkFields());
}

// Collects the stops of the key walk in the order FormKeyFields expects. The values are matched by
// position, so a swapped pair would compile and send the focus to the wrong field. Flags that the
// kind does not declare come through as 0.
FormKeyFields MasterForm::WalkFields() const {
    return {classification_.control(0),
            header_.code(),
            header_.description(0),
            header_.unit(),
            flags_.serial(),
            flags_.warranty(),
            flags_.kit(),
            {header_.originRadio(0), header_.originRadio(1)},
            header_.pack()};
}

// Starting values of a new record. The base runs first, so the values set here stand over whatever
// it leaves in the buffer.
void MasterForm::PrimeFields() {
    FormWindow::PrimeFields();
    INV.IMPPOR = rt::Value(core::offeredTaxRate(core::stationTaxRates(), GLO.IMPPOR.get()));
    INV.IMPPOR2 = rt::Value(DCT.IMPPOR2.get());
    INV.IMPPOR3 = rt::Value(DCT.IMPPOR3.get());
    INV.UNIDAD = "UND";
    INV.FOTO = "";
    INV.CANTEMPAQUE = rt::Value(Decimal(1));
    if (service_) INV.TIPINV = 1;
    // The gym forms have no classification controls, so the codes are filled in here. Without them
    // CheckedRecord would refuse each new record for its missing department.
    if (isGym(kind_)) {
        INV.CODIGO = "UNICO";
        INV.GRUPOINV = "UNICO";
        INV.LINEAINV = "";
    }
}

// Files and stock are made ready before the base opens the form, and the record is adjusted only
// after a normal opening. Locks come before ShowState, and the display comes after both so that it
// shows the settled record.
int MasterForm::Init() {
    if (sideLists_) master::SideLists::openFiles(true);
    if (stocked_) {
        // Serials left waiting by an earlier form would otherwise be taken for this product's.
        clearWaitingSerials();
        stock_.read();
        DCT.CODORG = INV.CODPRO.get();
    }
    const int rc = FormWindow::Init();
    if (rc != ui::level::Benign) return rc;
    prices_.load();
    // Taken before the adjustments below, such as the tax clean-up and the gym's resets, so it
    // holds the values the form opened with. Save hands it to changeProduct or changeService.
    opening_ = OpeningValues::of(INV);
    if (Request == ui::ChangeRecord || Request == ui::ViewRecord) {
        readExtras(extras_);
        // The code of a record on file cannot be typed over; the checks for a taken code therefore
        // run for new records only.
        window.disable(header_.code());
        GLO.CODCAT1 = INV.CODIGO.get();
    }
    classification_.readDepartmentName();
    prices_.dropUnusedTaxes();
    if (kind_ == Kind::Gym) {
        stock_.lockShown();
        // The gym form offers no controls for these, so an existing product is brought back to
        // plain counting without serials or warranty.
        if (!Inserting()) {
            INV.CAN_DECIMALES_MEDIDA = 0;
            INV.USASERIAL = 0;
            INV.GARANTIA = 0;
        }
    }
    if (Inserting() && header_.automatic()) header_.showAutomatic();
    // Follows the first reading of the department's name and reads it again itself, as the user's
    // fixed department may replace the one in the record.
    if (Inserting()) classification_.preset();
    LockForRequest();
    if (prices_.currency()) core::products::setUpSecondCurrencyButton(window, prices_.currency());
    ShowState();
    window.display();
    if (purchase_) purchase_->open();  // keyed from a purchase line: the arrows and Esc walk the fields
    return rc;
}

// What the user may not change, by the request and the user's rights.
void MasterForm::LockForRequest() {
    prices_.lockPrices();
    // The serial and kit checks are locked for existing stocked products only; a new one can still
    // be set either way.
    if (stocked_ && !Inserting()) flags_.lockSettled();
    if (sideLists_ && Request == ui::ViewRecord) sideLists_->hideButtons();
    prices_.lockCosts();
    if (!service_) photo_.show();
}

// Checks that belong to arriving at a field rather than leaving it. Each refusal moves the focus
// to the field that is missing. A record that is only viewed skips them, since the user could not
// correct it.
int MasterForm::TakeSelected() {
    const int f = Field();
    const bool viewing = Request == ui::ViewRecord;
    if (purchase_ && !viewing)
        if (const int rc = purchase_->order(f)) return rc;
    if (f == header_.description(0) && !viewing)
        if (const int rc = DescriptionReached()) return rc;
    // Reaching "&Aceptar" already checks scales and commission, so the user hears of a mistake
    // before pressing it. The scales are tried for stocked kinds only, and the first check that
    // fails has already moved the focus and told the user.
    if (f && f == OkControl && !viewing && ((stocked_ && !flags_.checkScales()) || !commission_.check()))
        return ui::level::Notify;
    const int group = classification_.control(1);
    if ((f == group || f == header_.code()) && clipped(INV.CODIGO.get()).empty() && !viewing)
        return screen_.refuse("No ha indicado el código de " + DCT.NOMCAT1.str(), classification_.control(0),
                              "Mensaje de Adverencia");
    // Kept in step whenever the group or line is reached, so a department changed a moment ago is
    // the one in force there.
    if (f == group || f == classification_.control(2)) GLO.CODCAT1 = INV.CODIGO.get();
    return FormWindow::TakeSelected();
}

// The first description reached: the classification and the code come first.
int MasterForm::DescriptionReached() {
    // Update first, as the tests below read the record and not the screen. They follow the order
    // of the form: department, group, code, then whether the code is already used. Returning 0
    // lets the selection go on.
    Update();
    const bool classified = !isGym(kind_);  // the gym edition keeps one department
    if (classified && clipped(INV.CODIGO.get()).empty())
        return screen_.refuse("No ha indicado la categoria " + DCT.NOMCAT1.str(), classification_.control(0));
    if (classified && clipped(INV.GRUPOINV.get()).empty())
        return screen_.refuse("No ha indicado el código de " + DCT.NOMCAT2.str(), classification_.control(1),
                              "Mensaje de Adverencia");
    // With automatic codes an empty code is no mistake: the coming one is previewed on a new
    // record instead.
    const bool automatic = header_.automatic();
    if (!automatic && clipped(INV.CODPRO.get()).empty())
        return screen_.refuse(Say("No ha indicado el código del producto.", "No ha indicado el código del servicio."),
                              header_.code());
    if (Inserting() && automatic) {
        header_.previewCode();
        window.display();
    }
    // A code typed past its own check (the mouse skips it) is still one per department.
    if (Inserting() && !automatic && !service_ && master::Header::takenInDepartment())
        return screen_.refuse("El producto ya existe para el departamento",
                              isGym(kind_) ? header_.code() : classification_.control(0));
    return 0;
}

// The order decides who gets a key: the purchase walk or the form's walk, then the lookup, photo
// and components keys, then the way back out of the attribute list. Only what is left reaches
// FormWindow.
int MasterForm::TakeAlertKey() {
    const int key = KeyCode();
    // The answer of back() has three meanings: negative is not its concern, 0 is the first field,
    // and a greater value is the control to go to.
    if (purchase_ && key == ui::key::SHIFT_TAB)
        if (const int to = purchase_->back(Field()); to >= 0) {
            to ? Select(to) : PostClose();  // back from the first field: as "&Cancelar"
            return ui::level::Notify;
        }
    if (!purchase_)
        if (const int rc = WalkKey()) return rc;
    // F2 acts as the "..." button of the level the cursor is in, and elsewhere goes on to the
    // tests below.
    if (key == ui::key::F2)
        if (const int level = classification_.levelOf(Field()); level >= 0) return classification_.lookUp(level, true);
    if (key == ui::key::F10 && !service_) return photo_.enlarge();
    // The same conditions under which the components button is on view: the form has one and the
    // product is a kit.
    if (key == ui::key::F6 && flags_.components() && INV.PROCOMPUESTO == 1) return Components();
    const bool back = key == ui::key::ESC || key == ui::key::SHIFT_TAB;
    if (back && sideLists_ && Field() == sideLists_->attributeList()) {
        // On a changed record going back from this list closes the form; otherwise it returns to
        // the department, the first field.
        if (Request == ui::ChangeRecord) {
            PostClose();
            return ui::level::Notify;
        }
        Select(classification_.control(0));
        return ui::level::Notify;
    }
    return FormWindow::TakeAlertKey();
}

int MasterForm::WalkKey() {
    // The flags as ticked; a field being typed in keeps its acceptance for the key's move.
    for (int c : {flags_.serial(), flags_.kit(), header_.origin()})
        if (c) window.update(c);
    // Filled by position: new record, automatic code, kit, imported, serials, gym service. The
    // record must be up to date here, which is why the flags were updated just above.
    const FormKeyState s{Inserting(),     header_.automatic(), INV.PROCOMPUESTO == 1,
                         INV.TIPPRO == 1, INV.USASERIAL == 1,  kind_ == Kind::GymService};
    const FormKeyMove m = formKeyMove(WalkFields(), s, Field(), KeyCode());
    // 0 lets TakeAlertKey try its other keys. After that point the key counts as used up, even if
    // the move was neither to close nor to a field.
    if (m.kind == FormKeyMove::Usual) return 0;
    if (m.kind == FormKeyMove::Close) PostClose();
    if (m.kind == FormKeyMove::To) Select(m.to);
    return ui::level::Notify;
}

// Each part is asked in turn and the first to take the control gives the result. What is left, and
// what needs no more than a redisplay, ends in FormWindow::TakeAccepted.
int MasterForm::TakeAccepted() {
    const int f = Field();
    // This only warns: its outcome is not looked at and the save goes on. Update comes first so
    // that the warning judges the values as typed.
    if (f && f == OkControl && !service_ && (Inserting() || Request == ui::ChangeRecord)) {
        Update();
        master::Warehouses::warnOnSave(prices_.values());
    }
    if (f && f == prices_.currency()) return prices_.secondCurrency();
    if (const int level = classification_.levelOfButton(f); level >= 0) return classification_.lookUp(level, true);
    // Left out while all fields are being accepted for the save, or an unknown level would open
    // its list in the middle of that pass.
    if (const int level = classification_.levelOf(f); level >= 0 && !AcceptingAll())
        return classification_.checkTyped(level) ? FormWindow::TakeAccepted() : ui::level::Notify;
    if (f == exempt_ || f == prices_.tax()) {
        Update();
        // The prices are worked out again from the exemption or tax just chosen, so Update has to
        // come before this.
        prices_.retax();
        return Shown();
    }
    // Two ways of saying "not mine" meet here: AcceptedEntry and AcceptedFlag return kGoOn, while
    // photo_.accept below returns 0.
    if (const int rc = AcceptedEntry(f); rc != kGoOn) return rc;
    if (const int rc = AcceptedFlag(f); rc != kGoOn) return rc;
    if (const int rc = photo_.accept(f, header_.code())) return rc;
    if (f == commission_.provider()) {
        Update();
        master::ProviderCommission::providerTaken();
        return Shown();
    }
    // Prices are recalculated only for a field the user accepts alone. In the pass over all fields
    // before a save, each price accepted would otherwise work the others out again and change what
    // was agreed.
    if (!AcceptingAll() && Request != ui::ViewRecord) {
        if (prices_.recalculate(f)) {
            window.display();
            return ui::level::Notify;
        }
        // Reached only when the field was not one of the prices, so a commission field clears its
        // partner and then gets the usual acceptance.
        commission_.follow(f);
    }
    return FormWindow::TakeAccepted();
}

int MasterForm::Shown() {
    ShowState();
    window.display();
    return FormWindow::TakeAccepted();
}

// The first description and the code: another record's are reported.
int MasterForm::AcceptedEntry(int f) {
    // New records are checked in the forms for products; a changed one only in the standard
    // edition. An equal description is reported but does not stop the user.
    const bool checked = Inserting() || (kind_ == Kind::Standard && Request == ui::ChangeRecord);
    if (f == header_.description(0) && !AcceptingAll() && !service_ && kind_ != Kind::Purchase && checked) {
        Update();
        const std::string other = master::Header::sameDescription();
        if (!other.empty())
            warn("Ya existe una descripción igual en el inventario.|Identificada con el código : " + other);
    }
    if (f == header_.code() && Inserting() && !AcceptingAll()) {
        Update();
        // A taken code is emptied on the record and on screen, then asked for again, so it cannot
        // slip through to the save.
        if (const char* taken = master::Header::takenCode()) {
            INV.CODPRO = "";
            window.display();
            return screen_.refuse(taken, header_.code());
        }
    }
    return kGoOn;
}

// The flags and the buttons of the stock's parts.
int MasterForm::AcceptedFlag(int f) {
    if (purchase_ && f && (f == flags_.serial() || f == flags_.commission())) {
        Update();
        // This form has no kit check to untick, so choosing serials on a new product clears the
        // kit flag directly.
        if (f == flags_.serial() && Inserting() && INV.USASERIAL == 1) INV.PROCOMPUESTO = 0;
        return Shown();
    }
    // A control of 0 must stop here: the comparisons below are made with ids that are 0 when the
    // part was not declared.
    if (!stocked_ || !f) return kGoOn;
    if (const int warehouse = stock_.serialButtonOf(f); warehouse >= 0)
        return stock_.serials(warehouse, header_.code());
    if (sideLists_ && f == sideLists_->applyButton()) return sideLists_->applyAttributes();
    if (f == flags_.components()) return Components();
    if (!flags_.isFlag(f)) return kGoOn;
    Update();
    if (flags_.refusesKit(f)) {
        // The refusal has already cleared the flags in the record, so the parts they had opened
        // are hidden before the focus moves to the description.
        ShowState();
        window.display();
        return screen_.refuse("Un kit o producto compuesto no puede ser generico.", header_.description(0));
    }
    return Shown();
}

// The path of a save: accept all fields, update the record, check it, settle what the flags leave,
// store the prices, write. Viewing and deleting change no fields and go straight to the base.
int MasterForm::TakeCompleted() {
    if (Request == ui::ViewRecord || Request == ui::DeleteRecord) return FormWindow::TakeCompleted();
    if (!AcceptAll()) return ui::level::Notify;
    Update();
    prices_.takeExemption();
    if (const int rc = CheckedRecord()) return rc;
    // Only after the checks have passed. A record sent back for correction has not yet had its
    // commission amounts, bar code measure or warranty reset by this step.
    master::Flags::settle();
    prices_.store();
    return Save();
}

// What the record must have before it is saved.
int MasterForm::CheckedRecord() {
    // The first failing test ends the check, with the focus on the field to correct. Only an
    // automatic code may still be empty at this point.
    if (!header_.automatic() && clipped(INV.CODPRO.get()).empty())
        return screen_.refuse(Say("No ha indicado el código del producto.", "No ha indicado el código del servicio."),
                              header_.code());
    if (clipped(INV.DESCRIP1.get()).empty())
        return screen_.refuse(
            Say("No se ha indicado la descripción del producto.", "No se ha indicado la descripción del servicio."),
            header_.description(0));
    if (clipped(INV.CODIGO.get()).empty())
        return screen_.refuse(
            Say("No ha indicado el departamento del producto.", "No ha indicado el departamento del servicio."),
            classification_.control(0));
    // Equal limits pass, so 0 and 0 is fine, while a minimum of 10 with a maximum of 5 is refused.
    // Services and the gym forms have no such fields to correct.
    if (!service_ && !isGym(kind_) && INV.EXIMINIMA.get() > INV.EXIMAXIMA.get())
        return screen_.refuse("La cantidad minima no puede ser mayor a la cantidad maxima.", minimum_);
    // Scales and commission were also checked on reaching "&Aceptar". They are repeated here
    // because values may have changed since, and this is the last stop before the write.
    if (stocked_ && !flags_.checkScales()) return ui::level::Notify;
    if (!prices_.checkRate()) return ui::level::Notify;
    if (!commission_.check()) return ui::level::Notify;
    return 0;
}

// The response becomes RequestCompleted only after a successful write. On an error the form stays
// open with the typed values, so the user can try again or cancel.
int MasterForm::Save() {
    if (Inserting()) {
        const int rc = service_ ? addService() : addProduct(extras_);
        if (rc != 0) {
            rt::message(std::string(Say("Agregando producto Error: ", "Agregando servicio Error: ")) + rt::errorText(),
                        "Mensaje de Error", rt::Icon::Hand);
            Select(header_.code());
            return ui::level::Notify;
        }
        // Tells Kill that the product exists, so the components entered for it are kept.
        added_ = true;
        SetResponse(ui::RequestCompleted);
        return ui::level::Benign;
    }
    const int rc = service_ ? changeService(opening_, extras_) : changeProduct(opening_, extras_);
    if (rc != 0) {
        rt::message(std::string(Say("Modificando producto Error: ", "Modificando servicio Error: ")) + rt::errorText(),
                    "Mensaje de Error", rt::Icon::Hand);
        return ui::level::Notify;
    }
    SetResponse(ui::RequestCompleted);
    return ui::level::Benign;
}

// The form's own clean-up reads the product code and the kit flag from INV, so it is done before
// the base ends the form. The question about the kit is left out for new records, for services and
// for a product that is itself a kit.
int MasterForm::Kill() {
    if (purchase_) master::PurchaseKeys::close();
    // A changed component may carry its kit's costs and prices with it.
    if (sideLists_) master::SideLists::openFiles(false);
    // The components typed for a kit that was never saved go with it.
    if (stocked_ && Inserting() && !added_ && !clipped(INV.CODPRO.get()).empty()) dropComponents(INV.CODPRO.get());
    if (!service_ && Request == ui::ChangeRecord && INV.PROCOMPUESTO != 1) AskKitRollUp();
    return FormWindow::Kill();
}

// A changed component: its kit's costs and prices follow, after the user's yes.
void MasterForm::AskKitRollUp() {
    // The conditions are joined so that each step needs the one before: without a kit there is no
    // question, and without a yes nothing is recalculated. "No" is the default button, so pressing
    // Enter by habit does not change the kit's prices.
    const std::string kit = firstKitOf(INV.CODPRO.get());
    if (!kit.empty() &&
        rt::message("Este producto es componente del " + clipped(kit) +
                        "|Desea Ud. actualizar los precios y costos del compuesto.",
                    "Mensaje de Confirmación", rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO,
                    rt::BUTTON_NO) == rt::BUTTON_YES &&
        rollUpKit(kit) == 35)
        rt::message("De detectó un error leyendo compuesto " + kit + "|Error: " + rt::errorText(),
                    "Mensaje de Confirmación", rt::Icon::Hand);
}

// The kit's costs and prices become the sums over its components.
int MasterForm::Components() {
    Update();
    // Components are filed under the kit's code, so there must be one before the list can be
    // opened.
    if (clipped(INV.CODPRO.get()).empty())
        return screen_.refuse("No ha indicado el código del producto.", header_.code());
    MGLO.CODPROKIT = INV.CODPRO.get();
    // A new kit is not on file yet. The code its components were entered under is kept in the
    // extras that addProduct receives when the kit is saved.
    if (Inserting()) extras_.componentsOf = INV.CODPRO.get();
    ProPro_Brw();
    // Has to wait until the components window has closed, as the sums depend on what was entered
    // there. The focus then goes to the first price so the user can look over the result.
    prices_.takeKitSums();
    window.display();
    Select(prices_.firstPrice());
    return ui::level::Notify;
}

// The hidden and shown parts that follow the record.
void MasterForm::ShowState() {
    // Called at the opening, after a classification change and after a flag or tax change. It
    // reads only the record, so callers bring typed values into it first.
    prices_.show();
    commission_.show();
    if (stocked_) ShowFlags();
    if (purchase_) flags_.showWarranty();
}

// The flags of a stocked product and what they show, hide and lock.
void MasterForm::ShowFlags() {
    // settleKit comes first because it may clear the serial flag read on the next line. A record
    // with kit and serials both at 1 becomes kit 1, serials 0: the serial and warranty checks are
    // hidden, the costs are disabled, and the components button appears.
    const bool kit = master::Flags::settleKit();
    const bool serials = INV.USASERIAL == 1;
    flags_.showChecks(kit, serials);
    stock_.show(serials, kit);
    prices_.enableCosts(!kit);
    flags_.showTerms(kit, serials);
    stock_.sum();
}

}  // namespace

// Each of these entry points builds a form of its kind, runs it and destroys it within the one
// statement, so no control or value lives on to the next call.
void Updateproductos_Medico() { MasterForm(Kind::Product).Run(); }

void UpdateServicios() { MasterForm(Kind::Service).Run(); }

void Updateproductos() { MasterForm(Kind::Standard).Run(); }

void Updateproductos_GYM() { MasterForm(Kind::Gym).Run(); }

void UpdateServicios_GYM() { MasterForm(Kind::GymService).Run(); }

void UpdateInventarioCompra() { MasterForm(Kind::Purchase).Run(); }

}  // namespace clinora::stock
