/*
 * Enlarges the dying enemy's bounds once in Init, then frames the source whenever the camera
 * position is calculated. A source that is no EnemyBase gains no bounds but is still framed.
 */
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames a dying boss, with the extra bounds that its set-up keeps for this moment.
class CameraActEmDieDemo : public CameraActBase
{
public:
    void Init() override
    {
        CameraActBase::Init();
        const auto enemy = Source().As<EnemyBase>();
        if (!enemy)
            return;
        for (const auto& sphere : enemy->UnitSetup->BoundingTrans)
        {
            // A sphere without the EmDieDemo mark, or whose bone is not found, is skipped.
            // SphereSize is doubled: 1.5 gives 3 on each axis.
            const auto bone = sphere.EmDieDemo ? enemy->FindTransform(sphere.Trans) : nullptr;
            if (bone)
                enemy->BoundingTransList.push_back(
                    {.Trans = bone,
                     .Bounds = {UnitUtil::FromDispPosition(bone->Position()), Vec3::One * (2 * sphere.SphereSize)}});
        }
    }

protected:
    void CalcCameraPos() override { FrameUnitsIfAny({Source()}); }
};

REFLECT(CameraActEmDieDemo, CameraActBase);
