/*
 * Stores finished pictures and sound samples on disk, so that later runs of the same build can
 * read them instead of making them again. Picture and Samples hash their recipe into a key and try
 * Read; on a miss they call the given make function and pass the result to Write. Entries lie in a
 * folder named after the program version, which Directory creates and checks. Without a usable
 * folder, everything is simply made. The counters are atomic and the folder check is locked,
 * because jobs run by ForEach may come here from several threads.
 */
#include "content/cache/ArtCache.h"

#ifndef __EMSCRIPTEN__  // a browser page is no ELF program: its build has no id to read
#include <elf.h>
#include <link.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace content {
namespace {

constexpr char kMagic[4] = {'R', 'L', 'A', 'C'};
// Read rejects an entry with another format number, so raise it whenever Header or the payload
// layout changes.
constexpr uint32_t kFormat = 1;
enum Kind : uint32_t { kPicture = 1, kSamples = 2 };

// Written and read as raw bytes, in the machine's own byte order. The fields add up to 48 bytes
// with each on its natural alignment, so there is no padding between them.
struct Header {
    char magic[4];
    uint32_t format;
    uint64_t key;
    uint32_t kind;
    uint32_t width;       // pixels; samples: 0
    uint64_t count;       // pixels: height; samples: how many
    uint64_t bytes;       // payload size
    uint64_t checksum;    // of the payload
};

// gDamaged counts files that opened but failed a check. Such an entry is then made anew and counts
// in gMade as well.
std::atomic<int> gRead{0}, gMade{0}, gDamaged{0};
std::atomic<uint64_t> gTempCounter{0};

// 64-bit FNV-1a. Passing an earlier hash as `h` continues it, which is how Key joins the version
// and the recipe.
uint64_t Fnv(std::string_view s, uint64_t h = 14695981039346656037ull) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Word at a time: cheap enough to check megabytes of pictures at every start.
uint64_t Checksum(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The length goes into the seed, so zero-filled payloads of different sizes don't start from
    // the same state.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes;
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t w;
        // Copied because the data need not be aligned for a 64-bit read.
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    // Takes the last 0 to 7 bytes: a 20 byte payload is two words and then four single bytes.
    for (; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h ^ (h >> 32);
}

#ifndef __EMSCRIPTEN__
// Callback for dl_iterate_phdr. Both returns are nonzero, which ends the walk after the first
// object; if that has no build id note, `out` stays empty and ProgramVersion uses its fallback.
int FindBuildId(dl_phdr_info* info, size_t, void* out) {
    // The first object listed is the program itself.
    auto& id = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const unsigned char* name = p + sizeof note;
            // Name and descriptor are padded to 4 bytes: a length of 4 stays 4, a length of 5
            // takes up 8.
            const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
            if (desc + note.n_descsz > end) break;
            // The name's length of 4 includes its closing zero byte.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                id.assign(reinterpret_cast<const char*>(desc), note.n_descsz);
                return 1;
            }
            p = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    return 1;
}
#endif


// Pads to 16 digits at all times; PruneOtherVersions recognises version folders by that length and
// the lowercase digits.
std::string Hex(uint64_t v) {
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

std::string EntryPath(const std::string& dir, uint64_t key) { return dir + "/" + Hex(key) + ".art"; }

// Folders of other program versions, untouched for two days, are removed when a new one starts.
void PruneOtherVersions(const fs::path& root, const std::string& keep) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        // Only directories named like a version are candidates, so anything else kept under the
        // root is left alone.
        if (name == keep || name.size() != 16 || !entry.is_directory(ec)) continue;
        if (name.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        const auto when = fs::last_write_time(entry.path(), ec);
        if (!ec && now - when > std::chrono::hours(48)) fs::remove_all(entry.path(), ec);
    }
}

// Reads an entry's payload into `out` (resized by `size(header)`); false when missing or unusable.
template <typename Prepare>
bool Read(uint64_t key, Kind kind, Prepare prepare) {
    const std::string dir = ArtCache::Directory();
    if (dir.empty()) return false;
    std::FILE* f = std::fopen(EntryPath(dir, key).c_str(), "rb");
    if (!f) return false;
    Header h{};
    bool ok = std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, 4) == 0 && h.format == kFormat &&
              h.key == key && h.kind == kind;
    if (ok) {
        // The caller checks the header's sizes before it allocates, and returns null to refuse
        // them. After a later failure its buffer may be half filled, so it must be replaced, as
        // Picture and Samples do.
        void* data = prepare(h);
        // The payload must be complete, end exactly at the end of the file and match its checksum;
        // a cut or lengthened file fails.
        ok = data && std::fread(data, 1, h.bytes, f) == h.bytes && std::fgetc(f) == EOF &&
             Checksum(data, h.bytes) == h.checksum;
    }
    std::fclose(f);
    if (!ok) ++gDamaged;
    return ok;
}

// Failures are silent, since the caller already holds the art; the entry is just made again next
// time.
void Write(uint64_t key, Kind kind, uint32_t width, uint64_t count, const void* data, uint64_t bytes) {
    const std::string dir = ArtCache::Directory();
    if (dir.empty()) return;
    Header h{};
    std::memcpy(h.magic, kMagic, 4);
    h.format = kFormat;
    h.key = key;
    h.kind = kind;
    h.width = width;
    h.count = count;
    h.bytes = bytes;
    h.checksum = Checksum(data, bytes);
    // Written aside and renamed into place: another process reading at the same time sees the
    // whole entry or none.
    const std::string final = EntryPath(dir, key);
    // The process id separates programs, and the counter separates threads writing the same key in
    // one program.
    const std::string temp = final + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(gTempCounter++);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return;
    bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 && std::fwrite(data, 1, bytes, f) == bytes;
    // fclose stands first so that the file is closed even after a failed write. It also reports
    // errors from flushing the buffer.
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temp, final, ec);
    if (!ok || ec) fs::remove(temp, ec);
}

}  // namespace

uint64_t ArtCache::ProgramVersion() {
    static const uint64_t version = [] {
        std::string id;
#ifndef __EMSCRIPTEN__
        dl_iterate_phdr(FindBuildId, &id);
#endif
        // Without a build id, the time this source file was compiled stands in for the version.
        return Fnv(id.empty() ? std::string("redline-lot " __DATE__ " " __TIME__) : id);
    }();
    return version;
}

// A variable that is set but empty counts as missing. An empty result turns the cache off.
std::string ArtCache::Root() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/redline-lot";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/redline-lot";
    return {};
}

std::string ArtCache::Directory() {
    const std::string root = Root();
    if (root.empty()) return {};
    const std::string name = Hex(ProgramVersion());
    const std::string dir = root + "/" + name;
    static std::mutex mutex;
    static std::string checked;  // the folder this process already tried
    static bool usable = false;
    std::lock_guard lock(mutex);
    // The answer is remembered per path, failure included, so the disk is checked and the warning
    // logged once unless the environment changes the path.
    if (checked == dir) return usable ? dir : std::string();
    checked = dir;
    std::error_code ec;
    // Must be asked before the folder is created; it limits the pruning to the first start of a
    // new version.
    const bool fresh = !fs::exists(dir, ec);
    fs::create_directories(dir, ec);
    usable = !ec && fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK) == 0;
    if (!usable) {
        engine::Log::Warning("ArtCache - cannot use " + dir + ", pictures and sounds are made anew");
        return {};
    }
    if (fresh) PruneOtherVersions(root, name);
    return dir;
}

uint64_t ArtCache::Key(std::string_view recipe) { return Fnv(recipe, Fnv(Hex(ProgramVersion()))); }

// The recipe has to name everything that affects the picture. If a detail is left out, two
// different pictures share one key and the second caller gets the first one's.
engine::Bitmap ArtCache::Picture(std::string_view recipe, const std::function<engine::Bitmap()>& make) {
    const uint64_t key = Key(recipe);
    engine::Bitmap pic;
    const bool hit = Read(key, kPicture, [&](const Header& h) -> void* {
        const uint64_t pixels = uint64_t{h.width} * h.count;
        // Checked before allocating, so a bad header can't ask for a huge bitmap. A 256 x 128
        // picture must declare 131072 bytes, four for each pixel.
        if (h.width == 0 || h.count == 0 || h.count > 16384 || h.width > 16384 || h.bytes != pixels * 4) return nullptr;
        pic = engine::Bitmap(static_cast<int>(h.width), static_cast<int>(h.count));
        return pic.Data();
    });
    if (hit) {
        ++gRead;
        return pic;
    }
    pic = make();
    ++gMade;
    // An empty picture is returned but not stored, so it is made again on every call.
    if (!pic.empty())
        Write(key, kPicture, static_cast<uint32_t>(pic.width()), static_cast<uint64_t>(pic.height()), pic.Data(),
              static_cast<uint64_t>(pic.width()) * static_cast<uint64_t>(pic.height()) * 4);
    return pic;
}

std::vector<float> ArtCache::Samples(std::string_view recipe, const std::function<std::vector<float>()>& make) {
    const uint64_t key = Key(recipe);
    std::vector<float> samples;
    const bool hit = Read(key, kSamples, [&](const Header& h) -> void* {
        // The limit of 2^28 samples is 1 GiB of floats; the width must be 0, as Write was given
        // for samples.
        if (h.width != 0 || h.count == 0 || h.count > (uint64_t{1} << 28) || h.bytes != h.count * sizeof(float)) return nullptr;
        samples.resize(static_cast<size_t>(h.count));
        return samples.data();
    });
    if (hit) {
        ++gRead;
        return samples;
    }
    samples = make();
    ++gMade;
    if (!samples.empty()) Write(key, kSamples, 0, samples.size(), samples.data(), samples.size() * sizeof(float));
    return samples;
}

// Returns when every job is done. Jobs may run at the same time and in any order, so they must not
// depend on one another or share unguarded state.
void ArtCache::ForEach(size_t count, const std::function<void(size_t)>& job, int threads) {
#ifdef __EMSCRIPTEN__
    threads = 1;  // a browser page has no threads: the jobs run one after another here
#else
    // hardware_concurrency may return 0 when the number is unknown, hence the lower bound; 8 cores
    // give 6 threads.
    if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
#endif
    const size_t workers = std::min(count, static_cast<size_t>(threads));
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i) job(i);
        return;
    }
    std::atomic<size_t> next{0};
    const auto run = [&] {
        // The atomic increment hands each index to exactly one worker, and a worker with a short
        // job simply takes the next.
        for (size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(workers - 1);
    // Starts at 1 because the calling thread is a worker too: three jobs with six threads allowed
    // means two new threads.
    for (size_t w = 1; w < workers; ++w) pool.emplace_back(run);
    run();
    // The threads use `next`, `count` and `job` by reference, so all must finish before this
    // function returns.
    for (std::thread& t : pool) t.join();
}

// Three separate loads: while jobs are running, the numbers may not belong to the same moment.
ArtCache::Counts ArtCache::counts() { return {gRead.load(), gMade.load(), gDamaged.load()}; }

}  // namespace content
