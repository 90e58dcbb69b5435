#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "core/Core.h"

/// The arrow that a rolling boss shows along its path before it rolls: a shot's arrow, grown to read across the arena,
/// laid along the boss's facing and turned to the camera. Answers none when the effect cannot play.
VfxHandle PlayRollSign(const Vec3& dispPosition, const Quat& rotation);
