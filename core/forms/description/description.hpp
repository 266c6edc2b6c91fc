#pragma once
// The extended description of a document line: ten text lines in AMPLIADA,
// one record per line, keyed by the line's document and stamp. The sales and
// purchase line forms open the same windows under their own names.
namespace clinora::core {

// "Descripción ampliada" while a line is keyed: the DET: buffer holds the
// line, the AMP: buffer its record (or the line's key and a blank first
// line, which then takes the line's description). Stores the record on
// "&Aceptar"; the entries take the company's widths (PAR:DESAMP01..10).
void editLineDescription(const char* procedure);
// "Descripción ampliada" of a stored line (the DET: buffer): read and shown;
// changed on "&Aceptar" when `changeable`, else "&Salir" is the only way out.
// Off `keepsPosition`, the window's position and size are not kept.
void showLineDescription(const char* procedure, bool changeable, bool keepsPosition = true);

}  // namespace clinora::core
