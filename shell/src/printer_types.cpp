#include "shell/src/printer_types.hpp"

#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/tiposimpresora.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/events.hpp"

namespace clinora::shell {

using core::TIMP;

namespace {

class PrinterTypesList : public ui::BrowseWindow {
public:
    int sheet, byName, byMaker, byCountry, list;
    ui::BrowseClass brw;

    PrinterTypesList()
        : BrowseWindow("TiposImpresora_Brw"),
          sheet(window.sheet("?CurrentTab")),
          byName(window.tab("?Tab:1", "&1) Por Descripción", sheet)),
          byMaker(window.tab("?Tab:2", "&2) Por Fabricante", sheet)),
          byCountry(window.tab("?Tab:3", "&3) Por País", sheet)),
          list(window.list("?Browse:1")),
          brw(*this, list, core::TIPOSIMPRESORA.access(), &core::TIPOSIMPRESORA.relate()) {
        ui::Window& w = window;
        w.props().title = "Tipos de impresoras disponibles";
        using F = core::TIPOSIMPRESORA_Record::F;
        brw.AddField(TIMP, F::FABRICANTE, "Fabricante", "@s60")
            .AddField(TIMP, F::PAISIMPFISCAL, "Pais", "@s60")
            .AddField(TIMP, F::NOMBREIMPFISCAL, "Nombre", "@s60")
            .AddField(TIMP, F::MODELOIMPFISCAL, "Modelo", "@n3");
        brw.AddSortOrder(TIMP.KEYTIMP02, byName);
        brw.AddLocator(brw.AddSortOrder(TIMP.KEYTIMP04, byMaker), ui::LocatorKind::Step);
        brw.AddLocator(brw.AddSortOrder(TIMP.KEYTIMP03, byCountry), ui::LocatorKind::Step);
        brw.SelectControl = w.button("?Select", "&Seleccionar").image("aceptar.ico");
        brw.InsertControl = w.button("?Insert", "&Agregar");
        brw.ChangeControl = w.button("?Change", "&Modificar");
        brw.DeleteControl = w.button("?Delete", "&Borrar");
        brw.DeleteThroughForm = true;
        brw.UpdateProcedure = [] {
            TiposImpresora_Frm();
            return int(ui::GlobalResponse);
        };
        CloseControl = w.button("?Close", "&Cerrar").image("salir.ico");
    }

    int Init() override {
        int rc = BrowseWindow::Init();
        if (rc == ui::level::Benign && Request == ui::ViewRecord)
            for (int b : {brw.InsertControl, brw.ChangeControl, brw.DeleteControl}) window.hide(b);
        return rc;
    }
};

}  // namespace

void TiposImpresora_Brw() {
    auto& printers = core::TIPOSIMPRESORA.relate();
    auto& fiscal = core::CONFIGFISCAL.relate();
    printers.Open();
    fiscal.Open();
    {
        PrinterTypesList w;
        w.Run();
    }
    fiscal.Close();
    printers.Close();
}

void TiposImpresora_Frm() {
    ui::GlobalRequest = 0;
    ui::GlobalResponse = ui::RequestCancelled;
}

}  // namespace clinora::shell
