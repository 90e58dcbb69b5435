#pragma once

#include "battle/enemy/boss/em021/Em021AdjustParam.h"
#include "battle/enemy/boss/em021/Em021States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxHandle.h"

/// The skeleton summoner. It fills the arena with skeletons and uses them: from 70 % of its life it seizes one to eat
/// it for strength or to throw it at the farthest player, and from 40 % it does so whenever it can and its blows come
/// in combos. It calls skeletons between turns, one more each time.
class Em021 : public EnemyBase
{
public:
    using EmStateIndex = Em021State;
    using ATTACK_TYPE = Em021AttackType;
    using COMBO_TYPE = Em021ComboType;
    using ZAKO_TYPE = Em021ZakoType;

    static const Vec3 VFX_SCALE_OFFSET;
    /// The tries to place one skeleton, each at the next candidate.
    static constexpr int SummonPositionNum = 30;

    // Hits (Em021Hit.cpp).
    void Init() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnWeak(HitInfo& mine, HitInfo& other) override { return DefaultWeak(mine, other); }
    bool OnWeakElement(HitInfo& mine, HitInfo& other) override { return DefaultWeakElement(mine, other); }
    bool OnKnockDownDamage(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    void SetDamageReaction() override;
    bool ToBigchef() override;

    EmStateIndex State() const;
    void Shift(EmStateIndex state);
    void SetAttackType(ATTACK_TYPE attack, COMBO_TYPE combo);
    bool IsThrowSignLoop() const;
    bool IsEatSignLoop() const;

    // The skeletons (Em021Zako.cpp).
    void SummonSkelton(int index, ZAKO_TYPE type);
    ZAKO_TYPE GetZakoType(int index) const;
    Vec3 getSummonPosition(int index) const;
    void ResetZakoList();
    Ref<EnemyBase> FindTargetZako(bool skipLight) const;
    int GetLightSkeltonNum() const;
    static bool IsLight(const EnemyBase& zako);
    static bool IsElite(const EnemyBase& zako);
    void GrabZako();
    void DropZako();
    void ThrowZako();
    void EatZako();
    bool ExplodeZako();
    void OnPlayerTurnBeforeEvent();
    void PowerUpEatZako();
    void PowerUpEatElite();
    void PlaySwordVfx();
    void StopSwordVfx();
    bool IsPowerUpCondition();
    std::vector<Ref<UnitBase>> GetSurroundedUnits(Ref<UnitBase> unit) const;
    void ResetNoAttackedList();

    bool toShrink = false;
    bool toBlown = false;
    bool toDown = false;
    ::EmState EmState;
    float TO_SECOND_PHASE_HP_RATIO = 0.7f;
    float TO_THIRD_PHASE_HP_RATIO = 0.4f;
    ATTACK_TYPE AttackType = ATTACK_TYPE::THINK;
    COMBO_TYPE ComboType = COMBO_TYPE::NONE;
    Shared<Em021AdjustParam> adjustParam;
    int DarkId = 0;
    int LightId = 0;
    int EliteId = 0;
    int summonTimer = 0;
    Em021AdjustParam::_Difficulty Difficulty;
    VfxHandle powerSwordVfx;
    int SummonNum = 2;
    int summonPosIdx = 0;
    std::vector<Ref<EnemyBase>> ZakoList;
    Ref<EnemyBase> TargetZako;
    bool IsGrabing = false;
    Ref<engine::Node> GrabTrans;
    std::vector<Ref<UnitBase>> NoAttackedList;
    int ComboCount = 0;
    float NEAR_RANGE = 3;

private:
    VfxHandle PlayFixed(const std::string& name, const std::string& joint) const;
    /// Puts a skeleton that left the boss's hand back on the field, flying off from the hand.
    /// Takes a skeleton off the field for good.
    static void Swallow(EnemyBase& zako);
    void ReleaseZako(EnemyBase& zako, AttackParam::DAMAGE_REACTION reaction, float speed, float timeout,
                     Vec3 direction);
};
