#pragma once
// The runtime's locale texts: month names for date pictures, the captions of
// the standard message-box buttons, and the texts of runtime error codes.
// Settings are process-wide; the last value given for a name holds for every
// thread. The process starts with the Spanish set that the global library
// hands over at load, so pictures and messages are right before it runs.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clinora::rt {

struct LocaleSetting {
    std::string_view name;
    std::string_view value;
};

// The Spanish settings, in the order the start-up gives them (44).
const std::vector<LocaleSetting>& spanishLocaleSettings();

// LOCALE(name, value). Names are compared without regard to case: "CLAMONTH",
// "CLAMON", "CLABUTTON", "CLACHARSET" and "CLAMSG<code>"; others are kept.
void setLocale(std::string_view name, std::string_view value);
std::string localeSetting(std::string_view name);  // "" when never given
// Forgets every setting, then applies the Spanish set again.
void resetLocale();

std::string monthName(int month);       // 1..12: "Septiembre"; "" outside
std::string shortMonthName(int month);  // 1..12: "Sep"
// Month 1..12 whose full or short name equals `text` ignoring case; 0 if none.
int monthFromName(std::string_view text);

// Button values as in message.hpp (BUTTON_OK ... BUTTON_HELP).
std::string buttonCaption(unsigned button);  // "&Si"
std::string buttonText(unsigned button);     // "Si": the caption without its "&"
char buttonKey(unsigned button);             // 'S'; 0 for a caption without "&"

// The text of a runtime error code: the "CLAMSG<code>" setting when there is
// one, otherwise the runtime's own text.
std::string errorTextFor(int code);
// The runtime's own text, whatever the settings say.
std::string runtimeOwnErrorText(int code);

}  // namespace clinora::rt
