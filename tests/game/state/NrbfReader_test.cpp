/*
 * Checks the NRBF parser and the save decoder with hand-made streams, and draws the line between
 * them. The parser refuses streams that break the format, such as dangling references, repeated
 * ids or lengths beyond the data, but accepts sharing and cycles. The decoder then accepts
 * whatever parsed: a part it cannot use gets its default value and a line in the replaced list,
 * and the rest is kept. Stream builds input from scratch, while UnderWay and Replace give a valid
 * save with a few bytes altered.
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
    std::vector<uint8_t> bytes;
    // Bound to bytes, which therefore has to be declared first. Writer calls and Raw append to the
    // same buffer, so they can be mixed freely in stream order.
    NrbfWriter w{bytes};

    explicit Stream(int32_t rootId = 1) { w.SerializationHeader(rootId); }
    Stream& Raw(std::initializer_list<uint8_t> b) {
        bytes.insert(bytes.end(), b);
        return *this;
    }
    // Closes the stream, then returns a copy of it. A second call would add a second end record;
    // cases about truncated input use bytes without calling this.
    std::vector<uint8_t> End() {
        w.MessageEnd();
        return bytes;
    }
};

const MemberDef kObjectMember[] = {{"next", BinaryType::Object, PrimitiveType::None, {}, 0}};
const MemberDef kStringMember[] = {{"text", BinaryType::String, PrimitiveType::None, {}, 0}};

// Folds both outcomes into one text. None of the fragments searched for occurs in "accepted", so a
// stream that parses unexpectedly cannot pass as a rejection.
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
        // No record in the stream defines object 99. This can only be decided once the stream has
        // been read, since a reference may come before its target.
        s.w.MemberReference(99);
        cases.push_back({"dangling reference", s.End(), "missing object 99"});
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
        // The member was declared as a string, but object 3 is a class. Parsing has to compare the
        // target's kind with the declaration, or later code would look for a text that is not
        // there.
        s.w.MemberReference(3);
        s.w.SystemClassWithMembersAndTypes(3, "B", {});
        cases.push_back({"reference of the wrong kind", s.End(), "not of the kind"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 1);
        s.w.MemberReference(2);
        // Names object 7 as the source of the member layout. No such object exists, so the reader
        // cannot tell how many bytes belong to object 2.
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

TEST(NrbfReaderTest, AcceptsSharedObjectsAndCyclesAsTheFormatAllows) {
    // The streams are collected first and stay in this vector to the end of the test, because
    // parsed graphs point into their bytes.
    std::vector<std::vector<uint8_t>> streams;
    {
        Stream s;  // a string referenced twice
        s.w.ArraySingleObject(1, 2);
        s.w.BinaryObjectString(2, "shared");
        s.w.MemberReference(2);
        streams.push_back(s.End());
    }
    {
        Stream s;  // a class referenced twice
        s.w.ArraySingleObject(1, 2);
        s.w.MemberReference(2);
        s.w.MemberReference(2);
        s.w.SystemClassWithMembersAndTypes(2, "A", {});
        streams.push_back(s.End());
    }
    {
        Stream s;  // the root referenced by its own element
        s.w.ArraySingleObject(1, 1);
        // The array contains itself, so code that follows references without a limit would not
        // come to an end.
        s.w.MemberReference(1);
        streams.push_back(s.End());
    }
    {
        Stream s;  // 2 -> 3 -> 2
        s.w.ArraySingleObject(1, 1);
        s.w.MemberReference(2);
        s.w.SystemClassWithMembersAndTypes(2, "A", kObjectMember);
        s.w.MemberReference(3);
        // Reuses the layout of object 2, so object 3 also has the member next, and its reference
        // back to 2 closes the circle.
        s.w.ClassWithId(3, 2);
        s.w.MemberReference(2);
        streams.push_back(s.End());
    }
    for (const auto& bytes : streams) {  // the graph's texts are views into these
        const ParseResult r = NrbfReader::Parse(bytes);
        ASSERT_TRUE(r.graph) << r.error;
        EXPECT_TRUE(r.graph->FindArray(1));
    }
    EXPECT_EQ(NrbfReader::Parse(streams[0]).graph->FindString(2)->text, "shared");
    // None of them holds our records: the decoder gives fresh ones, and says so.
    for (const auto& bytes : streams) {
        // Being valid NRBF is not enough to be a save. Decoding has to finish even on the two
        // cyclic streams, return default records and give at least one reason.
        const DecodeResult d = SaveCodec::Decode(bytes);
        ASSERT_TRUE(d.records);
        EXPECT_EQ(*d.records, SaveRecords{});
        EXPECT_FALSE(d.replaced.empty());
    }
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
        // The length is spread over two bytes of seven bits each: 104 from 0xE8 plus 896 from 0x07
        // makes 1000, while only two bytes of text are present.
        s.Raw({6, 2, 0, 0, 0, 0xE8, 0x07, 'a', 'b'});
        cases.push_back({"string length", s.bytes, "stream ends inside a string"});
    }
    {
        Stream s;  // a length prefix of six 7-bit groups
        s.w.ArraySingleObject(1, 1);
        // A 32-bit length fits in five groups of seven bits, so reading must stop with an error at
        // the sixth instead of shifting further.
        s.Raw({6, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
        cases.push_back({"overlong length prefix", s.End(), "out of range"});
    }
    {
        Stream s;  // a class with 2^31 - 1 members
        s.w.ArraySingleObject(1, 1);
        // The count is stored lowest byte first. It must be refused before it is used to size
        // anything, as hardly any bytes follow it.
        s.Raw({4, 2, 0, 0, 0, 1, 'A', 0xFF, 0xFF, 0xFF, 0x7F});
        cases.push_back({"member count", s.End(), "member count out of range"});
    }
    {
        Stream s;  // 2^31 - 1 Int64 values
        s.w.ArraySingleObject(1, 1);
        s.w.MemberReference(2);
        // The values would take roughly 16 GB, so comparing the count with the bytes left has to
        // come before any allocation.
        s.Raw({15, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 9});
        cases.push_back({"primitive array length", s.End(), "array longer than the stream"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 2);
        // The run covers one place more than the array has; accepting it would make the position
        // run past the length.
        s.w.Nulls(3);
        cases.push_back({"null run past the end", s.End(), "past the end of the array"});
    }
    {
        Stream s;  // BinaryArray of rank 2 with 2^16 x 2^16 elements
        s.w.ArraySingleObject(1, 1);
        // Multiplied in 32 bits, the two dimensions give 0 and the array would look empty, so the
        // product has to be checked for overflow.
        s.Raw({7, 2, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 2});
        cases.push_back({"array size overflow", s.End(), "array too large"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 1);
        // Together with the root this makes 201 open arrays, which has to be more than the
        // reader's limit on depth.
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
        // The root array has no elements and is complete, yet a missing end record alone is enough
        // for refusal: it is the sign of a file cut off between two records.
        s.w.ArraySingleObject(1, 0);
        s.Raw({0x55});
        cases.push_back({"unknown record", s.bytes, "unknown record type"});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 0);
        cases.push_back({"no end record", s.bytes, "stream ends"});
    }
    for (const Case& c : cases) EXPECT_NE(Error(c.stream).find(c.reason), std::string::npos) << c.what << ": " << Error(c.stream);

    // A long run of nulls is cheap: the reader keeps only the elements that are there.
    Stream s;
    s.w.ArraySingleObject(1, kMax);
    // Both numbers are the largest the 32-bit length can hold, so counting places must not
    // overflow when the run ends exactly at the end of the array.
    s.w.Nulls(kMax);
    const std::vector<uint8_t> bytes = s.End();
    const ParseResult r = NrbfReader::Parse(bytes);
    ASSERT_TRUE(r.graph) << r.error;
    EXPECT_EQ(r.graph->FindArray(1)->length, kMax);
    EXPECT_TRUE(r.graph->FindArray(1)->entries.empty());
}

namespace {

// Finds the match numbered skip, starting at 0, and copies the new bytes over it without moving
// anything. Callers pass texts of equal length; another length would leave the prefix before a
// name wrong or overwrite what follows it. A pattern that is not found fails the test but returns
// only from this helper.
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

// A game under way without a player name, so that the object ids stay those of a first launch:
// the lists are objects 6 and 7, their element arrays 8 and 9.
SaveRecords UnderWay() {
    SaveRecords r;
    r.playerData.money = 4321;
    r.playerData.playerSessionNumber = 8;
    r.playerData.isUserPlayedTutorial = true;
    // Three slots end up in an element array with four places, which the size cases below depend
    // on. The id -1 is included to show that it passes through decoding unchanged.
    for (int id : {3, -1, 0}) r.playerData.slotData.push_back(SlotData{id});
    for (int i = 0; i < 3; ++i) r.upgradableItems.carItems.push_back(CarItem{i, "Car", 100 * i, i == 0, CarSpecs{1, 2, 3}});
    r.gameSettings.isSoundOn = false;
    return r;
}

}  // namespace

TEST(NrbfReaderTest, SaveDecoderGivesUnusablePartsTheirDefaultsAndKeepsTheRest) {
    using namespace std::string_view_literals;
    // The notes are fragments of the expected reports, one for each replaced part. The expected
    // records state the complete result, so a kept value that got lost shows up as well as a
    // default that was not applied.
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        std::vector<const char*> notes;
        SaveRecords expected;
    };
    std::vector<Case> cases;
    const SaveRecords good = UnderWay();
    {
        auto b = SaveCodec::Encode(good);  // slotData -> the car list, carItems -> the slot list
        Replace(b, "\x09\x06\x00\x00\x00"sv, "\x09\x07\x00\x00\x00"sv);
        // The first call has just turned the slot list's reference into a 7, so the first match is
        // now that one; skip 1 reaches the original reference to the car list. Each member then
        // refers to a list of the wrong class, and both lists become empty while the other values
        // stay.
        Replace(b, "\x09\x07\x00\x00\x00"sv, "\x09\x06\x00\x00\x00"sv, 1);
        SaveRecords e = good;
        e.playerData.slotData = {};
        e.upgradableItems.carItems = {};
        cases.push_back({"lists swapped", b, {"the list of SlotData has class", "the list of CarItem has class"}, e});
    }
    {
        auto b = SaveCodec::Encode(good);
        // Only the name changes, and its length stays five. The reader still gets past the value
        // correctly, but the decoder finds no member called money and sets 0 in place of 4321.
        Replace(b, "money"sv, "monex"sv);
        SaveRecords e = good;
        e.playerData.money = 0;
        cases.push_back({"member missing", b, {"PlayerData has no member money"}, e});
    }
    {
        auto b = SaveCodec::Encode(good);
        // The unknown class name costs the whole settings record, not just one member, so the
        // sound setting falls back to its default too.
        Replace(b, "GameSettings"sv, "GameSettingz"sv);
        SaveRecords e = good;
        e.gameSettings = {};
        cases.push_back({"class renamed", b, {"expected a GameSettings record, found GameSettingz"}, e});
    }
    {
        auto b = SaveCodec::Encode(good);  // the slot list claims five elements in an array of four
        // The pattern is the reference to array 8 followed by the size, so 3 becomes 5 in the slot
        // list only. Since 5 is more than the 4 places, the size cannot be believed, and the whole
        // list is dropped instead of being read in part.
        Replace(b, "\x09\x08\x00\x00\x00\x03\x00\x00\x00"sv, "\x09\x08\x00\x00\x00\x05\x00\x00\x00"sv);
        SaveRecords e = good;
        e.playerData.slotData = {};
        cases.push_back({"size beyond capacity", b, {"the list of SlotData has size 5 for 4 places"}, e});
    }
    {
        auto b = SaveCodec::Encode(good);  // the list says 2 elements: the third is ignored
        Replace(b, "\x09\x08\x00\x00\x00\x03\x00\x00\x00"sv, "\x09\x08\x00\x00\x00\x02\x00\x00\x00"sv);
        SaveRecords e = good;
        // The size decides how many elements count: slots 3 and -1 stay, the third is left out,
        // and the array keeps its four places. This is normal for such a list, so no note is
        // expected.
        e.playerData.slotData = RecordList<SlotData>({SlotData{3}, SlotData{-1}}, 4);
        cases.push_back({"element past the size", b, {}, e});
    }
    {
        // Four root elements (the last one not ours), a player record with only two members, one
        // of them a null slot list, and a car list holding a null and a car with one member.
        Stream s;
        s.w.ArraySingleObject(1, 4);
        s.w.MemberReference(2);
        s.w.MemberReference(3);
        s.w.MemberReference(4);
        s.w.BinaryObjectString(5, "extra");
        // The game's classes below name this library by its id 10, so its record comes before the
        // first of them.
        s.w.BinaryLibrary(10, "Lib");
        const MemberDef player[] = {{"money", BinaryType::Primitive, PrimitiveType::Int64, {}, 0},
                                    {"slotData", BinaryType::SystemClass, PrimitiveType::None, "List", 0}};
        s.w.ClassWithMembersAndTypes(2, "PlayerData", player, 10);
        s.w.Int64(77);
        // Fills the member slotData. Values follow in the order of the member definitions, so the
        // 77 before it belongs to money.
        s.w.ObjectNull();
        const std::string carList = "System.Collections.Generic.List`1[[CarItem, Lib]]";
        const MemberDef items[] = {{"carItems", BinaryType::SystemClass, PrimitiveType::None, carList, 0}};
        s.w.ClassWithMembersAndTypes(3, "UpgradableItems", items, 10);
        s.w.MemberReference(6);
        const MemberDef list[] = {{"_items", BinaryType::Class, PrimitiveType::None, "CarItem[]", 10},
                                  {"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
                                  {"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, 0}};
        s.w.SystemClassWithMembersAndTypes(6, carList, list);
        s.w.MemberReference(7);
        // The values of the list object in declared order: a reference to array 7, the size 2,
        // then the version 0.
        s.w.Int32(2);
        s.w.Int32(0);
        s.w.BinaryArrayOfClass(7, 2, "CarItem", 10);
        // The null at place 0 must not shift the car behind it: a default car takes its place, and
        // car 5 stays at index 1.
        s.w.ObjectNull();
        s.w.MemberReference(8);
        const MemberDef car[] = {{"carIndex", BinaryType::Primitive, PrimitiveType::Int32, {}, 0}};
        s.w.ClassWithMembersAndTypes(8, "CarItem", car, 10);
        s.w.Int32(5);
        const MemberDef settings[] = {{"isSoundOn", BinaryType::Primitive, PrimitiveType::Boolean, {}, 0},
                                      {"isVibrationOn", BinaryType::Primitive, PrimitiveType::Boolean, {}, 0}};
        s.w.ClassWithMembersAndTypes(4, "GameSettings", settings, 10);
        s.w.Boolean(false);
        s.w.Boolean(true);
        SaveRecords e;
        e.playerData.money = 77;
        CarItem five;
        five.carIndex = 5;
        e.upgradableItems.carItems = RecordList<CarItem>({CarItem{}, five}, 2);
        e.gameSettings.isSoundOn = false;
        // The fourth root element is ignored without a note. These six notes and the thirteen
        // missing player members added below make nineteen, and the count is compared exactly.
        std::vector<const char*> notes = {"the list of SlotData is null", "the list of CarItem holds a null at 0",
                                          "CarItem 1 has no member carName", "CarItem 1 has no member carPrice",
                                          "CarItem 1 has no member isUnlocked", "CarItem 1 has no member carSpec"};
        for (const char* m : {"playerName", "isUserPlayedTutorial", "gems", "spinWheelCash", "canShowAds", "playerLevel",
                              "playerXpCount", "playerUnlockedCarIndex", "isUserUsedFreeSpinWheel", "playerOwnedSlots",
                              "playerSessionNumber", "playerAvatarIndex", "isAppRated"})
            notes.push_back(m);
        cases.push_back({"odd root, null lists and elements, missing members", s.End(), notes, e});
    }
    {
        auto b = SaveCodec::Encode(good);  // money declared Int32 after all
        // The patch changes the type code in the class layout but leaves the eight bytes of the
        // value, so what follows money is read from the wrong place.
        Replace(b, "\x01\x09\x09\x09\x01\x08"sv, "\x01\x08\x09\x09\x01\x08"sv);
        const DecodeResult d = SaveCodec::Decode(b);  // its eight bytes now read as two values
        // Either outcome is fine, a refusal or records with a note, so this case is checked here
        // and not added to the table. Only a clean decode without any note would be wrong.
        EXPECT_FALSE(d.records && d.replaced.empty()) << "a retyped member went unnoticed";
    }
    {
        Stream s;
        s.w.BinaryObjectString(1, "not an array");
        // The stream parses, so the decoder still returns records, all of them defaults, with a
        // single note for the root instead of one for each record.
        cases.push_back({"root of another kind", s.End(), {"the root is not an array of objects"}, SaveRecords{}});
    }
    {
        Stream s;
        s.w.ArraySingleObject(1, 2);
        // Two nulls and an absent third element are treated alike: each of the three records is
        // reported as missing.
        s.w.Nulls(2);
        cases.push_back({"short root array of nulls", s.End(), {"PlayerData is missing", "UpgradableItems is missing",
                                                               "GameSettings is missing"}, SaveRecords{}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodeResult d = SaveCodec::Decode(c.stream);
        ASSERT_TRUE(d.records) << d.error;
        EXPECT_EQ(*d.records, c.expected);
        // Equal counts make sure that there is no report beyond the expected ones; the loop below
        // then looks for each fragment in any order.
        EXPECT_EQ(d.replaced.size(), c.notes.size()) << testing::PrintToString(d.replaced);
        for (const char* note : c.notes)
            EXPECT_TRUE(std::any_of(d.replaced.begin(), d.replaced.end(),
                                    [&](const std::string& r) { return r.find(note) != std::string::npos; }))
                << note << " not in " << testing::PrintToString(d.replaced);
    }
}

TEST(NrbfReaderTest, RepairsInvalidUtf8InTexts) {
    SaveRecords r;
    r.playerData.playerName = "Ab";
    auto b = SaveCodec::Encode(r);
    // Written as two literals because the compiler would take the letters A and b as further
    // digits of the hex escape. The leading 2 is the length of the name.
    const std::string_view from = "\x02" "Ab";
    auto it = std::search(b.begin(), b.end(), from.begin(), from.end());
    ASSERT_NE(it, b.end());
    // Index 0 is the length and index 1 the 'A', so this breaks the 'b'. The stored length stays
    // 2, although the repaired name is four bytes long: 'A' and the three bytes of U+FFFD.
    it[2] = 0xFF;
    const DecodeResult back = SaveCodec::Decode(b);
    ASSERT_TRUE(back.records) << back.error;
    EXPECT_EQ(back.records->playerData.playerName, "A\xEF\xBF\xBD");
}
