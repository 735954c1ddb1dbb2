#pragma once
// The layers of src/, lowest first: a folder may include and call its own layer and the layers
// below it (inside editing, its own room and the rooms below it, editing_rooms.h).

#include <map>
#include <optional>
#include <string>

#include "editing_rooms.h"

namespace layers {

enum class e_Layer {
    Platform,
    Core,
    Graphics,
    Registry,
    Subsystem,
    Model,
    Editing,
    Gui,
    GridCtrl,
    Dialogs,
    App,
    Program
};

inline const char* LayerName(e_Layer layer) {
    static const char* const names[] = {"platform",  "core",    "graphics", "registry",
                                        "subsystem", "model",   "editing",  "gui",
                                        "gridctrl",  "dialogs", "app",      "program"};
    return names[static_cast<int>(layer)];
}

// The layer of a folder below src/ ("" for src/ itself); nothing for a folder not in the order.
inline std::optional<e_Layer> LayerOf(const std::string& folder) {
    if (folder.empty()) return e_Layer::Program;
    if (folder == "ui" || folder.ends_with("/ui") || folder.find("/ui/") != std::string::npos)
        return e_Layer::Gui;
    const std::string top = folder.substr(0, folder.find('/'));
    if (folder == "platform/qt" || folder.starts_with("platform/qt/")) return e_Layer::Gui;
    static const std::map<std::string, e_Layer> tops = {
        {"platform", e_Layer::Platform}, {"core", e_Layer::Core},
        {"graphics", e_Layer::Graphics}, {"registry", e_Layer::Registry},
        {"profile", e_Layer::Subsystem}, {"porepressure", e_Layer::Subsystem},
        {"loads", e_Layer::Subsystem},   {"analysis", e_Layer::Subsystem},
        {"model", e_Layer::Model},       {"editing", e_Layer::Editing},
        {"gridctrl", e_Layer::GridCtrl}, {"dialogs", e_Layer::Dialogs},
        {"resources", e_Layer::Gui},     {"app", e_Layer::App},
    };
    auto it = tops.find(top);
    if (it == tops.end()) return std::nullopt;
    return it->second;
}

}  // namespace layers
