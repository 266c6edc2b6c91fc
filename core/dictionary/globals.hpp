/*
 * Holds the state that windows, files and reports share, as two large structs generated from macro
 * lists. The lists name the members; GloGlobals and DctGlobals expand them into typed fields, so a
 * new global is one new line in a list. The field types CStr, Str and Dec cut, pad or round a
 * value at the moment it is assigned, and convert back to std::string or rt::Decimal when read.
 * Code reaches the values through the single objects GLO and DCT, while request codes are kept
 * apart, one set per thread, with their values named by the two enums at the end.
 */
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
#include "platform/rt/fields.hpp"
#include "platform/rt/queue.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"

namespace clinora::core {

// A CSTRING(N) global: holds at most N-1 characters; a longer text is cut.
template <int N>
class CStr {
public:
    // The width counts the ending zero, as a CString field of a record does, so CStr<20> keeps 19
    // characters. It is a limit and not a reservation: a CStr<4096> holding a short path takes no
    // more than a std::string does.
    static constexpr int width = N;
    // A new value is the empty text, unlike Str below, which starts as blanks.
    CStr() = default;
    // Goes through the assignment so that a text given at construction is cut like any other. It
    // is not explicit, so a std::string_view turns into a CStr by itself; a literal would need two
    // such conversions in a row and has to be written as CStr<5>("ab").
    CStr(std::string_view v) { *this = v; }
    // The constructor and the other two text assignments end here, which makes this the one place
    // where the width is applied. A CStr<4> given "ABCDE" keeps "ABC". The cut is silent: a caller
    // that must know about it has to compare the length with the width beforehand.
    CStr& operator=(std::string_view v) {
        rt::assignCString(v_, v, N);
        // Gives back the object itself, so the overloads below can pass this result on as their
        // own.
        return *this;
    }
    // A literal fits std::string_view and std::string equally well, so without this exact match
    // assigning one would be ambiguous. The pointer must not be null and the text must end in a
    // zero byte, because std::string_view finds the length by reading up to it.
    CStr& operator=(const char* v) { return *this = std::string_view(v); }
    // Takes a std::string without conversion, yet still goes through the std::string_view
    // assignment, so the limit of N-1 characters holds here too.
    CStr& operator=(const std::string& v) { return *this = std::string_view(v); }
    // Hands out a reference to the stored text, not a copy. Code that keeps the reference sees
    // later assignments to the global; code that needs the value as it was must copy it into a
    // std::string of its own.
    operator const std::string&() const { return v_; }
    // The view points into the stored text and is good only until the next assignment, which may
    // move or shorten that text.
    operator std::string_view() const { return v_; }
    // Names the text outright. It is needed where both conversions above would fit, for example to
    // assign a CStr of one width to a CStr of another: the compiler cannot choose between the
    // std::string and the std::string_view assignment by itself.
    const std::string& str() const { return v_; }
    // The pointer belongs to the stored string: the next assignment may leave it dangling, so it
    // should be used at once and not kept.
    const char* c_str() const { return v_.c_str(); }
    // True for a text of no characters only; one made of blanks is not empty. Str has no such
    // test, because its text always has N characters.
    bool empty() const { return v_.empty(); }
    // Compares character by character, with case and length counting: "AB" equals neither "ab" nor
    // "AB ". The right side is not cut first, so a text of N or more characters can never equal a
    // CStr, even one that was assigned from it.
    friend bool operator==(const CStr& a, std::string_view b) { return a.v_ == b; }

private:
    // Never longer than N-1 characters: it starts empty, the std::string_view assignment writes it
    // under that limit, and a copy comes from a CStr of the same width. No member hands it out for
    // writing, and a change that did would break the limit.
    std::string v_;
};

// The width of a global that holds a folder or a file's path: as long as a
// Linux path may be, its end included (PATH_MAX). These are no stored
// fields, and a folder cut short would name one that is not there.
inline constexpr int kPathWidth = 4096;

// A STRING(N) global: always N characters, blank padded.
template <int N>
class Str {
public:
    // All N characters are text here, with no place for an ending zero: Str<20> holds 20
    // characters where CStr<20> holds 19.
    static constexpr int width = N;
    // Fills the text with N blanks so that the length is right before the first assignment; a
    // plain std::string would start with length 0. There is no constructor from a text, so a Str
    // is made first and assigned afterwards.
    Str() { v_.assign(std::size_t(N), ' '); }
    // The one place that writes a new text, with N passed on so that the result has the full
    // length. IVAFISCAL, a Str<5>, given "12" becomes "12" and three blanks. A text of more than N
    // characters cannot be kept whole.
    Str& operator=(std::string_view v) {
        rt::assignString(v_, v, N);
        return *this;
    }
    // Needed for literals, as in CStr: without it std::string_view and std::string would fit
    // equally well. The pointer must not be null.
    Str& operator=(const char* v) { return *this = std::string_view(v); }
    // Also receives a Str of another width, which converts to std::string; the text is then padded
    // or cut to this N.
    Str& operator=(const std::string& v) { return *this = std::string_view(v); }
    // The text comes with its padding, so joining it into a message or a path brings the blanks
    // along. There is no conversion to std::string_view as CStr has; code that needs a view takes
    // str() first.
    operator const std::string&() const { return v_; }
    // A reference to the padded text: its size() is N whatever was assigned, so the size does not
    // tell whether anything was filled in.
    const std::string& str() const { return v_; }
    // The stored text carries its padding, so a plain comparison of a Str<5> holding "AB" with the
    // literal "AB" would find lengths 5 and 2 and fail. The comparison is therefore left to
    // rt::equalText. Two Str values are compared by passing str() of the second.
    friend bool operator==(const Str& a, std::string_view b) { return rt::equalText(a.v_, b); }

private:
    // Exactly N characters at all times: the constructor sets the length and the assignment is
    // given N to keep it. Copies between values of the same type carry that length over.
    std::string v_;
};

// A DECIMAL(D,P) global: a value assigned is rounded half away from zero to P
// places. One wider than D digits is kept whole, not cut to its low digits, so
// that the record it goes into refuses it instead of storing a wrong amount.
template <int D, int P>
class Dec {
public:
    // The digits are counted on both sides of the point: Dec<17, 2> has 15 before it and 2 after,
    // up to 999999999999999.99. Only P takes part in the assignment below; D is there for code
    // that wants to test whether a value fits.
    static constexpr int digits = D, places = P;
    // Starts as zero with P places, the same number of places that an assignment rounds to, so an
    // unset amount has the scale of a set one.
    Dec() : v_(rt::Decimal::fromRaw(0, P)) {}
    // A Dec5_2 given 12.345 holds 12.35, and given -12.345 holds -12.35. Given 1234.5 it holds
    // 1234.50, which needs six digits and so is more than its five. Nothing reports this here:
    // code that must refuse such a value has to test it before use.
    Dec& operator=(const rt::Decimal& v) {
        // A value that passes through two Decs is rounded twice, and the result can differ.
        // 1.00496 becomes 1.0050 in a Dec15_4 and then 1.01 in a Dec7_2, while assigned to the
        // Dec7_2 directly it becomes 1.00.
        v_ = v.round(P);
        return *this;
    }
    // Lets a Dec stand wherever an rt::Decimal is read. A result computed from it is an
    // rt::Decimal again, with the places that the arithmetic gives it, and is rounded to P only
    // when it is assigned back to a Dec.
    operator const rt::Decimal&() const { return v_; }
    // The same reference as the conversion, for places where the compiler does not convert by
    // itself, such as calling a member of rt::Decimal.
    const rt::Decimal& get() const { return v_; }

private:
    // Always zero or a value rounded to P places, since no other member writes it. It may still
    // have more than D digits.
    rt::Decimal v_;
};

using Dec17_2 = Dec<17, 2>;
using Dec15_4 = Dec<15, 4>;
using Dec15_2 = Dec<15, 2>;
using Dec7_2 = Dec<7, 2>;
using Dec5_2 = Dec<5, 2>;
using Byte = std::uint8_t;
using Long = std::int32_t;

// A group of four LONGs: a window's place on the screen.
struct GroupPos {
    // All four start at zero, so a place that was never saved reads as four zeros and not as
    // leftover memory. With no constructor declared, the struct can be filled from a braced list
    // in this order.
    Long X = 0, Y = 0, W = 0, H = 0;
};

// GLO: globals. The first six are set by the start-up from the station settings.
// clang-format off
#define CLINORA_GLO_GLOBALS(G)                                       \
    G(RUTAPROG, CStr<kPathWidth>)                                    \
    G(RUTADATOS, CStr<kPathWidth>)                                   \
    G(COPIAS, Byte)                                                  \
    G(RUTAREPORTES, CStr<kPathWidth>)                                \
    G(RUTAFOTOS, CStr<81>)                                           \
    G(CHEQUEFACTURA, Byte)                                           \
    G(FECPRODES, Long)                                               \
    G(FECPROHAS, Long)                                               \
    G(CODUSER, CStr<20>)                                             \
    G(COPIACODUSER, CStr<11>)                                        \
    G(MAINTHREADNO, Byte)                                            \
    G(REDONDEO, Byte)                                                \
    G(IDIMPUESTO, CStr<9>)                                           \
    G(TITPRECIO1, CStr<21>)                                          \
    G(TITPRECIO2, CStr<21>)                                          \
    G(TITPRECIO3, CStr<21>)                                          \
    G(ESTADISENINFOPROD, Byte)                                       \
    G(ENTER, Byte)                                                   \
    G(CAMPOINFO, CStr<31>)                                           \
    G(SELINFO, Str<20>)                                              \
    G(CODIGO, CStr<26>)                                              \
    G(TIPREG, Byte)                                                  \
    G(MOVIMIENTO, Byte)                                              \
    G(TIPSALIDA, Byte)                                               \
    G(TIPCOMPRA, Byte)                                               \
    G(CONTROL, CStr<20>)                                             \
    G(FECHORA, Str<20>)                                              \
    G(NUMNE, CStr<20>)                                               \
    G(DEPARTAMENTO, CStr<16>)                                        \
    G(LINEAINV, CStr<21>)                                            \
    G(PRODUCTOSELECCTED, CStr<26>)                                   \
    G(CODPROAU, Byte)                                                \
    G(CODPROE, CStr<26>)                                             \
    G(FECHA1CONSULTA, Long)                                          \
    G(FECHA2CONSULTA, Long)                                          \
    G(BSPRECIO1, Dec17_2)                                            \
    G(BSPRECIO2, Dec17_2)                                            \
    G(BSPRECIO3, Dec17_2)                                            \
    G(BSIMPPOR, Dec17_2)                                             \
    G(BSPRECIOIVA1, Dec17_2)                                         \
    G(BSPRECIOIVA2, Dec17_2)                                         \
    G(BSPRECIOIVA3, Dec17_2)                                         \
    G(P1, Dec17_2)                                                   \
    G(P2, Dec17_2)                                                   \
    G(P3, Dec17_2)                                                   \
    G(COSTOACT, Dec17_2)                                             \
    G(COSTOPRO, Dec17_2)                                             \
    G(COSTOANT, Dec17_2)                                             \
    G(TOTALSERIALES, Long)                                           \
    G(FALTASERIALES, Long)                                           \
    G( CONTADOR, Long)                                               \
    /* the sales line and the windows it opens */                    \
    G(CODALMNEW, CStr<3>)                                            \
    G(CODALMENT, CStr<3>)                                            \
    G(CODALMREC, CStr<3>)                                            \
    G(PRECIO, Byte)                                                  \
    G(TIPOCLI, CStr<20>)                                             \
    G(INSERTAR, Byte)                                                \
    G(ESCAPAR, Byte)                                                 \
    G(PASOCLAVE, Byte)                                               \
    G(CANTIDADCOMPONENTES, Dec17_2)                                  \
    G(TOTPRODBC, Dec17_2)                                            \
    G(TOTSERVICIOBC, Dec17_2)                                        \
    G(MONTOIMPBC, Dec17_2)                                           \
    G(MONTOIMP2BC, Dec17_2)                                          \
    G(MONTOIMP3BC, Dec17_2)                                          \
    G(MONTODESCUENTOBC, Dec17_2)                                     \
    G(TOTFACBC, Dec17_2)                                             \
    G(PRECIOCOMPONENTES, Dec17_2)                                    \
    G(XPOS1, Long)                                                   \
    G(YPOS1, Long)                                                   \
    G(W1, Long)                                                      \
    G(H, Long)                                                       \
    G(ORIGENX1, Long)                                                \
    G(ORIGENY1, Long)                                                \
    G(MENSAJE, Str<80>)                                              \
    G(LINEA, Long)                                                   \
    /* where a document window's line form opens over its list */    \
    G(CHOICE, Long)                                                  \
    G(XPOS, Long)                                                    \
    G(YPOS, Long)                                                    \
    G(W, Long)                                                       \
    G(ORIGENX, Long)                                                 \
    G(ORIGENY, Long)                                                 \
    G(DIFERENCIAS, Dec17_2)                                          \
    G(RUTACONTAB, CStr<256>)                                         \
    G(RUTADATOSCONTAB, CStr<256>)                                    \
    G(OBS1, CStr<61>)                                                \
    G(OBS2, CStr<61>)                                                \
    G(OBS3, CStr<61>)                                                \
    G(OBS4, CStr<61>)                                                \
    G(OBS5, CStr<61>)                                                \
    G(OBS6, CStr<61>)                                                \
    G( OBS7, CStr<61>)                                               \
    G(OBS8, CStr<61>)                                                \
    G(OBS9, CStr<61>)                                                \
    G(OBS10, CStr<61>)                                               \
    G(LONOBS01, Long)                                                \
    G(LONOBS02, Long)                                                \
    G(LONOBS03, Long)                                                \
    G(LONOBS04, Long)                                                \
    G(LONOBS05, Long)                                                \
    G(LONOBS06, Long)                                                \
    G( LONOBS07, Long)                                               \
    G(LONOBS08, Long)                                                \
    G(LONOBS09, Long)                                                \
    G(LONOBS10, Long)                                                \
    G(OBSERVACION, Byte)                                             \
    G(USAOBSERVACOMPRAS, Byte)                                       \
    G(LLAMADADESDE, CStr<26>)                                        \
    G(REFCAJA, CStr<21>)                                             \
    G(FECCAJA, Long)                                                 \
    G(MONTOCAJA, Dec17_2)                                            \
    G(TIPOCAJA, Byte)                                                \
    G(CHETARCAJA, CStr<21>)                                          \
    G(BANCOCAJA, CStr<21>)                                           \
    G(TARCAJA, CStr<21>)                                             \
    G(EXIESTA, Dec17_2)                                              \
    G(PRECIODET, Dec17_2)                                            \
    G(TOTCONTADO, Dec17_2)                                           \
    G(TOTCREDITO, Dec17_2)                                           \
    G(TOTIMPUESTO, Dec17_2)                                          \
    G(TOTPAGADO, Dec17_2)                                            \
    G(TOTDESCUENTOS, Dec17_2)                                        \
    G(TOTDEVOLUCION, Dec17_2)                                        \
    G(TOTCOSTO, Dec17_2)                                             \
    G(TOTCOSTODEV, Dec17_2)                                          \
    G(PAGOCHEQUE, Byte)                                              \
    G(FECHACHE, Long)                                                \
    G(REFERENCIA, CStr<21>)                                          \
    G(BENEFICIARIO, CStr<61>)                                        \
    G(MONTOCHE, Dec17_2)                                             \
    G(CONCEPTOCH, CStr<121>)                                         \
    G(CONTROLCH, CStr<20>)                                           \
    G(ESTEBANCOCH, CStr<16>)                                         \
    /* report pick lists and prompts */                              \
    G(SELECCIONDEPOSITO, Byte)                                       \
    G(CODVENDES, CStr<16>)                                           \
    G(CODVENHAS, CStr<16>)                                           \
    G(FECHADESDE, Long)                                              \
    G(FECHAHASTA, Long)                                              \
    G(RESDET, Byte)                                                  \
    /* clinical history */                                           \
    G(ESTOYENCITAS, Byte)                                            \
    G(CODIGOCLIENTE, CStr<26>)                                       \
    G(NOMBREARCHIVO, CStr<kPathWidth>)                               \
    /* appointments */                                               \
    G(FECHACITA, Long)                                               \
    /* product master */                                             \
    G(CODPRODET, CStr<16>)                                           \
    G(CODPROCOPIA, CStr<16>)                                         \
    G(NUEVOCODIGOPRO, CStr<30>)                                      \
    G(CODCAT1, CStr<20>)                                             \
    /* batch processes */                                            \
    G(TIPOPRODUCTO, Byte)                                            \
    G(TIPDES, Byte)                                                  \
    G(TIPHAS, Byte)                                                  \
    G(NEWIMP, Dec5_2)                                                \
    /* sales lines: code or reference look-up, the line-form loop */ \
    G(BUSCACODREF, Byte)                                             \
    G(BUSCAR, CStr<2>)                                               \
    G(CODPRO, CStr<16>)                                              \
    G(NOMPRO, CStr<41>)
// clang-format on

// DCT: globals other than the physical names.
// clang-format off
#define CLINORA_DCT_GLOBALS(G)     \
    G(ESTACION, CStr<7>)           \
    G(USACAJA, Byte)               \
    G(CK, Long)                    \
    G(FECHAPROCESO, Long)          \
    G(FACTORCONVERSION, Dec15_4)   \
    G(MULTIPLICA_DIVIDE, CStr<2>)  \
    G( RECONVERSION, Byte)         \
    G(NOMBREMONEDA, CStr<20>)      \
    G(IDIMPUESTO2, CStr<9>)        \
    G(IDIMPUESTO3, CStr<9>)        \
    G(ACTIMP2, Byte)               \
    G(ACTIMP3, Byte)               \
    G(NOMCAT1, CStr<21>)           \
    G(NOMCAT2, CStr<21>)           \
    G(NOMCAT3, CStr<21>)           \
    G(CAT1, Byte)                  \
    G(NOMDETDIR1, CStr<20>)        \
    G(NOMDETDIR2, CStr<20>)        \
    G(NOMDETDIR3, CStr<20>)        \
    G(CODPRO, CStr<16>)            \
    G(CODORG, CStr<20>)            \
    G(CODIGO, CStr<16>)            \
    G(CODREEMPLAZO, CStr<16>)      \
    G(CODEQUIVALENCIA, CStr<16>)   \
    G(SIGNOMONEDA, CStr<16>)       \
    G(FACTORCAMBIO, Dec7_2)        \
    G(VERSION, CStr<8>)            \
    G(VERCIERREDIARIO, Byte)       \
    G(CAMBIAFECCIERRED, Byte)      \
    G(TIPOREGIMEN, Byte)           \
    G(COMPRAVENTA, Byte)           \
    G(FACXREGIMEN, Byte)           \
    G(NOMREGIMEN1, CStr<21>)       \
    G(NOMREGIMEN2, CStr<21>)       \
    G(USAOPERACIONES, Byte)        \
    G(OPERACOBLIGA, Byte)          \
    G(ACT_MSN, Byte)               \
    G(IDCAJERO, CStr<11>)          \
    G(TIPTRANCAJA, CStr<11>)       \
    G(NUMDOCCAJA, CStr<41>)        \
    G(CODIGOCAJA, CStr<16>)        \
    G(DESCRIP1CAJA, CStr<61>)      \
    G( OTRAPLAZA, Byte)            \
    G(NROCOLUMNAS, Long)           \
    G(ESSERIAL, Byte)              \
    G(PUERTOSERIAL, Byte)          \
    G(BAUDIOS, Byte)               \
    G(PARIDAD, Byte)               \
    G(BITSPARADA, Byte)            \
    G(BITSDATOS, Byte)             \
    G(BITSGAVETA, Byte)            \
    G(MODELOIMPFISCAL, Byte)       \
    G(ACTIVARORVEXBEACON, Byte)    \
    G(TOKENORVEXBEACON, CStr<41>)  \
    G(HOSTNOTIFY, CStr<101>)       \
    G(PUERTONOTIFY, Long)          \
    G(NRONOTIFY, Long)             \
    G(MEDIANOTIFY, CStr<21>)       \
    G(TITULONOTIFY, CStr<201>)     \
    G(CONTENIDONOTIFY, CStr<2049>) \
    /* clinical history */         \
    G(NROCITA, Long)               \
    G(NROHISTORIA, Long)           \
    G(DEPARTAMENTO, CStr<16>)      \
    G(GRUPOINV1, CStr<20>)         \
    G(GRUPOINV2, CStr<20>)         \
    G(GRUPOINV3, CStr<20>)         \
    G(GRUPOINV4, CStr<20>)         \
    G(GRUPOINV5, CStr<20>)         \
    G(GRUPOINV6, CStr<20>)         \
    G(GRUPOINV7, CStr<20>)         \
    G(GRUPOINV8, CStr<20>)         \
    G(GRUPOINV9, CStr<20>)         \
    G(GRUPOINV10, CStr<20>)
// clang-format on

// GLO: globals of the company parameters that the plain list above does not hold.
// clang-format off
#define CLINORA_GLO_COMPANY_GLOBALS(G) \
    G(MONEDA, CStr<11>)                \
    G(IMPVENTAS, Byte)                 \
    G(IMPCOMPRAS, Byte)                \
    G(IMPPOR, Dec5_2)                  \
    G(FPRECIO1, CStr<1000>)            \
    G(FPRECIO2, CStr<1000>)            \
    G(FPRECIO3, CStr<1000>)            \
    G(ACTPRECIO1, Byte)                \
    G(ACTPRECIO2, Byte)                \
    G(ACTPRECIO3, Byte)                \
    G(IDFISCAL, CStr<9>)               \
    G(IDFISCAL2, CStr<9>)              \
    G(FECCIERRE, Long)                 \
    G(DIASVEN, Byte)                   \
    G(USACAMPOSADD, Byte)              \
    G(NOMBRETABLAADIC, CStr<26>)       \
    G(NOMCAMPOTEXT1, CStr<16>)         \
    G(NOMCAMPOTEXT2, CStr<16>)         \
    G(NOMCAMPOTEXT3, CStr<16>)         \
    G(NOMCAMPOTEXT4, CStr<16>)         \
    G(NOMCAMPOTEXT5, CStr<16>)         \
    G(NOMCAMPOTEXT6, CStr<16>)         \
    G(NOMCAMPOFEC1, CStr<16>)          \
    G(NOMCAMPOFEC2, CStr<16>)          \
    G(NOMCAMPONUM1, CStr<16>)          \
    G(NOMCAMPONUM2, CStr<16>)          \
    G(VERCAMPOADTXT2, Byte)            \
    G(VERCAMPOADTXT3, Byte)            \
    G(VERCAMPOADTXT4, Byte)            \
    G(VERCAMPOADTXT5, Byte)            \
    G(VERCAMPOADTXT6, Byte)            \
    G(VERCAMPOADFEC1, Byte)            \
    G(VERCAMPOADFEC2, Byte)            \
    G(VERCAMPOADNUM1, Byte)            \
    G(VERCAMPOADNUM2, Byte)
// clang-format on

// GLO: options the frame copies from the logged-in user's record.
// clang-format off
#define CLINORA_GLO_USER_OPTION_GLOBALS(G) \
    G(CLIRAPPERCRED, Byte)                 \
    G(CLIRAPMTOCRED, Dec15_2)              \
    G(CLIRAPDIASCRED, Long)                \
    G(CLIRAPCODZONA, CStr<5>)              \
    G(CLIRAPTIPOCLIEN, CStr<26>)           \
    G(ESTADISENINFOPRODCOMP, Byte)         \
    G(USALECTORACODIGO, Byte)              \
    G(USALECTORACODIGOCOMP, Byte)          \
    G(ADVERTIRVENTAFACVENCIDAS, Byte)      \
    G(PERMITEFACCONVENCIDAS, Byte)         \
    G(DEFAULTZOOM, Long)
// clang-format on

// DCT: globals of the company parameters that the plain list above does not hold.
// clang-format off
#define CLINORA_DCT_COMPANY_GLOBALS(G) \
    G(USACONTABILIDAD, Byte)           \
    G(CAT2, Byte)                      \
    G(CAT3, Byte)                      \
    G(CAT4, Byte)                      \
    G(CAT5, Byte)                      \
    G(NOMCAT4, CStr<21>)               \
    G(NOMCAT5, CStr<21>)               \
    G(CONESPECIAL, Byte)               \
    G(PORRETIMP, Dec5_2)               \
    G(PORRETIMPCLI, Dec5_2)            \
    G(IMPPOR2, Dec5_2)                 \
    G(IMPPOR3, Dec5_2)                 \
    G(NROAUTOSER, Byte)                \
    G(MSN_VENTAS_MENOS_COSTO, Byte)    \
    G(MSN_VENTAS_MENOS_MINIMO, Byte)   \
    G(MSN_CHE_MONTO_MAX, Byte)         \
    G(MSN_CHE_MONTO, Dec17_2)          \
    G(MSN_RES_VENTAS, Byte)            \
    G(PREFIJO_MOVIL1, CStr<4>)         \
    G(PREFIJO_MOVIL2, CStr<4>)         \
    G(NUMERO_MOVIL1, CStr<11>)         \
    G(NUMERO_MOVIL2, CStr<11>)         \
    G(USUARIO_SMS_EMP, CStr<33>)       \
    G(CLAVE_SMS_EMP, CStr<33>)         \
    G(APLICAESTADPROD, Byte)           \
    G(FEC_PER_INI, Long)               \
    G(FEC_PER_FIN, Long)               \
    G(ACTIVARIVAREDUCIDO, Byte)        \
    G(BASEREDUCEIVA, Dec17_2)          \
    G(BASEREDUCEIVA2, Dec17_2)
// clang-format on

// The user's rights: each a DCT: global named as the users-file field it is
// copied from (shell's CopyUserRights). DCT:USACAJA and GLO:OBSERVACION are
// rights too, copied from fields of other names.
// clang-format off
#define CLINORA_USER_RIGHT_GLOBALS(G) \
    G(MUESTRATIPS, Byte)              \
    G(BUSQUEDAS, Byte)                \
    G(ACTPOS800600, Byte)             \
    G(MODIFPRECIOS, Byte)             \
    G(MODIFCOSTOS, Byte)              \
    G(MODIFEXIS, Byte)                \
    G( PRODEL, Byte)                  \
    G(VALNIVEL1, CStr<20>)            \
    G(VALNIVEL2, CStr<20>)            \
    G(VALNIVEL3, CStr<20>)            \
    G(TRANINVTRASLADOS, Byte)         \
    G(TRANINVCAR, Byte)               \
    G(TRANINVDES, Byte)               \
    G(TRANINVCAMBIOPVP, Byte)         \
    G(TRANINVIMPCARDES, Byte)         \
    G(DEVVENSINFAC, Byte)             \
    G(DEVVENMAS, Byte)                \
    G(ACTCLIENTE, Byte)               \
    G(VALCLIENTE, CStr<26>)           \
    G(ACTVENDEDOR, Byte)              \
    G(VALVENDEDOR, CStr<16>)          \
    G(INDICARVENDEDOR, Byte)          \
    G(ACTDEPOSITO, Byte)              \
    G(VALDEPOSITO, CStr<16>)          \
    G( ACTPRECIO, Byte)               \
    G(VALPRECIO, Byte)                \
    G(VERESTA, Byte)                  \
    G(VERPRODUCTO, Byte)              \
    G(REIMPRIMEULT, Byte)             \
    G(ACTDESCTOPAR, Byte)             \
    G(ALLPVP, Byte)                   \
    G(ACTDESCTOGLOBAL, Byte)          \
    G(ACTEXISTENCIAS, Byte)           \
    G( ACTCREDITO, Byte)              \
    G(VALDIASVENC, Byte)              \
    G(CANMAXITEM, Byte)               \
    G(ACTESPERA, Byte)                \
    G(ACTFACEXI, Byte)                \
    G(ACTIMPFAC, Byte)                \
    G(PRECIONE, Byte)                 \
    G(GIRFAC, Byte)                   \
    G(RAP_VENTAS, Byte)               \
    G( ADVEXISTENCIAS, Byte)          \
    G(MUESTRARESUMEN, Byte)           \
    G(VERPRECIOSCONIVA, Byte)         \
    G(CAMBIARPRECIO, Byte)            \
    G(ACTPVPIVA, Byte)                \
    G(VENTAMENOS, Byte)               \
    G( VENTAMENOSPVP, Byte)           \
    G(CAMBIARDEPOSITO, Byte)          \
    G(ACTAMPLIAR, Byte)               \
    G(MODIFFEC, Byte)                 \
    G(MAXMIN, Byte)                   \
    G(PREGUNTARTOTAL, Byte)           \
    G(ACTIVARTELEFONOS, Byte)         \
    G( NOMBRECAMPOSINO, CStr<20>)     \
    G(NOMBRECAMPO1, CStr<20>)         \
    G(NOMBRECAMPO2, CStr<20>)         \
    G(VENPORDET, Byte)                \
    G(ACCIONPRESUPUESTO, Byte)        \
    G(CREACLIENTE, Byte)              \
    G( CARGACLIRAP, Byte)             \
    G(ACC_TOTALCORTO_FAC, Byte)       \
    G(AJU_VENTAS, Byte)               \
    G(FACPRE, Byte)                   \
    G(FACPED, Byte)                   \
    G(FACESP, Byte)                   \
    G(FACNE, Byte)                    \
    G(FACFAC, Byte)                   \
    G(FACINFO, Byte)                  \
    G(FACPUT, Byte)                   \
    G(FACDEL, Byte)                   \
    G(FACADD, Byte)                   \
    G( PVPCARGACLIRAP, Byte)          \
    G(PORMAXDESPAR, Dec5_2)           \
    G(PORMAXDESGLO, Dec5_2)           \
    G(DEVCOMSINFAC, Byte)             \
    G(DEVCOMMAS, Byte)                \
    G(ACTPVPIVACOM, Byte)             \
    G( ACTDEPOSITOCOM, Byte)          \
    G(VALDEPOSITOCOM, CStr<16>)       \
    G(RAP_COMPRAS, Byte)              \
    G(AGREGARBAN, Byte)               \
    G(MODIFICARBAN, Byte)             \
    G(ELIMINARBAN, Byte)              \
    G(ANULARBAN, Byte)                \
    G(ACCCAJA, Byte)                  \
    G(ELIMINACAJA, Byte)              \
    G( GENERADEP, Byte)               \
    G(ACTMOVCAJA, Byte)               \
    G(ACTMOVCAJAFAC, Byte)            \
    G(ACTFACCXC, Byte)                \
    G( ACTNDCXC, Byte)                \
    G(ACTNCCXC, Byte)                 \
    G(ACTPAGCXC, Byte)                \
    G(ACTGIRCXC, Byte)                \
    G( ACTIMPCXC, Byte)               \
    G(VALCOBRADOR, CStr<16>)          \
    G(MODIFDESCXC, Byte)              \
    G(ACTADECXC, Byte)                \
    G( ACTFACCXP, Byte)               \
    G(ACTNDCXP, Byte)                 \
    G(ACTNCCXP, Byte)                 \
    G(ACTPAGCXP, Byte)                \
    G(ACTGIRCXP, Byte)                \
    G(ACTIMPCXP, Byte)                \
    G(MODIFDESCXP, Byte)              \
    G( ACTADECXP, Byte)               \
    G(ACC_SMS, Byte)                  \
    G( DETALLEINFO, Byte)             \
    G(ACCTWIND, Byte)
// clang-format on

// GLO: globals of the station's devices, read from the station settings file.
// clang-format off
#define CLINORA_GLO_STATION_GLOBALS(G) \
    G(RUTACOLOMBIA, CStr<125>)         \
    G(IMPFISCAL, Byte)                 \
    G(TERMICAFISCAL, Byte)             \
    G(IVAFISCAL, Str<5>)               \
    G(PUERTOFISCAL, Str<20>)           \
    G(GAVETA, Byte)                    \
    G(PUERTOGAVETA, Str<20>)           \
    G(VISOR, Byte)                     \
    G(PUERTOVISOR, Str<20>)
// clang-format on

// DCT: globals of the station settings file other than the formats and printers.
// clang-format off
#define CLINORA_DCT_STATION_GLOBALS(G) \
    G(SERVTO, Byte)                    \
    G(PAISLICENCIA, CStr<4>)           \
    G(STRINGAVETA, CStr<11>)           \
    G(VISORCOMAPUNTO, Byte)            \
    G(MSGVISORL1, CStr<40>)            \
    G(MSGVISORL2, CStr<40>)            \
    G(USANE, Byte)                     \
    G(AF1, CStr<16>)                   \
    G(AF2, CStr<16>)                   \
    G(AF3, CStr<16>)                   \
    G(AF4, CStr<16>)                   \
    G(AF5, CStr<16>)                   \
    G(AF6, CStr<16>)                   \
    G(AF7, CStr<16>)                   \
    G(AF8, CStr<16>)                   \
    G(AF9, CStr<16>)                   \
    G(AF10, CStr<16>)                  \
    G(AF11, CStr<16>)                  \
    G(AF12, CStr<16>)
// clang-format on

// Kinds of document with a format key: number, key, global, width. A format
// is the path of its definition, as long as the reports folder makes it.
// clang-format off
#define CLINORA_FORMAT_KINDS(F)                                           \
    F(1, "factura", FACTURA, kPathWidth)                                  \
    F(2, "factura2", FACTURA2, kPathWidth)                                \
    F(3, "ajustesinventario", AJUSTESINVENTARIO, kPathWidth)              \
    F(4, "cargosalinventario", CARGOSALINVENTARIO, kPathWidth)            \
    F(5, "compra", COMPRA, kPathWidth)                                    \
    F(6, "descargosdelinventario", DESCARGOSDELINVENTARIO, kPathWidth)    \
    F(7, "devolucioncompra", DEVOLUCIONCOMPRA, kPathWidth)                \
    F(8, "devolucionfactura", DEVOLUCIONFACTURA, kPathWidth)              \
    F(9, "notaentregaprecios", NOTAENTREGAPRECIOS, kPathWidth)            \
    F(10, "notaentrega", NOTAENTREGA, kPathWidth)                         \
    F(11, "notaentregacompra", NOTAENTREGACOMPRA, kPathWidth)             \
    F(12, "ordendecompra", ORDENDECOMPRA, kPathWidth)                     \
    F(13, "pedidosdecliente", PEDIDOSDECLIENTE, kPathWidth)               \
    F(14, "presupuesto", PRESUPUESTO, kPathWidth)                         \
    F(15, "trasladosentredepositos", TRASLADOSENTREDEPOSITOS, kPathWidth) \
    F(16, "edocuentacxc", EDOCUENTACXC, kPathWidth)                       \
    F(17, "edocuentacxp", EDOCUENTACXP, kPathWidth)                       \
    F(18, "giros", GIROS, kPathWidth)                                     \
    F(19, "nc", NC, kPathWidth)                                           \
    F(20, "nd", ND, kPathWidth)                                           \
    F(21, "recibonc", RECIBONC, kPathWidth)                               \
    F(22, "recibodecaja", RECIBODECAJA, kPathWidth)                       \
    F(23, "solicitud", SOLICITUD, kPathWidth)                             \
    F(26, "devolucionneventas", DEVOLUCIONNEVENTAS, kPathWidth)           \
    F(27, "devolucionnecompras", DEVOLUCIONNECOMPRAS, kPathWidth)         \
    F(28, "ndcxp", NDCXP, kPathWidth)                                     \
    F(29, "nefac", NEFAC, kPathWidth)                                     \
    F(33, "retfuentecom", RETFUENTECOM, kPathWidth)                       \
    F(34, "facturaespera", FACTURAESPERA, kPathWidth)                     \
    F(35, "propago", FORMATOPRGPAGOS, kPathWidth)                         \
    F(36, "procobro", FORMATOPRGCOBROS, kPathWidth)                       \
    F(37, "proretimp", FORMATORETIMP, kPathWidth)                         \
    F(38, "RptCierreD", RPTCIERREDIARIO, kPathWidth)
// clang-format on

// Kinds of document with printer keys: number, then key and global of the
// printer, the port, the copies and the paper.
// clang-format off
#define CLINORA_PRINTER_KINDS(P)                                                                                                                                                                                                                  \
    P(1, "impfactura", IMPFACTURA, "impfacPuerto", IMPFACPUERTO, "impfacCopia", IMPFACCOPIA, "impfacPapel", IMPFACPAPEL)                                                                                                                          \
    P(2, "impfactura2", IMPFACTURA2, "impfacPuerto2", IMPFACPUERTO2, "impfacCopia2", IMPFACCOPIA2, "impfacPapel2", IMPFACPAPEL2)                                                                                                                  \
    P(3, "impajustesinventario", IMPAJUSTESINVENTARIO, "impajustesinventarioPuerto", IMPAJUINVPUERTO, "impajustesinventarioCopia", IMPAJUINVCOPIA, "impajustesinventarioPapel", IMPAJUINVPAPEL)                                                   \
    P(4, "impcargosalinventario", IMPCARGOSINVENTARIO, "impcargosalinventarioPuerto", IMPCARINVPUERTO, "impcargosalinventarioCopia", IMPCARINVCOPIA, "impcargosalinventarioPapel", IMPCARINVPAPEL)                                                \
    P(5, "impcompra", IMPCOMPRA, "impcompraPuerto", IMPCOMPUERTO, "impcompraCopia", IMPCOMCOPIA, "impcompraPapel", IMPCOMPAPEL)                                                                                                                   \
    P(6, "impdescargosdelinventario", IMPDESCARGOSDELINVENTARIO, "impdescargosdelinventarioPuerto", IMPDESPUERTO, "impdescargosdelinventarioCopia", IMPDESCOPIA, "impdescargosdelinventarioPapel", IMPDESPAPEL)                                   \
    P(7, "impdevolucioncompra", IMPDEVOLUCIONCOMPRA, "impdevolucioncompraPuerto", IMPDEVCOMPUERTO, "impdevolucioncompraCopia", IMPDEVCOMCOPIA, "impdevolucioncompraPapel", IMPDEVCOMPAPEL)                                                        \
    P(8, "impdevolucionfactura", IMPDEVOLUCIONFACTURA, "impdevolucionfacturaPuerto", IMPDEVFACPUERTO, "impdevolucionfacturaCopia", IMPDEVFACCOPIA, "impdevolucionfacturaPapel", IMPDEVFACPAPEL)                                                   \
    P(9, "impnotaentregaprecios", IMPNOTAENTREGAPRECIOS, "impnotaentregapreciosPuerto", IMPNOTENTPRPUERTO, "impnotaentregapreciosCopia", IMPNOTENTPRCOPIA, "impnotaentregapreciosPapel", IMPNOTENTPRPAPEL)                                        \
    P(10, "impnotaentrega", IMPNOTAENTREGA, "impnotaentregaPuerto", IMPNOTENTPUERTO, "impnotaentregaCopia", IMPNOTENTCOPIA, "impnotaentregaPapel", IMPNOTENTPAPEL)                                                                                \
    P(11, "impnotaentregacompra", IMPNOTAENTREGACOMPRA, "impnotaentregacompraPuerto", IMPNOTENTCOMPUERTO, "impnotaentregacompraCopia", IMPNOTENTCOMCOPIA, "impnotaentregacompraPapel", IMPNOTENTCOMPAPEL)                                         \
    P(12, "impordendecompra", IMPORDENDECOMPRA, "impordendecompraPuerto", IMPORDCOMPUERTO, "impordendecompraCopia", IMPORDCOMCOPIA, "impordendecompraPapel", IMPORDCOMPAPEL)                                                                      \
    P(13, "imppedidosdecliente", IMPPEDIDOSDECLIENTE, "imppedidosdeclientePuerto", IMPPEDCLIPUERTO, "imppedidosdeclienteCopia", IMPPEDCLICOPIA, "imppedidosdeclientePapel", IMPPEDCLIPAPEL)                                                       \
    P(14, "imppresupuesto", IMPPRESUPUESTO, "imppresupuestoPuerto", IMPPRESPUERTO, "imppresupuestoCopia", IMPPRESCOPIA, "imppresupuestoPapel", IMPPRESPAPEL)                                                                                      \
    P(15, "imptrasladosentredepositos", IMPTRASLADOSENTREDEPOSITOS, "imptrasladosentredepositosPuerto", IMPTRADEPPUERTO, "imptrasladosentredepositosCopia", IMPTRADEPCOPIA, "imptrasladosentredepositosPapel", IMPTRADEPPAPEL)                    \
    P(16, "impedocuentacxc", IMPEDOCUENTACXC, "impedocuentacxcPuerto", IMPEDOCXCPUERTO, "impedocuentacxcCopia", IMPEDOCXCCOPIA, "impedocuentacxcPapel", IMPEDOCXCPAPEL)                                                                           \
    P(17, "impedocuentacxp", IMPEDOCUENTACXP, "impedocuentacxpPuerto", IMPEDOCXPPUERTO, "impedocuentacxpCopia", IMPEDOCXPCOPIA, "impedocuentacxpPapel", IMPEDOCXPPAPEL)                                                                           \
    P(18, "impgiros", IMPGIROS, "impgirosPuerto", IMPGIROSPUERTO, "impgirosCopia", IMPGIROSCOPIA, "impgirosPapel", IMPGIROSPAPEL)                                                                                                                 \
    P(19, "impnc", IMPNC, "impncPuerto", IMPNCPUERTO, "impncCopia", IMPNCCOPIA, "impncPapel", IMPNCPAPEL)                                                                                                                                         \
    P(20, "impnd", IMPND, "impndPuerto", IMPNDPUERTO, "impndCopia", IMPNDCOPIA, "impndPapel", IMPNDPAPEL)                                                                                                                                         \
    P(21, "imprecibonc", IMPRECIBONC, "impreciboncPuerto", IMPRECIBONCPUERTO, "impreciboncCopia", IMPRECIBONCCOPIA, "impreciboncPapel", IMPRECIBONCPAPEL)                                                                                         \
    P(22, "imprecibodecaja", IMPRECIBODECAJA, "imprecibodecajaPuerto", IMPRECIBODECAJAPUERTO, "imprecibodecajaCopia", IMPRECIBODECAJACOPIA, "imprecibodecajaPapel", IMPRECIBODECAJAPAPEL)                                                         \
    P(23, "impsolicitud", IMPSOLICITUD, "impsolicitudPuerto", IMPSOLICITUDPUERTO, "impsolicitudCopia", IMPSOLICITUDCOPIA, "impsolicitudPapel", IMPSOLICITUDPAPEL)                                                                                 \
    P(24, "impchequecobro", IMPCHEQUECOBRO, "impchequecobroPuerto", IMPCHEQUECOBROPUERTO, "impchequecobroCopia", IMPCHEQUECOBROCOPIA, "impchequecobroPapel", IMPCHEQUECOBROPAPEL)                                                                 \
    P(25, "impchequepago", IMPCHEQUEPAGO, "impchequepagoPuerto", IMPCHEQUEPAGOPUERTO, "impchequepagoCopia", IMPCHEQUEPAGOCOPIA, "impchequepagoPapel", IMPCHEQUEPAGOPAPEL)                                                                         \
    P(26, "impdevolucionneventas", IMPDEVOLUCIONNEVENTAS, "impdevolucionneventasPuerto", IMPDEVOLUCIONNEVENTASPUERTO, "impdevolucionneventasCopia", IMPDEVOLUCIONNEVENTASCOPIA, "impdevolucionneventasPapel", IMPDEVOLUCIONNEVENTASPAPEL)         \
    P(27, "impdevolucionnecompras", IMPDEVOLUCIONNECOMPRAS, "impdevolucionnecomprasPuerto", IMPDEVOLUCIONNECOMPRASPUERTO, "impdevolucionnecomprasCopia", IMPDEVOLUCIONNECOMPRASCOPIA, "impdevolucionnecomprasPapel", IMPDEVOLUCIONNECOMPRASPAPEL) \
    P(28, "IMPNDCXP", IMPNDCXP, "IMPNDCXPPuerto", IMPNDCXPPUERTO, "IMPNDCXPCopia", IMPNDCXPCOPIA, "IMPNDCXPPapel", IMPNDCXPPAPEL)                                                                                                                 \
    P(29, "impnefac", IMPNEFAC, "impnefacPuerto", IMPNEFACPUERTO, "impnefacCopia", IMPNEFACCOPIA, "impnefacPapel", IMPNEFACPAPEL)                                                                                                                 \
    P(30, "impcombandp", IMPCOMBANDP, "impcombandpPuerto", IMPCOMBANDPPUERTO, "impcombandpCopia", IMPCOMBANDPCOPIA, "impcombandpPapel", IMPCOMBANDPPAPEL)                                                                                         \
    P(31, "impcombannd", IMPCOMBANND, "impcombanndPuerto", IMPCOMBANNDPUERTO, "impcombanndCopia", IMPCOMBANNDCOPIA, "impcombanndPapel", IMPCOMBANNDPAPEL)                                                                                         \
    P(32, "impcombannc", IMPCOMBANNC, "impcombanncPuerto", IMPCOMBANNCPUERTO, "impcombanncCopia", IMPCOMBANNCCOPIA, "impcombanncPapel", IMPCOMBANNCPAPEL)                                                                                         \
    P(33, "impretfuentecom", IMPRETFUENTECOM, "impretfuentecomPuerto", IMPRETFUENTECOMPUERTO, "impretfuentecomCopia", IMPRETFUENTECOMCOPIA, "impretfuentecomPapel", IMPRETFUENTECOMPAPEL)                                                         \
    P(34, "impfacturaespera", IMPFACTURAESPERA, "impfacturaesperaPuerto", IMPFACTURAESPERAPUERTO, "impfacturaesperaCopia", IMPFACTURAESPERACOPIA, "impfacturaesperaPapel", IMPFACTURAESPERAPAPEL)                                                 \
    P(35, "imppropago", FORMATOPRGPAGOSIMPRESORA, "imppropagoPuerto", FORMATOPRGPAGOSPUERTO, "imppropagoCopia", FORMATOPRGPAGOSCOPIA, "imppropagoPapel", FORMATOPRGPAGOSPAPEL)                                                                    \
    P(36, "impprocobro", FORMATOPRGCOBROSIMPRESORA, "impprocobroPuerto", FORMATOPRGCOBROSPUERTO, "impprocobroCopia", FORMATOPRGCOBROSCOPIA, "impprocobroPapel", FORMATOPRGCOBROSPAPEL)                                                            \
    P(37, "impproretimp", FORMATORETIMPIMPRESORA, "impproretimpPuerto", FORMATORETIMPPUERTO, "impproretimpCopia", FORMATORETIMPCOPIA, "impproretimpPapel", FORMATORETIMPPAPEL)
// clang-format on

// Printing a stored document: what the document windows leave for the print
// formats (printmod) before they call them, and what the formats write back.
// clang-format off
#define CLINORA_GLO_PRINT_GLOBALS(G) \
    G(TIPO, CStr<20>)                \
    G(NUMFAC, Long)                  \
    G(FECHA, Long)                   \
    G(MONTO, Dec17_2)                \
    G(BANDERA, Byte)                 \
    G(CANCOPIAS, Byte)               \
    G(NOMSER, CStr<81>)              \
    G(DEPENTRADA, CStr<41>)          \
    G(DEPSALIDA, CStr<41>)           \
    G(NOMBRE, CStr<41>)              \
    G(DIRECC1, CStr<41>)             \
    G(DIRECC2, CStr<41>)             \
    G(NUMTEL, CStr<41>)              \
    G(NUMFISCAL, CStr<26>)           \
    G(NUMFISCAL2, CStr<26>)          \
    G(MONTOEFE, Dec17_2)             \
    G(NUMCHE, CStr<21>)              \
    G(CODBANCO, CStr<21>)            \
    G(MONTOTAR, Dec17_2)             \
    G(NUMTAR, CStr<21>)              \
    G(TOTALPAGO, Dec17_2)            \
    G(MONTOINSTRU1, Dec17_2)         \
    G(NUMINSTRU1, CStr<21>)          \
    G(CODBANINSTRU1, CStr<21>)       \
    G(CODTARINSTRU1, CStr<21>)       \
    G(MONTOINSTRU2, Dec17_2)         \
    G(NUMINSTRU2, CStr<21>)          \
    G(CODBANINSTRU2, CStr<21>)       \
    G(CODTARINSTRU2, CStr<21>)       \
    G(DESCRICOBPAG, CStr<41>)        \
    G(CODVENCOBPAG, CStr<16>)
// clang-format on
// clang-format off
#define CLINORA_DCT_PRINT_GLOBALS(G) \
    G(NROAUTORIZA, CStr<21>)         \
    G(FECHAAUTORIZA, Long)           \
    G(NROPTOEMISION, CStr<21>)       \
    G(CONTROLGIR, CStr<20>)          \
    G(DESCRIP1, CStr<61>)            \
    G(DESCRIP2, CStr<61>)
// clang-format on

#define CLINORA_FORMAT_MEMBER_(no, key, name, width) CStr<width> name;
// The port of the PDF device is the file's path: it holds any folder whole.
#define CLINORA_PRINTER_MEMBER_(no, k1, printer, k2, port, k3, copies, k4, paper) \
    CStr<125> printer;                                                            \
    CStr<kPathWidth> port;                                                        \
    CStr<125> copies;                                                             \
    CStr<125> paper;

// Turns one list entry into one member: G(COPIAS, Byte) becomes "Byte COPIAS{};". The braces
// matter for Byte and Long, which would otherwise start with leftover memory in a local copy of
// the struct; with them they start at 0. The type must be free of commas, because the preprocessor
// would take Dec<17, 2> for two arguments; that is why the lists use names such as Dec17_2.
#define CLINORA_GLOBAL_(name, type) type name{};

// The copies and the end are defined once, in globals.cpp: the tests save and
// give back the whole set, and each unit made its own copy of them.
struct GloGlobals {
    // Has to be asked for, since declaring the copy constructor below takes away the one the
    // compiler would supply. The members still start from the braces of the macro: empty texts,
    // zero numbers and blank Str values.
    GloGlobals() = default;
    // Copies each member in turn. Because copies are declared by hand, the struct gets no move
    // operations, and std::move on it makes a full copy of all the texts as well.
    GloGlobals(const GloGlobals&);
    // Overwrites all members in place, so references into GLO stay attached to the same members
    // and read the restored values. What was set between saving and giving back is lost. There is
    // no lock, so no other thread may use the globals meanwhile.
    GloGlobals& operator=(const GloGlobals&);
    // Has no work of its own beyond ending the members; declaring it here is what keeps its body
    // out of the units that include this header.
    ~GloGlobals();
    // The five lists land in one struct, so a name may appear in one of them only; a second use
    // does not compile. A name may still appear in both GLO and DCT, and these are separate
    // values: GLO.CODPRO and DCT.CODPRO do not follow each other. Their widths may differ too:
    // GLO.CODIGO holds 25 characters and DCT.CODIGO 15, so a copy from the first into the second
    // can be cut.
    CLINORA_GLO_GLOBALS(CLINORA_GLOBAL_)
    CLINORA_GLO_STATION_GLOBALS(CLINORA_GLOBAL_)
    CLINORA_GLO_COMPANY_GLOBALS(CLINORA_GLOBAL_)
    CLINORA_GLO_USER_OPTION_GLOBALS(CLINORA_GLOBAL_)
    CLINORA_GLO_PRINT_GLOBALS(CLINORA_GLOBAL_)
};

// Physical-name globals, one per physical file; an alias uses its base's.
// clang-format off
#define CLINORA_NAME_GLOBALS(N) \
    N(CPDOCUTM, 126)            \
    N(CPDOCVENTMP, 125)         \
    N(CPDOCVENTMPRES, 126)      \
    N(MENSAJESSMS, 126)         \
    N(DETMOVTM, 126)            \
    N(DETSERIALESTM, 126)       \
    N( GIROSTEMP, 126)          \
    N(RESOPERACION, 125)        \
    N(TMPDETSERIALES, 126)      \
    N(TMPSERIALES, 126)         \
    N(ULTDOCML, 126)            \
    N(TEMPLIBROVENTAS, 126)     \
    N(TEMPLIBROVENTAS1, 126)    \
    N(TEMPINVENTML, 251)        \
    N(TEMPINVENTARIO, 126)      \
    N( ONERECORD, 125)          \
    N(TEMPRECIPES, 125)         \
    N(TEMPCUESTIONARIO, 126)    \
    N(CIERREDIARIOTMP, 251)     \
    N(TPCOMVEN, 126)            \
    N(TEMPETQ, 126)             \
    N(PARAMEML, 126)            \
    N(SECUSUML, 126)            \
    N(SECUSUNOTIFY, 125)        \
    N(SECUSUBNOTIFY, 125)       \
    N( SECUSUDNOTIFY, 125)      \
    N(PROCLIML, 126)            \
    N(VENDEDORES, 126)          \
    N(TIPOSTAR, 126)            \
    N(ZONAS, 126)               \
    N(SERVIDORES, 125)          \
    N(TIPOSDEVOLUCION, 125)     \
    N(PFMENRPT, 125)            \
    N(CONCEPTOSRET, 125)        \
    N( TIPOSMONEDA, 126)        \
    N(FORMASENIAT, 125)         \
    N(TIPTRAN, 125)             \
    N(TIPOSCOMERCIO, 126)       \
    N(ENTIDADGEO1, 125)         \
    N(ENTIDADGEO2, 125)         \
    N(ENTIDADGEO3, 125)         \
    N( CPDOCUML, 126)           \
    N(DETMOVML, 126)            \
    N(DETSERIALES, 126)         \
    N(AMPLIADA, 126)            \
    N(OBSERVACIONES, 126)       \
    N(CPDOCUAUX, 126)           \
    N(PRODREEMPLAZOS, 251)      \
    N( PRODEQUIVALENCIAS, 251)  \
    N(INVENTML, 126)            \
    N(DEPARTML, 126)            \
    N(INVENTIM, 126)            \
    N(ALMACEN, 126)             \
    N(SERIALES, 126)            \
    N(PROPRO, 126)              \
    N(ATRIBUTOS, 126)           \
    N( TABHEADER, 126)          \
    N(TABDETALLE, 126)          \
    N(ATRIBUTOSXPRODUCTO, 126)  \
    N(GRUPOS, 126)              \
    N(LINEAS, 126)              \
    N(CENTROSCOSTO, 126)        \
    N(BANCOS, 126)              \
    N( SALDOBANCOS, 126)        \
    N(MOVBANCO, 126)            \
    N(CONBANCO, 126)            \
    N(BENEFICIARIOS, 125)       \
    N(CUENTAS, 126)             \
    N(HISNOTAS, 125)            \
    N(HISPRO, 125)              \
    N(HISPROCLI, 125)           \
    N(HISRESUMEN, 125)          \
    N(CAJAH, 125)               \
    N(CAJAM, 125)               \
    N( TMPCAJAM, 125)           \
    N(TIPOSIMPRESORA, 126)      \
    N(CONFIGFISCAL, 126)        \
    N(HCMPARENTESCOS, 126)      \
    N(HCMFACTORES, 126)         \
    N(HCMCABECERAPLAN, 126)     \
    N( HCMDETALLEPLAN, 126)     \
    N(HCMRANGOPLAN, 126)        \
    N(HCMEDADESPLAN, 126)       \
    N(HCMCONTRATOS, 126)        \
    N(HCMCONTRATOSAF, 126)      \
    N( HCMCONTRATOSCO, 126)     \
    N(HCMATENCIONES, 126)       \
    N(HCMCPRESUPUESTOS, 126)    \
    N(PFMENRPTMEDIPRE, 126)     \
    N( HCMDIRECTORIO, 126)      \
    N(HCMDIAGNOSTICOS, 126)     \
    N(CALENDARIO, 126)          \
    N(CITAS, 126)               \
    N(SERHISTORIAS, 126)        \
    N(CAJEROS, 126)             \
    N( PFMENRPTMEDISER, 126)    \
    N(SERESPECIALIDAD, 125)     \
    N(SERBANAMNESIS, 125)       \
    N(SERBCLINICO, 125)         \
    N( INVENTMLIN, 125)         \
    N(SERBLABORATORIOS, 125)    \
    N(SERBPRINCIPIOACT, 125)    \
    N(SERBFARMACOLOGICO, 125)   \
    N(SERBMEDICAMENTOS, 125)    \
    N( SERBHTABLA, 125)         \
    N(SERBDTABLA, 125)          \
    N(SERMMEDICAMENTOS, 125)    \
    N(SERHHISTORIA, 125)        \
    N(SERHANAMNESIS, 125)       \
    N( SERHCLINICO, 125)        \
    N(SERHAUDIO, 125)           \
    N(SERHRECIPES, 125)         \
    N(SERHRECIPESD, 125)        \
    N(SERBAREMOSA, 125)         \
    N( SERBAREMOSB, 125)        \
    N(SERBAREMOSC, 125)         \
    N(SERBNIVEL1, 125)          \
    N(SERBNIVEL2, 125)          \
    N(SERBNIVEL3, 125)          \
    N( CLASES, 126)             \
    N(PROCLIMLCLASES, 126)      \
    N(GYMHCLASES, 126)          \
    N(GYMDCLASES, 126)          \
    N( CIERREDIARIO, 251)       \
    N(OPERACIONES, 251)         \
    N(MOVPROD, 126)             \
    N(CLIENTESAMPLIADA, 251)    \
    N( VARAGENDA, 126)          \
    N(VARDIRECTORIO, 126)       \
    N(VEHMARCAS, 125)           \
    N(VEHVERSION, 125)          \
    N( VEHICULOS, 125)          \
    N(VEHODCH, 125)             \
    N(VEHODCD, 125)             \
    N(ATRIBUTOSTMP, 126)        \
    N( ACDCURSOS, 126)          \
    N(ACDDURACIONES, 126)       \
    N(ACDMATERIAS, 126)         \
    N( ACDSECCIONESD1, 126)     \
    N(ACDSECCIONESD2, 126)      \
    N(ACDSECCIONESD21, 126)     \
    N(ACDSECCIONESH, 126)       \
    N(TEMPCOBERTURAS, 126)
// clang-format on

// A physical name is a path: it holds the folder whole, whatever its width.
#define CLINORA_NAME_MEMBER_(name, width) CStr<kPathWidth> name;

// One row of the document-format queue DCT:COLAFORMATOS: which printer a
// format prints on. The shell fills the queue from the station settings;
// the print formats look their format up in it.
struct FormatRow {
    // The key by which a row is looked up. It is as wide as the format globals of DctGlobals, so a
    // format's path is not cut on its way into the queue.
    CStr<kPathWidth> FORMATO;  // relative to the reports folder, never blank
    // Up to 124 characters, like the printer globals that CLINORA_PRINTER_MEMBER_ makes, so a
    // printer name passes between the two unchanged.
    CStr<125> IMPRESORA;       // blank: the current printer
    // Wider than the other printer settings because it may hold a whole path; the port globals
    // have the same width.
    CStr<kPathWidth> PUERTO;   // a PDF file's path for the PDF device
    // The number of copies is kept as text, like its global, so code that counts with it has to
    // convert it and decide what a blank means.
    CStr<125> COPIA;
    // Text of the same width as the paper globals, copied without a cut.
    CStr<125> PAPEL;
};

// Gathers more kinds of member than GloGlobals: plain globals, user rights, document formats,
// printers, the format queue and the physical names of the files.
struct DctGlobals {  // copied and ended in globals.cpp, as GloGlobals
    // Leaves the texts empty and the numbers zero, so a right that was never copied from a user
    // reads as 0.
    DctGlobals() = default;
    // The queue of formats is copied by rt::Queue's own copy, the other members by theirs. As in
    // GloGlobals there is no move, so handing the struct over by value costs a full copy.
    DctGlobals(const DctGlobals&);
    // Replaces everything at once, the format queue, the user's rights and the physical names
    // included. Saving and giving back the struct therefore also returns the names the record
    // files are declared with.
    DctGlobals& operator=(const DctGlobals&);
    // Defined out of line like the copies; the queue and the texts end themselves.
    ~DctGlobals();
    // The number in a row only ties the two lists of document kinds together and makes no member.
    // One printer row makes four members: row 1 gives IMPFACTURA, IMPFACPUERTO, IMPFACCOPIA and
    // IMPFACPAPEL. The lists do not match one to one: kinds 24, 25, 30, 31 and 32 have a printer
    // but no format, and kind 38 has a format but no printer, so code that joins them by number
    // must allow for a missing side.
    CLINORA_DCT_GLOBALS(CLINORA_GLOBAL_)
    CLINORA_DCT_COMPANY_GLOBALS(CLINORA_GLOBAL_)
    CLINORA_USER_RIGHT_GLOBALS(CLINORA_GLOBAL_)
    CLINORA_DCT_STATION_GLOBALS(CLINORA_GLOBAL_)
    CLINORA_DCT_PRINT_GLOBALS(CLINORA_GLOBAL_)
    CLINORA_FORMAT_KINDS(CLINORA_FORMAT_MEMBER_)
    CLINORA_PRINTER_KINDS(CLINORA_PRINTER_MEMBER_)
    rt::Queue<FormatRow> COLAFORMATOS;
    // The second number of an entry is dropped in this expansion: N(TEMPETQ, 126) becomes
    // "CStr<kPathWidth> TEMPETQ;" and holds up to 4095 characters. The record files pass these
    // members to d.name(), and the two names need not agree: TEMPGIROS uses GIROSTEMP, TEMPRESOP
    // uses RESOPERACION and TEMPVENCIDOS uses CPDOCVENTMP. Removing or renaming an entry breaks
    // the file that reads it, so search for the member and not for the file's label.
    CLINORA_NAME_GLOBALS(CLINORA_NAME_MEMBER_)
    CStr<kPathWidth> MENSAJESNOTIFY;  // the notifications' outbox, beside the text messages'
};

// The one object behind GLO; it is defined in globals.cpp, and including this header creates no
// second one.
extern GloGlobals GLO;
// Its members share the struct with rights, formats and file names, so write DCT.TEMPETQ for the
// physical name; plain TEMPETQ is the declared file.
extern DctGlobals DCT;
// Two separate places with nothing to keep them alike. Unlike the request codes they belong to the
// process, so a value saved by one thread replaces the value the others see.
extern GroupPos GRUPOPOS, GRUPOPOS1;

// Per-thread codes of the window procedures (1 insert, 2 change, 3 delete,
// 4 select, 6 view; 1 completed, 2 cancelled): the window layer's own, so a
// procedure and the window it opens read one value.
using ui::GlobalRequest;
using ui::GlobalResponse;
// Each thread has its own copy, which starts at 0. A value set before a new thread starts is not
// passed on to it; it has to be handed over and set again inside that thread. The definition in
// globals.cpp must be thread_local as well, or the two do not match.
extern thread_local std::int32_t VCRRequest;

// A plain enum, so its names stand directly in clinora::core and turn into numbers by themselves,
// which lets them be compared with an integer code. 0 is none of the values, so a code that was
// never set matches no request.
enum RequestCode : std::uint8_t {
    InsertRecord = 1,
    ChangeRecord = 2,
    DeleteRecord = 3,
    SelectRecord = 4,
    // The value has to be written out: 5 is left free, and without "= 6" the compiler would number
    // this entry 5.
    ViewRecord = 6
};
// The values overlap those of RequestCode: 1 is both RequestCompleted and InsertRecord, 2 is both
// RequestCancelled and ChangeRecord. As both enums turn into plain numbers, testing a request code
// against a response name can compile and give a wrong match. Here too 0 is neither value, so a
// response that was never set is not the same as a cancelled one.
enum ResponseCode : std::uint8_t { RequestCompleted = 1, RequestCancelled = 2 };

}  // namespace clinora::core
