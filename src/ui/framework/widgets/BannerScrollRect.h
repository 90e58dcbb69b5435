#pragma once

#include "core/Core.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetsFwd.h"

#include <vector>

/// The endless banner carousel, which advances by itself. Its content is a grid row of the banners, with copies of
/// the last two before them and of the first two after them; snap position -j shows cell j.
class BannerScrollRect : public engine::ScrollView
{
    REFLECTED;

public:
    static constexpr int FirstBannerSnap = -2;

    /// The snap position where the last move ended, and the one being moved to.
    int backPageNum = 0;
    int snapBanner = FirstBannerSnap;

    void Initialize(int bannerCount);
    void MoveBanner(float time) { _Move(time, engine::Ease::InOutSine); }
    void SnapBanner(float time) { _Move(time, engine::Ease::OutCubic); }
    void OnUpdatePos(float x) { Content->AnchoredPosition.x = x; }
    /// Jumps from a copy to its original.
    void EndBannerMove();
    void BoolChange() { _IsMoving = false; }

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

protected:
    void OnFrame() override;

private:
    float _SnapX() const { return static_cast<float>(snapBanner) * _bannerWidth; }
    void _Move(float time, engine::Ease ease);

    int _BannerCount = 0;
    /// The least last movement of a finger, in pixels, that counts as a flick.
    int _DrugAmount = 5;
    float _bannerWidth = 0.0f;
    /// The seconds of an automatic advance, of the snap after a drag, and between advances.
    float _DrugTime = 0.5f;
    float _FitTime = 0.28f;
    float _SwitchTime = 5.0f;
    /// The player is dragging.
    bool _IsMoving = false;
    float elapsedTime = 0.0f;
};

/// The row of dots that shows which banner of a carousel is up.
class PointScrollImage : public engine::Component
{
    REFLECTED;

public:
    void Initialize(int bannerCount, Ref<BannerScrollRect> carousel);

protected:
    void OnFrame() override;

private:
    void _Light(int snapBanner);

    Ref<engine::Image> _PointScrollImagePrefab;
    std::vector<Ref<engine::Image>> _PointImage;
    /// The snap position whose dot is lit.
    int _SaveSnapBanner = 0;
    engine::Color _ActiveColor = engine::Color::Green;
    engine::Color _InActiveColor = engine::Color::White;
    Ref<BannerScrollRect> _BannerScrollRect;
};
