#pragma once

namespace cr {

// The main menu scene "MenuScene" (build index kBuildIndex), built in two steps so that a
// background load spreads over frames:
//
// 1. The interface, each page on its own layer at the panels' sort order (so the keyboard and
//    controller focus works them, KeyboardControls) and hidden until the menu shows it:
//    - "MenuPage": the title, "Play", "Settings", and the row "SignIn", "Leaderboard",
//      "Achievement", "share_btn", "MoreGames";
//    - "SettingsPage": the dimming background "SettingsBG", the card with "Sounds", "Credits",
//      "MoreGames", "GameSettings" (the settings screen, SettingsPanelBuilder) and "Menu" (back),
//      and the credits card "CreditsText";
//    - "ExitPopUp": "Leave the game?" with "PlayOn" and "Exit";
//    - "Fade": the full-screen fade "FadeImage" over everything, which takes no presses;
//    with the managers: "MenuPageHandler", "SoundManager", "KeyboardControls".
// 2. The world: a desert under the gameplay scenes' sun, a closed loop of track ("MenuLoop")
//    dressed as in play with scenery round it, the train's place "MenuTrainPos" (MenuTrainSpawner),
//    the flight's end "MenuCameraPos", and the camera "MainCamera" (MenuPageCamera, with a
//    long-view SmoothFollowCs that follows the train once the flight has ended).
//
// Every "MoreGames" button calls the menu directly: the click router passes no such name on.
class MenuSceneBuilder {
public:
    static constexpr int kBuildIndex = 2;
    static constexpr const char* kSceneName = "MenuScene";

    static void Register();
};

} // namespace cr
