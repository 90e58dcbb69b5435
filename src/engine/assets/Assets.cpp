/*
 * Turns asset paths into shared objects, reading each file once per source. Assets::Load picks the
 * latest mounted source that has the path, and that source's Load reads the text, chooses a class
 * by "$class", creates the object and fills its fields. References met in those fields come back
 * into Load, so one call can bring in a whole graph. The list of mounts and the problem handler
 * are shared by the entire program.
 */
#include "engine/assets/Assets.h"

#include "engine/object/Log.h"
#include "engine/object/Reflect.h"

#include <filesystem>
#include <vector>

REFLECT(engine::Asset, engine::Object, FIELDS(Name));
REFLECT(engine::TextAsset, engine::Asset, FIELDS(Text));

namespace engine
{
namespace assets_detail
{
std::vector<Shared<AssetSource>> mounted;
Assets::ProblemHandler problemHandler;

void ReportProblem(const std::string& path, const std::string& problem)
{
    if (problemHandler)
        problemHandler(path, problem);
    else
        Log::Error("{}: {}", path, problem);
}

Shared<AssetSource> SourceOf(const std::string& path)
{
    // Walks backwards, so with A mounted before B and a path in both, B supplies it.
    for (auto source = mounted.rbegin(); source != mounted.rend(); ++source)
        if ((*source)->Contains(path))
            return *source;
    return nullptr;
}
} // namespace assets_detail

void Asset::SetAssetPath(const std::string& path)
{
    _assetPath = path;
    // Only the last extension goes: "tables/items.json" gives "items", but "a/b.c.json" gives
    // "b.c".
    Name = std::filesystem::path(path).stem().string();
}

Shared<Asset> AssetSource::Load(const std::string& path)
{
    // During a cycle of references this also returns an asset whose fields are still being read.
    if (const auto known = _loaded.find(path); known != _loaded.end())
        return known->second;
    // A missing path is an ordinary answer and is not reported, unlike an entry that is listed but
    // cannot be read.
    if (!Contains(path))
        return nullptr;
    std::optional<std::string> text = ReadFile(path);
    if (!text)
    {
        // Failures leave nothing in the map, so a later Load of the path tries and reports again.
        assets_detail::ReportProblem(path, "the entry cannot be read; its bundle is damaged");
        return nullptr;
    }

    // An object, or a file named as JSON, must parse; only other files are plain text.
    Json json;
    if (text->starts_with('{') || path.ends_with(".json"))
    {
        std::string error;
        std::optional<Json> parsed = Json::Parse(*text, &error);
        if (!parsed)
        {
            assets_detail::ReportProblem(path, "not valid JSON: " + error);
            return nullptr;
        }
        // A JSON file that holds an array is only checked here. It then has no class and keeps its
        // raw text as a TextAsset.
        if (text->starts_with('{'))
            json = std::move(*parsed);
    }
    const Json* className = json.Find("$class");
    const ClassInfo* info = className ? FindClass(className->AsString()) : &ClassOf<TextAsset>();
    const Shared<Asset> asset = info ? info->Create<Asset>() : nullptr;
    if (!asset)
    {
        assets_detail::ReportProblem(path, className->Dump() + " is not an asset class");
        return nullptr;
    }

    // Known before its fields are read, so that assets may refer to each other.
    asset->SetAssetPath(path);
    // Must come before ReadFields: if A refers to B and B to A, the inner Load of A ends at this
    // entry instead of recursing without end.
    _loaded.emplace(path, asset);
    if (!className)
    {
        asset.As<TextAsset>()->Text = std::move(*text);
        return asset;
    }

    JsonReader reader;
    reader.OnProblem = [&](const JsonProblem& problem) { assets_detail::ReportProblem(path, problem.Text); };
    reader.LoadAsset = [this](const std::string& other) { return Contains(other) ? Load(other) : Assets::Load(other); };
    // The cast to void* gives the address of the complete object, the one that the class info
    // describes, even if its Asset part lies elsewhere in it.
    reader.ReadFields(json, *info, dynamic_cast<void*>(asset.Get()));
    asset->OnLoaded(reader);
    return asset;
}

void AssetSource::EachLoaded(const std::function<void(const Shared<Asset>&)>& visit) const
{
    // The visitor must not call ForgetUnused, which could erase the entry being visited.
    for (const auto& [path, asset] : _loaded)
        visit(asset);
}

int AssetSource::ForgetUnused()
{
    // An asset held only by this map has a single owner; one that others refer to has more.
    return static_cast<int>(
        std::erase_if(_loaded, [](const auto& entry) { return entry.second.Erased().use_count() == 1; }));
}

void Assets::EachLoaded(const std::function<void(const Shared<Asset>&)>& visit)
{
    for (const Shared<AssetSource>& source : assets_detail::mounted)
        source->EachLoaded(visit);
}

int Assets::UnloadUnused()
{
    // Letting one asset go can leave those it referred to unused in their turn.
    int total = 0;
    // If "b" refers to "a" and nothing holds "b", the first pass frees "b", the second "a", and
    // the third finds nothing, for a total of 2.
    for (int freed = 1; freed > 0; total += freed)
    {
        freed = 0;
        for (const Shared<AssetSource>& source : assets_detail::mounted)
            freed += source->ForgetUnused();
    }
    return total;
}

void Assets::Mount(Shared<AssetSource> source)
{
    // Mounting a source again moves it to the front of the search instead of listing it twice.
    Unmount(source);
    assets_detail::mounted.push_back(std::move(source));
}

void Assets::Unmount(const Shared<AssetSource>& source)
{
    // Erases by a copy, since the argument may refer to an element of this very vector, which the
    // erasing shifts.
    std::erase(assets_detail::mounted, Shared<AssetSource>(source));
}

void Assets::UnmountAll()
{
    assets_detail::mounted.clear();
}

Shared<Asset> Assets::Load(const std::string& path)
{
    // Only this source is asked: if its entry is damaged, an older source with the same path is
    // not tried.
    const Shared<AssetSource> source = assets_detail::SourceOf(path);
    return source ? source->Load(path) : nullptr;
}

void Assets::SetProblemHandler(ProblemHandler handler)
{
    assets_detail::problemHandler = std::move(handler);
}
} // namespace engine
