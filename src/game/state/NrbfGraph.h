#pragma once
// The object graph of an MS-NRBF stream, as NrbfReader builds it: every object by id, with its
// class layout, member values, text or array entries. Its checks are done by the time a graph
// exists: every reference names an object of the kind its member declares. Objects may be
// shared and may refer to each other in cycles, as the format allows: follow the shape you
// expect, never walk the graph blindly.
// Texts are views into the bytes that were parsed (or into repaired copies the graph owns, for
// texts that were not valid UTF-8): keep the bytes alive as long as the graph.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "game/state/NrbfTypes.h"

namespace nrbf {

// A member's declared type, or an array's element type.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string_view className;                         // SystemClass and Class
    int32_t libraryId = 0;                              // Class
};

// A class layout, shared by every object written with it (ClassWithId refers to it).
struct ClassInfo {
    std::string_view name;
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;  // one per member; Object when the record has no types
    int32_t libraryId = 0;                // 0 for system classes
    bool hasMemberTypes = false;
};

// A member value or an array element.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitiveType = PrimitiveType::None;
    int32_t objectId = 0;  // Reference: the object referred to (inline objects too)
    uint64_t bits = 0;     // Primitive: the little-endian bits, zero-extended; Decimal: text
                           // index; Reference: the target's place among the graph's objects

    bool IsNull() const { return kind == Kind::Null; }
    bool IsReference() const { return kind == Kind::Reference; }
    bool Is(PrimitiveType type) const { return kind == Kind::Primitive && primitiveType == type; }
    bool AsBoolean() const { return bits != 0; }
    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
    int64_t AsInt64() const { return static_cast<int64_t>(bits); }
};

struct ClassObject {
    const ClassInfo* info = nullptr;  // owned by the graph
    uint32_t firstValue = 0;  // into Graph's value pool; one value per member
};

struct StringObject {
    std::string_view text;  // UTF-8
};

struct ArrayEntry {
    int32_t index = 0;
    Value value;
};

struct ArrayObject {
    RecordType record = RecordType::BinaryArray;  // which array record it came from
    BinaryArrayType shape = BinaryArrayType::Single;
    int32_t rank = 1;
    int32_t length = 0;  // number of elements, nulls included
    MemberType elementType;
    std::vector<ArrayEntry> entries;  // the elements that are not null, by ascending index
};

struct Object {
    int32_t id = 0;
    std::variant<ClassObject, StringObject, ArrayObject> body;
};

class Graph {
public:
    int32_t RootId() const { return rootId_; }
    // Bytes from the start of the stream to the end of its MessageEnd record.
    size_t EndOffset() const { return endOffset_; }
    size_t ObjectCount() const { return objects_.size(); }

    const Object* Find(int32_t id) const;
    const ClassObject* FindClass(int32_t id) const { return As<ClassObject>(id); }
    const StringObject* FindString(int32_t id) const { return As<StringObject>(id); }
    const ArrayObject* FindArray(int32_t id) const { return As<ArrayObject>(id); }

    // The object a reference of this graph refers to (every reference has been checked).
    const Object& Target(const Value& reference) const { return objects_[reference.bits]; }
    const ClassObject* TargetClass(const Value& r) const { return std::get_if<ClassObject>(&Target(r).body); }
    const StringObject* TargetString(const Value& r) const { return std::get_if<StringObject>(&Target(r).body); }
    const ArrayObject* TargetArray(const Value& r) const { return std::get_if<ArrayObject>(&Target(r).body); }

    std::span<const Value> Members(const ClassObject& object) const {
        return {values_.data() + object.firstValue, object.info->memberNames.size()};
    }
    // Null when no library has that id.
    const std::string_view* LibraryName(int32_t libraryId) const;

private:
    friend class NrbfReader;

    template <class T>
    const T* As(int32_t id) const {
        const Object* object = Find(id);
        return object ? std::get_if<T>(&object->body) : nullptr;
    }

    int32_t rootId_ = 0;
    size_t endOffset_ = 0;
    std::vector<Object> objects_;
    std::vector<std::unique_ptr<ClassInfo>> classInfos_;
    // Ids to positions in objects_: a table from the lowest id when the ids are dense (as writers
    // hand them out), else (id, position) pairs sorted by id.
    int32_t lowestId_ = 0;
    std::vector<uint32_t> denseIndex_;  // kNoObject where no object has that id
    std::vector<std::pair<int32_t, uint32_t>> sparseIndex_;
    static constexpr uint32_t kNoObject = 0xFFFFFFFF;
    std::vector<Value> values_;                        // class members, object after object
    std::vector<std::string_view> decimals_;           // texts of Decimal values
    std::unordered_map<int32_t, std::string_view> libraries_;
    std::vector<std::unique_ptr<std::string>> repairedTexts_;
};

}  // namespace nrbf
