/*
 * Builds and drives the window on a bank's unreconciled movements. The bank in the BAN buffer
 * steers it: the list takes its range from BAN.CODIGO, and whenever the code entry gets the focus
 * that buffer is cleared, so the choice starts over. A code typed or picked is read from BANCOS
 * and ends in BankChosen, where a derived window can react. A search goes from StartSearch through
 * the kind and the value, kept in GLO.SELINFO and GLO.CAMPOINFO, to ApplySearch, which filters the
 * list.
 */
#include "banks/book_window.hpp"

#include "banks/banks.hpp"
#include "banks/book.hpp"
#include "banks/module.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/search_entry.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"

namespace clinora::banks {

namespace {

using core::BAN;
using core::DCT;
using core::GLO;
using core::MOV;
using B = core::BANCOS_Record::F;
using M = core::MOVBANCO_Record::F;

// One way to search: the letter kept in GLO.SELINFO, the radio's caption and the number of the
// movement field whose text is compared.
struct SearchKind {
    const char* value;
    const char* caption;
    int field;
};
// "F" has to stay first: StartSearch presets that letter and puts the focus on the first radio
// built from this table.
const SearchKind kSearchKinds[] = {{"F", "&Fecha", M::FECHA},     {"R", "&Referencia", M::REFEREN},
                                   {"T", "&Tipo", M::TIPOREF},    {"B", "&Beneficiario", M::BENEFICIARIO},
                                   {"D", "&Debitos", M::DEBITOS}, {"C", "&Creditos", M::CREDITOS}};

}  // namespace

void addMovementColumns(ui::BrowseClass& brw, const char* amountPicture) {
    brw.AddField(MOV, M::FECHA, "Fecha", "@d06")
        .AddField(MOV, M::TIPOREF, "Tipo", "@s2")
        .AddField(MOV, M::REFEREN, "Referencia", "@s20")
        .AddField(MOV, M::BENEFICIARIO, "Beneficiario", "@s60")
        .AddField(MOV, M::DEBITOS, "Débitos", amountPicture)
        .AddField(MOV, M::CREDITOS, "Créditos", amountPicture);
}

// `header` and `options` are both called during construction and must not be empty, as calling an
// empty std::function throws.
BookWindow::BookWindow(std::string procedure, std::string title, const std::function<void(ui::Window&)>& header,
                       const std::function<void(ui::Window&, int)>& options)
    : CalculatorList(std::move(procedure)) {
    ui::Window& w = window;
    w.props().title = std::move(title);
    w.prompt("?Prompt:BAN:CODIGO", "Banco:");
    code = w.entry("?BAN:CODIGO", "@s15").use(ui::bindField(BAN, B::CODIGO));
    w.ref(code).alert(ui::key::F2).alert(ui::key::ESC).alert(ui::key::UP);
    lookup = w.button("?LookupBanco", "...").tip("Muestra ventana con los bancos disponibles.");
    w.string("?BAN:NOMBRE").picture("@s60").use(ui::bindField(BAN, B::NOMBRE));
    w.prompt("?Prompt:BAN:CUENTA", "Cuenta:");
    w.string("?BAN:CUENTA").picture("@s20").use(ui::bindField(BAN, B::CUENTA));
    w.prompt("?Prompt:BAN:CUENTACON", "Cuenta Contable:");
    w.string("?BAN:CUENTACON").picture("@s22").use(ui::bindField(BAN, B::CUENTACON));
    header(w);
    list = w.list("?List");
    w.ref(list).alert(ui::key::F2).alert(ui::key::ESC).alert(ui::key::SHIFT_TAB);
    sheet = w.sheet("?Sheet");
    const int tab = w.tab("?Tab:Opciones", "Opciones", sheet);
    insert = w.button("?Insert", "&Agregar", tab);
    change = w.button("?Change", "&Modificar", tab);
    remove = w.button("?Delete", "&Borrar", tab);
    options(w, tab);
    const int searchTab = w.tab("?Tab:Buscar", "Buscar", sheet);
    search = w.button("?Buscar", "&Buscar", searchTab);
    searchGroup = w.group("?GRUPOBUSCAR", "");
    searchKind = w.option("?GLO:SELINFO", "Buscar por", searchGroup)
                     .use(ui::bindWith([] { return GLO.SELINFO.str(); },
                                       [](const std::string& v) {
                                           GLO.SELINFO = v;
                                           return true;
                                       }));
    // A name such as "?SELINFO:F" lets TakeAlertKey find the radio again from the stored letter.
    for (const SearchKind& k : kSearchKinds) {
        const int r = w.radio(std::string("?SELINFO:") + k.value, k.caption, searchKind).value(k.value);
        if (!firstKind) firstKind = r;
        w.ref(r).alert(ui::key::ENTER).alert(ui::key::ESC);
    }
    searchValue = core::searchInfoEntry(w).tip("Indique el valor a buscar.");
    w.ref(searchValue).alert(ui::key::ENTER).alert(ui::key::ESC).alert(ui::key::UP);
    exit = w.button("?Close", "&Salir");
    CloseControl = exit;

    brw_ = std::make_unique<ui::BrowseClass>(*this, list, core::MOVBANCO.access(), &core::MOVBANCO.relate());
    addMovementColumns(*brw_, "@n-18.2b");
    // The range is a function and not a fixed value, so the list follows the bank that BAN holds
    // when it is refilled.
    brw_->AddRange(brw_->AddSortOrder(MOV.KEYMOV04), [] { return BAN.CODIGO.get(); });
    brw_->AddHidden(MOV, M::CONCILIADA).AddHidden(MOV, M::DIFERIDO).AddHidden(MOV, M::FECHA);
    brw_->SetFilter(
        "CONCILIADA", [] { return MOV.CONCILIADA == 0; }, "(MOV:CONCILIADA = 0)");
    brw_->InsertControl = insert;
    brw_->ChangeControl = change;
    brw_->DeleteControl = remove;
    brw_->DeleteThroughForm = true;
    brw_->ReadWholeRecord = true;
    // Inserting needs a bank, changing or deleting needs a row; an empty control number means
    // there is none. Either refusal returns cancelled without opening the form.
    brw_->UpdateProcedure = [this] {
        if (ui::GlobalRequest == ui::InsertRecord && !RequireBank()) return int(ui::RequestCancelled);
        if (ui::GlobalRequest != ui::InsertRecord && rt::clip(MOV.CONTROL.get()).empty())
            return int(ui::RequestCancelled);
        return UpdateMovbanco();
    };
}

bool BookWindow::HasBank() const { return !rt::clip(BAN.CODIGO.get()).empty(); }

bool BookWindow::RequireBank() {
    if (HasBank()) return true;
    ui::Warn("No ha seleccionado el banco.");
    // Moving to the code also runs the branch of TakeSelected that empties the BAN buffer.
    Select(code);
    return false;
}

int BookWindow::Init() {
    // Cleared before the base class starts, so that a bank left in the buffer by another window
    // does not fill the list.
    core::BANCOS.buffer().clear();
    const int rc = CalculatorList::Init();
    if (rc != ui::level::Benign) return rc;
    window.hide(searchGroup);
    // Each right must be exactly 1 for its button to stay visible.
    if (DCT.AGREGARBAN != 1) window.hide(insert);
    if (DCT.MODIFICARBAN != 1) window.hide(change);
    if (DCT.ELIMINARBAN != 1) window.hide(remove);
    Select(code);
    return rc;
}

bool BookWindow::PickBank() {
    ui::GlobalRequest = ui::SelectRecord;
    const int r = core::SeleccBancoInterno();
    bool ok = false;
    if (r == ui::RequestCompleted && HasBank()) {
        // Reads the whole bank record by the picked code. If that fails the code is emptied, so
        // HasBank no longer reports a bank.
        ok = core::BANCOS.file().get(BAN.KEYBAN01) == 0;
        if (!ok) BAN.CODIGO = "";
    }
    window.display();
    if (ok)
        BankChosen();
    else
        Select(code);
    return ok;
}

int BookWindow::TakeAccepted() {
    const int f = Field();
    if (f == code) {
        window.update(code);
        // An empty code goes on to the base class, without opening the picker or giving a warning.
        if (!HasBank()) return BrowseWindow::TakeAccepted();
        // A code that is not on file opens the picker, and PickBank calls BankChosen itself, so
        // the call stands just in the other branch.
        if (core::BANCOS.file().get(BAN.KEYBAN01) != 0) {
            PickBank();
        } else {
            window.display();
            BankChosen();
        }
        return ui::level::Notify;
    }
    if (f == lookup) return PickBank(), ui::level::Notify;
    if (f == search) return StartSearch(), ui::level::Notify;
    if (f == searchValue) return ApplySearch(), ui::level::Notify;
    return BrowseWindow::TakeAccepted();
}

int BookWindow::TakeSelected() {
    if (Field() == list) window.hide(searchGroup);  // a search is put away as the list takes the focus
    if (Field() == code) {
        window.hide(searchGroup);
        // The buffer must be emptied before the list is reset, because the list's range reads the
        // code from it; the display then blanks the bank's name and accounts.
        core::BANCOS.buffer().clear();
        brw_->ResetFromTop();
        window.display();
        BankEntered();
    }
    return BrowseWindow::TakeSelected();
}

int BookWindow::TakeAlertKey() {
    // ESC goes back one step at a time: from the search value or a search kind to the list, from
    // the list to the code, and from the code out of the window.
    const int f = Field(), k = KeyCode();
    if (f == code) {
        if (k == ui::key::F2) return PickBank(), ui::level::Notify;
        if (k == ui::key::ESC || k == ui::key::UP) return PostClose(), ui::level::Notify;  // back from the first field
    }
    if (f == list && k == ui::key::F2) return StartSearch(), ui::level::Notify;
    if (f == list && (k == ui::key::ESC || k == ui::key::SHIFT_TAB)) return Select(code), ui::level::Notify;
    if (f == searchValue) {
        if (k == ui::key::ENTER) return ApplySearch(), ui::level::Notify;
        if (k == ui::key::ESC) return Select(list), ui::level::Notify;
        // Up arrives here, the third key alerted on this entry, and returns to the radio of the
        // kind chosen.
        for (const SearchKind& s : kSearchKinds)
            if (GLO.SELINFO == s.value) Select(window.find(std::string("?SELINFO:") + s.value));
        return ui::level::Notify;
    }
    // Enter on a choice takes the value; its other keys give the search up.
    if (window.control(f).parent == searchKind) {
        if (k != ui::key::ENTER) return Select(list), ui::level::Notify;
        window.update(searchKind);
        Select(searchValue);
        return ui::level::Notify;
    }
    return CalculatorList::TakeAlertKey();
}

void BookWindow::StartSearch() {
    if (!RequireBank()) return;
    // Every search starts with an empty value and the date kind, whatever the last one used.
    GLO.CAMPOINFO = "";
    GLO.SELINFO = "F";
    window.unhide(searchGroup);
    window.display();
    Select(firstKind);
}

void BookWindow::ApplySearch() {
    // Enter reaches this as an alert key, when the typed text may still be in the control alone;
    // it must be in GLO.CAMPOINFO before the pattern is made.
    window.update(searchValue);
    // The global is blank padded to its width.
    const std::string kind(rt::clip(GLO.SELINFO.str()));
    const std::string pattern = searchText(kind, GLO.CAMPOINFO.str());
    int field = M::FECHA;
    for (const SearchKind& s : kSearchKinds)
        if (kind == s.value) field = s.field;
    // Captured by value because the list calls this after the method has returned. The field's
    // stored text is compared, for a date its day number, which is why searchText converts dates.
    // An empty value becomes "*", which matches everything and so lifts an earlier search.
    brw_->SetFilter(ui::BrowseClass::SearchFilterId, [pattern, field] {
        return rt::match(core::MOVBANCO.buffer().text(field), pattern, rt::MATCH_WILD | rt::MATCH_NOCASE);
    });
    brw_->ResetFromTop();
    Select(list);
}

}  // namespace clinora::banks
