/*
 * Answers the questions that character cards share, such as which face, event bonus icon or luck
 * value to show. The bonus lookups combine the user's lists of open events with the master data,
 * and accept only icons from NONE to ORANGE.
 */
#include "ui/character/cards/CardLookups.h"

#include "core/Defines.h"
#include "engine/animation/Animator.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/CharacterTypes.h"
#include "masterdata/enums/EventTypes.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/NamedIconHolders.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/UIColor.h"
#include "userdata/UserDataUser.h"

std::string GenderTypeHelper::GetString(int gender)
{
    switch (static_cast<GENDER_TYPE>(gender))
    {
    case GENDER_TYPE::WOMAN: return "女";
    case GENDER_TYPE::MAN: return "男";
    default: return "不明";
    }
}

namespace cards
{
Shared<engine::Sprite> FaceOf(const MasterDataCharacterRow& character, bool isBreak)
{
    return IconHolderSystem::Instance()->CharacterPlM->GetIcon(isBreak ? character.brave_image_id()
                                                                       : character.model_id);
}

// The event picks both the lookup and the list of open events. Anything but RANKING and DEFENCE is
// taken as a raid, so callers turn NONE away first.
static int BonusIconOf(int identityId, RaidType event)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    if (event == RaidType::RANKING)
        return master->FindRankingRaidBonusCharacterIcon(identityId, user->GetRankingOpenListReceived());
    if (event == RaidType::DEFENCE)
        return master->FindDefenceRaidBonusCharacterIcon(identityId, user->GetDefenceRaidOpenListReceived());
    return master->FindRaidBonusCharacterIcon(identityId, user->GetRaidOpenListReceived());
}

BONUSICON_TYPE EventBonusIconOf(const MasterDataCharacterRow& character, RaidType event)
{
    if (event == RaidType::NONE)
        return BONUSICON_TYPE::NONE;
    const auto icon = static_cast<BONUSICON_TYPE>(BonusIconOf(character.identity_id, event));
    // The icon arrives as a plain number, so a value outside the known range becomes NONE instead
    // of reaching the caller.
    return icon < BONUSICON_TYPE::NONE || icon > BONUSICON_TYPE::ORANGE ? BONUSICON_TYPE::NONE : icon;
}

void ShowEventBonus(const Shared<MasterDataCharacterRow>& character, RaidType event, const Ref<engine::Image>& green,
                    const Ref<engine::Image>& orange)
{
    // The early returns leave both images as they were. Only an icon within the range sets them,
    // and NONE hides both.
    if (!character || event == RaidType::NONE)
        return;
    const auto icon = static_cast<BONUSICON_TYPE>(BonusIconOf(character->identity_id, event));
    if (icon < BONUSICON_TYPE::NONE || icon > BONUSICON_TYPE::ORANGE)
        return;
    parts::Show(green, icon == BONUSICON_TYPE::GREEN);
    parts::Show(orange, icon == BONUSICON_TYPE::ORANGE);
}

OwnLuck::OwnLuck(int luck)
{
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    const int boost = user->GetValidLuckBoostValue();
    const int base = user->GetNoLuckBoostValue(luck);
    // The boost is added without a cap: a base of 40 and a boost of 5 give 45. The boost colour is
    // used only while the base alone is below the maximum.
    Value = base + boost;
    if (boost > 0 && base < DEFINES::CHARACTER_MAX_LUCK)
        Color = UIColor::LuckBoost;
}

engine::Task PlayOpenAnimation(Ref<engine::Animator> animator)
{
    constexpr float Length = 2;
    if (animator)
        animator->SetTrigger("OpenAnimation");
    // The wait is a fixed two seconds, whatever the animator plays, and it runs even without an
    // animator.
    co_await engine::Seconds(Length);
}
// Raid, ranking and defence are tried in that order and the first with an enabled bonus wins, so
// RANKING is returned when a defence bonus is enabled as well. A kind with no open events is
// passed over.
RaidType RunningBonusEvent()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const auto any = [](const std::vector<int>& ids, auto isEnabled) {
        return std::ranges::any_of(ids, [&](int id) { return isEnabled(id); });
    };
    if (any(users->GetRaidOpenListReceived(), [&](int id) { return master.IsRaidBonusCharacterEnable(id); }))
        return RaidType::RAID;
    if (any(users->GetRankingOpenListReceived(), [&](int id) { return master.IsRankingRaidBonusCharacterEnable(id); }))
        return RaidType::RANKING;
    if (any(users->GetDefenceRaidOpenListReceived(),
            [&](int id) { return master.IsDefenceRaidBonusCharacterEnable(id); }))
        return RaidType::DEFENCE;
    return RaidType::NONE;
}
} // namespace cards
