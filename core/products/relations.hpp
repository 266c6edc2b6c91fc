#pragma once
// Replacements and equivalences of a product: the two lists of the product in DCT:CODORG, the
// form of one pair, and the lookups the forms use for the other product.
namespace clinora::core {

// "Selección de reemplazos" / "Selección de equivalencias". With the select request a choice puts
// the product's code into DCT:CODREEMPLAZO / DCT:CODEQUIVALENCIA (response 1); otherwise it is empty.
void Reemplazos_Brw();
void Equivalencias_Brw();

// The form of one pair (request 1, 2, 3 or 6). A save also stores the reverse pair.
void Update_reemplazos();
void Update_Equivalencias();

}  // namespace clinora::core
