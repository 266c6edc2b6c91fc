#pragma once
// What the two sales document windows (the general one and the medical
// invoice) do alike: the record files open while they live, the header's
// look-ups, the birthday greetings, the line commands over the sales line
// form, and the leave question.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::sales::document {

// Opens the files for a window's life, closing them in reverse order.
class OpenFiles {
public:
    explicit OpenFiles(std::initializer_list<const core::FileHandle*> files);
    ~OpenFiles();
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;

private:
    std::vector<const core::FileHandle*> files_;
};

// Customer `code` (register type 1) into PRO:; false when blank or missing.
bool readCustomer(const std::string& code);
// Salesperson and warehouse into VEN: and ALM:, their names into `name` ("" when missing).
bool readSalesperson(const std::string& code, std::string& name);
bool readWarehouse(const std::string& code, std::string& name);
// "Felicitaciones" for the customer in PRO:, its contact and its manager born on this day.
void birthdayGreetings();
// "¿Desea salir del módulo de ...?" ("totalmente" from the keys) with the mode's word.
std::string leaveQuestion(bool keys);

// The line commands of a document window's list: the insert loop over the
// sales line form (the phone variant with DCT:ACTIVARTELEFONOS), a change
// and a delete of the highlighted line (with a kit line's components).
class LineCommands {
public:
    LineCommands(ui::WindowManager& window, ui::BrowseClass& list, int keyHelp)
        : w_(window), list_(list), keyHelp_(keyHelp) {}
    // The form opened while it adds lines; `refresh` recomputes the totals
    // and gives the number of lines. True when the user asked for the totals
    // from the form with lines listed. An invoice stops at DCT:CANMAXITEM.
    bool insertLoop(const std::function<int()>& refresh);
    // The highlighted line changed in the form; false when there is none or the user may not.
    bool change();
    // The highlighted line of `control` deleted after the question; false as above.
    bool remove(const std::string& control);
    int runForm(int request);

private:
    ui::WindowManager& w_;
    ui::BrowseClass& list_;
    int keyHelp_;
};

}  // namespace clinora::sales::document
