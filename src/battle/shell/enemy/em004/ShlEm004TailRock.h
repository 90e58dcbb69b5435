#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"

#include <array>

/// A rock that the dragon's tail flings across the arena; it hits as the dragon itself does.
class ShlEm004TailRock : public ShlBase
{
public:
    int RockType = 0;
    std::array<std::string, 4> spawnTailRockNames = {"efp_em023_11", "efp_em023_12", "efp_em023_13", "efp_em023_14"};

    void Init() override;
    void Final() override;
    int GetTailRockTypeLength() const { return static_cast<int>(spawnTailRockNames.size()); }

private:
    VfxHandle tailRockVfx;
};

/// The rock's flight: it tumbles, and ends at the first wall.
class ShlEm004TailRockMove : public ShlActBase
{
public:
    void Init() override;
    void Move() override;
    bool OnScrPush(const BgHitInfo& wall) override;

private:
    Quat rotateValue = Quat::Identity;
};
