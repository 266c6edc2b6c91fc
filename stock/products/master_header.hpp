#pragma once
// The product master form's header: the code and how it is numbered, the
// three descriptions, the reference, the dosage text, the package and the
// origin; with the checks of a code or a description another record has.
#include <array>
#include <string>

#include "stock/products/master_screen.hpp"

namespace clinora::stock::master {

class Header {
public:
    Header(const Screen& screen, Kind k) : screen_(screen), service_(isService(k)) {}

    // The code, the note of its automatic numbering, the descriptions and the reference.
    void declareNames(int general);
    void declareDosage(int general, std::string& dosage);
    // The package unit and quantity; `walked` when the keys' walk counts on the quantity.
    void declarePackage(int general, bool walked);
    void declareOrigin(int parent);

    // Codes are given from the department's counter (products) or the services' counter.
    bool automatic() const;
    // A new record with an automatic code: the code locked and the note shown.
    void showAutomatic();
    // The number the code will take, shown once the first description is reached.
    void previewCode();

    // The message for a typed code already in the file, or nullptr.
    static const char* takenCode();
    // A product of the same department already has the typed code.
    static bool takenInDepartment();
    // The code of another product with the same first description, or empty.
    static std::string sameDescription();

    int code() const { return code_; }
    int description(int n) const { return descrip_[n]; }
    int reference() const { return reference_; }
    int unit() const { return unit_; }
    int pack() const { return pack_; }
    int origin() const { return origin_; }
    int originRadio(int n) const { return originRadios_[n]; }

private:
    const Screen& screen_;
    bool service_;
    std::string numauto_;
    std::array<int, 3> descrip_{};
    std::array<int, 2> originRadios_{};
    int code_ = 0, reference_ = 0, unit_ = 0, pack_ = 0, origin_ = 0;
};

}  // namespace clinora::stock::master
