/*
 * Supplies the steps from which a model's anchor is built: forming asset paths, loading and
 * releasing them, creating and removing the node, and placing it. A derived class decides when
 * each step runs, and creates a model only after its asset has loaded. The position and rotation
 * from the scene are recorded before this class first changes them, so that they can be read or
 * restored later.
 */
#include "ui/home/view/model/HomeAnchor.h"

#include "core/bundles/AssetBundleSystem.h"
#include "engine/render/Layers.h"
#include "ui/home/view/model/HomeModels.h"

REFLECT(HomeAnchor, engine::Component, OPTIONAL_FIELDS(Rotator));

std::string HomeAnchor::PathOf(std::string_view folder, const std::string& id)
{
    return id.empty() ? "" : engine::Format("home_model/{}/{}.prefab", folder, id);
}

void HomeAnchor::Load(const std::string& path)
{
    if (!path.empty())
        AssetBundleSystem::Instance()->LoadASync(path);
}

void HomeAnchor::Release(const std::string& path)
{
    if (!path.empty())
        AssetBundleSystem::Instance()->Unload(path);
}

bool HomeAnchor::IsAnythingLoading()
{
    return AssetBundleSystem::Instance()->IsLoading();
}

Ref<engine::Node> HomeAnchor::Create(const std::string& path, Ref<engine::Node> parent, const std::string& layerName)
{
    const auto prefab = path.empty() ? nullptr : AssetBundleSystem::Instance()->GetAsset<engine::Template>(path);
    if (!prefab)
        return nullptr;
    const Ref<engine::Node> model = engine::Instantiate(prefab, parent);
    HomeUtil::SetLayerRecursively(model, engine::Layers::FromName(layerName));
    return model;
}

// Takes the caller's own reference and clears it, so a second call does nothing.
void HomeAnchor::Remove(Ref<engine::Node>& model)
{
    if (model)
        model->Destroy();
    model = nullptr;
}

void HomeAnchor::_KeepDefaults()
{
    // Only the first call records; a later one would pick up values that the anchor has since been
    // given.
    if (_DefaultLocalPosition)
        return;
    _DefaultLocalPosition = GetNode()->LocalPosition();
    if (Rotator)
        _DefaultLocalRotation = Rotator->LocalRotation();
}

Vec3 HomeAnchor::DefaultLocalPosition()
{
    _KeepDefaults();
    return *_DefaultLocalPosition;
}

Quat HomeAnchor::DefaultLocalRotation()
{
    _KeepDefaults();
    return _DefaultLocalRotation;
}

Ref<engine::Node> HomeAnchor::ResetRotator()
{
    SetTransform(DefaultLocalRotation());
    return Rotator;
}

void HomeAnchor::SetScale(float modelScale, int percent)
{
    _ModelScale = modelScale;
    _ScalePercent = percent;
    SetTransform();
}

void HomeAnchor::SetTransform()
{
    // A model scale of 1.5 at 80 percent gives 1.2 on each axis.
    GetNode()->SetLocalScale(Vec3::One * (_ModelScale * static_cast<float>(_ScalePercent) / 100.0f));
}

void HomeAnchor::SetTransform(Quat rotation)
{
    _KeepDefaults();
    if (Rotator)
        Rotator->SetLocalRotation(rotation);
}

void HomeAnchor::SetTransform(Vec3 position, Quat rotation)
{
    // The rotation goes first because that call also records the default position, which the next
    // line overwrites.
    SetTransform(rotation);
    GetNode()->SetLocalPosition(position);
}
