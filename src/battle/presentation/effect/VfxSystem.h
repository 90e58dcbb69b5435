#pragma once

#include "battle/presentation/effect/VfxObject.h"
#include "core/Singleton.h"

#include <map>
#include <string>
#include <vector>

namespace engine
{
class Camera;
}

/// Loads, pools, plays and stops visual effects by name. It drives itself, in whichever scene it is placed.
class VfxSystem : public Singleton<VfxSystem>
{
public:
    static std::string VfxNameToBundleName(const std::string& vfxName);

    void Init() override;
    void Move() override;

    void LoadAndRegister(const std::string& vfxName);
    /// Effects are loaded one by one, so a set has nothing to load.
    /// Not called yet: a set of effects loaded together would register through this.
    void LoadAndRegisterSet(const std::string&) {}
    /// Loads the effect if need be, then makes `count` spare copies.
    void Pool(const std::string& vfxName, int count);
    void ClearPool();
    void Unload(const std::string& vfxName);
    void UnloadVfxAll();
    bool IsLoading() const { return !_LoadingVfxNames.empty(); }

    // The effect starts after this frame's updates, so the caller can still set it up through the handle. With
    // `createDummy`, or while the effect is not loaded, the handle is to a placeholder that shows nothing and ends at
    // once.
    VfxHandle Play(const std::string& vfxName, bool createDummy = false);
    VfxHandle Play(const std::string& vfxName, Vec3 position, bool createDummy = false);
    VfxHandle Play(const std::string& vfxName, Vec3 position, Quat rotation, bool createDummy = false);
    VfxHandle Play(const std::string& vfxName, Vec3 position, Quat rotation, Vec3 scale, bool createDummy = false);
    VfxHandle Play(const std::string& vfxName, Vec3 position, Quat rotation, Vec3 scale, Ref<DeltaTimeCtrl> timeControl,
                   bool createDummy = false);
    // The effect starts at its parent and ends with it, but follows it only through SetConstraintTarget.
    VfxHandle Play(const std::string& vfxName, Ref<engine::Node> parent, bool createDummy = false);
    VfxHandle Play(const std::string& vfxName, Ref<engine::Node> parent, Ref<DeltaTimeCtrl> timeControl,
                   bool createDummy = false);
    VfxHandle Play(const std::string& vfxName, Ref<engine::Node> parent, Vec3 position, Quat rotation, Vec3 scale,
                   Ref<DeltaTimeCtrl> timeControl, bool createDummy = false);
    /// Makes the copy a real child of `parent`.
    /// Not called yet: an effect played by its old name would go through this.
    VfxHandle PlayOld(const std::string& vfxName, Ref<engine::Node> parent, Ref<DeltaTimeCtrl> timeControl);

    void StopAll();
    void StopForceAll();
    /// The effects that have started and not yet gone back to their pools.
    int VfxCount() const { return static_cast<int>(_RunningVfx.size()); }
    /// Not called yet: a stress view that counts the battle's particles would read this.
    int ParticleCount() const;

    /// Templates that the scene brings along.
    std::vector<Ref<VfxObject>> Vfx;
    /// A second camera that keeps to the main camera's view.
    Ref<engine::Camera> VfxOverlayCamera;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    engine::Task _YieldUpdate();
    engine::Task _DelayPool(std::string vfxName, int count);

    void FillPool(const std::string& vfxName, int count);
    Ref<VfxObject> TakeForPlay(const std::string& vfxName, Ref<DeltaTimeCtrl> timeControl, bool createDummy);
    Ref<VfxObject> TakeFromPool(const std::string& vfxName);
    Ref<VfxObject> FindTemplate(const std::string& vfxName) const;
    Ref<VfxObject> InstantiateVfx(const std::string& vfxName);
    Ref<VfxObject> InstantiateOrGetPoolVfx(const std::string& vfxName);
    Ref<VfxObject> InstantiateOrGetPoolDummyVfx();
    void RegisterLoaded();
    void PoolEnded();
    void FollowMainCamera();

    std::map<std::string, Ref<VfxObject>> _RegisteredVfx;
    std::vector<std::string> _LoadingVfxNames;
    std::vector<Ref<VfxObject>> _WaitingVfx;
    std::vector<Ref<VfxObject>> _RunningVfx;
    std::map<std::string, std::vector<Ref<VfxObject>>> _PooledVfx;
};
