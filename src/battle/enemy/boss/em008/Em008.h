#pragma once

#include "battle/enemy/boss/em008/Em008AdjustParam.h"
#include "battle/enemy/boss/em008/Em008States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

#include <array>

class MsgEm008Sync;
class MsgRetainUnitsSync;
class RetainUnitsCtrl;
class ShlEm008Poisonpool;
class ShlKaniBubble;
class ShlKaniMissileCtrl;
class ShlKaniMissileParent;
class ShlSetup;

/// The crab boss. It punches the nearest player, rolls at the farthest after a turn's warning and rains missiles;
/// one class serves every edition, which its element, its type and its way of appearing choose: the water crab
/// shuts players in bubbles, the wood crab leaves poison, the dark crab drags, and the huge crab stands like a rock.
class Em008 : public EnemyBase
{
public:
    using ATTACK_TYPE = Em008AttackType;
    using COMBO_TYPE = Em008ComboType;
    using BUBBLE_TYPE = Em008BubbleType;
    using EmStateIndex = Em008State;

    static constexpr int HugeTypeId = 1;
    static constexpr int BreakerSlots = 4;

    // Frame and hits (Em008.cpp, Em008Hit.cpp).
    void Init() override;
    void Move() override;
    void MoveSecond() override;
    void Final() override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnWeak(HitInfo& mine, HitInfo& other) override { return DefaultWeak(mine, other); }
    bool OnWeakElement(HitInfo& mine, HitInfo& other) override { return DefaultWeakElement(mine, other); }
    bool OnKnockDownDamage(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    void OnStun(int turnNum) override;
    void OnBigchef() override;
    void SetDamageReaction() override;
    bool CheckAnger() override;
    void OnAnger() override;
    void OnAngerEnd() override;
    void AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker) override;
    bool CheckKnockDown() override;

    EmStateIndex State() const;
    void Shift(EmStateIndex state);
    bool IsWood() const;
    bool IsWater() const;
    /// Not called yet: a rule that singles out a dark-element boss would ask this.
    bool IsDark() const;
    int Element() const;
    bool IsAppear(WaveUnitAppearType type) const { return AppearType == type; }
    float HpRatio() const;
    /// The nearest living targetable player; the first targetable one when none lives.
    Ref<UnitBase> FindNearestPlayerUnit() const;
    /// The crab's tuning; every crab's set-up carries one.
    const Em008AdjustParam& Tuning() const;

    // Missiles and markers (Em008Missile.cpp).
    void CreateKaniMissile();
    void ShootKaniMissile();
    void ClearKaniMissile();
    void SetVfxTarget(Vec3 position, float size, int offset);
    void UpdateVfxTarget(Vec3 position);
    void ClearVfxTarget();
    void SetVfxTargetSp1();
    void StopVfxTargetSp1();
    void InitMissile();
    void OnPlayerTurnEnd();

    // Bubbles and pools (Em008Bubbles.cpp).
    int BubbleCount() const { return static_cast<int>(BubbleList.size()); }
    void InitBubble();
    BUBBLE_TYPE ThinkBubbleType() const;
    void SetBubble(Shared<::ShlSetup> setup);
    void CreateBubbleAround(Shared<::ShlSetup> setup);
    void CreateBubbleGuard(Shared<::ShlSetup> setup);
    void CreateBubblePrisonGuard(Shared<::ShlSetup> setup);
    void CreateBubblePrisonBreaker(Shared<::ShlSetup> setup);
    void CreateBubbleRolling(Shared<::ShlSetup> setup);
    Ref<PlayerBase> FindBubbleBreaker() const;
    Ref<PlayerBase> FindPrisoner() const;
    bool CaughtInBubble(Ref<CharacterBase> character) const;
    void ClearBubbleList();
    /// The targetable players whom no bubble holds.
    int FreePlayerCount() const;
    Ref<ShlEm008Poisonpool> SetPoisonPool();
    Shared<MsgRetainUnitsSync> CreatePoisonMessage();
    void AddPoisonList(Ref<ShlEm008Poisonpool> pool);
    void DelPoisonList(Ref<ShlEm008Poisonpool> pool);
    int PoisonPoolCount() const;

    // Turns and sync.
    void OnMyTurnEnterEm008();
    void OnMyTurnEnterTopPlyer();
    void SendUnitTurnSyncEm008();
    void RecvUnitTurnSyncEm008();

    ATTACK_TYPE AttackType = ATTACK_TYPE::THINK;
    ATTACK_TYPE CurrentAction = ATTACK_TYPE::THINK;
    Shared<::Em008AdjustParam> Em008AdjustParam;
    Ref<ShlKaniMissileParent> KaniMissileParent;
    int AttackCount = 0;
    std::vector<VfxHandle> VfxTargetList;
    VfxHandle RollSignVfx;
    bool toShrink = false;
    bool toBlown = false;
    bool toDown = false;
    bool toStun = false;
    Shared<::MsgEm008Sync> MsgEm008Sync;
    Ref<ShlKaniMissileCtrl> KaniMissileCtrl;
    bool AllwaysMissile = false;
    bool TwiceAction = false;
    int MissileTurn = 0;
    bool ToRollingImmediate = false;
    std::array<float, 2> ToAngerHpRatio{0.6f, 0.25f};
    int AngerHpRatioIdx = 0;
    ::EmState EmState;
    bool IsRaidBoss = false;
    bool IsHuge = false;
    std::vector<Ref<ShlKaniBubble>> BubbleList;
    std::array<float, 2> ToAngerHpRatioWater{0.6f, 0.25f};
    float BeSeriousHpRatio = 0.3f;
    BUBBLE_TYPE BubbleType = BUBBLE_TYPE::AROUND;
    Vec3 BubbleOfsY{0, 1, 0};
    std::array<int, BreakerSlots> BubbleBreakPoint{};
    bool NoBubble = false;
    Shared<RetainUnitsCtrl> poisonCtrl;

private:
    void setDefaultReaction(bool down);
    Ref<ShlKaniBubble> MakeBubble(const Shared<::ShlSetup>& setup, Vec3 target, Ref<PlayerBase> prisoner = nullptr);
    void MakePrison(const Shared<::ShlSetup>& setup, Ref<UnitBase> player);
    Vec3 Turned(float degrees) const;

    Ref<PlayerBase> topPlayer; ///< Whose turn start clears the breakers' count.
    bool isMissileStage = false;
};
