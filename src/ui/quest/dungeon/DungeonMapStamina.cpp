// The stamina that floors cost, and its refill.
#include "app/overlay/ConnectionWaiting.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/quest/dungeon/DungeonMap.h"
#include "ui/quest/dungeon/DungeonStamina.h"
#include "ui/shop/sapphire/SapphireMenu.h"
#include "userdata/UserDataUser.h"

// Polls until no user data request is under way. Send the request before awaiting this, because
// with none running there is nothing to hold the wait.
engine::Task DungeonMap::_WaitForServer()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

void DungeonMap::_SetUpStamina()
{
    DungeonInStamina->SetUp();
}

// The gauge is set only after the wait, so that SetUp reads the player's record as the request
// left it.
engine::Task DungeonMap::_SetDungeonStaminaDungeon()
{
    UserDataSystem::Instance()->RequestUpdatePlayerRealTimeInfo();
    co_await _WaitForServer();
    _SetUpStamina();
}

bool DungeonMap::CanAfford(int stamina)
{
    if (DungeonInStamina->NowStamina() >= stamina || _IsDungeonStaminaRecovering)
        return true;

    const std::string offer = engine::Format(
        "この階層を探索するための \r\n スタミナが足りません。 サファイア×{}を消費して \r\nスタミナを３回復しますか？",
        RECOVERY_SAPPHIRE);
    // The dialog answers later, so CanAfford reports false at once and the floor has to be chosen
    // again after a refill.
    const auto accept = [self = Ref<DungeonMap>(this)] { self->_ConfirmDungeonSapphireEnough(); };
    CommonHudManager::Instance()->Dialog()->RequestStart(offer, true, accept, nullptr, "スタミナの回復");
    return false;
}

void DungeonMap::_ConfirmDungeonSapphireEnough()
{
    // Owning exactly the price is enough.
    if (UserDataSystem::Instance()->GetUserData()->player->TotalCoin() >= RECOVERY_SAPPHIRE)
    {
        _Host()->StartTask(_ProcessRecoverStamina());
        return;
    }
    CommonHudManager::Instance()->Dialog()->RequestStart(
        "サファイアが不足しています。\n購入画面を開きますか？", true,
        [] { CommonHudManager::Instance()->SapphireMenu()->RequestStart(); }, nullptr, "回復できません");
}

// The recovering flag and the waiting overlay are cleared before the outcome is tested, so a
// failed request leaves neither behind. The gauge's refill and _OnRefilled follow only on success.
engine::Task DungeonMap::_ProcessRecoverStamina()
{
    const Ref<CommonHudManager> overlays = CommonHudManager::Instance();
    // Taken before Refill changes the gauge, since the closing dialog shows both values, such as
    // 1→4.
    const int before = DungeonInStamina->NowStamina();
    _IsDungeonStaminaRecovering = true;
    overlays->ConnectionWaiting()->RequestStart();
    // The request is followed by a fresh reading of the player's record.
    const Shared<RequestOutcome> outcome = _RequestRefill();
    co_await _WaitForServer();
    overlays->ConnectionWaiting()->RequestEnd();
    _IsDungeonStaminaRecovering = false;

    if (!outcome->IsSuccess)
    {
        overlays->Dialog()->RequestStart("スタミナを回復できませんでした。", "OK", "", false, nullptr, nullptr,
                                         "回復できません");
        co_return;
    }
    DungeonInStamina->Refill();
    _OnRefilled();
    // The new value comes from the player's record, not from the gauge.
    const int after = UserDataSystem::Instance()->GetUserData()->player->dungeon_stamina;
    overlays->Dialog()->RequestStart(engine::Format("回復しました。\r\n{}→{}", before, after), "OK", "", false, nullptr,
                                     nullptr, "スタミナ回復");
}
