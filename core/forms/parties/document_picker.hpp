#pragma once
// The picker of a stored document of one register type and transaction type:
// the documents by number with a search by number, the lines of the
// highlighted one beside them, and "S&eleccionar", enabled while the
// documents list has the focus. Sales and purchases derive their members,
// adding their own buttons (delete, print, line maintenance).
#include <functional>
#include <string>
#include <vector>

#include "core/forms/parties/table_list.hpp"
#include "platform/rt/settings.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::core::parties {

struct DocumentPickerDef {
    std::string procedure, title, tiptran;
    std::string searchPrompt = "&Buscar Número :";
    std::function<int()> registerType;
    std::vector<TableColumn> headers;  // fields of CPDALIAS (ACP:)
    std::function<bool()> headerFilter = {};
    std::string headerFilterText = {};
    std::vector<TableColumn> lines;  // fields of DETMOVML (DET:)
    std::function<bool()> lineFilter = {};
    std::string lineFilterText = {};
    // Letters and digits typed on the lines list step to the line's stamp.
    bool lineStepLocator = false;
    // A document found by its number that the list does not offer.
    std::function<bool()> offered = {};
    rt::Settings* sortSettings = nullptr;
};

class DocumentPicker : public ui::BrowseWindow {
public:
    explicit DocumentPicker(const DocumentPickerDef& def);
    int Init() override;
    int TakeSelected() override;
    int TakeNewSelection() override;
    int TakeAccepted() override;

protected:
    // The control number of the highlighted document, empty when none.
    const std::string& highlightedControl() const { return control_; }
    // The highlighted document read again by its control number into ACP:;
    // false when there is none or it is gone.
    bool highlighted();
    // "S&eleccionar" pressed with a document highlighted.
    virtual void chosen(const std::string& control) = 0;
    // The lines list read again (after a change of the lines).
    void refreshLines() { det_.ResetFromTop(); }

    int headers_, lines_;
    ui::BrowseClass hdr_, det_;
    int select_ = 0, number_ = 0;

private:
    bool documentExists(const std::string& number) const;
    void follow();

    DocumentPickerDef def_;
    std::string numref_, control_;
    bool ready_ = false;
};

// The company's quantity picture (PAR:MASKDECCANT), "@n-12.2" when none.
std::string quantityPicture();

}  // namespace clinora::core::parties
