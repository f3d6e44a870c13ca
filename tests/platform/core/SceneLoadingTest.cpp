/*
 * Drives scene loading frame by frame and watches what happens to the objects of the old and the
 * new scene. The fixture registers "First" as index 0, built by one function, and "Second" as
 * index 1, built by three steps, and starts the engine in "First". The objects in both carry a
 * component that reports to counters in the fixture, so a test requests a load, runs frames and
 * then compares counters, the active scene's name and look-ups by name. The last test leaves
 * loading aside and checks the name look-ups themselves.
 */
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "support/EngineFixture.h"

namespace cr {
namespace {

// The counts live outside the component so that they can still be read once the component is
// destroyed.
struct Counter {
    int awakes = 0;
    int destroys = 0;
};

class Counted : public Component {
public:
    explicit Counted(Counter& counter) : counter_(counter) {}
    void Awake() override { ++counter_.awakes; }
    void OnDestroy() override { ++counter_.destroys; }

private:
    Counter& counter_;
};

class SceneLoadingTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneRegistry::Register("First", 0, [this](Scene& scene) {
            scene.CreateObject("FirstThing").AddComponent<Counted>(first);
            scene.CreateObject("Keeper").AddComponent<Counted>(keeper);
        });
        // Three build steps: spread over three frames in the background.
        std::vector<SceneBuildStep> steps;
        // The index is captured by value because the step runs long after this loop has ended. The
        // steps create Part0, Part1 and Part2, which share one counter, so a complete load shows
        // as second.awakes == 3.
        for (int i = 0; i < 3; ++i) {
            steps.push_back([this, i](Scene& scene) {
                scene.CreateObject("Part" + std::to_string(i)).AddComponent<Counted>(second);
            });
        }
        SceneRegistry::Register("Second", 1, std::move(steps));
        ASSERT_TRUE(engine->Start("First"));
    }
    Counter first, keeper, second;
};

TEST_F(SceneLoadingTest, BackgroundLoadReportsProgressThenReplacesTheSceneAndPersistentObjectsSurvive) {
    DontDestroyOnLoad(*world().Find("Keeper"));
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(load);
    std::vector<float> progress;
    // The bound of ten frames ends the loop even if the load does not finish; the assertion after
    // the loop then reports it.
    for (int frame = 0; frame < 10 && !load->isDone(); ++frame) {
        RunFrames(1);
        progress.push_back(load->progress());
        if (!load->isDone()) {
            EXPECT_EQ(second.awakes, 0) << "the scene being built stays dormant";
            EXPECT_EQ(world().Find("Part0"), nullptr);
            EXPECT_NE(world().Find("FirstThing"), nullptr) << "the old scene plays on meanwhile";
        }
    }
    ASSERT_TRUE(load->isDone());
    // Three steps take four frames: each step adds a quarter, and the last quarter arrives with
    // the frame that puts the new scene in place.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(second.awakes, 3);
    EXPECT_EQ(first.destroys, 1) << "the old scene's components were destroyed";
    EXPECT_EQ(world().Find("FirstThing"), nullptr);
    EXPECT_NE(world().Find("Keeper"), nullptr);
    EXPECT_EQ(keeper.destroys, 0);
    EXPECT_EQ(TraceOf("scene").size(), 2u);
}

TEST_F(SceneLoadingTest, DirectLoadHappensAtFrameEndAndAnUnknownSceneChangesNothing) {
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    // Only indices 0 and 1 are registered. The frame run afterwards shows that a refused request
    // leaves no load pending.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");

    EXPECT_TRUE(SceneManager::LoadScene(1));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First") << "not before the frame ends";
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(second.awakes, 3) << "a direct load builds every step at once";
    EXPECT_EQ(keeper.destroys, 1) << "nothing was marked to persist this time";
}

// Look-ups by name follow renames and destruction, and keep creation order.
TEST_F(SceneLoadingTest, FindAndFindAllFollowRenamesAndDestructionInCreationOrder) {
    GameObject& a = world().CreateObject("Signal");
    GameObject& b = world().CreateObject("Post");
    GameObject& c = world().CreateObject("Signal");
    EXPECT_EQ(world().FindAll("Signal"), (std::vector<GameObject*>{&a, &c}));
    b.SetName("Signal"); // created between the two: listed between them
    EXPECT_EQ(world().FindAll("Signal"), (std::vector<GameObject*>{&a, &b, &c}));
    EXPECT_EQ(world().Find("Post"), nullptr);
    a.SetName("Lamp");
    EXPECT_EQ(world().Find("Signal"), &b);
    EXPECT_EQ(world().Find("Lamp"), &a);
    c.SetActive(false);
    EXPECT_EQ(world().FindAll("Signal"), (std::vector<GameObject*>{&b})) << "inactive objects are not found";
    c.SetActive(true);
    world().Destroy(b);
    // The look-up is checked after a frame has run, which gives the requested destruction time to
    // take effect.
    RunFrames(1);
    EXPECT_EQ(world().FindAll("Signal"), (std::vector<GameObject*>{&c}));
    // Created after b has gone, d must still be listed behind c: the place b held in the order is
    // not handed to a newcomer.
    GameObject& d = world().CreateObject("Signal");
    EXPECT_EQ(world().FindAll("Signal"), (std::vector<GameObject*>{&c, &d}));
}

} // namespace
} // namespace cr
