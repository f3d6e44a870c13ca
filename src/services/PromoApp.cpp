#include "services/PromoApp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/host/UrlOpener.h"
#include "platform/ui/Button.h"
#include "services/StoreLink.h"

#include <algorithm>
#include <cctype>
#include <string>

void PromoApp::Setup(cr::SpriteRef sprite, std::string url) {
    _url = std::move(url);
    if (cr::Image* image = _image.Get()) {
        image->SetSprite(std::move(sprite));
    }
    if (cr::Button* button = gameObject().GetComponent<cr::Button>()) {
        cr::Ref<PromoApp> self = SelfRefAs<PromoApp>();
        button->onClick.AddListener([self] {
            if (PromoApp* app = self.Get()) {
                app->OnClick();
            }
        });
    }
}

namespace {

// The link comes from a downloaded list: only web pages and the application store are opened,
// never a file, a script or another program's address.
bool IsOpenable(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "market://"}) {
        const std::size_t length = std::char_traits<char>::length(scheme);
        if (url.size() > length && std::equal(scheme, scheme + length, url.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            return true;
        }
    }
    return false;
}

} // namespace

void PromoApp::OnClick() {
    if (!IsOpenable(_url)) {
        cr::Log::Warning("promo", "not opening \"" + _url + "\": only http, https and market addresses are opened");
        return;
    }
    // The store link becomes the store's web page on a desktop, where one is set.
    const std::string address = StoreLink::ForThisPlatform(_url);
    std::string error;
    const bool opened = cr::UrlOpener::Open(address, error);
    cr::Log::Info("promo", opened ? "opened " + address : "not opened: " + address + ": " + error);
    cr::Trace::Emit("open-url", {{"url", address}, {"opened", opened}});
}
