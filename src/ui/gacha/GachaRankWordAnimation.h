#pragma once

#include "core/Core.h"
#include "engine/math/Color.h"
#include "engine/ui/WidgetsFwd.h"

/// The rank word of a result: it shrinks into place, lights its particles and throws out enlarged, fading copies
/// of itself. It starts by itself when shown, and again whenever its start flag is set.
class GachaRankWordAnimation : public engine::Component
{
public:
    /// How the highlight copies are drawn: added light of this tint.
    struct HilightLook
    {
        engine::Color Tint = engine::Color::White;
        bool Additive = true;
    };

    std::vector<Ref<engine::Image>> _Words;
    HilightLook _HilightMaterial;
    Ref<engine::Node> _FlashParticle;
    Ref<engine::Node> _FireParticle;
    Ref<engine::Node> _KiraKiraParticle;
    float _WaitTime = 0.0f;
    Vec3 _IntroScale{1.5f, 1.5f, 1.5f};
    float _IntroAnimationTime = 0.2f;
    int _HilightAnimationCount = 6;
    float _HilightAnimationViewInterval = 0.02f;
    float _HilightAnimationLifeTime = 0.2f;
    Vec3 _HilightAnimationEndScale{2.0f, 2.0f, 2.0f};
    bool _IsAutoStart = true;
    std::string _WordAppearSeName;

    const std::vector<Ref<engine::Image>>& Words() const { return _Words; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void _Init();
    engine::Task _StartAnimation();
    Ref<engine::Node> _DuplicateTransform();
    Ref<engine::Node> _DuplicateWordObjAndSetMaterial();
    engine::Task _StartHilightAnimation(Ref<engine::Node> copy);
    void _SetLook(const std::vector<Ref<engine::Image>>& images, bool isHighlight) const;

    Vec3 _DefaultScale{1.0f, 1.0f, 1.0f};
    Ref<engine::Node> __DuplicateTransform;
};
