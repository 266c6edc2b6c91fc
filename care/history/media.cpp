// The audio notes, images and videos of a patient: one record file told
// apart by kind, the media themselves outside it.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "care/history/common.hpp"
#include "care/history/history.hpp"
#include "care/history/history_form.hpp"
#include "care/history/media.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/serhaudio.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/message.hpp"

namespace clinora::care {

using namespace core;
using namespace history;

namespace history {

// Edits the audio, image and video records of a patient with one form, and starts the outside
// programs that record sound or take a photo. The entry procedures differ only in the `Kind` they
// pass, which decides the buttons built and the number stored. A new record gets its patient, date
// and hour in `PrimeFields`, and the file name is then built from those values. The record holds
// only the path in `RUTAAUDIO`, so the path must be set before the record is saved.
std::string mediaStamp(const std::string& code, std::int32_t date, std::int32_t time) {
    char stamp[32];
    // Zero padding keeps the names of one patient in time order: 9:05 becomes "_0905". With a
    // four-digit year the stamp takes 14 characters, well within the buffer.
    std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d_%02d%02d", rt::year(date), rt::month(date), rt::day(date),
                  rt::hours(time), rt::minutes(time));
    return std::string(rt::clip(code)) + stamp;
}

// The result ends in a slash, so callers append the file name directly.
std::string mediaFolder(const char* folder) { return std::string(rt::clip(GLO.RUTADATOS.str())) + "/" + folder + "/"; }

}  // namespace history

namespace {

using AF = SERHAUDIO_Record::F;

// These numbers are stored in `TIPODISPO` and used by the list filters, so changing one would hide
// the records already saved under it.
enum Kind { Audio = 1, Image = 2, Video = 3 };

class MediaForm : public HistoryForm {
public:
    const Kind kind;
    // Controls that a kind does not build stay 0, and the tests below rely on that.
    int picture = 0, take = 0, find = 0, edit = 0;

    MediaForm(const char* procedure, Kind k)
        : HistoryForm(procedure, SERHAUDIO.access(), nullptr, "Agregando", "Modificando"), kind(k) {
        ui::Window& w = window;
        w.props().title = k == Audio ? "Audio" : k == Image ? "Imagen" : "Video";
        AddDate(SERHU, AF::FECHAHISTORIA, "?SERHU:FECHAHISTORIA", "Seleccione dia");
        w.prompt("?Prompt:HORA", "Hora:");
        int hour = w.entry("?SERHU:HORA", "@t04").use(ui::bindField(SERHU, AF::HORA)).tip("Hora");
        BindField(hour, AF::HORA);
        w.prompt("?Prompt:COMENTARIO_A_V", "Comentario");
        int comment = w.text("?SERHU:COMENTARIO_A_V")
                          .use(ui::bindField(SERHU, AF::COMENTARIO_A_V))
                          .tip("Comentario Audio o Video");
        BindField(comment, AF::COMENTARIO_A_V);
        if (k == Image) {
            picture = w.image("?Imagen", "");
            take = w.button("?TomarImagen", "Tomar imagen");
            find = w.button("?BuscarImagen", "Buscar imagen");
            edit = w.button("?Editar", "Editar");
        } else if (k == Video) {
            find = w.button("?BuscarVideo", "Buscar video");
        }
        OkControl = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar");
    }

    // `pacienteHistoria()` must be set before the form opens; the media lists do so on an insert.
    // The hour matters beyond display, as it becomes part of the file name.
    void PrimeFields() override {
        SERHU.CODIGO = pacienteHistoria();
        SERHU.FECHAHISTORIA = rt::today();
        SERHU.HORA = rt::clock();
        SERHU.TIPODISPO = std::uint8_t(kind);
    }

    int Init() override {
        int rc = HistoryForm::Init();
        if (rc == ui::level::Benign) ShowPicture();
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f && f == take) {
            Update();
            TakePhoto();
            return ui::level::Notify;
        }
        if (f && f == find) {
            Update();
            const bool image = kind == Image;
            ui::FileRequest r;
            r.title = image ? "Seleccione la foto o imagen" : "Seleccione el video";
            r.folder = mediaFolder("ImagenesHistorias");
            r.mask = image ? "Todas las imagenes|*.*|Archivos BMP|*.bmp|Archivos GIF|*.gif|Archivos JPGE|*.jpg"
                           : "Todas las imagenes|*.*|Archivos AVI|*.avi";
            SERHU.RUTAAUDIO = ui::chooseFile(r);
            ShowPicture();
            Reset(true);
            return ui::level::Notify;
        }
        if (f && f == edit) {
            Update();
            if (!rt::clip(SERHU.RUTAAUDIO.get()).empty()) editImage(std::string(rt::clip(SERHU.RUTAAUDIO.get())));
            Reset(true);
            return ui::level::Notify;
        }
        return HistoryForm::TakeAccepted();
    }

    int TakeCompleted() override {
        // Only a new audio note gets a path here; a changed one keeps its file even if its date or
        // hour is edited.
        if (kind == Audio && Request == ui::InsertRecord) {
            // Brings in the date and hour as typed, since the name below is built from them.
            Update();
            // The folder must exist before the recorder writes there; if it already does, nothing
            // changes.
            std::filesystem::create_directories(mediaFolder("AudioHistorias"));
            SERHU.RUTAAUDIO = mediaFolder("AudioHistorias") +
                              mediaStamp(SERHU.CODIGO.get(), SERHU.FECHAHISTORIA.get(), SERHU.HORA.get()) + ".wav";
            Reset(true);
            int rc = HistoryForm::TakeCompleted();
            // Recording starts once the note is stored, into the file it names.
            if (Response == ui::RequestCompleted) startProgram(programPath("audiorec"), {"G", SERHU.RUTAAUDIO.get()});
            return rc;
        }
        return HistoryForm::TakeCompleted();
    }

private:
    void ShowPicture() {
        // Does nothing for audio and video, which have no image control.
        if (picture) window.control(picture).image = SERHU.RUTAAUDIO.get();
    }

    // The program gets name and folder as one argument, "name,folder", and reports through a text
    // file that is read as soon as `launch` returns. The record's path changes only after an
    // answer that counts as a photo.
    void TakePhoto() {
        if (rt::clip(SERHU.CODIGO.get()).empty()) {
            ui::Warn("Indique el código del cliente.");
            return;
        }
        const std::string folder = mediaFolder("ImagenesHistorias");
        std::filesystem::create_directories(folder);
        const std::string name = mediaStamp(PRO.CODIGO.get(), SERHU.FECHAHISTORIA.get(), SERHU.HORA.get());
        const std::string answerFile = std::string(rt::clip(GLO.RUTAPROG.str())) + "/NewFoto.txt";
        // An answer left from an earlier photo would otherwise be read as the result of this one.
        std::filesystem::remove(answerFile);
        rt::LaunchResult r = rt::launch({programPath("snapcam"), name + "," + folder});
        if (!r.started) {
            ui::Warn(r.error);
            return;
        }
        GLO.NOMBREARCHIVO = answerFile;
        std::ifstream in(answerFile);
        std::string line;
        // No answer, or "SinFoto": no photo was taken and the item keeps its file.
        if (!in || !std::getline(in, line) || rt::clip(line) == "SinFoto") return;
        // The path is built from the same folder and name the program was given, not from the text
        // of its answer.
        SERHU.RUTAAUDIO = folder + name + ".bmp";
        ShowPicture();
        Reset(true);
    }
};

void runMedia(const char* procedure, Kind kind) { runOver<MediaForm>(SERHAUDIO, {&PROCLIML}, procedure, kind); }

}  // namespace

void Historia_Audio_Frm() { runMedia("Historia_Audio_Frm", Audio); }
void Historia_Imagen_Frm() { runMedia("Historia_Imagen_Frm", Image); }
void Historia_Videos_Frm() { runMedia("Historia_Videos_Frm", Video); }

}  // namespace clinora::care
