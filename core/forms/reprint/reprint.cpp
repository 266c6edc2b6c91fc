/*
 * Runs a window where stored documents are marked and printed again. The highlighted document
 * drives everything else: Follow copies its control number and amounts, the line list is limited
 * to that number, and the serial list to the stamp of the highlighted line. Marks are a set of
 * control numbers apart from the list rows, so they outlast a change of kind or dates. Printing
 * reads each marked document again through the CPDALIAS buffer (ACP), which leaves the list's own
 * CPD buffer alone. The entry point run opens the files before the window is built and closes them
 * after it is destroyed.
 */
#include "core/forms/reprint/reprint.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <tuple>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/globals.hpp"
#include "core/module/module.hpp"
#include "core/shared/document_vat.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core::reprint {
namespace {

constexpr const char* kMarked = "~..\\Imagenes\\MarkYes.ico";
constexpr const char* kUnmarked = "~..\\Imagenes\\MarkNo.ico";

using rt::clipped;

// A line's stamp begins with the day and the clock it was keyed at (five
// and seven digits): shown as a date and a time, not as its raw digits.
std::string stampShown(std::string_view stamp) {
    // A stamp that is too short or has a non-digit in its first twelve characters comes back
    // clipped but otherwise unchanged. That test also keeps stoi from throwing, and five and seven
    // digits fit in 32 bits. "800000360001" splits into day 80000 and time 360001; anything after
    // the twelfth character is not shown.
    const std::string s = clipped(stamp);
    if (s.size() < 12 || !std::all_of(s.begin(), s.begin() + 12, [](char c) { return c >= '0' && c <= '9'; })) return s;
    const std::int32_t day = std::stoi(s.substr(0, 5)), time = std::stoi(s.substr(5, 7));
    return rt::formatDate(day, "@d06") + " " + rt::formatTime(time, "@t04");
}

// Takes the quantity mask from the parameter record with CONTROL 1, and falls back to two decimals
// when that record can't be read or its mask is blank. It overwrites the PAR buffer and needs
// PARAMEML open, which run sees to before the constructor calls it.
std::string quantityPicture() {
    PAR.clear();
    PAR.CONTROL = 1;
    if (PARAMEML.file().get(PAR.KEYPAR01) != 0) return "@n-12.2";
    const std::string mask = clipped(PAR.MASKDECCANT.get());
    return mask.empty() ? "@n-12.2" : mask;
}

// The options choose which controls exist. A control that was not created keeps the number 0, so
// handlers test for that before comparing it with the current field.
class ReprintWindow : public ui::BrowseWindow {
public:
    // NOLINTNEXTLINE(readability-function-size): the window's declaration
    explicit ReprintWindow(const Options& o) : BrowseWindow(o.procedure), o_(o) {
        SharedKeys = o.calculators;
        using CF = CPDOCUML_Record::F;
        using DF = DETMOVML_Record::F;
        ui::Window& w = window;
        w.props().title = o.title;
        if (o.dates) {
            w.prompt("?Prompt:FechaDesde", "Fecha desde:");
            from_ = w.entry("?LOC:FECHADESDES", "@d06b").use(fromDate_);
            w.prompt("?Prompt:FechaHasta", "hasta:");
            to_ = w.entry("?LOC:FECHAHASTA", "@d06b").use(toDate_);
            process_ = w.button("?Procesar", "Procesar").tip("Procesar nuevas fecha");
        }
        option_ = w.option("?GLO:TIPTRAN", " Mostrar ").use(kind_);
        for (const auto& [caption, value] : o.kinds)
            w.radio(std::string("?Mostrar:") + value, caption, option_).value(value);

        docs_ = w.list("?Browse:1").alert(ui::key::SPACE).alert(ui::key::ENTER);
        browse_ = std::make_unique<ui::BrowseClass>(*this, docs_, CPDOCUML.access());
        browse_->AddField(CPD, CF::TIPTRAN, "Tipo", o.kindPicture).AddField(CPD, CF::NUMREF, "Número", "@s10");
        if (o.fiscalColumn) browse_->AddField(CPD, CF::COM_FISCAL, "Com.Fiscal", "@n08");
        browse_->AddField(CPD, CF::FECEMIS, "Fecha", o.datePicture)
            .AddField(CPD, CF::NOMBRE, o.party, o.partyPicture)
            .AddField(CPD, CF::MONTOTOT, "Monto", o.amountPicture);
        if (o.extraColumn) browse_->AddColumn("Tipo Doc", "@s20", o.extraColumn);
        // The mark in words too: it shows on the highlighted row and where no icon does.
        browse_->AddColumn("Marca", "@s8",
                           [this] { return std::string(marks_.count(CPD.CONTROL.get()) ? "Marcado" : ""); });
        browse_->AddHidden(CPD, CF::CONTROL);
        // The summary and the tax rates read header amounts that are not columns of this list, so
        // the CPD buffer must hold the full record of the highlighted row.
        browse_->ReadWholeRecord = true;
        const int order = browse_->AddSortOrder(CPD.KEYCPD12);
        browse_->AddRange(order, std::to_string(o.tipreg));
        // Given as a function, so the list picks up the radio chosen at the time of each reset;
        // the party kind before it is fixed for the life of the window.
        browse_->AddRange(order, [this] { return kind_; });
        browse_->SetFilter(
            "dates",
            [this] {
                // With no kind chosen the list stays empty. Documents with a TIPODOC other than 0
                // are left out, and both end dates are included in the range.
                if (kind_.empty() || CPD.TIPODOC != 0) return false;
                return !o_.dates || (CPD.FECEMIS >= fromDate_ && CPD.FECEMIS <= toDate_);
            },
            o.dates ? "((CPD:FECEMIS >= loc:fechadesdes and CPD:FECEMIS <= loc:fechahasta) and CPD:TIPODOC = 0)"
                    : "(CPD:TIPODOC = 0)");
        browse_->StyleRow = [this] { return ui::RowStyle{marks_.count(CPD.CONTROL.get()) ? kMarked : kUnmarked}; };
        // A double click on this list marks a document, so it must not start an edit.
        browse_->ChangeOnDoubleClick = false;
        browse_->OnNewRow = [this] { Follow(); };

        w.prompt("?Prompt:Buscar", "&Buscar Número :");
        search_ = w.entry("?CPD:NUMREF", "@s10")
                      .use(number_)
                      .tip("Número del documento al que referencia")
                      .statusText("Número del documento al que referencia")
                      .alert(ui::key::ESC)
                      .alert(ui::key::UP);
        browse_->AddLocator(order, ui::LocatorKind::Entry, search_);

        if (!o.summary.empty()) {
            const int box = w.group("?Resumen", "Resumen");
            // Sized once, before the loop, because each control is bound to its own element;
            // resizing later could move the strings away from their controls.
            shown_.resize(o.summary.size());
            for (std::size_t i = 0; i < o.summary.size(); ++i) {
                const std::string& c = o.summary[i].caption;
                const std::string id = "?Total:" + std::to_string(i + 1);
                // A leading "?" is replaced by the clipped tax name: with the name "IVA", the
                // caption "?:" becomes "IVA:". Taking substr(1) of the id drops its own question
                // mark, so "?Total:1" gets the prompt "?Prompt:Total:1".
                w.prompt("?Prompt:" + id.substr(1), c[0] == '?' ? clipped(GLO.IDIMPUESTO.str()) + c.substr(1) : c, box);
                w.string(id, box).use(shown_[i]);
            }
            // The reduced and luxury rates of the highlighted document, when it carries them, after the lines.
            for (std::size_t i = 0; i < rateShown_.size(); ++i) {
                const std::string id = "?TotalIVA:" + std::to_string(i + 1);
                // Created with an empty caption, since both the text and the visibility depend on
                // the document; followRates sets them.
                rateCaptions_[i] = w.prompt("?Prompt:" + id.substr(1), "", box);
                rateValues_[i] = w.string(id, box).use(rateShown_[i]);
            }
        }

        // The lines and the serials of the line side by side, under their captions.
        w.prompt("?Prompt:Lines", "Productos").hint(1, 1);
        lines_ = std::make_unique<ui::BrowseClass>(*this, w.list("?Browse:2").hint(1, 2, 480, 90), DETMOVML.access());
        lines_->AddField(DET, DF::CODPRO, "Código", "@s15")
            .AddField(DET, DF::DESCRIP1, "Descripción", o.descriptionPicture)
            .AddField(DET, DF::CANTIDAD, "Cantidad", quantityPicture())
            .AddField(DET, DF::TOTAL, "Total", "@n18.2");
        if (o.stampColumn) lines_->AddColumn("Fecha y hora", "@s20", [] { return stampShown(DET.FECHORA.get()); });
        // Kept with the row even when the stamp column is not shown, because the serial list is
        // selected by it.
        lines_->AddHidden(DET, DF::FECHORA);
        const int byLine = lines_->AddSortOrder(DET.KEYDET01);
        lines_->AddRange(byLine, [this] { return control_; });
        if (o.lineStepLocator) lines_->AddLocator(byLine, ui::LocatorKind::Step);
        lines_->ChangeOnDoubleClick = false;
        // The stamp is stored before the serials are reset, as their range reads stamp_. The
        // ready_ test matters because this handler is set before serials_ exists.
        lines_->OnNewRow = [this] {
            stamp_ = DET.FECHORA.get();
            if (ready_) serials_->ResetFromTop();
        };

        w.prompt("?Prompt:Serials", "Seriales").hint(2, 1);
        serials_ =
            std::make_unique<ui::BrowseClass>(*this, w.list("?Browse:3").hint(2, 2, 150, 90), DETSERIALES.access());
        using SF = DETSERIALES_Record::F;
        serials_->AddField(DES, SF::SERIAL, "Seriales", "@s30");
        const int bySerial = serials_->AddSortOrder(DES.KEYDES04);
        serials_->AddRange(bySerial, [this] { return stamp_; });
        serials_->ChangeOnDoubleClick = false;

        print_ = w.button(o.print.control, o.print.caption).tip(o.print.tip);
        if (o.second) second_ = w.button(o.second->control, o.second->caption).tip(o.second->tip);
        CloseControl = w.button("?Close", "&Salir");
        if (o.module) SortSettings = &o.module->ownSettings();

        // Marking is handled here, ahead of the list's own treatment of the event. Returning -1
        // lets the event go on; a marking key is answered with Notify and ends here.
        AddHandler([this](int ev, int field, int keyCode) {
            if (field != docs_) return -1;
            const bool press = keyCode == ui::key::MOUSE_LEFT;
            // A double click counts in either mode, a single click only when clickMarks is set.
            const bool click =
                ev == ui::event::NewSelection && (keyCode == ui::key::MOUSE_LEFT2 || (o_.clickMarks && press));
            const bool key = ev == ui::event::AlertKey && (keyCode == ui::key::SPACE || keyCode == ui::key::ENTER);
            // Moving the highlight without a marking click forgets the remembered row, so a later
            // double click there counts as a fresh one.
            if (ev == ui::event::NewSelection && !click) clickedRow_ = 0;
            if (!click && !key) return -1;
            // A double click begins with a click, which marked the row already.
            const int row = window.control(docs_).selected;
            // With clickMarks on, a press on row 3 flips the mark and stores 3; the double click
            // that follows finds 3 again and flips nothing, so the pair makes one change. With
            // clickMarks off nothing was stored, and the double click itself flips.
            const bool second = keyCode == ui::key::MOUSE_LEFT2 && clickedRow_ != 0 && clickedRow_ == row;
            clickedRow_ = click && press ? row : 0;
            if (!second) FlipMark();
            // A click still moves the highlight and the lines follow it.
            return click ? -1 : int(ui::level::Notify);
        });
    }

    int Init() override {
        GLO.TIPREG = o_.tipreg;
        GLO.CONTROL = "";
        // No radio is chosen at the start, so the list opens empty until the user picks a kind.
        kind_.clear();
        if (o_.openingDates) {
            o_.openingDates(fromDate_, toDate_);
        } else {
            toDate_ = rt::today();
            fromDate_ = toDate_ - 1;
        }
        const int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Set before ClearMarks, which refills the list only once the window is ready. If the base
        // Init gives anything but Benign, ready_ stays false and the lists are left alone.
        ready_ = true;
        ClearMarks();
        return rc;
    }

    int Kill() override {
        // Comes before the base Kill because clearing the marks also resets the list, which must
        // still be usable.
        ClearMarks();
        return BrowseWindow::Kill();
    }

    int TakeAccepted() override {
        const int f = Field();
        // process_ is 0 when the window has no dates, hence the test before the comparison.
        if (f == option_ || (process_ && f == process_)) {
            Update();
            browse_->ResetFromTop();
            // An empty list has no new row to announce, so Follow is called directly to blank the
            // summary, lines and serials of the previous document.
            if (browse_->Records() == 0) Follow();
            Select(docs_);
            return ui::level::Notify;
        }
        if (f == search_) {
            Update();
            FindNumber();
            return ui::level::Notify;
        }
        if (f == print_) {
            PrintMarked(o_.print);
            return ui::level::Notify;
        }
        if (second_ && f == second_) {
            PrintMarked(*o_.second);
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        // In the number box both Esc and the Up arrow close the window.
        if (Field() == search_ && (k == ui::key::ESC || k == ui::key::UP)) {
            PostClose();
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    // The summary, lines and serials follow the highlighted document.
    void Follow() {
        const bool any = browse_->Records() > 0;
        // With no document the control number is empty and the amounts are blank, so nothing of
        // the last highlighted document remains.
        control_ = any ? CPD.CONTROL.get() : std::string();
        // Cleared first because a document without lines never sets it again, and its serial list
        // would otherwise show those of an earlier line.
        stamp_.clear();
        for (std::size_t i = 0; i < shown_.size(); ++i)
            shown_[i] = any ? rt::formatNumber(o_.summary[i].amount(), o_.summary[i].picture) : std::string();
        if (!shown_.empty()) followRates(any);
        // While the window is being set up only the texts are prepared; the dependent lists are
        // reset once Init has finished.
        if (!ready_) return;
        lines_->ResetFromTop();
        serials_->ResetFromTop();
        window.display();
    }

    void followRates(bool any) {
        const auto rates = documentVat(CPDOCUML.buffer());
        // Runs over four slots in the order base, tax, base, tax. For a document with only the
        // reduced rate, slots 0 and 1 are filled and shown, while 2 and 3 are emptied and hidden.
        std::size_t i = 0;
        for (const VatRate r : {kReducedRate, kLuxuryRate}) {
            const VatAmounts& v = rates[r];
            const bool carried = any && v.carried();
            const std::string caption = vatCaption(GLO.IDIMPUESTO.str(), v.rate);
            for (const auto& [text, amount] :
                 {std::pair{"Base imponible " + caption + ":", v.base}, std::pair{caption + ":", v.tax}}) {
                window.setText(rateCaptions_[i], carried ? text : std::string());
                rateShown_[i] = carried ? rt::formatNumber(amount, "@n18.2") : std::string();
                window.setVisible(rateCaptions_[i], carried);
                window.setVisible(rateValues_[i], carried);
                ++i;
            }
        }
    }

    // A number of the shown kind must exist; the locator has placed the list on it.
    void FindNumber() {
        // The search uses the alias buffer, so a number that is not found leaves the list's record
        // untouched.
        CPDALIAS.buffer().clear();
        ACP.TIPREG = o_.tipreg;
        ACP.TIPTRAN = kind_;
        ACP.NUMREF = number_;
        // A document with a TIPODOC other than 0 is reported as missing, matching the list's
        // filter.
        if (CPDALIAS.file().get(ACP.KEYCPD12) != 0 || ACP.TIPODOC != 0) {
            rt::message("Número del documento no existe", "Mensaje de advertencia", rt::Icon::Exclamation);
            number_.clear();
            browse_->ResetFromTop();
            Select(docs_);
            return;
        }
        // The list is positioned from the CPD buffer, so the found record has to be copied there
        // first.
        CPDOCUML.buffer().copyFrom(CPDALIAS.buffer());
        browse_->ResetFromBuffer();
    }

    void FlipMark() {
        if (browse_->Records() == 0) return;
        // The click has not yet reached the list when this runs, so the list is first told which
        // row the control has selected; otherwise the previously highlighted document would be
        // flipped.
        browse_->SelectRow(window.control(docs_).selected);
        if (!browse_->UpdateBuffer(true)) return;
        // The header is read again by its control number, so a document that can no longer be read
        // gives an error message and its mark is unchanged.
        if (CPDOCUML.file().get(CPD.KEYCPD01) != 0) {
            rt::message(rt::errorText(), "Mensaje de Error", rt::Icon::Hand);
            Select(docs_);
            return;
        }
        const std::string control = CPD.CONTROL.get();
        // erase returns 0 when the number was not in the set, and only then is it added: the first
        // flip marks, the second unmarks.
        if (!marks_.erase(control)) marks_.insert(control);
        browse_->Refresh();
    }

    // Expects a clipped kind, as the comparison is exact. An empty list of printed kinds means
    // that nothing prints.
    bool Printed(const std::string& kind) const {
        return std::find(o_.printed.begin(), o_.printed.end(), kind) != o_.printed.end();
    }

    // The marked documents of the party kind and a printed kind, read again, in number order.
    std::vector<std::pair<std::string, std::string>> Marked() {
        // The number comes first in the tuple, so the sort goes by number, compared as text, and
        // the control number settles equal ones. Marks whose record is gone or whose kind is not
        // printed are passed over.
        std::vector<std::tuple<std::string, std::string, std::string>> found;
        for (const std::string& control : marks_) {
            CPDALIAS.buffer().clear();
            ACP.CONTROL = control;
            if (CPDALIAS.file().get(ACP.KEYCPD01) != 0) continue;
            const std::string kind = clipped(ACP.TIPTRAN.get());
            if (ACP.TIPREG == o_.tipreg && Printed(kind)) found.emplace_back(ACP.NUMREF.get(), control, kind);
        }
        std::sort(found.begin(), found.end());
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& [number, control, kind] : found) out.emplace_back(control, kind);
        return out;
    }

    void ClearMarks() {
        marks_.clear();
        GLO.CODIGO = "";
        GLO.CONTROL = "";
        if (ready_) browse_->ResetFromTop();
    }

    // Every marked document, one after the other, whatever the print of one did.
    void PrintMarked(const PrintButton& b) {
        // Collected before the question is asked, so marks that lead to no printable document get
        // the warning instead of a confirmation.
        const auto marked = Marked();
        // The question alone would end in nothing printed and nothing said.
        if (marked.empty()) {
            rt::message(
                "No hay documentos marcados para imprimir.|Marque cada documento con un clic, la barra "
                "espaciadora o Enter sobre la lista.",
                "Mensaje de Advertencia", rt::Icon::Exclamation);
            Select(docs_);
            return;
        }
        // Any answer but Yes leaves the marks as they are, so the user can adjust the choice and
        // try again.
        if (rt::message(b.question, "Mensaje de Confirmación", rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO,
                        rt::BUTTON_NO) != rt::BUTTON_YES)
            return;
        for (const auto& [control, kind] : marked) {
            // Read anew for every document because the print function relies on finding this
            // header in ACP, and the print before it may have left something else there. A
            // document gone since the list was collected is skipped.
            CPDALIAS.buffer().clear();
            ACP.CONTROL = control;
            if (CPDALIAS.file().get(ACP.KEYCPD01) != 0) continue;
            GLO.CONTROL = control;
            b.print(kind);
        }
        // Clears the whole set, including marks on documents of a kind this button does not print.
        ClearMarks();
        Select(docs_);
    }

    // Held by reference, so the caller's options must outlive the window; run's do.
    const Options& o_;
    int from_ = 0, to_ = 0, process_ = 0, option_ = 0, docs_ = 0, search_ = 0, print_ = 0, second_ = 0;
    // Day numbers: subtracting 1 from today gives yesterday.
    std::int64_t fromDate_ = 0, toDate_ = 0;
    std::string kind_, number_, control_, stamp_;
    std::vector<std::string> shown_;
    std::array<std::string, 4> rateShown_;  // base and tax of the reduced, then the luxury rate
    std::array<int, 4> rateCaptions_{}, rateValues_{};
    std::set<std::string> marks_;
    int clickedRow_ = 0;  // the row a click just marked
    // True once the base Init has succeeded; until then no handler may reset the dependent lists.
    bool ready_ = false;
    std::unique_ptr<ui::BrowseClass> browse_, lines_, serials_;
};

}  // namespace

// Overwrites just these five settings, so anything the caller wants different among them must be
// set after this call.
void wideList(Options& o) {
    o.kindPicture = "@s7";
    o.datePicture = "@d06";
    o.partyPicture = "@s60";
    o.amountPicture = "@n-23.2";
    o.stampColumn = true;
}

// A stored kind wins over the balance: a "CREDITO" document since paid in full still gives
// "CREDITO". With no usable kind, a balance of 0 gives "CONTADO" and one of 150 gives "CREDITO".
std::string issuedCondition(const std::string& storedKind, const rt::Decimal& balance) {
    const std::string kind(rt::clip(storedKind));
    if (kind == "CREDITO" || kind == "CONTADO") return kind;
    return balance.isZero() ? "CONTADO" : "CREDITO";
}

// The argument must not be the CPDALIAS buffer itself, since that buffer is cleared before the
// argument's fields are read.
std::string returnedCondition(const CPDOCUML_Record& returned) {
    if (rt::clip(returned.TIPTRAN.get()) != "DEVxFAC" || rt::blank(returned.NUMREFDEV.get())) return "";
    data::RecordFile& f = CPDALIAS.file();
    // Remembers whether the file was opened here, so that a file the caller already had open stays
    // open at the end.
    const bool opened = !f.isOpen() && f.openOrCreate() == 0;
    CPDOCUML_Record kept{CPDOCUML.def()};
    kept.copyFrom(CPDALIAS.buffer());
    CPDALIAS.buffer().clear();
    ACP.TIPREG = returned.TIPREG.get();
    ACP.CODIGO = returned.CODIGO.get();
    ACP.TIPTRAN = "FAC";
    ACP.NUMREF = returned.NUMREFDEV.get();
    // Positioning by key can land on the next record when there is no exact match, so party kind,
    // party code, document kind and number are all compared before the record is accepted.
    const bool found = f.setKeyFrom(ACP.KEYCPD03) == 0 && f.next() == 0 && ACP.TIPREG == returned.TIPREG.get() &&
                       ACP.CODIGO.get() == returned.CODIGO.get() && rt::clip(ACP.TIPTRAN.get()) == "FAC" &&
                       rt::clip(ACP.NUMREF.get()) == rt::clip(returned.NUMREFDEV.get());
    // Worked out before the buffer is restored, while ACP still holds the invoice.
    const std::string condition = found ? issuedCondition(ACP.TIPOFACTURA.get(), ACP.MONTOSAL.get()) : "";
    CPDALIAS.buffer().copyFrom(kept);
    if (opened) f.close();
    return condition;
}

// The functions read the CPD buffer when called, not when the list is built, so one list serves
// each document highlighted later.
std::vector<SummaryLine> headerTotals() {
    return {{"Descuento Parcial:", [] { return CPD.MONTODESCUENTO.get(); }},
            {"Total Operación:", [] { return CPD.MONTOBRU.get(); }},
            {"Descuento Global:", [] { return CPD.MONTODES.get(); }},
            {"Total Neto:", [] { return CPD.MONTOSUB.get(); }},
            {"?:", [] { return CPD.MONTOIMP.get(); }},
            {"Total General:", [] { return CPD.MONTOTOT.get(); }}};
}

void run(const Options& options) {
    if (options.module) options.module->ownWindow(options.procedure);
    const FileHandle* files[] = {&CPDOCUML, &CPDALIAS, &DETMOVML, &DETSERIALES, &PARAMEML, &TEMPCPDOCU};
    // All files are opened before the window exists, because its constructor already reads the
    // parameter record and ties the lists to these files.
    for (const FileHandle* f : files) f->access().Open();
    {
        // The inner block destroys the window and its lists before the files under them are
        // closed, in the reverse of the opening order.
        ReprintWindow w(options);
        w.Run();
    }
    for (auto f = std::rbegin(files); f != std::rend(files); ++f) (*f)->access().Close();
    // Emptied again at the end so the last printed control number does not linger in the globals
    // for the next window.
    GLO.CODIGO = "";
    GLO.CONTROL = "";
}

}  // namespace clinora::core::reprint
