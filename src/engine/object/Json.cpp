#include "engine/object/Json.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine
{
/// Turns the parser's tree into ours.
struct JsonConverter
{
    static Json Convert(const boost::json::value& value)
    {
        switch (value.kind())
        {
        case boost::json::kind::null: return {};
        case boost::json::kind::bool_: return value.get_bool();
        case boost::json::kind::int64: return value.get_int64();
        case boost::json::kind::uint64: return static_cast<double>(value.get_uint64());
        case boost::json::kind::double_: return value.get_double();
        case boost::json::kind::string: return std::string_view(value.get_string());
        case boost::json::kind::array: return ConvertArray(value.get_array());
        case boost::json::kind::object: break;
        }
        return ConvertObject(value.get_object());
    }

    static Json ConvertArray(const boost::json::array& array)
    {
        Json json = Json::Array();
        json._items.reserve(array.size());
        for (const auto& item : array)
            json._items.push_back(Convert(item));
        return json;
    }

    static Json ConvertObject(const boost::json::object& object)
    {
        Json json = Json::Object();
        json._keys.reserve(object.size());
        json._items.reserve(object.size());
        for (const auto& member : object)
        {
            json._keys.emplace_back(member.key());
            json._items.push_back(Convert(member.value()));
        }
        return json;
    }
};

namespace json_detail
{
constexpr size_t MaxDepth = 200;

void WriteString(const std::string& text, std::string& out)
{
    out += '"';
    // Runs of characters that need no escape are copied whole: a save file is mostly such runs.
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= ' ')
            continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (c)
        {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += fmt::format("\\u{:04x}", static_cast<int>(c));
        }
    }
    out.append(text, plain, text.size() - plain);
    out += '"';
}

void Write(const Json& json, std::string& out)
{
    switch (json.GetKind())
    {
    case Json::Kind::Null: out += "null"; return;
    case Json::Kind::Bool: out += json.AsBool() ? "true" : "false"; return;
    case Json::Kind::Integer: out += std::to_string(json.AsInteger()); return;
    case Json::Kind::Real: out += std::isfinite(json.AsReal()) ? fmt::format("{}", json.AsReal()) : "null"; return;
    case Json::Kind::String: WriteString(json.AsString(), out); return;
    case Json::Kind::Array:
    case Json::Kind::Object: break;
    }
    out += json.IsObject() ? '{' : '[';
    for (size_t i = 0; i < json.Size(); ++i)
    {
        if (i > 0)
            out += ',';
        if (json.IsObject())
        {
            WriteString(json.Keys()[i], out);
            out += ':';
        }
        Write(json.Items()[i], out);
    }
    out += json.IsObject() ? '}' : ']';
}
} // namespace json_detail

// Going through the shortest decimal keeps 0.1f from being written as 0.10000000149011612.
Json::Json(float value) : Json(std::strtod(fmt::format("{}", value).c_str(), nullptr)) {}

Json Json::Array(std::vector<Json> items)
{
    Json json;
    json._kind = Kind::Array;
    json._items = std::move(items);
    return json;
}

Json Json::Object()
{
    Json json;
    json._kind = Kind::Object;
    return json;
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error)
{
    boost::json::parse_options options;
    options.max_depth = json_detail::MaxDepth;
    boost::json::error_code failure;
    // The parsed tree lives only until it is converted, so its nodes come from one growing block that goes at once.
    boost::json::monotonic_resource memory;
    const boost::json::value value = boost::json::parse(text, failure, &memory, options);
    if (!failure)
        return JsonConverter::Convert(value);
    if (error)
        *error = failure.message();
    return std::nullopt;
}

std::string Json::Dump() const
{
    std::string text;
    json_detail::Write(*this, text);
    return text;
}

int64_t Json::AsInteger() const
{
    constexpr double Limit = 9.2e18;
    if (_kind == Kind::Real)
        return std::isnan(_real) ? 0 : static_cast<int64_t>(std::clamp(_real, -Limit, Limit));
    return _kind == Kind::Integer ? _integer : 0;
}

const Json* Json::Find(std::string_view key) const
{
    const auto found = std::ranges::find(_keys, key);
    return found == _keys.end() ? nullptr : &_items[found - _keys.begin()];
}

const Json& Json::operator[](std::string_view key) const
{
    static const Json absent;
    const Json* value = Find(key);
    return value ? *value : absent;
}

Json& Json::Set(std::string_view key, Json value)
{
    if (!IsObject())
        *this = Object();
    if (const auto found = std::ranges::find(_keys, key); found != _keys.end())
    {
        _items[found - _keys.begin()] = std::move(value);
        return *this;
    }
    _keys.emplace_back(key);
    _items.push_back(std::move(value));
    return *this;
}

Json& Json::AddNew(std::string_view key, Json value)
{
    if (!IsObject())
        *this = Object();
    _keys.emplace_back(key);
    _items.push_back(std::move(value));
    return *this;
}

void Json::Reserve(size_t count)
{
    if (IsObject())
        _keys.reserve(count);
    _items.reserve(count);
}

Json& Json::Append(Json value)
{
    if (!IsArray())
        *this = Array();
    _items.push_back(std::move(value));
    return *this;
}

bool Json::operator==(const Json& other) const
{
    if (IsNumber() && other.IsNumber() && _kind != other._kind)
        return AsReal() == other.AsReal();
    return _kind == other._kind && _integer == other._integer && _real == other._real && _string == other._string &&
           _keys == other._keys && _items == other._items;
}
} // namespace engine
