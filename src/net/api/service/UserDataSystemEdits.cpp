#include "core/Defines.h"
#include "net/api/requests/EditRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/UserDataUser.h"

namespace user_data_system_edits
{

using Packets = std::vector<Ref<PacketObject>>;

template <class T>
Ref<PacketObject> Make(typename T::SendDataFormat send)
{
    const Ref<T> packet = PacketSystem::Instance()->CreatePacket<T>();
    *packet->SendData = std::move(send);
    return packet;
}

// Everything that was put on, then everything that was taken off and not replaced.
Packets EquipmentSetPackets(const UserDataUser& edit)
{
    Packets packets;
    UserDataEquipments putOn;
    UserDataEquipments takenOff;
    for (const auto& now : edit.equipments)
    {
        const auto before = edit.backup->GetEquipment(now->id);
        if (!before || !UserDataEquipment::IsChanged(*before, *now))
            continue;
        if (now->character_player_character_id.empty())
            takenOff.push_back(before);
        else
            putOn.push_back(now);
    }

    for (const auto& piece : putOn)
        packets.push_back(Make<PacketObjectEquipmentSet>(
            {piece->character_player_character_id, piece->id, static_cast<int>(piece->position)}));
    for (const auto& piece : takenOff)
    {
        const bool isReplaced = std::ranges::any_of(putOn, [&](const auto& other) {
            return other->character_player_character_id == piece->character_player_character_id &&
                   other->position == piece->position;
        });
        if (!isReplaced)
            packets.push_back(Make<PacketObjectEquipmentReset>({std::vector<std::string>{piece->id}}));
    }
    return packets;
}

std::vector<PacketObjectDataParty> PartyMembers(const UserDataUser& edit)
{
    std::vector<PacketObjectDataParty> members;
    for (int number = 1; number <= DEFINES::PLAYER_MAX_PARTY; ++number)
    {
        for (int position = 1; position <= DEFINES::PLAYER_PARTY_MEMBER_COUNT; ++position)
        {
            if (const auto member = edit.GetPartyCharacter(number, position))
                members.push_back({member->id, number, position});
        }
    }
    return members;
}

Packets PacketsOf(const UserDataUser& edit)
{
    const UserDataPendingEdit& asked = edit.Pending();
    switch (edit.DataTag)
    {
    case UserDataTag::MASTER: break;
    case UserDataTag::EQUIPMENT_SET: return EquipmentSetPackets(edit);
    case UserDataTag::EQUIPMENT_SYNTHESIS:
        return {Make<PacketObjectEquipmentSynthesis>({asked.EnchantSkillId, asked.EnchantMaterialEquipmentIds})};
    case UserDataTag::EQUIPMENT_SELL: return {Make<PacketObjectEquipmentSell>({asked.SellEquipmentIds})};
    case UserDataTag::EQUIPMENT_BOOKMARK:
        return {Make<PacketObjectEquipmentBookmark>({asked.BookmarkEquipmentId, asked.BookmarkIsBookmark})};
    case UserDataTag::CHARACTER_EVOLVE:
        return {Make<PacketObjectCharacterEvolve>({asked.EvolvedCharacterId, asked.EvolvedMaterialId})};
    case UserDataTag::CHARACTER_SPHERE:
        return {Make<PacketObjectCharacterSphere>(
            {asked.SphereOpenedPositions, asked.SphereOpenedUseSapphire, asked.SphereOpenedCharacterId})};
    case UserDataTag::CHARACTER_BREAK_LIMIT:
        return {Make<PacketObjectCharacterBreakLimit>({asked.BreakLimitCharacterId})};
    case UserDataTag::CHARACTER_LIMIT_BREAK_SPHERE:
        return {Make<PacketObjectCharacterLimitbreakSphere>(
            {asked.LimitBreakSphereOpenedPositions, false, asked.LimitBreakSphereOpenedCharacterId})};
    case UserDataTag::CHARACTER_LUCK:
        return {Make<PacketObjectCharacterLuck>({asked.LuckCharacterId, asked.LuchCount})};
    case UserDataTag::CHARACTER_HEROPOINT:
        return {Make<PacketObjectCharacterHeroPoint>({asked.HeroPointCount, asked.HeroPointCharacterId})};
    case UserDataTag::CHARACTER_DUPLICATE_POINT:
        return {Make<PacketObjectCharacterIncrementDuplicatePoint>(
            {asked.DuplicatePointCount, asked.DuplicatePointCharacterId, asked.DuplicatePointRequiredMaterialId})};
    case UserDataTag::PARTY_SET: return {Make<PacketObjectPartySet>({edit.player->party_number, PartyMembers(edit)})};
    case UserDataTag::PARTY_NUMBER_SET: return {Make<PacketObjectPartyNumberSet>({edit.player->party_number})};
    case UserDataTag::HELPER_SET:
        return {Make<PacketObjectPartySetHelper>({edit.player->helper_character_player_character_id})};
    }
    return {};
}

} // namespace user_data_system_edits

bool UserDataSystem::StartUserDataEdit(UserDataTag kind)
{
    if (kind == UserDataTag::MASTER || !_Cache._UserData || GetUserData(kind))
        return false;

    const auto edit = _Cache._UserData->Copy();
    edit->CreateBackUp();
    edit->DataTag = kind;
    _UserDataEdits.insert(_UserDataEdits.begin(), edit);
    return true;
}

Shared<UserDataUser> UserDataSystem::GetUserData(UserDataTag data_tag) const
{
    return data_tag == UserDataTag::MASTER ? _Cache._UserData
                                           : records::Find(_UserDataEdits, &UserDataUser::DataTag, data_tag);
}

void UserDataSystem::CancelEdit()
{
    if (!_UserDataEdits.empty())
        _UserDataEdits.erase(_UserDataEdits.begin());
}

void UserDataSystem::ApplyEdit()
{
    if (_UserDataEdits.empty())
        return;

    const auto applied = _UserDataEdits.front();
    _UserDataEdits.erase(_UserDataEdits.begin());
    _UserDataApplies.push_back(applied);
    _Cache._UserData->Merge(*applied);
    for (const auto& open : _UserDataEdits)
        open->Merge(*applied);
}

void UserDataSystem::_UpdateApplyPacket()
{
    if (_UserDataApplies.empty())
        return;

    if (_PacketApply.empty())
        _CreateApplyPacket();
    else
        _ResponseApplyPackets();
    if (_PacketApply.empty())
        _UserDataApplies.erase(_UserDataApplies.begin());
}

void UserDataSystem::_CreateApplyPacket()
{
    _PacketApply = user_data_system_edits::PacketsOf(*_UserDataApplies.front());
}

// The screen already shows the edit, so nothing is rolled back: a request is sent until the server accepts it.
void UserDataSystem::_ResponseApplyPackets()
{
    const Ref<PacketObject> packet = _PacketApply.front();
    if (!packet)
        return;

    if (!packet->IsSent || packet->IsFailed)
        packet->Send();
    else if (packet->IsSuccess)
    {
        packet->IsUsed = true;
        _PacketApply.erase(_PacketApply.begin());
    }
}
