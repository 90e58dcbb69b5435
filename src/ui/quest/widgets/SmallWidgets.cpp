/*
 * Implements small independent widgets for the quest screens: a world entry, a line for an unlock
 * condition and an indexed button. The two clickable ones keep a number and pass it to a callback
 * given by their owner.
 */
#include "ui/quest/widgets/SmallWidgets.h"

#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/quest/QuestScreens.h"
#include "userdata/boxes/UserDataWorldChunk.h"

REFLECT(WorldStatus, engine::Component, OPTIONAL_FIELDS(Button, Name));
REFLECT(QuestOpenConditionListText, engine::Component,
        FIELDS(_ListText, _CheckImage, _NormalCheckImage, _UnAchivementCheckImage, _UnAchivementTextColor));
REFLECT(AnimationEventHandler, engine::Component, METHODS(AnimationEventDeactive));
REFLECT(QuestButton, engine::Component, FIELDS(Button, Icons));

void WorldStatus::OnCreated()
{
    if (Button)
        Button->OnClick.Add(this, &WorldStatus::OnClick);
}

void WorldStatus::SetWorld(const Shared<UserDataWorld>& world)
{
    const auto row = world ? quest_screens::Master().QuestWorldData().GetData(world->Id) : nullptr;
    // A null world and a world without a master row are treated alike: the name is blanked.
    if (!row)
    {
        ClearWorld();
        return;
    }
    parts::SetText(Name, row->name);
    _WorldId = world->Id;
}

void WorldStatus::ClearWorld()
{
    parts::SetText(Name, "");
}

void WorldStatus::OnClick()
{
    if (_OnClick)
        _OnClick(_WorldId);
}

void QuestOpenConditionListText::SetText(const std::string& text, bool isAchievement)
{
    // Taken once only. Reading the colour again on a later call could store the unmet colour as
    // the normal one.
    if (!_NormalTextColor)
        _NormalTextColor = _ListText->Color;
    _ListText->SetText(text);
    _ListText->Color = isAchievement ? *_NormalTextColor : _UnAchivementTextColor;
    _CheckImage->Sprite = isAchievement ? _NormalCheckImage : _UnAchivementCheckImage;
    GetNode()->SetActive(true);
}

void QuestButton::AddListener(std::function<void(int)> action, int index)
{
    _Index = index;
    // The lambda reads _Index at the time of the click, so it reports the member's current value,
    // not a copy of the argument.
    Button->OnClick.Add(this, [this, action = std::move(action)] { action(_Index); });
}

void QuestButton::SetPosition(Vec2 position)
{
    GetComponent<engine::UiRect>()->AnchoredPosition = position;
}

void QuestButton::SetIcon(int id)
{
    // The id is a position in Icons; at() throws when it is out of range.
    Button->Image->Sprite = Icons.at(id);
}

void QuestButton::SetInteractive(bool interactive)
{
    Button->Interactable = interactive;
}
