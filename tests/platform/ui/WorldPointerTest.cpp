// The world pointer: presses that hit no widget are cast against the physics colliders, and the
// hit object's pointer handlers get press, drag, release and click as widgets do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/ui/PointerEvents.h"
#include "tests/platform/ui/UiFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::BoxCollider;
using Platform::Camera;
using Platform::EventSystem;
using Platform::PointerEventData;

// Records the pointer events it gets and the data of each.
class WorldPointerLog : public Platform::Component, public Platform::PointerHandler {
    MT_TYPE(WorldPointerLog, Platform::Component)

public:
    // log and data grow together in Add, so data[i] is the event named by log[i]. Tests index data
    // by the position of a step in the expected list.
    std::vector<std::string> log;
    std::vector<PointerEventData> data;

    void OnPointerDown(const PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Add("click", d); }
    void OnBeginDrag(const PointerEventData& d) override { Add("begin", d); }
    void OnDrag(const PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Add("end", d); }

private:
    void Add(const std::string& step, const PointerEventData& d) {
        log.push_back(step);
        // Stores a copy, so a test can compare what the press carried with what the release
        // carried after the whole gesture has run.
        data.push_back(d);
    }
};

// Drags its object across the plane facing the press camera at the object's depth, keeping the
// point where the pointer grabbed it under the pointer.
class WorldDragFollower : public Platform::Component, public Platform::PointerHandler {
    MT_TYPE(WorldDragFollower, Platform::Component)

public:
    // Measures the object's depth from the press camera once, and the offset from the grabbed
    // point to the object's position. It uses pressPosition, not position: a drag begins only
    // after the pointer has moved some way, and measuring from the later point would leave the
    // object behind by that first stretch.
    void OnBeginDrag(const PointerEventData& d) override {
        Camera* camera = d.pressEventCamera();
        glm::vec3 position = transform()->position();
        _depth = camera->WorldToScreenPoint(position).z;
        _grab = position - camera->ScreenToWorldPoint(glm::vec3(d.pressPosition, _depth));
    }
    // Projects the pointer back onto the plane at the stored depth and adds the stored offset.
    // Needs OnBeginDrag to have run first, and the same camera, since the depth means nothing for
    // another one.
    void OnDrag(const PointerEventData& d) override {
        Camera* camera = d.pressEventCamera();
        transform()->SetPosition(camera->ScreenToWorldPoint(glm::vec3(d.position, _depth)) + _grab);
    }

private:
    // Both fields are set when a drag begins and only read while it lasts.
    float _depth = 0;
    glm::vec3 _grab{0, 0, 0};
};

using Log = std::vector<std::string>;

// Tests place boxes near the origin, turn world points into screen points through the camera, and
// play presses there. The aim is thus tied to the scene and not to pixel numbers for one screen
// size.
class WorldPointerTest : public UiFixture {
protected:
    struct Step {
        enum { Press, Move, Release } kind;
        glm::vec2 at;
    };

    void SetUp() override {
        // The engine must exist before MakeEye can create an object in it.
        UiFixture::SetUp();
        MakeEye();
    }

    // A fresh engine with the main camera 10 units in front of the origin, looking at it.
    void Reset() {
        ResetEngine();
        MakeEye();
    }

    // An object at `position` with a box collider set up before it enables, as loading does.
    BoxCollider* Box(const std::string& name, glm::vec3 position, GameObject* parent = nullptr,
                     glm::vec3 size = {1, 1, 1}) {
        GameObject* object = Create(name, parent);
        object->SetActive(false);
        // A world position even under a parent: the Horn box below counts on this to sit on top of
        // A.
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        object->SetActive(true);
        return box;
    }
    // The log sits on the same object as the collider, so tests can get from one to the other with
    // GetComponent.
    WorldPointerLog* LoggedBox(const std::string& name, glm::vec3 position,
                               GameObject* parent = nullptr) {
        return Box(name, position, parent)->gameObject()->AddComponent<WorldPointerLog>();
    }

    // Drops the depth. It goes through eye only, so a test that uses another camera has to project
    // for itself.
    glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(eye->WorldToScreenPoint(world)); }

    // Dispatched at once: no fixed step runs in between to sync the colliders' poses.
    void Play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.kind == Step::Press) events().Press(s.at);
            if (s.kind == Step::Move) events().Drag(s.at);
            if (s.kind == Step::Release) events().Release(s.at);
        }
        // The steps are queued first and handled here in one go, so the scene must be ready before
        // Play is called.
        events().DispatchPending();
    }
    // No Move between press and release, so no drag can begin and take the click away.
    void TapAt(glm::vec2 at) { Play({{Step::Press, at}, {Step::Release, at}}); }

    // Belongs to the current engine. ResetEngine destroys that camera, so Reset calls MakeEye
    // straight after to point this at the new one; a copy taken before a Reset is dead.
    Camera* eye = nullptr;

private:
    void MakeEye() {
        eye = MakeCamera("Eye", {0, 0, -10}, {0, 0, 0});
        // The tag makes this the camera the event system casts through while worldEventCamera is
        // not set.
        eye->gameObject()->set_tag("MainCamera");
    }
};

TEST_F(WorldPointerTest, PressOnAColliderReachesTheNearestHandlerUpItsHierarchy) {
    struct Case {
        const char* name;
        bool onBody, onMonster, bodyHandlerEnabled;
        const char* expected;  // whose handler gets the tap
    };
    const Case cases[] = {
        {"on the collider's object", true, false, true, "Body"},
        {"on its parent", false, true, true, "Monster"},
        {"on both: the nearest only", true, true, true, "Body"},
        {"the collider's own handler disabled", true, true, false, "Monster"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        GameObject* monster = Create("Monster");
        BoxCollider* body = Box("Body", {0, 0, 0}, monster);
        // An entry stays null when the row puts no handler on that object, so the checks below
        // must allow for null.
        WorldPointerLog* logs[2] = {nullptr, nullptr};
        if (c.onBody) logs[0] = body->gameObject()->AddComponent<WorldPointerLog>();
        if (c.onMonster) logs[1] = monster->AddComponent<WorldPointerLog>();
        // Only the last row gets here, and it has onBody set, so logs[0] is not null.
        if (!c.bodyHandlerEnabled) logs[0]->SetEnabled(false);

        // Off centre on purpose: a raycast that reported the middle of the box or of its face
        // would fail the position check.
        const glm::vec3 surface{0.3f, 0.2f, -0.5f};  // on the box's face toward the camera
        TapAt(ScreenOf(surface));

        EXPECT_EQ(events().lastPressTarget(), EventSystem::PressTarget::Object);
        WorldPointerLog* taker = std::string(c.expected) == "Body" ? logs[0] : logs[1];
        WorldPointerLog* other = taker == logs[0] ? logs[1] : logs[0];
        EXPECT_TRUE(!other || other->log.empty());
        // ASSERT, not EXPECT, because data[0] is read next and an empty log has no such entry.
        ASSERT_EQ(taker->log, (Log{"down", "up", "click"}));
        const PointerEventData& down = taker->data[0];
        // pointerPress names the object whose collider was hit, even in the rows where its
        // parent's handler takes the event.
        EXPECT_EQ(down.pointerPress.get(), body->gameObject());
        EXPECT_EQ(down.pointerPressRaycast.collider.get(), body);
        EXPECT_EQ(down.pressEventCamera(), eye);
        EXPECT_NEAR(glm::distance(down.pointerPressRaycast.worldPosition, surface), 0, 1e-4f);
        // The normal points out of the box toward the camera, which stands on the negative z side.
        EXPECT_NEAR(glm::distance(down.pointerPressRaycast.worldNormal, {0, 0, -1}), 0, 1e-4f);
        // The distance runs along the slanted ray from the camera's position: sqrt(0.3² + 0.2² +
        // 9.5²) is about 9.507. The tolerance is tight enough to reject the plain depth of 9.5.
        EXPECT_NEAR(down.pointerPressRaycast.distance, glm::distance(surface, {0, 0, -10}), 1e-3f);
    }
}

TEST_F(WorldPointerTest, NearestCastableColliderTakesThePress) {
    struct Case {
        const char* name;
        std::function<void(EventSystem&, BoxCollider& front, Camera& eye)> setup;
        const char* expected;  // whose handler gets the press; "" for none
    };
    // Both boxes lie on the camera's axis. Front has its near face 6.5 units away, Back 9.5. Apart
    // from the first and last rows, each setup takes Front out of the cast, so the press must go
    // through to Back.
    const Case cases[] = {
        {"the front one", [](EventSystem&, BoxCollider&, Camera&) {}, "Front"},
        {"front collider disabled",
         [](EventSystem&, BoxCollider& f, Camera&) { f.SetEnabled(false); }, "Back"},
        {"front object inactive",
         [](EventSystem&, BoxCollider& f, Camera&) { f.gameObject()->SetActive(false); }, "Back"},
        {"front is a trigger", [](EventSystem&, BoxCollider& f, Camera&) { f.isTrigger = true; },
         "Back"},
        {"front on the ignore-raycast layer",
         [](EventSystem&, BoxCollider& f, Camera&) {
             f.gameObject()->set_layer(Platform::Physics::kIgnoreRaycastLayer);
         },
         "Back"},
        {"front's layer left out of worldLayerMask",
         [](EventSystem& e, BoxCollider& f, Camera&) {
             // The layer and the mask have to change together: Front moves to layer 8 and that one
             // bit is cleared, while Back keeps its own layer and can still be hit.
             f.gameObject()->set_layer(8);
             e.worldLayerMask &= ~(1u << 8);
         },
         "Back"},
        {"front nearer than the near clip plane",
         [](EventSystem&, BoxCollider&, Camera& cam) { cam.nearClipPlane = 8; }, "Back"},
        {"front moved away since the last fixed step",
         [](EventSystem&, BoxCollider& f, Camera&) {
             // Play runs no fixed step, so the cast itself must pick up the new pose. With the old
             // one, Front would still be in the way.
             f.transform()->SetPosition({5, 0, -3});
         },
         "Back"},
        {"front without handlers blocks the one behind",
         [](EventSystem&, BoxCollider& f, Camera&) {
             // Only the handler is disabled; the collider stays and still stops the ray, so Back
             // gets nothing.
             f.GetComponent<WorldPointerLog>()->SetEnabled(false);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // Back is made first, so a cast that took the first collider created, not the nearest,
        // would fail the first row.
        WorldPointerLog* back = LoggedBox("Back", {0, 0, 0});
        WorldPointerLog* front = LoggedBox("Front", {0, 0, -3});
        c.setup(events(), *front->GetComponent<BoxCollider>(), *eye);

        Play({{Step::Press, ScreenOf({0, 0, 0})}});

        // Names are joined, so if both boxes took the press the result would be "BackFront" and
        // match no row.
        std::string taker;
        for (WorldPointerLog* log : {back, front})
            if (log->log == Log{"down"})
                taker += log->gameObject()->name();
            else
                EXPECT_TRUE(log->log.empty()) << log->gameObject()->name();
        EXPECT_EQ(taker, c.expected);
        // Holds for the row without a handler too: the target tells what was hit, not whether
        // anybody handled it.
        EXPECT_EQ(events().lastPressTarget(), EventSystem::PressTarget::Object);
    }
}

TEST_F(WorldPointerTest, PressOnEmptySpaceReachesNothing) {
    struct Case {
        const char* name;
        std::function<void(Camera& eye, BoxCollider& box)> setup;
        glm::vec3 aim;  // the world point pressed over
    };
    // The box's near face is 9.5 units from the camera, so a far plane at 9 cuts it off. In the
    // first row 0.7 lies outside the half width of 0.5, and the ray drifts further out with depth.
    // The box moved to z -20 is on the camera's line but behind it.
    const Case cases[] = {
        {"beside the box", [](Camera&, BoxCollider&) {}, {0.7f, 0, -0.5f}},
        {"box beyond the far clip plane",
         [](Camera& e, BoxCollider&) { e.farClipPlane = 9; },
         {0, 0, -0.5f}},
        {"the only collider disabled",
         [](Camera&, BoxCollider& b) { b.SetEnabled(false); },
         {0, 0, -0.5f}},
        {"the camera disabled",
         [](Camera& e, BoxCollider&) { e.SetEnabled(false); },
         {0, 0, -0.5f}},
        {"box behind the camera",
         [](Camera&, BoxCollider& b) { b.transform()->SetPosition({0, 0, -20}); },
         {0, 0, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        WorldPointerLog* log = LoggedBox("Box", {0, 0, 0});
        // Projected before setup touches the camera or the box, so the rows differ only in what
        // setup does and where they aim.
        glm::vec2 at = ScreenOf(c.aim);
        c.setup(*eye, *log->GetComponent<BoxCollider>());

        // Moving 100 pixels away and back would begin a drag if an object had been pressed. A
        // press that hit nothing must not begin one either.
        Play({{Step::Press, at},
              {Step::Move, at + glm::vec2(0, 100)},
              {Step::Move, at},
              {Step::Release, at}});

        EXPECT_TRUE(log->log.empty());
        EXPECT_EQ(events().lastPressTarget(), EventSystem::PressTarget::Nothing);
        EXPECT_FALSE(events().pointer().pointerPressRaycast.isValid());
    }
}

TEST_F(WorldPointerTest, WidgetsAndTheWorldTapHandlerComeBeforeColliders) {
    struct Case {
        const char* name;
        std::function<void(glm::vec2 at)> setup;
        Log object;
        std::vector<std::string> clicks;
        EventSystem::PressTarget target;
    };
    // A widget of 100 pixels centred on a point.
    auto around = [](glm::vec2 at) { return at - glm::vec2(50, 50); };
    const glm::vec2 size{100, 100};
    // The order under test is widgets first, then the world tap handler, then colliders. object
    // and clicks show who got the tap, and target shows what the event system says about it.
    const Case cases[] = {
        {"a button covers the box",
         [&](glm::vec2 at) {
             MakeButton(MakeCanvas("Hud")->gameObject(), "Button", around(at), size);
         },
         {},
         {"Button"},
         EventSystem::PressTarget::Widget},
        {"an image covers the box",
         [&](glm::vec2 at) {
             MakeRect(MakeCanvas("Hud")->gameObject(), "Image", around(at), size)
                 ->AddComponent<Platform::Image>();
         },
         {},
         {},
         EventSystem::PressTarget::Widget},
        {"an image that lets taps through",
         [&](glm::vec2 at) {
             // With raycastTarget off the image no longer stops the press, which goes on to the
             // box.
             MakeRect(MakeCanvas("Hud")->gameObject(), "Glass", around(at), size)
                 ->AddComponent<Platform::Image>()
                 ->raycastTarget = false;
         },
         {"down", "up", "click"},
         {},
         EventSystem::PressTarget::Object},
        {"a world-space button behind the box",
         [&](glm::vec2) {
             Canvas* board = MakeCanvas("Board", 0, Canvas::RenderMode::WorldSpace);
             board->referenceResolution = {4, 4};
             board->transform()->SetPosition({0, 0, 3});
             // The button fills the middle of a 4 by 4 board, on the line of the tap but farther
             // away than the box. It still wins, since a widget goes before a collider whatever
             // their depths.
             MakeButton(board->gameObject(), "Behind", {1, 1}, {2, 2});
         },
         {},
         {"Behind"},
         EventSystem::PressTarget::Widget},
        {"the world tap handler takes it",
         [&](glm::vec2) { events().SetWorldTapHandler([](glm::vec2) { return true; }); },
         {},
         {},
         EventSystem::PressTarget::World},
        {"the world tap handler declines it",
         [&](glm::vec2) { events().SetWorldTapHandler([](glm::vec2) { return false; }); },
         {"down", "up", "click"},
         {},
         EventSystem::PressTarget::Object},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also empties clicks and drops the last row's canvases and tap handler along with the old
        // engine.
        Reset();
        WorldPointerLog* log = LoggedBox("Box", {0, 0, 0});
        glm::vec2 at = ScreenOf({0, 0, -0.5f});
        c.setup(at);

        TapAt(at);

        EXPECT_EQ(log->log, c.object);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(events().lastPressTarget(), c.target);
    }
}

TEST_F(WorldPointerTest, DragMovesTheObjectUnderThePointerThroughThePressCamera) {
    struct Case {
        const char* name;
        bool ownCamera;  // the event system names its camera; the main camera looks away
    };
    for (const Case& c : {Case{"main camera", false}, Case{"configured event camera", true}}) {
        SCOPED_TRACE(c.name);
        Reset();
        Camera* camera = eye;
        if (c.ownCamera) {
            camera = MakeCamera("Side", {6, 4, -6}, {0, 0, 0});
            // Turns the main camera away from the piece, so a press or drag that went through it
            // and not the configured camera would fail.
            eye->transform()->LookAt({0, 0, -20});
            events().worldEventCamera = camera;
        }
        // The points below are projected through this camera, so they mean nothing if the event
        // system casts through another.
        ASSERT_EQ(events().worldCamera(), camera);
        BoxCollider* piece = Box("Piece", {1, 0.5f, 0});
        // The log and the follower are two handlers on one object and both get the events, so one
        // records while the other moves the piece.
        auto* log = piece->gameObject()->AddComponent<WorldPointerLog>();
        piece->gameObject()->AddComponent<WorldDragFollower>();
        const glm::vec3 start = piece->transform()->position();
        auto screenOf = [&](glm::vec3 world) { return camera->WorldToScreenPoint(world); };

        // Grabbed off its centre: the grab point stays under the pointer.
        const glm::vec2 press = glm::vec2(screenOf(start)) + glm::vec2(12, -9);
        const glm::vec2 release = press + glm::vec2(-250, 400);
        // The first move, 40 pixels, is enough to begin the drag and also counts as its first drag
        // step. The second carries the piece the rest of the way, (-250, 400) from the press.
        Play({{Step::Press, press},
              {Step::Move, press + glm::vec2(40, 0)},
              {Step::Move, release},
              {Step::Release, release}});

        // The release comes before the end of the drag, and there is no click after a drag.
        ASSERT_EQ(log->log, (Log{"down", "begin", "drag", "drag", "up", "end"}));
        for (const PointerEventData& d : log->data) EXPECT_EQ(d.pressEventCamera(), camera);
        glm::vec3 end = piece->transform()->position();
        EXPECT_NEAR(screenOf(end).z, screenOf(start).z, 1e-3f);  // at the same depth
        // Compares travel on screen, not position: the piece was grabbed off centre, so its centre
        // never lies under the pointer but must move by the same amount.
        glm::vec2 moved = glm::vec2(screenOf(end)) - glm::vec2(screenOf(start));
        EXPECT_NEAR(glm::distance(moved, release - press), 0, 0.05f);
        EXPECT_GT(glm::distance(end, start), 0.5f);

        // The release's ray meets the piece where it is now, under the release point.
        const PointerEventData& up = log->data[4];
        // Entry 4 is "up" in the list asserted above. The piece moved within this same dispatch,
        // so the cast has to use its new pose to hit it.
        EXPECT_EQ(up.pointerDrag.get(), piece->gameObject());
        EXPECT_EQ(up.pointerCurrentRaycast.gameObject.get(), piece->gameObject());
        glm::vec3 onScreen = screenOf(up.pointerCurrentRaycast.worldPosition);
        EXPECT_NEAR(glm::distance(glm::vec2(onScreen), release), 0, 0.05f);
    }
}

TEST_F(WorldPointerTest, ClickNeedsTheReleaseOverTheSameObject) {
    // A and B touch at x = 0; A's child Horn sits on top of A and has no handler of its own.
    const glm::vec2 seamAB = ScreenOf({0, 0, -0.5f});
    const glm::vec2 seamHorn = ScreenOf({-0.5f, 0.5f, -0.5f});
    const glm::vec2 bottomA = ScreenOf({-0.5f, -0.5f, -0.5f});
    const glm::vec2 centreA = ScreenOf({-0.5f, 0, -0.5f});
    // Four pixels to either side of a seam put press and release on different objects only 8
    // pixels apart. The Horn row shows that such a distance still allows a click, so in the B row
    // it is the change of object that prevents it.
    const glm::vec2 left{-4, 0}, right{4, 0}, down{0, -4}, up{0, 4};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool coverRelease;  // an overlay image lies over the release point
        Log a;  // B never gets anything
    };
    // What counts is the object whose handler would take the release. Horn has no handler, so a
    // release on it leads up to A and still clicks. B has its own, so A gets only "up". Moving 60
    // pixels away begins a drag, and coming back to A does not bring the click back.
    const Case cases[] = {
        {"tap on A",
         {{Step::Press, centreA}, {Step::Release, centreA}},
         false,
         {"down", "up", "click"}},
        {"released over B",
         {{Step::Press, seamAB + left}, {Step::Release, seamAB + right}},
         false,
         {"down", "up"}},
        {"released beside every object",
         {{Step::Press, bottomA + up}, {Step::Release, bottomA + down}},
         false,
         {"down", "up"}},
        {"released over A's child",
         {{Step::Press, seamHorn + down}, {Step::Release, seamHorn + up}},
         false,
         {"down", "up", "click"}},
        {"released over A under a widget",
         {{Step::Press, centreA + left}, {Step::Release, centreA + right}},
         true,
         {"down", "up"}},
        {"a drag away and back",
         {{Step::Press, centreA},
          {Step::Move, centreA + glm::vec2(0, 60)},
          {Step::Move, centreA},
          {Step::Release, centreA}},
         false,
         {"down", "begin", "drag", "drag", "up", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        WorldPointerLog* a = LoggedBox("A", {-0.5f, 0, 0});
        WorldPointerLog* b = LoggedBox("B", {0.5f, 0, 0});
        // Spans y 0.5 to 1.5, so its lower edge meets A's upper edge, where seamHorn lies.
        Box("Horn", {-0.5f, 1, 0}, a->gameObject());
        if (c.coverRelease) {
            glm::vec2 at = c.steps.back().at;
            // Starts 2 pixels before the release point. The press is 8 pixels to the left of that
            // point, so it stays uncovered and still reaches A.
            MakeRect(MakeCanvas("Hud")->gameObject(), "Cover", at - glm::vec2(2, 2), {20, 20})
                ->AddComponent<Platform::Image>();
        }

        Play(c.steps);

        EXPECT_EQ(a->log, c.a);
        // Holds even when the release is over B: an object that was not pressed gets no "up".
        EXPECT_TRUE(b->log.empty());
    }
}

}  // namespace
}  // namespace Brisela::Testing
