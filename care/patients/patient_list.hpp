#pragma once
// The list of patients that the patients browse and the patient pickers
// share: three tabs (name, fiscal id, code), each with its entry locator, a
// name search that filters only the tab it was typed on and sorts that tab
// by name, and the photo of the highlighted patient. It reads the parties
// file, or a second handle on it (the medical invoice's picker, whose choice
// must not take the place of the paying customer in PRO:).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/dictionary/files/procliml.hpp"
#include "core/forms/parties/party_form.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::care::patients {

using core::parties::kReservedCode;
using core::parties::warn;

struct PatientTab {
    std::string caption;
    int key = 0;
    bool rangedByType = false;  // the key starts with the register type: GLO:TIPREG
    int nameKey = 0;            // the order a search switches to; 0: the tab's own
    bool nameRangedByType = false;
    int locatorField = 0;  // a field of PROCLIML
    std::string locatorPicture;
    std::string locatorTip = {}, locatorStatus = {};  // the entry's tip and status line message
};

struct PatientListDef {
    std::string procedure, heading;
    std::string nameHeading = "Nombre", namePicture = "@s60";
    std::string rifHeading = "Id fiscal", rifPicture = "@s25", codeHeading = "Código/Id fiscal", codePicture = "@s15";
    const core::FileHandle* file = &core::PROCLIML;  // or its alias PROALIAS
    std::array<PatientTab, 3> tabs;
    std::function<bool()> filter;  // on top of the reserved party, over every tab (on the file's buffer)
    std::string searchCaption;     // the button that opens the search box
};

class PatientList : public ui::BrowseWindow {
public:
    explicit PatientList(const PatientListDef& def);

    int TakeAccepted() override;
    int TakeAlertKey() override;
    int TakeNewSelection() override;

protected:
    // Shows the search box and puts the focus in it.
    void OpenSearch();
    // The tab's search: the typed text as a name pattern; the tab then lists by name.
    void Search(const std::string& typed);
    int TabIndex() const;  // 0..2, the tab shown

    ui::BrowseClass& brw() { return *brw_; }
    core::PROCLIML_Buffer& rec_;  // the buffer of the file read
    int list_ = 0, sheet_ = 0, search_ = 0, searchPrompt_ = 0, find_ = 0, photo_ = 0;
    std::array<int, 3> tab_{};

private:
    void CloseSearch();
    void ApplyTabOrder();
    const PatientListDef& def_;
    std::array<std::string, 3> locators_{}, patterns_{};
    std::array<int, 3> order_{}, nameOrder_{};
    std::unique_ptr<ui::BrowseClass> brw_;
};

// The list as a picker: "&Seleccionar" leaves the patient in the file's
// buffer, "&Cerrar" leaves without one.
class PatientPicker : public PatientList {
public:
    explicit PatientPicker(const PatientListDef& def);
};

}  // namespace clinora::care::patients
