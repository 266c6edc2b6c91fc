#pragma once
// Photos taken with the station's photo program snapcam.
#include <optional>
#include <string>

namespace clinora::stock {

// Runs snapcam for the item `letter` + code into the photos folder and waits.
// The photo's full name ("NoFoto.bmp" of the folder when none was taken), or
// nothing when the program gave no answer (a program that cannot start is
// reported). The answer file "NewFoto.txt" of the program folder is removed
// first, so an answer of an earlier run is never read as this one's.
std::optional<std::string> takePhoto(char letter, const std::string& code);

// An image file chosen in the file dialog, starting in the photos folder;
// "" when the dialog is cancelled (the item then has no photo).
std::string choosePhoto(const std::string& title, const std::string& mask);

}  // namespace clinora::stock
