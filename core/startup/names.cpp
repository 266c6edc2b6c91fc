/*
 * Ties the labels of the record files to their physical files and sets the full file names the
 * program uses. One table, physicalFiles, holds for each file its name on disk, its folder, its
 * labels and a reference to the DCT global that receives the full name. physicalFileOf searches
 * that table by label, and nameFiles walks it to fill the globals, once for the program folder's
 * rows and once for the data folder's. The order of the rows matters to nameFiles, so the table is
 * more than a list. workFilesEmptiedAtStart is a separate list that uses the same labels.
 */
#include "core/startup/names.hpp"

#include "core/dictionary/globals.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

namespace {

// Lets globals of different lengths stand in one column of the table. CStr<N> is a different type
// for each N, so the row keeps a plain pointer and two functions that know the N. The pointer goes
// to the global itself and not to a copy: a name set through the row is at once the global's
// value, and a later change of the global is seen through the row.
template <int N>
NameGlobal ref(CStr<N>& g) {
    // Both casts are valid only because the pointer and the functions are made here together, with
    // the same N. Pairing the pointer of one global with the functions of another length would be
    // undefined behaviour that the compiler cannot report. The lambdas capture nothing, so a row
    // does not depend on anything local to this call.
    return {&g, [](void* p, std::string_view v) { *static_cast<CStr<N>*>(p) = v; },
            [](const void* p) -> const std::string& { return static_cast<const CStr<N>*>(p)->str(); }};
}

}  // namespace

// NOLINTNEXTLINE(readability-function-size): a table of the physical files and their names
const std::vector<PhysicalFile>& physicalFiles() {
    // Built on the first call and never changed afterwards, so pointers and references to its rows
    // stay good until the program ends. The third column lists the labels of one physical file,
    // parted by single spaces: PROCLIML, CLIALIAS2 and PROALIAS are all CFPROCLI.TPS. The fourth
    // spells the DCT member referred to in the last, which can differ from the label, as with
    // CAJAD and TMPCAJAM. The rows up to TEMPETQ.TPS must all be program folder rows and PARAMEML
    // the first data row, because nameFiles splits the table there.
    static const std::vector<PhysicalFile> files = {
        {"TPHDOCUM.TPS", Folder::Program, "TEMPCPDOCU", "CPDOCUTM", ref(DCT.CPDOCUTM)},
        {"TPVENCID.TPS", Folder::Program, "TEMPVENCIDOS CPDVTMPALIAS", "CPDOCVENTMP", ref(DCT.CPDOCVENTMP)},
        {"TPVENCIDR.TPS", Folder::Program, "TEMPVENCIDOSRES", "CPDOCVENTMPRES", ref(DCT.CPDOCVENTMPRES)},
        {"TPDDOCUM.TPS", Folder::Program, "TEMPDETMOV DTMALIAS", "DETMOVTM", ref(DCT.DETMOVTM)},
        {"TPSERIAL.TPS", Folder::Program, "TEMPDETSERIALES1", "DETSERIALESTM", ref(DCT.DETSERIALESTM)},
        {"TPGIROS.TPS", Folder::Program, "TEMPGIROS", "GIROSTEMP", ref(DCT.GIROSTEMP)},
        {"TPRESUM.TPS", Folder::Program, "TEMPRESOP", "RESOPERACION", ref(DCT.RESOPERACION)},
        {"TPDSERIA.TPS", Folder::Program, "TEMPDETSERIALES", "TMPDETSERIALES", ref(DCT.TMPDETSERIALES)},
        {"TPSERPRO.TPS", Folder::Program, "TEMPSERIALESPRO", "TMPSERIALES", ref(DCT.TMPSERIALES)},
        {"TPULTDOC.TPS", Folder::Program, "TEMPULTDOCUMENTO", "ULTDOCML", ref(DCT.ULTDOCML)},
        {"SMSSALID.TPS", Folder::Program, "MENSAJESSMS", "MENSAJESSMS", ref(DCT.MENSAJESSMS)},
        {"NOTSALID.TPS", Folder::Program, "MENSAJESNOTIFY", "MENSAJESNOTIFY", ref(DCT.MENSAJESNOTIFY)},
        {"TPLIBROV.TPS", Folder::Program, "TEMPLIBROVENTAS", "TEMPLIBROVENTAS", ref(DCT.TEMPLIBROVENTAS)},
        {"TPLIBROV1.TPS", Folder::Program, "TEMPLIBROVENTAS1", "TEMPLIBROVENTAS1", ref(DCT.TEMPLIBROVENTAS1)},
        {"TEMPINVENTML.TPS", Folder::Program, "TEMPINVENTML", "TEMPINVENTML", ref(DCT.TEMPINVENTML)},
        {"TEMPINVENTARIO.TPS", Folder::Program, "TEMPINVENTARIO", "TEMPINVENTARIO", ref(DCT.TEMPINVENTARIO)},
        {"TEMPONERECORD.TPS", Folder::Program, "ONERECORD", "ONERECORD", ref(DCT.ONERECORD)},
        {"TEMPRECIPES.TPS", Folder::Program, "TEMPRECIPES", "TEMPRECIPES", ref(DCT.TEMPRECIPES)},
        {"TEMPCUESTIONARIO.TPS", Folder::Program, "TEMPCUESTIONARIO", "TEMPCUESTIONARIO", ref(DCT.TEMPCUESTIONARIO)},
        {"TMPCIEDI.TPS", Folder::Program, "CIERREDIARIOTMP", "CIERREDIARIOTMP", ref(DCT.CIERREDIARIOTMP)},
        {"TPCOMVEN.TPS", Folder::Program, "TPCOMVEN", "TPCOMVEN", ref(DCT.TPCOMVEN)},
        {"TEMPETQ.TPS", Folder::Program, "TEMPETQ ALIASTEMPETQ ALIASTEMPETQ2", "TEMPETQ", ref(DCT.TEMPETQ)},
        {"CFPARAME.TPS", Folder::Data, "PARAMEML", "PARAMEML", ref(DCT.PARAMEML)},
        {"CFUSUARI.TPS", Folder::Data, "SECUSUML ASECUSUML", "SECUSUML", ref(DCT.SECUSUML)},
        {"CFUSUNOT.TPS", Folder::Data, "SECUSUNOTIFY", "SECUSUNOTIFY", ref(DCT.SECUSUNOTIFY)},
        {"CFUSUBAS.TPS", Folder::Data, "SECUSUBNOTIFY", "SECUSUBNOTIFY", ref(DCT.SECUSUBNOTIFY)},
        {"CFUSUDET.TPS", Folder::Data, "SECUSUDNOTIFY", "SECUSUDNOTIFY", ref(DCT.SECUSUDNOTIFY)},
        {"CFPROCLI.TPS", Folder::Data, "PROCLIML CLIALIAS2 PROALIAS", "PROCLIML", ref(DCT.PROCLIML)},
        {"CFVENDED.TPS", Folder::Data, "VENDEDORES VENALIAS", "VENDEDORES", ref(DCT.VENDEDORES)},
        {"CFINSTRU.TPS", Folder::Data, "TIPOSTAR TAR1ALIAS TAR2ALIAS", "TIPOSTAR", ref(DCT.TIPOSTAR)},
        {"CFZONA.TPS", Folder::Data, "ZONAS", "ZONAS", ref(DCT.ZONAS)},
        {"CFSERVID.TPS", Folder::Data, "SERVIDORES ALIASSERVIDORES", "SERVIDORES", ref(DCT.SERVIDORES)},
        {"CFTDEVOL.TPS", Folder::Data, "TIPOSDEVOLUCION", "TIPOSDEVOLUCION", ref(DCT.TIPOSDEVOLUCION)},
        {"CFMENURE.TPS", Folder::Data, "PFMENRPT", "PFMENRPT", ref(DCT.PFMENRPT)},
        {"CFTRETEN.TPS", Folder::Data, "CONCEPTOSRET", "CONCEPTOSRET", ref(DCT.CONCEPTOSRET)},
        {"CFTMONED.TPS", Folder::Data, "TIPOSMONEDA", "TIPOSMONEDA", ref(DCT.TIPOSMONEDA)},
        {"CFSENIAT.TPS", Folder::Data, "FORMASENIAT", "FORMASENIAT", ref(DCT.FORMASENIAT)},
        {"CFTTRAN.TPS", Folder::Data, "TIPTRAN", "TIPTRAN", ref(DCT.TIPTRAN)},
        {"CFTIPCOM.TPS", Folder::Data, "TIPOSCOMERCIO", "TIPOSCOMERCIO", ref(DCT.TIPOSCOMERCIO)},
        {"CFEGEO1.TPS", Folder::Data, "ENTIDADGEO1", "ENTIDADGEO1", ref(DCT.ENTIDADGEO1)},
        {"CFEGEO2.TPS", Folder::Data, "ENTIDADGEO2", "ENTIDADGEO2", ref(DCT.ENTIDADGEO2)},
        {"CFEGEO3.TPS", Folder::Data, "ENTIDADGEO3", "ENTIDADGEO3", ref(DCT.ENTIDADGEO3)},
        {"DCHEADER.TPS", Folder::Data, "CPDOCUML CDPALIAS2 CPDALIAS", "CPDOCUML", ref(DCT.CPDOCUML)},
        {"DCDETALL.TPS", Folder::Data, "DETMOVML DETALIAS DETALIASB DETALIASC", "DETMOVML", ref(DCT.DETMOVML)},
        {"DCSERIAL.TPS", Folder::Data, "DETSERIALES", "DETSERIALES", ref(DCT.DETSERIALES)},
        {"DCAMPLIA.TPS", Folder::Data, "AMPLIADA AMPALIAS", "AMPLIADA", ref(DCT.AMPLIADA)},
        {"DCOBSERV.TPS", Folder::Data, "OBSERVACIONES", "OBSERVACIONES", ref(DCT.OBSERVACIONES)},
        {"DCAUXILI.TPS", Folder::Data, "CPDOCUAUX", "CPDOCUAUX", ref(DCT.CPDOCUAUX)},
        {"IVPROREM.TPS", Folder::Data, "PRODREEMPLAZOS ALIASREEMPLAZOS", "PRODREEMPLAZOS", ref(DCT.PRODREEMPLAZOS)},
        {"IVPROEQU.TPS", Folder::Data, "PRODEQUIVALENCIAS ALIASEQUIVALENCIAS", "PRODEQUIVALENCIAS",
         ref(DCT.PRODEQUIVALENCIAS)},
        {"IVPROSER.TPS", Folder::Data, "INVENTML INV2ALIAS INV3ALIAS INVALIAS", "INVENTML", ref(DCT.INVENTML)},
        {"IVNIVEL1.TPS", Folder::Data, "DEPARTML", "DEPARTML", ref(DCT.DEPARTML)},
        {"IVIMPORT.TPS", Folder::Data, "INVENTIM", "INVENTIM", ref(DCT.INVENTIM)},
        {"IVDEPOSI.TPS", Folder::Data, "ALMACEN ALIASALMACEN", "ALMACEN", ref(DCT.ALMACEN)},
        {"IVSERIAL.TPS", Folder::Data, "SERIALES SERALIAS", "SERIALES", ref(DCT.SERIALES)},
        {"IVCOMPUE.TPS", Folder::Data, "PROPRO RPPALIAS", "PROPRO", ref(DCT.PROPRO)},
        {"IVATRIBU.TPS", Folder::Data, "ATRIBUTOS", "ATRIBUTOS", ref(DCT.ATRIBUTOS)},
        {"IVTABHEA.TPS", Folder::Data, "TABHEADER", "TABHEADER", ref(DCT.TABHEADER)},
        {"IVTABDET.TPS", Folder::Data, "TABDETALLE", "TABDETALLE", ref(DCT.TABDETALLE)},
        {"IVATRPRO.TPS", Folder::Data, "ATRIBUTOSXPRODUCTO", "ATRIBUTOSXPRODUCTO", ref(DCT.ATRIBUTOSXPRODUCTO)},
        {"IVNIVEL2.TPS", Folder::Data, "GRUPOS", "GRUPOS", ref(DCT.GRUPOS)},
        {"IVNIVEL3.TPS", Folder::Data, "LINEAS", "LINEAS", ref(DCT.LINEAS)},
        {"IVCCOSTO.TPS", Folder::Data, "CENTROSCOSTOS", "CENTROSCOSTO", ref(DCT.CENTROSCOSTO)},
        {"BANCOS.TPS", Folder::Data, "BANCOS BAN1ALIAS BAN2ALIAS", "BANCOS", ref(DCT.BANCOS)},
        {"BASALDOS.TPS", Folder::Data, "SALDOBANCOS", "SALDOBANCOS", ref(DCT.SALDOBANCOS)},
        {"BAMOVIMI.TPS", Folder::Data, "MOVBANCO MOVALIAS", "MOVBANCO", ref(DCT.MOVBANCO)},
        {"BACOMPRO.TPS", Folder::Data, "CONBANCO", "CONBANCO", ref(DCT.CONBANCO)},
        {"BABENEFI.TPS", Folder::Data, "BENEFICIARIOS", "BENEFICIARIOS", ref(DCT.BENEFICIARIOS)},
        {"BACUENTA.TPS", Folder::Data, "CUENTAS", "CUENTAS", ref(DCT.CUENTAS)},
        {"HINOTAS.TPS", Folder::Data, "HISNOTAS", "HISNOTAS", ref(DCT.HISNOTAS)},
        {"HIPRODUC.TPS", Folder::Data, "HISPRO", "HISPRO", ref(DCT.HISPRO)},
        {"HIPROCLI.TPS", Folder::Data, "HISPROCLI", "HISPROCLI", ref(DCT.HISPROCLI)},
        {"HIRESUME.TPS", Folder::Data, "HISRESUMEN", "HISRESUMEN", ref(DCT.HISRESUMEN)},
        {"CJHEADER.TPS", Folder::Data, "CAJAH", "CAJAH", ref(DCT.CAJAH)},
        {"CJDETALL.TPS", Folder::Data, "CAJAM", "CAJAM", ref(DCT.CAJAM)},
        {"CJDEPOSI.TPS", Folder::Data, "CAJAD", "TMPCAJAM", ref(DCT.TMPCAJAM)},
        {"TIPIMPFIS.TPS", Folder::Data, "TIPOSIMPRESORA", "TIPOSIMPRESORA", ref(DCT.TIPOSIMPRESORA)},
        {"CFFISCAL.TPS", Folder::Program, "CONFIGFISCAL", "CONFIGFISCAL", ref(DCT.CONFIGFISCAL)},
        {"HCPARENT.TPS", Folder::Data, "HCMPARENTESCOS", "HCMPARENTESCOS", ref(DCT.HCMPARENTESCOS)},
        {"HCFACTOR.TPS", Folder::Data, "HCMFACTORES", "HCMFACTORES", ref(DCT.HCMFACTORES)},
        {"HCHPLAN.TPS", Folder::Data, "HCMCABECERAPLAN AHCAB1ALIAS", "HCMCABECERAPLAN", ref(DCT.HCMCABECERAPLAN)},
        {"HCDPLAN.TPS", Folder::Data, "HCMDETALLEPLAN AHDET1ALIAS", "HCMDETALLEPLAN", ref(DCT.HCMDETALLEPLAN)},
        {"HCRANGOS.TPS", Folder::Data, "HCMRANGOPLAN ACMRANGOSALIAS", "HCMRANGOPLAN", ref(DCT.HCMRANGOPLAN)},
        {"HCEDADES.TPS", Folder::Data, "HCMEDADESPLAN AHEDA1ALIAS", "HCMEDADESPLAN", ref(DCT.HCMEDADESPLAN)},
        {"HCCONTRA.TPS", Folder::Data, "HCMCONTRATOS HCONALIAS", "HCMCONTRATOS", ref(DCT.HCMCONTRATOS)},
        {"HCAFILIA.TPS", Folder::Data, "HCMCONTRATOSAF HCAF1ALIAS", "HCMCONTRATOSAF", ref(DCT.HCMCONTRATOSAF)},
        {"HCCOBERT.TPS", Folder::Data, "HCMCONTRATOSCO", "HCMCONTRATOSCO", ref(DCT.HCMCONTRATOSCO)},
        {"HCATENCI.TPS", Folder::Data, "HCMATENCIONES ATEN1ALIAS ATEN2ALIAS", "HCMATENCIONES", ref(DCT.HCMATENCIONES)},
        {"HCPRESUP.TPS", Folder::Data, "HCMCPRESUPUESTOS", "HCMCPRESUPUESTOS", ref(DCT.HCMCPRESUPUESTOS)},
        {"CFMENUMP.TPS", Folder::Data, "PFMENRPTMEDIPRE", "PFMENRPTMEDIPRE", ref(DCT.PFMENRPTMEDIPRE)},
        {"HCDIRECT.TPS", Folder::Data, "HCMDIRECTORIO", "HCMDIRECTORIO", ref(DCT.HCMDIRECTORIO)},
        {"HCDIAGNO.TPS", Folder::Data, "HCMDIAGNOSTICOS", "HCMDIAGNOSTICOS", ref(DCT.HCMDIAGNOSTICOS)},
        {"SRCALEND.TPS", Folder::Data, "CALENDARIO", "CALENDARIO", ref(DCT.CALENDARIO)},
        {"SRCITAS.TPS", Folder::Data, "CITAS CITALIAS", "CITAS", ref(DCT.CITAS)},
        {"SRHINFORMES.TPS", Folder::Data, "SERHISTORIAS", "SERHISTORIAS", ref(DCT.SERHISTORIAS)},
        {"SRCAJERO.TPS", Folder::Data, "CAJEROS", "CAJEROS", ref(DCT.CAJEROS)},
        {"CFMENUSM.TPS", Folder::Data, "PFMENRPTMEDISER", "PFMENRPTMEDISER", ref(DCT.PFMENRPTMEDISER)},
        {"SRESPECI.TPS", Folder::Data, "SERESPECIALIDAD", "SERESPECIALIDAD", ref(DCT.SERESPECIALIDAD)},
        {"SRBANAMNESIS.TPS", Folder::Data, "SERBANAMNESIS", "SERBANAMNESIS", ref(DCT.SERBANAMNESIS)},
        {"SRBCLINICO.TPS", Folder::Data, "SERBCLINICO", "SERBCLINICO", ref(DCT.SERBCLINICO)},
        {"IVINDICACION.TPS", Folder::Data, "INVENTMLIN", "INVENTMLIN", ref(DCT.INVENTMLIN)},
        {"SRBVLABORAT.TPS", Folder::Data, "SERBLABORATORIOS", "SERBLABORATORIOS", ref(DCT.SERBLABORATORIOS)},
        {"SRBVPRINACT.TPS", Folder::Data, "SERBPRINCIPIOACT", "SERBPRINCIPIOACT", ref(DCT.SERBPRINCIPIOACT)},
        {"SRBVFARMACO.TPS", Folder::Data, "SERBFARMACOLOGICO", "SERBFARMACOLOGICO", ref(DCT.SERBFARMACOLOGICO)},
        {"SRBVMECICAM.TPS", Folder::Data, "SERBMEDICAMENTOS", "SERBMEDICAMENTOS", ref(DCT.SERBMEDICAMENTOS)},
        {"SRBHTABLAS.TPS", Folder::Data, "SERBHTABLA", "SERBHTABLA", ref(DCT.SERBHTABLA)},
        {"SRBDTABLAS.TPS", Folder::Data, "SERBDTABLA", "SERBDTABLA", ref(DCT.SERBDTABLA)},
        {"SRBMMEDICAM.TPS", Folder::Data, "SERMMEDICAMENTOS", "SERMMEDICAMENTOS", ref(DCT.SERMMEDICAMENTOS)},
        {"SRHHISTORIA.TPS", Folder::Data, "SERHHISTORIA SERHHALIAS", "SERHHISTORIA", ref(DCT.SERHHISTORIA)},
        {"SRHANAMNESIS.TPS", Folder::Data, "SERHANAMNESIS", "SERHANAMNESIS", ref(DCT.SERHANAMNESIS)},
        {"SRHCLINICO.TPS", Folder::Data, "SERHCLINICO", "SERHCLINICO", ref(DCT.SERHCLINICO)},
        {"SRHAUDIO.TPS", Folder::Data, "SERHAUDIO", "SERHAUDIO", ref(DCT.SERHAUDIO)},
        {"SRHHRECIPE.TPS", Folder::Data, "SERHRECIPES", "SERHRECIPES", ref(DCT.SERHRECIPES)},
        {"SRHDRECIPE.TPS", Folder::Data, "SERHRECIPESD", "SERHRECIPESD", ref(DCT.SERHRECIPESD)},
        {"SRBAREMOA.TPS", Folder::Data, "SERBAREMOSA", "SERBAREMOSA", ref(DCT.SERBAREMOSA)},
        {"SRBAREMOB.TPS", Folder::Data, "SERBAREMOSB", "SERBAREMOSB", ref(DCT.SERBAREMOSB)},
        {"SRBAREMOC.TPS", Folder::Data, "SERBAREMOSC", "SERBAREMOSC", ref(DCT.SERBAREMOSC)},
        {"SRBAREMON1.TPS", Folder::Data, "SERBNIVEL1", "SERBNIVEL1", ref(DCT.SERBNIVEL1)},
        {"SRBAREMON2.TPS", Folder::Data, "SERBNIVEL2", "SERBNIVEL2", ref(DCT.SERBNIVEL2)},
        {"SRBAREMON3.TPS", Folder::Data, "SERBNIVEL3", "SERBNIVEL3", ref(DCT.SERBNIVEL3)},
        {"GYMPLANES.TPS", Folder::Data, "CLASES ACLASES", "CLASES", ref(DCT.CLASES)},
        {"GYMAFIPLAN.TPS", Folder::Data, "PROCLIMLCLASES APROCLIMLCLASES", "PROCLIMLCLASES", ref(DCT.PROCLIMLCLASES)},
        {"GYMHCLASES.TPS", Folder::Data, "GYMHCLASES", "GYMHCLASES", ref(DCT.GYMHCLASES)},
        {"GYMDCLASES.TPS", Folder::Data, "GYMDCLASES", "GYMDCLASES", ref(DCT.GYMDCLASES)},
        {"CIERREDI.TPS", Folder::Data, "CIERREDIARIO", "CIERREDIARIO", ref(DCT.CIERREDIARIO)},
        {"OPERACIO.TPS", Folder::Data, "OPERACIONES", "OPERACIONES", ref(DCT.OPERACIONES)},
        {"MOVPROD.TPS", Folder::Data, "MOVPROD", "MOVPROD", ref(DCT.MOVPROD)},
        {"CMPADCLI.TPS", Folder::Data, "CLIENTESAMPLIADA CLIEAMPALIAS", "CLIENTESAMPLIADA", ref(DCT.CLIENTESAMPLIADA)},
        {"VARAGENDA.TPS", Folder::Data, "VARAGENDA", "VARAGENDA", ref(DCT.VARAGENDA)},
        {"VARDIRECT.TPS", Folder::Data, "VARDIRECTORIO", "VARDIRECTORIO", ref(DCT.VARDIRECTORIO)},
        {"VEHMARCAS.TPS", Folder::Data, "VEHMARCAS", "VEHMARCAS", ref(DCT.VEHMARCAS)},
        {"VEHVERSION.TPS", Folder::Data, "VEHVERSION", "VEHVERSION", ref(DCT.VEHVERSION)},
        {"VEHICULOS.TPS", Folder::Data, "VEHICULOS", "VEHICULOS", ref(DCT.VEHICULOS)},
        {"VEHODCH.TPS", Folder::Data, "VEHODCH", "VEHODCH", ref(DCT.VEHODCH)},
        {"VEHODCD.TPS", Folder::Data, "VEHODCD", "VEHODCD", ref(DCT.VEHODCD)},
    };
    return files;
}

// Finds the row of a record file by its label or one of its alias labels, not by its name on disk:
// ZONAS is found, CFZONA.TPS is not. The rows are searched from the top and the first match wins,
// so a label should stand in one row only. The result points into the static table; the caller
// must not free it and may keep it.
const PhysicalFile* physicalFileOf(std::string_view recordFile) {
    // The labels in the table are in capitals, so raising the argument makes the search ignore
    // case: clialias2 finds CFPROCLI.TPS.
    std::string label = rt::upperAscii(recordFile);
    for (const auto& f : physicalFiles()) {
        // The list is cut by position, without copies. For CLIALIAS2 in "PROCLIML CLIALIAS2
        // PROALIAS" the first word runs from 0 to the space at 8 and does not match; the next
        // starts at 9, ends at the space at 18 and does.
        std::string_view list = f.files;
        std::size_t at = 0;
        while (at < list.size()) {
            std::size_t end = list.find(' ', at);
            // The last label has no space after it, and neither has a label that stands alone, so
            // the end of the list closes it.
            if (end == std::string_view::npos) end = list.size();
            // Whole words are compared, because many labels contain others. A plain search of the
            // text for SERIALES would stop at TEMPDETSERIALES1 and return TPSERIAL.TPS instead of
            // IVSERIAL.TPS.
            if (list.substr(at, end - at) == label) return &f;
            // Steps over one space. After the last label this is one past the list's size, which
            // ends the loop. Two spaces in a row would make an empty word, and an empty argument
            // would then match that row.
            at = end + 1;
        }
    }
    // An unknown label and an empty one both end here, so the caller has to test for null before
    // using the row.
    return nullptr;
}

// Sets the names of one group of rows per call; naming all the files takes a call with
// Folder::Program and one with Folder::Data. The data call needs both folders, since its group
// holds a program folder row as well. The program call uses only programFolder. Calling again with
// another folder simply replaces the names of that group.
void nameFiles(Folder which, std::string_view programFolder, std::string_view dataFolder) {
    // The program folder's rows come first; CONFIGFISCAL, in the program
    // folder, is named with the data folder's rows.
    bool dataRows = false;
    for (const auto& f : physicalFiles()) {
        // Turns true at the first data row, PARAMEML, and stays true to the end of the table. At
        // CONFIGFISCAL the folder is Program again, but the flag still holds, which is what puts
        // that row in the data group. For the same reason a data row added near the top would move
        // the program rows below it into the data group, and a program row added at the end is
        // named only by the data call.
        dataRows = dataRows || f.folder == Folder::Data;
        // Keeps a row when the group asked for and the row's group agree. With Folder::Program the
        // rows before PARAMEML pass; with Folder::Data those from PARAMEML on. No row belongs to
        // both, so neither call overwrites the names set by the other.
        if ((which == Folder::Data) != dataRows) continue;
        // The folder comes from the row itself and not from the group: in the data call
        // CONFIGFISCAL still gets programFolder. The set goes through the row's reference into
        // DCT, so the table can stay const while the names change.
        f.name.set(data::physicalFileName(f.folder == Folder::Program ? programFolder : dataFolder, f.file));
    }
}

// Only gives the list; the emptying is left to the caller. Every label in it is also in the third
// column of physicalFiles, so physicalFileOf finds its row, and a label renamed there has to be
// renamed here too.
const std::vector<WorkFile>& workFilesEmptiedAtStart() {
    // All of these are program folder rows. Adding a label means its file's contents do not
    // outlive a start, so a data folder file does not belong here. Some program folder files are
    // left out and keep their records, among them MENSAJESSMS, MENSAJESNOTIFY and CONFIGFISCAL.
    // The number beside each label is passed on as it stands; nothing in this function depends on
    // it.
    static const std::vector<WorkFile> files = {
        {"TEMPCPDOCU", 18},   {"TEMPVENCIDOS", 18},    {"TEMPDETMOV", 18},       {"TEMPDETSERIALES1", 18},
        {"TEMPGIROS", 18},    {"TEMPRESOP", 18},       {"TEMPDETSERIALES", 18},  {"TEMPSERIALESPRO", 18},
        {"TEMPINVENTML", 18}, {"TEMPLIBROVENTAS", 18}, {"TEMPLIBROVENTAS1", 18}, {"CIERREDIARIOTMP", 34},
        {"TPCOMVEN", 34},     {"TEMPETQ", 34},         {"TEMPRECIPES", 34},      {"TEMPCUESTIONARIO", 34},
    };
    return files;
}

}  // namespace clinora::core
