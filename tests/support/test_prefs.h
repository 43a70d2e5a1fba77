// A preference store on a fresh temporary file, installed as the game's store for one test.
#pragma once

#include <memory>

#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"
#include "platform/store/temp_dir.h"

namespace verdict::testing {

class TestPrefs {
public:
    TestPrefs() : store_(std::make_unique<engine::PrefStore>(dir_ / "prefs.sqlite3")) {
        engine::SetPrefs(store_.get());
    }
    ~TestPrefs() { engine::SetPrefs(nullptr); }
    engine::PrefStore& operator*() { return *store_; }
    engine::PrefStore* operator->() { return store_.get(); }
    const engine::testing::TempDir& dir() const { return dir_; }

private:
    engine::testing::TempDir dir_;
    std::unique_ptr<engine::PrefStore> store_;
};

}  // namespace verdict::testing
