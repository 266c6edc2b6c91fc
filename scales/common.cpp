/*
 * Runs the fee-scale forms from a ScaleFormSetup and gives the windows their keyed read. runForm
 * opens the files and runs a ScaleForm, whose constructor declares the controls and whose Init
 * adapts them to the request. Accepting a checked field or pressing its look-up button may run a
 * pick window, which leaves its choice in the looked-up file's buffer; the form copies the key
 * from there into its own record. Show then reads the looked-up records again, so the names on
 * screen follow the fields.
 */
#include "scales/common.hpp"

#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "scales/module.hpp"

namespace clinora::scales {

// The name is held for the life of the object, so callers keep it in a named local variable.
Running::Running(std::string_view procedure) : scope_(scalemod().errors(), procedure) {}

// The clear blanks the other parts of the key, so the search goes by this one value. After a miss
// the buffer holds the value and nothing else: looking for "07" in vain leaves "07" in `field` and
// returns false.
bool fetchBy(const core::FileHandle& file, int field, const std::string& value, int key) {
    data::Record& rec = file.buffer();
    rec.clear();
    rec.setText(field, value);
    // An empty value counts as not found without a read, even if the file has a record with a
    // blank key.
    if (!value.empty() && file.access().TryFetch(key) == data::Level::Benign) return true;
    rec.clear();
    rec.setText(field, value);
    return false;
}

void formKeys(ui::WindowManager& w, bool enter) {
    // Both must agree: a form that passes false keeps Enter off whatever GLO:ENTER says.
    w.HonourEnter = enter && core::GLO.ENTER != 0;
    // Enter in a form's only open field goes on to "&Aceptar"; it never stores.
    if (w.HonourEnter) w.EnterTakesLoneValue = false;
    w.HistoryKey = ui::key::CTRL_H;
}

std::string actionText(int request, const std::string& adding, const std::string& changing) {
    switch (request) {
    case ui::InsertRecord: return adding;
    case ui::ChangeRecord: return changing;
    case ui::ViewRecord: return "View Record";
    default: return {};
    }
}

// The base class is built from setup.form before setup is moved into s_. The controls are declared
// in the body because declare uses s_ and buttons_, which do not exist while the base is built. A
// 0 in buttons_ means a look-up without a button.
ScaleForm::ScaleForm(ScaleFormSetup setup)
    : CodeForm(setup.form, Later{}), s_(std::move(setup)), buttons_(s_.lookups.size(), 0) {
    window.props().keepsPosition = false;  // the fee-scale windows keep no positions
    Declare([this](std::size_t at) { declare(at); });
    for (std::size_t i : s_.required) window.ref(control(i)).required().requiredMark();
    formKeys(*this, s_.enter);
}

// The heading above the fields, each field's look-up button and names on
// its row, the check box last: in window order, each where the layout
// keeps it.
void ScaleForm::declare(std::size_t at) {
    ui::Window& w = window;
    if (at == 0) w.string("?Heading");
    // A field's button belongs to the place after it: field 0's button is made when `at` is 1.
    for (std::size_t i = 0; i < s_.lookups.size(); ++i)
        if (s_.lookups[i].field + 1 == at && !s_.lookups[i].button.empty())
            buttons_[i] = w.button(s_.lookups[i].button, "...").id();
    const auto shown = [&](std::size_t place) {
        for (const Shown& v : s_.shown) {
            if (v.at != place) continue;
            // substr drops the leading "?", so "?BARA:NOMBREBAREMO" gets the caption
            // "?Prompt:BARA:NOMBREBAREMO".
            if (v.prompt) w.prompt("?Prompt:" + v.name.substr(1), *v.prompt);
            w.string(v.name).picture(v.picture).use(info::showText(v.value));
        }
    };
    shown(at);
    if (at != s_.form.fields.size() || !s_.checkField) return;
    // checkField counts from 1, with 0 for no check box, while the list of fields counts from 0;
    // hence the 1 taken off.
    ui::ControlRef c = w.check("?" + s_.form.file->decl().prefix + ":" +
                                   s_.form.file->def().fields.at(std::size_t(s_.checkField - 1)).name,
                               s_.checkCaption)
                           .values("1", "0")
                           .use(ui::bindField(s_.form.file->buffer(), s_.checkField));
    if (!s_.checkTip.empty()) c.tip(s_.checkTip);
    BindField(c.id(), s_.checkField);
    check = c.id();
    shown(at + 1);
}

int ScaleForm::Init() {
    int rc = CodeForm::Init();
    if (rc != ui::level::Benign) return rc;
    window.ref(window.find("?Heading")).text(actionText(Request, s_.adding, s_.changing));
    // A look-up button goes with its field: a product that a change keeps is
    // not chosen again through it either.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] && (Request == ui::ViewRecord || !window.control(control(s_.lookups[i].field)).enabled))
            window.disable(buttons_[i]);
    if (Request == ui::ViewRecord && check) window.disable(check);
    Show();
    return rc;
}

// Each looked-up record again by the value now in its field; one not found
// leaves its buffer blank, so what it shows goes blank too.
void ScaleForm::Show() {
    data::Record& own = Setup().file->buffer();
    // Goes from last to first, so if two look-ups share a file, the first one listed is left in
    // its buffer.
    for (auto l = s_.lookups.rbegin(); l != s_.lookups.rend(); ++l) {
        if (!fetchBy(*l->file, l->keyField, std::string(rt::clip(own.text(Setup().fields.at(l->field).field))), l->key))
            l->file->buffer().clear();
    }
    if (s_.refresh) s_.refresh();
    Reset(true);
}

bool ScaleForm::FieldAccepted(std::size_t index) {
    for (const LookupField& l : s_.lookups) {
        if (l.field != index) continue;
        data::Record& own = Setup().file->buffer();
        const int field = Setup().fields.at(index).field;
        const std::string value(rt::clip(own.text(field)));
        data::Record& rec = l.file->buffer();
        // An empty optional field passes; an empty required one, or a code not on file, opens the
        // pick window.
        const bool found = fetchBy(*l.file, l.keyField, value, l.key) || (value.empty() && !l.required);
        if (!found) {
            if (Lookup([p = l.pick] {
                    p();
                    return int(ui::GlobalResponse);
                }) != ui::RequestCompleted) {
                Select(control(index));
                return false;
            }
            own.setText(field, std::string(rt::clip(rec.text(l.keyField))));
        }
        Show();
    }
    return true;
}

int ScaleForm::TakeAccepted() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Entries of 0 are skipped, or an event without a control would match them.
        if (!buttons_[i] || Field() != buttons_[i]) continue;
        const LookupField& l = s_.lookups[i];
        Update();
        data::Record& own = Setup().file->buffer();
        const int field = Setup().fields.at(l.field).field;
        data::Record& rec = l.file->buffer();
        // The pick window starts with the typed value in its key field. If it is cancelled the
        // field keeps its value, and Show reads again the record blanked here.
        rec.clear();
        rec.setText(l.keyField, std::string(rt::clip(own.text(field))));
        if (Lookup([p = l.pick] {
                p();
                return int(ui::GlobalResponse);
            }) == ui::RequestCompleted)
            own.setText(field, std::string(rt::clip(rec.text(l.keyField))));
        Show();
        return ui::level::Notify;
    }
    return CodeForm::TakeAccepted();
}

void runForm(ScaleFormSetup setup) {
    Running running(setup.form.procedure);
    info::FilesOpen files({}, setup.open);
    ScaleForm form(std::move(setup));
    form.Run();
}

}  // namespace clinora::scales
