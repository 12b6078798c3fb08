/*
 * Turns a binary stream of typed records into a Graph in two passes. The first walks the records
 * in stream order through a Cursor; an object written inside another is read by recursion, added
 * to the same flat object list and replaced by a reference to its id. The second pass runs after
 * the end record, because a reference may name an object or library that comes later: it builds
 * the id index, resolves references to positions and checks their kinds. Format violations are
 * thrown as FormatError from any depth and turned into the result's error text in Parse.
 */
#include "game/state/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "engine/Utf8.h"

namespace nrbf {

// Looks up through whichever index BuildIndex filled. For ids 1, 2 and 4 the dense table is {0, 1,
// kNoObject, 2} with lowestId_ 1, so id 4 gives slot 3 and position 2, while id 3 gives null. A
// graph without objects has both indexes empty and takes the dense branch, where the size test
// returns null.
const Object* Graph::Find(int32_t id) const {
    if (!denseIndex_.empty() || sparseIndex_.empty()) {
        // The subtraction is done in 64 bits because the distance between two 32-bit ids can
        // exceed the range of int32_t.
        const int64_t slot = static_cast<int64_t>(id) - lowestId_;
        if (slot < 0 || slot >= static_cast<int64_t>(denseIndex_.size())) return nullptr;
        const uint32_t position = denseIndex_[static_cast<size_t>(slot)];
        return position == kNoObject ? nullptr : &objects_[position];
    }
    // The pairs are sorted by id, so lower_bound lands on the first id not less than the one
    // sought; the equality test afterwards tells a hit from a gap.
    auto it = std::lower_bound(sparseIndex_.begin(), sparseIndex_.end(), id,
                               [](const std::pair<int32_t, uint32_t>& e, int32_t key) { return e.first < key; });
    if (it == sparseIndex_.end() || it->first != id) return nullptr;
    return &objects_[it->second];
}

// Null means the stream defined no library under this id. The result points at the view stored in
// the map, whose characters lie in the parsed bytes or in a repaired copy, so those bytes have to
// outlive its use.
const std::string_view* Graph::LibraryName(int32_t libraryId) const {
    auto it = libraries_.find(libraryId);
    return it == libraries_.end() ? nullptr : &it->second;
}

namespace {

// Thrown by Cursor::Fail and Reject, and the one exception type that Parse catches. Being local to
// this namespace, it does not reach callers as a type they could name.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ReadPrimitiveType casts a raw byte before calling this, so the default branch also has to refuse
// numbers that match no enumerator.
bool IsValuePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
        case PrimitiveType::Double:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::SByte:
        case PrimitiveType::Single:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return true;
        default:
            return false;
    }
}

// Bytes of a fixed-size primitive; Char and Decimal take at least one.
size_t PrimitiveSize(PrimitiveType type) {
    // Two callers depend on this: ReadPrimitive picks the read width from it, and
    // ReadArrayElements uses it as the least space an element can take before reserving memory.
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 1;
    }
}

bool IsClassRecord(RecordType type) {
    return type == RecordType::ClassWithId || type == RecordType::SystemClassWithMembers ||
           type == RecordType::ClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes ||
           type == RecordType::ClassWithMembersAndTypes;
}

bool IsArrayRecord(RecordType type) {
    return type == RecordType::BinaryArray || type == RecordType::ArraySinglePrimitive ||
           type == RecordType::ArraySingleObject || type == RecordType::ArraySingleString;
}

bool IsArrayType(BinaryType type) {
    return type == BinaryType::ObjectArray || type == BinaryType::StringArray || type == BinaryType::PrimitiveArray;
}

// Bounds-checked reading of little-endian values.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> data) : data_(data) {}

    // pos_ does not pass the end of data_, since each advance follows a Require for the same
    // number of bytes; that keeps the subtraction in Remaining from wrapping.
    size_t Position() const { return pos_; }
    size_t Remaining() const { return data_.size() - pos_; }

    // Compares against what is left instead of adding n to pos_, so a huge n cannot overflow the
    // sum and slip through.
    void Require(size_t n, const char* what) const {
        if (n > Remaining()) [[unlikely]]
            FailInside(what);
    }

    // Out of line and marked cold, so the checks cost the reading code almost nothing.
    [[noreturn, gnu::cold, gnu::noinline]] void FailInside(const char* what) const {
        Fail(std::string("stream ends inside ") + what);
    }
    // The offset reported is the current position. A read cut short reports where the value
    // starts, but a value rejected after reading reports the byte after it: a bad record type at
    // byte 40 is reported at byte 41.
    [[noreturn, gnu::cold, gnu::noinline]] void Fail(const std::string& message) const {
        throw FormatError("at byte " + std::to_string(pos_) + ": " + message);
    }

    uint8_t U8(const char* what) {
        Require(1, what);
        return data_[pos_++];
    }

    // N little-endian bytes, zero-extended.
    template <size_t N>
    uint64_t Bits(const char* what) {
        // N may be at most 8, the size of v. The bytes 2A 01 with N = 2 give 0x012A, or 298, on
        // either byte order.
        Require(N, what);
        uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, data_.data() + pos_, N);
        } else {
            for (size_t i = 0; i < N; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
        }
        pos_ += N;
        return v;
    }

    // Bits zero-extends, so narrowing to 32 bits first and then changing the sign turns FF FF FF
    // FF into -1.
    int32_t I32(const char* what) { return static_cast<int32_t>(static_cast<uint32_t>(Bits<4>(what))); }

    // Returns a view into the input and copies nothing, so the view lives as long as the caller's
    // buffer.
    std::string_view Bytes(size_t n, const char* what) {
        Require(n, what);
        std::string_view s(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        return s;
    }

    // Length in up to five 7-bit groups (at most 2^31 - 1), then that many UTF-8 bytes; a text
    // that is not valid UTF-8 is repaired into `repaired` and the view points there.
    std::string_view LengthPrefixedString(const char* what, std::vector<std::unique_ptr<std::string>>& repaired) {
        uint32_t length = 0;
        for (int group = 0;; ++group) {
            const uint8_t b = U8(what);
            // Four groups fill bits 0 to 27, which leaves three bits for the fifth. A larger value
            // would go past 2^31 - 1 or has the continuation bit set, so this test also ends the
            // loop after five bytes.
            if (group == 4 && b > 0x07) Fail(std::string("length of ") + what + " is out of range");
            // The low group comes first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
            if (!(b & 0x80)) break;
        }
        const std::string_view text = Bytes(length, what);
        if (engine::Utf8::IsValid(text)) return text;
        // Each repaired text has its own heap string because views point into it. Strings held
        // directly in the vector could move when it grows, and a short string's characters would
        // move along with it.
        repaired.push_back(std::make_unique<std::string>(engine::Utf8::Repaired(text)));
        return *repaired.back();
    }

private:
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

}  // namespace

// Holds the state of one parse. Run moves the graph out at the end, so an instance serves for a
// single call.
class NrbfReader::Parser {
public:
    explicit Parser(std::span<const uint8_t> bytes) : in_(bytes) {
        // Room for a typical save (an object per 17 bytes, a member per 12); the vectors grow
        // past it as usual.
        graph_.objects_.reserve(std::min<size_t>(bytes.size() / 16 + 8, 1024));
        graph_.values_.reserve(std::min<size_t>(bytes.size() / 8 + 16, 2048));
    }

    // The loop ends at MessageEnd or by an exception; a stream that stops earlier fails in
    // RecordTypeAt when no byte is left.
    Graph Run() {
        if (RecordTypeAt() != RecordType::SerializedStreamHeader) in_.Fail("the stream does not start with a header");
        ReadHeader();
        for (;;) {
            const RecordType type = RecordTypeAt();
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
            } else if (IsClassRecord(type) || IsArrayRecord(type) || type == RecordType::BinaryObjectString) {
                ReadObject(type);
            } else {
                // References, nulls and typed primitives have a meaning as a member or element
                // value and so are refused here, as is a second header.
                in_.Fail("record " + std::to_string(static_cast<int>(type)) + " cannot stand at the top level");
            }
        }
        // The type byte of MessageEnd has been consumed, so this is the offset of the first byte
        // after the message.
        graph_.endOffset_ = in_.Position();
        Validate();
        return std::move(graph_);
    }

private:
    // ---- records ------------------------------------------------------------------------------

    RecordType RecordTypeAt() {
        const uint8_t b = in_.U8("a record type");
        // 21 and 22 are let through the range check so that the next test can reject them with a
        // message of their own.
        if (b > static_cast<uint8_t>(RecordType::ArraySingleString) && b != 21 && b != 22)
            in_.Fail("unknown record type " + std::to_string(b));
        if (b == 21 || b == 22) in_.Fail("method call records are not supported");
        return static_cast<RecordType>(b);
    }

    void ReadHeader() {
        graph_.rootId_ = in_.I32("the header");
        in_.I32("the header");  // header id: unused
        const int32_t major = in_.I32("the header");
        const int32_t minor = in_.I32("the header");
        if (major != 1 || minor != 0)
            in_.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        // Zero is refused as an id throughout the reader, while negative ids are accepted.
        if (graph_.rootId_ == 0) in_.Fail("the root id is 0");
    }

    void ReadLibrary() {
        const int32_t id = in_.I32("a library record");
        // Refusing 0 also keeps the starting value of lastLibraryId_ from matching a real library.
        if (id == 0) in_.Fail("library id 0");
        const std::string_view name = Text("a library name");
        if (!graph_.libraries_.emplace(id, name).second)
            in_.Fail("library id " + std::to_string(id) + " is defined twice");
        lastLibraryId_ = id;
    }

    // Library ids are checked once the whole stream is read; the library just defined (the usual
    // case) needs no check.
    void UseLibrary(int32_t libraryId) {
        // An id can be listed several times, for instance when uses of two libraries alternate.
        // Validate merely looks up each entry, so repeats do no harm.
        if (libraryId != lastLibraryId_) usedLibraries_.push_back(libraryId);
    }

    // The repaired copies belong to the graph, so views into them stay valid after the parser is
    // gone.
    std::string_view Text(const char* what) { return in_.LengthPrefixedString(what, graph_.repairedTexts_); }

    int32_t ReadObjectId(const char* what) {
        const int32_t id = in_.I32(what);
        if (id == 0) in_.Fail(std::string("object id 0 in ") + what);
        return id;
    }

    // Reads one object record (its type byte already read), adds the object to the graph and
    // returns its id.
    int32_t ReadObject(RecordType type) {
        // Nested objects come back here through ReadClassValues or ReadArrayElements and then
        // ReadValueRecord, so this counter bounds the call stack. The 64th level is accepted and
        // the 65th fails. A throw skips the decrement below, which does not matter because the
        // parse ends there.
        if (++depth_ > kMaxNesting) in_.Fail("records are nested too deeply");
        int32_t id = 0;
        switch (type) {
            case RecordType::ClassWithId: {
                id = ReadObjectId("a class record");
                // The id names the object whose record first spelled out the layout. That record
                // must come earlier in the stream, as the lookup happens at once and is not put
                // off to Validate.
                const int32_t metadataId = in_.I32("a class record");
                // Objects of one class tend to come in a row: try the layout used last first.
                if (metadataId != lastMetadataId_ || !lastMetadata_) {
                    auto it = metadata_.find(metadataId);
                    if (it == metadata_.end())
                        in_.Fail("class record refers to unknown class layout " + std::to_string(metadataId));
                    lastMetadataId_ = metadataId;
                    lastMetadata_ = it->second;
                }
                ReadClassValues(id, lastMetadata_);
                break;
            }
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                id = ReadObjectId("a class record");
                const ClassInfo* info = ReadClassLayout(type);
                // The layout is registered before the values are read, so that a member holding an
                // inline object of the same class, such as the next node of a chain, can already
                // refer to it. A repeated layout id is caught here; other repeated object ids are
                // left to BuildIndex.
                if (!metadata_.emplace(id, info).second) in_.Fail("object id " + std::to_string(id) + " is defined twice");
                ReadClassValues(id, info);
                break;
            }
            case RecordType::BinaryObjectString: {
                id = ReadObjectId("a string record");
                AddObject(id, StringObject{Text("a string")});
                break;
            }
            default:
                id = ReadArray(type);
                break;
        }
        --depth_;
        return id;
    }

    // The graph owns the layout through a unique_ptr, so the raw pointer kept in metadata_ and in
    // each object of the class stays valid when classInfos_ grows or the graph is moved.
    const ClassInfo* ReadClassLayout(RecordType type) {
        auto owned = std::make_unique<ClassInfo>();
        ClassInfo* info = owned.get();
        graph_.classInfos_.push_back(std::move(owned));
        info->name = Text("a class name");
        const int32_t count = in_.I32("a member count");
        // Every member takes at least a byte for its name and one for its value.
        if (count < 0 || static_cast<size_t>(count) > in_.Remaining() / 2) in_.Fail("member count out of range");
        info->memberNames.reserve(count);
        for (int32_t i = 0; i < count; ++i) info->memberNames.push_back(Text("a member name"));
        // Sized even when the record carries no types, because memberTypes is indexed in step with
        // memberNames from here on.
        info->memberTypes.resize(count);
        info->hasMemberTypes =
            type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
        if (info->hasMemberTypes) {
            // The stream holds all the type bytes first and then the extra data in the same order,
            // hence two loops. Members declared Primitive, String and Class give three type bytes,
            // then the primitive type, nothing for the string, then a class name and library id.
            for (auto& t : info->memberTypes) t.binaryType = ReadBinaryType();
            for (auto& t : info->memberTypes) ReadAdditionalInfo(t);
        }
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            info->libraryId = in_.I32("a class record's library id");
            if (info->libraryId == 0) in_.Fail("library id 0");
            UseLibrary(info->libraryId);
        }
        return info;
    }

    BinaryType ReadBinaryType() {
        const uint8_t b = in_.U8("a member type");
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) in_.Fail("unknown member type " + std::to_string(b));
        return static_cast<BinaryType>(b);
    }

    PrimitiveType ReadPrimitiveType() {
        const auto type = static_cast<PrimitiveType>(in_.U8("a primitive type"));
        if (!IsValuePrimitive(type)) in_.Fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
        return type;
    }

    void ReadAdditionalInfo(MemberType& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitiveType = ReadPrimitiveType();
                break;
            case BinaryType::SystemClass:
                t.className = Text("a class type name");
                break;
            case BinaryType::Class:
                t.className = Text("a class type name");
                t.libraryId = in_.I32("a class type's library id");
                if (t.libraryId == 0) in_.Fail("library id 0");
                UseLibrary(t.libraryId);
                break;
            // The remaining kinds carry no extra bytes; reading any here would throw off the
            // position of everything that follows.
            default:
                break;
        }
    }

    void ReadClassValues(int32_t id, const ClassInfo* info) {
        const size_t count = info->memberNames.size();
        // Every member takes at least one byte. The check in ReadClassLayout does not cover this
        // case, since a short ClassWithId record can reuse a layout with many members close to the
        // end of the stream.
        if (count > in_.Remaining()) in_.Fail("stream ends inside the members of object " + std::to_string(id));
        const auto first = static_cast<uint32_t>(graph_.values_.size());
        // The whole block is claimed before any member is read, which keeps one object's values
        // side by side. With 10 values in the pool, an object of three members takes slots 10 to
        // 12, and an inline object of two inside it takes 13 and 14.
        graph_.values_.resize(first + count);
        for (size_t i = 0; i < count; ++i) {
            const Value v = ReadMemberValue(info->memberTypes[i]);
            graph_.values_[first + i] = v;  // the pool may have grown while reading v
        }
        // Added after its members, so inline objects stand before their container in objects_.
        // List order therefore says nothing about which object is the outer one.
        AddObject(id, ClassObject{info, first});
    }

    Value ReadMemberValue(const MemberType& type) {
        // A member declared primitive is written as its bare value with no record type byte in
        // front; the other kinds start with one.
        if (type.binaryType == BinaryType::Primitive) return ReadPrimitive(type.primitiveType);
        int32_t nullRun = 0;
        return ReadValueRecord(type.binaryType, false, nullRun);
    }

    // A value written as a record: a reference, a null, an inline object or a typed primitive.
    // `inArray` allows the multiple-null records, whose count goes to `nullRun`.
    Value ReadValueRecord(BinaryType declared, bool inArray, int32_t& nullRun) {
        // Loops because a library definition may stand in front of the value. It yields no value
        // itself, so reading goes on with the next record.
        for (;;) {
            const RecordType type = RecordTypeAt();
            switch (type) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::MemberReference: {
                    Value v;
                    v.kind = Value::Kind::Reference;
                    // The id is kept unresolved, as its object may not have been read yet;
                    // Validate looks it up.
                    v.objectId = ReadObjectId("a reference");
                    return v;
                }
                case RecordType::ObjectNull:
                    return Value{};
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!inArray) in_.Fail("a run of nulls outside an array");
                    nullRun = type == RecordType::ObjectNullMultiple256 ? in_.U8("a run of nulls")
                                                                        : in_.I32("a run of nulls");
                    // A run of zero has to fail here, because the caller takes nullRun > 0 as the
                    // sign of a run and would count a zero run as one null.
                    if (nullRun <= 0) in_.Fail("a run of nulls of length " + std::to_string(nullRun));
                    return Value{};
                }
                case RecordType::MemberPrimitiveTyped: {
                    if (declared != BinaryType::Object) in_.Fail("a typed primitive where an object of another kind is declared");
                    const PrimitiveType p = ReadPrimitiveType();
                    return ReadPrimitive(p);
                }
                default:
                    // Leaves the switch alone, not the loop, so an inline object goes on to the
                    // check below.
                    break;
            }
            // A string fits String or Object, a class record fits Object or a class type, and an
            // array fits Object, an array type or a class type, since an array of a class is
            // declared under its class name. MessageEnd or a header in this place matches none of
            // them and fails.
            const bool fits = (type == RecordType::BinaryObjectString &&
                               (declared == BinaryType::String || declared == BinaryType::Object)) ||
                              (IsClassRecord(type) && (declared == BinaryType::Object || declared == BinaryType::SystemClass ||
                                                       declared == BinaryType::Class)) ||
                              (IsArrayRecord(type) && (declared == BinaryType::Object || IsArrayType(declared) ||
                                                       declared == BinaryType::SystemClass || declared == BinaryType::Class));
            if (!fits)
                in_.Fail("record " + std::to_string(static_cast<int>(type)) + " where member type " +
                         std::to_string(static_cast<int>(declared)) + " is declared");
            Value v;
            v.kind = Value::Kind::Reference;
            // The result has the same form as a MemberReference, so later steps need not tell
            // inline objects from referenced ones.
            v.objectId = ReadObject(type);
            return v;
        }
    }

    // Fixed-size values are stored as raw bits, zero-extended, so a reader has to go by
    // primitiveType to recover sign or floating point. An Int32 of -1 is stored as
    // 0x00000000FFFFFFFF.
    Value ReadPrimitive(PrimitiveType type) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.primitiveType = type;
        switch (type) {
            case PrimitiveType::Int32:
                v.bits = in_.Bits<4>("an Int32");
                break;
            case PrimitiveType::Int64:
                v.bits = in_.Bits<8>("an Int64");
                break;
            case PrimitiveType::Char:
            case PrimitiveType::Decimal:
                v.bits = ReadTextPrimitive(type);
                break;
            case PrimitiveType::Boolean:
                // Any non-zero byte becomes 1, so stored booleans can be compared directly.
                v.bits = in_.U8("a boolean") != 0;
                break;
            default:
                switch (PrimitiveSize(type)) {
                    case 1: v.bits = in_.Bits<1>("a primitive value"); break;
                    case 2: v.bits = in_.Bits<2>("a primitive value"); break;
                    case 4: v.bits = in_.Bits<4>("a primitive value"); break;
                    default: v.bits = in_.Bits<8>("a primitive value"); break;
                }
                break;
        }
        return v;
    }

    // Char and Decimal are rare and written as text: kept out of line. Returns the character's
    // code point, or the index of the decimal's text.
    [[gnu::noinline]] uint64_t ReadTextPrimitive(PrimitiveType type) {
        if (type == PrimitiveType::Char) return ReadChar();
        // The text is kept as written, without a check that it is a number; the first decimal of
        // the graph gets index 0.
        graph_.decimals_.push_back(Text("a decimal"));
        return graph_.decimals_.size() - 1;
    }

    // One character as UTF-8, returned as its code point.
    uint32_t ReadChar() {
        const uint8_t b0 = in_.U8("a character");
        if (b0 < 0x80) return b0;
        // Counts the continuation bytes from the lead byte. 0x80 to 0xBF cannot start a character;
        // they give 0 and are refused below. Unlike a string, a malformed character is not
        // repaired but ends the parse.
        const size_t extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
        std::string text(1, static_cast<char>(b0));
        text.append(in_.Bytes(extra, "a character"));
        if (extra == 0 || !engine::Utf8::IsValid(text)) in_.Fail("malformed character");
        // The mask drops the length marker of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 233.
        uint32_t cp = b0 & (0x3F >> extra);
        for (size_t i = 1; i <= extra; ++i) cp = (cp << 6) | (static_cast<uint8_t>(text[i]) & 0x3F);
        return cp;
    }

    int32_t ReadArray(RecordType type) {
        ArrayObject array;
        array.record = type;
        const int32_t id = ReadObjectId("an array record");
        if (type == RecordType::BinaryArray) {
            const uint8_t shape = in_.U8("an array record");
            if (shape > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
                in_.Fail("unknown array shape " + std::to_string(shape));
            array.shape = static_cast<BinaryArrayType>(shape);
            array.rank = in_.I32("an array rank");
            if (array.rank < 1 || array.rank > 32) in_.Fail("array rank out of range");
            int64_t total = 1;
            for (int32_t i = 0; i < array.rank; ++i) {
                const int32_t n = in_.I32("array lengths");
                if (n < 0) in_.Fail("negative array length");
                // Both factors are at most 2^31 - 1, as total is checked after every step, so the
                // 64-bit product cannot overflow. Lengths 3 and 4 give 12, and a zero length makes
                // the total 0. The separate lengths are not kept, just their product and the rank.
                total *= n;
                if (total > std::numeric_limits<int32_t>::max()) in_.Fail("array too large");
            }
            array.length = static_cast<int32_t>(total);
            const bool offsets = array.shape == BinaryArrayType::SingleOffset ||
                                 array.shape == BinaryArrayType::JaggedOffset ||
                                 array.shape == BinaryArrayType::RectangularOffset;
            // The lower bounds are read to move past them and then dropped; entry indexes count
            // from 0 whatever the bounds say.
            if (offsets)
                for (int32_t i = 0; i < array.rank; ++i) in_.I32("array lower bounds");
            array.elementType.binaryType = ReadBinaryType();
            ReadAdditionalInfo(array.elementType);
        } else {
            array.length = in_.I32("an array length");
            if (array.length < 0) in_.Fail("negative array length");
            if (type == RecordType::ArraySinglePrimitive) {
                array.elementType.binaryType = BinaryType::Primitive;
                array.elementType.primitiveType = ReadPrimitiveType();
            } else {
                array.elementType.binaryType =
                    type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        ReadArrayElements(array);
        AddObject(id, std::move(array));
        return id;
    }

    void ReadArrayElements(ArrayObject& array) {
        const MemberType& type = array.elementType;
        if (type.binaryType == BinaryType::Primitive) {
            // Checked before reserving, so a few bytes cannot claim a huge array: 1000 doubles
            // need 8000 bytes left. The product is taken in 64 bits because length times 8 can
            // exceed 32.
            if (static_cast<uint64_t>(array.length) * PrimitiveSize(type.primitiveType) > in_.Remaining())
                in_.Fail("array longer than the stream");
            array.entries.reserve(array.length);
            // Every primitive element is stored, so here an entry's place in the vector equals its
            // index.
            for (int32_t i = 0; i < array.length; ++i) array.entries.push_back({i, ReadPrimitive(type.primitiveType)});
            return;
        }
        // Entries are stored only when not null, so a long run of nulls costs nothing. Each takes
        // five bytes or more when it is a reference, as in most arrays.
        array.entries.reserve(std::min<size_t>(static_cast<size_t>(array.length), in_.Remaining() / 5));
        // The length is not checked against the remaining bytes, since a single record can stand
        // for a long run of nulls. The loop moves i itself, by one or by a whole run.
        for (int32_t i = 0; i < array.length;) {
            int32_t nullRun = 0;
            const Value v = ReadValueRecord(type.binaryType, true, nullRun);
            if (nullRun > 0) {
                // Subtracting keeps i + nullRun from overflowing. With length 10 and i = 4, a run
                // of 6 ends the array exactly and 7 is refused.
                if (nullRun > array.length - i) in_.Fail("a run of nulls goes past the end of the array");
                i += nullRun;
                continue;
            }
            // Entries stay in ascending index order with gaps where nulls stood, so an element has
            // to be found by its stored index and not by its place in the vector.
            if (!v.IsNull()) array.entries.push_back({i, v});
            ++i;
        }
    }

    // May move the objects already in the list, so no pointer into objects_ should be held while
    // records are still being read. Repeated ids are accepted here and rejected by BuildIndex.
    template <class Body>
    void AddObject(int32_t id, Body body) {
        graph_.objects_.push_back(Object{id, std::move(body)});
    }

    // ---- whole-graph checks -------------------------------------------------------------------

    [[noreturn, gnu::cold, gnu::noinline]] static void Reject(const std::string& message) { throw FormatError(message); }

    void Validate() {
        // Has to come first, since Find works from the index. By now objects_ has stopped growing,
        // so the positions recorded are final.
        BuildIndex();
        for (int32_t lib : usedLibraries_)
            if (!graph_.LibraryName(lib)) Reject("library " + std::to_string(lib) + " is not defined");

        const Object* root = graph_.Find(graph_.rootId_);
        if (!root) Reject("the root object " + std::to_string(graph_.rootId_) + " is missing");

        // Objects may be referenced any number of times, the root too, as the format allows:
        // readers of the graph follow the shape they expect and never walk it blindly.
        ForEachReference([&](const Object& from, const MemberType& declared, Value& v) {
            const Object* target = graph_.Find(v.objectId);
            if (!target)
                Reject("object " + std::to_string(from.id) + " refers to missing object " + std::to_string(v.objectId));
            CheckKind(declared, *target);
            // Stores the target's position in objects_ so that readers can reach it without
            // another lookup. Unlike a pointer, a position needs no adjusting when the graph is
            // moved or copied.
            v.bits = static_cast<uint64_t>(target - graph_.objects_.data());
        });
    }

    void BuildIndex() {
        const auto& objects = graph_.objects_;
        // Leaves both indexes empty, so Find returns null and Validate then rejects the stream for
        // its missing root.
        if (objects.empty()) return;
        int64_t lo = objects[0].id, hi = objects[0].id;
        for (const Object& o : objects) {
            lo = std::min<int64_t>(lo, o.id);
            hi = std::max<int64_t>(hi, o.id);
        }
        auto duplicate = [](int32_t id) { Reject("object id " + std::to_string(id) + " is defined twice"); };
        // The dense table is used when it stays in proportion to the object count. For 100 objects
        // with ids 1 to 300 the distance 299 is below 416, giving 300 slots; two objects with ids
        // 1 and 1000 have 999 against 24 and go to the sorted list.
        if (hi - lo < 4 * static_cast<int64_t>(objects.size()) + 16) {
            graph_.lowestId_ = static_cast<int32_t>(lo);
            graph_.denseIndex_.assign(static_cast<size_t>(hi - lo + 1), Graph::kNoObject);
            for (uint32_t i = 0; i < objects.size(); ++i) {
                uint32_t& slot = graph_.denseIndex_[static_cast<size_t>(objects[i].id - lo)];
                if (slot != Graph::kNoObject) duplicate(objects[i].id);
                slot = i;
            }
            return;
        }
        auto& index = graph_.sparseIndex_;
        index.reserve(objects.size());
        for (uint32_t i = 0; i < objects.size(); ++i) index.emplace_back(objects[i].id, i);
        // Pairs compare by id first, so equal ids end up next to each other and comparing
        // neighbours finds every duplicate.
        std::sort(index.begin(), index.end());
        for (size_t i = 1; i < index.size(); ++i)
            if (index[i].first == index[i - 1].first) duplicate(index[i].first);
    }

    // Calls f(from, declared type, value) for every reference in the graph.
    template <class F>
    void ForEachReference(F&& f) {
        for (Object& object : graph_.objects_) ForEachReferenceOf(object, f);
    }

    // Nulls and primitives are skipped, and strings hold no references. The value is passed by
    // mutable reference because Validate writes the resolved position into it.
    template <class F>
    void ForEachReferenceOf(Object& object, F&& f) {
        if (auto* c = std::get_if<ClassObject>(&object.body)) {
            for (size_t i = 0; i < c->info->memberNames.size(); ++i) {
                Value& v = graph_.values_[c->firstValue + i];
                if (v.IsReference()) f(object, c->info->memberTypes[i], v);
            }
        } else if (auto* a = std::get_if<ArrayObject>(&object.body)) {
            for (ArrayEntry& e : a->entries)
                if (e.value.IsReference()) f(object, a->elementType, e.value);
        }
    }

    // Repeats for references by id the kind check that ReadValueRecord makes for inline objects.
    // It compares broad kinds alone: a StringArray declaration accepts any array, and class names
    // are not compared.
    static void CheckKind(const MemberType& declared, const Object& target) {
        bool ok = true;
        switch (declared.binaryType) {
            case BinaryType::String:
                ok = std::holds_alternative<StringObject>(target.body);
                break;
            case BinaryType::SystemClass:
            case BinaryType::Class:  // a class, or an array of one ("SlotData[]")
                ok = !std::holds_alternative<StringObject>(target.body);
                break;
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
            case BinaryType::PrimitiveArray:
                ok = std::holds_alternative<ArrayObject>(target.body);
                break;
            default:
                break;
        }
        if (!ok) Reject("object " + std::to_string(target.id) + " is not of the kind its reference declares");
    }

    Cursor in_;
    Graph graph_;
    // Maps the id of the object that introduced a layout to that layout, which the graph owns.
    std::unordered_map<int32_t, const ClassInfo*> metadata_;
    std::vector<int32_t> usedLibraries_;
    int32_t lastLibraryId_ = 0;
    int32_t lastMetadataId_ = 0;
    // Null until the first lookup. ReadObject tests it besides the id, because a first record
    // naming layout 0 would match the initial lastMetadataId_ and use a null layout. The pair
    // cannot go stale, as a layout id cannot be defined twice.
    const ClassInfo* lastMetadata_ = nullptr;
    int depth_ = 0;
};

ParseResult NrbfReader::Parse(std::span<const uint8_t> bytes) {
    ParseResult result;
    try {
        // The graph is assigned after Run returns, so a rejected stream leaves it unset and no
        // partial graph gets out. Exceptions other than FormatError, such as a failed allocation,
        // pass on to the caller.
        result.graph = Parser(bytes).Run();
    } catch (const FormatError& e) {
        result.error = e.what();
    }
    return result;
}

}  // namespace nrbf
