// The authorisation prompts: a user who holds a right identifies himself for
// one action, whoever is signed in at the station. The user is read through
// the users file's alias, so the station's own user (GLO:CODUSER and the SEC:
// buffer) stays as it was.
#include <string>

#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/security/attempts.hpp"
#include "core/security/passwords.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/render.hpp"
#include "platform/ui/window_manager.hpp"
#include "sales/linewin/linewin.hpp"

namespace clinora::sales {

using core::ASEC;
using core::GLO;
namespace level = ui::level;

namespace {

constexpr const char* kCaption = "ADVERTENCIA...";

// The sign-in's rule, without its rewrites: case and trailing blanks do not
// count; an old readable password is compared as it stands.
bool passwordMatches(std::string_view stored, std::string_view typed) {
    // A typed "Abc " is first tried as "ABC". Against a hashed password it is tried once more as
    // "Abc", since a hash cannot be compared without regard to case. The second try is skipped
    // when the typed text is already in capitals.
    const std::string normal = rt::upper(rt::clip(typed));
    // An empty entry does not match anything, not even an empty stored password.
    if (normal.empty()) return false;
    if (core::security::isHashed(stored)) {
        return core::security::verifyPassword(stored, normal) ||
               (rt::clip(typed) != normal && core::security::verifyPassword(stored, rt::clip(typed)));
    }
    return !rt::clip(stored).empty() && rt::upper(rt::clip(stored)) == normal;
}

void warnWith(const std::string& text, const char* title, bool sound) {
    if (sound) ui::beep(ui::BeepKind::Exclamation);
    ui::Message(text, title, rt::Icon::Exclamation);
}

// One window in two steps: the user code is completed first, which reads the user and tests the
// right, and then the password. accepted_ links the steps, and the password is not checked while
// it is false. The outcome is left in GLO:PASOCLAVE, 1 for granted and 0 for anything else, so
// callers read it once Run() returns.
class Prompt : public ui::WindowManager {
public:
    using Right = bool (*)();
    Prompt(const char* procedure, Right holds, const char* refusal)
        : WindowManager(procedure), holds_(holds), refusal_(refusal) {
        ui::Window& w = window;
        w.props().title = "Autorización";
        w.props().rect = {0, 0, 250, 110};
        const int box = w.group("?Marco", "");
        w.string("?Texto", box).text("Escriba su nombre de usuario y luego su clave secreta.");
        w.prompt("?Prompt:CODUSER", "&Usuario:", box);
        user_ = w.entry("?LOC:CODUSER", "@s10", box).use(code_, 10).tip("Usuario");
        w.prompt("?Prompt:CLAVE", "&Clave:", box);
        password_ = w.entry("?LOC:CLAVE", "@s10", box).use(typed_, 10).masked().tip("Clave Secreta del usuario");
    }

    int Init() override {
        // The refusal is set before anything is asked. Closing the window by whatever other way
        // then counts as refused.
        GLO.PASOCLAVE = 0;
        // The alias is opened before the window and closed in Kill(), since the user is read from
        // it while the window is up.
        core::ASECUSUML.access().Open();
        return WindowManager::Init();
    }
    int Kill() override {
        core::ASECUSUML.access().Close();
        return WindowManager::Kill();
    }

    int TakeSelected() override {
        // The field is marked as touched when it gets the focus, so that leaving it counts as
        // completing it even with its text unchanged, as after a refusal.
        if (Field() == user_ || Field() == password_) window.setTouched(Field());
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        if (Field() == user_) return userCompleted();
        if (Field() == password_) return passwordCompleted();
        return WindowManager::TakeAccepted();
    }

private:
    int userCompleted() {
        // Withdrawn before any test, so that a user accepted earlier does not lend the right to
        // another code keyed afterwards.
        accepted_ = false;
        ASEC.CODUSER = std::string(rt::clip(code_));
        // The key field is filled just above because TryFetch() searches with it. A blank code is
        // refused without reading the file.
        if (rt::clip(code_).empty() || core::ASECUSUML.access().TryFetch(ASEC.KEYSEC01) != data::Level::Benign) {
            warnWith(" Ud. no está registrado como usuario", kCaption, true);
            Select(user_);
            return level::Notify;
        }
        // The right is read from the ASEC: buffer, so it can only be tested after the fetch. A
        // user without it is turned away before the password is asked.
        if (!holds_()) {
            warnWith(refusal_, "Mensaje de Advertencia...", true);
            Select(user_);
            return level::Notify;
        }
        accepted_ = true;
        // The password and its expiry are copied here, so the second step works on what was read
        // for the accepted user.
        stored_ = ASEC.CLAVE.get();
        // With a password set on day 100 and 30 days of validity, it has expired from day 130 on,
        // that day included. Passwords with VENCE other than 1 do not expire.
        expired_ = ASEC.VENCE == 1 && rt::today() >= ASEC.FECCLAVE + ASEC.DIASVENCE;
        Select(password_);
        return level::Notify;
    }

    int passwordCompleted() {
        // A blank password is passed over without a message and does not use up a try.
        if (rt::clip(typed_).empty()) return level::Notify;
        // Without an accepted user there is nothing to compare with, so the focus returns to the
        // user code and no try is counted.
        if (!accepted_) {
            Select(user_);
            return level::Notify;
        }
        const std::string user(rt::clip(code_));
        // Tries count for the whole program: closing the prompt gives no fresh ones.
        if (const int wait = core::security::secondsToWaitForPassword(user)) {
            // The typed password is wiped and the window redrawn before the message, so that it
            // does not stay in the field while the message is up.
            typed_.clear();
            Reset(true);
            warnWith(core::security::passwordWaitText(user, wait), kCaption, true);
            GLO.PASOCLAVE = 0;
            PostClose();
            return level::Notify;
        }
        // Both comparisons must be made before typed_ is cleared just below.
        const bool right = passwordMatches(stored_, typed_);
        // The demonstration user's password as shipped is its code: known to anyone.
        const bool sameAsCode = rt::upper(rt::clip(typed_)) == rt::upper(user);
        typed_.clear();
        Reset(true);
        if (right) {
            core::security::passwordAccepted(user);
            // A correct password is still refused when it equals the user's code or has expired.
            // GLO:PASOCLAVE keeps the 0 set in Init(), and the user must be completed again
            // because accepted_ is withdrawn.
            if (sameAsCode || expired_) {
                warnWith(sameAsCode ? " La clave del usuario es igual a su código: no sirve para autorizar.|Cámbiela "
                                      "al iniciar sesión."
                                    : " La clave del usuario ha expirado: no sirve para autorizar.|Cámbiela al "
                                      "iniciar sesión.",
                         kCaption, true);
                rt::logWarning("sales", "Autorización " + procedure() + " negada al usuario " + user +
                                            (sameAsCode ? ": clave igual al código" : ": clave expirada"));
                accepted_ = false;
                Select(user_);
                return level::Notify;
            }
            rt::logInfo("sales", "Autorización " + procedure() + " dada por el usuario " + user);
            // The only place where the right is granted: the user was found, holds the right and
            // gave a valid password.
            GLO.PASOCLAVE = 1;
            ui::beep(ui::BeepKind::Default);
            PostClose();
            return level::Notify;
        }
        // The failure is recorded before the wait is asked for, because this very failure may be
        // the one that starts it.
        core::security::passwordFailed("sales", user, "la autorización " + procedure());
        // Setting the count to 1 makes the decrement below reach 0, so the prompt closes now and
        // offers no further try.
        if (core::security::secondsToWaitForPassword(user) > 0) attempts_ = 1;  // this one was the last
        warnWith(" Clave errónea...", kCaption, true);
        // The count starts at 3, so the third wrong password closes the window. Changing the user
        // code does not restore it, as the count belongs to the window.
        if (--attempts_ == 0) {
            warnWith(" Número de intentos excedido. Cancelando programa....", kCaption, false);
            GLO.PASOCLAVE = 0;
            PostClose();
            return level::Notify;
        }
        Select(password_);
        return level::Notify;
    }

    Right holds_;
    // Only the pointer is kept, so the text must outlive the prompt; the callers below pass
    // literals.
    const char* refusal_;
    std::string code_, typed_, stored_;
    bool accepted_ = false;
    bool expired_ = false;
    int attempts_ = 3;
    int user_ = 0, password_ = 0;
};

}  // namespace

// Returns nothing: the caller finds the answer in GLO:PASOCLAVE. The right is a function without
// captures, run each time a user code is completed, so it tests the user read at that moment.
void Clave() {
    Prompt p(
        "Clave", [] { return ASEC.ACCGAVETA == 1; }, " Ud. no está autorizado a abrir la gaveta o cajón de dinero");
    p.Run();
}

// Works as Clave() does, with another right and another refusal. The name passed first also
// appears in the log entries, which tells the two kinds of authorisation apart.
void ClaveFac() {
    Prompt p(
        "ClaveFac", [] { return ASEC.PERMITEFACCONVENCIDAS == 1; },
        " Ud. no está autorizado para vender si el cliente presenta facturas vencidas");
    p.Run();
}

}  // namespace clinora::sales
