// The thrown sword and the light knight's thunder wave, with the acts that move them.
#include "battle/shell/enemy/em007/ShlEm007Sword.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em007/Em007.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "engine/scene/Template.h"

REFLECT(ShlEm007Sword, ShlBase);

// Without a knight as parent the sword gets no blade and no pull, and its act ends on the first
// move.
void ShlEm007Sword::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<::Em007>();
    if (!Em)
        return;
    // The blade in flight is a copy of the one in the knight's hand, held a little behind the shell's centre.
    if (const Ref<engine::Node> blade = Em->FindTransform("SwordMesh"))
    {
        swordObj = engine::Instantiate(blade, GetNode());
        swordObj->SetActive(true);
        // Placed in world space after being attached to the shell: facing along +Z, the blade sits
        // at the shell's position less 1.5 in Z.
        swordObj->SetPosition(UnitUtil::ToDispPosition(Position - MathExt::GetAxisZ(Rotation) * 1.5f));
        swordObj->SetRotation(Rotation);
        swordObj->SetLocalScale(Vec3::One);
        EnumMesh();
        SetDisp(true);
    }
    const Em007AdjustParam& tuning = *Em->AdjustParam;
    vacuumSpd = Em->IsVeryHard() ? tuning.VacuumSpdVH : tuning.VacuumSpd;
    vacuumRange = Em->IsVeryHard() ? tuning.VacuumRangeVH : tuning.VacuumRange;
    Fsm->SetParameter("ElementId", static_cast<int>(Em->Element()));
    Fsm->SetParameter("ThunderLevel", Em->ThunderLevel());
}

void ShlEm007Sword::Final()
{
    ShlBase::Final();
    // Clearing the node after destroying it keeps a second call from destroying it again.
    if (swordObj)
        swordObj->Destroy();
    swordObj = nullptr;
}

namespace shl_em007_sword
{
// The thrust advances only while the state machine is in one of these states; in others the sword
// holds its place.
constexpr std::array MoveStates = {"Move", "Move_LV1", "Move_LV2", "Move_LV3"};
} // namespace shl_em007_sword

/// Thrusts the sword out along the knight's facing and back, spinning, and hands the turn back to the knight when it
/// returns. A dark knight's sword pulls the players toward it.
class ShlActEm007swordmove : public ShlActBase
{
    static constexpr float Thrust = 10;
    static constexpr float rotationspeed = 20; ///< Degrees per frame.
    static constexpr float RearmFrames = 10;

    void Init() override
    {
        ShlActBase::Init();
        Em = Shl()->ParentUnit.As<Em007>();
        swordShl = Unit.As<ShlEm007Sword>();
        if (!Em)
            return;
        // The starting distance to the knight serves later as the mark for having come home.
        len = engine::Distance(Unit->Position, Em->Position);
        moveTimer = Em->Sp01LoopTime;
        orgPos = Unit->Position;
        rotation = 0;
        // A frame in hit stop has no length; the phase then steps as in a whole frame.
        const float frame = DeltaTime60 != 0 ? DeltaTime60 : 1;
        // One full sine wave over the loop time. With a loop of 60 and steps of 1, the sword is
        // furthest out, 10 units, at step 15 and back at its start at step 30, so a normal return
        // takes about half the loop.
        rate = 2 * engine::Pi / Em->Sp01LoopTime / frame;
        theta = 0;
        plList.clear();
        // The list is filled once per act, so the pull works on the players present at the start.
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
            plList.push_back(player);
        ActTimer = 0;
        rno = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!Em || !swordShl)
            return EndAction();
        const bool isDark = Em->Element() == ElementID::ELEMENT::DARK;
        // Stands ahead of the state check below, so the pull also works while the sword is not yet
        // thrusting.
        if (isDark && Em->AppearType != WaveUnitAppearType::Em007Light)
            Unit->VacuumUnits(plList, Unit->Position, swordShl->vacuumSpd, swordShl->vacuumRange, 0, 0, false, false);

        ActTimer += DeltaTime60;
        // The comparison is strict: with steps of 1 the sequence restarts on the 11th step. The
        // forced new UID lets the sword hit again someone it has already struck.
        if (ActTimer > RearmFrames && ActParam->CollisionSequence)
        {
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequence, 0,
                                                         CollisionManager::UID_OVERRIDE::FORCE_UPDATE, true);
            ActTimer = 0;
        }

        const std::string state = Unit->Fsm->CurrentState().Name;
        if (state == "Die")
            return EndAction();
        // Returning here also freezes the timer and the spin, so waiting costs the thrust none of
        // its time.
        if (std::ranges::find(shl_em007_sword::MoveStates, state) == shl_em007_sword::MoveStates.end())
            return;

        moveTimer -= DeltaTime60;
        // The first step only changes phase, though the timer and spin already run.
        if (rno == 0)
        {
            rno = 1;
        }
        else if (rno == 1)
        {
            theta += rate * DeltaTime60;
            // The direction comes from the knight because the sword's own rotation is overwritten
            // by the spin. It is read on each step, so a knight that turns swings the whole path
            // with it.
            Unit->Position = orgPos + MathExt::GetAxisZ(Em->Rotation) * (Thrust * std::sin(theta));
            // Past half a wave the sine turns negative and carries a sword that began in front of
            // the knight closer than its start, which ends the flight. The timer ends it if that
            // never happens.
            if (moveTimer < 0 || engine::Distance(Unit->Position, Em->Position) < len)
                rno = 2;
        }
        else if (rno == 2)
        {
            // Runs one step after the return is noticed, and ends whatever action the knight is in
            // at that moment.
            if (const auto act = Em->ActionManager->CurrentAction)
                act->EndAction();
            EndAction();
        }
        // Wrapped to stay under a full turn; at 20 degrees a frame the sword comes round every 18
        // frames.
        rotation = std::fmod(rotation + rotationspeed * DeltaTime60, 360.0f);
        Unit->Rotation = Quat::AngleAxis(-rotation, Vec3::Up);
    }

    void Final() override
    {
        ShlActBase::Final();
        // Only the dying state kills the shell here; after an ordinary end it lives on.
        if (Unit->Fsm->CurrentState().Name == "Die")
            Unit->Kill();
    }

    Ref<Em007> Em;
    Ref<ShlEm007Sword> swordShl;
    UnitList plList;
    int rno = 0;
    Vec3 orgPos;
    float len = 0;
    float theta = 0;
    float rate = 0;
    float moveTimer = 0;
    float rotation = 0;
    float ActTimer = 0;
};

/// Sends the thunder wave's flow its larger form at the knight's highest thunder level.
class ShlActEm007LightAtkFork : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        Em = Shl()->ParentUnit.As<Em007>();
    }

    void Move() override
    {
        ShlActBase::Move();
        // Set before the act ends, so that the state machine already holds the level when it moves
        // on.
        if (Em && Em->ThunderLevel() == 3)
            Unit->Fsm->SetParameter("ThunderLevel", 3);
        EndAction();
    }

    Ref<Em007> Em;
};

/// The thunder wave: it grows as it flies, and counts as one attack with the knight's own blow.
class ShlActEm007LightAtkMove : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        Em = Shl()->ParentUnit.As<Em007>();
        scale = 1;
        if (!ActParam->ActionVfx.empty() && ActParam->ActionVfx[0])
        {
            sonicVfx = VfxSystem::Instance()->Play(ActParam->ActionVfx[0]->VfxName, Unit->GetNode()->Position(),
                                                   Unit->Rotation);
            if (sonicVfx)
            {
                sonicVfx->SetConstraintTarget(Unit->GetNode());
                // The effect trails the shell's centre by 4 units at thunder level 3, and by 2 at
                // other levels or without a knight.
                sonicVfx->PositionOffset = {0, 0, Em && Em->ThunderLevel() == 3 ? -4.0f : -2.0f};
                sonicVfx->IgnoreParentScale = true;
            }
        }
        if (Em)
        {
            // Taking over the knight's collision identity is what joins the wave to the knight's
            // blow.
            Unit->CollisionManager->CollisionManagerUID = Em->CollisionManager->CollisionManagerUID;
            Unit->CollisionManager->UIDs = Em->CollisionManager->UIDs;
        }
    }

    void Move() override
    {
        ShlActBase::Move();
        // With float0 at 0.05, twenty frames double the size. This act scales only the effect and
        // leaves the hit shape alone.
        scale += ActParam->float0 * DeltaTime60;
        if (sonicVfx)
            sonicVfx->ScaleOffset = Vec3::One * scale;
    }

    void Final() override
    {
        ShlActBase::Final();
        CharacterBase::DropVfx(sonicVfx);
    }

    Ref<Em007> Em;
    VfxHandle sonicVfx;
    float scale = 1;
};

REFLECT(ShlActEm007swordmove, ShlActBase);
REFLECT(ShlActEm007LightAtkFork, ShlActBase);
REFLECT(ShlActEm007LightAtkMove, ShlActBase);
