#pragma once

namespace clinora::qtview {

// Hands the GUI thread the work its first window would otherwise begin with
// (the font database, the fonts and the style of the usual controls), so it
// is done while the logic thread prepares the data folder instead of after.
// Called on the logic thread once the application runs; changes nothing any
// window shows.
void warmUpGui();

}  // namespace clinora::qtview
