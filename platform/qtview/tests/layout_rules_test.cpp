// How the view lays a form out on the 1280x768 check screen, and what the
// layout check says of a window that does not fit.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "layout_check.hpp"
#include "platform/qtview/tests/window_shots.hpp"
#include "platform/ui/keep_place.hpp"
#include "platform/ui/window_manager.hpp"
#include "qt_fixture.hpp"

namespace clinora::qtview {
namespace {

using namespace testing;

// A window made by `declare`, shown until the test closes it.
// `opened`, when given, runs once the window is open, as a browse fills in
// its list's columns.
class Declared : public ui::WindowManager {
public:
    explicit Declared(const std::function<void(ui::Window&)>& declare, std::function<void(ui::Window&)> opened = {})
        : WindowManager("Declarada"), opened_(std::move(opened)) {
        window.props().title = "Declarada";
        declare(window);
        CancelControl = window.button("?Cerrar", "&Salir");
    }
    int Init() override {
        const int rc = WindowManager::Init();
        if (opened_) opened_(window);
        return rc;
    }

private:
    std::function<void(ui::Window&)> opened_;
};

struct Shown {
    QtScreen screen;
    std::unique_ptr<Logic> logic;
    int id = 0;
    // `owned`: opened over a window of its own (window_shots.hpp).
    explicit Shown(const std::function<void(ui::Window&)>& declare, bool owned = false,
                   const std::function<void(ui::Window&)>& opened = {}) {
        std::function<void()> run = [declare, opened] {
            Declared d(declare, opened);
            d.Run();
        };
        logic = std::make_unique<Logic>(owned ? overAnOwner(run) : run);
        waitFor([&] { return (id = screen.renderer.windowOf("Declarada")) && screen.renderer.view(id)->isVisible(); });
        if (id) waitSettled(screen.renderer.view(id));
    }
    ~Shown() {
        ui::Input close;
        close.kind = ui::Input::Kind::Close;
        if (id) ui::sendInput(id, close);
        logic->finished();
    }
    QWidget* view() { return screen.renderer.view(id); }
    QRect at(const char* name) {
        QWidget* w = screen.renderer.controlWidget(id, screen.renderer.controlId(id, name));
        return w ? QRect(w->mapTo(view(), QPoint(0, 0)), w->size()) : QRect();
    }
};

bool mentions(const std::vector<std::string>& faults, const std::string& text) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(text) != f.npos; });
}

TEST(LayoutCheck, AWindowTallerThanTheScreenIsAFaultNamingIt) {
    const struct {
        int rows;
        bool fault;
    } cases[] = {{4, false}, {60, true}};
    for (const auto& c : cases) {
        Shown s([&](ui::Window& w) {
            for (int i = 0; i < c.rows; ++i) {
                w.prompt("?P" + std::to_string(i), "Campo " + std::to_string(i) + ":");
                w.entry("?E" + std::to_string(i), "@s40");
            }
        });
        ASSERT_NE(s.view(), nullptr);
        const auto faults = layoutFaults(s.view());
        EXPECT_EQ(mentions(faults, "Declarada: window needs scroll bars at its size"), c.fault) << c.rows << " rows";
    }
}

// A field the window shows later moves nothing when the window kept its
// room; shown without it, it pushes the rows under it and the check names them.
TEST(LayoutCheck, AControlShownWithoutItsRoomIsAFaultNamingWhatMoved) {
    for (const bool kept : {true, false}) {
        ui::Window* declared = nullptr;
        int later = 0;
        Shown s([&](ui::Window& w) {
            declared = &w;
            w.prompt("?P1", "Código:");
            w.entry("?E1", "@s10");
            w.prompt("?P2", "Días:");
            later = w.entry("?E2", "@n3").hidden().id();
            if (kept) ui::keepPlace(w, later);
            w.prompt("?P3", "Nombre:");
            w.entry("?E3", "@s30");
        });
        ASSERT_NE(s.view(), nullptr);
        if (!kept) ui::keepPlace(*declared, later);  // named only once the view was built without its room
        const auto faults = placeFaults(s.view());
        EXPECT_EQ(mentions(faults, "Declarada: showing ?E2 moves ?E3"), !kept) << (kept ? "kept" : "not kept");
        if (kept) {
            EXPECT_TRUE(faults.empty()) << faults.front();
        }
    }
}

TEST(LayoutRules, ButtonsAndNamesAfterAFieldSitOnItsRow) {
    Shown s([](ui::Window& w) {
        w.prompt("?P1", "&Cliente:");
        w.entry("?Codigo", "@s15");
        w.button("?Nuevo", "Nuevo");
        w.button("?Buscar", "...");
        w.string("?Nombre").picture("@s30").text("Ana Pérez");
        w.prompt("?P2", "Vendedor:");
        w.entry("?Vendedor", "@s15");
        w.button("?Test", "&Test");
        w.string("?Nota").text(std::string(30, '-') + " una nota larga sobre los datos de arriba " +
                               std::string(120, '-'));
    });
    ASSERT_NE(s.view(), nullptr);
    const QRect code = s.at("?Codigo");
    for (const char* beside : {"?Nuevo", "?Buscar", "?Nombre"}) {
        const QRect r = s.at(beside);
        EXPECT_NEAR(r.center().y(), code.center().y(), 4) << beside;
        EXPECT_GT(r.left(), code.right()) << beside;
    }
    EXPECT_GT(s.at("?Vendedor").top(), code.bottom());
    // A long note is no name: it goes under its row and within the window.
    EXPECT_GT(s.at("?Nota").top(), s.at("?Test").bottom());
    EXPECT_TRUE(layoutFaults(s.view()).empty());
}

// A field flagged with the required mark shows it on its own row, after the
// field and its look-up button and before the name it shows; hidden with
// the field; an unflagged field, even one refused empty, shows none.
TEST(LayoutRules, ARequiredMarkSitsBesideItsFieldOnItsRow) {
    Shown s([](ui::Window& w) {
        w.prompt("?P1", "Proveedor:");
        w.entry("?Codigo", "@s15").requiredMark();
        w.button("?Buscar", "...");
        w.string("?Nombre").picture("@s30").text("Ana Pérez");
        w.prompt("?P2", "Nombre:");
        w.entry("?Texto", "@s40").requiredMark();
        w.prompt("?P3", "Nota:");
        w.entry("?Nota", "@s20").required();
        w.check("?Todos", "Todos").requiredMark();
        w.prompt("?P4", "Oculto:");
        w.entry("?Oculto", "@s10").requiredMark().hidden();
    });
    ASSERT_NE(s.view(), nullptr);
    std::map<int, QRect> marks;  // field id -> where its mark is drawn
    for (QLabel* m : s.view()->findChildren<QLabel*>("requiredMark"))
        if (m->isVisible()) marks[m->property("markOf").toInt()] = QRect(m->mapTo(s.view(), QPoint(0, 0)), m->size());
    const auto id = [&](const char* name) { return s.screen.renderer.controlId(s.id, name); };
    const struct {
        const char* field;
        const char* after;   // what the mark follows
        const char* before;  // what follows the mark ("": nothing)
    } cases[] = {{"?Codigo", "?Buscar", "?Nombre"}, {"?Texto", "?Texto", ""}, {"?Todos", "?Todos", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ASSERT_EQ(marks.count(id(c.field)), 1u);
        const QRect mark = marks[id(c.field)];
        EXPECT_NEAR(mark.center().y(), s.at(c.field).center().y(), 4);
        EXPECT_GT(mark.left(), s.at(c.after).right());
        if (*c.before) {
            EXPECT_LT(mark.right(), s.at(c.before).left());
        }
    }
    EXPECT_EQ(marks.count(id("?Nota")), 0u);
    EXPECT_EQ(marks.count(id("?Oculto")), 0u);
    EXPECT_EQ(marks.size(), 3u);
    EXPECT_TRUE(layoutFaults(s.view()).empty());
}

// A sheet's lone tab without a caption of its own shows no bar; a named one does.
TEST(LayoutRules, ALoneTabShowsItsBarOnlyWhenNamed) {
    for (const char* caption : {"Tab 1", "1) Por Nombre"}) {
        Shown s([caption](ui::Window& w) {
            const int sheet = w.sheet("?Hoja");
            const int tab = w.tab("?Tab:1", caption, sheet);
            w.list("?Lista", tab);
        });
        ASSERT_NE(s.view(), nullptr);
        const bool named = std::string_view(caption) != "Tab 1";
        for (QTabWidget* tw : s.view()->findChildren<QTabWidget*>())
            EXPECT_EQ(tw->tabBar()->isVisible(), named) << caption;
        EXPECT_TRUE(layoutFaults(s.view()).empty()) << caption;
    }
}

TEST(LayoutRules, ALongGroupReadsInTwoColumns) {
    Shown s([](ui::Window& w) {
        const int g = w.group("?Datos", "Datos");
        for (int i = 0; i < 10; ++i) {
            w.prompt("?P" + std::to_string(i), "Campo " + std::to_string(i) + ":", g);
            w.entry("?E" + std::to_string(i), "@s20", g);
        }
    });
    ASSERT_NE(s.view(), nullptr);
    EXPECT_NEAR(s.at("?E5").top(), s.at("?E0").top(), 4);
    EXPECT_GT(s.at("?E5").left(), s.at("?E4").right());
    EXPECT_TRUE(layoutFaults(s.view()).empty());
}

TEST(LayoutRules, TwoShortGroupsShareARowALongerOneGoesUnder) {
    Shown s([](ui::Window& w) {
        auto group = [&](const char* name, int rows) {
            const int g = w.group(std::string("?") + name, name);
            for (int i = 0; i < rows; ++i) {
                const std::string n = name + std::to_string(i);
                w.prompt("?P" + n, "Sub total:", g);
                w.string("?" + n, g).picture("@n16.2").text("1,000.00");
            }
        };
        group("Lineas", 3);
        group("Totales", 3);
        group("Pago", 4);
    });
    ASSERT_NE(s.view(), nullptr);
    EXPECT_NEAR(s.at("?Totales0").top(), s.at("?Lineas0").top(), 4);
    EXPECT_GT(s.at("?Totales0").left(), s.at("?Lineas0").right());
    EXPECT_GT(s.at("?Pago0").top(), s.at("?Lineas2").bottom());
    EXPECT_TRUE(layoutFaults(s.view()).empty());
}

// A table placed by hints: each row's fields on one line, none narrower than
// the same picture in a form row.
TEST(LayoutRules, FieldsOfATableKeepTheirRowAndTheirPicturesWidth) {
    Shown s([](ui::Window& w) {
        w.prompt("?PForm", "Costo:");
        w.entry("?Form", "@n16.2");
        const int g = w.group("?Precios", "Precios");
        w.prompt("?Head", "Utilidad", g).hint(3, 1);
        for (int row = 2; row <= 4; ++row) {
            const std::string n = std::to_string(row);
            w.prompt("?Title" + n, "Precio " + n, g).hint(1, row);
            w.entry("?Price" + n, "@n16.2", g).hint(2, row);
            w.entry("?Utility" + n, "@n8.2", g).hint(3, row);
            w.entry("?WithTax" + n, "@n16.2", g).hint(4, row);
        }
    });
    ASSERT_NE(s.view(), nullptr);
    for (const char* row : {"2", "3", "4"}) {
        const QRect price = s.at((std::string("?Price") + row).c_str());
        for (const char* beside : {"?Utility", "?WithTax"}) {
            const QRect r = s.at((beside + std::string(row)).c_str());
            EXPECT_EQ(r.top(), price.top()) << beside << row;
            EXPECT_GT(r.left(), price.right()) << beside << row;
        }
        EXPECT_GE(price.width(), s.at("?Form").width()) << row;
    }
    EXPECT_GT(s.at("?Price3").top(), s.at("?Price2").bottom());
    EXPECT_TRUE(layoutFaults(s.view()).empty());
}

// A long tab page with a text (notes) reads across in columns like any long form.
TEST(LayoutRules, ALongPageWithATextReadsInColumns) {
    Shown s([](ui::Window& w) {
        const int sheet = w.sheet("?Hoja");
        const int tab = w.tab("?Tab1", "&1) Datos", sheet);
        for (int i = 0; i < 16; ++i) {
            w.prompt("?P" + std::to_string(i), "Campo " + std::to_string(i) + ":", tab);
            w.entry("?E" + std::to_string(i), "@s20", tab);
        }
        w.prompt("?PNotas", "Notas:", tab);
        w.text("?Notas", tab);
    });
    ASSERT_NE(s.view(), nullptr);
    EXPECT_GT(s.at("?Notas").left(), s.at("?E0").right());
    EXPECT_TRUE(layoutFaults(s.view()).empty());
}

// A group without a caption on a tab page drops its frame, but a set of
// radios inside keeps its own caption above the radios.
TEST(LayoutRules, RadiosInABareGroupSitUnderTheirCaption) {
    Shown s([](ui::Window& w) {
        const int sheet = w.sheet("?Hoja");
        w.entry("?Nombre", "@s20", w.tab("?Tab1", "&Datos", sheet));
        const int tab = w.tab("?Tab2", "&Gaveta", sheet);
        const int g = w.group("?Grupo", "", tab);
        w.check("?Usa", "¿Usa gaveta?", g);
        const int port = w.option("?Puerto", "Puerto:", g);
        for (const char* com : {"COM1", "COM2", "COM3", "COM4"}) w.radio(std::string("?") + com, com, port);
    });
    ASSERT_NE(s.view(), nullptr);
    for (QTabWidget* tw : s.view()->findChildren<QTabWidget*>()) tw->setCurrentIndex(1);
    waitSettled(s.view());
    for (const std::string& f : layoutFaults(s.view())) ADD_FAILURE() << f;
}

// A list without a format: an amount column sits at the right, the rest at the left.
TEST(LayoutRules, AmountsOfAListWithoutFormatSitAtTheRight) {
    Shown s([](ui::Window& w) {
        const int list = w.list("?Lineas").columns({"Código", "Cantidad", "Total"}).id();
        w.control(list).columnPictures = {"@s15", "@n-12.2", "@n-15.2"};
        w.setRows(list, {{"P001", "2.00", "22.40"}});
    });
    ASSERT_NE(s.view(), nullptr);
    auto* t = s.view()->findChild<QTreeWidget*>();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = t->topLevelItem(0);
    EXPECT_FALSE(row->textAlignment(0) & Qt::AlignRight);
    for (int column : {1, 2}) {
        EXPECT_TRUE(row->textAlignment(column) & Qt::AlignRight) << column;
        EXPECT_TRUE(t->headerItem()->textAlignment(column) & Qt::AlignRight) << column;
    }
}

// A column narrower than its heading is widened to show it whole: a
// right-aligned heading cut to its width would lose its first letters.
TEST(LayoutRules, AListsHeadingsAreShownWhole) {
    Shown s([](ui::Window& w) {
        const int list = w.list("?Lineas").picture("30R(2)|M~Monto Impuesto~@n12.2@40L(2)|M~Código~@s10@").id();
        w.setRows(list, {{"22.40", "P001"}});
    });
    ASSERT_NE(s.view(), nullptr);
    auto* t = s.view()->findChild<QTreeWidget*>();
    ASSERT_NE(t, nullptr);
    const QFontMetrics fm = t->header()->fontMetrics();
    for (int column : {0, 1}) {
        const QString heading = t->headerItem()->text(column);
        EXPECT_GE(t->columnWidth(column), fm.horizontalAdvance(heading)) << heading.toStdString();
    }
    // The same for a list whose columns come with their headings only, as a
    // browse's fields do, before it has a row to fit them to.
    Shown b([](ui::Window& w) { w.list("?Lineas"); }, false,
            [](ui::Window& w) {
                const int list = w.find("?Lineas");
                w.control(list).columns = {"Código", "Monto Impuesto del documento", "Nota"};
                w.control(list).columnPictures = {"@s10", "@n12.2", "@s10"};
            });
    ASSERT_NE(b.view(), nullptr);
    auto* u = b.view()->findChild<QTreeWidget*>();
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(u->columnCount(), 3);
    const QString heading = u->headerItem()->text(1);
    EXPECT_GE(u->columnWidth(1), u->header()->fontMetrics().horizontalAdvance(heading)) << heading.toStdString();
}

// A button without caption or picture shows the look-up's "..."; a flat
// one shows a value, and an amount blank when zero stays blank.
TEST(LayoutRules, AFlatButtonWithoutTextStaysBlank) {
    Shown s([](ui::Window& w) {
        w.button("?Buscar", "");
        w.button("?Monto", "").flat();
    });
    ASSERT_NE(s.view(), nullptr);
    const auto text = [&](const char* name) {
        auto* b =
            qobject_cast<QPushButton*>(s.screen.renderer.controlWidget(s.id, s.screen.renderer.controlId(s.id, name)));
        return b ? b->text().toStdString() : std::string("(no button)");
    };
    EXPECT_EQ(text("?Buscar"), "...");
    EXPECT_EQ(text("?Monto"), "");
    EXPECT_TRUE(layoutFaults(s.view()).empty());
}

// A window with no place of its own opens centred over the window it was
// opened from (the screen when none), and at least as wide as its title
// needs, also when its content grows before the user acts in it.
TEST(LayoutRules, AWindowOpensCentredOverItsOwnerAndAsWideAsItsTitle) {
    const std::string title = "Seleccione la forma de pago de este documento";
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "over its owner" : "alone");
        Shown s(
            [&](ui::Window& w) {
                w.props().title = title;
                w.prompt("?Prompt:Monto", "Monto:");
                w.entry("?Monto", "@n8.2");
                w.group("?Mas", "Otros datos").hidden();
                w.prompt("?Prompt:Nota", "Nota:", w.find("?Mas"));
                w.entry("?Nota", "@s60", w.find("?Mas"));
            },
            owned);
        QWidget* v = s.view();
        ASSERT_NE(v, nullptr);
        QWidget* owner = v->parentWidget();
        ASSERT_EQ(owner != nullptr, owned);
        for (const std::string& f : layoutFaults(v)) ADD_FAILURE() << f;
        for (const std::string& f : openingPlaceFaults(v)) ADD_FAILURE() << f;
        QFont bold = v->font();
        bold.setBold(true);
        EXPECT_GE(v->width(), QFontMetrics(bold).horizontalAdvance(QString::fromStdString(title)));
        const QPoint centre = owned ? owner->frameGeometry().center() : v->screen()->availableGeometry().center();
        EXPECT_LE((v->geometry().center() - centre).manhattanLength(), 4);
        // What it shows before the user acts in it grows it about the same centre.
        auto* view = dynamic_cast<WindowView*>(v);
        const QSize before = v->size();
        showControl(view, s.screen.renderer.controlId(s.id, "?Mas"), true);
        waitSettled(v);
        EXPECT_GT(v->height(), before.height());
        for (const std::string& f : openingPlaceFaults(v)) ADD_FAILURE() << "grown: " << f;
    }
}

// A frame's status values never run into each other: where they do not
// fit, a long one (the company's name) is cut short with its whole text in
// its tip, and the short ones keep theirs.
TEST(LayoutRules, ALongStatusValueGivesWayToTheShortOnes) {
    const std::string company = "Empresa para Demostración de Servicios Médicos Integrales";
    std::string emp = company, rif = "J-30123456-7", version = "0.1.0";
    Shown s([&](ui::Window& w) {
        w.props().kind = ui::WindowKind::Frame;
        w.prompt("?PROMPT:EMP", "Cliente:");
        w.string("?LOC:EMP").picture("@s60").use(emp, 61);
        w.prompt("?PROMPT:RIF", "Doc.Fiscal:");
        w.string("?LOC:RIF").picture("@s19").use(rif, 26);
        w.prompt("?PROMPT:VERSION", "Versión:");
        w.string("?DCT:VERSION").picture("@s20").use(version, 21);
    });
    QWidget* v = s.view();
    ASSERT_NE(v, nullptr);
    auto* bar = v->findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    v->resize(520, v->height());
    waitSettled(v);
    EXPECT_LE(v->width(), 520);
    std::vector<QLabel*> shown;
    for (QLabel* l : bar->findChildren<QLabel*>())
        if (l->isVisible()) shown.push_back(l);
    ASSERT_EQ(shown.size(), 6u);
    for (QLabel* a : shown) {
        EXPECT_LE(a->geometry().right(), bar->width()) << a->text().toStdString();
        for (QLabel* b : shown) {
            if (a == b) continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->text().toStdString() << " over " << b->text().toStdString();
        }
        if (a->text() == QString::fromStdString(company)) continue;
        EXPECT_GE(a->width(), a->sizeHint().width()) << a->text().toStdString();
    }
    QLabel* name =
        qobject_cast<QLabel*>(s.screen.renderer.controlWidget(s.id, s.screen.renderer.controlId(s.id, "?LOC:EMP")));
    ASSERT_NE(name, nullptr);
    EXPECT_LT(name->width(), name->sizeHint().width());
    EXPECT_EQ(name->toolTip(), QString::fromStdString(company));
}

// The check names a window that opened elsewhere than centred, and one
// narrower than its title.
TEST(LayoutCheck, AWindowOffCentreOrNarrowerThanItsTitleIsAFault) {
    Shown s(
        [](ui::Window& w) {
            w.props().title = "Seleccione la forma de pago de este documento";
            w.entry("?Monto", "@n8.2");
        },
        true);
    QWidget* v = s.view();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(openingPlaceFaults(v).empty());
    v->setGeometry(QRect(QPoint(20, 40), QSize(120, v->height())));
    EXPECT_TRUE(mentions(openingPlaceFaults(v), "Declarada: window opens at 20,40 120x"));
    EXPECT_TRUE(mentions(openingPlaceFaults(v), "not centred over its owner"));
    EXPECT_TRUE(mentions(layoutFaults(v), "Declarada: window is narrower than its title"));
}

}  // namespace
}  // namespace clinora::qtview
