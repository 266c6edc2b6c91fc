#pragma once
// The product master form in two layers: the screen (the form's controls by
// kind of product, the helpers that declare them and the state they show) and
// on top the form's events and commands (master_form.cpp).
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "core/dictionary/dictionary.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "stock/products/form_keys.hpp"
#include "stock/products/pricing.hpp"
#include "stock/products/product_store.hpp"

namespace clinora::stock::master {

// The medical edition's product, a service, the standard edition's product,
// the gym edition's product (one tab: descriptions, price 1, tax, photo),
// the product added from a purchase line (general data only: no prices,
// costs or stock).
enum class Kind { Product, Service, Standard, Gym, GymService, Purchase };

inline bool isService(Kind k) { return k == Kind::Service || k == Kind::GymService; }
inline bool isGym(Kind k) { return k == Kind::Gym || k == Kind::GymService; }

void warn(const std::string& text, const char* title = "Mensaje de Advertencia");

// One classification level: its field, its pick list and where the pick leaves the code.
struct Level {
    int control = 0, button = 0;
    const char* field;
    void (*picker)();
    const core::FileHandle* file;
    int key;
    const char* pickedField;
};

// The form's controls by kind, declared at its construction, and what they show.
class MasterScreen : public ui::FormWindow {
public:
    explicit MasterScreen(Kind k);

    FormKeyFields WalkFields() const;

protected:
    int Check(int parent, const char* name, const std::string& caption);

    int Choice(int parent, const char* name, const std::string& caption,
               std::initializer_list<std::pair<const char*, const char*>> radios);

    // The standard edition's flags of tab 1 and the parts they show.
    void AddStandardChecks(int general);

    // The price scales and the sale commissions per product, with their check boxes.
    void AddSaleTerms(int general);

    // The products kept in the five warehouses, with their serials and kits.
    bool Stocked() const { return kind_ == Kind::Standard || kind_ == Kind::Product; }

    // The five warehouses: stock, location and the serials kept there.
    void AddWarehouses(int tab);

    // Tabs 3 to 5: the attribute values, the replacements and the equivalences.
    void AddSideLists(int sheet);

    static std::string attributeLabel();

    void AddPairList(int sheet, int n, const char* caption, const char* heading, const core::FileHandle& file,
                     const char* other, std::optional<ui::BrowseClass>& list, void (*form)());

    static int KeyOfProduct(const core::FileHandle& file);

    // Description 1 of another product, read under the second handle.
    static std::string productDescription(const std::string& code);

    // What a product added from a purchase line carries besides its names: package, serial,
    // commission and origin flags.
    void AddPurchaseData(int general);

    void AddOrigin(int parent);

    void AddPhoto(int parent, bool enlarge = true);

    int Field(int parent, const std::string& name, const std::string& picture);
    using FormWindow::Field;

    int Money(int parent, const std::string& name, const std::string& prompt, Decimal& value, const char* picture);

    bool Automatic() const;

    int Refuse(const std::string& text, int control, const char* title = "Mensaje de Advertencia");

    void Drop(int control, const char* field);

    Kind kind_;
    ProductPrices prices_;
    ProductExtras extras_;
    OpeningValues opening_;
    std::array<Decimal, 3> rates_{};
    std::array<Level, 3> levels_{};
    std::string numauto_, departmentName_;
    std::array<int, 3> descrip_{}, price_{}, utility_{}, withTax_{};
    // The flags, warehouses and side lists; the medical edition's form has no serial,
    // warranty or bar code check and no side lists.
    std::array<std::string, 5> warehouseCode_, warehouseName_;
    std::array<int, 5> stock_{}, serialButton_{};
    std::array<int, 3> scaleFrom_{};
    Decimal totalStock_;
    std::optional<ui::BrowseClass> attributes_, replacements_, equivalences_;
    int serialCheck_ = 0, warranty_ = 0, kitCheck_ = 0, scalesCheck_ = 0, scales_ = 0, commissionCheck_ = 0,
        commissions_ = 0, barcodeCheck_ = 0, components_ = 0, currency_ = 0, decimals_ = 0, total_ = 0, warehouses_ = 0,
        attributeList_ = 0, apply_ = 0;
    int unit_ = 0, pack_ = 0;
    std::array<int, 2> originRadios_{};
    int code_ = 0, reference_ = 0, dosage_ = 0, origin_ = 0, foreign_ = 0, exchange_ = 0, foreignCost_ = 0,
        current_ = 0, average_ = 0, previous_ = 0, photo_ = 0, enlarge_ = 0, find_ = 0, shoot_ = 0, minimum_ = 0,
        maximum_ = 0, costPercent_ = 0, provider_ = 0, commission_ = 0, percent_ = 0, amount_ = 0, priceBlock_ = 0,
        noPrices_ = 0, tax_ = 0, tax2_ = 0, tax3_ = 0, exempt_ = 0;
};

}  // namespace clinora::stock::master
