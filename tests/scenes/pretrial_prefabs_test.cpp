// The pre-trial scene content as shipped: the phase templates are wired and hold what the phases
// need (outlines, agents, paths), every case evidence name has a look, the decoy pool is large
// enough and apart from the case items, and broken tuning or looks are reported with the place.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content/scenario.h"
#include "platform/render/figure.h"
#include "platform/store/errors.h"
#include "pretrial/evidence_level.h"
#include "pretrial/signature_script.h"
#include "pretrial/stamp_script.h"
#include "pretrial/subpoena_level.h"
#include "pretrial/talk_with_sekreter.h"
#include "scenes/evidence_items.h"
#include "scenes/evidence_prefab.h"
#include "scenes/pretrial_tuning.h"
#include "scenes/subpoena_prefab.h"
#include "support/test_data.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

namespace fs = std::filesystem;

// Holds the shipped pre-trial content against what the phases and the scenarios ask of it.
// Evidence names are gathered from every scenario file into one set, which is then compared with
// the catalogue of looks and with the decoys. The template tests instantiate the subpoena and
// evidence phases and inspect their handles, paths and starting state without stepping the engine.
// The last test goes the other way: it writes broken files and expects the readers to refuse them
// with a message that names the place.
std::set<std::string> CaseEvidenceNames() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(VERDICT_DATA_DIR) / "scenarios")) {
        // Anything else lying in the folder is passed over rather than parsed.
        if (entry.path().extension() != ".json") continue;
        // The iterator yields a full path, but the loader is given one relative to the data
        // folder, such as "scenarios/x.json"; the reader gets the same string.
        const std::string file = "scenarios/" + entry.path().filename().string();
        auto text = engine::Resources().Load(file);
        // A name used by several scenarios ends up in the set once.
        for (const auto& scenario : ReadScenariosFile(*text, file).scenarios)
            for (const auto& name : scenario.evidence.names) names.insert(name);
    }
    return names;
}

struct PretrialPrefabsTest : EngineFixture {};

TEST_F(PretrialPrefabsTest, ThePhaseZeroTemplateIsWiredWithFourOutlinesPerGroup) {
    const PretrialTuning tuning = ReadPretrialTuning();
    auto* copy = engine::Instantiate(*MakeSubpoenaPhasePrefab(tuning), nullptr, false);
    auto* talk = copy->GetComponent<TalkWithSekreter>();
    auto* level = copy->GetComponent<SubpoenaLevel>();
    auto* signature = copy->GetComponentInChildren<SignatureScript>(true);
    auto* stamp = copy->GetComponentInChildren<StampScript>(true);
    // Stops the test here if one of the four is missing, since all of them are dereferenced below.
    ASSERT_TRUE(talk && level && signature && stamp);
    EXPECT_TRUE(talk->Secretary && talk->SecretaryAnimator && talk->SecretaryBaloon && talk->SecretaryText &&
                talk->Case_CurrentPosition && talk->Case_DeskPositon && talk->SubpoenaCamera &&
                talk->SubpoenaUI);
    // A path needs at least two points, a start and an end.
    EXPECT_GE(talk->WalkTransforms.size(), 2u);
    EXPECT_GE(talk->ExitTransforms.size(), 2u);
    // Compared with the tuning just read and not with a fixed number, so the duration can be
    // retuned without touching this test.
    EXPECT_FLOAT_EQ(talk->walkDuration, tuning.walkDuration);
    EXPECT_TRUE(level->GoodButton && level->BadButton && level->subpoenaText && level->signatureObjects &&
                level->signatureCamera && level->subpoenaPos && level->subpoenaNormalPos &&
                level->criminalPhoto);
    EXPECT_GE(level->emojis.size(), 5u) << "one reaction per line of a case";
    EXPECT_GE(signature->OldSignatureTemplates.size(), 4u);
    EXPECT_GE(signature->NewSignatureTemplates.size(), 4u);
    EXPECT_TRUE(signature->signatureTexture && signature->kalemskript && signature->stampObject &&
                signature->StampCamera && signature->SignaturePen_IdlePos);
    // The stamp must point at the secretary of its own copy, not merely at some TalkWithSekreter.
    EXPECT_EQ(stamp->sekreter.get(), talk);
    EXPECT_FALSE(signature->kalemskript->enabled()) << "the pen follows only once the signing starts";

    // Every outline is dashes on the paper's plane, enough of them for the 70 % rule to matter.
    for (const auto& outline : signature->OldSignatureTemplates) {
        // An outline is a template itself, so it is instantiated before its dashes are counted.
        auto* dashes = engine::Instantiate(*outline, nullptr, false);
        // With five dashes each is worth 20 %, so 70 % falls between three of them (60 %) and four
        // (80 %).
        EXPECT_GE(dashes->transform().childCount(), 5u) << outline->name;
        for (auto* dash : dashes->transform().children()) {
            // CasePlayer::SignAndStamp finds the dashes to drag along by this tag.
            EXPECT_EQ(dash->gameObject().tag(), "Dash");
            EXPECT_NEAR(dash->localPosition.y, 0, 1e-6);
        }
    }
}

TEST_F(PretrialPrefabsTest, ThePhaseOneTemplateHasFiveAgentsWithLooksAndPaths) {
    // The last two arguments stay empty: the agents, paths and panels checked here must be there
    // without them.
    auto* copy = engine::Instantiate(*MakeEvidencePhasePrefab(ReadPretrialTuning(), {}, {}), nullptr, false);
    auto* level = copy->GetComponent<EvidenceLevel>();
    ASSERT_NE(level, nullptr);
    ASSERT_GE(level->agentsArray.size(), 5u);
    for (const auto& agent : level->agentsArray) {
        EXPECT_NE(agent->GetComponent<engine::Figure>(), nullptr);
        EXPECT_NE(agent->GetComponent<engine::Animator>(), nullptr);
    }
    // The points of a walk path are the children of its object, so the child count is the number
    // of points.
    EXPECT_GE(level->peopleWalkPath->transform().childCount(), 2u);
    EXPECT_GE(level->peopleExitWalkPath->transform().childCount(), 2u);
    EXPECT_TRUE(level->decideUI && level->failedUI && level->levelFailedButton && level->evidenceUI &&
                level->evidence1Tick && level->evidence2Tick && level->evidence1BoardTick &&
                level->evidence2BoardTick && level->inspectLocation && level->acceptedPosition &&
                level->evidenceSpawnPos && level->dialogueBalloon);
    // Both panels start hidden; CasePlayer::SortEvidence, for one, takes a visible accept button
    // as the sign that a decision is due.
    EXPECT_FALSE(level->decideUI->activeSelf());
    EXPECT_FALSE(level->failedUI->activeSelf());
}

TEST_F(PretrialPrefabsTest, EveryCaseEvidenceNameHasALookAndTheDecoysStandApart) {
    const auto names = CaseEvidenceNames();
    // Without names the loop below would check nothing and still pass.
    ASSERT_FALSE(names.empty());
    std::set<std::string> looks;
    for (const auto& def : ReadEvidenceCatalogue()) looks.insert(def.name);
    // The match is exact, so a scenario that spells a name with other capitals than the catalogue
    // fails here.
    for (const auto& name : names)
        EXPECT_TRUE(looks.contains(name)) << "no look for the case evidence '" << name << "'";

    const auto decoys = MakeDecoyEvidence();
    EXPECT_GE(decoys.size(), 10u);
    std::set<std::string> decoyNames;
    for (const auto& item : decoys) {
        const std::string& name = item.prefab->name;
        EXPECT_FALSE(item.icon.empty()) << name;
        // The insert reports false when the name is already in the set, which is how a repeated
        // decoy is caught.
        EXPECT_TRUE(decoyNames.insert(name).second) << name << " twice";
        // A shared name would make a decoy indistinguishable from a case item for anything that
        // goes by name, as CasePlayer::SortEvidence does.
        EXPECT_FALSE(names.contains(name)) << "the decoy '" << name << "' is also a case's evidence";
        auto* look = engine::Instantiate(*item.prefab, nullptr, false);
        // A look without a single mesh renderer would have no mesh to draw.
        EXPECT_FALSE(look->GetComponentsInChildren<engine::MeshRenderer>(true).empty()) << name;
    }
}

// The order of the items is part of the check, and each icon carries the same name as its prefab.
// A location that does not exist gives an empty list, not an error.
TEST_F(PretrialPrefabsTest, ALocationGetsItsCaseItemsWithIconsItsLookupFinds) {
    const auto items = MakeCaseEvidence("s1");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].prefab->name, "muddy boot");
    EXPECT_EQ(items[0].icon, "muddy boot");
    EXPECT_EQ(items[1].prefab->name, "ice cream cone");
    EXPECT_TRUE(MakeCaseEvidence("no_such_location").empty());
}

TEST(PretrialContentErrorsTest, BrokenTuningAndLooksNameTheFileAndThePlace) {
    // The file decides which reader runs, the text becomes that file's content, and the message is
    // a piece that must occur in the error.
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // Each text carries just the settings under test, so the error must name the expected place
    // and not a setting left out. Indices count from 0. The place is not always the value that was
    // changed: lowering textBottom to -0.11 is reported at printZ, and a tall signature at
    // signatureZ. Of the items "Hat" and "hat" the second is refused, so names that differ only in
    // capitals count as the same.
    const std::vector<Case> cases{
        {"tuning/pretrial.json", R"({"walkPathType": "Bezier"})", "tuning/pretrial.json: $.walkPathType"},
        {"tuning/pretrial.json", R"({"agentCount": 3})", "tuning/pretrial.json: $.agentCount"},
        {"tuning/pretrial.json", R"({"oldSignatureTemplates": ["nope"]})",
         "no signature outline named 'nope'"},
        {"tuning/pretrial.json", R"({"signatures": [{"name": "a", "points": [[0, 0]]}]})",
         "tuning/pretrial.json: $.signatures[0].points"},
        {"tuning/pretrial.json", R"({"walkDuration": "slow"})", "tuning/pretrial.json: $.walkDuration"},
        // The paper's text off the sheet, under the title, the print or the signature.
        {"tuning/pretrial.json", R"({"paper": {"textWidth": 0.31}})",
         "tuning/pretrial.json: $.paper.textWidth"},
        {"tuning/pretrial.json", R"({"paper": {"textX": 0.02}})", "tuning/pretrial.json: $.paper.textX"},
        {"tuning/pretrial.json", R"({"paper": {"textTop": 0.18}})", "tuning/pretrial.json: $.paper.textTop"},
        {"tuning/pretrial.json", R"({"paper": {"textBottom": -0.11}})",
         "tuning/pretrial.json: $.paper.printZ"},
        {"tuning/pretrial.json", R"({"signatures": [{"name": "tall", "points": [[0, 0], [0, 0.3]]}]})",
         "tuning/pretrial.json: $.paper.signatureZ"},
        {"tuning/pretrial.json", R"({"paper": {"printX": 0.13}})", "tuning/pretrial.json: $.paper.printX"},
        {"tuning/pretrial.json", R"({"paper": {"minFontSize": 40}})",
         "tuning/pretrial.json: $.paper.minFontSize"},
        {"tuning/pretrial.json", R"({"paper": {"textBoxHeight": 0}})",
         "tuning/pretrial.json: $.paper.textBoxHeight"},
        {"tuning/pretrial.json", R"({"paper": {"stampRaised": [0.05, 0.13]}})",
         "tuning/pretrial.json: $.paper.stampRaised"},
        {"tuning/pretrial.json", R"({"paper": {"fontSize": "large"}})",
         "tuning/pretrial.json: $.paper.fontSize"},
        {"evidence/items.json", R"({"items": [{"name": "hat", "parts": [{"shape": "cone"}]}]})",
         "evidence/items.json: $.items[0].parts[0].shape"},
        {"evidence/items.json", R"({"items": [{"name": "hat", "parts": []}]})",
         "evidence/items.json: $.items[0].parts"},
        {"evidence/items.json",
         R"({"items": [{"name": "Hat", "parts": [{}]}, {"name": "hat", "parts": [{}]}]})",
         "evidence/items.json: $.items[1].name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Made anew on each pass, because many cases write the same file with different text.
        TestData data;
        data.Write(c.file, c.text);
        try {
            // Only two readers are involved, so the start of the path is enough to choose between
            // them.
            if (std::string(c.file).starts_with("tuning")) {
                ReadPretrialTuning();
            } else {
                ReadEvidenceCatalogue();
            }
            // Reached only when the reader accepted the broken text.
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& e) {
            // Looks for a part of the message, so the wording around it may change. An exception
            // of another type is not caught here and fails the whole test, leaving the remaining
            // cases unrun.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace verdict::testing
