/*
 * Describes any reflected C++ type as a constant table of properties and plain function pointers,
 * built at compile time. TypeOf picks the matching Of specialisation, and its table points to the
 * tables of the element and key types, so code holding only a void pointer and a TypeInfo can walk
 * down through nested containers to plain values. The functions cast that pointer without checking
 * it, so the address must be that of a value of exactly the described type. The tables are static,
 * so pointers to them can be kept.
 */
#pragma once

#include "engine/object/Event.h"
#include "engine/object/Json.h"
#include "engine/object/Shared.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine
{
/// How to reach inside a value of one C++ type, so that a single reader, writer and copier can serve all of them.
struct TypeInfo
{
    enum class Kind : uint8_t
    {
        Bool,
        Integer,
        Enum,
        Float,
        Double,
        String,
        Json,
        Record,   ///< a reflected class, by value
        List,     ///< vector, array, and the bound calls of an event
        Optional, ///< reached like a list of at most one
        Map,
        Shared,
        Ref
    };
    using EntryVisitor = std::function<void(const void* key, const void* value)>;

    // Decides which members below are set. A list or optional has Element, Size, Reset and At; a
    // map has Element, Key, Reset, ForEachEntry and AddEntry, but neither Size nor At.
    Kind Is;
    const std::type_info* Class = nullptr; ///< of an enumeration, a record or a handle's target
    // An int32_t gives 4 here with IsSigned true; an enumeration takes both from its underlying
    // type.
    uint8_t Bytes = 0;                     ///< of an integer or an enumeration
    bool IsSigned = false;

    // For a map this describes the values. Shared and Ref leave it null and name their target
    // through Class alone.
    const TypeInfo* Element = nullptr;
    size_t (*Size)(const void* container) = nullptr;
    /// Refills a list with default elements (an array keeps its length), or empties a map.
    void (*Reset)(void* container, size_t size) = nullptr;
    // Points into the container itself, so a later Reset can leave the pointer dangling. The index
    // isn't checked against Size.
    void* (*At)(void* container, size_t index) = nullptr;

    const TypeInfo* Key = nullptr;
    void (*ForEachEntry)(const void* map, const EntryVisitor& visit) = nullptr;
    // Returns the address of the value under the filled key, for the caller to write to.
    void* (*AddEntry)(void* map, const std::function<void(void* key)>& fillKey) = nullptr;

    /// The class and address of the whole record that a `Shared` holds.
    std::pair<const std::type_info*, void*> (*WholeRecord)(void* record) = nullptr;
    /// Whether a `Ref` may point at this object.
    bool (*Accepts)(Object* object) = nullptr;
};

namespace type_detail
{
using Kind = TypeInfo::Kind;

template <class T>
constexpr TypeInfo DescribePlain()
{
    // Has to come before the integer test, because bool also counts as an integral type. In the
    // same way, String and Json must be caught before the class test at the end.
    if constexpr (std::is_same_v<T, bool>)
        return {.Is = Kind::Bool};
    else if constexpr (std::is_integral_v<T>)
        return {.Is = Kind::Integer, .Bytes = sizeof(T), .IsSigned = std::is_signed_v<T>};
    else if constexpr (std::is_enum_v<T>)
        return {Kind::Enum, &typeid(T), sizeof(T), std::is_signed_v<std::underlying_type_t<T>>};
    else if constexpr (std::is_same_v<T, float>)
        return {.Is = Kind::Float};
    else if constexpr (std::is_same_v<T, double>)
        return {.Is = Kind::Double};
    else if constexpr (std::is_same_v<T, std::string>)
        return {.Is = Kind::String};
    else if constexpr (std::is_same_v<T, Json>)
        return {.Is = Kind::Json};
    else
    {
        static_assert(std::is_class_v<T>, "this type cannot be reflected");
        return {.Is = Kind::Record, .Class = &typeid(T)};
    }
}

// Types without a specialisation below land here. T must come without const: a const
// std::vector<int> would match no specialisation and be described as a record.
template <class T>
struct Of
{
    static constexpr TypeInfo Info = DescribePlain<T>();
};

template <class T>
struct Of<std::vector<T>>
{
    // std::vector<bool> packs its flags into bits, so At would have no address to return for one
    // of them.
    static_assert(!std::is_same_v<T, bool>, "a reflected list of flags is a std::vector<uint8_t>");
    using List = std::vector<T>;
    // Reset swaps in a new vector, so no old element survives, and the elements needn't be
    // copyable. Resetting five elements to size 3 leaves three default ones.
    static constexpr TypeInfo Info{
        .Is = Kind::List,
        .Element = &Of<T>::Info,
        .Size = [](const void* list) { return static_cast<const List*>(list)->size(); },
        .Reset = [](void* list, size_t size) { List(size).swap(*static_cast<List*>(list)); },
        .At = [](void* list, size_t index) -> void* { return static_cast<List*>(list)->data() + index; }};
};

template <class T, size_t N>
struct Of<std::array<T, N>>
{
    // Reset does nothing here, so old values stay and Size remains N. After asking an array of 3
    // for 5 elements, loop to Size, not to 5.
    static constexpr TypeInfo Info{
        .Is = Kind::List,
        .Element = &Of<T>::Info,
        .Size = [](const void*) { return N; },
        .Reset = [](void*, size_t) {},
        .At = [](void* list, size_t index) -> void* { return static_cast<std::array<T, N>*>(list)->data() + index; }};
};

template <class... Args>
struct Of<Event<Args...>>
{
    using E = Event<Args...>;
    static constexpr TypeInfo Info{
        .Is = Kind::List,
        .Element = &Of<BoundCall>::Info,
        .Size = [](const void* event) { return static_cast<const E*>(event)->Bound.size(); },
        .Reset = [](void* event, size_t size) { static_cast<E*>(event)->Bound.assign(size, {}); },
        .At = [](void* event, size_t index) -> void* { return &static_cast<E*>(event)->Bound[index]; }};
};

template <class T>
struct Of<std::optional<T>>
{
    using O = std::optional<T>;
    // Size is 0 or 1, and a Reset to any size above 0 creates a default value. At ignores the
    // index and dereferences, so call it only while Size is 1.
    static constexpr TypeInfo Info{
        .Is = Kind::Optional,
        .Element = &Of<T>::Info,
        .Size = [](const void* value) -> size_t { return static_cast<const O*>(value)->has_value(); },
        .Reset = [](void* value, size_t size) { *static_cast<O*>(value) = size > 0 ? O(T()) : O(); },
        .At = [](void* value, size_t) -> void* { return &**static_cast<O*>(value); }};
};

template <class K, class V, class Less>
struct Of<std::map<K, V, Less>>
{
    using Map = std::map<K, V, Less>;

    static void ForEachEntry(const void* map, const TypeInfo::EntryVisitor& visit)
    {
        for (const auto& [key, value] : *static_cast<const Map*>(map))
            visit(&key, &value);
    }
    static void* AddEntry(void* map, const std::function<void(void*)>& fillKey)
    {
        // The key is completed before the insertion, since a key inside a map can't be changed. If
        // it's already present, the existing value is returned, and filling it overwrites the
        // earlier entry.
        K key{};
        fillKey(&key);
        return &(*static_cast<Map*>(map))[key];
    }

    static constexpr TypeInfo Info{.Is = Kind::Map,
                                   .Element = &Of<V>::Info,
                                   .Reset = [](void* map, size_t) { static_cast<Map*>(map)->clear(); },
                                   .Key = &Of<K>::Info,
                                   .ForEachEntry = &ForEachEntry,
                                   .AddEntry = &AddEntry};
};

template <class T>
struct Of<Shared<T>>
{
    // For a polymorphic T this finds the most derived object: a Shared of a base class that holds
    // a derived one yields the derived class and the address where that whole object starts. The
    // record must not be null, as typeid would throw.
    static std::pair<const std::type_info*, void*> WholeRecord(void* record)
    {
        auto* typed = static_cast<std::remove_const_t<T>*>(record);
        if constexpr (std::is_polymorphic_v<T>)
            return {&typeid(*typed), dynamic_cast<void*>(typed)};
        else
            return {&typeid(T), record};
    }

    static constexpr TypeInfo Info{.Is = Kind::Shared, .Class = &typeid(T), .WholeRecord = &WholeRecord};
};

template <class T>
struct Of<Ref<T>>
{
    static constexpr TypeInfo Info{.Is = Kind::Ref, .Class = &typeid(T), .Accepts = [](Object* object) {
                                       // Objects of classes derived from T pass too. Null is
                                       // refused, so an empty reference has to be handled before
                                       // asking.
                                       return dynamic_cast<T*>(object) != nullptr;
                                   }};
};
} // namespace type_detail

template <class T>
constexpr const TypeInfo& TypeOf()
{
    return type_detail::Of<T>::Info;
}
} // namespace engine
