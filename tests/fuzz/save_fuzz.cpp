// libFuzzer target: the save decoder on arbitrary bytes. It must return records or a reason and
// never crash, read out of bounds or allocate beyond what the input justifies; what it returns
// must survive a write and a read unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/state/SaveCodec.h"
#include "game/state/SaveJson.h"
#include "game/state/SaveSanitizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DecodeResult decoded = SaveCodec::Decode({data, size});
    if (!decoded.records) {
        if (decoded.error.empty()) __builtin_trap();  // a rejection always says why
        return 0;
    }
    std::vector<uint8_t> written;
    SaveCodec::Encode(*decoded.records, written);
    const DecodeResult again = SaveCodec::Decode(written);
    // Our own stream never needs a part replaced.
    if (!again.records || !again.replaced.empty() || !(*again.records == *decoded.records)) __builtin_trap();

    SaveRecords sanitized = *decoded.records;
    SaveSanitizer::Sanitize(sanitized);
    (void)SaveJson::Format(sanitized);
    return 0;
}
