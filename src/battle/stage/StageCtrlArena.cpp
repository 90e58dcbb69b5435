/*
 * Puts a background model on the stage, derives the camera angles from its setup and passes the
 * arena's shape on to collision, camera and border. CreateBgModel chooses the collision asset that
 * CreateBattleLine later reads to pick a round or square border, so it has to run first. The
 * materials gathered while the background is built are the ones that ApplyBgColor tints.
 */
#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/BattleCircle.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/stage/BattleSquare.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/setup/BgModelSetup.h"
#include "core/math/MathExt.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace stage_ctrl_arena
{
constexpr float HundredthsPerUnit = 100;
} // namespace stage_ctrl_arena

Shared<BgModelSetup> StageCtrl::BgModelSetup() const
{
    return ModelSetup.As<::BgModelSetup>();
}

void StageCtrl::CreateBgModel(Shared<::BgModelSetup> modelSetup, const std::string& bgName,
                              Shared<::BgCollisionAsset> bgCollision)
{
    if (!modelSetup)
        return;
    // Passing the same setup again keeps the model on show, while the collision and camera sizes
    // below are still applied anew.
    if (modelSetup != BgModelSetup())
    {
        ModelSetup = modelSetup;
        if (modelSetup->Prefab)
            InstantiateBackground(*modelSetup, bgName);
    }

    // The collision passed in comes first, then the common one; the setup's own serves when both
    // are null.
    if (!bgCollision)
        bgCollision = GameMain::Instance()->CommonParam->SafeBgCollision;
    BgCollisionAsset = bgCollision ? bgCollision : modelSetup->BgCollisionAsset;
    BgCollision::Instance()->SetBgCollision(BgCollisionAsset, modelSetup->Scale);
    ReportArenaSizeToCamera(*modelSetup);
}

void StageCtrl::InstantiateBackground(const ::BgModelSetup& setup, const std::string& bgName)
{
    // This sets Rotation, from which the two axes below are taken, so it must come first.
    CalcCameraAngle(setup.CameraPos, setup.CameraInterest);
    AxisZ = Rotation * Vec3::Forward;
    AxisY = Rotation * Vec3::Up;
    // With the camera at (0, 4, -3) this is 5 / 4 = 1.25; CameraPos.y must not be 0.
    ZRate = setup.CameraPos.Length() / setup.CameraPos.y;

    if (BgObject)
        BgObject->Destroy();
    BgObject = engine::Instantiate(setup.Prefab, GetNode());
    BgName = bgName;
    BgScale =
        setup.Scale * setup.OrthographicWidthInMaya / (setup.PrerenderBgSize * stage_ctrl_arena::HundredthsPerUnit);
    BgObject->SetLocalPosition(Vec3::Zero);
    BgObject->SetLocalRotation(Quat::Identity);
    BgObject->SetLocalScale(Vec3::One * BgScale);
    BgMaterials.clear();
    CorrectMaterialsSub(BgObject);
}

void StageCtrl::CorrectMaterialsSub(Ref<engine::Node> node)
{
    for (const Ref<engine::Renderer>& renderer : node->GetComponentsInChildren<engine::Renderer>())
        BgMaterials.push_back(renderer->GetMaterial());
}

void StageCtrl::ReportArenaSizeToCamera(const ::BgModelSetup& setup) const
{
    // A width of 2000 gives 2000 / 100 / 2 = 10 units to either side of the centre. An arena that
    // is neither circle nor square keeps this size.
    const float halfWidth = setup.OrthographicWidthInMaya / stage_ctrl_arena::HundredthsPerUnit / 2;
    const Vec3 background{halfWidth, 0, halfWidth};
    Vec3 arena = background;
    const bool isRound = BgCollisionAsset->BgCollisionType == ::BgCollisionAsset::TYPE::CIRCLE;
    if (isRound)
        arena = {BgCollisionAsset->CircleRadius, 0, BgCollisionAsset->CircleRadius};
    else if (BgCollisionAsset->BgCollisionType == ::BgCollisionAsset::TYPE::SQUARE)
        arena = {BgCollisionAsset->SquareSize.x / 2, 0, BgCollisionAsset->SquareSize.y / 2};
    CameraCtrl::Instance()->SetBgSize(-arena, arena, -background, background, isRound);
}

void StageCtrl::DeleteBgModel()
{
    if (BgObject)
        BgObject->Destroy();
    BgObject = nullptr;
    BgName.clear();
    // Forgetting the setup lets CreateBgModel build the same background again, which it would
    // otherwise take to be on show already.
    ModelSetup = nullptr;
}

void StageCtrl::CalcCameraAngle(const Vec3& position, const Vec3& interest)
{
    constexpr float RightAngle = 90;
    const Vec3 toCamera = position - interest;
    Rotation = SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, toCamera, Vec3::Up);
    // An offset of (0, 3, -4) gives atan2(3, 4), about 36.9 degrees above the ground, and so a
    // CameraCoAngle of about 53.1.
    CameraAngle = std::atan2(std::abs(toCamera.y), Vec3{toCamera.x, 0, toCamera.z}.Length()) * engine::RadToDeg;
    CameraCoAngle = RightAngle - CameraAngle;
    WorldToGameRot = Quat::Euler(CameraCoAngle, 0, 0);
}

void StageCtrl::ApplyBgColor()
{
    engine::Color darkest{1, 1, 1, 1};
    for (const engine::Color& request : BgColorList)
    {
        // Requests are compared by red alone and the winner is taken whole: of reds 0.6 and 0.3,
        // the second sets all three colour channels. With no red below 1 the background stays
        // white.
        if (request.r < darkest.r)
            darkest = request;
    }
    darkest.a = 1;
    for (const Shared<engine::Material>& material : BgMaterials)
        material->SetColor("_Color", darkest);
}

void StageCtrl::CreateBattleLine()
{
    DestroyBattleLine();
    if (!BgCollisionAsset)
        return;
    if (BgCollisionAsset->BgCollisionType == ::BgCollisionAsset::TYPE::CIRCLE)
        BattleLine = BattleCircle::CreateBattleCircle();
    else if (BgCollisionAsset->BgCollisionType == ::BgCollisionAsset::TYPE::SQUARE)
        BattleLine = BattleSquare::CreateBattleSquare();
}

void StageCtrl::DestroyBattleLine()
{
    if (BattleLine)
        BattleLine->Kill();
    BattleLine = nullptr;
}

bool StageCtrl::IsBattleLineBusy() const
{
    return BattleLine && BattleLine->IsBattleLineBusy();
}
