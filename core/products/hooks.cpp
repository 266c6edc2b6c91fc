#include "core/products/hooks.hpp"

#include <atomic>

namespace clinora::core {
namespace {
// Function-local, so a registration from another source's static object finds it built.
std::atomic<ProductWindowProc>& slot(ProductWindow which) {
    static std::atomic<ProductWindowProc> slots[2] = {nullptr, nullptr};
    return slots[static_cast<int>(which)];
}
}  // namespace

void registerProductWindow(ProductWindow which, ProductWindowProc proc) { slot(which).store(proc); }

ProductWindowProc productWindow(ProductWindow which) { return slot(which).load(); }

bool runProductWindow(ProductWindow which) {
    ProductWindowProc p = productWindow(which);
    if (!p) return false;
    p();
    return true;
}

}  // namespace clinora::core
