// Sections: paper · texts and screens · signing · stamp · assembly
#include "scenes/subpoena_prefab.h"

#include "content/interface_text.h"
#include "localization/localization_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/paint_layer.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tweens.h"
#include "pretrial/signature_script.h"
#include "pretrial/stamp_script.h"
#include "pretrial/subpoena_level.h"
#include "pretrial/talk_with_sekreter.h"
#include "scenes/office_prefab.h"
#include "scenes/palette.h"
#include "scenes/pretrial_scene_kit.h"
#include "scenes/signature_outlines.h"
#include "scenes/talk_balloon.h"
#include "scenes/ui_kit.h"
#include "ui/choice_mark.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Shape = engine::MeshRenderer::Shape;
using ui_kit::Place;
namespace kit = pretrial_kit;

namespace {

// The height that the props of the desk are measured from; a change in the office layout moves the
// paper, pen, stamp and cameras together.
constexpr float kDeskTop = office_layout::kDeskTop;
constexpr float kPaperWidth = SubpoenaPaperTuning::kWidth, kPaperLength = SubpoenaPaperTuning::kLength;
constexpr Color kInk{0.08f, 0.12f, 0.35f, 1};
constexpr Color kPrintedText{0.12f, 0.1f, 0.1f, 1};
constexpr Color kHint{1, 0.95f, 0.7f, 1};
constexpr Color kStampRed{0.8f, 0.1f, 0.12f, 1};
constexpr int kTextsSortingOrder = 3;  // over the 3D scene, under the dialogue and the HUD
constexpr int kScreenSortingOrder = 4;
constexpr const char* kHandSprite = "hint_hand";
constexpr float kHandSize = 110;        // canvas px
constexpr float kStampHintWidth = 420;  // canvas px of the "Tap to stamp" words

// Collects what the Build functions make, so that Assemble can wire the scripts once the objects
// exist. It lives for one Assemble call. Later builders read fields that earlier ones filled, so a
// null here usually means a wrong build order.
struct Parts {
    OfficeParts office;
    GameObject* paper = nullptr;
    engine::PaintLayer* ink = nullptr;
    GameObject* paperHome = nullptr;
    GameObject* paperSigning = nullptr;
    GameObject* signatureSpawn = nullptr;
    GameObject* print = nullptr;
    engine::Camera* signatureCamera = nullptr;
    engine::Camera* stampCamera = nullptr;
    GameObject* subpoenaUI = nullptr;
    GameObject* greenButton = nullptr;
    GameObject* redButton = nullptr;
    GameObject* writeHint = nullptr;
    engine::Text* subpoenaText = nullptr;
    engine::Text* criminalInfo = nullptr;
    engine::Text* crimeType = nullptr;
    engine::Text* crimeNarrative = nullptr;
    engine::Text* secretaryText = nullptr;
    GameObject* balloon = nullptr;
    GameObject* signHint = nullptr;
    GameObject* signHand = nullptr;
    GameObject* stampHand = nullptr;
    GameObject* signing = nullptr;
    GameObject* pen = nullptr;
    GameObject* penIdle = nullptr;
    GameObject* stamp = nullptr;
    GameObject* stampDown = nullptr;
    GameObject* stampUp = nullptr;
    std::vector<engine::ParticleEffect*> reactions;
};

std::string Text(std::string_view id) {
    return InterfaceText::Get(id);
}

// --- paper ---

void BuildPaper(GameObject& root, Parts& p, const PretrialTuning& tuning) {
    // The marker PaperHome and the paper start in this same pose, and the reset script is given
    // the marker as the default place. The 0.002 is half the sheet's thickness of 0.004, so the
    // sheet rests on the desk top instead of sinking into it.
    const Vec3 home{0.02f, kDeskTop + 0.002f, -0.1f};
    p.paperHome = kit::Node("PaperHome", &root, home, {0, -6, 0});
    // Left unturned, unlike the home pose with its -6 degrees. BuildStamp relies on that when it
    // adds the print's offset to this position without rotating it.
    p.paperSigning = kit::Node("PaperSigning", &root, {0, kDeskTop + 0.002f, -0.04f});
    p.paper = kit::Node("Paper", &root, home, {0, -6, 0});
    // The pen's follower and the ink painter cast against this layer; on another layer neither
    // would find the sheet.
    p.paper->SetLayer(kPaperLayer);
    auto& sheet = p.paper->AddComponent<engine::MeshRenderer>();
    sheet.size = {kPaperWidth, 0.004f, kPaperLength};
    sheet.color = {0.99f, 0.98f, 0.94f, 1};
    // The same size as the mesh, so a ray hits exactly where the sheet is seen.
    p.paper->AddComponent<engine::BoxCollider>().size = {kPaperWidth, 0.004f, kPaperLength};
    p.ink = &p.paper->AddComponent<engine::PaintLayer>();
    p.ink->brushColor = kInk;
    p.ink->brushWidth = tuning.inkWidth;
    // Spacing follows the brush: a width of 0.01 gives points 0.003 apart, close enough for
    // neighbouring dabs to overlap into one line.
    p.ink->minPointSpacing = tuning.inkWidth * 0.3f;

    const SubpoenaPaperTuning& on = tuning.paper;
    // The sheet's top face is 0.002 above its centre, so the title floats 0.001 over it and does
    // not flicker against the surface.
    auto* title = kit::Node("Title", p.paper, {0, 0.003f, on.titleZ});
    title->transform().localRotation = kit::FaceUp();
    auto& titleText = title->AddComponent<engine::WorldText>();
    titleText.text = Localize(Text("pretrial.subpoena_title"));
    titleText.fontSize = on.titleSize;
    titleText.color = kPrintedText;
    // Centred at 0.0025 and 0.001 thick, the line spans 0.002 to 0.003 and so stands right on the
    // sheet's top face.
    kit::Solid("SignatureLine", p.paper, Shape::Box, {on.signatureX, 0.0025f, on.signatureLineZ},
               {on.signatureLineWidth, 0.001f, 0.002f}, {0.6f, 0.6f, 0.65f, 1});
    // A child of the paper, so the outline's place follows the sheet from its home pose to the
    // signing pose.
    p.signatureSpawn = kit::Node("SignatureSpawn", p.paper, {on.signatureX, 0.003f, on.signatureZ});
    // At 0.0034 the print lies above the title and the signature line, which reach 0.003, so it is
    // drawn over them. It starts hidden and is handed to StampScript.
    p.print = &kit::Sprite("StampPrint", p.paper, {on.printX, 0.0034f, on.printZ},
                           {on.printSize, on.printSize}, "ring", kStampRed, kit::FaceUp())
                   ->gameObject();
    p.print->SetActive(false);

    // Eye and target share the same x, here and in the stamp camera, so neither view is turned
    // sideways to the desk.
    p.signatureCamera =
        kit::CameraMarker("SignatureCamera", &root, {0, 1.3f, -0.5f}, {0, kDeskTop, -0.16f}, 50);
    // The whole paper and the raised stamp by its lower right corner, so the writing is never cut
    // at an edge.
    p.stampCamera =
        kit::CameraMarker("StampCamera", &root, {0.045f, 1.47f, -0.53f}, {0.045f, kDeskTop, -0.05f}, 50);
}

// --- texts and screens ---

// A text that lies on a 3D object as the camera sees it.
engine::Text* AnchoredText(std::string name, GameObject* canvas, engine::Transform& on, Vec3 offset,
                           engine::Vec2 size, float worldWidth, float fontSize, Color color,
                           engine::Text::Align align, GameObject* shownWith) {
    // `size` is the box in canvas px, which sets how the words wrap, while `worldWidth` is how
    // much of the scene that box covers. The two should keep the proportions of the area being
    // covered.
    auto* go =
        ui_kit::MakeText(std::move(name), canvas, Place::Center({0, 0}, size), "", fontSize, color, align);
    auto& anchor = go->AddComponent<kit::WorldAnchoredElement>();
    anchor.target = &on;
    anchor.offset = offset;
    anchor.worldWidth = worldWidth;
    anchor.shownWith = shownWith;
    return go->GetComponent<engine::Text>();
}

// A holder for pictures that follow a point in the scene. Children centred on it are placed from
// its middle, so its 10 px size does not limit theirs.
GameObject* AnchoredElement(std::string name, GameObject* canvas, engine::Transform& on, Vec3 offset) {
    auto* go = ui_kit::MakeElement(std::move(name), canvas, Place::Center({0, 0}, {10, 10}));
    auto& anchor = go->AddComponent<kit::WorldAnchoredElement>();
    anchor.target = &on;
    anchor.offset = offset;
    return go;
}

// Needs the office and the paper already built, since it anchors texts to the case file and the
// sheet. The button callbacks keep a reference to `level`, which must therefore live as long as
// the buttons; Assemble meets this by putting it on the same root.
void BuildScreens(GameObject& root, Parts& p, SubpoenaLevel& level, const SubpoenaPaperTuning& paper) {
    using Align = engine::Text::Align;
    // Over her head, its tail pointing down at her, turned to the judge wherever she stands.
    const TalkBalloon balloon = MakeTalkBalloon(root, {.textName = "SecretaryText",
                                                       .kind = "line.secretary",
                                                       .parent = p.office.secretary,
                                                       .position = {0, 2.28f, 0},
                                                       .faceCamera = true,
                                                       .size = {1.8f, 0.9f},
                                                       .textWidth = 1.6f,
                                                       .fontSize = 56});
    p.balloon = balloon.balloon;
    p.secretaryText = balloon.text;

    // The subpoena screen: the choice buttons and the hint; inactive until the desk is ready.
    p.subpoenaUI = ui_kit::MakeCanvas("SubpoenaUI", kScreenSortingOrder, &root.transform());
    // Bottom places count up from the screen's lower edge to the element's own lower edge. Red
    // covers 220 to 395, green 430 to 605 and the hint starts at 640, so the gaps are 35 px each;
    // changing one height means moving what lies above it.
    p.greenButton = ui_kit::MakeButton("GreenButton", p.subpoenaUI, Place::Bottom({0, 430}, {940, 175}), "",
                                       palette::kAnswerGreen, 46, [&level] { level.GoodButtonFunction(); });
    p.redButton = ui_kit::MakeButton("RedButton", p.subpoenaUI, Place::Bottom({0, 220}, {940, 175}), "",
                                     palette::kAnswerRed, 46, [&level] { level.BadButtonFunction(); });
    ui_kit::Shows(p.greenButton, "subpoena.answer");
    ui_kit::Shows(p.redButton, "subpoena.answer");
    // Must come after the button has its label, because marking also shifts the label's left edge
    // to make room for the icon.
    ui_kit::MarkChoice(p.greenButton, ui_kit::ChoiceSide::Green);
    ui_kit::MarkChoice(p.redButton, ui_kit::ChoiceSide::Red);
    // The labels are still empty here. SubpoenaLevel receives both buttons and their label texts
    // in Assemble.
    p.greenButton->SetActive(false);
    p.redButton->SetActive(false);
    p.writeHint = ui_kit::Localized(
        ui_kit::MakeHint("WriteHint", p.subpoenaUI, Place::Bottom({0, 640}, {860, 90}), "", 44, kHint),
        Text("pretrial.write_hint"));
    // This object also governs the writing: the texts below name it as what they are shown with,
    // although they live on another canvas.
    p.subpoenaUI->SetActive(false);

    // What is written on the case file and the paper, shown once the screen is up.
    auto* texts = ui_kit::MakeCanvas("SubpoenaTexts", kTextsSortingOrder, &root.transform());
    engine::Transform& file = p.office.caseFile->transform();
    using L = office_layout::CaseFile;
    const Color dark{0.12f, 0.1f, 0.08f, 1};
    // Leaves a margin of 0.01 on both sides of the sheet, measured from its middle: a width of 0.3
    // would give -0.14 to 0.14.
    const float right = L::kWidth / 2 - 0.01f, left = -right;
    // The photo's upper edge, so that the first line of the info text starts level with the photo.
    const float photoTop = L::kPhotoZ + L::kPhotoHeight / 2;
    // Each box is centred on its anchor and sized in the proportions of the sheet it covers. The
    // writing shows only while the file lies on the desk, at the desk's scale.
    constexpr float kOnDesk = L::kOnDeskScale;
    // Finds a text box's centre and world width from its left, right and top edges. The height
    // follows from the px proportions: 0 to 0.22 at 440 x 200 px is 0.1 high, so the centre lies
    // 0.05 below `zTop`. The width alone takes the desk scale; the centre stays in the case file's
    // own units.
    auto box = [](float x0, float x1, float zTop, float widthPx, float heightPx) {
        const float width = x1 - x0;
        return std::pair<Vec3, float>{{(x0 + x1) / 2, 0.012f, zTop - width * heightPx / widthPx / 2},
                                      width * kOnDesk};
    };
    // Room for a long title's two lines between the sheet's top edge and the photo.
    p.crimeType =
        AnchoredText("CrimeType", texts, file, {0.0f, 0.012f, L::kTitleZ}, {760, 96},
                     (right - left) * kOnDesk, 44, {0.6f, 0.1f, 0.1f, 1}, Align::MiddleCenter, p.subpoenaUI);
    // The px size given to `box` and the one given to AnchoredText must agree, or the text would
    // no longer hang from the top edge that was asked for.
    const auto info = box(L::kTextLeft, right, photoTop, 440, 200);
    p.criminalInfo = AnchoredText("CriminalInfo", texts, file, info.first, {440, 200}, info.second, 34, dark,
                                  Align::UpperLeft, p.subpoenaUI);
    const auto narrative = box(left, right, L::kNarrativeTop, 660, 196);
    p.crimeNarrative = AnchoredText("CrimeNarrative", texts, file, narrative.first, {660, 196},
                                    narrative.second, 30, dark, Align::UpperLeft, p.subpoenaUI);
    p.crimeNarrative->minFontSize = 24;  // read up close on the desk, so it may shrink further than labels
    ui_kit::Shows(p.crimeType, "record.crime");
    ui_kit::Shows(p.criminalInfo, "record.info");
    ui_kit::Shows(p.crimeNarrative, "record.narrative");
    // Made this early because the loop below needs the pointer for `hiddenWith`.
    p.signing = kit::Node("Signing", &root);  // filled in by BuildSigning
    p.signing->SetActive(false);
    // The case file slides out of the signing view; its writing goes with it.
    for (engine::Text* t : {p.crimeType, p.criminalInfo, p.crimeNarrative})
        t->GetComponent<kit::WorldAnchoredElement>()->hiddenWith = p.signing;
    // The body lies on the sheet between the title and the print and signature below it, as large
    // as that stretch of the sheet allows whatever the view.
    const float bodyLength = paper.textTop - paper.textBottom;
    p.subpoenaText = AnchoredText("SubpoenaText", texts, p.paper->transform(),
                                  {paper.textX, 0.003f, (paper.textTop + paper.textBottom) / 2},
                                  {paper.textBoxWidth, paper.textBoxHeight}, paper.textWidth, paper.fontSize,
                                  kInk, Align::UpperLeft, p.subpoenaUI);
    p.subpoenaText->minFontSize = paper.minFontSize;
    ui_kit::Shows(p.subpoenaText, "subpoena.written");
    // The case file's boxes get their height from their px proportions; this one is given the
    // length of its stretch as well, so both dimensions come from the tuning.
    p.subpoenaText->GetComponent<kit::WorldAnchoredElement>()->worldHeight = bodyLength;
}

void BuildReactions(GameObject& root, Parts& p, int count) {
    auto* reactions = kit::Node("Reactions", &root);
    const char* sprites[] = {"heart", "star", "coin", "heart", "star", "check"};
    const Color colors[] = {
        {1, 0.4f, 0.55f, 1}, {1, 0.85f, 0.3f, 1}, {0.5f, 0.85f, 1, 1}, {0.6f, 1, 0.5f, 1}};
    // The effects share four places across the desk, at x = -0.12, -0.04, 0.04 and 0.12; the fifth
    // starts again at the left. A count of zero builds none.
    for (int i = 0; i < count; ++i) {
        const float x = -0.12f + 0.24f * float(i % 4) / 3.f;
        auto* fx = kit::Node("Reaction" + std::to_string(i), reactions, {x, kDeskTop + 0.06f, 0.05f});
        auto& effect = fx->AddComponent<engine::ParticleEffect>();
        effect.duration = 0.4f;
        effect.count = 12;
        effect.speed = 0.35f;
        effect.lifetime = 0.8f;
        effect.size = 0.03f;
        // The two lists have different lengths, so their pairs vary: effect 0 is a heart in the
        // first colour and effect 6 a heart in the third. A pair comes back after 12. The divisors
        // must match the list lengths.
        effect.sprite = sprites[i % 6];
        effect.color = colors[i % 4];
        p.reactions.push_back(&effect);
    }
}

// --- signing ---

void BuildSigning(GameObject& root, Parts& p, const PretrialTuning& tuning) {
    // The resting place hangs from the root, outside Signing, so it stays available as a marker
    // whether or not Signing is active. The pen copies its local position, which names the same
    // spot only while Signing itself is not moved.
    p.penIdle = kit::Node("PenIdle", &root, {0.2f, kDeskTop + 0.01f, -0.14f});

    // The pen's tip is its origin; the body rises along its forward axis, leaning back.
    p.pen = kit::Node("Pen", p.signing, p.penIdle->transform().localPosition);
    // Mostly upwards, with some lean to the right and towards the judge, so the solids laid along
    // the forward axis stand over the point being written.
    p.pen->transform().localRotation = kit::Facing({0.25f, 1, -0.35f});
    // The quarter turn lays the cylinder along the forward axis. The tip then runs from 0 to 0.024
    // and the body from 0.02 to 0.13, overlapping a little so that no gap shows; the clip ends
    // level with the body at 0.13.
    kit::Solid("Tip", p.pen, Shape::Cylinder, {0, 0, 0.012f}, {0.006f, 0.024f, 0.006f},
               {0.75f, 0.7f, 0.6f, 1}, {90, 0, 0});
    kit::Solid("Body", p.pen, Shape::Cylinder, {0, 0, 0.075f}, {0.014f, 0.11f, 0.014f},
               {0.1f, 0.1f, 0.12f, 1}, {90, 0, 0});
    kit::Solid("Clip", p.pen, Shape::Box, {0.008f, 0, 0.11f}, {0.003f, 0.004f, 0.04f},
               {0.85f, 0.7f, 0.3f, 1});
    // The collider is on the pen object itself, whose origin is the writing point, so contact is
    // felt at the tip and not along the body. As a trigger it reports overlaps without pushing
    // anything.
    auto& tip = p.pen->AddComponent<engine::SphereCollider>();
    tip.isTrigger = true;
    tip.radius = tuning.penRadius;
    auto& body = p.pen->AddComponent<engine::Rigidbody>();
    // The follower script moves the pen; kinematic and without gravity, the body neither falls nor
    // gets pushed away from where the script puts it.
    body.isKinematic = true;
    body.useGravity = false;

    // Under the root and not under Signing, so the stamp's hint can be shown when Signing is
    // inactive. The hints on it are switched one by one.
    auto* hints = ui_kit::MakeCanvas("SigningHints", kScreenSortingOrder, &root.transform());
    p.signHint = ui_kit::Localized(
        ui_kit::MakeHint("SignHint", hints, Place::Bottom({0, 420}, {760, 100}), "", 54, kHint),
        Text("pretrial.sign_hint"));
    p.signHint->SetActive(false);
    // The fingertip (the top of the picture) on the outline's start, then along it and back, as a
    // finger would trace it.
    p.signHand = AnchoredElement("SignHand", hints, p.signatureSpawn->transform(), {-0.09f, 0, 0});
    // Centred half its height below the holder, the picture has its top edge, the fingertip,
    // exactly on the anchored point.
    auto* hand =
        ui_kit::MakeImage("Hand", p.signHand, Place::Center({0, -kHandSize / 2}, {kHandSize, kHandSize}),
                          Color::White(), kHandSprite);
    // The hand lies over the place to sign, so it must not catch the touch meant for the paper.
    hand->GetComponent<engine::Image>()->raycastTarget = false;
    // Slides 260 px to the right in 1.1 seconds and back, without end. The y target repeats the
    // starting value to keep the path level. The tween moves the picture and not its holder, whose
    // position belongs to the anchor.
    engine::DoAnchorPos(*hand->rectTransform(), {260, -kHandSize / 2}, 1.1f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    p.signHand->SetActive(false);
    // Below the stamp, pointing up at it, with its words under the hand; kept on the screen.
    p.stampHand = AnchoredElement("StampHand", hints, p.paper->transform(), {});  // onto the stamp below
    // It pulses to 1.5 times its size: the margin holds the words at their widest.
    p.stampHand->GetComponent<kit::WorldAnchoredElement>()->keepOnScreen = {kStampHintWidth * 0.75f + 20,
                                                                            300};
    auto* tap =
        ui_kit::MakeImage("Hand", p.stampHand, Place::Center({0, -kHandSize / 2}, {kHandSize, kHandSize}),
                          Color::White(), kHandSprite);
    tap->GetComponent<engine::Image>()->raycastTarget = false;
    // A child of the hand picture, so it moves and scales with it. The hand ends 55 px below its
    // centre and the 80 px label is centred at -105, so it begins at -65, 10 px lower.
    ui_kit::Localized(
        ui_kit::MakeHint("Label", tap, Place::Center({0, -kHandSize / 2 - 50}, {kStampHintWidth, 80}), "", 38,
                         kHint),
        Text("pretrial.stamp_hint"));
    p.stampHand->SetActive(false);
}

// --- stamp ---

void BuildStamp(GameObject& root, Parts& p, const SubpoenaPaperTuning& paper) {
    // Worked out from the signing pose and not from the paper, which still lies turned at home.
    // The stamp meets the StampPrint picture only when the sheet has been brought to PaperSigning.
    const Vec3 print = p.paperSigning->transform().localPosition + Vec3{paper.printX, 0.003f, paper.printZ};
    p.stampDown = kit::Node("StampDown", &root, print);
    const auto& raised = paper.stampRaised;
    // Raised by the tuned offset, which must hold three numbers, and tilted by 20 degrees. The
    // stamp is created in this same pose, and the reset script uses the marker to bring it back.
    p.stampUp = kit::Node("StampUp", &root, print + Vec3{raised[0], raised[1], raised[2]}, {0, 0, -20});
    p.stamp = kit::Node("Stamp", &root, p.stampUp->transform().localPosition, {0, 0, -20});
    // The solids stack upwards from the stamp's origin, which is the underside of the pad: pad 0
    // to 0.012, base 0.012 to 0.038, then the handle and the knob. Placing the origin at StampDown
    // therefore puts the pad's face on the print.
    kit::Solid("Pad", p.stamp, Shape::Box, {0, 0.006f, 0}, {0.075f, 0.012f, 0.075f}, kStampRed);
    kit::Solid("Base", p.stamp, Shape::Box, {0, 0.025f, 0}, {0.085f, 0.026f, 0.085f}, {0.35f, 0.2f, 0.1f, 1});
    kit::Solid("Handle", p.stamp, Shape::Cylinder, {0, 0.07f, 0}, {0.03f, 0.07f, 0.03f},
               {0.35f, 0.2f, 0.1f, 1});
    kit::Solid("Knob", p.stamp, Shape::Sphere, {0, 0.115f, 0}, {0.05f, 0.04f, 0.05f},
               {0.2f, 0.12f, 0.06f, 1});
    // One box from 0 to 0.13 high, slightly wider than the base, so a tap on nearly any part of
    // the stamp counts and the solids need no colliders of their own.
    auto& grip = p.stamp->AddComponent<engine::BoxCollider>();
    grip.center = {0, 0.065f, 0};
    grip.size = {0.09f, 0.13f, 0.09f};
    // Hidden for now; SignatureScript is given the stamp and its camera for what follows the
    // signing.
    p.stamp->SetActive(false);
}

// --- assembly ---

void Assemble(GameObject& root, const PretrialTuning& tuning,
              const std::vector<engine::PrefabRef>& oldOutlines,
              const std::vector<engine::PrefabRef>& newOutlines) {
    // The scripts go on the root before anything is built, because the buttons need `level` for
    // their callbacks. Their fields are filled further down, once the objects exist.
    auto& talk = root.AddComponent<TalkWithSekreter>();
    auto& level = root.AddComponent<SubpoenaLevel>();
    auto& reset = root.AddComponent<ResetSubpoenaLevel>();

    Parts p;
    // The order matters. The screens need the office and the paper, the signing needs the empty
    // Signing object made with the screens, and the stamp needs the PaperSigning marker.
    p.office = BuildOffice(root);
    BuildPaper(root, p, tuning);
    BuildScreens(root, p, level, tuning.paper);
    BuildReactions(root, p, tuning.reactionEffects);
    BuildSigning(root, p, tuning);
    BuildStamp(root, p, tuning.paper);
    // Replaces the temporary target set in BuildSigning, now that the stamp is there to follow.
    if (auto* anchor = p.stampHand->GetComponent<kit::WorldAnchoredElement>()) {
        anchor->target = &p.stamp->transform();
        anchor->offset = {0, -0.005f, -0.05f};  // just below the pad, nearer the judge
    }

    talk.Secretary = p.office.secretary;
    talk.SecretaryAnimator = p.office.secretaryAnimator;
    // The path follows the order of the marker's children, so reordering them in the office
    // changes the walk.
    for (auto* t : p.office.walkIn->transform().children()) talk.WalkTransforms.push_back(t);
    for (auto* t : p.office.walkOut->transform().children()) talk.ExitTransforms.push_back(t);
    // Only the exact word "Linear" gives straight segments; anything else, including a
    // misspelling, gives the smooth curve.
    talk.walkPathType =
        tuning.walkPathType == "Linear" ? engine::PathType::Linear : engine::PathType::CatmullRom;
    talk.walkDuration = tuning.walkDuration;
    talk.SecretaryBaloon = p.balloon;
    talk.SecretaryText = p.secretaryText;
    talk.Case_CurrentPosition = &p.office.caseFile->transform();
    talk.Case_DeskPositon = p.office.caseOnDesk;
    talk.SubpoenaCamera = p.office.subpoenaCamera;
    talk.SubpoenaUI = p.subpoenaUI;

    level.GoodButton = p.greenButton;
    level.BadButton = p.redButton;
    level.goodButtonText = ui_kit::LabelOf(p.greenButton);
    level.badButtonText = ui_kit::LabelOf(p.redButton);
    level.fadeDurationOfButtons = tuning.fadeDurationOfButtons;
    level.TutorialWriteSubpoena = p.writeHint;
    level.criminalPhoto = p.office.criminalPhoto;
    level.criminalInfo = p.criminalInfo;
    level.crimeType = p.crimeType;
    level.crimeNarrative = p.crimeNarrative;
    level.subpoenaText = p.subpoenaText;
    level.subpoenaWriteDuration = tuning.subpoenaWriteDuration;
    level.signatureCamera = p.signatureCamera;
    level.signatureObjects = p.signing;
    // The first is the live paper, the second a marker with the pose for signing. The reset below
    // pairs the same paper with PaperHome instead.
    level.subpoenaPos = &p.paper->transform();
    level.subpoenaNormalPos = &p.paperSigning->transform();
    for (auto* fx : p.reactions) level.emojis.push_back(fx);

    // The reset runs as the phase starts: the camera begins at the office view.
    reset.resetOnEnable = true;
    reset.subpoenaTextWritedByUser = p.subpoenaText;
    reset.DefaultMainCamera = p.office.officeCamera;
    reset.SubpoenaCamera = p.office.subpoenaCamera;
    reset.SignatureCamera = p.signatureCamera;
    // Again a live transform and the marker it belongs at; the marker must not be a child of the
    // stamp, or it would move along.
    reset.currentStampPos = &p.stamp->transform();
    reset.defaultStampPos = &p.stampUp->transform();
    reset.stamp = p.stamp;
    reset.SubpoenaPos = &p.paper->transform();
    reset.DefaultSubpoenaPos = &p.paperHome->transform();

    // One follower is shared by the painter, the signature script and the stamp script, so they
    // all act on the same pen control. It starts switched off, leaving the pen at its idle place.
    auto& follower = p.pen->AddComponent<FollowMouseWithRaycast>();
    follower.faceLayer = engine::LayerBit(kPaperLayer);
    follower.followSpeed = tuning.penFollowSpeed;
    follower.forwardDistance = tuning.penForwardDistance;
    follower.SetEnabled(false);
    auto& pen = p.pen->AddComponent<SignaturePen>();

    auto& signature = p.signing->AddComponent<SignatureScript>();
    // The painter sits on Signing, so it is inactive along with it. Its surface mask equals the
    // follower's, which keeps the ink and the pen on the same sheet.
    auto& painter = p.signing->AddComponent<HitScreenPainter>();
    painter.paintLayer = p.ink;
    painter.surfaceLayer = engine::LayerBit(kPaperLayer);
    painter.pen = &follower;
    // The same layer the painter draws on, so the script deals with the ink actually laid down.
    signature.signatureTexture = p.ink;
    signature.hitScreen = &painter;
    signature.penScript = &pen;
    signature.OldSignatureTemplates = oldOutlines;
    signature.NewSignatureTemplates = newOutlines;
    signature.signatureSpawnPosition = &p.signatureSpawn->transform();
    signature.pen = p.pen;
    signature.tutorialobj = p.signHint;
    signature.InfinityHandTutorial = p.signHand;
    signature.SignaturePenTransform = &p.pen->transform();
    signature.SignaturePen_IdlePos = &p.penIdle->transform();
    signature.StampCamera = p.stampCamera;
    signature.stampObject = p.stamp;
    signature.kalemskript = &follower;

    // Ties the end of the phase to its beginning: the stamp gets the print to reveal, the pen and
    // its follower, and the secretary's talk script on the root.
    auto& stamp = p.stamp->AddComponent<StampScript>();
    p.stamp->AddComponent<KeyboardTap>();
    stamp.Stamp_DownPosition = &p.stampDown->transform();
    stamp.Stamp_UpPosition = &p.stampUp->transform();
    stamp.Stamp_CurrentPosition = &p.stamp->transform();
    stamp.Pict = p.print;
    stamp.Kalem = p.pen;
    stamp.kalemscript = &follower;
    stamp.sekreter = &talk;
    stamp.TutorialHand = p.stampHand;
}

// Makes one outline prefab for each definition that OutlinesNamed returns, in that order. The
// paper's width is passed along so that the outlines are built for this sheet.
std::vector<engine::PrefabRef> Outlines(const PretrialTuning& tuning, const std::vector<std::string>& names) {
    std::vector<engine::PrefabRef> prefabs;
    for (const SignatureOutlineDef* def : OutlinesNamed(tuning, names))
        prefabs.push_back(MakeSignatureOutline(*def, kPaperWidth, tuning.dashSize));
    return prefabs;
}

}  // namespace

// The outlines are prepared once, here, while the scene is built anew whenever the prefab's
// `build` runs. The lambda holds its own copies of the tuning and the outline lists, because the
// caller's reference may be gone by then.
engine::PrefabRef MakeSubpoenaPhasePrefab(const PretrialTuning& tuning) {
    auto oldOutlines = Outlines(tuning, tuning.oldSignatureTemplates);
    auto newOutlines = Outlines(tuning, tuning.newSignatureTemplates);
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "SubpoenaPhase";
    prefab->build = [tuning, oldOutlines, newOutlines](GameObject& root) {
        Assemble(root, tuning, oldOutlines, newOutlines);
    };
    return prefab;
}

}  // namespace verdict
