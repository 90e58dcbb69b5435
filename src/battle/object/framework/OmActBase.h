#pragma once

#include "battle/framework/act/ActionManagerBase.h"

class CameraSequence;
class CollisionSequence;
class OmBase;
class QuakeSequence;
class SeSequence;
class ShlSequence;
class VfxSequence;

/// What a stage object's state tells its act.
class OmActParam
{
public:
    struct MotionClip
    {
        std::string MotionName;
        float Frame = 0;
    };

    struct MotionParam
    {
        MotionClip Motion;
    };

    bool Busy = true; ///< The turn does not move on while any unit is busy.
    MotionParam Motion0;
    std::vector<Shared<VfxSequence>> BodyVfx; ///< These outlive the act.
    std::vector<Shared<VfxSequence>> ActionVfx;
    std::vector<Shared<SeSequence>> SE;
    Shared<::CollisionSequence> CollisionSequence;
    std::vector<Shared<ShlSequence>> Shl;
    std::vector<Shared<QuakeSequence>> Quake;
    std::vector<Shared<CameraSequence>> Camera;
    float Timeout = 0;
    bool ResetElapsedTime = true; ///< Also lets the shapes hit the same units again.
    bool Kill = false;

    // Free values; each act class gives them their meaning.
    int int0 = 0;
    int int1 = 0;
    int int2 = 0;
    int int3 = 0;
    float float0 = 0;
    float float1 = 0;
    float float2 = 0;
    float float3 = 0;
    bool bool0 = false;
    bool bool1 = false;
    bool bool2 = false;
    bool bool3 = false;
    std::vector<Shared<::CollisionSequence>> CollisionSequencePool;
};

/// Names the act of a stage object's state; an empty name is OmActDefault.
class FsmComponentOm : public engine::Asset
{
public:
    std::string ActionName;
    Shared<::OmActParam> OmActParam = New<::OmActParam>();
};

/// The base of the stage objects' acts: plays the state's motion, effects, sounds, shapes and shells.
class OmActBase : public ActionBaseOf<OmActParam>
{
public:
    void Init() override;
    void Move() override;
    void Final() override;
    void OnCreateVfx(const VfxClipList& clips) override;

    Ref<::OmBase> OmBase() const;

private:
    bool IsMainFlow() const;
    void StartSequences() const;
};

/// The act of a state that needs only its presentation.
class OmActDefault : public OmActBase
{
};

/// The base of the damage walls' acts.
class OmActDamageWallBase : public OmActBase
{
};

class OmActionManager : public ActionManagerBase<OmActBase, OmActParam>
{
};
