/*
 * Builds a text entry that reads and writes GLO.CAMPOINFO directly through a pair of functions, so
 * no window keeps its own copy.
 */
#include "core/forms/search_entry.hpp"

#include "core/dictionary/globals.hpp"

namespace clinora::core {

ui::ControlRef searchInfoEntry(ui::Window& w, int parent) {
    return w.entry("?GLO:CAMPOINFO", "@s30", parent)
        .use(ui::bindWith([] { return GLO.CAMPOINFO.str(); },
                          [](const std::string& v) {
                              GLO.CAMPOINFO = v;
                              return true;
                          }));
}

}  // namespace clinora::core
