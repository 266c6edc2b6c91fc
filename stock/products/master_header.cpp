// The product master form's header: code, descriptions, package and origin.
#include "stock/products/master_header.hpp"

#include <cstdio>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "stock/products/product_store.hpp"

namespace clinora::stock::master {

using core::DCT;
using core::GLO;
using core::INV;
using rt::clipped;

void Header::declareNames(int general) {
    ui::Window& w = screen_.window();
    w.prompt("?Prompt:CODPRO", "Código:", general);
    code_ = screen_.field(general, "CODPRO", "@s15");
    w.ref(code_).requiredMark();
    w.string("?LOC:NUMAUTO", general).use(numauto_);
    for (int i = 1; i <= 3; ++i) {
        w.prompt("?Prompt:DESCRIP" + std::to_string(i), "Descripción " + std::to_string(i) + ":", general);
        descrip_[i - 1] = screen_.field(general, "DESCRIP" + std::to_string(i), "@s60");
    }
    w.ref(descrip_[0]).requiredMark();
    w.prompt("?Prompt:CODREF", "Referencia:", general);
    reference_ = screen_.field(general, "CODREF", "@s25");
}

void Header::declareDosage(int general, std::string& dosage) {
    screen_.window().prompt("?Prompt:Dosificacion", "Dosificación:", general);
    screen_.window().text("?LOC:INDICACIONES", general).use(dosage, 255);
}

void Header::declarePackage(int general, bool walked) {
    ui::Window& w = screen_.window();
    w.prompt("?Prompt:UNIDAD", "Unidad Empaque:", general);
    unit_ = screen_.field(general, "UNIDAD", "@s3");
    w.prompt("?Prompt:CANTEMPAQUE", "Cantidad", general);
    const int pack = screen_.field(general, "CANTEMPAQUE", "@n11.2");
    if (walked) pack_ = pack;
}

void Header::declareOrigin(int parent) {
    using F = core::INVENTML_Record::F;
    ui::Window& w = screen_.window();
    origin_ = w.option("?INV:TIPPRO", "Tipo Producto:", parent).use(ui::bindField(INV, F::TIPPRO)).id();
    originRadios_[0] = w.radio("?INV:TIPPRO:Radio1", "Nacional", origin_).value("0").id();
    originRadios_[1] = w.radio("?INV:TIPPRO:Radio2", "Importado", origin_).value("1").id();
}

bool Header::automatic() const { return !service_ ? GLO.CODPROAU == 1 : DCT.NROAUTOSER == 1; }

void Header::showAutomatic() {
    screen_.window().disable(code_);
    numauto_ = "Asignación Automática del Código";
}

void Header::previewCode() {
    if (!service_) {
        INV.CODPRO = nextProductCode(INV.CODIGO.get());
        return;
    }
    // The number shown is the last one handed out; the save takes the next.
    const std::string next = nextServiceCode();
    if (next.empty()) {
        INV.CODPRO = "";
        return;
    }
    char buf[24];
    std::snprintf(buf, sizeof buf, "%06ld", std::stol(next) - 1);
    INV.CODPRO = std::string(buf);
}

const char* Header::takenCode() {
    const std::string code = INV.CODPRO.get();
    if (rt::clip(code).empty()) return nullptr;
    core::INVALIAS.access().Open();
    core::AIN.clear();
    core::AIN.CODPRO = code;
    if (core::INVALIAS.file().get(core::AIN.KEYINV01) != 0) return nullptr;
    return core::AIN.TIPINV == 0 ? "El producto ya existe en el inventario. "
                                 : "El código indicado ya existe en servicios. ";
}

bool Header::takenInDepartment() {
    if (rt::clip(INV.CODPRO.get()).empty()) return false;
    core::INVALIAS.access().Open();
    core::AIN.clear();
    core::AIN.CODIGO = INV.CODIGO.get();
    core::AIN.CODPRO = INV.CODPRO.get();
    return core::INVALIAS.file().get(core::AIN.KEYINV03) == 0;
}

std::string Header::sameDescription() {
    const std::string own = clipped(INV.CODPRO.get());
    const std::string wanted = rt::upper(rt::clip(INV.DESCRIP1.get()));
    if (wanted.empty()) return {};
    core::INVALIAS.access().Open();
    core::AIN.clear();
    core::AIN.DESCRIP1 = INV.DESCRIP1.get();
    core::INVALIAS.file().setKeyFrom(core::AIN.KEYINV02);
    while (core::INVALIAS.file().next() == 0 && rt::upper(rt::clip(core::AIN.DESCRIP1.get())) == wanted)
        // The product being changed is not a duplicate of itself.
        if (clipped(core::AIN.CODPRO.get()) != own) return clipped(core::AIN.CODPRO.get());
    return {};
}

}  // namespace clinora::stock::master
