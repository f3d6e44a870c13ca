#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/net/HttpFetch.h"
#include "platform/net/XmlChildTexts.h"
#include "platform/ui/Sprite.h"

#include <cstdint>

#include <cstddef>
#include <functional>
#include <string>

class PromoApp;

// The start-up scene's promotion list: downloads the list, stores its three remote values in
// AdManager, shows a picture button for each application flagged "1" on the promotion panel, and
// moves on to the next scene when the panel is closed — or at once when there is nothing to
// show or anything fails (a network or HTTP error, a time-out, a body over the byte cap, a
// document that is not well-formed, an entry short of six child nodes, a list without entries,
// a picture over the pixel cap). Each failure writes one log line and a `promotion` trace event.
//
// The list ("//apps/app" anywhere in the document), each entry's child nodes by position:
// 1 link, 2 picture address, 3 show flag (exactly "1" shows it), 4 rating level (a whole number,
// else 0), 5 rating text, 6 advert switch. Positions 4 to 6 are stored from every entry, so the
// last entry's values remain.
class XMLMenu : public cr::Component {
public:
    // Makes one promotion button under `parent`; what the scene's button template is.
    using ButtonMaker = std::function<PromoApp&(cr::GameObject& parent)>;

    static constexpr const char* kEntriesQuery = "//apps/app";
    static constexpr std::size_t kEntryChildren = 6;
    static constexpr double kCloseButtonDelay = 4; // seconds after a shown entry

    // Address of the list ("Apps.xml" on a web server).
    std::string _link;
    cr::Ref<cr::GameObject> _menuadd;           // the promotion panel
    ButtonMaker _promoButton;                   // the promotion button's template
    cr::Ref<cr::GameObject> _parent;            // the container the buttons go under
    cr::Ref<cr::GameObject> _closemenuadbutton; // the panel's close button, shown after 4 s
    // Bounds of every download (the list and each picture) and the largest picture decoded.
    cr::HttpFetch::Limits mLimits;
    std::size_t mi_MaxPicturePixels = 1024 * 1024;

    // Sends the request for the list (no network in this run: fails as a network error would).
    void Start() override;
    // The close button: hides the panel and moves on.
    void closemenuad();

    // The whole number of a rating level's text; 0 when it is not one (or out of range).
    static std::int32_t ParseWholeNumber(const std::string& text);

private:
    void OnListAnswer(cr::HttpFetch::Response response);
    // Handles entries from `index` on until one waits for its picture, or the list ends.
    void ProcessFrom(std::size_t index);
    void OnPicture(std::size_t index, cr::HttpFetch::Response response);
    // Steps 6 to 8 of a shown entry, then the next entry.
    void ShowEntry(std::size_t index, cr::SpriteRef picture);
    // Loads the scene after the start-up scene.
    void Callnextscene();
    // One log line and a `promotion` trace event for a path that goes straight on.
    void Fail(const std::string& logLine, const std::string& reason);
    // Sends a GET whose answer reaches `then` if this component is still alive.
    void Fetch(const std::string& url, std::function<void(XMLMenu&, cr::HttpFetch::Response)> then);

    cr::XmlChildTexts list_;
};
