#pragma once
// The customers through the query browse, with the query builder beside the
// list: rows of column, operator, value and connector narrow the list, and
// queries are kept by name in the station's settings.
namespace clinora::core {

void ConsultaClientesSQL();

}  // namespace clinora::core
