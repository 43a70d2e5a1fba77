// A data folder on a fresh temporary directory, installed as the game's text resources for one
// test. Files are written into it by name ("scenarios/t1.json").
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/store/resources.h"
#include "platform/store/temp_dir.h"

namespace verdict::testing {

class TestData {
public:
    TestData() : resources_(std::make_unique<engine::TextResources>(dir_.path())) {
        engine::SetResources(resources_.get());
    }
    ~TestData() {
        if (engine::HasResources() && &engine::Resources() == resources_.get()) engine::SetResources(nullptr);
    }
    void Write(const std::string& name, const std::string& text) {
        auto path = dir_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    engine::testing::TempDir dir_;
    std::unique_ptr<engine::TextResources> resources_;
};

}  // namespace verdict::testing
