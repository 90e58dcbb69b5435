/*
 * Shows one party member's face, weapon, HP and mana, and animates the changes. Three bars share
 * the HP display, each scaled by a rate of 0 to 1: the HP itself, a trail that lags behind damage,
 * and a preview that runs ahead of recovery. Setters compare the context with the values last
 * shown and start named tasks, so that a new change can stop the animation it replaces. The
 * background colour depends on the damage flash, the turn, and the party or support role, and is
 * chosen anew when one of these changes.
 */
#include "ui/battle/hud/widgets/BattleHudCharacterStatus.h"

#include "battle/framework/GameMain.h"
#include "battle/stage/BattleContext.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "net/api/UserDataSystem.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "userdata/UserDataFixedPartyList.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataSharedPlayer.h"

#include <algorithm>
#include <cmath>

REFLECT(BattleHudCharacterStatus, engine::Component,
        FIELDS(Face, FaceBg, WeaponType, Manas, ActiveManas, HpGaugeMask, HpDamageGaugeMask, HpRecoverGaugeMask,
               Current, _Animator, SupportCharacterTag),
        METHODS(onCharacterDetail));

namespace battle_hud_character_status
{
constexpr float FlashTime = 0.4f;
constexpr float ColorChangeTime = 0.166f;
// The preview bar shows the recovered HP for this long before the HP bar starts to follow.
constexpr float GrowthDelay = 0.5f;
constexpr float GainedManaBlinkTime = 0.5f;

float HpRate(const BattleHudCharacterContext& character)
{
    // Without a maximum the bar counts as full, which avoids a division by 0.
    return character.HpMax() > 0 ? static_cast<float>(character.Hp()) / static_cast<float>(character.HpMax()) : 1.0f;
}

float RateOf(const Ref<engine::Node>& bar)
{
    return bar->LocalScale().x;
}

void SetRate(const Ref<engine::Node>& bar, float rate)
{
    bar->SetLocalScale({rate, 1.0f, 1.0f});
}

bool IsMulti()
{
    return GameMain::Instance() && GameMain::Instance()->IsMulti;
}
} // namespace battle_hud_character_status

void BattleHudCharacterStatus::SetupCharacter(const Character& character)
{
    using namespace battle_hud_character_status;
    if (!character)
        return ClearCharacter();
    // Stored before the colour is chosen at the end, which reads the context.
    _CharacterContext = character;
    Face->Sprite = IconHolderSystem::Instance()->CharacterPlL->GetIcon(character->ModelId);
    hud::ShowPips(Manas, character->Mana());
    WeaponType->Sprite = IconHolderSystem::Instance()->WeaponType->GetIcon(character->JobId);
    for (const Ref<engine::Node>& bar : {HpGaugeMask, HpDamageGaugeMask, HpRecoverGaugeMask})
        SetRate(bar, HpRate(*character));
    hud::Show(SupportCharacterTag, character->DrawSupportCharacterTag);
    _PlayerId = character->PlayerID;
    _PlayerCharacterId = character->PlayerCharacterID;
    _SetBgUsableColor();
}

void BattleHudCharacterStatus::SetCharacter(const Character& character)
{
    using namespace battle_hud_character_status;
    if (!character)
        return ClearCharacter();
    if (character->IsHpChanged())
    {
        // The first value has nothing to be compared with, so the bars are set without an
        // animation. The instant path updates the mana too, so returning here skips nothing.
        if (_NowHp == NotShownYet)
            return SetCharacterInstant(character);
        // Compares with the HP shown so far, so _SetNowHp must come after it. A change that leaves
        // the HP equal counts as recovery.
        character->Hp() < _NowHp ? _ShowDamage(HpRate(*character)) : _ShowRecovery(HpRate(*character));
        _SetNowHp(character->Hp());
    }
    _UpdateMana(*character);
}

void BattleHudCharacterStatus::SetCharacterInstant(const Character& character)
{
    using namespace battle_hud_character_status;
    if (!character)
        return ClearCharacter();
    for (const Ref<engine::Node>& bar : {HpGaugeMask, HpDamageGaugeMask, HpRecoverGaugeMask})
        SetRate(bar, HpRate(*character));
    _SetNowHp(character->Hp());
    _UpdateMana(*character);
}

void BattleHudCharacterStatus::ClearCharacter()
{
    Face->Sprite = IconHolderSystem::Instance()->CharacterPlL->GetIcon("pl0000");
    hud::ShowPips(Manas, 0);
    WeaponType->Sprite = IconHolderSystem::Instance()->WeaponType->GetIcon(0);
    battle_hud_character_status::SetRate(HpGaugeMask, 1.0f);
    _CharacterContext = nullptr;
}

void BattleHudCharacterStatus::SetIsUsableInPlayerTurn(bool isUsable)
{
    if (std::exchange(_IsUsableInPlayerTurn, isUsable) != isUsable)
        _ChangeBgColor();
}

void BattleHudCharacterStatus::SetUseManaCount(int count)
{
    // Marks the last `count` pips of those held: with 5 mana and a count of 2, slots 3 and 4 light
    // up and the others go out. A count above the mana held lights all that are held.
    for (int slot = 0; slot < std::ssize(ActiveManas); ++slot)
        _LightMana(slot, slot < _NowMana && slot >= _NowMana - count);
}

void BattleHudCharacterStatus::onCharacterDetail()
{
    if (!_IsEnable)
        return;
    hud::Play("system_decide_01");
    const Ref<CharacterStatusMenu> panel = CommonHudManager::Instance()->CharacterStatusMenu();
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    const Ref<BattleContext> context = BattleContext::Instance();
    const Shared<UserDataUser> own = users->GetUserData();
    // A fixed party comes first, whoever owns the character. Otherwise the player's own character
    // is looked up in the user's data, and anyone else's through the shared player.
    if (context && context->IsFixedParty)
        panel->RequestStart(users->GetFixedPartyList(), _PlayerCharacterId);
    else if (own && own->player && own->player->id == _PlayerId)
        panel->RequestStart(own->GetCharacter(_PlayerCharacterId), false);
    else
        panel->RequestStart(users->GetSharedPlayer(_PlayerId), _PlayerCharacterId);
}

void BattleHudCharacterStatus::OnFrame()
{
    // The party index is compared in each frame because the context may get a new one after the
    // setup, and the colour hangs on it in multiplayer.
    if (battle_hud_character_status::IsMulti() && _CharacterContext && _CharacterContext->PartyIndex != _NowPartyIndex)
    {
        _NowPartyIndex = _CharacterContext->PartyIndex;
        _SetBgUsableColor();
    }
    if (_IsDamageWaitTimer)
        _UpdateTrail();
}

void BattleHudCharacterStatus::_ShowDamage(float rate)
{
    using battle_hud_character_status::SetRate;
    // A growth still running would lift the HP bar again after the hit. A stopped task cannot
    // clear its flag, so that is done here.
    StopTask("_GrowHp");
    _IsRecoverAnim = false;
    // The trail bar is left where it was; the gap between it and the HP bar is the damage shown.
    SetRate(HpGaugeMask, rate);
    SetRate(HpRecoverGaugeMask, rate);
    _IsDamageWaitTimer = true;
    _damageGaugeWaitTimer = 0.0f;
    _StartIfActive(_FlashDamage());
}

void BattleHudCharacterStatus::_ShowRecovery(float rate)
{
    using namespace battle_hud_character_status;
    engine::Tween::Stop(HpDamageGaugeMask);
    _IsRecoverAnim = true;
    SetRate(HpRecoverGaugeMask, rate);
    // Drops what was left of an earlier trail, so that the HP bar grows towards the preview
    // without old damage showing behind it.
    SetRate(HpDamageGaugeMask, RateOf(HpGaugeMask));
    StopTask("_GrowHp");
    _StartIfActive(_GrowHp(), "_GrowHp");
    _Animator->SetTrigger("Recover");
    _IsDamageWaitTimer = true;
    // Starts with the wait used up, so the trail follows soon after the growth has ended; until
    // then _IsRecoverAnim holds it back.
    _damageGaugeWaitTimer = DAMAGE_GAUGE_WAIT_TIME;
}

void BattleHudCharacterStatus::_SetNowHp(int hp)
{
    // Fades just when the character falls or comes back, or for the first value shown. It must be
    // tested before _NowHp is overwritten; the old fade is stopped so that two do not write the
    // same saturation.
    if ((hp < 1) != (_NowHp < 1) || _NowHp == NotShownYet)
    {
        StopTask("_GreyOut");
        _StartIfActive(_GreyOut(hp < 1), "_GreyOut");
    }
    _NowHp = hp;
}

void BattleHudCharacterStatus::_UpdateMana(const BattleHudCharacterContext& character)
{
    if (!character.IsManaChanged())
        return;
    const int mana = character.Mana();
    hud::ShowPips(Manas, mana);
    const int before = std::exchange(_NowMana, mana);
    // The first count is shown without a blink, as nothing was gained or lost.
    if (before == NotShownYet)
        return;
    if (mana > before)
        _Animator->SetTrigger("ManaRecover");
    // Covers the slots that differ, in either direction: from 3 to 5, slots 3 and 4 blink for half
    // a second; from 5 to 3, the same slots are lit and released with a wait of 0.
    for (int slot = std::min(before, mana); slot < std::max(before, mana); ++slot)
        _StartIfActive(_BlinkMana(slot, mana > before ? battle_hud_character_status::GainedManaBlinkTime : 0.0f));
}

void BattleHudCharacterStatus::_LightMana(int slot, bool isLit)
{
    // Slots come from mana counts, which may exceed the number of markers, so both bounds are
    // checked here for all callers.
    if (slot >= 0 && slot < std::ssize(ActiveManas) && ActiveManas[slot])
        hud::FireOnly(ActiveManas[slot], isLit ? "On" : "Off", {"On", "Off"});
}

void BattleHudCharacterStatus::_UpdateTrail()
{
    using battle_hud_character_status::RateOf;
    // Waits out the delay, a growing HP bar and an earlier tween. A new hit resets the timer but
    // lets a running tween finish first.
    if (_damageGaugeWaitTimer <= DAMAGE_GAUGE_WAIT_TIME || _IsRecoverAnim ||
        engine::Tween::IsRunning(HpDamageGaugeMask))
    {
        _damageGaugeWaitTimer += engine::Time::Delta();
        return;
    }
    // The duration equals the gap, so a full bar would take one second and a fall from 0.9 to 0.6
    // takes 0.3.
    const float seconds = std::abs(RateOf(HpDamageGaugeMask) - RateOf(HpGaugeMask));
    engine::Tween::ScaleTo(HpDamageGaugeMask, HpGaugeMask->LocalScale(), {seconds, engine::Ease::OutQuad});
    // Ends the calls from OnFrame, so that one change starts one tween.
    _IsDamageWaitTimer = false;
}

engine::Color BattleHudCharacterStatus::_UsableColor() const
{
    using Colors = BgColorSetting;
    constexpr engine::Color ByParty[] = {Colors::Multi1P, Colors::Multi2P, Colors::Multi3P, Colors::Multi4P};
    // Party indices count from 1, so index 1 takes entry 0; an index outside the four gets the
    // single-player colour.
    if (battle_hud_character_status::IsMulti())
        return _NowPartyIndex >= 1 && _NowPartyIndex <= std::ssize(ByParty) ? ByParty[_NowPartyIndex - 1]
                                                                            : Colors::SinglePlay;
    return _CharacterContext && _CharacterContext->DrawSupportCharacterTag ? Colors::SupportCharacter
                                                                           : Colors::SinglePlay;
}

void BattleHudCharacterStatus::_SetBgUsableColor()
{
    // The flash overrides the other colours without a blend. _FlashDamage calls this again once
    // its flag is cleared, which picks up any change made meanwhile.
    if (_IsReceiveDamageAction)
    {
        Face->Color = FaceBg->Color = BgColorSetting::Damage;
        return;
    }
    Face->Color = engine::Color::White;
    _BgUsableColor = _UsableColor();
    _ChangeBgColor();
}

void BattleHudCharacterStatus::_ChangeBgColor()
{
    const engine::Color goal = _IsUsableInPlayerTurn ? _BgUsableColor : BgColorSetting::TurnEnd;
    // Starts from the colour now on the screen, so a blend that cuts off another one goes on
    // without a jump.
    const auto blend = [this, start = FaceBg->Color, goal](float rate) {
        FaceBg->Color = engine::Lerp(start, goal, rate);
    };
    StopTask("_ChangeBgColor");
    if (GetNode()->IsActive())
        StartTask(hud::Over(battle_hud_character_status::ColorChangeTime, blend), "_ChangeBgColor");
    else
        blend(1.0f);
}

void BattleHudCharacterStatus::_StartIfActive(engine::Task task, const char* name)
{
    if (GetNode()->IsActive())
        StartTask(std::move(task), name);
}

engine::Task BattleHudCharacterStatus::_FlashDamage()
{
    _Animator->SetTrigger("Damage");
    // The flag must change before each call of _SetBgUsableColor, which chooses by it; _GreyOut
    // also waits for it.
    _IsReceiveDamageAction = true;
    _SetBgUsableColor();
    co_await engine::Seconds(battle_hud_character_status::FlashTime);
    _IsReceiveDamageAction = false;
    _SetBgUsableColor();
}

engine::Task BattleHudCharacterStatus::_GrowHp()
{
    using namespace battle_hud_character_status;
    co_await engine::Seconds(GrowthDelay);
    // Looks one step ahead, so the bar does not overshoot the preview; the line after the loop
    // then sets the exact rate. Reading the preview in each frame lets the goal move.
    while (RateOf(HpGaugeMask) + engine::Time::Delta() * RECOVER_GAUGE_SPEED < RateOf(HpRecoverGaugeMask))
    {
        SetRate(HpGaugeMask, RateOf(HpGaugeMask) + engine::Time::Delta() * RECOVER_GAUGE_SPEED);
        co_await engine::NextFrame();
    }
    SetRate(HpGaugeMask, RateOf(HpRecoverGaugeMask));
    _IsRecoverAnim = false;
}

engine::Task BattleHudCharacterStatus::_BlinkMana(int slot, float seconds)
{
    _LightMana(slot, true);
    co_await engine::Seconds(seconds);
    _LightMana(slot, false);
}

engine::Task BattleHudCharacterStatus::_GreyOut(bool isDead)
{
    // Lets the red flash finish before the colours drain.
    while (_IsReceiveDamageAction)
        co_await engine::NextFrame();
    for (const Ref<engine::Image>& pip : Manas)
        pip->SetEnabled(!isDead);
    co_await hud::Over(battle_hud_character_status::ColorChangeTime,
                       [this, start = Face->Saturation, isDead](float rate) {
                           Face->Saturation = FaceBg->Saturation = engine::Lerp(start, isDead ? 0.0f : 1.0f, rate);
                       });
}
