// The bank deposit of the gathered cash movements: a deposit movement with
// its accounting lines, which must balance before it can be accepted. The
// voucher number, the bank's balances, the movement and the marking of the
// gathered movements as deposited go in one transaction: a deposit is in
// the bank book exactly when its cash movements left the box.
#include "cash/box.hpp"
#include "cash/cash.hpp"
#include "cash/module.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/cajad.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "platform/report/kit.hpp"
#include "reports/framework/dispatch.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/banks/movement_save.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"

#include <memory>
#include <tuple>

namespace clinora::cash {

using namespace core;

namespace {

using M = MOVBANCO_Record::F;
using C = CONBANCO_Record::F;
using B = BANCOS_Record::F;

// The movement's accounting lines, every one.
void removeLines(const std::string& control) {
    data::RecordFile& f = CONBANCO.file();
    CONBANCO.buffer().clear();
    CON.CONTROL = control;
    std::vector<data::Position> found;
    if (f.setKeyFrom(CON.KEYCON01) == 0)
        while (f.next() == 0 && CON.CONTROL.get() == control) found.push_back(f.position());
    for (const auto& p : found)
        if (f.get(p) == 0) f.erase();
}

class Deposit : public ui::FormWindow {
public:
    int fecha, fechaLib, codigo, lookup, referen, benef, concepto, concepto1, monto, lines, list, insert, change,
        remove, hint, accept, cancel;
    rt::Decimal locDebitos, locCreditos;
    std::string desDiferido;
    std::unique_ptr<ui::BrowseClass> brw;

    Deposit() : FormWindow("MovBancoDepositos", MOVBANCO.access(), &MOVBANCO.relate()) {
        ui::Window& w = window;
        w.props().title = "Movimiento bancos - depósito";
        fecha = banks::fieldEntry(w, "Fecha:", MOV, M::FECHA, "@d06B");
        w.control(fecha).required = true;
        fechaLib = banks::fieldEntry(w, "Liberación:", MOV, M::FECHALIB, "@d06B");
        w.control(fechaLib).required = true;
        w.string("?LOC:DESDIFERIDO").use(desDiferido);
        codigo = banks::fieldEntry(w, "Banco:", MOV, M::CODIGO, "@s15");
        w.control(codigo).required = true;
        lookup = w.button("?CALLLOOKUP", "...").tip("Seleccionar banco");
        w.string("?BAN:NOMBRE").picture("@s30").use(ui::bindField(BAN, B::NOMBRE));
        for (auto [name, caption, field] : {std::tuple{"?BAN:SALACTLIB", "Saldo Act.Libro:", int(B::SALACTLIB)},
                                            {"?BAN:SALDISPO", "Disponibilidad:", int(B::SALDISPO)},
                                            {"?BAN:DEBDIF", "Débitos Dif.:", int(B::DEBDIF)},
                                            {"?BAN:CREDIF", "Créditos Dif.:", int(B::CREDIF)}}) {
            w.prompt(std::string("?Prompt:") + (name + 5), caption);
            w.string(name).picture("@n-15.2").use(ui::bindField(BAN, field));
        }
        referen = banks::fieldEntry(w, "Referencia:", MOV, M::REFEREN, "@s20");
        w.control(referen).required = true;
        benef = banks::fieldEntry(w, "Beneficiario:", MOV, M::BENEFICIARIO, "@s60");
        concepto = banks::fieldEntry(w, "Concepto:", MOV, M::CONCEPTO, "@s60");
        concepto1 = w.entry("?MOV:CONCEPTO1", "@s60").use(ui::bindField(MOV, M::CONCEPTO1));
        monto = banks::fieldEntry(w, "Monto:", MOV, M::DEBITOS, "@n18.2");
        lines = w.group("?GRUPO3", "");
        list = w.list("?List", lines);
        insert = w.button("?Insert", "&Agregar", lines);
        change = w.button("?Change", "&Modificar", lines);
        remove = w.button("?Delete", "&Borrar", lines);
        w.prompt("?Prompt:Total", "Total:");
        w.string("?LOC:DEBITOS").picture("@n13.2").use(locDebitos);
        w.string("?LOC:CREDITOS").picture("@n13.2").use(locCreditos);
        w.prompt("?Prompt:DIFERENCIA", "Diferencia:");
        w.string("?LOC:DIFERENCIA").picture("@n-14.2").use(ui::bindWith(
            [this] { return difference().toString(); }, [](const std::string&) { return true; }));
        hint = w.string("?MENSAJETOT").text("[ESC] para totalizar");
        const int group5 = w.group("?GRUPO5", "");
        accept = OkControl = w.button("?OK", "&Aceptar", group5);
        cancel = w.button("?CANCEL", "&Cancelar");

        for (auto [c, f] : {std::pair{fecha, int(M::FECHA)}, {fechaLib, int(M::FECHALIB)}, {codigo, int(M::CODIGO)},
                            {referen, int(M::REFEREN)}, {benef, int(M::BENEFICIARIO)}, {concepto, int(M::CONCEPTO)},
                            {concepto1, int(M::CONCEPTO1)}, {monto, int(M::DEBITOS)}})
            BindField(c, f);
        for (int k : {ui::key::ENTER, ui::key::DOWN, ui::key::ESC, ui::key::SHIFT_TAB, ui::key::UP, ui::key::LEFT,
                      ui::key::RIGHT, ui::key::F2})
            w.alert(k);
        ArrowsAsTab = false;

        brw = std::make_unique<ui::BrowseClass>(*this, list, CONBANCO.access(), &CONBANCO.relate());
        brw->AddField(CON, C::CUENTACON, "Cuenta", "@s22")
            .AddField(CON, C::DESCRIP1, "Descripción", "@s40")
            .AddField(CON, C::DEBITOS, "Débito", "@n18.2b")
            .AddField(CON, C::CREDITOS, "Crédito", "@n18.2b");
        const int order = brw->AddSortOrder(CON.KEYCON01);
        brw->AddRange(order, [] { return MOV.CONTROL.get(); });
        brw->AddLocator(order, ui::LocatorKind::Step);
        brw->AddTotal(ui::TotalKind::Sum, locDebitos, [] { return CON.DEBITOS.get(); });
        brw->AddTotal(ui::TotalKind::Sum, locCreditos, [] { return CON.CREDITOS.get(); });
        brw->InsertControl = insert;
        brw->ChangeControl = change;
        brw->DeleteControl = remove;
        brw->UpdateProcedure = [this] { return runLineForm(); };
    }

    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        ui::clearKeyAliases();
        desDiferido.clear();
        PAR.CONTROL = 1;
        if (PARAMEML.access().TryFetch(PAR.KEYPAR01) == data::Level::Benign) company_ = rt::clip(PAR.NOMBRE.get());
        MOV.BENEFICIARIO = company_;
        MOV.TIPOREF = "DP";
        MOV.DEBITOS = rt::Value(GLO.MONTOCHE.get());
        BAN.NOMBRE = "";
        MOV.CODIGO = "";
        MOV.REFEREN = "";
        GLO.CONTROL = "";
        refreshLines();
        headerState();
        window.display();
        Select(fecha);
        return rc;
    }

    int Kill() override {
        // A deposit left without saving leaves nothing behind.
        if (!saved_) {
            removeLines(MOV.CONTROL.get());
            DepositoCancelado = 1;
        }
        return FormWindow::Kill();
    }

    int TakeEvent() override {
        int rc = FormWindow::TakeEvent();
        GLO.DIFERENCIAS = difference();
        window.setVisible(hint, difference().isZero());
        return rc;
    }

    int TakeSelected() override {
        const int p = place(Field());
        if (p < 0) return FormWindow::TakeSelected();
        if (p <= kMonto && p != kBanco) headerState();
        if (p == kFecha) desDiferido.clear();
        if (!checksBefore(p)) return ui::level::Notify;
        if (p == kFechaLib) window.setTouched(fechaLib);  // leaving it always recomputes the deferred text
        if (p == kReferen) {
            MOV.BENEFICIARIO = company_;
            if (rt::clip(MOV.CODIGO.get()).empty()) chooseBank();
        }
        window.display();
        return FormWindow::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == fechaLib) {
            window.update(fechaLib);
            refreshDeferred();
        } else if (f == codigo) {
            window.update(codigo);
            checkBank();
            return ui::level::Notify;
        } else if (f == lookup) {
            chooseBank();
            return ui::level::Notify;
        } else if (f == cancel) {
            leave();
            return ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int k = KeyCode(), f = Field();
        const bool back = k == ui::key::ESC || k == ui::key::SHIFT_TAB || k == ui::key::UP;
        if (f == list) {
            if (k == ui::key::ESC || k == ui::key::SHIFT_TAB) {
                if (difference().isZero()) totalised();
                else Select(concepto1);
                return ui::level::Notify;
            }
            return FormWindow::TakeAlertKey();
        }
        if (f == accept) {
            if (k == ui::key::RIGHT) return Select(cancel), ui::level::Notify;
            if (back) return Select(concepto1), ui::level::Notify;
            return FormWindow::TakeAlertKey();
        }
        if (f == cancel) {
            if (k == ui::key::LEFT) return Select(accept), ui::level::Notify;
            return FormWindow::TakeAlertKey();
        }
        const int p = place(f);
        if (p < 0 || k == ui::key::LEFT || k == ui::key::RIGHT) return FormWindow::TakeAlertKey();
        if (k == ui::key::F2) {
            if (f == codigo) chooseBank();
            return ui::level::Notify;
        }
        window.update(f);
        return back ? goBack(p) : goForward(p, k);
    }

    int TakeCompleted() override {
        window.disable(lines);
        Update();
        if (!checksBefore(kAccept)) return ui::level::Notify;
        MOV.DIFERIDO = MOV.FECHALIB.get() != MOV.FECHA.get() ? 1 : 0;
        const int rc = withinTransaction({&PARAMEML.file(), &BANCOS.file(), &MOVBANCO.file(), &CAJAM.file(),
                                          &CAJAD.file()},
                                         [this] { return store(); });
        if (rc != 0) {
            // Nothing of it was kept: the bank on screen as stored.
            BAN.CODIGO = MOV.CODIGO.get();
            BANCOS.file().get(BAN.KEYBAN01);
            window.display();
            Select(accept);
            return ui::level::Notify;
        }
        saved_ = true;
        DepositoCancelado = 0;
        BancoDeposito = MOV.CODIGO.get();
        ReferenciaDeposito = MOV.REFEREN.get();
        SaveHistory();
        GLO.CONTROLCH = MOV.CONTROL.get();
        BAN.CODIGO = MOV.CODIGO.get();
        BANCOS.file().get(BAN.KEYBAN01);
        if (rt::clip(BAN.NOMBRERPTDEP.get()).empty()) {
            ui::ShowError("No hay formato de depósito asociado para este banco. No se puede imprimir el depósito.");
        } else if (ui::Confirm("Desea imprimir el déposito.", true)) {
            // The bank's deposit format prints the movement named by GLO:CONTROLCH.
            report::FRB.ReportSearchPath = "";
            report::FRB.ReportFileName = std::string(rt::clip(BAN.NOMBRERPTDEP.get()));
            report::FRB.ReportEditAction = 0;
            reports::CallReportType("Formatos_ChequePago");
        }
        GLO.CONTROL = "";
        GLO.CONTROLCH = "";
        SetResponse(ui::RequestCompleted);
        PostClose();
        return ui::level::Notify;
    }

protected:
    void PrimeRecord() override {
        File().PrimeRecord();
        MOV.CONTROL = GETNUMCONTROL();
        MOV.TIPOREF = "DP";
        MOV.AUTMAN = 1;
        MOV.FECHA = DCT.FECHAPROCESO;
        MOV.FECHALIB = DCT.FECHAPROCESO;
    }

private:
    static constexpr int kFecha = 0, kFechaLib = 1, kBanco = 2, kReferen = 3, kBenef = 4, kConcepto = 5,
                         kConcepto1 = 6, kMonto = 7, kLines = 8, kAccept = 9;

    int place(int c) const {
        const int order[] = {fecha, fechaLib, codigo, referen, benef, concepto, concepto1, monto, list, accept};
        for (int i = 0; i < 10; ++i)
            if (order[i] == c) return i;
        return -1;
    }

    rt::Decimal difference() const { return locDebitos - locCreditos; }

    int goForward(int p, int k) {
        switch (p) {
            case kFecha: Select(fechaLib); break;
            case kFechaLib: refreshDeferred(); Select(codigo); break;
            case kBanco:
                if (k == ui::key::DOWN || checkBank()) Select(referen);
                break;
            case kReferen:
            case kBenef: Select(concepto); break;
            case kConcepto: Select(concepto1); break;
            case kConcepto1:
            case kMonto: generateLines(); break;
            default: break;
        }
        window.display();
        return ui::level::Notify;
    }

    int goBack(int p) {
        switch (p) {
            case kFecha:
                if (GLO.PAGOCHEQUE != 1 ||
                    ui::Confirm("Si cancela esta operación no se actualizaran los movimientos bancarios.|"
                                "Desea cancelar la operación.",
                                true))
                    leave();
                break;
            case kFechaLib: Select(fecha); break;
            case kBanco: Select(fechaLib); break;
            case kReferen: Select(codigo); break;
            case kBenef: Select(referen); break;
            case kConcepto: Select(benef); break;
            case kConcepto1: Select(concepto); break;
            case kMonto: Select(concepto1); break;
            default: break;
        }
        return ui::level::Notify;
    }

    // The checks of the fields before place `p`; the first failing one
    // warns and takes the focus.
    bool checksBefore(int p) {
        auto fail = [this](const std::string& text, int control) {
            ui::Warn(text);
            Select(control);
            return false;
        };
        auto periodOk = [&] {
            if (GLO.FECPROHAS == 0 || MOV.FECHA <= GLO.FECPROHAS) return true;
            MOV.FECHA = DCT.FECHAPROCESO;
            window.display();
            return fail("Fecha de la transacción no puede ser mayor al mes de proceso:|" +
                            rt::formatDate(GLO.FECPROHAS, "@d14"),
                        fecha);
        };
        if (p == kFecha || p == kBanco || p == kLines) return true;
        if (MOV.FECHA == 0) return fail("No ha indicado la fecha de la transacción.", fecha);
        if (p == kFechaLib) return periodOk();
        if (MOV.FECHALIB == 0) return fail("No ha indicado la fecha de liberación.", fechaLib);
        if (MOV.FECHALIB < MOV.FECHA)
            return fail("La fecha de liberación no puede ser menor a la fecha del movimiento.", fechaLib);
        if (p == kAccept && !periodOk()) return false;
        if (p > kReferen && rt::clip(MOV.REFEREN.get()).empty())
            return fail("No ha indicado la referencia del documento.", referen);
        if (p == kAccept && MOV.DEBITOS.get().isZero() && MOV.CREDITOS.get().isZero())
            return fail("Monto no puede ser cero (0)", concepto1);
        return true;
    }

    void refreshDeferred() {
        const long days = long(MOV.FECHALIB.get()) - long(MOV.FECHA.get());
        desDiferido = days == 0 ? std::string() : "Diferido por " + std::to_string(days) + " días";
    }

    // The code typed stands when the bank exists; otherwise the company's
    // accounts are offered.
    bool checkBank() {
        BAN.CODIGO = MOV.CODIGO.get();
        if (!rt::clip(MOV.CODIGO.get()).empty() && BANCOS.file().get(BAN.KEYBAN01) == 0) {
            window.display();
            return true;
        }
        return chooseBank();
    }

    bool chooseBank() {
        BAN.CODIGO = MOV.CODIGO.get();
        const bool chosen = ui::Pick(SeleccBancoInterno) == ui::RequestCompleted;
        if (chosen) MOV.CODIGO = BAN.CODIGO.get();
        BAN.CODIGO = MOV.CODIGO.get();
        if (BANCOS.file().get(BAN.KEYBAN01) != 0) {
            BANCOS.buffer().clear();
            BAN.CODIGO = MOV.CODIGO.get();
        }
        window.display();
        if (!chosen) Select(codigo);
        return chosen;
    }

    // Header entry: the lines wait, and any lines are made again.
    void headerState() {
        for (int c : {lines, list, insert, change, remove}) window.disable(c);
        window.hide(window.find("?GRUPO5"));
        if (brw->Records() > 0) {
            removeLines(MOV.CONTROL.get());
            refreshLines();
        }
    }

    void totalised() {
        window.unhide(window.find("?GRUPO5"));
        for (int c : {lines, list, insert, change, remove}) window.disable(c);
        Select(accept);
    }

    void refreshLines() {
        brw->ResetFromTop();
        GLO.DIFERENCIAS = difference();
    }

    // The bank's side of the deposit, from the bank the bank field read.
    void generateLines() {
        if (MOV.DEBITOS.get().isZero()) {
            ui::Warn("Monto no puede ser cero (0)");
            Select(monto);
            return;
        }
        MOV.CREDITOS = rt::Value(rt::Decimal(0));
        const std::string control = MOV.CONTROL.get();
        removeLines(control);
        GLO.LINEA = 1;
        CONBANCO.access().PrimeRecord();
        CON.CONTROL = control;
        CON.NUMLIN = 1;
        CON.CUENTACON = BAN.CUENTACON.get();
        CON.DESCRIP1 = BAN.NOMBRE.get();
        CON.DEBITOS = rt::Value(MOV.DEBITOS.get());
        CON.CREDITOS = rt::Value(MOV.CREDITOS.get());
        CONBANCO.file().add();
        refreshLines();
        for (int c : {lines, list, insert, change, remove}) window.enable(c);
        Select(list);
    }

    int runLineForm() {
        if (ui::GlobalRequest == ui::InsertRecord) {
            CONBANCO.buffer().clear();
            CON.CONTROL = MOV.CONTROL.get();
        }
        GLO.DIFERENCIAS = difference();
        const bool typing = ui::GlobalRequest != ui::DeleteRecord;
        if (typing) {
            ui::setKeyAlias(ui::key::ENTER, ui::key::TAB);
            ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        }
        const int r = Act_Cuentas1();
        ui::clearKeyAliases();
        if (r == ui::RequestCancelled) GLO.LINEA = std::max(1, GLO.LINEA - 1);
        return r;
    }

    void leave() {
        SetResponse(ui::RequestCancelled);
        PostClose();
    }

    // The voucher number, the movement, the bank's balances and the cash
    // movements it takes, inside the caller's transaction.
    // The bank movement is saved as every other one (voucher, movement,
    // balances); the gathered cash movements are marked in the same save.
    int store() {
        core::banks::MovementSaveInput in;
        in.applyTax = false;
        in.within = [] { return depositGathered(MOV.CODIGO.get(), MOV.REFEREN.get()); };
        return core::banks::saveBankMovement(in);
    }

    std::string company_;
    bool saved_ = false;
};

}  // namespace

int MovBancoDepositos() {
    tillmod().ownWindow("MovBancoDepositos");
    return banks::runOpen<Deposit>({&MOVBANCO, &CONBANCO, &BANCOS}, {&PARAMEML, &BENEFICIARIOS, &CAJAM, &CAJAD});
}

}  // namespace clinora::cash
