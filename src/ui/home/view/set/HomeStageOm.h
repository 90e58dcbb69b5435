#pragma once

#include "core/Core.h"

namespace engine
{
class Animator;
}

/// Something that its animation carries across the home stage, along its parent's -Z.
class HomeOm : public engine::Component
{
public:
    Ref<engine::Animator> anim;

    bool IsAnimation() const;
    void SetTrue() { _IsNext = true; }
    /// True once for each crossing, when it is nearly across.
    bool IsNext();

private:
    bool _IsNext = true;
};

/// Sends its objects across the home stage in random order, never the same one twice running.
class HomeStageOm : public engine::Component
{
public:
    std::vector<Ref<HomeOm>> GroundOms;

    /// Takes them all off the stage.
    void Init();

protected:
    void OnFirstFrame() override { Init(); }
    void OnFrame() override;

private:
    void _StartNext();

    int _ground_om_index = 0;
};
