/*
 * Runs the settings screen: clicks and slides go into the settings at once through Change, and
 * Save writes them to the file later. Both handlers act only while the layer is enabled, and
 * Refresh redraws the captions from the current settings and bindings. A click on a binding row
 * starts a wait; Update then polls for the key or button and hands it to BindKey or BindButton,
 * which trade with the previous owner. The waiting fields and releaseKeysNextFrame_ carry that
 * wait between frames, and unsaved_ links Change to Save.
 */
#include "services/SettingsPanelHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/SoundController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTag = "settings";
constexpr const char* kCancelKey = "escape"; // cancels the wait for a key or button
constexpr double kMinScale = 0.75;
constexpr double kMaxScale = 2.0;

// Control name and settings key. Refresh walks this table by index beside its own arrays of
// sliders and read-outs, so the orders must match.
const char* const kVolumeSliders[][2] = {
    {"MasterVolume", "audio.master_volume"},
    {"MusicVolume", "audio.music_volume"},
    {"EffectsVolume", "audio.effects_volume"},
};
// Same rule: the order must match the captions and titles in Refresh.
const char* const kSwitches[][2] = {
    {"Fullscreen", "video.fullscreen"},
    {"Vsync", "video.vsync"},
    {"Captions", "interface.captions"},
};

std::string PerCent(double fraction) {
    // Rounded, not cut off: 0.29 * 100 comes out just below 29 in floating point and would
    // otherwise read "28 %".
    return std::to_string(static_cast<int>(std::lround(fraction * 100))) + " %";
}

// A controller button as the screen names it: "dpad_up" is "dpad up".
std::string ButtonTitle(std::string button) {
    std::replace(button.begin(), button.end(), '_', ' ');
    return button;
}

// The first button that does `action` (in the controller's order), or empty.
std::string FirstButtonOf(const std::string& action) {
    for (const cr::KeyBindings::ButtonBinding& binding : cr::KeyBindings::Buttons()) {
        if (binding.action == action) {
            return binding.button;
        }
    }
    return {};
}

// The ordinary button click, as every panel button sounds it.
void Click() {
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->OnButtonClick();
    }
}

void Show(cr::Text* text, const std::string& words) {
    if (text) {
        text->SetText(words);
    }
}

} // namespace

std::string SettingsPanelHandler::ActionTitle(const std::string& action) {
    if (action == "ok") {
        return "OK";
    }
    std::string title = action;
    std::replace(title.begin(), title.end(), '_', ' ');
    if (!title.empty()) {
        // ASCII arithmetic that expects a lower-case a to z: 'h' is 104, less 97 plus 65 gives 72,
        // 'H'.
        title[0] = static_cast<char>(title[0] - 'a' + 'A');
    }
    return title;
}

bool SettingsPanelHandler::isOpen() const {
    const cr::Canvas* layer = _Layer.Get();
    return layer && layer->enabled();
}

void SettingsPanelHandler::Open() {
    cr::Canvas* layer = _Layer.Get();
    if (!layer || layer->enabled()) {
        return;
    }
    Click();
    // Captions and message are set before the layer is enabled, so it does not appear with the
    // last visit's text.
    Refresh();
    SetMessage("");
    layer->SetEnabled(true);
    cr::Trace::Emit("panel", {{"name", layer->gameObject().name()}, {"shown", true}});
}

void SettingsPanelHandler::Close() {
    // These two steps come before the layer check, so pending changes are saved even when the
    // layer is already hidden or gone.
    StopWaiting();
    Save();
    cr::Canvas* layer = _Layer.Get();
    if (!layer || !layer->enabled()) {
        return;
    }
    layer->SetEnabled(false);
    cr::Trace::Emit("panel", {{"name", layer->gameObject().name()}, {"shown", false}});
}

void SettingsPanelHandler::OnDisable() {
    StopWaiting();
    cr::KeyBindings::CatchKeys(false); // no Update comes to let go of the keys
    // StopWaiting has just set this flag; the keys were released directly above, so nothing is
    // left for a later frame.
    releaseKeysNextFrame_ = false;
    Save();
}

void SettingsPanelHandler::Refresh() {
    const cr::Settings& settings = cr::Settings::Current();
    const cr::Ref<cr::Slider>* sliders[] = {&_MasterVolume, &_MusicVolume, &_EffectsVolume};
    const cr::Ref<cr::Text>* values[] = {&_MasterValue, &_MusicValue, &_EffectsValue};
    for (std::size_t i = 0; i < 3; ++i) {
        const double volume = settings.GetDouble(kVolumeSliders[i][1], 1.0);
        if (cr::Slider* slider = sliders[i]->Get()) {
            // Set without notifying, so that redrawing is not reported as a slide by the player
            // and sent back through OnSlide.
            slider->SetValueWithoutNotify(static_cast<float>(volume));
        }
        Show(values[i]->Get(), PerCent(volume));
    }
    Show(_ScaleValue.Get(), PerCent(settings.GetDouble("interface.scale", 1.0)));
    const cr::Ref<cr::Text>* switches[] = {&_Fullscreen, &_Vsync, &_Captions};
    const char* const titles[] = {"Fullscreen", "Vsync", "Captions"};
    for (std::size_t i = 0; i < 3; ++i) {
        Show(switches[i]->Get(),
             std::string(titles[i]) + ": " + (settings.GetBool(kSwitches[i][1], false) ? "On" : "Off"));
    }
    for (const Row& row : _Rows) {
        const bool keyWait = waiting_ == Waiting::Key && waitingAction_ == row.action;
        const bool padWait = waiting_ == Waiting::Button && waitingAction_ == row.action;
        const std::string button = FirstButtonOf(row.action);
        Show(row.key.Get(), keyWait ? "…" : cr::KeyBindings::KeyFor(row.action));
        Show(row.pad.Get(), padWait ? "…" : button.empty() ? "none" : ButtonTitle(button));
    }
}

void SettingsPanelHandler::Change(const std::string& key, const cr::Settings::Value& value) {
    // Set answers with an empty text when it accepts the value; only then is the change traced and
    // marked for saving.
    std::string problem = cr::Settings::Current().Set(key, value);
    if (!problem.empty()) {
        // The screen offers only values the defaults allow: a refusal is the game's own fault.
        cr::Log::Error(kTag, "cannot change " + problem);
        SetMessage("Cannot change that setting: " + problem);
        return;
    }
    cr::Trace::Emit("setting", {{"key", key}, {"value", cr::Settings::Format(value)}});
    unsaved_ = true;
}

void SettingsPanelHandler::SetMessage(const std::string& text) {
    Show(_Message.Get(), text);
}

void SettingsPanelHandler::Save() {
    if (!unsaved_) {
        return;
    }
    unsaved_ = false; // a failed save is tried again with the next change, not every frame
    std::string error;
    if (!cr::Settings::Current().Save(error)) {
        cr::Log::Warning(kTag, error);
        SetMessage("The settings could not be saved: " + error);
        return;
    }
    cr::Log::Info(kTag, "saved to " + cr::Settings::Current().userFile());
}

void SettingsPanelHandler::OnClick(const std::string& name) {
    if (!isOpen()) {
        return;
    }
    Click();
    // Any click ends a wait in progress, so choosing a second row replaces the first wait instead
    // of adding to it.
    StopWaiting();
    if (name == "Back") {
        Close();
        return;
    }
    const cr::Settings& settings = cr::Settings::Current();
    if (name == "ScaleDown" || name == "ScaleUp") {
        const double step = name == "ScaleUp" ? kScaleStep : -kScaleStep;
        // From 1.0 a step up gives 1.25; at 2.0 it would give 2.25 and is held at 2.0, and at 0.75
        // a step down stays at 0.75.
        const double scale = std::clamp(settings.GetDouble("interface.scale", 1.0) + step, kMinScale, kMaxScale);
        Change("interface.scale", scale);
    }
    for (const auto& entry : kSwitches) {
        if (name == entry[0]) {
            Change(entry[1], !settings.GetBool(entry[1], false));
        }
    }
    for (const Row& row : _Rows) {
        if (name == "Key_" + row.action) {
            Wait(Waiting::Key, row.action);
        } else if (name == "Pad_" + row.action) {
            Wait(Waiting::Button, row.action);
        }
    }
    Refresh();
}

void SettingsPanelHandler::OnSlide(const std::string& name, float value) {
    if (!isOpen()) {
        return;
    }
    for (const auto& entry : kVolumeSliders) {
        if (name == entry[0]) {
            Change(entry[1], std::clamp(static_cast<double>(value), 0.0, 1.0));
        }
    }
    Refresh();
}

void SettingsPanelHandler::Wait(Waiting what, const std::string& action) {
    waiting_ = what;
    waitingAction_ = action;
    cr::KeyBindings::ListenForButton(what == Waiting::Button);
    // Keys are caught during a button wait too, because Escape must be able to cancel it.
    cr::KeyBindings::CatchKeys(true);
    // OnClick called StopWaiting just before, which set this flag; left set, the next Update would
    // release the keys in the middle of the new wait.
    releaseKeysNextFrame_ = false;
    SetMessage(what == Waiting::Key ? "Press a key for " + ActionTitle(action) + "… (Escape cancels)"
                                    : "Press a controller button for " + ActionTitle(action) + "… (Escape cancels)");
}

void SettingsPanelHandler::StopWaiting() {
    if (waiting_ == Waiting::Button) {
        cr::KeyBindings::ListenForButton(false);
    }
    waiting_ = Waiting::Nothing;
    waitingAction_.clear();
    // The release is left to the next Update, so the key press that ended the wait does not also
    // act as a game key in the same frame.
    releaseKeysNextFrame_ = true;
}

void SettingsPanelHandler::Update() {
    // Comes before the open check: Close hides the layer right after asking for the release, which
    // must still happen.
    if (releaseKeysNextFrame_) {
        cr::KeyBindings::CatchKeys(false);
        releaseKeysNextFrame_ = false;
    }
    if (!isOpen()) {
        return;
    }
    if (waiting_ != Waiting::Nothing) {
        for (const std::string& key : cr::Input::keysDown()) {
            if (key == kCancelKey) {
                StopWaiting();
                SetMessage("Nothing changed");
            } else if (waiting_ == Waiting::Key) {
                BindKey(key);
            }
            // Several keys can go down in one frame. The first one that ends the wait wins; going
            // on would bind the next key to an action name already cleared.
            if (waiting_ == Waiting::Nothing) {
                break;
            }
        }
        // Checked again because Escape may have ended the wait in the loop above.
        if (waiting_ == Waiting::Button) {
            if (std::optional<std::string> button = cr::KeyBindings::TakeHeardButton()) {
                BindButton(*button);
            }
        }
        Refresh();
        return; // the back key only cancelled the wait
    }
    if (cr::Input::backKeyPresses() > 0) {
        Close();
        return;
    }
    if (unsaved_ && cr::Input::touchCount() == 0) {
        Save();
    }
}

void SettingsPanelHandler::BindKey(const std::string& key) {
    // Copied first, since StopWaiting clears waitingAction_.
    const std::string action = waitingAction_;
    StopWaiting();
    const std::string old = cr::KeyBindings::KeyFor(action);
    if (key == old) {
        SetMessage(ActionTitle(action) + " stays on " + key);
        return;
    }
    // The action that had the key gets this one's old key, so that no action loses its key.
    const std::string other = cr::KeyBindings::ActionOfKey(key);
    // With horn on "h" and another action on "j", pressing "j" for horn moves the other action to
    // "h", then horn to "j". A key nobody holds skips this step.
    if (!other.empty()) {
        cr::KeyBindings::SetKey(other, old);
        Change("keys." + other, old);
    }
    cr::KeyBindings::SetKey(action, key);
    Change("keys." + action, key);
    SetMessage(ActionTitle(action) + " is now " + key +
               (other.empty() ? "" : "; " + ActionTitle(other) + " moved to " + old));
}

void SettingsPanelHandler::BindButton(const std::string& button) {
    // Only a button that has a "controller." entry in the settings can be bound.
    if (!cr::Settings::Current().Get("controller." + button)) {
        SetMessage("The " + ButtonTitle(button) + " button cannot be bound; press another one");
        return; // still waiting
    }
    const std::string action = waitingAction_;
    StopWaiting();
    const std::string other = cr::KeyBindings::ActionOfButton(button);
    if (other == action) {
        SetMessage(ActionTitle(action) + " stays on " + ButtonTitle(button));
        return;
    }
    // The action that had the button gets this one's old button, when it had one.
    const std::string old = FirstButtonOf(action);
    // The old button is looked up before this call; afterwards the search could find the newly
    // bound button instead.
    cr::KeyBindings::SetButtonAction(button, action);
    Change("controller." + button, action);
    std::string moved;
    // Three cases need more work. When both sides had something, they trade. When the pressed
    // button was free, the old one is emptied, or the action would stay on both. When this action
    // had no button, there is none to give in exchange.
    if (!other.empty() && !old.empty()) {
        cr::KeyBindings::SetButtonAction(old, other);
        Change("controller." + old, other);
        moved = "; " + ActionTitle(other) + " moved to " + ButtonTitle(old);
    } else if (!old.empty()) {
        cr::KeyBindings::SetButtonAction(old, "");
        Change("controller." + old, std::string());
        moved = "; " + ButtonTitle(old) + " does nothing now";
    } else if (!other.empty()) {
        moved = "; " + ActionTitle(other) + " has no button now";
    }
    SetMessage(ActionTitle(action) + " is now on " + ButtonTitle(button) + moved);
}
