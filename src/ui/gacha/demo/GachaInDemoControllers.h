#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

// The gacha menu's pieces that lie over the presented draw. Each only shows and hides what its template gives it; the
// menu and the presentation decide when.

/// The skip-next, skip-all and door-tap buttons.
class GachaInDemoButtonController : public engine::Component
{
public:
    Ref<engine::Node> SkipNextButton;
    Ref<engine::Node> SkipAllButton;
    Ref<engine::Node> DoorTapButton;

    /// Hides all three.
    void Init();
    void SetActiveSkipNextButton(bool flag) { SkipNextButton->SetActive(flag); }
    void SetActiveSkipAllButton(bool flag) { SkipAllButton->SetActive(flag); }
    void CallDoorTapButton() { DoorTapButton->SetActive(true); }
    void CancelDoorTapButton() { DoorTapButton->SetActive(false); }
};

/// The prompts to flick and to tap the door.
class GachaInDemoMessageController : public engine::Component
{
public:
    Ref<engine::Node> PleaseFlick;
    Ref<engine::Node> DoorTap;

    void Init();
    void CallPleaseFlick() { PleaseFlick->SetActive(true); }
    void CancelPleaseFlick() { PleaseFlick->SetActive(false); }
    void CallDoorTap() { DoorTap->SetActive(true); }
    void CancelPleaseDoorTap() { DoorTap->SetActive(false); }
};

/// The god ray of the menu's background while a character shows.
class GachaBgController : public engine::Component
{
public:
    static constexpr float DelaySeconds = 0.5f;

    Ref<engine::Node> _ParticleGodRay;

    void Init() { RemoveGodRay(); }
    /// Shows the ray after a moment, unless it is removed before.
    void AddGodRay();
    void RemoveGodRay();

private:
    engine::Task AddGodRayAsync();
};

/// The burn-out of a character of the highest rarity.
class GachaBurnOutController : public engine::Component
{
public:
    static constexpr float DelaySeconds = 0.5f;

    Ref<engine::Node> _ParticleBurnOut;

    void Init() { RemoveBurnOut(); }
    void AddBurnOut();
    void RemoveBurnOut();

private:
    engine::Task AddBurnOutAsync();
};
