#pragma once

#include "core/Core.h"

/// Searches of a tree of nodes, depth first.
namespace SorvaneLibrary::TransformExt
{
/// The node itself, else its first descendant of that name.
Ref<engine::Node> FindTransform(const Ref<engine::Node>& node, std::string_view name);
/// The same from the top of the node's tree.
Ref<engine::Node> FindTransformInHierarchy(const Ref<engine::Node>& node, std::string_view name);
std::vector<Ref<engine::Node>> EnumTransform(const Ref<engine::Node>& root, bool containRoot);
} // namespace SorvaneLibrary::TransformExt

namespace TransformExt = SorvaneLibrary::TransformExt;

void SetLayerRecursively(const Ref<engine::Node>& root, int layer);
