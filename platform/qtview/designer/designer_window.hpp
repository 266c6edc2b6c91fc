#pragma once
// The report designer window: the bands of a definition on a sheet, objects
// placed and sized with the mouse or the keyboard (arrows move, Shift+arrows
// resize, Delete removes), a properties panel, the procedure's field
// catalogue, undo and redo, a preview with sample data, and saving.
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

#include "platform/qtview/designer/design_model.hpp"
#include "platform/report/designer.hpp"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QDoubleSpinBox;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace clinora::qtview::designer {

class SheetScene;

class DesignerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DesignerWindow(report::DesignRequest request, QWidget* parent = nullptr);
    ~DesignerWindow() override;

    DesignModel& model() { return model_; }
    const report::DesignRequest& request() const { return request_; }
    bool saved() const { return saved_; }
    // Where saving writes; empty asks for a name.
    void setFile(const std::string& file) { request_.file = file; }
    bool save();

    // Called once when the window has closed.
    std::function<void(bool saved)> onClosed;

    // The tool the next click on a band places (ObjectKind), or -1 to select.
    void setTool(int kind);
    int tool() const { return tool_; }
    // Inserts a catalogue entry's object into the selected band.
    void insertEntry(const CatalogueEntry& e);
    // Drops catalogue entry `entry` at a place of the sheet (millimetres from its top left).
    void dropEntry(int entry, double xMm, double yMm);
    // The key handling of the sheet (also for tests).
    bool sheetKey(int key, Qt::KeyboardModifiers mods);
    void refreshNow();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildActions();
    void buildPanels();
    void fillCatalogue();
    void filterCatalogue();  // the items the search finds, with their files and sections
    void scheduleRefresh();
    void refreshScene();
    void refreshPanel();
    void applyObjectPanel();
    void applyBandPanel();
    void applyReportPanel();
    void showPreview();
    bool saveAs();
    void updateTitle();
    void applyZoom();

    report::DesignRequest request_;
    DesignModel model_;
    std::vector<CatalogueEntry> catalogue_;
    bool saved_ = false, refreshPending_ = false, filling_ = false, closedOnce_ = false;
    int tool_ = -1;

    SheetScene* scene_ = nullptr;
    QGraphicsView* view_ = nullptr;
    QTreeWidget* fields_ = nullptr;
    QLineEdit* search_ = nullptr;
    QActionGroup* tools_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QAction *undo_ = nullptr, *redo_ = nullptr;

    // Properties panel: one page for an object, one for a band, one for the report.
    QStackedWidget* pages_ = nullptr;
    QLabel* objectKind_ = nullptr;
    QLineEdit *objText_ = nullptr, *objPicture_ = nullptr, *objFont_ = nullptr, *objColor_ = nullptr,
              *objBack_ = nullptr;
    QDoubleSpinBox *objX_ = nullptr, *objY_ = nullptr, *objW_ = nullptr, *objH_ = nullptr, *objSize_ = nullptr,
                   *objLine_ = nullptr;
    QCheckBox *objBold_ = nullptr, *objItalic_ = nullptr;
    QPushButton* objImage_ = nullptr;
    QComboBox *objAlign_ = nullptr, *objAggregate_ = nullptr, *objSymbology_ = nullptr;
    // A bar code's quiet zones, in modules: left, right, top, bottom.
    std::array<QSpinBox*, 4> objQuiet_{};
    QLabel* bandKind_ = nullptr;
    QDoubleSpinBox* bandHeight_ = nullptr;
    QLineEdit* bandExpression_ = nullptr;
    QLineEdit *repName_ = nullptr, *repFilter_ = nullptr, *repOrder_ = nullptr, *repFont_ = nullptr;
    QDoubleSpinBox *pageW_ = nullptr, *pageH_ = nullptr, *pageL_ = nullptr, *pageT_ = nullptr, *pageR_ = nullptr,
                   *pageB_ = nullptr, *pageSize_ = nullptr;
};

// Spanish names the designer shows.
const char* bandCaption(report::BandKind k);
const char* objectCaption(report::ObjectKind k);

// Installs the designer window as the report kit's designer (runs it on the
// GUI thread; the caller waits until it closes).
void installDesigner();

}  // namespace clinora::qtview::designer
