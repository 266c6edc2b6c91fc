#include "platform/rt/locale.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"

#include <gtest/gtest.h>

#include <thread>

using namespace clinora::rt;

TEST(Locale, SpanishTextsAsGiven) {
    EXPECT_EQ(spanishLocaleSettings().size(), 44u);
    EXPECT_EQ(monthName(9), "Septiembre");
    EXPECT_EQ(shortMonthName(9), "Sep");
    EXPECT_EQ(monthName(13), "");
    EXPECT_EQ(monthFromName("DICIEMBRE"), 12);
    EXPECT_EQ(monthFromName("ene"), 1);
    EXPECT_EQ(monthFromName("Foo"), 0);
    struct Button {
        unsigned button;
        const char* caption;
        const char* text;
        char key;
    } buttons[] = {
        {BUTTON_OK, "Aceptar", "Aceptar", 0},
        {BUTTON_YES, "&Si", "Si", 'S'},
        {BUTTON_NO, "&No", "No", 'N'},
        {BUTTON_ABORT, "&Abortar", "Abortar", 'A'},
        {BUTTON_RETRY, "&Reintentar", "Reintentar", 'R'},
        {BUTTON_IGNORE, "&Ignorar", "Ignorar", 'I'},
        {BUTTON_CANCEL, "Cancelar", "Cancelar", 0},
        {BUTTON_HELP, "&Help", "Help", 'H'},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(buttonCaption(b.button), b.caption);
        EXPECT_EQ(buttonText(b.button), b.text);
        EXPECT_EQ(buttonKey(b.button), b.key) << b.caption;
    }
    struct Msg {
        int code;
        const char* text;
    } messages[] = {
        {2, "El archivo no existe"},
        {40, "Cracion de claves duplicadas"},
        {32, "El archivo aun esta LOCKeado"},
        {43, "El registro aun esta HOLDeado"},
        {89, "El registro fue modificado desde otra terminal"},
        {801, "No existe una variable en el EVALUATE"},
        {15, "Invalid Drive"},  // no Spanish text: the runtime's own
        {0, ""},
    };
    for (const auto& m : messages) EXPECT_EQ(errorTextFor(m.code), m.text) << m.code;
    EXPECT_EQ(errorTextFor(12345), "Error 12345");
}

TEST(Locale, SettingsReplaceTextsProcessWide) {
    setLocale("clamon", "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec");
    setLocale("CLAMSG15", "Unidad invalida");
    std::string fromOtherThread;
    std::thread([&] { fromOtherThread = formatDate(date(1, 2, 2024), "@D8") + "|" + errorTextFor(15); }).join();
    EXPECT_EQ(fromOtherThread, "2 Jan 2024|Unidad invalida");
    resetLocale();
    EXPECT_EQ(shortMonthName(1), "Ene");
    EXPECT_EQ(errorTextFor(15), "Invalid Drive");
}

TEST(RuntimeError, PerThreadState) {
    setError(ERR_NO_FILE, "DCHEADER");
    EXPECT_EQ(errorCode(), 2);
    EXPECT_EQ(errorFile(), "DCHEADER");
    EXPECT_EQ(errorText(), "El archivo no existe");
    int seenElsewhere = -1;
    std::thread([&] { seenElsewhere = errorCode(); }).join();
    EXPECT_EQ(seenElsewhere, 0);
    setDriverError("disk I/O error", "CFPARAME");
    EXPECT_EQ(errorText(), "disk I/O error");
    setDriverError("", "CFPARAME");
    EXPECT_EQ(errorText(), "FileDriver: Error");
    setDriverError("disk I/O error", "CFPARAME");
    EXPECT_EQ(driverErrorText(), "disk I/O error");
    setError(ERR_RECORD_CHANGED);
    EXPECT_EQ(driverErrorText(), "");
    EXPECT_EQ(errorText(), "El registro fue modificado desde otra terminal");
    clearError();
    EXPECT_EQ(errorCode(), 0);
    EXPECT_EQ(errorText(), "");
    EXPECT_EQ(errorFile(), "");
}
