#include "ui/battle/hud/widgets/BattleHudDamagePanel.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/hud/widgets/BattleHudComboPanel.h"
#include "ui/battle/hud/widgets/BattleHudSmashTag.h"
#include "ui/battle/hud/widgets/BattleHudStamp.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Flasher.h"
#include "ui/framework/widgets/AnimationHandler.h"
#include "userdata/persist/PersistSetting.h"

#include <algorithm>
#include <array>
#include <limits>

REFLECT(BattleHudDamage, engine::Component,
        FIELDS(OffsetPosition, RandomPosition, Position, Damage, DamagePanelRect, BossHpGauge), METHODS(OnComplete));
REFLECT(BattleHudDamageTag, engine::Component, FIELDS(animationHandler));
REFLECT(BattleHudDamagePanel, engine::Component,
        FIELDS(Root, DamagePrefab, RecoverPrefab, DamageTagBackattackPrefab, DamageTagWeakpointPrefab,
               DamageTagCriticalPrefab, DamageTagChainSmashPrefab, BattleHudStampPrefab, ParticleCriticalEffect,
               ComboPanel, DamageColorNormal, DamageColorPlayer, DamageColorHeal, DamageColorManaRecovery));

namespace battle_hud_damage_panel
{
constexpr int DamageStock = 50;
constexpr int RecoverStock = 10;
constexpr float CriticalScale = 1.4f;
/// The height of a second word over a number, which clears the first one's line.
constexpr float SecondTagHeight = 116.0f;
constexpr Vec2 StampMargin{50.0f, 100.0f};
/// Half the width of a number's widest tag: no number stands nearer than that to a side of the screen.
constexpr float HalfTagWidth = 150;
/// The row of the corner buttons at the screen's foot, which no number comes down into.
constexpr float FootRow = 150;
/// How far over their place a number's digits stand through its life: they pop up a little under it and end a little
/// over it.
constexpr std::array<float, 3> DigitsTravel{-30, 0, 50};
/// What a number with its two lines of tags covers, about its place.
constexpr Vec2 TagBlock{220, 150};
/// The steps by which a number moves from its hit's point: four across or three up clear a block with a little to
/// spare, so that numbers stacked some steps apart never count as meeting.
constexpr Vec2 Step{56, 52};

template <class Widget>
Ref<Widget> Copy(const Ref<Widget>& prefab, const Ref<engine::Node>& parent)
{
    return engine::Instantiate(prefab->GetNode(), parent)->template GetComponent<Widget>();
}
} // namespace battle_hud_damage_panel

void BattleHudDamage::Call(Shared<BattleHudCharacterContext> character, const std::string& text, engine::Color color,
                           float scaleRatio)
{
    Damage->SetText(text);
    Damage->Color = color;
    Damage->GetNode()->SetLocalScale(Damage->GetNode()->LocalScale() * scaleRatio);
    _RandomPosition = hud::Scatter(RandomPosition);
    _OriginalPosition = character->DamagePosition;
    _Context = std::move(character);
    _ShownScale = GetNode()->LocalScale();
}

std::optional<Vec2> BattleHudDamage::PlaceIn(Vec2 shift) const
{
    using namespace battle_hud_damage_panel;
    const Vec2 panel = DamagePanelRect->Size();
    const std::optional<Vec2> seen = hud::Project(_OriginalPosition + Vec3::Up * _Context->Height, panel);
    if (!seen)
        return std::nullopt;
    const auto onScreen = [&](float x) {
        return panel.x > 2 * HalfTagWidth ? std::clamp(x, HalfTagWidth, panel.x - HalfTagWidth) : x;
    };
    const bool isMoved = shift.LengthSquared() > 0;
    Vec2 position = *seen + OffsetPosition + (isMoved ? Vec2{} : _RandomPosition);
    // By a side of the screen the move is measured from where the number is kept in, so that it still moves.
    position.x = onScreen(position.x);
    position += shift;
    // Held under the boss's gauge by its top, which pops up and rises through its animation, so that neither its
    // digits nor its words ever come into the gauge or the letters beside it.
    const Vec2 span = _DrawnSpan();
    const float y = hud::KeepBelow(BossHpGauge, position.y + _Raise + span.y, panel.y) - span.y;
    // A hit on a unit that a close-up leaves below the frame is told whole over the screen's foot, by where it stands.
    return Vec2{onScreen(position.x), std::max(y, span.x + FootRow)};
}

Vec2 BattleHudDamage::_DrawnSpan() const
{
    const Ref<engine::UiRect> panel = DamagePanelRect;
    Position->Refresh();
    const Vec3 origin = GetNode()->TransformPoint(Vec3::Zero);
    const float from = panel->ScreenToLocal({origin.x, origin.y}).y;
    Vec2 span{0, 0};
    for (const Ref<engine::Text>& text : GetNode()->GetComponentsInChildren<engine::Text>())
    {
        const Ref<engine::UiRect> rect = text->GetRect();
        rect->Refresh();
        const Vec2 min = rect->LocalMin(), max = rect->LocalMax();
        for (const Vec2 corner : {min, max, Vec2{min.x, max.y}, Vec2{max.x, min.y}})
        {
            const Vec3 seen = rect->GetNode()->TransformPoint({corner.x, corner.y, 0.0f});
            const float height = panel->ScreenToLocal({seen.x, seen.y}).y - from;
            span = {std::max(span.x, -height), std::max(span.y, height)};
        }
    }
    return span;
}

bool BattleHudDamage::_IsUpBehindTheGauge() const
{
    const Vec2 panel = DamagePanelRect->Size();
    const std::optional<Vec2> foot = hud::Project(_OriginalPosition, panel);
    return foot && hud::KeepBelow(BossHpGauge, foot->y, panel.y) < foot->y;
}

void BattleHudDamage::Raise(float by)
{
    _Raise = by;
    OnLateFrame();
}

void BattleHudDamage::MoveBy(Vec2 shift)
{
    _Shift = shift;
    OnLateFrame();
}

void BattleHudDamage::OnLateFrame()
{
    // When a close-up leaves the unit wholly above the arena's top, under the boss's gauge is no place by the unit:
    // a number held there would read as the boss's. It waits unseen until the unit comes back into view, and its
    // portrait's gauge tells of the hit meanwhile.
    GetNode()->SetLocalScale(_IsUpBehindTheGauge() ? Vec3::Zero : _ShownScale);
    if (const std::optional<Vec2> place = PlaceIn(_Shift))
        Position->AnchoredPosition = *place;
}

void BattleHudDamageTag::OnFrame()
{
    if (animationHandler->IsEnd())
        GetNode()->Destroy();
}

void BattleHudDamagePanel::Call(const Character& character, int damage, DamageType damageType, bool isBackAttack,
                                bool isWeakPoint, bool isCritical)
{
    using namespace battle_hud_damage_panel;
    const Ref<BattleHudDamage> number = _Take(_PooledDamages, DamagePrefab);
    number->Call(character, damage < 0 ? "" : std::to_string(damage),
                 damageType == DamageType::PLAYER ? DamageColorPlayer : DamageColorNormal,
                 isCritical ? CriticalScale : 1.0f);
    // A hit's words without its number, whose total comes later, stand over their unit: beside it they would seem to
    // belong to nothing. Having no digits, they crowd no number either.
    const bool isWordsOnly = damage < 0;
    number->MoveBy(isWordsOnly ? Vec2{} : _FreePlace(number));
    if (!isWordsOnly)
        _Shown.push_back(number);
    // Two units struck together would have their words print over one another: the later ones stand above.
    if (isWordsOnly && (isBackAttack || isWeakPoint || isCritical))
    {
        _RaiseClearOfWords(number);
        _ShownWords.push_back(number);
    }
    if (isBackAttack || isWeakPoint)
        _ShowTag(isBackAttack ? DamageTagBackattackPrefab : DamageTagWeakpointPrefab, character, number->GetNode());
    if (isCritical)
        _MarkCritical(character, number);
}

Ref<BattleHudDamageTag> BattleHudDamagePanel::_ShowTag(const Ref<BattleHudDamageTag>& prefab,
                                                       const Character& character, const Ref<engine::Node>& parent)
{
    std::erase_if(_ShownTags, [](const ShownTag& shown) { return !shown.Tag; });
    const bool isShowing = std::ranges::any_of(
        _ShownTags, [&](const ShownTag& shown) { return shown.Prefab == prefab && shown.Who == character; });
    if (isShowing)
        return nullptr;
    const Ref<BattleHudDamageTag> tag = battle_hud_damage_panel::Copy(prefab, parent);
    tag->Call();
    _ShownTags.push_back({tag, prefab, character});
    return tag;
}

Ref<engine::Node> BattleHudDamagePanel::_FirstLineOf(const Character& character) const
{
    for (const ShownTag& shown : _ShownTags)
    {
        const bool isFirstLine = shown.Prefab == DamageTagBackattackPrefab || shown.Prefab == DamageTagWeakpointPrefab;
        if (shown.Tag && isFirstLine && shown.Who == character)
            return shown.Tag->GetNode()->Parent();
    }
    return nullptr;
}

void BattleHudDamagePanel::CallHeal(const Character& character, int heal)
{
    if (heal >= 0)
        _Take(_PooledRecovers, RecoverPrefab)->Call(character, std::to_string(heal) + "h", DamageColorHeal, 1.0f);
}

void BattleHudDamagePanel::CallManaRecovery(const Character& character, int mana)
{
    _Take(_PooledRecovers, RecoverPrefab)
        ->Call(character, mana < 0 ? "" : std::to_string(mana) + "m", DamageColorManaRecovery, 1.0f);
}

void BattleHudDamagePanel::CallChainSmash(const Character& character, Vec2 dispVector, int chainCount, float damageRate,
                                          bool dispInteger)
{
    std::erase_if(_ShownSmashTags, [](const Ref<BattleHudSmashTag>& shown) { return !shown; });
    const Ref<BattleHudSmashTag> tag = battle_hud_damage_panel::Copy(DamageTagChainSmashPrefab, GetNode());
    tag->Call(character, dispVector, chainCount, damageRate, dispInteger);
    tag->StandClearOf(_ShownSmashTags);
    _ShownSmashTags.push_back(tag);
}

void BattleHudDamagePanel::CallStamp(int stampId, int playerNumber)
{
    using namespace battle_hud_damage_panel;
    const Ref<BattleHudStamp> stamp = Copy(BattleHudStampPrefab, GetNode());
    stamp->SetStamp(stampId, playerNumber);
    stamp->GetRect()->AnchoredPosition = hud::Scatter((GetRect()->Size() * 0.5f - StampMargin) * 0.5f);
}

void BattleHudDamagePanel::AddUnit(const Character& character)
{
    if (character && std::ranges::find(_Units, character) == _Units.end())
        _Units.push_back(character);
}

void BattleHudDamagePanel::RemoveUnit(const Character& character)
{
    std::erase(_Units, character);
}

void BattleHudDamagePanel::OnFirstFrame()
{
    using namespace battle_hud_damage_panel;
    while (std::ssize(_PooledDamages) < DamageStock)
        _PooledDamages.push_back(Copy(DamagePrefab, DamagePrefab->GetNode()->Parent()));
    while (std::ssize(_PooledRecovers) < RecoverStock)
        _PooledRecovers.push_back(Copy(RecoverPrefab, RecoverPrefab->GetNode()->Parent()));
}

Ref<BattleHudDamage> BattleHudDamagePanel::_Take(std::vector<Ref<BattleHudDamage>>& stock,
                                                 const Ref<BattleHudDamage>& prefab)
{
    if (stock.empty())
        return battle_hud_damage_panel::Copy(prefab, GetNode());
    const Ref<BattleHudDamage> number = stock.back();
    stock.pop_back();
    number->GetNode()->SetParent(GetNode(), false);
    return number;
}

void BattleHudDamagePanel::_RaiseClearOfWords(const Ref<BattleHudDamage>& words)
{
    using namespace battle_hud_damage_panel;
    std::erase_if(_ShownWords, [](const Ref<BattleHudDamage>& shown) { return !shown; });
    // A line of words, with a little air over it; a few lines up reach clear of the words of a small crowd and still
    // stand over their own unit.
    constexpr float Line = 64;
    constexpr int Steps = 4;
    const auto meetsOthers = [&] {
        const Vec2 place = words->Position->AnchoredPosition;
        return std::ranges::any_of(_ShownWords, [&](const Ref<BattleHudDamage>& shown) {
            const Vec2 apart = shown->Position->AnchoredPosition - place;
            return !shown->SharesUnitWith(*words) && std::abs(apart.x) < TagBlock.x && std::abs(apart.y) < Line;
        });
    };
    for (int step = 1; step <= Steps && meetsOthers(); ++step)
        words->Raise(Line * static_cast<float>(step));
}

Vec2 BattleHudDamagePanel::_FreePlace(const Ref<BattleHudDamage>& number)
{
    using namespace battle_hud_damage_panel;
    std::erase_if(_Shown, [](const Ref<BattleHudDamage>& shown) { return !shown; });
    std::erase_if(_ShownWords, [](const Ref<BattleHudDamage>& shown) { return !shown; });
    // How much of the numbers shown now the place would cover. Those of the unit's own count for more than all others
    // together, since they share its colour; of the others, a number half met is better than one whose digits would
    // run into this one's and read as a single number.
    const float ownWeight = TagBlock.x * TagBlock.y * static_cast<float>(_Shown.size() + 1);
    const auto crowding = [&](Vec2 place) {
        float covered = 0;
        for (const Ref<BattleHudDamage>& shown : _Shown)
        {
            const Vec2 apart = shown->Position->AnchoredPosition - place;
            const float width = std::max(0.0f, TagBlock.x - std::abs(apart.x));
            const float height = std::max(0.0f, TagBlock.y - std::abs(apart.y));
            if (width > 0 && height > 0)
                covered += shown->SharesUnitWith(*number) ? ownWeight : width * height;
        }
        // The words that another unit's hit said without a number are as much in the way as that unit's numbers.
        for (const Ref<BattleHudDamage>& shown : _ShownWords)
        {
            const Vec2 apart = shown->Position->AnchoredPosition - place;
            const float width = std::max(0.0f, TagBlock.x - std::abs(apart.x));
            const float height = std::max(0.0f, TagBlock.y - std::abs(apart.y));
            if (width > 0 && height > 0 && !shown->SharesUnitWith(*number))
                covered += width * height;
        }
        return covered;
    };
    // A number on the hit count would read as one with it, as badly as one on a number of its own unit.
    const std::optional<std::pair<Vec2, Vec2>> combo = _ComboBox();
    const auto crowdingWithCombo = [&](Vec2 place) {
        const bool onCombo =
            combo && place.x + TagBlock.x * 0.5f > combo->first.x && place.x - TagBlock.x * 0.5f < combo->second.x &&
            place.y + TagBlock.y * 0.5f > combo->first.y && place.y - TagBlock.y * 0.5f < combo->second.y;
        return crowding(place) + (onCombo ? ownWeight : 0.0f);
    };
    // The hit's point, then places round it in small steps, nearest first: a little under it, up to two numbers with
    // their words over it, and a number with its words to either side, room for the several numbers of one unit. Any
    // place taken still has to read as its unit's, so that none strays onto another unit.
    static const std::vector<Vec2> Shifts = [] {
        std::vector<Vec2> shifts;
        for (int up = -1; up <= 6; ++up)
            for (int across = -5; across <= 5; ++across)
                shifts.push_back({Step.x * static_cast<float>(across), Step.y * static_cast<float>(up)});
        std::ranges::stable_sort(shifts, {}, &Vec2::LengthSquared);
        return shifts;
    }();
    std::optional<Vec2> best;
    float bestCrowding = 0;
    for (const Vec2 shift : Shifts)
    {
        const std::optional<Vec2> place = number->PlaceIn(shift);
        if (!place)
            return {};
        if (!_ReadsAsOwn(*number, *place))
            continue;
        const float covered = crowdingWithCombo(*place);
        if (!best || covered < bestCrowding)
            best = shift, bestCrowding = covered;
        if (covered <= 0)
            break;
    }
    // Touching another unit's number by its own is better than standing clear of it by another unit.
    return best.value_or(Vec2{});
}

bool BattleHudDamagePanel::_ReadsAsOwn(const BattleHudDamage& number, Vec2 place) const
{
    using namespace battle_hud_damage_panel;
    const Vec2 panel = number.DamagePanelRect->Size();
    // How far a point lies from what a unit shows of itself: the line from its feet up to over its head.
    const auto away = [&](const BattleHudCharacterContext& unit, Vec2 point) -> std::optional<float> {
        const std::optional<Vec2> foot = hud::Project(unit.Position, panel);
        const std::optional<Vec2> head = hud::Project(unit.Position + Vec3::Up * unit.Height, panel);
        if (!foot || !head)
            return std::nullopt;
        const Vec2 along = *head - *foot;
        const float share = std::clamp(Dot(point - *foot, along) / std::max(Dot(along, along), 1.0f), 0.0f, 1.0f);
        return (point - (*foot + along * share)).Length();
    };
    const auto isShown = [](const BattleHudCharacterContext& unit) {
        return unit.Shapes.empty() || std::ranges::any_of(unit.Shapes, [](const Ref<engine::Renderer>& shape) {
                   return shape && shape->IsActiveAndEnabled();
               });
    };
    const BattleHudCharacterContext& own = *number.Unit();
    // Its digits, from where they pop up to where they have risen at the end.
    for (const float rise : DigitsTravel)
    {
        const Vec2 point = place + Vec2{0, rise};
        const std::optional<float> fromOwn = away(own, point);
        if (!fromOwn)
            return true;
        for (const Character& unit : _Units)
        {
            if (unit.Get() == &own || !isShown(*unit))
                continue;
            if (const std::optional<float> fromOther = away(*unit, point); fromOther && *fromOther <= *fromOwn)
                return false;
        }
    }
    return true;
}

std::optional<std::pair<Vec2, Vec2>> BattleHudDamagePanel::_ComboBox() const
{
    const Ref<engine::Text> count = ComboPanel ? ComboPanel->ShownCount() : nullptr;
    if (!count)
        return std::nullopt;
    // What its letters cover, which shake, tilt and grow: the box that holds the four corners holds them.
    const Ref<engine::UiRect> panel = GetRect();
    const Ref<engine::UiRect> rect = count->GetRect();
    rect->Refresh();
    const Vec2 centre = (rect->LocalMin() + rect->LocalMax()) * 0.5f;
    const Vec2 reach =
        Vec2{std::min(count->PreferredWidth(), rect->Width()), std::min(count->PreferredHeight(), rect->Height())} *
        0.5f;
    const Vec2 min = centre - reach, max = centre + reach;
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high = -low;
    for (const Vec2 corner : {min, max, Vec2{min.x, max.y}, Vec2{max.x, min.y}})
    {
        const Vec3 seen = rect->GetNode()->TransformPoint({corner.x, corner.y, 0.0f});
        const Vec2 inPanel = panel->ScreenToLocal({seen.x, seen.y}) - panel->LocalMin();
        low = {std::min(low.x, inPanel.x), std::min(low.y, inPanel.y)};
        high = {std::max(high.x, inPanel.x), std::max(high.y, inPanel.y)};
    }
    return std::pair{low, high};
}

void BattleHudDamagePanel::_MarkCritical(const Character& character, const Ref<BattleHudDamage>& number)
{
    using namespace battle_hud_damage_panel;
    // Over a word that is said of the same character, whichever number that came with.
    const Ref<engine::Node> firstLine = _FirstLineOf(character);
    const Ref<BattleHudDamageTag> tag =
        _ShowTag(DamageTagCriticalPrefab, character, firstLine ? firstLine : number->GetNode());
    if (tag && firstLine)
        tag->GetComponent<engine::UiRect>()->AnchoredPosition.y = SecondTagHeight;
    engine::Instantiate(ParticleCriticalEffect, number->GetNode())->SetAsFirstSibling();

    const bool flashes =
        character->Type == BattleHudCharacterContext::CharacterType::ENEMY && PersistSetting::setting.Data().IsFlasher;
    if (flashes && CommonHudManager::Instance()->Flasher())
        CommonHudManager::Instance()->Flasher()->RequestStart();
}
