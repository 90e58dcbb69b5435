#pragma once

#include "core/Core.h"

/// Handlers that animation clips call to play an effect at a bone, or to hide a node. Names are joined by colons.
class AnimEventReceiver : public engine::Component
{
public:
    /// "bone:effect" below this node, "node:bone:effect" anywhere in the scene, or "top:base:bone:effect" in this tree.
    void OnEfcEvent(const std::string& parameter);
    /// "node" anywhere in the scene, or "top:node" in this tree.
    void ObjDispOffEvent(const std::string& parameter);

private:
    Ref<engine::Node> getTransformInHierarchy(const std::string& topName, const std::string& targetName) const;
};
