/*
 * Mirrors a unit's list of lasting shells from the host to the guests through the owner's
 * turn-sync events. The host packs each entry's record behind a count byte; a guest matches the
 * records to its own entries, copies the bytes, then unpacks them into the shells. Records carry
 * no id, so an entry's position in UnitList is what links the two sides.
 */
#include "net/multi/sync/RetainUnitsCtrl.h"

#include "battle/framework/GameMain.h"
#include "battle/shell/framework/ShlRetainUnitsBase.h"

int MsgRetainUnitsSync::Pack(Ref<UnitBase> unit, std::span<uint8_t> bytes)
{
    // A shell that is gone keeps the pose that it last had.
    if (unit)
    {
        // Must run before the pose is read, as the position is packed from SPosition.
        unit->CalcFixedPosition();
        const int position = SocketLib::writeBuf(unit->SRotation.value, bytes, 0);
        SocketLib::writeBuf(unit->SPosition.ToUint(), bytes, position);
    }
    // Returned even without a unit, so that a derived record still puts its own fields at offset
    // 6.
    return DATASIZE;
}

int MsgRetainUnitsSync::UnPack(Ref<UnitBase> unit, std::span<const uint8_t> bytes)
{
    if (!unit)
    {
        // Zero tells an override that nothing was read.
        return 0;
    }
    int position = 0;
    // Read in its own statement because each read advances position, and the order in which call
    // arguments are evaluated is not fixed.
    const int16_t facing = SocketLib::readInt16(bytes, position);
    unit->SetSyncedPose(SocketLib::readUInt32(bytes, position), facing);
    return position;
}

int MsgFirepool::Pack(Ref<UnitBase> unit, std::span<uint8_t> bytes)
{
    // The base call yields offset 6, so the four bytes of RemainingTurn end the record at 10.
    return SocketLib::writeBuf(RemainingTurn, bytes, MsgRetainUnitsSync::Pack(unit, bytes));
}

int MsgFirepool::UnPack(Ref<UnitBase> unit, std::span<const uint8_t> bytes)
{
    int position = MsgRetainUnitsSync::UnPack(unit, bytes);
    // Without a unit the base reads nothing, and RemainingTurn keeps its value.
    if (position > 0)
    {
        RemainingTurn = SocketLib::readInt32(bytes, position);
    }
    return position;
}

RetainUnitsCtrl::RetainUnitsCtrl(Ref<UnitBase> owner) : Owner(owner)
{
    if (Owner)
    {
        Owner->SendUnitTurnSync.Add(this, &RetainUnitsCtrl::SendUnitTurnSyncRetainUnits);
        Owner->RecvUnitTurnSync.Add(this, &RetainUnitsCtrl::RecvUnitTurnSyncRetainUnits);
    }
}

RetainUnitsCtrl::~RetainUnitsCtrl()
{
    if (Owner)
    {
        Owner->SendUnitTurnSync.RemoveAll(this);
        Owner->RecvUnitTurnSync.RemoveAll(this);
    }
}

// Appends, so host and guest must add their shells in the same order for the indices to agree.
void RetainUnitsCtrl::add(Ref<ShlRetainUnitsBase> unit, Shared<MsgRetainUnitsSync> msg)
{
    UnitList.push_back({unit, msg});
}

void RetainUnitsCtrl::del(Ref<ShlRetainUnitsBase> unit)
{
    // Matches by UID, not by reference, and removes just the first match.
    const auto entry =
        std::ranges::find_if(UnitList, [&unit](const UnitInfo& info) { return info.unit->UID == unit->UID; });
    if (entry != UnitList.end())
    {
        DeleteEntry(static_cast<size_t>(entry - UnitList.begin()));
    }
}

void RetainUnitsCtrl::delall()
{
    // Tests the list afresh each round instead of iterating, since ending one shell may remove
    // other entries too.
    while (!UnitList.empty())
    {
        DeleteEntry(0);
    }
}

// The entry leaves the list first, because a shell's Delete may call back into del.
void RetainUnitsCtrl::DeleteEntry(size_t index)
{
    // A copy, because erase would invalidate a reference into the list.
    const UnitInfo entry = UnitList[index];
    UnitList.erase(UnitList.begin() + static_cast<std::ptrdiff_t>(index));
    if (entry.unit)
    {
        entry.unit->Delete();
    }
    entry.msg->Delete();
}

Ref<ShlRetainUnitsBase> RetainUnitsCtrl::getUnit(int index) const
{
    // Null for an index outside the list; getMessage does the same, which is how Accepts and
    // RecordFor notice an entry that is lacking.
    return index >= 0 && index < count() ? UnitList[static_cast<size_t>(index)].unit : nullptr;
}

Shared<MsgRetainUnitsSync> RetainUnitsCtrl::getMessage(int index) const
{
    return index >= 0 && index < count() ? UnitList[static_cast<size_t>(index)].msg : nullptr;
}

void RetainUnitsCtrl::SendUnitTurnSyncRetainUnits()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!game->IsMulti || !game->IsMaster)
    {
        return;
    }
    Num = count();
    std::vector<uint8_t> payload{static_cast<uint8_t>(Num)};
    for (const UnitInfo& entry : UnitList)
    {
        std::vector<uint8_t>& bytes = entry.msg->data;
        // Resizing to the same size keeps the old bytes, which Pack leaves alone when the shell is
        // gone.
        bytes.resize(static_cast<size_t>(entry.msg->GetDataSize()));
        entry.msg->Pack(entry.unit, bytes);
        payload.insert(payload.end(), bytes.begin(), bytes.end());
    }
    send(SocketData::FromPayload(payload));
}

void RetainUnitsCtrl::RecvUnitTurnSyncRetainUnits()
{
    // Only the newest frame counts, since each one describes the whole list; older ones are
    // discarded below.
    if (const Frame newest = getReceiveDataLast())
    {
        ReadEntries(newest->Payload());
    }
    for (const UnitInfo& entry : UnitList)
    {
        // An entry that has never been packed or received has no bytes to unpack.
        if (!entry.msg->data.empty())
        {
            entry.msg->UnPack(entry.unit, entry.msg->data);
        }
    }
    deleteReceiveDataAll();
}

// The payload is the count and then exactly each entry's record. The sizes of entries this guest already has are
// known; a missing one is made only when the frame is read, so for those only the smallest size is assumed here, and
// the read checks the exact length.
bool RetainUnitsCtrl::Accepts(const SocketData& frame)
{
    const std::span<const uint8_t> payload = frame.Payload();
    if (payload.empty())
    {
        return false;
    }
    const int num = payload[0];
    size_t expected = 1;
    for (int i = 0; i < num; ++i)
    {
        const Shared<MsgRetainUnitsSync> record = getMessage(i);
        expected += static_cast<size_t>(record ? record->GetDataSize() : MsgRetainUnitsSync::DATASIZE);
    }
    // With one plain record known and a count of 2, expected is 1 + 6 + 6 = 13. A frame of 17
    // bytes still passes, as the second record may be a 10-byte pool.
    return num <= count() ? payload.size() == expected : payload.size() >= expected;
}

// The records are matched first and filled only when the frame holds exactly all of them: a frame of the wrong length
// changes nothing, and the shells spawned for it are ended again.
void RetainUnitsCtrl::ReadEntries(std::span<const uint8_t> payload)
{
    // Entries from this index on were added while matching, so a refusal removes exactly those.
    const size_t had = UnitList.size();
    // Needs a payload that is not empty, which Accepts checks.
    const int num = payload[0];
    const auto refuse = [&] {
        Log::Warning("A malformed frame of {} entries in {} bytes on channel {} was dropped.", num, payload.size(),
                     NetworkId());
        while (UnitList.size() > had)
        {
            DeleteEntry(UnitList.size() - 1);
        }
    };
    // The spans only view the frame, so their bytes are copied into the records before the frame
    // is released.
    std::vector<std::pair<Shared<MsgRetainUnitsSync>, std::span<const uint8_t>>> filled;
    std::span<const uint8_t> rest = payload.subspan(1);
    for (int i = 0; i < num; ++i)
    {
        const Shared<MsgRetainUnitsSync> record = RecordFor(i);
        const auto size = static_cast<size_t>(record->GetDataSize());
        if (rest.size() < size)
        {
            refuse();
            return;
        }
        filled.emplace_back(record, rest.first(size));
        rest = rest.subspan(size);
    }
    if (!rest.empty())
    {
        refuse();
        return;
    }

    Num = num;
    for (const auto& [record, bytes] : filled)
    {
        record->data.assign(bytes.begin(), bytes.end());
    }
    // Surplus entries go from the end. If the host drops the second of three and the guest still
    // has all three, the guest ends its third shell and its second takes over the remaining
    // record.
    while (count() > Num)
    {
        DeleteEntry(UnitList.size() - 1);
    }
}

Shared<MsgRetainUnitsSync> RetainUnitsCtrl::RecordFor(int index)
{
    Shared<MsgRetainUnitsSync> record = getMessage(index);
    if (!record && CreateMessage)
    {
        record = CreateMessage();
    }
    // A stand-alone plain record lets the reading go on past an entry that could not be made; it
    // is not in UnitList, so its bytes reach no shell.
    return record ? record : New<MsgRetainUnitsSync>();
}
