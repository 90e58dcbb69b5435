/*
 * Snaps a looping row of banners to whole cells and lights the matching dot. Drags and the timer
 * both set snapBanner and start a tween, whose completion calls EndBannerMove to swap a copy for
 * its original. PointScrollImage follows by polling snapBanner. Initialize must run first, since
 * it sets the cell width that positions are computed from.
 */
#include "ui/framework/widgets/BannerScrollRect.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

#include <cmath>

REFLECT(BannerScrollRect, engine::ScrollView, FIELDS(_DrugAmount, _DrugTime, _FitTime, _SwitchTime),
        METHODS(BoolChange));
REFLECT(PointScrollImage, engine::Component, FIELDS(_PointScrollImagePrefab, _ActiveColor, _InActiveColor));

void BannerScrollRect::Initialize(int bannerCount)
{
    const Ref<engine::GridLayout> grid = Content->GetComponent<engine::GridLayout>();
    // The snapping alone places the content, whatever its rectangle covers.
    Movement = MovementType::Unrestricted;
    Inertia = false;
    _IsMoving = false;
    snapBanner = FirstBannerSnap;
    elapsedTime = 0.0f;
    // The distance between neighbouring snap positions, gap included.
    _bannerWidth = grid->CellSize.x + grid->Spacing.x;
    _BannerCount = bannerCount;
}

void BannerScrollRect::EndBannerMove()
{
    const int landed = snapBanner;
    // With 5 banners the originals sit at -2 to -6. Landing on -7, a copy of the first, jumps to
    // -2; landing on -1, a copy of the last, jumps to -6.
    if (snapBanner <= FirstBannerSnap - _BannerCount)
        snapBanner += _BannerCount;
    if (snapBanner > FirstBannerSnap)
        snapBanner -= _BannerCount;
    if (snapBanner != landed)
        OnUpdatePos(_SnapX());
    backPageNum = snapBanner;
}

void BannerScrollRect::OnBeginDrag(const engine::PointerEvent& event)
{
    _IsMoving = true;
    elapsedTime = 0.0f;
    // A running tween would pull the content away from the finger.
    engine::Tween::Stop(GetNode());
    ScrollView::OnBeginDrag(event);
}

void BannerScrollRect::OnEndDrag(const engine::PointerEvent& event)
{
    _IsMoving = false;
    ScrollView::OnEndDrag(event);
    StopMovement();
    // With cells 600 apart, an x of -1380 is -2.3 cells and snaps to -2.
    snapBanner = engine::RoundToInt(Content->AnchoredPosition.x / _bannerWidth);
    // A quick flick may be too short to round to another cell, so the last movement decides:
    // rightwards goes to the previous banner, leftwards to the next.
    if (snapBanner == backPageNum && std::abs(event.Delta.x) >= static_cast<float>(_DrugAmount))
        snapBanner += event.Delta.x > 0.0f ? 1 : -1;
    SnapBanner(_FitTime);
}

void BannerScrollRect::OnFrame()
{
    if (_BannerCount < 2 || _IsMoving)
        return;
    elapsedTime += engine::Time::Delta();
    if (elapsedTime < _SwitchTime)
        return;
    elapsedTime = 0.0f;
    // Lower snap positions lie further along the row, so this advances by one banner.
    --snapBanner;
    MoveBanner(_DrugTime);
}

void BannerScrollRect::_Move(float time, engine::Ease ease)
{
    const engine::TweenOptions options{.Time = time, .Easing = ease, .OnComplete = [this] { EndBannerMove(); }};
    engine::Tween::Value(GetNode(), Content->AnchoredPosition.x, _SnapX(), options,
                         [this](float x) { OnUpdatePos(x); });
}

void PointScrollImage::Initialize(int bannerCount, Ref<BannerScrollRect> carousel)
{
    _BannerScrollRect = carousel;
    // Old dots are destroyed so that Initialize can be repeated with another count.
    for (const Ref<engine::Image>& dot : _PointImage)
        dot->GetNode()->Destroy();
    _PointImage.clear();
    if (bannerCount < 2)
        return;

    for (int i = 0; i < bannerCount; ++i)
    {
        const Ref<engine::Node> dot = engine::Instantiate(_PointScrollImagePrefab->GetNode(), GetNode());
        dot->SetActive(true);
        _PointImage.push_back(dot->GetComponent<engine::Image>());
    }
    _Light(BannerScrollRect::FirstBannerSnap);
}

void PointScrollImage::OnFrame()
{
    if (_PointImage.empty())
        return;
    const int snapBanner = _BannerScrollRect->snapBanner;
    const int banner = BannerScrollRect::FirstBannerSnap - snapBanner;
    // Copies are out of range: with 5 banners, -7 gives 5, and the last dot stays lit until
    // EndBannerMove jumps to -2.
    if (snapBanner != _SaveSnapBanner && banner >= 0 && banner < std::ssize(_PointImage))
        _Light(snapBanner);
}

void PointScrollImage::_Light(int snapBanner)
{
    // Snap position -4 lights dot 2.
    for (int i = 0; i < std::ssize(_PointImage); ++i)
        _PointImage[i]->Color = i == BannerScrollRect::FirstBannerSnap - snapBanner ? _ActiveColor : _InActiveColor;
    _SaveSnapBanner = snapBanner;
}
