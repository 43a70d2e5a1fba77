// Sections: the date · balloon · offer · assembly · registration
#include "scenes/date_prefab.h"

#include <functional>

#include "bonus/date_levels.h"
#include "content/interface_text.h"
#include "platform/anim/animator.h"
#include "platform/render/figure.h"
#include "platform/render/light.h"
#include "scenes/character_looks.h"
#include "scenes/date_rooms.h"
#include "scenes/palette.h"
#include "scenes/phase_catalog.h"
#include "scenes/pretrial_scene_kit.h"
#include "scenes/talk_balloon.h"
#include "scenes/ui_kit.h"
#include "ui/choice_mark.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using ui_kit::Place;
namespace kit = pretrial_kit;

namespace {

constexpr int kOfferSortingOrder = 8;  // over the case interface, under the HUD and its popups
// Balloon heights over her seat: low enough, with its height, that its top right clears the
// "History" button while its tail stays over her head (and off the karaoke screen's words).
constexpr float kSittingBalloon = 1.75f, kStandingBalloon = 2.2f;
const std::set<std::string> kActionMask{"upper"};  // talking moves her upper body, she stays seated

struct DateDef {
    int number;
    date_rooms::View (*room)(GameObject& root);
    bool sitting;
    Vec3 startFacing;  // Euler angles; the date turns to face the judge only in date 3
};

const DateDef kDates[kDateCount] = {
    {1, date_rooms::Restaurant, true, {}},
    {2, date_rooms::CoffeeShop, true, {}},
    {3, date_rooms::LivingRoom, true, {0, 90, 0}},
    {4, date_rooms::Rooftop, false, {}},
    {5, date_rooms::Park, true, {}},
    {6, date_rooms::Karaoke, true, {}},
};

// The case scene's light shines from the judge's side of the office; a date is seen from the
// other side, so the light turns round while the date is on and back when it goes.
class DateLighting : public engine::Component {
public:
    engine::Quat rotation = engine::Quat::Euler({50, 150, 0});

protected:
    void OnEnable() override {
        auto* light = engine::Light::Primary();
        if (!light) return;
        light_ = light;
        saved_ = light->transform().rotation();
        light->transform().SetRotation(rotation);
    }
    void OnDisable() override {
        if (auto* light = light_.get()) light->transform().SetRotation(saved_);
        light_.Reset();
    }

private:
    engine::Handle<engine::Light> light_;
    engine::Quat saved_;
};

// --- the date ---

GameObject* BuildDate(GameObject& root, const DateDef& def) {
    auto* date = kit::Node("Date", &root, {}, def.startFacing);
    date->AddComponent<engine::Figure>().look = CharacterLook("date" + std::to_string(def.number));
    date->AddComponent<engine::Animator>();
    if (def.number == 4) date->SetTag(DateLevel_4::kCharacterTag);
    return date;
}

// --- offer ---

struct OfferParts {
    GameObject* offer;
    GameObject* skip;
};

OfferParts BuildOffer(GameObject& root, DateLevel& level) {
    auto* offer = ui_kit::MakeCanvas("DateOffer", kOfferSortingOrder, &root.transform());
    ui_kit::MakeImage("Dim", offer, Place::Fill(), {0, 0, 0, 0.55f});
    auto* panel = ui_kit::MakeImage("Panel", offer, Place::Center({0, -370}, {920, 640}), palette::kPanel);
    ui_kit::Localized(
        ui_kit::MakeText("Title", panel, Place::Top({0, 36}, {860, 110}), "", 70, palette::kGold),
        InterfaceText::Get("dates.offer_title"));
    ui_kit::Localized(ui_kit::MakeText("Text", panel, Place::Top({0, 140}, {820, 140}), "", 46),
                      InterfaceText::Get("dates.offer_text"));
    auto* watch = ui_kit::MakeButton("WatchButton", panel, Place::Bottom({0, 190}, {760, 160}), "",
                                     palette::kAnswerGreen, 50, [&level] { level.OnWatchAdButtonClicked(); });
    ui_kit::Localized(watch, InterfaceText::Get("dates.offer_watch"));
    ui_kit::MakeImage("VideoIcon", watch, Place::At({0, 0.5f}, {70, 0}, {80, 80}), Color::White(), "play");
    auto* skip = ui_kit::MakeButton("SkipButton", panel, Place::Bottom({0, 45}, {520, 115}), "",
                                    {0.4f, 0.4f, 0.45f, 1}, 44, [&level] { level.LevelFinished(); });
    ui_kit::Localized(skip, InterfaceText::Get("dates.offer_skip"));
    skip->AddComponent<KeyboardDefault>();  // the choice without a video
    offer->SetActive(false);
    return {offer, skip};
}

// --- assembly ---

DateLevel& AddLevel(GameObject& root, int number) {
    switch (number) {
        case 1:
            return root.AddComponent<DateLevel_1>();
        case 2:
            return root.AddComponent<DateLevel_2>();
        case 3:
            return root.AddComponent<DateLevel_3>();
        case 4:
            return root.AddComponent<DateLevel_4>();
        case 5:
            return root.AddComponent<DateLevel_5>();
        default:
            return root.AddComponent<DateLevel_6>();
    }
}

void Assemble(GameObject& root, const DateDef& def) {
    const date_rooms::View view = def.room(root);
    // Date 3 opens on her watching the TV, before the intro turns to it and back to her.
    const bool intro = def.number == 3;
    // The camera is in place before the date's own start-up reads it.
    kit::FirstView("DateCamera", root, view.eye, intro ? view.target + Vec3{0.6f, 0, 0} : view.target,
                   intro ? 62.f : view.fieldOfView);
    root.AddComponent<DateLighting>();
    DateLevel& level = AddLevel(root, def.number);

    GameObject* date = BuildDate(root, def);
    const TalkBalloon balloon =
        MakeTalkBalloon(root, {.textName = "DateText",
                               .kind = "line.date",
                               .position = {0, def.sitting ? kSittingBalloon : kStandingBalloon, 0},
                               .euler = {0, 180, 0},  // turned to the judge, who looks along -Z
                               .size = {1.45f, 0.66f},
                               .textWidth = 1.3f,
                               .fontSize = 54});
    const OfferParts offer = BuildOffer(root, level);
    level.dialogueText = balloon.text;
    level.dialogueBalloon = balloon.balloon;
    level._ActionMask = kActionMask;
    level.adUI = offer.offer;

    auto* mixer = date->GetComponent<engine::Animator>();
    if (auto* first = dynamic_cast<DateLevel_1*>(&level)) {
        first->SecretaryAnimator = mixer;
        first->skipDate = offer.skip;
    } else if (auto* other = dynamic_cast<SecretaryDateLevel*>(&level)) {
        if (def.number != 4) other->secretaryAnimator = mixer;  // date 4 finds hers by the tag
        other->skipButton = offer.skip;
    }
    if (auto* third = dynamic_cast<DateLevel_3*>(&level)) {
        third->tvCamera = kit::CameraMarker("TvCamera", &root, view.eye, date_rooms::kTvScreen, 38);
        third->secretaryCamera =
            kit::CameraMarker("SecretaryCamera", &root, view.eye, view.target, view.fieldOfView);
        third->secretary = &date->transform();
    }
}

}  // namespace

std::vector<engine::PrefabRef> MakeDatePhasePrefabs() {
    std::vector<engine::PrefabRef> prefabs;
    for (const DateDef& def : kDates) {
        CharacterLook("date" + std::to_string(def.number));  // a broken look shows at start, not in a date
        auto prefab = std::make_shared<engine::Prefab>();
        prefab->name = "DatePhase" + std::to_string(def.number);
        prefab->build = [def](GameObject& root) { Assemble(root, def); };
        prefabs.push_back(prefab);
    }
    return prefabs;
}

void RegisterDatePhases() {
    PhaseCatalog::bonus.dates = MakeDatePhasePrefabs();
    PhaseCatalog::bonus.dateSetup = HandDateConversation;
}

}  // namespace verdict
