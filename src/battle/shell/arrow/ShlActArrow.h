#pragma once

#include "battle/shell/framework/ShlActBase.h"

/// The flight of a shot that mirrors off walls int0 times and then raises "IsLimit".
class ShlActArrow : public ShlActBase
{
public:
    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnScrPush(const BgHitInfo& wall) override;
    /// Called at every wall contact from the first that does not rebound.
    virtual void OnLimitReflect() {}

    bool IsLimitReflect() const { return _IsLimitCount || _ForceLimit; }
    void SetForceLimit(bool limited) { _ForceLimit = limited; }

    /// Mirrors the shell off the wall, with sound and sparks, and keeps the spot in the camera's view.
    static void Ricochet(Ref<ShlBase> shell, const BgHitInfo& wall, bool focusStage);
    /// Makes the shown shell turn with its flight at once.
    static constexpr float InstantTurnSpeed = 360;

protected:
    int Count = 0;
    int Limit = 0;
    bool NotFocusStageReflect = false;

private:
    bool _IsLimitCount = false;
    bool _ForceLimit = false;
};

/// The flight of a counter's arrow, which shows its second action effect where it first hits.
class ShlActCounterArrow : public ShlActArrow
{
public:
    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

private:
    bool IsFirstHit = true;
};
