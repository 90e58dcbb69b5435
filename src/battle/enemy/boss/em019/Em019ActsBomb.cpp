// The spider's bomb: thrown from its back onto the middle of the arena, grown back later, and the eggs laid from it.
#include "battle/enemy/boss/em019/Em019Act.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlClip.h"
#include "core/math/MathExt.h"

/// Carries the bomb over to the middle of the arena, spins it into the world's facing and drops it there.
class Em019ActBombAtk : public Em019Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        MOVE,
        LAND,
        END,
    };

    RNO Rno = RNO::INIT;
    // Counted in frames of the motion: the bomb travels from this one to EndFrame, 60 frames with
    // these values.
    float StartFrame = 40;
    float EndFrame = 100;
    Ref<engine::Node> BombTrans;
    Vec3 SpeedXZ;
    Vec3 BombPos;
    float AngVel = 0;
    Quat BombRot;
    VfxHandle ShadowVfx;

private:
    // The turn is spread over the frames between EndFrame and this one, here 40.
    static constexpr float SpinEndFrame = 140;
    static constexpr float ShadowScale = 5.5f;

    void Init() override
    {
        Em019Act::Init();
        Rno = RNO::INIT;
        BombTrans = Em->FindTransform("Bomb");
        SpeedXZ = Vec3::Zero;
        BombPos = Em->Position;
        BombRot = Em->Rotation;
        AngVel = 0;
    }

    void Final() override
    {
        // An action cut short before its landing is over still holds the shadow, which would
        // otherwise stay on the ground.
        if (ShadowVfx)
            std::exchange(ShadowVfx, nullptr)->Stop();
        Em019Act::Final();
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::WAIT; break;
        case RNO::WAIT:
            if (Em->MotionFrame() >= StartFrame)
            {
                // The speed is the whole way to the centre divided by the frames it may take. From
                // x = 6 and z = -12 over 60 frames that is -0.1 and 0.2 a frame.
                SpeedXZ = -Em->Position / (EndFrame - StartFrame);
                const Vec3 facing = MathExt::GetAxisZ(Em->Rotation);
                float angle = engine::Angle(facing, Vec3::Forward);
                // Angle() gives no direction, so the sign comes from the cross product. A spider
                // facing 90 degrees away from forward turns by 90 / 40 = 2.25 a frame, one way or
                // the other.
                if (engine::Cross(facing, Vec3::Forward).y < 0)
                    angle = -angle;
                AngVel = angle / (SpinEndFrame - EndFrame);
                ShadowVfx = VfxSystem::Instance()->Play("efp_shadowfix_00");
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            if (Em->MotionFrame() >= EndFrame)
            {
                if (const VfxHandle dust = VfxSystem::Instance()->Play("efp_down_01", UnitUtil::ToDispPosition({})))
                    dust->GetNode()->SetLocalScale({2, 2, 2});
                SpeedXZ = Vec3::Zero;
                Rno = RNO::LAND;
            }
            break;
        case RNO::LAND:
            // The bomb is cast off only at the motion's end, because MoveAfter is still turning
            // the joint on the ground until then.
            if (Em->IsMotionEnd())
            {
                Em->CastOffBomb();
                if (ShadowVfx)
                    std::exchange(ShadowVfx, nullptr)->Stop();
                EndAction();
                Rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
    }

    void MoveAfter() override
    {
        // The base class goes first, so that the place written to the joint below is the last word
        // for this act.
        Em019Act::MoveAfter();
        if (!BombTrans)
            return;
        if (Rno == RNO::MOVE)
        {
            BombPos += SpeedXZ * DeltaTime60;
            const Vec3 d = UnitUtil::ToDispPosition(BombPos);
            // Only the horizontal place is replaced. The height is read back from the joint, so
            // whatever raises or lowers it keeps doing so.
            const float height = BombTrans->Position().y;
            BombTrans->SetPosition({d.x, height, d.z});
            if (ShadowVfx)
            {
                // On the ground the power is 1 and the shadow has its full 5.5. With a float0 of
                // 0.5, a bomb at height 1 gets 2.75.
                const float scale = ShadowScale * std::pow(ActParam->float0, height);
                ShadowVfx->GetNode()->SetPosition(d);
                ShadowVfx->GetNode()->SetLocalScale({scale, 0, scale});
            }
        }
        else if (Rno == RNO::LAND)
        {
            // Setting the centre outright removes what the frame-by-frame steps of the flight left
            // over or overshot.
            BombTrans->SetPosition({0, BombTrans->Position().y, 0});
            BombRot = BombRot * Quat::Euler(0, AngVel * DeltaTime60, 0);
            const Quat r = UnitUtil::ToDispRotation(BombRot, 1);
            const Quat own = BombTrans->Rotation();
            BombTrans->SetRotation(Quat{own.x, r.y, own.z, r.w});
        }
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        Em019Act::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            if (clip && clip->ShlBase)
            {
                // The shells of this act belong where the bomb lands, not where the spider stands,
                // so both their logical and their displayed place go to the centre.
                clip->ShlBase->Position = clip->ShlBase->DispPosition = Vec3::Zero;
                clip->ShlBase->Rotation = clip->ShlBase->DispRotation = Quat::Identity;
            }
        }
    }
};

/// A new bomb swells on its back; the flow leaves with the motion's end.
class Em019ActGrowBomb : public Em019Act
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
    static constexpr float GrowFrame = 2;

    void Init() override
    {
        Em019Act::Init();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        // The frame is compared with >= because the motion may step over an exact frame; leaving
        // INIT at once keeps the bomb from being grown twice.
        if (Rno == RNO::INIT && Em->MotionFrame() >= GrowFrame)
        {
            Em->GrowBomb();
            Rno = RNO::WAIT;
        }
        else if (Rno == RNO::WAIT && Em->IsMotionEnd())
        {
            Rno = RNO::END;
        }
    }
};

/// Lays a fan of eggs from its bomb, one every few frames, each flying to its own landing point.
class Em019ActBirthAttack : public Em019Act
{
public:
    enum class RNO
    {
        INIT,
        BIRTH,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;
    float StartFrame = 44;
    float EndFrame = 100;
    float Interval = 14;
    float Timer = 0;
    int CurrentNum = 0;

private:
    void Init() override
    {
        Em019Act::Init();
        CurrentNum = 0;
        Rno = RNO::INIT;
        // The eggs share the frames between start and end: 56 frames for 4 eggs give one every 14.
        // The lower bound of 1 avoids a division by zero.
        Interval = (EndFrame - StartFrame) / static_cast<float>(std::max(Em->BirthNum, 1));
        // The spider turns to the centre unless it is announcing a catch. Standing on the centre
        // it has no direction to turn to, so it keeps its facing.
        if (!Em->IsCatchSignLoop() && Em->Position.Length() > 1e-5f)
            Em->Rotation = Quat::LookRotation((-Em->Position).Normalized());
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            if (Em->MotionFrame() >= StartFrame)
            {
                Rno = RNO::BIRTH;
                // The first egg comes with the change of step and sets the timer for the next.
                // With 4 eggs they fall at about frames 44, 58, 72 and 86.
                LayEgg();
            }
        }
        else if (Rno == RNO::BIRTH)
        {
            Timer -= DeltaTime60;
            if (Timer <= 0)
                LayEgg();
            if (CurrentNum >= Em->BirthNum)
                Rno = RNO::WAIT;
        }
        else if (Rno == RNO::WAIT && Em->IsMotionEnd())
        {
            EndAction();
            Rno = RNO::END;
        }
    }

    void LayEgg()
    {
        const Ref<engine::Node> bomb = Em->FindTransform("Bomb");
        Vec3 start = Em->Position;
        // Eggs start at the spider's place but at the height of the bomb, or at 0 if the joint is
        // not found.
        start.y = bomb ? bomb->Position().y : 0;
        if (bomb)
        {
            if (const VfxHandle puff = VfxSystem::Instance()->Play("efp_spiderchildren_02", bomb))
                puff->SetConstraintTarget(bomb);
        }
        if (!ActParam->Shl.empty() && ActParam->Shl.front())
        {
            if (const Ref<ShlBase> egg =
                    ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, start, Em->Rotation, {}, Em))
                egg->TargetPos = Em->GetBirthChildrenPos(CurrentNum);
        }
        // The timer and the count advance even when no shell could be made, so the act still
        // reaches its end.
        Timer = Interval;
        ++CurrentNum;
    }
};

REFLECT(Em019ActBombAtk, CharacterActBase);
REFLECT(Em019ActGrowBomb, CharacterActBase);
REFLECT(Em019ActBirthAttack, CharacterActBase);
