/*
 * Holds the installed designer callback in one function-local slot; editPage runs its own copy of
 * it, or returns false when none is set.
 */
#include "platform/report/designer.hpp"

#include "platform/report/hook.hpp"

namespace clinora::report {

namespace {
Hook<Designer>& slot() {
    static Hook<Designer> d;
    return d;
}
}  // namespace

Designer setDesigner(Designer designer) { return slot().set(std::move(designer)); }

bool hasDesigner() { return bool(slot().get()); }

bool editPage(DesignRequest& request) {
    const Designer d = slot().get();
    return d ? d(request) : false;
}

}  // namespace clinora::report
