/*
 * Walks node trees by recursion, each node before its children. The searches stop at one match,
 * while EnumTransform collects a whole tree, which SetLayerRecursively then runs through.
 */
#include "core/TransformExt.h"

namespace SorvaneLibrary::TransformExt
{
static void EnumTransformSub(const Ref<engine::Node>& node, std::vector<Ref<engine::Node>>& list)
{
    list.push_back(node);
    for (const Ref<engine::Node>& child : node->Children())
        EnumTransformSub(child, list);
}

Ref<engine::Node> FindTransform(const Ref<engine::Node>& ThisTransform, std::string_view search_name)
{
    return ThisTransform->Name == search_name ? ThisTransform : ThisTransform->FindDescendant(search_name);
}

Ref<engine::Node> FindTransformInHierarchy(const Ref<engine::Node>& ThisTransform, std::string_view search_name)
{
    // Starting from the root also reaches ancestors and siblings of the given node.
    return FindTransform(ThisTransform->Root(), search_name);
}

std::vector<Ref<engine::Node>> EnumTransform(const Ref<engine::Node>& root, bool contain_root)
{
    std::vector<Ref<engine::Node>> list;
    EnumTransformSub(root, list);
    // The walk puts the root in first, so there is always an element to erase.
    if (!contain_root)
        list.erase(list.begin());
    return list;
}
} // namespace SorvaneLibrary::TransformExt

void SetLayerRecursively(const Ref<engine::Node>& root, int layer)
{
    for (const Ref<engine::Node>& node : TransformExt::EnumTransform(root, true))
        node->Layer = layer;
}
