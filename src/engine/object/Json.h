#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
/// A JSON value that keeps the order of keys and 64-bit integers. Reading a value as a kind that it is not, or a key
/// that it lacks, gives that kind's empty value.
class Json
{
public:
    enum class Kind : uint8_t
    {
        Null,
        Bool,
        Integer,
        Real,
        String,
        Array,
        Object
    };

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : _kind(Kind::Bool), _integer(value) {}
    template <std::integral T>
    Json(T value) : _kind(Kind::Integer), _integer(static_cast<int64_t>(value))
    {
    }
    Json(float value);
    Json(double value) : _kind(Kind::Real), _real(value) {}
    Json(std::string value) : _kind(Kind::String), _string(std::move(value)) {}
    Json(const char* value) : Json(std::string(value)) {}

    static Json Array(std::vector<Json> items = {});
    static Json Object();

    /// None when the text is not JSON, or holds more than `mostValues` values (each array and object counted as one
    /// besides what it holds); `error` then says why, `TooManyValues` for the latter. A value costs its tree some
    /// hundred bytes however short its text, so text from outside is parsed within a count that it needs.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr,
                                     size_t mostValues = static_cast<size_t>(-1));
    static constexpr std::string_view TooManyValues = "more values than allowed";
    /// Compact text, in raw UTF-8.
    std::string Dump() const;

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsBool() const { return _kind == Kind::Bool; }
    bool IsNumber() const { return _kind == Kind::Integer || _kind == Kind::Real; }
    bool IsString() const { return _kind == Kind::String; }
    bool IsArray() const { return _kind == Kind::Array; }
    bool IsObject() const { return _kind == Kind::Object; }

    bool AsBool() const { return _kind == Kind::Bool && _integer != 0; }
    int64_t AsInteger() const;
    double AsReal() const { return _kind == Kind::Integer ? static_cast<double>(_integer) : _real; }
    const std::string& AsString() const { return _string; }

    /// The elements of an array, or the values of an object in the order of `Keys`.
    const std::vector<Json>& Items() const { return _items; }
    const std::vector<std::string>& Keys() const { return _keys; }
    size_t Size() const { return _items.size(); }

    const Json* Find(std::string_view key) const;
    const Json& operator[](std::string_view key) const;

    /// Adds or replaces a member, making this an object if it is not one.
    Json& Set(std::string_view key, Json value);
    /// Adds a member without looking for one of the same key, for a key that the object is known not to hold.
    Json& AddNew(std::string_view key, Json value);
    /// Makes room for that many members or items, so that adding them moves none.
    void Reserve(size_t count);
    /// Adds an element, making this an array if it is not one.
    Json& Append(Json value);

    bool operator==(const Json& other) const;

private:
    friend struct JsonConverter;

    Kind _kind = Kind::Null;
    int64_t _integer = 0;
    double _real = 0;
    std::string _string;
    std::vector<std::string> _keys;
    std::vector<Json> _items;
};

/// The pieces of `Json::Dump`, for writers that build the same text without a tree.
namespace json_detail
{
void WriteString(std::string_view text, std::string& out);
void WriteInteger(int64_t value, std::string& out);
void WriteReal(double value, std::string& out);
void Write(const Json& json, std::string& out);
} // namespace json_detail
} // namespace engine
