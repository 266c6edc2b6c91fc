/*
 * Builds the two notification listings as documents in memory, previews them and sends them to the
 * chosen printer. listing() lays out the bands, run() fills them in one pass over a dictionary
 * file, and previewAndPrint() shows the result and prints it if the user goes on. The bands name
 * their fields by texts such as "SECD:NROSUSCRIPCION", so run() has to bind the record buffers
 * before it starts the engine. The two document functions stop short of preview and printer.
 */
#include "shell/src/notify_reports.hpp"

#include <QPrinter>

#include <algorithm>

#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/files/secusubnotify.hpp"
#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "platform/data/view.hpp"
#include "platform/report/binding.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/output.hpp"
#include "platform/report/preview.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"

namespace clinora::shell {

namespace {

using report::Band;
using report::BandKind;
using report::Object;
using report::ObjectKind;

Object text(double x, double w, const std::string& t, bool bold = false) {
    Object o;
    o.kind = ObjectKind::Text;
    o.x = x, o.y = 0.5, o.width = w, o.height = 4;
    o.text = t;
    o.bold = bold;
    return o;
}
Object value(ObjectKind kind, double x, double w, const std::string& name, const std::string& picture,
             report::Align align = report::Align::Left) {
    // The text slot carries the field name or the expression here, and `kind` tells the two from a
    // literal.
    Object o = text(x, w, name);
    o.kind = kind;
    o.picture = picture;
    o.align = align;
    return o;
}

// Heading, column titles, one line per record, and the date, time and page at the foot.
report::Definition listing(const std::string& heading, bool withUser, bool withAmount) {
    report::Definition d;
    d.type = "Notificaciones";
    d.name = heading;
    Band head{BandKind::PageHeader, 16, "", {}};
    head.objects.push_back(text(0, 120, heading, true));
    head.objects.back().fontSize = 12;
    head.objects.back().height = 6;
    if (withUser) head.objects.push_back(value(ObjectKind::Field, 130, 40, "SECN:CODUSER", "@s10"));
    // Taken by value because y has to change and the elements of a braced list are const. At y 9
    // and height 4 the titles end at 13, above the line at 14.5.
    for (Object o : {text(0, 30, "Nro.Suscripción", true), text(32, 106, "Evento", true)}) {
        o.y = 9;
        head.objects.push_back(o);
    }
    if (withAmount) {
        Object o = text(140, 26, "Monto", true);
        o.y = 9;
        o.align = report::Align::Right;
        head.objects.push_back(o);
    }
    head.objects.push_back({ObjectKind::Line, 0, 14.5, 190, 0});
    Band detail{BandKind::Detail, 5, "", {}};
    // Both files name the columns used here alike, so the prefix alone chooses between them.
    const std::string prefix = withAmount ? "SECD:" : "SECB:";
    detail.objects.push_back(value(ObjectKind::Field, 0, 16, prefix + "NROSUSCRIPCION", "@n3", report::Align::Right));
    detail.objects.push_back(value(ObjectKind::Field, 32, 106, prefix + "EVENTOSUSCRIPCION", "@s60"));
    if (withAmount)
        detail.objects.push_back(
            value(ObjectKind::Field, 140, 26, "SECD:MONTOAVALIDAR", "@n12.2b", report::Align::Right));
    detail.objects.push_back(value(ObjectKind::Field, 168, 22, prefix + "TIPOMODULO", "@s10"));
    Band foot{BandKind::PageFooter, 7, "", {}};
    foot.objects.push_back({ObjectKind::Line, 0, 0.5, 190, 0});
    foot.objects.push_back(text(0, 13, "Fecha:"));
    foot.objects.back().y = 1.5;
    foot.objects.push_back(value(ObjectKind::Expression, 14, 50, "TODAY()", "@d17"));
    foot.objects.back().y = 1.5;
    foot.objects.push_back(text(70, 11, "Hora:"));
    foot.objects.back().y = 1.5;
    foot.objects.push_back(value(ObjectKind::Expression, 82, 30, "CLOCK()", "@t7"));
    foot.objects.back().y = 1.5;
    foot.objects.push_back(text(150, 40, "Pagina: {PAGINA}"));
    foot.objects.back().y = 1.5;
    foot.objects.back().align = report::Align::Right;
    d.bands = {head, detail, foot};
    return d;
}

// Opens the files for the pass and closes what it opened.
class OpenFile {
public:
    // Only an Open() that gave Benign is paired with a Close(); after a failed one the destructor
    // does nothing.
    explicit OpenFile(data::FileManager& m) : m_(m), opened_(m.Open() == data::Level::Benign) {}
    ~OpenFile() {
        if (opened_) m_.Close();
    }

private:
    data::FileManager& m_;
    bool opened_;
};

// One pass over a file of the dictionary (its manager and record file) in a key's order.
template <class Entry>
report::Document run(const std::string& progressTitle, const report::Definition& d, Entry& entry, int key,
                     const std::string* range) {
    data::FileManager& file = entry.access();
    // Declared before the view and so destroyed after it: the file stays open as long as the view
    // exists.
    OpenFile open(file);
    ui::ProgressWindow progress;
    progress.open(progressTitle);
    const long total = long(entry.file().records());
    report::RunOptions options;
    options.progress = [&](std::size_t rows) {
        // The total counts the whole file, not the range: 50 rows of 200 show 25, but a recipient
        // with 5 of 200 ends at 2. The test keeps an empty file from dividing by zero.
        if (total > 0) progress.setPosition(int(std::min<long>(100, long(rows) * 100 / total)));
        return true;
    };
    data::ViewManager view(file);
    view.SetOrder(key);
    if (range) view.AddRangeEqual(*range);
    rt::Bindings b;
    // The recipient's listing prints SECN:CODUSER in its heading and SECD fields in its lines, so
    // one buffer is not enough. A file without a buffer on this thread is passed over.
    for (const char* f : {"SECUSUNOTIFY", "SECUSUDNOTIFY", "SECUSUBNOTIFY"})
        if (const data::Record* r = core::threadBuffer(f)) report::bindRecordFields(b, *r);
    report::ViewSource source(view);
    report::RunResult r = report::process(d, source, b, options);
    progress.close();
    // After an error the document is still returned, and previewAndPrint() drops it if it is
    // empty.
    if (!r.ok) ui::ShowError(r.error);
    return std::move(r.document);
}

void previewAndPrint(const report::Document& doc) {
    // An empty document, a preview left without printing and a cancelled printer choice each end
    // the procedure without a message.
    if (doc.empty()) return;
    if (!report::showPreview(doc)) return;
    if (!ui::printerSetup()) return;
    QPrinter printer;
    report::useChosenPrinter(printer);
    std::string error;
    if (!report::printDocument(doc, printer, error)) ui::ShowError(error);
}

}  // namespace

report::Document recipientNotificationsDocument() {
    // The recipient's code as the form holds it; the buffer is the subscriptions' own.
    const std::string code(rt::clip(core::SECN.CODUSER.get()));
    // `code` goes by address and has to live until run() returns.
    return run("Notificaciones usuario", listing("Notificaciones del usuario", true, true), core::SECUSUDNOTIFY,
               core::SECUSUDNOTIFY_Buffer::KEYSECD01, &code);
}

report::Document baseNotificationsDocument() {
    // The null range leaves the view unrestricted.
    return run("Notificaciones base", listing("Notificaciones de la tabla base", false, false), core::SECUSUBNOTIFY,
               core::SECUSUBNOTIFY_Buffer::KEYSECB01, nullptr);
}

void Imp_Notificaciones_Usuario() { previewAndPrint(recipientNotificationsDocument()); }
void Imp_Notificaciones_Base() { previewAndPrint(baseNotificationsDocument()); }

}  // namespace clinora::shell
