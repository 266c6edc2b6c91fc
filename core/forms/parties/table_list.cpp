#include "core/forms/parties/table_list.hpp"

#include "core/forms/parties/run.hpp"
#include "core/startup/startup.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core::parties {

namespace {

class TableList : public ui::BrowseWindow {
public:
    explicit TableList(const TableListDef& s)
        : BrowseWindow(s.procedure),
          layout_(s),
          sheet_(window.sheet("?CurrentTab")),
          tab_(window.tab("?Tab:1", s.tabCaption, sheet_)),
          locatorEntry_(declareLocator()),
          list_(window.list("?Browse:1", tab_)),
          brw_(*this, list_, s.file->access(), &s.file->relate()) {
        window.props().title = s.title;
        if (!s.listTip.empty()) window.ref(list_).tip(s.listTip);
        addColumns(brw_, s.file->buffer(), s.columns);
        const int order = brw_.AddSortOrder(s.key, tab_);
        for (const auto& r : s.ranges) brw_.AddRange(order, r);
        if (s.filter) brw_.AddOrderFilter(order, s.filter);
        brw_.AddLocator(order, s.locator, locatorEntry_);
        if (s.style) brw_.StyleRow = s.style;
        brw_.ReadWholeRecord = true;
        brw_.SelectControl = button("?Select", s.select);
        brw_.InsertControl = button("?Insert", s.insert);
        brw_.ChangeControl = button("?Change", s.change);
        brw_.DeleteControl = button("?Delete", s.remove);
        CloseControl = button("?Close", s.close);
        if (s.form)
            brw_.UpdateProcedure = [f = s.form] {
                f();
                return int(ui::GlobalResponse);
            };
        if (s.sortableHeadings) SortSettings = &librarySettings();
        if (s.keysClose) window.ref(list_).alert(ui::key::ESC).alert(ui::key::SHIFT_TAB);
    }

    int Init() override {
        int rc = BrowseWindow::Init();
        // A list run to be looked at only offers no maintenance.
        if (rc == ui::level::Benign && Request == ui::ViewRecord)
            for (int b : {brw_.InsertControl, brw_.ChangeControl, brw_.DeleteControl})
                if (b) window.hide(b);
        return rc;
    }

    // Lists without sortable headings keep their key's order.
    int TakeUserEvent() override {
        if (!layout_.sortableHeadings && Event() > ui::HeaderClickEvent && Event() < ui::DropEvent)
            return ui::level::Notify;
        return BrowseWindow::TakeUserEvent();
    }

    int TakeAlertKey() override {
        if (layout_.keysClose && Field() == list_ && (KeyCode() == ui::key::ESC || KeyCode() == ui::key::SHIFT_TAB)) {
            PostClose();
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    int declareLocator() {
        if (layout_.locator != ui::LocatorKind::Entry) return 0;
        window.prompt("?Prompt:Locator", layout_.locatorPrompt, tab_);
        ui::ControlRef e = window.entry("?Locator", layout_.locatorPicture, tab_).use(locator_);
        if (!layout_.locatorTip.empty()) e.tip(layout_.locatorTip);
        return e.id();
    }
    int button(const char* name, const Button& b) {
        if (b.caption.empty()) return 0;
        ui::ControlRef r = window.button(name, b.caption);
        if (!b.tip.empty()) r.tip(b.tip);
        return r.id();
    }

    const TableListDef& layout_;
    std::string locator_;
    int sheet_, tab_, locatorEntry_, list_;
    ui::BrowseClass brw_;
};

class TableForm : public ui::FormWindow {
public:
    explicit TableForm(const TableFormDef& s)
        : FormWindow(s.procedure, s.file->access(), &s.file->relate()), layout_(s) {
        window.props().title = s.title;
        const int sheet = window.sheet("?CurrentTab");
        const int tab = window.tab("?Tab:1", "Tab 1", sheet);
        data::Record& rec = s.file->buffer();
        const std::string prefix = "?" + s.file->decl().prefix + ":";
        for (const FormField& f : s.fields) {
            const std::string name = prefix + rec.def().fields.at(std::size_t(f.field - 1)).name;
            ui::ControlRef c = f.check.empty()
                                   ? (window.prompt("?Prompt:" + name.substr(1), f.prompt, tab),
                                      window.entry(name, f.picture, tab))
                                   : window.check(name, f.check, tab).values("1", "0");
            c.use(ui::bindField(rec, f.field));
            if (!f.tip.empty()) c.tip(f.tip);
            BindField(c.id(), f.field);
            controls_.push_back(c.id());
        }
        ui::ControlRef ok = window.button("?OK", s.ok.caption).isDefault();
        if (!s.ok.tip.empty()) ok.tip(s.ok.tip);
        ui::ControlRef cancel = window.button("?Cancel", s.cancel.caption);
        if (!s.cancel.tip.empty()) cancel.tip(s.cancel.tip);
        OkControl = ok.id();
        CancelControl = cancel.id();
        RepeatInsert = s.repeatInsert;
        ArrowsAsTab = false;
        HonourEnter = s.enterAsTab;
        HistoryKey = ui::key::ctrl('H');
    }

    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign || Request != ui::ChangeRecord) return rc;
        switch (layout_.onChange) {
            case TableFormDef::OnChange::KeepCode:
                window.disable(controls_.front());
                if (controls_.size() > 1) Select(controls_[1]);
                break;
            case TableFormDef::OnChange::KeepAll:
                for (int c : controls_) window.disable(c);
                Select(OkControl);
                break;
            case TableFormDef::OnChange::Normal: break;
        }
        return rc;
    }

private:
    const TableFormDef& layout_;
    std::vector<int> controls_;
};

}  // namespace

void addColumns(ui::BrowseClass& b, data::Record& rec, const std::vector<TableColumn>& columns) {
    for (const TableColumn& c : columns) {
        if (c.value) b.AddColumn(c.heading, c.picture, c.value);
        else b.AddField(rec, c.field, c.heading, c.picture);
    }
}

void runTableList(const TableListDef& layout) { runWithFiles<TableList>({layout.file}, true, layout); }

void runTableForm(const TableFormDef& layout) { runWithFiles<TableForm>({layout.file}, true, layout); }

}  // namespace clinora::core::parties
