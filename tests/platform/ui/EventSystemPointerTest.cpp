// The pointer's life: queueing, press and release targets, drags, the world tap hook, and
// screen points of widgets and objects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/ui/PointerEvents.h"
#include "tests/platform/ui/UiFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::EventSystem;
using Platform::PointerEventData;

// Records the pointer events it gets, with the movement of drag steps.
class PointerLog : public Platform::Component, public Platform::PointerHandler {
    MT_TYPE(PointerLog, Platform::Component)

public:
    // One entry per event in order of arrival: the step name, followed for begin and drag by the
    // rounded movement, as in "drag 0,-20".
    std::vector<std::string> log;
    // Data of the latest event, which lets a test check the pressed object and the press position
    // once the gesture is over.
    PointerEventData last;

    void OnPointerDown(const PointerEventData& d) override { Add("down", d, false); }
    void OnPointerUp(const PointerEventData& d) override { Add("up", d, false); }
    void OnPointerClick(const PointerEventData& d) override { Add("click", d, false); }
    void OnBeginDrag(const PointerEventData& d) override { Add("begin", d, true); }
    void OnDrag(const PointerEventData& d) override { Add("drag", d, true); }
    // Logged without movement, like the press, release and click; the movement was already
    // reported by the drag steps.
    void OnEndDrag(const PointerEventData& d) override { Add("end", d, false); }

private:
    void Add(const std::string& step, const PointerEventData& d, bool withDelta) {
        std::string entry = step;
        if (withDelta)
            entry += " " + std::to_string(std::lround(d.delta.x)) + "," +
                     std::to_string(std::lround(d.delta.y));
        log.push_back(entry);
        last = d;
    }
};

// Runs a hook in Update, to see what the frame's input has done by then.
class UpdateProbe : public Platform::Component {
    MT_TYPE(UpdateProbe, Platform::Component)

public:
    // May stay empty: Update checks it first, because calling an empty std::function throws.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Adds scripted gestures to the UI fixture. A test lists presses, moves and releases, Play queues
// them, and the following frame delivers them in order; the results show up in the fixture's
// clicks or in a PointerLog.
class EventSystemPointerTest : public UiFixture {
protected:
    // One pointer step of a scripted gesture.
    struct Step {
        // Left unnamed, so that the cases can write Step::Press and the like directly.
        enum { Press, Move, Release } kind;
        glm::vec2 at;
    };
    // Queues the whole gesture before running a single frame. The steps must therefore be handled
    // one by one in that frame: a press and release queued together still make a click.
    void Play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.kind == Step::Press) events().Press(s.at);
            if (s.kind == Step::Move) events().Drag(s.at);
            if (s.kind == Step::Release) events().Release(s.at);
        }
        Frames(1);
    }
};

TEST_F(EventSystemPointerTest, EventsWaitForTheInputPhaseWhichRunsBeforeUpdate) {
    MakeButton(MakeCanvas("C")->gameObject(), "A", {0, 0}, {200, 200});
    // Holds the number of clicks already made at each Update. The probe writes to it through a
    // reference, so it has to outlive the frames run below.
    std::vector<size_t> clicksSeenInUpdate;
    Create("Probe")->AddComponent<UpdateProbe>()->onUpdate = [&] {
        clicksSeenInUpdate.push_back(clicks.size());
    };
    // A frame without input, which gives the 0 that the later count is compared with.
    Frames(1);

    // Tap just queues the input, so no click has happened until the next frame's input phase.
    events().Tap({100, 100});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(events().hasPending());
    Frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    // The second frame's Update already sees the click. Had input been handled after Update, this
    // would be {0, 0}.
    EXPECT_EQ(clicksSeenInUpdate, (std::vector<size_t>{0, 1}));

    events().Tap({100, 100});
    // Empties the queue at once, without a frame. The count of 2 includes the first tap.
    events().DispatchPending();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemPointerTest, ClickNeedsTheReleaseOverThePressedButton) {
    // These match the buttons built below: A spans x 100 to 300 and B 400 to 600, both with y 100
    // to 300, and the third point is outside both.
    const glm::vec2 a{200, 200}, b{500, 200}, nowhere{800, 800};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // A click needs the press and the release on the same button; the path between them does not
    // count. Wandering 300 pixels to B and back still clicks A, because nothing here handles the
    // drag. After a second press, the release is matched with that press.
    const Case cases[] = {
        {"press A, release B", {{Step::Press, a}, {Step::Release, b}}, {}},
        {"press A, release beside any button", {{Step::Press, a}, {Step::Release, nowhere}}, {}},
        {"press beside, release A", {{Step::Press, nowhere}, {Step::Release, a}}, {}},
        {"wander to B and back to A",
         {{Step::Press, a}, {Step::Move, b}, {Step::Move, a}, {Step::Release, a}},
         {"A"}},
        {"a second press cancels the first",
         {{Step::Press, a}, {Step::Press, b}, {Step::Release, b}},
         {"B"}},
        {"release without a press", {{Step::Release, a}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine also drops the pointer state, so a press or target from one case cannot
        // reach the next.
        ResetEngine();
        GameObject* canvas = MakeCanvas("C")->gameObject();
        MakeButton(canvas, "A", {100, 100}, {200, 200});
        MakeButton(canvas, "B", {400, 100}, {200, 200});
        Play(c.steps);
        EXPECT_EQ(clicks, c.expected);
    }
}

TEST_F(EventSystemPointerTest, PointerEventsGoToTheNearestHandlerAndDragPastTheThreshold) {
    const glm::vec2 p{150, 150};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // The threshold is 10 pixels from the press, and exactly 10 is still a tap. Movement in an
    // event counts from the previous position and not from the press: going from 10 to 15 past the
    // press gives "begin 5,0". The step that starts the drag sends begin and drag with the same
    // movement. Once a drag has begun, the release sends up and then end, with no click.
    const Case cases[] = {
        {"tap", {{Step::Press, p}, {Step::Release, p}}, {"down", "up", "click"}},
        {"moves up to the threshold keep it a tap",
         {{Step::Press, p}, {Step::Move, p + glm::vec2(7, 0)}, {Step::Move, p + glm::vec2(10, 0)},
          {Step::Release, p + glm::vec2(10, 0)}},
         {"down", "up", "click"}},
        {"moves past the threshold drag, with deltas, and cancel the click",
         {{Step::Press, p}, {Step::Move, p + glm::vec2(10, 0)}, {Step::Move, p + glm::vec2(15, 0)},
          {Step::Move, p + glm::vec2(15, -20)}, {Step::Release, p + glm::vec2(15, -20)}},
         {"down", "begin 5,0", "drag 5,0", "drag 0,-20", "up", "end"}},
        {"a release away from the pointer moves it there first",
         {{Step::Press, p}, {Step::Release, p + glm::vec2(30, 0)}},
         {"down", "begin 30,0", "drag 30,0", "up", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        GameObject* panel = MakeRect(MakeCanvas("C")->gameObject(), "Panel", {0, 0}, {600, 600});
        auto* log = panel->AddComponent<PointerLog>();
        // The press hits the icon, which has no handler: the events bubble to the panel.
        MakeRect(panel, "Icon", {100, 100}, {100, 100})->AddComponent<Platform::Image>();
        Play(c.steps);
        EXPECT_EQ(log->log, c.expected);
        // pointerPress is the object that was hit, even though the panel above it handled the
        // events.
        EXPECT_EQ(log->last.pointerPress.get(), panel->FindChild("Icon"));
        // Must keep the place of the press, also in the cases where the pointer moved on before
        // the release.
        EXPECT_EQ(log->last.pressPosition, p);
    }
}

TEST_F(EventSystemPointerTest, DragOfAPanelCancelsTheClickOfTheButtonPressedInIt) {
    GameObject* panel = MakeRect(MakeCanvas("C")->gameObject(), "Panel", {0, 0}, {600, 600});
    auto* log = panel->AddComponent<PointerLog>();
    panel->AddComponent<Platform::Image>();
    MakeButton(panel, "Item", {100, 100}, {200, 200});

    // The button does not handle drags, so the panel around it takes this one. The first move goes
    // 40 pixels, past the threshold, and starts the drag. The pointer then returns to where it was
    // pressed, still over the button, but a drag that has begun rules out the click for good.
    Play({{Step::Press, {200, 200}}, {Step::Move, {200, 240}}, {Step::Move, {200, 200}},
          {Step::Release, {200, 200}}});

    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(log->log, (std::vector<std::string>{"down", "begin 0,40", "drag 0,40",
                                                  "drag 0,-40", "up", "end"}));
    // The drag belongs to the panel that handles it, not to the button under the pointer.
    EXPECT_EQ(log->last.pointerDrag.get(), panel);
}

TEST_F(EventSystemPointerTest, HandlerClickNeedsTheReleaseOverTheSameHandler) {
    GameObject* canvas = MakeCanvas("C")->gameObject();
    GameObject* left = MakeRect(canvas, "Left", {0, 0}, {600, 600});
    // Starts 3 pixels to the right of the left panel's edge, close enough to cross from one to the
    // other without starting a drag.
    GameObject* right = MakeRect(canvas, "Right", {603, 0}, {400, 600});
    PointerLog* logs[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* panel = i == 0 ? left : right;
        panel->AddComponent<Platform::Image>();
        logs[i] = panel->AddComponent<PointerLog>();
    }

    // Within the drag threshold, but released over the other panel.
    Play({{Step::Press, {598, 300}}, {Step::Release, {606, 300}}});
    // The move from 598 to 606 is 8 pixels, under the threshold of 10, so the missing click comes
    // from the change of panel and not from a drag. The release still goes to the panel that was
    // pressed.
    EXPECT_EQ(logs[0]->log, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(logs[1]->log.empty());

    // Shows that the failed click leaves nothing behind: the next tap on the right panel goes
    // through normally.
    Play({{Step::Press, {606, 300}}, {Step::Release, {606, 300}}});
    EXPECT_EQ(logs[1]->log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemPointerTest, WorldTapHandlerGetsOnlyPressesThatHitNoWidget) {
    struct Case {
        const char* name;
        glm::vec2 at;
        // What the world hook returns. For a press that misses the widgets it decides between
        // World (true) and Nothing (false) as the recorded target.
        bool worldTakes;
        bool called;
        EventSystem::PressTarget target;
    };
    const Case cases[] = {
        {"over a button", {150, 150}, true, false, EventSystem::PressTarget::Widget},
        {"over an image that blocks", {450, 150}, true, false, EventSystem::PressTarget::Widget},
        {"over an image that lets taps through", {750, 150}, true, true,
         EventSystem::PressTarget::World},
        {"over nothing", {150, 1500}, true, true, EventSystem::PressTarget::World},
        {"over nothing, the world declines", {150, 1500}, false, true,
         EventSystem::PressTarget::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        GameObject* canvas = MakeCanvas("C")->gameObject();
        MakeButton(canvas, "Button", {100, 100}, {100, 100});
        // Has neither a button nor a handler, yet counts as a widget hit and keeps the press from
        // the world.
        MakeRect(canvas, "Blocker", {400, 100}, {100, 100})->AddComponent<Platform::Image>();
        MakeRect(canvas, "Glass", {700, 100}, {100, 100})
            ->AddComponent<Platform::Image>()
            ->raycastTarget = false;
        std::vector<glm::vec2> calls;
        events().SetWorldTapHandler([&](glm::vec2 screen) {
            calls.push_back(screen);
            return c.worldTakes;
        });
        TapNow(c.at);
        // Compares the list of calls, so the hook must run once with the exact screen point, or
        // not at all.
        EXPECT_EQ(calls, c.called ? std::vector<glm::vec2>{c.at} : std::vector<glm::vec2>{});
        EXPECT_EQ(events().lastPressTarget(), c.target);
    }
}

TEST_F(EventSystemPointerTest, WorldSpaceButtonIsTappedThroughItsEventCamera) {
    struct Case {
        const char* name;
        bool ownCamera;  // the canvas names its camera; the main camera looks away
    };
    for (const Case& c : {Case{"main camera", false}, Case{"the canvas's world camera", true}}) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        Platform::Camera* eye = MakeCamera("Eye", {3, 1, -8}, {0, 0, 0});
        // Placed at z -10 and looking towards z -20, this camera has the board behind it. The tap
        // can work in this case only if the canvas uses its own camera.
        if (c.ownCamera) MakeCamera("Main", {0, 0, -10}, {0, 0, -20})->gameObject()->set_tag(
            "MainCamera");
        Canvas* board = MakeCanvas("Board", 0, Canvas::RenderMode::WorldSpace);
        if (c.ownCamera) board->worldCamera = eye;
        board->referenceResolution = {400, 400};
        board->transform()->SetPosition({0.5f, 0, 1});
        board->transform()->SetEulerAngles({0, 30, 0});
        board->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        // Canvas rect from -200 to 200: the button spans local x 50..150, y -50..50.
        GameObject* target = MakeButton(board->gameObject(), "W", {250, 150}, {100, 100})
                                 ->gameObject();
        // Turns a point in canvas units into pixels through the board's transform and the viewing
        // camera. This gives expected positions and tap points without asking the canvas.
        auto screenOf = [&](glm::vec2 local) {
            return glm::vec2(eye->WorldToScreenPoint(
                board->transform()->TransformPoint(glm::vec3(local, 0))));
        };
        bool worldCalled = false;
        // The assignment is also the return value, so the hook notes the call and reports the tap
        // as taken.
        events().SetWorldTapHandler([&](glm::vec2) { return worldCalled = true; });

        std::optional<glm::vec2> centre = EventSystem::ScreenPointOf(target);
        ASSERT_TRUE(centre);
        // The button's centre is local (100, 0), midway between 50 and 150 on x and between -50
        // and 50 on y.
        EXPECT_NEAR(glm::distance(*centre, screenOf({100, 0})), 0, 0.05f);
        TapNow(screenOf({100, 0}));
        EXPECT_EQ(clicks, std::vector<std::string>{"W"});
        EXPECT_FALSE(worldCalled);

        // The edge is at local x 150, so this is 15 units or 0.15 world units past it. The point
        // is still on the board, but empty canvas area is no widget and the press goes on to the
        // world.
        TapNow(screenOf({165, 0}));  // just beside its right edge
        EXPECT_EQ(clicks.size(), 1u);
        EXPECT_TRUE(worldCalled);
    }
}

TEST_F(EventSystemPointerTest, TappingAtScreenPointOfHitsTheObject) {
    Platform::Screen::SetSize(720, 1280);  // canvas scale 2/3
    MakeCamera("Camera", {0, 2, -10}, {0, 0, 0})->gameObject()->set_tag("MainCamera");
    GameObject* hud = MakeCanvas("Hud", 1)->gameObject();
    GameObject* bar = Create("Bar", hud);
    auto* barRect = bar->AddComponent<Platform::UiRect>();
    barRect->anchorMin = {0, 1};
    barRect->pivot = {0.5f, 1};
    barRect->sizeDelta = {0, 200};
    GameObject* menu = MakeButton(bar, "Menu", {900, 50}, {150, 100})->gameObject();
    GameObject* boardCanvas = MakeCanvas("Board", 0, Canvas::RenderMode::WorldSpace)->gameObject();
    // The canvas is unscaled, so it is 4 world units wide and runs from -2 to 2. Tile starts 1
    // unit in from the corner and spans -1 to 0 on both axes.
    boardCanvas->GetComponent<Canvas>()->referenceResolution = {4, 4};
    GameObject* tile = MakeButton(boardCanvas, "Tile", {1, 1}, {1, 1})->gameObject();

    for (GameObject* widget : {menu, tile}) {
        SCOPED_TRACE(widget->name());
        std::optional<glm::vec2> at = EventSystem::ScreenPointOf(widget);
        ASSERT_TRUE(at);
        // The point must not just lie on the widget: nothing else may cover it there, or a tap
        // would reach something else.
        EXPECT_EQ(events().Raycast(*at), widget);
        // Drops the previous widget's click, so the list compared below holds this one alone.
        clicks.clear();
        TapNow(*at);
        EXPECT_EQ(clicks, std::vector<std::string>{widget->name()});
    }

    // A plain object: its world position seen by the main camera, where the world hook picks.
    GameObject* rock = Create("Rock");
    rock->transform()->SetPosition({1.5f, 0.5f, 3});
    std::optional<glm::vec2> at = EventSystem::ScreenPointOf(rock);
    ASSERT_TRUE(at);
    Platform::Ray ray = Platform::Camera::main()->ScreenPointToRay(*at);
    glm::vec3 toRock = rock->transform()->position() - ray.origin;
    // With a ray direction of unit length, the length of the cross product is the distance from
    // the rock to the ray. Near zero means the screen point leads back to the rock.
    EXPECT_NEAR(glm::length(glm::cross(toRock, ray.direction)), 0, 1e-3f);
    std::vector<glm::vec2> picked;
    events().SetWorldTapHandler([&](glm::vec2 screen) {
        picked.push_back(screen);
        return true;
    });
    TapNow(*at);
    // The hook must get exactly the point that was tapped, since a picking ray would be built from
    // it.
    EXPECT_EQ(picked, std::vector<glm::vec2>{*at});

    // No point: a group of a canvas has no area, and nothing behind the camera shows.
    EXPECT_FALSE(EventSystem::ScreenPointOf(Create("Group", hud)));
    // The camera stands at z -10 and looks towards positive z, so the rock is now 10 units behind
    // it.
    rock->transform()->SetPosition({0, 2, -20});
    EXPECT_FALSE(EventSystem::ScreenPointOf(rock));
}

}  // namespace
}  // namespace Brisela::Testing
