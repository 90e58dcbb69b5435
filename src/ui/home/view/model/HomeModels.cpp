/*
 * Drives the animators of models outside battle by copying each component's state into animator
 * parameters every frame, and holds the helpers for their layer and size.
 */
#include "ui/home/view/model/HomeModels.h"

#include "engine/animation/Animator.h"

REFLECT(HomeWeapon, engine::Component);
REFLECT(HomeAnimatedModel, engine::Component);
REFLECT(HomeEnemy, HomeAnimatedModel, FIELDS(IsWalk));
REFLECT(HomeOther, HomeAnimatedModel);
REFLECT(HomeCharacterScaleCtrl, engine::Component, FIELDS(Scale));

void HomeUtil::SetLayerRecursively(Ref<engine::Node> target, int layer)
{
    target->Layer = layer;
    for (const Ref<engine::Node>& child : target->Children())
        SetLayerRecursively(child, layer);
}

void HomeAnimatedModel::OnCreated()
{
    // May stay null in a model without an animator, so each use checks it.
    _Animator = GetComponentInChildren<engine::Animator>();
}

void HomeAnimatedModel::SetTrigger(std::string_view name)
{
    if (_Animator)
        _Animator->SetTrigger(name);
}

void HomeEnemy::OnFrame()
{
    if (_Animator && !_IsAnimationChange)
        _Animator->SetBool("IsWalk", IsWalk);
}

void HomeOther::OnFrame()
{
    if (_Animator)
        _Animator->SetInteger("Position", Position);
}

void HomeCharacterScaleCtrl::EnableScale(bool isEnable)
{
    // Switching off restores a scale of exactly 1, whatever the root had before; a model without a
    // "Root" node is left alone.
    if (const Ref<engine::Node> root = GetNode()->FindDescendant("Root"))
        root->SetLocalScale(Vec3::One * (isEnable ? Scale : 1.0f));
}
