// Event system: presses and clicks on buttons, what blocks a tap, sliders and drag handlers.
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_builders.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct EventSystemTest : ::testing::Test {
    // Has to stay above canvas, which is built into this engine's world when the fixture is
    // constructed.
    Engine engine;
    GameObject* canvas = MakeCanvas("canvas");
};

// The button spans x 100 to 300 and y 100 to 200, so the release at 290, 190 is near the far
// corner but still inside. Moving within the rectangle keeps the press alive.
TEST_F(EventSystemTest, ButtonClicksOnReleaseInsideAndIsPressedUntilThen) {
    int clicks = 0;
    Button& b = MakeButton("ok", canvas, {100, 100, 200, 100}, clicks);

    Press(engine, {150, 150});
    EXPECT_TRUE(b.pressed);
    EXPECT_EQ(clicks, 0) << "a button fires on release, not on press";
    EXPECT_TRUE(engine.events().pointerOverUi());

    // Pointer input is queued and takes effect in the next Step, so each Move needs one before its
    // result can be checked.
    engine.input().QueuePointer(PointerPhase::Move, {290, 190});  // still inside
    engine.Step();
    Release(engine, {290, 190});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.pressed);
}

// Tries an empty spot and a spot over the other button. A click needs press and release on the
// same button, so the second may not fire for a press it didn't get. The first has to let go of
// its pressed state in both cases.
TEST_F(EventSystemTest, ReleaseOutsideThePressedButtonDoesNotClickEvenOverAnotherButton) {
    int okClicks = 0, otherClicks = 0;
    Button& ok = MakeButton("ok", canvas, {100, 100, 200, 100}, okClicks);
    MakeButton("other", canvas, {500, 100, 200, 100}, otherClicks);

    for (Vec2 releaseAt : {Vec2{700, 700}, Vec2{550, 150}}) {
        Press(engine, {150, 150});
        Release(engine, releaseAt);
        EXPECT_FALSE(ok.pressed);
    }
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(otherClicks, 0);
}

// Each point tells one rule: at 150, 150 the later sibling wins, at 350, 350 the canvas with the
// higher order. At 50, 50 the back button beats the full-screen one at order -1, though that was
// created last. Only at 900, 1500 is the lowest button free.
TEST_F(EventSystemTest, ButtonDrawnOverAnotherTakesTheTap) {
    int backClicks = 0, frontClicks = 0, overlayClicks = 0, underClicks = 0;
    MakeButton("back", canvas, {0, 0, 400, 400}, backClicks);
    MakeButton("front", canvas, {100, 100, 100, 100}, frontClicks);
    GameObject* overlay = MakeCanvas("overlay", 10);
    MakeButton("overlayButton", overlay, {300, 300, 100, 100}, overlayClicks);
    GameObject* under = MakeCanvas("under", -1);  // created last, sorted first
    MakeButton("underButton", under, {0, 0, 1080, 1920}, underClicks);

    Tap(engine, {150, 150});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    Tap(engine, {350, 350});
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(backClicks, 0);

    Tap(engine, {50, 50});
    EXPECT_EQ(backClicks, 1);
    Tap(engine, {900, 1500});
    EXPECT_EQ(underClicks, 1);
}

// The press is handed up from the graphic that was hit to the button above it, so TopHitAt returns
// the button's object and not the label's. The label lies at 110, 110 on the canvas and covers the
// first point.
TEST_F(EventSystemTest, PressOnAChildGraphicGoesToTheButtonAboveIt) {
    int clicks = 0;
    Button& b = MakeButton("button", canvas, {100, 100, 300, 100}, clicks);
    Text& label = MakeBox("label", &b.gameObject(), {10, 10, 100, 50})->AddComponent<Text>();
    label.raycastTarget = true;
    MakeImage("icon", &b.gameObject(), {200, 10, 50, 50});

    EXPECT_EQ(engine.events().TopHitAt({120, 120}), &b.gameObject());
    EXPECT_EQ(engine.events().TopHitAt({220, 120}), &b.gameObject());
    Tap(engine, {120, 120});
    Tap(engine, {220, 120});
    EXPECT_EQ(clicks, 2);
}

// The cover has no button on itself or above it, so TopHitAt returns the cover's own object. The
// press ends there: it isn't passed on to a sibling drawn below. Where no graphic lies, the result
// is null.
TEST_F(EventSystemTest, GraphicWithoutAButtonSwallowsThePress) {
    int clicks = 0;
    MakeButton("behind", canvas, {0, 0, 400, 400}, clicks);
    Image& cover = MakeImage("cover", canvas, {0, 0, 200, 200});

    EXPECT_EQ(engine.events().TopHitAt({100, 100}), &cover.gameObject());
    Tap(engine, {100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(engine.events().TopHitAt({900, 1800}), nullptr);
}

// The cover lies on a higher canvas and would swallow the tap, as in the test above, unless the
// case makes it clear to rays. The three ways are a group on the cover, a group on its parent and
// its own flag.
TEST_F(EventSystemTest, GraphicsThatTakeNoRaysLetTheTapThrough) {
    struct Case {
        const char* name;
        void (*makeClear)(Image& cover);
    };
    const Case cases[] = {
        {"group with blocksRaycasts off",
         [](Image& cover) { cover.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"group above with blocksRaycasts off",
         [](Image& cover) {
             cover.transform().parent()->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
         }},
        {"not a raycast target", [](Image& cover) { cover.raycastTarget = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        GameObject* layer = MakeCanvas("layer", 1);
        // These buttons stay on the shared canvas from case to case. The newest is the last
        // sibling and so takes the tap.
        MakeButton("behind", canvas, {0, 0, 400, 400}, clicks);
        GameObject* holder = MakeBox("holder", layer, {0, 0, 400, 400});
        Image& cover = MakeImage("cover", holder, {0, 0, 400, 400});
        c.makeClear(cover);
        Tap(engine, {100, 100});
        EXPECT_EQ(clicks, 1);
        // Removes the layer and steps once, so that the next case doesn't tap through the cover of
        // this one.
        Destroy(layer);
        engine.Step();
    }
}

// A locked button still covers what is below it: neither its own counter nor that of the button
// behind may rise, whether the lock is its own flag or comes from a group above. It doesn't show
// as pressed either.
TEST_F(EventSystemTest, NonInteractableButtonTakesThePressButNeverFires) {
    struct Case {
        const char* name;
        void (*disable)(Button& b);
    };
    const Case cases[] = {
        {"own flag", [](Button& b) { b.interactable = false; }},
        {"group above",
         [](Button& b) {
             b.transform().parent()->gameObject().AddComponent<CanvasGroup>().interactable = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0, behindClicks = 0;
        GameObject* layer = MakeCanvas("layer", 1);
        MakeButton("behind", canvas, {0, 0, 400, 400}, behindClicks);
        GameObject* holder = MakeBox("holder", layer, {0, 0, 400, 400});
        Button& b = MakeButton("locked", holder, {0, 0, 400, 400}, clicks);
        c.disable(b);
        Press(engine, {100, 100});
        EXPECT_FALSE(b.pressed);
        Release(engine, {100, 100});
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(behindClicks, 0);
        Destroy(layer);
        engine.Step();
    }
}

// The flag is looked at again on release, so a press that began on a working button is no promise
// of a click.
TEST_F(EventSystemTest, ButtonMadeNonInteractableWhileHeldDoesNotFire) {
    int clicks = 0;
    Button& b = MakeButton("ok", canvas, {0, 0, 100, 100}, clicks);
    Press(engine, {50, 50});
    b.interactable = false;
    Release(engine, {50, 50});
    EXPECT_EQ(clicks, 0);
}

// The exception is caught and logged as an error, so it reaches neither Step nor the test. The
// count of 2 shows that the second tap still gets through after the first one threw.
TEST_F(EventSystemTest, ThrowingClickListenerIsLoggedAndTheButtonKeepsWorking) {
    int clicks = 0;
    Button& b = MakeButton("ok", canvas, {0, 0, 100, 100}, clicks);
    b.onClick.AddListener([] { throw std::runtime_error("boom"); });
    uint64_t since = Log::NextIndex();
    Tap(engine, {50, 50});
    Tap(engine, {50, 50});
    EXPECT_EQ(clicks, 2);
    bool logged = false;
    for (const LogLine& l : Log::Lines(since))
        logged |= l.level == LogLevel::kError && l.text.find("boom") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The value follows x across the rectangle from 100 to 500: at 200 it is (200 - 100) / 400 * 10 =
// 2.5, and at 400 it is 7.5. At 900 it is held at maxValue.
TEST_F(EventSystemTest, SliderFollowsThePointerXInsideItsRectWhileHeld) {
    GameObject* go = MakeBox("volume", canvas, {100, 100, 400, 50});
    // Presses find their target through graphics, and the box has none of its own.
    go->AddComponent<Image>();
    Slider& s = go->AddComponent<Slider>();
    s.minValue = 0;
    s.maxValue = 10;
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    Press(engine, {200, 120});
    EXPECT_FLOAT_EQ(s.value(), 2.5f);
    engine.input().QueuePointer(PointerPhase::Move, {400, 300});  // off the slider: still dragging
    engine.Step();
    EXPECT_FLOAT_EQ(s.value(), 7.5f);
    engine.input().QueuePointer(PointerPhase::Move, {900, 300});
    engine.Step();
    EXPECT_FLOAT_EQ(s.value(), 10.f);
    Release(engine, {900, 300});
    // This point is the slider's left edge and would give 0 if the drag were still on.
    engine.input().QueuePointer(PointerPhase::Move, {100, 120});
    engine.Step();
    EXPECT_FLOAT_EQ(s.value(), 10.f) << "moves after the release do not drag";
    // Exactly three entries: neither the release nor the move after it reports a change.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10.f}));

    // A press at the left edge would set 0, so the value staying at 10 shows that the press was
    // ignored.
    s.interactable = false;
    Press(engine, {100, 120});
    Release(engine, {100, 120});
    EXPECT_FLOAT_EQ(s.value(), 10.f);
}

// Writes each call with its point as text into one list, so a single comparison checks kind, order
// and position.
struct DragRecorder : PointerHandler {
    std::vector<std::string> calls;
    void OnPointerDown(Vec2 p) override { calls.push_back(fmt::format("down {} {}", p.x, p.y)); }
    void OnPointerDrag(Vec2 p) override { calls.push_back(fmt::format("drag {} {}", p.x, p.y)); }
    void OnPointerUp(Vec2 p) override { calls.push_back(fmt::format("up {} {}", p.x, p.y)); }
};

TEST_F(EventSystemTest, PointerHandlerHearsDownDragsAndUpOfItsPress) {
    // The handler sits on a box without a graphic; the child image catches the press, which is
    // then handed up to it.
    GameObject* pad = MakeBox("pad", canvas, {0, 0, 100, 100});
    auto& rec = pad->AddComponent<DragRecorder>();
    MakeImage("surface", pad, {0, 0, 100, 100});

    Press(engine, {10, 10});
    engine.Step();  // held without moving: no drag
    // x = 500 is far outside the pad. The press belongs to this handler until it is released, so
    // both the drag and the up still reach it. The release at the same point adds no second drag.
    engine.input().QueuePointer(PointerPhase::Move, {500, 20});
    engine.Step();
    Release(engine, {500, 20});
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"down 10 10", "drag 500 20", "up 500 20"}));
}

}  // namespace
