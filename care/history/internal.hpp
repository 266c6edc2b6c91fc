#pragma once
// The procedures of the clinical history that only its own windows run.

namespace clinora::care::history {

// The specialists of the logged-in user; the choice goes to
// especialistaConsulta() and the SVD buffer.
void Selecct_Especialista();

}  // namespace clinora::care::history
