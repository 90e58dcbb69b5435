#pragma once

#include "core/Core.h"

namespace engine
{
class Animator;
class Button;
class Sprite;
class SpriteRenderer;
} // namespace engine

/// The smith's enhancement scene: the base item and its materials hang on the bones of a workbench, the smith hammers
/// through his motions, and at his last blow the base item gives way to the enhanced one. A caller sets `PlayCnt` to 1
/// and waits until the scene has set it back to 0.
class BlacksmithDemoCtrl : public engine::Component
{
public:
    /// One item of the scene.
    struct MaterialMember
    {
        Ref<engine::Node> m_ModelObj;

        MaterialMember() = default;
        MaterialMember(const MaterialMember& other) = default;
        MaterialMember& operator=(const MaterialMember& other) = default;
    };

    static constexpr const char* CameraCut = "blacksmith_0001_cam";
    static constexpr const char* BenchStart = "blacksmith_0001_om0001";
    static constexpr const char* BenchIdle = "blacksmith_0003_om0001";
    static constexpr const char* BenchEnd = "blacksmith_0004_om0001";
    static constexpr const char* SmithWait = "em031_0001";
    static constexpr const char* SmithSwap = "em031_0006";
    static constexpr const char* SmithEnd = "em031_0007";

    /// Member i hangs on bone i.
    std::vector<MaterialMember> Materials;
    MaterialMember BaseItem;
    MaterialMember EnchantedItem;
    Ref<engine::Node> BaseItemBoneObj;
    Ref<engine::Node> EnchantedItemBoneObj;
    std::vector<Ref<engine::Node>> BoneObj;
    /// A camera lies below it; its first child carries the camera's animator.
    Ref<engine::Node> CameraObj;
    /// Its first child is the smith's model with his animator.
    Ref<engine::Node> BlacksmithObj;
    /// The workbench, with its own animator.
    Ref<engine::Node> MaterialBaseObj;
    float CameraFoV = 35.5f;
    int PlayCnt = 0;
    bool isStarted = false;
    bool DEMO_DEBUG = false;
    /// The start button of development mode.
    Ref<engine::Node> DebugStartButton;

    void OnDebugStart();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void prepareModels();
    void initModels();
    void startScene();
    void stopScene();
    static void dispModel(const MaterialMember& member, bool isShown);
    Ref<engine::Animator> _CameraAnimator() const;
    Ref<engine::Animator> _SmithAnimator() const;
    Ref<engine::Animator> _BenchAnimator() const;
    bool _IsTouched() const;
};

/// A picture that stands inside the smith's scene.
class BlacksmithDemoPlate : public engine::Component
{
public:
    Ref<engine::SpriteRenderer> Sprite;

    /// Not called yet: a smith scene that shows the item it makes would call this.
    void SetSprite(Shared<engine::Sprite> picture);
};

/// Fills the smith's scene from sample models, for trying it out: each member gets a copy of its sample of its own.
/// It keeps the scene's development mode on.
class BlacksmithDemoTest : public engine::Component
{
public:
    Ref<BlacksmithDemoCtrl> BlacksmithDemoCtrlScr;
    BlacksmithDemoCtrl::MaterialMember DebugBaseMaterial;
    BlacksmithDemoCtrl::MaterialMember DebugEnhancedMaterial;
    std::vector<BlacksmithDemoCtrl::MaterialMember> DebugMaterials;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    BlacksmithDemoCtrl::MaterialMember _Copy(const BlacksmithDemoCtrl::MaterialMember& sample);
};
