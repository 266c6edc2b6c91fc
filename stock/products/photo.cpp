/*
 * Gets the name of an item's image, either by running snapcam or from the file dialog, both
 * working in the folder GLO.RUTAFOTOS. The snapcam side answers through a text file: its name is
 * put in GLO.NOMBREARCHIVO, an old copy is deleted, and the first line found after the run decides
 * the result.
 */
#include "stock/products/photo.hpp"

#include <filesystem>
#include <fstream>

#include "core/dictionary/globals.hpp"
#include "core/shared/programs.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"

namespace clinora::stock {

std::optional<std::string> takePhoto(char letter, const std::string& code) {
    const std::string folder = core::GLO.RUTAFOTOS.str();
    // Letter P with code 123 gives P123, and P123.bmp as the name of the photo.
    const std::string item = letter + std::string(rt::clip(code));
    core::GLO.NOMBREARCHIVO = core::GLO.RUTAPROG.str() + "\\NewFoto.txt";
    std::string answerFile = core::GLO.NOMBREARCHIVO.str();
    for (char& c : answerFile)
        if (c == '\\') c = '/';
    std::error_code ignored;
    std::filesystem::remove(answerFile, ignored);
    const rt::LaunchResult run = rt::launch({core::programPath("snapcam"), item + "," + folder + "\\"});
    if (!run.started) {
        rt::message("No se pudo iniciar el programa de fotos. " + run.error, "Mensaje de Error", rt::Icon::Hand);
        return std::nullopt;
    }
    std::ifstream in(answerFile);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    if (line.size() > 255) line.resize(255);
    // A first line that does not begin with SinFoto counts as a photo taken; its text is not used
    // further.
    const bool none = std::string(rt::clip(line)).substr(0, 7) == "SinFoto";
    return folder + "\\" + (none ? std::string("NoFoto.bmp") : item + ".bmp");
}

std::string choosePhoto(const std::string& title, const std::string& mask) {
    ui::FileRequest r;
    r.title = title;
    r.folder = core::GLO.RUTAFOTOS.str();
    r.mask = mask;
    return ui::chooseFile(r);
}

}  // namespace clinora::stock
