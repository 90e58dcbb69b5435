/*
 * Records requests to replace or add scenes and carries them out together at the end of a frame.
 * `Load` and `LoadAdditive` only note names; `CarryOutLoads` takes these notes, looks up each
 * template through `FindScene`, clones its tree and spills the clone into the scene. The searches
 * walk the world's roots.
 */
#include "engine/scene/Scenes.h"

#include "engine/assets/Assets.h"
#include "engine/object/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/TreeBuilder.h"
#include "engine/scene/World.h"

namespace engine::Scenes
{
namespace scenes_detail
{
std::string currentName;
std::optional<std::string> requestedName;
std::vector<Shared<SceneLoad>> additiveLoads;

Shared<Template> FindScene(const std::string& name)
{
    Shared<Template> scene = Assets::Load<Template>("scenes/" + name);
    if (!scene)
        Log::Error("There is no scene \"{}\"", name);
    return scene;
}

void Replace(const std::string& name)
{
    // Looked up before anything is destroyed, so an unknown name leaves the present scene and
    // `currentName` as they are.
    const Shared<Template> scene = FindScene(name);
    if (!scene)
        return;
    World::Get().DestroyRoots(true);
    World::Get().DestroyScheduled();
    Graveyard::Empty();
    currentName = name;
    TreeBuilder::SpillIntoScene(*TreeBuilder::Clone(*scene->Root()));
}

Ref<Node> FindActive(const std::vector<Ref<Node>>& nodes, std::string Node::* property, std::string_view value)
{
    for (const Ref<Node>& node : nodes)
    {
        // Skips the whole subtree, as nothing below an inactive node is active.
        if (!node->IsActive())
            continue;
        if (Ref<Node> found = (*node).*property == value ? node : FindActive(node->Children(), property, value))
            return found;
    }
    return nullptr;
}
} // namespace scenes_detail

void Load(const std::string& name)
{
    scenes_detail::requestedName = name;
}

Shared<SceneLoad> LoadAdditive(const std::string& name)
{
    for (const Shared<SceneLoad>& load : scenes_detail::additiveLoads)
        if (load->Name == name)
            return load;
    return scenes_detail::additiveLoads.emplace_back(New<SceneLoad>(name));
}

void ReadAhead(const std::string& name)
{
    // The source that holds it keeps it loaded.
    scenes_detail::FindScene(name);
}

const std::string& CurrentName()
{
    return scenes_detail::currentName;
}

const std::vector<Ref<Node>>& Roots()
{
    return World::Get().Roots;
}

Ref<Node> FindNode(std::string_view name)
{
    return scenes_detail::FindActive(Roots(), &Node::Name, name);
}

void CarryOutLoads()
{
    using namespace scenes_detail;
    // Taken first: what the new scene's hooks ask for belongs to the next frame.
    const std::vector<Shared<SceneLoad>> loads = std::exchange(additiveLoads, {});
    // The replacement goes before the additions; in the other order it would destroy the nodes
    // just added.
    if (const std::optional<std::string> name = std::exchange(requestedName, std::nullopt))
        Replace(*name);
    for (const Shared<SceneLoad>& load : loads)
    {
        if (const Shared<Template> scene = FindScene(load->Name))
            TreeBuilder::SpillIntoScene(*TreeBuilder::Clone(*scene->Root()));
        // Set even when the scene was not found, so that a task polling the load does not wait
        // forever.
        load->IsDone = true;
    }
}

void Reset()
{
    // Passing false includes the kept nodes, unlike the call in `Replace`.
    World::Get().DestroyRoots(false);
    World::Get().DestroyScheduled();
    scenes_detail::currentName.clear();
    scenes_detail::requestedName.reset();
    scenes_detail::additiveLoads.clear();
}
} // namespace engine::Scenes
