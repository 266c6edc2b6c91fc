#pragma once
// The pick lists the user form opens for its defaults: each is run with the
// select request, leaves the chosen record in its file's buffer and answers
// 1 (chosen) or 2 (not).
#include <string>

namespace clinora::shell {

// `start` positions the list's locator on that text.
int SelecDepartamentos(const std::string& start = {});
int SelecGrupos(const std::string& start = {});
int SelecLineas(const std::string& start = {});
int Zonas_SER_Brw(const std::string& start = {});
int Seleccionar_Espec_Brw(const std::string& start = {});

}  // namespace clinora::shell
