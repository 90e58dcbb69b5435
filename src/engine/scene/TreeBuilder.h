#pragma once

#include "engine/object/Serialization.h"
#include "engine/scene/Component.h"

namespace engine
{
/// Makes trees of nodes that are in no scene yet, so that every field is set before the first hook runs.
class TreeBuilder
{
public:
    /// From a node's description; unknown classes, fields and methods and unbound references go to the reader.
    static Ref<Node> Read(const Json& description, JsonReader& reader);
    static Ref<Node> Clone(const Node& original);
    /// Moves the children of such a tree to the top of the scene, wakes them together and drops the tree's root.
    static void SpillIntoScene(Node& root);

private:
    struct Reading;
    struct Cloning;

    static Node* NewNode(Node* parent);
};
} // namespace engine
