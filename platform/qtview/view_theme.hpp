#pragma once
// The controls of a window under a colour scheme: sheets, entries, drop
// lists, spin boxes, lists and their headings framed in the scheme's colours,
// as the view's style sheet.
#include <QString>

namespace clinora::qtview::view {

// Empty while no scheme is active.
QString schemeStyleSheet();

}  // namespace clinora::qtview::view
