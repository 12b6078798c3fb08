/*
 * Runs the two commands of the save tool on one file: read the bytes, decode them, then print the
 * records or judge them. Results go to `out` and failures to `err`. The return value is the exit
 * code: 0 for success, 1 for a file that failed a step, 2 for wrong arguments.
 */
#include "game/state/SaveTool.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

#include "game/state/SaveCodec.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveJson.h"
#include "game/state/SaveSanitizer.h"

namespace {

constexpr const char* kUsage =
    "usage: redline-save dump FILE    print the save's records as JSON\n"
    "       redline-save check FILE   exit 0 when the save is good, 1 with the reason when not\n";

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    // Opening at the end lets tellg give the size; the seek to 0 further down must come before the
    // read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    const std::streamoff size = in.tellg();
    // The size is checked before the resize, so an oversized file is turned down without
    // allocating memory for it. An empty file passes with no bytes and is left to the decoder.
    if (size < 0 || static_cast<uint64_t>(size) > SaveFile::kMaxFileSize) {
        error = "the file is larger than any save";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

}  // namespace

int SaveTool::Run(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2 || (args[0] != "dump" && args[0] != "check")) {
        err << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    const std::string& path = args[1];

    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFile(path, bytes, error)) {
        err << path << ": " << error << "\n";
        return 1;
    }
    DecodeResult decoded = SaveCodec::Decode(bytes);
    if (!decoded.records) {
        err << path << ": unreadable: " << decoded.error << "\n";
        return 1;
    }
    // Prints the values as decoded, before any correction, so a dump shows what the file really
    // holds.
    if (command == "dump") {
        out << SaveJson::Format(*decoded.records);
        return 0;
    }

    // Sanitize changes what it is given, so it works on a copy, and any correction it returns
    // makes the check fail. It runs with the default limits.
    SaveRecords checked = *decoded.records;
    const std::vector<std::string> corrections = SaveSanitizer::Sanitize(checked);
    if (!corrections.empty()) {
        err << path << ": holds values the game would correct when loading:\n";
        for (const std::string& c : corrections) err << "  " << c << "\n";
        return 1;
    }
    out << path << ": good (" << decoded.streamLength << " bytes";
    // A file of 500 bytes whose stream takes 420 is still good and is reported with 80 bytes left
    // over.
    if (bytes.size() > decoded.streamLength)
        out << ", then " << bytes.size() - decoded.streamLength << " bytes of an older save, ignored";
    out << ")\n";
    return 0;
}
