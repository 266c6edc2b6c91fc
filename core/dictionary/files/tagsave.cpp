#include "core/dictionary/files/tagsave.hpp"

#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

// CLINORA_DECLARE spelled out for the buffer's own name (see the header).
static void clinora_declare_TAGSAVE(Declaration& d);
static data::Record& clinora_buffer_TAGSAVE();
static FileDecl& clinora_decl_TAGSAVE = detail::registerFile(
    {"TAGSAVE", "TAGSAVE", "Tagsave", 4, "", TAGSAVE_Buffer::declaredSize, &TAGSAVE_Buffer::fieldDefs,
     TAGSAVE_Buffer::keyDecls(), TAGSAVE_Buffer::_keyCount, &clinora_buffer_TAGSAVE, &clinora_declare_TAGSAVE});
const FileHandle TAGSAVE{clinora_decl_TAGSAVE};
thread_local TAGSAVE_Buffer TAGSAVE_{detail::bufferDef(clinora_decl_TAGSAVE)};
static data::Record& clinora_buffer_TAGSAVE() { return TAGSAVE_; }

// Its name "TAGSAVE" names no folder: the program folder the station runs
// from, never the folder it was started from (where a start would leave a
// database of its own).
static void clinora_declare_TAGSAVE(Declaration& d) {
    d.nameFrom([] { return std::string(rt::clip(GLO.RUTAPROG.str())) + "\\TAGSAVE"; });
}

}  // namespace clinora::core
