#pragma once
// A casual buyer on the general sales document: a customer whose name begins
// with "?" has his data keyed on the document's own header: the name, the
// fiscal id when the station names one, the address in two lines and the
// phones. The entries stay hidden until such a customer is chosen.
#include <string>

#include "core/dictionary/files/cpdocuml.hpp"
#include "platform/ui/window.hpp"

namespace clinora::sales::document {

class CasualBuyer {
public:
    // Declares the entries (hidden) in `w`'s header `head`, bound to the document's `header`.
    void declare(ui::Window& w, int head, core::CPDOCUML_Record& header);
    // The customer named `name` taken: a casual buyer's data is emptied in
    // `header` for keying. True for a casual buyer.
    static bool take(const std::string& name, core::CPDOCUML_Record& header);
    // The entries shown (a casual buyer) or hidden.
    void show(bool on);
    bool on() const { return on_; }
    // The station names a fiscal id (GLO:IDFISCAL): it is asked for.
    static bool idFiscal();
    // The entry the focus moves to from the entry `f` on the key `k` (up and
    // down between them); 0 when the key does not move it.
    int moveFrom(int f, int k) const;

    int name() const { return name_; }
    int fiscalId() const { return fiscalId_; }
    int address() const { return address_; }
    int address2() const { return address2_; }
    int phones() const { return phones_; }

private:
    ui::Window* w_ = nullptr;
    int name_ = 0, fiscalIdGroup_ = 0, fiscalId_ = 0, addressPrompt_ = 0, address_ = 0, address2_ = 0;
    int phonesPrompt_ = 0, phones_ = 0;
    bool on_ = false;
};

}  // namespace clinora::sales::document
