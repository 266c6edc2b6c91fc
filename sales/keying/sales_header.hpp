#pragma once
// The header both sales document windows declare, in the order both show
// it: the document's number (and fiscal number) and date, the customer with
// its list and name, the salesperson with its list and name, the price level,
// the warehouse with its list and name, then the list of lines. Each window
// puts its own controls after the customer's name and after the warehouse.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/window.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::keying {

// The header as each window shows it: the same controls in the same order,
// with their own captions, pictures and keys.
struct HeaderLook {
    const char* title;
    ui::Rect rect;
    const char* numberPicture;
    const char* datePicture;  // null: the control's own
    const char* codePrompt;
    const char* codeTip;
    std::vector<int> codeAlerts;  // besides F2, Esc and Up
    const char* namePicture;
    const char* salespersonCaption;
    const char* salespersonTip;  // null: none
    std::vector<int> salespersonAlerts;
    bool freeLevelFirst;  // "Libre" heads the price levels
    std::vector<int> priceAlerts;
    const char* warehouseCaption;
    const char* warehouseTip;  // null: none
    std::vector<int> warehouseAlerts;
    bool warehouseListSkipped;    // Tab passes the warehouse's "..."
    std::vector<int> listAlerts;  // besides Esc, Shift+Esc and Enter
};

class SalesHeader {
public:
    // Declares the header in `w` under `head` as `look` says, its customer
    // and warehouse entries bound to `document`'s, its name and salesperson
    // to its `header` (the window's, which outlive the header);
    // `afterCustomer` and `afterWarehouse` declare the window's own controls.
    void declare(ui::Window& w, int head, const HeaderLook& look, saving::Document& document, data::Record& header,
                 const std::function<void()>& afterCustomer, const std::function<void()>& afterWarehouse);
    // The code's name into the header's shown text; false when unknown.
    bool readSalesperson(const std::string& code);
    bool readWarehouse(const std::string& code);

    // The controls, set as the header is declared.
    int numberPrompt = 0, number = 0, fiscalPrompt = 0, fiscalNumber = 0, code = 0, customerList = 0;
    int salesperson = 0, salespersonList = 0, salespersonName = 0, priceGroup = 0;
    int warehouse = 0, warehouseList = 0, list = 0;
    // The names shown beside the salesperson's and the warehouse's codes.
    std::string salespersonText, warehouseText;
};

}  // namespace clinora::sales::keying
