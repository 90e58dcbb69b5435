/*
 * Mounts a packed content folder as one source that merges the chosen bundles. MountPackedContent
 * checks for the version file, adds the bundles one after another and mounts the result last, so a
 * damaged bundle throws before anything has been mounted.
 */
#include "engine/assets/PackedContent.h"

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleSource.h"
#include "engine/assets/ContentLayout.h"
#include "engine/platform/Files.h"

#include <stdexcept>

namespace engine
{
namespace packed_content
{

namespace fs = std::filesystem;

/// Several bundles as one source, so that an asset that two of them hold is still loaded only once.
class MergedSource : public AssetSource
{
public:
    // Where several bundles hold a path, this names the first one added, because emplace leaves an
    // existing entry alone. The built-in bundle therefore comes before the public, server and test
    // ones.
    std::map<std::string, std::shared_ptr<Bundle>> BundleByPath;

    bool Contains(const std::string& path) const override { return BundleByPath.contains(path); }
    std::optional<std::string> ReadFile(const std::string& path) const override
    {
        // Throws for an unknown path, so Contains must be asked first, as AssetSource::Load does.
        return BundleByPath.at(path)->Read(path);
    }

    /// A bundle that would be empty is not written, so an absent file is no fault.
    void Add(const fs::path& file)
    {
        // Qualified because the member ReadFile hides the function of the same name.
        std::optional<std::string> bytes = engine::ReadFile(file);
        if (!bytes)
            return;
        std::string error;
        const std::shared_ptr<Bundle> bundle = Bundle::Open(std::move(*bytes), error);
        if (!bundle)
            throw std::runtime_error(file.string() + ": " + error);
        for (const std::string& path : bundle->Paths())
            BundleByPath.emplace(path, bundle);
    }

    void AddPublic(const fs::path& folder)
    {
        using namespace content_layout;
        // Throws when the public folder is missing, unlike Add, which passes over an absent file.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder / PublicFolder / Platform))
        {
            const std::string name = entry.path().filename();
            // Whatever else lies here must be a bundle, since Add throws on a file that does not
            // open as one.
            if (name != Platform && name != PreInformation && name != PostInformation)
                Add(entry.path());
        }
    }
};

} // namespace packed_content

std::filesystem::path PackedContentFolder()
{
    // With the programs in "build/bin" this is "build/content".
    return ProgramFolder().parent_path() / "content";
}

std::vector<std::string> MountPackedContent(const std::filesystem::path& folder, PackedContentParts parts)
{
    // Absent bundles are tolerated further down, so this file is what tells a packed folder from a
    // wrong one.
    if (!std::filesystem::exists(folder / content_layout::VersionFile))
        throw std::runtime_error("There is no packed content in " + folder.string());

    const auto source = New<packed_content::MergedSource>();
    source->Add(folder / content_layout::BuiltinBundle);
    if (parts.Public)
        source->AddPublic(folder);
    if (parts.Server)
        source->Add(folder / content_layout::ServerBundle);
    if (parts.Tests)
        source->Add(folder / content_layout::TestBundle);
    Assets::Mount(source);

    std::vector<std::string> paths;
    // The map gives each path once and in sorted order, even if several bundles hold it.
    for (const auto& [path, bundle] : source->BundleByPath)
        paths.push_back(path);
    return paths;
}

} // namespace engine
