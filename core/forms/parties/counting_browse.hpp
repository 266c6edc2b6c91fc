#pragma once
// A list window whose counts go out to the globals after every event, so the
// caller reads what the list showed last.
#include "platform/ui/browse.hpp"

namespace clinora::core::parties {

class CountingBrowse : public ui::BrowseWindow {
public:
    using BrowseWindow::BrowseWindow;
    int Init() override {
        int rc = BrowseWindow::Init();
        publish();
        return rc;
    }
    int TakeEvent() override {
        int rc = BrowseWindow::TakeEvent();
        publish();
        return rc;
    }

protected:
    virtual void publish() = 0;
};

// The icon of a kit's component line in the DET: buffer: serials, an order,
// or a product with nothing to deliver.
ui::RowStyle componentRowStyle();

}  // namespace clinora::core::parties
