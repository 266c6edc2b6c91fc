// The phone-line data of a sales line.
#include "sales/lines/phone_line.hpp"

#include <array>
#include <string>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using rt::clipped;

// The captions are read from DCT: here and not again, so the names must be loaded before the
// window is declared. A name that is blank falls back to the fixed text, such as "Campo 1".
void PhoneLineData::declare(ui::Window& w) {
    using DF = DETMOVML_Record::F;
    w_ = &w;
    auto caption = [](const std::string& name, const char* none) {
        return clipped(name).empty() ? std::string(none) : clipped(name);
    };
    lineSale_ = w.check("?DET:CONLINEA", caption(DCT.NOMBRECAMPOSINO.str(), "Campo ?"))
                    .use(ui::bindField(DET, DF::CONLINEA))
                    .tip("Se vende con linea y contrato 0 No, 1 Si");
    w.prompt("?Prompt:NUMCONTRATO", caption(DCT.NOMBRECAMPO1.str(), "Campo 1"));
    contract_ = w.entry("?DET:NUMCONTRATO", "@s20").use(ui::bindField(DET, DF::NUMCONTRATO)).tip("Numero COntrato");
    w.prompt("?Prompt:NUMTELEFONO", caption(DCT.NOMBRECAMPO2.str(), "Campo 2"));
    phone_ = w.entry("?DET:NUMTELEFONO", "@s20").use(ui::bindField(DET, DF::NUMTELEFONO)).tip("Numero COntrato");
}

// Although const, this writes to DET:. Without a line sale it empties both numbers, so that values
// keyed before the check was removed do not stay in the line.
bool PhoneLineData::given(From where) const {
    if (DET.CONLINEA == 0) {
        DET.NUMCONTRATO = "";
        DET.NUMTELEFONO = "";
        return true;
    }
    // The rows follow the order of From (Quantity 0, Price 1, Discount 2); column 0 is the
    // contract, column 1 the phone. The index is not checked, so a new From value needs its row
    // here.
    static const std::array<std::array<const char*, 2>, 3> texts{
        {{"No ha indicado el numero de contrato.", "No ha indicado el numero del teléfono."},
         {"No ha indicado el numero de contrato.", "No ha indicado el numero del telefono."},
         {"No ha indicado el número de contrato.", "No ha indicado el numero del teléfono."}}};
    const auto& said = texts[std::size_t(where)];
    // The contract is tested first. With both numbers missing only the contract is reported, and
    // the phone is reported on the next call.
    if (clipped(DET.NUMCONTRATO.get()).empty()) {
        ui::Warn(said[0]);
        w_->select(contract_);
        return false;
    }
    if (clipped(DET.NUMTELEFONO.get()).empty()) {
        ui::Warn(said[1]);
        w_->select(phone_);
        return false;
    }
    return true;
}

bool PhoneLineData::oneUnit() { return DET.CONLINEA == 1; }

}  // namespace clinora::sales::lines::form
