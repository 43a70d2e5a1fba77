/*
 * Boots the real game headless, lets it build its screens and records the layout limits of the
 * text widgets it finds. TakeTextCensus steps the app until the first case is open, adds the phase
 * templates to that world and walks the object tree, then loads the lobby and walks again. One
 * Collector serves both walks and sorts the boxes into the census by content kind and by label
 * key. The steps must keep this order, since a walk sees only what stands in the world at that
 * moment.
 */
#include "app/text_census.h"

#include <random>
#include <set>

#include "app/app.h"
#include "flow/scenario_manager.h"
#include "localization/english_key.h"
#include "localization/localized_labels.h"
#include "localization/shown_text_kind.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/rect_transform.h"
#include "platform/core/world.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "scenes/phase_catalog.h"

namespace verdict {

namespace {

constexpr const char* kFirstCase = "s1";
constexpr int kBootFrames = 900;  // the first boot opens the first case; far more than it needs

// Size and alignment are taken from the block the engine itself lays out, the other limits
// straight from the widget. The text is not kept, as TextBox::Block later puts another one in its
// place.
TextBox BoxOf(const engine::Text& t) {
    TextBox box;
    box.widget = t.gameObject().Path();
    const engine::TextBlock block = engine::BlockOf(t);
    box.width = block.width;
    box.height = block.height;
    box.fontSize = t.fontSize;
    box.minFontSize = t.minFontSize;
    box.lineSpacing = t.lineSpacing;
    box.wrap = t.wrap;
    box.bold = t.bold;
    box.richText = t.richText;
    box.horizontal = block.horizontal;
    box.vertical = block.vertical;
    return box;
}

class Collector {
public:
    explicit Collector(TextCensus& census) : census_(census) {}

    // Goes depth first; an object being destroyed is skipped with its whole subtree. A text that
    // carries both a kind and a label key is entered in both maps, and one with neither is not
    // recorded.
    void Walk(engine::GameObject& object) {
        if (object.IsDestroying()) return;
        if (auto* text = object.GetComponent<engine::Text>()) {
            if (auto* kind = object.GetComponent<ShownTextKind>()) Add(census_.byKind[kind->kind], *text);
            if (auto* label = object.GetComponent<LocalizedLabelUiText>(); label && !label->labelKey.empty())
                Add(census_.byKey[NormaliseEnglishKey(label->labelKey)], *text);
            if (auto* label = object.GetComponent<LocalizedLabelTextRegular>();
                label && !label->labelKey.empty())
                Add(census_.byKey[NormaliseEnglishKey(label->labelKey)], *text);
        }
        for (engine::Transform* child : object.transform().children()) Walk(child->gameObject());
    }

private:
    // One box per distinct shape: the same label built in many scenes is measured once.
    void Add(std::vector<TextBox>& boxes, const engine::Text& text) {
        TextBox box = BoxOf(text);
        // The path is not compared, so a box keeps the path of the first widget with its shape.
        // Two 300 by 40 labels of size 24 with equal minimum size, wrap and bold leave one box.
        for (const TextBox& b : boxes)
            if (b.width == box.width && b.height == box.height && b.fontSize == box.fontSize &&
                b.minFontSize == box.minFontSize && b.wrap == box.wrap && b.bold == box.bold)
                return;
        boxes.push_back(std::move(box));
    }

    TextCensus& census_;
};

// Steps before it looks, so at least one frame passes even if the scene is already open. The name
// alone is not enough: the scene must also have finished loading.
bool StepUntil(App& app, const std::string& scene, int frames) {
    for (int i = 0; i < frames; ++i) {
        app.Step();
        const auto& scenes = app.engine().scenes();
        if (scenes.activeSceneName() == scene && !scenes.loading()) return true;
    }
    return false;
}

void WalkWorld(App& app, Collector& collector) {
    for (engine::GameObject* root : app.engine().world().roots()) collector.Walk(*root);
}

}  // namespace

// The reverse of BoxOf: the caller gives text and font, and everything else comes from the
// recorded widget.
engine::TextBlock TextBox::Block(std::string_view text, std::string_view font) const {
    engine::TextBlock block;
    block.text = text;
    block.richText = richText;
    block.font = font;
    block.size = fontSize;
    block.minSize = minFontSize;
    block.bold = bold;
    block.horizontal = horizontal;
    block.vertical = vertical;
    block.wrap = wrap;
    block.lineSpacing = lineSpacing;
    block.width = width;
    block.height = height;
    return block;
}

TextCensus TakeTextCensus(const std::filesystem::path& dataDir) {
    TextCensus census;
    namespace fs = std::filesystem;
    // The random suffix keeps runs at the same time out of each other's save folder.
    const fs::path save =
        fs::temp_directory_path() / ("verdict-text-census-" + std::to_string(std::random_device{}()));
    try {
        AppOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        options.saveDir = save;
        options.seed = 1;
        options.language = engine::LocaleInfo{"en", "", engine::SystemLanguage::English};
        // The app lives inside the try block, so it is destroyed before the save folder is removed
        // below, also when something throws.
        App app(options);
        if (auto failure = app.Start()) throw std::runtime_error(failure->message);
        Collector collector(census);
        if (!StepUntil(app, kFirstCase, kBootFrames))
            throw std::runtime_error(std::string("the first case (") + kFirstCase + ") did not open");
        // Every phase's widgets, also those of phases this case has not reached.
        std::vector<engine::PrefabRef> templates;
        // A phase without a factory, or whose factory makes no template, is passed over.
        for (PhaseKind kind : {PhaseKind::Subpoena, PhaseKind::Evidence, PhaseKind::Lawyer, PhaseKind::Court})
            if (const PhaseFactory* factory = PhaseCatalog::Find(kind); factory && factory->makeTemplate)
                templates.push_back(factory->makeTemplate(kFirstCase));
        const BonusPhases& bonus = PhaseCatalog::bonus;
        templates.push_back(bonus.minorVerdict);
        templates.push_back(bonus.smallDilemma);
        for (const auto& date : bonus.dates) templates.push_back(date);
        // The special-case offer, with the name and job of the special case's character.
        if (auto* manager = ScenarioManager::_instance.get())
            templates.push_back(manager->specialCaseUiTemplate);
        // The instances have to be in the world before the walk. Widgets that repeat ones the case
        // already built add no second box.
        for (const auto& prefab : templates)
            if (prefab) engine::Instantiate(*prefab, nullptr, false);
        WalkWorld(app, collector);
        // This only starts the load; the frames stepped next carry it out.
        app.engine().scenes().LoadSceneAsync("lobby");
        if (!StepUntil(app, "lobby", kBootFrames)) throw std::runtime_error("the lobby did not open");
        WalkWorld(app, collector);
    } catch (const std::exception& e) {
        // Boxes collected before the throw stay in the census, so a caller has to look at the
        // failure text first.
        census.failure = e.what();
    }
    std::error_code ec;
    // With the error code, a folder that can't be removed does not throw.
    fs::remove_all(save, ec);
    return census;
}

}  // namespace verdict
