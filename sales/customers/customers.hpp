#pragma once
// The customers of sales (parties of PROCLIML with register type 1): the full
// and the quick forms, the list with its code change, the additional-data
// rows of a customer and the fee-scale picker of the quick patient form.
//
// Every window takes its request from GlobalRequest, runs on the calling
// thread and leaves GlobalResponse (1 completed, 2 cancelled); a picker
// leaves the chosen record in its file's buffer.
#include <string>

#include "core/dictionary/globals.hpp"

namespace clinora::sales {

// GLO: globals of the customer windows (one copy per process).
struct CustomerGlobals {
    // GLO:CODCLIEADIC: the customer whose additional-data rows are listed and
    // stamped; the customer forms and the sales totaliser set it.
    core::CStr<26> CODCLIEADIC;
    // GLO:NUEVOCODIGOCLI: the new code given in Pidenuevocli, empty for none.
    core::CStr<30> NUEVOCODIGOCLI;
};
extern CustomerGlobals CGLO;

// --- forms ---
// "Datos cliente": one customer; insert (GLO:CODIGO may propose the code),
// change or view of the customer in PRO. Completed: the record saved, its
// code in GLO:CODIGO and the record in PRO.
void Clientes_Frm();
// The quick forms, insert only (a change or delete request is refused before
// the window shows): "Datos cliente" of the general sales window, and "Datos
// paciente" of the medical invoice window, which also asks the fee scale.
// Completed: the new code in GLO:CODIGO and the record in PRO.
void ClientesEXPRESS_Frm();
void ClientesEXPRESS_Frm_SER();

// --- look-up for the document windows ---
// The customer (register type 1) with this code, into PRO; false when there
// is none (or the code is the company's reserved one), PRO then cleared.
bool LoadCustomer(const std::string& code);

// What a sales document window does with a customer code the user typed:
// an existing customer is loaded; "*" or an empty code runs the customer
// picker; an unknown code runs the quick form (the medical one when
// `medical`) proposing the typed code, when the user may create customers
// (DCT:CREACLIENTE), else the picker. True with the customer in PRO and its
// code in GLO:CODIGO; false when nothing was chosen (PRO and GLO:CODIGO as
// they were left by the cancelled window).
bool LookupCustomer(const std::string& typed, bool medical);

// --- list and code change ---
// "Clientes": the customers by code or by name, with a name search, the
// photo, delete (refused while the customer has documents) and, for the
// code-change user, "Cambia código".
void Clientes_Brw();
// "Indique nuevo código de cliente": CGLO.NUEVOCODIGOCLI = a code no
// customer has, or empty.
void Pidenuevocli();
// Gives the customer `oldCode` the code `newCode` in its record and in every
// record that names it, in one transaction. 0; -1 when `newCode` is blank,
// reserved or already a customer's (nothing changed); otherwise the runtime
// error that rolled it all back.
int ChangeCustomerCode(const std::string& oldCode, const std::string& newCode);
// The only user who sees the list's code change: salesmod's ".\salesmod.INI",
// section "Clientes", key "UsuarioCambioCodigo"; "QOLT" when not set.
std::string codeChangeUser();

// --- additional data of a customer (CLIENTESAMPLIADA) ---
void Brw_SelecCampoAdd();   // the rows of CGLO.CODCLIEADIC
void Upd_CampoAdicional();  // one row (insert, change, delete, view)

// --- fee scales ---
// "Baremos": the fee scales by name; with request 4 the chosen one in BARA.
void Seleccionar_Baremos_EX();

}  // namespace clinora::sales
