#pragma once

#include "core/Core.h"

namespace engine
{
class Animator;
}

namespace HomeUtil
{
void SetLayerRecursively(Ref<engine::Node> target, int layer);
}

/// Marks the template of a weapon or another piece of equipment.
class HomeWeapon : public engine::Component
{
};

/// A model outside battle that has an animator somewhere in it.
class HomeAnimatedModel : public engine::Component
{
public:
    const Ref<engine::Animator>& Animator() const { return _Animator; }

protected:
    void OnCreated() override;
    void SetTrigger(std::string_view name);

    Ref<engine::Animator> _Animator;
};

/// An enemy outside battle.
class HomeEnemy : public HomeAnimatedModel
{
public:
    /// The number of its anchor.
    int Position = 0;
    bool IsWalk = false;

    void CallAction() { SetTrigger("Action"); }
    /// From now on its animator is left alone.
    void SetChangeMotion() { _IsAnimationChange = true; }

protected:
    void OnFrame() override;

private:
    bool _IsAnimationChange = false;
};

/// A shopkeeper or a decoration.
class HomeOther : public HomeAnimatedModel
{
public:
    /// The number of its anchor.
    int Position = 0;

    void CallAction() { SetTrigger("Action"); }
    void CallSubAction() { SetTrigger("SubAction"); }

protected:
    void OnFrame() override;
};

/// The size at which one model is shown at home.
class HomeCharacterScaleCtrl : public engine::Component
{
public:
    float Scale = 1.0f;

    void EnableScale(bool isEnable);
    /// Not called yet: a home model sized by its character would read this.
    float GetCharacterScale() const { return Scale; }
};
