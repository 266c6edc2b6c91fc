/*
 * Brings the data side of the frame up and takes it down again. PrepareFrameStart resets the
 * request globals, opens the frame's files, seeds data around the loading of the company
 * parameters and frees the station's serials; FinishFrame closes what was opened. The two share a
 * list kept per thread, so FinishFrame has to run on the thread that did the preparing.
 */
#include "shell/src/frame_start.hpp"

#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/support.hpp"
#include "platform/data/relationmanager.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/window_manager.hpp"
#include "sales/serials/serials.hpp"
#include "shell/src/company_globals.hpp"
#include "shell/src/company_name.hpp"
#include "shell/src/seed.hpp"

namespace clinora::shell {

namespace {
// The relation managers this thread opened for the frame, to close at its end.
thread_local std::vector<data::RelationManager*> g_opened;
}  // namespace

// The labels are opened in this order and closed in reverse. Each must be the label the dictionary
// knows the file by, because one it can't resolve is passed over without an error.
const std::vector<std::string>& frameFiles() {
    static const std::vector<std::string> files = {"ALMACEN",
                                                   "AMPLIADA",
                                                   "BANCOS",
                                                   "BENEFICIARIOS",
                                                   "CAJAD",
                                                   "CAJAH",
                                                   "CAJEROS",
                                                   "CALENDARIO",
                                                   "CENTROSCOSTOS",
                                                   "CIERREDIARIO",
                                                   "CIERREDIARIOTMP",
                                                   "CITAS",
                                                   "CONCEPTOSRET",
                                                   "CONFIGFISCAL",
                                                   "ENTIDADGEO1",
                                                   "FORMASENIAT",
                                                   "GRUPOS",
                                                   "HCMDIAGNOSTICOS",
                                                   "HISRESUMEN",
                                                   "LINEAS",
                                                   "MOVPROD",
                                                   "OBSERVACIONES",
                                                   "OPERACIONES",
                                                   "PARAMEML",
                                                   "PFMENRPT",
                                                   "SERBDTABLA",
                                                   "SERBFARMACOLOGICO",
                                                   "SECUSUML",
                                                   "TEMPDETMOV",
                                                   "TEMPDETSERIALES1",
                                                   "TEMPETQ",
                                                   "TEMPGIROS",
                                                   "TEMPINVENTARIO",
                                                   "TEMPRESOP",
                                                   "TEMPULTDOCUMENTO",
                                                   "TEMPVENCIDOS",
                                                   "TIPTRAN",
                                                   "TIPOSDEVOLUCION",
                                                   "TIPOSMONEDA",
                                                   "TIPOSTAR",
                                                   "ZONAS"};
    return files;
}

FrameStart PrepareFrameStart() {
    core::GlobalRequest = 0;
    core::GlobalResponse = 0;
    core::GLO.MAINTHREADNO = static_cast<core::Byte>(ui::threadNumber());
    // Closes whatever an earlier start on this thread left open, so that a second start doesn't
    // pile up opens. On the first start the list is empty and this does nothing.
    FinishFrame();
    // Ctrl+Shift+C and Ctrl+Shift+F, where a window names them, start the calculators.
    ui::setSharedKeyStart(core::products::startSharedKey);
    for (const std::string& label : frameFiles()) {
        // A file the dictionary does not declare yet is left out.
        data::RelationManager* rm = core::relate(label);
        // Only a successful open enters the list, so each Close in FinishFrame answers one Open. A
        // file that fails to open doesn't stop the start.
        if (rm && rm->Open() == data::Level::Benign) g_opened.push_back(rm);
    }
    FrameStart start;
    // The order matters: the first seeding comes before the company name and the parameter globals
    // are handled, and the second runs once those globals are loaded.
    SeedResult before = SeedBeforeParameters();
    storeCompanyNameAtStart();
    LoadCompanyParameterGlobals();
    SeedResult after = SeedAfterParameters();
    // The report lists what was seeded before the parameters first, then what was seeded after
    // them.
    start.seeded = std::move(before.seeded);
    start.seeded.insert(start.seeded.end(), after.seeded.begin(), after.seeded.end());
    start.ok = !after.failed;
    // Serials this station held when it last stopped (a crash included) are free again:
    // its work list of open lines was emptied at start-up.
    sales::releaseStationSerials();
    return start;
}

void FinishFrame() {
    // Reverse order, so the file opened last is closed first. Emptying the list afterwards makes a
    // second call harmless.
    for (auto it = g_opened.rbegin(); it != g_opened.rend(); ++it) (*it)->Close();
    g_opened.clear();
}

}  // namespace clinora::shell
