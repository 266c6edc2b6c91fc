// The form of one product or one service of INVENTML: classification,
// descriptions, costs, the three prices with their utilities and prices with
// tax, taxes; for products also the dosage text, origin and photo; for
// services the cost percentage and the provider's commission.
#include <array>
#include <optional>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/inventmlin.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/prodequivalencias.hpp"
#include "core/dictionary/files/prodreemplazos.hpp"
#include "core/dictionary/globals.hpp"
#include "core/module/message_window.hpp"
#include "core/products/categories.hpp"
#include "core/products/info/info.hpp"
#include "core/products/prices.hpp"
#include "core/products/support.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "stock/module.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/form_keys.hpp"
#include "stock/products/master_screen.hpp"
#include "stock/products/photo.hpp"
#include "stock/products/pricing.hpp"
#include "stock/products/product_store.hpp"
#include "stock/products/products.hpp"
#include "stock/products/shown_field.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::stock {

using core::DCT;
using core::GLO;
using core::INV;

namespace {

using master::isGym;
using master::isService;
using master::Kind;
using master::Level;
using master::warn;

using rt::clipped;

int runPicker(void (*picker)()) {
    return ui::Pick([picker] {
        picker();
        return int(ui::GlobalResponse);
    });
}

class MasterForm : public master::MasterScreen {
public:
    using MasterScreen::MasterScreen;

    void PrimeFields() override {
        FormWindow::PrimeFields();
        INV.IMPPOR = rt::Value(core::offeredTaxRate(core::stationTaxRates(), GLO.IMPPOR.get()));
        INV.IMPPOR2 = rt::Value(DCT.IMPPOR2.get());
        INV.IMPPOR3 = rt::Value(DCT.IMPPOR3.get());
        INV.UNIDAD = "UND";
        INV.FOTO = "";
        INV.CANTEMPAQUE = rt::Value(Decimal(1));
        if (isService(kind_)) INV.TIPINV = 1;
        if (isGym(kind_)) {
            INV.CODIGO = "UNICO";
            INV.GRUPOINV = "UNICO";
            INV.LINEAINV = "";
        }
    }

    int Init() override {
        if (kind_ == Kind::Standard) OpenSideFiles(true);
        if (Stocked()) {
            clearWaitingSerials();
            ReadWarehouses();
            DCT.CODORG = INV.CODPRO.get();
        }
        const int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        rates_ = core::stationTaxRates();
        prices_.load(INV);
        prices_.rounding = GLO.REDONDEO;
        opening_ = OpeningValues::of(INV);
        const bool change = Request == ui::ChangeRecord || Request == ui::ViewRecord;
        if (change) {
            ReadSideRecords();
            window.disable(code_);
            GLO.CODCAT1 = INV.CODIGO.get();
        }
        ReadDepartmentName();
        recomputeWithTax(prices_);
        if (DCT.ACTIMP2 == 0) Drop(tax2_, "IMPPOR2");
        if (DCT.ACTIMP3 == 0) Drop(tax3_, "IMPPOR3");
        if (kind_ == Kind::Gym) {
            window.disable(stock_[0]);
            if (Request != ui::InsertRecord) {
                INV.CAN_DECIMALES_MEDIDA = 0;
                INV.USASERIAL = 0;
                INV.GARANTIA = 0;
            }
        }
        if (Request == ui::InsertRecord && Automatic()) {
            window.disable(code_);
            numauto_ = "Asignación Automática del Código";
        }
        if (Request == ui::InsertRecord) PresetClassification();
        if (DCT.MODIFPRECIOS == 0 && !isGym(kind_) && kind_ != Kind::Purchase)
            for (int n = 0; n < 3; ++n)
                for (int c : {price_[n], utility_[n], withTax_[n]}) window.disable(c);
        // A product's kit and serial flags are settled when it is created.
        if (Stocked() && Request != ui::InsertRecord)
            for (int c : {serialCheck_, kitCheck_})
                if (c) window.disable(c);
        if (kind_ == Kind::Standard) {
            if (Request == ui::ViewRecord)
                for (int b :
                     {apply_, attributes_->InsertControl, attributes_->ChangeControl, attributes_->DeleteControl,
                      replacements_->InsertControl, replacements_->ChangeControl, replacements_->DeleteControl,
                      equivalences_->InsertControl, equivalences_->ChangeControl, equivalences_->DeleteControl})
                    window.hide(b);
        }
        if (!isService(kind_)) {
            if (DCT.MODIFCOSTOS == 0 && !isGym(kind_) && kind_ != Kind::Purchase)
                for (int c : {current_, average_, previous_, exchange_, foreignCost_}) window.disable(c);
            if (Request == ui::InsertRecord && average_) window.disable(average_);
            window.ref(photo_).image(INV.FOTO.get());
        }
        if (currency_) core::products::setUpSecondCurrencyButton(window, currency_);
        ShowState();
        window.display();
        if (kind_ == Kind::Purchase) {
            // Keyed from a purchase line: the arrows and Esc walk the fields.
            ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
            ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
            ui::setKeyAlias(ui::key::DOWN, ui::key::TAB);
            for (int c : {descrip_[0], serialCheck_}) window.ref(c).alert(ui::key::SHIFT_TAB);
        }
        return rc;
    }

    int TakeSelected() override {
        const int f = Field();
        if (kind_ == Kind::Purchase && Request != ui::ViewRecord)
            if (const int rc = PurchaseOrder(f)) return rc;
        if (f == descrip_[0] && Request != ui::ViewRecord) {
            Update();
            const bool classified = !isGym(kind_);  // the gym edition keeps one department
            if (classified && clipped(INV.CODIGO.get()).empty())
                return Refuse("No ha indicado la categoria " + DCT.NOMCAT1.str(), levels_[0].control);
            if (classified && clipped(INV.GRUPOINV.get()).empty())
                return Refuse("No ha indicado el código de " + DCT.NOMCAT2.str(), levels_[1].control,
                              "Mensaje de Adverencia");
            if (!Automatic() && clipped(INV.CODPRO.get()).empty())
                return Refuse(!isService(kind_) ? "No ha indicado el código del producto."
                                                : "No ha indicado el código del servicio.",
                              code_);
            if (Request == ui::InsertRecord && Automatic()) {
                INV.CODPRO = !isService(kind_) ? nextProductCode(INV.CODIGO.get()) : PreviewService();
                window.display();
            }
            // A code typed past its own check (the mouse skips it) is still one per department.
            if (Request == ui::InsertRecord && !Automatic() && !isService(kind_) && TakenInDepartment())
                return Refuse("El producto ya existe para el departamento", isGym(kind_) ? code_ : levels_[0].control);
        }
        if (f && f == OkControl && Request != ui::ViewRecord && (!CheckScales() || !CheckProvider()))
            return ui::level::Notify;
        if ((f == levels_[1].control || f == code_) && clipped(INV.CODIGO.get()).empty() && Request != ui::ViewRecord)
            return Refuse("No ha indicado el código de " + DCT.NOMCAT1.str(), levels_[0].control,
                          "Mensaje de Adverencia");
        if (f == levels_[1].control || f == levels_[2].control) GLO.CODCAT1 = INV.CODIGO.get();
        return FormWindow::TakeSelected();
    }

    int TakeAlertKey() override {
        if (kind_ == Kind::Purchase && KeyCode() == ui::key::SHIFT_TAB)
            if (const int to = PurchaseBack(Field()); to >= 0) {
                to ? Select(to) : PostClose();  // back from the first field: as "&Cancelar"
                return ui::level::Notify;
            }
        if (kind_ != Kind::Purchase)
            if (const int rc = WalkKey()) return rc;
        if (KeyCode() == ui::key::F2)
            for (const Level& l : levels_)
                if (Field() == l.control) return LookUp(l, true);
        if (KeyCode() == ui::key::F10 && !isService(kind_)) return Enlarge();
        if (KeyCode() == ui::key::F6 && components_ && INV.PROCOMPUESTO == 1) return Components();
        const bool back = KeyCode() == ui::key::ESC || KeyCode() == ui::key::SHIFT_TAB;
        if (back && attributeList_ && Field() == attributeList_) {
            if (Request == ui::ChangeRecord) {
                PostClose();
                return ui::level::Notify;
            }
            Select(levels_[0].control);
            return ui::level::Notify;
        }
        return FormWindow::TakeAlertKey();
    }

    // Where a back key goes from `f` on the purchase's form: 0 closes it, -1 the usual step.
    int PurchaseBack(int f) {
        if (f == levels_[0].control || (f == descrip_[0] && Request == ui::ChangeRecord)) return 0;
        if (f == descrip_[0]) return Automatic() ? levels_[0].control : code_;
        return f == serialCheck_ ? unit_ : -1;
    }

    int WalkKey() {
        // The flags as ticked; a field being typed in keeps its acceptance for the key's move.
        for (int c : {serialCheck_, kitCheck_, origin_})
            if (c) window.update(c);
        const FormKeyState s{Request == ui::InsertRecord, Automatic(),
                             INV.PROCOMPUESTO == 1,       INV.TIPPRO == 1,
                             INV.USASERIAL == 1,          kind_ == Kind::GymService};
        const FormKeyMove m = formKeyMove(WalkFields(), s, Field(), KeyCode());
        if (m.kind == FormKeyMove::Usual) return 0;
        if (m.kind == FormKeyMove::Close) PostClose();
        if (m.kind == FormKeyMove::To) Select(m.to);
        return ui::level::Notify;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f && f == OkControl && !isService(kind_) && (Request == ui::InsertRecord || Request == ui::ChangeRecord))
            SaveWarnings();
        if (f && f == currency_) return SecondCurrency();
        for (const Level& l : levels_) {
            if (f == l.button) return LookUp(l, true);
            if (f == l.control && !AcceptingAll())
                return CheckLevel(l) ? FormWindow::TakeAccepted() : ui::level::Notify;
        }
        if (f == exempt_ || f == tax_) {
            Update();
            prices_.exempt = INV.EXENTO == 1;
            recomputeWithTax(prices_);
            ShowState();
            window.display();
            return FormWindow::TakeAccepted();
        }
        if (f == descrip_[0] && !AcceptingAll() && !isService(kind_) && kind_ != Kind::Purchase &&
            (Request == ui::InsertRecord || (kind_ == Kind::Standard && Request == ui::ChangeRecord))) {
            Update();
            const std::string other = SameDescription();
            if (!other.empty())
                warn("Ya existe una descripción igual en el inventario.|Identificada con el código : " + other);
        }
        if (f == code_ && Request == ui::InsertRecord && !AcceptingAll()) {
            Update();
            if (const char* taken = TakenCode()) {
                INV.CODPRO = "";
                window.display();
                return Refuse(taken, code_);
            }
        }
        if (kind_ == Kind::Purchase && f && (f == serialCheck_ || f == commissionCheck_)) {
            Update();
            if (f == serialCheck_ && Request == ui::InsertRecord && INV.USASERIAL == 1) INV.PROCOMPUESTO = 0;
            ShowState();
            window.display();
            return FormWindow::TakeAccepted();
        }
        if (Stocked() && f) {
            for (int i = 0; i < 5; ++i)
                if (f == serialButton_[i]) return Serials(i);
            if (f == apply_) return ApplyAttributes();
            if (f == components_) return Components();
            if (f == kitCheck_ || f == serialCheck_ || f == scalesCheck_ || f == commissionCheck_ ||
                f == barcodeCheck_) {
                Update();
                if (f == kitCheck_ && INV.PROCOMPUESTO == 1 && rt::clip(INV.DESCRIP1.get()).substr(0, 1) == "?") {
                    INV.PROCOMPUESTO = 0;
                    INV.USASERIAL = 0;
                    INV.GARANTIA = 0;
                    ShowState();
                    window.display();
                    return Refuse("Un kit o producto compuesto no puede ser generico.", descrip_[0]);
                }
                ShowState();
                window.display();
                return FormWindow::TakeAccepted();
            }
        }
        if (f == enlarge_) return Enlarge();
        if (f == find_) return FindPhoto();
        if (f == shoot_) return TakePhoto();
        if (f == provider_) {
            Update();
            if (INV.USASERVIDOR != 1) {
                INV.PORCOMISION = rt::Value(Decimal());
                INV.MONTOCOMISION = rt::Value(Decimal());
            }
            ShowState();
            window.display();
            return FormWindow::TakeAccepted();
        }
        if (!AcceptingAll() && Request != ui::ViewRecord && Recalculate(f)) {
            window.display();
            return ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        if (Request == ui::ViewRecord || Request == ui::DeleteRecord) return FormWindow::TakeCompleted();
        if (!AcceptAll()) return ui::level::Notify;
        Update();
        prices_.exempt = INV.EXENTO == 1;
        const bool product = !isService(kind_);
        if (!Automatic() && clipped(INV.CODPRO.get()).empty())
            return Refuse(product ? "No ha indicado el código del producto." : "No ha indicado el código del servicio.",
                          code_);
        if (clipped(INV.DESCRIP1.get()).empty())
            return Refuse(product ? "No se ha indicado la descripción del producto."
                                  : "No se ha indicado la descripción del servicio.",
                          descrip_[0]);
        if (clipped(INV.CODIGO.get()).empty())
            return Refuse(product ? "No ha indicado el departamento del producto."
                                  : "No ha indicado el departamento del servicio.",
                          levels_[0].control);
        if (product && !isGym(kind_) && INV.EXIMINIMA.get() > INV.EXIMAXIMA.get())
            return Refuse("La cantidad minima no puede ser mayor a la cantidad maxima.", minimum_);
        if (!CheckScales()) return ui::level::Notify;
        if (!CheckRate()) return ui::level::Notify;
        if (!CheckProvider()) return ui::level::Notify;
        if (INV.ACTIVARCOMXMONTO == 0)
            for (const char* m : {"MONTOCOM1", "MONTOCOM2", "MONTOCOM3"}) INV.setValue(m, rt::Value(Decimal()));
        if (INV.PVPPORESCALA == 0)
            for (const char* s : {"DESCALA1", "HESCALA1", "DESCALA2", "HESCALA2", "DESCALA3", "HESCALA3"})
                INV.setValue(s, rt::Value(0));
        if (INV.LEER_CAN_PRE != 1) {
            // A bar code that carries no measure: the product is counted, not priced, by it.
            INV.TIPOMEDIDA = "Cantidad";
            INV.CAN_DECIMALES_MEDIDA = 0;
        }
        if (INV.PROCOMPUESTO == 1) INV.USASERIAL = 0;
        if (INV.USASERIAL != 1) INV.GARANTIA = 0;
        prices_.store(INV);
        if (Request == ui::InsertRecord) {
            const int rc = product ? addProduct(extras_) : addService();
            if (rc != 0) {
                rt::message(std::string(product ? "Agregando producto Error: " : "Agregando servicio Error: ") +
                                rt::errorText(),
                            "Mensaje de Error", rt::Icon::Hand);
                Select(code_);
                return ui::level::Notify;
            }
            added_ = true;
            SetResponse(ui::RequestCompleted);
            return ui::level::Benign;
        }
        const int rc = product ? changeProduct(opening_, extras_) : changeService(opening_, extras_);
        if (rc != 0) {
            rt::message(std::string(product ? "Modificando producto Error: " : "Modificando servicio Error: ") +
                            rt::errorText(),
                        "Mensaje de Error", rt::Icon::Hand);
            return ui::level::Notify;
        }
        SetResponse(ui::RequestCompleted);
        return ui::level::Benign;
    }

    int Kill() override {
        if (kind_ == Kind::Purchase) ui::clearKeyAliases();
        // A changed component may carry its kit's costs and prices with it.
        if (kind_ == Kind::Standard) OpenSideFiles(false);
        if (Stocked()) {
            // The components typed for a kit that was never saved go with it.
            if (Request == ui::InsertRecord && !added_ && !clipped(INV.CODPRO.get()).empty())
                dropComponents(INV.CODPRO.get());
        }
        if (!isService(kind_) && Request == ui::ChangeRecord && INV.PROCOMPUESTO != 1) {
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
        return FormWindow::Kill();
    }

private:
    bool added_ = false;  // the new product is on file: its components are its own

    void ReadWarehouses() {
        core::ALMACEN.access().Open();
        for (int i = 0; i < 5; ++i) {
            warehouseCode_[i] = "0" + std::to_string(i + 1);
            core::ALM.clear();
            core::ALM.CODIGO = warehouseCode_[i];
            warehouseName_[i] = core::ALMACEN.file().get(core::ALM.KEYALM01) == 0 ? clipped(core::ALM.NOMBRE.get())
                                                                                  : std::string("Desconocido");
        }
        core::ALMACEN.access().Close();
    }

    void SumStock() {
        Decimal t;
        for (const char* f : {"EXISTENCIA", "EXISTENCIA2", "EXISTENCIA3", "EXISTENCIA4", "EXISTENCIA5"})
            t = t + INV.value(f).toDecimal();
        totalStock_ = t;
    }

    // A serial button: the warehouse's serials, whose count is its stock.
    int Serials(int i) {
        Update();
        // Serials typed for no code would belong to no product.
        if (clipped(INV.CODPRO.get()).empty()) return Refuse("No ha indicado el código del producto.", code_);
        DCT.CODIGO = warehouseCode_[i];
        DCT.CODPRO = INV.CODPRO.get();
        if (DCT.MODIFEXIS == 1) {
            if (Request == ui::InsertRecord) {
                extras_.serialsOf = INV.CODPRO.get();
                SerialesTMP_Frm();
            } else {
                Seriales_Frm();
            }
            INV.setValue(i == 0 ? "EXISTENCIA" : "EXISTENCIA" + std::to_string(i + 1),
                         rt::Value(Decimal(int(MGLO.TOTSERIAL))));
            SumStock();
            window.display();
        }
        Select(serialButton_[i]);
        return ui::level::Notify;
    }

    // The kit's costs and prices become the sums over its components.
    int Components() {
        Update();
        if (clipped(INV.CODPRO.get()).empty()) return Refuse("No ha indicado el código del producto.", code_);
        MGLO.CODPROKIT = INV.CODPRO.get();
        if (Request == ui::InsertRecord) extras_.componentsOf = INV.CODPRO.get();
        ProPro_Brw();
        prices_.average = GLO.COSTOPRO.get();
        prices_.current = GLO.COSTOACT.get();
        prices_.previous = GLO.COSTOANT.get();
        const Decimal sums[] = {GLO.P1.get(), GLO.P2.get(), GLO.P3.get()};
        for (int n = 0; n < 3; ++n) {
            prices_.level[n].price = sums[n];
            prices_.level[n].utility = utilityFromPrice(prices_.average, sums[n], UtilityRule::Plain);
        }
        recomputeWithTax(prices_);
        window.display();
        Select(price_[0]);
        return ui::level::Notify;
    }

    int ApplyAttributes() {
        Update();
        if (Request == ui::ViewRecord) return ui::level::Notify;
        if (rt::message("Esta Ud. Seguro de aplicar los atributos definidos para " + DCT.NOMCAT1.str(),
                        "Mensaje de Confirmación", rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO,
                        rt::BUTTON_YES) == rt::BUTTON_YES) {
            core::MessageWindow& progress = stockmod().messageWindow();
            GLO.MENSAJE = "Un Momento Por favor....";
            progress.show();
            if (applyAttributes(INV.CODPRO.get(), INV.CODIGO.get()) != 0)
                rt::message("Aplicando atributos Error: " + rt::errorText(), "Mensaje de Error", rt::Icon::Hand);
            progress.close();
        }
        attributes_->ResetFromTop();
        Select(attributeList_);
        return ui::level::Notify;
    }

    void OpenSideFiles(bool open) {
        for (const core::FileHandle* f :
             {&core::ATRIBUTOSXPRODUCTO, &core::ATRIBUTOS, &core::PRODREEMPLAZOS, &core::PRODEQUIVALENCIAS})
            open ? f->access().Open() : f->access().Close();
    }

    // The flags of a standard product and what they show, hide and lock.
    void ShowFlags() {
        const bool kit = INV.PROCOMPUESTO == 1;
        if (kit) {
            INV.USASERIAL = 0;
            INV.GARANTIA = 0;
        }
        const bool serials = INV.USASERIAL == 1;
        // The medical edition's form has no serial, warranty or bar code check.
        auto show = [this](int c, bool v) {
            if (c) window.setVisible(c, v);
        };
        show(serialCheck_, !kit);
        show(warranty_, serials);
        for (int b : serialButton_) window.setVisible(b, serials);
        const bool typedStock = DCT.MODIFEXIS == 1 && !serials && !kit;
        for (int c : stock_) window.setEnabled(c, typedStock);
        window.setEnabled(warehouses_, !kit);
        for (int c : {current_, average_, previous_})
            window.setEnabled(c, !kit && DCT.MODIFCOSTOS == 1 && !(c == average_ && Request == ui::InsertRecord));
        if (Request == ui::InsertRecord) window.setVisible(kitCheck_, !serials);
        window.setVisible(components_, kit);
        window.setVisible(scales_, INV.PVPPORESCALA == 1);
        window.setVisible(commissions_, INV.ACTIVARCOMXMONTO == 1);
        show(decimals_, INV.LEER_CAN_PRE == 1);
        SumStock();
    }

    // A product keyed from a purchase line is keyed in order: a line after its group, a code after
    // its group, the other fields after the first description and the code.
    int PurchaseOrder(int f) {
        Update();
        const bool noGroup = clipped(INV.GRUPOINV.get()).empty() && !clipped(INV.CODIGO.get()).empty();
        if ((f == levels_[2].control || f == code_) && noGroup)
            return Refuse("No ha indicado el código de " + DCT.NOMCAT2.str(), levels_[1].control,
                          "Mensaje de Adverencia");
        const bool later =
            f == descrip_[1] || f == descrip_[2] || f == unit_ || f == exempt_ || f == tax_ || f == reference_;
        if (!later || AcceptingAll()) return 0;
        const bool noCode = !Automatic() && clipped(INV.CODPRO.get()).empty();
        if (clipped(INV.DESCRIP1.get()).empty()) {
            warn("No se ha indicado la descripción del producto.");
            if (!noCode) {
                Select(descrip_[0]);
                return ui::level::Notify;
            }
        }
        if (noCode) return Refuse("No ha indicado el código del producto.", code_);
        return 0;
    }

    // The message for a typed code already in the file, or nullptr.
    static const char* TakenCode() {
        const std::string code = INV.CODPRO.get();
        if (rt::clip(code).empty()) return nullptr;
        core::INVALIAS.access().Open();
        core::AIN.clear();
        core::AIN.CODPRO = code;
        if (core::INVALIAS.file().get(core::AIN.KEYINV01) != 0) return nullptr;
        return core::AIN.TIPINV == 0 ? "El producto ya existe en el inventario. "
                                     : "El código indicado ya existe en servicios. ";
    }

    // A product of the same department already has the typed code.
    static bool TakenInDepartment() {
        if (rt::clip(INV.CODPRO.get()).empty()) return false;
        core::INVALIAS.access().Open();
        core::AIN.clear();
        core::AIN.CODIGO = INV.CODIGO.get();
        core::AIN.CODPRO = INV.CODPRO.get();
        return core::INVALIAS.file().get(core::AIN.KEYINV03) == 0;
    }

    // The code of another product with the same first description, or empty.
    static std::string SameDescription() {
        const std::string own = clipped(INV.CODPRO.get());
        const std::string wanted = rt::upper(rt::clip(INV.DESCRIP1.get()));
        if (wanted.empty()) return {};
        core::INVALIAS.access().Open();
        core::AIN.clear();
        core::AIN.DESCRIP1 = INV.DESCRIP1.get();
        core::INVALIAS.file().setKeyFrom(core::AIN.KEYINV02);
        while (core::INVALIAS.file().next() == 0 && rt::upper(rt::clip(core::AIN.DESCRIP1.get())) == wanted)
            // The product being changed is not a duplicate of itself.
            if (clipped(core::AIN.CODPRO.get()) != own) return clipped(core::AIN.CODPRO.get());
        return {};
    }

    // Each price scale runs upwards; a reversed one is cleared and keyed again.
    bool CheckScales() {
        if (!Stocked()) return true;
        Update();
        if (INV.PVPPORESCALA != 1) {
            for (const char* b : {"DESCALA1", "HESCALA1", "DESCALA2", "HESCALA2", "DESCALA3", "HESCALA3"})
                INV.setValue(b, rt::Value(0));
            return true;
        }
        for (int n = 1; n <= 3; ++n) {
            const std::string from = "DESCALA" + std::to_string(n), to = "HESCALA" + std::to_string(n);
            if (INV.value(to).toDecimal() >= INV.value(from).toDecimal()) continue;
            INV.setValue(from, rt::Value(0));
            INV.setValue(to, rt::Value(0));
            window.display();
            Refuse("Error en definición de escala " + std::to_string(n), scaleFrom_[n - 1]);
            return false;
        }
        return true;
    }

    // A provider's commission is a percentage or an amount, never both.
    bool CheckProvider() {
        Update();
        if (INV.USASERVIDOR != 1 || INV.PORCOMISION.get().isZero() || INV.MONTOCOMISION.get().isZero()) return true;
        INV.PORCOMISION = rt::Value(Decimal());
        INV.MONTOCOMISION = rt::Value(Decimal());
        window.display();
        Refuse("% y monto de comisión de servidor, erroneo, debe indicar % o monto", percent_ ? percent_ : OkControl,
               "Mensaje de Error");
        return false;
    }

    // What the stock says about the record being saved; the save goes on.
    void SaveWarnings() {
        Update();
        Decimal total;
        bool negative = false;
        for (const char* f : {"EXISTENCIA", "EXISTENCIA2", "EXISTENCIA3", "EXISTENCIA4", "EXISTENCIA5"}) {
            const Decimal q = INV.value(f).toDecimal();
            negative = negative || q < Decimal();
            total = total + q;
        }
        if (negative) warn("Este producto posee existencias en negativo.");
        const bool noCost = prices_.current.isZero() || prices_.previous.isZero() || prices_.average.isZero();
        if (!total.isZero() && noCost) warn("Este producto posee existencias y alguno de los costos esta en cero (0).");
    }

    std::string PreviewService() {
        // The number shown is the last one handed out; the save takes the next.
        const std::string next = nextServiceCode();
        if (next.empty()) return {};
        char buf[24];
        std::snprintf(buf, sizeof buf, "%06ld", std::stol(next) - 1);
        return buf;
    }

    void ReadSideRecords() {
        core::INVENTMLIN.access().Open();
        core::INVIN.clear();
        core::INVIN.CODPRO = INV.CODPRO.get();
        extras_.dosage =
            core::INVENTMLIN.file().get(core::INVIN.KEYINVIN) == 0 ? core::INVIN.INDICACIONES.get() : std::string();
        if (INV.TIPPRO != 1) return;
        core::INVENTIM.access().Open();
        core::IMP.clear();
        core::IMP.CODPRO = INV.CODPRO.get();
        if (core::INVENTIM.file().get(core::IMP.KEYIMP01) != 0) return;
        extras_.reference = {core::IMP.PRECIO1.get(), core::IMP.PRECIO2.get(), core::IMP.PRECIO3.get()};
    }

    void ReadDepartmentName() {
        core::DEPARTML.access().Open();
        core::DEP.clear();
        core::DEP.CODIGO = INV.CODIGO.get();
        if (core::DEPARTML.file().get(core::DEP.KEYDEP01) != 0) core::DEP.NOMBRE = "";
        departmentName_ = core::DEP.NOMBRE.get();
    }

    // The user's fixed department, group and line.
    void PresetClassification() {
        const std::string preset[] = {DCT.VALNIVEL1.str(), DCT.VALNIVEL2.str(), DCT.VALNIVEL3.str()};
        const std::string captions[] = {DCT.NOMCAT1.str(), DCT.NOMCAT2.str(), DCT.NOMCAT3.str()};
        for (int i = 0; i < 3; ++i) {
            if (clipped(preset[i]).empty()) continue;
            const bool found = Exists(levels_[i], preset[i]);
            INV.setText(levels_[i].field, found ? preset[i] : std::string());
            if (!found)
                rt::message(
                    "El (la) " + captions[i] + " indicado(a) en el usuario no existe. Error: " + rt::errorText(),
                    "Mensjade de error", rt::Icon::Hand);
        }
        ReadDepartmentName();
    }

    static bool Exists(const Level& l, const std::string& value) {
        l.file->access().Open();
        data::Record& r = l.file->buffer();
        r.clear();
        r.setText(std::string(l.pickedField).substr(4), value);
        return l.file->file().get(l.key) == 0;
    }

    // A typed department, group or line that does not exist opens its pick list.
    bool CheckLevel(const Level& l) {
        Update();
        const std::string value = INV.text(l.field);
        if (clipped(value).empty() || Exists(l, value)) {
            ReadDepartmentName();
            ShowState();
            window.display();
            return true;
        }
        return LookUp(l, false) == ui::level::Benign;
    }

    int LookUp(const Level& l, bool fromButton) {
        Update();
        if (Lookup([&l] { return runPicker(l.picker); }) == ui::RequestCompleted) {
            INV.setText(l.field, l.file->buffer().text(std::string(l.pickedField).substr(4)));
            if (&l == &levels_[0] && Request == ui::InsertRecord)
                for (const char* c : {"CODCAT2", "CODCAT3", "CODCAT4", "CODCAT5"}) INV.setText(c, "");
            ReadDepartmentName();
            ShowState();
            window.display();
            return fromButton ? ui::level::Notify : ui::level::Benign;
        }
        Select(l.control);
        return ui::level::Notify;
    }

    // The hidden and shown parts that follow the record.
    void ShowState() {
        // The prices follow the department the moment it changes, and say why they are not there.
        if (priceBlock_) {
            const bool supplies = clipped(INV.CODIGO.get()) == kSuppliesDepartment;
            window.setVisible(priceBlock_, !supplies);
            window.setVisible(noPrices_, supplies);
        }
        window.setVisible(tax_, INV.EXENTO != 1);
        if (foreign_) window.setVisible(foreign_, INV.TIPPRO == 1);
        if (commission_) window.setVisible(commission_, INV.USASERVIDOR == 1);
        if (Stocked()) ShowFlags();
        if (kind_ == Kind::Purchase) window.setVisible(warranty_, INV.USASERIAL == 1);
    }

    // The handlers of the cost, price, utility and price-with-tax fields.
    bool Recalculate(int f) {
        Update();
        prices_.exempt = INV.EXENTO == 1;
        prices_.imported = INV.TIPPRO == 1;
        const bool change = Request == ui::ChangeRecord;
        for (int n = 0; n < 3; ++n) {
            if (f == price_[n]) {
                acceptPrice(prices_, n);
                return true;
            }
            if (f == utility_[n]) {
                if (!acceptUtility(prices_, n)) Select(utility_[n]);
                return true;
            }
            if (f == withTax_[n]) {
                const std::string w = acceptPriceWithTax(prices_, n, prices_.level[n].withTax, GLO.IDIMPUESTO.str());
                if (!w.empty()) {
                    warn(w);
                    Select(withTax_[n]);
                }
                return true;
            }
        }
        if (f == current_ && !isService(kind_)) {
            if (Request == ui::InsertRecord) {
                prices_.average = prices_.previous = prices_.current;
                recalculateForeignCost(prices_);
                recalculatePrices(prices_);
            }
            if (prices_.current.isZero()) {
                prices_.average = Decimal();
                zeroPrices(prices_);
            }
            return true;
        }
        if (f == average_) {
            if (change) recalculatePrices(prices_);
            if (prices_.average.isZero()) {
                prices_.current = Decimal();
                zeroPrices(prices_);
            } else if (isService(kind_)) {
                INV.COSTOPOR = rt::Value(Decimal());
            }
            return true;
        }
        if (f == costPercent_ && f) {
            if (change) recalculatePrices(prices_);
            if (!INV.COSTOPOR.get().isZero()) {
                prices_.average = prices_.current = Decimal();
                zeroPrices(prices_);
            }
            return true;
        }
        if ((f == exchange_ || f == foreignCost_) && f) {
            recalculateForeignCost(prices_);
            return true;
        }
        if (f == percent_ && f && !INV.PORCOMISION.get().isZero()) INV.MONTOCOMISION = rt::Value(Decimal());
        if (f == amount_ && f && !INV.MONTOCOMISION.get().isZero()) INV.PORCOMISION = rt::Value(Decimal());
        return false;
    }

    // A first-tax rate must be one of the station's three.
    bool CheckRate() {
        if (prices_.exempt) {
            prices_.tax = Decimal();
            return true;
        }
        if (core::stationTakesRate(rates_, prices_.tax)) return true;
        const std::string id = GLO.IDIMPUESTO.str();
        auto plain = [](const Decimal& d) { return d.trimmed(0).toString(); };
        warn("El % de impuesto indicado no corresponde a los configurados.|" + id + " A:" + plain(rates_[0]) + "|" +
                 id + " B:" + plain(rates_[1]) + "|" + id + " C:" + plain(rates_[2]),
             "Mensaje de advertencia");
        prices_.tax = Decimal();
        recomputeWithTax(prices_);
        window.display();
        Select(tax_);
        return false;
    }

    // The prices and prices with tax as the form shows them, in the second currency.
    int SecondCurrency() {
        Update();
        const Decimal prices[3] = {prices_.level[0].price, prices_.level[1].price, prices_.level[2].price};
        const Decimal withTax[3] = {prices_.level[0].withTax, prices_.level[1].withTax, prices_.level[2].withTax};
        core::products::showSecondCurrency(prices, withTax, prices_.tax);
        window.display();
        return ui::level::Notify;
    }

    int Enlarge() {
        Update();
        core::MuestraFoto();
        window.display();
        return ui::level::Notify;
    }

    int FindPhoto() {
        Update();
        INV.FOTO = choosePhoto("Seleccione Imagen del Producto", "All Files|*.*");
        window.ref(photo_).image(INV.FOTO.get());
        window.display();
        return ui::level::Notify;
    }

    int TakePhoto() {
        Update();
        if (clipped(INV.CODPRO.get()).empty()) return Refuse("Indique el código del producto.", code_);
        if (std::optional<std::string> file = takePhoto('I', INV.CODPRO.get())) {
            INV.FOTO = *file;
            window.ref(photo_).image(INV.FOTO.get());
        }
        window.display();
        return ui::level::Notify;
    }
};

}  // namespace

void Updateproductos_Medico() { MasterForm(Kind::Product).Run(); }

void UpdateServicios() { MasterForm(Kind::Service).Run(); }

void Updateproductos() { MasterForm(Kind::Standard).Run(); }

void Updateproductos_GYM() { MasterForm(Kind::Gym).Run(); }

void UpdateServicios_GYM() { MasterForm(Kind::GymService).Run(); }

void UpdateInventarioCompra() { MasterForm(Kind::Purchase).Run(); }

}  // namespace clinora::stock
