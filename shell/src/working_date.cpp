#include "shell/src/working_date.hpp"

#include "core/dictionary/files/tiposmoneda.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::shell {

using core::DCT;
using core::GLO;
using core::TMO;

namespace {

class WorkingDate : public ui::WindowManager {
public:
    int date, ok, cancel;

    WorkingDate() : WindowManager("CambioFecha") {
        ui::Window& w = window;
        w.props().title = "Fecha de Proceso";
        w.string("?Heading").text("Fecha de Proceso");
        w.prompt("?Prompt:FECHAPROCESO", "Indique la fecha de proceso:");
        // The global itself: a typed date is in force as soon as it is accepted.
        date = w.entry("?DCT:FECHAPROCESO", "@d06b").use(DCT.FECHAPROCESO);
        ok = w.button("?OK", "&Aceptar").image("aceptar.ico").isDefault();
        cancel = w.button("?Cancel", "&Cancelar").image("cancel.ico");
        EnterTakesLoneValue = false;  // Enter goes on to "&Aceptar", a second one presses it
    }

    int Init() override {
        GLO.ENTER = 1;
        ui::setEnterAsTab(true);
        return WindowManager::Init();
    }

    int TakeAccepted() override {
        if (Field() == ok || Field() == cancel) {
            if (dateGiven()) {
                SetResponse(Field() == ok ? ui::RequestCompleted : ui::RequestCancelled);
                PostClose();
            }
            return ui::level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

    // The close box and Esc keep the same rule as the buttons.
    int TakeCloseEvent() override { return dateGiven() ? ui::level::Benign : ui::level::Notify; }

private:
    bool dateGiven() {
        if (DCT.FECHAPROCESO != 0) return true;
        ui::Warn("No ha indicado la fecha de proceso");
        DCT.FECHAPROCESO = rt::today();
        Select(date);
        return false;
    }
};

class CurrencyList : public ui::BrowseWindow {
public:
    std::string locator;
    rt::Decimal count = rt::Decimal::fromRaw(0, 0);
    int sheet, tab, locatorEntry, list;
    ui::BrowseClass brw;

    CurrencyList()
        : BrowseWindow("CambioMoneda"),
          sheet(window.sheet("?CurrentTab")),
          tab(window.tab("?Tab:1", "&1) Por signo", sheet)),
          locatorEntry(declareLocator()),
          list(window.list("?Browse:1", tab)),
          brw(*this, list, core::TIPOSMONEDA.access()) {
        ui::Window& w = window;
        w.props().title = "Tipos moneda";
        w.ref(list).tip("Lista de registros");
        w.prompt("?Prompt:CONTADOR", "Total:");
        w.string("?LOC:CONTADOR").picture("@n6").use(count);
        using F = core::TIPOSMONEDA_Record::F;
        brw.AddField(TMO, F::CODIGO, "Signo Monetario", "@s15");
        brw.AddField(TMO, F::FACTORCAMBIO, "Factor de Cambio", "@n7.2");
        const int order = brw.AddSortOrder(TMO.KEYTMO01, tab);
        brw.AddLocator(order, ui::LocatorKind::Entry, locatorEntry);
        brw.AddTotal(ui::TotalKind::Count, count);
        brw.SelectControl = w.button("?Select", "S&eleccionar").image("aceptar.ico");
        CloseControl = w.button("?Close", "&Salir").image("salir.ico");
    }

private:
    int declareLocator() {
        window.prompt("?Prompt:CODIGO", "&Buscar:", tab);
        return window.entry("?TMO:CODIGO", "@s15", tab).use(locator, 15).tip("Código");
    }
};

}  // namespace

void CambioFecha() {
    WorkingDate w;
    w.Run();
}

void CambioMoneda() {
    core::TIPOSMONEDA.access().Open();
    ui::GlobalRequest = ui::SelectRecord;
    {
        CurrencyList w;
        if (w.Run() == ui::RequestCompleted) {
            DCT.SIGNOMONEDA = TMO.CODIGO.get();
            DCT.FACTORCAMBIO = TMO.FACTORCAMBIO.get();
        }
    }
    core::TIPOSMONEDA.access().Close();
}

}  // namespace clinora::shell
