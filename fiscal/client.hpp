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

}  // namespace clinora::fiscal
