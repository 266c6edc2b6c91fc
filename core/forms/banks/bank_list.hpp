#pragma once
// The one shape of the bank side's lists: a sheet whose tabs pick the order,
// each tab with its "&Buscar:" entry on the order's field (starting from the
// buffer, so a code the caller left there shows), the list, the select,
// update and exit buttons, and optionally the accounts' name search (a
// "Buscar" button and a hidden pattern entry on GLO:CAMPOINFO). The listed
// file is opened through its relation manager for the window's life. Esc or
// Shift+Tab on the list closes the window.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/open_files.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::core::banks {

struct ListOrder {
    ListOrder(std::string tab, int key, int locatorField = 0, std::string picture = {}, std::string tip = {},
              std::string prompt = "&Buscar:", std::string statusText = {})
        : tab(std::move(tab)),
          key(key),
          locatorField(locatorField),
          picture(std::move(picture)),
          tip(std::move(tip)),
          prompt(std::move(prompt)),
          statusText(std::move(statusText)) {}
    std::string tab;      // the tab's caption
    int key;              // the order's key
    int locatorField;     // field of the listed file under the search entry; 0: none
    std::string picture;  // of the search entry
    std::string tip;
    std::string prompt;
    std::string statusText;  // of the search entry, for the status line
};

enum ListButton : unsigned {
    SelectButton = 1,
    InsertButton = 2,
    ChangeButton = 4,
    DeleteButton = 8,
};

// How a typed name becomes a pattern: `Prefix` leaves a text that holds any
// "*" as it stands and makes any other a prefix (leading blanks off, "*"
// added); `Contains` adds "*" unless it ends with one.
enum class PatternRule { Prefix, Contains };
std::string namePattern(const std::string& typed, PatternRule rule);

class BankList : public ui::BrowseWindow {
public:
    BankList(std::string procedure, std::string title, const FileHandle& file, std::vector<ListOrder> orders,
             unsigned buttons);

    ui::BrowseClass& Browse() { return *brw_; }
    int List() const { return list_; }
    int Sheet() const { return sheet_; }
    int Tab(int order) const { return tabs_.at(std::size_t(order - 1)); }
    int ButtonSelect() const { return select_; }
    int ButtonInsert() const { return insert_; }
    int ButtonChange() const { return change_; }
    int ButtonDelete() const { return delete_; }

    // The name search of the account lists over `field` of the listed file;
    // a pattern puts the list in the order `nameOrder`.
    void AddNameSearch(int field, PatternRule rule, int nameOrder);

    int Init() override;
    int Kill() override;
    int TakeAccepted() override;
    int TakeAlertKey() override;

private:
    void ApplyPattern();
    void EndSearch();

    const FileHandle file_;
    bool opened_ = false;
    int sheet_ = 0;
    std::vector<int> tabs_;
    std::vector<int> locators_;
    std::vector<std::string> locatorTexts_;  // sized once: the entries hold references
    int list_ = 0;
    int select_ = 0, insert_ = 0, change_ = 0, delete_ = 0;
    int searchButton_ = 0, searchEntry_ = 0, searchField_ = 0, nameOrder_ = 0;
    PatternRule rule_ = PatternRule::Prefix;
    std::unique_ptr<ui::BrowseClass> brw_;
};

}  // namespace clinora::core::banks

namespace clinora::core::banks {

// The forms' action message for the request ("Incluyendo..." and so on).
std::string actionText(int request, const char* insert, const char* change, const char* remove, const char* view);

}  // namespace clinora::core::banks

namespace clinora::core::banks {

// Files a window keeps open while it runs.
using OpenFiles = core::OpenFiles;

// Runs window W with those files open.
template <class W, class... Args>
int runOpen(std::initializer_list<const FileHandle*> related, std::initializer_list<const FileHandle*> alone,
            Args&&... args) {
    OpenFiles files(related, alone);
    return W(std::forward<Args>(args)...).Run();
}

// A prompt and the entry of one field of a record buffer ("?PRE:FIELD").
int fieldEntry(ui::Window& w, const std::string& prompt, data::Record& rec, int field, const std::string& picture,
               int parent = 0);

// The process's error object (coremod's own until a module's INIT sets one).
data::ErrorClass& errors();

// True when `file` holds a record with the key values `setKey` puts in the
// buffer; the buffer and the file's position are as they were afterwards.
bool recordExists(const FileHandle& file, int key, const std::function<void()>& setKey);

}  // namespace clinora::core::banks
