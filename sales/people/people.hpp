#pragma once
// The salespersons and collectors of sales, and the sales zones. Every
// window takes GlobalRequest and leaves GlobalResponse (1 completed, 2
// cancelled); a picker leaves the chosen record in its file's buffer.
namespace clinora::sales {

// "Vendedores y cobradores": by code, with the highlighted one's photo;
// with request 6 only views.
void Vendedores_New_Brw();
// "Mantenimiento vendedor - cobrador": one salesperson in VEN (1, 2, 3, 6):
// contact data, simple commissions, the collection and sales tables, photo.
void Vendedores_New_Upd();

// "Zonas": the zones by code; with request 4 "S&eleccionar" leaves the
// chosen one in ZON, otherwise the list maintains them.
void Zonas_Brw();
// "Datos zona": one zone (1, 2, 3, 6); a change keeps the code.
void Update_Zonas();

}  // namespace clinora::sales
