// The help viewer over the pages shipped with the program: the contents in
// the index's order, the search across pages, the window on each start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBrowser>

#include <filesystem>
#include <thread>

#include <QDir>
#include <cstdlib>

#include "platform/qtview/dialogs.hpp"
#include "platform/qtview/help/help_viewer.hpp"
#include "qt_fixture.hpp"

namespace clinora::qtview::help {
namespace {

// The pages in the source tree, found through the folder the test runner names.
std::string shippedPages() {
    const char* src = std::getenv("CLINORA_SOURCE_DIR");
    return std::string(src ? src : ".") + "/shell/help";
}

QWidget* helpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Ayuda" && w->isVisible()) return w;
    return nullptr;
}

TEST(Help, ContentsFollowTheIndexAndEveryLinkLeadsToAPage) {
    const std::string folder = shippedPages();
    const auto pages = contents(folder);
    ASSERT_GE(pages.size(), 5u);
    EXPECT_EQ(pages[0].file, "index.html");
    EXPECT_EQ(pages[1].file, HowToPage);
    EXPECT_EQ(pages[1].title, "Cómo usar la ayuda");
    // Every page is listed once, and every link of every page is a page of the folder.
    std::size_t html = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) html += e.path().extension() == ".html";
    EXPECT_EQ(pages.size(), html);
    const QRegularExpression link("href=\"([^\"#:]+)\"");
    for (const Page& p : pages) {
        QFile f(QString::fromStdString(folder + "/" + p.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (auto it = link.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();) {
            const std::string target = it.next().captured(1).toStdString();
            EXPECT_TRUE(std::filesystem::exists(folder + "/" + target)) << p.file << " -> " << target;
        }
    }
}

TEST(Help, SearchFindsEveryWordWhateverTheCaseAndAccents) {
    const std::string folder = shippedPages();
    struct Case {
        std::string words;
        std::string expected;  // a page that must be found; empty: nothing found
    };
    for (const Case& c :
         {Case{"diseñador", "disenador_reportes.html"}, Case{"DISENADOR flechas", "disenador_reportes.html"},
          Case{"arrastre  suscribir", "notificaciones.html"}, Case{"zzqx", ""}, Case{"   ", ""}}) {
        const auto found = search(folder, c.words);
        if (c.expected.empty()) {
            EXPECT_TRUE(found.empty()) << c.words;
            continue;
        }
        bool has = false;
        for (const Page& p : found) has = has || p.file == c.expected;
        EXPECT_TRUE(has) << c.words;
    }
}

TEST(Help, EachMenuItemOpensTheViewerWhereItShould) {
    testing::application();
    setHelpFolder(shippedPages());
    openHelp(Start::HowTo);
    ASSERT_TRUE(testing::waitFor([] { return helpWindow() != nullptr; }));
    QWidget* w = helpWindow();
    auto* page = w->findChild<QTextBrowser*>("Pagina");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->toPlainText().contains("Buscar ayuda sobre"));
    // From another thread, as the frame's items run: the same window, on the search.
    std::thread([] { openHelp(Start::Search); }).join();
    auto* tabs = w->findChild<QTabWidget*>();
    ASSERT_TRUE(testing::waitFor([&] { return tabs->currentIndex() == 1; }));
    EXPECT_EQ(helpWindow(), w);
    auto* query = w->findChild<QLineEdit*>("Buscar");
    query->setText("vista previa");
    QMetaObject::invokeMethod(query, "returnPressed");
    auto* results = w->findChild<QListWidget*>("Resultados");
    EXPECT_GT(results->count(), 0);
    openHelp(Start::Contents);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(page->toPlainText().contains("Temas"));
    // A window's help button, through the dialogs: its own page.
    std::thread([] { QtDialogs().showHelp("consultas.html"); }).join();
    ASSERT_TRUE(testing::waitFor([&] { return page->toPlainText().contains("El filtro de la consulta"); }));
    testing::settle(100);
    QDir().mkpath("screenshots");
    w->grab().save("screenshots/help_viewer.png");
    w->close();
}

}  // namespace
}  // namespace clinora::qtview::help
