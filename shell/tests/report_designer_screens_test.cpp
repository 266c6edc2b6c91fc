// The report designer opened on a report type the way the report manager
// opens it for a new definition, for a person to look at:
// screenshots/designer_<type>.png. The field list shows each item's text in
// its file or section; the search narrows it.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>

#include "core/dictionary/globals.hpp"
#include "core/tests/params_fixture.hpp"
#include "platform/qtview/designer/designer_window.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "platform/report/designer.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/settings.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/module.hpp"

namespace clinora::shell {
namespace {

using qtview::designer::DesignerWindow;

class DesignerScreens : public core::testing::NamedStation {};

// The texts the field list shows under each top-level heading, in order.
std::vector<std::string> shown(QTreeWidget& tree) {
    // Hidden items are skipped, which is how the effect of the search is seen. A parent comes
    // before its children, and equal texts are kept, so a field found in two files is listed
    // twice.
    std::vector<std::string> out;
    for (QTreeWidgetItemIterator it(&tree, QTreeWidgetItemIterator::NotHidden); *it; ++it)
        out.push_back((*it)->text(0).toStdString());
    return out;
}

// The whole text must match, accents and case included; part of an item's text is not enough.
bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The window is not built directly from test data: reports::NewByType prepares the request and
// calls the designer installed here, so each case also covers how a new definition of that type is
// set up.
TEST_F(DesignerScreens, TheSalesBookTheTaxFormTheInvoiceTheCashBoxAndTheAppointmentsListTheirItemsTexts) {
    qtview::testing::application();
    // printmod_INIT receives its address, so it is static and outlives this function.
    static rt::Settings settings;
    settings.init(program + "/Clinora.INI");
    reports::printmod_INIT(nullptr, &settings);
    const std::string folder = root + "/reportes";
    std::filesystem::create_directories(folder);
    core::GLO.RUTAREPORTES = folder;
    QDir().mkpath("screenshots");

    // texts is a sample that must be present in the full list, in any order. found is the complete
    // list after the search, compared item by item, so an extra heading or a different order
    // fails.
    struct Case {
        const char* type;
        std::vector<std::string> texts;  // shown in the field list
        const char* search;
        std::vector<std::string> found;  // shown after the search
    };
    // The search ignores case: "razon social" finds "Nombre o Razon Social". The headings above a
    // match stay visible, so that field appears twice, once under each file that has it, and
    // sections without a match vanish.
    const std::vector<Case> cases = {
        {"Libros_Ventas",
         {"Archivos del reporte", "Temporal de libro de ventas", "Monto IVA (A) Contribuyente", "Otros archivos",
          "Tabla de Parametros de Empresa", "Variables", "% IVA A", "Funciones", "Opciones de detalle Fiscal (Seniat)"},
         "razon social",
         {"Archivos del reporte", "Temporal de libro de ventas", "Nombre o Razon Social", "Otros archivos",
          "Temporal de libro de ventas1", "Nombre o Razon Social"}},
        {"Rpt_Seniat",
         {"Archivo con información Mensual del Seniat", "Excedente de Credito Fiscal del Mes Anterior (Mes Anterior)",
          "Tabla de Parametros de Empresa", "Control numeración Automática", "Signo Monetario",
          "Opciones del Formato Nº. 30"},
         "formato",
         {"Funciones", "Opciones del Formato Nº. 30", "Opciones del Formato Nº. 13"}},
        {"Formatos_Factura",
         {"***Temporal TPS***Tabla de Documentos C x P", "Monto Total",
          "Tabla de Detalle Movimientos Fact - Dev Fact - Comp - Dev Comp", "Cantidad Entrada o Salida",
          "Tabla de Categoria 1", "Tabla de Cabecera de Siniestro", "Monto Débito", "Convierte Nro. en Monto Escrito"},
         "monto escrito",
         {"Funciones", "Convierte Nro. en Monto Escrito"}},
        {"Caja",
         {"Tabla de Movimiento de Caja", "Tipo Cobro 0 Efe 1 Ch 2 Tarjeta 3 Dep 4 Otros",
          "Tabla de Tipos de Tarjetas de Crédito", "Código Tarjeta de Crédito", "Tabla de Proveedores y Clientes",
          "Tipo de Datos (Lógico) (1 ó 0)", "Ventana de seleccion de tipos de tarjeta"},
         "cajero",
         {"Archivos del reporte", "Tabla de Movimiento de Caja", "ID del Cajero", "Variables", "Cajero", "Funciones",
          "Ventana de seleccion Cajero"}},
        {"Citas",
         {"Tabla Citas  ***** Servicios Medicos*****", "Hora de la cita", "Otros archivos",
          "Tabla de Proveedores y Clientes", "Fuma (0 no, 1 si)", "Tabla de Servidores", "Fecha Desde",
          "Seleccionar Fechas desde - hasta"},
         "especialidad",
         {"Archivos del reporte", "Tabla Citas  ***** Servicios Medicos*****", "Especialidad", "Otros archivos",
          "Tabla de Servidores", "Especialidad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        bool opened = false;
        // The lambda refers to c and opened, which last for one round only, so the previous
        // designer is kept and put back before the round ends.
        report::Designer previous = report::setDesigner([&](report::DesignRequest& r) {
            opened = true;
            DesignerWindow w(r);
            w.show();
            // The window gets time to process its events before the list is read and the picture
            // taken; the shorter wait further down does the same for the search.
            qtview::testing::settle(300);
            auto* tree = w.findChild<QTreeWidget*>();
            auto* search = w.findChild<QLineEdit*>("FieldSearch");
            // ASSERT_TRUE can't be used here because the lambda returns a value. The failure is
            // recorded by hand, and returning keeps the null pointers from being used.
            if (!tree || !search) {
                ADD_FAILURE() << "the field list or its search is missing";
                return false;
            }
            // Taken before any search text is set, because the search hides items and shown()
            // would then miss them.
            const std::vector<std::string> all = shown(*tree);
            for (const std::string& t : c.texts) EXPECT_TRUE(has(all, t)) << t;
            EXPECT_TRUE(w.grab().toImage().save(QString("screenshots/designer_%1.png").arg(c.type)));
            search->setText(c.search);
            qtview::testing::settle(100);
            EXPECT_EQ(shown(*tree), c.found);
            EXPECT_TRUE(w.grab().toImage().save(QString("screenshots/designer_%1_search.png").arg(c.type)));
            w.close();
            // The designer answers false after closing, and NewByType is still expected to return
            // true.
            return false;
        });
        report::FRB.DesktopThread = 0;
        EXPECT_TRUE(reports::NewByType(c.type, folder));
        report::setDesigner(std::move(previous));
        // The checks on the window live inside the lambda. If NewByType never called it they would
        // be skipped without a failure, and this line catches that.
        EXPECT_TRUE(opened);
    }
}

}  // namespace
}  // namespace clinora::shell
