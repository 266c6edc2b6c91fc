#pragma once
// The product windows call one another across their source groups: the selection lists open the
// product information window, and that window opens the photo viewer. Each window registers its
// procedure here when the library loads, so neither side includes the other's code.
//
//   // in the information window's source:
//   static const core::ProductWindowRegistration reg{core::ProductWindow::Info, ConsultaInfoProducto};
//   // in a caller:
//   core::runProductWindow(core::ProductWindow::Info);
namespace clinora::core {

using ProductWindowProc = void (*)();

enum class ProductWindow {
    Info,   // the product information window, on the product in the INV: buffer
    Photo,  // the photo viewer, on INV:FOTO of the INV: buffer
};

// Registers (or, with nullptr, removes) the procedure of a window. Safe from any thread.
void registerProductWindow(ProductWindow which, ProductWindowProc proc);
// The registered procedure, or nullptr.
ProductWindowProc productWindow(ProductWindow which);
// Runs the registered procedure on this thread; false when none is registered.
bool runProductWindow(ProductWindow which);

struct ProductWindowRegistration {
    ProductWindowRegistration(ProductWindow which, ProductWindowProc proc) { registerProductWindow(which, proc); }
};

}  // namespace clinora::core
