/*
 * Tests the save codec against stored reference streams, the JSON describing the same records, and
 * a stream assembled by hand. Decoding is compared with the JSON and encoding with known bytes, so
 * an error made alike in reading and writing cannot hide behind a round trip. The remaining tests
 * cover cut streams, bytes after the end, absent and empty texts, and list capacity. The byte
 * comparisons need the same library name on both sides, because that name is part of the stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SaveTestSupport.h"
#include "game/state/NrbfReader.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveJson.h"

using namespace save_test;

namespace {

// The references that must decode. The damaged ones are named only in the test that expects them
// to fail.
const char* const kReadable[] = {"first-launch", "in-progress", "edge-values", "stale-tail", "shared-objects"};

constexpr std::string_view kReferenceLibrary = "GarageState, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The bytes of a stream, spelled out record by record, independently of the writer.
struct Bytes {
    // The calls append in order and return the object, so one chained line can spell out one
    // record.
    std::vector<uint8_t> b;
    Bytes& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& I32(int32_t v) {
        // The low byte goes first whatever the host's byte order: 3 becomes 03 00 00 00. Shifting
        // the unsigned value makes -1 come out as four FF bytes.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& I64(int64_t v) {
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Str(std::string_view s) {  // names here are shorter than 128 bytes: a one-byte length
        // A length of 128 or more would need a second length byte. The longest name built with the
        // reference library, the SlotData list type, has 113 bytes.
        EXPECT_LT(s.size(), 128u);
        U8(static_cast<uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

// The first-launch file: fresh records with the launch counter at 1.
std::vector<uint8_t> FirstLaunchLayout(std::string_view library) {
    // The list type names contain the library name, so changing the library changes these strings
    // as well as the BinaryLibrary record.
    const std::string slotList = "System.Collections.Generic.List`1[[SlotData, " + std::string(library) + "]]";
    const std::string carList = "System.Collections.Generic.List`1[[CarItem, " + std::string(library) + "]]";
    Bytes s;
    s.U8(0).I32(1).I32(-1).I32(1).I32(0);            // header: root 1, header -1, version 1.0
    s.U8(16).I32(1).I32(3);                          // ArraySingleObject 1 of 3
    // These references come before the objects they name: ids 2, 3 and 4 are defined by the class
    // records further down. A reader therefore cannot resolve them on first sight.
    s.U8(9).I32(2).U8(9).I32(3).U8(9).I32(4);        // the three records
    s.U8(12).I32(5).Str(library);                    // BinaryLibrary 5
    s.U8(5).I32(2).Str("PlayerData").I32(15);        // ClassWithMembersAndTypes 2
    for (const char* m : {"playerName", "isUserPlayedTutorial", "money", "gems", "spinWheelCash", "canShowAds",
                          "playerLevel", "playerXpCount", "playerUnlockedCarIndex", "isUserUsedFreeSpinWheel",
                          "playerOwnedSlots", "playerSessionNumber", "playerAvatarIndex", "isAppRated", "slotData"})
        s.Str(m);
    // The type codes for all 15 members come first, 1 + 13 + 1. The extra details follow in member
    // order: 13 primitive codes, then the list's type name. String has no details, so playerName
    // adds nothing there.
    s.U8(1);                                          // String
    for (int i = 0; i < 13; ++i) s.U8(0);             // Primitive
    s.U8(3);                                          // SystemClass
    for (uint8_t t : {1, 9, 9, 9, 1, 8, 9, 8, 1, 8, 8, 8, 1}) s.U8(t);  // Boolean, Int64, Int32 ...
    // A system class is described by its name alone, so this 5 is the library id that closes the
    // PlayerData record, not part of the list's type.
    s.Str(slotList).I32(5);
    // The values follow in member order, primitives without a record byte of their own. The
    // leading 10 is a null playerName; the only nonzero numbers are playerOwnedSlots 4 and
    // playerSessionNumber 1.
    s.U8(10).U8(0).I64(0).I64(0).I64(0).U8(0).I32(0).I64(0).I32(0).U8(0).I32(4).I32(1).I32(0).U8(0);
    s.U8(9).I32(6);                                   // slotData -> list 6
    s.U8(5).I32(3).Str("UpgradableItems").I32(1).Str("carItems").U8(3).Str(carList).I32(5);
    s.U8(9).I32(7);                                   // carItems -> list 7
    s.U8(5).I32(4).Str("GameSettings").I32(2).Str("isSoundOn").Str("isVibrationOn").U8(0).U8(0).U8(1).U8(1).I32(5);
    s.U8(1).U8(1);
    for (auto [id, name, array, arrayId] : {std::tuple{6, slotList, "SlotData[]", 8}, std::tuple{7, carList, "CarItem[]", 9}}) {
        s.U8(4).I32(id).Str(name).I32(3).Str("_items").Str("_size").Str("_version");
        // Here the 5 does belong to the member type, as _items is an array of a library class. The
        // two 8s make _size and _version Int32, and a system class record has no library id of its
        // own.
        s.U8(4).U8(0).U8(0).Str(array).I32(5).U8(8).U8(8);
        // An empty list still refers to an array object, of length 0, written after both lists.
        // The two zeros are _size and _version.
        s.U8(9).I32(arrayId).I32(0).I32(0);
    }
    s.U8(7).I32(8).U8(0).I32(1).I32(0).U8(4).Str("SlotData").I32(5);  // BinaryArray, Single, rank 1, length 0
    s.U8(7).I32(9).U8(0).I32(1).I32(0).U8(4).Str("CarItem").I32(5);
    s.U8(11);                                         // MessageEnd
    return s.b;
}

// Where the writer puts the two lists' change counters, which carry no meaning and which the
// reference implementation sets its own way.
std::vector<size_t> ChangeCounterOffsets(const std::vector<uint8_t>& stream) {
    std::vector<size_t> out;
    // Each pattern starts with the name's length byte, 10 or 9, so it matches a whole stored
    // string. The second literal is split because the C of CarItem is a hex digit and would
    // otherwise be read as part of the escape.
    for (std::string_view array : {"\x0aSlotData[]", "\x09" "CarItem[]"}) {
        auto it = std::search(stream.begin(), stream.end(), array.begin(), array.end());
        EXPECT_NE(it, stream.end());
        // library id, two Int32 type codes, the reference to the array, the size
        out.push_back(static_cast<size_t>(it - stream.begin()) + array.size() + 4 + 2 + 5 + 4);
    }
    return out;
}

DecodeResult Decode(const std::vector<uint8_t>& bytes) { return SaveCodec::Decode(bytes); }

}  // namespace

TEST(SaveCodecTest, ReferenceFilesLoadToExactlyTheirJson) {
    for (const char* name : kReadable) {
        SCOPED_TRACE(name);
        const DecodeResult r = Decode(Reference(name));
        // This has to be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(r.records) << r.error;
        EXPECT_TRUE(r.replaced.empty()) << testing::PrintToString(r.replaced);
        EXPECT_EQ(*r.records, ReferenceRecords(name));
        // The dump prints them in the same shape, text for text.
        EXPECT_EQ(SaveJson::Format(*r.records), ReadText(SaveFilesDir() + "/" + name + ".json"));
    }
}

TEST(SaveCodecTest, ReferenceFilesSurviveAWriteAndAReload) {
    for (const char* name : kReadable) {
        SCOPED_TRACE(name);
        const SaveRecords records = ReferenceRecords(name);
        const std::vector<uint8_t> written = SaveCodec::Encode(records);
        const DecodeResult again = Decode(written);
        ASSERT_TRUE(again.records) << again.error;
        EXPECT_EQ(*again.records, records);
        EXPECT_EQ(again.streamLength, written.size());
        // Encoding the reloaded records must give the same bytes again, so the output depends on
        // the records alone and not on how they were obtained.
        EXPECT_EQ(SaveCodec::Encode(*again.records), written);
    }
}

TEST(SaveCodecTest, WriterLaysOutRecordsAsTheReferenceImplementation) {
    // Written under the reference files' library name, our stream is theirs byte for byte, but
    // for the lists' change counters (our writer shares no objects).
    for (const char* name : {"first-launch", "in-progress", "edge-values", "stale-tail"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> reference = Reference(name);
        const DecodeResult r = Decode(reference);
        ASSERT_TRUE(r.records) << r.error;
        std::vector<uint8_t> ours;
        SaveCodec::Encode(*r.records, ours, kReferenceLibrary);
        // The lengths must agree before offsets found in our stream are used to index the expected
        // one. Comparing with streamLength and not the file size leaves out the leftover bytes of
        // stale-tail.
        ASSERT_EQ(ours.size(), r.streamLength);
        std::vector<uint8_t> expected(reference.begin(), reference.begin() + static_cast<std::ptrdiff_t>(r.streamLength));
        for (size_t offset : ChangeCounterOffsets(ours))
            for (size_t i = 0; i < 4; ++i) expected[offset + i] = ours[offset + i];
        EXPECT_EQ(ours, expected);
    }
}

TEST(SaveCodecTest, FirstLaunchFileIsExactlyTheDocumentedLayout) {
    SaveRecords fresh;
    fresh.playerData.playerSessionNumber = 1;
    // The hand-built layout links the two sides: the writer must match it under its default
    // library name, and the reference file must match it under its own. Neither comparison skips
    // the change counters, which are 0 here.
    EXPECT_EQ(SaveCodec::Encode(fresh), FirstLaunchLayout(kSaveLibraryName));
    // The same layout is what the reference implementation wrote.
    EXPECT_EQ(FirstLaunchLayout(kReferenceLibrary), Reference("first-launch"));
}

TEST(SaveCodecTest, DamagedFilesAreUnreadableWithAReason) {
    for (const char* name : {"damaged-empty", "damaged-truncated"}) {
        const DecodeResult r = Decode(Reference(name));
        EXPECT_FALSE(r.records) << name;
        EXPECT_FALSE(r.error.empty()) << name;
    }
    // Every cut of a stream before its end record is rejected.
    const std::vector<uint8_t> full = Reference("in-progress");
    // This needs a reference without a tail. In a file with one, a cut inside the tail would still
    // leave a complete stream, and the decode would succeed.
    for (size_t n = 0; n < full.size(); ++n) {
        const DecodeResult r = SaveCodec::Decode(std::span(full.data(), n));
        ASSERT_FALSE(r.records) << "cut at " << n;
        ASSERT_FALSE(r.error.empty());
    }
}

TEST(SaveCodecTest, BytesAfterTheEndRecordAreIgnored) {
    const std::vector<uint8_t> stale = Reference("stale-tail");
    const DecodeResult r = Decode(stale);
    ASSERT_TRUE(r.records) << r.error;
    // Strictly less proves that the file really has a tail for the decoder to ignore.
    EXPECT_LT(r.streamLength, stale.size());
    EXPECT_EQ(r.records->playerData.playerName, "Al");

    // A short save written over a long one in place, as old versions did.
    SaveRecords shorter = ReferenceRecords("first-launch");
    shorter.playerData.playerName = "B";
    std::vector<uint8_t> overwritten = SaveCodec::Encode(ReferenceRecords("in-progress"));
    const std::vector<uint8_t> head = SaveCodec::Encode(shorter);
    // Copying over the existing bytes keeps the old length, so the end of the longer save remains
    // behind the new end record. The head must not be longer than the vector it is copied into.
    std::copy(head.begin(), head.end(), overwritten.begin());
    const DecodeResult again = Decode(overwritten);
    ASSERT_TRUE(again.records) << again.error;
    EXPECT_EQ(*again.records, shorter);
}

TEST(SaveCodecTest, AbsentTextsStayAbsentAndEmptyTextsStayEmpty) {
    SaveRecords r;
    CarItem unnamed;
    CarItem blank;
    blank.carName = "";
    r.upgradableItems.carItems.push_back(unnamed);
    r.upgradableItems.carItems.push_back(blank);
    // Null, empty and filled are three different states. The last text has letters that take more
    // than one byte in UTF-8, so a length counted in characters would cut it short.
    for (const std::optional<std::string>& name : {std::optional<std::string>{}, std::optional<std::string>{""},
                                                    std::optional<std::string>{"Zoë Ångström 20 chars"}}) {
        r.playerData.playerName = name;
        const DecodeResult back = Decode(SaveCodec::Encode(r));
        ASSERT_TRUE(back.records) << back.error;
        EXPECT_EQ(back.records->playerData.playerName, name);
        EXPECT_FALSE(back.records->upgradableItems.carItems[0].carName.has_value());
        EXPECT_EQ(back.records->upgradableItems.carItems[1].carName, "");
    }
}

TEST(SaveCodecTest, ListsKeepTheirCapacityThroughTheFile) {
    SaveRecords r;
    for (int i = 0; i < 5; ++i) r.playerData.slotData.push_back(SlotData{i});  // capacity 8
    // Doubling from 4 passes 256, too few for 300 cars, and stops at 512. The unused places are
    // part of the stored array, which is how the capacity survives.
    for (int i = 0; i < 300; ++i) r.upgradableItems.carItems.push_back(CarItem{i, "Car", i, false, {}});
    ASSERT_EQ(r.upgradableItems.carItems.capacity(), 512);  // 212 nulls: one ObjectNullMultiple
    const DecodeResult back = Decode(SaveCodec::Encode(r));
    ASSERT_TRUE(back.records) << back.error;
    EXPECT_EQ(back.records->playerData.slotData.capacity(), 8);
    EXPECT_EQ(back.records->upgradableItems.carItems.capacity(), 512);
    EXPECT_EQ(*back.records, r);
}
