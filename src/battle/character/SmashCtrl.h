/*
 * Declares the state that one smash carries from frame to frame and the calls that drive it.
 * SmashRno holds the stage and starts at INIT; the two attack calls take both sides of a hit by
 * reference, so they can change them. The slow-motion rates, the camera flag and the contact list
 * live here as members, so what one call writes the next one finds.
 */
#pragma once

#include "battle/framework/records/SkillInfo.h"
#include "core/Core.h"

#include <utility>
#include <vector>

class AttackParam;
class CharacterBase;
struct HitInfo;
class PlayerBase;

/// Runs one smash for the act that performs it: damage rates, hit counting, slow motion, camera and rewards.
class SmashCtrl
{
public:
    enum class SMASH_RNO
    {
        INIT,
        MOVE,
        END,
        END2,
        END3,
    };

    void InitSmash();
    void MoveSmash();
    void OnAttackSmash(HitInfo& mine, HitInfo& other);
    void OnAttackResultSmash(HitInfo& mine, HitInfo& other);
    void FinalSmash();

    SMASH_RNO SmashRno = SMASH_RNO::INIT;
    Ref<PlayerBase> Player;
    bool IsFirstHit = false;
    bool IsVoiceDone = false;
    bool Zoomed = false; ///< The finishing camera took the view.
    float SlowRate = 0;
    float SlowRateMin = 0;
    float SlowTimer = 0;
    float DispDamageRate = 5;
    SkillInfo::SKILL_ID SavedSkillId = SkillInfo::NONE;
    int SavedSkillLevel = 0;

private:
    bool IsFinish() const;
    void Launch();
    void FocusOnSmasher(float lerpZoom, float scale);
    void SlowDown();
    void RecoverSpeed();
    // Gives the count itself and not a copy, so a caller can raise it in place.
    int& ContactCount(Ref<CharacterBase> target);
    void SetHitStop(HitInfo& mine, int step) const;
    void FinishOff(HitInfo& mine, Ref<CharacterBase> target, Shared<AttackParam> baseAttack);
    Vec2 CalcDispVector(const HitInfo& mine, const HitInfo& other, Ref<CharacterBase> target) const;
    void RewardFirstHit(Ref<CharacterBase> target);
    void RewardMagician(Ref<CharacterBase> target);
    void PlayRay(Ref<CharacterBase> target);

    std::vector<std::pair<Ref<CharacterBase>, int>> smashHitList; ///< Contacts per target in this smash.
};
