/*
 * Checks that content read from ArtCache equals content made afresh, for car pictures, sounds and
 * race pictures, and that damaged entries or an unusable folder lead to making it again. The
 * fixture gives each test an empty cache folder through XDG_CACHE_HOME. Tests then ask for the
 * same content twice and tell a cache hit from new work by a counter in the maker or by the change
 * in ArtCache::counts. The last test covers ForEach alone and needs no folder.
 */
#include "content/cache/ArtCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/cars/CarModels.h"
#include "content/race/RaceArt.h"
#include "content/sounds/GameSounds.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using engine::Bitmap;

bool Same(const Bitmap& a, const Bitmap& b) {
    // Equal sizes are settled first, so the loop never reads outside b. Two empty bitmaps count as
    // the same.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const engine::Rgba8 p = a.At(x, y), q = b.At(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
        }
    return true;
}

// Points the cache at a folder of its own for the test and restores the variables after.
class ArtCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The values are copied because a later setenv may invalidate what getenv returned.
        // nullopt records a variable that was not set, which TearDown must unset again rather than
        // set to an empty text.
        for (const char* name : {"XDG_CACHE_HOME", "HOME"})
            if (const char* v = std::getenv(name)) saved_.push_back({name, std::string(v)});
            else saved_.push_back({name, std::nullopt});
        // Process id and test name keep tests running at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("rl-art-cache-test-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, so the cache starts
        // empty.
        fs::remove_all(root_);
        setenv("XDG_CACHE_HOME", root_.c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        fs::remove_all(root_);
    }
    // The one entry file in the cache folder.
    fs::path OnlyEntry() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(ArtCache::Directory())) files.push_back(e.path());
        // A wrong count is reported without ending the test; with no file at all the result is an
        // empty path.
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files[0];
    }

    fs::path root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ArtCacheTest, CachedCarPictureIsTheFreshlyMadeOne) {
    const Bitmap fresh = CarModels::BuildCarToken(7, 128);
    int made = 0;
    const auto make = [&] {
        ++made;
        return CarModels::BuildCarToken(7, 128);
    };
    // The counts run on across tests in one process, so only differences from this point are
    // compared.
    const ArtCache::Counts before = ArtCache::counts();
    const Bitmap first = ArtCache::Picture("test car-token 7 128", make);
    const Bitmap second = ArtCache::Picture("test car-token 7 128", make);
    EXPECT_EQ(made, 1);  // the second came from the cache
    EXPECT_EQ(ArtCache::counts().read - before.read, 1);
    // Both are compared: the first was just made, the second read back, and neither may differ
    // from a picture made without the cache.
    EXPECT_TRUE(Same(first, fresh));
    EXPECT_TRUE(Same(second, fresh));
    EXPECT_EQ(fs::path(ArtCache::Directory()).parent_path(), root_ / "redline-lot");

    // Another recipe is another entry.
    ArtCache::Picture("test car-token 8 128", [] { return CarModels::BuildCarToken(8, 128); });
    EXPECT_NE(ArtCache::Key("test car-token 7 128"), ArtCache::Key("test car-token 8 128"));
    // One entry for recipe 7, though it was asked for twice, and one for recipe 8.
    EXPECT_EQ(std::distance(fs::directory_iterator(ArtCache::Directory()), fs::directory_iterator()), 2);
}

TEST_F(ArtCacheTest, DamagedEntryIsMadeAgainAndRewritten) {
    const Bitmap fresh = CarModels::BuildCarFramed(3, 96);
    struct Damage {
        const char* what;
        std::function<void(const fs::path&)> apply;
    };
    // Returns a function that changes one byte in place. A negative position counts from the end:
    // -100 in a file of 5000 bytes is byte 4900.
    const auto flipByte = [](std::streamoff at) {
        return [at](const fs::path& p) {
            std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(at >= 0 ? at : static_cast<std::streamoff>(fs::file_size(p)) + at);
            // XOR with a value other than zero changes every byte, whatever it was, so the damage
            // is real in each case.
            const char c = static_cast<char>(f.get() ^ 0x5A);
            // The read moved the position on by one; seeking back puts the new byte over the old
            // one, and a stream needs a seek between reading and writing.
            f.seekp(at >= 0 ? at : static_cast<std::streamoff>(fs::file_size(p)) + at);
            f.put(c);
        };
    };
    const std::vector<Damage> damages = {
        {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }},
        {"a pixel changed", flipByte(-100)},
        {"magic changed", flipByte(0)},
        {"key changed", flipByte(9)},
        {"size changed", flipByte(28)},
        {"bytes appended", [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "x"; }},
        {"deleted", [](const fs::path& p) { fs::remove(p); }},
    };
    int made = 0;
    const auto make = [&] {
        ++made;
        return CarModels::BuildCarFramed(3, 96);
    };
    // Fills the cache, so the first damage has an entry to work on. Each round ends with a whole
    // entry again, which the next round damages.
    ArtCache::Picture("test framed 3", make);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply(OnlyEntry());
        // Reset for each damage: the first call must raise it to 1 and the second must leave it
        // there.
        made = 0;
        EXPECT_TRUE(Same(ArtCache::Picture("test framed 3", make), fresh));
        EXPECT_EQ(made, 1);
        EXPECT_TRUE(Same(ArtCache::Picture("test framed 3", make), fresh));
        EXPECT_EQ(made, 1);  // rewritten whole: read back this time
    }
}

TEST_F(ArtCacheTest, CachedSoundsAreTheSynthesisedOnes) {
    const GameSounds::ClipMap made = GameSounds::MakeAll();
    // Taken after the first MakeAll, which fills the empty cache, so the difference counts only
    // the reads of the second: one for each recipe.
    const ArtCache::Counts before = ArtCache::counts();
    const GameSounds::ClipMap cached = GameSounds::MakeAll();
    EXPECT_EQ(ArtCache::counts().read - before.read, static_cast<int>(GameSounds::Recipes().size()));
    ASSERT_EQ(cached.size(), GameSounds::Recipes().size());
    for (const GameSounds::Recipe& recipe : GameSounds::Recipes()) {
        SCOPED_TRACE(std::string(recipe.name));
        const engine::AudioClip fresh = GameSounds::Build(recipe);
        // The clips made on the empty cache and those read back are held to the same sound, sample
        // by sample and without tolerance.
        for (const auto* clips : {&made, &cached}) {
            const auto& clip = *clips->at(std::string(recipe.name));
            EXPECT_EQ(clip.Name(), recipe.name);
            // Ends the test on a different length, since the loop below reads both clips by the
            // same index.
            ASSERT_EQ(clip.SampleCount(), fresh.SampleCount());
            for (size_t i = 0; i < fresh.SampleCount(); ++i)
                if (clip.SampleAt(i) != fresh.SampleAt(i)) {
                    ADD_FAILURE() << "sample " << i << " differs";
                    // One differing sample is enough; going on could report thousands for a single
                    // clip.
                    break;
                }
        }
    }
}

// The race's pictures: made and kept on an empty cache, then all read back on a warm one, the
// same pixels as freshly made.
TEST_F(ArtCacheTest, CachedRacePicturesAreTheFreshlyMadeOnes) {
    const std::vector<RaceArt::PictureRecipe> recipes = RaceArt::PictureRecipes();
    ArtCache::Counts before = ArtCache::counts();
    const std::vector<Bitmap> made = RaceArt::MakePictures();
    EXPECT_EQ(ArtCache::counts().made - before.made, static_cast<int>(recipes.size()));
    // Taken again between the two calls, so the warm call is measured alone: all reads and nothing
    // made.
    before = ArtCache::counts();
    const std::vector<Bitmap> cached = RaceArt::MakePictures();
    EXPECT_EQ(ArtCache::counts().read - before.read, static_cast<int>(recipes.size()));
    EXPECT_EQ(ArtCache::counts().made - before.made, 0);
    // The sizes must match before the loop uses one index for all three lists.
    ASSERT_EQ(made.size(), recipes.size());
    ASSERT_EQ(cached.size(), recipes.size());
    for (size_t i = 0; i < recipes.size(); ++i) {
        SCOPED_TRACE(recipes[i].recipe);
        const Bitmap fresh = recipes[i].make();
        // Two empty bitmaps would pass Same, so a maker that yields nothing has to be caught here.
        EXPECT_FALSE(fresh.empty());
        EXPECT_TRUE(Same(made[i], fresh));
        EXPECT_TRUE(Same(cached[i], fresh));
    }
}

TEST_F(ArtCacheTest, WithoutAUsableFolderEverythingIsMadeInMemory) {
    // A file where the folder should be; then no variable at all.
    fs::create_directories(root_);
    // The temporary stream closes at the end of the statement, so the file is in place before the
    // cache looks for its folder.
    std::ofstream(root_ / "redline-lot") << "not a folder";
    // The order matters: the second round unsets the variables, and only TearDown brings them
    // back.
    for (bool unset : {false, true}) {
        SCOPED_TRACE(unset ? "no variables" : "a file in the way");
        if (unset) {
            unsetenv("XDG_CACHE_HOME");
            unsetenv("HOME");
        }
        EXPECT_EQ(ArtCache::Directory(), "");
        int made = 0;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(ArtCache::Picture("test dot", [&] {
                          ++made;
                          return Bitmap(4, 3, {1, 2, 3, 4});
                      }).width(), 4);
        // Both calls ran the maker, so without a folder no picture is kept in memory between calls
        // either.
        EXPECT_EQ(made, 2);
    }
}

TEST(ArtCacheForEach, RunsEveryJobOnce) {
    for (int threads : {1, 3, 8}) {
        // The counters start at zero and are atomic because jobs may run on several threads. 37
        // divides evenly by neither 3 nor 8, leaving 1 and 5 jobs over, so a split that loses the
        // remainder would show.
        std::vector<std::atomic<int>> runs(37);
        ArtCache::ForEach(runs.size(), [&](size_t i) { ++runs[i]; }, threads);
        // Read straight after ForEach returns, so it must not return before its last job is done.
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "job " << i << ", " << threads << " threads";
    }
}

}  // namespace
}  // namespace content
