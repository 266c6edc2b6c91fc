#pragma once
// The report designer, reached through a slot: the window layer installs
// the designer window; without one there is none (the callers fall back).
// Called on a logic thread; waits until the designer closes.
#include <functional>
#include <string>

#include "platform/report/definition.hpp"

namespace clinora::report {

struct DesignRequest {
    Definition definition;  // what opens in the designer; the saved one on return
    std::string file;       // where saving writes (a new definition's name is chosen by the caller)
    std::string catalogue;  // the procedure's field catalogue text
    bool isNew = false;
};

// True when the definition was saved at least once.
using Designer = std::function<bool(DesignRequest&)>;

// Process-wide; returns the one that was in place.
Designer setDesigner(Designer designer);
bool hasDesigner();
bool editPage(DesignRequest& request);

}  // namespace clinora::report
