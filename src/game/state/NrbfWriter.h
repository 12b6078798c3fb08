#pragma once
// Writes the records of an MS-NRBF stream into a byte buffer. It knows the record layouts, not
// the object graph: the caller hands out the ids and writes the records in order.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/state/NrbfTypes.h"

namespace nrbf {

// One member of a class record: its name and declared type. `typeName` is the class name for
// SystemClass and Class members; `libraryId` the library of a Class member.
struct MemberDef {
    std::string_view name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view typeName;
    int32_t libraryId = 0;
};

class NrbfWriter {
public:
    explicit NrbfWriter(std::vector<uint8_t>& out) : out_(out) {}

    void SerializationHeader(int32_t rootId);
    void ArraySingleObject(int32_t objectId, int32_t length);
    void MemberReference(int32_t idRef);
    void ObjectNull();
    // `count` nulls as the shortest null records: ObjectNull, ObjectNullMultiple256 or
    // ObjectNullMultiple. Nothing for zero.
    void Nulls(int32_t count);
    void BinaryLibrary(int32_t libraryId, std::string_view name);
    void ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                  std::span<const MemberDef> members, int32_t libraryId);
    void SystemClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                        std::span<const MemberDef> members);
    void ClassWithId(int32_t objectId, int32_t metadataId);
    void BinaryObjectString(int32_t objectId, std::string_view text);
    // A one-dimensional array of class instances, zero-based.
    void BinaryArrayOfClass(int32_t objectId, int32_t length, std::string_view className, int32_t libraryId);
    void MessageEnd();

    // Untyped member values.
    void Boolean(bool value) { Byte(value ? 1 : 0); }
    void Int32(int32_t value);
    void Int64(int64_t value);

private:
    void Byte(uint8_t value) { out_.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    void LengthPrefixedString(std::string_view text);
    void ClassInfo(int32_t objectId, std::string_view className, std::span<const MemberDef> members);
    void MemberTypeInfo(std::span<const MemberDef> members);

    std::vector<uint8_t>& out_;
};

}  // namespace nrbf
