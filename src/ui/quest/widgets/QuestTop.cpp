/*
 * Sets the banner pictures from the user's quest top data and switches the dungeon entry between
 * open and closed. Both methods address Banners by fixed index with at(), so a list that is too
 * short throws.
 */
#include "ui/quest/widgets/QuestTop.h"

#include "engine/ui/Widgets.h"
#include "net/api/records/RecordLists.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/quest/QuestConditions.h"
#include "ui/quest/QuestScreens.h"
#include "userdata/boxes/UserDataQuestTop.h"

REFLECT(QuestTop, engine::Component,
        FIELDS(Banners, DungeonButton, DungeonOpenObject, DungeonUnOpenObject, DisableColor));

void QuestTop::SetBannerData()
{
    // Positions count from 1 and Banners from 0, so position 3 feeds Banners[2]. Missing top data
    // or an unlisted position gives icon id 0.
    const auto iconAt = [top = quest_screens::Users()->GetQuestTopData()](int position) {
        const auto* banner =
            top ? records::Locate(top->Banners, &UserDataQuestTop::Banner::position, position) : nullptr;
        return banner ? banner->icon_id : 0;
    };
    const Ref<IconHolderQuestTop> icons = IconHolderSystem::Instance()->QuestTopBanner;
    Banners.at(0)->Sprite = icons->GetEventIcon(iconAt(1));
    Banners.at(1)->Sprite = icons->GetWorldIcon(iconAt(2));
    Banners.at(2)->Sprite = icons->GetDungeonIcon(iconAt(3));
    Banners.at(3)->Sprite = icons->GetArenaIcon(iconAt(4));
}

void QuestTop::SetDungeonButton()
{
    // One flag drives both nodes, the tint and the button, so they cannot disagree, and a later
    // call can switch them either way.
    const bool isOpen = quest_conditions::IsStoryWorldClear(DungeonWorldId);
    parts::Show(DungeonOpenObject, isOpen);
    parts::Show(DungeonUnOpenObject, !isOpen);
    Banners.at(2)->Color = isOpen ? engine::Color::White : DisableColor;
    DungeonButton->Interactable = isOpen;
}
