#pragma once
// The code tables of the products (departments, groups, lines, attribute
// value tables): one list that maintains a table or picks from it, and one
// record form with its required fields, both set up from a short table.
// Each opens its file's relation manager for as long as it lives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "core/products/info/common.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/popup.hpp"

namespace clinora::core::info {

struct ListColumn {
    data::Record* record{};
    int field{};
    std::string heading{}, picture{};
    bool hidden = false;
};

struct SortTab {
    std::string caption{};
    int key = 0;
};

struct CodeListSetup {
    std::string procedure{}, title{};
    std::string tab{};  // caption of the list's first tab; empty: no sheet
    // Further orders of the one list, a tab each with the list's locator;
    // the list then stands under the sheet, in view on every tab.
    std::vector<SortTab> moreTabs{};
    const FileHandle* file = nullptr;
    int key = 0;
    std::vector<ListColumn> columns{};
    ui::LocatorKind locator = ui::LocatorKind::Step;
    data::Record* locatorRecord = nullptr;  // an entry locator's field ("&Buscar:")
    int locatorField = 0;
    std::string locatorPicture{};
    std::string deleteCaption = "&Borrar", closeCaption = "&Salir";
    bool viewButton = false;         // "&Consulta"
    bool deleteThroughForm = false;  // the form checks before deleting
    // Insert, Ctrl+Enter and Delete on the list, and its right-click menu,
    // press the update buttons.
    bool buttonKeys = false;
    std::function<void()> form{};  // run with GlobalRequest set
    // Controls above the list (inside its one tab, `parent`, or under a
    // sheet of several), and buttons after the update buttons.
    std::function<void(ui::Window&, int parent)> header{};
    std::function<void(ui::Window&)> buttons{};
};

class CodeList : public ui::BrowseWindow {
public:
    explicit CodeList(CodeListSetup setup);
    int Init() override;
    ui::BrowseClass& Browse() { return brw_; }
    int Order() const { return order_; }
    int insert = 0, change = 0, remove = 0, view = 0;

private:
    int declare();
    CodeListSetup setup_;
    FilesOpen files_;
    std::string locatorValue_;
    int locatorEntry_ = 0;
    int tab_ = 0;
    std::vector<int> moreTabs_;
    int list_;
    ui::BrowseClass brw_;
    std::unique_ptr<ui::BrowsePopup> popup_;
    int order_ = 0;
};

struct FormField {
    std::string name{};    // "?GRU:GRUPOINV"
    std::string prompt{};  // empty: none
    std::string picture{};
    int field{};
    std::string missing{};        // the warning when it is empty where it is needed; empty: optional
    bool isCode = false;          // disabled when changing
    bool upper = false;           // kept in capitals, however typed
    std::string tip{}, status{};  // its tip and its message on the status line
};

struct CodeFormSetup {
    std::string procedure{};
    const FileHandle* file = nullptr;
    std::vector<FormField> fields{};
    std::string caption{};  // a text shown above the fields
    std::string okCaption = "&Aceptar", cancelCaption = "&Salir";
    std::function<std::string(int request)> title{};
    bool repeatInsert = true;
    bool backLeavesAnywhere = false;  // Shift+Tab (Esc, Up) leaves from every control, not only the first
    bool enterMovesOn = false;        // Enter in a field goes on, even where the field is the form's only one
    // Before a delete is stored: false refuses it (the form ends cancelled).
    std::function<bool()> mayDelete{};
    std::function<void()> prime{};  // a new record's starting values
};

class CodeForm : public ui::FormWindow {
public:
    explicit CodeForm(CodeFormSetup setup);
    int Init() override;
    int Kill() override;
    int TakeSelected() override;
    int TakeAlertKey() override;
    int TakeCompleted() override;
    int control(std::size_t i) const { return controls_.at(i); }

protected:
    // A form with controls of its own among the fields declares nothing yet:
    // its constructor calls Declare.
    struct Later {};
    CodeForm(CodeFormSetup setup, Later);
    // The caption, each field with its prompt, then the buttons. `between(at)`
    // declares the subclass's controls in window order, so the layout puts
    // them where they belong: at 0 above the first field, at i just after
    // field i-1 (its look-up button and the name it stands for share its
    // row), at the fields' count after the last, above the buttons.
    void Declare(const std::function<void(std::size_t at)>& between = {});
    void PrimeRecord() override;
    // A field was accepted; false keeps the focus there.
    virtual bool FieldAccepted(std::size_t /*index*/) { return true; }
    int TakeAccepted() override;
    // Warns, clears field i and gives it the focus.
    void Refuse(std::size_t i, const std::string& message);
    const CodeFormSetup& Setup() const { return setup_; }

private:
    int firstEditable() const;
    void toCapitals(std::size_t i);
    CodeFormSetup setup_;
    FilesOpen files_;
    std::vector<int> controls_;
};

}  // namespace clinora::core::info
