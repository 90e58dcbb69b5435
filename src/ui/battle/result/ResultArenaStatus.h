#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <vector>

class ArenaRankingDetailListItem;

class BattleHudCharacterContext;
struct BattleHudResultContext;

namespace engine
{
class Animator;
}

/// One fighter of an arena battle as it stood at the end.
class ResultPvPCharacterStatus : public engine::Component
{
    REFLECTED;

public:
    /// The backgrounds of a card.
    struct BgColorSetting
    {
        static constexpr engine::Color TurnEnd{0.5f, 0.5f, 0.5f};
        static constexpr engine::Color Damage{1.0f, 0.0f, 0.0f};
        static constexpr engine::Color SinglePlay{0.372f, 0.741f, 1.0f};
    };

    Ref<engine::Image> Face;
    /// Its colour tells whether the fighter can still act.
    Ref<engine::Image> FaceBg;
    Ref<engine::Image> WeaponType;
    std::vector<Ref<engine::Image>> Manas;
    /// Its X scale is the share of the HP that is left.
    Ref<engine::Node> HpGaugeMask;

    void SetupCharacter(const BattleHudCharacterContext& character);
    bool IsDie() const { return _NowHp < 1; }
    // Both do nothing for a fighter that still stands.
    void ToDieReaction();
    void SetDieColor();
    /// From 0, grey, to 1, full colour; the face and its background are greyed together.
    float SaturateInMaterial() const { return _SaturateInMaterial; }
    void SetSaturateInMaterial(float value);

private:
    void _Initialize();
    /// The share of the HP that is left; a fighter without HP at all shows a full bar.
    static float _GetHpRate(const BattleHudCharacterContext& character);
    void _SetBgUsableColor();
    /// Greys the card out, or brings its colour back.
    engine::Task _ChangeColorToIsDieAnimationAsync(bool isDie);

    Ref<engine::Animator> _Animator;
    bool _IsInitialized = false;
    /// White until the card is first coloured.
    engine::Color _BgUsableColor = engine::Color::White;
    int _NowHp = -1;
    float _SaturateInMaterial = 1.0f;
};

/// The outcome of an arena battle: both parties, the beaten marked one by one, and then the verdict.
class ResultArenaStatus : public engine::Component
{
public:
    /// The player's party takes the first four slots.
    std::vector<Ref<ResultPvPCharacterStatus>> Icons;
    std::vector<Ref<engine::Image>> BadIcons;
    /// Win, draw and loss.
    std::vector<Ref<engine::Node>> ResultTexts;
    Ref<engine::Text> PlPartyName;
    Ref<engine::Text> NpcPartyName;

    void Setup();
    void SkipAnimation();
    /// The result menu takes no tap on this widget's step before this holds.
    bool IsSetParameter() const { return _IsSetParameter; }
    bool IsAnimationEnd() const { return _IsAnimationEnd; }

protected:
    void OnFirstFrame() override { StartTask(_Reveal()); }

private:
    void AddIcon(size_t slot, const BattleHudCharacterContext& character);
    void _AddPlayers();
    void _AddOpponents();
    /// False for an empty slot or a fighter that still stands.
    bool _MarkBeaten(size_t slot);
    void _ShowVerdict();
    engine::Task _Reveal();

    bool _IsAnimationEnd = false;
    bool _IsSetParameter = false;
};

/// The player's best arena scores, with the one that this battle has changed.
class ResultArenaPointUpdateStatus : public engine::Component
{
public:
    Ref<ArenaRankingDetailListItem> ListItemBase;
    Ref<engine::Node> ListBase;
    Ref<engine::Text> TotalPoint;

    void Setup(const BattleHudResultContext& context);
};
