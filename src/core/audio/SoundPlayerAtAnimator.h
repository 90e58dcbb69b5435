#pragma once

#include "core/Core.h"

/// Lets an animation event play a sound bank by name.
class SoundPlayerAtAnimator : public engine::Component
{
public:
    void PlaySound(const std::string& bankName);
};
