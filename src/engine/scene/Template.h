#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace engine
{
/// A tree of nodes, authored as content, from which copies are made. Its own nodes are in no scene and never wake.
class Template : public Asset
{
public:
    ~Template() override;

    /// For reading what the copies will hold.
    const Ref<Node>& Root() const { return _root; }

    void OnLoaded(JsonReader& reader) override;

private:
    template <class>
    friend struct Reflection;

    Json _description;
    Ref<Node> _root;
};

/// Copies a tree with the reflected fields of its components, below `parent` or to the top of the scene, keeping its
/// local pose. References inside the tree lead to the copies; those that leave it stay as they are.
Ref<Node> Instantiate(const Ref<Node>& original, Ref<Node> parent = nullptr);
Ref<Node> Instantiate(const Shared<Template>& original, Ref<Node> parent = nullptr);

/// Copies the component's whole node, and gives the copy's component.
template <std::derived_from<Component> T>
Ref<T> Instantiate(const Ref<T>& original, Ref<Node> parent = nullptr)
{
    return Instantiate(original->GetNode(), std::move(parent))->template GetComponent<T>();
}
} // namespace engine
