#pragma once

#include "battle/enemy/boss/em036/Em036States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/AdjustParam.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/presentation/effect/VfxHandle.h"

class JointAttach;
class MsgEm036FireSync;
class Om0901;
class Om0903;
class ShlCtrlOm0901;
class ShlCtrlOm0903;
class ShlEm036Poisonball;
class ShlEm036Poisonmist;
class ShlSetup;

/// Where the poison boss shows its smoke and its flames, and how its fire gimmick is tuned.
class Em036AdjustParam : public AdjustParam
{
public:
    /// The fire boss's barrier and rocks.
    class FireParamSet
    {
    public:
        int BarrierHitPoint = 3;     ///< Rock hits that fill the knock-down gauge while the barrier stands.
        int BarrierHitPointHard = 5; ///< The same on the hard appearances.
        int SetRocksNum = 5;         ///< Rocks kept on the arena.
        int SetRocksNumAround = 8;   ///< Rocks of a ring.
        float FrensyHpRatio = 0.3f;
    };

    Shared<JointAttach> PoisonVfxAttachLv3;
    Shared<JointAttach> FlameBarrierVfxAttach;
    FireParamSet FireParam;
};

/// The poison boss: it bites, lashes its tail, rolls, spits poison balls and breathes poison. A wood one plants
/// mushrooms that turn to poison, inhales them and goes berserk; a fire one stands in a flame barrier that only its own
/// bomber rocks break, and enters a frenzy when low behind it.
class Em036 : public EnemyBase
{
public:
    using EmSituation = Em036Situation;
    using EmStateIndex = Em036State;

    enum class MODE
    {
        NORMAL,
        BERSERK,
        FRENSY, ///< Never set: the fire boss's frenzy is `isFrensy`.
    };

    enum class POISON_LEVEL
    {
        NONE,
        LEVEL_1,
        LEVEL_2,
        LEVEL_3,
    };

    /// One point of a poison pattern: degrees about the up axis, and a distance from the arena's middle.
    struct PoisonInfo
    {
        float angle = 0;
        float len = 0;
    };

    /// A place for an object, and how far it keeps from the nearest thing it must keep clear of.
    struct CandidatePos
    {
        Vec3 pos{};
        float minDist = 0;
    };

    static constexpr float BiteMinDist = 2.5f;
    static constexpr float BiteMaxDist = 6.5f;
    static constexpr float BiteMinDegree = 0;
    static constexpr float BiteMaxDegree = 35;
    static constexpr float TailMinDist = 2.5f;
    static constexpr float TailMaxDist = 6.5f;
    static constexpr float TailMinDegree = 165;
    static constexpr float TailMaxDegree = 195;
    static constexpr float RollMaxDist = 4.0f;
    static constexpr float MoveSpd = 10.0f;
    static constexpr float MoveTimeOut = 4.5f; ///< Seconds.
    static constexpr Vec3 MouthOffs{0, 0.3f, 0};
    static constexpr Vec3 MouthCenter{0, 0, 1.8f};
    static constexpr Vec3 MouthCornerL{0.5f, 0, 1};
    static constexpr Vec3 MouthCornerR{-0.5f, 0, 1};
    static constexpr const char* VfxBarrierStr = "efp_em024_03";
    static constexpr int BerserkTurns = 4;
    static constexpr float LowLifeRatio = 0.4f; ///< From here on the boss plants mushrooms that burst at once.

    Em036();
    ~Em036() override;

    void Init() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;
    void OnStun(int /*turnNum*/) override {}

    bool IsFire() const;
    bool IsWood() const;
    EmStateIndex State() const;
    void Shift(EmStateIndex state);
    void SetSituation(EmSituation value, bool overwrite = true);
    float HpRatio() const;
    /// The fire tuning of the set-up, or its defaults.
    Em036AdjustParam::FireParamSet FireParam() const;
    bool SetTailChainRate(float rate);

    // Hits (Em036Hit.cpp).
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnWeak(HitInfo& mine, HitInfo& other) override { return DefaultWeak(mine, other); }
    bool OnWeakElement(HitInfo& mine, HitInfo& other) override { return DefaultWeakElement(mine, other); }
    bool OnKnockDownDamage(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    void SetDamageReaction() override;
    void setDefaultReaction(bool down);
    bool CheckAnger() override;
    void OnAnger() override;
    void OnAngerEnd() override;
    bool CheckKnockDown() override;
    void AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker) override;
    void OnKnockDown() override;
    bool ToBigchef() override;

    // Modes, barrier and sync (Em036.cpp).
    void SetBerserkMode();
    void StopBerserkMode();
    void ClearPoisonMist();
    /// Not called yet: the boss's own acts read BerserkModeCounter directly; this is the count for code outside it.
    int GetBerserkModeCount() const { return BerserkModeCounter; }
    void CountBerserkMode() { ++BerserkModeCounter; }
    bool CheckEndBerserkMode() const { return mode == MODE::BERSERK && BerserkModeCounter >= BerserkModeTurnCount; }
    bool isFrensy() const;
    MODE Mode() const { return mode; }
    void SetFlameBarrier();
    void ClearFlameBarrier();
    void SetBarrier(bool on);
    /// Not called yet: a hit that the flame barrier turns back would ask this.
    bool IsFlameBarrier() const { return isBarrier; }
    void InitFire();
    void SendUnitTurnSyncEm036();
    void RecvUnitTurnSyncEm036();

    // Targets and marks (Em036Targets.cpp).
    bool findPlayer(const Ref<UnitBase>& target, float maxAng, float minAng, float maxDist, float minDist) const;
    std::vector<Ref<PlayerBase>> findPlayers(float maxAng, float minAng, float maxDist, float minDist) const;
    Ref<PlayerBase> findNearestPoisonPlayer() const;
    /// The nearest close fighter, else the first target. Kept as one of the family's finders, though no act of
    /// this boss picks its target so yet.
    /// Not called yet: an attack on the nearest melee player would call this.
    Ref<PlayerBase> findNearestMeleePlayer() const;
    /// Whoever hurt it most of late, else the nearest; none when nobody can be targeted.
    Ref<PlayerBase> getTargetPlayer();
    void SetVfxTargetSp2(Vec3 position, float size);
    /// Not called yet: an attack that marks a sweep in front of the boss would call this.
    void SetVfxTargetSp3(float angle, float width, float range);
    int GetVfxTargetCount() const { return static_cast<int>(VfxTargetList.size()); }
    void ClearVfxTarget();
    /// A ball from the mouth to `landing`; none without a set-up or when it makes a shell of another kind.
    Ref<ShlEm036Poisonball> setPoisonBall(Shared<ShlSetup> setup, Vec3 landing, bool isDirect);
    std::vector<Vec3> GetPoisonPositionList();

    // Mushrooms and bomber rocks (Em036Gimmicks.cpp).
    void CreateGimmickCtrl();
    std::vector<Vec3> CreateRandomPosision(int count, float interbal, float margin, bool checkPlayer, bool checkGimmick,
                                           bool forceExcludePlPos);
    void CreateMushroomRandom(int count);
    void CreateMushroomForceExplosion();
    void CreateMushroomAdd(int count);
    void EraseMushroom(const Ref<Om0901>& mushroom);
    int GetMushroomCount() const { return static_cast<int>(MushroomList.size()); }
    int GetPoisonCount() const;
    const std::vector<Ref<Om0901>>& GetMushroomList() const { return MushroomList; }
    void StartBreath();
    void StopBreath();
    void CreateBomberRockRandom(int count, int mode);
    void CreateBomberRockAround(int count, float radius);
    void CreateBomberRockSemicircleForward();
    void EraseBomberRock(const Ref<Om0903>& rock);
    int GetBomberRockNum() const { return static_cast<int>(BomberRockList.size()); }
    // Kept with the rest of the rock list's questions, which the rocks and acts ask; nothing asks these two yet.
    /// Not called yet: a choice of whether to drop more rocks would ask this.
    bool IsEmptyBomberRock() const { return BomberRockList.empty(); }
    /// Not called yet: a choice of whether to drop more rocks would read this.
    int GetPassiveRocksNum() const;
    bool SetBomberRockAppearOneByOne();
    void SetBomberRockAppearByIndex(int index);
    void SetFrensyBomberRockSign();
    void SetFrensyBomberRockActive();
    void SetFrensyBomberRockAttack();
    bool IsBomberRockBusy() const;
    void BomberRockDisappearAll(bool onlyNormal);
    void SyncBomberRockList();
    const std::vector<Ref<Om0903>>& GetBomberRockList() const { return BomberRockList; }

    EmSituation NowSituation = EmSituation::IDLE;
    EmSituation OldSituation = EmSituation::IDLE;
    std::array<int, 2> Rno{};
    float ActTimer = 0;
    bool UseNeckCtrl = false;
    float AttackRangeSize = 0;
    float AttackWidthSize = 0;
    Shared<Em036AdjustParam> adjParam;
    bool IsBreath = false;
    Ref<ShlCtrlOm0901> MushroomCtrl;
    Ref<ShlEm036Poisonmist> ShlPoisonmist;
    int BerserkModeCounter = 0;
    int BerserkModeTurnCount = 0;
    int SetMushroomCount = 0;
    int SetMushroomCountDown = 0;
    int NormalAttackCount = 2;
    POISON_LEVEL PoisonLevel = POISON_LEVEL::NONE;
    Ref<ShlCtrlOm0903> BomberRockCtrl;
    bool isBarrier = false;
    std::array<float, 6> angleDiffList{};
    std::array<PoisonInfo, 6> poisonpos1{};
    std::array<PoisonInfo, 6> poisonpos2{};
    std::array<PoisonInfo, 6> poisonpos3{};

private:
    void MoveNeck();
    /// Gives the range marker its size, and takes the marks away outside the states that show them.
    void TargetSignManager();
    /// Keeps the barrier's guard effect about the boss.
    void BarrierVfxCtrl();
    bool IsHardBarrier() const;

    // The position search (Em036Gimmicks.cpp).
    /// The middle of the players there are and the corner that goes with player `index`.
    Vec3 BasePoint(int index, const std::vector<Vec3>& corners, Quat turn) const;
    Vec3 ToInsideStage(Vec3 position, float margin, bool isSimple) const;
    bool CheckDuplicationByList(const std::vector<Vec3>& list, Vec3 position, float interbal, bool checkPlayer,
                                bool checkGimmick) const;
    static Vec3 ShiftPos(Vec3 position, float interbal, float angle);
    CandidatePos CheckCandidatePos(const std::vector<Vec3>& list, Vec3 position, bool checkPlayer,
                                   bool checkGimmick) const;
    bool CheckGimmickPos(Vec3 position, float interbal) const;
    void CreateMushroomCtrl();
    void DeleteMushroomCtrl();
    void CreateBomberRockCtrl();
    void DeleteBomberRockCtrl();
    void CreateMushroom(Vec3 position, int mode, bool forceExplosion);
    void CreateBomberRock(Vec3 position, int turn, int mode);
    template <class Object>
    Ref<Object> CreateObject() const;

    ::EmState EmState;
    bool toShrink = false;
    bool toBlown = false;
    bool toDown = false;
    bool toStun = false;
    VfxAttackrangeCtrl vfxAttackrangeCtrl;
    std::vector<VfxHandle> VfxTargetList;
    std::vector<Ref<Om0901>> MushroomList;
    MODE mode = MODE::NORMAL;
    std::vector<VfxHandle> PoisonVfxList;
    Shared<::MsgEm036FireSync> msgEm036FireSync;
    std::vector<Ref<Om0903>> BomberRockList;
    std::vector<Ref<Om0903>> BomberRockSyncResultList;
    std::vector<VfxHandle> FlameBarrierVfxList;
    VfxHandle BarrierVfx;
    VfxHandle BarrierCrashVfx;
    Quat neckRot = Quat::Identity;
};
