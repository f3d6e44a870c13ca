/*
 * Builds the address of the game's store page and hands it to the host through the external-call
 * bridge. OpenAppPage joins the steps: AppPage makes the store link from the settings,
 * ForThisPlatform may rewrite it, and the result goes out as the request's data.
 */
#include "services/StoreLink.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "services/ExternalInterfaceHandler.h"

#include <string_view>

namespace {

constexpr const char* kPackageIdSetting = "services.store_package_id";
constexpr const char* kDefaultPackageId = "com.cabride.game";
constexpr const char* kWebPageSetting = "rating.store_web_page";

} // namespace

std::string StoreLink::AppPage() {
    return kLinkPrefix + cr::Settings::Current().GetString(kPackageIdSetting, kDefaultPackageId);
}

std::string StoreLink::ForThisPlatform(const std::string& link) {
    const std::string_view prefix = kLinkPrefix;
    const std::string webPage = cr::Settings::Current().GetString(kWebPageSetting, "");
    // A link shorter than the prefix is simply unequal here, so the substr below runs on links
    // that hold the whole prefix.
    if (webPage.empty() || link.compare(0, prefix.size(), prefix) != 0) {
        return link;
    }
    return webPage + link.substr(prefix.size());
}

void StoreLink::OpenAppPage() {
    const std::string address = ForThisPlatform(AppPage());
    cr::Log::Info("rating", "store page asked for: " + address);
    ExternalInterfaceHandler::OnExternalCallFromGame(eBUTTON_CALL_STATE::Rateit, address, {}, eACHIEVEMENTS_STATE::None,
                                                     eADS_STATE::None);
}
