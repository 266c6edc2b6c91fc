#include "reports/framework/frame.hpp"

#include <QPrinter>

#include <cctype>
#include <filesystem>
#include <memory>

#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/report/definition.hpp"
#include "platform/report/designer.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/kit.hpp"
#include "platform/report/nls.hpp"
#include "platform/report/output.hpp"
#include "platform/report/preview.hpp"
#include "platform/report/word.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/render.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/module.hpp"
#include "reports/script/script_functions.hpp"

namespace clinora::reports {

using report::FRB;

namespace {

using rt::clipped;

// The files of the report in the procedure's order: the view's, then the others.
std::vector<std::string> reportFiles(const ReportSetup& s) {
    std::vector<std::string> out{s.primary};
    for (const ViewJoin& j : s.joins) out.push_back(j.joined);
    for (const std::string& o : s.others) out.push_back(o);
    return out;
}

// The view's rows with the value store over every file of the report: a
// byte copy of each record buffer, current and previous.
class FrameSource final : public report::ViewSource {
public:
    FrameSource(data::ViewManager& view, const std::vector<std::string>& files, std::function<void()> perRecord,
                std::function<long()> copies)
        : ViewSource(view), perRecord_(std::move(perRecord)), copies_(std::move(copies)) {
        for (const std::string& f : files)
            if (data::Record* r = core::threadBuffer(f))
                store_.push_back(
                    {r, std::make_unique<data::Record>(r->def()), std::make_unique<data::Record>(r->def())});
    }
    // A repeated row costs no read: its buffers stay as they are. Rows
    // without copies are skipped in a loop, however many follow.
    bool next() override {
        if (pending_ > 0) {
            --pending_;
            return true;
        }
        for (;;) {
            if (!ViewSource::next()) return false;
            if (perRecord_) perRecord_();
            if (!copies_) return true;
            const long n = copies_();
            if (n <= 0) continue;
            pending_ = n - 1;
            return true;
        }
    }
    void load() override {
        for (Snap& s : store_) {
            s.previous->copyFrom(*s.current);
            s.current->copyFrom(*s.buffer);
        }
    }
    void restore() override {
        for (Snap& s : store_) s.buffer->copyFrom(*s.current);
    }
    void restorePrevious() override {
        for (Snap& s : store_) s.buffer->copyFrom(*s.previous);
    }

private:
    struct Snap {
        data::Record* buffer;
        std::unique_ptr<data::Record> current, previous;
    };
    std::vector<Snap> store_;
    std::function<void()> perRecord_;
    std::function<long()> copies_;
    long pending_ = 0;
};

void bindNames(const ReportSetup& s, rt::Bindings& b) {
    for (const std::string& f : reportFiles(s))
        if (const data::Record* r = core::threadBuffer(f)) bindRecordFields(b, *r);
    if (s.bindNames) s.bindNames(b);
    bindReportScriptFunctions(b);
}

class Opened {
public:
    explicit Opened(const std::vector<std::string>& files) {
        for (const std::string& f : files)
            if (data::FileManager* m = core::access(f); m && m->Open() == data::Level::Benign) opened_.push_back(m);
    }
    ~Opened() {
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) (*it)->Close();
    }

private:
    std::vector<data::FileManager*> opened_;
};

bool designerFree() {
    int none = 0;
    return FRB.DesktopThread.compare_exchange_strong(none, ui::threadNumber());
}

// The designer opens on the definition named, or on a new one of the
// procedure's type (from the type's default definition when it has one),
// which saving writes as "<type>_<n>.rpt" into the search folder. Without a
// designer window (no screen) a new definition is written at once as a file.
int design(const ReportSetup& s, const std::string& fileName, const std::string& searchPath) {
    // One designer per process: a second request is ignored.
    if (!designerFree()) return ui::RequestCancelled;
    bindNames(s, rt::bindings());
    int response = ui::RequestCancelled;
    report::DesignRequest request;
    request.catalogue = catalogueText(s);
    if (clipped(fileName).empty()) {
        report::Definition& d = request.definition;
        for (const DefaultDefinition& def : defaultDefinitions())
            if (def.definition.type == s.type) d = def.definition;
        if (d.bands.empty()) d.bands.push_back({report::BandKind::Detail, 5, "", {}});
        d.type = s.type;
        d.name = report::NLS(report::nls::kNewReportSection, report::nls::kNewReportName, "New report");
        const std::filesystem::path folder(localPath(clipped(searchPath)));
        std::filesystem::path file;
        for (int n = 1; file.empty() || std::filesystem::exists(file); ++n)
            file = folder / (s.type + "_" + std::to_string(n) + ".rpt");
        request.file = file.string();
        request.isNew = true;
    } else {
        request.file = localPath(fileName);
        std::string error;
        // The definition opens whatever its report type.
        if (!report::loadDefinition(request.file, request.definition, error)) {
            ui::ShowError(error);
            FRB.DesktopThread = 0;
            return response;
        }
    }
    if (report::hasDesigner()) {
        if (report::editPage(request)) response = ui::RequestCompleted;
    } else if (request.isNew) {
        std::string error;
        if (report::saveDefinition(request.file, request.definition, error)) {
            ui::Inform("Se creó la definición " + request.file + ".|Se modifica como texto (JSON).");
            response = ui::RequestCompleted;
        } else {
            ui::ShowError(error);
        }
    } else {
        ui::Inform("La definición " + request.file + " se modifica como texto (JSON).");
    }
    FRB.DesktopThread = 0;
    return response;
}

// The question of the procedures that offer the word processor; true when
// the pages went there. Its switch and default answer are kept in printmod's
// settings, the answer as the next default.
bool sentToWordProcessor(RunOutcome& out) {
    rt::Settings& st = printmod().settings();
    constexpr const char* section = "ReportKit";
    std::string enable = clipped(st.fetch(section, "WinwordPreviewEnable", "Yes"));
    for (char& c : enable) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (enable != "YES") return false;
    const unsigned def = st.fetchNumber(section, "WinwordDefaultButton", rt::BUTTON_YES) == rt::BUTTON_NO
                             ? rt::BUTTON_NO
                             : rt::BUTTON_YES;
    const unsigned answer =
        rt::message("¿Desea exportar las páginas del reporte a Microsoft Word para verlas?", "Exportar páginas a Word",
                    rt::Icon::Exclamation, rt::BUTTON_YES | rt::BUTTON_NO, def);
    st.update(section, "WinwordDefaultButton", long(answer));
    if (answer != rt::BUTTON_YES) return false;
    std::string error;
    out.outputFile = report::wordPreview(out.document, error);
    if (!error.empty()) ui::ShowError(error);
    return true;
}

// Pages to the printer or a file, after the preview.
void reportOutput(const ReportSetup& s, const std::string& fileName, const OutputChoice& choice, bool preview,
                  RunOutcome& out) {
    if (out.document.empty()) return;
    if (s.wordQuestion && sentToWordProcessor(out)) return;
    if (preview) {
        if (core::GLO.DEFAULTZOOM == 0) core::GLO.DEFAULTZOOM = 130;
        // What goes on is only the pages the preview kept.
        report::Document chosen;
        if (!report::showPreview(out.document, {int(core::GLO.DEFAULTZOOM)}, &chosen)) return;
        out.document = std::move(chosen);
    }
    std::string error;
    if (choice.target == OutputTarget::Printer) {
        if (!s.directPrint && !ui::printerSetup()) return;
        QPrinter printer;
        const FormatPrinter fp = s.printerFromFormats ? formatPrinter(fileName, core::GLO.RUTAREPORTES.str())
                                 : s.printerPreset    ? s.printerPreset()
                                                      : FormatPrinter{};
        // The printer the station's last set-up chose; a direct print asks for
        // none, so an earlier set-up does not outweigh the station's printer
        // for the format.
        if (!s.directPrint || !fp.found || fp.port.empty()) report::useChosenPrinter(printer);
        // A station's printer for the format yields to a file the user chose.
        if (printer.outputFileName().isEmpty()) {
            if (fp.found && !fp.port.empty() && fp.printer == report::kPdfDevice) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QString::fromStdString(fp.port));
            } else if (fp.found && !fp.port.empty()) {
                printer.setPrinterName(QString::fromStdString(fp.printer));
                if (fp.copies) printer.setCopyCount(fp.copies);
                // The report's own preset names its tray; the station's format queue keeps the printer's.
                if (s.printerPreset && fp.paper) {
                    if (const int source = qtPaperSource(fp.paper); source >= 0)
                        printer.setPaperSource(QPrinter::PaperSource(source));
                }
            }
        }
        if (!report::printDocument(out.document, printer, error)) {
            ui::ShowError(error);
            return;
        }
        // Pages that went to a PDF file are told where; the station's printer
        // that is a PDF file showed no dialog naming it, so a box says so too.
        if (const std::string file = printer.outputFileName().toStdString(); !file.empty()) {
            out.outputFile = file;
            ui::Notice("PDF guardado en " + file);
            if (s.directPrint) ui::Inform("El documento se guardó en el archivo PDF|" + file);
        }
        return;
    }
    const bool pdf = choice.target == OutputTarget::Pdf;
    ui::FileRequest ask;
    ask.title = "Guardar como";
    ask.folder = localPath(clipped(core::GLO.RUTAREPORTES.str()));
    ask.mask = pdf ? "PDF|*.pdf" : "Texto|*.txt";
    ask.defaultName = s.type + (pdf ? ".pdf" : ".txt");
    ask.save = true;
    const std::string file = ui::chooseFile(ask);
    if (file.empty()) return;
    // The document's information tells the document and the program, never the procedure that printed it.
    const std::string document = out.document.title.empty() ? s.type : out.document.title;
    const bool ok =
        pdf ? report::writePdf(out.document, file,
                               {document, "Clinora", document, std::string("Clinora ") + CLINORA_VERSION}, error)
            : report::writeText(out.document, file, error);
    if (!ok) {
        ui::ShowError(error);
        return;
    }
    out.outputFile = file;
    ui::Notice((pdf ? "PDF guardado en " : "Texto guardado en ") + file);
    if (choice.openFile) report::openWithDesktop(file);
}

void run(const ReportSetup& s, const std::string& fileName, RunOutcome& out) {
    OutputChoice choice;
    bool preview = false;
    if (s.chooseOutput) {
        if (!s.chooseOutput(choice, preview)) return;
    } else {
        if (!FRB.UseSavedDevMode && !ChooseOutputTarget(s.type, &printmod().settings(), true, choice)) return;
        preview = !FRB.SkipPreview;
    }

    const std::vector<std::string> files = reportFiles(s);
    Opened opened(files);
    {
        auto& PAR = core::PAR;
        PAR.CONTROL = 1;
        core::PARAMEML.access().TryFetch(PAR.KEYPAR01);
    }
    if (s.onOpen) s.onOpen();
    rt::Bindings& b = rt::bindings();
    bindNames(s, b);

    report::Definition def;
    std::string error;
    // A format the station does not name, or one missing from the folder,
    // is told with its type and how to mend it.
    const std::string title = [&] {
        const int row = reportTypeRow(s.type);
        return row ? std::string(reportTypes()[std::size_t(row - 1)].title) : s.type;
    }();
    if (rt::trim(fileName).empty()) {
        ui::ShowError("No hay formato asignado para \"" + title +
                      "\".|Indíquelo en la configuración de la estación (Formatos).");
        return;
    }
    if (!report::loadDefinition(localPath(fileName), def, error)) {
        ui::ShowError(error + " (" + title +
                      ").|Abra el administrador de reportes para instalar los formatos que faltan en la carpeta "
                      "de reportes, o indique otro formato en la configuración de la estación.");
        return;
    }
    if (def.type != s.type) {
        ui::beep();
        using namespace report::nls;
        rt::message(
            fileName + report::NLS(kManager, kReportTypeWarning1, " File contain report of type ") + "\"" + def.type +
                "\"" + report::NLS(kManager, kReportTypeWarning2, ". Required report type: ") + "\"" + s.type + "\"!",
            report::NLS(kManager, kReportTypeCaption, "Different report type"), rt::Icon::Question, rt::BUTTON_OK);
        return;
    }
    if (s.prepare) s.prepare(def);
    data::FileManager* primary = core::access(s.primary);
    if (!primary) return;
    data::ViewManager view(*primary);
    view.SetOrder(s.order);
    for (const std::string& r : s.ranges) view.AddRangeEqual(r);
    for (const ViewJoin& j : s.joins) {
        data::FileManager* from = core::access(j.from);
        data::FileManager* joined = core::access(j.joined);
        if (from && joined) view.AddJoin(*from, *joined, j.key, j.links, j.kind, false);
    }
    FrameSource source(view, files, s.perRecord, s.copies);
    report::RunOptions options;
    options.noRows = [&] {
        // The report library's own words, in the program's language.
        rt::message(def.name.substr(0, 64) + "\r\n\r\nNo se encontraron registros.", "Reporte", rt::Icon::Question,
                    rt::BUTTON_OK);
    };
    report::RunResult r = report::process(def, source, b, options);
    if (!r.ok) {
        ui::ShowError(r.error);
        return;
    }
    out.rows = r.rows;
    out.document = std::move(r.document);
    if (out.rows) out.response = ui::RequestCompleted;
    reportOutput(s, fileName, choice, preview, out);
}

}  // namespace

std::string reportFileName(const std::string& searchPath, const std::string& fileName) {
    const std::string path = clipped(searchPath), file = clipped(fileName);
    if (path.empty() || file.empty()) return fileName;
    return path + (path.back() == '\\' ? "" : "\\") + file;
}

std::string localPath(const std::string& fileName) { return rt::nativePath(fileName); }

std::string catalogueText(const ReportSetup& s) {
    if (std::string stored = storedCatalogue(s.type); !stored.empty()) return stored;
    FieldCatalogue c(s.type);
    auto fileDef = [](const std::string& label) -> const data::FileDef* {
        const core::FileDecl* d = core::findFile(label);
        return d ? &d->def : nullptr;
    };
    if (const data::FileDef* d = fileDef(s.primary)) c.file(*d, FieldCatalogue::Join::Top, 0);
    // Joins nest under the file they start from, depth first.
    std::function<void(const std::string&, int)> joinsOf = [&](const std::string& from, int depth) {
        for (const ViewJoin& j : s.joins) {
            if (j.from != from) continue;
            if (const data::FileDef* d = fileDef(j.joined))
                c.file(*d,
                       j.kind == data::ViewManager::JoinKind::Lookup ? FieldCatalogue::Join::Lookup
                                                                     : FieldCatalogue::Join::Detail,
                       depth);
            joinsOf(j.joined, depth + 1);
        }
    };
    joinsOf(s.primary, 1);
    if (!s.others.empty()) {
        c.others();
        for (const std::string& o : s.others)
            if (const data::FileDef* d = fileDef(o)) c.file(*d, FieldCatalogue::Join::Top, 0);
    }
    if (!s.variables.empty()) c.data(s.variables);
    if (!s.functions.empty()) c.functions(s.functions);
    return c.text();
}

RunOutcome RunReportProcedure(const ReportSetup& s) {
    RunOutcome out;
    const int action = FRB.ReportEditAction;
    FRB.ReportEditAction = 0;
    const std::string fileName = reportFileName(FRB.ReportSearchPath.str(), FRB.ReportFileName.str());
    {
        rt::BindScope scope;
        if (action != 0)
            out.response = design(s, fileName, FRB.ReportSearchPath.str());
        else
            run(s, fileName, out);
    }
    ui::GlobalResponse = out.response;
    return out;
}

int qtPaperSource(int bin) {
    // The printer driver's bin numbers: 1 upper .. 11 large capacity, 14 cassette, 15 form source.
    if (bin >= 1 && bin <= 11) return bin - 1;
    if (bin == 14) return int(QPrinter::Cassette);
    if (bin == 15) return int(QPrinter::FormSource);
    return -1;
}

FormatPrinter formatPrinter(const std::string& fileName, const std::string& reportsFolder) {
    FormatPrinter p;
    const std::size_t from = clipped(reportsFolder).size() + 1;
    const std::string name = clipped(fileName.size() > from ? fileName.substr(from) : std::string());
    const auto& queue = core::DCT.COLAFORMATOS;
    for (std::size_t i = 1; i <= std::min<std::size_t>(40, queue.records()); ++i) {
        const core::FormatRow& row = *queue.get(i);
        if (clipped(row.FORMATO.str()) != name || clipped(row.IMPRESORA.str()).empty()) continue;
        p.found = true;
        p.printer = clipped(row.IMPRESORA.str());
        p.port = clipped(row.PUERTO.str());
        p.copies = std::atoi(row.COPIA.str().c_str());
        p.paper = std::atoi(row.PAPEL.str().c_str());
        break;
    }
    return p;
}

}  // namespace clinora::reports
