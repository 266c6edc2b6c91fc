#pragma once
// Report pages for a word processor: each page's texts as frames at their
// places, rules and boxes as shapes, pictures and bar codes as images, in an
// OpenDocument text file the desktop's default program opens.
#include <functional>
#include <string>

#include "platform/odt/odt.hpp"
#include "platform/report/document.hpp"

namespace clinora::report {

odt::TextDocument documentOdt(const Document& doc);
bool writeOdt(const Document& doc, const std::string& path, std::string& error);

// Writes the pages into a new file of the temporary folder and opens it
// with the desktop's program for .odt files; the file written, empty (and
// the reason in `error`) when it failed. Pictures need a QGuiApplication.
std::string wordPreview(const Document& doc, std::string& error);

// How a produced file is opened with its program: the desktop's by default;
// tests put their own. Returns false when nothing could open it.
using FileOpener = std::function<bool(const std::string& file)>;
FileOpener setFileOpener(FileOpener opener);
bool openWithDesktop(const std::string& file);

}  // namespace clinora::report
