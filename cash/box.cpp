/*
 * Moves the payments of a cash box towards a bank deposit: a movement in CAJAM is gathered by
 * copying it to CAJAD and marking it, then either given back or recorded as deposited, and both of
 * these remove the copy. The two files are tied by CONTROL and change together inside one
 * transaction. The functions pass the current record to each other through the shared buffers CAM
 * and CAM1, so a record must be read before the helper that changes it is called. The name
 * look-ups at the top are independent of this.
 */
#include "cash/box.hpp"

#include "cash/module.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cajad.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/text.hpp"

namespace clinora::cash {

using namespace core;

// A code outside 0 to 4 keeps the name already shown: 2 gives "Tarjeta", while 7 after "Cheque"
// stays "Cheque".
std::string instrumentName(int code, const std::string& previous) {
    static const char* const names[] = {"Efectivo", "Cheque", "Tarjeta", "Deposito", "Otros"};
    return code >= 0 && code <= 4 ? names[code] : previous;
}

namespace {

// Looks a code up without disturbing a file the caller keeps open.
template <class SetKey>
bool lookUp(const FileHandle& h, int key, SetKey setKey) {
    // A file is closed here only if it was opened here. The record found stays in the file's
    // buffer, where the callers read the name; a file that does not open counts as not found.
    data::RecordFile& f = h.file();
    const bool opened = !f.isOpen();
    if (opened && f.open() != 0) return false;
    setKey();
    const bool found = f.get(key) == 0;
    if (opened) f.close();
    return found;
}

}  // namespace

// Only the first 10 characters of the code are looked up.
std::string cashierName(const std::string& code) {
    const std::string user = code.substr(0, 10);
    if (lookUp(SECUSUML, SEC.KEYSEC01, [&] { SEC.CODUSER = user; })) return SEC.DESCRIP.get();
    return "***No existe como usuario***";
}

std::string bankName(const std::string& code) {
    if (lookUp(BANCOS, BAN.KEYBAN01, [&] { BAN.CODIGO = code; })) return BAN.NOMBRE.get();
    return "No existe el banco";
}

std::string cardName(const std::string& code) {
    if (lookUp(TIPOSTAR, TAR.KEYTAR01, [&] { TAR.CODTAR = code; })) return TAR.NOMBRE.get();
    return "No existe tipo tarjeta";
}

namespace {

// Needs the movement already read into CAM, since the final put rewrites that record. A movement
// gathered twice keeps its one copy and is simply marked again.
int gather() {
    CAJAD.buffer().clear();
    CAJAD.buffer().copyMatching(CAJAM.buffer());
    // Already in the list: the unique key refuses the second copy.
    if (int rc = CAJAD.file().add(); rc != 0 && rc != data::ERR_DUPLICATE) return rc;
    CAM.MARCADEP = 1;
    return CAJAM.file().put();
}

// The body returns 0 when it is done or has nothing to do, and otherwise the file error that
// stopped it.
int withBoth(const std::function<int()>& body) { return withinTransaction({&CAJAM.file(), &CAJAD.file()}, body); }

// The field is found by name in the record's own definition, so the same code serves CAJAM and
// CAJAD records.
std::string progressText(const std::string& label, Progress p, const data::Record& r) {
    return label + r.text(r.def().fieldNumber(p == Progress::Reference ? "NUMREF" : "NUMCHETAR"));
}

// The destructor closes the window, so it also goes away when a loop stops early on an error.
class Progressing {
public:
    Progressing() { tillmod().messageWindow().show(); }
    ~Progressing() { tillmod().messageWindow().close(); }
    void show(const std::string& text) {
        GLO.MENSAJE = "Un momento por favor";
        MSG.MENSAJE2 = text;
        tillmod().messageWindow().refresh();
    }
};

}  // namespace

bool gatherMovement(const std::string& control) {
    bool found = false;
    withBoth([&] {
        CAM.CONTROL = control;
        if (CAJAM.file().get(CAM.KEYCAJM01) != 0) return 0;
        found = true;
        return gather();
    });
    return found;
}

void gatherAll(const std::string& box, int code, const std::string& label, Progress progress) {
    Progressing shown;
    withBoth([&] {
        data::RecordFile& f = CAJAM.file();
        CAJAM.buffer().clear();
        CAM.CODCAJA = box;
        CAM.TIPOCOBRO = code;
        if (f.setKeyFrom(CAM.KEYCAJM02) != 0) return 0;
        // The key groups movements by box and payment type, so the first record of another group
        // ends the walk.
        while (f.next() == 0 && CAM.CODCAJA.get() == box && CAM.TIPOCOBRO == code) {
            if (CAM.DEPOSITADO == 1) continue;
            shown.show(progressText(label, progress, CAJAM.buffer()));
            if (int rc = gather()) return rc;
        }
        return 0;
    });
}

namespace {

// The movement of the copy in the CAM1 buffer back in the box, the copy gone.
int giveBack() {
    // Needs the copy read into CAM1, because the erase acts on the current CAJAD record. If the
    // movement no longer exists, the copy is still removed.
    CAM.CONTROL = CAM1.CONTROL.get();
    if (CAJAM.file().get(CAM.KEYCAJM01) == 0) {
        CAM.MARCADEP = 0;
        if (int rc = CAJAM.file().put()) return rc;
    }
    return CAJAD.file().erase();
}

}  // namespace

void returnMovement(const std::string& control) {
    withBoth([&] {
        CAM.CONTROL = control;
        if (CAJAM.file().get(CAM.KEYCAJM01) != 0) return 0;
        CAM1.CONTROL = control;
        // A movement without a copy only needs its mark cleared.
        if (CAJAD.file().get(CAM1.KEYCAJD01) != 0) {
            CAM.MARCADEP = 0;
            return CAJAM.file().put();
        }
        return giveBack();
    });
}

void returnAll(const std::string& box, int code, const std::string& label, Progress progress) {
    Progressing shown;
    withBoth([&] {
        data::RecordFile& f = CAJAD.file();
        for (;;) {
            // From the start of the range each time: the copy just handled is gone.
            CAJAD.buffer().clear();
            CAM1.CODCAJA = box;
            CAM1.TIPOCOBRO = code;
            if (f.setKeyFrom(CAM1.KEYCAJD02) != 0) return 0;
            bool found = false;
            // Deposited copies are passed over, so the search stops at the first one still to give
            // back. Each round erases one copy, and the loop ends when none is found.
            while (f.next() == 0 && CAM1.CODCAJA.get() == box && CAM1.TIPOCOBRO == code) {
                if (CAM1.DEPOSITADO == 1) continue;
                found = true;
                break;
            }
            if (!found) return 0;
            shown.show(progressText(label, progress, CAJAD.buffer()));
            if (int rc = giveBack()) return rc;
        }
    });
}

int depositGathered(const std::string& bank, const std::string& reference) {
    Progressing shown;
    return withBoth([&] {
        data::RecordFile& f = CAJAD.file();
        // The controls are listed before anything is erased, so the walk along the key is not
        // disturbed by its own deletions. Copies of every box and payment type are taken.
        std::vector<std::string> controls;
        if (f.setKey(CAM1.KEYCAJD02) == 0)
            while (f.next() == 0) controls.push_back(CAM1.CONTROL.get());
        for (const std::string& control : controls) {
            CAM1.CONTROL = control;
            if (f.get(CAM1.KEYCAJD01) != 0) continue;
            shown.show("Procesando movimiento" + CAM1.NUMREF.get());
            CAM.CONTROL = control;
            if (CAJAM.file().get(CAM.KEYCAJM01) != 0) continue;  // deleted meanwhile: its copy stays
            CAM.CODBANCODEP = bank;
            CAM.REFERENDEP = reference;
            // The movement passes from gathered to deposited, after which gatherAll skips it. With
            // copies A, B and C and B's movement deleted, A and C are deposited and B's copy
            // remains.
            CAM.MARCADEP = 0;
            CAM.DEPOSITADO = 1;
            if (int rc = CAJAM.file().put()) return rc;
            if (int rc = f.erase()) return rc;
        }
        return 0;
    });
}

}  // namespace clinora::cash
