#include "platform/ui/toolbar.hpp"

namespace clinora::ui {

BrowseToolbar::BrowseToolbar(BrowseClass& browse) : b_(&browse) {
    Window& w = browse.Host().window;
    Bar = w.toolbar("?Toolbar");
    auto item = [&](const char* name, const char* caption, const char* tip) {
        return w.toolItem(name, caption, Bar).tip(tip).id();
    };
    Insert = item("?Toolbar:Insert", "Agregar", "Agrega un registro");
    Change = item("?Toolbar:Change", "Modificar", "Modifica el registro resaltado");
    Delete = item("?Toolbar:Delete", "Borrar", "Borra el registro resaltado");
    Select = item("?Toolbar:Select", "Seleccionar", "Selecciona el registro resaltado");
    Top = item("?Toolbar:Top", "Inicio", "Va al primer registro");
    PageUp = item("?Toolbar:PageUp", "Página anterior", "Retrocede una página");
    Up = item("?Toolbar:Up", "Anterior", "Va al registro anterior");
    Down = item("?Toolbar:Down", "Siguiente", "Va al registro siguiente");
    PageDown = item("?Toolbar:PageDown", "Página siguiente", "Avanza una página");
    Bottom = item("?Toolbar:Bottom", "Final", "Va al último registro");
    browse.Host().AddHandler([this](int ev, int field, int) { return TakeEvent(ev, field); });
}

void BrowseToolbar::Follow() {
    Window& w = b_->Host().window;
    w.setVisible(Select, b_->Host().Selecting() && b_->SelectControl);
    const bool any = b_->Records() > 0;
    w.setEnabled(Select, any);
    w.setEnabled(Change, any && b_->ChangeControl && w.control(b_->ChangeControl).visible);
    w.setEnabled(Delete, any && b_->DeleteControl && w.control(b_->DeleteControl).visible);
    w.setEnabled(Insert, b_->InsertControl && w.control(b_->InsertControl).visible);
}

int BrowseToolbar::TakeEvent(int ev, int field) {
    if (ev != event::Accepted) {
        if (ev == event::Selected || ev == event::NewSelection) Follow();
        return -1;
    }
    BrowseClass& b = *b_;
    if (field == Insert)
        b.Ask(InsertRecord);
    else if (field == Change)
        b.Ask(ChangeRecord);
    else if (field == Delete)
        b.Ask(DeleteRecord);
    else if (field == Select)
        b.TakeChoice();
    else if (field == Top)
        b.ResetFromTop();
    else if (field == PageUp)
        b.PageUp();
    else if (field == Up)
        b.SelectRow(b.Selected() - 1);
    else if (field == Down)
        b.SelectRow(b.Selected() + 1);
    else if (field == PageDown)
        b.PageDown();
    else if (field == Bottom)
        b.ResetFromBottom();
    else
        return -1;
    Follow();
    return level::Benign;
}

}  // namespace clinora::ui
