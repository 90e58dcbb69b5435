#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "userdata/persist/PersistSetting.h"

#include <vector>

class BattleHudCharacterContext;
class BattleHudCharacterStatus;
class BattleHudGameContext;

namespace engine
{
class Animator;
}

/// The battle's top bar: the party's panels, the stage, gold and treasure counters, and the mode buttons.
class BattleHudTopMenu : public engine::Component
{
public:
    using Character = Shared<BattleHudCharacterContext>;
    using BUTTON_TYPE_BATTLE_AUTO = PersistSetting::Setting::BUTTON_TYPE_BATTLE_AUTO;

    std::vector<Ref<BattleHudCharacterStatus>> Icons;
    Ref<engine::Text> StageNum;
    Ref<engine::Text> StageMax;
    Ref<engine::Text> EarnGold;
    Ref<engine::Text> EarnTreasure;
    Ref<engine::Node> GoldIcon;
    /// The rectangles of these two are where gold and treasure land.
    Ref<engine::Animator> GoldIconAnimator;
    Ref<engine::Animator> TreasureIconAnimator;
    Ref<engine::Animator> IconAnimaton;
    Ref<engine::Animator> SpeedClearCountAnimation;
    Ref<engine::Text> SpeedClearCountNumText;
    /// The countdown at the player whom a multiplayer battle waits for.
    Ref<engine::UiRect> Ballon;
    Ref<engine::Text> BallonText;
    Ref<engine::Text> BallonCountText;
    std::vector<Ref<engine::Node>> SandClockIcon;
    /// The automatic button switches the aiming assist; in multiplayer the stamp button may take its place.
    Ref<engine::Animator> AutomacicButtonSwitchAnimation;
    Ref<engine::Animator> ChangeToButtonFunctionAnimation;
    Ref<engine::Image> AutomaButtonOn;
    Ref<engine::Image> AutomaButtonOff;
    /// The faces for the beginner's flick mode, and for the others.
    std::vector<Shared<engine::Sprite>> OnButtonImages;
    std::vector<Shared<engine::Sprite>> OffButtonImages;
    Ref<engine::Node> UnusableAutomaButton;
    Ref<engine::Node> MenuButton;
    /// The auto-battle button lets the computer play.
    Ref<engine::Image> BattleAutoButtonImage;
    Ref<engine::Image> BattleAutoButtonDisable;
    Shared<engine::Sprite> BattleManualButtonSprite;
    Shared<engine::Sprite> BattleAutoButtonSprite;
    BUTTON_TYPE_BATTLE_AUTO BattleAutoType = BUTTON_TYPE_BATTLE_AUTO::MANUAL;

    // Only players get a panel. A removed one's panel is hidden, and the others keep theirs.
    void AddIcon(const Character& character);
    void UpdateIcon(const Character& character);
    void UpdateIconInstant(const Character& character);
    void RemoveIcon(const Character& character);
    void RemoveAllIcon();

    // Party numbers count from 1; 0 is nobody.
    void ChangeSelectIcon(int selectIcon);
    void SetActiveManaCount(int useManaCount);
    void SetIsAlreadyUsedCharacter(int charNumber, bool isAlreadyUsed);
    void AllResetIsAlreadyUsedCharacter();
    void SetEnable(bool isEnabled);
    /// Takes the assist, stamp and auto buttons out of the corners once the battle is won or left: they would only
    /// stand over the results, doing nothing.
    void PutAwayModeButtons();

    void UpdateGame(const BattleHudGameContext& game);
    void StartEarnGoldAnimation() { _EarnGoldAnimationController.Trigger(); }
    void StartEarnTreasureAnimation();
    /// In canvas units from the middle of the screen's top edge.
    Vec2 GetGoldbagIconPos() const;
    Vec2 GetTresureIconPos() const;
    void SetSpeedClearCountNum(int count);

    void SetMenuButton(bool isSuddenlyMulti);
    void SetBattleAutoButton();
    void SetAutomaButton();
    bool IsAutomatic() const { return _IsAutomatic; }
    void SetIsAutomatic(bool isAutomatic);
    bool IsAutomaticButtonActive() const { return _IsAutomaticButtonActive; }
    void SetIsAutomaticButtonActive(bool isActive);
    void OnIsAutomaticButtonClick();
    void OnBattleAutoButtonClick();

    /// `count` is 1 once a turn has already run out of time.
    void MultiControlInActive(int sec, int order, bool isStayUser, int count);
    void MultiControlActive();
    /// Not called yet: a menu shut when a guest's device goes idle would call this.
    void MultiInActiveShutOut();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    /// Swells the gold bag while coins keep arriving.
    class EarnGoldAnimationController
    {
    public:
        void Trigger();
        void Step(engine::Node& bag, engine::Animator& animator, int gold);

    private:
        enum class ANIMATION_STATE
        {
            IDLING,
            EARNING,
            WAITING,
            RETURNING,
        };

        static float GetScale(int burstGold);
        void _Enter(ANIMATION_STATE state);

        ANIMATION_STATE _AnimationState = ANIMATION_STATE::IDLING;
        float _AnimationElapsedTime = 0.0f;
        int _StartGold = 0;
        float _EarningLerpScale = 1.0f;
        bool _IsTriggered = false;
        float _AudioTimer = 0.0f;
    };

    /// The slot of that unit, or -1.
    int _SlotOf(const Character& character) const;
    void _SetBattleAutoType(BUTTON_TYPE_BATTLE_AUTO type);
    /// The automatic button is in reach only while its click would act.
    void _UpdateAutomaticButtonReach();
    engine::Task Vibration();

    /// Entry i is shown by entry i of Icons; it is empty once removed.
    std::vector<Character> Contexts;
    int _SelectIcon = 0;
    bool _IsUsableAutomaButton = false;
    int _NowSpeedClearCountNum = -1;
    bool _IsAutomaticButtonActive = true;
    bool _IsAutomatic = true;
    engine::TaskHandle _Vibration;
    float _BallonShake = 0.0f;
    EarnGoldAnimationController _EarnGoldAnimationController;
    bool _IsEnable = false;
};
