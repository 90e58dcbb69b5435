#pragma once

#include "core/Core.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetsFwd.h"
#include "ui/battle/BattleHudCharacterContext.h"

#include <array>
#include <optional>
#include <vector>

/// The plate over one unit: turns to wait, element, HP bar, mana and tags. A template may leave parts out.
class BattleHudCharacterHoverPlate : public engine::UiComponent
{
public:
    Ref<engine::Image> Icon;
    Ref<engine::Node> TurnCountFrame;
    Ref<engine::Text> TurnCount;
    /// The solid badge under the count and its icons, in the frame, so that whatever of the unit or of the arena lies
    /// behind never runs into the digits.
    Ref<engine::Image> TurnCountBacking;
    Ref<engine::CanvasGroup> HpRoot;
    Ref<engine::UiRect> HpRect;
    Ref<engine::UiRect> HpDamageRect;
    Ref<engine::UiRect> HpBgRect;
    Ref<engine::Image> PlayerNumberAtMulti;
    Ref<engine::CanvasGroup> MyCanvasGroup;
    std::vector<Shared<engine::Sprite>> PlayerNumberSpriteList;
    Ref<engine::Image> SupportPlayerTag;
    Ref<engine::Image> Element;
    std::vector<Shared<engine::Sprite>> ElementSpriteList;
    Ref<engine::CanvasGroup> ManaRoot;
    std::vector<Ref<engine::Image>> Manas;
    Ref<engine::Image> Race;
    std::vector<Shared<engine::Sprite>> RaceSpriteList;

    void SetDrawIcon(bool draw);
    /// Hiding fades the bars out.
    void SetDrawHpGauge(bool draw);
    void SetDrawTurn(bool draw);
    void SetDrawPlayerNumberAtMulti(bool draw);
    void SetDrawSupportPlayerTag(bool draw);
    void SetDrawManaGauge(bool draw);

    /// Not called yet: a hover plate that changes its icon would call this.
    void SetIcon(Shared<engine::Sprite> sprite);
    void SetTurnCount(int count);
    /// A number without a sprite shows no tag.
    void SetPlayerNumberAtMulti(int partyIndex);
    void SetPosition(Vec2 position) { GetRect()->AnchoredPosition = position; }
    /// How far what the plate shows rises above the point it is placed at.
    float Reach() const;
    /// What the plate shows, as left, bottom, right and top around the point it is placed at; all 0 when it shows
    /// nothing.
    Vec4 Footprint() const;
    /// The player's tag alone, in the same way.
    Vec4 TagFootprint() const;
    /// While the player's tag lies over a foe it is drawn faint, so that the foe shows through it.
    void SetTagOverFoe(bool isOverFoe) { _IsTagOverFoe = isOverFoe; }
    void SetHp(int hp, int maxHp);
    void SetHpInstant(int hp, int maxHp);
    void SetElement(ElementID::ELEMENT element);
    void SetRace(RaceID::PL race);
    void SetMana(int mana);
    /// Fades the plate out and destroys it.
    void VanishAnimation();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    /// How fast the trail shrinks, in units per second.
    static constexpr float DMAGE_GAUGE_SPEED = 25.0f;
    /// How much of a player's tag still shows over a foe, and how fast it fades there and back, in alpha per second.
    static constexpr float FaintTagAlpha = 0.3f;
    static constexpr float TagFadeSpeed = 6.0f;

    void _FadeTag();
    void _SetBars(bool isShown, float scale);
    void _ReopenBars();
    engine::Task _CloseGaugeAnimationAsync();
    engine::Task _FadeHpGauge();
    engine::Task _Vanish();

    float HpRectWidth = 0.0f;
    bool _IsPlayCloseGaugeAnimation = false;
    bool _IsActiveHpGauge = false;
    int _NowHp = 1;
    bool _IsTagOverFoe = false;
};

/// The layer that keeps a plate over every registered unit.
class BattleHudHoverPlate : public engine::Component
{
public:
    using Character = Shared<BattleHudCharacterContext>;

    Ref<engine::Node> HoverRect;
    Ref<BattleHudCharacterHoverPlate> PlatePrefab;
    Ref<BattleHudCharacterHoverPlate> PlatePrefabNpc;
    /// The least and the greatest place of a plate, as shares of the panel.
    Vec2 HoverPlateRectX{0.0f, 1.0f};
    Vec2 HoverPlateRectY{0.0f, 1.0f};
    Ref<engine::UiRect> HoverPlatePanelRect;
    Ref<engine::UiRect> BossHpGauge;
    /// The panels at the top of the arena (bonus orders, a boss's own gauge, event counts) that plates stay under
    /// while they show.
    std::vector<Ref<engine::UiRect>> KeepUnder;
    /// What a living hero wears over its head (the head itself, its turn marker and its tags), as left, bottom, right
    /// and top around its plate's point; the readouts of foes standing behind it keep off it.
    Vec4 HeroCrown{};

    void AddIcon(const Character& character) { _Add(character, PlatePrefab); }
    void AddIconNpc(const Character& character) { _Add(character, PlatePrefabNpc); }
    void UpdateIcon(const Character& character);
    void UpdateIconInstant(const Character& character);
    void RemoveIcon(const Character& character);
    void RemoveAllIcon();
    /// How high in the main camera's view (0 at its foot, 1 at its top) the field lies clear of the boss's gauge: 1
    /// while no gauge shows.
    float ClearOfBossGauge() const;

protected:
    /// Late, so that the plates follow the units and the camera of this very frame.
    void OnLateFrame() override;

private:
    struct Entry
    {
        Character Context;
        Ref<BattleHudCharacterHoverPlate> Plate;
        /// Where this foe's count was set down in the last frame, from the point over the foe it belongs at; none
        /// while it is not held there.
        std::optional<Vec2> Held;
        /// What `_Layout` gave for this plate when its count was first set down there.
        std::vector<Vec2> HeldAround;
        /// What showed of each foe (of `_Shown`) when this count was first set down there, from the same point as
        /// `Held`.
        std::vector<Vec4> HeldShown;
    };

    std::vector<Entry>::iterator _Find(const Character& character);
    void _Add(const Character& character, const Ref<BattleHudCharacterHoverPlate>& prefab);
    static void _ApplyDrawFlags(const Entry& entry);
    static void _ShowValues(const Entry& entry);
    /// Moves the plates at these places sideways until what they show no longer overlaps, inside [left, right]; what a
    /// plate comes onto by parting is put right by `_Settle`.
    void _Spread(std::vector<Vec2>& places, float left, float right) const;
    /// The last word on where each foe's count stands: a count that is not plainly its own foe's (touching that foe's
    /// outline, off every hero's crown and body, nearer its own foe than any other, clear of the other counts) moves to
    /// the place round that foe, or over it, with the fewest such faults, nearest to `own`; with none better, it stays.
    /// `range` bounds the places as left, bottom, right and top.
    /// A count of `held` stands where it stood in the last frame and leaves that place only for one better by a
    /// clear margin, unless it lies there on another count, in one column with one or on a hero by more than that
    /// margin weighs; it looks round its foe as it showed when it was set down, and from a bad place to another bad
    /// one it needs the margin too.
    void _Settle(std::vector<Vec2>& places, const std::vector<Vec2>& own, const Vec4& range,
                 const std::vector<Vec4>& crowns, const std::vector<Vec4>& heroes,
                 const std::vector<std::optional<Vec4>>& bodies, const std::vector<bool>& held) const;
    /// Sets each foe's count back where it stood in the last frame, at the same place from its foe, while no unit has
    /// moved noticeably since it was set down there and that place lies inside `range`; notes which in `held`. With
    /// nobody moving, a count would else hop between places of nearly equal fault as a foe's idle stirs its outline.
    void _Hold(std::vector<Vec2>& places, const std::vector<Vec2>& own, const Vec4& range,
               const std::vector<std::optional<Vec4>>& bodies, std::vector<bool>& held) const;
    /// Where every plate's point over its unit (of `own`), then the middle of what shows of each foe, stand from the
    /// point of the plate at `index`.
    std::vector<Vec2> _Layout(const std::vector<Vec2>& own, size_t index) const;
    /// Notes where each foe's count was set down in this frame, for `_Hold` in the next.
    void _NoteHeld(const std::vector<Vec2>& places, const std::vector<Vec2>& own, const std::vector<bool>& held);
    /// How badly the count of the foe at `index`, of this footprint, would stand at `to` among the other plates, the
    /// heroes' heads and bodies and the foes' bodies: 0 where it is plainly that foe's and hides nothing it should not.
    /// Which foe it reads as is judged by what shows of each foe, `outlines`; whether it pairs with another count, by
    /// its badge short of `slack` at each side.
    float _Fault(size_t index, const Vec4& box, Vec2 to, const std::vector<Vec2>& places,
                 const std::vector<Vec4>& boxes, const std::vector<Vec4>& crowns, const std::vector<Vec4>& heroes,
                 const std::vector<std::optional<Vec4>>& bodies, const std::vector<Vec4>& outlines,
                 float slack = 0.0f) const;
    /// Each plate's footprint; an empty box for a plate that draws nothing.
    std::vector<Vec4> _Footprints() const;
    /// The screen box of the crown of a hero whose head stands at `head` and whose model, as posed now, covers `drawn`:
    /// all of `HeroCrown`, or, for a hero with no turn marker to make room for (`drawn` given), only up to what is
    /// drawn.
    Vec4 _CrownOver(Vec2 head, const std::optional<Vec4>& drawn) const;
    /// Whether the plate of the foe at `index`, of this footprint, at `place`, would cover a hero's crown of `crowns`
    /// or the body of another foe of `bodies` that stands above it in the view.
    bool _CoversOthers(size_t index, const Vec4& box, Vec2 place, const std::vector<Vec4>& crowns,
                       const std::vector<std::optional<Vec4>>& bodies) const;
    /// Marks the players' tags that lie, at these places, over the drawn body of a living foe. A foe with a body of
    /// `bodies` was measured part by part in this frame already; no foe is measured while no tag is shown.
    void _MarkTagsOverFoes(const std::vector<Vec2>& places, const std::vector<std::optional<Vec4>>& bodies,
                           Vec2 panel) const;
    /// Lowers the plates at these places under every shown panel of KeepUnder that they would run into.
    void _KeepUnderPanels(std::vector<Vec2>& places);
    /// The lowest foot of the shown panels of KeepUnder that a plate of this footprint at `place` would run into.
    std::optional<float> _PanelFootOver(const Vec4& box, Vec2 place) const;
    /// Moves the plates of foes at these places beside the crowns (of `crowns`) of the heroes at `heads` that they
    /// would cover, where they still lie over their own foe's body (of `bodies`) there, and else lifts them over the
    /// crown, or beside it where they would rise above `top`.
    void _KeepOffHeroes(std::vector<Vec2>& places, const std::vector<Vec2>& heads, const std::vector<Vec4>& crowns,
                        const std::vector<std::optional<Vec4>>& bodies, float top) const;
    /// The screen box (left, bottom, right, top) of a unit's shape that stands on `foot` and reaches to `head`.
    static Vec4 _BodyBetween(Vec2 foot, Vec2 head);
    /// Moves the plates of foes at these places beside the bodies of the other foes that stand above them in the
    /// view and that they would cover; a foe with no body holds none.
    void _KeepOffFoes(std::vector<Vec2>& places, const std::vector<std::optional<Vec4>>& bodies) const;

    /// Sets the plate of a foe that the panels at the top hold down onto its own body beside that body, level with it,
    /// toward the middle of the panel where that is free, inside [left, right]; once the plates have parted
    /// (`hasParted`), only where it meets no other plate either.
    void _KeepOffOwnBody(std::vector<Vec2>& places, float left, float right, const std::vector<Vec4>& crowns,
                         const std::vector<std::optional<Vec4>>& bodies, bool hasParted) const;
    /// The places across (right, then left) where a plate of footprint `box` held at `place` stands `gap` off the
    /// head of a foe of this body box and, if posed, `drawn` box; none where it is held below the head or the foe is
    /// drawn clear of the ground.
    static std::optional<std::array<float, 2>> _BesideHead(const Vec4& body, const std::optional<Vec4>& drawn,
                                                           const Vec4& box, Vec2 place, float gap);
    /// What shows of a foe that covers `whole` and stands at the height `foot` in the view, with the heroes of `fronts`
    /// (foot height and drawn box) that stand in front of it drawn over it.
    static Vec4 _ShownPart(Vec4 whole, float foot, const std::vector<std::pair<float, Vec4>>& fronts);
    /// A foe's body box widened to what it may hold out at its sides.
    static Vec4 _Around(const Vec4& body);
    /// All that the foe at `index` covers on the screen: what its posed model is drawn over, or, with none, `_Around`
    /// its body box of `bodies`.
    Vec4 _Whole(size_t index, const std::vector<std::optional<Vec4>>& bodies) const;

    std::vector<Entry> _Entries;
    /// Of each plate in this frame, whether the panels at the top hold it below the point it belongs at, onto its own
    /// foe's body.
    std::vector<bool> _Pressed;
    /// Of each foe's plate in this frame, the box its posed model covers on the screen; none for a foe without one.
    std::vector<std::optional<Vec4>> _Drawn;
    /// The parts of that box one by one, for a foe with a body in this frame.
    std::vector<std::vector<Vec4>> _DrawnParts;
    /// Of each foe's plate in this frame, what of the foe shows past the heroes drawn over it.
    std::vector<Vec4> _Shown;
};
