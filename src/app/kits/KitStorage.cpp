#include "app/kits/KitStorage.h"

#include "engine/object/Log.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"

#include <fstream>

namespace kit_storage
{

constexpr uintmax_t MaxLogBytes = 1 << 20;

std::filesystem::path PathOf(const std::string& fileName)
{
    return engine::ProfileFolder() / "kits" / fileName;
}

engine::Json Read(const std::string& kit)
{
    return engine::Json::Parse(engine::ReadFile(PathOf(kit + ".json")).value_or("")).value_or(nullptr);
}

void Write(const std::string& kit, const engine::Json& contents)
{
    if (!engine::WriteFileAtomic(PathOf(kit + ".json"), contents.Dump(), engine::FileAccess::OwnerOnly))
        engine::Log::Warning("Cannot write {}.", PathOf(kit + ".json").string());
}

void AppendLog(const std::string& kit, const std::string& text)
{
    const std::filesystem::path path = PathOf(kit + ".log");
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const bool startsAfresh = std::filesystem::file_size(path, error) > MaxLogBytes;
    std::ofstream(path, startsAfresh ? std::ios::trunc : std::ios::app) << text;
}

void ClearLog(const std::string& kit)
{
    std::error_code error;
    std::filesystem::remove(PathOf(kit + ".log"), error);
}

std::string InstallationId(const std::string& purpose)
{
    engine::Json ids = Read("ids");
    if (!ids.Find(purpose))
        Write("ids", ids.Set(purpose, engine::NewGuid()));
    return ids[purpose].AsString();
}

} // namespace kit_storage
