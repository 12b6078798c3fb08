#include "game/state/SaveCodec.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "game/state/NrbfReader.h"
#include "game/state/NrbfWriter.h"

namespace {

using nrbf::BinaryType;
using nrbf::MemberDef;
using nrbf::PrimitiveType;

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

struct ListNames {
    std::string slotList;
    std::string carList;

    explicit ListNames(std::string_view library)
        : slotList(std::string(kListPrefix) + "SlotData, " + std::string(library) + "]]"),
          carList(std::string(kListPrefix) + "CarItem, " + std::string(library) + "]]") {}
};

constexpr MemberDef Prim(std::string_view name, PrimitiveType type) {
    return MemberDef{name, BinaryType::Primitive, type, {}, 0};
}

// ---- writing ------------------------------------------------------------------------------------

// Object ids are handed out as the objects are met, like the platform's serializer does: the
// root array, its three records, the library, the player's name, the two lists, their element
// arrays, the slots, the cars, then each car's name and figures.
class Encoder {
public:
    Encoder(std::vector<uint8_t>& out, std::string_view library, const ListNames& names)
        : w_(out), library_(library), names_(names) {}

    void Write(const PlayerData& player, const UpgradableItems& items, const GameSettings& settings) {
        const RecordList<SlotData>& slots = player.slotData;
        const RecordList<CarItem>& cars = items.carItems;

        const int32_t rootId = next_++;
        const int32_t playerId = next_++;
        const int32_t itemsId = next_++;
        const int32_t settingsId = next_++;
        w_.SerializationHeader(rootId);
        w_.ArraySingleObject(rootId, 3);
        w_.MemberReference(playerId);
        w_.MemberReference(itemsId);
        w_.MemberReference(settingsId);
        lib_ = next_++;
        w_.BinaryLibrary(lib_, library_);

        const MemberDef playerMembers[] = {
            {"playerName", BinaryType::String, PrimitiveType::None, {}, 0},
            Prim("isUserPlayedTutorial", PrimitiveType::Boolean),
            Prim("money", PrimitiveType::Int64),
            Prim("gems", PrimitiveType::Int64),
            Prim("spinWheelCash", PrimitiveType::Int64),
            Prim("canShowAds", PrimitiveType::Boolean),
            Prim("playerLevel", PrimitiveType::Int32),
            Prim("playerXpCount", PrimitiveType::Int64),
            Prim("playerUnlockedCarIndex", PrimitiveType::Int32),
            Prim("isUserUsedFreeSpinWheel", PrimitiveType::Boolean),
            Prim("playerOwnedSlots", PrimitiveType::Int32),
            Prim("playerSessionNumber", PrimitiveType::Int32),
            Prim("playerAvatarIndex", PrimitiveType::Int32),
            Prim("isAppRated", PrimitiveType::Boolean),
            {"slotData", BinaryType::SystemClass, PrimitiveType::None, names_.slotList, 0},
        };
        w_.ClassWithMembersAndTypes(playerId, "PlayerData", playerMembers, lib_);
        OptionalString(player.playerName);
        w_.Boolean(player.isUserPlayedTutorial);
        w_.Int64(player.money);
        w_.Int64(player.gems);
        w_.Int64(player.spinWheelCash);
        w_.Boolean(player.canShowAds);
        w_.Int32(player.playerLevel);
        w_.Int64(player.playerXpCount);
        w_.Int32(player.playerUnlockedCarIndex);
        w_.Boolean(player.isUserUsedFreeSpinWheel);
        w_.Int32(player.playerOwnedSlots);
        w_.Int32(player.playerSessionNumber);
        w_.Int32(player.playerAvatarIndex);
        w_.Boolean(player.isAppRated);
        const int32_t slotListId = next_++;
        w_.MemberReference(slotListId);

        const MemberDef itemsMembers[] = {{"carItems", BinaryType::SystemClass, PrimitiveType::None, names_.carList, 0}};
        w_.ClassWithMembersAndTypes(itemsId, "UpgradableItems", itemsMembers, lib_);
        const int32_t carListId = next_++;
        w_.MemberReference(carListId);

        const MemberDef settingsMembers[] = {Prim("isSoundOn", PrimitiveType::Boolean),
                                             Prim("isVibrationOn", PrimitiveType::Boolean)};
        w_.ClassWithMembersAndTypes(settingsId, "GameSettings", settingsMembers, lib_);
        w_.Boolean(settings.isSoundOn);
        w_.Boolean(settings.isVibrationOn);

        const int32_t slotArrayId = next_++;
        List(slotListId, names_.slotList, "SlotData[]", slotArrayId, slots.size());
        const int32_t carArrayId = next_++;
        List(carListId, names_.carList, "CarItem[]", carArrayId, cars.size());

        const int32_t firstSlotId = ElementArray(slotArrayId, "SlotData", slots.size(), slots.capacity());
        const int32_t firstCarId = ElementArray(carArrayId, "CarItem", cars.size(), cars.capacity());

        const MemberDef slotMembers[] = {Prim("slotItemId", PrimitiveType::Int32)};
        for (size_t i = 0; i < slots.size(); ++i) {
            Class(firstSlotId, i, "SlotData", slotMembers);
            w_.Int32(slots[i].slotItemId);
        }

        const MemberDef carMembers[] = {
            Prim("carIndex", PrimitiveType::Int32),
            {"carName", BinaryType::String, PrimitiveType::None, {}, 0},
            Prim("carPrice", PrimitiveType::Int64),
            Prim("isUnlocked", PrimitiveType::Boolean),
            {"carSpec", BinaryType::Class, PrimitiveType::None, "CarSpecs", lib_},
        };
        int32_t firstSpecId = 0;
        for (size_t i = 0; i < cars.size(); ++i) {
            const CarItem& car = cars[i];
            Class(firstCarId, i, "CarItem", carMembers);
            w_.Int32(car.carIndex);
            OptionalString(car.carName);
            w_.Int64(car.carPrice);
            w_.Boolean(car.isUnlocked);
            const int32_t specId = next_++;
            if (i == 0) firstSpecId = specId;
            w_.MemberReference(specId);
        }

        // Each car's figures took the id after its name (when it has one): walk the same way.
        const MemberDef specMembers[] = {Prim("accelaration", PrimitiveType::Int32), Prim("speed", PrimitiveType::Int32),
                                         Prim("carLevel", PrimitiveType::Int32)};
        int32_t specId = firstSpecId;
        for (size_t i = 0; i < cars.size(); ++i) {
            if (i > 0) specId += cars[i].carName ? 2 : 1;
            if (i == 0)
                w_.ClassWithMembersAndTypes(specId, "CarSpecs", specMembers, lib_);
            else
                w_.ClassWithId(specId, firstSpecId);
            const CarSpecs& spec = cars[i].carSpec;
            w_.Int32(spec.accelaration);
            w_.Int32(spec.speed);
            w_.Int32(spec.carLevel);
        }
        w_.MessageEnd();
    }

private:
    void OptionalString(const std::optional<std::string>& text) {
        if (text)
            w_.BinaryObjectString(next_++, *text);
        else
            w_.ObjectNull();
    }

    void List(int32_t listId, std::string_view className, std::string_view arrayClass, int32_t arrayId, size_t size) {
        const MemberDef members[] = {
            {"_items", BinaryType::Class, PrimitiveType::None, arrayClass, lib_},
            Prim("_size", PrimitiveType::Int32),
            Prim("_version", PrimitiveType::Int32),
        };
        w_.SystemClassWithMembersAndTypes(listId, className, members);
        w_.MemberReference(arrayId);
        w_.Int32(static_cast<int32_t>(size));
        w_.Int32(static_cast<int32_t>(size));  // change counter: one change per element added
    }

    // Writes the array and returns the id of its first element.
    int32_t ElementArray(int32_t arrayId, std::string_view elementClass, size_t size, int32_t capacity) {
        w_.BinaryArrayOfClass(arrayId, capacity, elementClass, lib_);
        const int32_t first = next_;
        for (size_t i = 0; i < size; ++i) w_.MemberReference(next_++);
        w_.Nulls(capacity - static_cast<int32_t>(size));
        return first;
    }

    // The first object of a class carries its layout, the others refer to it.
    template <size_t N>
    void Class(int32_t firstId, size_t i, std::string_view name, const MemberDef (&members)[N]) {
        if (i == 0)
            w_.ClassWithMembersAndTypes(firstId, name, members, lib_);
        else
            w_.ClassWithId(firstId + static_cast<int32_t>(i), firstId);
    }

    nrbf::NrbfWriter w_;
    std::string_view library_;
    const ListNames& names_;
    int32_t next_ = 1;
    int32_t lib_ = 0;
};

// ---- reading ------------------------------------------------------------------------------------

struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message) { throw DecodeError(message); }

struct Expected {
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::None;
};

// Where the members a record needs stand in a class layout, found by name and checked for their
// declared type. Objects written with ClassWithId share their layout, so the answer is kept.
template <size_t N>
class Layout {
public:
    Layout(std::string_view className, std::array<Expected, N> members) : className_(className), members_(members) {}

    const std::array<size_t, N>& Resolve(const nrbf::ClassInfo& info) {
        if (&info == cached_) return positions_;
        if (!className_.empty() && info.name != className_)
            Fail("expected a " + std::string(className_) + " record, found " + std::string(info.name));
        const std::string_view owner = className_.empty() ? std::string_view(info.name) : className_;
        for (size_t k = 0; k < N; ++k) {
            const Expected& e = members_[k];
            size_t found = info.memberNames.size();
            for (size_t i = 0; i < info.memberNames.size(); ++i) {
                if (info.memberNames[i] != e.name) continue;
                if (found != info.memberNames.size())
                    Fail(std::string(owner) + " has two members " + std::string(e.name));
                found = i;
            }
            if (found == info.memberNames.size()) Fail(std::string(owner) + " has no member " + std::string(e.name));
            const nrbf::MemberType& t = info.memberTypes[found];
            if (!info.hasMemberTypes || t.binaryType != e.type ||
                (e.type == BinaryType::Primitive && t.primitiveType != e.primitive))
                Fail("member " + std::string(e.name) + " of " + std::string(owner) + " has another type");
            positions_[k] = found;
        }
        cached_ = &info;
        return positions_;
    }

private:
    std::string_view className_;  // empty: checked by the caller
    std::array<Expected, N> members_;
    std::array<size_t, N> positions_{};
    const nrbf::ClassInfo* cached_ = nullptr;
};

class Mapper {
public:
    explicit Mapper(const nrbf::Graph& g) : g_(g) {}

    SaveRecords Map() {
        const nrbf::ArrayObject* root = g_.FindArray(g_.RootId());
        if (!root || root->elementType.binaryType != BinaryType::Object || root->shape != nrbf::BinaryArrayType::Single ||
            root->rank != 1)
            Fail("the root is not an array of objects");
        if (root->length != 3) Fail("the root array has " + std::to_string(root->length) + " elements, not 3");
        if (root->entries.size() != 3) Fail("the root array holds a null");
        for (const nrbf::ArrayEntry& e : root->entries)
            if (!e.value.IsReference()) Fail("the root array holds a primitive");
        SaveRecords r;
        r.playerData = ReadPlayerData(root->entries[0].value);
        r.upgradableItems = ReadUpgradableItems(root->entries[1].value);
        r.gameSettings = ReadGameSettings(root->entries[2].value);
        return r;
    }

private:
    // `reference` is a checked reference of the graph.
    const nrbf::ClassObject& ClassAt(const nrbf::Value& reference, std::string_view what) const {
        const nrbf::ClassObject* c = g_.TargetClass(reference);
        if (!c) Fail(std::string(what) + " is not a class record");
        return *c;
    }

    // A member declared String: null, or a reference the graph has checked to be a string.
    std::optional<std::string> OptionalString(const nrbf::Value& v) const {
        if (v.IsNull()) return std::nullopt;
        return std::string(g_.TargetString(v)->text);
    }

    PlayerData ReadPlayerData(const nrbf::Value& ref) {
        const nrbf::ClassObject& c = ClassAt(ref, "the first root element");
        const auto& at = playerLayout_.Resolve(*c.info);
        const auto v = g_.Members(c);
        PlayerData p;
        p.playerName = OptionalString(v[at[0]]);
        p.isUserPlayedTutorial = v[at[1]].AsBoolean();
        p.money = v[at[2]].AsInt64();
        p.gems = v[at[3]].AsInt64();
        p.spinWheelCash = v[at[4]].AsInt64();
        p.canShowAds = v[at[5]].AsBoolean();
        p.playerLevel = v[at[6]].AsInt32();
        p.playerXpCount = v[at[7]].AsInt64();
        p.playerUnlockedCarIndex = v[at[8]].AsInt32();
        p.isUserUsedFreeSpinWheel = v[at[9]].AsBoolean();
        p.playerOwnedSlots = v[at[10]].AsInt32();
        p.playerSessionNumber = v[at[11]].AsInt32();
        p.playerAvatarIndex = v[at[12]].AsInt32();
        p.isAppRated = v[at[13]].AsBoolean();
        p.slotData = ReadList<SlotData>(v[at[14]], "SlotData", [this](const nrbf::Value& element) {
            const nrbf::ClassObject& slot = ClassAt(element, "a slot");
            return SlotData{g_.Members(slot)[slotLayout_.Resolve(*slot.info)[0]].AsInt32()};
        });
        return p;
    }

    UpgradableItems ReadUpgradableItems(const nrbf::Value& ref) {
        const nrbf::ClassObject& c = ClassAt(ref, "the second root element");
        const auto& at = itemsLayout_.Resolve(*c.info);
        UpgradableItems items;
        items.carItems = ReadList<CarItem>(g_.Members(c)[at[0]], "CarItem", [this](const nrbf::Value& element) {
            return ReadCarItem(element);
        });
        return items;
    }

    CarItem ReadCarItem(const nrbf::Value& ref) {
        const nrbf::ClassObject& c = ClassAt(ref, "a car item");
        const auto& at = carLayout_.Resolve(*c.info);
        const auto v = g_.Members(c);
        CarItem car;
        car.carIndex = v[at[0]].AsInt32();
        car.carName = OptionalString(v[at[1]]);
        car.carPrice = v[at[2]].AsInt64();
        car.isUnlocked = v[at[3]].AsBoolean();
        if (v[at[4]].IsReference()) {  // a car item built in code may have no figures
            const nrbf::ClassObject& spec = ClassAt(v[at[4]], "a car's figures");
            const auto& s = specLayout_.Resolve(*spec.info);
            const auto sv = g_.Members(spec);
            car.carSpec = CarSpecs{sv[s[0]].AsInt32(), sv[s[1]].AsInt32(), sv[s[2]].AsInt32()};
        }
        return car;
    }

    GameSettings ReadGameSettings(const nrbf::Value& ref) {
        const nrbf::ClassObject& c = ClassAt(ref, "the third root element");
        const auto& at = settingsLayout_.Resolve(*c.info);
        const auto v = g_.Members(c);
        return GameSettings{v[at[0]].AsBoolean(), v[at[1]].AsBoolean()};
    }

    // The platform's generic list: a system class named after its element class (in any
    // library), whose _items array is as long as the capacity; the first _size places refer to
    // the elements and the rest are null.
    [[noreturn]] static void ListFail(std::string_view element, const std::string& problem) {
        Fail("the list of " + std::string(element) + problem);
    }

    template <class T, class ReadElement>
    RecordList<T> ReadList(const nrbf::Value& member, std::string_view element, ReadElement readElement) {
        if (!member.IsReference()) ListFail(element, " is null");
        const nrbf::ClassObject* listObject = g_.TargetClass(member);
        if (!listObject) ListFail(element, " is not a class record");
        const nrbf::ClassObject& list = *listObject;
        const std::string_view name = list.info->name;
        const std::string_view rest = name.starts_with(kListPrefix) ? name.substr(kListPrefix.size()) : std::string_view{};
        if (list.info->libraryId != 0 || !rest.starts_with(element) || !rest.substr(element.size()).starts_with(", ") ||
            !name.ends_with("]]"))
            ListFail(element, " has class " + std::string(name));
        const auto& at = listLayout_.Resolve(*list.info);
        const auto v = g_.Members(list);
        const int32_t size = v[at[1]].AsInt32();
        if (!v[at[0]].IsReference()) ListFail(element, " has no element array");
        const nrbf::ArrayObject* array = g_.TargetArray(v[at[0]]);
        if (!array || array->shape != nrbf::BinaryArrayType::Single || array->rank != 1 ||
            array->elementType.binaryType != BinaryType::Class || array->elementType.className != element)
            ListFail(element, " has an element array of another kind");
        if (size < 0 || size > array->length)
            ListFail(element, " has size " + std::to_string(size) + " for " + std::to_string(array->length) + " places");
        if (array->entries.size() != static_cast<size_t>(size))
            ListFail(element, " has null elements, or elements past its size");
        std::vector<T> items;
        items.reserve(static_cast<size_t>(size));
        for (int32_t i = 0; i < size; ++i) {
            const nrbf::ArrayEntry& e = array->entries[static_cast<size_t>(i)];
            if (e.index != i || !e.value.IsReference()) ListFail(element, " has a null element");
            items.push_back(readElement(e.value));
        }
        return RecordList<T>(std::move(items), array->length);
    }

    const nrbf::Graph& g_;
    Layout<15> playerLayout_{"PlayerData",
                             {{{"playerName", BinaryType::String},
                               {"isUserPlayedTutorial", BinaryType::Primitive, PrimitiveType::Boolean},
                               {"money", BinaryType::Primitive, PrimitiveType::Int64},
                               {"gems", BinaryType::Primitive, PrimitiveType::Int64},
                               {"spinWheelCash", BinaryType::Primitive, PrimitiveType::Int64},
                               {"canShowAds", BinaryType::Primitive, PrimitiveType::Boolean},
                               {"playerLevel", BinaryType::Primitive, PrimitiveType::Int32},
                               {"playerXpCount", BinaryType::Primitive, PrimitiveType::Int64},
                               {"playerUnlockedCarIndex", BinaryType::Primitive, PrimitiveType::Int32},
                               {"isUserUsedFreeSpinWheel", BinaryType::Primitive, PrimitiveType::Boolean},
                               {"playerOwnedSlots", BinaryType::Primitive, PrimitiveType::Int32},
                               {"playerSessionNumber", BinaryType::Primitive, PrimitiveType::Int32},
                               {"playerAvatarIndex", BinaryType::Primitive, PrimitiveType::Int32},
                               {"isAppRated", BinaryType::Primitive, PrimitiveType::Boolean},
                               {"slotData", BinaryType::SystemClass}}}};
    Layout<1> itemsLayout_{"UpgradableItems", {{{"carItems", BinaryType::SystemClass}}}};
    Layout<2> settingsLayout_{"GameSettings",
                              {{{"isSoundOn", BinaryType::Primitive, PrimitiveType::Boolean},
                                {"isVibrationOn", BinaryType::Primitive, PrimitiveType::Boolean}}}};
    Layout<1> slotLayout_{"SlotData", {{{"slotItemId", BinaryType::Primitive, PrimitiveType::Int32}}}};
    Layout<5> carLayout_{"CarItem",
                         {{{"carIndex", BinaryType::Primitive, PrimitiveType::Int32},
                           {"carName", BinaryType::String},
                           {"carPrice", BinaryType::Primitive, PrimitiveType::Int64},
                           {"isUnlocked", BinaryType::Primitive, PrimitiveType::Boolean},
                           {"carSpec", BinaryType::Class}}}};
    Layout<3> specLayout_{"CarSpecs",
                          {{{"accelaration", BinaryType::Primitive, PrimitiveType::Int32},
                            {"speed", BinaryType::Primitive, PrimitiveType::Int32},
                            {"carLevel", BinaryType::Primitive, PrimitiveType::Int32}}}};
    // Both lists have the same members; the class name is checked by ReadList.
    Layout<3> listLayout_{"",
                          {{{"_items", BinaryType::Class},
                            {"_size", BinaryType::Primitive, PrimitiveType::Int32},
                            {"_version", BinaryType::Primitive, PrimitiveType::Int32}}}};
};

}  // namespace

void SaveCodec::Encode(const PlayerData& playerData, const UpgradableItems& upgradableItems,
                       const GameSettings& gameSettings, std::vector<uint8_t>& out, std::string_view libraryName) {
    static const ListNames kOurNames(kSaveLibraryName);
    out.clear();
    if (libraryName == kSaveLibraryName) {
        Encoder(out, libraryName, kOurNames).Write(playerData, upgradableItems, gameSettings);
    } else {
        const ListNames names(libraryName);
        Encoder(out, libraryName, names).Write(playerData, upgradableItems, gameSettings);
    }
}

std::vector<uint8_t> SaveCodec::Encode(const SaveRecords& records) {
    std::vector<uint8_t> out;
    out.reserve(4096);
    Encode(records, out);
    return out;
}

DecodeResult SaveCodec::Decode(std::span<const uint8_t> bytes) {
    DecodeResult result;
    if (bytes.empty()) {
        result.error = "the file is empty";
        return result;
    }
    nrbf::ParseResult parsed = nrbf::NrbfReader::Parse(bytes);
    if (!parsed.graph) {
        result.error = std::move(parsed.error);
        return result;
    }
    result.streamLength = parsed.graph->EndOffset();
    try {
        result.records = Mapper(*parsed.graph).Map();
    } catch (const DecodeError& e) {
        result.error = e.what();
    }
    return result;
}
