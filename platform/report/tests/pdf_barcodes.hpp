#pragma once
// What a bar-code reader makes of a printed PDF: the PDF turned into an
// image by pdftoppm (300 dots per inch, the PDF's own, so a dot is a pixel)
// and read by zbarimg, one decoded text a line.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace clinora::report::testing {

inline std::string commandOutput(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe.get())) out += buf;
    return out;
}

// The first page of `pdf` as `png` + ".png"; false when pdftoppm fails.
inline bool pdfPageImage(const std::string& pdf, const std::string& png) {
    return std::system(("pdftoppm -r 300 -gray -png -singlefile '" + pdf + "' '" + png + "'").c_str()) == 0;
}

inline std::string readBarcodes(const std::string& image) { return commandOutput("zbarimg -q --raw '" + image + "'"); }

}  // namespace clinora::report::testing
