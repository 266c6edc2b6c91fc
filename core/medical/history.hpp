#pragma once
// What the clinical-history windows use of the question bases: the levels a
// user is offered and the loading of a speciality's fixed questions into an
// entry.
#include <string>
#include <string_view>

namespace clinora::core::medical {

// The range of question levels (SERBA:PUBLICOPRIV, SERBC:PUBLICOPRIV) offered
// to a user of the given level: every level for "Especialista", exactly the
// user's own otherwise. An empty level is the users form's "Basico".
struct LevelBounds {
    std::string low, high;
};
LevelBounds historyLevelBounds(std::string_view userLevel);
bool levelOffered(std::string_view userLevel, std::string_view questionLevel);

// Adds to the entry in SERHHISTORIA's buffer one answer per fixed anamnesis
// question and examination item of its speciality (DATOFIJO other than 0),
// copying text, level, kind, table and body system, with an empty result.
// An answer the entry already has for that question is left as it is, so
// loading twice adds nothing. Returns the answers added, or -1 when a file
// could not be read or written.
int loadFixedQuestions();

}  // namespace clinora::core::medical
