/*
 * Gives quest rows their caption, marks and tap handling. Creation wires the button to OnClick,
 * which passes on whatever _QuestId holds at the moment of the tap, so a derived row only has to
 * keep that id current.
 */
#include "ui/quest/widgets/QuestRow.h"

#include "engine/ui/Widgets.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(QuestRow, engine::Component, OPTIONAL_FIELDS(Button, Difficulty, Name, IsNew, IsCleared, IsNoContinue),
        METHODS(OnClickReward));

void QuestRow::OnCreated()
{
    if (Button)
        Button->OnClick.Add(this, &QuestRow::OnClick);
}

void QuestRow::ClearQuest()
{
    parts::SetAll("", Difficulty, Name);
    parts::Hide(IsNew, IsCleared, IsNoContinue);
}

void QuestRow::ShowCaption(const std::string& name, const std::string& difficulty, bool isClear, bool isSeen)
{
    parts::SetText(Name, name);
    parts::SetText(Difficulty, difficulty);
    // Cleared wins over new: a cleared quest that was never seen shows IsCleared alone.
    parts::Show(IsNew, !isClear && !isSeen);
    parts::Show(IsCleared, isClear);
}

void QuestRow::OnClick()
{
    // Calling an empty std::function throws, so a row without a callback ignores the tap.
    if (_OnClick)
        _OnClick(_QuestId);
}

void QuestRow::OnClickReward()
{
    if (_OnClickReward)
        _OnClickReward(_QuestId);
}
