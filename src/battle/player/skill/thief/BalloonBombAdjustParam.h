#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// How the thief's balloon grows with the hits on its carrier: in `NumSizeUpStep` equal steps, one every
/// `ExplosionHitCount` / `NumSizeUpStep` hits, reaching `MaxBombSize` at `ExplosionHitCount` hits.
class BalloonBombAdjustParam : public SkillAdjustParam
{
public:
    int ExplosionHitCount = 60;
    float MaxBombSize = 5;
    int NumSizeUpStep = 3;

    /// Hits that make one step of growth; 0 when the figures cannot make any.
    [[nodiscard]] int HitsPerStep() const { return NumSizeUpStep > 0 ? ExplosionHitCount / NumSizeUpStep : 0; }
};
