#pragma once
// The company's additional fields of documents and customers: their names
// and which are shown, copied from the parameters record (PAR:) into the
// globals the windows read (GLO:).
namespace clinora::core {

void copyAdditionalFieldSettings();

}  // namespace clinora::core
