#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"

#include <array>

/// Six blades that hover round their fencer: while it moves or strikes in its own turn they open into a wide ring,
/// spin and cut what they touch, up to a number of hits; when it stops they fold back and the spin winds down.
/// The skill's dash equips them to trail behind, and its strikes break them one pair after another.
class ShlJuneBlade : public ShlBase
{
public:
    enum class RNO
    {
        INIT,
        ACTIVE,
        ACTIVE_WAIT,
        DEACTIVE,
        EQUIP,
        IDLE,
        DEAD,
        DEAD_WAIT,
    };

    /// How many numbers the shell's IntParam must carry: spin, fold time, open radius and height, folded radius and
    /// height, and the hits of one opening.
    static constexpr size_t TuningCount = 7;

    void Init() override;
    void Move() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    void OnCreateVfx(const VfxClipList& clips) override;

    void ActivateJuneBlade();
    void DeactivateJuneBlade(bool isInit);
    void EquipJuneBlade();
    void BreakJuneBlade(int index);
    void SetPositionLag(Vec3 previous, Vec3 current);
    void LerpPositionLag(float rate);
    /// Called by the act every frame: the hover bob, then the placing of the blades.
    void ActMove();

    /// Eased progress from `start` to `end` of a quarter sine, over t from 0 to 1.
    static float DecProgress(float t, float start, float end);
    /// Not called yet: a ring that shows how far the blade has come would read this.
    static float AccProgress(float t) { return 1 - DecProgress(1 - t, 0, 1); }

    RNO Rno = RNO::INIT;
    std::vector<VfxHandle> JuneBladeVfx;
    std::vector<VfxHandle> JuneBladeAuraVfx;
    std::vector<float> FloatingProgress;
    std::vector<float> JuneBladeLag;
    float FloatingAmplitude = 0.1f;
    float FloatingBaseSpeed = 2;
    std::array<float, 6> FloatingSpeed{1.0f, 0.9f, 0.95f, 0.92f, 0.96f, 0.98f};
    float JuneBladeRotate = 0;
    float JuneBladeRotateSpeed = 0;
    std::vector<Vec3> ActivePosition;
    std::vector<Vec3> DeactivePosition;
    std::vector<Quat> ActiveRotation;
    std::vector<Quat> DeactiveRotation;
    float EquipTimer = 0;
    float EquipTimeout = 0;
    float DeactiveTimer = 0;
    bool IsEnableFriction = true;
    float JuneBladeProgress = 0;
    int HitCount = 0;
    int ATTACK_COUNT = 20;
    int BLADE_NUM = 6;
    float JuneBladeRotateInitialSpeed = 10;
    float DeactiveTime = 60;
    float ActiveBladeOffsetXZ = 1.8f;
    float ActiveBladeOffsetY = 1;
    float DeactiveBladeOffsetXZ = 1;
    float DeactiveBladeOffsetY = 0.8f;
    Vec3 InitOffset{};
    float InitTimer = 0;
    float InitTime = 150;
    float InitHeight = 1.3f;
    float ActiveWait = 0;
    float FrictionTimer = 0;
    float FrictionRotate = 0;
    float FrictionTime = 180;
    float FrictionTotalRotate = 1080;
    bool IsEquip = false;

private:
    float FrameStep() const;
    bool IsParentTurn() const;
    void ReadTuning();
    void BuildRing();
    void MoveJuneBlade();
    void UpdateJuneBlade(float progress);
    void StepState();
    /// Starts a new opening: the hits are counted afresh, and the ring may cut again.
    void ResetHits();
};

/// The blades' act while they are folded: they follow their fencer and trail behind its moves.
class ShlActJuneBlade : public ShlActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

    Ref<ShlJuneBlade> JuneBlade;
};

/// The blades' act while the ring is open: they may cut only what their fencer may strike.
class ShlActJuneBladeActive : public ShlActJuneBlade
{
public:
    void Init() override;
    void Move() override;
    void Final() override;
};
