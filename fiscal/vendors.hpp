#pragma once
// The vendor libraries of the printer families, one interface each, with the
// calls the bridge makes. Texts in are cp1252 byte strings (a view carries its
// length, so texts holding NUL bytes pass whole); buffers out are spans the
// library writes a zero-terminated text into.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace clinora::fiscal {

using Buffer = std::span<char>;

// fpctrl.dll (model 0) and tfhkaif.dll (the other command-library models).
class CommandLibraryApi {
public:
    virtual ~CommandLibraryApi() = default;
    virtual int OpenFpctrl(std::string_view portName) = 0;
    virtual int CloseFpctrl() = 0;
    virtual int SendCmd(int& status, int& error, std::string_view command) = 0;
    virtual int UploadReportCmd(int& status, int& error, std::string_view command, std::string_view fileName) = 0;
    virtual int UploadStatusCmd(int& status, int& error, std::string_view command, std::string_view fileName) = 0;
};

// BEMAFI32.DLL (models 4, 5): every call answers 1 on success.
class BemafiApi {
public:
    virtual ~BemafiApi() = default;
    virtual int Bematech_FI_AnulaCupon() = 0;
    virtual int Bematech_FI_RetornoImpresora(int& ack, int& st1, int& st2) = 0;
    virtual int Bematech_FI_NumeroComprobanteFiscal(Buffer buffer) = 0;
    virtual int Bematech_FI_ContadorNotaDeCredito(Buffer buffer) = 0;
    virtual int Bematech_FI_NumeroSerie(Buffer buffer) = 0;
    virtual int Bematech_FI_LecturaX() = 0;
    // Both texts may be null (the bridge passes null for "now").
    virtual int Bematech_FI_ReduccionZ(const char* date, const char* time) = 0;
    virtual int Bematech_FI_NumeroReducciones(Buffer text) = 0;
    virtual int Bematech_FI_AccionaGaveta() = 0;
    virtual int Bematech_FI_InformeGerencial(std::string_view text) = 0;
    virtual int Bematech_FI_CierraInformeGerencial() = 0;
    virtual int Bematech_FI_ImpresionCintaDetalle(std::string_view kind, std::string_view from, std::string_view to,
                                                  std::string_view user) = 0;
    virtual int Bematech_FI_AbreComprobanteDeVentaEx(std::string_view id, std::string_view name,
                                                     std::string_view address) = 0;
    virtual int Bematech_FI_AbreNotaDeCredito(std::string_view name, std::string_view machine, std::string_view id,
                                              std::string_view day, std::string_view month, std::string_view year,
                                              std::string_view hour, std::string_view minute, std::string_view second,
                                              std::string_view invoice) = 0;
    virtual int Bematech_FI_VendeArticulo(std::string_view code, std::string_view description, std::string_view tax,
                                          std::string_view quantityKind, std::string_view quantity, int priceDecimals,
                                          std::string_view price, std::string_view discountKind,
                                          std::string_view discount) = 0;
    virtual int Bematech_FI_DevolucionArticulo(std::string_view code, std::string_view description,
                                               std::string_view tax, std::string_view quantityKind,
                                               std::string_view quantity, int priceDecimals, std::string_view price,
                                               std::string_view discountKind, std::string_view discount) = 0;
    virtual int Bematech_FI_ExtenderDescripcionArticulo(std::string_view text) = 0;
    virtual int Bematech_FI_IniciaCierreCupon(std::string_view kind, std::string_view mode,
                                              std::string_view amount) = 0;
    virtual int Bematech_FI_EfectuaFormaPago(std::string_view name, std::string_view amount) = 0;
    virtual int Bematech_FI_FinalizarCierreCupon(std::string_view message) = 0;
    virtual int Bematech_FI_NumeroCupon(Buffer buffer) = 0;
};

// mscifw32.dll (model 9): 16-bit handles and statuses.
class MscifwApi {
public:
    virtual ~MscifwApi() = default;
    virtual std::int16_t msc_openport(std::string_view portName) = 0;
    virtual std::int16_t msc_closeport(std::int16_t handle) = 0;
    virtual std::int16_t msc_imprime(int command, std::string_view t1, std::string_view t2, std::string_view t3,
                                     std::string_view t4, std::string_view t5, std::int16_t handle, int a, int b,
                                     Buffer buffer) = 0;
};

// WINFIS32.DLL (models 10, 14).
class WinfisApi {
public:
    virtual ~WinfisApi() = default;
    virtual int VersionDLLFiscal() = 0;
    virtual int SetModoEpson(int on) = 0;
    virtual int OpenComFiscal(int port, int mode) = 0;
    virtual int CloseComFiscal(int handle) = 0;
    virtual int MandaPaqueteFiscal(int handle, std::string_view command) = 0;
    virtual int UltimaRespuesta(int handle, Buffer buffer) = 0;
};

// vmax2dll.dll (models 12, 13): 0 is success.
class Vmax2Api {
public:
    virtual ~Vmax2Api() = default;
    virtual int AbrirPuerto(std::uint16_t port, int baud) = 0;
    virtual int CerrarPuerto() = 0;
    virtual int ObtenerDatosSerializacion(Buffer buffer) = 0;
    virtual int InformacionJornadaFiscal(Buffer buffer) = 0;
    virtual int ReporteX() = 0;
    virtual int ReporteZ(Buffer buffer) = 0;
    virtual int AbrirCajonDinero(int drawer) = 0;
    virtual int AbrirCNF() = 0;
    virtual int LineaCNF(std::string_view text) = 0;
    virtual int CerrarCNF(Buffer buffer) = 0;
    virtual int AbrirCF(std::int16_t kind, std::string_view a, std::string_view b, std::string_view name,
                        std::string_view id, int c, int invoice, std::string_view date, std::string_view machine, int d,
                        Buffer buffer) = 0;
    virtual int ComentarioCF(std::string_view text) = 0;
    virtual int ItemCF(std::int16_t kind, std::string_view head, std::string_view code, int quantity,
                       std::string_view unit, int price, std::uint8_t taxClass, Buffer buffer) = 0;
    virtual int SubtotalCF(int print, Buffer buffer) = 0;
    virtual int DescuentoCF(int kind, std::string_view text, int amount, Buffer buffer) = 0;
    virtual int PagoCF(int kind, int code, std::string_view name, int amount, Buffer buffer) = 0;
    virtual int CerrarCF(Buffer buffer) = 0;
};

// dllFiscalUSER.dll (models 18, 19): byte results.
class FiscalUserApi {
public:
    virtual ~FiscalUserApi() = default;
    virtual std::uint8_t WOpenPort(std::string_view portName, int baud) = 0;
    virtual std::uint8_t WClosePort() = 0;
    virtual std::uint8_t readCont(Buffer buffer) = 0;
    virtual std::uint8_t printX(Buffer buffer) = 0;
    virtual std::uint8_t zeta(Buffer buffer) = 0;
    virtual std::uint8_t openCD() = 0;
    virtual std::uint8_t openDctoNoFiscal(Buffer buffer) = 0;
    virtual std::uint8_t printTextNoFiscal(std::string_view text) = 0;
    virtual std::uint8_t closeDctoNoFiscal() = 0;
    virtual std::uint8_t openDctoFiscal(std::string_view text, Buffer buffer) = 0;
    virtual std::uint8_t item(std::string_view text, Buffer buffer) = 0;
    virtual std::uint8_t pago(std::u16string_view text, Buffer buffer) = 0;
    virtual std::uint8_t closeDcto(Buffer buffer) = 0;
};

// vmaxfpi.dll (models 21 to 28): messages assembled field by field.
class VmaxfpiApi {
public:
    virtual ~VmaxfpiApi() = default;
    virtual int OpenSerialPort(int port, int baud) = 0;
    virtual int CloseSerialPort() = 0;
    virtual int PurgeMessage() = 0;
    virtual int AddMessageField(std::string_view bytes) = 0;
    virtual int SendSerialMessage() = 0;
    virtual int GetCommunicationState() = 0;  // 2 while the exchange runs
    virtual int GetLastCommError() = 0;
    virtual int GetMessageField(Buffer buffer, int& length, int field) = 0;
};

struct Vendors {
    CommandLibraryApi* fpctrl = nullptr;
    CommandLibraryApi* tfhkaif = nullptr;
    BemafiApi* bemafi = nullptr;
    MscifwApi* mscifw = nullptr;
    WinfisApi* winfis = nullptr;
    Vmax2Api* vmax2 = nullptr;
    FiscalUserApi* fiscalUser = nullptr;
    VmaxfpiApi* vmaxfpi = nullptr;
};

}  // namespace clinora::fiscal
