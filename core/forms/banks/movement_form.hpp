#pragma once
// What every bank movement form shares: the header fields (date, release
// date, kind, reference, payee, concept lines, the amount of the kind), the
// bank's balances, the list of accounting lines with its totals, and the
// rules between them: the checks of the fields before the one entered, the
// deferred-days text, the lines made again from the amount, and the states
// header entry -> lines -> ready to save. Each form declares the parts in
// its own order with the declare* helpers and adds what is its own.
//
// The keys are one table per form: `route` says what Enter or Down and what
// Esc, Up or Shift+Tab do at each place of the header, and `keyMoves` what
// the keys do on the lines list, the two buttons and the form's own
// controls. TakeAlertKey reads both; a form writes no key dispatch itself.
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.hpp"

namespace clinora::core::banks {

class MovementFormBase : public ui::FormWindow {
public:
    explicit MovementFormBase(std::string procedure);
    int TakeEvent() override;
    int TakeAlertKey() override;

protected:
    // Places along the keyboard route.
    static constexpr int kFecha = 0, kFechaLib = 1, kKind = 2, kReferen = 3, kBenef = 4, kConcepto = 5, kConcepto1 = 6,
                         kAmount = 7, kLines = 8, kTotalize = 9;

    void declareDates(ui::Window& w, int parent = 0);  // date, release date, deferred text, kind
    void declareReference(ui::Window& w);
    void declarePayee(ui::Window& w, int parent = 0);  // payee, concepts, the two amounts
    void declareBalances(ui::Window& w, const char* picture);
    void declareLines(ui::Window& w, const char* descriptionPicture, const char* totalsPicture, const char* hintText);
    // The header's field checks and history, the route keys alerted.
    void bindHeader();

    // The place of a control along the route; -1 off it.
    virtual int place(int control) const;

    // What the route keys do at one place (kFecha to kAmount): `forward` for
    // Enter and Down (the window is shown again after it), `back` for Esc,
    // Up and Shift+Tab. An empty move does nothing.
    struct RouteMove {
        std::function<void()> forward, back;
    };
    std::array<RouteMove, kLines> route;
    // A key on one control (no keys: any key); the first row whose control
    // and key match and whose act answers true takes the key.
    struct KeyMove {
        int control;
        std::vector<int> keys;
        std::function<bool()> act;
    };
    std::vector<KeyMove> keyMoves;
    static const std::vector<int> kBackKeys;  // Esc, Shift+Tab, Up
    void onKeys(int control, std::vector<int> keys, std::function<void()> act);
    std::function<void()> to(int control) {
        return [this, control] { Select(control); };
    }
    // The rows every movement form has: Esc or Shift+Tab on the lines
    // totalises when they balance (`balanced`) or goes back (`unbalanced`);
    // Right on the save button goes to `cancelButton`, Left there comes
    // back, and the back keys on the save button go to `backFromSave`.
    void addTotalizeMoves(int cancelButton, std::function<void()> balanced, std::function<void()> unbalanced,
                          std::function<int()> backFromSave);
    // Back from the first field: a cheque handed over by a payment asks
    // first ("Si cancela esta operación..."), then the form ends cancelled.
    // False when the user stayed.
    bool leaveFromFirstField(bool asks, bool yesDefault);
    std::string tipo() const;
    int amountControl() const;
    int kindControl() const;
    bool isKindControl(int control) const;
    rt::Decimal difference() const { return locDebitos - locCreditos; }

    void refreshDeferred();
    // The release date typed: the deferral it makes is shown.
    void takeReleaseDate() {
        window.update(fechaLib);
        refreshDeferred();
    }
    // The buttons and fields whose acceptance only runs an action: the one of
    // `control` runs and true is returned (the event is taken).
    struct ControlAction {
        int control;
        std::function<void()> act;
    };
    static bool runAction(int control, std::initializer_list<ControlAction> actions) {
        for (const ControlAction& a : actions)
            if (a.control == control) {
                a.act();
                return true;
            }
        return false;
    }
    // The checks of the fields before place `p`, up to the payee; the first
    // failing one warns and takes the focus. `payeeNeeded`: the movement
    // must name its payee.
    bool checkHeader(int p, bool payeeNeeded);
    // Header entry: the lines wait; a new movement's lines are made again later.
    void headerState();
    void linesState();
    void acceptState();
    void refreshLines();
    // The bank's lines made again; false (the failure shown, the old lines kept) when they cannot be.
    bool makeLines(bool applyTax);
    // A changed movement whose lines do not balance may not be left.
    bool mayLeave();

    // The accounting line form, run for the lines list with GlobalRequest set.
    virtual int lineForm() = 0;
    int runLineForm();

    int fecha = 0, fechaLib = 0, kind = 0, ch = 0, dp = 0, nc = 0, nd = 0, referen = 0, benef = 0, concepto = 0,
        concepto1 = 0, debGroup = 0, debits = 0, credGroup = 0, credits = 0, list = 0, insert = 0, change = 0,
        remove = 0, hint = 0, ok = 0;
    int withOk = 0;  // a control shown only together with the save button
    int cancelButton_ = 0;
    rt::Decimal locDebitos, locCreditos;
    std::string desDiferido;
    std::unique_ptr<ui::BrowseClass> lines;
};

}  // namespace clinora::core::banks
