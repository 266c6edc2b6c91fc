// The frame of _IfImprimirFactura: configuration, opening and the reply.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "rig.hpp"

using namespace fiscaltest;

namespace {

std::string invoice(int model, const std::string& number) {
    return Rig::request(model, 58) + "\r16|8|0|0|" + number + "\r1|0|V-1|Cliente\r";
}

}  // namespace

TEST(FiscalInvoiceFrame, ModelsWithoutPrinterAnswerNotPrinted) {
    for (int model : {15, 29, 34, -7, -1}) {
        Rig rig;
        // Never "printed" with the number moved on: no document exists.
        EXPECT_EQ(std::string(_IfImprimirFactura(invoice(model, "1234").c_str())), "0|1234|00000000") << model;
        EXPECT_TRUE(rig.writes().empty()) << model;
    }
}

TEST(FiscalInvoiceFrame, PrinterThatDoesNotOpen) {
    Rig rig;
    rig.printers.fail("OpenFpctrl", 0, -1);
    EXPECT_EQ(std::string(_IfImprimirFactura(invoice(6, "00001234").c_str())), "0|00001234|00000000");
    EXPECT_EQ(std::string(_IfImprimirFactura(invoice(6, "").c_str())), "0|00000000|00000000");
    EXPECT_EQ(rig.log().size(), 2u);  // two openings, nothing else
}

TEST(FiscalInvoiceFrame, ReadsTheConfigurationFromLineZeroOnly) {
    Rig rig;
    // Field 9 of the whole text would be in line 2; line 0 has no model, so -1.
    const std::string r = "40|0|||||S\r16|8|0|0|55\r1|2|3|4|5|6|7|8|2|10\r";
    EXPECT_EQ(std::string(_IfImprimirFactura(r.c_str())), "0|55|00000000");
    EXPECT_EQ(rig.log(), (std::vector<std::string>{"open COM1", "close"}));
}

TEST(FiscalInvoiceFrame, ExportsCarryTheirPlainNames) {
    const auto lib =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "libfiscalbridge.so";
    void* handle = ::dlopen(lib.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) handle = ::dlopen(lib.c_str(), RTLD_NOW);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    for (const char* name :
         {"_IfImprimirFactura", "_IfImprimirDocNoFiscal", "_IfReportesFiscales", "_IfStatusFiscal", "_IfAbrirGaveta"})
        EXPECT_NE(::dlsym(handle, name), nullptr) << name;
    ::dlclose(handle);
}

TEST(FiscalInvoiceFrame, CommandLibraryWritesThePrinterTotalForTheClosing) {
    Rig rig;
    rig.printers.printer.documentTotalCents = 12050;
    int status = 0, error = 0;
    ASSERT_EQ(rig.printers.vendors().tfhkaif->UploadStatusCmd(status, error, "S2", "IFSTATUS2.TXT"), 1);
    EXPECT_EQ(error, 0);
    const std::string text = rig.readFile("IFSTATUS2.TXT");
    EXPECT_EQ(text.substr(51, 13), "0000000012050");  // characters 52 to 64
}
