#pragma once
// The exports for C++ callers holding UTF-8 text: the request is converted to
// cp1252 on the way in and the reply copied back to UTF-8.
#include <string>
#include <string_view>

namespace clinora::fiscal {

std::string ImprimirFactura(std::string_view utf8Request);
std::string ImprimirDocNoFiscal(std::string_view utf8Request);
std::string ReportesFiscales(std::string_view utf8Request);
std::string StatusFiscal(std::string_view utf8Request);
std::string AbrirGaveta(std::string_view utf8Request);

// The name that chooses the fiscal printer simulator in a station's
// settings: key "ImpresoraFiscal" of section "Sistemas" in its Suite.ini.
inline constexpr std::string_view kSimulator = "simulador";
// Whether the station's settings (Suite.ini of the current folder) choose it.
bool simulatorChosen();
// Empty when this station can drive a printer of the model as its settings
// stand; else why it cannot, as the bridge tells it at every call.
std::string printerUnavailable(int model);
// The same for the station's settings with the simulator chosen or not.
std::string printerUnavailable(int model, bool simulator);
// The station's fiscal printer of the model as the status bar names it.
std::string printerLabel(int model);

// A "|" in a drawer string would move every field of the printer's request
// after it. The station window refuses one; a string stored before it did is
// refused where it is read, with the same words. (A message box takes "|" for
// a line break, so the text names the character.)
inline constexpr const char* kDrawerSeparatorRefused =
    "La cadena de la gaveta no puede llevar la barra vertical: la impresora fiscal la toma como separador de "
    "campos.";
inline bool drawerStringUsable(std::string_view text) { return text.find('|') == std::string_view::npos; }
inline std::string storedDrawerStringRefused() {
    std::string text = kDrawerSeparatorRefused;
    text += "|La gaveta no se abre hasta que corrija la cadena en \"Parámetros de la estación\".";
    return text;
}

}  // namespace clinora::fiscal
