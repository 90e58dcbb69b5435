/*
 * Moves reflected values between memory, JSON trees, JSON text and other values of the same type
 * by switching on `TypeInfo::Kind` and recursing into fields, elements and entries. Reading goes
 * from `Read` to `TryRead` and back for nested values: `TryRead` says whether a value fits, `Read`
 * decides whether a misfit is reported, and `_place` carries the path that reports quote.
 * `WriteJson` and `WriteJsonText` must agree on their output. A shared handle may point at a base
 * part, so writing, copying and visiting first find the whole record behind it.
 */
#include "engine/object/Serialization.h"

#include "engine/assets/Asset.h"
#include "engine/object/Log.h"
#include "engine/platform/Strings.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine
{
namespace serialization_detail
{
using Kind = TypeInfo::Kind;
constexpr std::string_view ClassKey = "$class";
constexpr size_t MaxQuotedLength = 60;

template <class T>
T& As(void* value)
{
    return *static_cast<T*>(value);
}

template <class T>
const T& As(const void* value)
{
    return *static_cast<const T*>(value);
}

// Integers of every width are moved through their low bytes, which assumes a little-endian machine.
int64_t LoadInteger(const TypeInfo& type, const void* value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, value, type.Bytes);
    // Moves the value's sign bit up to bit 63 so that the arithmetic shift back spreads it. A
    // signed byte holding 0xFF has 56 unused bits and comes out as -1; the same byte unsigned
    // stays 255.
    const int unused = 64 - 8 * type.Bytes;
    return type.IsSigned ? static_cast<int64_t>(bits << unused) >> unused : static_cast<int64_t>(bits);
}

bool StoreInteger(const TypeInfo& type, void* value, int64_t number)
{
    // Reads the number back through the low bytes that would be stored, and refuses it if that
    // changes it. For an unsigned byte, 300 is 0x12C, whose low byte is 44, so it is refused and
    // `value` stays untouched.
    if (LoadInteger(type, &number) != number)
        return false;
    std::memcpy(value, &number, type.Bytes);
    return true;
}

bool ReadInteger(const Json& json, const TypeInfo& type, void* value)
{
    if (json.IsString() && type.Is == Kind::Enum)
    {
        const EnumInfo* names = FindEnum(*type.Class);
        const std::optional<int64_t> number = names ? names->Find(json.AsString()) : std::nullopt;
        return number && StoreInteger(type, value, *number);
    }
    const bool isWhole = json.IsNumber() && json.AsReal() == std::trunc(json.AsReal());
    return isWhole && StoreInteger(type, value, json.AsInteger());
}

// JSON keys are text, so a key such as "12" becomes the number 12 for `ReadInteger` to take. The
// whole key must parse: "12a" stays text, as does an enumerator's name, which `ReadInteger` then
// looks up. For a string-keyed map "12" stays text too.
Json KeyAsJson(const std::string& key, const TypeInfo& type)
{
    int64_t number = 0;
    const char* end = key.data() + key.size();
    const auto parsed = std::from_chars(key.data(), end, number);
    const bool isNumber = type.Is != Kind::String && parsed.ec == std::errc() && parsed.ptr == end;
    return isNumber ? Json(number) : Json(key);
}

// Content is written in Lua, where an empty object and an empty list look the same.
bool IsEmptyContainer(const Json& json)
{
    return (json.IsArray() || json.IsObject()) && json.Size() == 0;
}

bool IsAllFloats(const ClassInfo& info)
{
    for (const FieldInfo& field : info.Fields)
        if (field.Type->Is != Kind::Float)
            return false;
    return true;
}

Asset* AsAsset(const ClassInfo& info, void* record)
{
    return static_cast<Asset*>(info.Upcast(record, typeid(Asset)));
}

// The run-time class behind a handle and the address where that whole object starts, which
// `field.In` needs. It owns nothing, so the handle must outlive it.
struct WholeRecord
{
    const ClassInfo& Info;
    void* Record;
};

// `shared` must not be empty: callers test it first. Its pointer can lie inside a larger object of
// a derived class.
WholeRecord WholeRecordOf(const TypeInfo& type, const SharedBase& shared)
{
    const auto [runTimeType, record] = type.WholeRecord(shared.Erased().get());
    return {RequireClass(*runTimeType), record};
}

Json WriteShared(const TypeInfo& type, const SharedBase& shared)
{
    if (!shared)
        return {};
    const WholeRecord whole = WholeRecordOf(type, shared);
    Json json = WriteFields(whole.Info, whole.Record);
    // The class is named only where it differs from the declared one, since `ReadShared` assumes
    // the declared class when the key is absent.
    if (*whole.Info.Type != *type.Class)
        json.Set(ClassKey, whole.Info.Name);
    return json;
}

// An asset or an empty handle is simply assigned. Any other record is duplicated; two handles to
// one record become two separate copies, as nothing here remembers what was already copied.
void CopyShared(const TypeInfo& type, const SharedBase& from, SharedBase& to, const RefMapper& mapRef)
{
    if (from)
    {
        const WholeRecord whole = WholeRecordOf(type, from);
        if (!AsAsset(whole.Info, whole.Record))
        {
            CopySharedRecord(type, from, to, mapRef);
            return;
        }
    }
    to = from;
}

void VisitValue(const TypeInfo& type, void* value, const RecordVisitor& visit)
{
    if (type.Is == Kind::Record)
    {
        VisitRecords(RequireClass(*type.Class), value, visit);
    }
    else if (type.Is == Kind::List || type.Is == Kind::Optional)
    {
        for (size_t i = 0; i < type.Size(value); ++i)
            VisitValue(*type.Element, type.At(value, i), visit);
    }
    else if (type.Is == Kind::Map)
    {
        type.ForEachEntry(
            value, [&](const void*, const void* item) { VisitValue(*type.Element, const_cast<void*>(item), visit); });
    }
    else if (type.Is == Kind::Shared && As<SharedBase>(value))
    {
        const WholeRecord whole = WholeRecordOf(type, As<SharedBase>(value));
        // An asset without a path is treated as part of the record that holds it and is entered
        // like any other.
        const Asset* asset = AsAsset(whole.Info, whole.Record);
        if (!asset || asset->AssetPath().empty())
            VisitRecords(whole.Info, whole.Record, visit);
    }
}
} // namespace serialization_detail

// Remembers the length before anything is appended, so that the destructor can cut the path back.
// Nested places must end in reverse order, as scopes do. Field `Items`, index 2 and field `Name`
// build `Items[2].Name`.
JsonReader::Place::Place(JsonReader& reader, std::string_view name)
    : _reader(reader), _previousLength(reader._place.size())
{
    if (reader.OnProblem)
        reader._place.append(reader._place.empty() ? "" : ".").append(name);
}

JsonReader::Place::Place(JsonReader& reader, size_t index) : _reader(reader), _previousLength(reader._place.size())
{
    if (reader.OnProblem)
        reader._place.append("[").append(std::to_string(index)).append("]");
}

void JsonReader::Report(JsonProblemKind kind, const std::string& problem) const
{
    if (OnProblem)
        OnProblem({kind, _place.empty() ? problem : _place + ": " + problem});
}

void JsonReader::Read(const Json& json, const TypeInfo& type, void* value)
{
    // A null stands for an absent record, list or handle, but a flag, number or text cannot be absent. Optionals and
    // shared records take their null in TryRead.
    using Kind = TypeInfo::Kind;
    const bool isScalar = type.Is == Kind::Bool || type.Is == Kind::Integer || type.Is == Kind::Enum ||
                          type.Is == Kind::Float || type.Is == Kind::Double || type.Is == Kind::String;
    const bool mayBeNull = IsNullOnlyForAbsent ? type.Is == Kind::Ref : !isScalar;
    // `TryRead` goes first because a null can be a value in its own right, as for `Json`. A null
    // excused here leaves `value` as it was, so a list keeps what it held. Leaving without a
    // listener spares the `Dump` below.
    if (TryRead(json, type, value) || (json.IsNull() && mayBeNull) || !OnProblem)
        return;
    const std::string text = json.Dump().substr(0, serialization_detail::MaxQuotedLength);
    Report(JsonProblemKind::WrongKind,
           Format("{} does not fit {}", text, type.Class ? TypeName(*type.Class) : "the field's type"));
}

// False means that this value itself does not fit, which `Read` reports. Fields, elements and
// entries go through `Read` and report for themselves, so a record with a bad field still returns
// true.
bool JsonReader::TryRead(const Json& json, const TypeInfo& type, void* value)
{
    using namespace serialization_detail;
    switch (type.Is)
    {
    case Kind::Bool:
        if (json.IsBool())
            As<bool>(value) = json.AsBool();
        return json.IsBool();
    case Kind::Integer:
    case Kind::Enum: return ReadInteger(json, type, value);
    case Kind::Float:
        if (json.IsNumber())
            As<float>(value) = static_cast<float>(json.AsReal());
        return json.IsNumber();
    case Kind::Double:
        if (json.IsNumber())
            As<double>(value) = json.AsReal();
        return json.IsNumber();
    case Kind::String:
        if (json.IsString())
            As<std::string>(value) = json.AsString();
        return json.IsString();
    case Kind::Json: As<Json>(value) = json; return true;
    case Kind::Record: return ReadRecord(json, RequireClass(*type.Class), value);
    case Kind::List: return ReadList(json, type, value);
    case Kind::Optional:
        // The element needs a slot before it can be filled. If filling fails, the optional is
        // emptied again, so a misfit does not leave a default element behind.
        type.Reset(value, json.IsNull() ? 0 : 1);
        if (json.IsNull() || TryRead(json, *type.Element, type.At(value, 0)))
            return true;
        type.Reset(value, 0);
        return false;
    case Kind::Map: return ReadMap(json, type, value);
    case Kind::Shared: return ReadShared(json, type, As<SharedBase>(value));
    case Kind::Ref: break;
    }
    return ReadRef(json, type, As<RefBase>(value));
}

void JsonReader::ReadFields(const Json& json, const ClassInfo& info, void* record)
{
    for (size_t i = 0; i < json.Keys().size(); ++i)
    {
        const std::string& key = json.Keys()[i];
        if (const FieldInfo* field = info.FindField(key))
        {
            const Place place(*this, key);
            Read(json.Items()[i], *field->Type, field->In(record));
        }
        else if (OnProblem && !key.starts_with('$'))
        {
            // Content, whose keys an author wrote, is told the field nearest to a misspelt one; outside data, whose
            // keys anyone may send, only the key.
            std::string near;
            if (LoadAsset)
            {
                std::vector<std::string_view> names;
                for (const FieldInfo& known : info.Fields)
                    names.push_back(known.Name);
                near = NearestName(key, names);
            }
            Report(JsonProblemKind::UnknownField,
                   Format("{} has no field {}{}", info.Name, key, near.empty() ? "" : Format(": is it {}?", near)));
        }
    }
}

bool JsonReader::ReadRecord(const Json& json, const ClassInfo& info, void* record)
{
    if (json.IsObject())
    {
        ReadFields(json, info, record);
        return true;
    }
    // Vectors, colours and the like may be written as a plain list of their numbers.
    const bool isNumberList = json.IsArray() && json.Size() <= info.Fields.size() &&
                              (json.Size() == 0 || serialization_detail::IsAllFloats(info));
    // A shorter list fills the leading fields in `info.Fields` order and leaves the others alone:
    // [1, 2] for three floats sets the first two. An empty list is taken for any record, whatever
    // its fields.
    for (size_t i = 0; isNumberList && i < json.Size(); ++i)
        Read(json.Items()[i], *info.Fields[i].Type, info.Fields[i].In(record));
    return isNumberList;
}

bool JsonReader::ReadList(const Json& json, const TypeInfo& type, void* list)
{
    if (!json.IsArray() && !serialization_detail::IsEmptyContainer(json))
        return false;
    type.Reset(list, json.Size());
    // The size is asked for again because a list type need not grow to the size requested. If it
    // holds three and the JSON has four, the first three are read and the result is false, which
    // `Read` reports.
    const size_t size = type.Size(list);
    for (size_t i = 0; i < json.Size() && i < size; ++i)
    {
        const Place place(*this, i);
        Read(json.Items()[i], *type.Element, type.At(list, i));
    }
    return json.Size() <= size;
}

bool JsonReader::ReadMap(const Json& json, const TypeInfo& type, void* map)
{
    if (!json.IsObject() && !serialization_detail::IsEmptyContainer(json))
        return false;
    // The JSON replaces the map's contents; default entries are not merged with it.
    type.Reset(map, 0);
    for (size_t i = 0; i < json.Size(); ++i)
    {
        const Place place(*this, json.Keys()[i]);
        const Json key = serialization_detail::KeyAsJson(json.Keys()[i], *type.Key);
        void* entry = type.AddEntry(map, [&](void* slot) { Read(key, *type.Key, slot); });
        Read(json.Items()[i], *type.Element, entry);
    }
    return true;
}

// Returns true also after reporting an unresolved asset or class, since false would make `Read`
// report the same value again. In those cases `shared` keeps its earlier record.
bool JsonReader::ReadShared(const Json& json, const TypeInfo& type, SharedBase& shared)
{
    using namespace serialization_detail;
    if (json.IsNull())
    {
        shared = {};
        return true;
    }
    if (!json.IsObject() && !IsEmptyContainer(json))
        return false;
    if (const Json* path = json.Find("$asset"))
    {
        ReadAssetReference(path->AsString(), type, shared);
        return true;
    }

    const ClassInfo& declared = RequireClass(*type.Class);
    const Json* className = json.Find(ClassKey);
    const ClassInfo* info = className ? FindClass(className->AsString()) : &declared;
    // Refuses an unknown name, a class that does not derive from the declared one, which the
    // upcast below relies on, and a class that cannot be constructed.
    if (!info || !info->IsA(declared) || !info->Construct)
    {
        Report(JsonProblemKind::Unresolved,
               Format("{} is not a class that can stand for {}", json[ClassKey].Dump(), declared.Name));
        return true;
    }
    const std::shared_ptr<void> record = info->CreateErased();
    ReadFields(json, *info, record.get());
    // `OnLoaded` runs after the fields are set, so the asset can rely on what the JSON gave it,
    // and can report problems through this reader.
    if (Asset* asset = AsAsset(*info, record.get()))
        asset->OnLoaded(*this);
    // The handle shares ownership of the whole record but points at its declared part, whose
    // address can differ when the class has several bases.
    shared = SharedBase({record, info->Upcast(record.get(), *type.Class)});
    return true;
}

void JsonReader::ReadAssetReference(const std::string& path, const TypeInfo& type, SharedBase& shared)
{
    const Shared<Asset> asset = LoadAsset ? LoadAsset(path) : nullptr;
    if (!asset)
    {
        Report(JsonProblemKind::Unresolved, Format("there is no asset {}", path));
        return;
    }
    const ClassInfo& info = ClassOf(*asset);
    // `Upcast` starts from the beginning of the whole object, which `dynamic_cast<void*>` gives;
    // `asset.Get()` may point at an `Asset` part further in. The new handle keeps the asset itself
    // alive, not a copy.
    if (void* part = info.Upcast(dynamic_cast<void*>(asset.Get()), *type.Class))
        shared = SharedBase({asset.Erased(), part});
    else
        Report(JsonProblemKind::Unresolved,
               Format("the asset {} is a {}, not a {}", path, info.Name, TypeName(*type.Class)));
}

bool JsonReader::ReadRef(const Json& json, const TypeInfo& type, RefBase& ref)
{
    // False sends the value back to `Read`, which lets a null pass. A `$node` reference is a
    // misfit when `FindInTemplate` is unset.
    if (!FindInTemplate || !json.Find("$node"))
        return false;
    Object* target = FindInTemplate(json, type);
    if (!target)
        Report(JsonProblemKind::Unresolved,
               Format("no node {} with a {}", json["$node"].Dump(), TypeName(*type.Class)));
    ref = RefBase(target);
    return true;
}

Json WriteJson(const TypeInfo& type, const void* value)
{
    using namespace serialization_detail;
    switch (type.Is)
    {
    case Kind::Bool: return As<bool>(value);
    case Kind::Integer:
    case Kind::Enum: return LoadInteger(type, value);
    case Kind::Float: return As<float>(value);
    case Kind::Double: return As<double>(value);
    case Kind::String: return As<std::string>(value);
    case Kind::Json: return As<Json>(value);
    case Kind::Record: return WriteFields(RequireClass(*type.Class), value);
    case Kind::List: {
        Json list = Json::Array();
        list.Reserve(type.Size(value));
        for (size_t i = 0; i < type.Size(value); ++i)
            list.Append(WriteJson(*type.Element, type.At(const_cast<void*>(value), i)));
        return list;
    }
    case Kind::Optional:
        return type.Size(value) > 0 ? WriteJson(*type.Element, type.At(const_cast<void*>(value), 0)) : Json();
    case Kind::Map: {
        Json map = Json::Object();
        type.ForEachEntry(value, [&](const void* key, const void* item) {
            const Json name = WriteJson(*type.Key, key);
            // An object key must be text, so a key that is not a string is dumped: 7 becomes "7",
            // which `KeyAsJson` turns back into a number.
            map.Set(name.IsString() ? name.AsString() : name.Dump(), WriteJson(*type.Element, item));
        });
        return map;
    }
    case Kind::Shared: return WriteShared(type, As<SharedBase>(value));
    case Kind::Ref: break;
    }
    return {};
}

Json WriteFields(const ClassInfo& info, const void* record)
{
    Json json = Json::Object();
    json.Reserve(info.WrittenFields.size());
    // `WrittenFields` holds indexes into `Fields` and can leave some out, whereas `ReadFields` and
    // `CopyFields` work from the full list.
    for (const size_t index : info.WrittenFields)
    {
        const FieldInfo& field = info.Fields[index];
        json.AddNew(field.Name, WriteJson(*field.Type, field.In(record)));
    }
    return json;
}

namespace serialization_detail
{
void WriteFieldsText(const ClassInfo& info, const void* record, std::string& out)
{
    out += '{';
    bool isFirst = true;
    for (const size_t index : info.WrittenFields)
    {
        const FieldInfo& field = info.Fields[index];
        if (!std::exchange(isFirst, false))
            out += ',';
        json_detail::WriteString(field.Name, out);
        out += ':';
        WriteJsonText(*field.Type, field.In(record), out);
    }
    out += '}';
}
} // namespace serialization_detail

// Each branch gives what `WriteJson` builds, as `Json::Dump` writes it. The rare shapes whose keys could clash, or that
// name their class, go through the tree.
void WriteJsonText(const TypeInfo& type, const void* value, std::string& out)
{
    using namespace serialization_detail;
    switch (type.Is)
    {
    case Kind::Bool: out += As<bool>(value) ? "true" : "false"; return;
    case Kind::Integer:
    case Kind::Enum: json_detail::WriteInteger(LoadInteger(type, value), out); return;
    case Kind::Float: json_detail::WriteReal(Json(As<float>(value)).AsReal(), out); return;
    case Kind::Double: json_detail::WriteReal(As<double>(value), out); return;
    case Kind::String: json_detail::WriteString(As<std::string>(value), out); return;
    case Kind::Json: json_detail::Write(As<Json>(value), out); return;
    case Kind::Record: WriteFieldsText(RequireClass(*type.Class), value, out); return;
    case Kind::List:
        out += '[';
        for (size_t i = 0; i < type.Size(value); ++i)
        {
            if (i > 0)
                out += ',';
            WriteJsonText(*type.Element, type.At(const_cast<void*>(value), i), out);
        }
        out += ']';
        return;
    case Kind::Optional:
        if (type.Size(value) > 0)
            WriteJsonText(*type.Element, type.At(const_cast<void*>(value), 0), out);
        else
            out += "null";
        return;
    case Kind::Map: {
        const Kind key = type.Key->Is;
        // A `break` in this switch leads to the tree at the end, for this value only. Nothing may
        // be appended to `out` before it, or that would precede the tree's text.
        if (key != Kind::String && key != Kind::Integer && key != Kind::Enum)
            break;
        out += '{';
        bool isFirst = true;
        type.ForEachEntry(value, [&](const void* name, const void* item) {
            if (!std::exchange(isFirst, false))
                out += ',';
            if (key == Kind::String)
                json_detail::WriteString(As<std::string>(name), out);
            else
            {
                out += '"';
                json_detail::WriteInteger(LoadInteger(*type.Key, name), out);
                out += '"';
            }
            out += ':';
            WriteJsonText(*type.Element, item, out);
        });
        out += '}';
        return;
    }
    case Kind::Shared: {
        const SharedBase& shared = As<SharedBase>(value);
        if (!shared)
        {
            out += "null";
            return;
        }
        const WholeRecord whole = WholeRecordOf(type, shared);
        if (*whole.Info.Type != *type.Class)
            break;
        WriteFieldsText(whole.Info, whole.Record, out);
        return;
    }
    case Kind::Ref: out += "null"; return;
    }
    json_detail::Write(WriteJson(type, value), out);
}

void CopyValue(const TypeInfo& type, const void* from, void* to, const RefMapper& mapRef)
{
    using namespace serialization_detail;
    // Copying a list or map onto itself would reset it before its contents were read.
    if (from == to)
        return;
    switch (type.Is)
    {
    case Kind::Bool: As<bool>(to) = As<bool>(from); break;
    case Kind::Integer:
    case Kind::Enum: std::memcpy(to, from, type.Bytes); break;
    case Kind::Float: As<float>(to) = As<float>(from); break;
    case Kind::Double: As<double>(to) = As<double>(from); break;
    case Kind::String: As<std::string>(to) = As<std::string>(from); break;
    case Kind::Json: As<Json>(to) = As<Json>(from); break;
    case Kind::Record: CopyFields(RequireClass(*type.Class), from, to, mapRef); break;
    case Kind::List:
    case Kind::Optional:
        type.Reset(to, type.Size(from));
        for (size_t i = 0; i < type.Size(from); ++i)
            CopyValue(*type.Element, type.At(const_cast<void*>(from), i), type.At(to, i), mapRef);
        break;
    case Kind::Map:
        type.Reset(to, 0);
        type.ForEachEntry(from, [&](const void* key, const void* item) {
            void* entry = type.AddEntry(to, [&](void* slot) { CopyValue(*type.Key, key, slot); });
            CopyValue(*type.Element, item, entry, mapRef);
        });
        break;
    case Kind::Shared: CopyShared(type, As<SharedBase>(from), As<SharedBase>(to), mapRef); break;
    case Kind::Ref: {
        Object* target = As<RefBase>(from).GetObject();
        // Without a mapper the copy points at the original's target. An empty handle does not
        // reach the mapper, which therefore need not handle null.
        As<RefBase>(to) = RefBase(target && mapRef ? mapRef(target) : target);
        break;
    }
    }
}

void CopyFields(const ClassInfo& info, const void* from, void* to, const RefMapper& mapRef)
{
    for (const FieldInfo& field : info.Fields)
        CopyValue(*field.Type, field.In(from), field.In(to), mapRef);
}

// Skips the asset test for the outermost record only. Handles inside it go through `CopyShared`,
// so assets they hold stay shared.
void CopySharedRecord(const TypeInfo& type, const SharedBase& from, SharedBase& to, const RefMapper& mapRef)
{
    if (!from)
    {
        to = {};
        return;
    }
    const auto whole = serialization_detail::WholeRecordOf(type, from);
    const std::shared_ptr<void> copy = whole.Info.CreateErased();
    CopyFields(whole.Info, whole.Record, copy.get(), mapRef);
    // Both records have the same run-time class and so the same layout. A handle pointing 16 bytes
    // into the original gets a copy pointing 16 bytes into the new record.
    const ptrdiff_t offset = static_cast<char*>(from.Erased().get()) - static_cast<char*>(whole.Record);
    // Assigned last, so `from` and `to` may be the same handle.
    to = SharedBase({copy, static_cast<char*>(copy.get()) + offset});
}

void VisitRecords(const ClassInfo& info, void* record, const RecordVisitor& visit)
{
    // The outer record comes first, so changes that the visitor makes to its fields are seen by
    // the walk that follows.
    visit(info, record);
    for (const FieldInfo& field : info.Fields)
        serialization_detail::VisitValue(*field.Type, field.In(record), visit);
}
} // namespace engine
