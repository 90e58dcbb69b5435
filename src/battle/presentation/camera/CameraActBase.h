#pragma once

#include "battle/framework/act/ActionManagerBase.h"
#include "battle/presentation/camera/CameraCtrl.h"

namespace engine
{
class AnimatorController;
}

/// What a camera state tells its act.
class CameraActParam
{
public:
    /// Drives a demo camera whose description has no animation of its own.
    Shared<engine::AnimatorController> AnimController;
};

/// Names the act of a camera state; with an empty name the previous act runs on.
class FsmComponentCamera : public engine::Asset
{
public:
    std::string ActionName;
    Shared<::CameraActParam> CameraActParam = New<::CameraActParam>();
};

/// The base of the camera acts. Each frame an act names what must be visible; one that names nothing leaves the
/// camera on its last box.
class CameraActBase : public ActionBaseOf<CameraActParam>
{
public:
    /// How CheckTargetShl judges a shell.
    struct ShellFilter
    {
        bool OwnOnly = true; ///< A listed shell must come from the request's source.
        bool LivingOnly = true;
        bool AnyIfUnlisted = false; ///< An empty list admits every shell.
    };

    void Init() override;
    void Move() override;
    void Final() override;

    Ref<::CameraCtrl> CameraCtrl() const;
    /// Not called yet: a camera act that ends from outside would call this.
    void SetActionEnd() const;
    /// Whether the unit is a shell that the request asks to frame.
    virtual bool CheckTargetShl(Ref<UnitBase> unit, ShellFilter filter) const;

    bool IsActive = false;
    std::string nowstateName;
    /// The request that started the act.
    Shared<::CameraSequence> CameraSequence;
    float Frame = 0;

protected:
    enum ShellSide : int
    {
        PlayerShells = 1,
        EnemyShells = 2,
        NpcShells = 4,
    };

    virtual void CalcCameraPos() {}

    /// The request being shown, which a later request for the same state replaces.
    const ::CameraSequence& Request() const;
    Ref<UnitBase> Source() const;
    /// The active character, if the request wants it framed.
    Ref<CharacterBase> WantedCharacter() const;
    /// Where the source's requested joint is on the game plane, if it has that joint.
    std::optional<Vec3> SourceJointPosition() const;
    /// The units on the shell lines of those sides.
    static UnitList ShellsOf(int sides);
    UnitList TargetShells(int sides, ShellFilter filter) const;
    /// The source's living shells of the listed kinds; none when the request lists no kind.
    UnitList ListedOwnShells(int sides) const;

    // These add the request's margin.
    void FrameUnits(const UnitList& units) const;
    void FrameUnitsIfAny(const UnitList& units) const;
    void FramePoints(const std::vector<Vec3>& points) const;
    /// Frames the units with the active character, or their bare positions with the requested joint.
    void FrameWithCaster(UnitList units) const;
    /// The whole arena, and the tops of bosses that tower over it.
    void FocusStage() const;
    std::vector<Vec3> StageCorners() const;

    static std::vector<Vec3> Corners(Vec3 min, Vec3 max);
    static std::optional<Vec3> JointPosition(Ref<UnitBase> unit, const std::string& joint);
    static bool IsBossSize(Ref<UnitBase> unit);
    /// Adds a unit that exists and is not in the list yet.
    static void Add(UnitList& list, Ref<UnitBase> unit);

    template <class Units>
    static void AddAll(UnitList& list, const Units& units)
    {
        for (const auto& unit : units)
            Add(list, unit);
    }
};

class CameraActionManager : public ActionManagerBase<CameraActBase, CameraActParam>
{
};
