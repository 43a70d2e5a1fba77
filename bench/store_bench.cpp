// Preference store costs: a committed write (targets: median <= 50 us, p99.9 <= 100 us, max <= 1 ms,
// journal checkpoints included) and a read (<= 2 us).
//
// The writes come in bursts with a pause between them, as the game makes them, so checkpoints finish
// and the journal starts over (which once cost an fsync on the write path); the bursts add up to many
// checkpoints, so one that stalled a write would show in the tail.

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

void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double fraction) {
        return micros[std::min(micros.size() - 1, std::size_t(fraction * double(micros.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}

constexpr int kBurstWrites = 8;
constexpr auto kPause = std::chrono::milliseconds(5);

// The pause spins instead of sleeping: after a sleep the first write measures a cold CPU (some 60 us
// on a shared machine, with the store of any design), not the store.
void Pause() {
    const auto until = std::chrono::steady_clock::now() + kPause;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// One iteration is one write; after every burst comes a pause (not timed).
void BM_PrefStoreCommittedWrite(benchmark::State& state) {
    BenchStore bench;
    engine::PrefStore& store = bench.get();
    std::vector<double> micros;
    micros.reserve(std::size_t(state.max_iterations));
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.SetInt(value % 3 == 0 ? "levelIndex" : "key" + std::to_string(value % 30), value);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (++value % kBurstWrites == 0) {
            state.PauseTiming();
            Pause();
            state.ResumeTiming();
        }
    }
    ReportLatencies(state, micros);
    state.counters["checkpoints"] = store.checkpoints();
}
// 16,000 writes: about 60 checkpoints at 256 journal frames each.
BENCHMARK(BM_PrefStoreCommittedWrite)->Unit(benchmark::kMicrosecond)->Iterations(16000);

// The same writes without pauses: the worst case, when the checkpoint must chase the writer.
void BM_PrefStoreCommittedWriteNoPause(benchmark::State& state) {
    BenchStore bench;
    engine::PrefStore& store = bench.get();
    std::vector<double> micros;
    micros.reserve(std::size_t(state.max_iterations));
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.SetInt("levelIndex", ++value);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    ReportLatencies(state, micros);
    state.counters["checkpoints"] = store.checkpoints();
}
BENCHMARK(BM_PrefStoreCommittedWriteNoPause)->Unit(benchmark::kMicrosecond)->Iterations(100000);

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
