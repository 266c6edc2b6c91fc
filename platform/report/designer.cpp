#include "platform/report/designer.hpp"

#include <mutex>

namespace clinora::report {

namespace {
std::mutex lock;
Designer& slot() {
    static Designer d;
    return d;
}
}  // namespace

Designer setDesigner(Designer designer) {
    std::lock_guard g(lock);
    Designer old = std::move(slot());
    slot() = std::move(designer);
    return old;
}

bool hasDesigner() {
    std::lock_guard g(lock);
    return bool(slot());
}

bool editPage(DesignRequest& request) {
    Designer d;
    {
        std::lock_guard g(lock);
        d = slot();
    }
    return d ? d(request) : false;
}

}  // namespace clinora::report
