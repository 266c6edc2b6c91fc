#pragma once
// The demonstration user's first sign-in on a new data folder: its password
// is its code, so it chooses another before the frame opens.
#include "platform/rt/message.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::shell::testing {

inline ui::testing::ScriptDriver& firstSignIn(ui::testing::ScriptDriver& d) {
    namespace key = ui::key;
    return d.expectWindow("Login")
        .type("?GLO:CODUSER", "KQZV")
        .press(key::ENTER)
        .type("?LOC:CLAVE", "KQZV")
        .press(key::ENTER)  // Enter after the password signs in
        .answer(rt::BUTTON_OK)
        .expectWindow("CambiaClave")
        .type("?LOC:CLAVE1", "Clinica1")
        .type("?LOC:CLAVE2", "Clinica1")
        .type("?SEC:ACCPRE", "¿Ciudad?")
        .type("?LOC:RESPUESTA", "Mérida")
        .accept("?OK")
        .expectWindow("Main_Consultorios");
}

}  // namespace clinora::shell::testing
