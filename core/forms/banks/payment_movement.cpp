// The bank movement of a payment: a cheque (or a deposit, a credit or a debit
// note) entered in the bank book with its accounting lines. The header is
// keyed first; leaving the amount generates the bank's own lines, the user
// balances them with counterpart lines, and only a balanced movement can be
// accepted. Acceptance numbers the movement, moves the bank's balances and
// writes the movement in one transaction, then sends the notifications.
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/banks/movement_save.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/notify.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"

#include <cstdlib>
#include <tuple>

namespace clinora::core {

namespace {

using M = MOVBANCO_Record::F;
using C = CONBANCO_Record::F;
using B = BANCOS_Record::F;

rt::Value dec(const rt::Decimal& d) { return rt::Value(d); }

bool decreases(const std::string& kind) { return banks::takesOut(kind); }

class PaymentMovement : public ui::FormWindow {
public:
    int fecha, fechaLib, kind, ch, dp, nc, nd, referen, benef, concepto, concepto1, debGroup, debits, credGroup, credits,
        secondCurrency, list, insert, change, remove, hint, ok, exit;
    rt::Decimal locDebitos, locCreditos;
    std::string desDiferido, dispoBc;
    std::unique_ptr<ui::BrowseClass> lines;

    PaymentMovement() : FormWindow("MovBancoPagos", MOVBANCO.access(), &MOVBANCO.relate()) {
        ui::Window& w = window;
        w.props().title = "Movimiento banco";
        w.string("?ActionMessage");
        fecha = banks::fieldEntry(w, "Fecha:", MOV, M::FECHA, "@d06B");
        fechaLib = banks::fieldEntry(w, "Liberación:", MOV, M::FECHALIB, "@d06B");
        w.string("?LOC:DESDIFERIDO").use(desDiferido);
        kind = w.option("?MOV:TIPOREF", "Tipo de Referencia").use(ui::bindField(MOV, M::TIPOREF));
        ch = w.radio("?TIPOREF:CH", "CHeque", kind).value("CH");
        dp = w.radio("?TIPOREF:DP", "Depósito", kind).value("DP");
        nc = w.radio("?TIPOREF:NC", "NCrédito ", kind).value("NC");
        nd = w.radio("?TIPOREF:ND", "NDébito", kind).value("ND");
        referen = banks::fieldEntry(w, "Referencia:", MOV, M::REFEREN, "@s20");
        benef = banks::fieldEntry(w, "Beneficiario:", MOV, M::BENEFICIARIO, "@s60");
        concepto = banks::fieldEntry(w, "Concepto:", MOV, M::CONCEPTO, "@s60");
        concepto1 = w.entry("?MOV:CONCEPTO1", "@s60").use(ui::bindField(MOV, M::CONCEPTO1));
        debGroup = w.group("?Group:Debitos", "Débitos");
        debits = banks::fieldEntry(w, "Monto:", MOV, M::DEBITOS, "@n18.2", debGroup);
        credGroup = w.group("?Group:Creditos", "Créditos");
        credits = banks::fieldEntry(w, "Monto:", MOV, M::CREDITOS, "@n18.2", credGroup);
        for (auto [name, caption, field] : {std::tuple{"?BAN:SALACTLIB", "Saldo Act.Libro:", int(B::SALACTLIB)},
                                            {"?BAN:DEBDIF", "Débitos Dif.:", int(B::DEBDIF)},
                                            {"?BAN:CREDIF", "Créditos Dif.:", int(B::CREDIF)},
                                            {"?BAN:SALDISPO", "Disponibilidad:", int(B::SALDISPO)}}) {
            w.prompt(std::string("?Prompt:") + (name + 5), caption);
            w.string(name).picture("@n(14.2)").use(ui::bindField(BAN, field));
        }
        secondCurrency = w.group("?Group:Reconversion", "Disponibilidad");
        w.string("?DCT:NOMBREMONEDA", secondCurrency).use(ui::bindWith([] { return DCT.NOMBREMONEDA.str(); },
                                                                       [](const std::string&) { return true; }));
        w.string("?LOC:MONTODISPOBC", secondCurrency).use(dispoBc);
        w.prompt("?Prompt:CODIGO", "CODIGO:");
        w.string("?MOV:CODIGO").picture("@s15").use(ui::bindField(MOV, M::CODIGO));
        list = w.list("?List");
        insert = w.button("?Insert", "&Agregar");
        change = w.button("?Change", "&Modificar");
        remove = w.button("?Delete", "&Borrar");
        w.prompt("?Prompt:Total", "Total:");
        w.string("?LOC:DEBITOS").picture("@n18.2").use(locDebitos);
        w.string("?LOC:CREDITOS").picture("@n18.2").use(locCreditos);
        w.prompt("?Prompt:DIFERENCIA", "Diferencia:");
        w.string("?LOC:DIFERENCIA").picture("@n-18.2").use(ui::bindWith(
            [this] { return difference().toString(); }, [](const std::string&) { return true; }));
        hint = w.string("?Hint").text("[ESC] para terminar la carga de movimiento");
        ok = OkControl = w.button("?OK", "&Totalizar");
        exit = w.button("?Cancel", "&Salir");

        for (auto [c, f] : {std::pair{fecha, int(M::FECHA)}, {fechaLib, int(M::FECHALIB)}, {kind, int(M::TIPOREF)},
                            {referen, int(M::REFEREN)}, {benef, int(M::BENEFICIARIO)}, {concepto, int(M::CONCEPTO)},
                            {concepto1, int(M::CONCEPTO1)}, {debits, int(M::DEBITOS)}, {credits, int(M::CREDITOS)}})
            BindField(c, f);
        for (int k : {ui::key::ENTER, ui::key::DOWN, ui::key::ESC, ui::key::SHIFT_TAB, ui::key::UP, ui::key::LEFT,
                      ui::key::RIGHT})
            w.alert(k);
        ArrowsAsTab = false;

        lines = std::make_unique<ui::BrowseClass>(*this, list, CONBANCO.access(), &CONBANCO.relate());
        lines->AddField(CON, C::CUENTACON, "Cuenta", "@s22")
            .AddField(CON, C::DESCRIP1, "Descripción", "@s60")
            .AddField(CON, C::DEBITOS, "Débito", "@n18.2b")
            .AddField(CON, C::CREDITOS, "Crédito", "@n18.2b");
        lines->AddRange(lines->AddSortOrder(CON.KEYCON01), [] { return MOV.CONTROL.get(); });
        lines->AddTotal(ui::TotalKind::Sum, locDebitos, [] { return CON.DEBITOS.get(); });
        lines->AddTotal(ui::TotalKind::Sum, locCreditos, [] { return CON.CREDITOS.get(); });
        lines->InsertControl = insert;
        lines->ChangeControl = change;
        lines->DeleteControl = remove;
        lines->ChangeOnDoubleClick = true;
        lines->UpdateProcedure = [this] { return runLineForm(); };
    }

    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        window.setText(window.find("?ActionMessage"),
                       Request == ui::InsertRecord   ? "Incluyendo Movimiento Libro "
                       : Request == ui::ChangeRecord ? "Modificando Movimiento Libro"
                       : Request == ui::DeleteRecord ? "Eliminando Movimiento Libro"
                                                     : "Ver registro");
        GLO.CONTROL = "";
        if (Request == ui::ChangeRecord) {
            oldAmount_ = decreases(tipo()) ? MOV.CREDITOS.get() : MOV.DEBITOS.get();
            oldTax_ = decreases(tipo()) ? MOV.MONTOIDB.get() : rt::Decimal(0);
        }
        if (cheque_) {
            for (int c : {kind, ch, dp, nc, nd, referen, benef, credits}) window.disable(c);
        }
        showKind();
        refreshLines();
        headerState();
        Reset(true);
        Select(fecha);
        return rc;
    }

    int Kill() override {
        // Lines generated for a movement that was not stored go with it.
        if (Request == ui::InsertRecord && !saved_) banks::deleteMovementLines(MOV.CONTROL.get());
        return FormWindow::Kill();
    }

    int TakeEvent() override {
        int rc = FormWindow::TakeEvent();
        GLO.DIFERENCIAS = difference();
        window.setVisible(hint, difference().isZero());
        if (DCT.RECONVERSION == 1) dispoBc = CONVBC(BAN.SALDISPO.get().toString());
        window.setVisible(secondCurrency, DCT.RECONVERSION == 1);
        return rc;
    }

    int TakeSelected() override {
        const int p = place(Field());
        if (p < 0 || Request == ui::ViewRecord) return FormWindow::TakeSelected();
        if (!checksBefore(p)) return ui::level::Notify;
        if (p <= kAmount) headerState();
        return FormWindow::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == fechaLib) {
            window.update(fechaLib);
            refreshDeferred();
        } else if (f == kind || f == ch || f == dp || f == nc || f == nd) {
            window.update(kind);
            showKind();
        } else if (f == exit) {
            leave();
            return ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int k = KeyCode(), f = Field();
        const bool forward = k == ui::key::ENTER || k == ui::key::DOWN;
        const bool back = k == ui::key::ESC || k == ui::key::SHIFT_TAB || k == ui::key::UP;
        if (f == list) {
            if (k == ui::key::ESC || k == ui::key::SHIFT_TAB) {
                if (difference().isZero()) {
                    acceptState();
                } else {
                    Select(cheque_ ? concepto1 : amountControl());
                }
                return ui::level::Notify;
            }
            return FormWindow::TakeAlertKey();
        }
        if (f == ok) {
            if (k == ui::key::RIGHT) return Select(exit), ui::level::Notify;
            if (back) return Select(cheque_ ? concepto1 : amountControl()), ui::level::Notify;
            return FormWindow::TakeAlertKey();
        }
        if (f == exit) {
            if (k == ui::key::LEFT) return Select(ok), ui::level::Notify;
            if (k == ui::key::ESC) return leave(), ui::level::Notify;
            return FormWindow::TakeAlertKey();
        }
        const int p = place(f);
        if (p < 0 || (!forward && !back)) return FormWindow::TakeAlertKey();
        if (f != kind && f != ch && f != dp && f != nc && f != nd) window.update(f);
        return forward ? goForward(p) : goBack(p);
    }

    int TakeCompleted() override {
        if (Request == ui::ViewRecord || Request == ui::DeleteRecord) return FormWindow::TakeCompleted();
        Update();
        if (!checksBefore(kTotalize)) return ui::level::Notify;
        if (!difference().isZero()) {
            Select(list);
            return ui::level::Notify;
        }
        MOV.DIFERIDO = MOV.FECHALIB.get() != MOV.FECHA.get() ? 1 : 0;
        banks::MovementSaveInput in;
        in.op = Request == ui::InsertRecord ? banks::MovementSave::Insert : banks::MovementSave::Change;
        in.oldAmount = oldAmount_;
        in.oldTax = oldTax_;
        if (banks::saveBankMovement(in) != 0) {
            Select(ok);
            return ui::level::Notify;
        }
        saved_ = true;
        sendNotifications();
        SaveHistory();
        SetResponse(ui::RequestCompleted);
        return ui::level::Benign;
    }

protected:
    void PrimeRecord() override {
        cheque_ = GLO.PAGOCHEQUE == 1;
        File().PrimeRecord();
        MOV.CONTROL = cheque_ && !GLO.CONTROLCH.empty() ? GLO.CONTROLCH.str() : GETNUMCONTROL();
        MOV.CODIGO = BAN.CODIGO.get();
        MOV.TIPOREF = "CH";
        MOV.AUTMAN = 1;
        MOV.FECHA = DCT.FECHAPROCESO;
        MOV.FECHALIB = DCT.FECHAPROCESO;
        desDiferido.clear();
        if (!cheque_) return;
        MOV.FECHA = GLO.FECHACHE;
        MOV.FECHALIB = GLO.FECHACHE;
        MOV.REFEREN = GLO.REFERENCIA.str();
        MOV.BENEFICIARIO = GLO.BENEFICIARIO.str();
        MOV.DEBITOS = dec(0);
        MOV.CREDITOS = dec(GLO.MONTOCHE.get());
        MOV.AUTMAN = 0;
        const std::string text = GLO.CONCEPTOCH.str();
        MOV.CONCEPTO = text.substr(0, std::min<std::size_t>(60, text.size()));
        MOV.CONCEPTO1 = text.size() > 60 ? text.substr(60, 60) : std::string();
        if (!GLO.CONTROLCH.empty()) MOV.CONTROL = GLO.CONTROLCH.str();
        if (rt::clip(MOV.CODIGO.get()).empty()) {
            // The caller named the bank only by its code: its lines and figures come from it.
            MOV.CODIGO = GLO.ESTEBANCOCH.str();
            BAN.CODIGO = MOV.CODIGO.get();
            if (BANCOS.file().get(BAN.KEYBAN01) != 0) BAN.CODIGO = MOV.CODIGO.get();
        }
    }

private:
    // Places along the keyboard route.
    static constexpr int kFecha = 0, kFechaLib = 1, kKind = 2, kReferen = 3, kBenef = 4, kConcepto = 5,
                         kConcepto1 = 6, kAmount = 7, kLines = 8, kTotalize = 9;

    int place(int c) const {
        if (c == fecha) return kFecha;
        if (c == fechaLib) return kFechaLib;
        if (c == kind || c == ch || c == dp || c == nc || c == nd) return kKind;
        if (c == referen) return kReferen;
        if (c == benef) return kBenef;
        if (c == concepto) return kConcepto;
        if (c == concepto1) return kConcepto1;
        if (c == debits || c == credits) return kAmount;
        if (c == list) return kLines;
        if (c == ok) return kTotalize;
        return -1;
    }
    std::string tipo() const { return MOV.TIPOREF.get(); }
    int amountControl() const { return decreases(tipo()) ? credits : debits; }
    int kindControl() const {
        const std::string t = tipo();
        return t == "DP" ? dp : t == "NC" ? nc : t == "ND" ? nd : ch;
    }
    rt::Decimal difference() const { return locDebitos - locCreditos; }

    int goForward(int p) {
        switch (p) {
            case kFecha: Select(fechaLib); break;
            case kFechaLib: refreshDeferred(); Select(cheque_ ? concepto : kindControl()); break;
            case kKind:
                presetPayee();
                Select(referen);
                break;
            case kReferen: Select(benef); break;
            case kBenef: Select(concepto); break;
            case kConcepto: Select(concepto1); break;
            case kConcepto1:
                if (cheque_) {
                    if (!checksBefore(kAmount)) break;
                    MOV.DEBITOS = dec(0);
                    generateLines();
                    linesState();
                } else {
                    Select(amountControl());
                }
                break;
            case kAmount: {
                const bool down = decreases(tipo());
                const rt::Decimal amount = down ? MOV.CREDITOS.get() : MOV.DEBITOS.get();
                if (amount.isZero()) {
                    ui::Warn("Monto no puede ser cero (0)");
                    Select(amountControl());
                    break;
                }
                (down ? MOV.DEBITOS : MOV.CREDITOS) = dec(0);
                generateLines();
                linesState();
                break;
            }
            default: break;
        }
        window.display();
        return ui::level::Notify;
    }

    int goBack(int p) {
        switch (p) {
            case kFecha:
                if (!cheque_ ||
                    ui::Confirm("Si cancela esta operación no se actualizaran los movimientos bancarios.|"
                                "Desea cancelar la operación.")) {
                    SetResponse(ui::RequestCancelled);
                    PostClose();
                }
                break;
            case kFechaLib: Select(fecha); break;
            case kKind: Select(fechaLib); break;
            case kReferen:
                if (Request != ui::InsertRecord) {
                    SetResponse(ui::RequestCancelled);
                    PostClose();
                } else {
                    Select(cheque_ ? fechaLib : kindControl());
                }
                break;
            case kBenef: Select(cheque_ ? fechaLib : referen); break;
            case kConcepto: Select(cheque_ ? fechaLib : benef); break;
            case kConcepto1: Select(concepto); break;
            case kAmount: Select(concepto1); break;
            default: break;
        }
        return ui::level::Notify;
    }

    // The checks of the fields before place `p`; the first failing one
    // warns and takes the focus.
    bool checksBefore(int p) {
        auto fail = [this](const char* text, int control) {
            ui::Warn(text);
            Select(control);
            return false;
        };
        if (p >= kFechaLib && MOV.FECHA == 0) return fail("No ha indicado la fecha de la transacción.", fecha);
        if ((p == kFechaLib || p == kTotalize) && GLO.FECPROHAS != 0 && MOV.FECHA > GLO.FECPROHAS) {
            MOV.FECHA = DCT.FECHAPROCESO;
            window.display();
            return fail(("Fecha de la transacción no puede ser mayor al mes de proceso:|" +
                         rt::formatDate(GLO.FECPROHAS, "@d14")).c_str(),
                        fecha);
        }
        if (p >= kKind) {
            if (MOV.FECHALIB == 0) return fail("No ha indicado la fecha de liberación.", fechaLib);
            if (MOV.FECHALIB < MOV.FECHA)
                return fail("La fecha de liberación no puede ser menor a la fecha del movimiento.", fechaLib);
        }
        if (p >= kBenef && rt::clip(MOV.REFEREN.get()).empty())
            return fail("No ha indicado la referencia del documento.", referen);
        if ((p == kConcepto || p == kConcepto1 || p == kAmount || p == kTotalize) && tipo() == "CH" &&
            rt::clip(MOV.BENEFICIARIO.get()).empty())
            return fail("No ha indicado el beneficiario.", benef);
        if (p == kTotalize && MOV.DEBITOS.get().isZero() && MOV.CREDITOS.get().isZero())
            return fail("Monto no puede ser cero (0)", amountControl());
        return true;
    }

    void refreshDeferred() {
        const long days = long(MOV.FECHALIB.get()) - long(MOV.FECHA.get());
        desDiferido = days == 0 ? std::string() : "Diferido por " + std::to_string(days) + " días";
    }

    void presetPayee() {
        const std::string t = tipo();
        if (t == "DP") {
            PAR.CONTROL = 1;
            if (PARAMEML.access().TryFetch(PAR.KEYPAR01) == data::Level::Benign) MOV.BENEFICIARIO = PAR.NOMBRE.get();
        } else if (t == "NC") {
            MOV.BENEFICIARIO = "NOTA DE CREDITO";
        } else if (t == "ND") {
            MOV.BENEFICIARIO = "NOTA DE DEBITO";
        }
    }

    void showKind() {
        const bool down = decreases(tipo());
        window.setVisible(credGroup, down);
        window.setVisible(debGroup, !down);
    }

    // Header entry: the lines wait, and a new movement's lines are made again.
    void headerState() {
        for (int c : {list, insert, change, remove}) window.disable(c);
        window.hide(ok);
        window.hide(exit);
        if (Request == ui::InsertRecord && lines->Records() > 0) {
            banks::deleteMovementLines(MOV.CONTROL.get());
            refreshLines();
        }
    }
    void linesState() {
        for (int c : {list, insert, change, remove}) window.enable(c);
        window.hide(ok);
        window.hide(exit);
        Select(list);
    }
    void acceptState() {
        for (int c : {list, insert, change, remove}) window.disable(c);
        window.unhide(ok);
        window.unhide(exit);
        Select(ok);
    }

    void refreshLines() {
        lines->ResetFromTop();
        GLO.DIFERENCIAS = difference();
    }

    void generateLines() {
        GLO.LINEA = banks::makeBankLines(true);
        refreshLines();
    }

    int runLineForm() {
        if (ui::GlobalRequest == ui::InsertRecord) {
            CONBANCO.buffer().clear();
            CON.CONTROL = MOV.CONTROL.get();
        }
        GLO.DIFERENCIAS = difference();
        ui::setKeyAlias(ui::key::ENTER, ui::key::TAB);
        ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        const int r = Act_Cuentas1();
        ui::clearKeyAliases();
        if (r == ui::RequestCancelled) GLO.LINEA = std::max(1, GLO.LINEA - 1);
        return r;
    }

    void leave() {
        if (Request == ui::ChangeRecord && !difference().isZero()) {
            ui::Warn("Comprobante de pago está descuadrado.");
            window.enable(list);
            Select(list);
            return;
        }
        SetResponse(ui::RequestCancelled);
        PostClose();
    }

    void sendNotifications() {
        if (!notificationsOn() || !cheque_) return;
        const std::string amount = MOV.CREDITOS.get().toString(2);
        if (MOV.BENEFICIARIO.get() != GLO.BENEFICIARIO.str())
            notifySubscribers(ChequePayeeChanged, "Notificación de cambio de beneficiario",
                              "Se cambió el beneficiario en pago con cheque numero " + MOV.REFEREN.get() +
                                  ", beneficiario original " + GLO.BENEFICIARIO.str() + " nuevo beneficiario, " +
                                  MOV.BENEFICIARIO.get() + ", banco " + MOV.CODIGO.get() + ", monto " + amount + ". ");
        banks::notifyChequeAboveMaximum();
    }

    bool cheque_ = false;
    bool saved_ = false;
    rt::Decimal oldAmount_, oldTax_;  // of a change, as loaded
};

}  // namespace

int MovBancoPagos() {
    return banks::runOpen<PaymentMovement>({&MOVBANCO, &CONBANCO}, {&BANCOS, &PARAMEML});
}

}  // namespace clinora::core
