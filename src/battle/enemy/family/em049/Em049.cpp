/*
 * Drives a summoner that plans one turn ahead. Init copies its tuning into plain fields; each turn
 * the think act takes the action planned before, gives it a target where it needs one and stores
 * the next plan in NextActionIndex, which also selects the idle motion. The acts for the wave, the
 * acid down, the dashes and the summons carry the turn out with what the summoner holds. Planning
 * a summon already raises SummonCount, which then picks the next threshold and divides the
 * skeletons' hit points.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/attack/EmActSkillMoveBase.h"
#include "battle/enemy/human/EmHumanActThinkBase.h"
#include "battle/enemy/human/EmHumanBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/AdjustParam.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/QuakeSequence.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/wave/WaveManager.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

class Em049;

namespace em049
{
// Kept as an int in NextActionIndex, and the first four FwStateNames follow the same order, so a
// change here has to be made there too.
enum class ACTION_INDEX
{
    NORMAL_ATTACK,
    HELL_WAVE,
    ACID_DOWN,
    SUMMON,
};
} // namespace em049

/// The summoner's tuning: its settings by appear type, and whom it calls and where.
class Em049AdjustParam : public AdjustParam
{
public:
    enum class WAVE_LEVEL
    {
        LV1 = 1,
        LV2 = 2,
    };

    struct _Difficulty
    {
        WaveUnitAppearType AppearType = WaveUnitAppearType::Default;
        WAVE_LEVEL WaveLevel = WAVE_LEVEL::LV1;
        bool AimGatheringAcidDown = false;
        bool IsRaidBoss = false;
        std::vector<em049::ACTION_INDEX> RaidActionCycle;
    };

    struct _SummonParam
    {
        int ParentId = 0;
        int SkeletonSoldierId = 0;
        int SkeletonArcherId = 0;
        int SkeletonSoldierNum = 0;
        int SkeletonArcherNum = 0;
    };

    /// The summons of the summoner with this enemy id; the last entry for it wins.
    _SummonParam GetChildId(int enemyId) const
    {
        // Without a row for this id the summoner still calls two soldiers and two archers.
        constexpr int SoldierId = 870201, ArcherId = 1981401, Each = 2;
        _SummonParam found{enemyId, SoldierId, ArcherId, Each, Each};
        for (const _SummonParam& entry : SummonParams)
        {
            if (entry.ParentId == enemyId)
                found = entry;
        }
        return found;
    }

    /// The settings of this appear type; the last entry for it wins.
    _Difficulty GetDifficulty(WaveUnitAppearType appearType) const
    {
        constexpr size_t CycleLength = 5;
        // Without a row for this type: wave level 1, no aim at gatherings, and a cycle of five
        // normal attacks.
        _Difficulty found{appearType, WAVE_LEVEL::LV1, false, false,
                          std::vector<em049::ACTION_INDEX>(CycleLength, em049::ACTION_INDEX::NORMAL_ATTACK)};
        for (const _Difficulty& entry : Difficulty)
        {
            if (entry.AppearType == appearType)
                found = entry;
        }
        return found;
    }

    std::vector<_Difficulty> Difficulty;
    std::vector<_SummonParam> SummonParams;
    std::vector<Vec2> SummonPositions; ///< (x, z), scaled by 1.5.
};

/// The summoner: a human-type enemy that plans its next action from its wounds, its summons and the crowd on the
/// field, and shows that plan in its idle between turns.
class Em049 : public EmHumanBase
{
public:
    using ACTION_INDEX = em049::ACTION_INDEX;

    static constexpr int MAX_SUMMON_NUM = 2;
    // Indexed by SummonCount: entry 0 is the bar for the first call, entry 1 for the second. A
    // larger MAX_SUMMON_NUM needs a further ratio, since a missing one would be 0, which no hit
    // point ratio falls below.
    static constexpr std::array<float, MAX_SUMMON_NUM> DO_SUMMON_HP_RATIO{0.75f, 0.4f};

    void Init() override
    {
        EmHumanBase::Init();
        NextActionIndex = static_cast<int>(ACTION_INDEX::NORMAL_ATTACK);
        FwStateNames = {"normal_fw", "wave_fw", "acid_fw", "summon_fw", ""};
        AdjustParam = CharacterSetup()->AdjustParam.As<Em049AdjustParam>();
        if (AdjustParam)
        {
            const auto summons = AdjustParam->GetChildId(enemy_id);
            SkeletonSoldierId = summons.SkeletonSoldierId;
            SkeletonArcherId = summons.SkeletonArcherId;
            SoldierNum = summons.SkeletonSoldierNum;
            ArcherNum = summons.SkeletonArcherNum;
            const auto difficulty = AdjustParam->GetDifficulty(AppearType);
            WaveLevel = static_cast<int>(difficulty.WaveLevel);
            AimGatheringAcidDown = difficulty.AimGatheringAcidDown;
            IsRaidBoss = difficulty.IsRaidBoss;
            RaidActionCycle = difficulty.RaidActionCycle;
        }
        AttackCountRaidBoss = 0;
    }

    // The first match wins: lying down hides bigchef, which hides a stun, which hides the plan.
    // Burning, poison and kokuen change only the idle of a planned normal attack; a planned wave
    // or acid down still shows. The plan is cast from an int, so a value without a case reaches
    // the last return.
    std::string GetFwMotionName() override
    {
        if (IsInDown)
            return "down_fw";
        if (IsBigchef())
            return "fw";
        if (IsStun() || CannotAct())
            return "dm_piyo";
        switch (static_cast<ACTION_INDEX>(NextActionIndex))
        {
        case ACTION_INDEX::HELL_WAVE: return "Hw_fw";
        case ACTION_INDEX::ACID_DOWN: return "Ad_fw";
        case ACTION_INDEX::NORMAL_ATTACK: return IsBurning() || IsPoison() || IsKokuen() ? "dm_piyo" : "fw";
        case ACTION_INDEX::SUMMON: return "";
        }
        return "fw";
    }

    void OnBigchef() override
    {
        EmHumanBase::OnBigchef();
        VfxSequenceCtrlActionSub->StopForceAll();
    }

    // Takes effect at the next think, which reads it in Init.
    void SetNextAction(ACTION_INDEX action) { NextActionIndex = static_cast<int>(action); }

    /// Calls skeleton number `index` to the first free summon point; none when every point is taken.
    void SummonSkeltons(int index)
    {
        // Soldiers come first: with two of each, indices 0 and 1 are soldiers, 2 and 3 archers.
        const bool isSoldier = index < SoldierNum;
        const Ref<EnemyBase> skeleton = Summon(isSoldier ? SkeletonSoldierId : SkeletonArcherId, index);
        if (skeleton)
            VfxSystem::Instance()->Play("efp_sammonsk_00", UnitUtil::ToDispPosition(skeleton->Position));
    }

    Shared<Em049AdjustParam> AdjustParam;
    int SkeletonSoldierId = 0;
    int SkeletonArcherId = 0;
    int SoldierNum = 0;
    int ArcherNum = 0;
    // Not set back between calls, so each search starts after the last point tried.
    int SummonPositionIndex = 0;
    int SummonCount = 0;
    int WaveLevel = 1;
    bool AimGatheringAcidDown = false;
    bool IsRaidBoss = false;
    int AttackCountRaidBoss = 0;
    std::vector<ACTION_INDEX> RaidActionCycle;

private:
    // Tries each point at most once. An empty list returns null without reaching the remainder,
    // which would divide by zero. An entry of (2, -1) becomes the point (3, 0, -1.5), and it is
    // taken when the summoner is nearer than 2 or a player nearer than 1.5.
    Ref<EnemyBase> Summon(int enemyId, int index)
    {
        constexpr float Spread = 1.5f, ClearOfPlayers = 1.5f, ClearOfSummoner = 2.0f;
        const std::vector<Vec2> positions = AdjustParam ? AdjustParam->SummonPositions : std::vector<Vec2>{};
        for (size_t tries = 0; tries < positions.size(); ++tries)
        {
            const Vec2 place = positions.at(static_cast<size_t>(SummonPositionIndex) % positions.size());
            SummonPositionIndex = (SummonPositionIndex + 1) % static_cast<int>(positions.size());
            const Vec3 point{place.x * Spread, 0, place.y * Spread};
            const bool isTaken = engine::Distance(Position, point) < ClearOfSummoner ||
                                 std::ranges::any_of(
                                     GameMain::Instance()->Players,
                                     [&](const Ref<PlayerBase>& player) {
                                         return player && engine::Distance(player->Position, point) < ClearOfPlayers;
                                     });
            if (!isTaken)
                return Place(enemyId, index, point);
        }
        return nullptr;
    }

    // Nothing is registered before the null test. The turn entry gets index + 1, so four skeletons
    // are entered with 1 to 4. Position and rotation are set together with their Disp twins so
    // that the two agree from the start.
    Ref<EnemyBase> Place(int enemyId, int index, Vec3 point) const
    {
        const Ref<EnemyBase> skeleton = CreateEnemy(enemyId, 1);
        if (!skeleton)
            return nullptr;
        WaveManager::Instance()->AddUnit(skeleton);
        TurnManager::Instance()->EntryByIndex(skeleton, index + 1);
        skeleton->Position = skeleton->DispPosition = point;
        skeleton->Rotation = skeleton->DispRotation = Rotation;
        // The later summons come weaker: the second call divides their hit points by two.
        if (SummonCount > 0)
            skeleton->start_hp /= SummonCount;
        return skeleton;
    }
};

namespace em049
{
Ref<Em049> Summoner(const CharacterActBase& act)
{
    return act.Enemy().As<Em049>();
}
} // namespace em049

/// At the start of its turn: the target of the action now due, and the plan for the next turn.
class Em049ActThink : public EmHumanActThinkBase
{
    enum class RNO
    {
        THINK,
        END,
    };

    using ACTION_INDEX = em049::ACTION_INDEX;

    void Init() override
    {
        EmHumanActThinkBase::Init();
        Em = em049::Summoner(*this);
        Rno = RNO::THINK;
        // Lowered each turn, so that a summon raised by an earlier think is not repeated.
        Fsm->SetParameter("ToSummon", false);
        // Copied because the think overwrites NextActionIndex with the following plan.
        CurrentAction = Em ? static_cast<ACTION_INDEX>(Em->NextActionIndex) : ACTION_INDEX::NORMAL_ATTACK;
    }

    // Calls CharacterActBase by name, so a Move of EmHumanActThinkBase is passed over. The think
    // runs once and the act ends in the same frame, even without a summoner.
    void Move() override
    {
        CharacterActBase::Move();
        if (Rno != RNO::THINK)
            return;
        if (Em && Em->AppearType == WaveUnitAppearType::Em049RaidBoss)
            ThinkAsRaidBoss();
        else if (Em)
            ThinkNormally();
        EndAction();
        Rno = RNO::END;
    }

    // With half its hit points or more the plan alternates between normal attack and hell wave;
    // below that, the wave leads to the acid down and back. A summon cuts in where CheckDoSummon
    // passes and is followed by an acid down. That check must be asked only once per think, since
    // it counts each summon it grants.
    void ThinkNormally()
    {
        switch (CurrentAction)
        {
        case ACTION_INDEX::NORMAL_ATTACK:
            Em->SetTargetUnit(FindNearestPlayer());
            Em->SetNextAction(CheckDoSummon() ? ACTION_INDEX::SUMMON : ACTION_INDEX::HELL_WAVE);
            break;
        case ACTION_INDEX::HELL_WAVE:
            Em->SetTargetUnit(WaveTarget());
            if (CheckDoSummon())
            {
                // The check has already raised the count. After the first grant it is 1, and the
                // summon waits for the next turn; after the second it is 2, and ToSummon raises
                // the summon now, with the acid down as the next plan.
                if (Em->SummonCount < Em049::MAX_SUMMON_NUM)
                    Em->SetNextAction(ACTION_INDEX::SUMMON);
                else
                {
                    Em->SetNextAction(ACTION_INDEX::ACID_DOWN);
                    Fsm->SetParameter("ToSummon", true);
                }
            }
            else
                Em->SetNextAction(Em->DamageCtrl->HPRatio() >= 0.5f ? ACTION_INDEX::NORMAL_ATTACK
                                                                    : ACTION_INDEX::ACID_DOWN);
            break;
        case ACTION_INDEX::ACID_DOWN:
            Em->SetTargetUnit(FindAcidTarget());
            Em->SetNextAction(CheckDoSummon() ? ACTION_INDEX::SUMMON : ACTION_INDEX::HELL_WAVE);
            break;
        case ACTION_INDEX::SUMMON: Em->SetNextAction(ACTION_INDEX::ACID_DOWN); break;
        }
    }

    void ThinkAsRaidBoss()
    {
        switch (CurrentAction)
        {
        case ACTION_INDEX::NORMAL_ATTACK: Em->SetTargetUnit(FindNearestPlayer()); break;
        case ACTION_INDEX::HELL_WAVE: Em->SetTargetUnit(WaveTarget()); break;
        case ACTION_INDEX::ACID_DOWN: Em->SetTargetUnit(FindAcidTarget()); break;
        case ACTION_INDEX::SUMMON: break;
        }
        // Raised before the read, so the first think plans entry 1, while the first action is the
        // normal attack from the summoner's Init. With five entries, thinks 1 to 4 read entries 1
        // to 4, and from the fifth on the plan is left as it is.
        ++Em->AttackCountRaidBoss;
        if (Em->AttackCountRaidBoss < static_cast<int>(Em->RaidActionCycle.size()))
            Em->SetNextAction(Em->RaidActionCycle.at(Em->AttackCountRaidBoss));
    }

    Ref<UnitBase> WaveTarget() const { return Em->WaveLevel == 1 ? FindNearestPlayer() : FindFarthestPlayer(); }

    /// Whether to summon next; the first call below three quarters of its hit points, the second below 0.4 and only
    /// from a hell wave, and never with two others on the field.
    bool CheckDoSummon() const
    {
        constexpr size_t Crowded = 2;
        // Has to come before the ratio lookup: with a count of 2, at() would throw.
        if (GameMain::Instance()->Enemies().size() > Crowded || Em->SummonCount >= Em049::MAX_SUMMON_NUM)
            return false;
        const float ratio = Em->DamageCtrl->HPRatio();
        // With no crowd, a ratio of 0.7 grants the first call from whichever action asks. The
        // second is refused at 0.5 and passes at 0.3, but only from a hell wave.
        const bool isFirst = Em->SummonCount < Em049::MAX_SUMMON_NUM - 1;
        const bool passes = ratio < Em049::DO_SUMMON_HP_RATIO.at(static_cast<size_t>(Em->SummonCount)) &&
                            (isFirst || CurrentAction == ACTION_INDEX::HELL_WAVE);
        if (passes)
            ++Em->SummonCount;
        return passes;
    }

    /// The player with the most others within 4, the nearer on a tie; else the nearest.
    Ref<UnitBase> FindAcidTarget() const
    {
        constexpr float Around = 4;
        if (!Em->AimGatheringAcidDown)
            return FindNearestPlayer();
        Ref<UnitBase> best;
        size_t bestCount = 0;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            const size_t count = EnemyBase::FindPlayersAround(player, 180, 0, Around).size();
            // The null test comes first because the tie rule reads the position of best. With
            // counts 1, 2 and 2, the second player replaces the first, and the third replaces the
            // second only if nearer to the summoner.
            const bool isNearer =
                best && count == bestCount &&
                engine::Distance(player->Position, Em->Position) < engine::Distance(best->Position, Em->Position);
            if (!best || count > bestCount || isNearer)
                best = player, bestCount = count;
        }
        return best ? best : FindNearestPlayer();
    }

    RNO Rno = RNO::THINK;
    Ref<Em049> Em;
    ACTION_INDEX CurrentAction = ACTION_INDEX::NORMAL_ATTACK;
};

/// Calls its skeletons one by one from motion frame `float0`, `float1` frames apart, with a rumble each time.
class Em049ActSummon : public CharacterActBase
{
    enum class RNO
    {
        WAIT,
        SUMMON,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Em = em049::Summoner(*this);
        SummonFrame = ActParam->float0;
        SummonDelay = ActParam->float1;
        Timer = 0;
        SummonIndex = 0;
        Rno = RNO::WAIT;
    }

    // Timer starts at 0 and runs only in SUMMON, so the first skeleton comes in the same Move that
    // reaches SummonFrame. With float0 at 30, float1 at 10 and DeltaTime60 at 1, four skeletons
    // are called at frames 30, 40, 50 and 60. END stops the calls but does not itself end the act.
    void Move() override
    {
        CharacterActBase::Move();
        if (!Em)
            return;
        if (Rno == RNO::WAIT && Character()->MotionFrame() >= SummonFrame)
            Rno = RNO::SUMMON;
        if (Rno != RNO::SUMMON || (Timer -= DeltaTime60) > 0)
            return;
        AudioSystem::Instance()->Play("cast_darkfire_02");
        Em->SummonSkeltons(SummonIndex);
        // Goes up even when no point was free, so a skeleton without a place is skipped and not
        // tried again.
        ++SummonIndex;
        Timer = SummonDelay;
        if (SummonIndex >= Em->SoldierNum + Em->ArcherNum)
            Rno = RNO::END;
        Rumble();
    }

    // Uses the first quake of the motion slot and does nothing without one. Frames become seconds,
    // so 30 gives 0.5.
    void Rumble() const
    {
        constexpr float FramesPerSecond = 60;
        const auto& quakes = ActParam->Motion0.Quake;
        if (quakes.empty() || !quakes.front())
            return;
        const QuakeSequence& quake = *quakes.front();
        CameraCtrl::Instance()->SetQuake(0, quake.Amplitude, quake.Frame / FramesPerSecond, quake.Frequency,
                                         quake.EaseType, quake.DeltaType, quake.Channel);
    }

    Ref<Em049> Em;
    int SummonIndex = 0;
    float SummonFrame = 0;
    float SummonDelay = 0;
    float Timer = 0;
    RNO Rno = RNO::WAIT;
};

/// The hell wave, as strong as the summoner's wave level.
class Em049ActWaveAttack : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        Em = em049::Summoner(*this);
    }

    // Only the first clip's shell is set up. The level goes on the shell and also into its Fsm, if
    // it has one, so that both agree.
    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        const Ref<ShlBase> wave = !clips.empty() && clips.front() ? clips.front()->ShlBase : nullptr;
        if (!wave || !Em)
            return;
        wave->Level = Em->WaveLevel;
        if (wave->Fsm)
            wave->Fsm->SetParameter("Level", Em->WaveLevel);
    }

    Ref<Em049> Em;
};

/// Holds the acid down's blow until `float0` frames have passed, then strikes with the first of its shapes.
class Em049ActAcidAttackLoop : public CharacterActBase
{
    enum class RNO
    {
        WAIT,
        ATTACK,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Timer = 0;
        Rno = RNO::WAIT;
    }

    // The state is tested before the timer, so time is added only while waiting and the blow is
    // set off once. With float0 at 20 and DeltaTime60 at 1 that is the twentieth Move. With an
    // empty pool no shape is set, yet Rno still moves on.
    void Move() override
    {
        CharacterActBase::Move();
        if (Rno != RNO::WAIT || (Timer += DeltaTime60) < ActParam->float0)
            return;
        if (!ActParam->CollisionSequencePool.empty())
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool.front(), 0);
        Rno = RNO::ATTACK;
    }

    float Timer = 0;
    RNO Rno = RNO::WAIT;
};

/// The acid down's dash, which strikes only its target.
class Em049ActAcidDash : public EmActSkillMoveBase
{
    // Units other than the target are turned away first, so the base never handles a contact with
    // them.
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit != Unit->TargetUnit())
            return false;
        return EmActSkillMoveBase::OnAttackCheck(mine, other);
    }
};

/// The plain dash, at the nearest player.
class Em049ActNormalDash : public EmActSkillMoveBase
{
    // The target is set before the base Init, which therefore already finds it. The choice is made
    // anew here because players may have moved since the think.
    void Init() override
    {
        Unit->SetTargetUnit(FindNearestPlayer());
        EmActSkillMoveBase::Init();
    }
};

REFLECT_ENUM(em049::ACTION_INDEX, NORMAL_ATTACK, HELL_WAVE, ACID_DOWN, SUMMON);
REFLECT_ENUM(Em049AdjustParam::WAVE_LEVEL, LV1, LV2);
// FIELDS lists the struct's fields by name, so a new field has to be added here as well to be
// reflected.
REFLECT(Em049AdjustParam::_Difficulty, void,
        FIELDS(AppearType, WaveLevel, AimGatheringAcidDown, IsRaidBoss, RaidActionCycle));
REFLECT(Em049AdjustParam::_SummonParam, void,
        FIELDS(ParentId, SkeletonSoldierId, SkeletonArcherId, SkeletonSoldierNum, SkeletonArcherNum));
REFLECT(Em049AdjustParam, AdjustParam, FIELDS(Difficulty, SummonParams, SummonPositions));
REFLECT(Em049, EmHumanBase);
REFLECT(Em049ActThink, EmHumanActThinkBase);
REFLECT(Em049ActSummon, CharacterActBase);
REFLECT(Em049ActWaveAttack, CharacterActBase);
REFLECT(Em049ActAcidAttackLoop, CharacterActBase);
REFLECT(Em049ActAcidDash, EmActSkillMoveBase);
REFLECT(Em049ActNormalDash, EmActSkillMoveBase);
