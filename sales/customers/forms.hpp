#pragma once
// What the customer windows share inside the folder.
#include <string>

namespace clinora::sales::customers {

// Asks Yes/No (No the default) with the question icon; true for Yes.
bool confirm(const std::string& text, const char* title);

}  // namespace clinora::sales::customers
