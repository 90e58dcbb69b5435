#pragma once
// Red Cross: the warrior and the party member before it run through one enemy along two crossing lines, which stay
// drawn on the arena for a while. Without a partner the warrior dashes through alone.

#include "battle/character/CharacterActBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/effect/VfxHandle.h"

#include <vector>

/// The skill's slot: the partner and the cross point that the start chose, the warrior's stop flag, and the two
/// trail lines, which it draws once both characters have come to rest and takes away 180 frames later.
class SkillParamSkill3018 : public SkillParam
{
public:
    SkillParamSkill3018();

    void Move() override;
    /// Not called yet: the skill's start, if it held state of its own, would run here.
    void SkillInit() {}
    /// Not called yet: the skill's end, if it held state of its own, would run here.
    void SkillFinal() {}

    Vec3 destpos;
    Ref<PlayerBase> partner;
    bool IsStopped = false;
    bool IsFinalPlayer = false;
    bool IsFinalPartner = false;
    bool CanDo = false;
    bool wait = false;
    std::vector<VfxHandle> VfxList;
    bool IsEndVfx = false;
    float pvtimer = 0;
    bool ExistVfx = false;
    bool StartWait = false;
    Vec3 KeepPlayer;
    Vec3 KeepPartner;

private:
    void DrawLines();
    void TakeLinesAway();
};

/// What the acts of Red Cross share: the stop flag that walls and fences raise, the wall sweep one frame ahead, and
/// the motion slots that they play in turn.
class PlActRedCrossBase : public CharacterActBase
{
public:
    void Init() override;
    bool OnScrPush(const BgHitInfo& wall) override;
    bool OnPostScrPush(const BgHitInfo& wall) override;

    Shared<SkillParamSkill3018> skill;
    BgHitInfo bginfo;

protected:
    /// The warrior's flag lives in the skill's slot; the partner, which has no slot of its own, keeps it in the act.
    virtual bool& StopFlag() { return skill->IsStopped; }

    /// Whether a circle moving one frame ahead meets the arena's wall; the sweep's result is kept when asked.
    bool IsWallAhead(bool keep = true);
    /// Pushes come only from fences, and only those that the character runs into; one that comes stops the dash.
    bool AcceptFencePush(HitInfo& mine, HitInfo& other, bool isPushed);
    bool IsTarget(const HitInfo& other);
    float Speed() const;
    void Stop();
    void FaceTarget();
    /// Installs an entry of the state's shape pool, so that its shapes may hit again.
    void InstallPool(size_t entry);
    /// Starts a motion slot together with its effects and sounds.
    void StartSlot(const ActionParam::MotionParam& slot);
    /// The direction at the target, or along the flick when there is none.
    Vec3 DirToTarget();

    bool ownStop = false;
};

namespace red_cross
{
/// Names of the attacks in the dashes' shape pools: the first pass's blow on its target, and the blows on whatever
/// else stands in the way.
inline constexpr const char* TargetBlow = "skill3018_target1";
inline constexpr const char* WayBlow = "skill3018_nottarget";
} // namespace red_cross
