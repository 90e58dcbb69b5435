/*
 * Reads JSON text into Json trees, searches and edits them, and writes them back as text. Parse
 * runs Boost.JSON's event parser, whose handler keeps finished values and open keys on two stacks;
 * an array or object that closes takes its own members off the top, and the last value left is the
 * root. Dump walks a tree recursively and appends to one string. An object holds its keys and
 * values in two parallel vectors, so a change to one must keep the indexes of both aligned.
 */
#include "engine/object/Json.h"

#include <boost/json/basic_parser_impl.hpp>
#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine
{
/// Builds our tree straight from the parser's events. Numbers with a fraction or an exponent are read again from their
/// own text, correctly rounded, so that every double that `Dump` writes comes back as the very same double.
struct JsonConverter
{
    static constexpr size_t max_object_size = static_cast<size_t>(-1);
    static constexpr size_t max_array_size = static_cast<size_t>(-1);
    static constexpr size_t max_key_size = static_cast<size_t>(-1);
    static constexpr size_t max_string_size = static_cast<size_t>(-1);

    using ErrorCode = boost::json::error_code;

    // Finished values, and the keys of the objects still open, innermost last.
    std::vector<Json> Values;
    std::vector<std::string> Keys;
    // A string, key or number that arrives in parts.
    std::string Part;
    // How many more values the text may hold, arrays and objects counted among them, and whether it held more.
    size_t ValuesLeft = static_cast<size_t>(-1);
    bool IsOverValues = false;

    bool on_document_begin(ErrorCode&) { return true; }
    bool on_document_end(ErrorCode&) { return true; }
    bool on_object_begin(ErrorCode& failure) { return Counts(failure); }
    bool on_array_begin(ErrorCode& failure) { return Counts(failure); }

    // Inner objects have closed and taken their keys already, so the last `count` keys are this
    // object's. For {"a":{"b":1}} the first end finds keys a and b and takes b; the second takes
    // a, with the inner object as its value. Duplicate keys are kept as they come.
    bool on_object_end(size_t count, ErrorCode&)
    {
        Json json = Json::Object();
        json._keys.assign(std::make_move_iterator(Keys.end() - static_cast<ptrdiff_t>(count)),
                          std::make_move_iterator(Keys.end()));
        Keys.resize(Keys.size() - count);
        json._items = TakeValues(count);
        Values.push_back(std::move(json));
        return true;
    }

    bool on_array_end(size_t count, ErrorCode&)
    {
        Json json = Json::Array(TakeValues(count));
        Values.push_back(std::move(json));
        return true;
    }

    bool on_key_part(boost::json::string_view text, size_t, ErrorCode&)
    {
        Part.append(text.data(), text.size());
        return true;
    }

    bool on_key(boost::json::string_view text, size_t, ErrorCode&)
    {
        Part.append(text.data(), text.size());
        Keys.push_back(std::move(Part));
        Part.clear();
        return true;
    }

    bool on_string_part(boost::json::string_view text, size_t, ErrorCode&)
    {
        Part.append(text.data(), text.size());
        return true;
    }

    bool on_string(boost::json::string_view text, size_t, ErrorCode& failure)
    {
        if (!Counts(failure))
            return false;
        Part.append(text.data(), text.size());
        Values.emplace_back(std::move(Part));
        Part.clear();
        return true;
    }

    bool on_number_part(boost::json::string_view text, ErrorCode&)
    {
        Part.append(text.data(), text.size());
        return true;
    }

    // "-0" is how a negative zero is written: it reads back as that double, not as the whole number 0.
    bool on_int64(int64_t value, boost::json::string_view text, ErrorCode& failure)
    {
        if (!Counts(failure))
            return false;
        // When the number came in parts, its sign is in the first one, so Part is looked at before
        // the text.
        const bool negativeZero = value == 0 && (Part.empty() ? text.starts_with('-') : Part.starts_with('-'));
        Part.clear();
        if (negativeZero)
            Values.emplace_back(-0.0);
        else
            Values.emplace_back(value);
        return true;
    }

    // Whole numbers above the int64_t range arrive here and become Real, so 9223372036854775809 is
    // rounded to 9223372036854775808.
    bool on_uint64(uint64_t value, boost::json::string_view, ErrorCode& failure)
    {
        if (!Counts(failure))
            return false;
        Part.clear();
        Values.emplace_back(static_cast<double>(value));
        return true;
    }

    // The parser's own conversion may be a unit in the last place off.
    bool on_double(double value, boost::json::string_view text, ErrorCode& failure)
    {
        if (!Counts(failure))
            return false;
        Part.append(text.data(), text.size());
        double exact = value;
        const auto [end, problem] = std::from_chars(Part.data(), Part.data() + Part.size(), exact);
        // When the text does not convert in full or is out of range, the parser's value stands.
        Values.emplace_back(problem == std::errc() && end == Part.data() + Part.size() ? exact : value);
        Part.clear();
        return true;
    }

    bool on_bool(bool value, ErrorCode& failure)
    {
        if (!Counts(failure))
            return false;
        Values.emplace_back(value);
        return true;
    }

    bool on_null(ErrorCode& failure)
    {
        if (!Counts(failure))
            return false;
        Values.emplace_back();
        return true;
    }

    bool on_comment_part(boost::json::string_view, ErrorCode&) { return true; }
    bool on_comment(boost::json::string_view, ErrorCode&) { return true; }

private:
    // Runs once for each value, for containers as they open, before it goes onto Values. With a
    // limit of 2, [1,2] fails at the 2: the array and the 1 have used it up.
    bool Counts(ErrorCode& failure)
    {
        if (ValuesLeft == 0)
        {
            IsOverValues = true;
            // This code only stops the parser; Parse goes by IsOverValues and reports
            // TooManyValues instead of the code's own message.
            failure = boost::json::error::array_too_large;
            return false;
        }
        --ValuesLeft;
        return true;
    }

    std::vector<Json> TakeValues(size_t count)
    {
        std::vector<Json> items(std::make_move_iterator(Values.end() - static_cast<ptrdiff_t>(count)),
                                std::make_move_iterator(Values.end()));
        Values.resize(Values.size() - count);
        return items;
    }
};

namespace json_detail
{
// Write calls itself for each level of nesting, so this also bounds the stack that writing a
// parsed tree needs.
constexpr size_t MaxDepth = 200;

// Whether any of the eight bytes is a quote, a backslash or a control character. A byte of UTF-8's upper half never
// is; the borrows of the subtractions can only mark a byte above one that is marked already.
bool NeedsEscape(uint64_t bytes)
{
    constexpr uint64_t Ones = 0x0101010101010101;
    constexpr uint64_t Highs = Ones * 0x80;
    const auto hasZero = [](uint64_t word) { return ((word - Ones) & ~word & Highs) != 0; };
    // Below a space the subtraction sets a byte's top bit: a newline gives 0x0A - 0x20 = 0xEA,
    // while 'A' gives 0x21. ANDing with ~bytes drops bytes that had the bit from the start. XOR
    // turns a sought character into zero, which hasZero finds in the same way.
    return ((bytes - Ones * ' ') & ~bytes & Highs) != 0 || hasZero(bytes ^ (Ones * '"')) ||
           hasZero(bytes ^ (Ones * '\\'));
}

// `plain` marks where the run not yet copied begins. For ab"c, the quote at index 2 copies ab,
// moves `plain` to 3 and writes \"; the c follows after the loop.
void WriteString(std::string_view text, std::string& out)
{
    out += '"';
    // Runs of characters that need no escape are copied whole: a save file is mostly such runs. They are looked at
    // eight at a time.
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (uint64_t eight = 0; i + sizeof(eight) <= text.size())
        {
            std::memcpy(&eight, text.data() + i, sizeof(eight));
            if (!NeedsEscape(eight))
            {
                i += sizeof(eight) - 1;
                continue;
            }
        }
        const char c = text[i];
        // The cast keeps UTF-8 bytes from 0x80 up from counting as negative where char is signed,
        // so they are copied raw.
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

void WriteInteger(int64_t value, std::string& out)
{
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

void WriteReal(double value, std::string& out)
{
    if (std::isfinite(value))
        fmt::format_to(std::back_inserter(out), "{}", value);
    else
        out += "null";
}

void Write(const Json& json, std::string& out)
{
    switch (json.GetKind())
    {
    case Json::Kind::Null: out += "null"; return;
    case Json::Kind::Bool: out += json.AsBool() ? "true" : "false"; return;
    case Json::Kind::Integer: WriteInteger(json.AsInteger(), out); return;
    case Json::Kind::Real: WriteReal(json.AsReal(), out); return;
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

std::optional<Json> Json::Parse(std::string_view text, std::string* error, size_t mostValues)
{
    boost::json::parse_options options;
    options.max_depth = json_detail::MaxDepth;
    boost::json::basic_parser<JsonConverter> parser(options);
    parser.handler().ValuesLeft = mostValues;
    boost::json::error_code failure;
    // The false says that no more text follows, so a text that breaks off is an error and a number
    // at the very end is complete.
    const size_t read = parser.write_some(false, text.data(), text.size(), failure);
    if (!failure && read < text.size())
        failure = boost::json::error::extra_data;
    if (!failure)
        return std::move(parser.handler().Values.back());
    if (error)
        *error = parser.handler().IsOverValues ? std::string(TooManyValues) : failure.message();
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
    // Converting a double outside the int64_t range is undefined, and that range ends near
    // 9.223e18, so the limit stays just inside it. NaN would pass through clamp, hence its own
    // test. 2.9 gives 2, and 1e30 gives 9200000000000000000.
    constexpr double Limit = 9.2e18;
    if (_kind == Kind::Real)
        return std::isnan(_real) ? 0 : static_cast<int64_t>(std::clamp(_real, -Limit, Limit));
    return _kind == Kind::Integer ? _integer : 0;
}

// Searches from the front, so among equal keys the first wins. The pointer leads into _items and
// no longer holds once an added member makes the vector move.
const Json* Json::Find(std::string_view key) const
{
    const auto found = std::ranges::find(_keys, key);
    return found == _keys.end() ? nullptr : &_items[found - _keys.begin()];
}

const Json& Json::operator[](std::string_view key) const
{
    // One Null serves all misses, so lookups can be chained: json["a"]["b"] gives Null when a is
    // missing.
    static const Json absent;
    const Json* value = Find(key);
    return value ? *value : absent;
}

// A value of another kind is dropped, an array's elements included. Replacing a member keeps its
// place in the order.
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

// A key already present would be there twice: Find would still return the old value, and Dump
// would write both.
Json& Json::AddNew(std::string_view key, Json value)
{
    if (!IsObject())
        *this = Object();
    _keys.emplace_back(key);
    _items.push_back(std::move(value));
    return *this;
}

// The kind must be set first: on a Null, the first Set replaces the whole value, and the room is
// lost with it.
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

// Integer 1 equals Real 1.0. Fields that a kind does not use keep their defaults, so all of them
// can be compared whatever the kind. Objects are equal only with their keys in the same order.
bool Json::operator==(const Json& other) const
{
    if (IsNumber() && other.IsNumber() && _kind != other._kind)
        return AsReal() == other.AsReal();
    return _kind == other._kind && _integer == other._integer && _real == other._real && _string == other._string &&
           _keys == other._keys && _items == other._items;
}
} // namespace engine
