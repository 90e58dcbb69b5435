/*
 * Shows the list of draw rates for a gacha. Opening it picks one gacha of the identity, requests
 * its rates behind a waiting overlay and then fills the list with rows cloned from patterns. The
 * tab handlers fill the same list again from the data already received, using the gacha id and tab
 * remembered in the currentLotteryList fields. Closing clears the received data, and each opening
 * requests it anew.
 */
#include "app/overlay/ConnectionWaiting.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/gacha/GachaMenu.h"
#include "ui/gacha/LotteryListItemStatus.h"
#include "userdata/boxes/UserDataLotteryBox.h"

namespace gacha_menu_lottery
{
std::string RarityText(int rarity)
{
    return "★" + std::to_string(rarity);
}

// Clones a pattern into the list. The scale is set to 1 and z to 0, while x and y stay as they
// were after the clone was placed in the container. The clone is switched on explicitly, so the
// pattern itself can stay hidden.
Ref<engine::Node> AddRow(const Ref<engine::Node>& pattern, const Ref<engine::Node>& container)
{
    const Ref<engine::Node> row = engine::Instantiate(pattern, container);
    row->SetLocalScale({1.0f, 1.0f, 1.0f});
    const Vec3 place = row->LocalPosition();
    row->SetLocalPosition({place.x, place.y, 0.0f});
    row->SetActive(true);
    return row;
}

void AddItem(const Ref<LotteryListItemStatus>& pattern, const Ref<engine::Node>& container, const std::string& rarity,
             const std::string& probability, const std::string& name, bool isPickup)
{
    // The component is fetched from the clone and not from the pattern, so the texts of one row
    // don't carry over to the next.
    AddRow(pattern->GetNode(), container)
        ->GetComponent<LotteryListItemStatus>()
        ->Initialize(rarity, probability, name, isPickup);
}
} // namespace gacha_menu_lottery

using namespace gacha_menu_lottery;

void GachaMenu::OnClickProbabilityViewButton(int identityID)
{
    StartTask(OpenGachaProbabilityPage(identityID));
}

// Picks the gacha whose rates stand for the whole identity, loads them and opens the list. An
// unknown type, or a step gacha without rows, is logged and nothing opens.
engine::Task GachaMenu::OpenGachaProbabilityPage(int identityID)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const GACHA_TYPE type = master->GetGachaV2GachaTypeByIdentityId(identityID);
    const auto gachas = master->GetGachaV2GachaDataByIdentityId(identityID);
    int gachaId = 0;
    if (type == GACHA_TYPE::NORMAL)
    {
        // The gacha with the most draws at once shows; the first of equals stays.
        int mostTimes = 0;
        for (const auto& gacha : gachas)
        {
            const auto normal = master->GetGachaV2GachaNormalData(gacha->id);
            // The test for 0 lets the first row with normal data win whatever its count. After
            // that only a larger count replaces it: with 1, 11 and 11 draws, the second gacha is
            // shown.
            if (normal && (gachaId == 0 || normal->times > mostTimes))
            {
                gachaId = normal->gacha_id;
                mostTimes = normal->times;
            }
        }
    }
    else if (type == GACHA_TYPE::STEP && !gachas.empty())
        gachaId = gachas.front()->id;
    else
    {
        Log::Error("Unknown gacha type!!!");
        co_return;
    }
    // Remembered before the wait and compared after it. A count also reveals a menu that was
    // closed and opened again in the meantime, which a simple open flag would miss.
    const int closeCount = _CloseCount;
    co_await UpdateGachaProbability(gachaId);
    if (closeCount != _CloseCount)
        co_return; // the menu closed while the rates came: the list would open over it
    InitializeLotteryListPage(gachaId, LotteryListTab::COMMON, true);
    _RequestStart({CanvasType::LOTTERY_LIST, CanvasType::DIALOG_BG});
}

// Waits until the user data system as a whole is idle, so another update in progress prolongs the
// wait too. It reports no result: the caller goes on either way, and InitializeLotteryListPage
// copes with rates that are absent.
engine::Task GachaMenu::UpdateGachaProbability(int gachaID)
{
    CommonHudManager::Instance()->ConnectionWaiting()->RequestStart();
    UserDataSystem::Instance()->RequestLotteryList(gachaID);
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
    CommonHudManager::Instance()->ConnectionWaiting()->RequestEnd();
}

void GachaMenu::InitializeLotteryListPage(int gachaID, LotteryListTab tab, bool forceRefresh)
{
    // Clicking the tab already shown changes nothing. Opening the list passes forceRefresh,
    // because the same gacha and tab may be remembered from last time although the data has been
    // fetched again.
    if (!forceRefresh && gachaID == currentLotteryListGachaID && tab == currentLotteryListTab)
        return;
    currentLotteryListGachaID = gachaID;
    currentLotteryListTab = tab;
    const Shared<UserDataLottery> lottery = UserDataSystem::Instance()->GetLottery(gachaID);

    for (const Ref<engine::Node>& row : lotteryListItemContainer->Children())
        row->Destroy();
    // Any scrolling still under way is stopped before the position is reset; otherwise it could
    // carry the new list away from its start.
    lotteryListScrollView->StopMovement();
    lotteryListItemContainer->SetLocalPosition({0.0f, 0.0f, 0.0f});

    const bool isCommon = tab == LotteryListTab::COMMON;
    // Without lottery data both the rates and the characters stay empty, and each section shows
    // its heading with the empty row.
    const UserDataLottery::RarityRates rates = !lottery   ? UserDataLottery::RarityRates()
                                               : isCommon ? lottery->rarityProbablitiesCommon
                                                          : lottery->rarityProbablitiesSpecial;
    const std::vector<UserDataLottery::CharacterProbability> characters =
        !lottery   ? std::vector<UserDataLottery::CharacterProbability>()
        : isCommon ? lottery->characterProbabilitiesCommon
                   : lottery->characterProbabilitiesSpecial;

    AddRow(lotteryListRarityTitleBase, lotteryListItemContainer);
    // all_of is also true for an empty set, so absent rates and rates that are all 0 both give the
    // empty row. The loop below skips zero rates, and without this the heading could stand alone.
    if (std::ranges::all_of(rates, [](const auto& rate) { return rate.second == 0; }))
        AddRow(lotteryListEmptyItemBase, lotteryListItemContainer);
    for (const auto& [rarity, rate] : rates)
        if (rate != 0)
            AddItem(lotteryListRarityItemBase, lotteryListItemContainer, RarityText(rarity), std::to_string(rate) + "%",
                    "", false);

    AddRow(lotteryListCharacterTitleBase, lotteryListItemContainer);
    if (characters.empty())
        AddRow(lotteryListEmptyItemBase, lotteryListItemContainer);
    // A character's probability is already text and is shown as received, whereas the rarity rates
    // above are numbers and are converted first.
    for (const UserDataLottery::CharacterProbability& character : characters)
        AddItem(lotteryListCharacterItemBase, lotteryListItemContainer, RarityText(character.rarity),
                character.probability + "%", character.name, character.isPickup);
    UpdateLotteryListTabButtons();
}

// Each tab has an enabled and a disabled picture, and one of the two is visible at a time. The
// current tab must be stored before this is called.
void GachaMenu::UpdateLotteryListTabButtons()
{
    const bool isCommon = currentLotteryListTab == LotteryListTab::COMMON;
    commonButtonEnabled->SetActive(isCommon);
    commonButtonDisabled->SetActive(!isCommon);
    specialButtonEnabled->SetActive(!isCommon);
    specialButtonDisabled->SetActive(isCommon);
}

void GachaMenu::OnLotteryListCommonTabClick()
{
    // Needs no new request, because one lottery object holds the rates of both tabs.
    InitializeLotteryListPage(currentLotteryListGachaID, LotteryListTab::COMMON, false);
}

void GachaMenu::OnLotteryListSpecialTabClick()
{
    InitializeLotteryListPage(currentLotteryListGachaID, LotteryListTab::SEPCIAL, false);
}

// The remembered gacha id and tab survive the closing although their data is cleared, which is why
// the next opening has to force a rebuild.
void GachaMenu::OnCloseLotteryList()
{
    UserDataSystem::Instance()->ClearLotteryData();
    _RequestEnd({CanvasType::LOTTERY_LIST, CanvasType::DIALOG_BG});
}
