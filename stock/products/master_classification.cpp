// The product master form's department, group and line.
#include "stock/products/master_classification.hpp"

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/categories.hpp"
#include "core/products/info/info.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"

namespace clinora::stock::master {

using core::DCT;
using core::INV;
using rt::clipped;

// The kind decides which list each level opens. Kinds that are neither a service nor a purchase
// get the maintaining lists on all three levels, Kind::Service gets one for the department only,
// and the rest just select.
Classification::Classification(const Screen& screen, Kind k, std::function<void()> shown)
    : screen_(screen), shown_(std::move(shown)) {
    const bool maintained = !isService(k) && k != Kind::Purchase;
    const bool departmentAdded = maintained || k == Kind::Service;
    // The place in the array is the level number used throughout: 0 department, 1 group, 2 line.
    // Control and button stay 0 until declare() fills them in.
    levels_ = {Level{0, 0, "CODIGO", departmentAdded ? core::SelDepartUpd : core::SelecDepartamentos, &core::DEPARTML,
                     core::DEP.KEYDEP01, "DEP:CODIGO"},
               Level{0, 0, "GRUPOINV", maintained ? core::GruposUpd_Brw : core::SelecGrupos, &core::GRUPOS,
                     core::GRU.KEYGRU01, "GRU:GRUPOINV"},
               Level{0, 0, "LINEAINV", maintained ? core::LineasUpd_Brw : core::SelecLineas, &core::LINEAS,
                     core::LIN.KEYLIN01, "LIN:LINEAINV"}};
}

void Classification::declare(int general) {
    const std::string captions[] = {DCT.NOMCAT1.str(), DCT.NOMCAT2.str(), DCT.NOMCAT3.str()};
    const char* pictures[] = {"@s6", "@s19", "@s19"};
    ui::Window& w = screen_.window();
    for (int i = 0; i < 3; ++i) {
        Level& l = levels_[i];
        w.prompt(std::string("?Prompt:") + l.field, captions[i], general);
        l.control = screen_.field(general, l.field, pictures[i]);
        l.button = w.button(std::string("?Lookup:") + l.field, "...", general).id();
        w.ref(l.control).alert(ui::key::F2);
        // The department's name beside its code.
        if (i == 0) w.string("?DEP:NOMBRE", general).use(departmentName_);
    }
}

int Classification::levelOf(int control) const {
    for (int i = 0; i < 3; ++i)
        if (control == levels_[i].control) return i;
    return -1;
}

int Classification::levelOfButton(int control) const {
    for (int i = 0; i < 3; ++i)
        if (control == levels_[i].button) return i;
    return -1;
}

// Reads into the shared DEP buffer, replacing what a picker left there, so a picked code must be
// copied out before this is called. An unknown code gives an empty name, not the name of the last
// department read.
void Classification::readDepartmentName() {
    core::DEPARTML.access().Open();
    core::DEP.clear();
    core::DEP.CODIGO = INV.CODIGO.get();
    if (core::DEPARTML.file().get(core::DEP.KEYDEP01) != 0) core::DEP.NOMBRE = "";
    departmentName_ = core::DEP.NOMBRE.get();
}

void Classification::preset() {
    const std::string preset[] = {DCT.VALNIVEL1.str(), DCT.VALNIVEL2.str(), DCT.VALNIVEL3.str()};
    const std::string captions[] = {DCT.NOMCAT1.str(), DCT.NOMCAT2.str(), DCT.NOMCAT3.str()};
    for (int i = 0; i < 3; ++i) {
        // A level with no fixed value is left as it is. One whose value is not on file is emptied
        // and reported, and the other levels are still tried.
        if (clipped(preset[i]).empty()) continue;
        const bool found = exists(levels_[i], preset[i]);
        INV.setText(levels_[i].field, found ? preset[i] : std::string());
        if (!found)
            rt::message("El (la) " + captions[i] + " indicado(a) en el usuario no existe. Error: " + rt::errorText(),
                        "Mensjade de error", rt::Icon::Hand);
    }
    readDepartmentName();
}

// The first four characters of pickedField are the file's prefix: "DEP:CODIGO" gives the field
// "CODIGO". The buffer is cleared first so that only this value makes up the key. A record that is
// found stays in the buffer.
bool Classification::exists(const Level& l, const std::string& value) {
    l.file->access().Open();
    data::Record& r = l.file->buffer();
    r.clear();
    r.setText(std::string(l.pickedField).substr(4), value);
    return l.file->file().get(l.key) == 0;
}

// True lets the entry's normal acceptance go on. An empty level counts as valid here; the form
// asks for the required ones itself. For an unknown value, only a choice from the list gives true.
bool Classification::checkTyped(int level) {
    screen_.update();
    const Level& l = levels_[level];
    const std::string value = INV.text(l.field);
    if (clipped(value).empty() || exists(l, value)) {
        readDepartmentName();
        shown_();
        screen_.display();
        return true;
    }
    return lookUp(level, false) == ui::level::Benign;
}

int Classification::lookUp(int level, bool fromButton) {
    screen_.update();
    const Level& l = levels_[level];
    // The picker returns nothing, so its outcome is taken from GlobalResponse, which is what
    // Lookup's caller compares with RequestCompleted.
    const auto pick = [picker = l.picker] {
        return ui::Pick([picker] {
            picker();
            return int(ui::GlobalResponse);
        });
    };
    if (screen_.form().Lookup(pick) == ui::RequestCompleted) {
        // Copied before readDepartmentName below, which for level 0 reads into the same buffer the
        // choice is in.
        INV.setText(l.field, l.file->buffer().text(std::string(l.pickedField).substr(4)));
        // A new record's further category codes are emptied when its department is picked; a
        // record already on file keeps them.
        if (level == 0 && screen_.inserting())
            for (const char* c : {"CODCAT2", "CODCAT3", "CODCAT4", "CODCAT5"}) INV.setText(c, "");
        readDepartmentName();
        shown_();
        screen_.display();
        // From the button the event ends here. From a typed entry Benign tells checkTyped that the
        // level now stands, so acceptance continues.
        return fromButton ? ui::level::Notify : ui::level::Benign;
    }
    // Nothing chosen: the record is not touched and the focus goes back to the entry.
    screen_.select(l.control);
    return ui::level::Notify;
}

}  // namespace clinora::stock::master
