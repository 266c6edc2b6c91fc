#pragma once
// The program's help: HTML pages shipped in a "help" folder beside the
// program, shown in one window with the contents, a search over the pages'
// words and the page on using the help. Callable from any thread; the
// window opens (or comes to the front) on the GUI thread and the caller
// does not wait for it.
#include <string>
#include <vector>

namespace clinora::qtview::help {

enum class Start { Contents, Search, HowTo };

// The folder of the pages: the one set, else CLINORA_HELP_DIR, else "help"
// beside the program.
void setHelpFolder(std::string folder);
std::string helpFolder();

// A page of the folder: its file name and its title.
struct Page {
    std::string file, title;
};
// The contents: the pages listed by "index.html" in its order, then any
// other page of the folder by title.
std::vector<Page> contents(const std::string& folder);
// The pages whose text holds every word of `words` (case and accents aside).
std::vector<Page> search(const std::string& folder, const std::string& words);

void openHelp(Start start);
// The window at one page of the folder ("consultas.html"), the contents beside it.
void openHelpPage(const std::string& file);

// The file name of the page on using the help.
inline constexpr const char* HowToPage = "como_usar_la_ayuda.html";

}  // namespace clinora::qtview::help
