#include "platform/net/HttpFetch.h"
#include "platform/net/PictureDecoder.h"
#include "platform/net/XmlChildTexts.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace cr {
namespace {

using Server = test::LocalHttpServer;

// Short bounds, so that every failing case ends well inside a second.
HttpFetch::Limits TestLimits() {
    HttpFetch::Limits limits;
    limits.connectTimeoutMs = 300;
    limits.totalTimeoutMs = 400;
    limits.maxBytes = 64 * 1024;
    limits.maxRedirects = 3;
    return limits;
}

// Delivers finished requests as a frame would, until `url` is answered (a safety net of 10 s
// keeps a broken client from hanging the suite).
HttpFetch::Response FetchOne(HttpFetch& fetch, const std::string& url, HttpFetch::Limits limits = TestLimits()) {
    std::optional<HttpFetch::Response> answer;
    fetch.Get(url, limits, [&answer](HttpFetch::Response response) { answer = std::move(response); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        fetch.DeliverFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(answer) << url << " never answered";
    return answer.value_or(HttpFetch::Response{});
}

// Every way a download can go wrong ends with an error that says which, and no body kept.
TEST(HttpFetchTest, EachDownloadEndsWithItsBodyOrWithTheReasonItFailed) {
    Server server;
    server.Serve("/list", {Server::Kind::Answer, 200, "<apps/>"});
    server.Serve("/gone", {Server::Kind::Answer, 404, "not here"});
    server.Serve("/silent", {Server::Kind::Silent, 0, ""});
    server.Serve("/endless", {Server::Kind::Endless, 0, ""});
    server.Serve("/lying", {Server::Kind::LyingSize, 0, "short"});
    server.Serve("/loop", {Server::Kind::Redirect, 0, "/loop"});
    server.Serve("/hop", {Server::Kind::Redirect, 0, "/list"});
    server.Serve("/to-file", {Server::Kind::Redirect, 0, "file:///etc/hostname"});

    struct Case {
        std::string url;
        bool ok;
        std::string error; // a part of the reason
    };
    const Case cases[] = {
        {server.Url("/list"), true, ""},
        {server.Url("/hop"), true, ""},
        {server.Url("/gone"), false, "HTTP 404"},
        {server.Url("/silent"), false, "time-out"},
        {server.Url("/endless"), false, "body over 65536 bytes"},
        {server.Url("/lying"), false, "body over 65536 bytes"},
        {server.Url("/loop"), false, "more than 3 redirects"},
        {server.Url("/to-file"), false, ""},
        {"file:///etc/hostname", false, ""},
        {"ftp://127.0.0.1/x", false, ""},
    };
    HttpFetch fetch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpFetch::Response response = FetchOne(fetch, c.url);
        EXPECT_EQ(response.ok, c.ok) << response.error;
        if (c.ok) {
            EXPECT_EQ(response.body, "<apps/>");
            EXPECT_EQ(response.status, 200);
        } else {
            EXPECT_TRUE(response.body.empty());
            EXPECT_NE(response.error.find(c.error), std::string::npos) << response.error;
            EXPECT_FALSE(response.error.empty());
        }
    }
    EXPECT_EQ(server.Hits("/loop"), 4); // the first request and three redirects, no more
    EXPECT_EQ(fetch.pending(), 0u);
}

// Answers reach their callers only when the main thread asks, never from the worker.
TEST(HttpFetchTest, AnswersWaitForTheFrameThatDeliversThem) {
    Server server;
    server.Serve("/list", {Server::Kind::Answer, 200, "ok"});
    HttpFetch fetch;
    bool answered = false;
    const std::thread::id main = std::this_thread::get_id();
    fetch.Get(server.Url("/list"), TestLimits(), [&](HttpFetch::Response response) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        EXPECT_TRUE(response.ok);
        answered = true;
    });
    while (server.Hits("/list") == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(answered);
    EXPECT_EQ(fetch.pending(), 1u);
    fetch.DeliverFinished();
    EXPECT_TRUE(answered);
}

// Shutting down in the middle of a download to a silent server aborts it without calling back.
TEST(HttpFetchTest, ShuttingDownAbortsTheTransferUnderWayAndDropsItsAnswer) {
    Server server;
    server.Serve("/silent", {Server::Kind::Silent, 0, ""});
    bool answered = false;
    {
        HttpFetch fetch;
        HttpFetch::Limits patient = TestLimits();
        patient.totalTimeoutMs = 60000;
        fetch.Get(server.Url("/silent"), patient, [&](HttpFetch::Response) { answered = true; });
        fetch.Get(server.Url("/silent"), patient, [&](HttpFetch::Response) { answered = true; });
        while (server.Hits("/silent") == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    EXPECT_FALSE(answered);
    EXPECT_EQ(server.Hits("/silent"), 1);
}

// A picture is measured before it is decoded: a small file claiming a huge picture is refused.
TEST(PictureDecoderTest, DecodesSmallPicturesAndRefusesOnesOverThePixelCapFromTheirHeader) {
    const std::string ppm = std::string("P6\n2 1\n255\n") + std::string("\xff\x00\x00\x00\x00\xff", 6);
    PictureDecoder small = PictureDecoder::Decode(ppm, 2);
    ASSERT_TRUE(small.ok) << small.error;
    EXPECT_EQ(small.width, 2);
    EXPECT_EQ(small.height, 1);
    EXPECT_EQ(small.rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));

    EXPECT_FALSE(PictureDecoder::Decode(ppm, 1).ok);
    struct Bomb {
        std::string header;
        std::string error;
    };
    const std::vector<Bomb> bombs = {
        {"P6\n4000 4000\n255\n", "picture 4000 x 4000 is over the cap of 4194304 pixels"},
        // Within the pixel cap, but no texture is that wide.
        {"P6\n20000 1\n255\n", "picture 20000 x 1 is over the cap of 16384 pixels a side"},
    };
    for (const Bomb& bomb : bombs) {
        PictureDecoder refused = PictureDecoder::Decode(bomb.header + std::string(64, '\0'), 4u << 20);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.error, bomb.error);
        EXPECT_TRUE(refused.rgba.empty());
    }

    EXPECT_FALSE(PictureDecoder::Decode("<html>not a picture</html>", 100).ok);
    // A header number too long for the decoder's int is refused before it is read.
    PictureDecoder overlong = PictureDecoder::Decode("P5 # size\n2 12345678901\n255\n" + std::string(2, '\0'), 100);
    EXPECT_FALSE(overlong.ok);
    EXPECT_EQ(overlong.error, "not a picture: PNM header number too long");
    // So is a PNG whose data chunk claims more bytes than the file has (here 2 GB).
    const std::string hugeChunk =
        std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x02\x08\x06\0\0\0\0\0\0\0", 33) +
        std::string("\x80\0\0\0IDAT", 8) + std::string(16, 'x');
    PictureDecoder claimed = PictureDecoder::Decode(hugeChunk, 100);
    EXPECT_FALSE(claimed.ok);
    EXPECT_EQ(claimed.error, "not a picture: PNG chunk longer than the file");
}

// Every channel layout comes out as RGBA; a 16-bit grey PNM once overran the decoder's buffer.
TEST(PictureDecoderTest, WidensEveryChannelLayoutToRgba) {
    const std::string greyAlphaPng = std::string(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x10\x04"
        "\x00\x00\x00\x0e\xbb\x6b\x42\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\x10\x32\xf9\xff\x7f\xf5\x59\x06"
        "\x06\x00\x12\x0d\x03\xbd\x37\xd5\xa5\x9e\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        74);
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::uint8_t> rgba;
    };
    const Case cases[] = {
        {"8-bit grey PNM",
         std::string("P5\n2 1\n255\n") + std::string("\x10\xf0", 2),
         {0x10, 0x10, 0x10, 255, 0xf0, 0xf0, 0xf0, 255}},
        {"16-bit grey PNM",
         std::string("P5\n2 1\n65535\n") + std::string("\x80\x80\x20\x20", 4),
         {0x80, 0x80, 0x80, 255, 0x20, 0x20, 0x20, 255}},
        {"16-bit grey and alpha PNG", greyAlphaPng, {0x12, 0x12, 0x12, 0xff, 0xab, 0xab, 0xab, 0x00}},
        {"PNG with bytes after its end",
         greyAlphaPng + std::string("\xff\xff\xff\xffjunk", 8),
         {0x12, 0x12, 0x12, 0xff, 0xab, 0xab, 0xab, 0x00}},
    };
    for (const Case& c : cases) {
        PictureDecoder picture = PictureDecoder::Decode(c.bytes, 16);
        ASSERT_TRUE(picture.ok) << c.what << ": " << picture.error;
        EXPECT_EQ(picture.width, 2) << c.what;
        EXPECT_EQ(picture.height, 1) << c.what;
        EXPECT_EQ(picture.rgba, c.rgba) << c.what;
    }
}

TEST(XmlChildTextsTest, SelectsEntriesAnywhereAndReadsTheirChildNodesAsWritten) {
    XmlChildTexts list = XmlChildTexts::Select(
        "<root><apps><app><a>one</a><b> 1</b><![CDATA[raw]]><c/></app></apps>"
        "<other><app><x>not under apps</x></app></other><deep><apps><app>text</app></apps></deep></root>",
        "//apps/app");
    ASSERT_TRUE(list.ok) << list.error;
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0], (XmlChildTexts::Entry{"one", " 1", "raw", ""}));
    EXPECT_EQ(list.entries[1], (XmlChildTexts::Entry{"text"}));

    XmlChildTexts broken = XmlChildTexts::Select("<apps><app></apps>", "//apps/app");
    EXPECT_FALSE(broken.ok);
    EXPECT_NE(broken.error.find("not well-formed XML at byte"), std::string::npos) << broken.error;
}

} // namespace
} // namespace cr
