#include "battle/presentation/effect/VfxHandle.h"

#include "battle/presentation/effect/VfxObject.h"

namespace vfx_handle
{
/// An effect without parts on a node that is switched off, made again after every scene change.
VfxObject* InertEffect()
{
    static Ref<VfxObject> inert;
    if (!inert)
    {
        const auto node = engine::Node::Create("dummy");
        node->SetActive(false);
        inert = node->AddComponent<VfxObject>();
    }
    inert->IsBusy = false;
    return inert.Get();
}
} // namespace vfx_handle

VfxHandle::VfxHandle(Ref<VfxObject> effect) : _Effect(effect), _Generation(effect ? effect->Generation() : 0) {}

VfxObject* VfxHandle::Get() const
{
    return _Effect && _Effect->Generation() == _Generation ? _Effect.Get() : nullptr;
}

VfxObject* VfxHandle::operator->() const
{
    VfxObject* effect = Get();
    return effect ? effect : vfx_handle::InertEffect();
}

VfxHandle::operator Ref<VfxObject>() const
{
    return Get();
}
