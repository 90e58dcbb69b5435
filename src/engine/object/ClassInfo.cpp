/*
 * Collects what reflected classes and enums declare and answers lookups by name or type. Class
 * declarations wait in a map until the first class lookup builds the registry, where each class
 * copies its base's members and then adds its own. A class declared after that is not in the
 * tables, so all declarations must come first. Enums need no such step and can be found as soon as
 * they are declared.
 */
#include "engine/object/ClassInfo.h"

#include "engine/object/Log.h"
#include "engine/object/Reflect.h"

#include <algorithm>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

REFLECT(engine::Object, void);

namespace engine
{
namespace class_info_detail
{
using reflect_detail::Declaration;

// A static inside a function exists from its first use, so declarations made while other source
// files initialise find it in whatever order they run.
std::unordered_map<std::type_index, Declaration>& Declarations()
{
    static std::unordered_map<std::type_index, Declaration> declarations;
    return declarations;
}

std::unordered_map<std::type_index, EnumInfo>& Enums()
{
    static std::unordered_map<std::type_index, EnumInfo> enums;
    return enums;
}

// Each prefix is removed at most once, in this order: "::engine::Outer::Inner" loses "::", then
// "engine::", and ends as "Outer.Inner". Any other namespace stays, so "a::B" becomes "a.B".
std::string NameInData(std::string name)
{
    for (std::string_view prefix : {"::", "engine::", "SorvaneLibrary::"})
        if (name.starts_with(prefix))
            name.erase(0, prefix.size());
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::"))
        name.replace(at, 2, ".");
    return name;
}

/// The tables of all classes, built once every class has declared itself.
struct Registry
{
    // Elements of an unordered_map keep their address as it grows. The pointers below and the
    // references held during a nested Build depend on that.
    std::unordered_map<std::type_index, ClassInfo> ByType;
    // The keys are views of ClassInfo::Name, so a name must not change once it is entered.
    std::unordered_map<std::string_view, const ClassInfo*> ByName;
    std::vector<const ClassInfo*> Sorted;

    // Sorting gives an order that does not depend on hashing. Of two classes with the same name
    // only the first in Sorted is found by name; the other can still be found by type.
    Registry()
    {
        for (const auto& [type, declaration] : Declarations())
            Sorted.push_back(&Build(declaration));
        std::ranges::sort(Sorted, {}, &ClassInfo::Name);
        for (const ClassInfo* info : Sorted)
            if (!ByName.emplace(info->Name, info).second)
                Log::Error("Two reflected classes are named {}", info->Name);
    }

    // Builds the base first, through Inherit, whatever order the declarations come in. A class
    // that was already built as someone's base is returned as it is.
    const ClassInfo& Build(const Declaration& declaration)
    {
        auto [entry, isNew] = ByType.try_emplace(*declaration.Type);
        ClassInfo& info = entry->second;
        if (!isNew)
            return info;

        info.Name = NameInData(declaration.Name);
        info.Type = declaration.Type;
        info.BaseOffset = declaration.BaseOffset;
        info.Construct = declaration.Construct;
        info.SourceFile = declaration.SourceFile;
        info.Delete = declaration.Delete;
        info.ToObject = declaration.ToObject;
        // Inherit needs the name and offset set above, and has to run before Fill so that
        // inherited members stand in front.
        if (declaration.Base)
            Inherit(info, *declaration.Base);
        ClassBuilder builder(info);
        declaration.Fill(builder);
        // Comes last, since it needs the complete field list.
        ListWrittenFields(info);
        return info;
    }

    // For fields A, B, A, where the last A is the class's own, the result is 2, 1: A keeps its
    // first place but refers to the later field, and index 2 is skipped as a repeat.
    static void ListWrittenFields(ClassInfo& info)
    {
        for (size_t index = 0; index < info.Fields.size(); ++index)
        {
            const std::string_view name = info.Fields[index].Name;
            const auto sameName = [name](const FieldInfo& field) { return field.Name == name; };
            if (std::any_of(info.Fields.begin(), info.Fields.begin() + static_cast<std::ptrdiff_t>(index), sameName))
                continue;
            const auto last = std::find_if(info.Fields.rbegin(), info.Fields.rend(), sameName);
            // Turns the reverse iterator into an index: for the last of three fields the distance
            // to rend is 3, which gives 2.
            info.WrittenFields.push_back(static_cast<size_t>(info.Fields.rend() - last) - 1);
        }
    }

    // When the base is not reflected, the class stays in the tables without a base and with its
    // own members only.
    void Inherit(ClassInfo& info, const std::type_info& base)
    {
        const auto declared = Declarations().find(base);
        if (declared == Declarations().end())
        {
            Log::Error("The base {} of {} is not reflected", TypeName(base), info.Name);
            return;
        }
        info.Base = &Build(declared->second);
        info.Methods = info.Base->Methods;
        // Copied, so the shift does not touch the base's table. A field at 8 in a base that starts
        // at 16 gets offset 24; the base's list already contains the shifts of its own bases.
        info.Fields = info.Base->Fields;
        for (FieldInfo& field : info.Fields)
            field.Offset += info.BaseOffset;
    }
};

// The registry is never freed, so the pointers it gives out last until the process ends. A
// declaration's Fill must not look up classes: that would enter this initialisation again while it
// is still running.
const Registry& Classes()
{
    static const Registry& registry = *new Registry;
    return registry;
}

// From the back, so that a class's own member hides an inherited one.
template <class Member>
const Member* FindLast(const std::vector<Member>& members, std::string_view name)
{
    for (auto member = members.rbegin(); member != members.rend(); ++member)
        if (member->Name == name)
            return &*member;
    return nullptr;
}

// "default_" becomes "default"; only one underscore is removed.
std::string_view WithoutKeywordMark(std::string_view name)
{
    return name.ends_with('_') ? name.substr(0, name.size() - 1) : name;
}
} // namespace class_info_detail

// False when the type was declared before; the first declaration then stays.
bool reflect_detail::Declare(const Declaration& declaration)
{
    return class_info_detail::Declarations().emplace(*declaration.Type, declaration).second;
}

// Pairs names with values by position: "Low, High" with 0 and 5 gives Low = 0 and High = 5. There
// must be at least as many names as values. The stored names are views, so the text passed in has
// to outlive the table.
bool reflect_detail::DeclareEnum(const std::type_info& type, std::string_view names, const std::vector<int64_t>& values)
{
    EnumInfo info;
    for (int64_t value : values)
    {
        names.remove_prefix(names.find_first_not_of(", "));
        const std::string_view name = names.substr(0, names.find_first_of(", "));
        info.Values.emplace_back(class_info_detail::WithoutKeywordMark(name), value);
        names.remove_prefix(name.size());
    }
    return class_info_detail::Enums().emplace(type, std::move(info)).second;
}

// Keeps a view of the name and the address of the type, so both must outlive the table.
ClassBuilder& ClassBuilder::Field(std::string_view name, size_t offset, const TypeInfo& type, bool isOptional)
{
    _info.Fields.push_back({class_info_detail::WithoutKeywordMark(name), offset, &type, isOptional});
    return *this;
}

ClassBuilder& ClassBuilder::Add(const MethodInfo& method)
{
    _info.Methods.push_back(method);
    return *this;
}

// Comparing addresses is enough, because the registry holds one ClassInfo per type.
bool ClassInfo::IsA(const ClassInfo& other) const
{
    return this == &other || (Base && Base->IsA(other));
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const
{
    return class_info_detail::FindLast(Fields, name);
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const
{
    return class_info_detail::FindLast(Methods, name);
}

// Adds up the offsets along the chain: a base at 16 whose own base lies at 8 gives the record's
// address plus 24.
void* ClassInfo::Upcast(void* record, const std::type_info& base) const
{
    if (*Type == base)
        return record;
    return Base ? Base->Upcast(static_cast<char*>(record) + BaseOffset, base) : nullptr;
}

std::shared_ptr<void> ClassInfo::CreateErased() const
{
    if (!Construct)
        return nullptr;
    void* record = Construct();
    return shared_detail::Adopt(record, Delete, ToObject ? ToObject(record) : nullptr);
}

const ClassInfo* FindClass(std::string_view name)
{
    const auto& classes = class_info_detail::Classes().ByName;
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second;
}

const ClassInfo* FindClass(const std::type_info& type)
{
    const auto& classes = class_info_detail::Classes().ByType;
    const auto found = classes.find(type);
    return found == classes.end() ? nullptr : &found->second;
}

const ClassInfo& RequireClass(const std::type_info& type)
{
    if (const ClassInfo* info = FindClass(type))
        return *info;
    throw std::logic_error(TypeName(type) + " has no REFLECT line");
}

const std::vector<const ClassInfo*>& AllClasses()
{
    return class_info_detail::Classes().Sorted;
}

// Compares case and all; the first match in declaration order wins.
std::optional<int64_t> EnumInfo::Find(std::string_view name) const
{
    for (const auto& [known, value] : Values)
        if (known == name)
            return value;
    return std::nullopt;
}

// When two names share a value, the one declared first is returned.
std::string EnumInfo::NameOf(int64_t value) const
{
    for (const auto& [name, known] : Values)
        if (known == value)
            return std::string(name);
    return std::to_string(value);
}

const EnumInfo* FindEnum(const std::type_info& type)
{
    const auto found = class_info_detail::Enums().find(type);
    return found == class_info_detail::Enums().end() ? nullptr : &found->second;
}

const EnumInfo& RequireEnum(const std::type_info& type)
{
    if (const EnumInfo* info = FindEnum(type))
        return *info;
    throw std::logic_error(TypeName(type) + " has no REFLECT_ENUM line");
}
} // namespace engine
