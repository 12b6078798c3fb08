/*
 * Appends the records of a .NET binary serialization stream to the caller's byte buffer. A record
 * starts with its type byte, and its fields follow in a fixed order, numbers low byte first.
 * Nothing is remembered between calls, so the caller keeps the ids unique and writes the member
 * values straight after the class record that declares them, in the declared order.
 */
#include "game/state/NrbfWriter.h"

namespace nrbf {

void NrbfWriter::Int32(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    // Shifting the value instead of copying its memory gives the same bytes on any host: 300
    // becomes 2C 01 00 00.
    const uint8_t bytes[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                              static_cast<uint8_t>(u >> 24)};
    out_.insert(out_.end(), bytes, bytes + 4);
}

void NrbfWriter::Int64(int64_t value) {
    const auto u = static_cast<uint64_t>(value);
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(u >> (8 * i));
    out_.insert(out_.end(), bytes, bytes + 8);
}

// Length in 7-bit groups, low group first, then the UTF-8 bytes. Texts longer than the format's
// 2^31 - 1 bytes cannot occur: callers write names and titles.
void NrbfWriter::LengthPrefixedString(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    // The loop body runs at least once, so an empty text still gets its length byte 0. A length of
    // 300 gives AC 02: the low seven bits 2C with the continuation bit 80 set, then the remaining
    // 2.
    do {
        uint8_t group = length & 0x7F;
        length >>= 7;
        if (length) group |= 0x80;
        Byte(group);
    } while (length);
    out_.insert(out_.end(), text.begin(), text.end());
}

void NrbfWriter::SerializationHeader(int32_t rootId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);  // header id
    Int32(1);   // major version
    Int32(0);   // minor version
}

void NrbfWriter::ArraySingleObject(int32_t objectId, int32_t length) {
    Record(RecordType::ArraySingleObject);
    Int32(objectId);
    Int32(length);
}

void NrbfWriter::MemberReference(int32_t idRef) {
    Record(RecordType::MemberReference);
    Int32(idRef);
}

void NrbfWriter::ObjectNull() { Record(RecordType::ObjectNull); }

void NrbfWriter::Nulls(int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
        ObjectNull();
    } else if (count < 256) {
        Record(RecordType::ObjectNullMultiple256);
        // The count fits one byte up to 255; 256 nulls need the four-byte form below.
        Byte(static_cast<uint8_t>(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        Int32(count);
    }
}

void NrbfWriter::BinaryLibrary(int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    LengthPrefixedString(name);
}

// The common head of both class records that carry a layout. The type information must follow in
// the same member order, as nothing in it repeats the names.
void NrbfWriter::ClassInfo(int32_t objectId, std::string_view className, std::span<const MemberDef> members) {
    Int32(objectId);
    LengthPrefixedString(className);
    Int32(static_cast<int32_t>(members.size()));
    for (const MemberDef& m : members) LengthPrefixedString(m.name);
}

void NrbfWriter::MemberTypeInfo(std::span<const MemberDef> members) {
    // Two passes, because the type bytes of all members stand together before any details. An
    // Int32 member followed by a String member gives two type bytes, then one primitive byte; the
    // String adds nothing.
    for (const MemberDef& m : members) Byte(static_cast<uint8_t>(m.type));
    for (const MemberDef& m : members) {
        switch (m.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(static_cast<uint8_t>(m.primitive));
                break;
            case BinaryType::SystemClass:
                LengthPrefixedString(m.typeName);
                break;
            case BinaryType::Class:
                LengthPrefixedString(m.typeName);
                Int32(m.libraryId);
                break;
            default:
                break;
        }
    }
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                          std::span<const MemberDef> members, int32_t libraryId) {
    Record(RecordType::ClassWithMembersAndTypes);
    ClassInfo(objectId, className, members);
    MemberTypeInfo(members);
    // The library id closes the record, after the type information; the system variant below ends
    // without one.
    Int32(libraryId);
}

void NrbfWriter::SystemClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                                std::span<const MemberDef> members) {
    Record(RecordType::SystemClassWithMembersAndTypes);
    ClassInfo(objectId, className, members);
    MemberTypeInfo(members);
}

// Reuses the layout of an earlier class record: `metadataId` is the object id of that record,
// which must already be in the stream.
void NrbfWriter::ClassWithId(int32_t objectId, int32_t metadataId) {
    Record(RecordType::ClassWithId);
    Int32(objectId);
    Int32(metadataId);
}

void NrbfWriter::BinaryObjectString(int32_t objectId, std::string_view text) {
    Record(RecordType::BinaryObjectString);
    Int32(objectId);
    LengthPrefixedString(text);
}

void NrbfWriter::BinaryArrayOfClass(int32_t objectId, int32_t length, std::string_view className,
                                    int32_t libraryId) {
    Record(RecordType::BinaryArray);
    Int32(objectId);
    Byte(static_cast<uint8_t>(BinaryArrayType::Single));
    Int32(1);  // rank
    Int32(length);
    Byte(static_cast<uint8_t>(BinaryType::Class));
    LengthPrefixedString(className);
    Int32(libraryId);
}

void NrbfWriter::MessageEnd() { Record(RecordType::MessageEnd); }

}  // namespace nrbf
