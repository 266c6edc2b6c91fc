// The shipped definitions of the bank reports and the payment cheque form.
#include "reports/bank_reports/bank_reports.hpp"

namespace clinora::reports {

using layout::at;
using layout::bold;
using layout::Column;
using layout::columnListing;
using layout::expression;
using layout::field;
using layout::line;
using layout::text;
using report::Aggregate;
using report::Align;
using report::BandKind;
using report::Object;

namespace {

// The movement's accounting lines under a voucher's head, their totals and
// the three signatures: every bank form ends so.
report::Definition voucherOf(const char* name, std::vector<Object> head, double headHeight) {
    // Callers pass the upper part of the form and its height; the column captions, accounting
    // lines, totals and signatures are added here. Positions share a width of 190: account 0 to
    // 30, description 32 to 130, debits 130 to 160, credits 160 to 190.
    report::Definition d;
    // The cheque and the bank slips carry this same type and are told apart by name.
    d.type = "Formatos_ChequePago";
    d.name = name;
    d.filter = "CON:CONTROL = Control";
    // The captions hang from the bottom of the head: with a height of 102 they sit at 96 and the
    // rule at 100.5, with 60 at 54 and 58.5. A caller's own objects must end above that. The head
    // is a by-value parameter, so appending to it leaves the caller's list alone.
    for (Object o :
         {at(bold(text(0, 30, "Cuenta")), headHeight - 6), at(bold(text(32, 98, "Descripción")), headHeight - 6),
          at(bold(text(130, 30, "Débitos", false, Align::Right)), headHeight - 6),
          at(bold(text(160, 30, "Créditos", false, Align::Right)), headHeight - 6), line(headHeight - 1.5)})
        head.push_back(o);
    // Kept as objects because the totals are copied from them, which holds each total exactly
    // under its column when a position, width or picture changes.
    Object debits = field(130, 30, "CON:DEBITOS", "@n-11.2", Align::Right);
    Object credits = field(160, 30, "CON:CREDITOS", "@n-11.2", Align::Right);
    Object sumDebits = bold(debits), sumCredits = bold(credits);
    // Set on the copies only; the detail band must keep printing each line's own amount.
    sumDebits.aggregate = sumCredits.aggregate = Aggregate::Sum;
    sumDebits.y = sumCredits.y = 1.5;
    // The title band takes the head, the detail band repeats for each accounting line, and the
    // summary closes the form. Its three signature rules are 55 wide and start at 0, 68 and 135,
    // so the last one ends at 190 with the credits column. Each caption repeats the start and
    // width of its rule to stay centred under it.
    d.bands = {
        {BandKind::Title, headHeight, "", head},
        {BandKind::Detail, 5, "", {field(0, 30, "CON:CUENTACON"), field(32, 98, "CON:DESCRIP1"), debits, credits}},
        {BandKind::Summary,
         20,
         "",
         {line(0.5), at(bold(text(90, 38, "Totales:", false, Align::Right)), 1.5), sumDebits, sumCredits,
          line(16, 0, 55), at(text(0, 55, "Elaborado por", false, Align::Center), 16.5), line(16, 68, 55),
          at(text(68, 55, "Aprobado por", false, Align::Center), 16.5), line(16, 135, 55),
          at(text(135, 55, "Recibido por", false, Align::Center), 16.5)}},
    };
    return d;
}

// Adding both sides gives the amount without asking which one the movement uses: credits 1500 and
// debits 0 give 1500. It is expression text, evaluated when the report runs and not here. As a
// namespace-level string it is built at start-up, so the definitions must not be requested from
// another source file's static initializer.
const std::string kAmount = "MOV:CREDITOS + MOV:DEBITOS";

// The payment cheque with the movement's accounting lines under it as the
// voucher; the filter keeps the movement the caller named.
report::Definition paymentCheque() {
    // The border of the cheque itself, 72 high. The cheque's objects stay within it and the
    // voucher part starts below, at 78.
    Object frame;
    frame.kind = report::ObjectKind::Box;
    frame.width = 190, frame.height = 72;
    // The last voucher row is at 89, leaving room for the captions that voucherOf puts at 96. In
    // the starred amount, LEFT and CLIP remove the padding that FORMAT leaves around the figure,
    // so the asterisks stand right against the digits and leave no space to add more.
    return voucherOf("Cheque de pago",
                     {
                         frame,
                         at(text(130, 15, "Nº"), 4),
                         at(field(145, 40, "MOV:REFEREN", "", Align::Right), 4),
                         at(bold(expression(115, 70, "'*** ' & CLIP(LEFT(FORMAT(" + kAmount + ", '@n-17.2'))) & ' ***'",
                                            "", Align::Right)),
                            12),
                         at(text(5, 60, "Páguese a la orden de:"), 22),
                         at(bold(field(65, 125, "MOV:BENEFICIARIO")), 22),
                         at(text(5, 42, "La cantidad de:"), 30),
                         at(expression(47, 143, "MontoEscrito(" + kAmount + ")"), 30),
                         at(expression(5, 100, "CLIP(PAR:CIUDAD) & ' ' & FORMAT(MOV:FECHA, '@d06')"), 40),
                         at(field(5, 120, "BAN:NOMBRE"), 55),
                         line(60, 120, 65),
                         at(text(120, 65, "Firma", false, Align::Center), 61),
                         at(bold(field(0, 120, "GLO:NOMSER")), 78),
                         at(bold(text(120, 70, "Comprobante de egreso", false, Align::Right)), 78),
                         at(text(0, 30, "Concepto:"), 84),
                         at(field(30, 160, "MOV:CONCEPTO"), 84),
                         at(text(0, 30, "Cuenta:"), 89),
                         at(expression(30, 160, "CLIP(BAN:CUENTA) & '  ' & CLIP(BAN:NOMBRE)"), 89),
                     },
                     102);
}

// A deposit slip or a bank note: the company, the kind's title, the bank and
// its account, the movement's number, dates, amount in figures and words and
// its texts, then its accounting lines.
report::Definition bankSlip(const char* name, const char* title, const char* party) {
    // The deposit and both notes share this layout; they differ in the definition's name, the
    // printed title and the label before the beneficiary. The last row is at 46 and the captions
    // fall at 54, so one more row 5 further down, at 51, still fits, but a second needs a greater
    // head height.
    return voucherOf(name,
                     {
                         bold(field(0, 120, "GLO:NOMSER")),
                         at(bold(text(120, 70, title, false, Align::Right)), 0.5),
                         at(text(120, 30, "Nº"), 7),
                         at(bold(field(150, 40, "MOV:REFEREN", "", Align::Right)), 7),
                         at(text(0, 30, "Banco:"), 14),
                         at(expression(30, 160, "CLIP(BAN:CODIGO) & '  ' & CLIP(BAN:NOMBRE)"), 14),
                         at(text(0, 30, "Cuenta:"), 19),
                         at(field(30, 80, "BAN:CUENTA"), 19),
                         at(text(0, 30, "Fecha:"), 24),
                         at(field(30, 30, "MOV:FECHA", "@d06"), 24),
                         at(text(70, 40, "Fecha disponible:"), 24),
                         at(field(110, 30, "MOV:FECHALIB", "@d06"), 24),
                         at(text(0, 30, "Monto:"), 29),
                         at(bold(expression(30, 50, kAmount, "@n-17.2")), 29),
                         at(expression(0, 190, "MontoEscrito(" + kAmount + ")"), 34),
                         at(text(0, 30, party), 41),
                         at(field(30, 160, "MOV:BENEFICIARIO"), 41),
                         at(text(0, 30, "Concepto:"), 46),
                         at(expression(30, 160, "CLIP(MOV:CONCEPTO) & ' ' & CLIP(MOV:CONCEPTO1)"), 46),
                     },
                     60);
}

// The summary of the working month: one row of figures as a statement.
report::Definition operationsSummary() {
    // Every figure, subtotals included, is read from a RES field. Nothing is added up here, so
    // adding or removing a row does not alter the totals printed below it.
    report::Definition d;
    d.type = "Formatos_ResumenOP";
    d.name = "Resumen de Operaciones";
    Object company = bold(field(0, 120, "PAR:NOMBRE"));
    Object heading = bold(text(0, 190, "Resumen de Operaciones", false, Align::Center));
    heading.y = 6, heading.fontSize = 12, heading.height = 6;
    Object month = expression(0, 190, "'Mes de ' & FORMAT(RES:FECHA, '@d06')", "", Align::Center);
    month.y = 13;
    std::vector<Object> rows;
    // The running position inside the detail band; row() holds it by reference and moves it on, so
    // the order of the calls is the order on paper.
    double y = 0;
    // Places a label and its figure on the same line and then steps down 5.5. Strong rows print
    // both in bold and are used for totals and results. The picture has two decimals unless the
    // call gives another, as the difference does with three.
    auto row = [&](const char* label, const char* name, bool strong = false, const char* picture = "@n-17.2") {
        Object l = at(text(20, 100, label), y), v = at(field(120, 50, name, picture, Align::Right), y);
        if (strong) l.bold = v.bold = true;
        rows.push_back(l);
        rows.push_back(v);
        y += 5.5;
    };
    row("Ventas de contado (neto)", "RES:CONTADO");
    row("Ventas a crédito (neto)", "RES:CREDITO");
    row("Total ventas sin IVA", "RES:TOTVENSINIVA", true);
    row("Costo de ventas", "RES:COSTOSMERCANCIA");
    row("Utilidad bruta", "RES:UTILIDADBRUTA", true);
    // Extra space between blocks: the first five rows end at 27.5, so the next block starts at
    // 30.5.
    y += 3;
    row("Inventario al costo", "RES:COSTOSINVENTARIO");
    row("Cuentas por cobrar", "RES:CXC");
    row("Anticipos a proveedores", "RES:ANTICIPOSPRO");
    row("Sub total 1", "RES:SUBTOTAL1", true);
    row("Cuentas por pagar", "RES:CXP");
    row("Anticipos de clientes", "RES:ANTICIPOSCLI");
    row("Sub total 2", "RES:SUBTOTAL2", true);
    row("Diferencia", "RES:DIFERENCIA", true, "@n-17.3");
    y += 3;
    row("Impuesto cobrado", "RES:IMPUESTOCOB");
    row("Impuesto pagado", "RES:IMPUESTOPAG");
    row("Diferencia en IVA", "RES:DIFERENCIAIMPUESTO", true);
    // Built after the rows because the detail height comes from the final position: 16 rows of 5.5
    // and two gaps of 3 make 94, so the band is 96 high. A row added above enlarges it without
    // further change.
    d.bands = {
        {BandKind::Title, 20, "", {company, heading, month}},
        {BandKind::Detail, y + 2, "", rows},
        {BandKind::PageFooter, 6, "", {text(0, 190, "Página {PAGINA} de {PAGINAS}", false, Align::Right)}},
    };
    return d;
}

}  // namespace

// Pairs each report file name with its definition and builds the whole list anew on every call, so
// a caller may change what it receives. The payment cheque appears under two names, each with its
// own copy.
std::vector<DefaultDefinition> bankReportDefinitions() {
    // The group heading of the movement and balance listings, which both group by bank code. The
    // accounting listing groups by movement and has a heading of its own.
    const std::string bank = "'Banco: ' & CLIP(BAN:CODIGO) & '  ' & CLIP(BAN:NOMBRE)";
    // Column widths share the same 190 as the forms; the movements, for instance, use 27 + 10 + 24
    // + 49 + 27 + 27 + 26 = 190, so a wider column has to take its space from another. The
    // accounts and beneficiaries give no group and print as plain lists. The payment and
    // collection schedule is the one listing with a filter, keeping the rows whose mark is 1.
    return {
        {"MovimientosBancos.rpt",
         columnListing({"MovimientosBancos",
                        "Movimientos Bancarios",
                        "",
                        {{"Fecha", 27, "MOV:FECHA", "@d06"},
                         {"Tipo", 10, "MOV:TIPOREF"},
                         {"Referencia", 24, "MOV:REFEREN"},
                         {"Beneficiario / concepto", 49, "CLIP(MOV:BENEFICIARIO) & ' ' & CLIP(MOV:CONCEPTO)"},
                         {"Débitos", 27, "MOV:DEBITOS", "@n-14.2", true},
                         {"Créditos", 27, "MOV:CREDITOS", "@n-14.2", true},
                         {"Saldo", 26, "SaldoActual", "@n-14.2b", false, true}},
                        "MOV:CODIGO",
                        bank})},
        {"SaldosBancos.rpt", columnListing({"SaldosBancos",
                                            "Saldos y Conciliaciones Bancarias",
                                            "",
                                            {{"Fecha", 27, "SAB:FECHACON", "@d06"},
                                             {"Saldo anterior", 32, "SAB:SALDOCONANT", "@n-15.2", false, true},
                                             {"Depósitos", 32, "SAB:DEPOCON", "@n-15.2", false, true},
                                             {"Cheques", 32, "SAB:CHCON", "@n-15.2", false, true},
                                             {"Saldo conciliado", 32, "SAB:SALDOCONACT", "@n-15.2", false, true},
                                             {"Saldo libro", 32, "SAB:SALLIBROACT", "@n-15.2", false, true}},
                                            "SAB:CODIGO",
                                            bank})},
        {"ContabilidadBancos.rpt",
         columnListing({"ContabilidadBancos",
                        "Movimiento Contable de Bancos",
                        "",
                        {{"Fecha", 27, "MOV:FECHA", "@d06"},
                         {"Referencia", 24, "MOV:REFEREN"},
                         {"Cuenta", 26, "CON:CUENTACON"},
                         {"Descripción", 59, "CLIP(CUE:NOMBRE) & ' ' & CLIP(CON:DESCRIP1)"},
                         {"Débitos", 27, "CON:DEBITOS", "@n-14.2", true},
                         {"Créditos", 27, "CON:CREDITOS", "@n-14.2", true}},
                        "CON:CONTROL",
                        "'Movimiento ' & CLIP(MOV:TIPOREF) & ' ' & CLIP(MOV:REFEREN) & '  ' & CLIP(BAN:NOMBRE)"})},
        {"Cuentas.rpt", columnListing({"Cuentas",
                                       "Cuentas Contables de Bancos",
                                       "",
                                       {{"Cuenta", 40, "CUE:CUENTACON"},
                                        {"Nombre", 110, "CUE:NOMBRE"},
                                        {"C. costo", 20, "CHOOSE(CUE:CC = 1, 'Sí', 'No')"},
                                        {"Tercero", 20, "CHOOSE(CUE:TER = 1, 'Sí', 'No')"}}})},
        {"Beneficiarios.rpt", columnListing({"Beneficiarios",
                                             "Beneficiarios de Bancos",
                                             "",
                                             {{"Nombre", 140, "BEN:NOMBRE"}, {"Código", 50, "BEN:CODBEN"}}})},
        {kDefaultPaymentChequeFormat, paymentCheque()},
        // What a new bank names (the bank form's defaults).
        {kBankChequeFormat, paymentCheque()},
        {kBankDepositFormat, bankSlip("Depósito", "DEPÓSITO", "Depositante:")},
        {kBankDebitNoteFormat, bankSlip("Nota de débito", "NOTA DE DÉBITO", "Beneficiario:")},
        {kBankCreditNoteFormat, bankSlip("Nota de crédito", "NOTA DE CRÉDITO", "Beneficiario:")},
        {"ResumenOP.rpt", operationsSummary()},
        {"ProgramacionPagosCobros.rpt", columnListing({"Formatos_Pagos_Cobros",
                                                       "Programación de Pagos y Cobros",
                                                       "CPV:MARCARE = 1",
                                                       {{"Documento", 24, "CPV:TIPTRAN"},
                                                        {"Número", 30, "CPV:NUMREF"},
                                                        {"Emisión", 27, "CPV:FECEMIS", "@d06"},
                                                        {"Vence", 27, "CPV:FECVENC", "@d06"},
                                                        {"Días", 12, "CPV:DIASVEN", "@n3", false, true},
                                                        {"Saldo", 35, "CPV:MONTOSAL", "@n-14.2", true},
                                                        {"Abono", 35, "CPV:MONTOABONO", "@n-14.2", true}},
                                                       "CPV:CODIGO",
                                                       "CLIP(CPV:CODIGO) & '  ' & CLIP(CPV:NOMBRE)"})},
    };
}

}  // namespace clinora::reports
