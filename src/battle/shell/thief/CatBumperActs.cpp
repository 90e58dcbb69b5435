// The acts of Cat Fever's bumpers: the parent flies from the thief to where the bumpers part and lets them out; each
// bumper slides to its corner and stands there, bouncing off whoever runs into it.
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/thief/ShlCatBumper.h"

namespace cat_bumper_acts
{
constexpr float BorderRadius = 2;

/// The point, or where a circle swept to it from the arena's centre first meets a wall.
Vec3 CheckStageBorder(Vec3 point)
{
    // The sweep starts at the arena's centre, not at the thief, so a point beyond the wall is
    // pulled back on the line from the centre. The caller sets the height afterwards.
    BgHitInfo wall;
    if (BgCollision::Instance()->IsHit(Vec3::Zero, point, BorderRadius, wall))
        return wall.HitPos;
    return point;
}

/// The yaw, in degrees, from the forward axis to the flick.
float FlickYaw(const PlayerBase& player)
{
    const Vec3 dir = player.FlickDir;
    // The angle between two vectors has no sign, so the side is taken from x: a flick to (1, 0, 0)
    // gives 90 and one to (-1, 0, 0) gives -90.
    const float angle = engine::Angle(Vec3::Forward, dir);
    return dir.x < 0 ? -angle : angle;
}

VfxHandle PlayOnBumper(ShlBase& bumper, const char* name)
{
    // The handle may be empty, so callers must test it before use. The effect is placed from the
    // bumper's display position and rotation at the moment it starts.
    VfxHandle vfx = VfxSystem::Instance()->Play(name, bumper.GetNode(), bumper.DeltaTimeCtrl);
    if (vfx)
    {
        vfx->GetNode()->SetPosition(UnitUtil::ToDispPosition(bumper.DispPosition));
        vfx->GetNode()->SetRotation(UnitUtil::ToDispRotation(bumper.DispRotation, 1));
    }
    return vfx;
}
} // namespace cat_bumper_acts

/// The parent's flight: an arch from the thief to a point ahead along the flick, as far as the flick is strong.
class ShlActCatBumperParentMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };
    static constexpr float FlightFrames = 20;

    RNO Rno = RNO::INIT;
    float separationHeight = 5;
    Vec3 startPos{};
    Vec3 separationPos{};
    Vec3 controlPos{};
    float Timer = 0;

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
        const Ref<PlayerBase> player = Shl()->ParentUnit.As<PlayerBase>();
        if (!player)
            return;
        startPos = player->Position;
        // The flick is normalized, so its own length has no effect and FlickLevel alone scales the
        // distance. With int0 at 4 and a level of 2 the point lies 8 ahead.
        const Vec3 offset = player->FlickDir.Normalized() * player->FlickLevel * static_cast<float>(ActParam->int0);
        separationPos = cat_bumper_acts::CheckStageBorder(startPos + offset);
        // The height comes after the border check, which is made with the height of the starting
        // point.
        separationPos.y = separationHeight;
        // float0 says how far along the way the control point sits. Lying one above the separation
        // height, it bends the path into an arch: from height 0 with the end at 5 and the control
        // at 6, the parent is at 4.25 halfway.
        controlPos = startPos + (separationPos - startPos) * ActParam->float0;
        controlPos.y = separationHeight + 1;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::MOVE;
            Timer = 0;
            break;
        case RNO::MOVE:
            // At one unit a frame the timer runs from 0 to 20 and the curve reaches its end at t =
            // 1. Uneven frames may step over 20, from 19.5 to 20.5 for instance, so the other
            // branch writes the end point exactly.
            if (Timer <= FlightFrames)
            {
                Unit->Position = culcBezie(startPos, controlPos, separationPos, Timer / FlightFrames);
                Timer += DeltaTime60;
            }
            else
            {
                Rno = RNO::END;
                Unit->Position = separationPos;
            }
            break;
        // The act ends one frame after the parent has arrived, so it is seen at the separation
        // point first.
        case RNO::END: EndAction(); break;
        }
    }

private:
    static Vec3 culcBezie(Vec3 p1, Vec3 p2, Vec3 p3, float t)
    {
        // The quadratic Bezier curve multiplied out in powers of t: t = 0 leaves p1, and at t = 1
        // the terms cancel down to p3.
        return p1 + (p2 - p1) * (2 * t) + (p3 - p2 * 2 + p1) * (t * t);
    }
};

/// The parent lets the three bumpers out; a player who has twelve out already loses its three oldest.
class ShlActCatBumperParentStay : public ShlActBase
{
public:
    static constexpr int BumpersPerCast = 3;

    Ref<PlayerBase> player;

    void Init() override
    {
        player = Shl()->ParentUnit.As<PlayerBase>();
        if (player)
        {
            ShlList& bumpers = player->GameLimitShlList().at(ShlList::CAT_FEVER);
            // Room is made for a whole cast or not at all: with two places free, three bumpers
            // still go. RemoveNum hands back the ones it took off the list, and each of them is
            // then told to die.
            if (bumpers.Available() < BumpersPerCast)
            {
                for (const Ref<ShlBase>& oldest : bumpers.RemoveNum(BumpersPerCast))
                {
                    if (const Ref<ShlCatBumper> bumper = oldest.As<ShlCatBumper>())
                        bumper->Die();
                }
            }
        }
        // The base comes last here, so player is set and the list has its room before the base
        // starts the act.
        ShlActBase::Init();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        for (const auto& clip : clips)
        {
            const Ref<ShlBase> shell = clip ? clip->ShlBase : nullptr;
            if (!shell)
                continue;
            // A bumper takes the level of the parent that let it out, then joins the same list
            // that Init trims, which is how a later cast finds it. Clips without a shell are
            // passed over.
            shell->Level = Shl()->Level;
            if (player)
                player->GameLimitShlList().at(ShlList::CAT_FEVER).Add(shell);
        }
        ShlActBase::OnCreateShl(clips);
    }
};

/// A bumper slides from where the parent let it out to its corner of the triangle, turned along the flick.
class ShlActCatBumperMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };
    static constexpr float SlideFrames = 30;

    RNO Rno = RNO::INIT;
    Vec3 setUpPos{};
    float Timer = 0;

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
        const Ref<ShlBase> bumper = Shl();
        const Ref<PlayerBase> player = bumper->ParentUnit.As<PlayerBase>();
        const Ref<ShlBase> parent = bumper->ParentShl;
        if (!player || !parent)
            return;
        // The first integer parameter picks the corner, 0 when there is none; a number past the
        // last corner wraps round to the first.
        const size_t corner = bumper->IntParam.empty() ? 0 : static_cast<size_t>(bumper->IntParam.front());
        // Every corner's offset is turned by the same yaw, so the triangle keeps its shape and
        // faces along the flick.
        const Vec3 along = Quat::Euler(0, cat_bumper_acts::FlickYaw(*player), 0) *
                           ShlCatBumper::setUpPosContainer.at(corner % ShlCatBumper::setUpPosContainer.size());
        // The parent hangs in the air when it lets the bumpers out, so its height is dropped and
        // the corner lies on the ground.
        setUpPos = Vec3{parent->Position.x, 0, parent->Position.z} + along;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::MOVE;
            Timer = 0;
            break;
        case RNO::MOVE:
            if (Timer <= SlideFrames)
            {
                // The blend starts from the current position, not from where the slide began, so
                // each step covers a share of what is left: a tenth of it at timer 3, half at 15,
                // all at 30. The bumper therefore nears its corner well before the last frame.
                Unit->Position = engine::Lerp(Unit->Position, setUpPos, Timer / SlideFrames);
                Timer += DeltaTime60;
            }
            else
            {
                Rno = RNO::END;
                Unit->Position = setUpPos;
            }
            break;
        case RNO::END: EndAction(); break;
        }
    }
};

/// A bumper stands and bounces: each bump shows its spring, and once its points are gone the stay is over.
class ShlActCatBumperStay : public ShlActBase
{
public:
    // The member bears the name of its type and hides it inside this class, which is why the type
    // is written with a leading :: here.
    Ref<::ShlCatBumper> ShlCatBumper;
    VfxHandle effect00;
    VfxHandle effect07;

    void Init() override
    {
        ShlActBase::Init();
        ShlCatBumper = Shl().As<::ShlCatBumper>();
        if (!ShlCatBumper)
            return;
        // While hitFlg is set, ShlBeholdan::BumpCatBumper ignores the bumper, so it must be clear
        // before the first bump.
        ShlCatBumper->hitFlg = false;
        effect00 = cat_bumper_acts::PlayOnBumper(*ShlCatBumper, "efp_bumper_00");
        ShlCatBumper->Rno = ::ShlCatBumper::RNO::Move;
        // Handed to the class and not to this one bumper, as the function is static.
        if (ActParam && !ActParam->Shl.empty() && ActParam->Shl.front())
            ::ShlCatBumper::SetShlSetup(ActParam->Shl.front()->ShlSetup);
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!ShlCatBumper)
            return;
        // The bumper's Rno goes round from Move to Hit to Effect and back to Move. This act does
        // not set Hit; it answers it by swapping the standing effect for the spring.
        switch (ShlCatBumper->Rno)
        {
        case ::ShlCatBumper::RNO::Hit:
            cat_bumper_acts::PlayOnBumper(*ShlCatBumper, "efp_bumper_09");
            effect07 = cat_bumper_acts::PlayOnBumper(*ShlCatBumper, "efp_bumper_07");
            // The handle is emptied as the effect is stopped, so Final does not stop it a second
            // time.
            if (effect00)
                std::exchange(effect00, {})->Stop();
            ShlCatBumper->Rno = ::ShlCatBumper::RNO::Effect;
            break;
        case ::ShlCatBumper::RNO::Effect:
            // An effect that failed to start counts as finished, so the bumper cannot get stuck
            // here. Clearing hitFlg opens it to the next bump.
            if (!effect07 || !effect07->IsAlive())
            {
                effect00 = cat_bumper_acts::PlayOnBumper(*ShlCatBumper, "efp_bumper_00");
                ShlCatBumper->hitFlg = false;
                ShlCatBumper->Rno = ::ShlCatBumper::RNO::Move;
            }
            break;
        case ::ShlCatBumper::RNO::Move: break;
        }
        // Checked after the switch, so the bump that takes the last point still shows its spring
        // before the stay ends.
        if (ShlCatBumper->hitPoint < 1)
            EndAction();
    }

    void Final() override
    {
        ShlActBase::Final();
        if (effect00)
            std::exchange(effect00, {})->Stop();
        // The end of the stay is the end of the bumper, so ActDie is called from here and not from
        // Move.
        if (ShlCatBumper)
            ShlCatBumper->ActDie();
    }
};

REFLECT(ShlActCatBumperParentMove, ShlActBase);
REFLECT(ShlActCatBumperParentStay, ShlActBase);
REFLECT(ShlActCatBumperMove, ShlActBase);
REFLECT(ShlActCatBumperStay, ShlActBase);
