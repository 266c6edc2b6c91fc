/*
 * Shows a folder of HTML pages in a single window with a contents list, a word search and
 * browser-style navigation. Calls that open help go through showHelpWindow, which moves the work
 * to the GUI thread, makes the window if there is none and hands it to a callback that picks the
 * page. The window fills its lists from contents() and search(), which read the pages from disk on
 * each call and need no widgets. The folder setting is shared between threads under folderLock,
 * while the window pointer is touched on the GUI thread alone.
 */
#include "platform/qtview/help/help_viewer.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "platform/qtview/gui_call.hpp"

namespace clinora::qtview::help {

namespace {

std::mutex folderLock;
std::string& folderSlot() {
    static std::string f;
    return f;
}

QString readPage(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The match stops at the first closing tag and "." also covers line breaks, so a title broken over
// two lines is still found. Callers pass the file name as fallback, which gives an untitled page a
// readable row.
QString titleOf(const QString& html, const QString& fallback) {
    static const QRegularExpression title("<title>(.*?)</title>", QRegularExpression::CaseInsensitiveOption |
                                                                      QRegularExpression::DotMatchesEverythingOption);
    const auto m = title.match(html);
    return m.hasMatch() ? m.captured(1).trimmed() : fallback;
}

// Lower case without accents, so "busqueda" finds "Búsqueda".
QString folded(const QString& s) {
    // Decomposing first turns "ú" into "u" plus a combining mark, which the loop then drops. "ñ"
    // loses its tilde the same way, so "ano" also finds "año".
    QString d = s.normalized(QString::NormalizationForm_D).toLower();
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out;
}

// The words of a page without its markup (no QTextDocument: no GUI needed).
QString plainText(const QString& html) {
    static const QRegularExpression head(
        "<head>.*</head>", QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag("<[^>]*>");
    QString t = html;
    // The head goes first, so title and style text never count as page words. Each tag becomes a
    // space rather than nothing: "<td>uno</td><td>dos</td>" must not read as "unodos".
    t.remove(head).replace(tag, " ");
    // "&amp;" has to come last: the source "&amp;lt;" stands for the literal text "&lt;", and
    // decoding the ampersand earlier would turn it into "<".
    t.replace("&nbsp;", " ").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    return t;
}

class HelpWindow final : public QWidget {
public:
    explicit HelpWindow(const QString& folder) : folder_(folder) {
        setObjectName("Ayuda");
        setWindowTitle("Ayuda de Clinora");
        // Closing destroys the window, which clears the QPointer in theWindow(); the next help
        // request then builds a new one and reads the folder setting again.
        setAttribute(Qt::WA_DeleteOnClose);
        auto* lay = new QVBoxLayout(this);
        auto* bar = new QHBoxLayout;
        auto* back = new QPushButton("&Atrás");
        auto* forward = new QPushButton("A&delante");
        auto* home = new QPushButton("&Contenido");
        auto* howTo = new QPushButton("Cómo &usar la ayuda");
        for (QPushButton* b : {back, forward, home, howTo}) bar->addWidget(b);
        bar->addStretch();
        lay->addLayout(bar);

        auto* split = new QSplitter;
        tabs_ = new QTabWidget;
        list_ = new QListWidget;
        list_->setObjectName("Contenido");
        list_->setWordWrap(true);
        tabs_->addTab(list_, "Contenido");
        auto* searchPage = new QWidget;
        auto* sl = new QVBoxLayout(searchPage);
        sl->addWidget(new QLabel("Escriba la palabra que busca:"));
        query_ = new QLineEdit;
        query_->setObjectName("Buscar");
        query_->setPlaceholderText("Por ejemplo: reporte");
        sl->addWidget(query_);
        auto* go = new QPushButton("&Buscar");
        sl->addWidget(go);
        found_ = new QListWidget;
        found_->setObjectName("Resultados");
        sl->addWidget(found_);
        tabs_->addTab(searchPage, "Buscar");
        split->addWidget(tabs_);
        // The style sheet below must be set before the first page is loaded, since a document
        // applies its default style sheet only to HTML set afterwards.
        browser_ = new QTextBrowser;
        browser_->setObjectName("Pagina");
        browser_->setSearchPaths({folder_});
        // The pages' look: the rich-text view reads no linked style sheet by itself.
        browser_->document()->setDefaultStyleSheet(readPage(QDir(folder_).filePath("ayuda.css")));
        browser_->setOpenExternalLinks(true);
        split->addWidget(browser_);
        // Only the page side takes up extra width when the window grows.
        split->setStretchFactor(1, 1);
        split->setSizes({300, 620});
        lay->addWidget(split);

        for (const Page& p : contents(folder_.toStdString())) {
            auto* item = new QListWidgetItem(QString::fromStdString(p.title), list_);
            item->setData(Qt::UserRole, QString::fromStdString(p.file));
        }
        auto openItem = [this](QListWidgetItem* it) {
            if (it) showPage(it->data(Qt::UserRole).toString());
        };
        // Activation covers the Enter key, and the click signal makes a single click enough on
        // desktops where activation needs a double click.
        connect(list_, &QListWidget::itemActivated, this, openItem);
        connect(list_, &QListWidget::itemClicked, this, openItem);
        connect(found_, &QListWidget::itemActivated, this, openItem);
        connect(found_, &QListWidget::itemClicked, this, openItem);
        connect(query_, &QLineEdit::returnPressed, this, [this] { runSearch(); });
        connect(go, &QPushButton::clicked, this, [this] { runSearch(); });
        connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
        // The browser reports availability only when its history changes, so both buttons start
        // disabled by hand.
        back->setEnabled(false);
        forward->setEnabled(false);
        connect(home, &QPushButton::clicked, this, [this] { start(Start::Contents); });
        connect(howTo, &QPushButton::clicked, this, [this] { start(Start::HowTo); });
        resize(960, 640);
    }

    // Tab numbers follow the addTab order in the constructor: 0 contents, 1 search. Asking for the
    // search keeps the page being read and loads the index only when nothing has been loaded yet.
    void start(Start s) {
        if (s == Start::Search) {
            tabs_->setCurrentIndex(1);
            query_->setFocus();
            query_->selectAll();
            if (browser_->source().isEmpty()) showPage("index.html");
            return;
        }
        tabs_->setCurrentIndex(0);
        showPage(s == Start::HowTo ? HowToPage : "index.html");
    }

    void showPage(const QString& file) {
        if (!QFile::exists(QDir(folder_).filePath(file))) {
            // File and folder names are escaped because they are placed inside markup.
            browser_->setHtml("<h2>Ayuda no disponible</h2><p>No se encontró la página " + file.toHtmlEscaped() +
                              " en la carpeta de ayuda " + folder_.toHtmlEscaped() + ".</p>");
            return;
        }
        browser_->setSource(QUrl::fromLocalFile(QDir(folder_).filePath(file)));
    }

private:
    // Lists the hits and opens the first at once. A blank query empties the list and leaves the
    // current page alone, without the "not found" row.
    void runSearch() {
        found_->clear();
        const auto pages = search(folder_.toStdString(), query_->text().toStdString());
        for (const Page& p : pages) {
            auto* item = new QListWidgetItem(QString::fromStdString(p.title), found_);
            item->setData(Qt::UserRole, QString::fromStdString(p.file));
        }
        if (pages.empty() && !query_->text().trimmed().isEmpty())
            new QListWidgetItem("No se encontró \"" + query_->text().trimmed() + "\".", found_);
        else if (!pages.empty())
            showPage(QString::fromStdString(pages.front().file));
    }

    // Fixed when the window is made; a later setHelpFolder does not reach a window already open.
    QString folder_;
    // Plain pointers: the widgets belong to the window through Qt's parent tree and are deleted
    // with it.
    QTabWidget* tabs_;
    QListWidget *list_, *found_;
    QLineEdit* query_;
    QTextBrowser* browser_;
};

QPointer<HelpWindow>& theWindow() {
    static QPointer<HelpWindow> w;
    return w;
}

}  // namespace

// An empty string undoes an earlier setting, and helpFolder falls back to the environment again.
void setHelpFolder(std::string folder) {
    std::lock_guard g(folderLock);
    folderSlot() = std::move(folder);
}

std::string helpFolder() {
    {
        // The copy to return is made while the lock is held, so a concurrent setHelpFolder cannot
        // change the string midway.
        std::lock_guard g(folderLock);
        if (!folderSlot().empty()) return folderSlot();
    }
    if (const char* env = std::getenv("CLINORA_HELP_DIR"); env && *env) return env;
    // The program's directory is known only once an application object exists; before that the
    // current directory stands in.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(dir).filePath("help").toStdString();
}

std::vector<Page> contents(const std::string& folder) {
    const QDir dir(QString::fromStdString(folder));
    std::vector<Page> out;
    QStringList listed;
    const QString index = readPage(dir.filePath("index.html"));
    if (!index.isEmpty()) {
        out.push_back({"index.html", titleOf(index, "Contenido").toStdString()});
        listed << "index.html";
        // Excluding "#" and ":" leaves out links to a section, such as "consultas.html#filtros",
        // and web addresses, so only plain page links count.
        static const QRegularExpression link("href=\"([^\"#:]+\\.html)\"");
        for (auto it = link.globalMatch(index); it.hasNext();) {
            const QString file = it.next().captured(1);
            // The first link to a page fixes its place; repeats, links back to the index and names
            // with no file are skipped.
            if (listed.contains(file) || !dir.exists(file)) continue;
            listed << file;
            out.push_back({file.toStdString(), titleOf(readPage(dir.filePath(file)), file).toStdString()});
        }
    }
    std::vector<Page> rest;
    for (const QString& file : dir.entryList({"*.html"}, QDir::Files, QDir::Name))
        if (!listed.contains(file))
            rest.push_back({file.toStdString(), titleOf(readPage(dir.filePath(file)), file).toStdString()});
    // Titles compare byte by byte in UTF-8, so "Índice" sorts after "Zonas".
    std::sort(rest.begin(), rest.end(), [](const Page& a, const Page& b) { return a.title < b.title; });
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

std::vector<Page> search(const std::string& folder, const std::string& words) {
    // Runs of spaces yield no empty words, which would otherwise match every page. A query without
    // words finds nothing.
    const QStringList wanted = folded(QString::fromStdString(words)).split(' ', Qt::SkipEmptyParts);
    std::vector<Page> out;
    if (wanted.isEmpty()) return out;
    const QDir dir(QString::fromStdString(folder));
    for (const Page& p : contents(folder)) {
        const QString text = folded(plainText(readPage(dir.filePath(QString::fromStdString(p.file)))));
        bool all = true;
        // Words match as substrings, in any order and place: "report mes" finds a page holding
        // "mes" and "reporte".
        for (const QString& w : wanted) all = all && text.contains(w);
        if (all) out.push_back(p);
    }
    return out;
}

namespace {
// The window, made the first time, on the GUI thread.
void showHelpWindow(std::function<void(HelpWindow&)> at) {
    // The callback is held by value because the posted call may run after the caller has returned.
    // It picks the page before show(), so a new window first appears with its content. Raising and
    // activating bring forward a window that was already open behind others.
    auto open = [at = std::move(at)] {
        QPointer<HelpWindow>& w = theWindow();
        if (!w) w = new HelpWindow(QString::fromStdString(helpFolder()));
        at(*w);
        w->show();
        w->raise();
        w->activateWindow();
    };
    // With no application object, postToGui gets a null context and nothing opens.
    if (onGuiThread())
        open();
    else
        postToGui(QCoreApplication::instance(), open);
}
}  // namespace

void openHelp(Start start) {
    showHelpWindow([start](HelpWindow& w) { w.start(start); });
}

// Switches the page only; the tab on the left stays as it was.
void openHelpPage(const std::string& file) {
    showHelpWindow([page = QString::fromStdString(file)](HelpWindow& w) { w.showPage(page); });
}

}  // namespace clinora::qtview::help
