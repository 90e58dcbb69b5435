// The sphere kind's own acts: the graviton spheres, the barrier and its vacuum, and the attract punch.
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/enemy/boss/em018/Em018Act.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/shell/enemy/em018/ShlEm018BlackHole.h"
#include "battle/shell/enemy/em018/ShlEm018GravitonSphere.h"
#include "battle/shell/framework/ShlClip.h"

namespace em018_spheres
{
// Runs the sphere kind's acts around two handles kept on the boss: the sphere controller and the
// barrier. The two casting acts create the controller and ask it for layouts, the barrier act
// stores the barrier, and the barrier vacuum ends it, recalls the spheres and turns their number
// into a damage buff. The attract punch works on players instead, pulling in those under gravity
// and then removing that effect. The casting acts keep their own stage in rno and run from Move,
// while the others use the shared Step from Advance.
constexpr float FrontTurnRate = 0.5f;
constexpr int ManySpheres = 7; ///< More than this many absorbed spheres give the greater power.
constexpr int SomeSpheres = 4;
constexpr int GreatPower = 6000;
constexpr int SomePower = 3000;
constexpr int PowerTurns = 3;

/// Makes the sphere controller from the state's first shell, at the arena's middle.
void SpawnController(const CharacterActBase& act, Em018& boss)
{
    const auto& shells = act.ActParam->Shl;
    // With no shells, or a first shell of another type, the boss's controller ends up null, so it
    // has to be tested before use, as LayOutFirst does.
    const Ref<ShlBase> shell =
        shells.empty() ? nullptr : ShlBase::CreateShl(shells[0]->ShlSetup, Vec3::Zero, Quat::Identity, {}, &boss);
    boss.GravitonSphereCtrl = shell.As<ShlEm018GravitonSphereCtrl>();
}

/// A cast that has only just made the keeper has it lay out its first spheres once it has started, else the arena
/// would stay bare until the next cast.
void LayOutFirst(Em018& boss, bool madeKeeper)
{
    // A keeper that already existed got its SetCreate when the cast began, so asking again here
    // would request a second layout.
    if (madeKeeper && boss.GravitonSphereCtrl)
        boss.GravitonSphereCtrl->SetCreate();
}

std::vector<Ref<PlayerBase>> PlayersUnderGravity()
{
    // A snapshot: players who come under gravity after this call are not in the list.
    std::vector<Ref<PlayerBase>> held;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        if (player && player->IsGravityControl())
            held.push_back(player);
    }
    return held;
}
} // namespace em018_spheres

/// The spheres' first layout as the stage starts: a circle.
class Em018ActInitSphere : public CharacterActBase
{
public:
    enum class RNO
    {
        START,
        WAIT,
        END,
    };

    // Null when the unit is not an Em018; Move then does nothing beyond the base act.
    Ref<Em018> em018;
    RNO rno = RNO::START;

private:
    void Init() override
    {
        CharacterActBase::Init();
        em018 = Unit.As<Em018>();
        rno = RNO::START;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (!em018)
            return;
        if (rno == RNO::START && em018->IsMotionEnd())
        {
            // The follow-up motion is set before entering WAIT, because WAIT tests the same
            // IsMotionEnd to learn when that motion is over.
            ContinuousMotionPlaySet();
            rno = RNO::WAIT;
            em018_spheres::SpawnController(*this, *em018);
        }
        else if (rno == RNO::WAIT && em018->IsMotionEnd())
        {
            // True without a check, as this act always spawns the controller itself in the stage
            // before.
            em018_spheres::LayOutFirst(*em018, true);
            EndAction();
            // END matches neither branch, so EndAction is called once per Init.
            rno = RNO::END;
        }
    }

    // Takes a controller that arrives among the state's own clips. It replaces one already stored,
    // and the last match wins if there are several.
    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        for (const Shared<ShlClip>& clip : clips)
        {
            if (const Ref<ShlEm018GravitonSphereCtrl> ctrl = clip->ShlBase.As<ShlEm018GravitonSphereCtrl>())
            {
                ctrl->pattern = ShlEm018GravitonSphereCtrl::PATTERN::CIRCLE;
                if (em018)
                    em018->GravitonSphereCtrl = ctrl;
            }
        }
    }
};

/// Casts a layout of spheres, then punches at whoever is near or tackles the nearest.
class Em018ActImmediateSphere : public CharacterActBase
{
public:
    enum class RNO
    {
        START,
        WAIT,
        END,
    };

    Ref<Em018> em018;
    RNO rno = RNO::START;

private:
    void Init() override
    {
        CharacterActBase::Init();
        em018 = Unit.As<Em018>();
        rno = RNO::START;
        madeKeeper = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (!em018)
            return;
        if (rno == RNO::START && em018->IsMotionEnd())
        {
            ContinuousMotionPlaySet();
            // Must be read before SpawnController fills the handle. An existing keeper lays out at
            // once; a new one waits for the end of the next motion.
            madeKeeper = !em018->GravitonSphereCtrl;
            if (madeKeeper)
                em018_spheres::SpawnController(*this, *em018);
            else
                em018->GravitonSphereCtrl->SetCreate();
            rno = RNO::WAIT;
        }
        else if (rno == RNO::WAIT && em018->IsMotionEnd())
        {
            em018_spheres::LayOutFirst(*em018, madeKeeper);
            // An empty result means a tackle at the nearest player; otherwise the first one found
            // becomes the target of a dash and punch.
            const auto near = em018_act::PlayersNear(*this);
            Em018Situation next = Em018Situation::TACKLE;
            if (near.empty())
            {
                em018->SetTargetUnit(FindNearestPlayer());
            }
            else
            {
                em018->SetTargetUnit(near.front());
                // Allows a single punch: AfterPunch takes one off, 1 - 1 = 0, and so looks for no
                // further player.
                em018->AttackCount = 1;
                // Makes the punch swap in the first entry of its attack's parameter pool, if there
                // is one.
                em018->ToWallBlownPunch = true;
                next = Em018Situation::MOVE;
            }
            em018->SetIsInDown(false);
            em018->SetSituation(next, true);
            EndAction();
            rno = RNO::END;
        }
    }

    // Carries the answer from START to WAIT, when the handle itself can no longer tell a new
    // keeper from an old one.
    bool madeKeeper = false;
};

/// Raises the barrier from the state's shells.
class Em018ActBarrier : public Em018Act
{
    void Advance() override
    {
        if (Step == 0)
            NextStep();
        else if (Step == 1 && Em->IsMotionEnd())
            Finish();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        Em018Act::OnCreateShl(clips);
        for (const Shared<ShlClip>& clip : clips)
        {
            // Keeping the handle on the boss lets later acts reach the barrier after this one has
            // ended; clips of other types are passed over.
            if (const Ref<ShlEm018ChoJyuBarrier> barrier = clip->ShlBase.As<ShlEm018ChoJyuBarrier>())
                Em->ShlChoJyuBarrier = barrier;
        }
    }

    void Final() override
    {
        Em018Act::Final();
        const auto targets = GameMain::Instance()->TargetablePlayers();
        // With nobody targetable the old target is kept, unlike the attract punch, which clears
        // it.
        if (Em && !targets.empty())
            Em->SetTargetUnit(targets.front());
    }
};

/// Ends the barrier and draws every sphere back in; the more it absorbs, the harder it hits for three turns.
class Em018ActBarrierVacuum : public Em018Act
{
public:
    int sphereCount = 0;

private:
    void Init() override
    {
        Em018Act::Init();
        Em->FinishChoJyuBarrier();
        Em->AnotherBlackHoleTriggerFlg = Em->AnotherChoJyuBariierFlg = false;
        // The black hole's strike sets this back to 0.
        Em->AnotherBlackHoleInterval = 1;
        sphereCount = 0;
    }

    void Advance() override
    {
        // Independent of Step, so the motion carries on for as long as the spheres take to return.
        if (Em->IsMotionEnd())
            ContinuousMotionPlaySet();
        const Ref<ShlEm018GravitonSphereCtrl> ctrl = Em->GravitonSphereCtrl;
        if (Step == 0)
        {
            // Counted before the recall, because the recall empties the controller and the buff
            // depends on the number it started with.
            sphereCount = ctrl ? ctrl->Count() : 0;
            if (ctrl)
                ctrl->ToVacuumSphere();
            NextStep();
        }
        else if (Step == 1 && (!ctrl || ctrl->Count() == 0))
        {
            using namespace em018_spheres;
            // The upper bound is strict and the lower inclusive: 8 spheres give 6000, 7 or 4 give
            // 3000, and 3 give 0, which adds no buff.
            const int power = sphereCount > ManySpheres ? GreatPower : sphereCount >= SomeSpheres ? SomePower : 0;
            if (power > 0)
                Em->BuffManager->AddBuff(Em, SkillEffectID::DAMAGE_UP_PER, power, PowerTurns, 0,
                                         BuffData::DEC_TYPE::NONE, false);
            Finish();
        }
    }
};

/// Turns to face the players before the attract punch.
class Em018ActAttractPunchStart : public Em018Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1)
        {
            // Turning goes on while the motion plays, but only the motion's end finishes the act,
            // whether or not the turn is complete.
            Em->TurnToFront(em018_spheres::FrontTurnRate, 0);
            if (Em->IsMotionEnd())
                Finish();
        }
    }
};

/// Pulls in the players held by its gravity, and lets them go of it afterwards.
class Em018ActAttractPunchVacuum : public Em018Act
{
public:
    std::vector<Ref<PlayerBase>> plList;

private:
    void Init() override
    {
        Em018Act::Init();
        // Fixed for the whole act, so the players pulled are the same ones released in Final;
        // someone caught by gravity midway is neither.
        plList = em018_spheres::PlayersUnderGravity();
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->InitVacuumPlayers();
            NextStep();
        }
        else if (Step == 1)
        {
            Em->TurnToFront(em018_spheres::FrontTurnRate, 0);
            // False means the pull is over; the last step then waits for the motion before
            // choosing a target.
            if (!Em->MoveVacuumPlayers(plList))
                NextStep();
        }
        else if (Step == 2 && (Em->IsMotionLoopEnd() || Em->IsMotionEnd()))
        {
            const auto targets = GameMain::Instance()->TargetablePlayers();
            Em->SetTargetUnit(targets.empty() ? nullptr : Ref<UnitBase>(targets.front()));
            Finish();
        }
    }

    void Final() override
    {
        Em018Act::Final();
        for (const Ref<PlayerBase>& player : plList)
        {
            // An entry may have become null since Init, so each is tested again.
            if (player)
                player->BuffManager->DeleteBuff(SkillEffectID::GRAVITY_CONTROL);
        }
    }
};

REFLECT(Em018ActInitSphere, CharacterActBase);
REFLECT(Em018ActImmediateSphere, CharacterActBase);
REFLECT(Em018ActBarrier, CharacterActBase);
REFLECT(Em018ActBarrierVacuum, CharacterActBase);
REFLECT(Em018ActAttractPunchStart, CharacterActBase);
REFLECT(Em018ActAttractPunchVacuum, CharacterActBase);
