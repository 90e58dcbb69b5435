#include "core/TransformExt.h"

namespace SorvaneLibrary::TransformExt
{
static void EnumTransformSub(const Ref<engine::Node>& node, std::vector<Ref<engine::Node>>& list)
{
    list.push_back(node);
    for (const Ref<engine::Node>& child : node->Children())
        EnumTransformSub(child, list);
}

Ref<engine::Node> FindTransform(const Ref<engine::Node>& node, std::string_view name)
{
    return node->Name == name ? node : node->FindDescendant(name);
}

Ref<engine::Node> FindTransformInHierarchy(const Ref<engine::Node>& node, std::string_view name)
{
    return FindTransform(node->Root(), name);
}

std::vector<Ref<engine::Node>> EnumTransform(const Ref<engine::Node>& root, bool containRoot)
{
    std::vector<Ref<engine::Node>> list;
    EnumTransformSub(root, list);
    if (!containRoot)
        list.erase(list.begin());
    return list;
}
} // namespace SorvaneLibrary::TransformExt

void SetLayerRecursively(const Ref<engine::Node>& root, int layer)
{
    for (const Ref<engine::Node>& node : TransformExt::EnumTransform(root, true))
        node->Layer = layer;
}
