#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>

struct MasterDataCharacterLimitBreakSphereRow;
struct MasterDataCharacterSphereRow;

/// One sphere of a growth board: its face, whether it is earned, grey or locked, and the position that a tap reports.
class SphereStatus : public engine::Component
{
public:
    using ClickCallback =
        std::function<void(int position, bool isEvolutionLock, int evolutionLockRarity, bool isHeroPointLock)>;
    using LimitBreakClickCallback = std::function<void(int position, bool isBraveLock)>;

    Ref<engine::Image> Face;
    Ref<engine::Text> Name;
    Ref<engine::Node> OverlayEarned;
    Ref<engine::Node> HilightAnimation;
    Ref<engine::Node> ParticleOpenSphereEffect;
    Ref<engine::Node> ParticleReleasableEffect;

    int SpherePosition = 0;
    int ReleaseCondition = 0;
    bool IsOpenCurrent = false;
    bool IsEvolutionLock = false;
    int EvolutionLockRarity = 0;
    bool IsHeroPointLock = false;
    bool IsBraveLock = false;

    void SetSphere(const MasterDataCharacterSphereRow& sphere);
    void SetLimitBreakSphere(const MasterDataCharacterLimitBreakSphereRow& sphere);
    /// Only the face's look: an interactable sphere is drawn grey, the state that the player can still change.
    void SetInteractable(bool isInteractable) { _Interactable = isInteractable; }
    bool Interactable() const { return _Interactable; }
    void SetGrayout(bool isGray);
    void SetPremium();
    /// Earned is final: the cover, once gone, does not come back.
    void SetEarned(bool isEarned);
    void SetSphereLock(bool isEvolutionLock, int evolutionLockRarity, bool isHeroPointLock);
    void SetLimitBreakSphereLock(bool isBraveLock);
    void SetOnClickSphere(ClickCallback callback) { _OnClickSphere = std::move(callback); }
    void SetOnClickLimitBreakSphere(LimitBreakClickCallback callback)
    {
        _OnClickLimitBreakSphere = std::move(callback);
    }
    void OnClickSphere();
    void OnClickLimitBreakSphere();

    /// Plays the opening moment; its particles stay shown after it.
    engine::Task OpenSphereAnimationAsync();

private:
    REFLECTED;

    void OnFrame() override;
    void _SetFace(Shared<engine::Sprite> face, const std::string& name);
    template <class Effects>
    void _SetFaceOf(int iconId, const std::string& detail, const Effects& effects);
    void _Darken();

    bool _Interactable = false;
    ClickCallback _OnClickSphere;
    LimitBreakClickCallback _OnClickLimitBreakSphere;
};
