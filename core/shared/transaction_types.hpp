#pragma once
// The standard transaction types written into an empty TIPTRAN: code, name,
// 1 a document by itself or 2 one applied to another. The queries and the
// report scripts' picker write the same table; the picker names three types
// its own way and leaves out the two withholding-on-tax notes.
#include <functional>

namespace clinora::core {

enum class TypeNames { Queries, ReportScripts };

// Each type of the table into TIP: (its code, name and kind), then `add`.
void eachStandardTransactionType(TypeNames names, const std::function<void()>& add);

}  // namespace clinora::core
