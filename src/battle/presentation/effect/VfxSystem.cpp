/*
 * Plays effects by name and recycles their copies. A played copy waits in _WaitingVfx, moves to
 * _RunningVfx when _YieldUpdate starts it, and lands in _PooledVfx after its node has been
 * switched off. The Play overloads all end in TakeForPlay, which hands out a pooled copy, a new
 * one or a dummy. Loading is asynchronous: LoadAndRegister only notes the name, and RegisterLoaded
 * turns it into a template on a later late frame. A copy's node name is also its pool key, so it
 * must not change while the copy is in use.
 */
#include "battle/presentation/effect/VfxSystem.h"

#include "core/bundles/AssetBundleSystem.h"
#include "engine/render/Camera.h"

namespace vfx_system
{
constexpr const char* _VFX_LOAD_PATH = "vfx_object/prefabs/";
const std::string DummyName = "dummy";
constexpr float DummyForceStopFrames = 60;
} // namespace vfx_system

// The same path serves to load, fetch and unload an effect, so the name "hit" stands for
// "vfx_object/prefabs/hit.prefab" in all three.
std::string VfxSystem::VfxNameToBundleName(const std::string& vfxName)
{
    return vfx_system::_VFX_LOAD_PATH + vfxName + ".prefab";
}

void VfxSystem::OnFirstFrame()
{
    Init();
}

void VfxSystem::OnLateFrame()
{
    Move();
}

void VfxSystem::Init()
{
    for (const auto& preset : Vfx)
    {
        // The template's node name becomes its key. If two templates share a name, emplace keeps
        // the first.
        if (preset)
            _RegisteredVfx.emplace(preset->GetNode()->Name, preset);
    }
    StartTask(_YieldUpdate());
}

void VfxSystem::Move()
{
    RegisterLoaded();
    PoolEnded();
    FollowMainCamera();
}

void VfxSystem::LoadAndRegister(const std::string& vfxName)
{
    // A name that is registered or still loading is skipped, so repeated calls send one request.
    if (_RegisteredVfx.contains(vfxName) || std::ranges::count(_LoadingVfxNames, vfxName) > 0)
        return;
    AssetBundleSystem::Instance()->LoadASync(VfxNameToBundleName(vfxName));
    _LoadingVfxNames.push_back(vfxName);
}

void VfxSystem::Pool(const std::string& vfxName, int count)
{
    // `count` is added to the spares already there: 2 spares and a count of 3 leave 5.
    if (_RegisteredVfx.contains(vfxName))
    {
        FillPool(vfxName, count);
        return;
    }
    LoadAndRegister(vfxName);
    StartTask(_DelayPool(vfxName, count));
}

// Takes the name by value because the coroutine outlives the call, and a reference could dangle
// across its waits.
engine::Task VfxSystem::_DelayPool(std::string vfxName, int count)
{
    co_await engine::NextFrame();
    // IsLoading covers every requested name, so the pool is filled only once the whole batch has
    // been dealt with.
    co_await engine::While([this] { return IsLoading(); });
    FillPool(vfxName, count);
}

void VfxSystem::FillPool(const std::string& vfxName, int count)
{
    // Without a template InstantiateVfx returns null, which the loop below would dereference.
    if (!FindTemplate(vfxName))
        return;
    for (int i = 0; i < count; ++i)
    {
        const auto copy = InstantiateVfx(vfxName);
        copy->GetNode()->SetActive(false);
        _PooledVfx[vfxName].push_back(copy);
    }
}

// Destroys the spare copies only. Running ones are untouched and still enter a pool when they end.
void VfxSystem::ClearPool()
{
    for (const auto& [name, pool] : _PooledVfx)
    {
        for (const auto& copy : pool)
        {
            if (copy)
                copy->GetNode()->Destroy();
            else
                Log::Warning("Vfx {0} is destroyed externally.", name);
        }
    }
    _PooledVfx.clear();
}

void VfxSystem::Unload(const std::string& vfxName)
{
    if (_RegisteredVfx.erase(vfxName) > 0)
        AssetBundleSystem::Instance()->Unload(VfxNameToBundleName(vfxName));
}

void VfxSystem::UnloadVfxAll()
{
    ClearPool();
    // The key is copied because Unload takes a reference and uses the name again after erase has
    // destroyed the map's own string. Each pass removes one entry, so the loop ends.
    while (!_RegisteredVfx.empty())
        Unload(std::string(_RegisteredVfx.begin()->first));
}

VfxHandle VfxSystem::Play(const std::string& vfxName, bool createDummy)
{
    return Play(vfxName, Vec3::Zero, createDummy);
}

VfxHandle VfxSystem::Play(const std::string& vfxName, Vec3 position, bool createDummy)
{
    return Play(vfxName, position, Quat::Identity, createDummy);
}

VfxHandle VfxSystem::Play(const std::string& vfxName, Vec3 position, Quat rotation, bool createDummy)
{
    return Play(vfxName, position, rotation, Vec3::One, createDummy);
}

VfxHandle VfxSystem::Play(const std::string& vfxName, Vec3 position, Quat rotation, Vec3 scale, bool createDummy)
{
    return Play(vfxName, position, rotation, scale, Ref<DeltaTimeCtrl>(), createDummy);
}

VfxHandle VfxSystem::Play(const std::string& vfxName, Vec3 position, Quat rotation, Vec3 scale,
                          Ref<DeltaTimeCtrl> timeControl, bool createDummy)
{
    const auto effect = TakeForPlay(vfxName, timeControl, createDummy);
    if (!effect)
        return nullptr;
    // V1 receives the pose through SetTransform, while other versions carry it on the node itself,
    // with position and rotation in world space.
    if (effect->Version == VfxObject::VfxVersion::V1)
    {
        effect->SetTransform(position, rotation, scale);
        return effect;
    }
    const auto node = effect->GetNode();
    node->SetPosition(position);
    node->SetRotation(rotation);
    node->SetLocalScale(scale);
    return effect;
}

VfxHandle VfxSystem::Play(const std::string& vfxName, Ref<engine::Node> parent, bool createDummy)
{
    return Play(vfxName, parent, Ref<DeltaTimeCtrl>(), createDummy);
}

VfxHandle VfxSystem::Play(const std::string& vfxName, Ref<engine::Node> parent, Ref<DeltaTimeCtrl> timeControl,
                          bool createDummy)
{
    const auto effect = TakeForPlay(vfxName, timeControl, createDummy);
    // Without a parent the effect is still returned and still plays, since TakeForPlay has already
    // queued it.
    if (!effect || !parent)
        return effect;
    effect->SetAttachTarget(parent);
    // Parts that attach to nothing should still appear at the parent rather than at the world's origin.
    if (effect->Version == VfxObject::VfxVersion::V2)
        effect->GetNode()->SetPosition(parent->Position());
    return effect;
}

VfxHandle VfxSystem::Play(const std::string& vfxName, Ref<engine::Node> parent, Vec3 position, Quat rotation,
                          Vec3 scale, Ref<DeltaTimeCtrl> timeControl, bool createDummy)
{
    const VfxHandle effect = Play(vfxName, parent, timeControl, createDummy);
    if (effect->Version == VfxObject::VfxVersion::V1)
    {
        effect->SetTransform(position, rotation, scale);
        return effect;
    }
    // Outside V1 the pose is kept as offsets, because the inner Play has already placed a V2 node
    // at its parent's position.
    effect->PositionOffset = position;
    effect->RotationOffset = rotation;
    effect->ScaleOffset = scale;
    return effect;
}

VfxHandle VfxSystem::PlayOld(const std::string& vfxName, Ref<engine::Node> parent, Ref<DeltaTimeCtrl> timeControl)
{
    // No dummy stands in here: an unregistered name gives a null handle and starts no load.
    const auto effect = InstantiateOrGetPoolVfx(vfxName);
    if (effect)
    {
        effect->GetNode()->SetParent(parent, /*keepWorldPose=*/false);
        effect->SetParameter(timeControl);
        _WaitingVfx.push_back(effect);
    }
    return effect;
}

Ref<VfxObject> VfxSystem::TakeForPlay(const std::string& vfxName, Ref<DeltaTimeCtrl> timeControl, bool createDummy)
{
    // This play gets a dummy, so the caller still has a handle to work with; plays made after the
    // load has been registered get the real effect.
    if (!createDummy && !_RegisteredVfx.contains(vfxName))
    {
        Log::Warning("Vfx {0} is not loaded. start loading.", vfxName);
        LoadAndRegister(vfxName);
        createDummy = true;
    }
    const auto effect = createDummy ? InstantiateOrGetPoolDummyVfx() : InstantiateOrGetPoolVfx(vfxName);
    if (effect)
    {
        effect->SetParameter(timeControl);
        _WaitingVfx.push_back(effect);
    }
    return effect;
}

Ref<VfxObject> VfxSystem::TakeFromPool(const std::string& vfxName)
{
    auto& pool = _PooledVfx[vfxName];
    // Spare copies can be destroyed from outside, so dead references are dropped before the last
    // entry is taken.
    std::erase_if(pool, [](const Ref<VfxObject>& copy) { return !copy; });
    if (pool.empty())
        return nullptr;
    const auto copy = pool.back();
    pool.pop_back();

    const auto node = copy->GetNode();
    // The copy may still hang under the parent PlayOld gave it, with the pose of its last use.
    // Parent, pose and state are all restored before the node is switched on, so nothing stale
    // shows.
    node->SetParent(GetNode(), /*keepWorldPose=*/false);
    node->SetPosition(Vec3::Zero);
    node->SetLocalRotation(Quat::Identity);
    node->SetLocalScale(Vec3::One);
    copy->Reset();
    node->SetActive(true);
    return copy;
}

Ref<VfxObject> VfxSystem::FindTemplate(const std::string& vfxName) const
{
    // An entry whose template has been destroyed counts as missing, just like an unknown name.
    const auto found = _RegisteredVfx.find(vfxName);
    if (found != _RegisteredVfx.end() && found->second)
        return found->second;
    Log::Warning("VFX {0} is not found.", vfxName);
    return nullptr;
}

Ref<VfxObject> VfxSystem::InstantiateVfx(const std::string& vfxName)
{
    const auto source = FindTemplate(vfxName);
    if (!source)
        return nullptr;
    const auto node = engine::Instantiate(source->GetNode(), GetNode());
    // PoolEnded files the copy under this name, and TakeFromPool looks it up by the same one.
    node->Name = vfxName;
    return node->GetComponent<VfxObject>();
}

Ref<VfxObject> VfxSystem::InstantiateOrGetPoolVfx(const std::string& vfxName)
{
    const auto pooled = TakeFromPool(vfxName);
    return pooled ? pooled : InstantiateVfx(vfxName);
}

Ref<VfxObject> VfxSystem::InstantiateOrGetPoolDummyVfx()
{
    auto dummy = TakeFromPool(vfx_system::DummyName);
    if (!dummy)
        dummy = engine::Node::Create(vfx_system::DummyName, GetNode())->AddComponent<VfxObject>();
    // Set on reused and new dummies alike, so both carry the same stop type and time.
    dummy->ForceStopType = VfxObject::FORCE_STOP_TYPE::STOP_FORCE;
    dummy->ForceStopTime = vfx_system::DummyForceStopFrames;
    return dummy;
}

engine::Task VfxSystem::_YieldUpdate()
{
    while (true)
    {
        // The list is emptied before the loop, so an effect requested while another starts goes
        // into the fresh list and waits for the next pass instead of invalidating this iteration.
        for (const auto& effect : std::exchange(_WaitingVfx, {}))
        {
            if (!effect)
                continue;
            effect->Play();
            _RunningVfx.push_back(effect);
        }
        co_await engine::NextFrame();
    }
}

void VfxSystem::StopAll()
{
    // Effects still waiting are not stopped here and will start as usual; StopForceAll covers both
    // lists.
    for (const auto& effect : _RunningVfx)
    {
        if (effect)
            effect->Stop();
    }
}

void VfxSystem::StopForceAll()
{
    // A looping effect that started after this call would keep the battle from ever leaving.
    for (const auto* effects : {&_RunningVfx, &_WaitingVfx})
    {
        for (const auto& effect : *effects)
        {
            if (effect)
                effect->StopForce();
        }
    }
}

int VfxSystem::ParticleCount() const
{
    int count = 0;
    for (const auto& effect : _RunningVfx)
        count += effect ? effect->ParticleCount() : 0;
    return count;
}

void VfxSystem::RegisterLoaded()
{
    // Waits until the asset system has nothing left to load, then handles all noted names in one
    // go.
    if (!IsLoading() || AssetBundleSystem::Instance()->IsLoading())
        return;
    for (const std::string& name : std::exchange(_LoadingVfxNames, {}))
    {
        // A name whose asset is not found leaves the loading list without being registered, so the
        // next Play requests it again.
        if (const auto source = AssetBundleSystem::Instance()->GetAsset<VfxObject>(VfxNameToBundleName(name)))
            _RegisteredVfx.emplace(name, source);
    }
}

void VfxSystem::PoolEnded()
{
    // The predicate also does the transfer: an ended effect is retired and pooled just before its
    // entry is erased. Destroyed effects are simply dropped.
    std::erase_if(_RunningVfx, [this](const Ref<VfxObject>& effect) {
        if (!effect)
            return true;
        const auto node = effect->GetNode();
        // An inactive node normally means the effect has ended; AliveInactive keeps such an effect
        // in the running list.
        if (node->IsActiveSelf() || effect->AliveInactive)
            return false;
        effect->Retire();
        _PooledVfx[node->Name].push_back(effect);
        return true;
    });
}

void VfxSystem::FollowMainCamera()
{
    // The overlay camera is optional, and without it the main camera is not even looked up.
    const auto main = VfxOverlayCamera ? engine::Camera::Main() : nullptr;
    if (!main)
        return;
    VfxOverlayCamera->GetNode()->SetPosition(main->GetNode()->Position());
    VfxOverlayCamera->GetNode()->SetRotation(main->GetNode()->Rotation());
    VfxOverlayCamera->Orthographic = main->Orthographic;
    VfxOverlayCamera->OrthographicSize = main->OrthographicSize;
}

REFLECT(VfxSystem, engine::Component, FIELDS(Vfx), OPTIONAL_FIELDS(VfxOverlayCamera));
