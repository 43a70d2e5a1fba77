/*
 * Keeps one map for the whole process, from "area.id" to English text. Load fills it and Get reads
 * it, so an id asked for before the first Load comes back as itself with a warning. A second set
 * remembers which unknown ids were already logged.
 */
#include "content/interface_text.h"

#include <set>

#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "platform/store/json_document.h"

namespace verdict {

namespace {
// A static inside a function is built on first use, so it doesn't depend on the order in which
// source files initialise their globals.
std::map<std::string, std::string, std::less<>>& Texts() {
    static std::map<std::string, std::string, std::less<>> texts;
    return texts;
}
std::set<std::string, std::less<>>& ReportedMisses() {
    static std::set<std::string, std::less<>> misses;
    return misses;
}
}  // namespace

void InterfaceText::Load(const engine::TextResources& resources) {
    const std::string indexName = "text/index.json";
    auto index = resources.Load(indexName);
    if (!index) throw engine::ContentError(indexName + ": the list of interface text files is missing");
    auto areas = engine::ParseJsonAs<std::vector<std::string>>(*index, indexName);
    // Filled on the side and moved into place at the end: if a file throws halfway, the texts
    // loaded earlier stay as they were.
    std::map<std::string, std::string, std::less<>> loaded;
    for (const auto& area : areas) {
        std::string file = "text/" + area + ".json";
        auto text = resources.Load(file);
        if (!text)
            throw engine::ContentError(indexName + ": lists '" + area + "' but " + file + " is missing");
        auto json = engine::ParseJson(*text, file);
        if (!json.is_object()) throw engine::ContentError(file + ": $: expected an object of id -> text");
        for (auto& [id, english] : json.items()) {
            if (!english.is_string()) throw engine::ContentError(file + ": $." + id + ": expected a string");
            std::string key = area + "." + id;
            // Ids from different files can meet here: area "a" with id "b.c" and area "a.b" with
            // id "c" both give "a.b.c".
            if (!loaded.emplace(key, english.get<std::string>()).second)
                throw engine::ContentError(file + ": $." + id + ": the id " + key + " is defined twice");
        }
    }
    Texts() = std::move(loaded);
}

std::string InterfaceText::Get(std::string_view id) {
    auto& texts = Texts();
    if (auto it = texts.find(id); it != texts.end()) return it->second;
    if (ReportedMisses().emplace(id).second) engine::Log::Warn("Interface text '{}' is not defined", id);
    return std::string(id);
}

void InterfaceText::Clear() {
    Texts().clear();
    ReportedMisses().clear();
}

}  // namespace verdict
