#include "ui/battle/hud/widgets/BattleHudHoverPlate.h"

#include "engine/ui/Widgets.h"
#include "ui/battle/hud/HudSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <ranges>

REFLECT(BattleHudCharacterHoverPlate, engine::Component,
        FIELDS(HpRoot, HpRect, HpDamageRect, HpBgRect, MyCanvasGroup, PlayerNumberSpriteList, ElementSpriteList, Manas,
               RaceSpriteList),
        OPTIONAL_FIELDS(Icon, TurnCountFrame, TurnCount, TurnCountBacking, PlayerNumberAtMulti, SupportPlayerTag,
                        Element, ManaRoot, Race));
REFLECT(BattleHudHoverPlate, engine::Component,
        FIELDS(HoverRect, PlatePrefab, PlatePrefabNpc, HoverPlateRectX, HoverPlateRectY, HoverPlatePanelRect,
               BossHpGauge),
        OPTIONAL_FIELDS(KeepUnder, HeroCrown));

namespace battle_hud_hover_plate
{
constexpr float FadeTime = 0.266f;
constexpr float CloseTime = 0.4f;

/// What a count's place is charged for, from worst to least, when the counts of a crowded board are set round their
/// foes. Each weight is set against the others: a place pays the sum of its faults, and the cheapest place wins.
namespace weight
{
/// On another count, or so close to it that the two read as one number: the worst single fault.
constexpr float Crowding = 10000.0f;
/// Over a hero's crown (the mark of whose turn it is), which the player looks for first: worse than covering two
/// heroes' bodies, though not as bad as a crowded count.
constexpr float OnCrown = 5000.0f;
/// Over a hero's body, which the player flicks: worse than a count that strays a hundred units from its foe.
constexpr float OnHero = 2000.0f;
/// Standing as near another foe as its own, or nearer another foe than that foe's own count (each up to twice this as
/// the gap grows): more than straying, since it is then read as the wrong foe's.
constexpr float NearAnother = 1500.0f;
/// Gone further from its foe than a touch, so that it reads as nobody's; and each unit further on.
constexpr float Strays = 1000.0f;
constexpr float StraysPerUnit = 10.0f;
/// In one column with another foe's count, or corner to corner, so that the pair may be read the wrong way round:
/// less than straying, so that it does not send a count away from its foe to be clear.
constexpr float InOneColumn = 800.0f;
/// Over another's count in a loose column and not over its own foe: less than a tight pair.
constexpr float OverAnother = 400.0f;
/// Covering its own foe beyond the part that a count over its head always takes: the least fault.
constexpr float OnOwnFoe = 300.0f;
/// How much better a held count's new place must be for it to move, and how much hero it may cover before its place
/// is plainly bad: a fortieth of a hero covered whole, below anything that a player would read amiss.
constexpr float HeldMargin = 50.0f;
} // namespace weight

void ShowEntry(const Ref<engine::Image>& image, const std::vector<Shared<engine::Sprite>>& sprites, int index)
{
    if (image)
        image->Sprite = index >= 0 && index < std::ssize(sprites) ? sprites[index] : nullptr;
}

/// Whether a plate of this footprint standing at `place` lies over the screen box `area` (left, bottom, right, top).
bool Meets(const Vec4& box, Vec2 place, const Vec4& area)
{
    return place.x + box.x < area.z && area.x < place.x + box.z && place.y + box.y < area.w && area.y < place.y + box.w;
}

/// The screen box (left, bottom, right, top) that a plate of this footprint covers standing at `place`.
Vec4 Standing(Vec2 place, const Vec4& box)
{
    return {place.x + box.x, place.y + box.y, place.x + box.z, place.y + box.w};
}

/// Whether the plate at `index`, of this footprint, standing at `to`, comes within `gap` sideways of another shown
/// plate of `boxes` at `places`.
bool Crowds(size_t index, const Vec4& box, Vec2 to, const std::vector<Vec2>& places, const std::vector<Vec4>& boxes,
            float gap)
{
    return std::ranges::any_of(std::views::iota(size_t{0}, places.size()), [&](size_t other) {
        const Vec4& them = boxes[other];
        return other != index && them.z > them.x &&
               Meets(box, to,
                     {places[other].x + them.x - gap, places[other].y + them.y, places[other].x + them.z + gap,
                      places[other].y + them.w});
    });
}

/// How far apart two screen boxes (left, bottom, right, top) stand; 0 when they meet.
float Apart(const Vec4& a, const Vec4& b)
{
    const float x = std::max({0.0f, b.x - a.z, a.x - b.z});
    const float y = std::max({0.0f, b.y - a.w, a.y - b.w});
    return std::sqrt(x * x + y * y);
}

/// Whether two counts' screen boxes (left, bottom, right, top) read as a pair, either one taken for the other's: one
/// just over the other sharing a good part of their width, or, at any side, with no air between them.
bool Paired(const Vec4& a, const Vec4& b)
{
    constexpr float Air = 12.0f;
    const float shared = std::min(a.z, b.z) - std::max(a.x, b.x);
    const float between = std::max(b.y - a.w, a.y - b.w);
    const float narrower = std::min(a.z - a.x, b.z - b.x);
    const float lower = std::min(a.w - a.y, b.w - b.y);
    return (shared > narrower * 0.25f && between < lower * 0.5f) || Apart(a, b) < Air;
}

/// Whether the first of two counts' screen boxes stands over the second in a loose column: sharing a good part of
/// their width with up to a badge's height and a half between. Read from the top down, a player pairs such a count
/// with the foe under the other one.
bool Over(const Vec4& a, const Vec4& b)
{
    const float shared = std::min(a.z, b.z) - std::max(a.x, b.x);
    const float narrower = std::min(a.z - a.x, b.z - b.x);
    const float lower = std::min(a.w - a.y, b.w - b.y);
    return shared > narrower * 0.25f && a.y >= b.w && a.y - b.w < lower * 1.5f;
}

/// How far a point stands from the rounded shape that fills a screen box (left, bottom, right, top), along the line to
/// the box's middle; 0 inside. Bodies are drawn round, so a point off a box's corner stands well clear of what is
/// drawn.
float FromShape(Vec2 point, const Vec4& box)
{
    const Vec2 middle{(box.x + box.z) * 0.5f, (box.y + box.w) * 0.5f};
    const Vec2 half{std::max(1.0f, (box.z - box.x) * 0.5f), std::max(1.0f, (box.w - box.y) * 0.5f)};
    const Vec2 off = point - middle;
    const float reach = std::sqrt((off.x / half.x) * (off.x / half.x) + (off.y / half.y) * (off.y / half.y));
    return reach <= 1.0f ? 0.0f : off.Length() * (1.0f - 1.0f / reach);
}

/// How far a screen box (left, bottom, right, top) stands from the rounded shape that fills another: measured from the
/// box's point nearest that shape's middle. A box that only meets the other's corner stands well clear of what is
/// drawn there.
float FromShapeOf(const Vec4& box, const Vec4& shape)
{
    const Vec2 middle{(shape.x + shape.z) * 0.5f, (shape.y + shape.w) * 0.5f};
    return FromShape({engine::Clamp(middle.x, box.x, box.z), engine::Clamp(middle.y, box.y, box.w)}, shape);
}

/// The area that two screen boxes share.
float Overlap(const Vec4& a, const Vec4& b)
{
    return std::max(0.0f, std::min(a.z, b.z) - std::max(a.x, b.x)) *
           std::max(0.0f, std::min(a.w, b.w) - std::max(a.y, b.y));
}
} // namespace battle_hud_hover_plate

void BattleHudCharacterHoverPlate::SetDrawIcon(bool draw)
{
    hud::Show(Icon, draw);
}

void BattleHudCharacterHoverPlate::SetDrawHpGauge(bool draw)
{
    if (std::exchange(_IsActiveHpGauge, draw) == draw)
        return;
    StopTask("_FadeHpGauge");
    if (!draw && GetNode()->IsActive())
    {
        StartTask(_FadeHpGauge(), "_FadeHpGauge");
        return;
    }
    HpRoot->Alpha = 1.0f;
    hud::Show(HpRoot, draw);
}

void BattleHudCharacterHoverPlate::SetDrawTurn(bool draw)
{
    if (TurnCountFrame)
        TurnCountFrame->SetActive(draw);
}

void BattleHudCharacterHoverPlate::SetDrawPlayerNumberAtMulti(bool draw)
{
    hud::Show(PlayerNumberAtMulti, draw);
}

void BattleHudCharacterHoverPlate::SetDrawSupportPlayerTag(bool draw)
{
    hud::Show(SupportPlayerTag, draw);
}

void BattleHudCharacterHoverPlate::SetDrawManaGauge(bool draw)
{
    hud::Show(ManaRoot, draw);
}

void BattleHudCharacterHoverPlate::SetIcon(Shared<engine::Sprite> sprite)
{
    if (Icon)
        Icon->Sprite = std::move(sprite);
}

void BattleHudCharacterHoverPlate::SetTurnCount(int count)
{
    if (TurnCount)
        TurnCount->SetText(count == 0 ? "" : std::to_string(count));
}

void BattleHudCharacterHoverPlate::SetPlayerNumberAtMulti(int partyIndex)
{
    battle_hud_hover_plate::ShowEntry(PlayerNumberAtMulti, PlayerNumberSpriteList, partyIndex - 1);
}

float BattleHudCharacterHoverPlate::Reach() const
{
    const auto top = [](const Ref<engine::UiRect>& rect) { return rect->AnchoredPosition.y + rect->Height() * 0.5f; };
    float reach = 0.0f;
    if (TurnCountFrame && TurnCountFrame->IsActiveSelf())
    {
        const float frame = TurnCountFrame->GetComponent<engine::UiRect>()->AnchoredPosition.y;
        for (const Ref<engine::UiRect>& part :
             {TurnCount ? TurnCount->GetRect() : nullptr, TurnCountBacking ? TurnCountBacking->GetRect() : nullptr})
            if (part)
                reach = std::max(reach, frame + top(part));
    }
    if (PlayerNumberAtMulti && PlayerNumberAtMulti->GetNode()->IsActiveSelf())
        reach = std::max(reach, top(PlayerNumberAtMulti->GetRect()));
    return reach;
}

Vec4 BattleHudCharacterHoverPlate::Footprint() const
{
    std::optional<Vec4> box;
    const auto add = [&box](const Ref<engine::UiRect>& rect, Vec2 offset) {
        const Vec2 center = offset + rect->AnchoredPosition;
        const Vec2 half = rect->Size() * 0.5f;
        const Vec4 part{center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
        box = box ? Vec4{std::min(box->x, part.x), std::min(box->y, part.y), std::max(box->z, part.z),
                         std::max(box->w, part.w)}
                  : part;
    };
    if (TurnCountFrame && TurnCountFrame->IsActiveSelf())
    {
        const Vec2 frame = TurnCountFrame->GetComponent<engine::UiRect>()->AnchoredPosition;
        if (TurnCount && !TurnCount->GetText().empty())
            add(TurnCount->GetRect(), frame);
        if (TurnCountBacking && TurnCountBacking->GetNode()->IsActiveSelf())
            add(TurnCountBacking->GetRect(), frame);
        for (const Ref<engine::Image>& icon : {Element, Race})
            if (icon && icon->GetNode()->IsActiveSelf() && icon->Sprite)
                add(icon->GetRect(), frame);
    }
    if (PlayerNumberAtMulti && PlayerNumberAtMulti->GetNode()->IsActiveSelf() && PlayerNumberAtMulti->Sprite)
        add(PlayerNumberAtMulti->GetRect(), {});
    if (HpRoot->GetNode()->IsActiveSelf())
        add(HpRoot->GetComponent<engine::UiRect>(), {});
    return box.value_or(Vec4{});
}

Vec4 BattleHudCharacterHoverPlate::TagFootprint() const
{
    if (!PlayerNumberAtMulti || !PlayerNumberAtMulti->GetNode()->IsActiveSelf() || !PlayerNumberAtMulti->Sprite)
        return {};
    const Ref<engine::UiRect> rect = PlayerNumberAtMulti->GetRect();
    const Vec2 half = rect->Size() * 0.5f;
    return {rect->AnchoredPosition.x - half.x, rect->AnchoredPosition.y - half.y, rect->AnchoredPosition.x + half.x,
            rect->AnchoredPosition.y + half.y};
}

void BattleHudCharacterHoverPlate::SetHp(int hp, int maxHp)
{
    if (hp > 0)
        _ReopenBars();
    HpRect->SizeDelta.x = HpRectWidth * engine::InverseLerp(0.0f, static_cast<float>(maxHp), static_cast<float>(hp));
    _NowHp = hp;
}

void BattleHudCharacterHoverPlate::SetHpInstant(int hp, int maxHp)
{
    SetHp(hp, maxHp);
    HpDamageRect->SizeDelta = HpRect->SizeDelta;
}

void BattleHudCharacterHoverPlate::SetElement(ElementID::ELEMENT element)
{
    battle_hud_hover_plate::ShowEntry(Element, ElementSpriteList, static_cast<int>(element));
}

void BattleHudCharacterHoverPlate::SetRace(RaceID::PL race)
{
    battle_hud_hover_plate::ShowEntry(Race, RaceSpriteList, static_cast<int>(race));
}

void BattleHudCharacterHoverPlate::SetMana(int mana)
{
    hud::ShowPips(Manas, mana);
}

void BattleHudCharacterHoverPlate::VanishAnimation()
{
    if (GetNode()->IsActive())
        StartTask(_Vanish());
    else
        GetNode()->Destroy();
}

void BattleHudCharacterHoverPlate::OnCreated()
{
    hud::Show(Icon, false);
    HpRectWidth = HpRect->Width();
}

void BattleHudCharacterHoverPlate::OnFrame()
{
    _FadeTag();
    const float hpWidth = HpRect->SizeDelta.x;
    float& trailWidth = HpDamageRect->SizeDelta.x;
    if (trailWidth <= hpWidth)
    {
        trailWidth = hpWidth;
        return;
    }
    trailWidth = std::max(hpWidth, trailWidth - DMAGE_GAUGE_SPEED * engine::Time::Delta());
    if (_NowHp == 0 && trailWidth - hpWidth < 1.0f && !_IsPlayCloseGaugeAnimation)
        StartTask(_CloseGaugeAnimationAsync(), "_CloseGaugeAnimationAsync");
}

void BattleHudCharacterHoverPlate::_FadeTag()
{
    if (!PlayerNumberAtMulti)
        return;
    engine::Color& color = PlayerNumberAtMulti->Color;
    const float goal = _IsTagOverFoe ? FaintTagAlpha : 1.0f;
    const float step = TagFadeSpeed * engine::Time::Delta();
    color.a = color.a < goal ? std::min(goal, color.a + step) : std::max(goal, color.a - step);
}

void BattleHudCharacterHoverPlate::_SetBars(bool isShown, float scale)
{
    for (const Ref<engine::UiRect>& bar : {HpRect, HpDamageRect, HpBgRect})
    {
        hud::Show(bar, isShown);
        bar->GetNode()->SetLocalScale({scale, 1.0f, 1.0f});
    }
}

void BattleHudCharacterHoverPlate::_ReopenBars()
{
    _IsPlayCloseGaugeAnimation = false;
    StopTask("_CloseGaugeAnimationAsync");
    _SetBars(true, 1.0f);
}

engine::Task BattleHudCharacterHoverPlate::_CloseGaugeAnimationAsync()
{
    _IsPlayCloseGaugeAnimation = true;
    co_await hud::Over(battle_hud_hover_plate::CloseTime, [this](float rate) { _SetBars(rate < 1.0f, 1.0f - rate); });
}

engine::Task BattleHudCharacterHoverPlate::_FadeHpGauge()
{
    co_await hud::Over(battle_hud_hover_plate::FadeTime,
                       [this, start = HpRoot->Alpha](float rate) { HpRoot->Alpha = start * (1.0f - rate); });
    hud::Show(HpRoot, false);
}

engine::Task BattleHudCharacterHoverPlate::_Vanish()
{
    co_await hud::Over(battle_hud_hover_plate::FadeTime, [this](float rate) { MyCanvasGroup->Alpha = 1.0f - rate; });
    GetNode()->Destroy();
}

void BattleHudHoverPlate::UpdateIcon(const Character& character)
{
    const auto entry = _Find(character);
    if (entry == _Entries.end())
        return;
    entry->Context = character;
    _ApplyDrawFlags(*entry);
}

void BattleHudHoverPlate::UpdateIconInstant(const Character& character)
{
    UpdateIcon(character);
    const auto entry = _Find(character);
    if (entry == _Entries.end())
        return;
    entry->Plate->SetHpInstant(character->Hp(), character->HpMax());
    entry->Plate->SetMana(character->Mana());
    character->ClearHpChange();
}

void BattleHudHoverPlate::RemoveIcon(const Character& character)
{
    const auto entry = _Find(character);
    if (entry == _Entries.end())
        return;
    if (entry->Plate)
        entry->Plate->VanishAnimation();
    _Entries.erase(entry);
}

void BattleHudHoverPlate::RemoveAllIcon()
{
    for (const Entry& entry : _Entries)
        entry.Plate->GetNode()->Destroy();
    _Entries.clear();
}

float BattleHudHoverPlate::ClearOfBossGauge() const
{
    const float height = HoverPlatePanelRect->Size().y;
    return height > 0 ? hud::KeepBelow(BossHpGauge, height, height) / height : 1.0f;
}

void BattleHudHoverPlate::OnLateFrame()
{
    const Vec2 panel = HoverPlatePanelRect->Size();
    std::vector<Vec2> places(_Entries.size());
    std::vector<Vec2> heads;
    // Each living hero's crown: all of it, which a count set off its own foe keeps clear of, since one right over a
    // hat reads as that hero's; and only up to what is drawn where it wears no turn marker, which a count over its own
    // foe showing above the hat may come down to.
    std::vector<Vec4> crowns;
    std::vector<Vec4> fitted;
    // Each living hero's foot height and drawn box, for what of the foes behind it it hides.
    std::vector<std::pair<float, Vec4>> fronts;
    std::vector<Vec4> heroes;
    std::vector<std::optional<Vec4>> bodies(_Entries.size());
    std::vector<float> free(_Entries.size());
    // What each foe's model covers on the screen in this frame, measured once for every step below.
    _Drawn.assign(_Entries.size(), std::nullopt);
    _DrawnParts.resize(_Entries.size());
    for (size_t index = 0; index < _Entries.size(); ++index)
    {
        const Entry& entry = _Entries[index];
        const bool isLivingHero =
            entry.Context->Type == BattleHudCharacterContext::CharacterType::PLAYER && entry.Context->Hp() > 0;
        if (entry.Context->IsDrawNothing() && !isLivingHero)
            continue;
        const std::optional<Vec2> seen =
            hud::Project(entry.Context->Position + Vec3::Up * entry.Context->Height, panel);
        if (!seen)
        {
            Log::Warning("The main camera is missing, so the units' plates cannot be placed.");
            return;
        }
        if (isLivingHero)
        {
            heads.push_back(*seen);
            const std::optional<Vec4> drawn = hud::DrawnBox(entry.Context->Shapes, panel);
            crowns.push_back(_CrownOver(*seen, std::nullopt));
            fitted.push_back(_CrownOver(*seen, entry.Context->WearsTurnMarker ? std::nullopt : drawn));
            if (const std::optional<Vec2> foot = hud::Project(entry.Context->Position, panel))
            {
                // The box from feet to head guesses at a body with no posed model.
                heroes.push_back(drawn.value_or(_BodyBetween(*foot, *seen)));
                if (drawn)
                    fronts.emplace_back(foot->y, *drawn);
            }
        }
        if (entry.Context->IsDrawNothing())
            continue;
        if (entry.Context->Type != BattleHudCharacterContext::CharacterType::PLAYER)
            if (const std::optional<Vec2> foot = hud::Project(entry.Context->Position, panel))
            {
                bodies[index] = _BodyBetween(*foot, *seen);
                _DrawnParts[index] = hud::DrawnParts(entry.Context->Shapes, panel);
                _Drawn[index] = hud::BoxAround(_DrawnParts[index]);
            }
        // The values first, so that the plate's footprint below is that of what it shows in this frame.
        _ShowValues(entry);
        const float x = engine::Clamp(seen->x, HoverPlateRectX.x * panel.x, HoverPlateRectX.y * panel.x);
        const float y = engine::Clamp(seen->y, HoverPlateRectY.x * panel.y, HoverPlateRectY.y * panel.y);
        // The whole of what the plate shows, its turn count above all, stays under the boss's gauge.
        const float reach = entry.Plate->Reach();
        places[index] = {x, hud::KeepBelow(BossHpGauge, y + reach, panel.y) - reach};
        free[index] = y;
    }
    _Shown.assign(_Entries.size(), Vec4{});
    for (size_t index = 0; index < _Entries.size(); ++index)
        if (bodies[index])
            _Shown[index] = _ShownPart(_Whole(index, bodies), bodies[index]->y, fronts);
    // A count is pressed when held down onto its body by a real part of its own height. One held only a few units
    // into the top of the head still reads as that foe's where it stands, over the head; sent beside the body it would
    // stand off by a wing or a leg for a difference no player sees.
    constexpr float PressedShare = 1.0f / 3.0f;
    const auto notePressed = [&] {
        _Pressed.assign(_Entries.size(), false);
        for (size_t index = 0; index < _Entries.size(); ++index)
        {
            const Ref<engine::Text>& count = _Entries[index].Plate->TurnCount;
            const float tolerance = std::max(1.0f, count ? count->GetRect()->Height() * PressedShare : 0.0f);
            _Pressed[index] = bodies[index] && places[index].y < free[index] - tolerance;
        }
    };
    notePressed();
    _KeepOffOwnBody(places, HoverPlateRectX.x * panel.x, HoverPlateRectX.y * panel.x, crowns, bodies, false);
    // Where each plate would stand over its own unit, before anything moves it aside.
    const std::vector<Vec2> own = places;
    // A foe just behind a hero must not hide the hero's head and turn marker under its count.
    _KeepOffHeroes(places, heads, fitted, bodies, hud::KeepBelow(BossHpGauge, HoverPlateRectY.y * panel.y, panel.y));
    // Nor may a foe's count lie on the body of another foe standing above it in the view, where it reads as that one's.
    _KeepOffFoes(places, bodies);
    // Units that stand close must not have their counts run together ("1" and "2" read as "12") or their tags cover
    // each other: such plates move apart sideways.
    _Spread(places, HoverPlateRectX.x * panel.x, HoverPlateRectX.y * panel.x);
    _KeepUnderPanels(places);
    // A foe high in the arena, a boss above all, has its count held down by the panels at the top onto its own body:
    // that count goes beside the body, at the height it is held to, where it still reads as the foe's and leaves its
    // face to be seen. The boss's gauge held it first, above; the panels may hold it lower still.
    notePressed();
    _KeepOffOwnBody(places, HoverPlateRectX.x * panel.x, HoverPlateRectX.y * panel.x, crowns, bodies, true);
    // Each step above keeps to its own rule and may break another's: a count carried onto a hero, away from its foe,
    // nearer another foe or against another count is set round its own foe where it is plainly that foe's.
    const Vec4 range{HoverPlateRectX.x * panel.x, HoverPlateRectY.x * panel.y, HoverPlateRectX.y * panel.x,
                     hud::KeepBelow(BossHpGauge, HoverPlateRectY.y * panel.y, panel.y)};
    std::vector<bool> held;
    _Hold(places, own, range, bodies, held);
    _Settle(places, own, range, fitted, heroes, bodies, held);
    _NoteHeld(places, own, held);
    for (size_t index = 0; index < _Entries.size(); ++index)
        if (!_Entries[index].Context->IsDrawNothing())
            _Entries[index].Plate->SetPosition(places[index]);
    _MarkTagsOverFoes(places, bodies, panel);
}

void BattleHudHoverPlate::_MarkTagsOverFoes(const std::vector<Vec2>& places,
                                            const std::vector<std::optional<Vec4>>& bodies, Vec2 panel) const
{
    // A tag that only grazes a wing's tip hides nothing a player looks for.
    constexpr float CoveredShare = 0.1f;
    using Type = BattleHudCharacterContext::CharacterType;
    // Each shown tag where it stands, with its area; outside shared battles there are none.
    std::vector<std::pair<size_t, Vec4>> tags;
    for (size_t index = 0; index < _Entries.size(); ++index)
    {
        const Entry& entry = _Entries[index];
        if (entry.Context->Type != Type::PLAYER)
            continue;
        const Vec4 tag = entry.Plate->TagFootprint();
        if ((tag.z - tag.x) * (tag.w - tag.y) > 0.0f)
            tags.emplace_back(index, tag);
        else
            entry.Plate->SetTagOverFoe(false);
    }
    if (tags.empty())
        return;
    std::vector<Vec4> foes;
    for (size_t index = 0; index < _Entries.size(); ++index)
    {
        const Entry& entry = _Entries[index];
        if (entry.Context->Type != Type::ENEMY || entry.Context->Hp() <= 0)
            continue;
        if (bodies[index])
            std::ranges::copy(_DrawnParts[index], std::back_inserter(foes));
        else
            std::ranges::copy(hud::DrawnParts(entry.Context->Shapes, panel), std::back_inserter(foes));
    }
    for (const auto& [index, tag] : tags)
    {
        const Vec4 shown = battle_hud_hover_plate::Standing(places[index], tag);
        const float area = (tag.z - tag.x) * (tag.w - tag.y);
        _Entries[index].Plate->SetTagOverFoe(std::ranges::any_of(
            foes, [&](const Vec4& foe) { return battle_hud_hover_plate::Overlap(shown, foe) > area * CoveredShare; }));
    }
}

std::optional<float> BattleHudHoverPlate::_PanelFootOver(const Vec4& box, Vec2 place) const
{
    std::optional<float> foot;
    if (box.z <= box.x)
        return foot;
    const Vec2 origin = HoverPlatePanelRect->ScreenCenter() - HoverPlatePanelRect->Size() * 0.5f;
    for (const Ref<engine::UiRect>& panel : KeepUnder)
    {
        if (!panel || !panel->GetNode()->IsActive())
            continue;
        const Vec2 center = panel->ScreenCenter() - origin;
        const Vec2 half = panel->Size() * 0.5f;
        if (battle_hud_hover_plate::Meets(box, place,
                                          {center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y}))
            foot = std::min(foot.value_or(center.y - half.y), center.y - half.y);
    }
    return foot;
}

void BattleHudHoverPlate::_KeepUnderPanels(std::vector<Vec2>& places)
{
    constexpr float Gap = 8.0f;
    for (size_t index = 0; index < _Entries.size(); ++index)
    {
        if (_Entries[index].Context->IsDrawNothing())
            continue;
        const Vec4 box = _Entries[index].Plate->Footprint();
        Vec2& place = places[index];
        // A plate sent under one panel may meet another, lower one.
        for (std::optional<float> foot = _PanelFootOver(box, place); foot; foot = _PanelFootOver(box, place))
            place.y = *foot - Gap - box.w;
    }
}

void BattleHudHoverPlate::_KeepOffHeroes(std::vector<Vec2>& places, const std::vector<Vec2>& heads,
                                         const std::vector<Vec4>& crowns,
                                         const std::vector<std::optional<Vec4>>& bodies, float top) const
{
    constexpr float Gap = 6.0f;
    if (HeroCrown.z <= HeroCrown.x)
        return;
    for (size_t index = 0; index < _Entries.size(); ++index)
    {
        const BattleHudCharacterContext& context = *_Entries[index].Context;
        if (context.IsDrawNothing() || context.Type == BattleHudCharacterContext::CharacterType::PLAYER)
            continue;
        const Vec4 box = _Entries[index].Plate->Footprint();
        if (box.z <= box.x)
            continue;
        Vec2& place = places[index];
        // Among several heroes, lift after lift would carry a count far above the foe that it belongs to: it rises
        // over one crown at most, and goes beside the others.
        const float highest = place.y + (HeroCrown.w - HeroCrown.y) + Gap;
        for (size_t hero = 0; hero < heads.size(); ++hero)
        {
            const Vec2& head = heads[hero];
            const Vec4& crown = crowns[hero];
            if (!battle_hud_hover_plate::Meets(box, place, crown))
                continue;
            // Beside the crown, on the foe's side, while the plate there still lies over a good part of its own
            // foe: a boss is wide enough for that, and a count lifted over the crown would stand far above it, on
            // the hat of the hero behind. A smaller foe's count goes over the crown, still over its own unit, unless
            // there is no room above; a panel at the top would send a lifted plate back down onto the crown, which
            // is no room either.
            const float beside = place.x >= head.x ? crown.z + Gap - box.x : crown.x - Gap - box.z;
            const float lifted = crown.w + Gap - box.y;
            if (bodies[index])
            {
                const Vec4& body = *bodies[index];
                const float overBody = std::min(beside + box.z, body.z) - std::max(beside + box.x, body.x);
                if (overBody * 3.0f >= box.z - box.x)
                {
                    place.x = beside;
                    continue;
                }
            }
            if (lifted + box.w <= top && lifted <= highest && !_PanelFootOver(box, {place.x, lifted}))
                place.y = lifted;
            else
                place.x = beside;
        }
    }
}

Vec4 BattleHudHoverPlate::_BodyBetween(Vec2 foot, Vec2 head)
{
    // About as wide as a figure is tall, narrower than the shapes of the largest foes, which is the safe side.
    constexpr float HalfWidthShare = 0.4f;
    const float halfWidth = std::abs(head.y - foot.y) * HalfWidthShare;
    return {foot.x - halfWidth, std::min(foot.y, head.y), foot.x + halfWidth, std::max(foot.y, head.y)};
}

void BattleHudHoverPlate::_KeepOffFoes(std::vector<Vec2>& places, const std::vector<std::optional<Vec4>>& bodies) const
{
    constexpr float Gap = 6.0f;
    for (size_t index = 0; index < _Entries.size(); ++index)
    {
        if (_Entries[index].Context->IsDrawNothing() || !bodies[index])
            continue;
        const Vec4 box = _Entries[index].Plate->Footprint();
        if (box.z <= box.x)
            continue;
        Vec2& place = places[index];
        for (size_t other = 0; other < _Entries.size(); ++other)
        {
            if (other == index || !bodies[other])
                continue;
            const Vec4& body = *bodies[other];
            const Vec4& own = *bodies[index];
            // Only the foe in front gives way: one further back, maybe wholly hidden behind the other, has its count
            // over itself and nowhere else.
            if (own.y >= body.y)
                continue;
            if (!battle_hud_hover_plate::Meets(box, place, body))
                continue;
            // Beside the other's shape, on this foe's side of it; further than a plate's width off, it would leave its
            // own foe too, and it stays.
            const bool isRight = own.x + own.z >= body.x + body.z;
            const float moved = isRight ? body.z + Gap - box.x : body.x - Gap - box.z;
            if (std::abs(moved - place.x) <= box.z - box.x)
                place.x = moved;
        }
    }
}

std::vector<Vec4> BattleHudHoverPlate::_Footprints() const
{
    std::vector<Vec4> boxes(_Entries.size());
    for (size_t index = 0; index < _Entries.size(); ++index)
        if (!_Entries[index].Context->IsDrawNothing())
            boxes[index] = _Entries[index].Plate->Footprint();
    return boxes;
}

Vec4 BattleHudHoverPlate::_CrownOver(Vec2 head, const std::optional<Vec4>& drawn) const
{
    Vec4 crown{head.x + HeroCrown.x, head.y + HeroCrown.y, head.x + HeroCrown.z, head.y + HeroCrown.w};
    // Above the head the crown keeps room for the turn marker; a hero without it wears nothing over what is drawn of it
    // (its tags are on its own plate, which the counts keep off as they keep off any other).
    if (drawn)
        crown.w = std::min(crown.w, std::max(head.y, drawn->w));
    return crown;
}

bool BattleHudHoverPlate::_CoversOthers(size_t index, const Vec4& box, Vec2 place, const std::vector<Vec4>& crowns,
                                        const std::vector<std::optional<Vec4>>& bodies) const
{
    // Only a foe's readouts keep off heads and bodies; a hero's plate has nothing to keep off.
    if (!bodies[index])
        return false;
    const auto meets = [&](const Vec4& area) { return battle_hud_hover_plate::Meets(box, place, area); };
    if (HeroCrown.z > HeroCrown.x)
        for (const Vec4& crown : crowns)
            if (meets(crown))
                return true;
    const Vec4& own = *bodies[index];
    for (size_t other = 0; other < bodies.size(); ++other)
        if (other != index && bodies[other] && own.y < bodies[other]->y && meets(*bodies[other]))
            return true;
    return false;
}

Vec4 BattleHudHoverPlate::_ShownPart(Vec4 whole, float foot, const std::vector<std::pair<float, Vec4>>& fronts)
{
    // A hero standing lower in the view is nearer and drawn over the foe: spanning the foe's whole width from below, it
    // leaves only what rises above it. One that hides all of it leaves the whole, which is still where the foe is. (A
    // hero's box is loose at its sides, round arms and weapons held out, so a hero beside the foe is not taken to hide
    // that side.)
    for (const auto& [theirFoot, hero] : fronts)
    {
        // A tenth of the foe's width spared at each edge: what peeps out that little past a hero does not read as the
        // foe.
        const float spare = (whole.z - whole.x) * 0.1f;
        if (theirFoot < foot && hero.x <= whole.x + spare && hero.z >= whole.z - spare && hero.y <= whole.y &&
            hero.w < whole.w)
            whole.y = std::max(whole.y, hero.w);
    }
    return whole;
}

Vec4 BattleHudHoverPlate::_Around(const Vec4& body)
{
    // A foe's legs, arms, wings and shield reach out beyond the box that other counts keep off; its own count, set
    // beside it, stands clear of them too.
    const float reach = (body.w - body.y) * 0.2f;
    return {body.x - reach, body.y, body.z + reach, body.w};
}

Vec4 BattleHudHoverPlate::_Whole(size_t index, const std::vector<std::optional<Vec4>>& bodies) const
{
    // What the posed model covers; with no model posed, a guess round the body.
    return _Drawn[index] ? *_Drawn[index] : _Around(*bodies[index]);
}

void BattleHudHoverPlate::_KeepOffOwnBody(std::vector<Vec2>& places, float left, float right,
                                          const std::vector<Vec4>& crowns,
                                          const std::vector<std::optional<Vec4>>& bodies, bool hasParted) const
{
    constexpr float Gap = 6.0f;
    const Vec2 panel = HoverPlatePanelRect->Size();
    const std::vector<Vec4> boxes = _Footprints();
    for (size_t index = 0; index < _Entries.size(); ++index)
    {
        if (!_Pressed[index])
            continue;
        const Vec4 box = _Entries[index].Plate->Footprint();
        // Beside the body itself, which is what the count must leave to be seen: a boss's legs, arms or wings, which
        // its drawn box takes in, may lie under a count that still reads as its own.
        const Vec4 body = _Around(*bodies[index]);
        Vec2& place = places[index];
        if (box.z <= box.x || !battle_hud_hover_plate::Meets(box, place, body))
            continue;
        // Toward the middle of the arena first, where there is room; then the other side; with neither free it stays,
        // still readable on its badge. Right beside the head first, then out past the wings or arms.
        const bool rightFirst = (body.x + body.z) * 0.5f < panel.x * 0.5f;
        const std::array<float, 2> wide = {body.z + Gap - box.x, body.x - Gap - box.z};
        const std::optional<std::array<float, 2>> head = _BesideHead(*bodies[index], _Drawn[index], box, place, Gap);
        std::vector<float> sides;
        if (head)
            sides = rightFirst ? std::vector{(*head)[0], (*head)[1]} : std::vector{(*head)[1], (*head)[0]};
        sides.push_back(rightFirst ? wide[0] : wide[1]);
        sides.push_back(rightFirst ? wide[1] : wide[0]);
        for (const float x : sides)
        {
            const Vec2 to{x, place.y};
            if (x < left || x > right || _CoversOthers(index, box, to, crowns, bodies) || _PanelFootOver(box, to))
                continue;
            // Once the counts have parted, nor onto another count, which the parting has set clear of this one.
            if (hasParted && battle_hud_hover_plate::Crowds(index, box, to, places, boxes, Gap))
                continue;
            place = to;
            break;
        }
    }
}

std::optional<std::array<float, 2>> BattleHudHoverPlate::_BesideHead(const Vec4& body, const std::optional<Vec4>& drawn,
                                                                     const Vec4& box, Vec2 place, float gap)
{
    // A head is narrow beside the shoulders, wings or arms of a big foe: a count just off it, level with it, lies over
    // no more than a horn or a wing's root and reads at once as that foe's. Out past the wing tips it reads as
    // nobody's where other foes stand near. A count held down further, to the chest or the feet, has the body itself
    // at its side, and goes past it.
    constexpr float HeadHalfShare = 0.15f;
    constexpr float HeadTallShare = 0.25f;
    const float tall = body.w - body.y;
    if (place.y + (box.y + box.w) * 0.5f < body.w - tall * HeadTallShare)
        return std::nullopt;
    // Nor does a foe risen into the air, drawn clear of the ground it stands over, have a narrow head: it flies with
    // its wings spread level with it.
    constexpr float RisenShare = 0.1f;
    if (drawn && drawn->y > body.y + tall * RisenShare)
        return std::nullopt;
    const float middle = (body.x + body.z) * 0.5f;
    const float half = tall * HeadHalfShare;
    return std::array{middle + half + gap - box.x, middle - half - gap - box.z};
}

void BattleHudHoverPlate::_Spread(std::vector<Vec2>& places, float left, float right) const
{
    // A little air between two readouts, so that two digits side by side still read as two numbers.
    constexpr float Gap = 12.0f;
    constexpr int Passes = 8;
    const std::vector<Vec4> boxes = _Footprints();
    const auto shows = [](const Vec4& box) { return box.z > box.x; };
    for (int pass = 0; pass < Passes; ++pass)
    {
        bool moved = false;
        for (size_t a = 0; a < places.size(); ++a)
            for (size_t b = a + 1; b < places.size(); ++b)
            {
                if (!shows(boxes[a]) || !shows(boxes[b]))
                    continue;
                const Vec4 boxA = boxes[a], boxB = boxes[b];
                const bool rowsMeet =
                    places[a].y + boxA.y < places[b].y + boxB.w && places[b].y + boxB.y < places[a].y + boxA.w;
                // The plate further left keeps to the left; equal places part in the order of registration.
                const bool aLeft = places[a].x <= places[b].x;
                const size_t l = aLeft ? a : b, r = aLeft ? b : a;
                const float overlap = places[l].x + boxes[l].z + Gap - (places[r].x + boxes[r].x);
                if (!rowsMeet || overlap <= 0.0f)
                    continue;
                // Each gives half the way; what either comes onto is put right once all have parted.
                places[l].x -= overlap * 0.5f;
                places[r].x += overlap * 0.5f;
                moved = true;
            }
        for (size_t index = 0; index < places.size(); ++index)
            if (shows(boxes[index]))
                places[index].x = engine::Clamp(places[index].x, left, right);
        if (!moved)
            return;
    }
}

void BattleHudHoverPlate::_Settle(std::vector<Vec2>& places, const std::vector<Vec2>& own, const Vec4& range,
                                  const std::vector<Vec4>& crowns, const std::vector<Vec4>& heroes,
                                  const std::vector<std::optional<Vec4>>& bodies, const std::vector<bool>& held) const
{
    namespace plate = battle_hud_hover_plate;
    constexpr float Gap = 6.0f;
    constexpr int Passes = 3;
    // How much better than where it stood in the last frame a place must be for a held count to move there.
    constexpr float Margin = plate::weight::HeldMargin;
    const std::vector<Vec4> boxes = _Footprints();
    // The counts that stand amiss are taken up together and set down one by one: two of them may each hold the place
    // the other belongs at (two foes one above the other, each count beside the other foe), and neither could move
    // while the other stayed.
    std::vector<Vec4> standing = boxes;
    // A held count is judged against the foes as they showed when it was set down there: a foe's idle stirs its
    // outline, a big one's wings beating by a good part of its size, and a count beside them whose faults rose and
    // fell with the beat would be seen to hop with nobody moving. The foes' outlines cannot have gone far, or the
    // count would not be held.
    const auto outlinesFor = [&](size_t index) {
        const Entry& entry = _Entries[index];
        if (!held[index] || entry.HeldShown.size() != _Shown.size())
            return _Shown;
        std::vector<Vec4> outlines(_Shown.size());
        for (size_t other = 0; other < outlines.size(); ++other)
        {
            const Vec4& was = entry.HeldShown[other];
            outlines[other] = {own[index].x + was.x, own[index].y + was.y, own[index].x + was.z, own[index].y + was.w};
        }
        return outlines;
    };
    std::vector<size_t> amiss;
    for (size_t index = 0; index < _Entries.size(); ++index)
        if (boxes[index].z > boxes[index].x && bodies[index] &&
            _Fault(index, boxes[index], places[index], places, boxes, crowns, heroes, bodies, outlinesFor(index)) >
                0.0f)
            amiss.push_back(index);
    // A held count stood there in the last frame: the others keep off it while it is set down.
    for (const size_t index : amiss)
        if (!held[index])
            standing[index] = {};
    // One set down may free a better place for one set down before it: a few passes.
    for (int pass = 0; pass < Passes; ++pass)
        for (const size_t index : amiss)
        {
            const Vec4& box = boxes[index];
            // A held count looks round its foe as it showed when the count was set down there: the foe's idle stirs
            // its outline, and places that crept with it could cross the line between two counts read as a pair and
            // not, and send the count off with nobody moving.
            const std::vector<Vec4> outlines = outlinesFor(index);
            const Vec4& body = outlines[index];
            const auto fault = [&](Vec2 to, float slack = 0.0f) {
                return _Fault(index, box, to, places, standing, crowns, heroes, bodies, outlines, slack);
            };
            // A held count is taken to pair with another only once it plainly does: the units creep by a hair as they
            // stand, and one set down just clear of another's count would cross that line back and forth.
            constexpr float Slack = 2.0f;
            const float now = fault(places[index], held[index] ? Slack : 0.0f);
            standing[index] = box;
            if (now <= 0.0f)
                continue;
            // Places round the foe's outline: along its top and its foot, and down each of its sides; then over the foe
            // itself, the last resort of a crowded board, which still reads as its own.
            std::vector<Vec2> tries{own[index]};
            constexpr int Steps = 6;
            for (int step = 0; step <= Steps; ++step)
            {
                const float share = static_cast<float>(step) / Steps;
                const float x = engine::Lerp(body.x - box.z, body.z - box.x, share);
                const float y = engine::Lerp(body.y - box.w, body.w - box.y, share);
                tries.push_back({x, body.w + Gap - box.y});
                tries.push_back({x, body.y - Gap - box.w});
                tries.push_back({body.x - Gap - box.z, y});
                tries.push_back({body.z + Gap - box.x, y});
                // Over the foe, with the count's middle anywhere across it: a count about as wide as its foe still
                // has room to stand to one side of it, clear of a hero beside it.
                for (int across = 0; across <= Steps; ++across)
                    tries.push_back(
                        {engine::Lerp(body.x, body.z, static_cast<float>(across) / Steps) - (box.x + box.z) * 0.5f, y});
            }
            // A held count stays unless its place is now plainly bad: on another count, in one column with one or on
            // a hero by more than the margin weighs, which no margin excuses. A hair of a hero that creeps under it as
            // the two stir does not send it off.
            const float area = std::max(1.0f, (box.z - box.x) * (box.w - box.y));
            const auto isBad = [&](Vec2 at, float slack = 0.0f) {
                const Vec4 shown{at.x + box.x, at.y + box.y, at.x + box.z, at.y + box.w};
                const Vec4 paired{shown.x + slack, shown.y + slack, shown.z - slack, shown.w - slack};
                const auto covering = [&](const Vec4& what) {
                    return std::min(1.0f, 3.0f * plate::Overlap(shown, what) / area);
                };
                float onHeroes = 0.0f;
                for (const Vec4& hero : heroes)
                    onHeroes += plate::weight::OnHero * covering(hero);
                if (HeroCrown.z > HeroCrown.x)
                    for (const Vec4& crown : crowns)
                        onHeroes += plate::weight::OnCrown * covering(crown);
                return plate::Crowds(index, box, at, places, standing, Gap) ||
                       std::ranges::any_of(std::views::iota(size_t{0}, standing.size()),
                                           [&](size_t other) {
                                               const Vec4& theirs = standing[other];
                                               return other != index && bodies[other] && theirs.z > theirs.x &&
                                                      plate::Paired(paired, plate::Standing(places[other], theirs));
                                           }) ||
                       onHeroes > Margin;
            };
            const bool isHeldBad = held[index] && isBad(places[index], Slack);
            const float keep = held[index] && !isHeldBad ? Margin : 0.5f;
            Vec2 best = places[index];
            float bestFault = now, bestOff = (places[index] - own[index]).Length();
            for (const Vec2& to : tries)
            {
                if (to.x < range.x || to.x > range.z || to.y < range.y || to.y + box.w > range.w ||
                    _PanelFootOver(box, to))
                    continue;
                const float worse = fault(to);
                const float off = (to - own[index]).Length();
                // Only a place that is plainly better moves the count: among equals it keeps where it stands.
                if (worse >= now - keep)
                    continue;
                // From a bad place it leaves at once for one that is not; between two bad ones, whose faults cross
                // back and forth as the board stirs, it needs the margin too.
                if (isHeldBad && worse >= now - Margin && isBad(to))
                    continue;
                if (worse < bestFault - 0.5f || (worse <= bestFault + 0.5f && worse < now - 0.5f && off < bestOff))
                    best = to, bestFault = worse, bestOff = off;
            }
            places[index] = best;
        }
}

void BattleHudHoverPlate::_Hold(std::vector<Vec2>& places, const std::vector<Vec2>& own, const Vec4& range,
                                const std::vector<std::optional<Vec4>>& bodies, std::vector<bool>& held) const
{
    // How far a unit's point may have gone, from the held count's own foe, before the count looks afresh; and how far
    // the middle of what shows of a foe, which its idle stirs by a few units (a big one's wings by more, for a part of
    // its height) but its rising into the air carries far.
    constexpr float Noticeable = 8.0f;
    constexpr float Stirs = 16.0f;
    const std::vector<Vec4> boxes = _Footprints();
    held.assign(_Entries.size(), false);
    for (size_t index = 0; index < _Entries.size(); ++index)
    {
        const Entry& entry = _Entries[index];
        const Vec4& box = boxes[index];
        if (!entry.Held || box.z <= box.x || !bodies[index] || entry.HeldAround.size() != own.size() * 2)
            continue;
        const std::vector<Vec2> now = _Layout(own, index);
        const bool isStill = std::ranges::all_of(std::views::iota(size_t{0}, now.size()), [&](size_t at) {
            const float shift = (now[at] - entry.HeldAround[at]).Length();
            if (at < own.size())
                return shift <= Noticeable;
            const Vec4& shown = _Shown[at - own.size()];
            return shift <= std::max(Stirs, (shown.w - shown.y) * 0.25f);
        });
        const Vec2 to = own[index] + *entry.Held;
        if (isStill && to.x >= range.x && to.x <= range.z && to.y >= range.y && to.y + box.w <= range.w &&
            !_PanelFootOver(box, to))
            places[index] = to, held[index] = true;
    }
}

std::vector<Vec2> BattleHudHoverPlate::_Layout(const std::vector<Vec2>& own, size_t index) const
{
    std::vector<Vec2> layout(own.size() * 2);
    for (size_t other = 0; other < own.size(); ++other)
    {
        layout[other] = own[other] - own[index];
        if (const Vec4& shown = _Shown[other]; shown.z > shown.x)
            layout[own.size() + other] = Vec2{(shown.x + shown.z) * 0.5f, (shown.y + shown.w) * 0.5f} - own[index];
    }
    return layout;
}

void BattleHudHoverPlate::_NoteHeld(const std::vector<Vec2>& places, const std::vector<Vec2>& own,
                                    const std::vector<bool>& held)
{
    const std::vector<Vec4> boxes = _Footprints();
    for (size_t index = 0; index < _Entries.size(); ++index)
    {
        Entry& entry = _Entries[index];
        if (boxes[index].z <= boxes[index].x ||
            _Entries[index].Context->Type == BattleHudCharacterContext::CharacterType::PLAYER)
        {
            entry.Held.reset();
            continue;
        }
        const Vec2 off = places[index] - own[index];
        // One that stayed keeps the layout it was first set down in, so that units creeping a little each frame
        // still add up to a move.
        if (held[index] && (off - *entry.Held).Length() < 0.01f)
            continue;
        entry.Held = off;
        entry.HeldAround = _Layout(own, index);
        entry.HeldShown.clear();
        for (const Vec4& shown : _Shown)
            entry.HeldShown.push_back(
                {shown.x - own[index].x, shown.y - own[index].y, shown.z - own[index].x, shown.w - own[index].y});
    }
}

float BattleHudHoverPlate::_Fault(size_t index, const Vec4& box, Vec2 to, const std::vector<Vec2>& places,
                                  const std::vector<Vec4>& boxes, const std::vector<Vec4>& crowns,
                                  const std::vector<Vec4>& heroes, const std::vector<std::optional<Vec4>>& bodies,
                                  const std::vector<Vec4>& outlines, float slack) const
{
    namespace plate = battle_hud_hover_plate;
    constexpr float Gap = 6.0f;
    // How near a count stands to its foe for a player to see it belongs there.
    constexpr float Touch = 24.0f;
    // How much nearer to its own foe than to any other a count stands, so that which is whose is no guess.
    constexpr float Clearly = 32.0f;
    const Vec4 shown = plate::Standing(to, box);
    // What is weighed against the other counts, a little short of the badge by `slack`.
    const Vec4 paired{shown.x + slack, shown.y + slack, shown.z - slack, shown.w - slack};
    const float area = std::max(1.0f, (box.z - box.x) * (box.w - box.y));
    // Each fault grows with how much of it there is, up to its full weight, so that of two poor places the better one
    // is taken.
    const auto covering = [&](const Vec4& what) { return std::min(1.0f, 3.0f * plate::Overlap(shown, what) / area); };
    const auto within = [](float by) { return engine::Clamp(by / Clearly, 0.0f, 2.0f); };
    float fault = 0.0f;
    // Worst of all, two counts on one another, or so close that they read as one number.
    if (plate::Crowds(index, box, to, places, boxes, Gap))
        fault += plate::weight::Crowding;
    // Two foes' counts in one column, or corner to corner, are read as a pair and may be paired the wrong way round.
    // That is less than a count gone from its foe, which reads as nobody's: it does not send a count off to be clear.
    for (size_t other = 0; other < boxes.size(); ++other)
        if (const Vec4& theirs = boxes[other]; other != index && bodies[other] && theirs.z > theirs.x &&
                                               plate::Paired(paired, plate::Standing(places[other], theirs)))
            fault += plate::weight::InOneColumn;
    // A count standing over another foe's count, in one loose column, and not over its own foe is read down the
    // column to the other's foe. It is better over its own foe with another's wing beside it; still, that is less
    // than a pair standing tight, which weighs more.
    const Vec4& body = outlines[index];
    if (shown.x >= body.z || shown.z <= body.x)
        for (size_t other = 0; other < boxes.size(); ++other)
            if (const Vec4& theirs = boxes[other]; other != index && bodies[other] && theirs.z > theirs.x &&
                                                   plate::Over(paired, plate::Standing(places[other], theirs)))
            {
                fault += plate::weight::OverAnother;
                break;
            }
    if (HeroCrown.z > HeroCrown.x)
        for (const Vec4& crown : crowns)
            fault += plate::weight::OnCrown * covering(crown);
    for (const Vec4& hero : heroes)
        fault += plate::weight::OnHero * covering(hero);
    // Which foe a count is read as is judged by its middle: one that stands as near to two foes is either's, and one
    // that stands nearer to another foe than that foe's own count takes that foe's reading.
    const auto middleOf = [](Vec2 place, const Vec4& of) {
        return Vec2{place.x + (of.x + of.z) * 0.5f, place.y + (of.y + of.w) * 0.5f};
    };
    const Vec2 middle = middleOf(to, box);
    const float near = plate::FromShape(middle, body);
    for (size_t other = 0; other < bodies.size(); ++other)
    {
        if (other == index || !bodies[other])
            continue;
        const Vec4& theirBody = outlines[other];
        const float there = plate::FromShape(middle, theirBody);
        fault += plate::weight::NearAnother * within(near + Clearly - there);
        if (const Vec4& theirs = boxes[other]; theirs.z > theirs.x)
            fault += plate::weight::NearAnother *
                     within(plate::FromShape(middleOf(places[other], theirs), theirBody) + Clearly - there);
    }
    // Straying from its foe is worse the further it goes; covering its own foe's body, beyond the edge that a count
    // over its head always takes, is the least fault (what it holds out round its body may lie under the count). How
    // far it strays is measured to the foe's rounded shape, not its box: a small foe's box is loose at its corners, and
    // a count set just off one, among the heroes round that foe, stands nearer a hero's feet than the foe itself.
    if (const float mine = plate::FromShapeOf(shown, body); mine > Touch)
        fault += plate::weight::Strays + (mine - Touch) * plate::weight::StraysPerUnit;
    fault += plate::weight::OnOwnFoe * std::max(0.0f, plate::Overlap(shown, *bodies[index]) / area - 1.0f / 3.0f);
    return fault;
}

std::vector<BattleHudHoverPlate::Entry>::iterator BattleHudHoverPlate::_Find(const Character& character)
{
    return std::ranges::find_if(_Entries, [&character](const Entry& entry) { return *entry.Context == *character; });
}

void BattleHudHoverPlate::_Add(const Character& character, const Ref<BattleHudCharacterHoverPlate>& prefab)
{
    if (character->IndexId < 0)
        return;
    const Ref<engine::Node> plate = engine::Instantiate(prefab->GetNode(), HoverRect);
    plate->SetActive(true);
    _Entries.push_back({character, plate->GetComponent<BattleHudCharacterHoverPlate>()});
    _ApplyDrawFlags(_Entries.back());
}

void BattleHudHoverPlate::_ApplyDrawFlags(const Entry& entry)
{
    const Character& character = entry.Context;
    const Ref<BattleHudCharacterHoverPlate>& plate = entry.Plate;
    plate->SetDrawIcon(character->DrawIcon);
    plate->SetDrawHpGauge(character->DrawHpGauge);
    plate->SetDrawTurn(character->DrawTurn);
    plate->SetDrawPlayerNumberAtMulti(character->DrawPlayerNumberAtMultiTag());
    plate->SetDrawSupportPlayerTag(character->DrawSupportCharacterTag && character->IsSheard);
    plate->SetDrawManaGauge(character->DrawManaGauge);
}

void BattleHudHoverPlate::_ShowValues(const Entry& entry)
{
    const Character& character = entry.Context;
    const Ref<BattleHudCharacterHoverPlate>& plate = entry.Plate;
    if (character->DrawTurn)
    {
        plate->SetTurnCount(character->TurnCount());
        plate->SetElement(character->ElementId);
        plate->SetRace(character->RaceId);
    }
    if (character->DrawHpGauge && character->IsHpChanged())
    {
        plate->SetHp(character->Hp(), character->HpMax());
        character->ClearHpChange();
    }
    if (character->DrawManaGauge && character->IsManaChanged())
    {
        plate->SetMana(character->Mana());
        character->ClearManaChange();
    }
    if (character->DrawPlayerNumberAtMultiTag())
        plate->SetPlayerNumberAtMulti(character->PartyIndex);
}
