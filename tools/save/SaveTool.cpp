/*
 * Reads a save file, decodes it and then either prints its records as JSON or judges whether the
 * game would load it unchanged. Both commands share the reading and decoding steps, so a file that
 * fails there exits 1 either way. A check passes only when the decoder replaced nothing and the
 * sanitizer corrected nothing. Results go to out, and usage and problems go to err.
 */
#include "tools/save/SaveTool.h"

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
    // Read as the game reads it: a directory or a FIFO in the file's place is named, never waited on.
    switch (SaveFile::ReadWholeFile(path, bytes, error)) {
        case SaveFile::ReadStatus::Absent:
            err << path << ": no such file\n";
            return 1;
        case SaveFile::ReadStatus::Failed:
            err << path << ": " << error << "\n";
            return 1;
        case SaveFile::ReadStatus::Ok:
            break;
    }
    DecodeResult decoded = SaveCodec::Decode(bytes);
    if (!decoded.records) {
        err << path << ": unreadable: " << decoded.error << "\n";
        return 1;
    }
    // A dump succeeds even when parts were replaced by defaults; the notes go to err, so out holds
    // nothing but the JSON.
    if (command == "dump") {
        out << SaveJson::Format(*decoded.records);
        for (const std::string& r : decoded.replaced) err << path << ": replaced by defaults: " << r << "\n";
        return 0;
    }
    if (!decoded.replaced.empty()) {
        err << path << ": holds parts the game would replace with defaults when loading:\n";
        for (const std::string& r : decoded.replaced) err << "  " << r << "\n";
        return 1;
    }

    // Sanitize works on a copy that is then dropped: only its list of corrections matters, and the
    // file is not written.
    SaveRecords checked = *decoded.records;
    const std::vector<std::string> corrections = SaveSanitizer::Sanitize(checked);
    if (!corrections.empty()) {
        err << path << ": holds values the game would correct when loading:\n";
        for (const std::string& c : corrections) err << "  " << c << "\n";
        return 1;
    }
    out << path << ": good (" << decoded.streamLength << " bytes";
    // Bytes past the decoded stream don't fail the check: 500 bytes with a streamLength of 420
    // report 80 ignored.
    if (bytes.size() > decoded.streamLength)
        out << ", then " << bytes.size() - decoded.streamLength << " bytes of an older save, ignored";
    out << ")\n";
    return 0;
}
