#pragma once
// The medical invoice window: the payer, salesperson, price level and
// warehouse of the sales windows' base, the patient and policy holder, the
// intermediary, the specialist and the fee scale, the lines and the hand-over
// to the totals windows. Its members are defined by concern in
// invoice_window.cpp (events), invoice_header.cpp (the declaration, the
// commands' rights, exams and imports), invoice_customer.cpp (the payer and
// the look-ups) and invoice_documents.cpp (new documents, lines, totals).
#include <array>
#include <cstdint>
#include <string>

#include "platform/rt/decimal.hpp"
#include "sales/keying/document_window.hpp"
#include "sales/medical/appointment.hpp"

namespace clinora::sales::medical {

class InvoiceWindow : public keying::SalesDocumentWindow {
public:
    InvoiceWindow(const AppointmentCharge* appointment, keying::Mode mode);

    // --- opening, closing, the window's own events -------------------------------

    void opening() override;
    void opened(bool parameters) override;
    void closing() override;
    int selected(int f) override;
    int accepted(int f) override;
    bool closesOnAccept() const override;
    bool customerFree() const override;
    int fieldKey(int f, int k) override;

    // The control number of the first document when it was stored (the
    // appointment's invoice).
    const std::string& storedFirst() const;

private:
    // --- the header -----------------------------------------------------------

    keying::HeaderLook headerLook() const override;
    int headerParent(ui::Window& w) override;

    // The add-customer button beside the payer's name.
    void customerDeclared(ui::Window& w, int head) override;
    // The fee scale, then the patient's tab.
    void headerDeclared(ui::Window& w, int head) override;
    void applyModeButtons();
    keying::CurrencyAmounts currencyAmounts() const override;
    int newDocumentField() override;

    // Exams ticked in the picker become lines, priced as the line form prices them.
    int pickExams();
    // "Nuevo cliente" and Insert in the code: the patient-shaped quick form;
    // Ctrl+Insert (`complete`): the full customer form.
    int addCustomer(bool complete);
    // No payer: the code, and the name and the rest shown beside it.
    void noPayer();

    // A quote or a held invoice imported before any line was keyed brings
    // its customer and header along.
    bool takesImportedHeader() const override;
    void importedCustomer() override;
    int imported(keying::Source, const keying::EarlierDocument&) override;

    // --- documents ------------------------------------------------------------

    // Discards the pending document and starts the next one. False when the
    // window must close (parameters unreadable, counter exhausted, a fixed
    // customer, salesperson or warehouse missing).
    bool startNewDocument() override;

    // The user's fixed customer, salesperson, warehouse and price level. A
    // right taken away without a value to fix leaves the field free: a user
    // set up without them still invoices.
    static bool fixedCustomer();
    static bool fixedSalesperson();
    static bool fixedWarehouse();
    bool applyUserFieldRights();

    // The appointment's patient, specialist, intermediary and service.
    void applyAppointment();
    // Lines keyed for the payer, and the question before they are dropped
    // for another, the document starting again: true when the caller stops.
    bool linesKeyed() const;
    bool keepsLines() override;
    int customerCodeEntered() override;
    int goToFirstFreeField();

    // --- the customer ---------------------------------------------------------

    static bool readCustomer(const std::string& code);
    std::int32_t customerPriceLevel(Origin from) const override;
    bool priceLevelFree() const override;
    bool salespersonFree() const override;
    rt::Icon customerAlertIcon() const override;
    bool customerTaken() override;
    int customerTyped(const std::string& code) override;
    int customerListed(bool completed) override;

    // --- look-ups --------------------------------------------------------------

    bool readIntermediary();
    bool readSpecialist();
    bool readPatient();
    int salespersonRefused(bool button) override;

    // Invoices to a customer with overdue invoices, once per customer and
    // document; a refusal clears the customer.
    bool overdueChecked();
    int warehouseRefused(bool button) override;
    int warehouseChosen() override;
    int lookUpIntermediary(bool button);
    int lookUpPatient(bool button);
    int lookUpSpecialist(bool button);
    int salespersonAsSpecialist();

    // --- the lines -------------------------------------------------------------

    void showTotals(const keying::LineTotals& t) override;

    void enteringLines() override;
    int linesEntered() override;
    bool linesLocked() const override;

    // --- totalling --------------------------------------------------------------

    bool refusedForTotals(bool held) override;
    int afterRefusal() override;
    void documentAbandoned() override;
    void handingOver(bool) override;
    int stored(const std::string& control, const saving::Totalled&) override;
    int heldEnds(Held how) override;
    const AppointmentCharge* appointment_;
    int title_ = 0, sheet_ = 0, patient_ = 0, patientList_ = 0;
    int intermediary_ = 0, intermediaryList_ = 0, specialist_ = 0, specialistList_ = 0;
    int addCustomer_ = 0;
    int copyToPatient_ = 0, copyToHolder_ = 0, patientToHolder_ = 0, salespersonToSpecialist_ = 0, exams_ = 0;
    std::string titleLine_, intermediaryName_, specialistName_, scale_;
    rt::Decimal invoiceTotal_, lineCount_;
    // The VAT shown at the general, reduced and luxury rates; the prompt and
    // amount of the two last.
    std::array<rt::Decimal, 3> rateTax_{};
    std::array<std::array<int, 2>, 2> rateRows_{};
    bool viewing_ = false, detailStarted_ = false, automaticLine_ = false;
    std::string firstControl_, storedFirst_;
};

}  // namespace clinora::sales::medical
