/*
 * Lists the guides that can be read again and opens the one touched. Unlike the help menu, it
 * rebuilds its rows at each opening, because progress may have changed since the last. The saved
 * flags become a table indexed by tutorial id, which filters the master records; the remaining
 * rows are then sorted by Number. A touch goes from the row through its callback to
 * OnTutorialList.
 */
#include "ui/system/help/TutorialListMenu.h"

#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/persist/PersistProgress.h"

REFLECT(TutorialListMenuButton, engine::Component, FIELDS(Title, Number), METHODS(OnClick));
REFLECT(TutorialListMenu, HudManagerBase, FIELDS(TutorialListMenuButtonMaster, TutorialListMenuButtonRoot),
        METHODS(OnBack));

// Leaves Number alone; _Setup sets that from another column of the record.
void TutorialListMenuButton::SetTutorialList(const Shared<MasterDataTutorialPartTutorialRow>& data)
{
    _TutorialListId = data->tutorial_id;
    Title->SetText(data->title);
}

void TutorialListMenuButton::OnClick()
{
    if (_OnClick)
        _OnClick(_TutorialListId);
}

// The position in the list is the tutorial id: entry 0 is open to everyone, and entry 5 follows
// DoneTutorialDungeonBossBeat. An entry put in the middle would shift every id after it, so new
// ones belong at the end, with TutorialCount raised to match.
std::vector<bool> TutorialListMenu::_JudgeTutorial()
{
    const auto& p = PersistProgress::progress.Data();
    // Ids 16 and 22 are never listed: no screen opens the first, and the purchase screen's own flag stands for the
    // second only there.
    return {
        true,
        p.DoneTutorialWorld1,
        p.DoneTutorialWorld5,
        p.DoneTutorialDungeon,
        p.DoneTutorialDungeonBoss,
        p.DoneTutorialDungeonBossBeat,
        p.DoneTutorialParty,
        p.DoneTutorialSmith,
        p.DoneTutorialPartyEdit,
        p.DoneTutorialEquipment,
        p.DoneTutorialSphere,
        p.DoneTutorialEvolve,
        p.DoneTutorialMulti,
        p.DoneTutorialGacha,
        p.DoneTutorialWorld1Boss,
        p.DoneTutorialDropEquipment,
        false,
        p.DoneDungeonClear31,
        p.DoneDungeonClear60,
        p.DoneTutorialWorld2Area4,
        p.DoneTutorialWorld1Area2,
        p.DoneTutorialWorld1Area3,
        false,
        p.DoneDungeonClear77,
        p.DoneTutorialHard,
        p.DoneRaidEventQuest,
        p.DoneSecretNote,
        p.DoneNewDungeon,
        p.DoneDefenceRaid,
        p.DoneArena,
        p.DoneLimitBreakSphere,
        p.DoneBraveAwakening,
    };
}

void TutorialListMenu::RequestStart()
{
    // The rows are made before the canvases are requested, so the list matches the progress at
    // this moment.
    _Setup();
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP});
}

void TutorialListMenu::OnBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestEnd();
}

void TutorialListMenu::OnTutorialList(int tutorialListId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    CommonHudManager::Instance()->TutorialMenu()->RequestCount(tutorialListId, nullptr);
}

void TutorialListMenu::_Setup()
{
    // The rows of the last opening are moved out of the way, as their removal waits for the frame's end.
    for (const Ref<engine::Node>& row : std::vector(TutorialListMenuButtonRoot->Children()))
    {
        // Moving a row changes the root's children, which is why the loop walks a copy. Left in
        // place, the old rows would also upset the sibling indexes given out below.
        row->SetParent(GetNode(), false);
        row->SetActive(false);
        row->Destroy();
    }
    _judge = _JudgeTutorial();

    std::vector<Ref<TutorialListMenuButton>> rows;
    for (const auto& record : MasterDataSystem::Instance()->TutorialPartTutorial())
    {
        // An id outside the table has no entry, and is not listed.
        const bool known = record->tutorial_id >= 0 && record->tutorial_id < static_cast<int>(_judge.size());
        // The range test comes first, as it guards the index into _judge: with 32 entries, id 32
        // is dropped here. The record's own judge flag must be set as well as the player's
        // progress.
        if (!known || !_judge[record->tutorial_id] || !record->judge)
            continue;
        const Ref<TutorialListMenuButton> row =
            engine::Instantiate(TutorialListMenuButtonMaster, TutorialListMenuButtonRoot);
        // The sort key is the help id, not the tutorial id that the touch passes on.
        row->Number = record->help_id;
        row->SetTutorialList(record);
        row->SetCallback([this](int id) { OnTutorialList(id); });
        row->GetNode()->SetActive(true);
        rows.push_back(row);
    }
    // Ascending, and stable, so rows with the same Number keep their order in the table. Numbers
    // 30, 10, 10 put the second and third records first, in that order.
    std::ranges::stable_sort(rows, {}, &TutorialListMenuButton::Number);
    // Sorting the vector does not move the nodes, so each is given its place here, from 0 upwards.
    for (size_t index = 0; index < rows.size(); ++index)
        rows[index]->GetNode()->SetSiblingIndex(static_cast<int>(index));
}
