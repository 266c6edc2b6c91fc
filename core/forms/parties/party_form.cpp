/*
 * Builds a party's entry form and holds its rules, with the shared PRO buffer as the single state:
 * controls bind straight to its fields, and the checks read and rewrite PRO. A form first lays out
 * its controls; addRegions must run before any other region method, because it fills the level
 * table and control ids they index. Opening then sets defaults and locks, the region and code
 * checks answer events while the user types, and the settling methods clean PRO before it is
 * saved. Lookups go through other files' buffers, so each one overwrites what that buffer held.
 */
#include "core/forms/parties/party_form.hpp"

#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tiposcomercio.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/strings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core::parties {

using core::DCT;
using core::PRO;
using F = core::PROCLIML_Record::F;

void warn(const std::string& text) { rt::message(text, "Mensaje de Advertencia", rt::Icon::Information); }

// The request and the answer travel in globals, so the request is set right before each call and
// the response read right after it. The chosen row has to be taken from the picker's file buffer
// before another read replaces it.
int pick(void (*picker)()) {
    ui::GlobalRequest = ui::SelectRecord;
    picker();
    return ui::GlobalResponse;
}

// Only one record is read: the scan starts at this party's place in the key, and the next record
// may already belong to another party. With no documents for "A10" it could land on "A11", which
// the final comparison turns into false. CPD is overwritten.
bool hasDocuments(int tipreg, const std::string& code) {
    core::CPDOCUML_Buffer& cpd = core::CPD;
    cpd.clear();
    cpd.TIPREG = tipreg;
    cpd.CODIGO = code;
    data::RecordFile& f = core::CPDOCUML.file();
    if (f.setKeyFrom(cpd.KEYCPD02) != 0 || f.next() != 0) return false;
    return cpd.TIPREG == tipreg && cpd.CODIGO.get() == code;
}

// The row's buffer serves only to give the code, which is copied before the clear wipes it. The
// record is then read afresh by key, with register type 1 fixed, so this serves lists of customers
// and not of suppliers.
bool readHighlighted(ui::BrowseClass& list) {
    if (!list.UpdateBuffer()) return false;
    const std::string code = PRO.CODIGO.get();
    PRO.clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = code;
    return core::PROCLIML.file().get(PRO.KEYPRO01) == 0;
}

void deleteHighlighted(ui::BrowseClass& list, const std::function<void(const std::string&)>& refuse,
                       const std::function<bool(const std::string&)>& ask) {
    if (readHighlighted(list)) {
        if (hasDocuments(1, PRO.CODIGO.get())) {
            refuse("El cliente seleccionado posee movimientos, no puede ser eliminado.");
        } else if (ask("Desea Ud. eliminar a :" + PRO.NOMBRE.get())) {
            // The party alone: notes, statistics and additional data stay.
            if (core::PROCLIML.file().erase() != 0)
                rt::message("Error eliminando el cliente. Error: " + rt::errorText(), "Mensaje de Error",
                            rt::Icon::Hand);
        }
    }
    // Runs on every path, so a party that could no longer be read also drops out of the list.
    list.Refresh();
}

PartyForm::PartyForm(const char* procedure, int tipreg)
    : FormWindow(procedure, core::PROCLIML.access()), tipreg_(tipreg) {}

// Field numbers count from 1, hence the f - 1, and at() throws on a number outside the record.
// Names derive from the field: NOMBREEGEO1 gives "?PRO:NOMBREEGEO1" and the prompt
// "?Prompt:PRO:NOMBREEGEO1", which setRegionPrompts later finds by that exact name.
int PartyForm::field(int tab, const std::string& prompt, int f, const std::string& picture, bool required) {
    const std::string name = "?PRO:" + PRO.def().fields.at(std::size_t(f - 1)).name;
    window.prompt("?Prompt:" + name.substr(1), prompt, tab);
    ui::ControlRef c = window.entry(name, picture, tab).use(ui::bindField(PRO, f));
    if (required) c.required();
    BindField(c.id(), f);
    return c.id();
}

int PartyForm::check(int tab, const std::string& caption, int f) {
    const std::string name = "?PRO:" + PRO.def().fields.at(std::size_t(f - 1)).name;
    ui::ControlRef c = window.check(name, caption, tab).values("1", "0").use(ui::bindField(PRO, f));
    BindField(c.id(), f);
    return c.id();
}

int PartyForm::option(int tab, const std::string& name, const std::string& caption, int f,
                      std::initializer_list<std::pair<std::string, std::string>> radios) {
    const int o = window.option(name, caption, tab).use(ui::bindField(PRO, f));
    int n = 0;
    // Radios are numbered from 1 under the option's name, so a second choice of "?Kind" is
    // "?Kind:2". The field receives the stored text, not the caption.
    for (const auto& [text, stored] : radios) window.radio(name + ":" + std::to_string(++n), text, o).value(stored);
    BindField(o, f);
    return o;
}

// The keys chosen here find a region by its name alone, which is what lookupRegion needs;
// pairStored uses the other keys of levels 2 and 3, which include the level above. Prompts start
// empty and get their text from setRegionPrompts.
void PartyForm::addRegions(int tab) {
    const Level levels[3] = {
        {F::NOMBREEGEO1, &core::ENTIDADGEO1, "NOMBREEGEO1", core::ENG1.KEYENG101, &core::SelectRegion1_Brw},
        {F::NOMBREEGEO2, &core::ENTIDADGEO2, "NOMBREEGEO2", core::ENG2.KEYENG202, &core::Selectregion2_Brw},
        {F::NOMBREEGEO3, &core::ENTIDADGEO3, "NOMBREEGEO3", core::ENG3.KEYENG302, &core::SelectRegion3_Brw}};
    for (int i = 0; i < 3; ++i) {
        levels_[std::size_t(i)] = levels[i];
        region_[std::size_t(i)] = field(tab, "", levels[i].field, "@s40");
        window.ref(region_[std::size_t(i)]).alert(ui::key::F2);
        regionButton_[std::size_t(i)] = window.button("?LookRegion" + std::to_string(i + 1), "...", tab).id();
    }
}

void PartyForm::setRegionPrompts() {
    const std::string captions[3] = {DCT.NOMDETDIR1.str(), DCT.NOMDETDIR2.str(), DCT.NOMDETDIR3.str()};
    for (int i = 0; i < 3; ++i)
        window.setText(window.find("?Prompt:PRO:NOMBREEGEO" + std::to_string(i + 1)), captions[i]);
}

// Touches only empty names, so a stored party keeps its regions; primeRegions overwrites all three
// and suits a new record.
void PartyForm::fillEmptyRegions() {
    for (const Level& l : levels_)
        if (PRO.text(l.field).empty()) PRO.setText(l.field, kPlaceholderRegion);
}

void PartyForm::primeRegions() {
    for (const Level& l : levels_) PRO.setText(l.field, kPlaceholderRegion);
}

// The list holds 59 prefixes: three fixed ones, then 234 to 296 (63 numbers) less the seven
// skipped. The first, "414", is also the default openCustomer writes.
std::pair<int, int> PartyForm::smsEntries(int tab) {
    std::vector<std::string> prefixes = {"414", "424", "212"};
    for (int p = 234; p <= 296; ++p)
        if (p != 236 && p != 250 && p != 254 && p != 260 && p != 270 && p != 280 && p != 290)
            prefixes.push_back(std::to_string(p));
    window.prompt("?Prompt:PRO:PREFIJO_MOVIL", "Prefijo telf.(SMS):", tab);
    const int prefix =
        window.dropList("?PRO:PREFIJO_MOVIL", tab).items(prefixes).use(ui::bindField(PRO, F::PREFIJO_MOVIL)).id();
    BindField(prefix, F::PREFIJO_MOVIL);
    return {prefix, field(tab, "Número telf.(SMS):", F::NUMERO_MOVIL, "@s10")};
}

void PartyForm::openCustomer(const CustomerControls& c) {
    ui::Window& w = window;
    setRegionPrompts();
    const bool sms = DCT.ACT_MSN != 0;
    for (int id : {c.smsPrefix, c.smsNumber}) w.setVisible(id, sms);
    if (PRO.PREFIJO_MOVIL.get().empty()) PRO.PREFIJO_MOVIL = "414";
    // A new customer leaves through the return in this branch, so the locks and region filling
    // below apply to stored ones. Its regions are not filled here; primeRegions does that.
    if (Request == ui::InsertRecord) {
        if (!rt::blank(core::GLO.CODIGO.str())) {
            PRO.CODIGO = core::GLO.CODIGO.str();
            PRO.RIF = core::GLO.CODIGO.str();
        }
        if (DCT.ACTCREDITO != 0) {
            PRO.PERCREDITO = 1;
            PRO.DIASCRE = int(DCT.VALDIASVENC);
        } else {
            PRO.LIMITECRE = rt::Decimal(0);
            PRO.DIASCRE = 0;
            for (int id : {c.credit, c.limit, c.days}) w.disable(id);
        }
        PRO.PORRETIMP = DCT.PORRETIMPCLI.get();
        return;
    }
    // The credit box itself stays enabled, unlike for a new customer of a company without credit,
    // so credit can still be granted to a stored one.
    if (PRO.PERCREDITO == 0) {
        PRO.LIMITECRE = rt::Decimal(0);
        PRO.DIASCRE = 0;
        for (int id : {c.limit, c.days}) w.disable(id);
    }
    if (PRO.CALCIMPUESTO == 0) PRO.PORRET = rt::Decimal(0);
    fillEmptyRegions();
    w.disable(c.code);
}

bool PartyForm::regionAlert() {
    for (int i = 0; i < 3; ++i)
        if (Field() == region_[std::size_t(i)] && KeyCode() == ui::key::F2) {
            // Moves the typed text from the screen into PRO before the lookup reads it there. In
            // view mode the key is still taken, but no picker opens.
            window.update(Field());
            if (Request != ui::ViewRecord) lookupRegion(i, true);
            return true;
        }
    return false;
}

int PartyForm::regionAccepted() {
    const int f = Field();
    for (int i = 0; i < 3; ++i) {
        if (f == regionButton_[std::size_t(i)]) {
            if (Request != ui::ViewRecord) lookupRegion(i, true);
            return -1;
        }
        // While the form accepts all its fields at once, region fields fall through to 0, so no
        // picker opens in the middle of that pass.
        if (f == region_[std::size_t(i)] && !AcceptingAll()) {
            window.update(f);
            return lookupRegion(i, false) ? 1 : -1;
        }
    }
    return 0;
}

// Checks the name at its own level only: a state of another country passes here and is caught by
// pairStored. A button or F2 skips the check and goes straight to the picker; closing it then
// leaves the field as it was, while closing it after an unknown typed name returns false and keeps
// the focus there.
bool PartyForm::lookupRegion(int i, bool button) {
    const Level& l = levels_[std::size_t(i)];
    data::Record& r = l.file->buffer();
    const int nameField = r.requireField(l.name);
    const std::string typed = PRO.text(l.field);
    if (!button) {
        r.clear();
        r.setText(nameField, typed);
        if (l.file->file().get(l.key) == 0) return true;
    }
    if (Lookup([&] { return pick(l.picker); }) == ui::RequestCompleted) {
        PRO.setText(l.field, r.text(nameField));
    } else if (!button) {
        Select(region_[std::size_t(i)]);
        return false;
    }
    window.display();
    return true;
}

// Takes 0 to check levels 1 and 2, or 1 to check 2 and 3; a higher value would index past the
// levels. The lower file's records also carry the higher region's name, so one read by both names
// proves the pair.
bool PartyForm::pairStored(int upper) {
    const Level &high = levels_[std::size_t(upper)], &low = levels_[std::size_t(upper + 1)];
    data::Record& r = low.file->buffer();
    r.clear();
    r.setText(high.name, PRO.text(high.field));
    r.setText(low.name, PRO.text(low.field));
    const int key = upper == 0 ? int(core::ENG2.KEYENG201) : int(core::ENG3.KEYENG301);
    if (low.file->file().get(key) == 0) return true;
    const std::string higher(rt::trim(PRO.text(high.field))), typed(rt::trim(PRO.text(low.field)));
    // A region nobody divided yet (an older folder's countries have no states): its placeholder stands.
    if (PRO.text(low.field) == kPlaceholderRegion || typed.empty()) {
        // With the lower name blank, the scan starts at the head of the higher region's group, and
        // the first record tells whether it has any subdivision. If it has, the placeholder is
        // refused like any wrong name.
        r.clear();
        r.setText(high.name, PRO.text(high.field));
        data::RecordFile& f = low.file->file();
        const bool divided = f.setKeyFrom(key) == 0 && f.next() == 0 && r.text(high.name) == PRO.text(high.field);
        if (!divided) {
            PRO.setText(low.field, kPlaceholderRegion);
            window.display();
            return true;
        }
    }
    // The caption loses its trailing colons and blanks because the warning adds its own: "Estado:
    // " becomes "Estado".
    std::string prompt = upper == 0 ? DCT.NOMDETDIR2.str() : DCT.NOMDETDIR3.str();
    prompt = std::string(rt::clip(prompt));
    while (!prompt.empty() && (prompt.back() == ':' || prompt.back() == ' ')) prompt.pop_back();
    if (prompt.empty()) prompt = upper == 0 ? "Región 2" : "Región 3";
    if (typed.empty())
        warn(prompt + ": elija uno de \"" + higher + "\" en la lista.");
    else
        warn(prompt + ": \"" + typed + "\" no pertenece a \"" + higher + "\".|Elija uno de la lista.");
    PRO.setText(low.field, "");
    window.display();
    Select(region_[std::size_t(upper + 1)]);
    return false;
}

int PartyForm::taxIdField(int tab) {
    const int id = field(tab, taxIdPrompt(core::GLO.IDFISCAL.str()), F::RIF, "@s25", true);
    window.ref(id).selectWhole();
    return id;
}

// Searches through the separate APR buffer, so the record being keyed in PRO survives the lookup.
// An accepted code is also copied to the tax id, replacing whatever was there.
bool PartyForm::checkNewCode(int codeControl) {
    const std::string code = PRO.CODIGO.get();
    core::APR.clear();
    core::APR.TIPREG = tipreg_;
    core::APR.CODIGO = code;
    const char* refusal = core::PROALIAS.file().get(core::APR.KEYPRO01) == 0 ? "Este código ya existe"
                          : code == kReservedCode                            ? "Este código es erróneo"
                                                                             : nullptr;
    if (!refusal) {
        PRO.RIF = code;
        window.display();
        return true;
    }
    warn(refusal);
    PRO.CODIGO = "";
    window.display();
    Select(codeControl);
    return false;
}

// Adds the region controls itself, so a form using it must not call addRegions again. The returned
// ids are told apart only by position.
std::tuple<int, int, int, int, int, int> PartyForm::customerContact(int tab) {
    const int address1 = field(tab, "Dirección:", F::DIRECC1, "@s60", true);
    field(tab, "", F::DIRECC2, "@s60");
    addRegions(tab);
    const int phones = field(tab, "Teléfonos:", F::NUMTEL, "@s40", true);
    const int fax = field(tab, "Fax:", F::NUMFAX, "@s40");
    field(tab, "e-mail:", F::DIRCORREO, "@s100");
    field(tab, "Código postal:", F::CODIGOPOSTAL, "@s20");
    const int credit = check(tab, "¿Permite Crédito?:", F::PERCREDITO);
    const int limit = field(tab, "Límite:", F::LIMITECRE, "@n15.2b");
    const int days = field(tab, "Días:", F::DIASCRE, "@n3b");
    return {address1, phones, fax, credit, limit, days};
}

void PartyForm::primeCustomer(const char* kind) {
    PRO.TIPREG = 1;
    PRO.PRECIO = 0;
    PRO.TIPOCLI = kind;
    PRO.CODVEN = "01";
}

// A name such as "?Eventual" loses its credit even with the box ticked. Flags are tested before
// their amounts are cleared, so a rate typed before its tax was unticked is not saved.
void PartyForm::settleCustomerTerms() {
    if (PRO.PERCREDITO == 0 || rt::clip(PRO.NOMBRE.get()).starts_with("?")) {
        PRO.PERCREDITO = 0;
        PRO.LIMITECRE = rt::Decimal(0);
        PRO.DIASCRE = 0;
    }
    if (PRO.CALCIMPUESTO == 0) PRO.PORRET = rt::Decimal(0);
    if (PRO.CONESPECIAL == 0) PRO.PORRETIMP = rt::Decimal(0);
}

// The braces guarantee left-to-right evaluation, so the entries are created, and their ids
// returned, in reading order.
std::array<int, 4> PartyForm::namePartEntries(int tab, const char* firstSurname) {
    return {field(tab, "1er. nombre:", F::NOMBRE1, "@s30"), field(tab, "2do. nombre:", F::NOMBRE2, "@s30"),
            field(tab, firstSurname, F::APELLIDO1, "@s30"), field(tab, "2do. apellido:", F::APELLIDO2, "@s30")};
}

bool PartyForm::commerceTypeExists() {
    core::TIPC.clear();
    core::TIPC.TIPOCOMERCIO = PRO.TIPOCOMERCIO.get();
    return core::TIPOSCOMERCIO.file().get(core::TIPC.KEYTIPC01) == 0;
}

// The current type is put in TIPC first so the picker can start from it; when closed without a
// choice, PRO keeps its type.
bool PartyForm::pickCommerceType() {
    core::TIPC.TIPOCOMERCIO = PRO.TIPOCOMERCIO.get();
    const bool chosen = Lookup([] { return pick(&core::TiposComercio_Brw); }) == ui::RequestCompleted;
    if (chosen) PRO.TIPOCOMERCIO = rt::upper(core::TIPC.TIPOCOMERCIO.get());
    return chosen;
}

bool PartyForm::separateNames() {
    core::TIPC.clear();
    core::TIPC.TIPOCOMERCIO = PRO.TIPOCOMERCIO.get();
    return !PRO.TIPOCOMERCIO.get().empty() && core::TIPOSCOMERCIO.file().get(core::TIPC.KEYTIPC01) == 0 &&
           core::TIPC.TIPODESCRIP == 1;
}

// Parts "Ana", "Maria", "Perez" and "Gil" give "Ana Maria,Perez Gil", replacing any name typed
// whole. For other types the name stays as typed and just the parts are emptied.
void PartyForm::applyNameParts() {
    if (separateNames()) {
        PRO.NOMBRE =
            PRO.NOMBRE1.get() + " " + PRO.NOMBRE2.get() + "," + PRO.APELLIDO1.get() + " " + PRO.APELLIDO2.get();
    } else {
        PRO.NOMBRE1 = "";
        PRO.NOMBRE2 = "";
        PRO.APELLIDO1 = "";
        PRO.APELLIDO2 = "";
    }
}

}  // namespace clinora::core::parties
