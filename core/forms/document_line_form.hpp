#pragma once
// What the line forms of the documents share (sales, purchases and the
// inventory movements): the DET: line opened under the document's control,
// the keys table and the keys that leave the form, the product look-up and
// the pickers' call, the product taken into the line, the stored line and
// the form's run with its files.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

class DocumentLineForm : public ui::WindowManager {
public:
    using WindowManager::WindowManager;

    // GLO:INSERTAR cleared; a new line is primed (primeLine) before the
    // window shows it; then openLine for the form's own starting values.
    int Init() override;
    // The keys table answers the keys it holds; the rest go to the window's
    // own rules (Enter as Tab).
    int TakeAlertKey() override;
    // The back keys go with the form.
    int Kill() override;

protected:
    virtual void openLine(bool isNew) = 0;
    // A new line's starting values, under the control of the document the
    // form was handed.
    virtual void primeLine() = 0;
    // A new line under `control` with its own stamp, kept to `width`
    // characters when not 0.
    static void stampLine(const std::string& control, std::size_t width = 0);

    // The keys table: each of `keys` alerted on `field` and answered by `run`
    // (given the key), with the window level it returns.
    using KeyCommand = std::function<int(int key)>;
    void onKeys(int field, const std::vector<int>& keys, const KeyCommand& run);
    // Esc, Up and Down on the code leave the form (closeLine), Esc on to the totals.
    void leaveFromCode(int code);
    // "&Aceptar", the default button (its id), and "&Salir", the cancel.
    int addLineButtons();

    // The product of `text` into INV: from a cleared buffer, by code or by
    // reference; false for a blank text or none stored.
    static bool lookUpProduct(const std::string& text, bool byReference);

    // The form closes on a key that leaves it; Esc also asks the document
    // window for its totals (GLO:ESCAPAR).
    int closeLine(bool escaping);
    // A code left empty: on a changed line the description opens for a
    // line without product.
    int noProduct(int description);
    // The product in INV: becomes the line's, one of it.
    static void takeProduct();
    // A new line keyed again from its code: no product, quantity, cost,
    // total or warranty left of the last try.
    static void clearLine();
    // The line's product dropped from the screen.
    void dropProduct();
    // A value refused: the line must be checked again from `field`.
    int backTo(int field);
    // The focus kept on `field`, shown again and accepted on leaving.
    int stayOn(int field);
    // The focus sent to `field`, the event answered.
    int focus(int field);
    // Up and Esc step back as Shift+Tab (on), as the fields past the product
    // want, until the product's fields are reached again (off).
    void backKeys(bool on);
    // A side window of the fields past the product (serials, prices, texts):
    // it runs without the thread's aliases, and the back keys come after it,
    // whatever it left.
    void aside(const std::function<void()>& run);

    // F4 on `field`: the line's extended description (`open`), behind the
    // user's right (DCT:ACTAMPLIAR); the focus stays on `field`.
    int extendedTextKey(int field, const std::function<void()>& open);

    // The query of a product picker (GLO:SELINFO, GLO:CAMPOINFO and, by name,
    // GLO:NOMPRO) and the picker run to choose; true when one was chosen.
    static void pickerQuery(char by, const std::string& text);
    static bool runPicker(void (*picker)());

    bool checked_ = false;  // the line's values went through their checks

private:
    struct LineKey {
        int field, key;
        KeyCommand run;
    };
    std::vector<LineKey> keys_;
    bool backKeys_ = false;
};

// The line form of a request from the document's list: a change of a line
// without product (or when `refused`) is cancelled, with no line stored and no
// Esc told (GLO:INSERTAR and GLO:ESCAPAR 0); a delete removes the line and its
// waiting serials (or, when given, `drop` deletes it and says whether it is
// gone); otherwise the files are opened around `run`.
void runDocumentLine(bool refused, std::initializer_list<const FileHandle*> files, const std::function<void()>& run,
                     const std::function<bool()>& drop = {});

// From the document window: the line form `form` run for `request` on the
// list's line (a new one under `control`). GLO:ESCAPAR then tells that the
// user left with Esc, GLO:INSERTAR that a new line was stored.
void askDocumentLine(ui::BrowseClass& list, int request, std::function<void()> form, const std::string& control);
// A new line stored: the list shows its end and the next line's form opens
// (from `insert`, the window's button); false when none was stored.
bool nextDocumentLine(ui::WindowManager& window, ui::BrowseClass& list, int insert);
// The list's highlighted line read into DET:, when the document has lines
// and the line has a product.
bool highlightedLine(ui::BrowseClass& list, const rt::Decimal& lines);
// The same where the list's own count tells whether there are lines.
bool highlightedLine(ui::BrowseClass& list);

}  // namespace clinora::core
