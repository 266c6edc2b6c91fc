#ifndef CLINORA_FISCALBRIDGE_H
#define CLINORA_FISCALBRIDGE_H
/* The five exports of fiscalbridge. Each takes one zero-terminated request in
   the Windows character set (cp1252) and returns a zero-terminated reply in the
   same set, owned by the library and valid until the next call of any of them.
   Calls must not overlap. */

#define FISCALBRIDGE_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// The names the sales program calls the printer bridge by.
// NOLINTBEGIN(bugprone-reserved-identifier)
FISCALBRIDGE_API const char* _IfImprimirFactura(const char* request);
FISCALBRIDGE_API const char* _IfImprimirDocNoFiscal(const char* request);
FISCALBRIDGE_API const char* _IfReportesFiscales(const char* request);
FISCALBRIDGE_API const char* _IfStatusFiscal(const char* request);
FISCALBRIDGE_API const char* _IfAbrirGaveta(const char* request);
// NOLINTEND(bugprone-reserved-identifier)

#ifdef __cplusplus
}
#endif

#endif
