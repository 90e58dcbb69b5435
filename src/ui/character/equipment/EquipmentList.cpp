#include "ui/character/equipment/EquipmentList.h"

#include "engine/ui/Widgets.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "userdata/UserDataEquipment.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistNewInfo.h"

REFLECT(EquipmentList, engine::Component,
        FIELDS(EquipmentButtonBase, ListRoot, FrameEquipment, EquipmentListScrollRect), OPTIONAL_FIELDS(OnClick));

void EquipmentList::SetList(std::vector<Shared<UserDataEquipment>> equipments, std::string focusCharacterId)
{
    ClearList();
    _FocusCharacterId = std::move(focusCharacterId);
    StopInstanceEquipmentCoroutine();
    StartTask(InstanceEquipmentList(std::move(equipments)), std::string(BuildTaskName));
    FrameEquipment->AnchoredPosition.y = 0.0f;
}

void EquipmentList::ClearList()
{
    for (const Ref<engine::Node>& child : std::vector(ListRoot->Children()))
        child->Destroy();
    _EquipmentStatuses.clear();
}

void EquipmentList::UpdateList()
{
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    for (const Ref<EquipmentStatus>& card : _EquipmentStatuses)
    {
        if (const auto piece = card ? user->GetEquipment(card->EquipmentId()) : nullptr)
            card->SetEquipment(piece);
    }
}

void EquipmentList::SetSelected(const std::string& id, bool with_tag)
{
    for (const Ref<EquipmentStatus>& card : _EquipmentStatuses)
        card->SetSelected(card->EquipmentId() == id, with_tag);
}

void EquipmentList::SetSelected(const std::string& id)
{
    SetSelected(id, !_FocusCharacterId.empty());
}

void EquipmentList::SetSelected(const std::vector<std::string>& ids)
{
    for (const Ref<EquipmentStatus>& card : _EquipmentStatuses)
        card->SetSelected(std::ranges::count(ids, card->EquipmentId()) != 0);
}

void EquipmentList::SetFrameSelected(const std::string& id)
{
    for (const Ref<EquipmentStatus>& card : _EquipmentStatuses)
    {
        if (card->EquipmentId() == id)
            card->SetFrameSelected(true);
    }
}

void EquipmentList::OnDisabled()
{
    PersistNewInfo::info.Flush();
}

engine::Task EquipmentList::InstanceEquipmentList(std::vector<Shared<UserDataEquipment>> equipments)
{
    _IsBuilding = true;
    EquipmentListScrollRect->SetVerticalNormalizedPosition(1.0f);
    int made = 0;
    for (const Shared<UserDataEquipment>& piece : equipments)
    {
        const Ref<EquipmentStatus> card = engine::Instantiate(EquipmentButtonBase, ListRoot);
        card->GetNode()->SetActive(true);
        card->SetEquipment(piece);
        card->SetButtonCallback([this](const std::string& id) { _OnClick(id); });
        card->SetEquiped(piece->is_equiped);
        _EquipmentStatuses.push_back(card);
        if (++made % CardsPerFrame == 0)
            co_await engine::NextFrame();
    }
    _IsBuilding = false;
}

void EquipmentList::_OnClick(const std::string& id)
{
    OnClick.Raise(id);
    SetSelected(id);
}
