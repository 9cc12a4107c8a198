#include "platform/io/Nrbf.h"

#include <cstring>
#include <deque>
#include <iterator>
#include <set>
#include <tuple>

namespace qm {
namespace {

enum Record : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

using P = Nrbf::Primitive;
using BT = Nrbf::BinaryType;

// What a primitive's value is on the wire.
enum class Wire : uint8_t {
    None,       // not a primitive code
    Nothing,    // Null: no bytes
    Flag,       // Boolean: one byte, anything but 0 is true
    Integer,    // `bytes` little-endian, sign-extended when `isSigned`
    Real,       // Single (4 bytes) or Double (8)
    Text,       // a length-prefixed string: Decimal (as written), String
    Character,  // Char: one UTF-8 sequence
};

struct PrimitiveInfo {
    Wire wire = Wire::None;
    uint8_t bytes = 0;  // fixed width; 0 for the variable-length ones
    bool isSigned = false;
};

// By primitive code (Nrbf::Primitive); 0 and 4 name none. 64-bit unsigned values and ticks
// are kept as the 64-bit pattern, as they are written.
constexpr PrimitiveInfo kPrimitives[] = {
    {},                           // 0
    {Wire::Flag, 1, false},       // Boolean
    {Wire::Integer, 1, false},    // Byte
    {Wire::Character, 0, false},  // Char
    {},                           // 4
    {Wire::Text, 0, false},       // Decimal
    {Wire::Real, 8, false},       // Double
    {Wire::Integer, 2, true},     // Int16
    {Wire::Integer, 4, true},     // Int32
    {Wire::Integer, 8, true},     // Int64
    {Wire::Integer, 1, true},     // SByte
    {Wire::Real, 4, false},       // Single
    {Wire::Integer, 8, true},     // TimeSpan
    {Wire::Integer, 8, true},     // DateTime
    {Wire::Integer, 2, false},    // UInt16
    {Wire::Integer, 4, false},    // UInt32
    {Wire::Integer, 8, true},     // UInt64
    {Wire::Nothing, 0, false},    // Null
    {Wire::Text, 0, false},       // String
};

const PrimitiveInfo& Info(P p) {
    static constexpr PrimitiveInfo none;
    return std::size_t(p) < std::size(kPrimitives) ? kPrimitives[std::size_t(p)] : none;
}

bool ValidPrimitive(uint8_t b) {
    return Info(P(b)).wire != Wire::None;
}

// What a record is, by its type code.
enum class RecordKind : uint8_t {
    Unknown,
    Header,
    End,
    Library,
    Class,
    String,
    Array,
    Null,
    NullRun,
    Reference,
    Boxed,
};

struct RecordInfo {
    RecordKind kind = RecordKind::Unknown;
    // Class records: the metadata of an earlier object by its id; member types written; a
    // library id written.
    bool byId = false, typed = false, library = false;
    // Arrays: BinaryArray writes its shape, rank and element type; the single-dimensional
    // ones have `element` (and a primitive code after the length when it is Primitive).
    bool described = false;
    BT element = BT::Object;
    // Null runs: the width of the count.
    uint8_t countBytes = 0;
};

// By record type code (Record).
constexpr RecordInfo kRecords[] = {
    {.kind = RecordKind::Header},                                 // SerializedStreamHeader
    {.kind = RecordKind::Class, .byId = true},                    // ClassWithId
    {.kind = RecordKind::Class},                                  // SystemClassWithMembers
    {.kind = RecordKind::Class, .library = true},                 // ClassWithMembers
    {.kind = RecordKind::Class, .typed = true},                   // SystemClassWithMembersAndTypes
    {.kind = RecordKind::Class, .typed = true, .library = true},  // ClassWithMembersAndTypes
    {.kind = RecordKind::String},                                 // BinaryObjectString
    {.kind = RecordKind::Array, .described = true},               // BinaryArray
    {.kind = RecordKind::Boxed},                                  // MemberPrimitiveTyped
    {.kind = RecordKind::Reference},                              // MemberReference
    {.kind = RecordKind::Null},                                   // ObjectNull
    {.kind = RecordKind::End},                                    // MessageEnd
    {.kind = RecordKind::Library},                                // BinaryLibrary
    {.kind = RecordKind::NullRun, .countBytes = 1},               // ObjectNullMultiple256
    {.kind = RecordKind::NullRun, .countBytes = 4},               // ObjectNullMultiple
    {.kind = RecordKind::Array, .element = BT::Primitive},        // ArraySinglePrimitive
    {.kind = RecordKind::Array, .element = BT::Object},           // ArraySingleObject
    {.kind = RecordKind::Array, .element = BT::String},           // ArraySingleString
};
static_assert(std::size(kRecords) == ArraySingleString + 1);

const RecordInfo& RecordOf(uint8_t type) {
    static constexpr RecordInfo unknown;
    return type < std::size(kRecords) ? kRecords[type] : unknown;
}

struct ClassMeta {
    std::string className;
    int32_t libraryId = 0;
    std::vector<std::string> memberNames;
    std::vector<Nrbf::MemberType> memberTypes;
    bool typed = true;

    // What each object of this class takes: its copy of the metadata and its member slots.
    // A class record a few bytes long can point at metadata with long names, so this, not
    // the record's own size, is what an object costs.
    std::size_t ObjectBytes() const {
        std::size_t n = sizeof(Nrbf::Object) + className.size();
        for (const std::string& m : memberNames) n += sizeof(std::string) + m.size() + sizeof(Nrbf::Value);
        for (const Nrbf::MemberType& t : memberTypes) n += sizeof(Nrbf::MemberType) + t.className.size();
        return n;
    }
};

class Reader {
public:
    Reader(const uint8_t* data, std::size_t size, std::string& error)
        : _p(data), _end(data + size), _begin(data), _error(error) {}

    bool ReadDocument(Nrbf::Document& doc) {
        _doc = &doc;
        uint8_t type = 0;
        if (!U8(type)) return false;
        if (type != SerializedStreamHeader) return Fail("not a serialization stream (no header record)");
        int32_t major = 0, minor = 0;
        if (!I32(doc.rootId) || !I32(doc.headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unsupported format version");
        for (;;) {
            if (!U8(type)) return false;
            const RecordKind kind = RecordOf(type).kind;
            if (kind == RecordKind::End) break;
            if (kind == RecordKind::Library) {
                if (!Library()) return false;
                continue;
            }
            int32_t id = 0;
            if (!ObjectRecord(type, 0, id)) return false;
        }
        return Check();
    }

private:
    bool Fail(const std::string& what) {
        if (_error.empty()) _error = what + " (at byte " + std::to_string(_p - _begin) + ")";
        return false;
    }
    std::size_t Left() const { return std::size_t(_end - _p); }
    bool Need(std::size_t n) { return n <= Left() || Fail("truncated"); }

    // Charges what is about to be held in memory against the file's one budget.
    bool Spend(std::size_t bytes, const std::string& what = "the objects") {
        if (bytes > Nrbf::kMaxGraphBytes - _spent)
            return Fail(what + " would take more than the " + std::to_string(Nrbf::kMaxGraphBytes >> 20) +
                        " MB a file may use");
        _spent += bytes;
        return true;
    }

    bool U8(uint8_t& v) {
        if (!Need(1)) return false;
        v = *_p++;
        return true;
    }
    template <typename T>
    bool Raw(T& v) {
        if (!Need(sizeof(T))) return false;
        std::memcpy(&v, _p, sizeof(T));  // the format is little-endian, as are our targets
        _p += sizeof(T);
        return true;
    }
    bool I32(int32_t& v) { return Raw(v); }

    bool Count(int32_t& n, std::size_t cap, const char* what) {
        if (!I32(n)) return false;
        if (n < 0 || std::size_t(n) > cap) return Fail(std::string("bad ") + what + " " + std::to_string(n));
        return true;
    }

    bool Lps(std::string& s) {
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = 0;
            if (!U8(b)) return false;
            if (shift == 28 && (b & 0xF8)) return Fail("bad string length");
            len |= uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (!Need(len) || !Spend(len)) return false;
        s.assign(reinterpret_cast<const char*>(_p), len);
        _p += len;
        return true;
    }

    bool PrimitiveValue(P p, Nrbf::Value& v) {
        v.kind = Nrbf::Value::Kind::Primitive;
        v.primitive = p;
        const PrimitiveInfo& info = Info(p);
        switch (info.wire) {
            case Wire::Flag:
            case Wire::Integer: {
                uint64_t bits = 0;
                if (!Need(info.bytes)) return false;
                std::memcpy(&bits, _p, info.bytes);  // little-endian, as are our targets
                _p += info.bytes;
                const int unused = 64 - 8 * info.bytes;
                if (info.wire == Wire::Flag)
                    v.integer = bits != 0;
                else if (info.isSigned && unused > 0)
                    v.integer = int64_t(bits << unused) >> unused;
                else
                    v.integer = int64_t(bits);
                return true;
            }
            case Wire::Real:
                return info.bytes == 4 ? Real<float>(v) : Real<double>(v);
            case Wire::Text:
                return Lps(v.text);
            case Wire::Character:
                return Utf8Char(v);
            case Wire::Nothing:
                v.kind = Nrbf::Value::Kind::Null;
                return true;
            case Wire::None:
                break;
        }
        return Fail("bad primitive type");
    }

    template <typename T>
    bool Real(Nrbf::Value& v) {
        T x;
        if (!Raw(x)) return false;
        v.real = x;
        return true;
    }

    bool Utf8Char(Nrbf::Value& v) {
        uint8_t b = 0;
        if (!U8(b)) return false;
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0) return Fail("bad character");
        int64_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 0; k < extra; ++k) {
            if (!U8(b)) return false;
            if ((b & 0xC0) != 0x80) return Fail("bad character");
            cp = cp << 6 | (b & 0x3F);
        }
        v.integer = cp;
        return true;
    }

    bool PrimitiveCode(P& p) {
        uint8_t b = 0;
        if (!U8(b)) return false;
        if (!ValidPrimitive(b)) return Fail("bad primitive type " + std::to_string(b));
        p = P(b);
        return true;
    }

    bool Library() {
        int32_t id = 0;
        std::string name;
        if (!I32(id) || !Lps(name)) return false;
        if (!_doc->libraries.emplace(id, std::move(name)).second) return Fail("library id used twice");
        return true;
    }

    bool NewId(int32_t id) {
        if (id == 0) return Fail("object id 0");
        if (!_ids.insert(id).second) return Fail("object id " + std::to_string(id) + " used twice");
        if (_ids.size() > Nrbf::kMaxObjects) return Fail("too many objects");
        return true;
    }

    bool ClassInfo(int32_t& id, ClassMeta& meta) {
        int32_t count = 0;
        if (!I32(id) || !Lps(meta.className)) return false;
        if (!Count(count, std::min(Nrbf::kMaxMembers, Left()), "member count")) return false;
        meta.memberNames.resize(std::size_t(count));
        for (std::string& n : meta.memberNames)
            if (!Lps(n)) return false;
        return true;
    }

    bool TypeInfo(BT type, Nrbf::MemberType& t) {
        t.type = type;
        switch (type) {
            case BT::Primitive:
            case BT::PrimitiveArray:
                // Strings and nulls have types of their own; as primitives they take no bytes.
                if (!PrimitiveCode(t.primitive)) return false;
                if (t.primitive == P::Null || t.primitive == P::String) return Fail("bad primitive type");
                return true;
            case BT::SystemClass:
                return Lps(t.className);
            case BT::Class:
                return Lps(t.className) && I32(t.libraryId);
            case BT::String:
            case BT::Object:
            case BT::ObjectArray:
            case BT::StringArray:
                return true;
        }
        return Fail("bad member type");
    }

    bool BinaryTypeCode(BT& t) {
        uint8_t b = 0;
        if (!U8(b)) return false;
        if (b > 7) return Fail("bad member type " + std::to_string(b));
        t = BT(b);
        return true;
    }

    bool MemberTypes(ClassMeta& meta) {
        std::vector<BT> kinds(meta.memberNames.size());
        for (BT& k : kinds)
            if (!BinaryTypeCode(k)) return false;
        meta.memberTypes.resize(kinds.size());
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (!TypeInfo(kinds[i], meta.memberTypes[i])) return false;
        return true;
    }

    // One value in a slot that holds a record: a reference, a null, a boxed primitive, or
    // an object written in place. nullRun receives the length of a run of nulls.
    bool SlotValue(Nrbf::Value& v, int depth, int32_t& nullRun) {
        nullRun = 1;
        uint8_t type = 0;
        for (;;) {
            if (!U8(type)) return false;
            if (RecordOf(type).kind != RecordKind::Library) break;
            if (!Library()) return false;
        }
        const RecordInfo& record = RecordOf(type);
        switch (record.kind) {
            case RecordKind::Null:
                v = Nrbf::Value::Null();
                return true;
            case RecordKind::NullRun: {
                if (record.countBytes == 1) {
                    uint8_t n = 0;
                    if (!U8(n)) return false;
                    nullRun = n;
                } else if (!I32(nullRun)) {
                    return false;
                }
                if (nullRun <= 0) return Fail("bad null count " + std::to_string(nullRun));
                v = Nrbf::Value::Null();
                return true;
            }
            case RecordKind::Reference: {
                int32_t ref = 0;
                if (!I32(ref)) return false;
                v = Nrbf::Value::Ref(ref);
                _refs.push_back(ref);
                return true;
            }
            case RecordKind::Boxed: {
                P p = P::Null;
                if (!PrimitiveCode(p)) return false;
                if (p == P::Null || p == P::String) return Fail("bad boxed primitive");
                v = {};
                return PrimitiveValue(p, v);
            }
            default: {
                int32_t id = 0;
                if (!ObjectRecord(type, depth + 1, id)) return false;
                v = Nrbf::Value::Ref(id);
                return true;
            }
        }
    }

    bool ObjectRecord(uint8_t type, int depth, int32_t& id) {
        if (depth > Nrbf::kMaxDepth) return Fail("objects nested too deeply");
        const RecordInfo& record = RecordOf(type);
        switch (record.kind) {
            case RecordKind::Class:
                return ClassRecord(record, depth, id);
            case RecordKind::String:
                return StringRecord(id);
            case RecordKind::Array:
                return ArrayRecord(record, depth, id);
            default:
                return Fail("unexpected record type " + std::to_string(type));
        }
    }

    bool StringRecord(int32_t& id) {
        Nrbf::Object o;
        o.kind = Nrbf::Object::Kind::String;
        if (!I32(o.id) || !NewId(o.id) || !Spend(sizeof(Nrbf::Object)) || !Lps(o.text)) return false;
        id = o.id;
        _doc->objects.push_back(std::move(o));
        return true;
    }

    bool ClassRecord(const RecordInfo& record, int depth, int32_t& id) {
        Nrbf::Object o;
        o.kind = Nrbf::Object::Kind::Class;
        const ClassMeta* meta = nullptr;
        ClassMeta fresh;
        if (record.byId) {
            int32_t metaId = 0;
            if (!I32(o.id) || !I32(metaId)) return false;
            auto it = _metas.find(metaId);
            if (it == _metas.end()) return Fail("class metadata " + std::to_string(metaId) + " not found");
            meta = &it->second;
        } else {
            if (!ClassInfo(o.id, fresh)) return false;
            fresh.typed = record.typed;
            if (fresh.typed && !MemberTypes(fresh)) return false;
            if (!fresh.typed) fresh.memberTypes.assign(fresh.memberNames.size(), Nrbf::MemberType{});
            if (record.library) {
                if (!I32(fresh.libraryId)) return false;
                if (!_doc->libraries.count(fresh.libraryId))
                    return Fail("library " + std::to_string(fresh.libraryId) + " not found");
            }
        }
        if (!NewId(o.id)) return false;
        if (!meta) meta = &_metas.emplace(o.id, std::move(fresh)).first->second;
        if (!Spend(meta->ObjectBytes())) return false;
        o.className = meta->className;
        o.libraryId = meta->libraryId;
        o.memberNames = meta->memberNames;
        o.memberTypes = meta->memberTypes;
        o.values.resize(o.memberNames.size());
        for (std::size_t i = 0; i < o.values.size(); ++i) {
            const Nrbf::MemberType& t = o.memberTypes[i];
            if (t.type == BT::Primitive) {
                if (t.primitive == P::Null || t.primitive == P::String) return Fail("bad primitive member");
                if (!PrimitiveValue(t.primitive, o.values[i])) return false;
                continue;
            }
            int32_t run = 1;
            if (!SlotValue(o.values[i], depth, run)) return false;
            if (run != 1) return Fail("null run in a class member");
        }
        id = o.id;
        _doc->objects.push_back(std::move(o));
        return true;
    }

    bool ArrayRecord(const RecordInfo& record, int depth, int32_t& id) {
        Nrbf::Object o;
        o.kind = Nrbf::Object::Kind::Array;
        int32_t length = 0;
        if (!I32(o.id)) return false;
        if (record.described) {
            uint8_t shape = 0;
            int32_t rank = 0;
            if (!U8(shape) || !I32(rank)) return false;
            // Only one-dimensional arrays are written by anything we read.
            if (shape > 5 || rank != 1) return Fail("unsupported array shape");
            if (!Count(length, Nrbf::kMaxArrayLength, "array length")) return false;
            if (shape >= 3) {
                int32_t lower = 0;
                if (!I32(lower)) return false;
            }
            BT et = BT::Object;
            if (!BinaryTypeCode(et) || !TypeInfo(et, o.elementType)) return false;
        } else {
            if (!Count(length, Nrbf::kMaxArrayLength, "array length")) return false;
            o.elementType.type = record.element;
            if (record.element == BT::Primitive) {
                if (!PrimitiveCode(o.elementType.primitive)) return false;
                if (o.elementType.primitive == P::Null || o.elementType.primitive == P::String)
                    return Fail("bad array element type");
            }
        }
        if (!NewId(o.id)) return false;
        const std::size_t n = std::size_t(length);
        // Runs of nulls take a few bytes for any number of elements: the claim is charged.
        if (!Spend(sizeof(Nrbf::Object) + n * sizeof(Nrbf::Value),
                   "an array of " + std::to_string(n) + " elements"))
            return false;
        if (o.elementType.type == BT::Primitive) {
            // Every element takes at least one byte, most a fixed number.
            std::size_t each = std::max<std::size_t>(1, Info(o.elementType.primitive).bytes);
            if (n > Left() / each) return Fail("array longer than the file");
            o.values.resize(n);
            for (Nrbf::Value& v : o.values)
                if (!PrimitiveValue(o.elementType.primitive, v)) return false;
        } else {
            o.values.reserve(std::min(n, Left()));
            while (o.values.size() < n) {
                Nrbf::Value v;
                int32_t run = 1;
                if (!SlotValue(v, depth, run)) return false;
                if (std::size_t(run) > n - o.values.size()) return Fail("null run past the array's end");
                o.values.insert(o.values.end(), std::size_t(run), v);
            }
        }
        id = o.id;
        _doc->objects.push_back(std::move(o));
        return true;
    }

    bool Check() {
        for (int32_t ref : _refs)
            if (!_ids.count(ref)) return Fail("reference to missing object " + std::to_string(ref));
        if (!_ids.count(_doc->rootId)) return Fail("root object missing");
        return true;
    }

    const uint8_t* _p;
    const uint8_t* _end;
    const uint8_t* _begin;
    std::string& _error;
    Nrbf::Document* _doc = nullptr;
    std::set<int32_t> _ids;
    std::map<int32_t, ClassMeta> _metas;
    std::vector<int32_t> _refs;
    std::size_t _spent = 0;  // against Nrbf::kMaxGraphBytes
};

class Writer {
public:
    explicit Writer(const Nrbf::Document& doc) : _doc(doc) {}

    std::vector<uint8_t> Run() {
        U8(SerializedStreamHeader);
        I32(_doc.rootId);
        I32(_doc.headerId);
        I32(1);
        I32(0);
        Enqueue(_doc.rootId);
        while (!_queue.empty()) {
            int32_t id = _queue.front();
            _queue.pop_front();
            if (const Nrbf::Object* o = _doc.Find(id)) Object(*o);
        }
        U8(MessageEnd);
        return std::move(_out);
    }

private:
    void U8(uint8_t b) { _out.push_back(b); }
    template <typename T>
    void Raw(T v) {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        _out.insert(_out.end(), b, b + sizeof(T));
    }
    void I32(int32_t v) { Raw(v); }
    void Lps(const std::string& s) {
        uint32_t n = uint32_t(s.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? b | 0x80 : b);
        } while (n);
        _out.insert(_out.end(), s.begin(), s.end());
    }

    void Enqueue(int32_t id) {
        if (_seen.insert(id).second) _queue.push_back(id);
    }

    void Library(int32_t id) {
        if (id == 0 || !_libsWritten.insert(id).second) return;
        auto it = _doc.libraries.find(id);
        U8(BinaryLibrary);
        I32(id);
        Lps(it == _doc.libraries.end() ? std::string() : it->second);
    }

    void Primitive(Nrbf::Primitive p, const Nrbf::Value& v) {
        const PrimitiveInfo& info = Info(p);
        switch (info.wire) {
            case Wire::Flag:
            case Wire::Integer:
                for (int k = 0; k < info.bytes; ++k) U8(uint8_t(uint64_t(v.integer) >> (8 * k)));
                break;
            case Wire::Real:
                if (info.bytes == 4)
                    Raw(float(v.real));
                else
                    Raw(double(v.real));
                break;
            case Wire::Text:
                Lps(v.text);
                break;
            case Wire::Character:
                Char(v.integer);
                break;
            case Wire::Nothing:
            case Wire::None:
                break;
        }
    }

    void Char(int64_t cp) {
        if (cp < 0x80) {
            U8(uint8_t(cp));
        } else if (cp < 0x800) {
            U8(uint8_t(0xC0 | cp >> 6));
            U8(uint8_t(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            U8(uint8_t(0xE0 | cp >> 12));
            U8(uint8_t(0x80 | (cp >> 6 & 0x3F)));
            U8(uint8_t(0x80 | (cp & 0x3F)));
        } else {
            U8(uint8_t(0xF0 | (cp >> 18 & 0x07)));
            U8(uint8_t(0x80 | (cp >> 12 & 0x3F)));
            U8(uint8_t(0x80 | (cp >> 6 & 0x3F)));
            U8(uint8_t(0x80 | (cp & 0x3F)));
        }
    }

    void TypeInfo(const Nrbf::MemberType& t) {
        switch (t.type) {
            case BT::Primitive:
            case BT::PrimitiveArray:
                U8(uint8_t(t.primitive));
                break;
            case BT::SystemClass:
                Lps(t.className);
                break;
            case BT::Class:
                Lps(t.className);
                I32(t.libraryId);
                break;
            default:
                break;
        }
    }

    // A value in a record slot; strings and value-type objects go inline at first use.
    void Slot(const Nrbf::Value& v) {
        if (v.kind == Nrbf::Value::Kind::Null) {
            U8(ObjectNull);
        } else if (v.kind == Nrbf::Value::Kind::Primitive) {
            U8(MemberPrimitiveTyped);
            U8(uint8_t(v.primitive));
            Primitive(v.primitive, v);
        } else {
            const Nrbf::Object* o = _doc.Find(v.ref);
            if (!o) {
                U8(ObjectNull);
            } else if (_seen.count(v.ref)) {
                U8(MemberReference);
                I32(v.ref);
            } else if (o->kind == Nrbf::Object::Kind::String || o->id < 0) {
                _seen.insert(v.ref);
                Object(*o);
            } else {
                Enqueue(v.ref);
                U8(MemberReference);
                I32(v.ref);
            }
        }
    }

    void Slots(const std::vector<Nrbf::Value>& values) {
        for (std::size_t i = 0; i < values.size();) {
            if (values[i].kind != Nrbf::Value::Kind::Null) {
                Slot(values[i++]);
                continue;
            }
            std::size_t run = 1;
            while (i + run < values.size() && values[i + run].kind == Nrbf::Value::Kind::Null) ++run;
            if (run == 1) {
                U8(ObjectNull);
            } else if (run < 256) {
                U8(ObjectNullMultiple256);
                U8(uint8_t(run));
            } else {
                U8(ObjectNullMultiple);
                I32(int32_t(run));
            }
            i += run;
        }
    }

    void Object(const Nrbf::Object& o) {
        switch (o.kind) {
            case Nrbf::Object::Kind::String:
                U8(BinaryObjectString);
                I32(o.id);
                Lps(o.text);
                return;
            case Nrbf::Object::Kind::Class:
                Class(o);
                return;
            case Nrbf::Object::Kind::Array:
                Array(o);
                return;
        }
    }

    void Class(const Nrbf::Object& o) {
        // Types are part of the key: a graph read from a file may give one name two shapes.
        std::vector<std::tuple<BT, P, std::string, int32_t>> types;
        for (std::size_t i = 0; i < o.memberNames.size(); ++i) {
            const Nrbf::MemberType& t = TypeAt(o, i);
            types.emplace_back(t.type, t.primitive, t.className, t.libraryId);
        }
        auto key = std::make_tuple(o.className, o.libraryId, o.memberNames, std::move(types));
        auto known = _classes.find(key);
        if (known != _classes.end()) {
            U8(ClassWithId);
            I32(o.id);
            I32(known->second);
        } else {
            Library(o.libraryId);
            for (const Nrbf::MemberType& t : o.memberTypes)
                if (t.type == BT::Class) Library(t.libraryId);
            _classes.emplace(key, o.id);
            U8(o.libraryId == 0 ? SystemClassWithMembersAndTypes : ClassWithMembersAndTypes);
            I32(o.id);
            Lps(o.className);
            I32(int32_t(o.memberNames.size()));
            for (const std::string& n : o.memberNames) Lps(n);
            for (std::size_t i = 0; i < o.memberNames.size(); ++i) U8(uint8_t(TypeAt(o, i).type));
            for (std::size_t i = 0; i < o.memberNames.size(); ++i) TypeInfo(TypeAt(o, i));
            if (o.libraryId != 0) I32(o.libraryId);
        }
        for (std::size_t i = 0; i < o.memberNames.size(); ++i) {
            const Nrbf::Value v = i < o.values.size() ? o.values[i] : Nrbf::Value::Null();
            const Nrbf::MemberType& t = TypeAt(o, i);
            if (t.type == BT::Primitive)
                Primitive(t.primitive, v);
            else
                Slot(v);
        }
    }

    static const Nrbf::MemberType& TypeAt(const Nrbf::Object& o, std::size_t i) {
        static const Nrbf::MemberType object;
        return i < o.memberTypes.size() ? o.memberTypes[i] : object;
    }

    void Array(const Nrbf::Object& o) {
        const Nrbf::MemberType& et = o.elementType;
        const int32_t n = int32_t(o.values.size());
        if (et.type == BT::Primitive) {
            U8(ArraySinglePrimitive);
            I32(o.id);
            I32(n);
            U8(uint8_t(et.primitive));
            for (const Nrbf::Value& v : o.values) Primitive(et.primitive, v);
            return;
        }
        if (et.type == BT::Object || et.type == BT::String) {
            U8(et.type == BT::Object ? ArraySingleObject : ArraySingleString);
            I32(o.id);
            I32(n);
        } else {
            if (et.type == BT::Class) Library(et.libraryId);
            U8(BinaryArray);
            I32(o.id);
            U8(0);  // single-dimensional
            I32(1);
            I32(n);
            U8(uint8_t(et.type));
            TypeInfo(et);
        }
        Slots(o.values);
    }

    const Nrbf::Document& _doc;
    std::vector<uint8_t> _out;
    std::set<int32_t> _seen;
    std::deque<int32_t> _queue;
    std::set<int32_t> _libsWritten;
    std::map<std::tuple<std::string, int32_t, std::vector<std::string>,
                        std::vector<std::tuple<BT, P, std::string, int32_t>>>,
             int32_t>
        _classes;
};

}  // namespace

Nrbf::Value Nrbf::Value::Int32(int32_t v) {
    Value r;
    r.kind = Kind::Primitive;
    r.primitive = Primitive::Int32;
    r.integer = v;
    return r;
}

Nrbf::Value Nrbf::Value::Ref(int32_t id) {
    Value r;
    r.kind = Kind::Reference;
    r.ref = id;
    return r;
}

const Nrbf::Value* Nrbf::Object::Member(const std::string& name) const {
    for (std::size_t i = 0; i < memberNames.size() && i < values.size(); ++i)
        if (memberNames[i] == name) return &values[i];
    return nullptr;
}

void Nrbf::Document::Reindex() const {
    byId_.clear();
    byId_.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) byId_.emplace(objects[i].id, i);
    indexed_ = objects.size();
}

const Nrbf::Object* Nrbf::Document::Find(int32_t id) const {
    auto lookUp = [&]() -> const Object* {
        auto it = byId_.find(id);
        if (it == byId_.end() || it->second >= objects.size() || objects[it->second].id != id) return nullptr;
        return &objects[it->second];
    };
    if (indexed_ != objects.size()) Reindex();
    if (const Object* o = lookUp()) return o;
    // A miss may only mean the table is behind an edit made in place.
    Reindex();
    return lookUp();
}

const Nrbf::Object* Nrbf::Document::Deref(const Value& v) const {
    return v.kind == Value::Kind::Reference ? Find(v.ref) : nullptr;
}

std::optional<Nrbf::Document> Nrbf::Read(const uint8_t* data, std::size_t size, std::string& error) {
    error.clear();
    Document doc;
    Reader r(data, size, error);
    if (!r.ReadDocument(doc)) return std::nullopt;
    return doc;
}

std::vector<uint8_t> Nrbf::Write(const Document& doc) {
    return Writer(doc).Run();
}

}  // namespace qm
