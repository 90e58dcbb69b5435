#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

namespace pack
{

/// Writes a Lua value as JSON with sorted keys and notes the assets it refers to. A table without keys is a list.
/// Throws std::runtime_error, naming the field, for a value that JSON cannot hold.
class LuaJsonWriter
{
public:
    /// Light user data that stand for what Lua has no value for.
    static inline char NullMark = 0;
    static inline char EmptyObjectMark = 0;

    std::string Text;
    std::set<std::string> References;

    LuaJsonWriter(lua_State* lua, int index);

private:
    void WriteValue(int index);
    void WriteNumber(int index);
    void WriteString(std::string_view text);
    void WriteTable(int index);
    void WriteList(int index, long long length);
    void WriteMember(const std::string& key, bool isNumberKey, int tableIndex);
    [[noreturn]] void Fail(const std::string& problem) const;

    lua_State* _Lua;
    std::vector<std::string> _Field;
};

} // namespace pack
