/*
 * Walks a Lua value depth first and appends its JSON to Text, noting the text under each "$asset"
 * key as a reference. WriteValue chooses by type, and lists and members call back into it for
 * nested values. _Field mirrors the path down to the current value: it names the place when Fail
 * throws and also measures the depth. Tables are read raw, so no metamethods run.
 */
#include "tools/pack/LuaJsonWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <lua.hpp>

namespace pack
{
namespace lua_json_writer
{

constexpr size_t MaxDepth = 200;
constexpr int StackPerLevel = 4;
constexpr double LargestExactWhole = 9007199254740992.0;

} // namespace lua_json_writer

LuaJsonWriter::LuaJsonWriter(lua_State* lua, int index) : _Lua(lua)
{
    // An absolute index stays right while the walk pushes values; -1 would soon mean another one.
    WriteValue(lua_absindex(lua, index));
}

void LuaJsonWriter::WriteValue(int index)
{
    switch (lua_type(_Lua, index))
    {
    case LUA_TBOOLEAN: Text += lua_toboolean(_Lua, index) ? "true" : "false"; break;
    case LUA_TNUMBER: WriteNumber(index); break;
    case LUA_TSTRING: WriteString({lua_tostring(_Lua, index), lua_rawlen(_Lua, index)}); break;
    case LUA_TTABLE: WriteTable(index); break;
    case LUA_TLIGHTUSERDATA: Text += lua_touserdata(_Lua, index) == &EmptyObjectMark ? "{}" : "null"; break;
    default: Fail(fmt::format("is a {}", luaL_typename(_Lua, index)));
    }
}

// 6 / 2 is the float 3.0 in Lua and is written as 3; 0.1 + 0.2 is narrowed to float and written as
// 0.3.
void LuaJsonWriter::WriteNumber(int index)
{
    const double number = lua_tonumber(_Lua, index);
    if (!std::isfinite(number))
        Fail("is not a finite number");

    // Whole results of arithmetic must fit integer fields; the rest is read as float anyway.
    if (lua_isinteger(_Lua, index) ||
        (number == std::floor(number) && std::abs(number) < lua_json_writer::LargestExactWhole))
        fmt::format_to(std::back_inserter(Text), "{}", lua_tointeger(_Lua, index));
    else
        fmt::format_to(std::back_inserter(Text), "{}", static_cast<float>(number));
}

void LuaJsonWriter::WriteString(std::string_view text)
{
    Text += '"';
    for (const char byte : text)
    {
        if (byte == '"' || byte == '\\')
            Text += '\\';
        if (static_cast<unsigned char>(byte) < ' ')
            Text += fmt::format("\\u{:04x}", static_cast<int>(byte));
        else
            Text += byte;
    }
    Text += '"';
}

void LuaJsonWriter::WriteTable(int index)
{
    // A table that holds itself would recurse without end; the limit on _Field stops that, and
    // refuses any other nesting as deep.
    if (_Field.size() > lua_json_writer::MaxDepth || !lua_checkstack(_Lua, lua_json_writer::StackPerLevel))
        Fail("contains itself");

    std::vector<std::pair<std::string, bool>> keys;
    size_t numberKeys = 0;
    bool isSequence = true;
    const auto length = static_cast<lua_Integer>(lua_rawlen(_Lua, index));
    for (lua_pushnil(_Lua); lua_next(_Lua, index) != 0; lua_pop(_Lua, 1))
    {
        const bool isNumber = lua_isinteger(_Lua, -2);
        if (!isNumber && lua_type(_Lua, -2) != LUA_TSTRING)
            Fail("has a key that is neither a text nor a whole number");
        // Number keys are read with lua_tointeger, since lua_tostring would turn the key into a
        // string in place and confuse lua_next.
        const lua_Integer number = isNumber ? lua_tointeger(_Lua, -2) : 0;
        keys.emplace_back(isNumber ? std::to_string(number) : lua_tostring(_Lua, -2), isNumber);
        numberKeys += isNumber ? 1 : 0;
        isSequence = isSequence && number >= 1 && number <= length;
    }
    // Distinct whole keys within 1..length, as many as length, are exactly 1 to length. An empty
    // table passes too and becomes [], so the loop below has at least one key to write the opening
    // brace.
    if (isSequence && static_cast<lua_Integer>(keys.size()) == length)
        return WriteList(index, length);
    if (numberKeys != 0 && numberKeys != keys.size())
        Fail("mixes list items and named fields");

    std::ranges::sort(keys);
    char separator = '{';
    for (const auto& [key, isNumber] : keys)
    {
        Text += std::exchange(separator, ',');
        WriteMember(key, isNumber, index);
    }
    Text += '}';
}

void LuaJsonWriter::WriteList(int index, long long length)
{
    Text += '[';
    for (long long position = 1; position <= length; ++position)
    {
        Text += position > 1 ? "," : "";
        _Field.push_back(std::to_string(position));
        lua_rawgeti(_Lua, index, position);
        WriteValue(lua_gettop(_Lua));
        lua_pop(_Lua, 1);
        _Field.pop_back();
    }
    Text += ']';
}

void LuaJsonWriter::WriteMember(const std::string& key, bool isNumberKey, int tableIndex)
{
    WriteString(key);
    Text += ':';
    _Field.push_back(key);
    // The key goes back to its own type, as t[2] and t["2"] are different entries in Lua.
    if (isNumberKey)
        lua_pushinteger(_Lua, std::stoll(key));
    else
        lua_pushlstring(_Lua, key.data(), key.size());

    const bool isText = lua_rawget(_Lua, tableIndex) == LUA_TSTRING;
    if (key == "$asset" && !isText)
        Fail("is not a path");
    if (key == "$asset")
        References.insert(lua_tostring(_Lua, -1));
    WriteValue(lua_gettop(_Lua));
    lua_pop(_Lua, 1);
    _Field.pop_back();
}

void LuaJsonWriter::Fail(const std::string& problem) const
{
    throw std::runtime_error(fmt::format("field '{}' {}", fmt::join(_Field, "."), problem));
}

} // namespace pack
