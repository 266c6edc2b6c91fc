// A patient's new code, carried into everything that names the patient.
#include <vector>

#include "care/module.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/clientesampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hisnotas.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/serhaudio.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/dictionary/medical/serhistorias.hpp"
#include "core/dictionary/medical/serhrecipes.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/runtime_error.hpp"

namespace clinora::care {

namespace {

// One file to be rewritten. Fields are given by name and looked up in the file's own buffer when
// its turn comes, which lets one routine serve files of different layouts.
struct Carrier {
    const core::FileHandle* file;
    const char* code;    // the field holding the party's code
    const char* tipreg;  // its register type, when the file keeps one
    const char* progress;
};

// Every file that names a patient by code. Records of a supplier with the
// same code (register type 0) keep theirs.
const std::vector<Carrier>& carriers() {
    // A file added here must also be added to the transaction's list in ChangePatientCode. A null
    // register type means that every record with the code belongs to the patient.
    static const std::vector<Carrier> c = {
        {&core::CPDOCUML, "CODIGO", "TIPREG", "Procesando Cabecera de documentos.."},
        {&core::DETMOVML, "CODIGO", "TIPREG", "Procesando Detalle de documentos.."},
        {&core::HISPROCLI, "CODIGO", "TIPREG", "Procesando Historico de clientes.."},
        {&core::HISNOTAS, "CODIGO", "TIPREG", "Procesando Historico de notas.."},
        {&core::CLIENTESAMPLIADA, "CODIGO", nullptr, "Procesando Datos adicionales.."},
        {&core::CAJAM, "CODIGO", nullptr, "Procesando Movimientos de caja.."},
        {&core::CITAS, "CODIGO", nullptr, "Procesando Citas.."},
        {&core::SERHHISTORIA, "CODIGO", nullptr, "Procesando Historias.."},
        {&core::SERHAUDIO, "CODIGO", nullptr, "Procesando Audios e imagenes.."},
        {&core::SERHISTORIAS, "CODIGO", nullptr, "Procesando Informes medicos.."},
        {&core::SERHRECIPES, "CODIGO", nullptr, "Procesando Recipes.."},
    };
    return c;
}

// Rewrites the code of every record of the patient; the first failed write
// ends the pass with its error.
int carry(const Carrier& c, const std::string& from, const std::string& to) {
    data::RecordFile& f = c.file->file();
    data::Record& r = c.file->buffer();
    const int code = r.requireField(c.code);
    // 0 marks a file without a register type, and the test below is then left out.
    const int tipreg = c.tipreg ? r.requireField(c.tipreg) : 0;
    // Reads the whole file without a key, so changing the code cannot move a record within the
    // order being walked.
    if (int rc = f.set()) return rc;
    while (f.next() == 0) {
        // The match is exact, so the old code must come in the form the record's text has. In a
        // file with a register type, a record of type 0 with the same code is passed over and one
        // of type 1 is rewritten.
        if (r.text(code) != from || (tipreg && r.value(tipreg).toLong() != 1)) continue;
        r.setText(code, to);
        if (int rc = f.put()) return rc;
    }
    // The loop ends on any failed read. Code 33 alone is taken as the normal end of the file;
    // another error becomes the result.
    return rt::errorCode() == 33 ? 0 : rt::errorCode();
}

}  // namespace

// Returns 0 when all went through, otherwise an error code. The buffer PRO is overwritten on the
// way, so a caller must not count on what it held.
int ChangePatientCode(const std::string& oldCode, const std::string& newCode) {
    // The new code as the record keeps it.
    core::PROCLIML_Buffer& pro = core::PRO;
    pro.CODIGO = newCode;
    // The code passes through the patient's own field first, so the other files receive exactly
    // the text that the patient's record will hold.
    const std::string to = pro.CODIGO.get();

    core::MessageWindow& progress = caremod().messageWindow();
    core::GLO.MENSAJE = "Um momento por favor, este proceso puede demorar...";
    core::MSG.MENSAJE2 = "";
    core::MSG.MENSAJE3 = "";
    progress.show();
    // The transaction names each file written inside it: those of carriers() and the patient's
    // own.
    const int rc = core::withinTransaction(
        {&core::PROCLIML.file(), &core::CPDOCUML.file(), &core::DETMOVML.file(), &core::HISPROCLI.file(),
         &core::HISNOTAS.file(), &core::CLIENTESAMPLIADA.file(), &core::CAJAM.file(), &core::CITAS.file(),
         &core::SERHHISTORIA.file(), &core::SERHAUDIO.file(), &core::SERHISTORIAS.file(), &core::SERHRECIPES.file()},
        [&] {
            for (const Carrier& c : carriers()) {
                core::MSG.MENSAJE2 = c.progress;
                progress.refresh();
                // The first error ends the work, and the patient's record is then not reached.
                if (int rc = carry(c, oldCode, to)) return rc;
            }
            // The buffer still holds the new code from above, so the key is built afresh: type 1,
            // the patient, and the old code.
            pro.clear();
            pro.TIPREG = 1;
            pro.CODIGO = oldCode;
            if (int rc = core::PROCLIML.file().get(pro.KEYPRO01)) return rc;
            // Changed only after the record has been read, so that the write alters the code and
            // keeps the other fields.
            pro.CODIGO = to;
            return core::PROCLIML.file().put();
        });
    progress.close();
    return rc;
}

}  // namespace clinora::care
