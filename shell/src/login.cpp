/*
 * Signs a user in against the users file and runs the two dialogs reached from there, the password
 * change and the secret question. Login opens and seeds the files, loads the parameters, runs the
 * sign-in window and returns its result. The windows share the SECUSUML buffer: readUser fills it,
 * and the password check, the expiry rule and both dialogs work on the record it holds, so the
 * read has to come first. A passed check leads to the expiry rule or the password change, which
 * either end the sign-in or put the focus back in the window. A check replaces an outdated secret
 * in the buffer only; writing the record is a separate step.
 */
#include "shell/src/login.hpp"

#include <algorithm>
#include <array>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/globals.hpp"
#include "core/security/attempts.hpp"
#include "core/security/passwords.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/render.hpp"
#include "platform/ui/window_manager.hpp"
#include "shell/src/login_state.hpp"
#include "shell/src/rights.hpp"
#include "shell/src/seed.hpp"

namespace clinora::shell {

namespace sec = core::security;
using core::GLO;
using core::DCT;
using core::PAR;
using core::SEC;
using core::ULT;

namespace {

using Users = core::SECUSUML_Record::F;

// One count covers wrong passwords and wrong secret answers, because the sign-in hands its counter
// to the question window. Three wrong passwords and then two wrong answers reach 5 and end the
// sign-in. Typing another user code does not reset it.
constexpr int kMaxAttempts = 5;
constexpr const char* kNotRegistered = " Ud. no está registrado como usuario";
constexpr const char* kTooManyAttempts = " Número de intentos excedido. Cancelando programa....";

using rt::clipped;

// The text a password hash is taken over: case does not count, trailing blanks neither.
std::string passwordText(std::string_view typed) { return rt::upper(rt::clip(typed)); }
// The answer's: trailing blanks do not count, case does.
std::string answerText(std::string_view typed) { return clipped(typed); }

// Compares typed with a stored secret in its normal form; on a match a
// readable, outdated or differently made hash is replaced by the current one.
bool checkSecret(std::string_view typed, data::TextRef& stored, std::string (*normalOf)(std::string_view)) {
    // For a password typed as "Abc " normal is "ABC" and exact is "Abc"; for an answer both are
    // "Abc", so the second verification below is skipped.
    const std::string normal = normalOf(typed);
    const std::string_view exact = rt::clip(typed);
    const std::string value = stored.get();
    // Blank input never matches, not even a user whose stored secret is empty.
    if (normal.empty()) return false;
    bool ok = false;
    bool renew = false;
    if (sec::isHashed(value)) {
        ok = sec::verifyPassword(value, normal);
        // A hash made from the text as it was typed (an older conversion).
        if (!ok && exact != normal && sec::verifyPassword(value, exact)) ok = renew = true;
        // Asked only after a match, since a new hash can be made only while the right text is at
        // hand.
        if (ok && sec::needsRehash(value)) renew = true;
    } else {
        // A readable value goes through the same normal form as the typed text, so a stored "abc"
        // matches a typed "ABC" as a password but not as an answer. An empty stored value is
        // refused.
        ok = !value.empty() && sec::verifyPassword(normalOf(value), normal);
        renew = ok;
    }
    // The new hash is taken over the normal form, so the next check matches at the first
    // verification. Only the buffer changes here.
    if (ok && renew) stored = sec::hashPassword(normal);
    return ok;
}

// Users-file writes of the sign-in itself (a converted secret, the kept
// expired password): the record as read, without the form's field rules.
bool putUser() { return core::SECUSUML.file().put() == 0; }

// Found leaves the user's record in the SEC buffer. Missing and Failed stay apart because only
// Missing may be answered with "not registered"; after Failed the caller adds no warning of its
// own.
enum class UserRead { Found, Missing, Failed };

// The user's record. A users file that cannot be read (its server lost since
// the start) is told as every window tells it, and logged, never taken for an
// unknown user.
bool missingRecord(int failure) {
    // Code 0 counts as missing too: the fetch gave no record, yet no error was recorded that could
    // be told.
    return failure == 0 || failure == data::ERR_NOT_FOUND || failure == data::ERR_KEY_NOT_FOUND ||
           failure == data::ERR_NOT_AVAILABLE;
}

// A read of the sign-in that failed for another reason than a missing record
// is told as the windows tell it; true when it was. A driver's failure (a
// server lost) in its own words alone: they name the server and what to
// check, the user knows no file by its name.
bool toldFailure(data::FileManager& fm) {
    // The code belongs to the latest file operation, so this must be called right after the failed
    // read, before another one takes place.
    const int failure = data::fileErrorCode();
    if (missingRecord(failure)) return false;
    if (failure == data::ERR_DRIVER && !data::fileErrorDriverText().empty())
        rt::message(data::fileErrorDriverText(), data::Title::Error, rt::Icon::Hand);
    else
        fm.ThrowFileError(data::Msg::FetchFailed, true);
    return true;
}

// Replaces whatever the SEC buffer held, so edits not yet written are lost. With tell false a
// failure is neither shown nor logged, and the caller must do without a message.
UserRead readUser(std::string_view code, bool tell = true) {
    SEC.CODUSER = clipped(code);
    auto& fm = core::SECUSUML.access();
    if (fm.TryFetch(SEC.KEYSEC01) == data::Level::Benign) return UserRead::Found;
    const int failure = data::fileErrorCode();
    if (missingRecord(failure)) return UserRead::Missing;
    if (!tell) return UserRead::Failed;
    toldFailure(fm);
    rt::logError("shell", "Inicio de sesión: no se pudo leer el usuario " + clipped(code) + ": " +
                              (data::fileErrorDriverText().empty() ? data::fileErrorText(failure)
                                                                   : data::fileErrorDriverText()));
    return UserRead::Failed;
}

// ------------------------------------------------------------ password change

class PasswordChange : public ui::FormWindow {
public:
    // The typed secrets stay in these members until the save, because the record's own fields take
    // hashes. The question is no secret and is bound straight to the record.
    std::string clave1, clave2, respuesta;
    int code, name, pass1, pass2, question, answer;

    PasswordChange() : FormWindow("CambiaClave", core::SECUSUML.access()) {
        ui::Window& w = window;
        w.props().title = "Cambio de Clave de Acceso";
        w.string("?Heading").text("Cambio de Clave de Acceso");
        w.prompt("?Prompt:CODUSER", "Usuario:");
        code = w.string("?SEC:CODUSER").use(ui::bindField(SEC, Users::CODUSER));
        w.prompt("?Prompt:DESCRIP", "Nombre:");
        name = w.string("?SEC:DESCRIP").use(ui::bindField(SEC, Users::DESCRIP));
        w.prompt("?Prompt:CLAVE1", "Nueva Clave:");
        pass1 = w.entry("?LOC:CLAVE1", kPasswordPicture)
                    .use(bindPassword(clave1))
                    .masked()
                    .tip("Indique la nueva clave, de hasta diez (10) caracteres.");
        w.prompt("?Prompt:CLAVE2", "Confirmación Clave:");
        pass2 = w.entry("?LOC:CLAVE2", kPasswordPicture)
                    .use(bindPassword(clave2))
                    .masked()
                    .tip("Indique de nuevo la nueva clave,|de hasta diez (10) caracteres.");
        w.prompt("?Prompt:ACCPRE", "Nueva pregunta secreta:");
        question = w.entry("?SEC:ACCPRE", "@s60").use(ui::bindField(SEC, Users::ACCPRE));
        BindField(question, Users::ACCPRE, false);
        w.prompt("?Prompt:ACCRES", "Nueva respuesta secreta:");
        answer = w.entry("?LOC:RESPUESTA", "@s60").use(respuesta, 60);
        OkControl = w.button("?OK", "&Aceptar").image("aceptar.ico").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar").image("cancel.ico");
        EnterPressesDefault = true;
    }

    // Keeps the order of entry: the confirmation cannot be entered before a new password, nor the
    // answer before a question. The focus goes back to the field that is still empty.
    int TakeSelected() override {
        if (Field() == pass2 && clave1.empty()) return refuse("No ha indicado la nueva clave.", pass1);
        if (Field() == answer && rt::clip(SEC.ACCPRE.get()).empty())
            return refuse("No ha indicado la pregunta secreta.", question);
        return FormWindow::TakeSelected();
    }

    int TakeAccepted() override {
        // These tests answer a single field as the user leaves it. They are skipped while all
        // fields are accepted together, because TakeCompleted then repeats them in a fixed order
        // and stops at the first refusal.
        if (!AcceptingAll()) {
            if (Field() == pass1 && tooShort()) return refuse("La clave debe contener mínimo (4) caracteres.", pass1);
            if (Field() == pass1 && sameAsCode()) return refuse(kSameAsCode, pass1);
            if (Field() == pass2 && clave1 != clave2) return different();
        }
        return FormWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        // The user may press OK without having visited every field, so nothing tested earlier is
        // relied on from here to the save.
        if (!AcceptAll()) return ui::level::Notify;
        if (tooShort()) return refuse("La clave debe contener mínimo (4) caracteres.", pass1);
        if (sameAsCode()) return refuse(kSameAsCode, pass1);
        if (clave1 != clave2) return different();
        if (rt::clip(SEC.ACCPRE.get()).empty()) return refuse("No ha indicado la pregunta secreta.", question);
        if (rt::clip(respuesta).empty()) return refuse("No ha indicado la respuesta a la pregunta secreta.", answer);

        // What the save changes, put back if the write does not go through.
        const std::string oldClave = SEC.CLAVE.get(), oldAnterior = SEC.CLAVEANTERIOR.get(),
                          oldRespuesta = SEC.ACCRES.get(), oldNivel = SEC.PUBLICOPRIV.get();
        const int oldFecha = SEC.FECCLAVE, oldContador = SEC.CONTADORVENCE, oldCita = SEC.TIPODECITA,
                  oldZoom = SEC.ZOMMRPTDEFAULT;
        // The date is kept only for passwords that expire, as the start of the period expiryRule
        // counts; 0 otherwise.
        SEC.FECCLAVE = SEC.VENCE == 1 ? rt::today() : 0;
        // Starts the count of postponed changes anew, so the user can put off the next expiry
        // again.
        SEC.CONTADORVENCE = 0;
        // The former password is kept as a hash as well: a readable one is hashed first, an
        // existing hash is copied as it is, and an empty one stays empty.
        SEC.CLAVEANTERIOR = oldClave.empty() || sec::isHashed(oldClave) ? oldClave : UserPasswordHash(oldClave);
        SEC.CLAVE = UserPasswordHash(clave1);
        SEC.ACCRES = SecretAnswerHash(respuesta);
        if (rt::clip(SEC.PUBLICOPRIV.get()).empty()) SEC.PUBLICOPRIV = "Basico";
        if (SEC.TIPODECITA == 0) SEC.TIPODECITA = 1;
        // A record from before the report zoom existed would fail the file's rule.
        if (SEC.ZOMMRPTDEFAULT == 0) SEC.ZOMMRPTDEFAULT = 75;
        int rc = FormWindow::TakeCompleted();
        // Without this a second try in the same form would take the unsaved new hash for the old
        // password and store it in CLAVEANTERIOR, losing the real former one. The sign-in would
        // also go on with a buffer that differs from the file.
        if (Response != ui::RequestCompleted) {
            SEC.CLAVE = oldClave;
            SEC.CLAVEANTERIOR = oldAnterior;
            SEC.ACCRES = oldRespuesta;
            SEC.PUBLICOPRIV = oldNivel;
            SEC.FECCLAVE = oldFecha;
            SEC.CONTADORVENCE = oldContador;
            SEC.TIPODECITA = oldCita;
            SEC.ZOMMRPTDEFAULT = oldZoom;
        }
        return rc;
    }

private:
    // Counts characters, not bytes: "ñaú" takes five bytes in UTF-8 but is three characters, and
    // is refused.
    bool tooShort() const { return rt::utf8Length(clave1) < 4; }
    static constexpr const char* kSameAsCode = "La nueva clave no puede ser igual al código del usuario.";
    // Both sides take the form used for hashing, so "ana1" is refused for the user ANA1. Were it
    // accepted, expiryRule would demand another change at the next sign-in.
    bool sameAsCode() const { return passwordText(clave1) == passwordText(SEC.CODUSER.get()); }
    int refuse(const std::string& text, int focusTo) {
        ui::Warn(text);
        Select(focusTo);
        return ui::level::Notify;
    }
    // Both entries are masked, so the user cannot see which one was mistyped; both are emptied and
    // typed again.
    int different() {
        clave1.clear();
        clave2.clear();
        return refuse("Diferencia entre las claves.|Intentelo de nuevo.", pass1);
    }
};

// ------------------------------------------------------------ secret question

class SecretQuestion : public ui::WindowManager {
public:
    std::string respuesta;
    int answer;
    int& attempts;
    bool exhausted = false;

    // The counter belongs to the caller and must outlive the window. The sign-in passes its
    // running count, Pregunta_win a fresh zero.
    explicit SecretQuestion(int& attemptsSoFar) : WindowManager("Pregunta_win"), attempts(attemptsSoFar) {
        ui::Window& w = window;
        w.props().title = "Recordatorio de clave de acceso";
        w.string("?Heading").text("Recordatorio de clave de acceso");
        w.prompt("?Prompt:DESCRIP", "Usuario:");
        w.string("?SEC:DESCRIP").use(ui::bindField(SEC, Users::DESCRIP));
        w.prompt("?Prompt:ACCPRE", "Pregunta:");
        w.string("?SEC:ACCPRE").use(ui::bindField(SEC, Users::ACCPRE));
        w.prompt("?Prompt:RESPUESTA", "Respuesta:");
        answer = w.entry("?LOC:RESPUESTA", "@s60").use(respuesta, 60);
        w.button("?OK", "&Aceptar").image("aceptar.ico").isDefault();
        w.button("?Cancel", "&Cancelar").image("cancel.ico");
    }

    int TakeAccepted() override {
        if (Field() == answer) {
            // The answer is judged as soon as its entry is accepted, against the record already in
            // the buffer. A right one opens the password change at once, on that same record.
            if (CheckSecretAnswer(respuesta, SEC.ACCRES)) {
                putUser();  // a converted answer; nothing is lost when it fails
                ui::GlobalRequest = ui::ChangeRecord;
                CambiaClave();
                // Closes whether the change was saved or cancelled. A right answer does not sign
                // the user in by itself: the sign-in window asks for the password again.
                PostClose();
                return ui::level::Notify;
            }
            ++attempts;
            ui::beep();
            ui::Warn("Su respuesta no es correcta.");
            respuesta.clear();
            if (attempts >= kMaxAttempts) {
                ui::Warn(kTooManyAttempts);
                exhausted = true;
                PostClose();
                return ui::level::Notify;
            }
            Select(answer);
            return ui::level::Notify;
        }
        // The buttons only close the window; neither checks the answer nor changes the count.
        if (Field() != 0 && window.control(Field()).type == ui::ControlType::Button) {
            PostClose();
            return ui::level::Notify;
        }
        return WindowManager::TakeAccepted();
    }
};

// --------------------------------------------------------------- sign-in window

constexpr std::array<const char*, 3> kLetterRows = {"QWERTYUIOP", "ASDFGHJKLÑ", "ZXCVBNM"};
constexpr const char* kSigns[] = {"-", ".", "*"};

// The user gets in only through signedIn, the one place that ends the window with result 1;
// closing it in another way leaves 0. The button for a forgotten password shows once the password
// field is entered for a known user, the one for changing it once the password has been checked.
class LoginWindow : public ui::WindowManager {
public:
    std::string clave;  // LOC:CLAVE
    int attempts = 0;
    // Pressing a key of the on-screen keyboard moves the focus to that button, so the field being
    // typed into has to be remembered here.
    int active = 0;  // 0 the user field, 1 the password field
    bool keyboardShown = false;
    bool ended = false;
    std::uint8_t result = 0;
    int userField, passField, signIn, forgot, change, exitButton, keyboardButton, keyboard, keyOk, keyClear;
    std::vector<std::pair<int, std::string>> keys;  // key button, what it types
    // The last password that matched: user, password typed, the hash it matched.
    struct Matched {
        std::string user, clave, stored;
        bool operator==(const Matched&) const = default;
    } matched;

    LoginWindow() : WindowManager("Login") {
        ui::Window& w = window;
        w.props().title = "Iniciar sesión";
        w.props().rect = {0, 0, kWidth, kHeight};
        w.string("?PAR:NOMBRE")
            .use(ui::bindField(PAR, core::PARAMEML_Record::F::NOMBRE))
            .font({.size = 13, .bold = true});
        w.prompt("?Prompt:Usuario", "Usuario");
        // The entry writes straight into the global, so GLO.CODUSER holds the typed code even when
        // no sign-in follows. Callers must go by Login's result.
        userField = w.entry("?GLO:CODUSER", "@s10")
                        .use(ui::bindWith([] { return GLO.CODUSER.str(); },
                                          [](const std::string& v) {
                                              GLO.CODUSER = v;
                                              return true;
                                          }))
                        .tip("Indique el código o nombre de usuario asignado.");
        w.prompt("?Prompt:Clave", "Clave:");
        passField = w.entry("?LOC:CLAVE", kPasswordPicture)
                        .use(bindPassword(clave))
                        .masked()
                        .tip("Indique la clave secreta asignada.")
                        .alert(ui::key::UP)
                        .alert(ui::key::ESC);
        w.prompt("?Prompt:Version", "Versión:");
        w.string("?DCT:VERSION")
            .use(ui::bindWith([] { return DCT.VERSION.str(); }, [](const std::string&) { return true; }));
        signIn = w.button("?Iniciar", "Iniciar sesión").isDefault();
        EnterPressesDefault = true;  // Enter after the password signs in
        forgot = w.button("?Olvido", "¿ &Olvidó su clave ?").hidden();
        change = w.button("?Cambiar", "Ca&mbiar clave").tip("Cambiar la clave de acceso al sistema").hidden();
        // Leaves as cancelled: what the password field holds is not taken (nor refused).
        exitButton = w.button("?Salir", "Salir").image("Logout.bmp").standardClose();
        keyboardButton = w.button("?Teclado", "Teclado");

        keyboard = w.group("?GrupoTeclado", "").hidden();
        int rows = 0;
        for (const char* row : kLetterRows) {
            int g = w.group("?Fila" + std::to_string(++rows), "", keyboard);
            std::string_view letters(row);
            for (std::size_t i = 0; i < letters.size();) {
                // Steps by character, not by byte: Ñ takes two bytes in UTF-8, so the second row
                // has 11 bytes but must give 10 keys.
                std::size_t n = rt::utf8Offset(letters.substr(i), 1);
                addKey(std::string(letters.substr(i, n)), g);
                i += n;
            }
        }
        int digits = w.group("?Fila4", "", keyboard);
        for (char c = '0'; c <= '9'; ++c) addKey(std::string(1, c), digits);
        int last = w.group("?Fila5", "", keyboard);
        for (const char* s : kSigns) addKey(s, last);
        addKey(" ", last, "?Tecla:Espacio");
        keyOk = w.button("?Tecla:Aceptar", "Aceptar", last);
        keyClear = w.button("?Tecla:Borrar", "Borrar", last);
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc == ui::level::Benign) Select(userField);
        return rc;
    }

    int TakeSelected() override {
        // PostClose does not stop the event in progress or those still to come, so once the result
        // is decided they are dropped here and in TakeAccepted.
        if (ended) return ui::level::Notify;
        const int f = Field();
        if (f == userField) {
            window.hide(forgot);
            window.hide(change);
            active = 0;
        } else if (f == passField) {
            active = 1;
            window.hide(change);
            // A user that cannot be read was told when the code was accepted, and is at the sign-in.
            const UserRead user = readUser(GLO.CODUSER, false);
            if (user == UserRead::Found)
                window.unhide(forgot);
            else if (user == UserRead::Missing)
                notRegistered(kNotRegistered);
        } else if (f == exitButton) {
            window.hide(change);
        } else if (f == signIn) {
            window.hide(forgot);
            // Merely reaching the button runs the whole check, so a wrong password is warned of
            // and counted already at this point, before any press.
            if (check()) window.unhide(change);
        }
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        if (ended) return ui::level::Notify;
        const int f = Field();
        if (f == userField) {
            userAccepted();
        } else if (f == signIn) {
            // A passed check leaves the user's record freshly read in the buffer, and the steps
            // after it work on that record.
            if (check()) {
                CopyUserRights();
                expiryRule();
            }
        } else if (f == change) {
            // Checked again, because the code or the password may have been altered since the
            // button was shown, and the form changes whichever user is in the buffer.
            if (check()) {
                CopyUserRights();
                changePath();
            }
        } else if (f == forgot) {
            secretQuestion();
        } else if (f == keyboardButton) {
            keyboardShown = !keyboardShown;
            window.setVisible(keyboard, keyboardShown);
            window.props().rect.h = keyboardShown ? kHeightWithKeyboard : kHeight;
        } else if (f == keyOk) {
            // Acts as Enter does: after the user code it goes on to the password if the user
            // exists, after the password it moves to the sign-in button, whose selection runs the
            // check.
            if (active == 0) {
                if (userAccepted()) Select(passField);
            } else {
                Select(signIn);
            }
        } else if (f == keyClear) {
            if (active == 0)
                GLO.CODUSER = "";
            else
                clave.clear();
            Select(active == 0 ? userField : passField);
        } else if (auto k = std::find_if(keys.begin(), keys.end(), [f](const auto& p) { return p.first == f; });
                   k != keys.end()) {
            typeKey(k->second);
        }
        return WindowManager::TakeAccepted();
    }

    int TakeAlertKey() override {
        // Either key leads back to the user code. Esc is not passed on to the base window from
        // this field.
        if (Field() == passField && (KeyCode() == ui::key::UP || KeyCode() == ui::key::ESC)) {
            Select(userField);
            return ui::level::Benign;
        }
        return WindowManager::TakeAlertKey();
    }

private:
    // A sign-in asks for two short fields: the window is as small as that,
    // and grows by the keyboard's rows while the keyboard shows.
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 100;
    static constexpr int kHeightWithKeyboard = 215;

    void addKey(const std::string& text, int parent, std::string name = {}) {
        if (name.empty()) name = "?Tecla:" + text;
        int id = window.button(name, text, parent);
        // The key's text without blanks: the space key types nothing.
        std::string typed;
        for (char c : text)
            if (c != ' ') typed += c;
        keys.emplace_back(id, typed);
    }

    void typeKey(const std::string& text) {
        // The key's text goes at the end of the field, wherever the cursor was. A password already
        // 10 characters long stays as it is, because the cut drops the eleventh.
        if (active == 0) {
            std::string v = GLO.CODUSER.str() + text;
            GLO.CODUSER = std::string(rt::utf8Left(v, 19));
        } else {
            clave = std::string(rt::utf8Left(clave + text, 10));
        }
    }

    bool notRegistered(const char* text) {
        result = 0;
        ui::beep();
        ui::Warn(text);
        Select(userField);
        return false;
    }

    // True only when the user's record was found and is in the buffer; otherwise the user has been
    // told and the focus is back on the code.
    bool userAccepted() {
        const UserRead user = readUser(GLO.CODUSER);
        if (user == UserRead::Failed) return unread();
        return user == UserRead::Found || notRegistered(" Ud. no está registrado como usuario.");
    }

    // The users file could not be read: its message was shown; the user may try again.
    bool unread() {
        result = 0;
        Select(userField);
        return false;
    }

    // The sign-in check; true when the password matches the user's.
    bool check() {
        // An empty field, an unknown user or a failed read ends the check here without counting as
        // an attempt; only a wrong password counts.
        if (clipped(GLO.CODUSER.str()).empty()) return refuse("No ha indicado el usuario.", userField);
        if (clave.empty()) return refuse("No ha indicado la clave.", passField);
        if (const UserRead user = readUser(GLO.CODUSER); user != UserRead::Found)
            return user == UserRead::Missing ? notRegistered(kNotRegistered) : unread();
        // Kept to see afterwards whether the check replaced the stored value.
        const std::string before = SEC.CLAVE.get();
        // The hash takes a moment by design, longer on a busy station: the
        // press right after the button took the focus does not compute again
        // what that check found for the same user, password and stored hash.
        const Matched now{GLO.CODUSER.str(), clave, before};
        // The stored hash is part of the comparison, so a password changed in the meantime is
        // computed again. A fresh Matched is all empty and cannot be equal, since an empty user or
        // password was refused above.
        const bool matches = now == matched || [&] {
            ui::BusyWhile busy;
            return CheckUserPassword(clave, SEC.CLAVE);
        }();
        // Remembers the hash as it stands after a possible replacement, which is what the next
        // read brings once it is written. If that write fails, the values differ and the check is
        // simply computed again. A wrong password clears the memory.
        matched = matches ? Matched{now.user, now.clave, SEC.CLAVE.get()} : Matched{};
        if (!matches) {
            ++attempts;
            result = 0;
            sec::passwordFailed("shell", GLO.CODUSER.str());
            ui::beep();
            ui::Warn("Clave desconocida");
            // The next try is typed whole, not after the refused one.
            clave.clear();
            if (attempts >= kMaxAttempts)
                giveUp();
            else
                Select(passField);
            return false;
        }
        // Written only when the value was replaced. A failed write does not stop the sign-in: the
        // old value stays in the file, still matches, and is replaced at a later check.
        if (SEC.CLAVE.get() != before) putUser();
        sec::passwordAccepted(GLO.CODUSER.str());
        return true;
    }

    bool refuse(const std::string& text, int focusTo) {
        ui::Warn(text);
        Select(focusTo);
        return false;
    }

    void giveUp() {
        rt::logWarning("shell", "Acceso negado tras varios intentos al usuario " + clipped(GLO.CODUSER.str()));
        ui::Warn(kTooManyAttempts);
        end(0);
    }

    void signedIn() {
        rt::logInfo("shell", "Inicio de sesión del usuario " + clipped(GLO.CODUSER.str()));
        ui::beep(ui::BeepKind::Ok);
        end(1);
    }

    // The result is decided: whatever else the gesture brings is not taken.
    void end(std::uint8_t r) {
        result = r;
        ended = true;
        PostClose();
    }

    void expiryRule() {
        // A password that is the user's own code (the demonstration user's
        // as shipped) is known to anyone: it is changed before the user gets in.
        if (passwordText(clave) == passwordText(GLO.CODUSER.str())) {
            ui::Warn(
                "Su clave de acceso es igual a su código de usuario.|Debe cambiarla ahora para entrar al sistema.");
            return changePath();
        }
        // Only VENCE 1 makes a password expire; for other users date and counter are not looked
        // at.
        if (SEC.VENCE != 1) return signedIn();
        if (SEC.CONTADORVENCE < 5) {
            // With FECCLAVE on day 1000 and DIASVENCE 30, the user gets in unasked up to day 1029
            // and is asked from day 1030 on.
            if (rt::today() < SEC.FECCLAVE + SEC.DIASVENCE) return signedIn();
            if (ui::Confirm("Su clave de acceso al sistema ha expirado.|Desea Ud. cambiarla ahora.", true))
                return changePath();
            // Each refusal to change is counted and still lets the user in. After five the counter
            // is 5, and the branch below is taken whatever the date, until a saved change sets it
            // back to 0.
            SEC.CONTADORVENCE += 1;
            putUser();  // when the write fails the user is asked again next time
            return signedIn();
        }
        if (ui::Confirm("Su clave de acceso al sistema ha expirado.|No se permitirá el acceso al sistema.|"
                        "Desea Ud. cambiarla ahora.",
                        true))
            return changePath();
        // No result is set: the window stays open, and this password opens nothing until it is
        // changed.
        Select(signIn);
    }

    void changePath() {
        ui::GlobalRequest = ui::ChangeRecord;
        CambiaClave();
        // The response is a global that the next window may overwrite, so it is read right after
        // the form returns. A saved change signs the user in without typing the new password; a
        // cancelled one does not.
        if (ui::GlobalResponse == ui::RequestCompleted) return signedIn();
        Select(signIn);
    }

    void secretQuestion() {
        // The code may have been edited since the last read, and the question window shows the
        // record in the buffer.
        const UserRead user = readUser(GLO.CODUSER);
        if (user == UserRead::Failed) return (void)unread();
        // Both must be present: without a question there is nothing to ask, and an empty stored
        // answer can never match.
        if (user == UserRead::Found && !rt::clip(SEC.ACCPRE.get()).empty() && !rt::clip(SEC.ACCRES.get()).empty()) {
            SecretQuestion q(attempts);
            q.Run();
            if (q.exhausted) return end(0);
        } else {
            ui::Warn("El usuario indicado no posee pregunta secreta.");
        }
        // The password may just have been changed through the question, so what was typed before
        // is dropped and the user enters it anew.
        clave.clear();
        Select(passField);
    }
};

// ------------------------------------------------------------ working state

// The station's last documents and a first parameters record, when their files are empty.
void seedFiles() {
    SeedWhenEmpty(core::TEMPULTDOCUMENTO, 20, [](int i) { ULT.CODDOC = i + 1; });
    SeedWhenEmpty(core::PARAMEML, 1, [](int) {
        // The key value Login fetches by, so the seeded record is the one it finds.
        PAR.CONTROL = 1;
        PAR.NOMBRE = "Empresa para Pruebas";
        PAR.IDIMPUESTO = "I.V.A.";
        // 1200 with two decimals, that is 12.00.
        PAR.IMPPOR = rt::Value(rt::Decimal::fromRaw(1200, 2));
        for (auto* n : {&PAR.NROINIFAC, &PAR.NROINIPRE, &PAR.NROINIDEV, &PAR.NROINIREC, &PAR.NROININC, &PAR.NROININD,
                        &PAR.NROINITRA, &PAR.NROINIDES, &PAR.NROINICAR, &PAR.NROINIAJU, &PAR.NROINITRAS, &PAR.NRORETIMP,
                        &PAR.NRO_NC_DEV_VENTAS, &PAR.NRORETIMPISLR})
            *n = 1;
        for (auto* r : {&PAR.NROFAC_CONFIN, &PAR.NRONC_CONFIN, &PAR.NROFAC_CONTRI, &PAR.NRONC_CONTRI}) *r = 1.0;
        const std::int32_t t = rt::today();
        // The day before the first of this month, hence the last day of the previous one: on 15
        // January it gives 31 December of the year before.
        PAR.FECCIERRE = rt::date(rt::month(t), 1, rt::year(t)) - 1;
        PAR.TITPRECIO1 = "Precio 1";
        PAR.TITPRECIO2 = "Precio 2";
        PAR.TITPRECIO3 = "Precio 3";
        PAR.DIASVEN = 30;
        PAR.CAT1 = 1;
        PAR.NOMCAT1 = "Departamento";
        PAR.NOMCAT2 = "Grupo";
    });
}

}  // namespace

// ------------------------------------------------------------------ public

bool CheckUserPassword(std::string_view typed, data::TextRef& stored) {
    return checkSecret(typed, stored, passwordText);
}

bool CheckSecretAnswer(std::string_view typed, data::TextRef& stored) { return checkSecret(typed, stored, answerText); }

// Holds a reference to var, which must therefore outlive the binding. An empty return means the
// text was accepted.
std::unique_ptr<ui::Binding> bindPassword(std::string& var) {
    return ui::bindChecked([&var] { return var; },
                           [&var](const std::string& typed) -> std::string {
                               // Trailing blanks do not count: ten characters and a blank pass,
                               // eleven characters are refused and var keeps its former text.
                               if (rt::utf8Length(rt::clip(typed)) > kPasswordLength)
                                   return "tiene más de " + std::to_string(kPasswordLength) + " caracteres";
                               var = typed;
                               return {};
                           });
}

// These must use the same normal forms as the checks above, or a secret just saved could fail when
// it is next typed.
std::string UserPasswordHash(std::string_view typed) { return sec::hashPassword(passwordText(typed)); }
std::string SecretAnswerHash(std::string_view typed) { return sec::hashPassword(answerText(typed)); }

std::uint8_t Login() {
    data::ErrorClass* errors = core::currentErrors();
    // Login may run before any error object has been made current; the standard one serves then.
    data::ProcedureScope scope(errors ? *errors : data::standardErrors(), "Login");
    PrepareLoginState();
    core::PARAMEML.access().Open();
    core::SECUSUML.access().Open();
    core::TEMPULTDOCUMENTO.access().Open();
    // Seeding comes before the fetch below, so that an empty parameters file already has its
    // record when it is read.
    seedFiles();
    PAR.CONTROL = 1;
    // A missing record is passed over in silence and another failure is told; in both cases the
    // sign-in goes on.
    if (core::PARAMEML.access().TryFetch(PAR.KEYPAR01) != data::Level::Benign) toldFailure(core::PARAMEML.access());
    CopyLoginParameters();
    LoadLocaleEnvironment(GLO.RUTAPROG.str());

    std::uint8_t result;
    {
        // The window's controls are bound to the record buffers, so it is destroyed at the end of
        // this block, before the files are closed. Its result is copied out first.
        LoginWindow w;
        w.Run();
        result = w.result;
    }
    core::TEMPULTDOCUMENTO.access().Close();
    core::SECUSUML.access().Close();
    core::PARAMEML.access().Close();
    return result;
}

void CambiaClave() {
    PasswordChange form;
    form.Run();
}

void Pregunta_win() {
    int attempts = 0;
    SecretQuestion q(attempts);
    q.Run();
}

}  // namespace clinora::shell
