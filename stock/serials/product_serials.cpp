// The serials a product keeps in one warehouse, typed on the list's rows:
// the stock file itself for a stored product, the station's work file for
// one being created (it has no code on file until the form saves it).
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempserialespro.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/counting_browse.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/editinplace.hpp"
#include "platform/ui/keys.hpp"
#include "stock/movements/movements.hpp"
#include "stock/serials/serial_files.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::stock {

using core::DCT;
using core::GLO;
namespace key = ui::key;
namespace level = ui::level;

namespace {

struct SerialFile {
    const char* procedure;
    const core::FileHandle* file;
    int byProduct;  // the product's rows in the order stored
    void (*generator)();
    const char* runTip;
    bool exitFirst;  // the exit button before the accept button
};

class ProductSerials : public core::parties::CountingBrowse {
public:
    // The edit, the range, the filter and the generator all take the product and warehouse from
    // DCT.CODPRO and DCT.CODIGO, so those globals must keep their values while the window is open.
    explicit ProductSerials(const SerialFile& f)
        : core::parties::CountingBrowse(f.procedure),
          setup_(f),
          rec_(f.file->buffer()),
          serialField_(rec_.requireField("SERIAL")),
          warehouseField_(rec_.requireField("CODIGO")),
          productField_(rec_.requireField("CODPRO")),
          list_(window.list("?Browse:1").tip("Lista de registros").alert(key::F3)),
          brw_(*this, list_, f.file->access(), &f.file->relate()),
          inPlace_(brw_, &f.file->relate()) {
        ui::Window& w = window;
        w.props().title = "Seriales";
        brw_.AddField(rec_, serialField_, "Seriales", "@s30")
            .AddField(rec_, warehouseField_, "Código", "@s15")
            .AddField(rec_, productField_, "Producto", "@s15");
        const int order = brw_.AddSortOrder(f.byProduct);
        // The range narrows the read to DCT.CODPRO by the product key; the warehouse is no part of
        // it and is matched row by row by the filter below. Both are lambdas, so the globals are
        // read when the browse asks, not when the window is built.
        brw_.AddRange(order, [] { return clipped(DCT.CODPRO.str()); });
        brw_.AddOrderFilter(order, [this] { return clipped(rec_.text(warehouseField_)) == clipped(DCT.CODIGO.str()); });
        brw_.AddTotal(ui::TotalKind::Count, count_);
        serial_ = inPlace_.AddColumn(0, serialField_, "@s30");
        inPlace_.NextRowAfterStore = false;
        brw_.InsertControl = w.button("?Insert", "&Agregar").tip("Agregar.").id();
        brw_.ChangeControl = w.button("?Change", "&Modificar").tip("Modificar.").id();
        brw_.DeleteControl = w.button("?Delete", "&Borrar").tip("Borrar.").id();
        if (f.exitFirst) CloseControl = w.button("?Close", "&Salir").tip("Salir de esta ventana.").id();
        ok_ = w.button("?OK", "&Aceptar").id();
        if (!f.exitFirst) CloseControl = w.button("?Close", "&Salir").tip("Salir de esta ventana.").id();
        w.prompt("?Prompt:TOTSERIAL", "Total:");
        w.string("?GLO:TOTSERIAL").picture("@n8").use(count_);
        auto run = w.button("?Generar", "&Generar");
        if (f.runTip) run.tip(f.runTip);
        generate_ = run.id();
        w.props().rect = {0, 0, 340, 230};
        placeBeside(w, 16);
    }

    int Init() override {
        const int rc = core::parties::CountingBrowse::Init();
        // A view-only call loses the four buttons that write. F3 is refused separately in
        // TakeAlertKey, since hiding a button does not disarm the alert key on the list.
        if (rc == level::Benign && Request == ui::ViewRecord)
            for (int b : {brw_.InsertControl, brw_.ChangeControl, brw_.DeleteControl, generate_}) window.hide(b);
        return rc;
    }

    int TakeEvent() override {
        if (inPlace_.Editing()) {
            // The row always belongs to the warehouse and product the caller named.
            rec_.setText(warehouseField_, DCT.CODIGO.str());
            rec_.setText(productField_, DCT.CODPRO.str());
            if (Event() == ui::event::AlertKey && Field() == serial_ &&
                (KeyCode() == key::ENTER || KeyCode() == key::TAB)) {
                // The typed text is moved into the record first, because the emptiness test reads
                // the record and not the control. Enter or Tab on a blank serial then discards the
                // row and stops here; passed on to the base class, the key would be handled as on
                // a filled row.
                window.update(serial_);
                if (clipped(rec_.text(serialField_)).empty()) {
                    inPlace_.Discard();
                    return level::Notify;
                }
            }
        }
        return core::parties::CountingBrowse::TakeEvent();
    }

    int TakeAccepted() override {
        if (Field() == generate_) return Generate();
        if (Field() == ok_) {
            PostClose();
            return level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (Field() == list_ && KeyCode() == key::F3 && Request != ui::ViewRecord) return Generate();
        return BrowseWindow::TakeAlertKey();
    }

private:
    void publish() override { MGLO.TOTSERIAL = core::Long(count_.toInt64()); }

    // Shared by the button and F3. The generator writes to the file from a window of its own,
    // without going through this browse, so the list is reread from the top before it gets the
    // focus back.
    int Generate() {
        brw_.UpdateBuffer(true);
        setup_.generator();
        brw_.ResetFromTop();
        Select(list_);
        return level::Notify;
    }

    const SerialFile& setup_;
    // Members are initialised in the order declared here, whatever order the constructor lists:
    // the field numbers need rec_, brw_ needs list_, and inPlace_ needs brw_.
    data::Record& rec_;
    int serialField_, warehouseField_, productField_;
    int list_;
    ui::BrowseClass brw_;
    ui::EditInPlace inPlace_;
    rt::Decimal count_;
    int serial_ = 0, ok_ = 0, generate_ = 0;
};

// The inner block destroys the window, and the browse with it, before the file is closed. f may be
// a temporary of the caller: it lives until runList returns, which covers the reference the window
// keeps.
void runList(const SerialFile& f) {
    f.file->access().Open();
    {
        ProductSerials w(f);
        w.Run();
    }
    f.file->access().Close();
}

}  // namespace

void SerialesTMP_Frm() {
    runList({"SerialesTMP_Frm", &core::TEMPSERIALESPRO, core::TSE.KEYTSE06, DatosSeriesInventario_Frm,
             "Permite generar un serie.", true});
}

void Seriales_Frm() {
    // The null tip leaves the Generar button without one, and false builds Aceptar before Salir.
    runList({"Seriales_Frm", &core::SERIALES, core::SER.KEYSER06, DatosSeriesInventarioR_Frm, nullptr, false});
}

}  // namespace clinora::stock
