#pragma once
// What the serial windows share: the look-ups in the stock of serials and in
// the line's work list, the placing beside the document window, and the
// files they keep open.
#include <functional>
#include <string>
#include <string_view>

#include "platform/rt/clipped.hpp"
#include "platform/ui/window.hpp"

namespace clinora::stock {

// What a serial must be in the warehouse's stock before it is taken.
enum class StockRule { None, MustBeNew, MustBeInStock };

using rt::clipped;

// Whether SERIALES holds the serial of the product in the warehouse (the
// thread's runtime error tells why not).
bool inStock(const std::string& warehouse, const std::string& product, const std::string& serial);

// The work-list row of the open line (GLO:CONTROL, GLO:FECHORA): whether
// the document already has the serial for the product, on any line; adding
// one (0 or the runtime error); dropping one of this line.
bool inWorkList(const std::string& product, const std::string& serial);
int addToWorkList(const std::string& product, const std::string& serial);
void dropFromWorkList(const std::string& product, const std::string& serial);

// Against the right edge of the document window's rectangle (GRUPOPOS), as
// tall as it plus `extra`, `widen` wider than declared.
void placeBeside(ui::Window& w, int extra, int widen = 6);

// Runs a serial window with SERIALES and TEMPDETSERIALES open.
void withSerialFiles(const std::function<void()>& body);

}  // namespace clinora::stock
