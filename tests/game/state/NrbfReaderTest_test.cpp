/*
 * Feeds hand-built byte streams to the NRBF parser and to the save decoder on top of it, and
 * checks that bad ones are refused for the right reason. Stream writes the header and end record
 * around the records of a case, and Raw adds bytes the writer would not produce. Each case table
 * pairs a stream with a fragment of the expected error text, which Error or Reason fetches. The
 * decoder cases mostly start from a valid save and patch a few bytes with Replace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/NrbfReader.h"
#include "game/state/NrbfWriter.h"
#include "game/state/SaveCodec.h"

using namespace nrbf;

namespace {

// Builds small streams: a header for root 1, then whatever the case needs, then MessageEnd.
struct Stream {
    // Has to stay declared before w: members are initialised in declaration order, and the writer
    // is bound to this buffer.
    std::vector<uint8_t> bytes;
    NrbfWriter w{bytes};

    explicit Stream(int32_t rootId = 1) { w.SerializationHeader(rootId); }
    Stream& Raw(std::initializer_list<uint8_t> b) {
        bytes.insert(bytes.end(), b);
        return *this;
    }
    // Appends the end record on each call and returns a copy, so it is called once, last. Cases
    // that need a stream cut short read bytes directly instead.
    std::vector<uint8_t> End() {
        w.MessageEnd();
        return bytes;
    }
};

// Two one-member class layouts. The first member may refer to an object of any class; the second
// accepts only a string, which the wrong-kind cases below rely on.
const MemberDef kObjectMember[] = {{"next", BinaryType::Object, PrimitiveType::None, {}, 0}};
const MemberDef kStringMember[] = {{"text", BinaryType::String, PrimitiveType::None, {}, 0}};

// An accepted stream yields the word "accepted", which contains none of the expected fragments, so
// a case that parses by mistake fails its check.
std::string Error(const std::vector<uint8_t>& bytes) {
    const ParseResult r = NrbfReader::Parse(bytes);
    return r.graph ? std::string("accepted") : r.error;
}

}  // namespace

TEST(NrbfReaderTest, RejectsBrokenReferencesAndGraphs) {
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        const char* reason;
    };
    std::vector<Case> cases;
    {
        Stream s;
        s.w.ArraySingleObject(1, 1);
        s.w.MemberReference(99);
        cases.push_back({"dangling reference", s.End(), "missing object 99"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 2);
        // Both elements of the root point at object 2, which is defined only afterwards.
        // References may run ahead of their target, so the fault expected here is the sharing, not
        // the order.
        s.w.MemberReference(2);
        s.w.MemberReference(2);
        s.w.SystemClassWithMembersAndTypes(2, "A", {});
        cases.push_back({"repeated reference", s.End(), "referenced more than once"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 1);
        s.w.MemberReference(1);
        cases.push_back({"reference to the root", s.End(), "root object is referenced"});
    }
    {
        Stream s;  // 2 -> 3 -> 2, not reachable from the root
        s.w.ArraySingleObject(1, 1);
        // The null fills the only place in the root array, so neither class hangs from the root.
        // The cycle must be found by looking at all objects, not just by walking down from the
        // root.
        s.w.ObjectNull();
        s.w.SystemClassWithMembersAndTypes(2, "A", kObjectMember);
        s.w.MemberReference(3);
        s.w.ClassWithId(3, 2);
        s.w.MemberReference(2);
        cases.push_back({"cycle", s.End(), "cycle"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 2);
        s.w.BinaryObjectString(2, "a");
        s.w.BinaryObjectString(2, "b");
        cases.push_back({"repeated id", s.End(), "defined twice"});
    }
    {
        Stream s;  // a String member referring to a class
        s.w.ArraySingleObject(1, 1);
        s.w.MemberReference(2);
        s.w.SystemClassWithMembersAndTypes(2, "A", kStringMember);
        s.w.MemberReference(3);
        s.w.SystemClassWithMembersAndTypes(3, "B", {});
        cases.push_back({"reference of the wrong kind", s.End(), "not of the kind"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 1);
        s.w.MemberReference(2);
        // Object 2 borrows its member layout from object 7, which the stream does not contain, so
        // the reader cannot know which values follow.
        s.w.ClassWithId(2, 7);
        cases.push_back({"class layout never defined", s.End(), "unknown class layout"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 1);
        s.w.SystemClassWithMembersAndTypes(2, "A", kStringMember);
        s.Raw({8, 8, 1, 0, 0, 0});  // MemberPrimitiveTyped Int32 for a String member
        cases.push_back({"typed primitive for a string", s.End(), "typed primitive"});
    }
    for (const Case& c : cases) EXPECT_NE(Error(c.stream).find(c.reason), std::string::npos) << c.what << ": " << Error(c.stream);
}

TEST(NrbfReaderTest, AcceptsAStringReferencedTwice) {
    Stream s;
    s.w.ArraySingleObject(1, 2);
    s.w.BinaryObjectString(2, "shared");
    s.w.MemberReference(2);
    // The bytes need a name that lives as long as the result. Passing s.End() straight to Parse
    // would destroy them at the end of that statement and leave the text dangling.
    const std::vector<uint8_t> bytes = s.End();  // the graph's texts are views into these
    const ParseResult r = NrbfReader::Parse(bytes);
    ASSERT_TRUE(r.graph) << r.error;
    EXPECT_EQ(r.graph->FindString(2)->text, "shared");
}

TEST(NrbfReaderTest, ChecksLengthsAgainstTheBytesThatRemain) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        const char* reason;
    };
    std::vector<Case> cases;
    {
        Stream s;  // a string claiming 1000 bytes
        s.w.ArraySingleObject(1, 1);
        // The prefix holds seven bits per byte, lowest first: 0xE8 gives 104 and 0x07 gives 7 *
        // 128 = 896, together 1000. Only two bytes follow, and the end record is left out.
        s.Raw({6, 2, 0, 0, 0, 0xE8, 0x07, 'a', 'b'});
        cases.push_back({"string length", s.bytes, "stream ends inside a string"});
    }
    {
        Stream s;  // a length prefix of six 7-bit groups
        s.w.ArraySingleObject(1, 1);
        // Five groups already carry 35 bits, more than a 32-bit length needs, so a sixth has to be
        // refused.
        s.Raw({6, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
        cases.push_back({"overlong length prefix", s.End(), "out of range"});
    }
    {
        Stream s;  // a class with 2^31 - 1 members
        s.w.ArraySingleObject(1, 1);
        s.Raw({4, 2, 0, 0, 0, 1, 'A', 0xFF, 0xFF, 0xFF, 0x7F});
        cases.push_back({"member count", s.End(), "member count out of range"});
    }
    {
        Stream s;  // 2^31 - 1 Int64 values
        s.w.ArraySingleObject(1, 1);
        s.w.MemberReference(2);
        // At eight bytes each, these values would need about 16 GB. The length must be measured
        // against the bytes left before memory is set aside for it.
        s.Raw({15, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 9});
        cases.push_back({"primitive array length", s.End(), "array longer than the stream"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 2);
        s.w.Nulls(3);
        cases.push_back({"null run past the end", s.End(), "past the end of the array"});
    }
    {
        Stream s;  // BinaryArray of rank 2 with 2^16 x 2^16 elements
        s.w.ArraySingleObject(1, 1);
        // The product is 2^32, which wraps to 0 in 32 bits and would pass for an empty array. The
        // size has to be worked out in a wider type or checked before multiplying.
        s.Raw({7, 2, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 2});
        cases.push_back({"array size overflow", s.End(), "array too large"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 1);
        // The root and these 200 arrays make 201 levels, so the reader's depth limit has to lie
        // below that.
        for (int i = 0; i < 200; ++i) s.w.ArraySingleObject(2 + i, 1);  // each inside the one before
        cases.push_back({"nesting", s.End(), "nested too deeply"});
    }
    {
        std::vector<uint8_t> bytes;
        NrbfWriter w(bytes);
        w.SerializationHeader(1);
        bytes[13] = 2;  // major version 2
        w.ArraySingleObject(1, 0);
        w.MessageEnd();
        cases.push_back({"version", bytes, "unsupported format version"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 0);
        s.Raw({0x55});
        cases.push_back({"unknown record", s.bytes, "unknown record type"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 0);
        // The root is complete here, but without the end record the stream counts as cut off.
        cases.push_back({"no end record", s.bytes, "stream ends"});
    }
    for (const Case& c : cases) EXPECT_NE(Error(c.stream).find(c.reason), std::string::npos) << c.what << ": " << Error(c.stream);

    // A long run of nulls is cheap: the reader keeps only the elements that are there.
    Stream s;
    s.w.ArraySingleObject(1, kMax);
    s.w.Nulls(kMax);
    const std::vector<uint8_t> bytes = s.End();
    const ParseResult r = NrbfReader::Parse(bytes);
    ASSERT_TRUE(r.graph) << r.error;
    // The length still reports every place, although no entry is stored; code that reads an array
    // must take a place without an entry as null.
    EXPECT_EQ(r.graph->FindArray(1)->length, kMax);
    EXPECT_TRUE(r.graph->FindArray(1)->entries.empty());
}

namespace {

std::vector<uint8_t> FirstLaunchStream() {
    SaveRecords fresh;
    fresh.playerData.playerSessionNumber = 1;
    return SaveCodec::Encode(fresh);
}

// Overwrites the match numbered by skip, counting from 0, in place. The new text should be as long
// as the old one, because the length prefixes and everything behind it stay where they are. ASSERT
// leaves only this helper, so after a missing pattern the caller carries on with unpatched bytes.
void Replace(std::vector<uint8_t>& bytes, std::string_view from, std::string_view to, size_t skip = 0) {
    auto it = bytes.begin();
    for (size_t i = 0;; ++i) {
        it = std::search(it, bytes.end(), from.begin(), from.end());
        ASSERT_NE(it, bytes.end()) << "pattern not found";
        if (i == skip) break;
        ++it;
    }
    std::copy(to.begin(), to.end(), it);
}

std::string Reason(const std::vector<uint8_t>& bytes) {
    const DecodeResult r = SaveCodec::Decode(bytes);
    return r.records ? std::string("accepted") : r.error;
}

}  // namespace

TEST(NrbfReaderTest, SaveDecoderRejectsRecordsOfTheWrongKind) {
    using namespace std::string_view_literals;
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        const char* reason;
    };
    std::vector<Case> cases;
    {
        auto b = FirstLaunchStream();  // slotData -> the car list, carItems -> the slot list
        // The sv suffix matters, since the patterns contain zero bytes at which a plain C string
        // would end. After the first call two references to object 7 exist; skip 1 passes over the
        // one just written and changes the other.
        Replace(b, "\x09\x06\x00\x00\x00"sv, "\x09\x07\x00\x00\x00"sv);
        Replace(b, "\x09\x07\x00\x00\x00"sv, "\x09\x06\x00\x00\x00"sv, 1);
        cases.push_back({"lists swapped", b, "the list of SlotData has class"});
    }
    {
        auto b = FirstLaunchStream();
        Replace(b, "money"sv, "monex"sv);
        cases.push_back({"member missing", b, "has no member money"});
    }
    {
        auto b = FirstLaunchStream();
        Replace(b, "GameSettings"sv, "GameSettingz"sv);
        cases.push_back({"class renamed", b, "expected a GameSettings record"});
    }
    {
        auto b = FirstLaunchStream();  // the slot list claims one element in an array of none
        // The pattern joins the reference to the list's array, object 8, with the size that
        // follows it. That ties the change to this one list, as four zero bytes alone would match
        // in many places.
        Replace(b, "\x09\x08\x00\x00\x00\x00\x00\x00\x00"sv, "\x09\x08\x00\x00\x00\x01\x00\x00\x00"sv);
        cases.push_back({"size beyond capacity", b, "has size 1 for 0 places"});
    }
    {
        SaveRecords one;
        one.playerData.slotData.push_back(SlotData{3});
        // The reverse of the case above: the size drops from 1 to 0 while the array keeps its
        // element, and this is expected to be refused as well.
        auto b = SaveCodec::Encode(one);  // the list says 0 elements, its array holds one
        Replace(b, "\x09\x08\x00\x00\x00\x01\x00\x00\x00"sv, "\x09\x08\x00\x00\x00\x00\x00\x00\x00"sv);
        cases.push_back({"element past the size", b, "past its size"});
    }
    {
        Stream s;
        s.w.BinaryObjectString(1, "not an array");
        cases.push_back({"root of another kind", s.End(), "root is not an array of objects"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 2);
        s.w.Nulls(2);
        cases.push_back({"short root array", s.End(), "2 elements, not 3"});
    }
    for (const Case& c : cases) EXPECT_NE(Reason(c.stream).find(c.reason), std::string::npos) << c.what << ": " << Reason(c.stream);
}

TEST(NrbfReaderTest, RepairsInvalidUtf8InTexts) {
    SaveRecords r;
    r.playerData.playerName = "Ab";
    auto b = SaveCodec::Encode(r);
    // The literal is split because "\x02Ab" would be read as one long hex escape. The 2 is the
    // length prefix, so the search finds the name itself and not some other "Ab".
    const std::string_view from = "\x02" "Ab";
    auto it = std::search(b.begin(), b.end(), from.begin(), from.end());
    ASSERT_NE(it, b.end());
    // Replaces the 'b'. The byte 0xFF cannot occur in valid UTF-8, and the decoder is expected to
    // put U+FFFD, the bytes EF BF BD, in its place.
    it[2] = 0xFF;
    const DecodeResult back = SaveCodec::Decode(b);
    ASSERT_TRUE(back.records) << back.error;
    EXPECT_EQ(back.records->playerData.playerName, "A\xEF\xBF\xBD");
}
