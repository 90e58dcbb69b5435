/*
 * Fills a card with one piece of equipment, taken either from the player's own pieces or straight
 * from the master data. Both SetEquipment overloads draw the common parts through ShowRow and then
 * add what differs: marks, passives and id. _Shown keeps the master row for the value getters,
 * while _EquipmentId ties the card to an owned piece and is what the taps report. A one-time
 * blanking guarded by _IsInitialized lets a card be filled or marked before OnCreated runs.
 */
#include "ui/character/cards/EquipmentStatus.h"

#include "core/audio/AudioSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/PassiveStatus.h"
#include "ui/character/equipment/EquipmentStatusMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/NamedIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataEquipment.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistNewInfo.h"

REFLECT(EquipmentStatus, engine::Component,
        OPTIONAL_FIELDS(FaceButton, LockButton, UnLockButton, Face, Stars, Name, BlankName, Description, Hp, Attack,
                        Defense, Magic, Selected, SelectedFrame, EquipedTag, UsedTag, NewTag, LockIcon, ElementLabel,
                        Element, StatusAilmentLabel, StatusAilment, TextLimit, PassiveStatuses, PassiveBlank,
                        LimitEquipmentName, LimitIcons),
        METHODS(OnClickFace, OnClickLock, OnClickUnLock, OnEquipmentDetailStatus));

namespace equipment_status
{
void SetStat(const Ref<engine::Text>& text, int value)
{
    parts::SetText(text, value == 0 ? "-" : std::to_string(value));
}

// Entries with id 0 or without a row are dropped, because the sort reads view_order through each
// pointer and a null one would crash it. Equal view_order keeps the order of the master list.
MasterRows<MasterDataPassiveSkillRow> PassivesOf(int equipmentId)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    MasterRows<MasterDataPassiveSkillRow> passives;
    for (const auto& info : master->GetEquipmentAbstractInfosByEquipmentId(equipmentId))
        if (auto passive =
                info->passive_skill_id != 0 ? master->PassiveSkillData().GetData(info->passive_skill_id) : nullptr)
            passives.push_back(passive);
    std::ranges::stable_sort(passives, {}, [](const auto& passive) { return passive->view_order; });
    return passives;
}
} // namespace equipment_status

// The exchange raises the flag and returns its former value. A setter that runs before OnCreated
// therefore blanks first and then writes, and OnCreated finds the flag raised and wipes nothing.
void EquipmentStatus::Initialize()
{
    if (!std::exchange(_IsInitialized, true))
        Blank();
}

void EquipmentStatus::Blank()
{
    parts::Hide(Selected, SelectedFrame, EquipedTag, UsedTag, NewTag, LockIcon);
    parts::SetAll("", LimitEquipmentName, Description, ElementLabel, StatusAilmentLabel, StatusAilment);
    for (const Ref<engine::Image>& race : LimitIcons)
        race->Color = engine::Color::Gray;
}

// Calls Blank directly rather than through Initialize, since a card already in use must lose its
// marks too. Dropping _Shown makes the value getters return -1.
void EquipmentStatus::ClearEquipment()
{
    _IsInitialized = true;
    Blank();
    if (FaceButton)
        FaceButton->Interactable = false;
    parts::SetSprite(Face, [] { return IconHolderSystem::Instance()->Equipment->GetIcon("0000"); });
    parts::ShowFirst(Stars, 0);
    parts::SetText(Name, BlankName);
    parts::SetAll("-", Hp, Attack, Defense, Magic);
    parts::SetText(Element, "");
    ShowPassives(std::vector<UserDataPassiveSkill>());
    _EquipmentId.clear();
    _Shown = nullptr;
}

void EquipmentStatus::SetEquipment(const Shared<UserDataEquipment>& equipment)
{
    const auto row =
        equipment ? MasterDataSystem::Instance()->EquipmentData().GetData(equipment->equipment_id) : nullptr;
    // A null piece and one whose id has no master row both end here, so the code below can use
    // equipment and row freely.
    if (!row)
        return ClearEquipment();

    ShowRow(row);
    // The stand-in weapon of a character without one is nobody's, and never new.
    parts::Show(NewTag, !equipment->id.empty() &&
                            std::ranges::count(PersistNewInfo::info.Data().OldEquipments, equipment->id) == 0);
    parts::Show(LockIcon, equipment->is_bookmark);
    if (row->element_id < 1)
        parts::SetText(Element, "");
    ShowPassives(equipment->passive_skills);
    _equipment_type = row->EquipmentType();
    _EquipmentId = equipment->id;
}

void EquipmentStatus::SetEquipment(const Shared<MasterDataEquipmentRow>& equipment)
{
    if (!equipment)
        return ClearEquipment();
    ShowRow(equipment);
    parts::Hide(NewTag, LockIcon);
    ShowPassives(equipment_status::PassivesOf(equipment->id));
    // With no id, ReportLockTap ignores lock taps and OnClickFace passes on an empty string.
    _EquipmentId.clear();
}

// Draws what both overloads share. Initialize comes first: were the card blanked afterwards, the
// description, labels and race colours would be lost.
void EquipmentStatus::ShowRow(const Shared<MasterDataEquipmentRow>& row)
{
    Initialize();
    _Shown = row;
    if (FaceButton)
        FaceButton->Interactable = true;
    parts::SetSprite(Face, [&] { return IconHolderSystem::Instance()->Equipment->GetIcon(row->icon_id); });
    parts::ShowFirst(Stars, row->rare);
    parts::SetText(Name, row->name);
    parts::SetText(Description, row->detail);
    equipment_status::SetStat(Hp, row->hp);
    equipment_status::SetStat(Attack, row->atk);
    equipment_status::SetStat(Defense, row->defence);
    equipment_status::SetStat(Magic, row->magic);
    ShowElementAndAilment(*row);
    if (!ShowOnlyWearer(row->id))
        ShowRaces(row->id);
}

// The two ids are stored even when the layout has no texts for them. A label and its value are
// written as a pair, and id 0 empties both.
void EquipmentStatus::ShowElementAndAilment(const MasterDataEquipmentRow& row)
{
    element_id = row.element_id;
    if (ElementLabel && Element)
    {
        ElementLabel->SetText(element_id != 0 ? ElementID::GetString(row.Element()) : "");
        ElementLabel->Color = ElementID::GetColor(row.Element());
        Element->SetText(element_id != 0 ? std::to_string(row.element) : "");
    }
    alinment_id = row.status_ailment_id;
    if (StatusAilmentLabel && StatusAilment)
    {
        StatusAilmentLabel->SetText(alinment_id != 0 ? StateID::GetString(row.StatusAilment()) : "");
        StatusAilmentLabel->Color = StateID::GetColor(row.StatusAilment());
        StatusAilment->SetText(alinment_id != 0 ? std::to_string(row.status_ailment_value) : "");
    }
}

// Fills cards up to the shorter of the two lists: three passives on two cards fill two. The
// element type picks the SetPassive overload. Without a PassiveBlank nothing is drawn, even if
// there are passive cards.
template <class Passive>
void EquipmentStatus::ShowPassives(const std::vector<Passive>& passives)
{
    if (PassiveStatuses.empty() || !PassiveBlank)
        return;
    for (size_t i = 0; i < passives.size() && i < PassiveStatuses.size(); ++i)
        PassiveStatuses[i]->SetPassive(passives[i]);
    parts::ShowFirst(PassiveStatuses, static_cast<int>(passives.size()));
    PassiveBlank->SetActive(passives.empty());
}

// Returns whether a limit row names a character for this equipment. An identity without a row or
// with an empty name does not count; of several that do, the last in the table wins. A layout
// without LimitEquipmentName gets false, which sends ShowRow on to the races.
bool EquipmentStatus::ShowOnlyWearer(int equipmentId)
{
    if (!LimitEquipmentName)
        return false;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    std::string wearer;
    for (const auto& limit : master->EquipmentLimit())
    {
        const bool namesWearer = limit->equipment_id == equipmentId && limit->identity_id != 0;
        const auto identity = namesWearer ? master->CharacterIdentityData().GetData(limit->identity_id) : nullptr;
        if (identity && !identity->name.empty())
            wearer = identity->name + "専用";
    }
    LimitEquipmentName->SetText(wearer);
    parts::SetText(TextLimit, wearer.empty() ? "装備可能な種族" : "");
    parts::ShowFirst(LimitIcons, wearer.empty() ? static_cast<int>(LimitIcons.size()) : 0);
    return !wearer.empty();
}

// Race ids start at 1 and icons at index 0: with limits for races 1 and 3 and four icons, the
// first and third turn white and the others gray. With no race limit at all, every icon turns
// white.
void EquipmentStatus::ShowRaces(int equipmentId)
{
    std::set<int> races;
    for (const auto& limit : MasterDataSystem::Instance()->EquipmentLimit())
        if (limit->equipment_id == equipmentId && limit->race_id != 0)
            races.insert(limit->race_id);
    for (int i = 0; i < std::ssize(LimitIcons); ++i)
        LimitIcons[i]->Color = races.empty() || races.contains(i + 1) ? engine::Color::White : engine::Color::Gray;
}

void EquipmentStatus::SetButtonCallback(Callback onClickFace, Callback onClickLock, Callback onClickUnLock)
{
    _OnClickFace = std::move(onClickFace);
    _OnClickLock = std::move(onClickLock);
    _OnClickUnLock = std::move(onClickUnLock);
}

void EquipmentStatus::SetShowButtonLock(bool show)
{
    parts::Show(LockButton, show);
}

void EquipmentStatus::SetShowButtonUnLock(bool show)
{
    parts::Show(UnLockButton, show);
}

void EquipmentStatus::SetSelected(bool selected, bool withTag)
{
    Initialize();
    parts::Show(SelectedFrame, selected);
    if (withTag)
        parts::Show(Selected, selected);
}

void EquipmentStatus::SetSelected(bool selected)
{
    Initialize();
    parts::Show(Selected, selected);
    parts::Hide(SelectedFrame);
}

// The one-argument SetSelected hides both marks, so the frame has to be shown after it.
void EquipmentStatus::SetFrameSelected(bool selected)
{
    SetSelected(false);
    parts::Show(SelectedFrame, selected);
}

void EquipmentStatus::SetEquiped(bool current)
{
    Initialize();
    parts::Show(EquipedTag, current);
}

void EquipmentStatus::SetUsed(bool used)
{
    Initialize();
    parts::Show(UsedTag, used);
}

// The callback takes the id by reference, so it gets a copy: refilling this card from inside it
// would otherwise change the id while it is in use.
void EquipmentStatus::OnClickFace()
{
    if (_OnClickFace)
        _OnClickFace(std::string(_EquipmentId));
}

// isLocked is the state after the tap, which is why OnClickLock passes false. The icon changes
// before the callback runs, so a callback that refills the card has the last word.
void EquipmentStatus::ReportLockTap(bool isLocked, const Callback& callback)
{
    if (_EquipmentId.empty())
        return;
    parts::Show(LockIcon, isLocked);
    if (callback)
        callback(std::string(_EquipmentId));
}

void EquipmentStatus::OnEquipmentDetailStatus()
{
    AudioSystem::Instance()->Play("system_decide_01");
    CommonHudManager::Instance()->EquipmentStatusMenu()->RequestStart(
        UserDataSystem::Instance()->GetUserData()->GetEquipment(_EquipmentId));
}

// Reads the master row and not the text, so a stat of 0 comes back as 0 where the card shows a
// dash.
int EquipmentStatus::HpValue() const
{
    return _Shown ? _Shown->hp : -1;
}

int EquipmentStatus::AttackValue() const
{
    return _Shown ? _Shown->atk : -1;
}

int EquipmentStatus::DefenseValue() const
{
    return _Shown ? _Shown->defence : -1;
}

int EquipmentStatus::MagicValue() const
{
    return _Shown ? _Shown->magic : -1;
}

int EquipmentStatus::ElementValue() const
{
    return _Shown ? _Shown->element : -1;
}

int EquipmentStatus::AlinmentValue() const
{
    return _Shown ? _Shown->status_ailment_value : -1;
}
