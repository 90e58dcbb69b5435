#pragma once

#include "engine/scene/Component.h"

namespace engine
{
/// An additive scene load, to be polled.
struct SceneLoad
{
    std::string Name;
    bool IsDone = false;
};

/// The scene called X is the template "scenes/X": the children of its root become the top nodes.
namespace Scenes
{
/// Replaces everything but the kept nodes, when this frame ends. Of several requests the last one counts.
void Load(const std::string& name);
/// Adds a scene's nodes when this frame ends. Repeated requests share one load.
Shared<SceneLoad> LoadAdditive(const std::string& name);

/// Reads a scene's template ahead, so that loading it later only builds its nodes. It touches only the assets, and may
/// run on another thread while nothing else uses them.
void ReadAhead(const std::string& name);

/// The name given to the last `Load` that has taken effect.
const std::string& CurrentName();
const std::vector<Ref<Node>>& Roots();

/// The first active node of this name, depth first.
Ref<Node> FindNode(std::string_view name);

/// The components of this class on active nodes. A walk of the whole scene: not for every frame.
template <class T>
std::vector<Ref<T>> FindComponents()
{
    std::vector<Ref<T>> found;
    for (const Ref<Node>& root : Roots())
        if (root->IsActive())
            for (Ref<T>& component : root->GetComponentsInChildren<T>())
                found.push_back(std::move(component));
    return found;
}

template <class T>
Ref<T> FindComponent()
{
    for (const Ref<Node>& root : Roots())
        if (Ref<T> component = root->IsActive() ? root->GetComponentInChildren<T>() : nullptr)
            return component;
    return nullptr;
}

/// For the frame loop.
void CarryOutLoads();
void Reset();
} // namespace Scenes
} // namespace engine
