#pragma once

#include "battle/shell/support/ShlSkillCtrl.h"

class EnemyBase;
class skill7019AdjustParam;

/// Takes part of its owner's harm away and keeps it from being knocked about, for some of the owner's turns.
class ShlSkillCtrlSuperArmor : public ShlSkillCtrl
{
public:
    void Init() override;
    void Move() override;
    void Final() override;
    void OnTurnEnterCharacterBase() override;
    bool OnPreDamageCharacterBase(HitInfo& mine, HitInfo& other) override;
    bool OnDamageCharacterBase(HitInfo& mine, HitInfo& other) override;
    void OnIdle(bool syncDie) override;
    void OnResurrect() override;

    int Count = 0;
    int Turn = 3;
    float CutRate = 50;
    std::vector<std::string> vfxName{"efp_lnc01_03"};
    float DamageTimer = 0;
    float DAMAGE_TIMEOUT = 10;

private:
    void SetNoVacuum(bool noVacuum) const;
};

/// Rewards a successful attack with more attack and mana at the owner's next turn, unless a blow comes first.
class ShlSkillCtrlReverseSlash : public ShlSkillCtrl
{
public:
    void Init() override;
    void Final() override;
    void OnTurnEnterCharacterBase() override;
    void OnTurnLeaveCharacterBase() override;
    bool OnDamageCharacterBase(HitInfo& mine, HitInfo& other) override;

    bool AttackSuccessful = false;

private:
    static constexpr int AttackUpValue = 5000; ///< In ten-thousandths.
    static constexpr int RewardMana = 2;

    bool OnAttackResultPlayerBase(HitInfo& mine, HitInfo& other);
};

/// Marks that a hunt is on for some of its owner's turns, for the fox hunt attack to find.
class ShlSkillCtrlPhysicalHunt : public ShlSkillCtrl
{
public:
    void Init() override;
    void Final() override;
    /// Only death ends the hunt; a stun or a freeze does not.
    bool CheckCharacterState() override;

    Shared<skill7019AdjustParam> AdjustParam;
    int nCountTurn = 0;

private:
    void OnMyTurnLeaveCountTurn();
};

/// Frames one plain attack move of a thief, for as long as it lasts, so that its hits are counted per target.
class ShlSkillCtrlNormalAttackThief : public ShlBase
{
public:
    struct HitData
    {
        Ref<EnemyBase> em;
        int count = 0;
    };

    void Init() override;
    void Move() override;
    void Final() override;

    std::vector<HitData> HitList;
};
