#pragma once
// Sample windows of the window layer, each as a procedure that runs on a
// logic thread: the screenshot harness and the behaviour tests open them with
// the Qt renderer. A sample returns when its window closes or when `stop` is set.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/testing/sample_files.hpp"
#include "platform/ui/testing/sample_user_form.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::qtview::samples {

struct Sample {
    std::string name;       // file name of its screenshot
    std::string procedure;  // the window's procedure
    std::function<void(const std::atomic<bool>& stop)> run;
};
const std::vector<Sample>& all();
const Sample& byName(const std::string& name);

// The users form of the window layer's samples: entries with pictures, a
// masked password, a check that shows a spin, a sheet whose stock tab follows
// a right, Aceptar/Cancelar.
using ui::test::SEC;
using ui::test::UserForm;
using ui::test::UserRecord;
inline std::vector<UserRecord>& users = ui::test::sampleUsers;

// A frame: menus with a hidden item and a submenu, a toolbar, tiles over
// coloured pictures, a search entry, a list, and the clock in the status area.
class Frame : public ui::WindowManager {
public:
    int menu, users, hiddenItem, sub, exitItem, tool, entry, rows, clients;
    std::string fecha, hora;
    std::vector<std::string> did;
    int ticks = 0;
    Frame();
    void SetAlerts() override;
    int TakeAccepted() override;
    int TakeAlertKey() override;
    int TakeNewSelection() override;
    int TakeTimer() override;
};

// A list with a format string: widths, alignment, pictures and row colours.
class ClientList : public ui::WindowManager {
public:
    int list, insert, change, remove, close;
    int asked = 0;  // times the list asked for more rows
    ClientList();
    int TakeAlertKey() override;
};

// A browse over a few sample products with its update form: headings,
// a right-aligned price, tabs by code and by description, the buttons of
// the select protocol and of the form.
class ProductForm : public ui::FormWindow {
public:
    int code, description, kind, price;
    explicit ProductForm(ui::test::SampleFile& inv);
};

class ProductList : public ui::BrowseWindow {
public:
    int sheet = window.sheet("?Sheet");
    int byCode = window.tab("?Tab1", "Por &Código", sheet);
    int byName = window.tab("?Tab2", "Por &Descripción", sheet);
    int list = window.list("?List");
    ui::BrowseClass brw;
    bool openForm = false;                    // changes the first row at once
    const std::atomic<bool>* stop = nullptr;  // set: closes once the form is done
    explicit ProductList(ui::test::SampleFile& inv);
    int Init() override;
};

// The sample products in a folder of this process, removed afterwards.
struct ProductFile {
    std::string folder = ui::test::freshFolder("qtview");
    ui::test::SampleFile inv{ui::test::productsDef(folder)};
    ProductFile();
    ~ProductFile();
};

}  // namespace clinora::qtview::samples
