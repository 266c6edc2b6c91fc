#pragma once
// The station's note of its last document of each kind (TEMPULTDOCUMENTO, a
// work file of the program folder), which "reprint the last document" reads.
#include <string>

namespace clinora::core {

// The note of kind `code` names `control`; a station without the note gets
// one, so that the reprint finds what was stored. Written once the document
// is stored: a note that could not be written is told to the user (and
// logged) here, the document kept, and false returned.
bool noteLastDocument(int code, const std::string& control);

}  // namespace clinora::core
