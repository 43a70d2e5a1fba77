// The people of a case scene: inactive templates with the location's looks or the generic ones,
// the "Child" tag, fresh copies for the phases, and broken looks reported with the place.
#include "scenes/case_characters.h"

#include <gtest/gtest.h>

#include "content/character_template.h"
#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "support/test_data.h"

namespace verdict::testing {
namespace {

// Four generic looks, one for each role, and two with the "t1_" prefix that belong to location
// "t1". That location therefore brings its own lawyer and witness and must fall back on the
// generic accused and prosecutor.
constexpr const char* kLooks = R"({"looks":{
    "accused":{"shirt":"#ff8000"}, "witness":{"shirt":"#00ff00"},
    "lawyer":{"shirt":"#0000ff"}, "prosecutor":{"shirt":"#808080"},
    "t1_lawyer":{"shirt":"#ff0000"}, "t1_witness":{"child":true, "height":1.2}}})";

// The engine is declared before the test data, so it is constructed first and destroyed last.
// SetUp writes the looks before any test builds characters from them.
struct CaseCharactersTest : ::testing::Test {
    engine::Engine engine;
    TestData data;
    ScenarioManager* manager = nullptr;

    void SetUp() override {
        data.Write("characters.json", kLooks);
        auto* go = engine::GameObject::Create("Scenario Manager");
        manager = &go->AddComponent<ScenarioManager>();
        // The manager serves here as the holder of the scenario and the parent of the templates;
        // its own behaviour is not under test.
        manager->SetEnabled(false);
        // Cleared last, so the warnings counted later come from the test's own calls and not from
        // the setup.
        engine::Log::Clear();
    }
    // Returns a copy of the look. The object must carry a Figure itself, since the result is used
    // without a check.
    static engine::FigureLook LookOf(const engine::GameObject& go) {
        return go.GetComponent<engine::Figure>()->look;
    }
};

TEST_F(CaseCharactersTest, TheLocationsOwnLooksWinAndTheRestAreGenericWithOneWarning) {
    BuildCaseCharacters("t1", *manager);
    const Scenario& s = manager->scenario;
    ASSERT_TRUE(s.criminal && s.witness && s.lawyer && s.attacker);
    // Red is t1_lawyer's shirt; the generic lawyer's is blue, so this shows that the location's
    // look wins.
    EXPECT_EQ(LookOf(*s.lawyer).shirt, (engine::Color{1, 0, 0, 1}));
    // "#ff8000" has no alpha digits and must come out opaque. Its green is 0x80, that is 128 / 255
    // or about 0.502, and is written as the division because the comparison is exact.
    EXPECT_EQ(LookOf(*s.criminal).shirt, (engine::Color{1, float(0x80) / 255.f, 0, 1}));
    // The scenario's attacker is the person with the "prosecutor" look, grey #808080.
    EXPECT_EQ(LookOf(*s.attacker).shirt,
              (engine::Color{float(0x80) / 255.f, float(0x80) / 255.f, float(0x80) / 255.f, 1}));
    EXPECT_TRUE(LookOf(*s.witness).child);
    EXPECT_EQ(s.witness->tag(), "Child");
    EXPECT_EQ(s.lawyer->tag(), "Untagged");
    for (auto* t : {s.criminal.get(), s.witness.get(), s.lawyer.get(), s.attacker.get()}) {
        EXPECT_FALSE(t->activeSelf()) << t->name() << ": a template is never shown";
        // The templates hang two levels below the manager, with one object in between.
        EXPECT_EQ(t->transform().parent()->parent(), &manager->transform());
    }
    // One warning has to cover both roles that fell back, in the order "accused, prosecutor"; a
    // separate warning for each role would fail the count.
    int warnings = 0;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::kWarning) {
            ++warnings;
            EXPECT_NE(line.text.find("accused, prosecutor"), std::string::npos) << line.text;
        }
    EXPECT_EQ(warnings, 1);
}

TEST_F(CaseCharactersTest, ACopyIsAFreshActivePersonWithTheTemplatesLookAndTag) {
    BuildCaseCharacters("t1", *manager);
    auto* place = engine::GameObject::Create("Place");
    auto* first = CopyCharacter(*manager->scenario.witness, &place->transform());
    auto* second = CopyCharacter(*manager->scenario.witness, &place->transform());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // The template is inactive, yet its copy must be active at once under an active place.
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->tag(), "Child");
    EXPECT_TRUE(LookOf(*first).child);
    // Each copy needs an Animator of its own, or two people from one template would share their
    // animation.
    EXPECT_NE(first->GetComponent<engine::Animator>(), second->GetComponent<engine::Animator>());
    EXPECT_EQ(first->GetComponent<CharacterTemplate>(), nullptr) << "a copy is not a template itself";

    // An object without a CharacterTemplate gives a null result, not a plain copy.
    auto* plain = engine::GameObject::Create("NotATemplate");
    EXPECT_EQ(CopyCharacter(*plain, nullptr), nullptr);
}

TEST_F(CaseCharactersTest, AMissingGenericLookNamesTheFileAndTheRole) {
    // This replaces the looks from SetUp. Location "t2" has none of its own, so all four generic
    // looks are needed and the prosecutor is the one absent.
    data.Write("characters.json", R"({"looks":{"accused":{},"witness":{},"lawyer":{}}})");
    try {
        BuildCaseCharacters("t2", *manager);
        ADD_FAILURE() << "no prosecutor look";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("characters.json: $.looks.prosecutor"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace verdict::testing
