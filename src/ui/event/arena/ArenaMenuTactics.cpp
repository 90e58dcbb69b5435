// The arena's tactics pages: how the computer plays one of the player's characters, the automatic choice or a command
// and a skill of the player's.
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ArenaTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/SkillStatus.h"
#include "ui/event/arena/ArenaMenu.h"
#include "ui/event/arena/ArenaTacticsSelectSkillItem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataCharacterTacticsList.h"
#include "userdata/UserDataUser.h"

namespace arena_menu_tactics
{
// The commands of a custom setting; they match the battle's PVP_AI_COMMAND.
constexpr int LowHp = 1;
constexpr int SameAsPrev = 5;
constexpr int ButtonsBeforeNeighbours = 3;

// Suspends the calling task until UserDataSystem reports no update running. That flag is all it
// looks at, so the request has to be issued before the wait begins.
engine::Task WhileUpdating()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

Ref<ConnectionWaiting> Waiting()
{
    return CommonHudManager::Instance()->ConnectionWaiting();
}

void Play(const char* bank)
{
    AudioSystem::Instance()->Play(bank);
}

UserDataEquipments EquipmentsOf(const UserDataCharacter& character)
{
    return UserDataSystem::Instance()->GetUserData()->GetCharacterEquipments(character.id);
}
} // namespace arena_menu_tactics

// Turns a command number into a position in CommandButtonList. Numbers below 5 drop by one and
// those from 5 on drop by three: command 1 gives 0, 2 gives 1, 5 gives 2 and 6 gives 3. Command 0
// gives -1, which marks no button.
int ArenaMenu::CommandButtonIndex(int command)
{
    using namespace arena_menu_tactics;
    return command < SameAsPrev ? command - 1 : command - ButtonsBeforeNeighbours;
}

// An id that matches no character ends here, before any sound or page change. The character is
// stored before SetupStrategy runs, because that method and the skill rows dereference
// _SelectedPartyCharacter.
void ArenaMenu::CallbackCharacterTactics(const std::string& id)
{
    const auto character = UserDataSystem::Instance()->GetUserData()->GetCharacter(id);
    if (!character)
        return;
    arena_menu_tactics::Play("system_decide_01");
    _SelectedPartyCharacter = character;
    SetupStrategy();
    _RequestStart({CanvasType::STRATEGY, CanvasType::BG1});
}

void ArenaMenu::SetupStrategy()
{
    using namespace arena_menu_tactics;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const UserDataCharacter& character = *_SelectedPartyCharacter;
    const auto world = master->ArenaWorldData().GetData(WorldId);
    _TacticsInfoUrl = world ? world->url_tactics : "";
    if (const auto row = master->CharacterData().GetData(character.character_id))
    {
        parts::SetSprite(TacticsCharacterIcon, [&] {
            return IconHolderSystem::Instance()->CharacterPlM->GetIcon(character.is_break ? row->brave_image_id()
                                                                                          : row->model_id);
        });
        parts::SetText(TacticsCharacterName, row->name());
    }
    parts::SetText(TacticsCharacterHp, std::to_string(character.hp.Total()));
    parts::SetText(TacticsCharacterAtk, std::to_string(character.atk.Total()));
    parts::SetText(TacticsCharacterMgc, std::to_string(character.magic.Total()));
    parts::SetText(TacticsCharacterDef, std::to_string(character.defence.Total()));

    // With no list or no saved set for this character, both numbers count as 0, the pair that
    // stands for the automatic choice.
    const auto tacticsList = UserDataSystem::Instance()->GetCharacterTacticsList();
    const auto saved = tacticsList ? tacticsList->GetTacticsSetById(character.id) : nullptr;
    _SelectedCommandId = saved ? saved->selected_command : 0;
    _SelectedSkillId = saved ? saved->selected_skill : 0;
    // The page shows a selection even in automatic mode, so zeros become the first command and the
    // first skill. Skill numbers start at 1: with three skills a saved 3 is kept, while a saved 5
    // falls back to 1.
    if (_SelectedCommandId == 0)
        _SelectedCommandId = LowHp;
    if (_SelectedSkillId == 0 || _SelectedSkillId > std::ssize(character.active_skills))
        _SelectedSkillId = 1;
    // The mode is judged from the saved values, not from the selection above, whose zeros have
    // already been replaced. Saved 0 and 2 opens as custom with command 1 and skill 2; saved 0 and
    // 0 opens as automatic.
    const bool isCustom = saved && (saved->selected_command != 0 || saved->selected_skill != 0);
    TacticsSettingMode = isCustom ? TACTICS_SETTING_MODE::CUSTOM : TACTICS_SETTING_MODE::OMAKASE;
    // The mode and this flag have to be set before the calls below, which draw the page from them.
    _IsTacticsEditied = false;
    _UpdateGrayOut();
    _UpdateCommandSettingButton();
    _UpdateSettingFinishButton();
    _SetupTacticsSelectMagic();
}

void ArenaMenu::_UpdateGrayOut()
{
    GrayOut->SetActive(TacticsSettingMode == TACTICS_SETTING_MODE::OMAKASE);
}

// Redraws the mode switch and the command buttons from the current state. The command stays marked
// in automatic mode too, where GrayOut is shown.
void ArenaMenu::_UpdateCommandSettingButton()
{
    parts::ShowOnly(ExclusiveSwitch, static_cast<int>(TacticsSettingMode));
    const int chosen = CommandButtonIndex(_SelectedCommandId);
    for (int i = 0; i < std::ssize(CommandButtonList); ++i)
    {
        const Ref<engine::Image> look = CommandButtonList[i]->GetComponent<engine::Image>();
        const size_t sprite = i == chosen ? 0 : 1;
        if (look && sprite < CommandButtonSprites.size())
            look->Sprite = CommandButtonSprites[sprite];
    }
}

void ArenaMenu::_UpdateSettingFinishButton()
{
    SettingFinishButton->SetActive(_IsTacticsEditied);
    SettingFinishButtonDisable->SetActive(!_IsTacticsEditied);
}

// The index counts from 0 in the sorted skills while _SelectedSkillId counts from 1, so row 2 is
// marked when the selection is 3. Both callbacks treat the id they receive as this 0-based index.
void ArenaMenu::FillTacticsSkillRow(ArenaTacticsSelectSkillItem& row, int index)
{
    const auto skills = _SelectedPartyCharacter->SortedActiveSkills();
    if (index < 0 || index >= std::ssize(skills))
        return;
    row.SetSelectSkill(skills[index], arena_menu_tactics::EquipmentsOf(*_SelectedPartyCharacter), index,
                       _SelectedSkillId == index + 1);
    row.SetCallback([self = Ref<ArenaMenu>(this)](int id) { self->OnTacticsSelectMagic(id); },
                    [self = Ref<ArenaMenu>(this)](int id) { self->OnTacticsMagicDetail(id); });
}

// Rebuilds the rows instead of moving a mark, so it has to run again after a change of selection.
// The list is cleared together with the destroyed nodes so that it keeps no row that is gone.
void ArenaMenu::_SetupTacticsSelectMagic()
{
    for (const Ref<ArenaTacticsSelectSkillItem>& row : _TacticsSelectSkillItems)
        row->GetNode()->Destroy();
    _TacticsSelectSkillItems.clear();
    const int count = static_cast<int>(_SelectedPartyCharacter->SortedActiveSkills().size());
    for (int i = 0; i < count; ++i)
    {
        const Ref<ArenaTacticsSelectSkillItem> row =
            engine::Instantiate(TacticsSelectMagicItem, TacticsSelectMagicBase);
        row->GetNode()->SetActive(true);
        FillTacticsSkillRow(*row, i);
        _TacticsSelectSkillItems.push_back(row);
    }
}

// Shared first step of the edit handlers. The flag is not compared with the saved values, so
// switching the mode twice still leaves the finish button active.
void ArenaMenu::_MarkTacticsEdited()
{
    arena_menu_tactics::Play("system_decide_01");
    _IsTacticsEditied = true;
    _UpdateSettingFinishButton();
}

// Changes the mode alone. The command and skill numbers are kept, so going to automatic and back
// shows the same picks.
void ArenaMenu::OnTacticsExclusiveSwitch()
{
    _MarkTacticsEdited();
    TacticsSettingMode = TacticsSettingMode == TACTICS_SETTING_MODE::OMAKASE ? TACTICS_SETTING_MODE::CUSTOM
                                                                             : TACTICS_SETTING_MODE::OMAKASE;
    _UpdateGrayOut();
    _UpdateCommandSettingButton();
}

void ArenaMenu::OnSelectCommandButton(int id)
{
    _MarkTacticsEdited();
    _SelectedCommandId = id;
    _UpdateCommandSettingButton();
}

void ArenaMenu::OnTacticsSelectMagic(int id)
{
    _MarkTacticsEdited();
    _SelectedSkillId = id + 1;
    _SetupTacticsSelectMagic();
}

void ArenaMenu::OnTacticsMagicDetail(int id)
{
    arena_menu_tactics::Play("system_decide_01");
    const auto skills = _SelectedPartyCharacter->SortedActiveSkills();
    if (id < 0 || id >= std::ssize(skills))
        return;
    SetupSkillDetail(skills[id], arena_menu_tactics::EquipmentsOf(*_SelectedPartyCharacter));
    _RequestStart({CanvasType::STRATEGY_SKILL_DETAILS, CanvasType::BG2});
}

void ArenaMenu::SetupSkillDetail(const UserDataActiveSkill& skill,
                                 const std::vector<Shared<UserDataEquipment>>& equipments)
{
    SkillDetail->SetSkill(skill, equipments);
}

void ArenaMenu::OnSettingFinish()
{
    arena_menu_tactics::Play("system_decide_01");
    // Automatic is stored as 0 and 0, which SetupStrategy reads back as that mode. The zeros are
    // written only here, so the picks survive mode switches while the page is open.
    if (TacticsSettingMode == TACTICS_SETTING_MODE::OMAKASE)
    {
        _SelectedCommandId = 0;
        _SelectedSkillId = 0;
    }
    StartTask(_WaitUpdateTacticsSettingFinish(), "_WaitUpdateTacticsSettingFinish");
}

// Saves the choice, then reloads the tactics list, waiting for each request in turn under one
// waiting overlay. SetupStrategy reads the saved set from that list, so without the reload the
// page could open again with the old choice.
engine::Task ArenaMenu::_WaitUpdateTacticsSettingFinish()
{
    using namespace arena_menu_tactics;
    Waiting()->RequestStart();
    UserDataSystem::Instance()->RequestUpdateCharacterTacticsSet(_SelectedPartyCharacter->id, _SelectedCommandId,
                                                                 _SelectedSkillId);
    co_await WhileUpdating();
    UserDataSystem::Instance()->RequestUpdateCharacterTacticsList();
    co_await WhileUpdating();
    Waiting()->RequestEnd();
    SetupPartySelect();
    _RequestEnd({CanvasType::STRATEGY, CanvasType::BG1});
}

void ArenaMenu::OnInformationTactics()
{
    arena_menu_tactics::Play("system_decide_01");
    CommonHudManager::Instance()->WebWindow()->RequestStart(_TacticsInfoUrl, WebWindow::CallType::Internal, "", "",
                                                            "作戦設定について");
}

// Leaves without sending anything. Edits are dropped, since SetupStrategy reads the saved set anew
// when the page opens.
void ArenaMenu::OnBackTacticsSetting()
{
    arena_menu_tactics::Play("system_cancel_01");
    _RequestEnd({CanvasType::STRATEGY, CanvasType::BG1});
}

void ArenaMenu::OnBackTacticsSkillDetail()
{
    arena_menu_tactics::Play("system_cancel_01");
    _RequestEnd({CanvasType::STRATEGY_SKILL_DETAILS, CanvasType::BG2});
}
