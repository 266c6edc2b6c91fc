#pragma once
// What a window has just done ("PDF guardado en ..."), for the frame's status
// line: kept until the next one. It asks nothing of the user, so a road that
// has no frame (a test, a batch) loses nothing by it.
#include <string>

namespace clinora::ui {

void Notice(const std::string& text);
std::string LastNotice();

}  // namespace clinora::ui
