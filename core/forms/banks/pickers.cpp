// The payment windows' pickers of banks and payment instruments. A payment
// detail shows a cheque's bank and the banks of two further instruments (and
// as many instrument types) at once, so each choice goes through its own file
// handle and buffer: a pick in one never disturbs what another shows.
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/startup/startup.hpp"

namespace clinora::core {

namespace {

using B = BANCOS_Record::F;
using T = TIPOSTAR_Record::F;

// A bank list over BANCOS or one of its aliases, by code or by name.
int pickBank(const char* procedure, const char* title, const FileHandle& file, BANCOS_Buffer& b, bool ownOnly) {
    banks::BankList w(procedure, title, file,
                      {{"&1) Por código", b.KEYBAN01, B::CODIGO, "@s15", "Indique el código del banco a buscar."},
                       {"&2) Por nombre", b.KEYBAN03, B::NOMBRE, "@s40"}},
                      banks::SelectButton);
    w.SortSettings = &librarySettings();
    ui::BrowseClass& brw = w.Browse();
    brw.AddField(b, B::CODIGO, "Código", "@s15").AddField(b, B::NOMBRE, "Descripción", "@s40");
    if (ownOnly) {
        // Outside banks take no part in the company's own bank transactions.
        brw.AddField(b, B::CUENTA, "Cuenta", "@s20")
            .AddColumn("Tipo banco", "@s19",
                       [&b] { return std::string(b.BANCOINTERNO == 0 ? "Uso Interno" : "Uso Externo"); })
            .AddField(b, B::BANCOINTERNO, "Banco interno", "@n3");
        brw.SetFilter(
            "INTERNO", [&b] { return b.BANCOINTERNO == 0; }, "(BAN:BANCOINTERNO = 0)");
    }
    return w.Run();
}

int pickInstrument(const char* procedure, const char* title, const FileHandle& file, TIPOSTAR_Buffer& t,
                   bool cardsOnly) {
    banks::BankList w(procedure, title, file, {{"&1) Por código", t.KEYTAR01}}, banks::SelectButton);
    w.SortSettings = &librarySettings();
    ui::BrowseClass& brw = w.Browse();
    brw.AddField(t, T::CODTAR, "Código", "@s15").AddField(t, T::NOMBRE, "Descripción", "@s40");
    if (cardsOnly) {
        // Credit (0) and debit (3) cards; the function travels with the row.
        brw.AddHidden(t, T::FUNCION);
        brw.SetFilter(
            "TARJETA", [&t] { return t.FUNCION == 0 || t.FUNCION == 3; }, "(TAR:FUNCION = 0 OR TAR:FUNCION = 3)");
    }
    return w.Run();
}

}  // namespace

int SeleccBanco() { return pickBank("SeleccBanco", "Bancos", BANCOS, BAN, false); }
int SeleccBancoInterno() { return pickBank("SeleccBancoInterno", "Bancos de uso interno", BANCOS, BAN, true); }
int SeleccBancoInstru1() { return pickBank("SeleccBancoInstru1", "Bancos", BAN1ALIAS, ABAN1, false); }
int SeleccBancoInstru2() { return pickBank("SeleccBancoInstru2", "Bancos", BAN2ALIAS, ABAN2, false); }
int SeleccTarjeta() { return pickInstrument("SeleccTarjeta", "Instrumentos de pago", TIPOSTAR, TAR, true); }
int SeleccInstrumento1() {
    return pickInstrument("SeleccInstrumento1", "Instrumento de pago", TAR1ALIAS, ATAR1, false);
}
int SeleccInstrumento2() {
    return pickInstrument("SeleccInstrumento2", "Instrumento de pago", TAR2ALIAS, ATRA2, false);
}

}  // namespace clinora::core
