#pragma once

#include "core/Core.h"

/// Searches of a tree of nodes, depth first.
namespace SorvaneLibrary::TransformExt
{
/// The node itself, else its first descendant of that name.
Ref<engine::Node> FindTransform(const Ref<engine::Node>& ThisTransform, std::string_view search_name);
/// The same from the top of the node's tree.
Ref<engine::Node> FindTransformInHierarchy(const Ref<engine::Node>& ThisTransform, std::string_view search_name);
/// The tree in pre-order, children in index order; `root` itself first only when `contain_root` is set.
std::vector<Ref<engine::Node>> EnumTransform(const Ref<engine::Node>& root, bool contain_root);
} // namespace SorvaneLibrary::TransformExt

namespace TransformExt = SorvaneLibrary::TransformExt;

void SetLayerRecursively(const Ref<engine::Node>& root, int layer);
