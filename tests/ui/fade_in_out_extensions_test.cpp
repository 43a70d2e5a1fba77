// FadeInOutExtensions: which objects each form fades, the real-time wait, and the button the
// children form enables afterwards.
#include "ui/fade_in_out_extensions.h"

#include <gtest/gtest.h>

#include "scenes/ui_kit.h"
#include "ui/has_component.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

using ui_kit::Place;

// Starts fades as coroutines, lets a stated number of seconds pass and reads the alphas of a
// button group, its label and its mark. The form with a fourth argument fades the children of the
// object and enables its button at the end; the forms without it fade just the objects they are
// given. The coroutines run on a component of the canvas, not of the group, so they live on when a
// test destroys the group.
struct Runner : engine::Component {};

struct FadeTest : EngineFixture {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* group = nullptr;  // an answer button: image, label, and a mark with both
    engine::Component* runner = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        canvas = ui_kit::MakeCanvas("Canvas", 0);
        group = ui_kit::MakeImage("Group", canvas, Place::Center({0, 0}, {400, 200}), engine::Color::White());
        // Disabled from the start, so an enabled button later on can only be the work of the fade.
        group->AddComponent<engine::Button>().SetEnabled(false);
        ui_kit::MakeText("Label", group, Place::Fill(), "Guilty");
        auto* mark =
            ui_kit::MakeImage("Mark", group, Place::Center({0, 0}, {50, 50}), engine::Color::White());
        // A second graphic on the same object. Alpha() stops at the image, so the first test reads
        // this text's alpha by itself.
        mark->AddComponent<engine::Text>();
        // A child given neither image nor text, which the fade has to get past.
        ui_kit::MakeElement("Empty", group, Place::Fill());
        runner = &canvas->AddComponent<Runner>();
    }
    float Alpha(const char* path) const {
        auto& go = group->transform().Find(path)->gameObject();
        if (auto* image = go.GetComponent<engine::Image>()) return image->alpha();
        return go.GetComponent<engine::Text>()->alpha();
    }
    engine::Button& GroupButton() const { return *group->GetComponent<engine::Button>(); }
};

TEST_F(FadeTest, FadingOutAButtonGroupFadesItsChildrenAndReenablesItsButtonAfterTheFade) {
    bool done = false;
    // The lambda captures nothing and takes pointers as parameters, because the coroutine's frame
    // copies its parameters, while captures would be gone with the temporary lambda at the first
    // suspension.
    runner->StartCoroutine([](engine::GameObject* g, bool* d) -> engine::Routine {
        co_await FadeInOutExtensions::FadeInOutObject(g, 0.f, 0.5f, true);
        *d = true;
    }(group, &done));
    // Half of the 0.5 second fade: the label must not have reached 0 yet.
    Seconds(0.25);
    EXPECT_FALSE(GroupButton().enabled()) << "the button waits for the end of the fade";
    EXPECT_GT(Alpha("Label"), 0.f);
    Seconds(0.25);
    EXPECT_TRUE(done);
    EXPECT_TRUE(GroupButton().enabled());
    EXPECT_EQ(Alpha("Label"), 0.f);
    EXPECT_EQ(Alpha("Mark"), 0.f);
    EXPECT_EQ(group->transform().Find("Mark")->gameObject().GetComponent<engine::Text>()->alpha(), 0.f)
        << "an image and a text on one object fade together";
    EXPECT_EQ(group->GetComponent<engine::Image>()->alpha(), 1.f) << "the group itself is not a child";
}

TEST_F(FadeTest, TheSingleAndArrayFormsFadeOnlyTheObjectsGiven) {
    runner->StartCoroutine(FadeInOutExtensions::FadeInOutObject(group, 0.2f, 0.5f));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(group->GetComponent<engine::Image>()->alpha(), 0.2f);
    EXPECT_EQ(Alpha("Label"), 1.f);
    EXPECT_FALSE(GroupButton().enabled()) << "only the children form touches the button";

    auto* label = &group->transform().Find("Label")->gameObject();
    auto* mark = &group->transform().Find("Mark")->gameObject();
    runner->StartCoroutine(FadeInOutExtensions::FadeInOutObject({label, mark}, 0.6f, 0.5f));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Alpha("Label"), 0.6f);
    EXPECT_FLOAT_EQ(Alpha("Mark"), 0.6f);
    // Still 0.2 from the first fade, so fading two of its children has left the group alone.
    EXPECT_FLOAT_EQ(group->GetComponent<engine::Image>()->alpha(), 0.2f);
}

TEST_F(FadeTest, TheWaitCountsRealTimeSoItEndsWhileTheGameIsPaused) {
    bool done = false;
    runner->StartCoroutine([](engine::GameObject* g, bool* d) -> engine::Routine {
        co_await FadeInOutExtensions::FadeInOutObject(g, 0.f, 0.5f, false);
        *d = true;
    }(group, &done));
    // Set once the fade has been started. Game time now stands still, so only real time can bring
    // the 0.5 second wait to its end.
    engine::Time::SetTimeScale(0);
    Seconds(0.5);
    EXPECT_TRUE(done);
    // The button is enabled with false as the last argument too, so that flag does not decide it.
    EXPECT_TRUE(GroupButton().enabled());
}

TEST_F(FadeTest, AnObjectDestroyedDuringTheFadeIsSkipped) {
    bool done = false;
    runner->StartCoroutine([](engine::GameObject* g, bool* d) -> engine::Routine {
        co_await FadeInOutExtensions::FadeInOutObject(g, 0.f, 0.5f, true);
        *d = true;
    }(group, &done));
    // The group goes while the coroutine still holds a pointer to it; the wait must nevertheless
    // finish and let the caller go on to set `done`.
    engine::Destroy(group);
    Seconds(0.6);
    EXPECT_TRUE(done);
}

TEST_F(FadeTest, HasComponentTellsWhetherAnObjectCarriesTheType) {
    EXPECT_TRUE(HasComponent::hasComponent<engine::Button>(group));
    EXPECT_FALSE(HasComponent::hasComponent<engine::Button>(&group->transform().Find("Label")->gameObject()));
    // The cast gives the null pointer its type. No object counts as not having the component.
    EXPECT_FALSE(HasComponent::hasComponent<engine::Button>(static_cast<engine::GameObject*>(nullptr)));
}

}  // namespace
}  // namespace verdict::testing
