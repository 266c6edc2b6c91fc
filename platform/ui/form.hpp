#pragma once
// The update form over one record file: request 1 inserts a primed record,
// 2 changes the record the list read, 3 deletes it after the standard
// confirmation, 6 shows it with every entry disabled. Each bound field is
// checked by the file manager's rules when it is accepted; the save compares
// the record with what was read (nothing to write, or a record another
// station changed meanwhile, which is refused and read again).
//
//   class UserForm : public ui::FormWindow {
//   public:
//       UserForm() : FormWindow("Usuarios_Frm", SEC_fm, &SEC_rm) {
//           int code = window.entry("?SEC:CODUSER", "@s10").use(ui::bindField(SEC, F::CODUSER));
//           BindField(code, F::CODUSER);
//           OkControl = window.button("?OK", "&Aceptar").isDefault();
//           CancelControl = window.button("?Cancel", "&Cancelar");
//       }
//   };
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/browse.hpp"

namespace clinora::ui {

// A control's use variable on one field of a record buffer, in plain text.
std::unique_ptr<Binding> bindField(data::Record& rec, int field);
// The same for a window whose buffer a posting reuses for the records it
// stores while the window is still shown: once `posting` is set the field
// shows `accepted`, the record as the user accepted it.
std::unique_ptr<Binding> bindField(data::Record& rec, int field, const data::Record& accepted, const bool& posting);

class FormWindow : public BrowseWindow {
public:
    FormWindow(std::string procedure, data::FileManager& file, data::RelationManager* relations = nullptr);

    bool InsertAllowed = true;
    bool ChangeAllowed = true;
    bool DeleteAllowed = true;
    // Stays open with a fresh record after each insert until the user leaves.
    bool RepeatInsert = false;
    // Down acts as Tab and Up as Shift+Tab while the form is open.
    bool ArrowsAsTab = true;
    // Esc acts as Shift+Tab too: it walks back a field instead of dropping the
    // form, which the first field's own Shift+Tab closes.
    bool EscAsShiftTab = false;
    // Leaving an insert or a change after something was typed or chosen
    // ("Cancelar", "Salir", Esc, the close box) asks the error object's
    // message 10 first; No stays. Values the form's own code sets (its
    // starting values, what it proposes) are not typed data.
    bool AskOnCancel = true;

    // The field a control edits: checked by the file manager when accepted,
    // and given the field history key.
    void BindField(int control, int field, bool history = true);

    int Init() override;
    int Ask() override;
    int Kill() override;
    int TakeAccepted() override;
    int TakeCompleted() override;
    int TakeCloseEvent() override;

    // A lookup button's pick list: run for a choice, except in view mode,
    // where every lookup answers cancelled.
    int Lookup(const std::function<int()>& pickList);

    // Records stored in this run.
    int Saves() const { return saves_; }
    // The buffer differs from the record as read (or primed).
    bool Changed() const;
    // The user typed or chose something that the data controls show other
    // than when the form first waited for him, or took a pick list's choice.
    bool Typed() const;
    data::FileManager& File() const { return *fm_; }

protected:
    // The form's key aliases (ArrowsAsTab, EscAsShiftTab), on the thread.
    void SetFormAliases();
    // A new record: the file's priming, then the form's own starting values.
    virtual void PrimeRecord();
    // Every data control disabled (view and delete).
    void DisableEntries();

private:
    // True when the form may drop what was typed (asked when it has to).
    bool MayDropChanges();
    void Snapshot();
    void SnapshotShown();
    int FirstField() const;
    data::FileManager* fm_;
    data::RelationManager* rm_;
    std::vector<std::string> original_;
    std::vector<std::pair<int, std::string>> shown_;  // data control, its value
    bool picked_ = false;                             // a pick list's choice taken since
    std::vector<std::pair<int, int>> fields_;         // control, field
    int saves_ = 0;
};

}  // namespace clinora::ui
