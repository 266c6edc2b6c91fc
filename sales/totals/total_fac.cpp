// "Totalizar": the totals of a keyed sales document, its global discount (or
// the patient's share), the VAT withholding, the amount paid with its payment
// detail, the dates and header texts; "&Aceptar" hands the document to the
// saver of its kind.
#include "core/dictionary/files/clientesampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/parties/parties.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "sales/totals/totals_rules.hpp"
#include "sales/totals/totals_window.hpp"

namespace clinora::sales::totals {

using namespace core;
namespace key = ui::key;
using F = CPDOCUML_Record::F;

namespace {

// Red sits in the low byte, as in Windows colour values; takeDays paints an invalid number of days
// with it.
constexpr std::int32_t kRed = 255;

// The amounts depend on one another in a fixed order: line sums, discount, tax bases, taxes,
// withholding, total, payment. A change at one step recomputes those after it, and afterTaxes ends
// by setting the amount paid to the new total and dropping paymentTaken_. An invoice therefore
// reaches store only with a payment confirmed for the total it shows. Dates and classifier lie
// outside this chain, though a remaining balance decides whether due days and a due date apply.
class TotalFacWindow : public TotalsWindow {
public:
    TotalFacWindow(const saving::Document& document, const CPDOCUML_Record& keyed)
        : TotalsWindow("TotalFac", document, OwnCopy{keyed}),
          files_({}, {&PROCLIML, &TIPOSTAR, &OPERACIONES, &CLIEAMPALIAS}) {
        ui::Window& w = window;
        w.props().title = "Totalizar";
        // Adds a caption and a display-only figure bound to a header field. name + 1 skips the
        // leading question mark, so "?CPD:MONTOBRU" gets the prompt "?Prompt:CPD:MONTOBRU".
        auto amount = [&](const char* name, const char* caption, int field, int parent,
                          const char* picture = "@n-16.2") {
            w.prompt(std::string("?Prompt:") + (name + 1), caption, parent);
            return w.string(name, parent).picture(picture).use(header(field)).id();
        };
        // The lines' own figures apart from the document's, so each "Sub total" says whose it is.
        const int lines = w.group("?GROUP:LINEAS", "Líneas").id();
        w.prompt("?Prompt:TOTALCOMPLETO", "Sub total:", lines);
        // Bound to a member, not to the header: initialise works this figure out for display.
        w.string("?LOC:TOTALCOMPLETO", lines).picture("@n-16.2").use(totalCompleto_);
        amount("?CPD:MONTODESCUENTO", "Descuentos parciales:", F::MONTODESCUENTO, lines);
        amount("?CPD:MONTORECARGO", "Recargos parciales:", F::MONTORECARGO, lines);
        totals_ = w.group("?GROUP:TOTALES", "Totales").id();
        amount("?CPD:MONTOBRU", "Sub total:", F::MONTOBRU, totals_, "@n16.2");
        discountPrompt_ = w.prompt("?Prompt:MONTODES", "Monto paciente:", totals_).id();
        // The entry is bound to text rather than to a number, because "10%", "%10" and "10" must
        // all be typeable; takeDiscount has readTyped tell them apart.
        discount_ = w.entry("?LOC:MONTODES", "@s16", totals_)
                        .use(discountText_, 50)
                        .tip("Indique el monto o porcentaje (10% o %10)")
                        .alert(key::SHIFT_TAB)
                        .id();
        amount("?CPD:MONTOSUB", "Sub total", F::MONTOSUB, totals_, "@n16.2");
        const int taxes = taxes_ = w.group("?GROUP:IMPUESTOS", "Impuestos").id();
        // The rate captions are not known until Init, so the row is built with an empty prompt and
        // returns its id together with the address of the member that will hold the text. The
        // addresses point into this object and hold for as long as it stays in place.
        auto taxRow = [&](const char* suffix, int base, int tax, std::string& name) {
            w.prompt(std::string("?Prompt:BASE") + suffix, "Base imponible:", taxes);
            w.string(std::string("?CPD:BASEIMPONIBLE") + suffix, taxes).picture("@n16.2").use(header(base));
            const int p = w.prompt(std::string("?LOC:NOMBREIMPUESTO") + suffix, "", taxes).id();
            w.string(std::string("?CPD:MONTOIMP") + suffix, taxes).picture("@n16.2").use(header(tax));
            return std::pair{p, &name};
        };
        taxNames_[0] = taxRow("IVA", F::BASEIMPONIBLEIVA, F::MONTOIMP, nameA_);
        taxNames_[1] = taxRow("R", F::BASEIMPONIBLER, F::MONTOIMPR, nameB_);
        taxNames_[2] = taxRow("L", F::BASEIMPONIBLEL, F::MONTOIMPL, nameC_);
        tax2Prompt_ = w.prompt("?DCT:IDIMPUESTO2:2", "", taxes).id();
        tax2_ = w.string("?LOC:MONTOIMP2", taxes).use(tax2Text_).id();
        tax3Prompt_ = w.prompt("?DCT:IDIMPUESTO3:2", "", taxes).id();
        tax3_ = w.string("?LOC:MONTOIMP3", taxes).use(tax3Text_).id();
        const int pay = pay_ = w.group("?GROUP:PAGO", "Pago").id();
        retPrompt_ = w.prompt("?GLO:IDIMPUESTO:5", "Retenido:", pay).id();
        // Text again, for the same reason as the discount: a percentage or an amount may be typed,
        // and takeWithholding works out the other one.
        withholding_ = w.entry("?LOC:MONTORETSOBREIMP", "@s16", pay)
                           .use(withholdingText_, 50)
                           .tip("Indique el monto o porcentaje retenido (75% o %75)")
                           .alert(key::SHIFT_TAB)
                           .id();
        withholdingPercent_ = w.string("?CPD:PORRETIMP", pay).picture("@n8.2~ %~b").use(header(F::PORRETIMP)).id();
        amount("?CPD:MONTOTOT", "Total general:", F::MONTOTOT, pay, "@n16.2");
        w.prompt("?Prompt:MONTOPAG", "Monto a pagar:", pay);
        paid_ = w.entry("?CPD:MONTOPAG", "@n16.2", pay).use(header(F::MONTOPAG)).alert(key::SHIFT_TAB).id();
        amount("?CPD:MONTOSAL", "Saldo:", F::MONTOSAL, pay, "@n16.2");
        amount("?CPD:CAMBIO", "Cambio:", F::CAMBIO, pay, "@n16.2");

        const int doc = w.group("?GROUP:DOCUMENTO", "Documento").id();
        w.prompt("?Prompt:ODC", "Orden de compra:", doc);
        odc_ = w.entry("?CPD:ODC", "@s20", doc).use(header(F::ODC)).alert(key::SHIFT_TAB).id();
        w.prompt("?Prompt:NROCONTROLCOMPRA", "Nro. control factura:", doc);
        w.entry("?CPD:NROCONTROLCOMPRA", "@s30", doc).use(header(F::NROCONTROLCOMPRA));
        w.prompt("?Prompt:OPERACIONES", "Clasificador:", doc);
        classifier_ = w.entry("?CPD:OPERACIONES", "@s30", doc)
                          .use(header(F::OPERACIONES))
                          .tip("[Shift] + [Esc] para salir")
                          .alert(key::SHIFT_TAB)
                          .alert(key::F2)
                          .id();
        lookup_ = w.button("?CALLLOOKUP", "...", doc).id();
        w.prompt("?Prompt:FECEMIS", "Fec. Emis/exped:", doc);
        issue_ = w.entry("?CPD:FECEMIS", "@d06b", doc).use(header(F::FECEMIS)).alert(key::SHIFT_TAB).id();
        w.prompt("?Prompt:DIASVEN", "Días vencimiento:", doc);
        // Days and due date start hidden; dueFields shows them while a balance remains.
        days_ = w.entry("?CPD:DIASVEN", "@n3", doc).use(header(F::DIASVEN)).hidden().id();
        w.prompt("?Prompt:FECVENC", "Fecha vencimiento:", doc);
        due_ = w.entry("?CPD:FECVENC", "@d06b", doc).use(header(F::FECVENC)).hidden().id();
        w.prompt("?Prompt:CANCOPIAS", "Copias:", doc);
        copies_ = w.entry("?GLO:CANCOPIAS", "@n02", doc)
                      .use(copiesValue_)
                      .tip("Indique la cantidad de copias|ó 0 para no imprimir.")
                      .id();
        accept_ = w.button("?ACEPTAR", "&Aceptar").isDefault().id();
        hold_ = w.button("?BUTTON3", "Guardar").tip("Permite guardar en espera la factura en proceso.").hidden().id();
        OkControl = accept_;
    }

    int Init() override {
        // Tested before the base's Init, so a document without a warehouse ends with Fatal before
        // the window is set up. The global request and response are zeroed first, so the caller
        // does not read an answer left by another window.
        if (rt::blank(document().warehouse)) {
            ui::GlobalRequest = 0;
            ui::GlobalResponse = 0;
            ui::Warn("El código del almacen no puede contener espacios en blanco.");
            return ui::level::Fatal;
        }
        backKeys();
        const int rc = TotalsWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Read once and kept, because initialise needs the same rates each time it starts the
        // amounts over.
        rates_ = stationRates();
        const std::string tax(rt::clip(GLO.IDIMPUESTO.str()));
        // With IDIMPUESTO "IVA" and a general rate of 16 the caption reads along the lines of
        // "IVA(16.00%)".
        nameA_ = tax + "(" + shown(rates_.general, "@n7.2") + "%)";
        nameB_ = tax + "(" + shown(rates_.reduced, "@n7.2") + "%)";
        nameC_ = tax + "(" + shown(rates_.luxury, "@n7.2") + "%)";
        // Fills the prompts the constructor left empty, through the addresses kept beside their
        // ids.
        for (auto& [prompt, name] : taxNames_) window.setText(prompt, *name + ":");
        window.setText(retPrompt_, "Retenido " + tax + ":");
        window.setText(tax2Prompt_, std::string(rt::clip(DCT.IDIMPUESTO2.str())) + ":");
        window.setText(tax3Prompt_, std::string(rt::clip(DCT.IDIMPUESTO3.str())) + ":");
        if (!document().medical) window.setText(discountPrompt_, "Descuento global:");
        window.props().title = title(kind());
        // Emptied first, so that a customer without an additional record, or with one that is not
        // found, does not show the text of an earlier customer.
        CAD.STRING01 = "";
        if (!rt::blank(h_.IDTABLAADICIONAL.get())) {
            ACLIA.IDTABLAADICIONAL = h_.IDTABLAADICIONAL.get();
            if (CLIEAMPALIAS.access().TryFetch(ACLIA.KEYCAD01) == data::Level::Benign)
                CAD.STRING01 = ACLIA.STRING01.get();
        }
        // Has to come before the choice of the first field, which reads special_, and before
        // poleTotal, which needs the finished total.
        initialise();
        // The document's amounts, from its sub total to its balance, stay as the delivery note brought them.
        if (isDeliveryNote(kind()) && DCT.PRECIONE == 1)
            for (int g : {totals_, taxes_, pay_}) window.disable(g);
        if (isInvoice(kind()) && DCT.ACTESPERA == 1) window.unhide(hold_);
        poleTotal(h_);
        // The cursor starts on the first amount the clerk may change: the discount where that
        // option is on, otherwise the withholding for a special customer, otherwise the amount
        // paid. A delivery note with its amounts locked starts at the purchase order.
        int first = paid_;
        if (isDeliveryNote(kind()) && DCT.PRECIONE == 1)
            first = odc_;
        else if (DCT.ACTDESCTOGLOBAL == 1)
            first = discount_;
        else {
            window.disable(discount_);
            if (special_) first = withholding_;
        }
        window.display();
        Select(first);
        return rc;
    }

    int TakeSelected() override {
        if (!current()) return ui::level::Benign;
        const int f = Field();
        if (f == discount_) {
            // Selecting the discount starts over from the line sums, because takeDiscount reduces
            // the tax bases in place. Without this, accepting 10% twice would take a base of 100
            // to 90 and then to 81.
            initialise();
            window.setTouched(f);
        } else if (f == withholding_) {
            window.setTouched(f);
        } else if (f == paid_) {
            // Coming back to the amount paid withdraws the earlier confirmation, and the offer is
            // the full total again with no balance or change. For an invoice, the payment detail
            // must then be gone through once more.
            paymentTaken_ = false;
            documentTotal(h_);
            h_.MONTOPAG = rt::Value(h_.MONTOTOT.get());
            h_.MONTOSAL = rt::Value(Decimal(0));
            h_.CAMBIO = rt::Value(Decimal(0));
            keptValues().operations = h_.OPERACIONES.get();
            poleTotal(h_);
            window.setTouched(f);
        } else if (f == issue_) {
            // Kept so that takeIssueDate can tell a changed date from one merely passed through.
            dateAtSelection_ = h_.FECEMIS;
            dueFields();
            window.setTouched(f);
        }
        window.display();
        return ui::level::Benign;
    }

    // F2 opens the classifier list from its own field. Shift+Tab goes back to the previous field
    // that is in use for this document, or leaves when there is none.
    int TakeAlertKey() override {
        const int f = Field();
        if (KeyCode() == key::F2 && f == classifier_) {
            classifierList();
            return ui::level::Benign;
        }
        if (KeyCode() != key::SHIFT_TAB) return TotalsWindow::TakeAlertKey();
        if (f == discount_)
            leave();
        else if (f == withholding_)
            DCT.ACTDESCTOGLOBAL == 1 ? (void)Select(discount_) : leave();
        else if (f == paid_) {
            // With the discount option off this leaves the window, for a special customer too;
            // with it on, the step back goes to the withholding if the customer has one, else to
            // the discount.
            if (DCT.ACTDESCTOGLOBAL == 0)
                leave();
            else
                Select(special_ ? withholding_ : discount_);
        } else if (f == issue_) {
            // Invoices and their returns step back to the amount paid; other kinds leave from the
            // date.
            if (isInvoice(kind()) || kind() == saving::DocumentKind::InvoiceReturn)
                Select(paid_);
            else
                leave();
        } else if (f == odc_) {
            if (isDeliveryNote(kind()))
                leave();
            else
                Select(paid_);
        } else if (f == classifier_) {
            leave();
        }
        return ui::level::Benign;
    }

    // A handler returns Notify when the field is refused, and also when it has picked the next
    // field itself, so Notify alone does not mean an error.
    int TakeAccepted() override {
        const int f = Field();
        if (f == discount_) return takeDiscount();
        if (f == withholding_) return takeWithholding();
        if (f == paid_) return takePaid();
        if (f == issue_) return takeIssueDate();
        if (f == days_) return takeDays();
        if (f == due_) return takeDueDate();
        if (f == classifier_) return takeClassifier();
        if (f == lookup_) {
            classifierList();
            return ui::level::Benign;
        }
        if (f == hold_) {
            // Holding calls store directly and so passes by the payment, period and due date
            // checks of TakeCompleted. FACESPERA must be set before the call, with GRABO lowered.
            SGLO.GRABO = 0;
            SGLO.FACESPERA = 1;
            store(saving::DocumentKind::HeldInvoice, copiesValue_);
            backKeys();
            return ui::level::Benign;
        }
        return TotalsWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        // The button can be pressed while the number of copies is still being typed, so the entry
        // is brought into copiesValue_ before it is used.
        window.update(copies_);
        // An invoice is not stored on an amount nobody confirmed: the payment
        // detail opens as it does on leaving "Monto a pagar".
        if (isInvoice(kind()) && !paymentTaken_) {
            window.update(paid_);
            takePaid();
            // The flag is tested, not takePaid's result, since takePaid returns Notify both after
            // a refusal and after an accepted payment detail.
            if (!paymentTaken_) return ui::level::Notify;
        }
        if (isInvoice(kind())) {
            // The eight means of payment must add up to the amount paid: 100 paid as 60 in cash
            // and 40 by card passes, 60 and 30 does not. The comparison is exact, without a
            // rounding margin.
            const Decimal parts = h_.MONTOEFE.get() + h_.MONTOCHE.get() + h_.MONTOTAR.get() + h_.MONTOPA.get() +
                                  h_.MONTOGIROS.get() + h_.MONTORET.get() + h_.MONTOINSTRU1.get() +
                                  h_.MONTOINSTRU2.get();
            if (parts != h_.MONTOPAG.get()) return refuse("Diferencia en la distribución del pago. Verifique.", paid_);
        }
        // Change is compatible with cash alone, or with other means and no cash. Cash together
        // with a cheque or card and change is refused, for every kind of document.
        if (!h_.CAMBIO.get().isZero() && !h_.MONTOEFE.get().isZero() &&
            (!h_.MONTOCHE.get().isZero() || !h_.MONTOTAR.get().isZero())) {
            ui::Message("Distribución de pago erronea.", ui::TITLE_USER);
            Select(paid_);
            return ui::level::Notify;
        }
        if (!periodHolds(issue_)) return ui::level::Notify;
        // takeDays sets this flag; an invalid number of days still standing in the field sends the
        // cursor back there.
        if (!daysValid_) {
            Select(days_);
            return ui::level::Notify;
        }
        // The due date matters only while something remains owed. One before the issue date is
        // emptied and asked again, whereas more than 365 days merely brings a warning and the
        // document goes on.
        if (!h_.MONTOSAL.get().isZero()) {
            if (h_.FECVENC < h_.FECEMIS) {
                h_.FECVENC = 0;
                return refuse("Fecha de vencimiento no puede ser menor a la fecha de emisión o expedición.", due_);
            }
            if (h_.DIASVEN > 365) ui::Warn("Los días de vencimiento no deben ser mayor a 365.");
        }
        prepare(discountText_);
        // Lowered before storing, so that this document is not taken for a sale from the cash-only
        // window.
        SGLO.CASHONLY = 0;
        // A document of no stored kind is only held from "Guardar".
        if (kind() == saving::DocumentKind::HeldInvoice)
            leave();
        else
            store(kind(), copiesValue_);
        return ui::level::Benign;
    }

    int TakeCloseEvent() override {
        if (Response == 0) SGLO.GRABO = 0;
        return ui::level::Benign;
    }

private:
    saving::DocumentKind kind() const { return document().kind; }
    // The return after the switch answers for a value outside the listed kinds.
    static const char* title(saving::DocumentKind kind) {
        switch (kind) {
        case saving::DocumentKind::Invoice: return "Totalizar facturación";
        case saving::DocumentKind::DeliveryNote: return "Totalizar notas de entrega";
        case saving::DocumentKind::Quote: return "Totalizar cotización";
        case saving::DocumentKind::InvoiceReturn: return "Totalizar devolución";
        case saving::DocumentKind::CustomerOrder: return "Totalizar pedidos de cliente";
        case saving::DocumentKind::HeldInvoice: return "Totalizar";
        }
        return "Totalizar";
    }

    // The header amounts again from the form's line totals, without a
    // global discount.
    void initialise() {
        // The customer comes first, since the special status and withholding percentage used
        // further down are read from that record.
        readCustomer(document().customer);
        // A discount typed earlier is dropped along with its effects, so the text agrees with the
        // zero amount set in the header.
        discountText_ = "0.00";
        h_.CAMBIO = rt::Value(Decimal(0));
        core::GLO.TOTALPAGO = Decimal(0);
        SGLO.MONTOMANEJO = Decimal(0);
        SGLO.MONTOINTERES = Decimal(0);
        SGLO.BASERETPAGO = Decimal(0);
        SGLO.GRABOGIROS = 0;
        copiesValue_ = GLO.COPIAS;
        // A copy, because the taxes that are switched off are zeroed in it while the document's
        // own sums must stay as they are.
        saving::LineSums sums = document().sums;
        // A tax switched off shows as none; the document window's header
        // goes back so when nothing is stored (the answer says it).
        if ((answer_.tax2None = DCT.ACTIMP2 == 0)) sums.rateTax2 = Decimal(0);
        if ((answer_.tax3None = DCT.ACTIMP3 == 0)) sums.rateTax3 = Decimal(0);
        // Uses the adjusted sums, so it must follow the two lines that clear them; computeTaxes
        // then reads the rates and bases from the header.
        setRatesAndBases(h_, rates_, sums);
        computeTaxes(h_);
        h_.MONTOBRU = rt::Value(sums.gross.get());
        h_.PORDES = rt::Value(Decimal(0));
        h_.MONTODES = rt::Value(Decimal(0));
        // Undoes the line discounts and surcharges to show the lines before either: a gross of 95
        // with 10 discounted and 5 added gives 100.
        totalCompleto_ = h_.MONTOBRU.get() + h_.MONTODESCUENTO.get() - h_.MONTORECARGO.get();
        special_ = PRO.CONESPECIAL == 1;
        // A special customer's own percentage wins, and zero there means the general one from DCT.
        // Other customers get zero, which makes the withholding come out as zero too.
        defaultWithholding_ =
            special_ ? (PRO.PORRETIMP.get().isZero() ? DCT.PORRETIMPCLI.get() : PRO.PORRETIMP.get()) : Decimal(0);
        for (int c : {retPrompt_, withholding_, withholdingPercent_}) window.setVisible(c, special_);
        // Needs the taxes computed above, because the withholding is a share of the tax and not of
        // the sale.
        resetWithholding();
        h_.MONTOSUB = rt::Value(h_.MONTOBRU.get());
        afterTaxes();
    }

    // The withholding at the customer's default percentage.
    void resetWithholding() {
        h_.PORRETIMP = rt::Value(defaultWithholding_);
        // With taxes of 16.00 and a default of 75%, 12.00 is withheld.
        h_.MONTORETIMP = rt::Value(percentOf(taxSum(h_), defaultWithholding_));
        withholdingText_ = shown(h_.MONTORETIMP.get());
    }

    // The total, the amount paid set to it, the shown second and third tax.
    void afterTaxes() {
        tax2Text_ = shown(h_.MONTOIMP2.get());
        tax3Text_ = shown(h_.MONTOIMP3.get());
        window.setVisible(tax2_, DCT.ACTIMP2 != 0);
        window.setVisible(tax3_, DCT.ACTIMP3 != 0);
        (void)tax2Prompt_;
        // The last step after any change of discount, taxes or withholding. MONTOBRU, MONTOSUB,
        // the taxes and the withholding must be final by now, as documentTotal sees nothing but
        // the header.
        documentTotal(h_);
        h_.MONTOPAG = rt::Value(h_.MONTOTOT.get());
        h_.MONTOSAL = rt::Value(Decimal(0));
        // A payment confirmed earlier was split for the previous total, so it no longer counts.
        paymentTaken_ = false;
    }

    // Checks come first and changes after. Once the discount is accepted the bases are reduced,
    // then taxes, withholding and total follow in that order.
    int takeDiscount() {
        window.update(discount_);
        const Typed t = readTyped(discountText_);
        // The refusals happen before any base or tax is altered, so resetting the discount's own
        // fields is enough.
        auto refuseDiscount = [&](const std::string& text) {
            ui::Warn(text);
            discountText_ = "0.00";
            h_.MONTODES = rt::Value(Decimal(0));
            h_.PORDES = rt::Value(Decimal(0));
            window.display();
            Select(discount_);
            return ui::level::Notify;
        };
        if (!t.number) return refuseDiscount(MSG_NOT_A_NUMBER);
        if (t.value.sign() < 0) return refuseDiscount(MSG_NEGATIVE);
        const Decimal gross = h_.MONTOBRU.get();
        Decimal amount, percent;
        // Whichever form was typed, the other is derived from the gross. On a gross of 200, "10%"
        // gives an amount of 20, and "20" gives 10%.
        if (t.percent) {
            percent = money(t.value);
            amount = percentOf(gross, percent);
        } else {
            amount = money(t.value);
            percent = percentage(amount, gross);
        }
        const bool medical = document().medical;
        // The customer's maximum applies to a discount. In a medical document this field is the
        // patient's share, so only the limit of 100% below holds.
        if (!medical && percent > PRO.PORMAXDESGLO.get())
            return refuseDiscount(
                "% Descuento no puede ser mayor al asignado al cliente.|El descuento máximo otorgado es de " +
                shown(PRO.PORMAXDESGLO.get(), "@n7.2") + "%");
        // An amount above the gross is a percentage over 100 too.
        if (percent > Decimal(100) || amount > gross)
            return refuseDiscount(medical ? "% del monto a pagar por el paciente no puede ser mayor al 100 %."
                                          : "% de descuento no puede ser mayor al 100 %.");
        h_.MONTODES = rt::Value(amount);
        h_.PORDES = rt::Value(percent);
        // When the whole gross is taken off, the net amount and the bases are set to zero
        // outright. MONTODES keeps the amount while the percentage and the text return to zero. A
        // gross of zero with nothing typed off it comes this way too.
        if (amount == gross) {
            h_.MONTOSUB = rt::Value(Decimal(0));
            h_.PORDES = rt::Value(Decimal(0));
            for (auto* base : {&h_.BASEIMPONIBLEIVA, &h_.BASEIMPONIBLE, &h_.BASEIMPONIBLER, &h_.BASEIMPONIBLEL})
                *base = rt::Value(Decimal(0));
            discountText_ = "0.00";
        } else {
            h_.MONTOSUB = rt::Value(gross - amount);
            discountText_ = shown(amount);
            // Each base shrinks by the same percentage as the gross: at 10%, a base of 200 becomes
            // 180. BASEIMPONIBLE is copied from the reduced BASEIMPONIBLEIVA so that the two stay
            // equal.
            auto reduce = [&](auto& base) { base = rt::Value(base.get() - percentOf(base.get(), percent)); };
            reduce(h_.BASEIMPONIBLEIVA);
            h_.BASEIMPONIBLE = rt::Value(h_.BASEIMPONIBLEIVA.get());
            reduce(h_.BASEIMPONIBLER);
            reduce(h_.BASEIMPONIBLEL);
        }
        computeTaxes(h_);
        // The taxes have just changed, so a withholding worked out on the old ones is replaced by
        // the default percentage of the new ones, even if the clerk had typed another.
        if (special_) resetWithholding();
        afterTaxes();
        poleTotal(h_);
        window.display();
        return ui::level::Benign;
    }

    int takeWithholding() {
        window.update(withholding_);
        const Typed t = readTyped(withholdingText_);
        // Serves both as the amount the percentage is taken from and as the upper limit of what
        // may be withheld.
        const Decimal taxes = taxSum(h_);
        auto zero = [&] {
            h_.PORRETIMP = rt::Value(Decimal(0));
            h_.MONTORETIMP = rt::Value(Decimal(0));
            withholdingText_ = "0.00";
        };
        // The header may already hold the refused figures, so either the customer's default or
        // zero replaces them, and the total is worked out again before the field is asked once
        // more.
        auto refuseWith = [&](const std::string& text, bool toDefault) {
            ui::Warn(text);
            if (toDefault)
                resetWithholding();
            else
                zero();
            documentTotal(h_);
            window.display();
            Select(withholding_);
            return ui::level::Notify;
        };
        if (!t.number) return refuseWith(MSG_NOT_A_NUMBER, true);
        if (t.value.sign() < 0) return refuseWith(MSG_NEGATIVE, true);
        // With taxes of 16, "75%" withholds 12, and a typed "12" gives 75%. The missing half is
        // derived so that the header holds both.
        if (t.percent) {
            if (t.value > Decimal(100)) return refuseWith("Porcentaje de retención no puede ser mayor al 100 %.", true);
            h_.PORRETIMP = rt::Value(money(t.value));
            h_.MONTORETIMP = rt::Value(percentOf(taxes, h_.PORRETIMP.get()));
        } else {
            h_.MONTORETIMP = rt::Value(money(t.value));
            const Decimal percent = percentage(h_.MONTORETIMP.get(), taxes);
            if (percent > Decimal(100))  // above the tax sum: refused just below
                h_.PORRETIMP = rt::Value(Decimal(0));
            else
                h_.PORRETIMP = rt::Value(percent);
        }
        // Brings percentage, amount and text to zero together.
        if (h_.MONTORETIMP.get().isZero()) zero();
        // The amount is held against the tax sum, the gross, the net amount and the general base
        // in turn, so the first limit exceeded decides the message. The first two refusals fall
        // back to zero, the last two to the default percentage.
        const Decimal held = h_.MONTORETIMP.get();
        if (held > taxes) return refuseWith("Retención no puede ser mayor al monto del impuesto.", false);
        if (held > h_.MONTOBRU.get())
            return refuseWith("Retención no puede ser mayor al monto de la transacción.", false);
        if (held > h_.MONTOSUB.get())
            return refuseWith("Retención no puede ser mayor al monto neto de la transacción.", true);
        if (held > h_.BASEIMPONIBLEIVA.get())
            return refuseWith("Retención no puede ser mayor al monto de la base imponible.", true);
        // Total and amount paid are redone only once the withholding has passed its limits. The
        // text is rewritten afterwards, so a typed percentage ends up shown as an amount.
        afterTaxes();
        withholdingText_ = shown(held);
        poleTotal(h_);
        window.display();
        goTo(paid_);
        return ui::level::Notify;
    }

    int takePaid() {
        // Lowered on entry and raised again at just two points, when nothing is paid or when the
        // detail is accepted, so each early return leaves the payment unconfirmed.
        paymentTaken_ = false;
        const Decimal total = h_.MONTOTOT.get();
        if (h_.MONTOPAG.get().sign() < 0) {
            h_.MONTOPAG = rt::Value(total);
            return refuse(MSG_NEGATIVE, paid_);
        }
        // With credit switched off, an amount below the total is put back to the total, since the
        // rest would become a balance.
        if (DCT.ACTCREDITO == 0 && h_.MONTOPAG.get() < total) {
            h_.MONTOPAG = rt::Value(total);
            return refuse("Ud no esta autorizado para facturación a crédito.", paid_);
        }
        // Must precede the credit checks, which look at the balance it leaves in the header.
        splitPayment(h_);
        // The station may allow credit while this customer has none. The customer's own notice, if
        // there is one, is shown after the warning, and the amount returns to the full total.
        if (!h_.MONTOSAL.get().isZero() && !document().credit.allowed) {
            ui::Warn("No hay autorización para otorgar crédito al cliente.");
            if (!rt::blank(PRO.MENSAFACTURAR.get()))
                ui::Message("Alerta: " + std::string(rt::clip(PRO.MENSAFACTURAR.get())), ui::TITLE_ALERT);
            h_.MONTOSAL = rt::Value(Decimal(0));
            h_.MONTOPAG = rt::Value(total);
            window.display();
            Select(paid_);
            return ui::level::Notify;
        }
        const saving::CustomerCredit& credit = document().credit;
        // A limit of zero means that no limit is checked. With a limit of 1000 and 900 already
        // owed, a new balance of 100 passes and 150 is refused, as 1050 exceeds it.
        if (isInvoice(kind()) && !h_.MONTOSAL.get().isZero() && !credit.limit.get().isZero() &&
            credit.balance.get() + h_.MONTOSAL.get() > credit.limit.get()) {
            Limite(document(), h_.MONTOSAL.get());
            backKeys();
            h_.MONTOPAG = rt::Value(total);
            window.display();
            Select(paid_);
            return ui::level::Notify;
        }
        // With nothing paid there is nothing to distribute, so the detail is skipped and the
        // payment counts as confirmed; any balance gets its due date here.
        if (h_.MONTOPAG.get().isZero()) {
            paymentTaken_ = true;
            dueFields();
            window.display();
            return ui::level::Benign;
        }
        window.display();
        // The detail window is given this header, and the values it keeps are taken over even when
        // it is not accepted, so they are there for the next try.
        const PaymentAnswer paid = DetallePagoFAC(document(), h_);
        keptValues() = paid.kept;
        // Repeated after the detail window as after Limite and the classifier list, to set this
        // window's keys again.
        backKeys();
        window.display();
        if (paid.accepted) {
            paymentTaken_ = true;
            // A balance falls due after the customer's credit days from now on,
            // whether or not the issue date is visited.
            dueFields();
            window.display();
            poleChange(h_);
            goTo(odc_);
        } else {
            Select(paid_);
        }
        // Returned on both paths, because the next field has already been chosen: the purchase
        // order after acceptance, the amount paid after a cancel.
        return ui::level::Notify;
    }

    // The due days and date, shown while a balance remains.
    void dueFields() {
        const bool credit = !h_.MONTOSAL.get().isZero();
        if (credit) {
            // The customer's credit days win, and zero there falls back to the general ones. Dates
            // are day numbers, so 30 days are simply added to the issue date.
            h_.DIASVEN = PRO.DIASCRE != 0 ? std::int64_t(PRO.DIASCRE) : std::int64_t(GLO.DIASVEN);
            h_.FECVENC = h_.FECEMIS + h_.DIASVEN;
        } else {
            // Without a balance both are emptied, so that days left from an earlier, smaller
            // payment do not go into the document.
            h_.DIASVEN = 0;
            h_.FECVENC = 0;
        }
        window.setVisible(days_, credit);
        window.setVisible(due_, credit);
        if (kind() == saving::DocumentKind::CustomerOrder) window.enable(copies_);
    }

    int takeIssueDate() {
        if (!periodHolds(issue_)) return ui::level::Notify;
        // Changing the date needs permission. Without it, one setting leaves the window at once;
        // otherwise the clerk is warned and the date becomes the process date.
        if (h_.FECEMIS != dateAtSelection_ && DCT.MODIFFEC != 1) {
            if (DCT.PREGUNTARTOTAL == 1) {
                leave();
                return ui::level::Notify;
            }
            ui::Warn("Ud. no está autorizado para modificar la fecha de la transacción.");
            h_.FECEMIS = DCT.FECHAPROCESO;
            // The replaced date becomes the new reference, so accepting it again does not bring
            // the warning a second time.
            dateAtSelection_ = h_.FECEMIS;
        }
        // The due date moves with the issue date and the number of days stays as it was.
        h_.FECVENC = h_.FECEMIS + h_.DIASVEN;
        window.display();
        if (h_.DIASVEN != 0) goTo(days_);
        return ui::level::Benign;
    }

    int takeDays() {
        h_.FECVENC = h_.FECEMIS + h_.DIASVEN;
        if (h_.DIASVEN > 365) ui::Warn("Los días de vencimiento no deben ser mayor a 365.");
        // From 0 to 999 is valid, so 400 days gets the warning above and is still accepted, while
        // -1 turns the field red and keeps the cursor there. TakeCompleted looks at the same flag.
        daysValid_ = h_.DIASVEN >= 0 && h_.DIASVEN <= 999;
        window.ref(days_).colors(daysValid_ ? ui::NoColor : kRed);
        window.display();
        if (!daysValid_) {
            Select(days_);
            return ui::level::Notify;
        }
        return ui::level::Benign;
    }

    int takeDueDate() {
        if (h_.FECVENC < h_.FECEMIS) {
            h_.FECVENC = 0;
            return refuse("Fecha de vencimiento no puede ser menor a la fecha de emisión o expedición.", due_);
        }
        // The inverse of takeDays: here the date is typed and the days follow, so 45 days between
        // issue and due date sets DIASVEN to 45. The check above ensures that it is not negative.
        h_.DIASVEN = h_.FECVENC - h_.FECEMIS;
        if (h_.DIASVEN > 365) ui::Warn("Los días de vencimiento no deben ser mayor a 365.");
        window.display();
        return ui::level::Benign;
    }

    int takeClassifier() {
        const std::string code(rt::clip(h_.OPERACIONES.get()));
        // Noted before the code is looked up; if the list opens and a choice is made,
        // classifierList overwrites it.
        keptValues().operations = code;
        if (code.empty()) return ui::level::Benign;
        OPE.OPERACIONES = code;
        // A known code is accepted as typed. An unknown one opens the list, and cancelling that
        // keeps the cursor on the field; an empty code was already let through.
        if (OPERACIONES.access().TryFetch(OPE.KEYOPER01) == data::Level::Benign) return ui::level::Benign;
        return classifierList() ? ui::level::Benign : ui::level::Notify;
    }

    // The classifier list as a selection: the choice into the field.
    bool classifierList() {
        // The request must be set before the call, as it is what asks the list for a selection;
        // the answer comes back in GlobalResponse and the chosen record in OPE.
        ui::GlobalRequest = ui::SelectRecord;
        Tipos_Operaciones();
        backKeys();
        if (ui::GlobalResponse == ui::RequestCompleted) {
            h_.OPERACIONES = OPE.OPERACIONES.get();
            keptValues().operations = OPE.OPERACIONES.get();
            window.display();
            return true;
        }
        Select(classifier_);
        return false;
    }

    CPDOCUML_Record& h_ = header();  // the header this window keys
    OpenFiles files_;
    Rates rates_;
    bool special_ = false;
    bool daysValid_ = true;
    bool paymentTaken_ = false;  // the amount paid went through its checks and detail
    Decimal totalCompleto_, defaultWithholding_;
    std::string discountText_ = "0.00", withholdingText_ = "0.00", tax2Text_, tax3Text_;
    std::string nameA_, nameB_, nameC_;
    // Prompt ids with the addresses of nameA_, nameB_ and nameC_, filled by the constructor and
    // read in Init.
    std::array<std::pair<int, std::string*>, 3> taxNames_{};
    // Starts from GLO.COPIAS each time initialise runs, so returning to the discount also resets
    // the copies.
    std::uint8_t copiesValue_ = 0;
    std::int32_t dateAtSelection_ = 0;
    int totals_ = 0, taxes_ = 0, pay_ = 0, discountPrompt_ = 0, discount_ = 0, withholding_ = 0,
        withholdingPercent_ = 0, retPrompt_ = 0;
    int tax2Prompt_ = 0, tax2_ = 0, tax3Prompt_ = 0, tax3_ = 0, paid_ = 0, odc_ = 0, classifier_ = 0, lookup_ = 0;
    int issue_ = 0, days_ = 0, due_ = 0, copies_ = 0, accept_ = 0, hold_ = 0;
};

}  // namespace

// The window works on its own copy while Run lasts; handBack is then given the caller's record
// along with the window to form the answer.
saving::Totalled TotalFacFor(const saving::Document& document, CPDOCUML_Record& header) {
    TotalFacWindow w(document, header);
    w.Run();
    return handBack(w, header);
}

// The same on the shared CPD record.
saving::Totalled TotalFacFor(const saving::Document& document) { return TotalFacFor(document, CPD); }

}  // namespace clinora::sales::totals
