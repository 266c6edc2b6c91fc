/*
 * Turns each exported C call into a run of its document body and keeps exceptions from crossing
 * the C boundary. An export hands run its body, its own failure reply and the name of the act; run
 * works on one session shared by the whole process and keeps the reply text there. The UTF-8
 * functions pass through the same exports and differ only in character set.
 */
#include "fiscal/fiscalbridge.h"

#include "fiscal/bridge.hpp"
#include "fiscal/client.hpp"
#include "fiscal/station.hpp"

namespace clinora::fiscal {
namespace {

BridgeSession& session() {
    static BridgeSession s;
    return s;
}

using Body = std::string (*)(Bridge&, std::string_view);

const char* run(const char* request, Body body, const char* failed, const char* act) {
    BridgeSession& s = session();
    CallSeams io;
    Bridge b(io.io(), s);
    try {
        s.replyText = body(b, request ? std::string_view(request) : std::string_view());
    } catch (...) {
        // Nothing may escape into the caller; an open printer is closed first.
        if (b.opened()) b.ClosePrinter();
        s.replyText = failed;
    }
    // Caught apart from the body, so an error in this last step cannot turn the reply of a printed
    // document into a failure.
    try {
        io.finish(s.model, act, s.replyText);
    } catch (...) {}
    return s.replyText.c_str();
}

std::string viaAnsi(const char* (*entry)(const char*), std::string_view utf8) {
    // The converted request is a temporary that lives until this expression ends, and the reply is
    // copied before another call can overwrite it.
    return fromCp1252(entry(toCp1252(utf8).c_str()));
}

}  // namespace

std::string ImprimirFactura(std::string_view r) { return viaAnsi(_IfImprimirFactura, r); }
std::string ImprimirDocNoFiscal(std::string_view r) { return viaAnsi(_IfImprimirDocNoFiscal, r); }
std::string ReportesFiscales(std::string_view r) { return viaAnsi(_IfReportesFiscales, r); }
std::string StatusFiscal(std::string_view r) { return viaAnsi(_IfStatusFiscal, r); }
std::string AbrirGaveta(std::string_view r) { return viaAnsi(_IfAbrirGaveta, r); }

}  // namespace clinora::fiscal

using namespace clinora::fiscal;

extern "C" {

const char* _IfImprimirFactura(const char* request) {
    return run(request, invoiceExport, "0|00000000|00000000", "factura");
}
const char* _IfImprimirDocNoFiscal(const char* request) {
    return run(request, nonFiscalExport, "0", "documento no fiscal");
}
const char* _IfReportesFiscales(const char* request) { return run(request, reportsExport, "0||", "reporte"); }
const char* _IfStatusFiscal(const char* request) { return run(request, statusExport, "0|00000000|", "estado"); }
const char* _IfAbrirGaveta(const char* request) { return run(request, drawerExport, "0", "gaveta"); }
}
