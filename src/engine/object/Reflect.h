#pragma once

#include "engine/object/ClassInfo.h"
#include "engine/object/Serialization.h"

#include <cstddef>
#include <initializer_list>

/// Declares a class's reflection table. It stands once, at global scope, in the class's source file:
///
///     REFLECT(RewardPopup, HudManagerBase, FIELDS(TitleText, HoldTime), OPTIONAL_FIELDS(Icon), METHODS(OnClose));
///
/// `BaseClass` is the nearest reflected base, or `void`. A group takes up to 80 names and may be repeated.
#define REFLECT(Class, BaseClass, ...)                                                                                 \
    template <>                                                                                                        \
    struct engine::Reflection<Class>                                                                                   \
    {                                                                                                                  \
        using ReflectedClass = Class;                                                                                  \
        static void Fill([[maybe_unused]] ::engine::ClassBuilder& table)                                               \
        {                                                                                                              \
            __VA_ARGS__;                                                                                               \
        }                                                                                                              \
        static inline const bool IsRegistered =                                                                        \
            ::engine::reflect_detail::Register<Class, BaseClass>(#Class, &Fill, __FILE__);                             \
    }

/// Fields that data sets, in the order of their JSON keys. A trailing underscore is not part of the key.
#define FIELDS(...) table REFLECT_EACH(REFLECT_FIELD, __VA_ARGS__)
/// Fields whose references content may leave unbound.
#define OPTIONAL_FIELDS(...) table REFLECT_EACH(REFLECT_OPTIONAL_FIELD, __VA_ARGS__)
/// A field whose key is not its name.
#define FIELD_AS(key, member) table REFLECT_MEMBER(key, member, false)
/// Methods, with no argument or one, that layouts and animation events may call. They cannot be overloaded.
#define METHODS(...) table REFLECT_EACH(REFLECT_METHOD, __VA_ARGS__)

/// Stands inside a class whose table lists private members.
#define REFLECTED                                                                                                      \
    template <class>                                                                                                   \
    friend struct ::engine::Reflection

/// Declares the names of an enumeration, so that content may use them and code may print them.
#define REFLECT_ENUM(Enum, ...)                                                                                        \
    template <>                                                                                                        \
    struct engine::Reflection<Enum>                                                                                    \
    {                                                                                                                  \
        using enum Enum;                                                                                               \
        static inline const bool IsRegistered =                                                                        \
            ::engine::reflect_detail::RegisterEnum<Enum>(#__VA_ARGS__, {__VA_ARGS__});                                 \
    }

#define REFLECT_MEMBER(key, member, isOptional)                                                                        \
    .Field(key, offsetof(ReflectedClass, member), ::engine::TypeOf<decltype(ReflectedClass::member)>(), isOptional)
#define REFLECT_FIELD(member) REFLECT_MEMBER(#member, member, false)
#define REFLECT_OPTIONAL_FIELD(member) REFLECT_MEMBER(#member, member, true)
#define REFLECT_METHOD(method) .Method<ReflectedClass, &ReflectedClass::method>(#method)

#define REFLECT_EACH(macro, ...) __VA_OPT__(REFLECT_SCAN64(REFLECT_STEP(macro, __VA_ARGS__)))
#define REFLECT_STEP(macro, first, ...) macro(first) __VA_OPT__(REFLECT_AGAIN REFLECT_PARENS(macro, __VA_ARGS__))
#define REFLECT_AGAIN() REFLECT_STEP
#define REFLECT_PARENS ()
#define REFLECT_SCAN64(...) REFLECT_SCAN16(REFLECT_SCAN16(REFLECT_SCAN16(REFLECT_SCAN16(__VA_ARGS__))))
#define REFLECT_SCAN16(...) REFLECT_SCAN4(REFLECT_SCAN4(REFLECT_SCAN4(REFLECT_SCAN4(__VA_ARGS__))))
#define REFLECT_SCAN4(...) REFLECT_SCAN1(REFLECT_SCAN1(REFLECT_SCAN1(REFLECT_SCAN1(__VA_ARGS__))))
#define REFLECT_SCAN1(...) __VA_ARGS__

namespace engine
{
template <class T>
struct Reflection;

namespace reflect_detail
{
template <class Result, class Class>
void ParameterOf(Result (Class::*)());
template <class Result, class Class>
void ParameterOf(Result (Class::*)() const);
template <class Result, class Class, class Parameter>
std::remove_cvref_t<Parameter> ParameterOf(Result (Class::*)(Parameter));
} // namespace reflect_detail

/// Collects what a `REFLECT` line lists.
class ClassBuilder
{
public:
    explicit ClassBuilder(ClassInfo& info) : _info(info) {}

    ClassBuilder& Field(std::string_view name, size_t offset, const TypeInfo& type, bool isOptional);

    template <class Class, auto Pointer>
    ClassBuilder& Method(std::string_view name)
    {
        using Parameter = decltype(reflect_detail::ParameterOf(Pointer));
        if constexpr (std::is_void_v<Parameter>)
            return Add({name, nullptr, [](Object& target, const Json&) { (static_cast<Class&>(target).*Pointer)(); }});
        else
            return Add({name, &TypeOf<Parameter>(), [](Object& target, const Json& argument) {
                            Parameter value{};
                            FromJson(argument, value);
                            (static_cast<Class&>(target).*Pointer)(value);
                        }});
    }

private:
    ClassBuilder& Add(const MethodInfo& method);

    ClassInfo& _info;
};

namespace reflect_detail
{
/// A class as it announces itself before `main`. The tables are built from these on first use.
struct Declaration
{
    const char* Name = nullptr;
    void (*Fill)(ClassBuilder&) = nullptr;
    const std::type_info* Type = nullptr;
    const std::type_info* Base = nullptr;
    size_t BaseOffset = 0;
    void* (*Construct)() = nullptr;
    void (*Delete)(void*) = nullptr;
    Object* (*ToObject)(void*) = nullptr;
    const char* SourceFile = "";
};

bool Declare(const Declaration& declaration);
bool DeclareEnum(const std::type_info& type, std::string_view names, const std::vector<int64_t>& values);

template <class Class, class Base>
bool Register(const char* name, void (*fill)(ClassBuilder&), const char* sourceFile)
{
    Declaration declaration{name, fill, &typeid(Class)};
    declaration.SourceFile = sourceFile;
    if constexpr (!std::is_void_v<Base>)
    {
        // Any aligned address shows how far the base lies inside the class; it is never followed.
        constexpr uintptr_t Probe = 0x10000;
        declaration.Base = &typeid(Base);
        declaration.BaseOffset =
            reinterpret_cast<uintptr_t>(static_cast<Base*>(reinterpret_cast<Class*>(Probe))) - Probe;
    }
    if constexpr (requires { new Class(); })
    {
        declaration.Construct = []() -> void* { return new Class(); };
        declaration.Delete = &shared_detail::Delete<Class>;
    }
    if constexpr (std::is_base_of_v<Object, Class>)
        declaration.ToObject = [](void* record) -> Object* { return static_cast<Class*>(record); };
    return Declare(declaration);
}

template <class Enum>
bool RegisterEnum(std::string_view names, std::initializer_list<Enum> values)
{
    std::vector<int64_t> numbers;
    for (Enum value : values)
        numbers.push_back(static_cast<int64_t>(value));
    return DeclareEnum(typeid(Enum), names, numbers);
}
} // namespace reflect_detail
} // namespace engine
