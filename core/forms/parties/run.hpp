#pragma once
// Runs a window with the record files it reads open for its life.
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/dictionary/dictionary.hpp"

namespace clinora::core::parties {

// Opens each file (through its relation manager when the window deletes or
// changes records, else the file alone), runs the window, closes them in
// reverse order; returns the window's response.
template <class Window, class... Args>
int runWithFiles(std::initializer_list<const FileHandle*> files, bool relations, Args&&... args) {
    const std::vector<const FileHandle*> open(files);
    for (const FileHandle* f : open) relations ? f->relate().Open() : f->access().Open();
    int response = 0;
    {
        Window w(std::forward<Args>(args)...);
        response = w.Run();
    }
    for (auto f = open.rbegin(); f != open.rend(); ++f) relations ? (*f)->relate().Close() : (*f)->access().Close();
    return response;
}

}  // namespace clinora::core::parties
