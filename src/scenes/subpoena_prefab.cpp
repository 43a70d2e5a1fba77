// Sections: paper · screens and texts · signing · stamp · assembly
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
#include "scenes/pretrial_scene_kit.h"
#include "scenes/signature_outlines.h"
#include "scenes/ui_kit.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Shape = engine::MeshRenderer::Shape;
using ui_kit::Place;
namespace kit = pretrial_kit;

namespace {

constexpr float kDeskTop = office_layout::kDeskTop;
constexpr float kPaperWidth = 0.3f, kPaperLength = 0.42f;  // world units
constexpr Color kInk{0.08f, 0.12f, 0.35f, 1};
constexpr Color kPrintedText{0.12f, 0.1f, 0.1f, 1};
constexpr Color kGreen{0.2f, 0.62f, 0.3f, 1};
constexpr Color kRed{0.78f, 0.22f, 0.2f, 1};
constexpr Color kHint{1, 0.95f, 0.7f, 1};
constexpr int kTextsSortingOrder = 3;  // over the 3D scene, under the dialogue and the HUD
constexpr int kScreenSortingOrder = 4;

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

std::string Text(std::string_view id) { return InterfaceText::Get(id); }

// --- paper ---

void BuildPaper(GameObject& root, Parts& p, float inkWidth) {
    const Vec3 home{0.02f, kDeskTop + 0.002f, -0.1f};
    p.paperHome = kit::Node("PaperHome", &root, home, {0, -6, 0});
    p.paperSigning = kit::Node("PaperSigning", &root, {0, kDeskTop + 0.002f, -0.04f});
    p.paper = kit::Node("Paper", &root, home, {0, -6, 0});
    p.paper->SetLayer(kPaperLayer);
    auto& sheet = p.paper->AddComponent<engine::MeshRenderer>();
    sheet.size = {kPaperWidth, 0.004f, kPaperLength};
    sheet.color = {0.99f, 0.98f, 0.94f, 1};
    p.paper->AddComponent<engine::BoxCollider>().size = {kPaperWidth, 0.004f, kPaperLength};
    p.ink = &p.paper->AddComponent<engine::PaintLayer>();
    p.ink->brushColor = kInk;
    p.ink->brushWidth = inkWidth;
    p.ink->minPointSpacing = inkWidth * 0.3f;
    auto* title = kit::Node("Title", p.paper, {0, 0.003f, 0.17f});
    title->transform().localRotation = kit::FaceUp();
    auto& titleText = title->AddComponent<engine::WorldText>();
    titleText.text = Localize(Text("pretrial.subpoena_title"));
    titleText.fontSize = 0.028f;
    titleText.color = kPrintedText;
    kit::Solid("Rule", p.paper, Shape::Box, {0, 0.0025f, -0.085f}, {0.24f, 0.001f, 0.002f}, {0.6f, 0.6f, 0.65f, 1});
    p.signatureSpawn = kit::Node("SignatureSpawn", p.paper, {0, 0.003f, -0.13f});
    p.print = kit::Sprite("StampPrint", p.paper, {0.085f, 0.0032f, -0.02f}, {0.08f, 0.08f}, "ring", kRed, kit::FaceUp())
                  ->gameObject()
                  .transform()
                  .gameObject()
                  .GetComponent<engine::SpriteRenderer>()
                  ->gameObject()
                  .transform()
                  .gameObject()
                  .GetComponent<engine::Transform>()
                  ->gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
                  .transform()
                  .gameObject()
