#pragma once

#include "engine/object/ClassInfo.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Asset;

/// What is wrong with a piece of JSON, so that a listener may judge it without reading the words.
enum class JsonProblemKind : uint8_t
{
    /// A key that the record has no field for.
    UnknownField,
    /// A value that the field's type cannot hold.
    WrongKind,
    /// A class, asset, node or method named by the JSON that is not there, or not of the kind asked for.
    Unresolved,
    /// A value that fits its type but breaks a rule of the thing being read.
    BrokenRule,
};

struct JsonProblem
{
    JsonProblemKind Kind;
    /// For people: the problem, prefixed with the place where it was found.
    std::string Text;
};

/// Fills reflected values from JSON. Absent keys keep their defaults; unknown keys and values of the wrong type are
/// skipped, and reported when somebody listens.
class JsonReader
{
public:
    /// Hears each problem.
    std::function<void(const JsonProblem& problem)> OnProblem;
    /// Resolves `{"$asset": path}`. Unset for anything but content, so that outside data cannot reach assets.
    std::function<Shared<Asset>(const std::string& path)> LoadAsset;
    /// Resolves `{"$node": id}` for a `Ref` of the given type. Set while a template is read.
    std::function<Object*(const Json& reference, const TypeInfo& type)> FindInTemplate;
    /// Takes a null only where the writer writes one, for what may be absent (an optional, a shared record, a
    /// handle), and reports it for a list, a map or a record, so that outside data cannot pass a null for one of those
    /// as if it were empty.
    bool IsNullOnlyForAbsent = false;

    void Read(const Json& json, const TypeInfo& type, void* value);
    void ReadFields(const Json& json, const ClassInfo& info, void* record);
    void Report(JsonProblemKind kind, const std::string& problem) const;

    /// Names one step of the way to a value, for problem reports, while it lives.
    class Place
    {
    public:
        Place(JsonReader& reader, std::string_view name);
        Place(JsonReader& reader, size_t index);
        ~Place() { _reader._place.resize(_previousLength); }
        Place(const Place&) = delete;

    private:
        JsonReader& _reader;
        size_t _previousLength;
    };

private:
    bool TryRead(const Json& json, const TypeInfo& type, void* value);
    bool ReadRecord(const Json& json, const ClassInfo& info, void* record);
    bool ReadList(const Json& json, const TypeInfo& type, void* list);
    bool ReadMap(const Json& json, const TypeInfo& type, void* map);
    bool ReadShared(const Json& json, const TypeInfo& type, SharedBase& shared);
    void ReadAssetReference(const std::string& path, const TypeInfo& type, SharedBase& shared);
    bool ReadRef(const Json& json, const TypeInfo& type, RefBase& ref);

    std::string _place;
};

/// Keys come in declaration order, base first; enumerations are numbers; a `Ref` is null.
Json WriteJson(const TypeInfo& type, const void* value);
Json WriteFields(const ClassInfo& info, const void* record);
/// Appends the text that `WriteJson(type, value).Dump()` gives, without building the tree.
void WriteJsonText(const TypeInfo& type, const void* value, std::string& out);

/// Gives the object that a copied `Ref` should point at in place of the original's target.
using RefMapper = std::function<Object*(Object* target)>;

/// Copies reflected fields only. Records behind a `Shared` are copied too, but assets stay shared.
void CopyValue(const TypeInfo& type, const void* from, void* to, const RefMapper& mapRef = {});
void CopyFields(const ClassInfo& info, const void* from, void* to, const RefMapper& mapRef = {});
/// Like `CopyValue`, but copies the record itself even when it is an asset.
void CopySharedRecord(const TypeInfo& type, const SharedBase& from, SharedBase& to, const RefMapper& mapRef = {});

/// Calls `visit` for a record and every reflected record inside it. Assets loaded from elsewhere are not entered.
using RecordVisitor = std::function<void(const ClassInfo& info, void* record)>;
void VisitRecords(const ClassInfo& info, void* record, const RecordVisitor& visit);

template <class T>
Json ToJson(const T& value)
{
    return WriteJson(TypeOf<T>(), &value);
}

template <class T>
std::string ToJsonText(const T& value)
{
    std::string text;
    WriteJsonText(TypeOf<T>(), &value, text);
    return text;
}

template <class T>
void FromJson(const Json& json, T& value)
{
    JsonReader().Read(json, TypeOf<T>(), &value);
}

/// An independent copy of a record's reflected fields, of the same run-time class.
template <class T>
Shared<T> DeepCopy(const Shared<T>& record)
{
    Shared<T> copy;
    CopySharedRecord(TypeOf<Shared<T>>(), record, copy);
    return copy;
}

template <class T>
T DeepCopy(const T& value)
{
    T copy{};
    CopyValue(TypeOf<T>(), &value, &copy);
    return copy;
}
} // namespace engine
