#pragma once
// The global library's globals. GLO: and DCT: globals are one per process and
// shared by every thread without locks: they are written at start-up, before
// other threads exist, and by the shell at login. GLO:RUTADATOS is written
// GLO.RUTADATOS in C++. The physical-name globals of the record files are DCT:
// globals too (DCT.PARAMEML).
//
// The request and response codes of window procedures are per thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rt/decimal.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

// A CSTRING(N) global: holds at most N-1 characters; a longer text is cut.
template <int N>
class CStr {
public:
    static constexpr int width = N;
    CStr() = default;
    CStr(std::string_view v) { *this = v; }
    CStr& operator=(std::string_view v) {
        rt::assignCString(v_, v, N);
        return *this;
    }
    CStr& operator=(const char* v) { return *this = std::string_view(v); }
    CStr& operator=(const std::string& v) { return *this = std::string_view(v); }
    operator const std::string&() const { return v_; }
    operator std::string_view() const { return v_; }
    const std::string& str() const { return v_; }
    const char* c_str() const { return v_.c_str(); }
    bool empty() const { return v_.empty(); }
    friend bool operator==(const CStr& a, std::string_view b) { return a.v_ == b; }

private:
    std::string v_;
};

// What the start-up reads from the station settings, and the folders.
struct GloGlobals {
    CStr<125> RUTAPROG;
    CStr<125> RUTADATOS;
    std::uint8_t COPIAS = 0;
    CStr<125> RUTAREPORTES;
    CStr<81> RUTAFOTOS;
    std::uint8_t CHEQUEFACTURA = 0;
};

// Physical-name globals, one per physical file; an alias uses its base's.
#define CLINORA_NAME_GLOBALS(N)                                                                   \
    N(CPDOCUTM, 126) N(CPDOCVENTMP, 125) N(CPDOCVENTMPRES, 126) N(DETMOVTM, 126)                  \
    N(DETSERIALESTM, 126) N(GIROSTEMP, 126) N(RESOPERACION, 125) N(TMPDETSERIALES, 126)           \
    N(TMPSERIALES, 126) N(ULTDOCML, 126) N(TEMPLIBROVENTAS, 126) N(TEMPLIBROVENTAS1, 126)         \
    N(TEMPINVENTML, 251) N(TEMPINVENTARIO, 126) N(ONERECORD, 125) N(TEMPRECIPES, 125)             \
    N(TEMPCUESTIONARIO, 126) N(CIERREDIARIOTMP, 251) N(TPCOMVEN, 126) N(TEMPETQ, 126)             \
    N(PARAMEML, 126) N(SECUSUML, 126) N(SECUSUNOTIFY, 125) N(SECUSUBNOTIFY, 125)                  \
    N(SECUSUDNOTIFY, 125) N(PROCLIML, 126) N(VENDEDORES, 126) N(TIPOSTAR, 126) N(ZONAS, 126)      \
    N(SERVIDORES, 125) N(TIPOSDEVOLUCION, 125) N(PFMENRPT, 125) N(CONCEPTOSRET, 125)              \
    N(TIPOSMONEDA, 126) N(FORMASENIAT, 125) N(TIPTRAN, 125) N(TIPOSCOMERCIO, 126)                 \
    N(ENTIDADGEO1, 125) N(ENTIDADGEO2, 125) N(ENTIDADGEO3, 125) N(CPDOCUML, 126)                  \
    N(DETMOVML, 126) N(DETSERIALES, 126) N(AMPLIADA, 126) N(OBSERVACIONES, 126)                   \
    N(CPDOCUAUX, 126) N(PRODREEMPLAZOS, 251) N(PRODEQUIVALENCIAS, 251) N(INVENTML, 126)           \
    N(DEPARTML, 126) N(INVENTIM, 126) N(ALMACEN, 126) N(SERIALES, 126) N(PROPRO, 126)             \
    N(ATRIBUTOS, 126) N(TABHEADER, 126) N(TABDETALLE, 126) N(ATRIBUTOSXPRODUCTO, 126)             \
    N(GRUPOS, 126) N(LINEAS, 126) N(CENTROSCOSTO, 126) N(BANCOS, 126) N(SALDOBANCOS, 126)         \
    N(MOVBANCO, 126) N(CONBANCO, 126) N(BENEFICIARIOS, 125) N(CUENTAS, 126) N(HISNOTAS, 125)      \
    N(HISPRO, 125) N(HISPROCLI, 125) N(HISRESUMEN, 125) N(CAJAH, 125) N(CAJAM, 125)               \
    N(TMPCAJAM, 125) N(TIPOSIMPRESORA, 126) N(CONFIGFISCAL, 126) N(HCMPARENTESCOS, 126)           \
    N(HCMFACTORES, 126) N(HCMCABECERAPLAN, 126) N(HCMDETALLEPLAN, 126) N(HCMRANGOPLAN, 126)       \
    N(HCMEDADESPLAN, 126) N(HCMCONTRATOS, 126) N(HCMCONTRATOSAF, 126) N(HCMCONTRATOSCO, 126)      \
    N(HCMATENCIONES, 126) N(HCMCPRESUPUESTOS, 126) N(PFMENRPTMEDIPRE, 126)                        \
    N(HCMDIRECTORIO, 126) N(HCMDIAGNOSTICOS, 126) N(CALENDARIO, 126) N(CITAS, 126)                \
    N(SERHISTORIAS, 126) N(CAJEROS, 126) N(PFMENRPTMEDISER, 126) N(SERESPECIALIDAD, 125)          \
    N(SERBANAMNESIS, 125) N(SERBCLINICO, 125) N(INVENTMLIN, 125) N(SERBLABORATORIOS, 125)         \
    N(SERBPRINCIPIOACT, 125) N(SERBFARMACOLOGICO, 125) N(SERBMEDICAMENTOS, 125)                   \
    N(SERBHTABLA, 125) N(SERBDTABLA, 125) N(SERMMEDICAMENTOS, 125) N(SERHHISTORIA, 125)           \
    N(SERHANAMNESIS, 125) N(SERHCLINICO, 125) N(SERHAUDIO, 125) N(SERHRECIPES, 125)               \
    N(SERHRECIPESD, 125) N(SERBAREMOSA, 125) N(SERBAREMOSB, 125) N(SERBAREMOSC, 125)              \
    N(SERBNIVEL1, 125) N(SERBNIVEL2, 125) N(SERBNIVEL3, 125) N(CLASES, 126)                       \
    N(PROCLIMLCLASES, 126) N(GYMHCLASES, 126) N(GYMDCLASES, 126) N(CIERREDIARIO, 251)             \
    N(OPERACIONES, 251) N(MOVPROD, 126) N(CLIENTESAMPLIADA, 251) N(VARAGENDA, 126)                \
    N(VARDIRECTORIO, 126) N(VEHMARCAS, 125) N(VEHVERSION, 125) N(VEHICULOS, 125)                  \
    N(VEHODCH, 125) N(VEHODCD, 125) N(ATRIBUTOSTMP, 126) N(ACDCURSOS, 126)                        \
    N(ACDDURACIONES, 126) N(ACDMATERIAS, 126) N(ACDSECCIONESD1, 126) N(ACDSECCIONESD2, 126)       \
    N(ACDSECCIONESD21, 126) N(ACDSECCIONESH, 126) N(TEMPCOBERTURAS, 126)

#define CLINORA_NAME_MEMBER_(name, width) CStr<width> name;

struct DctGlobals {
    CStr<7> ESTACION;
    std::uint8_t USACAJA = 0;
    CLINORA_NAME_GLOBALS(CLINORA_NAME_MEMBER_)
};

extern GloGlobals GLO;
extern DctGlobals DCT;

// Per-thread codes of the window procedures: 0 when a thread starts.
extern thread_local std::uint8_t GlobalRequest;   // 1 insert, 2 change, 3 delete, 4 select, 6 view
extern thread_local std::uint8_t GlobalResponse;  // 1 completed, 2 cancelled
extern thread_local std::int32_t VCRRequest;

enum RequestCode : std::uint8_t {
    InsertRecord = 1, ChangeRecord = 2, DeleteRecord = 3, SelectRecord = 4, ViewRecord = 6
};
enum ResponseCode : std::uint8_t { RequestCompleted = 1, RequestCancelled = 2 };

}  // namespace clinora::core
