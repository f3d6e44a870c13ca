#pragma once
#include <string>

// The game's page in the application store, which the rating offers open.
//
// The link is "market://details?id=" followed by the package identifier of the settings
// ("services.store_package_id"). A desktop has no store application to take that link, so it is
// handed to the host as the store's web page instead: "rating.store_web_page" followed by the
// identifier. An empty "rating.store_web_page" hands the store link on as it is.
class StoreLink {
public:
    static constexpr const char* kLinkPrefix = "market://details?id=";

    // "market://details?id=" + the package identifier.
    static std::string AppPage();
    // `link` as this platform opens it: a store link becomes the store's web page for the same
    // identifier (when "rating.store_web_page" is set); any other link stays as it is.
    static std::string ForThisPlatform(const std::string& link);
    // Asks the host platform to open the game's store page: the bridge request `Rateit` with the
    // address of ForThisPlatform(AppPage()) as its data, no answer expected.
    static void OpenAppPage();
};
