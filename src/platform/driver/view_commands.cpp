// scene, tree, find, screenshot: looking at the game without changing it.
#include <filesystem>
#include <vector>

#include "platform/driver/arguments.h"
#include "platform/driver/commands.h"
#include "platform/driver/object_query.h"
#include "platform/driver/screenshot_provider.h"
#include "platform/engine.h"
#include "platform/sdk/jsonl_analytics.h"
#include "platform/store/pref_store.h"

namespace engine::driver {

using json = nlohmann::ordered_json;

namespace {

json ObjectsAnswer(const std::vector<GameObject*>& objects) {
    json list = json::array();
    for (GameObject* o : objects) list.push_back(Describe(*o));
    json out{{"ok", true}};
    out["objects"] = std::move(list);  // moved, not copied through an initializer list
    return out;
}

}  // namespace

json Scene(CommandContext& ctx, const json& request) {
    Arguments args(request, "scene", {});
    const SceneManager& scenes = ctx.engine.scenes();
    return json{{"ok", true}, {"scene", scenes.activeSceneName()}, {"loading", scenes.loading()}};
}

json Tree(CommandContext& ctx, const json& request) {
    Arguments args(request, "tree", {"path"});
    auto path = args.String("path");
    if (!path || *path == "/") return ObjectsAnswer(AllInHierarchyOrder(ctx.engine.world()));
    GameObject* top = FindByPath(ctx.engine.world(), *path);
    if (!top) args.Fail("no object at '" + *path + "'");
    return ObjectsAnswer(Subtree(*top));
}

json Find(CommandContext& ctx, const json& request) {
    Arguments args(request, "find", {"name", "text", "component", "tag"});
    std::string_view field = args.ExactlyOneOf({"name", "text", "component", "tag"});
    MatchBy by = field == "name"   ? MatchBy::kName
                 : field == "text" ? MatchBy::kText
                 : field == "tag"  ? MatchBy::kTag
                                   : MatchBy::kComponent;
    std::string value = *args.String(field);
    std::vector<GameObject*> found;
    for (GameObject* o : AllInHierarchyOrder(ctx.engine.world()))
        if (Matches(*o, by, value)) found.push_back(o);
    return ObjectsAnswer(found);
}

namespace {

// The files the game keeps in the save folder: a screenshot must never land on one of them.
std::vector<std::filesystem::path> SaveFiles(CommandContext& ctx) {
    std::vector<std::filesystem::path> files;
    if (ctx.services.prefs) {
        const std::string save = ctx.services.prefs->File().string();
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) files.emplace_back(save + suffix);
    }
    if (auto* analytics = dynamic_cast<JsonlAnalytics*>(&ctx.engine.analytics());
        analytics && analytics->filePath())
        files.push_back(*analytics->filePath());
    return files;
}

// Compared as the file system resolves them, so "..", "." and linked folders lead nowhere else.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    const auto resolvedA = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec), ec);
    const auto resolvedB = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec), ec);
    return resolvedA == resolvedB;
}

}  // namespace

json Screenshot(CommandContext& ctx, const json& request) {
    Arguments args(request, "screenshot", {"file"});
    auto file = args.String("file");
    if (!file || file->empty()) args.Fail("'file' is required");
    // The name goes to the file system as it stands; a NUL would cut it short, others hide in listings.
    for (char c : *file)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) args.Fail("'file' holds a control character");
    for (const auto& saveFile : SaveFiles(ctx))
        if (SameFile(*file, saveFile))
            args.Fail("'" + *file + "' is a file of the saved progress; a screenshot never replaces it");
    // Worded exactly so: QA scripts match on it to skip image checks in headless runs.
    if (!ctx.services.screenshots) throw CommandError("rendering is off (start with --offscreen)");
    std::string error;
    if (!ctx.services.screenshots->Capture(*file, error)) args.Fail(error);
    return json{{"ok", true}, {"file", *file}};
}

}  // namespace engine::driver
