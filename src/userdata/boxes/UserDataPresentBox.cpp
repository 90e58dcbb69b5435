/*
 * Holds the presents of the last list reply, sorted by creation time, and finds them by position
 * or by id. Each update replaces the whole list.
 */
#include "userdata/boxes/UserDataPresentBox.h"

#include "net/api/records/CollectionRecords.h"
#include "net/api/records/RecordLists.h"

void UserDataPresentBox::UpdateData(const api::PresentListReply& reply)
{
    Presents = records::MapShared(reply.presents, [](const PacketObjectDataPresent& present) {
        return UserDataPresent{
            .id = present.id,
            .message = present.message,
            .count = present.count,
            .material_id = present.material_id,
            .material_type = present.material_type,
            .created_at = present.CreatedAt(),
            .closed_at = present.CloseAt(),
        };
    });
    // The sort is stable, so presents created at the same moment keep the order of the reply.
    std::ranges::stable_sort(Presents, std::greater(), &UserDataPresent::created_at);
}

Shared<UserDataPresent> UserDataPresentBox::GetPresent(int index) const
{
    if (index >= 0 && index < GetPresentCount())
        return Presents[index];
    Log::Warning("Present index:{} is not found.", index);
    return nullptr;
}

Shared<UserDataPresent> UserDataPresentBox::GetPresent(const std::string& id) const
{
    return records::Find(Presents, &UserDataPresent::id, id);
}

void UserDataPresentBox::RemovePresent(const std::string& id)
{
    // The id is captured by copy because the argument may refer to the id inside the very present
    // that is erased.
    std::erase_if(Presents, [id](const auto& present) { return present->id == id; });
}
