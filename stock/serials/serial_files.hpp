#pragma once
// What the serial windows share: the look-ups in the stock of serials and in
// the line's work list, the placing beside the document window, and the
// files they keep open.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/rt/clipped.hpp"
#include "platform/ui/window.hpp"

namespace clinora::stock {

// What a serial must be in the warehouse's stock before it is taken.
enum class StockRule { None, MustBeNew, MustBeInStock };

using rt::clipped;

// The document line whose serials a window keys, handed over by the window
// keying the line: its serials are that line's, whatever another window
// leaves in the globals while the serial window is open.
struct SerialLine {
    std::string control;        // the document
    std::string stamp;          // the line in it
    std::string product;        // clipped
    std::string warehouse;      // whose stock the serials are checked against and taken from
    std::int64_t quantity = 0;  // the serials the line takes, for the rules that stop there
};
// The line the globals name (GLO:CONTROL, GLO:FECHORA, DCT:CODPRO,
// MGLO.CANTIDADSERIALES) with `warehouse`: a window opened alone by name.
SerialLine publishedSerialLine(const std::string& warehouse);

// Whether SERIALES holds the serial of the product in the warehouse (the
// thread's runtime error tells why not).
bool inStock(const std::string& warehouse, const std::string& product, const std::string& serial);

// The work-list row of the line: whether its document already has the
// serial for the product, on any line; adding one (0 or the runtime error);
// dropping one of this line.
bool inWorkList(const SerialLine& line, const std::string& serial);
int addToWorkList(const SerialLine& line, const std::string& serial);
void dropFromWorkList(const SerialLine& line, const std::string& serial);

// Against the right edge of the document window's rectangle (GRUPOPOS), as
// tall as it plus `extra`, `widen` wider than declared.
void placeBeside(ui::Window& w, int extra, int widen = 6);

// Runs a serial window with SERIALES and TEMPDETSERIALES open.
void withSerialFiles(const std::function<void()>& body);

}  // namespace clinora::stock
