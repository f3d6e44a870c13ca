/*
 * Walks a downloaded promotion list one entry at a time and opens the promotion panel for the
 * flagged ones. Start fetches the list, OnListAnswer parses it into `list_`, and ProcessFrom
 * stores each entry's values until a flagged entry needs its picture. The picture's answer goes
 * through OnPicture to ShowEntry, which resumes ProcessFrom at the next index, so pictures load
 * one after another. `list_` must stay unchanged during the walk, as the pending callbacks carry
 * just an index into it.
 */
#include "services/XMLMenu.h"

#include "frontend/StartupPage.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Trace.h"
#include "platform/net/PictureDecoder.h"
#include "services/AdManager.h"
#include "services/PromoApp.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {
constexpr const char* kTag = "promo";
}

void XMLMenu::Start() {
    Fetch(_link, [](XMLMenu& menu, cr::HttpFetch::Response response) { menu.OnListAnswer(std::move(response)); });
}

void XMLMenu::Fetch(const std::string& url, std::function<void(XMLMenu&, cr::HttpFetch::Response)> then) {
    cr::HttpFetch* fetch = cr::HttpFetch::Current();
    if (!fetch) {
        // With no fetcher the callback runs at once, inside this call, with a response whose `ok`
        // is left as constructed and an error text.
        cr::HttpFetch::Response none;
        none.error = "no network in this run";
        then(*this, std::move(none));
        return;
    }
    cr::Ref<XMLMenu> self = SelfRefAs<XMLMenu>();
    fetch->Get(url, mLimits, [self, then = std::move(then)](cr::HttpFetch::Response response) {
        // The start-up scene may be gone (a script loaded another): its answer is dropped.
        if (XMLMenu* menu = self.Get()) {
            then(*menu, std::move(response));
        }
    });
}

void XMLMenu::OnListAnswer(cr::HttpFetch::Response response) {
    if (!response.ok) {
        cr::Log::Warning(kTag, "error");
        cr::Trace::Emit("promotion", {{"outcome", "failed"}, {"reason", "list: " + response.error}});
        Callnextscene();
        return;
    }
    list_ = cr::XmlChildTexts::Select(response.body, kEntriesQuery);
    if (!list_.ok) {
        Fail("promotion list " + _link + ": " + list_.error, list_.error);
        return;
    }
    if (list_.entries.empty()) {
        Fail("promotion list " + _link + ": no app entry under apps", "no entries");
        return;
    }
    ProcessFrom(0);
}

void XMLMenu::ProcessFrom(std::size_t index) {
    for (; index < list_.entries.size(); ++index) {
        const cr::XmlChildTexts::Entry& entry = list_.entries[index];
        // This check guards the fixed positions 0 to 5 read below; an entry with 5 child nodes is
        // reported and passed over.
        if (entry.size() < kEntryChildren) {
            Fail("promotion list " + _link + ": entry " + std::to_string(index + 1) + " has " +
                     std::to_string(entry.size()) + " child nodes, " + std::to_string(kEntryChildren) + " needed",
                 "short entry");
            continue;
        }
        // The values are stored before the show flag is tested, so an entry that is not shown
        // still sets them.
        AdManager::Adsinpagesnum = entry[5];
        AdManager::Ratelvlnum = ParseWholeNumber(entry[3]);
        AdManager::Ratetext = entry[4];
        cr::Trace::Emit(
            "promotion",
            {{"outcome", "entry"}, {"index", static_cast<std::int64_t>(index + 1)}, {"shown", entry[2] == "1"}});
        if (entry[2] != "1") {
            Callnextscene();
            // The walk goes on after the scene change is requested, so later entries still store
            // their values.
            continue;
        }
        Fetch(entry[1],
              [index](XMLMenu& menu, cr::HttpFetch::Response response) { menu.OnPicture(index, std::move(response)); });
        return; // the next entry waits for this one's picture
    }
    cr::Log::Info(kTag, "Loading Menu Ad");
}

void XMLMenu::OnPicture(std::size_t index, cr::HttpFetch::Response response) {
    cr::SpriteRef picture;
    std::string failure = response.ok ? std::string() : response.error;
    if (response.ok) {
        cr::PictureDecoder decoded = cr::PictureDecoder::Decode(response.body, mi_MaxPicturePixels);
        if (decoded.ok) {
            auto sprite = std::make_shared<cr::Sprite>();
            sprite->name = "promo " + list_.entries[index][1];
            sprite->width = decoded.width;
            sprite->height = decoded.height;
            sprite->rgba = std::move(decoded.rgba);
            picture = std::move(sprite);
        } else {
            failure = decoded.error;
        }
    }
    // There is no return in this branch: after requesting the next scene it still calls ShowEntry,
    // with an empty picture.
    if (!failure.empty()) {
        // The entry is shown without its picture; the address says which one failed.
        const std::string reason =
            "picture of entry " + std::to_string(index + 1) + " (" + list_.entries[index][1] + "): " + failure;
        cr::Log::Warning(kTag, "error");
        cr::Log::Info(kTag, reason);
        cr::Trace::Emit("promotion", {{"outcome", "failed"}, {"reason", reason}});
        Callnextscene();
    }
    ShowEntry(index, std::move(picture));
}

void XMLMenu::ShowEntry(std::size_t index, cr::SpriteRef picture) {
    // The delayed call captures a copy of the Ref instead of `this`, and looks the button up again
    // when it fires, as the button may be gone after the delay.
    cr::Ref<cr::GameObject> close = _closemenuadbutton;
    Invoke(
        [close] {
            if (cr::GameObject* button = close.Get()) {
                button->SetActive(true);
            }
        },
        kCloseButtonDelay);
    if (cr::GameObject* panel = _menuadd.Get()) {
        panel->SetActive(true);
    }
    if (_promoButton && _parent) {
        _promoButton(*_parent).Setup(std::move(picture), list_.entries[index][0]);
    }
    ProcessFrom(index + 1);
}

void XMLMenu::closemenuad() {
    if (cr::GameObject* panel = _menuadd.Get()) {
        panel->SetActive(false);
    }
    Callnextscene();
}

void XMLMenu::Callnextscene() {
    cr::SceneManager::LoadScene(StartupPage::kNextBuildIndex);
}

void XMLMenu::Fail(const std::string& logLine, const std::string& reason) {
    cr::Log::Warning(kTag, logLine);
    cr::Trace::Emit("promotion", {{"outcome", "failed"}, {"reason", reason}});
    Callnextscene();
}

std::int32_t XMLMenu::ParseWholeNumber(const std::string& text) {
    const char* begin = text.c_str();
    // The cast matters because isspace is undefined for negative char values, which bytes above
    // 127 can be.
    while (std::isspace(static_cast<unsigned char>(*begin))) {
        ++begin;
    }
    if (!*begin) {
        return 0;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old error would otherwise make a
    // good number read as 0.
    errno = 0;
    long value = std::strtol(begin, &end, 10);
    while (std::isspace(static_cast<unsigned char>(*end))) {
        ++end;
    }
    // The whole text must be the number: " 12 " gives 12, while "12a" and "abc" give 0. Where long
    // has 64 bits, 4000000000 parses without an error and the range test rejects it; where it has
    // 32, errno does.
    if (errno || *end || end == begin || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}
