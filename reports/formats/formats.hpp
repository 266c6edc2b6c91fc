#pragma once
// The print formats of one stored business document: invoices and their
// delivery notes, inventory and purchase documents, receivable and payable
// documents, and the customer's cheque of an invoice. Each is a report
// procedure of the frame (reports/framework/frame.hpp); the caller sets the
// kit's three globals and the document globals and calls it (or
// reports::CallReportType with its type) once per copy.
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"
#include "platform/rt/expr.hpp"
#include "reports/framework/defaults.hpp"

namespace clinora::reports {

// Report types "Formatos_Factura", "Formatos_Especiales",
// "Formatos_Documentos", "Formatos_ChequeFactura".
void FORMATOS_FACTURA();
void FORMATOS_ESPECIALES();
void FORMATOS_DOCUMENTOS();
void FORMATOS_CHEQUEFACTURA();

// The functions of the formats that the report-script set lacks:
// "RellenarDerecha" (the text clipped and filled with "*" to 120) and "ConvBC".
void bindFormatFunctions(rt::Bindings& b);
// The company name (the first page-header object showing GLO:NOMSER) in the
// small bold line the stock layouts print it in (Arial 6, bold, black on
// white); the invoice's a little higher.
void restyleCompanyName(report::Definition& d, bool invoice);

// A tax rate of the station's settings ("IVAA", "IVAB", "IVAC" of "Suite.ini",
// section "Sistemas"), as its sales tax them (core::stationTaxRates: the
// company's rate as the general one while the station has set none); 0 when
// the key is missing.
rt::Decimal stationTaxRate(const char* key);

// The report variables the document formats share for the whole process:
// the serial numbers of the current line (the invoice fills the first four,
// the other documents all twenty) and the batch-printing filters.
struct FormatVariables {
    std::string TextoSeriales[20];
    std::string Vendedor, NumeroODC;
};
FormatVariables& formatVars();

// A credit note stored as one record per document it credits, all under one
// number. While a caller holds one, the note format's filter takes each of
// those records ("EnNota()" is 1 on them), so the note prints whole with its
// total ("TotalNota": the total of the records printed); every other print of
// a note takes only the record of GLO:CONTROL.
class WholeNote {
public:
    explicit WholeNote(const std::vector<std::string>& controls);
    ~WholeNote();
    WholeNote(const WholeNote&) = delete;
    WholeNote& operator=(const WholeNote&) = delete;
};

// The debit, credit and balance columns of one row, by the side
// (GLO:TIPREG) and the document's type. `receivables` is the rule of the
// receivable and payable documents, which also know bills ("GIRO") and the
// advances ("N/CxP/A", "N/DxP/A"). Any side but 0 and 1 changes nothing.
struct StatementValues {
    rt::Decimal Debitos, Credito, Saldo;
    std::string TipoTran, NumDoc;
};
void addStatementRow(StatementValues& v, int side, const std::string& tiptran, const rt::Decimal& total,
                     const std::string& numref, const std::string& numdoc, bool receivables);
// The party movements of the sales reports: the originating documents
// ("FAC", "N/D" or "N/C" by the side, "GIRO") stand unindented, the side's
// debits for customers and credits for suppliers; every other type is
// indented under them on the other column.
void addMovementRow(StatementValues& v, int side, const std::string& tiptran, const rt::Decimal& total,
                    const std::string& numref, const std::string& numdoc);

// Packing a line's serial numbers into the report's texts, each followed by
// ", " while packing; finishSerials() drops the last separator of each.
// The invoice: four texts, a serial goes to the first not longer than 64.
void packInvoiceSerial(std::string (&texts)[20], const std::string& serial);
// The other documents: twenty lines of 252, a serial that does not fit is
// split onto the next line; the twentieth takes whole serials up to 254.
void packDocumentSerial(std::string (&texts)[20], const std::string& serial);
void finishSerials(std::string (&texts)[20]);

// The file a document kind prints with: the station's format setting for
// the kind's key ("factura", "notaentrega", "presupuesto", "recibodecaja",
// ...) without trailing blanks, or, while the station has none, the shipped
// definition in the reports folder (GLO:RUTAREPORTES "\Factura.rpt").
std::string documentFormat(const std::string& kindKey);
// The shipped file name of a kind ("Factura.rpt"); empty for a kind without one.
std::string defaultFormatFile(const std::string& kindKey);
// The cheque of an invoice prints with its bank's format; the shipped one.
constexpr const char* kDefaultChequeFormat = "Modelo-ChequeCobro.rpt";

// The callers' protocol for the formats that print from the station's work
// file TEMPCPDOCU: the stored header of `control` copied into the emptied
// work file, FRB::ReportSearchPath blank, ReportFileName `fileName`,
// ReportEditAction 0, the type's procedure called, the work file emptied
// again. False when the header cannot be read or copied (nothing printed).
bool PrintFromWorkFile(const std::string& control, const std::string& reportType, const std::string& fileName);
// Empties the work file TEMPCPDOCU.
void EmptyWorkFile();

// How many copies of a sales document the station prints: GLO:CANCOPIAS,
// else GLO:COPIAS, at least one.
int documentCopies();

// The shipped definitions of the formats, named by the kinds' default files.
std::vector<DefaultDefinition> formatDefinitions();

}  // namespace clinora::reports
