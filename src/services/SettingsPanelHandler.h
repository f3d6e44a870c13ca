#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Settings.h"

#include <string>
#include <vector>

namespace cr {
class Button;
class Canvas;
class Slider;
class Text;
} // namespace cr

// The settings screen: the player's volumes, the window, the interface and the key and
// controller bindings, each stored in the settings file and applied at once. It lives on its
// own interface layer, hidden until Open (the pause panel's "Settings" button); "Back" or the
// back key closes it, back to the screen under it.
//
// - The sliders "MasterVolume", "MusicVolume", "EffectsVolume" (0 … 1) set "audio.*_volume";
//   their read-outs show per cent.
// - "ScaleDown" and "ScaleUp" step "interface.scale" by kScaleStep within 0.75 … 2.
// - "Fullscreen", "Vsync" and "Captions" switch their setting; each says "On" or "Off".
// - Each action of the [keys] table has a row: its key button "Key_ACTION" and its controller
//   button "Pad_ACTION". Choosing one waits for the next key press ("Press a key for Horn…") or
//   controller button, then binds it; a key or button another action had is swapped with it, so
//   that every action keeps one (the message line says what moved). Escape cancels the wait.
// - The message line "SettingsMessage" says what happened, and that the settings could not be
//   saved when the file cannot be written (also logged).
//
// Changes are written to the player's settings file once no finger holds a control (a slider
// being dragged is written when it is let go) and when the screen closes.
class SettingsPanelHandler : public cr::Component {
public:
    static constexpr double kScaleStep = 0.25;

    // What the builder hands over: the layer, the read-outs and the binding rows.
    cr::Ref<cr::Canvas> _Layer;
    cr::Ref<cr::Slider> _MasterVolume;
    cr::Ref<cr::Slider> _MusicVolume;
    cr::Ref<cr::Slider> _EffectsVolume;
    cr::Ref<cr::Text> _MasterValue;
    cr::Ref<cr::Text> _MusicValue;
    cr::Ref<cr::Text> _EffectsValue;
    cr::Ref<cr::Text> _ScaleValue;
    cr::Ref<cr::Text> _Fullscreen; // the captions of the switches
    cr::Ref<cr::Text> _Vsync;
    cr::Ref<cr::Text> _Captions;
    cr::Ref<cr::Text> _Message;
    struct Row {
        std::string action;
        cr::Ref<cr::Text> key; // the caption of "Key_ACTION"
        cr::Ref<cr::Text> pad; // the caption of "Pad_ACTION"
    };
    std::vector<Row> _Rows;

    // The player's name of an action ("horn" is "Horn").
    static std::string ActionTitle(const std::string& action);

    bool isOpen() const;
    // Shows the layer with the settings as they are now.
    void Open();
    // Saves what changed and hides the layer.
    void Close();

    // A button of the layer was clicked / a slider moved.
    void OnClick(const std::string& name);
    void OnSlide(const std::string& name, float value);

    void Update() override;
    void OnDisable() override;

private:
    enum class Waiting { Nothing, Key, Button };

    void Refresh();
    void Change(const std::string& key, const cr::Settings::Value& value);
    void SetMessage(const std::string& text);
    void Save();
    void Wait(Waiting what, const std::string& action);
    void StopWaiting();
    void BindKey(const std::string& key);
    void BindButton(const std::string& button);

    Waiting waiting_ = Waiting::Nothing;
    std::string waitingAction_;
    bool unsaved_ = false;
    bool releaseKeysNextFrame_ = false; // the wait ended: the keys drive again from the next frame
};
