// A running engine with a fresh data folder, preference store, device locale and in-memory
// analytics, for tests of the localization manager and the components that use it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/app_services.h"
#include "localization/localization_manager.h"
#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/sdk/jsonl_analytics.h"
#include "platform/store/resources.h"
#include "platform/system/system_info.h"
#include "support/test_prefs.h"

namespace verdict::testing {

// Global pointers and callbacks are aimed at this fixture's members during SetUp and cleared in
// TearDown, before the members are destroyed. The data folder is declared ahead of the resources
// because they are built from its path.
struct LocalizationFixture : ::testing::Test {
    engine::Engine engine;
    TestPrefs prefs;
    engine::testing::TempDir dataDir;
    engine::TextResources resources{dataDir.path()};
    engine::SystemInfo device{engine::LocaleInfo{"en", "US", engine::SystemLanguage::English}};
    engine::JsonlAnalytics* analytics = nullptr;
    std::vector<std::string> fatalErrors;

    void SetUp() override {
        engine::SetResources(&resources);
        engine::SystemInfo::current = &device;
        auto sdk = std::make_unique<engine::JsonlAnalytics>();
        // The plain pointer is taken before ownership passes to the engine. It stays usable for
        // reading events as long as the engine keeps this analytics object.
        analytics = sdk.get();
        engine.SetAnalytics(std::move(sdk));
        // The instance and the listeners are static, so they are cleared here as well as in
        // TearDown; a test then starts clean even if something else in the process left them set.
        LocalizationManager::Instance = nullptr;
        LocalizationManager::onLanguageChanged.RemoveAllListeners();
        // The callback captures this fixture, so it must not outlive it; TearDown removes it
        // first.
        AppServices::onFatalError = [this](const std::string& message) { fatalErrors.push_back(message); };
    }
    void TearDown() override {
        AppServices::onFatalError = nullptr;
        LocalizationManager::onLanguageChanged.RemoveAllListeners();
        LocalizationManager::Instance = nullptr;
        engine::SystemInfo::current = nullptr;
        engine::SetResources(nullptr);
    }

    // Changes the locale inside the existing device object, so the global pointer set in SetUp
    // remains valid.
    void SetDevice(std::string language, std::string country, engine::SystemLanguage system) {
        device.SetLocale(engine::LocaleInfo{std::move(language), std::move(country), system});
    }

    // localization/<name>.json with the given key -> value pairs, in order.
    void WriteLocalization(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& items) {
        // The array is created explicitly so that an empty list of pairs is still written as []
        // and not as null.
        nlohmann::json file = {{"items", nlohmann::json::array()}};
        for (auto& [key, value] : items) file["items"].push_back({{"key", key}, {"value", value}});
        WriteFile("localization/" + name + ".json", file.dump());
    }
    void WriteFile(const std::string& name, const std::string& text) {
        std::filesystem::path path = dataDir / name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk when
        // the function returns.
        std::ofstream(path) << text;
    }

    // A table with every language of `enabled` switched on, each with a font named after it.
    static LocalizationConfig Config(std::initializer_list<LocalizationLanguageEnum> enabled) {
        // The defaults already have English switched on and the loop only switches languages on,
        // so English stays enabled even when it is not in the list.
        LocalizationConfig config = LocalizationConfig::Defaults();
        for (auto& row : config.arrayOfSupportedLanguages) {
            row.font = "font-" + row.name;
            for (auto language : enabled)
                if (row.longLanForm == language) row.isEnabled = true;
        }
        config.defaultFont = "font-default";
        return config;
    }

    // A manager that wakes with `config` (set before its object becomes active).
    LocalizationManager& CreateManager(LocalizationConfig config, const std::string& name = "Localization") {
        engine::GameObject* object = engine::GameObject::Create(name);
        // Adding the component to an active object would wake the manager before it had its table.
        // Keeping the object inactive delays that until the configuration is in place.
        object->SetActive(false);
        auto& manager = object->AddComponent<LocalizationManager>();
        manager._localizationConfig = std::move(config);
        object->SetActive(true);
        return manager;
    }

    // Returns copies of the events whose names begin with the manager's prefix, in the order they
    // were recorded, so other analytics do not disturb a count.
    std::vector<engine::AnalyticsRecord> MissReports() const {
        std::vector<engine::AnalyticsRecord> out;
        for (auto& record : analytics->Events())
            if (record.name.rfind("localizationManager_", 0) == 0) out.push_back(record);
        return out;
    }
};

}  // namespace verdict::testing
