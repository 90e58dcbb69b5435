// The phoenix: it sets out two units behind its caster, and its upper half is drawn on a sheet before the arena so
// that the bird flies over everything on the field.
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

/// PHOENIX's shell; its flight and its blows are its flow's acts.
class ShlPhoenix : public ShlBase
{
public:
    void Init() override
    {
        ShlBase::Init();
        VfxUpper = VfxSystem::Instance()->Play(Upper, GetNode(), DeltaTimeCtrl);
        if (!VfxUpper || !ParentUnit)
            return;
        VfxUpper->GetNode()->SetPosition(ParentUnit->DispPosition);
        VfxUpper->GetNode()->SetRotation(UnitUtil::ToDispRotation(Rotation, 1));
        Position = ParentUnit->Position - MathExt::GetAxisZ(Rotation) * StartBehind;
        GetNode()->SetPosition(UnitUtil::ToDispPosition(Position));
        Billboard(VfxUpper, 0, SheetOffset);
    }

    void MoveAfter() override
    {
        ShlBase::MoveAfter();
        if (VfxUpper)
            Billboard(VfxUpper, 0, SheetOffset);
    }

    void Final() override
    {
        ShlBase::Final();
        if (VfxUpper)
            std::exchange(VfxUpper, nullptr)->Stop();
    }

    /// Turns the effect to face the camera and lays it on the plane `offset` before the arena's, towards the camera.
    engine::Mat4 Billboard(const VfxHandle& vfx, float rotX, float offset) const
    {
        const Ref<engine::Node> node = vfx->GetNode();
        const auto camera = engine::Camera::Main();
        if (!camera)
            return engine::Mat4::Compose(node->Position(), node->Rotation(), Vec3::One);
        const Vec3 view = camera->GetNode()->Rotation() * Vec3::Forward;
        const Ref<engine::Node> own = GetNode();
        const Quat look = MathExt::LookAtYZ(own->Rotation(), -view, node->Rotation() * Vec3::Forward);
        const Quat rotation = Quat::Euler(rotX, 0, 0) * look;
        const float depth = engine::Dot(view, own->Position());
        const Vec3 placed = own->Position() + view * (-depth - offset);
        node->SetRotation(rotation);
        node->SetPosition(placed);
        return engine::Mat4::Compose(placed, rotation, Vec3::One);
    }

    VfxHandle VfxUpper;

private:
    static constexpr const char* Upper = "efp_phoenix_00";
    static constexpr float StartBehind = 2;
    static constexpr float SheetOffset = 20;
};

REFLECT(ShlPhoenix, ShlBase);
