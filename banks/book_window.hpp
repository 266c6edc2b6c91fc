#pragma once
// The one shape of the two windows over a bank's unreconciled movements
// (the bank book and the statement reconciliation): the bank code entry
// with its picker of the company's accounts, the bank's data, the list of
// the bank's movements not yet reconciled, a sheet with the update buttons
// and the search, the search group, and "&Salir". What each window adds
// is declared by `header` (above the list) and `options` (on the tab
// "Opciones") and found again by name.
#include <functional>
#include <memory>
#include <string>

#include "core/products/info/common.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::banks {

// The columns every list of movements shows: date, kind, reference, payee,
// debits and credits (blank when zero, in `amountPicture`).
void addMovementColumns(ui::BrowseClass& brw, const char* amountPicture);

class BookWindow : public core::info::CalculatorList {
public:
    BookWindow(std::string procedure, std::string title, const std::function<void(ui::Window&)>& header,
               const std::function<void(ui::Window&, int tab)>& options);

    ui::BrowseClass& Movements() { return *brw_; }
    int code = 0, lookup = 0, list = 0, sheet = 0, insert = 0, change = 0, remove = 0, search = 0, searchGroup = 0,
        searchKind = 0, searchValue = 0, firstKind = 0, exit = 0;

    bool HasBank() const;
    // Warns "No ha seleccionado el banco." and takes the focus to the code.
    bool RequireBank();

    int Init() override;
    int TakeAccepted() override;
    int TakeSelected() override;
    int TakeAlertKey() override;

protected:
    // A bank of the company was taken into the BAN buffer (typed or picked).
    virtual void BankChosen() {}
    // The code entry got the focus: the BAN buffer is empty again.
    virtual void BankEntered() {}
    // Runs the company's bank picker; true when a bank was read.
    bool PickBank();
    void StartSearch();

private:
    void ApplySearch();
    std::unique_ptr<ui::BrowseClass> brw_;
};

}  // namespace clinora::banks
