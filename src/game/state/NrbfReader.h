#pragma once
// Reads an MS-NRBF stream from untrusted bytes into an object graph. Every read is checked
// against the bytes that remain, nothing is allocated beyond what those bytes can hold, nesting is
// bounded, and a stream that breaks any rule of the format (or a check listed in NrbfGraph.h) is
// rejected with a reason. Bytes after the MessageEnd record are ignored.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/state/NrbfGraph.h"

namespace nrbf {

struct ParseResult {
    std::optional<Graph> graph;  // set on success
    std::string error;           // why the stream was rejected, otherwise empty
};

class NrbfReader {
public:
    // Inline records nested deeper than this are rejected (real streams nest two or three).
    static constexpr int kMaxNesting = 64;

    static ParseResult Parse(std::span<const uint8_t> bytes);

private:
    class Parser;
};

}  // namespace nrbf
