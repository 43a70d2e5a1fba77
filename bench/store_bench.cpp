// Preference store costs: a committed write (targets: median <= 50 us) and a read (<= 2 us).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/pref_store.h"

namespace {

namespace fs = std::filesystem;

// A store holding roughly the keys a real save has.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "verdict-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        store_.emplace(dir_ / "prefs.sqlite3");
        for (int i = 0; i < 30; ++i) store_->SetInt("key" + std::to_string(i), i);
        store_->SetString("playedRvLevels", ",ss2,ss6");
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    engine::PrefStore& get() { return *store_; }

private:
    fs::path dir_;
    std::optional<engine::PrefStore> store_;
};

void BM_PrefStoreCommittedWrite(benchmark::State& state) {
    BenchStore bench;
    engine::PrefStore& store = bench.get();
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.SetInt("levelIndex", ++value);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
}
BENCHMARK(BM_PrefStoreCommittedWrite)->Unit(benchmark::kMicrosecond);

void BM_PrefStoreReadInt(benchmark::State& state) {
    BenchStore bench;
    const engine::PrefStore& store = bench.get();
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("key17"));
}
BENCHMARK(BM_PrefStoreReadInt);

void BM_PrefStoreReadString(benchmark::State& state) {
    BenchStore bench;
    const engine::PrefStore& store = bench.get();
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString("playedRvLevels"));
}
BENCHMARK(BM_PrefStoreReadString);

}  // namespace
