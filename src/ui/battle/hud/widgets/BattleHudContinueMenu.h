#pragma once

#include "ui/battle/hud/widgets/BattleHudQuestMenu.h"

#include <string>

class PacketObject;

/// Offers a fallen party to go on for premium currency. The battle polls IsResult and then IsContinue.
class BattleHudContinueMenu : public BattleHudQuestMenu
{
public:
    Ref<CanvasGroupManagerOld> Bg;
    Ref<CanvasGroupManagerOld> Dialog;
    Ref<engine::Text> Price;
    Ref<engine::Text> SapphireNum;
    Ref<engine::Text> TextDialogHeader;
    /// The dialog's three bodies, and its block with the currency owned.
    Ref<engine::Node> TextNotEnough;
    Ref<engine::Node> TextConfirmParent;
    Ref<engine::Node> TextGiveUp;
    Ref<engine::Node> SapphireParent;
    Ref<engine::Text> PriceConfirm;
    Ref<engine::Text> SapphireNumDialog;

    /// A quest that cannot be continued is given up at once.
    void Request(const Game& game);
    void Cancel();
    bool IsResult() const { return _IsResult; }
    bool IsContinue() const { return _IsContinue; }
    /// Not called yet: a battle flow that waits for the continue dialog would ask this.
    bool IsBusy() const;
    /// Sends again the continue that the saved battle of an interrupted game was paying for, and decides on its answer
    /// without offering anything. False, and nothing decided, when there is none.
    bool ResendSaved(const Game& game);

    void OnContinue();
    void OnNoContinue();
    void OnDialogOk();
    void OnDialogCancel();

protected:
    void OnCreated() override;

private:
    enum class DialogType
    {
        NOT_ENOUGH,
        CONFIRM,
        GIVE_UP,
    };

    bool SetupRoot();
    /// Opens the main panel, unless the quest cannot be continued.
    void _Reopen();
    void _ReadQuest();
    void _OpenDialog(DialogType dialogType, const std::string& title);
    Ref<PacketObject> _CreatePacket() const;
    engine::Task _SendContinue();
    /// Sees the request in flight through. `isOffered` false for one sent again by a resumed battle.
    engine::Task _AwaitAnswer(bool isOffered);
    void LoseQuest();

    /// The continue request in flight.
    Ref<PacketObject> _Packet;
    bool _IsResult = false;
    bool _IsContinue = false;
    bool _IsEvent = false;
    /// 0 for a quest that cannot be continued.
    int _SapphireCost = 0;
    std::string _MultiUniqueKey;
    DialogType type = DialogType::NOT_ENOUGH;
};

/// What a guest sees while the host decides whether to continue.
class BattleHudContinueWaitMenu : public engine::Component
{
public:
    Ref<CanvasGroupManagerOld> Root;

    void Request(const Shared<BattleHudGameContext>& game);
    void Cancel();
    /// Not called yet: a battle flow that waits for the continue wait dialog would ask this.
    bool IsBusy() const;

protected:
    void OnCreated() override;
};
