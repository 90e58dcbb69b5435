/*
 * Looks up a gacha's price, number of draws and add group once, on construction, and then answers
 * whether the player can pay. The numbers are copies, so a later step needs a new object.
 */
#include "ui/gacha/GachaInfo.h"

#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/UserDataSystem.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataGachaShop.h"

GachaInfo::GachaInfo(int gachaId, bool useTicket) : GachaId(gachaId), UseTicket(useTicket)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    GachaMasterData = master->GachaV2GachaData().GetData(gachaId);
    // For an unknown id the numbers stay 0 and the type NONE.
    if (!GachaMasterData)
        return;
    GachaType = master->GetGachaV2GachaTypeByIdentityId(GachaMasterData->identity_id);
    IsPaidOnly = master->GetGachaV2IsPaidOnlyByIdentityId(GachaMasterData->identity_id);
    if (GachaMasterData->GachaType() == GACHA_TYPE::NORMAL)
    {
        if (const auto normal = master->GetGachaV2GachaNormalData(gachaId))
        {
            CoinCount = normal->coin_count;
            Times = normal->times;
            AddGroupId = normal->gacha_add_group_id;
        }
    }
    else if (GachaMasterData->GachaType() == GACHA_TYPE::STEP)
    {
        const Shared<UserDataGacha> progress = UserDataSystem::Instance()->GetGacha(gachaId);
        // The row depends on the step the player has reached; without stored progress there is
        // none to look up.
        if (const auto step = progress ? master->GetGachaV2GachaStepData(gachaId, progress->step) : nullptr)
        {
            CoinCount = step->coin_count;
            Times = step->times;
            AddGroupId = step->gacha_add_group_id;
        }
    }
}

bool GachaInfo::HaveEnoughCost() const
{
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    // Tested before the ticket, so a paid-only gacha ignores UseTicket. With coin at 100 and
    // TotalCoin() at 300, a price of 250 is refused here but accepted by the last line.
    if (IsPaidOnly)
        return user->player->coin >= CoinCount;
    if (UseTicket)
        return GachaMasterData && user->GetItemCount(GachaMasterData->ticket_item_id) > 0;
    return user->player->TotalCoin() >= CoinCount;
}
