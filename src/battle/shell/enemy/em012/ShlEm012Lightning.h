#pragma once

#include "battle/shell/framework/ShlBase.h"

#include <limits>

class PlayerBase;

/// A bolt that a lightning shell draws in its next frame step.
struct ShlEm012BoltEntry
{
    Vec3 pos;  ///< Shown position of the bolt's end.
    Quat quat; ///< Shown rotation of the bolt.
};

/// The caster's thunder ball, whose discharge leaps from each player it struck to the next players in front.
class ShlEm012Thunderball : public ShlBase
{
public:
    struct TargetList
    {
        Ref<PlayerBase> mine;
        Ref<PlayerBase> link; ///< The struck player it is chained from.
        float length = std::numeric_limits<float>::max();
        bool entry = false; ///< Chosen by the last chaining step.
    };
    using VfxEntry = ShlEm012BoltEntry;

    std::vector<Ref<PlayerBase>> allHitList;
    std::vector<Ref<PlayerBase>> newHitList;
    std::vector<TargetList> targetList;
    std::vector<VfxEntry> vfxEntryList;

    void Init() override;
    void Move() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

    bool CheckHitList(const Ref<PlayerBase>& player) const;
    /// Links every player not yet struck to the nearest struck player within `length` and 60 degrees of `front`;
    /// true when it linked any.
    bool SetTargetList(Vec3 front, float length);
    /// Lets the shot strike only the players that the last step linked.
    void SetExclusiveList();
    /// Queues a bolt from the player that the struck one is linked from, unless it was struck before.
    void SetHitEffect(const HitInfo& other);
};

/// The caster's tesla, which remembers the first unit it touched and draws a bolt for each other hit.
class ShlEm012Tesla : public ShlBase
{
public:
    using VfxEntry = ShlEm012BoltEntry;

    std::vector<VfxEntry> vfxEntryList;

    void Init() override;
    void Move() override;

    void SetFirstTarget(Ref<UnitBase> unit) { firstTarget = unit; }
    Ref<UnitBase> GetFirstTarget() const { return firstTarget; }
    void SetHitEffect(const HitInfo& other);

private:
    Ref<UnitBase> firstTarget;
};
