#pragma once
// The files the general document window works on, open while it lives, and
// what its saves write.
#include "sales/keying/shared.hpp"

namespace clinora::sales::document {

struct DocumentWindowFiles : keying::OpenFiles {
    DocumentWindowFiles();
};
using keying::SaveFiles;

}  // namespace clinora::sales::document
