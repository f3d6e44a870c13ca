/*
 * Fixes the order in which the world calls component hooks, by having small components append
 * "name:Hook" to a shared log that is compared as a whole. A test builds objects, clears the log,
 * then acts or runs frames and checks the exact sequence. Actions stored in a component run from
 * inside its hook, which is how objects get enabled, added or destroyed in the middle of a pass.
 * Two orders recur: activation follows the object hierarchy, while frame hooks follow the order in
 * which components were created. The last tests cover delayed destruction, lookup by name and
 * messages.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/EngineFixture.h"

#include <functional>

namespace cr {
namespace {

using Log = std::vector<std::string>;

// Writes "name:Hook" for every hook it receives.
class Recorder : public Component {
public:
    Recorder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            // The action is moved out and the member cleared before the call, so it runs once and
            // may itself store a new action for the next Update. The explicit null is needed
            // because a moved-from std::function has an unspecified value.
            auto action = std::move(onUpdate);
            onUpdate = nullptr;
            action();
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Runs after "Update" is noted, so whatever it triggers appears behind that entry in the log.
    std::function<void()> onUpdate;

private:
    void Note(const char* hook) {
        // Fixed steps do not match frames one to one (50 against 60 a second), so they would turn
        // up in some frames' sequences and not in others. They are left out unless a test sets
        // recordFixed.
        if (hook != std::string("FixedUpdate") || recordFixed) {
            log_.push_back(name_ + ":" + hook);
        }
    }

public:
    bool recordFixed = false;

private:
    std::string name_;
    Log& log_;
};

// Declares LateUpdate alone, and runs `action` once from it.
class LateOnly : public Component {
public:
    LateOnly(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void LateUpdate() override {
        log_.push_back(name_ + ":LateUpdate");
        if (action) {
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
    std::function<void()> action;

private:
    std::string name_;
    Log& log_;
};

// Has its LateUpdate from the class above it.
class InheritsLate : public LateOnly {
public:
    using LateOnly::LateOnly;
};

// Declares OnGUI alone.
class GuiOnly : public Component {
public:
    explicit GuiOnly(Log& log) : log_(log) {}
    void OnGUI() override { log_.push_back("g:OnGUI"); }

private:
    Log& log_;
};

class ComponentLifecycleTest : public test::EngineFixture {
protected:
    // Outlives the engine: components still write to it when the world is torn down.
    Log log;
};

TEST_F(ComponentLifecycleTest, SceneStartRunsAwakeAndOnEnableInCreationOrderThenStartBeforeUpdate) {
    SceneRegistry::Register("S", 0, [&](Scene& scene) {
        GameObject& a = scene.CreateObject("A");
        a.AddComponent<Recorder>("a1", log);
        GameObject& b = scene.CreateObject("B");
        b.SetActive(false);
        b.AddComponent<Recorder>("b1", log);
        // A disabled component on an active object still gets Awake, but no OnEnable, and no Start
        // in the next frame. On the inactive object B even Awake is held back.
        a.AddComponent<Recorder>("a2", log).SetEnabled(false);
    });
    ASSERT_TRUE(engine->Start("S"));
    // While the scene was built nothing ran; activation runs per object, in creation order.
    EXPECT_EQ(log, (Log{"a1:Awake", "a1:OnEnable", "a2:Awake"}));
    log.clear();
    RunFrames(1);
    EXPECT_EQ(log, (Log{"a1:Start", "a1:Update", "a1:LateUpdate"}));
}

TEST_F(ComponentLifecycleTest, ActivationAndRuntimeCreationFollowTheHookRules) {
    SceneRegistry::Register("S", 0, [](Scene&) {});
    ASSERT_TRUE(engine->Start("S"));
    GameObject& parent = world().CreateObject("Parent");
    GameObject& child = world().CreateObject("Child");
    child.transform().SetParent(&parent.transform());
    parent.SetActive(false);
    // The child's component is deliberately created before the parent's, which separates the two
    // orders: Awake, OnEnable and Start go parent first (p, c), while Update and LateUpdate go by
    // creation (c, p).
    Recorder& c = child.AddComponent<Recorder>("c", log);
    Recorder& p = parent.AddComponent<Recorder>("p", log);
    EXPECT_TRUE(log.empty()) << "no hooks for components of an inactive hierarchy";
    // Filled in by the third step and used by later ones. The steps build on each other's state,
    // so they work only in the order listed.
    Recorder* added = nullptr;

    struct Case {
        const char* what;
        std::function<void()> act;
        Log expected;
    };
    std::vector<Case> cases = {
        {"activating the parent wakes the parent, then the child",
         [&] { parent.SetActive(true); },
         {"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}},
        {"the next frame starts both before their first Update",
         [&] { RunFrames(1); },
         {"p:Start", "c:Start", "c:Update", "p:Update", "c:LateUpdate", "p:LateUpdate"}},
        {"a component added during Update starts on the next frame",
         [&] {
             // Created in the middle of the Update pass, n gets Awake and OnEnable at once but
             // joins neither this Update nor this LateUpdate; its Start opens the next frame.
             p.onUpdate = [&] { added = &parent.AddComponent<Recorder>("n", log); };
             RunFrames(1);
         },
         {"c:Update", "p:Update", "n:Awake", "n:OnEnable", "c:LateUpdate", "p:LateUpdate"}},
        {"…and then runs after the older ones",
         [&] { RunFrames(1); },
         {"n:Start", "c:Update", "p:Update", "n:Update", "c:LateUpdate", "p:LateUpdate", "n:LateUpdate"}},
        {"deactivating disables the whole subtree",
         [&] { parent.SetActive(false); },
         {"p:OnDisable", "n:OnDisable", "c:OnDisable"}},
        {"reactivating enables again without a second Awake or Start",
         [&] {
             // OnEnable takes both of the parent's components before the child's (p, n, c), and
             // the updates then return to creation order (c, p, n).
             parent.SetActive(true);
             RunFrames(1);
         },
         {"p:OnEnable", "n:OnEnable", "c:OnEnable", "c:Update", "p:Update", "n:Update", "c:LateUpdate", "p:LateUpdate",
          "n:LateUpdate"}},
        {"disabling one component only stops that one",
         [&] {
             c.SetEnabled(false);
             RunFrames(1);
         },
         {"c:OnDisable", "p:Update", "n:Update", "p:LateUpdate", "n:LateUpdate"}},
        {"enabled again during Update by a newer component, an older one waits for the next pass",
         [&] {
             // The pass has already gone by c's place when n runs, so c gets no Update in this
             // frame. LateUpdate is a separate, later pass, and c is in it.
             added->onUpdate = [&] { c.SetEnabled(true); };
             RunFrames(1);
         },
         {"p:Update", "n:Update", "c:OnEnable", "c:LateUpdate", "p:LateUpdate", "n:LateUpdate"}},
        {"…while a newer one enabled by an older one runs in the same pass",
         [&] {
             // Preparation only: the OnDisable it logs is cleared away so that the expected list
             // begins with the frame.
             added->SetEnabled(false);
             log.clear();
             // Here c runs first and n's place is still ahead, so n is updated in the same pass,
             // in its usual position after p. It was started before and gets no second Start.
             c.onUpdate = [&] { added->SetEnabled(true); };
             RunFrames(1);
         },
         {"c:Update", "n:OnEnable", "p:Update", "n:Update", "c:LateUpdate", "p:LateUpdate", "n:LateUpdate"}},
    };
    for (Case& step : cases) {
        log.clear();
        step.act();
        EXPECT_EQ(log, step.expected) << step.what;
    }
}

TEST_F(ComponentLifecycleTest, FixedUpdateRunsFiftyTimesASecondOnTheScaledClock) {
    SceneRegistry::Register(
        "S", 0, [&](Scene& scene) { scene.CreateObject("A").AddComponent<Recorder>("a", log).recordFixed = true; });
    ASSERT_TRUE(engine->Start("S"));
    auto fixedSteps = [&] { return std::count(log.begin(), log.end(), "a:FixedUpdate"); };
    RunFrames(60);
    // 60 frames of 1/60 s make one second, which holds 50 steps of 0.02 s. At half speed the same
    // frames cover 0.5 s and give 25, and at scale 0 none.
    EXPECT_EQ(fixedSteps(), 50);
    log.clear();
    Time::SetTimeScale(0.5f);
    RunFrames(60);
    EXPECT_EQ(fixedSteps(), 25);
    log.clear();
    Time::SetTimeScale(0);
    RunFrames(60);
    EXPECT_EQ(fixedSteps(), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Update"), 60) << "frames go on while time stands still";
}

TEST_F(ComponentLifecycleTest, EachFrameHookReachesTheClassesThatDeclareItInCreationOrder) {
    SceneRegistry::Register("S", 0, [](Scene&) {});
    ASSERT_TRUE(engine->Start("S"));
    GameObject& object = world().CreateObject("O");
    LateOnly& early = object.AddComponent<LateOnly>("early", log);
    object.AddComponent<GuiOnly>(log);
    object.AddComponent<Recorder>("r", log);
    LateOnly& toggler = object.AddComponent<LateOnly>("t", log);
    InheritsLate& late = object.AddComponent<InheritsLate>("late", log);
    // Drops the Awake and OnEnable entries that r logged when it was added.
    log.clear();
    RunFrames(1);
    // The hooks run as separate passes, so OnGUI comes last although its component was created
    // second; within a pass creation order holds. The "late" entry shows that a LateUpdate
    // inherited from a base class counts as declared.
    EXPECT_EQ(log, (Log{"r:Start", "r:Update", "early:LateUpdate", "r:LateUpdate", "t:LateUpdate", "late:LateUpdate",
                        "g:OnGUI"}));

    early.SetEnabled(false);
    late.SetEnabled(false);
    log.clear();
    RunFrames(1);
    EXPECT_EQ(log, (Log{"r:Update", "r:LateUpdate", "t:LateUpdate", "g:OnGUI"}));

    // Enabled during the pass: the one created after the caller runs in it, the one before waits.
    toggler.action = [&] {
        early.SetEnabled(true);
        late.SetEnabled(true);
    };
    log.clear();
    RunFrames(1);
    EXPECT_EQ(log, (Log{"r:Update", "r:LateUpdate", "t:LateUpdate", "late:LateUpdate", "g:OnGUI"}));
    log.clear();
    RunFrames(1);
    // Back at the front: re-enabling restores a component's place by creation and does not append
    // it to the end.
    EXPECT_EQ(log, (Log{"r:Update", "early:LateUpdate", "r:LateUpdate", "t:LateUpdate", "late:LateUpdate", "g:OnGUI"}));
}

TEST_F(ComponentLifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    SceneRegistry::Register("S", 0, [](Scene&) {});
    ASSERT_TRUE(engine->Start("S"));
    GameObject& root = world().CreateObject("Root");
    GameObject& child = world().CreateObject("Child");
    child.transform().SetParent(&root.transform());
    Recorder& r = root.AddComponent<Recorder>("r", log);
    child.AddComponent<Recorder>("k", log);
    // These references do not keep their targets alive; they test false once the target is
    // destroyed, which makes them usable below where `root`, `child` and `r` no longer are.
    Ref<GameObject> rootRef = root.SelfRef();
    Ref<GameObject> childRef = child.SelfRef();
    Ref<Recorder> recorderRef = r.SelfRefAs<Recorder>();
    bool timerRan = false;
    // Due after half a second, long after the destruction; the 60 frames at the end cover a full
    // second, so a timer left behind would show.
    r.Invoke([&] { timerRan = true; }, 0.5);
    // Gets the Start calls over with, so that the frame examined below holds only updates and the
    // teardown.
    RunFrames(1);

    r.onUpdate = [&] {
        // Called during Update, yet both objects still get their LateUpdate in this frame.
        // Teardown follows, child before parent, with OnDisable ahead of OnDestroy for each
        // component.
        world().Destroy(root);
        EXPECT_TRUE(rootRef) << "still there during the frame";
        EXPECT_EQ(world().Find("Root"), &root);
    };
    log.clear();
    RunFrames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(world().Find("Root"), nullptr);
    EXPECT_EQ(log, (Log{"r:Update", "k:Update", "r:LateUpdate", "k:LateUpdate", "k:OnDisable", "k:OnDestroy",
                        "r:OnDisable", "r:OnDestroy"}));
    RunFrames(60);
    EXPECT_FALSE(timerRan) << "a destroyed component's timers are cancelled";
}

TEST_F(ComponentLifecycleTest, FindSeesOnlyActiveObjectsAndMessagesReachOnlyKnownNames) {
    struct Listener : Component {
        std::string received;
        bool OnMessage(std::string_view name, const std::string& arg) override {
            // Built once, on the first message, and shared by later ones. Dispatch calls the
            // member listed under the name and returns false for a name not in the table, which
            // SendMessage passes on to its caller.
            static const MessageTable<Listener> table{{"OnSignIn", &Listener::OnSignIn}};
            return table.Dispatch(*this, name, arg);
        }
        void OnSignIn(const std::string& arg) { received = arg; }
    };
    SceneRegistry::Register("S", 0, [](Scene&) {});
    ASSERT_TRUE(engine->Start("S"));
    GameObject& handler = world().CreateObject("ExternalInterfaceHandler");
    Listener& listener = handler.AddComponent<Listener>();
    EXPECT_TRUE(handler.SendMessage("OnSignIn", "ok"));
    EXPECT_EQ(listener.received, "ok");
    EXPECT_FALSE(handler.SendMessage("NoSuchMessage", "x")) << "unknown messages are ignored";
    EXPECT_EQ(world().Find("ExternalInterfaceHandler"), &handler);
    // Deactivation hides the object from Find and blocks even the message it accepted before,
    // though the reference to it stays valid.
    handler.SetActive(false);
    EXPECT_EQ(world().Find("ExternalInterfaceHandler"), nullptr);
    EXPECT_FALSE(handler.SendMessage("OnSignIn", "again")) << "inactive objects take no messages";
}

} // namespace
} // namespace cr
