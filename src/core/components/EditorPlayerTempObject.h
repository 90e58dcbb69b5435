#pragma once

#include "core/Core.h"

namespace SorvaneLibrary::Internal
{
/// Keeps one node of each name: a node that wakes while a namesake with this component exists removes itself.
class EditorPlayerTempObject : public engine::Component
{
protected:
    void OnCreated() override;
};
} // namespace SorvaneLibrary::Internal
