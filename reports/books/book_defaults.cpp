// The definitions the fiscal books and the cash reports ship with: each works
// as it stands and is a starting point for the users' own designs.
#include "reports/books/book_defaults.hpp"

namespace clinora::reports {

namespace {

using report::Aggregate;
using report::Align;
using report::BandKind;
using report::Definition;
using report::Object;
using namespace layout;

// The minus sign in the picture leaves room for negative amounts, which the purchase book prints
// for returns and debit notes. cashClosing() spells the same picture out in its own cells, so a
// change here does not reach that report.
constexpr const char* kMoney = "@n-15.2";

// Takes the object by value and hands back the changed copy, as sum() and big() do, so the calls
// nest: small(sum(cell)) gives a bold total in 7 point and leaves the cell itself as it was.
Object small(Object o, double size = 7) {
    o.fontSize = size;
    return o;
}
Object sum(Object o) {
    o.aggregate = Aggregate::Sum;
    o.bold = true;
    return o;
}
Object big(Object o) {
    o.fontSize = 12, o.height = 6, o.bold = true;
    return o;
}

// Sets the page only; filter, order and bands are left to the caller. The books lay out 277 of the
// 297 width, so a column that runs past 277 eats into the 20 left over for the margins.
Definition landscape(const std::string& type, const std::string& name) {
    Definition d;
    d.type = type;
    d.name = name;
    d.page.width = 297, d.page.height = 210;
    d.page.fontSize = 7;
    return d;
}

// The columns of a book: a heading above each cell, left to right; a column
// may also be totalled in the summary.
struct Columns {
    // The three lists are filled in step, but totals gets an entry only for a totalled column, so
    // an index into heads or cells does not fit totals.
    std::vector<Object> heads, cells, totals;
    double x = 0;
    // Position and width come from the running x, whatever the cell was made with; callers
    // therefore pass 0, 0. A column 15 wide added at x = 0 moves x to 16, the extra 1 being the
    // gap before the next. The heading takes the cell's alignment, so it sits over its figures.
    void add(const char* heading, Object cell, double w, bool total = false) {
        heads.push_back(small(text(x, w, heading, true, cell.align)));
        cell.x = x, cell.width = w;
        cells.push_back(small(cell));
        // The total is a copy of the placed cell, so it lands exactly under its column and adds up
        // the same field or expression.
        if (total) totals.push_back(small(sum(cell)));
        x += w + 1;
    }
};

// The words are a text object with the page marks in braces, not an expression. It starts at 0 and
// is aligned right, so the width passed in is where it ends.
Object pageNumbers(double width) { return text(0, width, "Página {PAGINA} de {PAGINAS}", false, Align::Right); }

// The sales book: one of the four builders, then a line per row of the work
// file with the taxpayer's and the final consumer's columns added.
Definition salesBook(const std::string& name, const char* builder, bool fiscal, bool summary) {
    Definition d = landscape("Libros_Ventas", name);
    // The builder's name becomes a call in the filter, "Opciones2() = 0" for the plain book, so
    // the procedure that runs the definition must know a function of that name.
    d.filter = std::string(builder) + "() = 0";  // builds the book before its lines are read
    // Only the daily summary of the fiscal printer sorts by register within the date; the fiscal
    // book by document sorts like the plain ones, by date, type and document number.
    d.order = fiscal && summary ? "+LIBV:FECHALIBRO,+LIBV:NROCAJA,+LIBV:TIPODOC"
                                : "+LIBV:FECHALIBRO,+LIBV:TIPODOC,+LIBV:NRODOC";
    const double W = 277;
    struct Column {
        const char* heading;
        const char* expression;
    };
    // Each entry but the last adds a taxpayer field and its final consumer twin; the amount
    // withheld is one field. The division by 8 further down counts these entries, so a column
    // added or removed here must change it too.
    const Column amounts[] = {
        {"Exentas", "LIBV:CONEXENTAS + LIBV:NO_CONEXENTAS"}, {"Base A", "LIBV:CONBASE_A + LIBV:NO_CONBASE_A"},
        {"IVA A", "LIBV:CONIVA_A + LIBV:NO_CONIVA_A"},       {"Base B", "LIBV:CONBASE_B + LIBV:NO_CONBASE_B"},
        {"IVA B", "LIBV:CONIVA_B + LIBV:NO_CONIVA_B"},       {"Base C", "LIBV:CONBASE_C + LIBV:NO_CONBASE_C"},
        {"IVA C", "LIBV:CONIVA_C + LIBV:NO_CONIVA_C"},       {"Retenido", "LIBV:MONTORETENCION"},
    };
    Columns c;
    // Passes no total flag, so the descriptive columns stay out of the summary; the amounts go
    // straight to add() with the flag set.
    auto col = [&](const char* h, Object cell, double w) { c.add(h, std::move(cell), w); };
    col("Fecha", field(0, 0, "LIBV:FECHALIBRO", "@d06b"), 15);
    // A summary line stands for a range of documents and shows its first and last number. The
    // other books show the document and the one it affects in the same two widths, so what follows
    // starts at the same x.
    if (summary) {
        col("Desde", field(0, 0, "LIBV:NRODOC_DESDE"), 17);
        col("Hasta", field(0, 0, "LIBV:NRODOC_HASTA"), 17);
    } else {
        col("Documento", field(0, 0, "LIBV:NRODOC"), 17);
        col("Afecta", field(0, 0, "LIBV:NRODOCAFE"), 17);
    }
    col("Tipo", field(0, 0, "LIBV:TIPODOC", "@n1"), 6);
    if (fiscal) {
        col("Caja", field(0, 0, "LIBV:NROCAJA"), 7);
        col("Serial", field(0, 0, "LIBV:SERIALIMP"), 16);
        col("Z", field(0, 0, "LIBV:COM_FISCAL_Z", "@n6"), 8);
    }
    if (!summary) {
        // The name column gives up 23 in the fiscal book, part of what register, serial and Z
        // number take, so that the amounts keep a readable width.
        col("Razón social", field(0, 0, "LIBV:RAZONSOCIAL"), fiscal ? 33 : 56);
        col("RIF/C.I.", field(0, 0, "LIBV:RIFCED"), 16);
    }
    const double first = c.x;
    // What the fixed columns leave is shared by the eight amounts, less the gap of 1 each. In the
    // plain book the fixed columns end at 133: (277 - 133) / 8 - 1 = 17. The plain summary starts
    // its amounts at 59 and gets 26.25.
    const double w = (W - first) / 8 - 1;
    for (const Column& a : amounts) c.add(a.heading, expression(0, 0, a.expression, kMoney, Align::Right), w, true);
    // The label ends 2 before the first amount, at 103 to 131 in the plain book. It needs the
    // fixed columns to take at least 30, or it would start left of the page; the narrowest layout
    // here takes 59.
    c.totals.push_back(small(text(first - 30, 28, "Totales del período:", true, Align::Right)));
    c.totals.insert(c.totals.begin(), line(0.3, 0, W));
    c.heads.push_back(line(5.5, 0, W));

    Object company = field(0, 150, "PAR:NOMBRE");
    company.bold = true;
    // A company without a fiscal number prints no bare label.
    Object rif = expression(0, 150, "CHOOSE(CLIP(PAR:NUMFISCAL) = '', '', 'RIF ' & CLIP(PAR:NUMFISCAL))");
    rif.y = 5;
    Object title = big(text(0, W, name, false, Align::Center));
    title.y = 10;
    // MesProceso and AnioProceso are names the report procedure has to bind; the book's own lines
    // are not asked for the period.
    Object period = expression(0, W, "'Período: ' & MesProceso & ' ' & AnioProceso", "", Align::Center);
    period.y = 16.5;
    // The bands take copies of the column lists, so the rules and the totals label must already be
    // in them. The title band's 22 has to hold the period line, which starts at 16.5.
    d.bands = {
        {BandKind::Title, 22, "", {company, rif, title, period}},
        {BandKind::PageHeader, 7, "", c.heads},
        {BandKind::Detail, 4.5, "", c.cells},
        {BandKind::Summary, 7, "", c.totals},
        {BandKind::PageFooter, 6, "", {pageNumbers(W)}},
    };
    return d;
}

// The purchase book: the suppliers' invoices, returns and notes of the
// period chosen with "SelecFechas()", with the signs the report gives them.
Definition purchaseBook() {
    Definition d = landscape("Libros_Compras", "Libro de Compras");
    // The date window comes first because the two dates it asks for are compared right after it.
    // LIBROS_COMPRAS() runs the window once before reading and turns the call into 0, so for each
    // row this part reads "0 = 0". Both dates are included. The end date is named FechasHasta
    // here, while the cash report uses FechaHasta.
    d.filter =
        "SelecFechas() = 0 AND CPD:TIPREG = 0 AND CPD:FECEMIS >= FechaDesde AND CPD:FECEMIS <= FechasHasta AND "
        "INLIST(CLIP(CPD:TIPTRAN),'FAC','DEVxFAC','N/CxFAC','N/DxFAC','N/DxGIRO','N/DxN/D') > 0";
    d.order = "+CPD:FECEMIS,+CPD:NUMREF";
    const double W = 277;
    Columns c;
    auto col = [&](const char* h, Object cell, double w, bool total = false) { c.add(h, std::move(cell), w, total); };
    col("Fecha", field(0, 0, "CPD:FECEMIS", "@d06b"), 14);
    col("Tipo", field(0, 0, "CPD:TIPTRAN"), 12);
    col("Documento", field(0, 0, "CPD:NUMREF"), 16);
    col("Control", field(0, 0, "CPD:NROCONTROLCOMPRA"), 16);
    col("Afecta", field(0, 0, "CPD:NUMREFDEV"), 16);
    col("Proveedor", field(0, 0, "CPD:NOMBRE"), 28);
    col("RIF", field(0, 0, "CPD:RIF"), 15);
    // Each rate apart (A general, B reduced, C luxury), as a document of
    // several rates and the notes over it keep them.
    const struct {
        const char *heading, *field;
    } amounts[] = {
        {"Total", "CPD:MONTOTOT"},        {"Exentas", "CPD:TOTALEXENTAS"},  {"Base A", "CPD:BASEIMPONIBLEIVA"},
        {"IVA A", "CPD:MONTOIMP"},        {"Base B", "CPD:BASEIMPONIBLER"}, {"IVA B", "CPD:MONTOIMPR"},
        {"Base C", "CPD:BASEIMPONIBLEL"}, {"IVA C", "CPD:MONTOIMPL"},       {"Retenido", "CPD:MONTORETIMP"},
    };
    const double first = c.x;
    // Nine amounts share the rest, as the 9 says: the fixed columns end at 124, so each gets (277
    // - 124) / 9 - 1 = 16. A tenth entry in the list needs a 10 here.
    const double w = (W - first) / 9 - 1;
    // The totals are plain sums of signed fields: with an invoice of 1000 and a return of 200,
    // which preparePurchaseDocument() turns into -200, the column adds up to 800.
    for (const auto& a : amounts) col(a.heading, field(0, 0, a.field, kMoney, Align::Right), w, true);
    c.totals.push_back(small(text(first - 45, 43, "Totales del período:", true, Align::Right)));
    c.totals.insert(c.totals.begin(), line(0.3, 0, W));
    c.heads.push_back(line(5.5, 0, W));
    Object company = field(0, 150, "PAR:NOMBRE");
    company.bold = true;
    Object title = big(text(0, W, "Libro de Compras", false, Align::Center));
    title.y = 6;
    Object period = expression(0, W, "'Desde ' & FORMAT(FechaDesde,@d06) & ' hasta ' & FORMAT(FechasHasta,@d06)", "",
                               Align::Center);
    period.y = 12.5;
    d.bands = {
        {BandKind::Title, 18, "", {company, title, period}},
        {BandKind::PageHeader, 7, "", c.heads},
        {BandKind::Detail, 4.5, "", c.cells},
        {BandKind::Summary, 7, "", c.totals},
        {BandKind::PageFooter, 6, "", {pageNumbers(W)}},
    };
    return d;
}

// The month's VAT return as stored: purchases and credits, sales and debits.
Definition monthlyForms() {
    Definition d;
    d.type = "Rpt_Seniat";
    d.name = "Información mensual Seniat";
    d.order = "+FOR:ANIOF,+FOR:MESF";
    // An empty base marks a line of the form that has a tax amount only; such a line leaves the
    // base column blank.
    struct Row {
        const char* text;
        const char* base;
        const char* tax;
    };
    const Row rows[] = {
        {"1) Excedente de crédito fiscal del mes anterior", "FOR:F30EXCBASEIMPONIBLE", "FOR:F30EXCCREDITOFISCAL"},
        {"6) Compras internas alícuota general", "FOR:F30COMINBASEIMPONIBLE", "FOR:F30COMINCREDITOFISCAL"},
        {"11) Total compras y créditos", "FOR:F30TCPYCRBASEIMPONIBLE", "FOR:F30TCPYCRCREDITOFISCAL"},
        {"15) Ventas a no contribuyentes alícuota general", "FOR:F30VOTNCBASEIMPONIBLE", "FOR:F30VOTNCCREDITOFISCAL"},
        {"20) Total de ventas y débitos", "FOR:F30TVEDBBASEIMPONIBLE", "FOR:F30TVEDBCREDITOFISCAL"},
        {"21) Excedente de crédito fiscal para el mes siguiente", "", "FOR:F30EXECCREDITOFISCAL"},
        {"22) Total impuestos", "", "FOR:F30TIMPA"},
        {"24) Total a pagar", "", "FOR:F30TPAGAR"},
        {"PJ-D 13: Total impuesto retenido", "", "FOR:MONTO"},
    };
    std::vector<Object> detail;
    Object month = expression(0, 190, "'Mes ' & FOR:MESF & ' / ' & FOR:ANIOF");
    month.bold = true;
    detail.push_back(month);
    // The month takes the top of the band, so the lines start at 6 and step by 5. Nine lines bring
    // y to 51, the closing rule goes to 52 and the band is 54 high. The height follows from y, so
    // the detail has to be complete before the bands are made.
    double y = 6;
    for (const Row& r : rows) {
        detail.push_back(at(text(0, 110, r.text), y));
        if (*r.base) detail.push_back(at(field(112, 38, r.base, kMoney, Align::Right), y));
        detail.push_back(at(field(152, 38, r.tax, kMoney, Align::Right), y));
        y += 5;
    }
    detail.push_back(line(y + 1));
    Object company = field(0, 120, "PAR:NOMBRE");
    company.bold = true;
    Object title = big(text(0, 190, "Información mensual para el Seniat", false, Align::Center));
    title.y = 6;
    d.bands = {
        {BandKind::Title, 14, "", {company, title}},
        {BandKind::PageHeader,
         6,
         "",
         {text(112, 38, "Base imponible", true, Align::Right), text(152, 38, "Impuesto", true, Align::Right),
          line(5.5)}},
        {BandKind::Detail, y + 3, "", detail},
        {BandKind::PageFooter, 6, "", {pageNumbers(190)}},
    };
    return d;
}

// The day's cash report of one cashier: the movements of the dates and the
// cashier the cash-box window hands over, totalled by instrument.
Definition cashClosing() {
    Definition d;
    d.type = "Caja";
    d.name = "Cierre de caja";
    d.filter = "CAM:CODCAJA = USUARIOCAJERO AND CAM:FECEMIS >= FechaDesde AND CAM:FECEMIS <= FechaHasta";
    // The instrument must stay first in the order because the group bands break on CAM:TIPOCOBRO;
    // sorted by date first, one instrument would fall into many small groups.
    d.order = "+CAM:TIPOCOBRO,+CAM:FECEMIS,+CAM:HORA";
    Object company = field(0, 120, "PAR:NOMBRE");
    company.bold = true;
    Object title = big(text(0, 190, "Cierre de caja", false, Align::Center));
    title.y = 6;
    Object who = expression(0, 190,
                            "'Cajero: ' & USUARIOCAJERO & ' ' & SEC:DESCRIP & '   Desde ' & "
                            "FORMAT(FechaDesde,@d06) & ' hasta ' & FORMAT(FechaHasta,@d06)");
    who.y = 13;
    // CHOOSE counts from 1 and the field from 0, hence the + 1: 0 gives "Efectivo", 2 gives
    // "Tarjeta". The group's heading and its total line both use this text, so the two cannot name
    // an instrument differently.
    const char* instrument = "CHOOSE(CAM:TIPOCOBRO + 1,'Efectivo','Cheque','Tarjeta','Deposito','Otros')";
    Object groupName = expression(0, 100, instrument);
    groupName.bold = true;
    // The same sum of CAM:MONTOCOBRADO stands in the group footer and in the summary; the band it
    // sits in makes it the total of one instrument or of the whole report.
    d.bands = {
        {BandKind::Title, 19, "", {company, title, who}},
        {BandKind::PageHeader,
         7,
         "",
         {text(0, 20, "Fecha", true), text(22, 18, "Tipo", true), text(42, 22, "Número", true),
          text(66, 66, "Descripción", true), text(134, 26, "Banco / Tarjeta", true),
          text(162, 28, "Monto", true, Align::Right), line(5.5)}},
        {BandKind::GroupHeader, 5, "CAM:TIPOCOBRO", {groupName}},
        {BandKind::Detail,
         5,
         "",
         {field(0, 20, "CAM:FECEMIS", "@d06b"), field(22, 18, "CAM:TIPTRAN"), field(42, 22, "CAM:NUMREF"),
          field(66, 66, "CAM:DESCRIP1"), expression(134, 26, "CLIP(CAM:CODBANCO) & ' ' & CLIP(CAM:CODTAR)"),
          field(162, 28, "CAM:MONTOCOBRADO", "@n-15.2", Align::Right)}},
        {BandKind::GroupFooter,
         6,
         "CAM:TIPOCOBRO",
         {at(expression(0, 160, "'Total ' & " + std::string(instrument), "", Align::Right), 1),
          at(sum(field(162, 28, "CAM:MONTOCOBRADO", "@n-15.2", Align::Right)), 1)}},
        {BandKind::Summary,
         8,
         "",
         {line(1), at(text(0, 160, "Total de la caja:", true, Align::Right), 2.5),
          at(sum(field(162, 28, "CAM:MONTOCOBRADO", "@n-15.2", Align::Right)), 2.5)}},
        {BandKind::PageFooter, 6, "", {pageNumbers(190)}},
    };
    return d;
}

// The daily closing: one line per document or movement of the work file,
// the instruments side by side.
Definition dailyClosing() {
    Definition d = landscape("Formato_CierreCajaD", "Cierre diario de caja");
    d.order = "+TTCD:SORTRPT,+TTCD:FECHA,+TTCD:NUMDOC";
    const double W = 277;
    // Read in parallel with the headings below: position 3 is TTCD:TOTALCREDITO under "T.
    // Crédito". Both lists and the loop's 6 must change together. The movement column is a stored
    // field with its own sum, not worked out from the other five.
    const char* const names[] = {"TTCD:TOTEFECTIVO",  "TTCD:TOTALDEBITO", "TTCD:TOTALCHEQUE",
                                 "TTCD:TOTALCREDITO", "TTCD:TOTALOTRO",   "TTCD:MONTOMOV"};
    const char* const heads[] = {"Efectivo", "T. Débito", "Cheque", "T. Crédito", "Otro", "Movimiento"};
    std::vector<Object> h = {small(text(0, 16, "Fecha", true)), small(text(17, 14, "Tipo", true)),
                             small(text(32, 18, "Documento", true)), small(text(51, 8, "A/D", true)),
                             small(text(60, 79, "Productos", true))};
    std::vector<Object> cells = {small(field(0, 16, "TTCD:FECHA", "@d06b")), small(field(17, 14, "TTCD:TIPTRAN")),
                                 small(field(32, 18, "TTCD:NUMDOC", "@n08")), small(field(51, 8, "TTCD:TIPOMOV")),
                                 small(field(60, 79, "TTCD:LSTPRODUCTOS"))};
    std::vector<Object> totals = {line(0.3, 0, W), small(text(60, 79, "Totales:", true, Align::Right))};
    // The product list ends at 139, so the amounts start at 140. Six columns of 22 with a gap of 1
    // start at 140, 163 and so on to 255, and the last ends at 277, the full width.
    double x = 140;
    for (int i = 0; i < 6; ++i) {
        h.push_back(small(text(x, 22, heads[i], true, Align::Right)));
        cells.push_back(small(field(x, 22, names[i], kMoney, Align::Right)));
        totals.push_back(small(sum(field(x, 22, names[i], kMoney, Align::Right))));
        x += 23;
    }
    h.push_back(line(5.5, 0, W));
    Object company = field(0, 150, "PAR:NOMBRE");
    company.bold = true;
    Object title = big(text(0, W, "Cierre diario de caja", false, Align::Center));
    title.y = 6;
    d.bands = {
        {BandKind::Title, 14, "", {company, title}},
        {BandKind::PageHeader, 7, "", h},
        {BandKind::Detail, 4.5, "", cells},
        {BandKind::Summary, 7, "", totals},
        {BandKind::PageFooter, 6, "", {pageNumbers(W)}},
    };
    return d;
}

}  // namespace

// The two flags after the builder are fiscal, then summary, and the four sales books cover each
// combination once. Nothing checks the builder against the flags, so a wrong pair would lay out
// columns for another kind of book.
std::vector<DefaultDefinition> bookDefinitions() {
    return {
        {"LibroVentas.rpt", salesBook("Libro de Ventas", "Opciones2", false, false)},
        {"LibroVentasResumen.rpt", salesBook("Libro de Ventas (resumen diario)", "Opciones3", false, true)},
        {"LibroVentasFiscal.rpt", salesBook("Libro de Ventas (máquina fiscal)", "Opciones4", true, false)},
        {"LibroVentasFiscalResumen.rpt",
         salesBook("Libro de Ventas (máquina fiscal, resumen diario)", "Opciones5", true, true)},
        {"LibroCompras.rpt", purchaseBook()},
        {"InformacionSeniat.rpt", monthlyForms()},
        {"CierreCaja.rpt", cashClosing()},
        {"CierreCajaDiario.rpt", dailyClosing()},
    };
}

}  // namespace clinora::reports
