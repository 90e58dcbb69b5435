#pragma once

#include "battle/enemy/boss/em004/Em004States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/AdjustParam.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/presentation/effect/VfxHandle.h"

#include <map>

class JointAttach;
class MsgEm004Sync;
class ShlDarkPrison;

/// The joints at which the ice dragon's fire burns, by part.
class Em004AdjustParam : public AdjustParam
{
public:
    Shared<JointAttach> MouthFireVfxAttach;
    Shared<JointAttach> TailFireVfxAttach;
    Shared<JointAttach> FootFireVfxAttach;
};

/// The ice dragon: a large boss that bites in front and lashes its tail behind. Its element switches whole features
/// on: a water one wears ice armour, water and wood ones anger as a counter to one kind of damage, a dark one shuts
/// players into prisons, and a fire one keeps fire burning on its mouth, tail or feet.
class Em004 : public EnemyBase
{
public:
    using EmSituation = Em004Situation;
    using EmStateIndex = Em004State;

    /// The eighteen points of the ice armour, as bits of a mask.
    enum FrozenAttachPoint : int
    {
        HEAD = 1 << 0,
        NECK_02 = 1 << 1,
        NECK_03 = 1 << 2,
        R_ELBOW = 1 << 3,
        L_ELBOW = 1 << 4,
        R_Ankle = 1 << 5,
        L_Ankle = 1 << 6,
        NACK_1 = 1 << 7,
        WAIST = 1 << 8,
        CHEST = 1 << 9,
        R_ARM = 1 << 10,
        L_ARM = 1 << 11,
        TAIL_01 = 1 << 12,
        TAIL_02 = 1 << 13,
        TAIL_03 = 1 << 14,
        TAIL_04 = 1 << 15,
        R_Knee = 1 << 16,
        L_Knee = 1 << 17,
    };
    static constexpr int BodyPoints = NACK_1 | WAIST | CHEST;

    /// The armour of ice pieces that a water dragon wears, one slot per point.
    class IceManager
    {
    public:
        explicit IceManager(Em004& owner) : em(owner) {}

        /// Not called yet: a step over every ice of the boss would read this.
        const std::vector<VfxHandle>& IceList() const { return dynamicIceList; }
        bool IsBrokenAllIce() const { return isBrokenAllIce; }
        void SetIsBrokenAllIce(bool broken) { isBrokenAllIce = broken; }
        bool IsAnyPlaying() const;
        int LiveCount() const;
        /// The mask of the points whose piece is live.
        int LiveMask() const;
        void SpawnIceAllOver();
        void SpawnPinPointIce(FrozenAttachPoint point, float scale, bool ignoreParentScale);
        /// Not called yet: a step that finds the ice around a player would call this.
        VfxHandle GetWrappingIce(FrozenAttachPoint point) const;
        void DestroyPinPointIce(int mask);
        void BreakAllIce();
        void BreakIceSequence(HitInfo& mine, HitInfo& other);
        bool CanBreakedIce(const HitInfo& mine) const;
        /// `distance` is not used: only the side of the hit counts.
        void CheckDestroyIce(float angle, float distance);
        bool IsBrokenExceptBody() const;
        static bool IsWhileAngle(float angle, float from, float to) { return from <= angle && angle < to; }
        void SpawnDestroyedIceVfx();
        void ClearIceList();
        void UpdateIsAllIceBroken() { isBrokenAllIce = !IsAnyPlaying(); }
        /// Hides the pieces while the dragon is shrunk, remembering the live ones; and puts them back.
        void Hide(int& liveMask);
        void Restore(int& liveMask);

    private:
        bool IsLive(size_t slot) const;
        void StopPiece(size_t slot);
        Em004& em;
        std::vector<VfxHandle> dynamicIceList;
        std::array<bool, 18> stopped{}; ///< A shattered piece fades out in its slot, but counts no longer.
        bool isBrokenAllIce = false;
    };

    /// The damage rate that the ice armour gives.
    class DefenceCalculate
    {
    public:
        static constexpr float LowerstDamageRate = 2.0f;
        static constexpr float BastDamageRate = 0.2f;

        explicit DefenceCalculate(Em004& owner) : em(owner) {}
        void CalculateDefenceValue();

    private:
        Em004& em;
    };

    /// How the dragon angers at once as a counter to one kind of damage.
    class Anger
    {
    public:
        explicit Anger(Em004& owner) : em(owner) {}
        virtual ~Anger() = default;

        virtual void PreCheckForCounterAnger() = 0;
        virtual void StoreDamageInfo(const HitInfo& mine) = 0;
        virtual bool CheckCounterCondition(const HitInfo& mine, const HitInfo& other) = 0;
        virtual bool IsPreDamagedCauseOfCounterDamage() const = 0;
        virtual bool IsAngerByCounter() const = 0;
        virtual bool IsFirstAngerByCounter() const = 0;
        virtual void SetForFirstTimeAngerByCoutner(bool first) = 0;
        virtual void ResetCoutnerInfo() {}
        virtual void Init(HitInfo& mine, HitInfo& other);
        virtual void DamagedAction(HitInfo& /*mine*/, HitInfo& /*other*/) {}
        virtual void Final(HitInfo& /*mine*/, HitInfo& /*other*/) { PreCheckForCounterAnger(); }
        void Reset();
        void DamagedSequence(HitInfo& mine, HitInfo& other);
        bool CanCounter() const;

        float SumDamage = 0;
        bool onAngerbyMagic = false;
        bool isPreMagicDamege = false;
        bool firstOnAngerbyMagic = true;
        bool onAngerbyPhysics = false;
        bool isPrePhisicsDamage = false;
        bool firstOnAngerbyPhysics = true;
        bool isCounterDamagedUntilTurn = false;

    protected:
        /// Hits are not stored while the dragon holds the sign of its double attack.
        bool IsInDoubleSign() const;
        Em004& em;
    };

    /// A water dragon whose armour is gone angers at physical hits.
    class WaterAnger : public Anger
    {
    public:
        using Anger::Anger;
        void PreCheckForCounterAnger() override;
        void StoreDamageInfo(const HitInfo& mine) override;
        bool CheckCounterCondition(const HitInfo& mine, const HitInfo& other) override;
        bool IsPreDamagedCauseOfCounterDamage() const override { return isPrePhisicsDamage; }
        bool IsAngerByCounter() const override { return onAngerbyPhysics; }
        bool IsFirstAngerByCounter() const override { return firstOnAngerbyPhysics; }
        void SetForFirstTimeAngerByCoutner(bool first) override { firstOnAngerbyPhysics = first; }
        void ResetCoutnerInfo() override { isPrePhisicsDamage = false; }
    };

    /// A wood dragon angers at magic.
    class WoodAnger : public Anger
    {
    public:
        using Anger::Anger;
        void PreCheckForCounterAnger() override;
        void StoreDamageInfo(const HitInfo& mine) override;
        bool CheckCounterCondition(const HitInfo& mine, const HitInfo& other) override;
        bool IsPreDamagedCauseOfCounterDamage() const override { return isPreMagicDamege; }
        bool IsAngerByCounter() const override { return onAngerbyMagic; }
        bool IsFirstAngerByCounter() const override { return firstOnAngerbyMagic; }
        void SetForFirstTimeAngerByCoutner(bool first) override { firstOnAngerbyMagic = first; }
        void ResetCoutnerInfo() override { isPreMagicDamege = false; }
    };

    /// Fire, light and dark dragons never anger as a counter.
    class NotAnger : public Anger
    {
    public:
        using Anger::Anger;
        void PreCheckForCounterAnger() override {}
        void StoreDamageInfo(const HitInfo& /*mine*/) override {}
        bool CheckCounterCondition(const HitInfo& /*mine*/, const HitInfo& /*other*/) override { return false; }
        bool IsPreDamagedCauseOfCounterDamage() const override { return isPreMagicDamege; }
        bool IsAngerByCounter() const override { return onAngerbyMagic; }
        bool IsFirstAngerByCounter() const override { return firstOnAngerbyMagic; }
        void SetForFirstTimeAngerByCoutner(bool first) override { firstOnAngerbyMagic = first; }
        void ResetCoutnerInfo() override { isPreMagicDamege = false; }
    };

    /// The set-up of an element that angers as a counter: it starts with no anger flags.
    class Initializer
    {
    public:
        explicit Initializer(Em004& owner) { Init(owner); }
        virtual ~Initializer() = default;

    protected:
        static void Init(Em004& owner);
    };
    class IceInitializer : public Initializer
    {
    public:
        using Initializer::Initializer;
    };
    class WoodInitializer : public Initializer
    {
    public:
        using Initializer::Initializer;
    };

    // Shared tuning.
    static constexpr float Em04NearDist = 4.0f;
    static inline float Em04MoveSpd = 10.0f; ///< The other dragon's dash around the stage reads it too.
    static constexpr float Em04MoveTime = 2.0f;
    static inline float Em04MoveAroundStageTime = 3.5f;
    static inline int HardAttackParamIndex = 0;
    static constexpr float AtkRangeRingSize = 8.2f;
    static constexpr const char* ringSEName = "attack_em_gravity_hit_02";
    static constexpr float BiteMinDist = 1.0f, BiteMaxDist = 3.8f, BiteMinDegree = -40, BiteMaxDegree = 40;
    static constexpr float TailMinDist = 0.5f, TailMaxDist = 5.0f, TailMinDegree = 155, TailMaxDegree = 205;
    static constexpr const char* breakedIceFbxName = "efp_ice_07";
    static constexpr const char* attachIceFbxName = "efp_ice_05";
    static constexpr const char* flowIceFbxName = "efp_em004ice_00";
    static constexpr const char* attachIceSEName = "effect_dstate_freeze_01";
    static constexpr const char* breakedIceSEName = "effect_dstate_freeze_02";
    static constexpr int maxIceNum = 18;

    Em004();
    ~Em004() override;

    // Tuning of the dash around the stage.
    float offset = 0.6f;
    float dentisty = 0.24f;
    float contrast = 1;
    float distanceAsRingIn = 2.8f;
    float goToStageAroundSpeed = 1;
    float rotaionLerpRate = 8;
    float rotationBorder = 70;
    float rotaionOffsetRate = 5;

    float widthRectForSearchingPlayer = 1.4f;
    float heightRectForSearchingPlayer = 16;
    Ref<PlayerBase> lastAttackedPlayer;
    Ref<PlayerBase> firstAttackedPlayer;
    float lastPassiveDamage = -1;
    bool checkRectRange = false;
    bool IsSurroundedPlayers = false;
    int tailAttackCount = 0;
    int tailAttaclCountBorder = 3;
    bool IsDamagedWeakAnger = false;
    bool IsBindVoiceTurn = false;
    bool AlreadyBoundVoiceOnAnger = false;
    int tempIceAttachPoint = 0;
    bool NoCounter = false;
    IceManager IceManager_{*this};
    std::unique_ptr<Anger> AngerCondition;
    DefenceCalculate DefenceCalculate_{*this};
    std::unique_ptr<Initializer> initializer;
    std::vector<VfxHandle> MouthFireVfxList, TailFireVfxList, FootFireVfxList;
    std::vector<Ref<ShlDarkPrison>> PrisonList;
    std::vector<VfxHandle> TailVfxList;
    Shared<Em004AdjustParam> AdjParam;
    EmSituation NowSituation = EmSituation::IDLE;
    EmSituation OldSituation = EmSituation::IDLE;
    float ActTimer = 0;
    Shared<MsgEm004Sync> msgEm004Sync;
    bool UseNeckCtrl = false;
    float AttackRangeSize = 0;
    std::map<FrozenAttachPoint, int> frozenAttachPointIndex;

    void Init() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;

    // Element and way of appearing.
    bool IsFire() const { return Element() == 1; }
    bool IsWater() const { return Element() == 2; }
    bool isWood() const { return Element() == 3; }
    /// Not called yet: a rule that singles out a light-element golem would ask this.
    bool IsLight() const { return Element() == 4; }
    bool IsDark() const { return Element() == 5; }
    bool IsEventQuest() const { return IsEventQuestHard() || IsEventQuestNormal(); }
    bool IsEventQuestHard() const;
    bool IsEventQuestNormal() const;
    /// Not called yet: the boss's act in the tutorial would ask this.
    bool IsInTutorial() const;
    bool IsIceRaid() const;
    /// Not called yet: an act that speaks only once per turn would ask this.
    bool CanPlayVoice() const { return !IsDead; }
    /// Not called yet: an act that shows its sign only once would ask this.
    bool IsIndication() const { return NowSituation == EmSituation::SKILL2; }
    bool OldSituationTailAttack() const;
    bool IsCounterLoop() const;
    bool IsDoubleAttackLoop() const;
    bool IsBreakenAllIce() const { return IceManager_.IsBrokenAllIce(); }
    // The strategy's physical counter state, as the boss shows it.
    bool OnAngerByPhysics() const { return AngerCondition->onAngerbyPhysics; }
    void SetOnAngerByPhysics(bool on) { AngerCondition->onAngerbyPhysics = on; }
    bool IsPrePhisicsDamage() const { return AngerCondition->isPrePhisicsDamage; }
    void SetIsPrePhisicsDamage(bool on) { AngerCondition->isPrePhisicsDamage = on; }
    bool FirstOnAngerbyPhysics() const { return AngerCondition->firstOnAngerbyPhysics; }
    void SetFirstOnAngerbyPhysics(bool on) { AngerCondition->firstOnAngerbyPhysics = on; }

    // States and situations.
    EmStateIndex State() const;
    /// Not called yet: a step that reads the boss's state as a number would call this.
    int GetCurrentIndex() const { return static_cast<int>(State()); }
    void Shift(EmStateIndex state);
    void SetSituation(EmSituation value, bool overwrite);
    void ToAttackState() { SetSituation(EmSituation::ATTACK, true); }
    void ToMoveState() { SetSituation(EmSituation::MOVE, true); }
    void ToSkill2State() { SetSituation(EmSituation::SKILL2, true); }
    void ToSkill2Immediate() { SetSituation(EmSituation::SKILL2_IMMEDIATE, true); }
    /// The tail attack; a hard event quest allows it a few times in a row only.
    void ToSkill1State();
    int TurnCount() const { return turnCount; }
    int IncrementTurnCount() { return ++turnCount; }
    void ResetTurnCount() { turnCount = 0; }

    // Targets.
    /// Whoever hurt it most of late, else the player nearest to it.
    Ref<PlayerBase> getTargetPlayer();
    Ref<UnitBase> GetLastAttackedPlayer() const;
    static Ref<PlayerBase> getAttackedPlayer(const HitInfo& attacker);
    /// The targetable player with the lowest share of its life below `percent`, if any.
    Ref<PlayerBase> FindLowestPercentLifePlayer(float percent) const;

    // Fire on the mouth, tail and feet.
    void SetMouthFire() { SetFire(MouthFireVfxList, AdjParam ? AdjParam->MouthFireVfxAttach : nullptr, 0.8f); }
    void SetTailFire() { SetFire(TailFireVfxList, AdjParam ? AdjParam->TailFireVfxAttach : nullptr, 1); }
    void SetFootFire() { SetFire(FootFireVfxList, AdjParam ? AdjParam->FootFireVfxAttach : nullptr, 1); }
    void StopMouthFire() { StopFire(MouthFireVfxList); }
    void StopTailFire() { StopFire(TailFireVfxList); }
    void StopFootFire() { StopFire(FootFireVfxList); }
    bool IsMouthFire() const { return !MouthFireVfxList.empty(); }
    bool IsTailFire() const { return !TailFireVfxList.empty(); }
    bool IsFootFire() const { return !FootFireVfxList.empty(); }
    bool IsNoFire() const { return !IsMouthFire() && !IsTailFire() && !IsFootFire(); }

    // The dark dragon's charged tail and prisons.
    void SetTailVfx();
    void ClearTailVfx();
    bool CaughtInPrison(Ref<CharacterBase> unit) const;
    void DeleteNoCatchFromPrisonList();
    void ToPunishCoughtPrisons();
    bool ExistCoughtPrison() const;

    /// Puts the attack's variant of the dragon's element into the hit.
    void SetElementValueByAttribute(HitInfo& mine) const;
    bool SetTailChainRate(float rate);
    /// Replaces the hit's attack by an entry of its pool, when there is one.
    static void UseAttackFromPool(HitInfo& mine, int index);

    // Hits (Em004Hit.cpp).
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    void OnTurnLeave() override;
    bool CheckAnger() override;
    void OnAngerEnd() override;
    void OnStun(int turnNum) override;
    void OnKnockDown() override;
    bool CheckKnockDown() override;
    void AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker) override;
    bool OnKnockDownDamage(HitInfo& mine, HitInfo& other) override;
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnWeak(HitInfo& mine, HitInfo& other) override;
    bool OnWeakElement(HitInfo& mine, HitInfo& other) override { return DefaultWeakElement(mine, other); }
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    void OnFreeze(int turnNum) override;
    void OnBigchef() override;
    void OffBigchef() override;
    bool ToTrap() override;
    bool ToBigchef() override;
    void SetDamageReaction() override;
    void setDefaultReaction(bool down);
    /// What a reacting hit does while the dragon holds a sign.
    void LoopState();
    /// The end of every anger: the counter state and its targets are forgotten.
    void AllInitialize();
    bool EnemyCanMove();

    // Turn sync (Em004Sync.cpp).
    void SendUnitTurnSyncEm004();
    void RecvUnitTurnSyncEm004();

private:
    int Element() const;
    bool IsSignLoopIndex(EmStateIndex state) const;
    void OnStageStartEvent();
    void OnMyTurnEnterEm004();
    void OnMyTurnLeaveEm004() {}
    void SetFire(std::vector<VfxHandle>& list, const Shared<JointAttach>& joints, float scale);
    static void StopFire(std::vector<VfxHandle>& list);
    void MoveNeck();

    ::EmState EmState;
    int turnCount = 0;
    bool toShrink = false;
    bool toBlown = false;
    bool toDown = false;
    bool toStun = false;
    VfxAttackrangeCtrl vfxAttackrangeCtrl;
    Quat neckRot = Quat::Identity;
};
