#pragma once
// The frame's status line once a sales document is stored, in the words the
// stock movements use ("Factura 000123 guardada"), so that no notice of an
// earlier window stays there.
#include <string>

#include "sales/saving/saving.hpp"

namespace clinora::sales::saving {

std::string storedNotice(DocumentKind kind, const std::string& number);

}  // namespace clinora::sales::saving
