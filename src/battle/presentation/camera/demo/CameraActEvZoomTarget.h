#pragma once

#include "battle/presentation/camera/CameraActBase.h"
#include "battle/stage/setup/StageDemoInfo.h"

/// Introduces the stage's bosses through a 3D camera of its own, moved by keys or by an animation. A touch skips it.
class CameraActEvZoomTarget : public CameraActBase
{
public:
    void Init() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;

private:
    /// How one of the targets' meshes was drawn before the demo.
    struct SaveInfo
    {
        Ref<engine::Renderer> target;
        int layer = 0;
        engine::Color defMaterialColor;
    };

    struct Target
    {
        Ref<UnitBase> Unit;
        Vec3 OrgScale;
    };

    static UnitList createUnitList();
    Shared<StageDemoInfo> getStageDemoInfo() const;
    void setLayer();
    void restoreLayer() const;
    void setMotion();
    void endAction() const;

    void create3dCam();
    void StartAnimation(Shared<engine::AnimatorController> controller);
    /// These answer whether the demo is over.
    bool update3dCamInfo();
    bool update3dCamAnim();
    /// Sizes a key to the targets.
    StageDemoCamInfo KeyAt(size_t index) const;
    void PlaceCamera(float progress) const;
    void HoldLastPose() const;

    UnitList unitList;
    std::vector<Target> _Targets;
    std::vector<SaveInfo> saveList;
    engine::Bounds tgtBounds;
    Shared<StageDemoInfo> stageDemoInfo;

    Ref<engine::Node> camBaseObj;
    Ref<engine::Node> pivotGo;
    Ref<engine::Node> camGo;

    // Moving by keys: from the old key to the one at demoCamPtr.
    float timer = 0;
    size_t demoCamPtr = 0;
    StageDemoCamInfo demoCamInfo;
    StageDemoCamInfo demoCamInfoOld;

    // Moving by animation.
    Ref<engine::Animator> animator;
    Vec3 oldPos;
    Quat oldRot;
};
