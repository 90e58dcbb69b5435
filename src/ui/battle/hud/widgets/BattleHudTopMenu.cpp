/*
 * Drives the party's icons, the stage and earnings counters, the menu and auto-play buttons, and
 * the balloon that counts down a turn in multiplayer. Contexts and Icons run in parallel by slot:
 * a null context is a free slot, and OnFrame hands each filled one to its icon and then clears its
 * pending HP and mana changes. The auto-play button is read back from GameMain each frame, so
 * other code may switch AutoPlay too. The gold bag has its own small state machine, armed by
 * Trigger and moved on by UpdateGame.
 */
#include "ui/battle/hud/widgets/BattleHudTopMenu.h"

#include "battle/framework/GameMain.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/BattleRootManager.h"
#include "engine/animation/Animator.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "net/api/UserDataSystem.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/BattleHudGameContext.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/hud/widgets/BattleHudCharacterStatus.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"

#include <algorithm>
#include <cmath>

REFLECT(BattleHudTopMenu, engine::Component,
        FIELDS(Icons, StageNum, StageMax, EarnGold, EarnTreasure, GoldIcon, GoldIconAnimator, TreasureIconAnimator,
               IconAnimaton, SpeedClearCountAnimation, SpeedClearCountNumText, Ballon, BallonText, BallonCountText,
               SandClockIcon, AutomacicButtonSwitchAnimation, ChangeToButtonFunctionAnimation, AutomaButtonOn,
               AutomaButtonOff, OnButtonImages, OffButtonImages, UnusableAutomaButton, MenuButton,
               BattleAutoButtonImage, BattleAutoButtonDisable, BattleManualButtonSprite, BattleAutoButtonSprite),
        METHODS(OnIsAutomaticButtonClick, OnBattleAutoButtonClick));

namespace battle_hud_top_menu
{
using Setting = PersistSetting::Setting;

constexpr int NoSpeedClear = 9999999;
constexpr float BallonSpacing = 236.0f;
constexpr float BallonOrigin = -572.0f;
constexpr int LastSeconds = 3;

constexpr float CoinSoundTime = 0.2f;
constexpr float SwellRate = 0.02f;
constexpr float EarningTime = 0.166f;
constexpr float WaitingTime = 0.5f;
constexpr float ReturningTime = 0.266f;

bool IsTutorial()
{
    return BattleRootManager::Instance() && BattleRootManager::Instance()->IsTutorial;
}

// The corner of the icon's rect with the smallest coordinates, not its anchored point.
Vec2 LandingPoint(const Ref<engine::Animator>& icon)
{
    const Ref<engine::UiRect> rect = icon->GetComponent<engine::UiRect>();
    return rect->AnchoredPosition + rect->LocalMin();
}
} // namespace battle_hud_top_menu

void BattleHudTopMenu::AddIcon(const Character& character)
{
    if (character->Type != BattleHudCharacterContext::CharacterType::PLAYER)
        return;
    // The first free slot, or one past the end if there is none: {A, null, C} gives 1 and {A, B}
    // gives 2.
    const auto slot = static_cast<size_t>(std::ranges::find_if(Contexts, [](const Character& used) { return !used; }) -
                                          Contexts.begin());
    // With all icons taken the character is left out, and no context is stored for it.
    if (slot >= Icons.size())
        return;
    // The larger size is kept because filling a gap must not cut off the slots after it: slot 1 of
    // three leaves the size at 3.
    Contexts.resize(std::max(Contexts.size(), slot + 1));
    Contexts[slot] = character;
    hud::Show(Icons[slot], true);
    Icons[slot]->SetupCharacter(character);
}

// Only swaps the context; the icon itself follows at the next OnFrame. A character without a slot
// is ignored.
void BattleHudTopMenu::UpdateIcon(const Character& character)
{
    if (const int slot = _SlotOf(character); slot >= 0)
        Contexts[slot] = character;
}

void BattleHudTopMenu::UpdateIconInstant(const Character& character)
{
    const int slot = _SlotOf(character);
    if (slot < 0)
        return;
    Contexts[slot] = character;
    Icons[slot]->SetCharacterInstant(character);
    // The icon has already jumped to the new state, so the HP change is dropped before OnFrame
    // could pass it on. The mana change is left for OnFrame to clear.
    character->ClearHpChange();
}

void BattleHudTopMenu::RemoveIcon(const Character& character)
{
    const int slot = _SlotOf(character);
    if (slot < 0)
        return;
    // Emptied rather than erased, so the characters behind it keep their icons. AddIcon fills the
    // gap again.
    Contexts[slot] = nullptr;
    hud::Show(Icons[slot], false);
}

void BattleHudTopMenu::RemoveAllIcon()
{
    Contexts.clear();
    for (const Ref<BattleHudCharacterStatus>& icon : Icons)
        hud::Show(icon, false);
}

// `selectIcon` counts from 1, so 1 marks Icons[0]; 0 matches no icon and clears the mark on them
// all. The number is also kept for SetActiveManaCount.
void BattleHudTopMenu::ChangeSelectIcon(int selectIcon)
{
    _SelectIcon = selectIcon;
    IconAnimaton->SetInteger("select_icon", selectIcon);
    IconAnimaton->SetTrigger("ChangeAnimation");
    for (int slot = 0; slot < std::ssize(Icons); ++slot)
        slot + 1 == selectIcon ? Icons[slot]->SetCurrent() : Icons[slot]->SetClearCurrent();
}

void BattleHudTopMenu::SetActiveManaCount(int useManaCount)
{
    // The others are set to 0 so that no cost stays on an icon that was selected before.
    for (int slot = 0; slot < std::ssize(Icons); ++slot)
        Icons[slot]->SetUseManaCount(slot + 1 == _SelectIcon ? useManaCount : 0);
}

void BattleHudTopMenu::SetIsAlreadyUsedCharacter(int charNumber, bool isAlreadyUsed)
{
    // `charNumber` counts from 1, and numbers outside the icons are ignored.
    if (charNumber >= 1 && charNumber <= std::ssize(Icons))
        Icons[charNumber - 1]->SetIsUsableInPlayerTurn(!isAlreadyUsed);
}

void BattleHudTopMenu::AllResetIsAlreadyUsedCharacter()
{
    for (const Ref<BattleHudCharacterStatus>& icon : Icons)
        icon->SetIsUsableInPlayerTurn(true);
}

void BattleHudTopMenu::SetEnable(bool isEnabled)
{
    _IsEnable = isEnabled;
    for (const Ref<BattleHudCharacterStatus>& icon : Icons)
        icon->SetEnable(isEnabled);
    // The pause button refuses taps while the menu is off (until the stage's opening is over, and from a stage's clear,
    // a continue or a defeat); it is greyed out then, so that a lit button always opens the menu.
    if (const Ref<engine::Button> button = MenuButton->GetComponent<engine::Button>())
        button->Interactable = isEnabled;
    _UpdateAutomaticButtonReach();
}

void BattleHudTopMenu::_UpdateAutomaticButtonReach()
{
    // The automatic button shares the menu's switch, and does nothing either while the computer plays the turns or in
    // the arena, where it plays both parties: it is greyed out whenever its click would be refused.
    const Ref<GameMain> game = GameMain::Instance();
    if (const Ref<engine::Button> button = AutomaButtonOn->GetComponentInParent<engine::Button>())
        button->Interactable =
            _IsEnable && !(game && game->AutoPlay) && !BattleContext::IsCategory(QUEST_CATEGORY::PVP);
}

void BattleHudTopMenu::PutAwayModeButtons()
{
    hud::Show(AutomacicButtonSwitchAnimation, false);
    hud::Show(ChangeToButtonFunctionAnimation, false);
    hud::Show(BattleAutoButtonImage, false);
    hud::Show(BattleAutoButtonDisable, false);
}

void BattleHudTopMenu::UpdateGame(const BattleHudGameContext& game)
{
    StageNum->SetText(std::to_string(game.StageNum));
    StageMax->SetText(std::to_string(game.StageMax));
    EarnGold->SetText(engine::FormatText("{0:#,0}", game.EarnGold));
    // Each call adds one frame's time to the animation, so UpdateGame has to run once a frame for
    // the bag to keep its pace.
    _EarnGoldAnimationController.Step(*GoldIcon, *GoldIconAnimator, game.EarnGold);
    EarnTreasure->SetText(std::to_string(game.EarnTreasureAll()));
}

void BattleHudTopMenu::StartEarnTreasureAnimation()
{
    TreasureIconAnimator->SetTrigger("Start");
}

Vec2 BattleHudTopMenu::GetGoldbagIconPos() const
{
    return battle_hud_top_menu::LandingPoint(GoldIconAnimator);
}

Vec2 BattleHudTopMenu::GetTresureIconPos() const
{
    return battle_hud_top_menu::LandingPoint(TreasureIconAnimator);
}

void BattleHudTopMenu::SetSpeedClearCountNum(int count)
{
    // Stores the new count and compares the old one in one step, so repeating a count does not
    // restart the animation.
    if (std::exchange(_NowSpeedClearCountNum, count) == count)
        return;
    SpeedClearCountNumText->SetText(count < 0 ? "-" : std::to_string(count));
    // A negative count stands for none: the text shows a dash, and the animator gets a very large
    // number instead of the negative one.
    SpeedClearCountAnimation->SetInteger("SpeedClearNum", count < 0 ? battle_hud_top_menu::NoSpeedClear : count);
    SpeedClearCountAnimation->SetTrigger("StartCountAnimation");
}

void BattleHudTopMenu::SetMenuButton(bool isSuddenlyMulti)
{
    MenuButton->SetActive(!isSuddenlyMulti && !battle_hud_top_menu::IsTutorial());
}

void BattleHudTopMenu::SetBattleAutoButton()
{
    hud::Show(BattleAutoButtonImage,
              !battle_hud_top_menu::IsTutorial() && !BattleContext::IsCategory(QUEST_CATEGORY::PVP));
}

void BattleHudTopMenu::SetAutomaButton()
{
    // Without user data the button counts as not yet usable.
    _IsUsableAutomaButton = UserDataSystem::Instance() && UserDataSystem::Instance()->GetProgressManualControl();
    UnusableAutomaButton->SetActive(!_IsUsableAutomaButton);
}

void BattleHudTopMenu::SetIsAutomatic(bool isAutomatic)
{
    // Remembered as well as sent, because OnEnabled has to send it again.
    _IsAutomatic = isAutomatic;
    AutomacicButtonSwitchAnimation->SetBool("IsAutomatic", isAutomatic);
}

void BattleHudTopMenu::SetIsAutomaticButtonActive(bool isActive)
{
    _IsAutomaticButtonActive = isActive;
    AutomacicButtonSwitchAnimation->SetBool("IsAutomaticButtonActive", isActive);
    ChangeToButtonFunctionAnimation->SetBool("IsAutomaticButtonActive", isActive);
}

void BattleHudTopMenu::OnIsAutomaticButtonClick()
{
    using BUTTON_TYPE = battle_hud_top_menu::Setting::BUTTON_TYPE;
    if (!_IsUsableAutomaButton || !_IsEnable || GameMain::Instance()->AutoPlay ||
        BattleContext::IsCategory(QUEST_CATEGORY::PVP))
        return;
    SetIsAutomatic(!_IsAutomatic);
    // Changes the settings in memory; they are flushed in OnDestroyed.
    PersistSetting::setting.Data().ButtonType = _IsAutomatic ? BUTTON_TYPE::GREEN : BUTTON_TYPE::WHITE;
}

void BattleHudTopMenu::OnBattleAutoButtonClick()
{
    using enum BUTTON_TYPE_BATTLE_AUTO;
    _SetBattleAutoType(BattleAutoType == AUTO ? MANUAL : AUTO);
    // GameMain holds the switch that counts. OnFrame sets BattleAutoType from it again, so a
    // change made only here would be lost by the next frame.
    GameMain::Instance()->AutoPlay = BattleAutoType == AUTO;
    _UpdateAutomaticButtonReach();
}

// With `isStayUser` the balloon shows a text in place of the seconds and no sand clock. `count`
// picks the sand clock, and any value but 0 turns the writing red; it must be an index into
// SandClockIcon, or `at` throws.
void BattleHudTopMenu::MultiControlInActive(int sec, int order, bool isStayUser, int count)
{
    using namespace battle_hud_top_menu;
    // Order 0 stands at -572, order 1 at -336 and order 2 at -100, each moved by the current
    // shake.
    Ballon->AnchoredPosition.x = static_cast<float>(order) * BallonSpacing + BallonOrigin + _BallonShake;
    BallonText->SetText(isStayUser ? "思考中" : "");
    BallonCountText->SetText(isStayUser ? "" : std::to_string(sec));
    BallonText->Color = BallonCountText->Color = count != 0 ? engine::Color::Red : engine::Color::Blue;
    // The running check keeps repeated calls in the last three seconds from starting the shake
    // anew each time.
    if (count != 0 && sec <= LastSeconds && !isStayUser && !_Vibration.IsRunning())
        _Vibration = StartTask(Vibration(), "Vibration");
    hud::Show(Ballon, true);
    SandClockIcon.at(count)->SetActive(!isStayUser);
}

void BattleHudTopMenu::MultiControlActive()
{
    hud::Show(Ballon, false);
    BallonText->SetText("");
    BallonCountText->SetText("");
    for (const Ref<engine::Node>& sandClock : SandClockIcon)
        sandClock->SetActive(false);
    _Vibration.Stop();
    // Reset after the stop, since a shake cut short leaves its last offset behind and the next
    // balloon would stand askew.
    _BallonShake = 0.0f;
}

void BattleHudTopMenu::MultiInActiveShutOut()
{
    CommonHudManager::Instance()->Dialog()->RequestStart(
        "自分のターンに2回操作がされなかったため\nマルチプレイから切断されました。", false, {}, {}, "切断されました");
}

void BattleHudTopMenu::OnCreated()
{
    PersistSetting::setting.Data().Apply();
    // Starts with the balloon, its texts and the sand clocks put away.
    MultiControlActive();
    const bool isArena = BattleContext::IsCategory(QUEST_CATEGORY::PVP);
    hud::Show(BattleAutoButtonDisable, isArena);
    hud::Show(BattleAutoButtonImage, !isArena);
    _SetBattleAutoType(BUTTON_TYPE_BATTLE_AUTO::MANUAL);
}

void BattleHudTopMenu::OnEnabled()
{
    // The animators forget their parameters while the HUD is down.
    SetIsAutomatic(_IsAutomatic);
    SetIsAutomaticButtonActive(_IsAutomaticButtonActive);
}

void BattleHudTopMenu::OnFrame()
{
    using battle_hud_top_menu::Setting;
    for (size_t slot = 0; slot < Contexts.size(); ++slot)
    {
        if (!Contexts[slot])
            continue;
        Icons[slot]->SetCharacter(Contexts[slot]);
        // Cleared only after the icon has received the context; the other way round it would never
        // see the changes.
        Contexts[slot]->ClearHpChange();
        Contexts[slot]->ClearManaChange();
    }
    // Picture 0 is for the beginner's flick mode and picture 1 for any other, so both image lists
    // need two entries.
    const size_t face = PersistSetting::setting.Data().FlickMode == Setting::FLICK_MODE::BEGINNER ? 0 : 1;
    AutomaButtonOn->Sprite = OnButtonImages.at(face);
    AutomaButtonOff->Sprite = OffButtonImages.at(face);

    // The button always tells the truth, whoever has switched the computer's play.
    if (const Ref<GameMain> game = GameMain::Instance())
        _SetBattleAutoType(game->AutoPlay ? BUTTON_TYPE_BATTLE_AUTO::AUTO : BUTTON_TYPE_BATTLE_AUTO::MANUAL);
    _UpdateAutomaticButtonReach();
}

void BattleHudTopMenu::OnDestroyed()
{
    PersistSetting::setting.Flush();
}

int BattleHudTopMenu::_SlotOf(const Character& character) const
{
    // Compares the characters themselves, not the pointers, so another context object equal to the
    // stored one finds its slot. Free slots are skipped, and -1 means not found.
    const auto found =
        std::ranges::find_if(Contexts, [&](const Character& shown) { return shown && *shown == *character; });
    return found == Contexts.end() ? -1 : static_cast<int>(found - Contexts.begin());
}

void BattleHudTopMenu::_SetBattleAutoType(BUTTON_TYPE_BATTLE_AUTO type)
{
    BattleAutoType = type;
    BattleAutoButtonImage->Sprite =
        type == BUTTON_TYPE_BATTLE_AUTO::AUTO ? BattleAutoButtonSprite : BattleManualButtonSprite;
}

// Three shakes a second apart, each 0.3 seconds long with 0.7 of rest. It only writes
// _BallonShake; the balloon moves when MultiControlInActive next reads it.
engine::Task BattleHudTopMenu::Vibration()
{
    constexpr int ShakeCount = 3;
    constexpr float ShakeTime = 0.3f;
    constexpr float ShakePeriod = 1.0f;
    constexpr float Reach = 16.0f;
    for (int shake = 0; shake < ShakeCount; ++shake)
    {
        co_await hud::Over(ShakeTime,
                           [this](float rate) { _BallonShake = engine::Random::Range(-Reach, Reach) * (1.0f - rate); });
        co_await engine::Seconds(ShakePeriod - ShakeTime);
    }
}

// Only arms the animation and the coin sound; the next Step picks both up.
void BattleHudTopMenu::EarnGoldAnimationController::Trigger()
{
    _IsTriggered = true;
    _AudioTimer = battle_hud_top_menu::CoinSoundTime;
}

void BattleHudTopMenu::EarnGoldAnimationController::Step(engine::Node& bag, engine::Animator& animator, int gold)
{
    using namespace battle_hud_top_menu;
    using enum ANIMATION_STATE;
    if (_AudioTimer > 0.0f)
    {
        _AudioTimer = std::max(0.0f, _AudioTimer - engine::Time::Delta());
        hud::Play("bsystem_dropbanish_coin_01");
    }

    _AnimationElapsedTime += engine::Time::Delta();
    if (std::exchange(_IsTriggered, false))
    {
        // The starting sum is taken only from rest, so gold that comes in during a running burst
        // adds to it. From 500 at the start to 1700 now, the burst is 1200.
        if (_AnimationState == IDLING)
            _StartGold = gold;
        // Swelling goes on from the present size, so a new trigger while the bag shrinks back
        // causes no jump.
        _EarningLerpScale = bag.LocalScale().x;
        _Enter(EARNING);
    }
    if (_AnimationState == IDLING)
        return;

    if (_AnimationState == EARNING)
        _EarningLerpScale = engine::Lerp(_EarningLerpScale, GetScale(gold - _StartGold), SwellRate);
    // Stays 0 outside RETURNING, which leaves the scale at the swollen size while the bag waits.
    const float returned = _AnimationState == RETURNING ? _AnimationElapsedTime / ReturningTime : 0.0f;
    const float scale = engine::Lerp(_EarningLerpScale, 1.0f, returned);
    bag.SetLocalScale({scale, scale, 1.0f});

    if (_AnimationState == EARNING && _AnimationElapsedTime > EarningTime)
        _Enter(WAITING);
    else if (_AnimationState == WAITING && _AnimationElapsedTime > WaitingTime)
        _Enter(RETURNING);
    else if (returned > 1.0f)
        _Enter(IDLING);
    // The step that enters IDLING still gets here; later ones return early above.
    animator.SetBool("IsActive", _AnimationState == EARNING);
}

float BattleHudTopMenu::EarnGoldAnimationController::GetScale(int burstGold)
{
    struct Swelling
    {
        int FromGold;
        float Scale;
    };
    // Must run from the largest sum down, as the first match wins: 1200 gives 1.9, 100 gives 1.6,
    // and 99 falls through to 1.3.
    constexpr Swelling Swellings[] = {{5000, 2.2f}, {1000, 1.9f}, {100, 1.6f}};
    constexpr float LeastScale = 1.3f;
    const auto found =
        std::ranges::find_if(Swellings, [burstGold](Swelling step) { return burstGold >= step.FromGold; });
    return found == std::end(Swellings) ? LeastScale : found->Scale;
}

void BattleHudTopMenu::EarnGoldAnimationController::_Enter(ANIMATION_STATE state)
{
    _AnimationState = state;
    // Each state times itself from 0, so a trigger during EARNING gives it its full time again.
    _AnimationElapsedTime = 0.0f;
}
