// Save costs for a full record (a 20-letter name, 12 slots, 40 cars): serialising, parsing, and a
// complete save next to writing the same bytes the same way. The save directory is RL_BENCH_DIR,
// or the system's temporary directory; it should be on the disk the game saves to.
//
// The main thread's cost of saving during play: a full board of 12 cars saves 8 times a second
// (each car every 1.5 s). BM_PlaySaves* run 400 such saves paced as in play, in time scaled down
// 8 times (a save every 15.6 ms, the game's flush once per 125 ms instead of once a second, so
// the same 8 saves per flush), and report the mean and the 99th percentile of one save and the
// share of the main thread the saves of one second of play take. "FlushEverySave" is how the game
// saved before: the temporary file flushed to the disk inside every save.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveFile.h"

namespace {

SaveRecords FullRecord() {
    SaveRecords r;
    PlayerData& p = r.playerData;
    p.playerName = "Maximilian Rennfahrt";  // 20 letters
    p.isUserPlayedTutorial = true;
    p.money = 987654321012;
    p.gems = 420;
    p.spinWheelCash = 153000;
    p.playerLevel = 11;
    p.playerXpCount = 77777;
    p.playerUnlockedCarIndex = 17;
    p.playerOwnedSlots = 12;
    p.playerSessionNumber = 321;
    p.playerAvatarIndex = 5;
    for (int i = 0; i < 12; ++i) p.slotData.push_back(SlotData{i % 3 == 0 ? -1 : i});
    for (int i = 0; i < 40; ++i)
        r.upgradableItems.carItems.push_back(
            CarItem{i, "Model " + std::to_string(i + 1), 100LL * (i + 1) * (i + 1), i <= 17, CarSpecs{10 + i, 20 + 2 * i, i + 1}});
    return r;
}

std::filesystem::path BenchDir() {
    const char* env = std::getenv("RL_BENCH_DIR");
    std::filesystem::path dir = env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
    dir /= "rl-save-bench-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    return dir;
}

// The reference cost: the same bytes to a temporary file, flushed, renamed over the target.
void WriteAndRename(const std::string& path, const std::string& temp, const std::vector<uint8_t>& bytes) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) std::abort();
}

void BM_Serialise(benchmark::State& state) {
    const SaveRecords r = FullRecord();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        SaveCodec::Encode(r, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_Serialise);

void BM_Parse(benchmark::State& state) {
    const std::vector<uint8_t> bytes = SaveCodec::Encode(FullRecord());
    for (auto _ : state) {
        DecodeResult d = SaveCodec::Decode(bytes);
        if (!d.records) state.SkipWithError(d.error.c_str());
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_Parse);

// The saves of play: the time of each save, then the pause until the next.
template <class SaveOnce>
void PlaySaves(benchmark::State& state, SaveOnce&& saveOnce) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kBetweenSaves = std::chrono::microseconds(125000 / 8);
    std::vector<double> us;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!saveOnce()) state.SkipWithError("save failed");
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        std::this_thread::sleep_until(t0 + kBetweenSaves);
    }
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double u : us) sum += u;
    const double mean = sum / static_cast<double>(us.size());
    state.counters["mean_us"] = mean;
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["max_us"] = us.back();
    // 8 saves per second of play, in per cent of that second.
    state.counters["main_thread_pct"] = 8 * mean / 1e6 * 100;
}

void BM_PlaySavesFlushEverySave(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const std::filesystem::path dir = BenchDir();
    const SaveRecords r = FullRecord();
    const std::string path = (dir / "playerData.bin").string();
    const std::string temp = (dir / "playerData.bin.tmp").string();
    std::vector<uint8_t> bytes;
    PlaySaves(state, [&] {
        SaveCodec::Encode(r, bytes);
        WriteAndRename(path, temp, bytes);
        return true;
    });
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlaySavesFlushEverySave)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlaySavesFlushedOffTheMainThread(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const std::filesystem::path dir = BenchDir();
    const SaveRecords r = FullRecord();
    SaveFile::Options options;
    options.flushInterval = std::chrono::milliseconds(125);
    {
        SaveFile file((dir / "playerData.bin").string(), options);
        PlaySaves(state, [&] { return file.Save(r); });
        state.counters["flushes"] = static_cast<double>(file.FlushCount());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlaySavesFlushedOffTheMainThread)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Alternates a complete save with the reference write (flushed inside), so both see the same
// disk state; the save's own flush runs on its thread.
void BM_SaveBesideWriteAndRename(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const std::filesystem::path dir = BenchDir();
    const SaveRecords r = FullRecord();
    SaveFile file((dir / "playerData.bin").string());
    const std::vector<uint8_t> bytes = SaveCodec::Encode(r);
    const std::string plain = (dir / "plain.bin").string();
    const std::string plainTemp = (dir / "plain.bin.tmp").string();

    using Clock = std::chrono::steady_clock;
    Clock::duration saveTime{}, writeTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!file.Save(r)) state.SkipWithError("save failed");
        const auto t1 = Clock::now();
        WriteAndRename(plain, plainTemp, bytes);
        const auto t2 = Clock::now();
        saveTime += t1 - t0;
        writeTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double saveUs = std::chrono::duration<double, std::micro>(saveTime).count() / n;
    const double writeUs = std::chrono::duration<double, std::micro>(writeTime).count() / n;
    state.counters["save_us"] = saveUs;
    state.counters["write_rename_us"] = writeUs;
    state.counters["ratio"] = saveUs / writeUs;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveBesideWriteAndRename)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

}  // namespace
