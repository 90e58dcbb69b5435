#include "ui/battle/hud/widgets/BattleHudHoverPlate.h"

#include "engine/ui/Widgets.h"
#include "ui/battle/hud/HudSupport.h"

#include <algorithm>
#include <cmath>

REFLECT(BattleHudCharacterHoverPlate, engine::Component,
        FIELDS(HpRoot, HpRect, HpDamageRect, HpBgRect, MyCanvasGroup, PlayerNumberSpriteList, ElementSpriteList, Manas,
               RaceSpriteList),
        OPTIONAL_FIELDS(Icon, TurnCountFrame, TurnCount, PlayerNumberAtMulti, SupportPlayerTag, Element, ManaRoot,
                        Race));
REFLECT(BattleHudHoverPlate, engine::Component,
        FIELDS(HoverRect, PlatePrefab, PlatePrefabNpc, HoverPlateRectX, HoverPlateRectY, HoverPlatePanelRect,
               BossHpGauge));

namespace battle_hud_hover_plate
{
constexpr float FadeTime = 0.266f;
constexpr float CloseTime = 0.4f;

void ShowEntry(const Ref<engine::Image>& image, const std::vector<Shared<engine::Sprite>>& sprites, int index)
{
    if (image)
        image->Sprite = index >= 0 && index < std::ssize(sprites) ? sprites[index] : nullptr;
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
    if (TurnCountFrame && TurnCountFrame->IsActiveSelf() && TurnCount)
        reach = std::max(reach, top(TurnCountFrame->GetComponent<engine::UiRect>()) + top(TurnCount->GetRect()));
    if (PlayerNumberAtMulti && PlayerNumberAtMulti->GetNode()->IsActiveSelf())
        reach = std::max(reach, top(PlayerNumberAtMulti->GetRect()));
    return reach;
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

void BattleHudHoverPlate::OnLateFrame()
{
    const Vec2 panel = HoverPlatePanelRect->Size();
    for (const Entry& entry : _Entries)
    {
        if (entry.Context->IsDrawNothing())
            continue;
        const std::optional<Vec2> seen =
            hud::Project(entry.Context->Position + Vec3::Up * entry.Context->Height, panel);
        if (!seen)
        {
            Log::Warning("The main camera is missing, so the units' plates cannot be placed.");
            return;
        }
        const float x = engine::Clamp(seen->x, HoverPlateRectX.x * panel.x, HoverPlateRectX.y * panel.x);
        const float y = engine::Clamp(seen->y, HoverPlateRectY.x * panel.y, HoverPlateRectY.y * panel.y);
        // The whole of what the plate shows, its turn count above all, stays under the boss's gauge.
        const float reach = entry.Plate->Reach();
        entry.Plate->SetPosition({x, hud::KeepBelow(BossHpGauge, y + reach, panel.y) - reach});
        _ShowValues(entry);
    }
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
    const auto& [character, plate] = entry;
    plate->SetDrawIcon(character->DrawIcon);
    plate->SetDrawHpGauge(character->DrawHpGauge);
    plate->SetDrawTurn(character->DrawTurn);
    plate->SetDrawPlayerNumberAtMulti(character->DrawPlayerNumberAtMultiTag());
    plate->SetDrawSupportPlayerTag(character->DrawSupportCharacterTag && character->IsSheard);
    plate->SetDrawManaGauge(character->DrawManaGauge);
}

void BattleHudHoverPlate::_ShowValues(const Entry& entry)
{
    const auto& [character, plate] = entry;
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
