#include "services/PromoApp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"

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

void PromoApp::OnClick() {
    cr::Log::Info("promo", "opening " + _url);
    cr::Trace::Emit("open-url", {{"url", _url}});
}
