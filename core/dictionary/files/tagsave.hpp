#pragma once
// TAGSAVE: saved marks of list rows. Its prefix is its label, so the
// calling thread's buffer is reached as TAGSAVE_ (TAGSAVE is the file handle);
// labels in expressions and reports stay "TAGSAVE:TAGID".
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TAGSAVE_FIELDS(F)      \
    F(TAGID, Long, 0, 0)       \
    F(TAGPTR, Long, 0, 0)      \
    F(CONTROL, CString, 20, 0) \
    F(SAVEPOS, String, 260, 0)
#define TAGSAVE_KEYS(K) K(BY_CONTROL, "BY_CONTROL", 0x06, "TAGID CONTROL", "Tagsave:BY_CONTROL")
// CLINORA_FILE with the buffer under another name than the prefix.
CLINORA_RECORD(TAGSAVE_Record, TAGSAVE_FIELDS);
struct TAGSAVE_Buffer : TAGSAVE_Record {
    using TAGSAVE_Record::TAGSAVE_Record;
    enum : int { TAGSAVE_KEYS(CLINORA_KEY_ENUM_) _keyCount };
    static constexpr int declaredSize = 288;
    static const KeyDecl* keyDecls() {
        static const KeyDecl k[] = {TAGSAVE_KEYS(CLINORA_KEY_DECL_){}};
        return k;
    }
};
static_assert(0 TAGSAVE_FIELDS(CLINORA_FIELD_WIDTH_) == 288, "record size of TAGSAVE");
extern thread_local TAGSAVE_Buffer TAGSAVE_;
extern const FileHandle TAGSAVE;

}  // namespace clinora::core
