#pragma once

#include "battle/enemy/boss/BossAct.h"
#include "battle/framework/GameMain.h"
#include "core/math/MathExt.h"

/// How a boss runs around the arena: the field that turns it along the walls, and its speeds.
struct DashAroundStageTuning
{
    float offset = 0.6f;           ///< Shift of the arena's middle along z that the field uses.
    float dentisty = 0.24f;        ///< Strength of the field.
    float contrast = 1;            ///< Exponent of the field.
    float distanceAsRingIn = 2.8f; ///< Half-width of the inner square that the run-out must leave.
    float goToStageAroundSpeed = 1;
    float rotaionLerpRate = 8;   ///< Facing blend, per second of the battle's step.
    float rotationBorder = 70;   ///< Degrees.
    float rotaionOffsetRate = 5; ///< Direction blend of the run-out, per second of the battle's step.
    float moveSpeed = 10;
    float moveTime = 3.5f; ///< Seconds of circling.
};

/// Runs out to the edge of the arena and circles it along the walls, turned by a field over the arena, until its time
/// or its turn is over. A hit that cuts it short leaves the tail as it was.
template <class Boss>
class BossDashAroundStage : public BossAct<Boss>
{
public:
    enum class Rno
    {
        INIT,
        PREPARE_MOVE,
        MOVE,
        END,
    };

    /// The field that sends the boss along the walls, faster the farther it is from the middle.
    Vec3 GetReflectionDirection() const
    {
        const float c = Tuning.contrast, s = currentDentisty, o = Tuning.offset;
        const float x = this->Em->Position.x, z = this->Em->Position.z;
        Vec3 direction{};
        direction.z += (x >= 0 ? -1.0f : 1.0f) * std::pow(std::abs(x), c) * s;
        direction.x += (z >= 0 ? 1.0f : -1.0f) * std::pow(std::abs(z + o), c) * s;
        if (direction == Vec3{})
            direction = {1, 0, 1};
        return direction;
    }

protected:
    void Init() override
    {
        BossAct<Boss>::Init();
        rno = Rno::INIT;
        currentDentisty = Tuning.dentisty;
        currentBorderAngle = Tuning.rotationBorder;
    }

    void Advance() override
    {
        Boss& em = *this->Em;
        // The turns are timed by the battle's step, which no slow-down stretches: the display's frame time differs
        // from device to device, and a shared battle must send its boss along the same path on all of them.
        const float frame = GameMain::DeltaTimeSec();
        switch (rno)
        {
        case Rno::INIT: Begin(); break;
        case Rno::PREPARE_MOVE: {
            const Vec3 forward = MathExt::GetAxisZ(em.Rotation);
            moveDirection = engine::Lerp(forward, distOffset, std::clamp(frame * Tuning.rotaionOffsetRate, 0.0f, 1.0f));
            Face(moveDirection, frame);
            if (std::abs(em.Position.x) > Tuning.distanceAsRingIn || std::abs(em.Position.z) > Tuning.distanceAsRingIn)
                rno = Rno::MOVE;
            em.Position += moveDirection * (Tuning.moveSpeed * Tuning.goToStageAroundSpeed * em.DeltaTimeSec());
            break;
        }
        case Rno::MOVE:
            em.ActTimer += em.DeltaTimeSec();
            if (em.ActTimer > Tuning.moveTime || !em.IsMyTurn)
            {
                rno = Rno::END;
                return;
            }
            moveDirection = GetReflectionDirection();
            Face(moveDirection, frame);
            em.Position += moveDirection * (Tuning.moveSpeed * em.DeltaTimeSec());
            em.UseNeckCtrl = true;
            break;
        case Rno::END:
            em.ActTimer = 0;
            em.SetTailChainRate(0);
            this->ContinuousMotionPlaySet();
            this->EndAction();
            break;
        }
    }

    DashAroundStageTuning Tuning;

private:
    void Begin()
    {
        Boss& em = *this->Em;
        rno = Rno::PREPARE_MOVE;
        em.SetTailChainRate(1);
        em.UseNeckCtrl = true;
        const Vec3 forward = MathExt::GetAxisZ(em.Rotation);
        Vec3 toMiddle = -em.Position;
        toMiddle.y = 0;
        if (toMiddle.LengthSquared() > 0 && engine::Cross(forward, toMiddle.Normalized()).Normalized().y < 0)
        {
            currentDentisty = -currentDentisty;
            currentBorderAngle = -currentBorderAngle;
        }
        // The run-out starts along the boss's facing, turned by the border angle toward the side it circles.
        distOffset = Quat::AngleAxis(currentBorderAngle, MathExt::GetAxisY(em.Rotation)) * forward;
    }

    void Face(Vec3 direction, float frame) const
    {
        Vec3 flat{direction.x, 0, direction.z};
        if (flat.LengthSquared() < 1e-10f)
            return;
        const Quat wanted = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, flat.Normalized());
        this->Em->Rotation =
            engine::Slerp(this->Em->Rotation, wanted, std::clamp(frame * Tuning.rotaionLerpRate, 0.0f, 1.0f));
    }

    Rno rno = Rno::INIT;
    Vec3 moveDirection{};
    Vec3 distOffset{};
    float currentDentisty = 0;
    float currentBorderAngle = 0;
};
