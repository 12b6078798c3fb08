/*
 * Turns the player, upgrade and settings records into an NRBF stream and back. Both directions are
 * driven by tables that pair a member name with its kind and a pointer to the C++ field. Encoding
 * walks the tables in order and hands out object ids as it goes, while decoding parses the bytes
 * into a graph and looks the members up by name, so their order in the file does not matter there.
 * Empty or unparsable input ends in an error; a graph that parses yields records, with defaults in
 * place of unusable parts and a note about them in `replaced`.
 */
#include "game/state/SaveCodec.h"

#include <array>
#include <type_traits>
#include <utility>

#include "game/state/NrbfReader.h"
#include "game/state/NrbfWriter.h"

namespace {

using nrbf::BinaryType;
using nrbf::MemberDef;
using nrbf::PrimitiveType;

// Used in both directions: the writer appends the element class and library to it, and the reader
// strips it to find the element class.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

// The full class names of the two lists; for a library called Lib the first ends in [[SlotData,
// Lib]]. The strings are owned here because the member definitions hold only views of them, so
// this object must outlive the encoder that uses it.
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

// ---- the fields of each record, in the order of its members in the file --------------------------
// The writer and the reader both go through these tables, so a field is named, typed and placed in
// one spot only.

enum class FieldKind : uint8_t { Boolean, Int32, Int64, Text, SlotList, CarList, Specs };

// One row of a table. `kind` tells which of the pointers is set, and the others stay null, so code
// must switch on `kind` before it follows one. The reference kinds set no pointer; the code that
// walks the table handles their objects itself.
template <class R>
struct Field {
    std::string_view name;
    FieldKind kind;
    bool R::*boolean = nullptr;
    int32_t R::*int32 = nullptr;
    int64_t R::*int64 = nullptr;
    std::optional<std::string> R::*text = nullptr;
};

// These helpers set the kind and the matching pointer together, and the pointer's type is checked
// by the compiler: an int64_t field cannot be entered with I32.
template <class R>
constexpr Field<R> Bool(std::string_view name, bool R::*m) {
    return {.name = name, .kind = FieldKind::Boolean, .boolean = m};
}
template <class R>
constexpr Field<R> I32(std::string_view name, int32_t R::*m) {
    return {.name = name, .kind = FieldKind::Int32, .int32 = m};
}
template <class R>
constexpr Field<R> I64(std::string_view name, int64_t R::*m) {
    return {.name = name, .kind = FieldKind::Int64, .int64 = m};
}
template <class R>
constexpr Field<R> Text(std::string_view name, std::optional<std::string> R::*m) {
    return {.name = name, .kind = FieldKind::Text, .text = m};
}
// A member that refers to an object of its own (a list, a car's figures).
template <class R>
constexpr Field<R> Ref(std::string_view name, FieldKind kind) {
    return {.name = name, .kind = kind};
}

// The names are stored in the file and compared exactly on reading, so a renamed row no longer
// finds its value in saves written before. All rows must have the same record type for the array's
// type to be deduced, which is why Ref, having no field pointer to deduce it from, names the
// record explicitly.
constexpr std::array kPlayerFields{
    Text("playerName", &PlayerData::playerName),
    Bool("isUserPlayedTutorial", &PlayerData::isUserPlayedTutorial),
    I64("money", &PlayerData::money),
    I64("gems", &PlayerData::gems),
    I64("spinWheelCash", &PlayerData::spinWheelCash),
    Bool("canShowAds", &PlayerData::canShowAds),
    I32("playerLevel", &PlayerData::playerLevel),
    I64("playerXpCount", &PlayerData::playerXpCount),
    I32("playerUnlockedCarIndex", &PlayerData::playerUnlockedCarIndex),
    Bool("isUserUsedFreeSpinWheel", &PlayerData::isUserUsedFreeSpinWheel),
    I32("playerOwnedSlots", &PlayerData::playerOwnedSlots),
    I32("playerSessionNumber", &PlayerData::playerSessionNumber),
    I32("playerAvatarIndex", &PlayerData::playerAvatarIndex),
    Bool("isAppRated", &PlayerData::isAppRated),
    Ref<PlayerData>("slotData", FieldKind::SlotList),
};
constexpr std::array kItemsFields{Ref<UpgradableItems>("carItems", FieldKind::CarList)};
constexpr std::array kSettingsFields{Bool("isSoundOn", &GameSettings::isSoundOn),
                                     Bool("isVibrationOn", &GameSettings::isVibrationOn)};
constexpr std::array kSlotFields{I32("slotItemId", &SlotData::slotItemId)};
constexpr std::array kCarFields{
    I32("carIndex", &CarItem::carIndex),
    Text("carName", &CarItem::carName),
    I64("carPrice", &CarItem::carPrice),
    Bool("isUnlocked", &CarItem::isUnlocked),
    Ref<CarItem>("carSpec", FieldKind::Specs),
};
// The spelling of the first name is part of the file layout. Correcting the string would leave
// that figure at its default when an existing save is read.
constexpr std::array kSpecFields{I32("accelaration", &CarSpecs::accelaration), I32("speed", &CarSpecs::speed),
                                 I32("carLevel", &CarSpecs::carLevel)};

// ---- writing ------------------------------------------------------------------------------------

// Object ids are handed out as the objects are met, like the platform's serializer does: the
// root array, its three records, the library, the player's name, the two lists, their element
// arrays, the slots, the cars with their names and figures.
class Encoder {
public:
    Encoder(std::vector<uint8_t>& out, std::string_view library, const ListNames& names)
        : w_(out), library_(library), names_(names) {}

    // Writes level by level: the three records, both lists, both element arrays, the slots, the
    // cars and last the cars' figures. References may thus name objects that come later, and each
    // promised id must be used by exactly one later object. With a player name present the ids
    // run: root 1, records 2 to 4, library 5, name 6, lists 7 and 8, arrays 9 and 10, first slot
    // 11. Call it once per encoder, since the id counter is not reset.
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
        // Must be set before the class records below, which carry this id, and before Defs runs
        // for the cars, as it copies the id into the `carSpec` definition.
        lib_ = next_++;
        w_.BinaryLibrary(lib_, library_);

        w_.ClassWithMembersAndTypes(playerId, "PlayerData", Defs(kPlayerFields), lib_);
        // The values carry no types or names, so they must follow their class record at once and
        // in table order. The returned id is the one the list has to be written under later.
        const int32_t slotListId = Values(kPlayerFields, player);
        w_.ClassWithMembersAndTypes(itemsId, "UpgradableItems", Defs(kItemsFields), lib_);
        const int32_t carListId = Values(kItemsFields, items);
        w_.ClassWithMembersAndTypes(settingsId, "GameSettings", Defs(kSettingsFields), lib_);
        Values(kSettingsFields, settings);

        // The array's id is taken before the list is written, because the list refers to its array
        // while the array itself comes only after both lists.
        const int32_t slotArrayId = next_++;
        List(slotListId, names_.slotList, "SlotData[]", slotArrayId, slots.size());
        const int32_t carArrayId = next_++;
        List(carListId, names_.carList, "CarItem[]", carArrayId, cars.size());

        // Each call reserves one block of consecutive ids for its elements. Both arrays are
        // written before any element, so the cars' ids start right after the last slot's: with two
        // slots from id 11, the first car is 13.
        const int32_t firstSlotId = ElementArray(slotArrayId, "SlotData", slots.size(), slots.capacity());
        const int32_t firstCarId = ElementArray(carArrayId, "CarItem", cars.size(), cars.capacity());

        const auto slotDefs = Defs(kSlotFields);
        for (size_t i = 0; i < slots.size(); ++i) {
            Class(firstSlotId, i, "SlotData", slotDefs);
            Values(kSlotFields, slots[i]);
        }
        const auto carDefs = Defs(kCarFields);
        // The figures follow only after the last car, so the ids their cars refer to are kept
        // until then. They cannot be computed from the first one, since car names draw from the
        // same counter: three named cars whose first name gets id 16 have figures 17, 19 and 21.
        std::vector<int32_t> specIds(cars.size());
        for (size_t i = 0; i < cars.size(); ++i) {
            Class(firstCarId, i, "CarItem", carDefs);
            specIds[i] = Values(kCarFields, cars[i]);
        }
        const auto specDefs = Defs(kSpecFields);
        for (size_t i = 0; i < cars.size(); ++i) {
            // Same scheme as Class, but with the ids looked up, because Class expects them to be
            // consecutive. Without cars the loop does not run, so `specIds[0]` is not touched on
            // an empty list.
            if (i == 0)
                w_.ClassWithMembersAndTypes(specIds[0], "CarSpecs", specDefs, lib_);
            else
                w_.ClassWithId(specIds[i], specIds[0]);
            Values(kSpecFields, cars[i].carSpec);
        }
        w_.MessageEnd();
    }

private:
    // Derives the declared member types from a table, so the class record and the values written
    // by Values cannot drift apart. The plain kinds set only `primitive`, as a MemberDef is of
    // type Primitive by default. The list names are views into `names_`.
    template <class R, size_t N>
    std::array<MemberDef, N> Defs(const std::array<Field<R>, N>& fields) const {
        std::array<MemberDef, N> defs{};
        for (size_t i = 0; i < N; ++i) {
            MemberDef& d = defs[i];
            d.name = fields[i].name;
            switch (fields[i].kind) {
                case FieldKind::Boolean: d.primitive = PrimitiveType::Boolean; break;
                case FieldKind::Int32: d.primitive = PrimitiveType::Int32; break;
                case FieldKind::Int64: d.primitive = PrimitiveType::Int64; break;
                case FieldKind::Text: d.type = BinaryType::String; break;
                case FieldKind::SlotList:
                    d.type = BinaryType::SystemClass;
                    d.typeName = names_.slotList;
                    break;
                case FieldKind::CarList:
                    d.type = BinaryType::SystemClass;
                    d.typeName = names_.carList;
                    break;
                case FieldKind::Specs:
                    d.type = BinaryType::Class;
                    d.typeName = "CarSpecs";
                    d.libraryId = lib_;
                    break;
            }
        }
        return defs;
    }

    // Writes the member values of `r`; returns the id given to the object its reference member
    // refers to (each record has one at most), else 0.
    template <class R, size_t N>
    int32_t Values(const std::array<Field<R>, N>& fields, const R& r) {
        int32_t objectId = 0;
        for (const Field<R>& f : fields) {
            switch (f.kind) {
                case FieldKind::Boolean: w_.Boolean(r.*f.boolean); break;
                case FieldKind::Int32: w_.Int32(r.*f.int32); break;
                case FieldKind::Int64: w_.Int64(r.*f.int64); break;
                case FieldKind::Text: OptionalString(r.*f.text); break;
                default:
                    // Only the reference is written here. The caller must write the object itself
                    // later under the returned id, or the stream would point at nothing.
                    objectId = next_++;
                    w_.MemberReference(objectId);
                    break;
            }
        }
        return objectId;
    }

    void OptionalString(const std::optional<std::string>& text) {
        // A text is written in place instead of by reference and takes an id only when present.
        // Without a player name the ids of all later objects are therefore one lower.
        if (text)
            w_.BinaryObjectString(next_++, *text);
        else
            w_.ObjectNull();
    }

    void List(int32_t listId, std::string_view className, std::string_view arrayClass, int32_t arrayId, size_t size) {
        // The three values written below must stay in this order. The reader looks up only
        // `_items` and `_size` and ignores `_version`.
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
        // Element i gets the id `first` + i, which Class relies on when the elements are written.
        // Nothing else may draw an id inside this loop. For an empty list the returned id belongs
        // to no element, and the callers' loops do not use it.
        const int32_t first = next_;
        for (size_t i = 0; i < size; ++i) w_.MemberReference(next_++);
        // Fills the places between size and capacity. RecordList keeps the capacity at or above
        // the size, so the count is not negative: five elements in a capacity of 8 give five
        // references and one record for three nulls.
        w_.Nulls(capacity - static_cast<int32_t>(size));
        return first;
    }

    // The first object of a class carries its layout, the others refer to it.
    template <size_t N>
    void Class(int32_t firstId, size_t i, std::string_view name, const std::array<MemberDef, N>& members) {
        // With a first id of 11, element 0 is written as object 11 with the full layout, and
        // element 2 as object 13 that points back to 11. Elements must be written from index 0
        // upwards so that the layout comes first.
        if (i == 0)
            w_.ClassWithMembersAndTypes(firstId, name, members, lib_);
        else
            w_.ClassWithId(firstId + static_cast<int32_t>(i), firstId);
    }

    nrbf::NrbfWriter w_;
    // A view, like the reference below it: both the library name and the list names must stay
    // alive until Write has returned.
    std::string_view library_;
    const ListNames& names_;
    // The next free id, shared by objects and the library. It starts at 1, which keeps 0 free for
    // Values to report that a record has no reference member.
    int32_t next_ = 1;
    int32_t lib_ = 0;
};

// ---- reading ------------------------------------------------------------------------------------

// Where the fields of a record stand in a class layout, found by name (-1: not there). Objects
// written with ClassWithId share their layout, so the answer for the last layout is kept.
template <class R, size_t N>
class Layout {
public:
    explicit Layout(const std::array<Field<R>, N>& fields) : fields_(fields) {}

    // Returns one position per table row. The cache compares the address of the layout, not its
    // content, so the graph must stay alive and unchanged while this object is in use. The
    // returned array is overwritten when another layout is resolved, so do not hold on to it
    // across such a call.
    const std::array<int32_t, N>& Resolve(const nrbf::ClassInfo& info) {
        if (&info == cached_) return positions_;
        for (size_t k = 0; k < N; ++k) {
            // Clears what an earlier layout left behind. If a name occurs twice in the layout, the
            // first occurrence counts.
            positions_[k] = -1;
            for (size_t i = 0; i < info.memberNames.size(); ++i) {
                if (info.memberNames[i] != fields_[k].name) continue;
                positions_[k] = static_cast<int32_t>(i);
                break;
            }
        }
        cached_ = &info;
        return positions_;
    }

private:
    const std::array<Field<R>, N>& fields_;
    std::array<int32_t, N> positions_{};
    const nrbf::ClassInfo* cached_ = nullptr;
};

// Turns the graph into the three records. Whatever is missing or unusable keeps its fresh
// default and is noted; everything that is good is kept. Never fails.
class Mapper {
public:
    Mapper(const nrbf::Graph& g, std::vector<std::string>& replaced) : g_(g), replaced_(replaced) {}

    // Starts from default records and overwrites only what can be read, so returning early or
    // skipping a part leaves usable values. Each record is handled on its own: a bad player record
    // does not cost the settings.
    SaveRecords Map() {
        SaveRecords r;
        const nrbf::ArrayObject* root = g_.FindArray(g_.RootId());
        if (!root || root->elementType.binaryType != BinaryType::Object || root->shape != nrbf::BinaryArrayType::Single ||
            root->rank != 1) {
            Note("the root is not an array of objects: all three records");
            return r;
        }
        // Elements past the third carry nothing of ours; missing ones and nulls are noted below.
        const nrbf::Value* element[3] = {};
        // Entries bring their own index, so a place without an entry keeps its null pointer and is
        // later noted as missing. The range check also keeps a longer root array from writing past
        // the three places.
        for (const nrbf::ArrayEntry& e : root->entries)
            if (e.index >= 0 && e.index < 3) element[e.index] = &e.value;

        if (const nrbf::ClassObject* c = Record(element[0], "PlayerData"))
            Fields(*c, playerLayout_, kPlayerFields, r.playerData, "PlayerData", [&](FieldKind, const nrbf::Value& v) {
                // The list is taken over only as a whole; when ReadList gives nothing, the default
                // list stays. The kind is not checked, as `slotData` is the only reference member
                // of this record.
                if (auto list = ReadList<SlotData>(v, "SlotData", slotLayout_, kSlotFields)) r.playerData.slotData = std::move(*list);
            });
        if (const nrbf::ClassObject* c = Record(element[1], "UpgradableItems"))
            Fields(*c, itemsLayout_, kItemsFields, r.upgradableItems, "UpgradableItems", [&](FieldKind, const nrbf::Value& v) {
                if (auto list = ReadList<CarItem>(v, "CarItem", carLayout_, kCarFields)) r.upgradableItems.carItems = std::move(*list);
            });
        if (const nrbf::ClassObject* c = Record(element[2], "GameSettings"))
            Fields(*c, settingsLayout_, kSettingsFields, r.gameSettings, "GameSettings", [](FieldKind, const nrbf::Value&) {});
        return r;
    }

private:
    static constexpr size_t kMaxNotes = 20;

    // Keeps at most 20 notes and one closing line, so a long damaged list cannot fill the result
    // with thousands of texts. Once the closing line is in, the size is 21 and neither branch
    // applies.
    void Note(std::string what) {
        if (replaced_.size() < kMaxNotes) {
            replaced_.push_back(std::move(what));
        } else if (replaced_.size() == kMaxNotes) {
            replaced_.push_back("and more");
        }
    }

    // The class object a root element or member refers to when it is of the class expected;
    // otherwise null, noted.
    const nrbf::ClassObject* Record(const nrbf::Value* v, std::string_view className) {
        if (!v || v->IsNull()) {
            Note(std::string(className) + " is missing");
            return nullptr;
        }
        const nrbf::ClassObject* c = v->IsReference() ? g_.TargetClass(*v) : nullptr;
        if (!c) {
            Note(std::string(className) + " is not a class record");
            return nullptr;
        }
        // Only the class name is compared, not the library it comes from.
        if (c->info->name != className) {
            Note("expected a " + std::string(className) + " record, found " + std::string(c->info->name));
            return nullptr;
        }
        return c;
    }

    // Copies each field that the object holds with the right type into `out`; reference members
    // go to `object`.
    template <class R, size_t N, class Object>
    void Fields(const nrbf::ClassObject& c, Layout<R, N>& layout, const std::array<Field<R>, N>& fields, R& out,
                std::string_view owner, Object&& object) {
        const auto& at = layout.Resolve(*c.info);
        // The values stand in the order of the member names in the class layout, which is what
        // makes the positions from Resolve valid indexes here.
        const auto values = g_.Members(c);
        for (size_t k = 0; k < N; ++k) {
            const Field<R>& f = fields[k];
            if (at[k] < 0) {
                Note(std::string(owner) + " has no member " + std::string(f.name));
                continue;
            }
            const nrbf::Value& v = values[static_cast<size_t>(at[k])];
            bool ok = true;
            switch (f.kind) {
                case FieldKind::Boolean:
                    // The assignment inside the condition is intended: `ok` keeps the outcome of
                    // the type check for the note after the switch. Types must match exactly, so
                    // an Int32 stored where an Int64 is expected is noted, not widened, and the
                    // default stays.
                    if ((ok = v.Is(PrimitiveType::Boolean))) out.*f.boolean = v.AsBoolean();
                    break;
                case FieldKind::Int32:
                    if ((ok = v.Is(PrimitiveType::Int32))) out.*f.int32 = v.AsInt32();
                    break;
                case FieldKind::Int64:
                    if ((ok = v.Is(PrimitiveType::Int64))) out.*f.int64 = v.AsInt64();
                    break;
                case FieldKind::Text:
                    // Null is a regular value for a text and means absent, so it is not noted.
                    if (v.IsNull()) {
                        out.*f.text = std::nullopt;
                    } else if (const nrbf::StringObject* s = v.IsReference() ? g_.TargetString(v) : nullptr) {
                        out.*f.text = std::string(s->text);
                    } else {
                        ok = false;
                    }
                    break;
                default:
                    // `ok` stays true for reference members, because the callback writes its own,
                    // more precise notes.
                    object(f.kind, v);
                    break;
            }
            if (!ok) Note("member " + std::string(f.name) + " of " + std::string(owner) + " has another type");
        }
    }

    // The platform's generic list: a system class named after its element class (in any
    // library), whose _items array is as long as the capacity; the first _size places refer to
    // the elements and the rest are ignored. Nothing (noted) when the list cannot be used; a null
    // or unusable element becomes a fresh one.
    template <class T, size_t N>
    std::optional<RecordList<T>> ReadList(const nrbf::Value& member, std::string_view element, Layout<T, N>& layout,
                                          const std::array<Field<T>, N>& fields) {
        const std::string what = "the list of " + std::string(element);
        if (member.IsNull()) {
            Note(what + " is null");
            return std::nullopt;
        }
        const nrbf::ClassObject* list = member.IsReference() ? g_.TargetClass(member) : nullptr;
        if (!list) {
            Note(what + " is not a class record");
            return std::nullopt;
        }
        const std::string_view name = list->info->name;
        // From a list of SlotData in library Lib this leaves "SlotData, Lib]]". A name without the
        // prefix leaves an empty view, which then fails the check for the element class.
        const std::string_view rest = name.starts_with(kListPrefix) ? name.substr(kListPrefix.size()) : std::string_view{};
        // The order of the tests matters: `substr` throws when its start lies past the end, and
        // the preceding `starts_with` guarantees that `rest` is long enough. The separator after
        // the element class keeps a longer name that merely begins with it, such as SlotDataX,
        // from matching.
        if (list->info->libraryId != 0 || !rest.starts_with(element) || !rest.substr(element.size()).starts_with(", ") ||
            !name.ends_with("]]")) {
            Note(what + " has class " + std::string(name));
            return std::nullopt;
        }
        const auto& at = listLayout_.Resolve(*list->info);
        const auto v = g_.Members(*list);
        // Positions 0 and 1 are the rows of `kListFields`, `_items` and `_size`. They must be
        // tested for -1 before they serve as indexes.
        if (at[0] < 0 || at[1] < 0 || !v[static_cast<size_t>(at[1])].Is(PrimitiveType::Int32)) {
            Note(what + " has no element array or no size");
            return std::nullopt;
        }
        const nrbf::Value& items = v[static_cast<size_t>(at[0])];
        const int32_t size = v[static_cast<size_t>(at[1])].AsInt32();
        const nrbf::ArrayObject* array = items.IsReference() ? g_.TargetArray(items) : nullptr;
        if (!array || array->shape != nrbf::BinaryArrayType::Single || array->rank != 1 ||
            array->elementType.binaryType != BinaryType::Class || array->elementType.className != element) {
            Note(what + " has an element array of another kind");
            return std::nullopt;
        }
        // Must come before the vector is created, where a negative size would turn into a huge
        // unsigned one. A size of 5 for an array of 4 places is refused, while 5 for 8 is normal
        // spare capacity.
        if (size < 0 || size > array->length) {
            Note(what + " has size " + std::to_string(size) + " for " + std::to_string(array->length) + " places");
            return std::nullopt;
        }
        std::vector<T> out(static_cast<size_t>(size));
        // Records which places had an entry, since the array's entries need not cover every index.
        // The elements start out as defaults, so a gap cannot be told from a stored element by its
        // values.
        std::vector<bool> present(out.size(), false);
        for (const nrbf::ArrayEntry& e : array->entries) {
            if (e.index < 0 || e.index >= size) continue;
            const auto i = static_cast<size_t>(e.index);
            if (const nrbf::ClassObject* c = Element(e.value, element, i)) {
                const std::string owner = std::string(element) + " " + std::to_string(i);
                Fields(*c, layout, fields, out[i], owner, [&](FieldKind kind, const nrbf::Value& spec) {
                    // This function is also instantiated for SlotData, which has no `carSpec`; the
                    // compile-time test drops the call there, where it would not compile.
                    if constexpr (std::is_same_v<T, CarItem>) {
                        if (kind == FieldKind::Specs) ReadSpecs(spec, out[i].carSpec, i);
                    }
                });
            }
            // Set even when the element was unusable: Element has noted that already, and the loop
            // below would otherwise report the same place again as a null.
            present[i] = true;
        }
        for (size_t i = 0; i < present.size(); ++i)
            if (!present[i]) Note(what + " holds a null at " + std::to_string(i));
        // The array's length becomes the capacity, so writing the list again produces as many
        // places as were read: five elements in 8 places come back with three nulls.
        return RecordList<T>(std::move(out), array->length);
    }

    // Returns null, after a note, for anything but a record of the element class; the caller then
    // keeps the default element at that index, so later elements do not move up.
    const nrbf::ClassObject* Element(const nrbf::Value& v, std::string_view element, size_t i) {
        const nrbf::ClassObject* c = v.IsReference() ? g_.TargetClass(v) : nullptr;
        if (!c || c->info->name != element) {
            Note(std::string(element) + " " + std::to_string(i) + " is not a " + std::string(element) + " record");
            return nullptr;
        }
        return c;
    }

    // A car's figures; a car item without them (null) keeps the defaults.
    void ReadSpecs(const nrbf::Value& v, CarSpecs& out, size_t car) {
        if (v.IsNull()) return;
        const nrbf::ClassObject* c = v.IsReference() ? g_.TargetClass(v) : nullptr;
        if (!c || c->info->name != "CarSpecs") {
            Note("the figures of CarItem " + std::to_string(car) + " are not a CarSpecs record");
            return;
        }
        // The table of figures has no reference members, so the empty callback is not called.
        Fields(*c, specLayout_, kSpecFields, out, "CarSpecs", [](FieldKind, const nrbf::Value&) {});
    }

    const nrbf::Graph& g_;
    std::vector<std::string>& replaced_;
    // One layout per record type, because reads are nested: while Fields walks the positions of a
    // car, ReadSpecs resolves the layout of its figures. A shared object would overwrite positions
    // still in use.
    Layout<PlayerData, kPlayerFields.size()> playerLayout_{kPlayerFields};
    Layout<UpgradableItems, kItemsFields.size()> itemsLayout_{kItemsFields};
    Layout<GameSettings, kSettingsFields.size()> settingsLayout_{kSettingsFields};
    Layout<SlotData, kSlotFields.size()> slotLayout_{kSlotFields};
    Layout<CarItem, kCarFields.size()> carLayout_{kCarFields};
    Layout<CarSpecs, kSpecFields.size()> specLayout_{kSpecFields};
    // Both lists have the same members (their types are checked where they are read).
    struct ListMembers {
        // Exists only to give the `_size` row a field to point at. ReadList takes the size
        // straight from the graph, and nothing is stored here.
        int32_t unused = 0;
    };
    // Only the names of these rows are used, for the lookup; the list kind in the first one has no
    // effect, even for the list of cars.
    static constexpr std::array<Field<ListMembers>, 2> kListFields{Ref<ListMembers>("_items", FieldKind::SlotList),
                                                                   I32("_size", &ListMembers::unused)};
    Layout<ListMembers, 2> listLayout_{kListFields};
};

}  // namespace

void SaveCodec::Encode(const PlayerData& playerData, const UpgradableItems& upgradableItems,
                       const GameSettings& gameSettings, std::vector<uint8_t>& out, std::string_view libraryName) {
    // Built on the first call and kept, so that saving under the usual library name does not
    // assemble the list names anew each time. Other libraries get a local set below, which lives
    // until Write has returned.
    static const ListNames kOurNames(kSaveLibraryName);
    // The writer only appends, so whatever the buffer held before must go first.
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

// Separates two outcomes. Bytes that give no graph return early with `error` set, before any
// record is mapped. Once there is a graph, the mapping goes through, and its gaps are listed in
// `replaced`, so callers should look at both.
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
    // The mapper holds references to the graph and to `replaced`; both outlive this statement, and
    // the records keep their own copies of the texts.
    result.records = Mapper(*parsed.graph, result.replaced).Map();
    return result;
}
