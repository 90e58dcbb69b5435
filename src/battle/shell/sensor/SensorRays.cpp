#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/object/turntable/Om0909.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

/// A shell that reports the units that it touches to its parent, a shooter.
class ShlSensorBase : public ShlBase
{
public:
    void Init() override
    {
        ShlBase::Init();
        CollisionManager->IgnoreList.push_back(ParentUnit);
    }

    void Final() override
    {
        ShlBase::Final();
        if (efcRay)
            std::exchange(efcRay, nullptr)->Stop();
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        if (const auto shooter = ParentUnit.As<Om0909>(); shooter && Watches(other.Unit))
            shooter->AddList(other.Unit);
        return ShlBase::OnAttackCheck(mine, other);
    }

protected:
    virtual bool Watches(Ref<UnitBase> unit) const { return static_cast<bool>(unit.As<PlayerBase>()); }

    void FollowShooter()
    {
        if (ParentUnit)
            Position = ParentUnit->Position;
    }

    /// True in the pass that starts the effect.
    bool ShowOnce(const std::string& effect)
    {
        if (std::exchange(_IsShown, true))
            return false;
        efcRay = VfxSystem::Instance()->Play(effect, GetNode(), DeltaTimeCtrl);
        return true;
    }

    VfxHandle efcRay;

private:
    bool _IsShown = false;
};

/// A square field in front of the shooter, which senses friend and foe.
class ShlSensorRay : public ShlSensorBase
{
public:
    void MoveSecond() override
    {
        ShlSensorBase::MoveSecond();
        FollowShooter();
        if (ShowOnce("efp_squarerange_00"))
        {
            const auto camera = engine::Camera::Main();
            cameraAxisZ = camera ? camera->GetNode()->Forward() : Vec3::Forward;
            pos = Position + Rotation * Vec3::Forward * (1 + FieldLength / 2);
        }
        if (efcRay)
            PlaceField(*efcRay->GetNode());
    }

private:
    static constexpr float FieldLength = 12;
    static constexpr float EffectLength = 3.5f;
    static constexpr float DepthBehindUnits = 12;

    bool Watches(Ref<UnitBase> unit) const override { return static_cast<bool>(unit.As<CharacterBase>()); }

    void PlaceField(engine::Node& field) const
    {
        const Vec3 centre = UnitUtil::ToGamePlane(pos);
        field.SetPosition(centre + cameraAxisZ * DepthBehindUnits);
        field.SetRotation(MathExt::LookAtYX(Quat::Identity, cameraAxisZ, centre - UnitUtil::ToGamePlane(Position)));
        field.SetLocalScale({FieldLength / EffectLength, 1, 0.5f});
    }

    Vec3 cameraAxisZ;
    Vec3 pos; ///< The field's centre.
};
REFLECT(ShlSensorRay, ShlBase);

/// A shooter's shot, which passes through shooters.
class ShlSensorRayArrow : public ShlSensorBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit.As<Om0909>())
            return false;
        Fsm->SetParameter("IsHit", true);
        return ShlSensorBase::OnAttack(mine, other);
    }
};
REFLECT(ShlSensorRayArrow, ShlBase);

/// A beam from the shooter, which senses only players.
class ShlSensorRayAttack : public ShlSensorBase
{
public:
    void MoveSecond() override
    {
        ShlSensorBase::MoveSecond();
        FollowShooter();
        ShowOnce("efp_wnd01_39");
        if (!efcRay)
            return;
        // Depth is stretched on the screen, so a beam along it is drawn longer, to end where it senses.
        const Vec3 from = UnitUtil::ToDispPosition(Position);
        const Vec3 along = UnitUtil::ToDispPosition(Position + Rotation * Vec3::Forward) - from;
        engine::Node& beam = *efcRay->GetNode();
        beam.SetPosition(from - Vec3::Up);
        beam.SetRotation(MathExt::LookAtYZ(Quat::Identity, Vec3::Up, along));
        beam.SetLocalScale({1, 1, along.Length()});
    }
};
REFLECT(ShlSensorRayAttack, ShlBase);
