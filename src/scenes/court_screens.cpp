// The court's interface: the balloon texts that follow their balloons, the ruling buttons, the
// evidence pictures, the three sentence buttons with the execution's price, the prison bars and
// the failure panel.
//
// Sections: balloon texts · ruling · evidence · sentence · bars and failure
#include "content/interface_text.h"
#include "scenes/court_parts.h"
#include "scenes/palette.h"
#include "scenes/pretrial_scene_kit.h"
#include "scenes/ui_kit.h"
#include "ui/choice_mark.h"

namespace verdict::court_parts {

using engine::Color;
using engine::GameObject;
using ui_kit::Place;
namespace kit = pretrial_kit;

namespace {

constexpr int kTextsOrder = 3;       // over the 3D room
constexpr int kButtonsOrder = 4;     // under the case's answer buttons (never shown together)
constexpr int kBarsOrder = 6;        // over the case interface, under the HUD
constexpr int kFailedOrder = 15;     // over the HUD: the trial is over
constexpr float kBottomClear = 190;  // canvas px kept free for the banner ad
constexpr Color kInk{0.1f, 0.1f, 0.14f, 1};
constexpr Color kHintBack{0.08f, 0.09f, 0.14f, 0.8f};
constexpr float kBodyRise =
    0.08f;  // the balloon's body is centred this share of its height above the sprite's middle

// --- balloon texts ---

// The text covers the balloon's body, above the tail; its box keeps that shape at `look.textBox`
// canvas px across, and the anchor scales it to the balloon as the camera sees it.
engine::Text* BalloonText(const char* name, GameObject* canvas, engine::SpriteRenderer* balloon,
                          const CourtBalloonLook& look, const CourtTuning& tuning) {
    // The text takes a share of the balloon's width, and the same world width goes to the anchor
    // below, so that the box's canvas pixels and the balloon's units describe one shape. For a 2
    // by 1 balloon with shares of 0.8 and 0.5 and a textBox of 600, worldWidth is 1.6 and the box
    // is 600 by 600 * 0.5 / 1.6 = 187.5. The balloon's width and its share must not be zero,
    // because the height is divided by their product.
    const float worldWidth = look.width * tuning.balloonTextWidth;
    const engine::Vec2 box{look.textBox, look.textBox * look.height * tuning.balloonTextHeight / worldWidth};
    auto* text = ui_kit::MakeText(name, canvas, Place::Center({0, 0}, box), "", look.fontSize, kInk);
    text->GetComponent<engine::Text>()->minFontSize = look.minFontSize;
    ui_kit::Shows(text, "line.court");
    auto& anchor = text->AddComponent<kit::WorldAnchoredElement>();
    anchor.target = &balloon->transform();
    // Lifts the text from the sprite's middle to the middle of its body, since the tail takes up
    // the lower part. A balloon 1.5 high gives an offset of 0.12 world units.
    anchor.offset = {0, look.height * kBodyRise, 0};
    anchor.worldWidth = worldWidth;
    return text->GetComponent<engine::Text>();
}

// A dark strip with a line of guidance, shown with whatever it belongs to.
void Hint(GameObject* parent, const Place& place, const char* id) {
    auto* back = ui_kit::MakeImage("Hint", parent, place, kHintBack, "rounded");
    // Hints hang on buttons and lie close to others, so the strip must not catch touches meant for
    // what is around or under it.
    back->GetComponent<engine::Image>()->raycastTarget = false;
    ui_kit::Localized(ui_kit::MakeText("Label", back, Place::Fill(8), "", 46, palette::kGold),
                      InterfaceText::Get(id));
}

// --- ruling ---

void BuildRuling(GameObject* canvas, CourtLevel& court) {
    // Groups the hint and both buttons under one full-size element, so the court shows or hides
    // the whole ruling through a single object. The buttons are 450 wide and centred at -235 and
    // 235, which leaves a gap of 20 between them. Their handlers hold a reference to court, a
    // component on the same root, so the buttons must not outlive it.
    auto* ruling = ui_kit::MakeElement("WitnessButtons", canvas, Place::Fill());
    Hint(ruling, Place::Bottom({0, kBottomClear + 230}, {860, 90}), "court.ruling_hint");
    ui_kit::MarkChoice(
        ui_kit::Localized(
            ui_kit::MakeButton("SustainButton", ruling, Place::Bottom({-235, kBottomClear + 40}, {450, 170}),
                               "", palette::kAnswerGreen, 56, [&court] { court.SustainButton(); }),
            InterfaceText::Get("court.sustain")),
        ui_kit::ChoiceSide::Green);
    ui_kit::MarkChoice(
        ui_kit::Localized(
            ui_kit::MakeButton("OverruleButton", ruling, Place::Bottom({235, kBottomClear + 40}, {450, 170}),
                               "", palette::kAnswerRed, 56, [&court] { court.OverruleButton(); }),
            InterfaceText::Get("court.overrule")),
        ui_kit::ChoiceSide::Red);
    ruling->SetActive(false);
    court.witnessButtons = ruling;
}

// --- evidence ---

// A picture button: a light card with the evidence's picture ("Picture") over its name (the label).
GameObject* PictureButton(const char* name, GameObject* parent, const Place& place,
                          std::function<void()> onClick, engine::Handle<engine::Image>& picture,
                          engine::Handle<engine::Text>& caption) {
    // Returns the card hidden and fills the caller's two handles, picture and caption, through
    // which the court can set the evidence later. The button is made with no text because its
    // label is moved and restyled below.
    auto* button =
        ui_kit::MakeButton(name, parent, place, "", {0.93f, 0.9f, 0.82f, 1}, 40, std::move(onClick));
    auto* label = ui_kit::LabelOf(button);
    // Room for two lines at full size: the long names of some languages wrap.
    ui_kit::Apply(*label->rectTransform(), Place::At({0.5f, 0}, {0, 62}, {380, 108}));
    label->color = kInk;
    label->fontSize = 42;
    caption = ui_kit::Shows(label, "evidence");
    // The picture is centred 58 above the card's middle. On a 400 high card it covers 133 to 383
    // from the bottom, while the label covers 8 to 116, so the two do not overlap. Enlarging
    // either one uses up the 17 px between them.
    auto* image =
        ui_kit::MakeImage("Picture", button, Place::At({0.5f, 0.5f}, {0, 58}, {300, 250}), Color::White());
    // Leaves touches to the card itself, so the picture does not get in the way of the button.
    image->GetComponent<engine::Image>()->raycastTarget = false;
    // Evidence pictures may have other proportions than 300 by 250; they are fitted into the box
    // without being stretched.
    image->GetComponent<engine::Image>()->preserveAspect = true;
    picture = image->GetComponent<engine::Image>();
    button->SetActive(false);
    return button;
}

// The left and right cards form a pair, covering x from -430 to -30 and from 30 to 430. The middle
// card covers -200 to 200 and so overlaps both by 170, which means it has to be shown without
// them. Each card is switched on separately, and each starts hidden.
void BuildEvidence(GameObject* canvas, CourtLevel& court) {
    const float y = kBottomClear + 40;
    auto* left = PictureButton(
        "Evidence1Button", canvas, Place::Bottom({-230, y}, {400, 400}),
        [&court] { court.LeftEvidenceButton(); }, court.LeftButtonImage, court.LeftButtonText);
    // The hint belongs to the left card but is centred over the pair: the card's right edge is at
    // x -30, and the offset of 30 brings the strip to 0. It appears and disappears with the left
    // card alone, so a change to that card's place or width shifts the hint too.
    Hint(left, Place::At({1, 1}, {30, 60}, {860, 90}), "court.evidence_hint");
    court.Evidence1Button = left;
    left->AddComponent<KeyboardDigit>().digit = 1;
    auto* right = PictureButton(
        "Evidence2Button", canvas, Place::Bottom({230, y}, {400, 400}),
        [&court] { court.RightEvidenceButton(); }, court.RightButtonImage, court.RightButtonText);
    // The digits follow the order on screen, 1 for left and 2 for right. The middle card gets
    // none.
    right->AddComponent<KeyboardDigit>().digit = 2;
    court.Evidence2Button = right;
    auto* middle = PictureButton(
        "Evidence3Button", canvas, Place::Bottom({0, y}, {400, 400}),
        [&court] { court.MiddleEvidenceButton(); }, court.MiddleButtonImage, court.MiddleButtonText);
    Hint(middle, Place::At({0.5f, 1}, {0, 60}, {860, 90}), "court.evidence_retry_hint");
    court.Evidence3Button = middle;
}

// --- sentence ---

void BuildSentence(GameObject* canvas, CourtLevel& court, const CourtTuning& tuning) {
    // The three buttons are stacked from the bottom up: execute at 220, forgive at 405 and arrest
    // at 590. With a height of 160, the step of 185 leaves 25 px between them. The hint above
    // arrest keeps the same gap, 70 minus half its height of 90.
    const float x0 = 0, step = 185, bottom = kBottomClear + 30;
    auto* arrest =
        ui_kit::MakeButton("ArrestButton", canvas, Place::Bottom({x0, bottom + 2 * step}, {860, 160}), "",
                           palette::kAnswerRed, 58, [&court] { court.ArrestButtonFunction(); });
    ui_kit::Localized(arrest, InterfaceText::Get("court.arrest"));
    ui_kit::MarkChoice(arrest, ui_kit::ChoiceSide::Red);
    Hint(arrest, Place::At({0.5f, 1}, {0, 70}, {860, 90}), "court.sentence_hint");
    auto* forgive =
        ui_kit::MakeButton("ForgiveButton", canvas, Place::Bottom({x0, bottom + step}, {860, 160}), "",
                           palette::kAnswerGreen, 58, [&court] { court.ForgiveButtonFunction(); });
    ui_kit::Localized(forgive, InterfaceText::Get("court.forgive"));
    ui_kit::MarkChoice(forgive, ui_kit::ChoiceSide::Green);

    // Children: 0 label, 1 execution icon, 2 price, 3 the gem (affordable), 4 the video mark (not).
    auto* execute =
        ui_kit::MakeButton("ExecuteButton", canvas, Place::Bottom({x0, bottom}, {860, 160}), "",
                           {0.2f, 0.2f, 0.26f, 1}, 58, [&court] { court.ExecuteButtonFunction(); });
    auto* label = &ui_kit::LabelOf(execute)->gameObject();
    // Shrinks the label to make room for the icon and the price. Measured from the button's
    // middle, the icon covers -400 to -280, the label -250 to 170, the price 170 to 310 and the
    // gem 315 to 395. A wider label would run straight into the price.
    ui_kit::Apply(*label->rectTransform(), Place::At({0.5f, 0.5f}, {-40, 0}, {420, 140}));
    ui_kit::Localized(label, InterfaceText::Get("court.execute"));
    // The order of creation fixes the child indices listed above, so any new child has to be added
    // after the video mark.
    auto* icon = ui_kit::MakeImage("ExecutionIcon", execute, Place::At({0, 0.5f}, {90, 0}, {120, 120}),
                                   Color::White());
    icon->GetComponent<engine::Image>()->raycastTarget = false;
    court.executionIcon = icon->GetComponent<engine::Image>();
    // The price is written once, from tuning, when the screen is built. The court gets the text's
    // handle to reach it afterwards.
    auto* price = ui_kit::MakeText("Price", execute, Place::At({1, 0.5f}, {-190, 0}, {140, 100}),
                                   std::to_string(tuning.executionPrice), 60, palette::kGold,
                                   engine::Text::Align::MiddleRight);
    court.executePriceText = price->GetComponent<engine::Text>();
    auto* gem = ui_kit::MakeImage("PricePanel", execute, Place::At({1, 0.5f}, {-75, 0}, {80, 80}),
                                  Color::White(), "gem");
    gem->GetComponent<engine::Image>()->raycastTarget = false;
    // Shares the gem's place at -75 from the right edge, so only one of the two may be visible at
    // a time. The gem starts visible and this mark hidden.
    auto* video = ui_kit::MakeImage("CannotAfford", execute, Place::At({1, 0.5f}, {-75, 0}, {86, 86}),
                                    {1, 0.45f, 0.4f, 1}, "play");
    video->GetComponent<engine::Image>()->raycastTarget = false;
    video->SetActive(false);

    arrest->SetActive(false);
    forgive->SetActive(false);
    execute->SetActive(false);
    court.ArrestButton = arrest;
    court.ForgiveButton = forgive;
    court.ExecuteButton = execute;
    // The execution icon is built without a sprite name, so the pictures for it are handed to the
    // court here.
    court.executionSprites = tuning.executionSprites;
}

// --- bars and failure ---

void BuildBarsAndFailure(GameObject& root, CourtLevel& court) {
    auto* barsCanvas = ui_kit::MakeCanvas("PrisonBars", kBarsOrder, &root.transform());
    auto* bars = ui_kit::MakeImage("PrisonBarIMG", barsCanvas, Place::Fill(), Color::White(), "prison_bars");
    auto* image = bars->GetComponent<engine::Image>();
    // The bars cover the full screen above the case interface, and would otherwise take the
    // touches meant for it.
    image->raycastTarget = false;
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Vertical;
    image->fillOrigin = 1;  // the bars come down from the top
    // At 0 nothing of the picture is drawn, so the canvas can stay active from the start. Raising
    // the amount towards 1 lowers the bars; 0.5 covers the upper half of the screen.
    image->fillAmount = 0;
    court.PrisonBarIMG = image;

    auto* failed = ui_kit::MakeCanvas("FailUI", kFailedOrder, &root.transform());
    ui_kit::MakeImage("Dim", failed, Place::Fill(), {0, 0, 0, 0.75f});
    auto* panel = ui_kit::MakeImage("Panel", failed, Place::Center({0, 0}, {860, 560}), palette::kPanel);
    ui_kit::Localized(
        ui_kit::MakeText("Title", panel, Place::Top({0, 60}, {800, 120}), "", 76, palette::kAnswerRed),
        InterfaceText::Get("court.failed_title"));
    ui_kit::Localized(ui_kit::MakeButton("FailedButton", panel, Place::Bottom({0, 80}, {560, 160}), "",
                                         palette::kAnswerGreen, 52, [&court] { court.FailedButton(); }),
                      InterfaceText::Get("court.failed_button"));
    failed->SetActive(false);
    court.failUI = failed;

    // An empty, inactive node that gives court.buttons an object to refer to.
    auto* controls = kit::Node("DialogueButtons", &root);
    controls->SetActive(false);
    court.buttons = controls;
}

}  // namespace

// Needs BuildRoom to have run on the same court, because the balloon texts attach to the balloons
// stored there and the accused's balloon is dereferenced outright. Each text must get the same
// look its balloon was built with, or its box will not fit the shape behind it.
void BuildScreens(GameObject& root, CourtLevel& court, const CourtTuning& tuning) {
    auto* texts = ui_kit::MakeCanvas("BalloonTexts", kTextsOrder, &root.transform());
    court.Text_Attacker =
        BalloonText("Text_Attacker", texts, court.Baloon_Attacker.get(), tuning.counselBalloon, tuning);
    court.Text_Defender =
        BalloonText("Text_Defender", texts, court.Baloon_Defender.get(), tuning.counselBalloon, tuning);
    court.Text_Witness =
        BalloonText("Text_Witness", texts, court.Baloon_Witness.get(), tuning.witnessBalloon, tuning);
    court.Text_Criminal =
        BalloonText("Text_Criminal", texts, court.Baloon_Criminal->GetComponent<engine::SpriteRenderer>(),
                    tuning.accusedBalloon, tuning);
    court.baloonFadeDuration = tuning.baloonFadeDuration;

    // The ruling, evidence and sentence buttons share one canvas and much the same area above the
    // banner. They are kept apart by being active at different times, which is why each group is
    // built hidden.
    auto* buttons = ui_kit::MakeCanvas("CourtButtons", kButtonsOrder, &root.transform());
    BuildRuling(buttons, court);
    BuildEvidence(buttons, court);
    BuildSentence(buttons, court, tuning);
    BuildBarsAndFailure(root, court);
}

}  // namespace verdict::court_parts
