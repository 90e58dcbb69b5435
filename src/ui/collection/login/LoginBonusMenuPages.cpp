/*
 * Builds and plays the bonus pages. Normal and event bonuses share one grid page: FillGrid creates
 * the cells and picks today's and the next one, StampToday opens the page and plays animations and
 * dialog, and AwaitPageClose lets the player leave. The special bonus has no page of its own but
 * appears as a banner and an extra dialog on the normal page, while VIP bonuses use a separate
 * canvas with a plain list. The reward dialog and the banner icon holder are shared by these
 * steps, so setting up, showing and unloading must stay in order.
 */
#include "ui/collection/login/LoginBonusMenu.h"

#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/MissionTables.h"
#include "ui/collection/login/LoginBonusRewardStatus.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "userdata/boxes/UserDataLoginBonus.h"

#include <algorithm>

namespace login_bonus_menu_pages
{

constexpr int InvitationRewardItem = 28;
constexpr float PauseBeforeSpecialBonus = 0.5f;

void RemoveChildren(const Ref<engine::Node>& parent)
{
    for (const Ref<engine::Node>& child : parent->Children())
        child->Destroy();
}

Ref<LoginBonusRewardStatus> AddRow(const Ref<LoginBonusRewardStatus>& pattern, const Ref<engine::Node>& parent)
{
    const Ref<LoginBonusRewardStatus> row = engine::Instantiate(pattern, parent);
    // Switched on explicitly, so the pattern itself can stay hidden in the layout.
    row->GetNode()->SetActive(true);
    return row;
}

engine::Task LoadBanner(std::string imageName, Ref<engine::Image> image)
{
    const Ref<IconHolderLoginBonusBanner> banners = IconHolderSystem::Instance()->LoginBonusBanner;
    banners->LoadIcon(imageName);
    // The icon loads in the background, so the sprite is fetched only once the holder has finished
    // loading.
    co_await engine::While([banners] { return banners->IsLoading(); });
    image->Sprite = banners->GetIcon(imageName);
}

engine::Task PlayEffect(Ref<engine::Animator> effect, std::string sound)
{
    AudioSystem::Instance()->Play(sound);
    effect->GetNode()->SetActive(true);
    // A normalized time of 1.0 means the state has played through once; the node is then hidden
    // again, ready for the next use.
    co_await engine::Until([effect] { return effect->CurrentState().NormalizedTime >= 1.0f; });
    effect->GetNode()->SetActive(false);
}

} // namespace login_bonus_menu_pages

// Callers on the pages use the result unchecked, relying on _InitializeEachLoginBonusFromUserData
// having dropped groups without a row.
Shared<LoginBonusMenu::Bonus> LoginBonusMenu::BonusOf(const Group& group)
{
    return MasterDataSystem::Instance()->LoginBonusLoginBonusData().GetData(group->login_bonus_id);
}

engine::Task LoginBonusMenu::_SuddenlyMultiBonusSequence()
{
    _SetupSuddenlyMultiBonus();
    co_await _RewardDialogSequence();
}

void LoginBonusMenu::_SetupSuddenlyMultiBonus()
{
    _SetupRewardDialog("初友達招待報酬", "", static_cast<int>(MATERIAL_TYPE::ITEM),
                       login_bonus_menu_pages::InvitationRewardItem, 1, 0);
}

// The close button stays gray from FillGrid until AwaitPageClose, so the player cannot leave
// between the normal reward and the special one. A special bonus that was not given today appears
// as the banner only.
engine::Task LoginBonusMenu::_LoginBonusSequence()
{
    co_await _SetupLoginBonus();
    co_await StampToday(false);
    if (_NowSpecialLoginBonusRewardGroup && _NowSpecialLoginBonusRewardGroup->is_give)
    {
        co_await engine::Seconds(login_bonus_menu_pages::PauseBeforeSpecialBonus);
        co_await _SpecialLoginBonusSequence();
    }
    co_await AwaitPageClose();
}

engine::Task LoginBonusMenu::_SetupLoginBonus()
{
    const Shared<Bonus> bonus = BonusOf(_ReceivedNormalLoginBonusRewardGroup);
    const int day = _ReceivedNormalLoginBonusRewardGroup->day;
    FillGrid(*bonus,
             MasterDataSystem::Instance()->GetLoginBonusRewardLimitedRangeList(bonus->reward_group_id, day,
                                                                               LoginBonusListElementMax),
             day);
    if (_NowSpecialLoginBonusRewardGroup)
        co_await _SetupSpecialLoginBonus();
    else
        LoginBonusBannerFrame->SetActive(false);
}

// Finds the nearest reward after today for the banner text. On day 3 with rewards on days 1, 5 and
// 10 the distances are -2, 2 and 7, so the banner says 2 more days; on day 10 no distance is
// positive and it says the bonus has been won.
engine::Task LoginBonusMenu::_SetupSpecialLoginBonus()
{
    const Shared<Bonus> bonus = BonusOf(_NowSpecialLoginBonusRewardGroup);
    std::optional<int> daysLeft;
    for (const auto& reward : MasterDataSystem::Instance()->GetLoginBonusRewardList(bonus->reward_group_id))
    {
        const int distance = reward->day - _NowSpecialLoginBonusRewardGroup->day;
        // For the first later reward value_or supplies the distance itself, so min has a starting
        // value. Today's own reward has distance 0 and does not count.
        if (distance > 0)
            daysLeft = std::min(distance, daysLeft.value_or(distance));
    }
    // Returns ShowBanner's task instead of awaiting it; the local strings are gone by the time it
    // finishes, which works because ShowBanner holds copies.
    return ShowBanner(bonus->image_name, daysLeft
                                             ? engine::Format("あと{0}日ログインでウォンバ金貨をゲット！", *daysLeft)
                                             : engine::Format("{0}ゲット！", bonus->name));
}

engine::Task LoginBonusMenu::_SpecialLoginBonusSequence()
{
    co_await login_bonus_menu_pages::PlayEffect(LoginBonusSpecialLoginBonusEffect, "system_loginbonus_pop_special");
    // Fills the dialog only now, because until StampToday has ended it still holds the normal
    // bonus's reward.
    _SetupSpecialLoginBonusDialog();
    co_await _RewardDialogSequence();
}

void LoginBonusMenu::_SetupSpecialLoginBonusDialog()
{
    const Shared<Bonus> bonus = BonusOf(_NowSpecialLoginBonusRewardGroup);
    const Rewards rewards = MasterDataSystem::Instance()->GetLoginBonusRewardListByDay(
        bonus->reward_group_id, _NowSpecialLoginBonusRewardGroup->day);
    if (rewards.empty())
        return;
    // The dialog has room for one reward, so the first of the day is used.
    const MasterDataLoginBonusRewardGroupRow& reward = *rewards.front();
    _SetupRewardDialog(bonus->name, bonus->detail, reward.material_type, reward.material_id, reward.count, reward.day);
}

// Each event bonus gets a full page visit of its own, and the next is set up only after the player
// has closed the one before.
engine::Task LoginBonusMenu::_EventLoginBonusSequence()
{
    for (const Group& group : std::exchange(_ReceivedEventLoginBonusRewardGroupQueue, {}))
    {
        co_await _SetupEventLoginBonus(group);
        co_await StampToday(true);
        co_await AwaitPageClose();
    }
}

engine::Task LoginBonusMenu::_SetupEventLoginBonus(Group group)
{
    const Shared<Bonus> bonus = BonusOf(group);
    // Passes the complete reward list, where the normal bonus passes a limited range; the frame
    // height follows the number of cells.
    FillGrid(*bonus, MasterDataSystem::Instance()->GetLoginBonusRewardList(bonus->reward_group_id), group->day);
    return ShowBanner(bonus->image_name,
                      engine::Format("終了日時：{0}", bonus->ClosedAt().ToString("yyyy年MM月dd日HH時mm分")));
}

engine::Task LoginBonusMenu::_VipLoginBonusSequence()
{
    for (const Group& group : std::exchange(_ReceivedVipLoginBonusRewardGroupQueue, {}))
    {
        co_await _SetUpVipLoginBonus(group);
        co_await AwaitVisit(CanvasType::VIP_LOGIN_BONUS);
    }
    // Reached without VIP groups too. With several, the banners are released once, after the last
    // page has closed.
    IconHolderSystem::Instance()->LoginBonusBanner->UnloadIcon();
}

engine::Task LoginBonusMenu::_SetUpVipLoginBonus(Group group)
{
    using namespace login_bonus_menu_pages;
    _NeedUpdatePresentBadge = true;
    const Shared<Bonus> bonus = BonusOf(group);
    // The label adds one, so day 0 reads as day 1, while the reward lookup below uses the number
    // unchanged.
    VipLoginDayCount->SetText(engine::Format("{0}日目", group->day + 1));
    RemoveChildren(VipLoginBonusRewardListRoot);
    for (const auto& reward :
         MasterDataSystem::Instance()->GetLoginBonusRewardListByDay(bonus->reward_group_id, group->day))
        AddRow(VipLoginBonusRewardStatus, VipLoginBonusRewardListRoot)
            ->SetData(reward->material_type, reward->material_id, reward->count, reward->is_premium);

    VipLoginBonusBanner->GetNode()->SetActive(!bonus->image_name.empty());
    // The banner is loaded before the canvas opens, so the page does not appear with the previous
    // bonus's picture.
    if (!bonus->image_name.empty())
        co_await LoadBanner(bonus->image_name, VipLoginBonusBanner);
    _RequestStart(CanvasType::VIP_LOGIN_BONUS);
}

// Rebuilds the grid for one bonus. With rewards on days 1 to 7 and day 3 today, cells 1 and 2 are
// marked as received, cell 3 becomes _GetRewardStatus and fills the dialog, and cell 4 becomes
// _NextRewardStatus. If no reward falls on today, _GetRewardStatus stays null and the dialog is
// left untouched.
void LoginBonusMenu::FillGrid(const Bonus& bonus, Rewards rewards, int day)
{
    _NeedUpdatePresentBadge = true;
    // The search for the next cell takes the first later day it meets, so it needs ascending days;
    // the stable sort keeps rewards of the same day in their given order.
    std::ranges::stable_sort(rewards, {}, [](const auto& reward) { return reward->day; });
    _SetLoginBonusRewardFrameHeight(static_cast<int>(rewards.size()));
    login_bonus_menu_pages::RemoveChildren(LoginBonusListRoot);
    // The old cells have just been destroyed, so references to them must go as well.
    _GetRewardStatus = _NextRewardStatus = nullptr;

    for (const auto& reward : rewards)
    {
        const Ref<LoginBonusRewardStatus> cell =
            login_bonus_menu_pages::AddRow(LoginBonusRewardListBase, LoginBonusListRoot);
        // Today's cell is not marked as received here, since StampToday animates it once the page
        // is open.
        cell->SetData(reward->material_type, reward->material_id, reward->count, reward->day, reward->is_premium,
                      reward->day < day);
        if (reward->day == day)
        {
            _GetRewardStatus = cell;
            _SetupRewardDialog(bonus.name, bonus.detail, reward->material_type, reward->material_id, reward->count,
                               day);
        }
        else if (reward->day > day && !_NextRewardStatus)
        {
            _NextRewardStatus = cell;
        }
    }
    LoginBonusWindowTitle->SetText(bonus.name);
    _SetLoginBonusCloseButton(false);
}

void LoginBonusMenu::_SetLoginBonusRewardFrameHeight(int rewardCount)
{
    const engine::GridLayout& grid = *LoginBonusRewardGridLayoutGroup;
    // Whole-number division counts the rows beyond the first. With 7 columns, 7 rewards give 6 / 7
    // = 0 extra rows and 8 give 7 / 7 = 1. An empty list still gets one row, and a column count of
    // 0 is treated as 1.
    const auto extraRows = static_cast<float>(std::max(rewardCount - 1, 0) / std::max(grid.Columns, 1));
    // Spacing lies between rows only, so it is counted once less than the cell height.
    LoginBonusRewardFrame->SizeDelta.y =
        (extraRows + 1) * grid.CellSize.y + extraRows * grid.Spacing.y + grid.PaddingTop + grid.PaddingBottom;
}

void LoginBonusMenu::_SetLoginBonusCloseButton(bool isEnable)
{
    LoginBonusCloseButton->SetActive(isEnable);
    LoginBonusCloseButtonGray->SetActive(!isEnable);
}

engine::Task LoginBonusMenu::ShowBanner(std::string imageName, std::string text)
{
    // Without an image name the entire frame is hidden and neither text nor icon is touched.
    LoginBonusBannerFrame->SetActive(!imageName.empty());
    if (imageName.empty())
        co_return;
    LoginBonusBannerText->SetText(text);
    co_await login_bonus_menu_pages::LoadBanner(imageName, LoginBonusBannerImage);
}

engine::Task LoginBonusMenu::StampToday(bool celebratesLastDay)
{
    _RequestStart(CanvasType::LOGIN_BONUS);
    // Waits for the page to be fully open, unlike AwaitVisit, so that the stamp is not played
    // during the opening.
    co_await engine::Until([this] { return CanvasOf(CanvasType::LOGIN_BONUS)->IsRunning(); });
    // A day without a reward has nothing to stamp, and nothing for the dialog to show.
    if (_GetRewardStatus)
    {
        co_await _GetRewardStatus->StartFaceAnimation();
        // No later cell means that today's reward was the last; on an event running to day 5 the
        // effect plays on day 5.
        if (celebratesLastDay && !_NextRewardStatus)
            co_await login_bonus_menu_pages::PlayEffect(LoginBonusEventLoginBonusCompleteEffect,
                                                        "system_loginbonus_pop_complete");
        co_await _RewardDialogSequence();
    }
    // Runs after the dialog has closed, and also on days without a reward.
    if (_NextRewardStatus)
        co_await _NextRewardStatus->StartNextAnimation();
}

engine::Task LoginBonusMenu::AwaitPageClose()
{
    _SetLoginBonusCloseButton(true);
    co_await AwaitVisit(CanvasType::LOGIN_BONUS);
    // Released only after the page has closed, as the banner is on display until then.
    IconHolderSystem::Instance()->LoginBonusBanner->UnloadIcon();
}

void LoginBonusMenu::_SetupRewardDialog(const std::string& title, const std::string& summary, int materialType,
                                        int materialId, int count, int day)
{
    RewardDialogTitle->SetText(title);
    RewardDialogSammary->SetText(summary);
    // The last two arguments keep the premium and received marks hidden in the dialog.
    RewardDialogStatus->SetData(materialType, materialId, count, day, false, false);
}

engine::Task LoginBonusMenu::_RewardDialogSequence()
{
    _RequestStart({CanvasType::REWARD_DIALOG, CanvasType::DIALOG_BG});
    co_await AwaitVisit(CanvasType::REWARD_DIALOG);
}
