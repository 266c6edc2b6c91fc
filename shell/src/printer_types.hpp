#pragma once
// The models of fiscal printer the installation knows (TIPOSIMPRESORA): a
// list to pick one from, and its update form, which changes nothing: the
// records come with the installation's data.
namespace clinora::shell {

// The list, with the request in GlobalRequest. Selecting, a chosen row ends
// it with GlobalResponse 1 and the record in the TIMP buffer; "&Cerrar"
// answers 2 when selecting, 1 otherwise. Insert, change and delete run the
// form, which answers cancelled at once.
void TiposImpresora_Brw();

// Opens no window and changes nothing; GlobalResponse 2.
void TiposImpresora_Frm();

}  // namespace clinora::shell
