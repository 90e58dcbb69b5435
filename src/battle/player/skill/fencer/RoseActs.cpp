// The fencer's roses: La Vie en Rose dashes and slashes three times, each dash toward the enemy nearest the one it
// just struck, and leaves a rose on every enemy it struck that bursts with the count of the hits.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/act/move/TurnBack.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/BgColorSequence.h"
#include "battle/shell/fencer/ShlLaVieEnRose.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/audio/AudioSystem.h"
#include "core/math/MathExt.h"

// Each round goes from INIT through START and LOOP to ATTACK_INIT and ATTACK, and Slash sends it
// back to INIT while Count is at least 1. Move drives the steps, while OnAttack and OnPostScrPush
// only record what was met and raise the flags that end a dash. The roses wait in ShlList until
// TriggerRoses gives them the hit count, at frame 45 of the last slash or in Final.
class PlActLaVieEnRose : public PlActMoveBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        LOOP,
        ATTACK_INIT,
        ATTACK,
        FINISH,
    };

    static constexpr int Dashes = 3;
    static constexpr float NextDashFrame = 15;
    static constexpr float TriggerFrame = 45;
    static constexpr float NextEnemyReach = 5;
    static constexpr float NextEnemyCosine = 0.17364822f; // cos 80°
    static constexpr float TurnBackDegrees = 30;
    // The first hit on an enemy adds 1 and each later one adds 5, so one enemy struck once in each
    // of three rounds gives 1 + 5 + 5 = 11, while three different enemies give 3.
    static constexpr int NewHit = 1;
    static constexpr int RepeatedHit = 5;
    static constexpr const char* RoseChime = "cast_skill_1008_rose_01";

    void Init() override
    {
        // Set first because the darkening below multiplies float1 by it: a float0 of 10 and a
        // float1 of 20 give 10 + 20 * 3 = 70.
        Count = Dashes;
        // The stage darkens for the whole chain of dashes.
        if (!ActParam->BgColor.empty() && ActParam->BgColor.front())
            ActParam->BgColor.front()->Keep = ActParam->float0 + ActParam->float1 * static_cast<float>(Count);
        PlActMoveBase::Init();
        Rno = RNO::INIT;
        Unit->DamageCtrl->Reset();
        Unit->CollisionManager->IgnoreList.clear();
        HitCnt = 0;
        Player()->FlickLevel = 1;
        ShlList.clear();
        // Taken once for the whole act; OnAttack erases each struck enemy, so what remains are the
        // candidates for the next dash.
        UnitList = Player()->TargetableEnemyUnits();
        HitList.clear();
        LastHitUnit = nullptr;
        SeCalled = false;
        Turns.Reset();
    }

    void Move() override
    {
        PlActMoveBase::Move();
        switch (Rno)
        {
        case RNO::INIT: StartDash(); break;
        case RNO::START:
        case RNO::LOOP: {
            const MOVE_RESULT result = Rno == RNO::START ? MoveStart() : MoveLoop();
            if (result == MOVE_RESULT::EXIT)
                Rno = RNO::ATTACK_INIT;
            else if (result == MOVE_RESULT::CONTINUE)
                Rno = RNO::LOOP;
            // A hit or a wall overrides the result of the move, so even a CONTINUE from this same
            // call turns into the slash.
            if (IsAttackHit || IsHitScr)
                Rno = RNO::ATTACK_INIT;
            break;
        }
        case RNO::ATTACK_INIT: StartSlash(); break;
        case RNO::ATTACK: Slash(); break;
        case RNO::FINISH:
            if (Character()->IsMotionEnd())
                EndAction();
            break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        PlActMoveBase::OnAttack(mine, other);
        const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>();
        // Anything struck that is not a character gets no rose, adds nothing to the count and does
        // not cut the dash short.
        if (!struck)
            return true;
        const Ref<UnitBase> unit = struck;
        std::erase(UnitList, unit);
        // Keeps one round from striking the same enemy twice; Slash empties the list before the
        // next dash.
        Unit->CollisionManager->IgnoreList.push_back(unit);
        // Must come before LastHitUnit is replaced, since it needs the enemy struck before this
        // one. The first hit has none and takes the fencer's facing instead.
        LastHitDir =
            LastHitUnit ? (unit->Position - LastHitUnit->Position).Normalized() : MathExt::GetAxisZ(Unit->Rotation);
        LastHitUnit = unit;
        IsAttackHit = true;
        // An enemy struck in an earlier round gets no second rose; only the count grows.
        if (std::ranges::find(HitList, unit) != HitList.end())
        {
            HitCnt += RepeatedHit;
            return true;
        }
        if (!ActParam->Shl.empty() && ActParam->Shl.front())
        {
            const Ref<ShlLaVieEnRose> rose =
                ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, Vec3::Zero, Quat::Identity, {}, Unit, nullptr, unit)
                    .As<ShlLaVieEnRose>();
            if (rose)
            {
                // Holds the rose back until TriggerRoses passes it the count.
                rose->IsTriggered = false;
                ShlList.push_back(rose);
            }
        }
        HitList.push_back(unit);
        HitCnt += NewHit;
        return true;
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        const bool result = PlActMoveBase::OnPostScrPush(wall);
        IsHitScr = true;
        return result;
    }

    void Final() override
    {
        PlActMoveBase::Final();
        // Covers an act that ends before the last slash reaches frame 45; after a normal finish
        // the list is already empty and this does nothing.
        TriggerRoses();
        UnitList.clear();
        HitList.clear();
        Unit->CollisionManager->IgnoreList.clear();
    }

    RNO Rno = RNO::INIT;
    TurnBack Turns;
    float InputLevel = 0;
    int Count = Dashes;
    bool IsAttackHit = false;
    bool IsHitScr = false;
    std::vector<Ref<UnitBase>> UnitList;
    std::vector<Ref<UnitBase>> HitList;
    Ref<UnitBase> LastHitUnit;
    Vec3 LastHitDir{};
    std::vector<Ref<ShlLaVieEnRose>> ShlList;
    bool SeCalled = false;
    int HitCnt = 0;

private:
    void StartDash()
    {
        Rno = RNO::START;
        MoveInit();
        PlayMotionSlot(ActParam->Motion0);
        // Flags left from the last round would send the new dash straight to its slash.
        IsAttackHit = IsHitScr = false;
        Unit->Friction = 0.01f;
    }

    void StartSlash()
    {
        Rno = RNO::ATTACK;
        PlayMotionSlot(ActParam->Motion2);
        Unit->Friction = 0.02f;
        // Counted down as the slash starts, so Slash sees 2, 1 and then 0, and only the third goes
        // on to the burst. A dash that struck nobody is spent too.
        --Count;
        if (Count <= 0)
        {
            if (const VfxHandle bloom =
                    VfxSystem::Instance()->Play("efp_rose_04", Unit->GetNode(), Unit->DeltaTimeCtrl))
                bloom->SetConstraintTarget(Unit->GetNode());
        }
    }

    void Slash()
    {
        const float frame = Character()->MotionFrame();
        if (Count >= 1)
        {
            if (frame <= NextDashFrame)
                return;
            Rno = RNO::INIT;
            // Lets the next dash strike the same enemies again, which is what makes the repeated
            // hits possible.
            Unit->CollisionManager->IgnoreList.clear();
            // The search is centred on the last struck enemy, but the direction of the dash is
            // taken from the fencer's own position.
            if (const Ref<UnitBase> next = FindNextEnemy(false, true))
                Player()->FlickDir = (next->Position - Unit->Position).Normalized();
            else
                TurnDir(TurnBackDegrees);
            return;
        }
        // SeCalled limits the chime to once an act. If the motion steps from before frame 15 to 45
        // or beyond, the chime is left out.
        if (!SeCalled && frame >= NextDashFrame && frame < TriggerFrame)
        {
            AudioSystem::Instance()->Play(RoseChime);
            SeCalled = true;
        }
        if (frame >= TriggerFrame)
        {
            Rno = RNO::FINISH;
            TriggerRoses();
        }
    }

    // Every rose gets the total of the whole act, not the hits on its own enemy. Clearing the list
    // makes a second call do nothing.
    void TriggerRoses()
    {
        for (const Ref<ShlLaVieEnRose>& rose : ShlList)
        {
            if (rose)
                rose->Trigger(HitCnt);
        }
        ShlList.clear();
    }

    Ref<UnitBase> FindNextEnemy(bool angleTest, bool distanceLimit)
    {
        const Vec3 origin = LastHitUnit ? LastHitUnit->Position : Unit->Position;
        if (!LastHitUnit)
            LastHitDir = MathExt::GetAxisZ(Unit->Rotation);
        const float limit = distanceLimit ? NextEnemyReach : std::numeric_limits<float>::max();
        Ref<UnitBase> best;
        // Starting at the limit makes the reach exclusive: of enemies at 5, 4 and 3 the one at 3
        // is chosen, while one at exactly 5 alone gives null.
        float bestDistance = limit;
        for (const Ref<UnitBase>& unit : UnitList)
        {
            // The list dates from Init, so an enemy in it may have died or gone since.
            if (!unit || unit->IsDead)
                continue;
            const Vec3 to = unit->Position - origin;
            if (angleTest && engine::Dot(to.Normalized(), LastHitDir) < NextEnemyCosine)
                continue;
            const float distance = to.Length();
            if (distance < bestDistance && std::ranges::find(HitList, unit) == HitList.end())
            {
                best = unit;
                bestDistance = distance;
            }
        }
        return best;
    }

    /// Turns the next dash back, alternately to either side, the first time to the side with more room.
    void TurnDir(float angle)
    {
        // Turns remembers the side between dashes, and Init resets it so that each chain starts
        // its alternation afresh.
        const Ref<PlayerBase> player = Player();
        player->FlickDir = Turns.Next(player->Position, player->FlickDir, angle);
    }
};

/// Valse de Rose's dash: the dash base alone, which its flow sets going.
class PlActValseDeRose : public PlActMoveBase
{
};

REFLECT(PlActLaVieEnRose, PlActMoveBase);
REFLECT(PlActValseDeRose, PlActMoveBase);
