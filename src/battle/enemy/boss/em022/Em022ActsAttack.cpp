// The golem's attacks: its mines, the pile of its right arm, the punch of its left, the drill of its legs with the
// moves that bring it close, and the beam with the hammers it brings down; and its two presentations.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/act/TurnActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em022/DawnHammerCtrl.h"
#include "battle/enemy/boss/em022/Em022Act.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/enemy/em022/ShlEm022DawnHammer.h"
#include "battle/shell/enemy/em022/ShlEm022LandMine.h"
#include "battle/shell/framework/ShlClip.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "ui/battle/BattleHudManager.h"

namespace em022_attacks
{
// Layout entries are stretched by this: an entry of (2, -1) becomes x 3, z -1.5.
constexpr float LayoutScale = 1.5f;
// Each mine is pushed this far off its entry, in a direction that turns 30 degrees per index, so
// the rows look less regular.
constexpr float LayoutJitter = 0.2f;
constexpr float LayoutTurnPerIndex = 30;
constexpr float PlayerClearance = 1.5f;
constexpr float GolemClearance = 2;
// Twelve shells at steps of 30 degrees close a full circle.
constexpr int PileShellNum = 12;
constexpr float PileShellStep = 30;
constexpr float PileShellStart = 45;
// Index of the effect row that the punch reuses as its trail, so the motion must list at least
// eight rows.
constexpr size_t PunchTrailEntry = 7;
constexpr float DemoSize = 3;
const Vec3 HandBounds{0.5f, 0.5f, 0.5f};

float ModelScale(const Em022& golem)
{
    // A missing setup or a scale of zero or less counts as 1, which lets callers divide by the
    // result.
    const auto model = golem.CharacterModelSetup();
    return model && model->ModelScale > 0 ? model->ModelScale : 1;
}

/// A sign held ready: once the boss is still, the turn passes to the players, and the hold is over (true) when the
/// boss is ready to strike.
template <class RNO>
bool HoldSign(Em022& em, RNO& rno)
{
    // RNO must offer INIT, WAIT and END. Leaving INIT makes the damage reset and the turn change
    // happen once per hold, and not before the boss has stopped being busy.
    if (rno == RNO::INIT)
    {
        if (em.Busy())
            return false;
        em.DamageCtrl->Reset();
        em.ChangeTurnByTime();
        rno = RNO::WAIT;
    }
    else if (rno == RNO::WAIT && em.IsReady())
    {
        // Moving to END means true comes back a single time, so the caller ends its action once.
        rno = RNO::END;
        return true;
    }
    return false;
}
} // namespace em022_attacks

// Mines --------------------------------------------------------------------------------------------------------------

/// Lays mines on the tuning's layout, turned by the golem's facing, where no player and not the golem stands.
class Em022ActLandMine : public Em022Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT1,
        MINE,
        WAIT2,
        END,
    };

    int Num = 0;
    RNO Rno = RNO::INIT;
    int BeforePosIndex = 0;
    float MineFrame = 60;
    float Interval = 0;

private:
    void Init() override
    {
        Em022Act::Init();
        Em->SetTargetUnit(Em->FindNearestPlayer());
        Rno = RNO::INIT;
        Num = Em->IsAnger ? Em->Personal().LandMineNumAnger : Em->Personal().LandMineNum;
        // Remembered so that the laying loop can tell when it has come back round the layout.
        BeforePosIndex = Em->LandMinePositionIndex;
        // The facing is taken only at the start of a round. Later acts that carry on mid-layout
        // reuse it, so their mines fit the pattern already on the ground.
        if (BeforePosIndex == 0)
            Em->LandMineRot = Em->Rotation;
        MineFrame = ActParam->float0;
        // Anger halves the gap between mines, so a parameter of 20 becomes 10.
        Interval = Em->IsAnger ? ActParam->float1 / 2 : ActParam->float1;
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::WAIT1; break;
        case RNO::WAIT1:
            if (Em->MotionFrame() >= MineFrame)
                Rno = RNO::MINE;
            break;
        case RNO::MINE:
            for (int index = 0; index < Num; ++index)
            {
                CreateMine(index);
                // Stops after a full lap even if Num asks for more. With six free entries, a start
                // at 4 and Num 10, the mines take 4, 5, 0, 1, 2, 3; the index is then 4 again and
                // the loop ends.
                if (Em->LandMinePositionIndex == BeforePosIndex)
                    break;
            }
            Rno = RNO::WAIT2;
            break;
        case RNO::WAIT2:
            // The mines are laid in a single call, their stagger coming from DelayTime; the act
            // then just waits for its motion.
            if (Em->IsMotionEnd())
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    void CreateMine(int number)
    {
        using namespace em022_attacks;
        const int count = static_cast<int>(Em->LandMinePositions.size());
        // Tries each entry at most once per call, so a crowded layout cannot keep the loop
        // running. An empty layout lays nothing.
        for (int attempt = 0; attempt < count; ++attempt)
        {
            const int index = Em->LandMinePositionIndex;
            const Vec2 entry = Em->LandMinePositions.at(static_cast<size_t>(index));
            const Vec3 local =
                Vec3{LayoutScale * entry.x, 0, LayoutScale * entry.y} +
                Quat::Euler(0, LayoutTurnPerIndex * static_cast<float>(index), 0) * Vec3{0, 0, LayoutJitter};
            // The golem's position is not added: the layout is turned about the arena's origin,
            // wherever the golem stands.
            const Vec3 point = Em->LandMineRot * local;
            const bool isFree = std::ranges::none_of(GameMain::Instance()->Players, [&](const Ref<PlayerBase>& player) {
                return player && engine::Distance(player.As<UnitBase>()->Position, point) < PlayerClearance;
            });
            const bool isFar = engine::Distance(Em->Position, point) >= GolemClearance;
            // Moves on before the spot is judged, so a blocked spot is passed over and the next
            // mine does not start on a used one. After the last entry it returns to 0.
            Em->LandMinePositionIndex = index + 1 >= count ? 0 : index + 1;
            if (!isFree || !isFar)
                continue;
            const Ref<ShlEm022LandMine> mine = Spawn<ShlEm022LandMine>(point, Quat::Identity);
            if (!mine)
            {
                Log::Error("Em022ActLandMine: the state's shell does not make a ShlEm022LandMine");
                return;
            }
            // Staggers the mines by their order: with an interval of 10, numbers 0, 1 and 2 wait
            // 1, 11 and 21.
            mine->DelayTime = static_cast<float>(number) * Interval + 1;
            return;
        }
        // Reached when no entry was free; the layout takes the current facing, so the next try
        // tests other points.
        Em->LandMineRot = Em->Rotation;
    }
};

// The pile ------------------------------------------------------------------------------------------------------------

/// The wind-up of the pile.
class Em022ActPileSignStart : public Em022Act
{
public:
    enum class RNO
    {
        INIT,
        START,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em022Act::Init();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        // The first Advance just leaves INIT, so the end of the motion is first looked at one call
        // later.
        if (Rno == RNO::INIT)
        {
            Rno = RNO::START;
        }
        else if (Rno == RNO::START && Em->IsMotionEnd())
        {
            Rno = RNO::END;
            EndAction();
        }
    }
};

/// The pile held ready: the circle shows its reach, and the turn passes to the players.
class Em022ActPileSignLoop : public Em022Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;
    // Kept as a member because Final() needs its Trans to find the entry again.
    UnitBase::BoundingTrans TransBound;

private:
    void Init() override
    {
        Em022Act::Init();
        Rno = RNO::INIT;
        Em->SetIsInDown(false);
        Em->PlayPileSignVfx();
        TransBound = {};
        TransBound.Trans = Em->FindTransform("R_Hand");
        // Without the hand's node nothing is added, and Final() then has nothing to remove.
        if (TransBound.Trans)
        {
            // The node lives in display space, while the bounds are kept in battle coordinates,
            // hence the conversion.
            TransBound.Bounds.Center = UnitUtil::FromDispPosition(TransBound.Trans->Position());
            TransBound.Bounds.Size = em022_attacks::HandBounds;
            Em->BoundingTransList.push_back(TransBound);
        }
    }

    void Advance() override
    {
        if (em022_attacks::HoldSign(*Em, Rno))
            EndAction();
    }

    void Final() override
    {
        Em022Act::Final();
        // Takes the hand's bounds out again by their node; left in, they would stay on the golem
        // after the pile and pile up with repeated holds.
        if (TransBound.Trans)
            std::erase_if(Em->BoundingTransList,
                          [this](const UnitBase::BoundingTrans& bound) { return bound.Trans == TransBound.Trans; });
    }
};

/// The pile strikes; an angry golem sends a ring of twelve shells from the impact. An expired countdown breaks the
/// limbs off for good once it is over.
class Em022ActPileAttack : public Em022Act
{
public:
    enum class RNO
    {
        INIT,
        ATTACK,
        END,
    };

    RNO Rno = RNO::INIT;
    float CreateShlTime = 0;

private:
    // Set once the countdown has been acted on, because the act then stays in END until the flow
    // leaves it.
    bool HasForcedFinalMode = false;

    void Init() override
    {
        Em022Act::Init();
        // The sign belongs to the hold before the strike, so it goes as the strike begins.
        Em->StopPileSignVfx();
        Rno = RNO::INIT;
        HasForcedFinalMode = false;
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT:
            CreateShlTime = ActParam->float0;
            Rno = RNO::ATTACK;
            break;
        case RNO::ATTACK:
            if (Em->MotionFrame() >= CreateShlTime)
            {
                // A calm golem passes through here as well, but sends no shells.
                if (Em->IsAnger)
                    CreateShellRing();
                Rno = RNO::END;
            }
            break;
        case RNO::END:
            // Waits for the motion to finish, then either ends the action or forces the final
            // mode, and the flag keeps the latter from being repeated each frame.
            if (!Em->IsMotionEnd() || HasForcedFinalMode)
                break;
            // The flow leaves on "ToBreak" once the countdown has forced the final mode.
            if (Em->ForceFinalModeTurn != 0)
            {
                EndAction();
                break;
            }
            Em->ForceFinalModeByCountdown();
            HasForcedFinalMode = true;
            break;
        }
    }

    void CreateShellRing() const
    {
        using namespace em022_attacks;
        // The offset is turned by the facing first: at zero rotation the centre lies 2.4 along z
        // from the golem.
        const Vec3 centre = Em->Position + Em->Rotation * Em->PileSignAttackrangeOffset;
        for (int index = 0; index < PileShellNum; ++index)
        {
            // Yaws run from 45 for index 0, through 75, to 375 for index 11, which is the same as
            // 15; they are relative to the golem's facing.
            const float yaw = PileShellStep * static_cast<float>(index) + PileShellStart;
            if (!Spawn(centre, Em->Rotation * Quat::Euler(0, yaw, 0)))
                Log::Error("Em022ActPileAttack: the state lists no shell for the ring");
        }
    }
};

// The punch, the drill and the approach -----------------------------------------------------------------------------

/// The left arm's punch, which leaves a trail of floor effects along its fist.
class Em022ActPunch : public Em022Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT_1,
        VFX,
        WAIT_2,
        END,
    };

    RNO Rno = RNO::INIT;
    std::string VfxName;
    float VfxStartFrame = 0;
    float VfxEndFrame = 0;
    float VfxTimer = 0;
    float Interval = 0;
    Vec3 VfxScale;
    Vec3 VfxPosOfs;
    Ref<engine::Node> Joint;

private:
    void Init() override
    {
        Em022Act::Init();
        // Steps the flow's own ComboType parameter by one as the punch starts; the golem's
        // ComboType member is left alone.
        Fsm->SetParameter("ComboType", Fsm->GetIntParameter("ComboType") + 1);
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT: ReadTrail(); break;
        case RNO::WAIT_1:
            if (Em->MotionFrame() >= VfxStartFrame)
                Rno = RNO::VFX;
            break;
        case RNO::VFX: DropTrail(); break;
        case RNO::WAIT_2:
            if (Em->IsMotionEnd())
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    void ReadTrail()
    {
        const auto& rows = ActParam->Motion0.Vfx;
        // The row is checked before it is indexed. Without it the punch goes to WAIT_2, so it
        // still plays out and ends, just without a trail.
        if (rows.size() <= em022_attacks::PunchTrailEntry)
        {
            Log::Error("Em022ActPunch: the punch's motion lists no trail effect");
            Rno = RNO::WAIT_2;
            return;
        }
        const VfxSequence& trail = *rows[em022_attacks::PunchTrailEntry];
        const float scale = em022_attacks::ModelScale(*Em);
        VfxName = trail.VfxName;
        VfxStartFrame = trail.StartFrame;
        VfxEndFrame = trail.EndFrame;
        Interval = ActParam->float0;
        Joint = Em->FindTransform(trail.AttachJoint);
        // Zero makes the first effect drop as soon as the VFX step is reached.
        VfxTimer = 0;
        // Size and offset both grow with the model, so the trail keeps its place on a scaled
        // golem.
        VfxScale = trail.ScaleOffset * scale;
        VfxPosOfs = trail.PositionOffset * scale;
        Rno = RNO::WAIT_1;
    }

    void DropTrail()
    {
        // Drops one effect whenever the timer has run out and restarts it even if the effect could
        // not be played, so a failed play is not retried every frame.
        if (VfxTimer <= 0)
        {
            if (const VfxHandle effect = VfxSystem::Instance()->Play(VfxName, Em->GetNode(), Em->DeltaTimeCtrl))
            {
                // Subtracting the converted zero leaves a pure offset in display space, which can
                // be added to the joint's position. Without the joint, the golem's display
                // position serves instead.
                Vec3 at = (Joint ? Joint->Position() : Em->DispPosition) +
                          UnitUtil::ToDispPosition(Em->Rotation * VfxPosOfs) - UnitUtil::ToDispPosition(Vec3::Zero);
                // Puts the effect on the floor, whatever the height of the fist.
                at.y = 0;
                effect->GetNode()->SetPosition(at);
                effect->GetNode()->SetRotation(UnitUtil::ToDispRotation(Em->Rotation, 1));
                effect->GetNode()->SetLocalScale(VfxScale);
            }
            VfxTimer = Interval;
        }
        VfxTimer -= Em->DeltaTime60();
        // Tested after the drop, so a trail whose end frame has already passed still leaves one
        // effect.
        if (Em->MotionFrame() >= VfxEndFrame)
            Rno = RNO::WAIT_2;
    }

    void Final() override
    {
        Em022Act::Final();
        // In a combo the next blow should not chase an outdated target, so the nearest player is
        // chosen again.
        if (Em->ComboType != Em022ComboType::NONE)
            Em->SetTargetUnit(Em->FindNearestPlayer());
    }
};

namespace em022_attacks
{
/// With a leg off the body, the drill strikes with its pooled record.
void SwapDrillRecord(const Em022& golem, HitInfo& mine)
{
    // One missing leg is enough, since either bit makes the masked value non-zero.
    const bool legOff = (golem.LimbRendererFlag & (Em022LimbRendererFlag::R_LEG | Em022LimbRendererFlag::L_LEG)) != 0;
    // A hit without a record, or with an empty pool, keeps what it has.
    if (legOff && mine.AttackParam() && !mine.AttackParam()->AttackParamPool.empty())
        mine.SetAttackParam(mine.AttackParam()->AttackParamPool.front());
}
} // namespace em022_attacks

/// The drill driving forward.
class Em022ActDrillMove : public Em022Act
{
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // The record is swapped before the base handles the hit, so the base already sees the
        // changed one.
        em022_attacks::SwapDrillRecord(*Em, mine);
        return Em022Act::OnAttack(mine, other);
    }
};

/// The drill spinning in place, which throws whoever it meets straight away from its centre.
class Em022ActDrillStay : public Em022Act
{
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        em022_attacks::SwapDrillRecord(*Em, mine);
        if (other.Unit)
        {
            // The push is flattened to the ground: from a golem at (1, 0, 1), a unit at (4, 2, 5)
            // gives (3, 0, 4), which normalises to (0.6, 0, 0.8).
            Vec3 away = other.Unit->Position - Em->Position;
            away.y = 0;
            other.HitNormal = away.Normalized();
        }
        return Em022Act::OnAttack(mine, other);
    }
};

/// Walks up to its target.
class Em022ActMoveTo : public BossAct<Em022, ActMoveTo>
{
    void Init() override
    {
        BossAct::Init();
        // The position is read once, so a target that moves on is not followed. With no target,
        // TargetPos keeps its value, such as the corner set by Em022ActBeamEnd.
        if (const Ref<UnitBase> target = Em->TargetUnit())
            Em->TargetPos = target->Position;
    }
};

/// Dashes at its target, aiming anew every frame.
class Em022ActDashLoop : public BossAct<Em022, ActMoveTo>
{
public:
    // Entry 0 is 0 until the first Move() has run.
    std::array<int, 2> rno{};

private:
    void Init() override
    {
        BossAct::Init();
        rno = {};
    }

    void Move() override
    {
        // A missing target aborts the dash on the first frame only. If the target is lost later,
        // the dash runs on to the last TargetPos.
        if (rno[0] == 0 && !Em->TargetUnit())
        {
            rno[0] = 1;
            AbortAction();
            return;
        }
        rno[0] = 1;
        if (const Ref<UnitBase> target = Em->TargetUnit())
            Em->TargetPos = target->Position;
        BossAct::Move();
    }

    void Final() override
    {
        // Empties the whole ignore list, so that units passed through during the dash push against
        // the golem again.
        if (Em->CollisionManager)
            Em->CollisionManager->PushIgnoreList.clear();
        BossAct::Final();
    }
};

// The beam ------------------------------------------------------------------------------------------------------------

/// Chooses the beam's path and, every few beams, the spots where hammers will fall.
class Em022ActBeamSignStart : public Em022Act
{
    void Init() override
    {
        Em022Act::Init();
        // Switches path with each wind-up; as BeamType starts at N, the first beam takes M.
        Em->BeamType = Em->BeamType == Em022BeamType::M ? Em022BeamType::N : Em022BeamType::M;
        // Splits the random rate into four quarters: 0.6 gives 2, a half turn. A rate of exactly 1
        // would give 4, so it is clamped to 3.
        const int quarter = std::clamp(static_cast<int>(Em->RandomRate * 4), 0, 3);
        const Quat turn = Quat::Euler(0, 90.0f * static_cast<float>(quarter), 0);
        const auto& path = Em->BeamType == Em022BeamType::N ? Em->BeamTurnPosOrg_N : Em->BeamTurnPosOrg_M;
        // Turns the path into BeamTurnPos and leaves the originals as they are, so turns do not
        // add up from beam to beam.
        for (size_t index = 0; index < path.size(); ++index)
            Em->BeamTurnPos[index] = turn * path[index];
        // Must use the same quarter as the points above, so that angle and path agree.
        Em->BeamAngle = 90.0f * static_cast<float>(quarter);
        // Without a controller the counter does not move, because the left test fails first.
        if (Em->DawnHammerCtrl && --Em->DawnHammerCounter <= 0)
        {
            const Em022AdjustParam::_DawnHammerParam& hammers = Em->Personal().DawnHammerParam;
            // Passes the number before it grows. Starting from 0 with AddNum 2 and MaxAddNum 5,
            // successive markings pass 0, 2, 4, 5 and then stay at 5.
            Em->DawnHammerCtrl->AddSigns(Em->DawnHammerAddNum);
            Em->DawnHammerAddNum = std::min(Em->DawnHammerAddNum + hammers.AddNum, hammers.MaxAddNum);
            // A wait of 3 marks hammers again at the third wind-up from here.
            Em->DawnHammerCounter = Em->DawnHammerWaitTurn;
        }
    }

    void Advance() override
    {
        // A looping motion may not report a plain end, so the end of a loop counts as well.
        if (Step == 0 && (Em->IsMotionEnd() || Em->IsMotionLoopEnd()))
            Finish();
    }

    void Final() override
    {
        Em022Act::Final();
        Em->StopCoreVfx(false);
    }
};

/// The beam held ready: the warning line and the glowing core, while the players have their turns.
class Em022ActBeamSignLoop : public Em022Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em022Act::Init();
        Em->SetIsInDown(false);
        Em->PlayBeamSignVfx();
        Em->PlayCoreVfx();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        // Hammers marked in the wind-up stay marked throughout this hold and fall when
        // Em022ActBeamAttack begins.
        if (em022_attacks::HoldSign(*Em, Rno))
            EndAction();
    }
};

/// Fires the beam, brings the marked hammers down, and throws its limbs off when the beam is over.
class Em022ActBeamAttack : public Em022Act
{
public:
    // The beam's shell, remembered so that Final() can end it together with the act.
    Ref<ShlBase> Shl;

private:
    void Init() override
    {
        Em022Act::Init();
        // Cleared for each run, as OnCreateShl() keeps a shell only while this is empty.
        Shl = nullptr;
        Em->StopBeamSignVfx();
        if (Em->DawnHammerCtrl)
            Em->DawnHammerCtrl->DropDawnHammer();
    }

    void Advance() override
    {
        if (Step == 0)
            NextStep();
        else if (Step == 1 && Em->IsMotionEnd())
            Finish();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        Em022Act::OnCreateShl(clips);
        for (const Shared<ShlClip>& clip : clips)
        {
            // The first clip that carries a shell wins; later ones are left to run by themselves.
            if (!Shl && clip && clip->ShlBase)
                Shl = clip->ShlBase;
        }
    }

    void Final() override
    {
        Em022Act::Final();
        // Sits in Final() so that the limbs come off however the act is left, not just when the
        // motion ends; false means this is not the forced final mode.
        Em->BreakLimb(false);
        // The member is emptied before the kill request goes out, so no reference to the ended
        // shell stays behind.
        if (Shl)
            std::exchange(Shl, nullptr)->KillRequest();
    }
};

/// Picks the corner to move to after a beam: the second nearest at first, then round the arena.
class Em022ActBeamEnd : public Em022Act
{
    void Init() override
    {
        Em022Act::Init();
        const auto& corners = Em->BeamMovePos;
        if (Em->BeamPosIndex < 0)
        {
            std::array<int, 4> order = {0, 1, 2, 3};
            // Stable, so that ties keep their index order. From (3, 0, 3) corner 0 is nearest and
            // 1 and 3 are equally far, so order[1] is 1.
            std::ranges::stable_sort(order, {}, [&](int index) {
                return engine::Distance(corners[static_cast<size_t>(index)], Em->Position);
            });
            // The second nearest is taken because the nearest may be where the golem already
            // stands, which would leave it with no way to go.
            Em->BeamPosIndex = order[1];
        }
        else
        {
            // Wraps round the four corners: 3 is followed by 0.
            Em->BeamPosIndex = (Em->BeamPosIndex + 1) % static_cast<int>(corners.size());
        }
        Em->TargetPos = corners[static_cast<size_t>(Em->BeamPosIndex)];
        // Em022ActMoveTo copies a target's position over TargetPos, so the target must be cleared
        // for the corner to hold.
        Em->SetTargetUnit(nullptr);
    }

    void Advance() override
    {
        if (Step == 0)
            Finish();
    }
};

// Presentations ------------------------------------------------------------------------------------------------------

/// The golem's entrance, shown at three times its nominal size whatever its model's scale.
class Em022ActBossDemoStart : public ActBossDemoStart
{
public:
    // This act derives from the shared demo act rather than Em022Act, so it fetches its own typed
    // reference in Init().
    Ref<Em022> Em;
    Vec3 OrgScale;

private:
    void Init() override
    {
        ActBossDemoStart::Init();
        Em = Unit.As<Em022>();
        // Saved before the change, because Final() puts back exactly this scale.
        OrgScale = Em->GetNode()->LocalScale();
        // Dividing by the model's scale cancels it: a scale of 1.5 gives a factor of 2, so 1.5
        // becomes 3.
        Em->GetNode()->SetLocalScale(OrgScale * (em022_attacks::DemoSize / em022_attacks::ModelScale(*Em)));
    }

    void Final() override
    {
        ActBossDemoStart::Final();
        Em->GetNode()->SetLocalScale(OrgScale);
    }
};

/// Shows how many turns are left before the golem's final mode.
class Em022ActFinalModeDemo : public Em022Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em022Act::Init();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        const auto hud = BattleHudManager::Instance();
        if (Rno == RNO::INIT)
        {
            // Without a battle display nothing is shown, and the act ends on its next Advance
            // instead of waiting for a demo that cannot finish.
            if (hud)
            {
                hud->CallGolemFinalModeCount();
                // The current count is passed before the demo starts, so that it shows the right
                // number.
                hud->CallUpdateAllGolemFinalModeCount(Em->ForceFinalModeTurn);
                hud->CallDemoGolemFinalModeCount();
            }
            Rno = RNO::WAIT;
        }
        else if (Rno == RNO::WAIT && (!hud || !hud->IsDemoGolemFinalModeCountBusy()))
        {
            // Reached once the display reports its demo done, so the flow does not move on while
            // the count is still on screen.
            Rno = RNO::END;
            EndAction();
        }
    }
};

REFLECT(Em022ActLandMine, CharacterActBase);
REFLECT(Em022ActPileSignStart, CharacterActBase);
REFLECT(Em022ActPileSignLoop, CharacterActBase);
REFLECT(Em022ActPileAttack, CharacterActBase);
REFLECT(Em022ActPunch, CharacterActBase);
REFLECT(Em022ActDrillMove, CharacterActBase);
REFLECT(Em022ActDrillStay, CharacterActBase);
REFLECT(Em022ActMoveTo, ActMoveTo);
REFLECT(Em022ActDashLoop, ActMoveTo);
REFLECT(Em022ActBeamSignStart, CharacterActBase);
REFLECT(Em022ActBeamSignLoop, CharacterActBase);
REFLECT(Em022ActBeamAttack, CharacterActBase);
REFLECT(Em022ActBeamEnd, CharacterActBase);
REFLECT(Em022ActBossDemoStart, ActBossDemoStart);
REFLECT(Em022ActFinalModeDemo, CharacterActBase);
