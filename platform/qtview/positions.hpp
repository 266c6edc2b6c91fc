#pragma once
// Window positions kept in the program's settings file, one section per
// procedure (the settings object's window keys).
#include "platform/rt/settings.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::qtview {

class SettingsPositionStore final : public ui::PositionStore {
public:
    explicit SettingsPositionStore(rt::Settings& settings) : settings_(settings) {}
    bool load(const std::string& procedure, ui::Rect& rect) override;
    void save(const std::string& procedure, const ui::Rect& rect) override;

private:
    rt::Settings& settings_;
};

}  // namespace clinora::qtview
