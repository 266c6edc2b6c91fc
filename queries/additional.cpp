// The customers' additional-data records in the order of their first text,
// each with the documents linked to it (one row per document, one row
// without any), narrowed to a typed beginning of that text.
#include "core/dictionary/files/clientesampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/data/view.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"

namespace clinora::queries {

namespace {

using core::CAD;
using core::CPD;
using core::GLO;

// Case folded for the comparison of a typed beginning.
std::string folded(std::string_view s) {
    // Works byte by byte. The cast to unsigned char is needed because toupper is undefined for the
    // negative values that a plain char may hold for the bytes of an accented letter.
    std::string out(s);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Init reads the configured field names and fills the list, and TakeAccepted fills it again when
// the typed text changes. Both go through fill, which rebuilds every row from the files.
class AdditionalHistory : public QueryWindow {
public:
    // typed is bound to the entry; searched is the clipped text the list was last filled for.
    // Comparing the two tells whether a new fill is due.
    std::string typed, searched;
    int prompt = 0, entry = 0;
    // Stays below prompt and entry: members are initialized in declaration order, so their "= 0"
    // would otherwise wipe the control numbers that declare() has just stored.
    int list;

    AdditionalHistory() : QueryWindow("HistorialPorTextAdic"), list(declare()) {}

    int Init() override {
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        auto& PAR = core::PAR;
        PAR.clear();
        PAR.CONTROL = 1;
        // A failed read clears the record, so the globals below take cleared values and not
        // whatever the read left behind.
        if (core::PARAMEML.file().get(PAR.KEYPAR01) != 0) PAR.clear();
        GLO.USACAMPOSADD = PAR.USACAMPOSADD;
        GLO.NOMBRETABLAADIC = PAR.NOMBRETABLAADIC.get();
        // The two arrays run in parallel: the position in one must match the position in the
        // other.
        Str16* texts[] = {&GLO.NOMCAMPOTEXT1, &GLO.NOMCAMPOTEXT2, &GLO.NOMCAMPOTEXT3, &GLO.NOMCAMPOTEXT4,
                          &GLO.NOMCAMPOTEXT5};
        const char* fields[] = {"NOMCAMPTEX01", "NOMCAMPTEX02", "NOMCAMPTEX03", "NOMCAMPTEX04", "NOMCAMPTEX05"};
        for (int i = 0; i < 5; ++i) *texts[i] = PAR.text(PAR.requireField(fields[i]));
        GLO.NOMCAMPOFEC1 = PAR.NOMCAMPFEC01.get();
        GLO.NOMCAMPOFEC2 = PAR.NOMCAMPFEC02.get();
        GLO.NOMCAMPONUM1 = PAR.NOMCAMPNUM01.get();
        GLO.NOMCAMPONUM2 = PAR.NOMCAMPNUM02.get();
        // The configured name of the first text serves as both the heading of the second column
        // and the prompt of the entry.
        const std::string name(rt::clip(GLO.NOMCAMPOTEXT1.str()));
        window.ref(list).picture("67L(2)|M~Cliente~@s15@80L(2)|M~" + name +
                                 "~@s40@47C|M~Transacción~@s10@46C|M~Documento~@s10@"
                                 "52C|M~Fecha Emisión~@d06@70L(2)|M~Próxima revisión~@D06@80L(2)|M~STRING 02~@s40@"
                                 "68R(2)|M~IDTABLAADICIONAL~@n-14@");
        window.setText(prompt, name);
        fill();
        return rc;
    }

    int TakeAccepted() override {
        if (Field() == entry) {
            Update();
            // Update() has to come first, since typed is read here. An unchanged text skips the
            // reload, yet the event still counts as handled.
            const std::string t(rt::utf8Left(rt::clip(typed), 39));
            if (t != searched) {
                searched = t;
                fill();
            }
            return ui::level::Notify;
        }
        return QueryWindow::TakeAccepted();
    }

private:
    using Str16 = decltype(core::GLO.NOMCAMPOTEXT1);

    // The view of the records and their documents, compared in the buffers:
    // the typed text is no part of the read.
    void fill() {
        using A = core::CLIENTESAMPLIADA_Record::F;
        using C = core::CPDOCUML_Record::F;
        data::ViewManager v(core::CLIENTESAMPLIADA.access());
        v.SetOrder(CAD.KEYCAD03);
        v.AddJoin(core::CLIENTESAMPLIADA.access(), core::CPDOCUML.access(), CPD.KEYCPD17,
                  {{A::IDTABLAADICIONAL, C::IDTABLAADICIONAL}}, data::ViewManager::JoinKind::Child, false);
        // Folded once here and captured by value, so each row folds only its own text. With "ab"
        // typed the prefix is "AB": "Abierto" matches, while a lone "A" is too short and does not.
        // An empty prefix sets no filter, and all records are listed.
        const std::string prefix = folded(searched);
        if (!prefix.empty())
            v.SetFilter({"SUB(CAD:STRING01,1,LEN(glo:texto)) = glo:texto",
                         [prefix] { return folded(CAD.STRING01.get()).compare(0, prefix.size(), prefix) == 0; }});
        // The eight values of a row must keep the order of the eight columns in the picture set by
        // Init. If the view does not open, rows stays empty and the list is emptied too.
        std::vector<std::vector<std::string>> rows;
        if (v.Open() == data::Level::Benign) {
            while (v.Next() == data::Level::Benign)
                rows.push_back({CAD.CODIGO.get(), CAD.STRING01.get(), CPD.TIPTRAN.get(), CPD.NUMREF.get(),
                                rt::format(rt::Value(CPD.FECEMIS), "@d06"),
                                rt::format(rt::Value(CPD.FECPROXREVIS), "@d06b"), CAD.STRING02.get(),
                                CAD.IDTABLAADICIONAL.get()});
            v.Close();
        }
        window.setRows(list, std::move(rows));
    }

    int declare() {
        ui::Window& w = window;
        w.props().title = "Movimiento por campo adicional";
        const int l = w.list("?Browse:1").tip("Lista de registros");
        const int sheet = w.sheet("?CurrentTab");
        const int tab = w.tab("?Tab:1", "&1) Por campo adicional", sheet);
        prompt = w.prompt("?GLO:NOMCAMPOTEXT1", "Texto 1:", tab);
        entry = w.entry("?LOC:BUSCAR", "@s40", tab).use(typed, 40);
        CloseControl = w.button("?Close", "&Cerrar").tip("Cierra la ventana");
        return l;
    }
};

}  // namespace

void HistorialPorTextAdic() {
    // Declared before the window, so it is destroyed after it and outlasts every read the window
    // makes.
    core::info::FilesOpen files{{&core::PARAMEML}, {&core::CLIENTESAMPLIADA, &core::CPDOCUML}};
    AdditionalHistory w;
    w.Run();
}

}  // namespace clinora::queries
