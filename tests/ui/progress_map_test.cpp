// The progress map: node steps, the map step after every fourth, and presses during a step.
#include "ui/progress_map.h"

#include <gtest/gtest.h>

#include "common/pref_keys.h"
#include "platform/core/world.h"
#include "platform/engine.h"
#include "platform/store/prefs.h"
#include "scenes/ui_kit.h"
#include "support/test_prefs.h"

namespace verdict {
namespace {

using ui_kit::Place;

// Two map panels built by hand are walked through node by node, with the saved level index,
// labels, marks, lines and panel positions checked on the way. Panel creates the elements, and
// SetUp hands one panel to the map as current and one as next. A node step raises the index by
// one, while a map step exchanges the panels' places and leaves the index alone.
struct ProgressMapTest : ::testing::Test {
    engine::Engine engine;
    testing::TestPrefs prefs;
    ProgressMap* map = nullptr;

    MapPanel Panel(engine::GameObject* canvas, const char* name, engine::Vec2 at) {
        MapPanel panel;
        auto* root = ui_kit::MakeElement(name, canvas, Place::Center(at, {800, 800}));
        panel.root = root->rectTransform();
        for (int i = 0; i < MapPanel::kNodes; ++i) {
            auto* node =
                ui_kit::MakeImage("Node", root, Place::Center({0, float(i) * 100}, {80, 80}), {1, 1, 1, 1});
            // The values are matched to the node's fields by position. The done mark and the lock
            // are both images, so swapping them would still compile. A node starts with its done
            // mark transparent and its lock opaque.
            panel.nodes[size_t(i)] = {
                node->GetComponent<engine::Image>(),
                ui_kit::MakeText("N", node, Place::Fill(), "")->GetComponent<engine::Text>(),
                ui_kit::MakeImage("Done", node, Place::Fill(), {1, 1, 1, 0})->GetComponent<engine::Image>(),
                ui_kit::MakeImage("Lock", node, Place::Fill(), {1, 1, 1, 1})->GetComponent<engine::Image>()};
        }
        for (int i = 0; i < MapPanel::kNodes - 1; ++i) {
            auto* line = ui_kit::MakeImage("Line", root, Place::Center({0, float(i) * 100 + 50}, {20, 100}),
                                           {1, 1, 1, 1});
            auto* image = line->GetComponent<engine::Image>();
            image->type = engine::Image::Type::Filled;
            panel.lines[size_t(i)] = image;
        }
        return panel;
    }

    void SetUp() override {
        prefs->SetInt(prefs::kLevelIndex, 3);  // the map starts from 0 whatever it finds
        engine::World::BuildScope scope(engine::World::Get());
        auto* canvas = ui_kit::MakeCanvas("Map", 0);
        map = &canvas->AddComponent<ProgressMap>();
        map->currentMapPos = {0, 0};
        map->nextMapPos = {1000, 0};
        map->disappearPos = {-1000, 0};
        map->CurrentMap = Panel(canvas, "A", map->currentMapPos);
        map->NextMap = Panel(canvas, "B", map->nextMapPos);
    }
    int Index() { return prefs->GetInt(prefs::kLevelIndex); }
    void Press() {
        map->ProceedToNextLevel();
        // The 90 frames must outlast the step's animation, because a press made while a step is
        // running is ignored.
        engine.Step(90);
    }
};

TEST_F(ProgressMapTest, TheFirstStepCompletesNodeZeroAndUnlocksNodeOne) {
    // The map needs this first frame to reset the index and write the labels.
    engine.Step();
    EXPECT_EQ(Index(), 0);
    MapPanel first = map->CurrentMap;
    EXPECT_EQ(first.nodes[0].number->text, "1");
    EXPECT_EQ(first.nodes[4].number->text, "5");
    Press();
    EXPECT_EQ(Index(), 1);
    EXPECT_FLOAT_EQ(first.nodes[0].doneMark->color.a, 1);
    EXPECT_FLOAT_EQ(first.lines[0]->fillAmount, 1);
    EXPECT_FLOAT_EQ(first.lines[1]->fillAmount, 0);
    EXPECT_FLOAT_EQ(first.nodes[1].lock->color.a, 0);
    EXPECT_FLOAT_EQ(first.nodes[2].lock->color.a, 1);
    EXPECT_FLOAT_EQ(first.nodes[1].background->color.b, 1);
}

TEST_F(ProgressMapTest, AfterFourStepsTheNextPanelSlidesInAndTheCountGoesOn) {
    engine.Step();
    // These copies hold pointers to the elements, so each name keeps following the same panel on
    // screen after the two change places.
    MapPanel first = map->CurrentMap, second = map->NextMap;
    map->ProceedToNextLevel();
    map->ProceedToNextLevel();  // pressed during the step: ignored
    engine.Step(90);
    EXPECT_EQ(Index(), 1);
    for (int i = 0; i < 3; ++i) Press();
    EXPECT_EQ(Index(), 4);
    Press();  // the map step
    // Index 4 is the node labelled 5, which ends the old panel and opens the new one. It therefore
    // appears there already done, and the labels run from 5 to 9.
    EXPECT_EQ(Index(), 4);
    EXPECT_EQ(second.root->anchoredPosition, map->currentMapPos);
    // The panel that left waits at the next position, ready to slide in again.
    EXPECT_EQ(first.root->anchoredPosition, map->nextMapPos);
    EXPECT_EQ(second.nodes[0].number->text, "5");
    EXPECT_EQ(second.nodes[4].number->text, "9");
    EXPECT_FLOAT_EQ(second.nodes[0].doneMark->color.a, 1);
    // The next press is a node step on the new panel, never a sixth node.
    Press();
    EXPECT_EQ(Index(), 5);
    EXPECT_FLOAT_EQ(second.lines[0]->fillAmount, 1);
    for (int i = 0; i < 3; ++i) Press();
    EXPECT_EQ(Index(), 8);
    Press();
    EXPECT_EQ(first.root->anchoredPosition, map->currentMapPos);
    EXPECT_EQ(first.nodes[0].number->text, "9");
    // This line was filled during the panel's first use, so reusing the panel has to empty it.
    EXPECT_FLOAT_EQ(first.lines[0]->fillAmount, 0);
}

}  // namespace
}  // namespace verdict
