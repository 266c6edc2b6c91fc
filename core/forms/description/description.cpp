// The extended description of a document line: ten text lines in AMPLIADA,
// one record per line, keyed by the line's document and stamp.
#include <array>
#include <string>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/description/description.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

namespace level = ui::level;

namespace {

constexpr int kLines = 10;

int lineField(int i) {
    static const char* names[kLines] = {"DESAPLIADA",  "DESAPLIADA2", "DESAPLIADA3", "DESAPLIADA4", "DESAPLIADA5",
                                        "DESAPLIADA6", "DESAPLIADA7", "DESAPLIADA8", "DESAPLIADA9", "DESAPLIADA10"};
    return AMP.def().fieldNumber(names[i]);
}

// The company's width of each line; 0 means 40.
int companyWidth(int i) {
    const int w = int(PAR.value(PAR.def().fieldNumber("DESAMP" + rt::twoDigits(i + 1))).toLong());
    return w > 0 ? std::min(w, 80) : 40;
}

class Description : public ui::WindowManager {
public:
    // `companyWidths`: the entries take the company's widths (while keying);
    // otherwise each shows its 80 characters.
    Description(const char* procedure, bool companyWidths) : WindowManager(procedure) {
        ui::Window& w = window;
        w.props().title = "Descripción ampliada";
        w.props().rect = {0, 0, 380, 240};
        action_ = w.string("?Accion");
        const int box = w.group("?Marco", "");
        for (int i = 0; i < kLines; ++i) {
            const int width = companyWidths ? companyWidth(i) : 80;
            lines_[i] = std::string(rt::clip(AMP.text(lineField(i)))).substr(0, std::size_t(width));
            entries_[i] = w.entry("?AMP:" + std::string(i ? "DESAPLIADA" + std::to_string(i + 1) : "DESAPLIADA"),
                                  "@s" + std::to_string(width), box)
                              .use(lines_[i], std::size_t(width))
                              .tip("Descripción Ampliada del Producto " + rt::twoDigits(i + 1));
        }
        OkControl = w.button("?OK", "&Aceptar").isDefault();
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        for (int e : entries_) RegisterHistory(e);
        return rc;
    }

protected:
    // The entries into the record buffer.
    void takeLines() {
        for (int i = 0; i < kLines; ++i) AMP.setText(lineField(i), lines_[i]);
    }
    std::array<std::string, kLines> lines_;
    std::array<int, kLines> entries_{};
    int action_ = 0;
};

// While the line is keyed: a new record or a change, told by its first line.
class WhileKeying : public Description {
public:
    explicit WhileKeying(const char* procedure) : Description(procedure, true) {
        adding_ = rt::clip(AMP.DESAPLIADA.get()).empty();
        if (adding_) {
            AMP.CONTROL = DET.CONTROL.get();
            AMP.FECHORA = DET.FECHORA.get();
            lines_[0] = std::string(rt::clip(DET.DESCRIP1.get())).substr(0, std::size_t(companyWidth(0)));
        }
        window.setText(action_, adding_ ? "Incluyendo Descripción Ampliada" : "Modificando Descripción Ampliada");
    }

    int TakeCompleted() override {
        Update();
        data::FileManager& fm = AMPLIADA.access();
        const std::string control = AMP.CONTROL.get(), stamp = AMP.FECHORA.get();
        if (adding_) {
            fm.PrimeRecord();
            AMP.CONTROL = control;
            AMP.FECHORA = stamp;
            takeLines();
            if (fm.Insert() != data::Level::Benign) return refused(control, stamp);
        } else {
            if (fm.Fetch(AMP.KEYAMP01) != data::Level::Benign) return refused(control, stamp);
            takeLines();
            if (fm.Update() != data::Level::Benign) return refused(control, stamp);
        }
        SaveHistory();
        SetResponse(ui::RequestCompleted);
        return level::Benign;
    }

private:
    // The manager has said why; the stored record (if any) is read back, so
    // the caller's buffer never holds text that was not stored.
    int refused(const std::string& control, const std::string& stamp) {
        AMP.clear();
        AMP.CONTROL = control;
        AMP.FECHORA = stamp;
        AMPLIADA.access().TryFetch(AMP.KEYAMP01);
        SetResponse(ui::RequestCancelled);
        return level::Benign;
    }
    bool adding_ = false;
};

// A stored line's description, always changed in place.
class OfStoredLine : public Description {
public:
    // `changeable`: "&Aceptar" stores the text; otherwise it is hidden and the text only shown.
    OfStoredLine(const char* procedure, bool changeable) : Description(procedure, false) {
        cancel_ = window.button("?Cancel", "&Salir");
        CancelControl = cancel_;
        if (!changeable) window.hide(OkControl);
    }

    static void read() {
        AMP.clear();
        AMP.CONTROL = DET.CONTROL.get();
        AMP.FECHORA = DET.FECHORA.get();
        found_ = AMPLIADA.access().TryFetch(AMP.KEYAMP01) == data::Level::Benign;
        if (!found_) {
            AMP.clear();
            AMP.CONTROL = DET.CONTROL.get();
            AMP.FECHORA = DET.FECHORA.get();
        }
    }

    int Init() override {
        int rc = Description::Init();
        if (rc == level::Benign) Request = ui::ChangeRecord;
        return rc;
    }

    int TakeCompleted() override {
        Update();
        data::FileManager& fm = AMPLIADA.access();
        takeLines();
        bool blank = true;
        for (const std::string& l : lines_) blank = blank && rt::clip(l).empty();
        // A line without a record gets one, unless nothing was typed.
        const data::Level done = found_ ? fm.Update() : blank ? data::Level::Benign : fm.Insert();
        if (done != data::Level::Benign) {
            SetResponse(ui::RequestCancelled);
            return level::Benign;
        }
        SaveHistory();
        SetResponse(ui::RequestCompleted);
        return level::Benign;
    }

private:
    static inline bool found_ = false;
    int cancel_ = 0;
};

}  // namespace

void editLineDescription(const char* procedure) {
    AMPLIADA.relate().Open();
    PARAMEML.access().Open();
    PAR.CONTROL = 1;  // the company's widths as stored now
    PARAMEML.access().TryFetch(PAR.KEYPAR01);
    {
        WhileKeying w(procedure);
        w.Run();
    }
    PARAMEML.access().Close();
    AMPLIADA.relate().Close();
}

void showLineDescription(const char* procedure, bool changeable, bool keepsPosition) {
    AMPLIADA.relate().Open();
    OfStoredLine::read();
    {
        OfStoredLine w(procedure, changeable);
        if (!keepsPosition) w.window.props().keepsPosition = false;
        w.Run();
    }
    AMPLIADA.relate().Close();
}

}  // namespace clinora::core
