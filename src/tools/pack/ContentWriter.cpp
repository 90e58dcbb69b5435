/*
 * Sorts the declared assets into bundles and writes these with the tables that describe them.
 * Distribute places each asset by its test flag and path and records which public bundle needs
 * which other; the later steps build on that. Writing a public bundle fills in its hash and CRC,
 * so the manifest and the post information must come after it. Each name written to the public
 * folder is noted in _PublicFiles, by which the last step tells current files from leftovers.
 */
#include "tools/pack/ContentWriter.h"

#include "core/bundles/AssetBundlePath.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/ContentLayout.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace pack
{
namespace content_writer
{

namespace fs = std::filesystem;
namespace layout = engine::content_layout;
using SorvaneLibrary::AssetBundlePath;
using Names = std::set<std::string>;

// Both lengths count hex digits of a SHA-256: 32 digits keep 128 of its 256 bits, 12 keep 48.
constexpr size_t HashDigits = 32;
constexpr size_t VersionDigits = 12;

bool IsScene(const std::string& path)
{
    return path.starts_with("scenes/");
}
bool IsServerOnly(const std::string& path)
{
    return path.starts_with("server/");
}

/// Every folder is one pack: thousands of single-asset bundles would take minutes to download.
std::string BundleOf(const std::string& path)
{
    const AssetBundlePath names(path);
    return names.PackedBundleName.empty() ? names.BundleName : names.PackedBundleName;
}

std::string Quoted(const std::string& text)
{
    return fmt::format("{:?}", text);
}

template <class Range>
std::string JsonList(const Range& items)
{
    return fmt::format("[{}]", fmt::join(items, ","));
}

std::string JsonTextList(const Names& names)
{
    std::vector<std::string> quoted;
    std::ranges::transform(names, std::back_inserter(quoted), Quoted);
    return JsonList(quoted);
}

/// The text behind its LEB128 byte count.
std::string LengthPrefixed(const std::string& text)
{
    // Seven bits go into each byte, lowest first, and 0x80 marks that more follow. A length of 300
    // gives 0xAC (0x2C with the mark), then 300 >> 7 = 2 ends the prefix as 0x02. An empty text
    // yields a single zero byte.
    std::string prefix;
    size_t rest = text.size();
    for (; rest >= 0x80; rest >>= 7)
        prefix += static_cast<char>(0x80 | (rest & 0x7F));
    return prefix + static_cast<char>(rest) + text;
}

/// The names given and all that they lead to.
template <class Edges>
Names Closure(Names found, const Edges& edgesOf)
{
    // open holds the names whose own edges are still to be followed. A name enters it once, when
    // found first takes it, so cycles end: with a -> b -> a, starting from a, b is added and the
    // second a is dropped.
    for (std::vector<std::string> open(found.begin(), found.end()); !open.empty();)
    {
        const std::string name = std::move(open.back());
        open.pop_back();
        for (const std::string& next : edgesOf(name))
        {
            if (found.insert(next).second)
                open.push_back(next);
        }
    }
    return found;
}

void WriteIfChanged(const fs::path& file, const std::string& bytes)
{
    if (engine::ReadFile(file) != bytes && !engine::WriteFileUnsynced(file, bytes))
        throw std::runtime_error("cannot write " + file.string());
}

struct PublicBundle
{
    Names Paths;
    Names DirectDependencies;
    std::string Hash;
    uint32_t Crc = 0;
};

class Writer
{
public:
    Writer(const ContentSet& content, const fs::path& output)
        : _Content(content), _Output(output), _Public(output / layout::PublicFolder / layout::Platform)
    {
    }

    void Write()
    {
        // Comes before any writing, so a forbidden reference stops the run with the output folder
        // as it was.
        CheckReferences();
        Distribute();
        WritePrivateBundle(layout::BuiltinBundle, _Builtin);
        WritePrivateBundle(layout::ServerBundle, _Server);
        WritePrivateBundle(layout::TestBundle, _Tests);
        for (auto& [name, bundle] : _Bundles)
            WritePublicBundle(name, BuildBundle(bundle.Paths));
        WriteOrderTable();
        WritePreInformation();
        WritePostInformation(WriteManifest());
        WriteSourceMap();
        RemoveStaleFiles();
    }

private:
    /// A reference to an asset that does not exist is only a warning here; the content check fails on it.
    void CheckReferences() const
    {
        for (const auto& [path, asset] : _Content.Assets)
        {
            for (const std::string& target : asset.References)
            {
                // Test assets may refer to anything. All others, server assets and scenes
                // included, may not refer to test, server or scene assets, which no public bundle
                // holds.
                const auto found = _Content.Assets.find(target);
                if (found == _Content.Assets.end())
                    fmt::print(stderr, "{}: warning: '{}' refers to the unknown asset '{}'\n", asset.SourceFile, path,
                               target);
                else if (!asset.IsTestOnly && (found->second.IsTestOnly || IsServerOnly(target) || IsScene(target)))
                    throw std::runtime_error(
                        fmt::format("{}: error: '{}' may not refer to '{}'", asset.SourceFile, path, target));
            }
        }
        for (const std::string& path : _Content.BuiltinPaths)
        {
            if (!_Content.Assets.contains(path))
                throw std::runtime_error(fmt::format("error: builtin('{}') names no asset", path));
        }
    }

    // Leaves out the targets that CheckReferences merely warned about, so that at() finds whatever
    // Closure follows. The path itself must be a declared asset.
    Names KnownReferences(const std::string& path) const
    {
        Names references = _Content.Assets.at(path).References;
        std::erase_if(references, [this](const std::string& target) { return !_Content.Assets.contains(target); });
        return references;
    }

    void Distribute()
    {
        _Builtin = _Content.BuiltinPaths;
        for (const auto& [path, asset] : _Content.Assets)
        {
            // The first match wins: a test asset under scenes/ goes to the tests. An ordinary
            // asset marked builtin joins its public bundle as well. _Bundles gains entries in the
            // last branch alone, so each bundle made here has at least one path.
            Names& home = asset.IsTestOnly     ? _Tests
                          : IsServerOnly(path) ? _Server
                          : IsScene(path)      ? _Builtin
                                               : _Bundles[BundleOf(path)].Paths;
            home.insert(path);
        }
        // Waits for the loop above, which adds the scenes, and precedes the one below, where a
        // target that is already builtin needs no bundle.
        _Builtin = Closure(_Builtin, [this](const std::string& path) { return KnownReferences(path); });

        for (auto& [name, bundle] : _Bundles)
        {
            for (const std::string& path : bundle.Paths)
            {
                for (const std::string& target : KnownReferences(path))
                {
                    if (!_Builtin.contains(target))
                        bundle.DirectDependencies.insert(BundleOf(target));
                }
            }
        }
    }

    std::string BuildBundle(const Names& paths) const
    {
        std::map<std::string, std::string_view> entries;
        for (const std::string& path : paths)
            entries[path] = _Content.Assets.at(path).Json;
        return engine::Bundle::Build(entries);
    }

    // An empty set removes the file that an earlier run may have left, since RemoveStaleFiles
    // looks at the public folder alone. Removing an absent file is no error.
    void WritePrivateBundle(const char* name, const Names& paths) const
    {
        if (paths.empty())
            fs::remove(_Output / name);
        else
            WriteIfChanged(_Output / name, BuildBundle(paths));
    }

    // Everything in the public folder has to be written through here, or RemoveStaleFiles deletes
    // it. Content bundles come before the fixed files, so a bundle that takes a fixed name is
    // found when that fixed file is written.
    void WritePublicFile(const std::string& name, const std::string& bytes)
    {
        if (!_PublicFiles.insert(name).second)
            throw std::runtime_error(fmt::format("error: the bundle name '{}' is reserved", name));
        WriteIfChanged(_Public / name, bytes);
    }

    // A content bundle has its entry already; the order table's is created here, and so reaches
    // the manifest and the post information.
    void WritePublicBundle(const std::string& name, const std::string& bytes)
    {
        _Bundles[name].Hash = engine::Sha256Hex(bytes).substr(0, HashDigits);
        _Bundles[name].Crc = engine::Crc32(bytes);
        WritePublicFile(name, bytes);
    }

    bool IsDownloadedFirst(const std::string& path) const
    {
        return std::ranges::any_of(_Content.DownloadFirstPrefixes,
                                   [&](const std::string& prefix) { return path.starts_with(prefix); });
    }

    Names WithDependencies(Names bundles) const
    {
        return Closure(std::move(bundles),
                       [this](const std::string& name) { return _Bundles.at(name).DirectDependencies; });
    }

    void WriteOrderTable()
    {
        Names first, rest;
        for (const auto& [name, bundle] : _Bundles)
        {
            // The first path in sort order speaks for the whole bundle. Reading it needs a
            // non-empty set, which holds until the order table's own entry, without paths, is
            // added at the end.
            if (IsDownloadedFirst(*bundle.Paths.begin()))
                first.insert(name);
        }
        first = WithDependencies(first);
        for (const auto& [name, bundle] : _Bundles)
        {
            if (!first.contains(name))
                rest.insert(name);
        }
        const std::string table = fmt::format(
            R"({{"$class":"AssetBundleOrderTable","OrderTableList":[{{"AssetNames":{}}},{{"AssetNames":{}}}]}})",
            JsonTextList(first), JsonTextList(rest));
        WritePublicBundle(layout::OrderTable, engine::Bundle::Build({{layout::OrderTable, table}}));
    }

    void WritePreInformation()
    {
        std::vector<std::string> packs;
        for (const auto& [name, bundle] : _Bundles)
        {
            Names assetNames;
            for (const std::string& path : bundle.Paths)
            {
                // Paths whose bundle goes by BundleName, for want of a packed name, match nothing
                // here. A bundle without matches is left out, like the order table with its empty
                // Paths.
                if (const AssetBundlePath names(path); names.PackedBundleName == name)
                    assetNames.insert(names.AssetName);
            }
            if (!assetNames.empty())
                packs.push_back(
                    fmt::format(R"({{"BundleName":{},"AssetNames":{}}})", Quoted(name), JsonTextList(assetNames)));
        }
        WritePublicFile(layout::PreInformation,
                        LengthPrefixed(fmt::format(R"({{"PackedAssetList":{}}})", JsonList(packs))));
    }

    /// Returns the content version, which changes exactly when a public bundle does.
    std::string WriteManifest()
    {
        std::vector<std::string> entries;
        for (const auto& [name, bundle] : _Bundles)
        {
            // Dependencies are listed in full: if a needs b and b needs c, a lists both. Closure
            // keeps its starting name, so the bundle itself is taken out again.
            Names dependencies = WithDependencies({name});
            dependencies.erase(name);
            entries.push_back(fmt::format(R"({{"Name":{},"Hash":{},"Dependencies":{}}})", Quoted(name),
                                          Quoted(bundle.Hash), JsonTextList(dependencies)));
        }
        const std::string manifest = fmt::format(R"({{"Bundles":{}}})", JsonList(entries));
        WritePublicFile(layout::Platform, engine::Bundle::Build({{layout::ManifestEntry, manifest}}));
        return engine::Sha256Hex(manifest).substr(0, VersionDigits);
    }

    void WritePostInformation(const std::string& version)
    {
        // The nth number belongs to the nth name, because the set and the map sort alike; another
        // order in either list would part them.
        Names names;
        std::vector<uint32_t> crcs;
        for (const auto& [name, bundle] : _Bundles)
        {
            names.insert(name);
            crcs.push_back(bundle.Crc);
        }
        WritePublicFile(layout::PostInformation,
                        LengthPrefixed(fmt::format(R"({{"Version":{},"Assets":{},"Crcs":{}}})", Quoted(version),
                                                   JsonTextList(names), JsonList(crcs))));
        WriteIfChanged(_Output / layout::VersionFile, version);
    }

    void WriteSourceMap() const
    {
        std::vector<std::string> members;
        for (const auto& [path, asset] : _Content.Assets)
        {
            members.push_back(Quoted(path) + ":" + Quoted(asset.SourceFile));
            // Rows count from 0 here, though the Lua list that filled them counts from 1: its
            // first place is row 0.
            for (size_t row = 0; row < asset.RowSources.size(); ++row)
            {
                if (!asset.RowSources[row].empty())
                    members.push_back(Quoted(layout::RowSourceKey(path, row)) + ":" + Quoted(asset.RowSources[row]));
            }
        }
        WriteIfChanged(_Output / layout::SourceMapFile, fmt::format("{{{}}}", fmt::join(members, ",\n")));
    }

    void RemoveStaleFiles() const
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(_Public))
        {
            if (!_PublicFiles.contains(entry.path().filename()))
                fs::remove(entry.path());
        }
    }

    const ContentSet& _Content;
    fs::path _Output;
    fs::path _Public;
    Names _Builtin, _Server, _Tests, _PublicFiles;
    std::map<std::string, PublicBundle> _Bundles;
};

} // namespace content_writer

void WriteContent(const ContentSet& content, const std::filesystem::path& output)
{
    content_writer::Writer(content, output).Write();
}

} // namespace pack
