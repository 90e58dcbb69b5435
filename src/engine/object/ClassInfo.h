#pragma once

#include "engine/object/TypeInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
struct FieldInfo
{
    std::string_view Name;
    size_t Offset = 0; ///< from the start of the class in whose table it stands
    const TypeInfo* Type = nullptr;
    bool IsOptional = false; ///< content may leave its references unbound

    void* In(void* record) const { return static_cast<char*>(record) + Offset; }
    const void* In(const void* record) const { return static_cast<const char*>(record) + Offset; }
};

/// A method that layouts and animation events may call, with no argument or one.
struct MethodInfo
{
    std::string_view Name;
    const TypeInfo* Parameter = nullptr;
    void (*Invoke)(Object& target, const Json& argument) = nullptr;
};

/// The reflection table of one class: what `REFLECT` declares, with everything it inherits in front.
class ClassInfo
{
public:
    std::string Name; ///< without the engine's or the library's namespace; "Outer.Inner" for a nested class
    const std::type_info* Type = nullptr;
    const ClassInfo* Base = nullptr;
    std::vector<FieldInfo> Fields;
    std::vector<MethodInfo> Methods;
    /// The fields that a record is written with, in the order of their names' first appearance: a name that a class
    /// declares again is written once, where its inherited field stood, with the value of the class's own.
    std::vector<size_t> WrittenFields;

    size_t BaseOffset = 0;
    void* (*Construct)() = nullptr; ///< null for a class that is abstract or has no default constructor
    void (*Delete)(void* record) = nullptr;
    Object* (*ToObject)(void* record) = nullptr; ///< null unless the class derives from `Object`
    std::string_view SourceFile; ///< the source file that holds its `REFLECT` line, as the compiler named it

    /// This class or one derived from it.
    bool IsA(const ClassInfo& other) const;
    /// Strictly derived: a class is not derived from itself.
    bool IsDerivedFrom(const ClassInfo& other) const { return this != &other && IsA(other); }

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    /// The part of a record of this class that is a `base`; null when that is not in its chain.
    void* Upcast(void* record, const std::type_info& base) const;

    /// A new default record of this class, pointing at the whole record; null when it cannot be made.
    std::shared_ptr<void> CreateErased() const;

    /// A new default record of this class as a `T`; empty when it cannot be made or is no `T`.
    template <class T>
    Shared<T> Create() const
    {
        const std::shared_ptr<void> record = CreateErased();
        if (!record)
            return nullptr;
        if constexpr (std::is_polymorphic_v<T>)
        {
            if (ToObject)
                return {record, dynamic_cast<T*>(ToObject(record.get()))};
        }
        return {record, static_cast<T*>(Upcast(record.get(), typeid(T)))};
    }
};

/// Null when no such class is reflected.
const ClassInfo* FindClass(std::string_view name);
const ClassInfo* FindClass(const std::type_info& type);
/// Throws when the class lacks its `REFLECT` line.
const ClassInfo& RequireClass(const std::type_info& type);
/// Every reflected class, by name.
const std::vector<const ClassInfo*>& AllClasses();

template <class T>
const ClassInfo& ClassOf()
{
    static const ClassInfo& info = RequireClass(typeid(T));
    return info;
}

/// The run-time class of an object.
template <class T>
    requires std::is_polymorphic_v<T>
const ClassInfo& ClassOf(const T& object)
{
    return RequireClass(typeid(object));
}

/// The names of an enumeration, as `REFLECT_ENUM` declares them.
struct EnumInfo
{
    std::vector<std::pair<std::string_view, int64_t>> Values;

    std::optional<int64_t> Find(std::string_view name) const;
    /// The number as text when no value has it.
    std::string NameOf(int64_t value) const;
};

const EnumInfo* FindEnum(const std::type_info& type);
const EnumInfo& RequireEnum(const std::type_info& type);

template <class E>
std::string EnumName(E value)
{
    return RequireEnum(typeid(E)).NameOf(static_cast<int64_t>(value));
}

template <class E>
std::vector<E> EnumValues()
{
    std::vector<E> values;
    for (const auto& [name, value] : RequireEnum(typeid(E)).Values)
        values.push_back(static_cast<E>(value));
    return values;
}
} // namespace engine
