#pragma once

namespace cr {

class GameObject;
class Scene;

// Builds the objects of the rewarded adverts, which live for the whole run once built:
//
// - "AdManager", the advertising controller. The first scene that builds one keeps it, with the
//   house advert's layer "HouseAdvert" (over every other layer, hidden until a showcase plays:
//   the card "HouseAdvertCard" with "AdvertTitle", "AdvertTrainName", "AdvertTrainDetails",
//   "AdvertTrainPrice", the livery band "AdvertLivery", the count-down "AdvertCountdown" and
//   "SkipAdvert"); a later scene's copy removes itself and nothing more is built.
// - The XP offer of a level: the layer "XpVideoOffer" with its WatchVideoXpHandler and the panel
//   "XpVideoPanel" (hidden: "XpVideoWatch" plays the video, "XpVideoClose" closes it), and on
//   the in-play layer `hud` the opener "XpVideoButton". The first level's offer serves all.
class AdvertsBuilder {
public:
    // Over every screen's layers, the settings screen and the tutorial prompt.
    static constexpr int kAdvertLayerOrder = 40;
    // Over the gameplay panels, under the advert.
    static constexpr int kOfferLayerOrder = 30;

    static void BuildManager(Scene& scene);
    static void BuildXpOffer(Scene& scene, GameObject& hud);
};

} // namespace cr
