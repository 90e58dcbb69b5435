/*
 * Requests character notes, tactics, limit breaks and fixed parties, and keeps the answers that
 * later reads need. Lists go into cached records of their own, while secret notes belong to a
 * character and are merged into the user data. The requests that open, equip or set something
 * store nothing here, so the matching list has to be requested again to see the change in the
 * cache.
 */
#include "net/api/requests/EditRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/UserDataCharacterTacticsList.h"
#include "userdata/UserDataFixedPartyList.h"
#include "userdata/UserDataOpenLimitBreakList.h"
#include "userdata/UserDataUser.h"

UserDataSystem::Outcome UserDataSystem::RequestUpdateCharacterSecretNoteList(const std::string& characterId)
{
    return Request<PacketObjectCharacterSecretNoteList>({characterId}, [this, characterId](const auto& reply) {
        // The user data is not created here, unlike the other records: without it the answer is
        // dropped. The id is captured because the merge needs to know whose notes these are.
        if (_Cache._UserData)
            _Cache._UserData->UpdateData(reply, characterId);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestCharacterSecretNoteOpen(const std::string& characterId, int position,
                                                                       int level)
{
    // The level goes before the position, the reverse of the parameters. Both are int, so a swap
    // would compile unnoticed.
    return Request<PacketObjectCharacterSecretNoteOpen>({characterId, level, position});
}

UserDataSystem::Outcome UserDataSystem::RequestCharacterSecretNoteChangeEquipment(const std::string& characterId,
                                                                                  int position)
{
    return Request<PacketObjectCharacterSecretNoteChangeEquipment>({characterId, position});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateCharacterTacticsList()
{
    return Request<PacketObjectCharacterTacticsList>({}, cache::Into(_Cache._CharacterTacticsList));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateCharacterTacticsSet(const std::string& characterId, int commandId,
                                                                         int skillId)
{
    return Request<PacketObjectCharacterTacticsChange>({characterId, commandId, skillId});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateOpenLimitBreakList()
{
    return Request<PacketObjectOpenLimitbreakList>({}, [this](const auto& reply) {
        // Replaces the whole list, so ids missing from the new answer are gone.
        cache::Fill(_Cache._OpenLimitBreakListData).identity_ids = reply.identity_ids;
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateFixedPartyList(int questId)
{
    return Request<PacketObjectFixedPartyList>({questId}, cache::Into(_Cache._FixedPartyList));
}

UserDataSystem::Ids UserDataSystem::GetEnabledLimitBreakCharacterIdentityIdList() const
{
    return cache::Read(_Cache._OpenLimitBreakListData).GetEnabledLimitBreakCharacterIdentityIdList();
}
