#include "platform/ui/toolbar.hpp"

namespace clinora::ui {

namespace {

struct ItemText {
    const char *name, *caption, *tip;
};
// In ToolAction's order.
constexpr ItemText itemTexts[] = {
    {"?Toolbar:Insert", "Agregar", "Agrega un registro"},
    {"?Toolbar:Change", "Modificar", "Modifica el registro resaltado"},
    {"?Toolbar:Delete", "Borrar", "Borra el registro resaltado"},
    {"?Toolbar:Select", "Seleccionar", "Selecciona el registro resaltado"},
    {"?Toolbar:Top", "Inicio", "Va al primer registro"},
    {"?Toolbar:PageUp", "Página anterior", "Retrocede una página"},
    {"?Toolbar:Up", "Anterior", "Va al registro anterior"},
    {"?Toolbar:Down", "Siguiente", "Va al registro siguiente"},
    {"?Toolbar:PageDown", "Página siguiente", "Avanza una página"},
    {"?Toolbar:Bottom", "Final", "Va al último registro"},
    {"?Toolbar:Locate", "Buscar", "Va a la búsqueda de la lista"},
    {"?Toolbar:Help", "Ayuda", "Muestra la ayuda de esta ventana"},
};

// A browse of the window's own: its buttons decide the record items.
class BrowseTarget : public ToolbarTarget {
public:
    explicit BrowseTarget(BrowseClass& b) : b_(&b) {}
    int TargetList() const override { return b_->ListControl(); }
    bool Shows(ToolAction a) const override {
        if (a == ToolAction::Locate || a == ToolAction::Help) return false;
        return a != ToolAction::Select || (b_->Host().Selecting() && b_->SelectControl);
    }
    bool Allows(ToolAction a) const override {
        const Window& w = b_->Host().window;
        const bool any = b_->Records() > 0;
        auto offered = [&](int button) { return button && w.control(button).visible; };
        switch (a) {
        case ToolAction::Insert: return offered(b_->InsertControl);
        case ToolAction::Change: return any && offered(b_->ChangeControl);
        case ToolAction::Delete: return any && offered(b_->DeleteControl);
        case ToolAction::Select: return any;
        default: return true;
        }
    }
    void Take(ToolAction a) override {
        BrowseClass& b = *b_;
        switch (a) {
        case ToolAction::Insert: b.Ask(InsertRecord); break;
        case ToolAction::Change: b.Ask(ChangeRecord); break;
        case ToolAction::Delete: b.Ask(DeleteRecord); break;
        case ToolAction::Select: b.TakeChoice(); break;
        case ToolAction::Top: b.ResetFromTop(); break;
        case ToolAction::PageUp: b.PageUp(); break;
        case ToolAction::Up: b.SelectRow(b.Selected() - 1); break;
        case ToolAction::Down: b.SelectRow(b.Selected() + 1); break;
        case ToolAction::PageDown: b.PageDown(); break;
        case ToolAction::Bottom: b.ResetFromBottom(); break;
        case ToolAction::Locate:
        case ToolAction::Help: break;
        }
    }

private:
    BrowseClass* b_;
};

}  // namespace

ListToolbar::ListToolbar(Window& w) : w_(&w) {
    Bar = w.toolbar("?Toolbar");
    for (const ItemText& t : itemTexts) items_.push_back(w.toolItem(t.name, t.caption, Bar).tip(t.tip).id());
    int* named[] = {&Insert, &Change, &Delete, &Select, &Top, &PageUp, &Up, &Down, &PageDown, &Bottom, &Locate, &Help};
    for (std::size_t i = 0; i < items_.size(); ++i) *named[i] = items_[i];
    w.hide(Locate);  // only for a target with a locator
    w.hide(Help);    // and one with a help button
}

void ListToolbar::AddTarget(ToolbarTarget& t) {
    targets_.push_back(&t);
    if (!current_) current_ = &t;
    Follow();
}

bool ListToolbar::TryTarget(int list) {
    for (ToolbarTarget* t : targets_)
        if (t->TargetList() == list) {
            if (!w_->shown(list)) return false;
            current_ = t;
            Follow();
            return true;
        }
    return false;
}

void ListToolbar::Follow() {
    if (!current_) return;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto a = ToolAction(i);
        w_->setVisible(items_[i], current_->Shows(a));
        w_->setEnabled(items_[i], current_->Allows(a));
        const std::string own = current_->Tip(a);
        w_->control(items_[i]).tip = own.empty() ? itemTexts[i].tip : own;
    }
}

int ListToolbar::TakeEvent(int ev, int field) {
    if (ev != event::Accepted) {
        if (ev == event::Selected && TryTarget(field)) return -1;
        if (ev == event::Selected || ev == event::NewSelection) Follow();
        return -1;
    }
    if (!current_) return -1;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == field) {
            const auto a = ToolAction(i);
            if (current_->Shows(a) && current_->Allows(a)) current_->Take(a);
            Follow();
            return level::Benign;
        }
    return -1;
}

BrowseToolbar::BrowseToolbar(BrowseClass& browse)
    : ListToolbar(browse.Host().window), target_(std::make_unique<BrowseTarget>(browse)) {
    AddTarget(*target_);
    browse.Host().AddHandler([this](int ev, int field, int) { return TakeEvent(ev, field); });
}

}  // namespace clinora::ui
