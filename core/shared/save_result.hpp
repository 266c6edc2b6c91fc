#pragma once
// What every saver answers: one input value in, this out. A saver shows no
// box of its own failure; it hands the box's text back and the caller shows
// it (showFailure) once the save has returned, that is after the rollback, so
// no station waits on an open box.
#include <string>

namespace clinora::core {

struct SaveResult {
    bool stored = false;
    std::string number;   // the number the document was given, when stored
    std::string failure;  // the box's text when nothing was stored; empty when there is nothing to say (declined)
    std::string title;    // the box's title; empty for "Mensaje de Error"
    int code = 0;         // 0 when stored, else the runtime error or the saver's refusal code
};

// The answer of a save that also hands back what it wrote for the caller to
// go on with (a receipt's controls, the notes made, the counter's value):
// the same SaveResult, with `Written`'s fields beside it. Every saver answers
// SaveResult or Saved<...>: one shape, whatever the module.
template <class Written>
struct Saved : Written {
    SaveResult saved;
};

// The result of a save that failed on `code` with the box `failure`.
SaveResult failedSave(int code, std::string failure, std::string title = {});

// The box of a save that stored nothing, with its text and title (none when
// it was stored or has nothing to say).
void showFailure(const SaveResult& result);
// Whether the save stored; when not, its box shown as showFailure shows it.
// For a caller that goes on only after a stored save.
bool storedElseShown(const SaveResult& result);

// The text of a failed write as the savers word it: `what` says what was not
// done, the thread's runtime error why.
std::string failedWriteText(const std::string& what);

}  // namespace clinora::core
