#pragma once
// The reports printmod ships working without any design: their procedures
// and their default definitions, written into the reports folder when a
// station has none of that name.
#include <string>
#include <vector>

#include "platform/report/definition.hpp"

namespace clinora::reports {

// The customers' and the suppliers' listings.
void CLIENTES();
void PROVEEDORES();

struct DefaultDefinition {
    std::string fileName;  // "Clientes.rpt"
    report::Definition definition;
};
const std::vector<DefaultDefinition>& defaultDefinitions();

// Writes each default definition the folder lacks; returns how many were written.
int InstallDefaultDefinitions(const std::string& folder);

}  // namespace clinora::reports
