#pragma once

#include "battle/framework/records/SkillInfo.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/act/GenericShlActs.h"

class CharacterBase;

/// A circle that heals each character of its launcher's side once every time that it moves into it, for a number of
/// the launcher's turns; then it shrinks away.
class ShlHealing : public ShlBase
{
public:
    enum class RNO
    {
        INIT,
        WAIT_TURN_LEAVE,
        WAIT_TURN_ENTER,
        ACTION_ABORT,
        EXIT,
        DIE,
    };

    void Init() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;

    void OnMyTurnEnter();
    void OnMyTurnLeave();
    /// Any character's turn start: that character may heal again at once.
    void OnTurnEnterAll();

    RNO Rno = RNO::INIT;
    int turncount = 0;
    int healturn = 0;                   ///< The launcher's turn starts after which the field ends.
    std::vector<Ref<UnitBase>> hitlist; ///< The units that touched the field in this frame.
    bool isbusy = false;
    VfxHandle CircleEfc;
    VfxHandle LegeEfc;
    float Scale = 1;
    std::vector<Ref<CharacterBase>> CharList;
    SkillInfo::SKILL_ID skillID = SkillInfo::NONE; ///< Set by an enemy that lays the field.

private:
    int LifetimeInTurns() const;
    VfxHandle PlayOnField(const std::string& name) const;
    /// Forgets that the character was touched, so that its next touch heals it again.
    void Rearm(CharacterBase& character) const;
};

/// The field while it heals.
class ShlActHealing : public ShlActBuff
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override;
};

/// The field while it heals and also clears the ailments of the players that it touches.
class ShlActHealState : public ShlActBuff
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override;
};

/// The field shrinking away by float0 in every frame.
class ShlActHealingDie : public ShlActBase
{
public:
    void Init() override;
    void Move() override;
    bool OnBuff(HitInfo& mine, HitInfo& other) override;

private:
    Ref<ShlHealing> HealShl;
};
