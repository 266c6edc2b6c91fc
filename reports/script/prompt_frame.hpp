#pragma once
// The frame of printmod's small prompts and date windows: a title line, the
// entries a member declares, "&Aceptar" and a hidden cancel button, the focus
// highlight. RangePrompt adds the two dates of GLO:FECHADESDE..GLO:FECHAHASTA
// with the refusal of a from-date after the to-date.
#include "core/dictionary/globals.hpp"
#include "platform/rt/message.hpp"
#include "platform/ui/focus_highlight.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::reports {

inline constexpr const char* kAcceptIcon = "C:\\Halvane\\Imagenes\\aceptar.ico";

class Prompt : public ui::WindowManager {
public:
    Prompt(const char* procedure, const char* title) : WindowManager(procedure) {
        window.props().title = title;
        window.string("?Title").text(title);
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        focus_.Init(ui::FocusHighlight::Standard());
        Opened();
        Reset();
        return rc;
    }
    int TakeEvent() override {
        focus_.TakeEvent(Event(), Field());
        return WindowManager::TakeEvent();
    }
    int TakeCompleted() override {
        Update();
        int rc = WindowManager::TakeCompleted();
        if (Response == ui::RequestCompleted) Accepted();
        return rc;
    }

protected:
    // Declared after the entries, so they follow them.
    void Buttons() {
        OkControl = window.button("?OK", "&Aceptar").image(kAcceptIcon).isDefault();
        CancelControl = window.button("?Cancel", "Cancelar").hidden();
    }
    virtual void Opened() {}
    virtual void Accepted() {}

private:
    ui::FocusHighlight focus_{window};
};

class RangePrompt : public Prompt {
public:
    RangePrompt(const char* procedure, const char* title, const char* fromPrompt, const char* toPrompt)
        : Prompt(procedure, title) {
        core::GLO.FECHADESDE = core::GLO.FECHAHASTA = 0;
        window.prompt("?Prompt:Desde", fromPrompt);
        from_ = window.entry("?GLO:FECHADESDE", "@d06b").use(core::GLO.FECHADESDE);
        window.prompt("?Prompt:Hasta", toPrompt);
        to_ = window.entry("?GLO:FECHAHASTA", "@d06b").use(core::GLO.FECHAHASTA);
    }

    int TakeAccepted() override {
        if (Field() == to_ && refuseRange()) return ui::level::Notify;
        return Prompt::TakeAccepted();
    }
    int TakeSelected() override {
        if (Field() == OkControl && refuseRange()) return ui::level::Notify;
        return Prompt::TakeSelected();
    }
    int TakeCompleted() override {
        Update();
        if (refuseRange()) return ui::level::Notify;
        return Prompt::TakeCompleted();
    }

protected:
    // The open processing period, the focus on the from-date.
    void Opened() override {
        core::GLO.FECHADESDE = core::GLO.FECPRODES;
        core::GLO.FECHAHASTA = core::GLO.FECPROHAS;
        Select(from_);
    }
    bool refuseRange() {
        if (core::GLO.FECHAHASTA >= core::GLO.FECHADESDE) return false;
        rt::message("La fecha desde no puede ser mayor a la fecha hasta.", "Mensaje de Advertencia",
                    rt::Icon::Information);
        Select(from_);
        return true;
    }
    int from_ = 0, to_ = 0;
};

}  // namespace clinora::reports
