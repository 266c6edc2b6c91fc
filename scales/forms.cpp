// The forms of a scale, of a group of the current scale and of a priced item
// of the current group.
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/dictionary/medical/serbaremosb.hpp"
#include "core/dictionary/medical/serbaremosc.hpp"
#include "core/dictionary/medical/serbnivel1.hpp"
#include "core/dictionary/medical/serbnivel2.hpp"
#include "core/dictionary/medical/serbnivel3.hpp"
#include "scales/common.hpp"
#include "scales/scales.hpp"

namespace clinora::scales {

using core::BARA;
using core::BARB;
using core::BARC;
using core::DEP;
using core::INV;

namespace {

// Settings shared by the three forms. `prime` fills in a new record's owner; the scale form leaves
// it empty because a scale belongs to nothing above it.
info::CodeFormSetup scaleForm(const char* procedure, const core::FileHandle& file, std::vector<info::FormField> fields,
                              std::function<void()> prime = {}) {
    // Named initialisers have to follow the order in which the struct declares its members, so a
    // new setting goes in at its declared place. The same holds for the setups passed to runForm.
    return {.procedure = procedure,
            .file = &file,
            .fields = std::move(fields),
            .cancelCaption = "&Cancelar",
            .repeatInsert = false,
            .prime = std::move(prime)};
}

// A shown value before field `at`, with its caption if any (see Shown).
Shown show(const char* name, std::function<std::string()> value, std::size_t at, const char* picture = "@s60",
           std::optional<std::string> prompt = std::nullopt) {
    // Filled by position in the order of Shown's members, where the picture comes before the
    // place. The parameters have them the other way round, so that callers can leave the picture
    // out.
    return {name, std::move(value), picture, at, prompt};
}

}  // namespace

void Baremos_Frm() {
    using F = core::SERBAREMOSA_Record::F;
    // With `enter` false, formKeys leaves Enter off in this form even while GLO:ENTER is on. There
    // are no look-ups, so an accepted name is not checked against another file here.
    runForm(
        {.form = scaleForm(
             "Baremos_Frm", core::SERBAREMOSA,
             {{"?BARA:NOMBREBAREMO", "Nombre:", "@s40", F::NOMBREBAREMO, {}, false, true, {}, "Nombre del baremo"}}),
         .adding = "Agregando Baremo",
         .changing = "Modificando Baremo",
         .enter = false});
}

// Expects BARA: to hold the owning scale when it opens, as nothing here reads it. A new group
// takes the scale's name from there; without it the group would not appear under its scale in the
// browse.
void UpdateSERBaremosB() {
    using F = core::SERBAREMOSB_Record::F;
    // The numbers in `required`, `lookups` and `shown` are positions in the field list, so moving
    // a field means changing them too. Level 1 must be filled in and on file. Levels 2 and 3 may
    // stay blank, but a value typed there must exist. Each level is searched by its own code
    // alone, without the level above. The level 1 name has place 1, right after its field, and is
    // read again whenever a look-up is accepted.
    runForm({.form = scaleForm("UpdateSERBaremosB", core::SERBAREMOSB,
                               {{"?BARB:CODIGO", "Nivel 1:", "@s15", F::CODIGO, {}, false, true},
                                {"?BARB:GRUPOINV", "Nivel 2:", "@s19", F::GRUPOINV, {}, false, true},
                                {"?BARB:LINEAINV", "Nivel 3:", "@s19", F::LINEAINV, {}, false, true}},
                               [] { BARB.NOMBREBAREMO = BARA.NOMBREBAREMO.get(); }),
             .adding = "Agregando",
             .changing = "Modificando",
             .required = {0},
             .lookups = {{0, true, &core::SERBNIVEL1, core::SERBNIVEL1_Record::F::CODIGO, core::SERBN1.KEYSERBN101,
                          Baremo_Nivel1_Brw, "?LookupNivel1"},
                         {1, false, &core::SERBNIVEL2, core::SERBNIVEL2_Record::F::GRUPOINV, core::SERBN2.KEYSERBN201,
                          Baremo_Nivel2_Brw, "?LookupNivel2"},
                         {2, false, &core::SERBNIVEL3, core::SERBNIVEL3_Record::F::LINEAINV, core::SERBN3.KEYSERBN301,
                          Baremo_Nivel3_Brw, "?LookupNivel3"}},
             .shown = {show(
                           "?BARA:NOMBREBAREMO", [] { return BARA.NOMBREBAREMO.get(); }, 0, "@s40", "Baremo:"),
                       show(
                           "?SERBN1:NOMBRE", [] { return core::SERBN1.NOMBRE.get(); }, 1)},
             .open = {&core::SERBNIVEL1, &core::SERBNIVEL2, &core::SERBNIVEL3}});
}

// An item's product is never changed, only its price and whether it prints.
void UpdateSERBaremosC() {
    using F = core::SERBAREMOSC_Record::F;
    // With two fields, the places run from 0 to 3: above the product, after the product, after the
    // price, and under the check box. The three descriptions take 1, 2 and 3, so another field
    // would move the last two. The product look-up is required, so an empty or unknown code opens
    // the product list, and cancelling that list returns the focus to the code. The descriptions
    // come from the INV: buffer which that look-up fills.
    runForm({.form = scaleForm("UpdateSERBaremosC", core::SERBAREMOSC,
                               {{"?BARC:CODPRO",
                                 "Producto o servicio:",
                                 "@s15",
                                 F::CODPRO,
                                 {},
                                 true,
                                 true,
                                 "Indique el código del producto",
                                 "Código"},
                                {"?BARC:PRECIO1",
                                 "Precio:",
                                 "@n-15.2",
                                 F::PRECIO1,
                                 {},
                                 false,
                                 false,
                                 "Indique el Precio 1 del producto",
                                 "Precio 1"}},
                               [] {
                                   // Expects BARB: to hold the selected group. These four values
                                   // are the ones the browse limits its items by, so an item
                                   // lacking one of them would be stored but not listed under its
                                   // group.
                                   BARC.NOMBREBAREMO = BARB.NOMBREBAREMO.get();
                                   BARC.CODIGO = BARB.CODIGO.get();
                                   BARC.GRUPOINV = BARB.GRUPOINV.get();
                                   BARC.LINEAINV = BARB.LINEAINV.get();
                                   // Matches the check box's "1" value, so a new item starts
                                   // ticked.
                                   BARC.SEIMPRIME = 1;
                               }),
             .adding = "Agregando contenido baremo",
             .changing = "Modificando contenido baremo",
             .required = {0},
             .lookups = {{0, true, &core::INVENTML, core::INVENTML_Record::F::CODPRO, INV.KEYINV01,
                          Seleccionar_Productos_Servicios, "?LookupProducto"}},
             // The group above the product, its level 2 and 3 under its name; a description beside each
             // of the product's rows.
             .shown = {show(
                           "?BARC:NOMBREBAREMO", [] { return BARC.NOMBREBAREMO.get(); }, 0, "@s40", "Baremo:"),
                       show(
                           "?DEP:NOMBRE", [] { return DEP.NOMBRE.get(); }, 0, "@s60", "Grupo:"),
                       show(
                           "?BARC:GRUPOINV", [] { return BARC.GRUPOINV.get(); }, 0, "@s19", ""),
                       show(
                           "?BARC:LINEAINV", [] { return BARC.LINEAINV.get(); }, 0, "@s19"),
                       show(
                           "?INV:DESCRIP1", [] { return INV.DESCRIP1.get(); }, 1),
                       show(
                           "?INV:DESCRIP2", [] { return INV.DESCRIP2.get(); }, 2),
                       show(
                           "?INV:DESCRIP3", [] { return INV.DESCRIP3.get(); }, 3)},
             .checkField = F::SEIMPRIME,
             .checkCaption = "¿ Se imprime en formato ?",
             .checkTip = "Se imprime el formato",
             // The group's level 1 code named as an inventory department.
             .open = {&core::DEPARTML, &core::INVENTML},
             .refresh = [] {
                 // The level 1 code is not a field of this form, so no look-up reads its name and
                 // Show gets it through this function. The group form checks the same code against
                 // SERBNIVEL1, while the name here comes from DEPARTML; a code without a
                 // department shows a blank group name.
                 if (!fetchBy(core::DEPARTML, core::DEPARTML_Record::F::CODIGO, BARC.CODIGO.get(), DEP.KEYDEP01))
                     DEP.clear();
             }});
}

}  // namespace clinora::scales
