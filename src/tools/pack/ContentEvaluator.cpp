#include "tools/pack/ContentEvaluator.h"

#include "tools/pack/LuaJsonWriter.h"

#include <algorithm>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <lua.hpp>

namespace pack
{
namespace content_evaluator
{

namespace fs = std::filesystem;

std::vector<fs::path> SourceFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (!fs::is_directory(folder))
        return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        if (entry.path().extension() == ".lua" && *entry.path().lexically_relative(folder).begin() != "lib")
            files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

/// A Lua state that collects what the content files declare.
class Evaluator
{
public:
    ContentSet Content;
    std::vector<std::string> Errors;

    Evaluator(const fs::path& content, const fs::path& testContent) : _State(luaL_newstate(), lua_close)
    {
        lua_State* lua = _State.get();
        luaL_openlibs(lua);
        lua_gc(lua, LUA_GCGEN, 0, 0);
        lua_getglobal(lua, "package");
        lua_pushstring(
            lua, fmt::format("{0}/lib/?.lua;{0}/lib/?/init.lua;{1}/lib/?.lua", content.string(), testContent.string())
                     .c_str());
        lua_setfield(lua, -2, "path");
        lua_pushlightuserdata(lua, &LuaJsonWriter::NullMark);
        lua_setglobal(lua, "NULL");
        lua_pushlightuserdata(lua, &LuaJsonWriter::EmptyObjectMark);
        lua_setglobal(lua, "EMPTY_OBJECT");

        const luaL_Reg functions[] = {{"add", Call<&Evaluator::Add>},
                                      {"json", Call<&Evaluator::ToJson>},
                                      {"builtin", Call<&Evaluator::MarkBuiltin>},
                                      {"download_first", Call<&Evaluator::DownloadFirst>},
                                      {"source", Call<&Evaluator::SetSource>},
                                      {"row_sources", Call<&Evaluator::SetRowSources>},
                                      {"error", Call<&Evaluator::ReportError>},
                                      {nullptr, nullptr}};
        lua_newtable(lua);
        lua_pushlightuserdata(lua, this);
        luaL_setfuncs(lua, functions, 1);
        lua_setglobal(lua, "pack");
        RunFile(content / "lib/prelude.lua");
    }

    void RunFolder(const fs::path& folder, bool isTestOnly)
    {
        _IsTestOnly = isTestOnly;
        for (const fs::path& file : SourceFiles(folder))
            RunFile(file);
        // Closing steps read what all files declared: after a file has failed they would find it missing and blame
        // others for it, so a failed file is told alone.
        if (!Errors.empty())
            return;
        _FinishingFile = (folder / "lib (at_end)").string();
        _File = _FinishingFile;
        Run(luaL_loadstring(_State.get(), "pack.finish()"));
    }

private:
    /// Lua errors jump over destructors, so a failure becomes one only after the C++ frames are gone.
    template <int (Evaluator::*Method)()>
    static int Call(lua_State* lua)
    {
        try
        {
            return (static_cast<Evaluator*>(lua_touserdata(lua, lua_upvalueindex(1)))->*Method)();
        }
        catch (const std::exception& error)
        {
            lua_pushstring(lua, error.what());
        }
        return lua_error(lua);
    }

    static int AddTraceback(lua_State* lua)
    {
        luaL_traceback(lua, lua, lua_tostring(lua, 1), 1);
        return 1;
    }

    void RunFile(const fs::path& file)
    {
        _File = file.string();
        // Each file gets the same numbers, whatever ran before it.
        Run(luaL_loadstring(_State.get(), "math.randomseed(0)"));
        Run(luaL_loadfile(_State.get(), file.c_str()));
    }

    void Run(int loadStatus)
    {
        lua_State* lua = _State.get();
        lua_pushcfunction(lua, AddTraceback);
        lua_insert(lua, -2);
        if (loadStatus != LUA_OK || lua_pcall(lua, 0, 0, -2) != LUA_OK)
            Tell(_File, lua_tostring(lua, -1));
        lua_settop(lua, 0);
    }

    /// A library that fails as it loads fails again in every file that requires it: a fault that a message places
    /// itself ("file:line: ...") is told once, by the first line of its message.
    void Tell(const std::string& file, const std::string& message)
    {
        static const std::regex placed("^[^ :]+:[0-9]+: .*");
        std::string head = message.substr(0, message.find('\n'));
        if (!std::regex_match(head, placed))
            head = file + ": " + head;
        if (_ToldHeads.insert(head).second)
            Errors.push_back(fmt::format("{}: error: {}", file, message));
    }

    std::string PathArgument() const
    {
        if (lua_type(_State.get(), 1) != LUA_TSTRING)
            throw std::runtime_error("an asset path is expected");
        return lua_tostring(_State.get(), 1);
    }

    int Add()
    {
        const std::string path = PathArgument();
        if (const auto known = Content.Assets.find(path); known != Content.Assets.end())
            throw std::runtime_error(fmt::format("asset '{}' is also declared by {}", path, known->second.SourceFile));
        try
        {
            LuaJsonWriter writer(_State.get(), 2);
            // The place that declared it ("file:line"), where the prelude knows one: a library that declares assets
            // as it loads is run inside whichever file first required it, and that file is not their source.
            std::string source = lua_type(_State.get(), 3) == LUA_TSTRING ? lua_tostring(_State.get(), 3) : _File;
            Content.Assets[path] = {std::move(writer.Text), std::move(source), std::move(writer.References),
                                    _IsTestOnly};
        }
        catch (const std::runtime_error& error)
        {
            throw std::runtime_error(fmt::format("asset '{}': {}", path, error.what()));
        }
        return 0;
    }

    int ToJson()
    {
        lua_pushstring(_State.get(), LuaJsonWriter(_State.get(), 1).Text.c_str());
        return 1;
    }

    int MarkBuiltin()
    {
        Content.BuiltinPaths.insert(PathArgument());
        return 0;
    }

    int DownloadFirst()
    {
        Content.DownloadFirstPrefixes.push_back(PathArgument());
        return 0;
    }

    /// A closing step runs on behalf of the content line that asked for it: what it declares, and its error, are told
    /// there. Without a place, the folder's closing itself is meant again.
    int SetSource()
    {
        lua_State* lua = _State.get();
        _File = lua_type(lua, 1) == LUA_TSTRING ? lua_tostring(lua, 1) : _FinishingFile;
        return 0;
    }

    /// pack.row_sources(path, places): where each row of a declared table was added.
    int SetRowSources()
    {
        lua_State* lua = _State.get();
        const auto asset = Content.Assets.find(PathArgument());
        if (asset == Content.Assets.end())
            throw std::runtime_error("row sources need a declared asset");
        if (!lua_istable(lua, 2))
            throw std::runtime_error("row sources need a list of places");
        asset->second.RowSources.clear();
        for (lua_Integer row = 1, count = luaL_len(lua, 2); row <= count; ++row)
        {
            lua_geti(lua, 2, row);
            asset->second.RowSources.emplace_back(lua_isstring(lua, -1) ? lua_tostring(lua, -1) : "");
            lua_pop(lua, 1);
        }
        return 0;
    }

    /// pack.error(place, message): a fault that content holds, told at the author's place, without stopping the step
    /// that found it, so that every fault of a kind is told at once.
    int ReportError()
    {
        lua_State* lua = _State.get();
        if (lua_type(lua, 1) != LUA_TSTRING || lua_type(lua, 2) != LUA_TSTRING)
            throw std::runtime_error("an error needs a place and a message");
        Tell(lua_tostring(lua, 1), lua_tostring(lua, 2));
        return 0;
    }

    std::unique_ptr<lua_State, decltype(&lua_close)> _State;
    std::string _File;
    std::string _FinishingFile;
    std::set<std::string> _ToldHeads;
    bool _IsTestOnly = false;
};

} // namespace content_evaluator

ContentSet EvaluateContent(const std::filesystem::path& content, const std::filesystem::path& testContent)
{
    content_evaluator::Evaluator evaluator(content, testContent);
    evaluator.RunFolder(content, false);
    evaluator.RunFolder(testContent, true);
    if (!evaluator.Errors.empty())
        throw std::runtime_error(fmt::format("{}", fmt::join(evaluator.Errors, "\n")));
    return std::move(evaluator.Content);
}

} // namespace pack
