/*
 * Holds the figures of one buff and turns them into a fixed big-endian record and back. Pack and
 * Unpack share the slots below, so both sides of a sync must agree on them. SetBuff stores the
 * figures and marks them for sync, while AddBuff also starts the kind's behaviour through OnBuff.
 */
#include "battle/collision/buff/BuffData.h"

#include "battle/character/CharacterBase.h"

namespace buff_data
{
/// Where a figure lies in the sync record.
struct Slot
{
    size_t Offset;
    size_t Width;
};

// The slots follow each other without gaps and add up to PackedSize: 2 + 4 + 1 + 1 + 1 + 4 = 13. A
// change here must be matched there.
constexpr Slot EffectId{0, 2};
constexpr Slot Value{2, 4};
constexpr Slot Turn{6, 1};
constexpr Slot Count{7, 1};
constexpr Slot DecType{8, 1};
constexpr Slot Owner{9, 4};

template <class Byte>
std::span<Byte> At(std::span<Byte> record, Slot slot)
{
    return record.subspan(slot.Offset, slot.Width);
}
} // namespace buff_data

Ref<CharacterBase> BuffData::Character() const
{
    return Unit.As<CharacterBase>();
}

Shared<BuffData> BuffData::Clone() const
{
    const auto copy = New<BuffData>();
    copy->SetBuff(effectId, value, turn, count, dectype, ownerUID);
    copy->Unit = Unit;
    // Must come after SetBuff, which sets the flag to true. BuffType is not copied, so the clone
    // is neither buff nor debuff.
    copy->SyncFlag = SyncFlag;
    return copy;
}

void BuffData::SetBuff(int id, int newValue, int newTurn, int newCount, DEC_TYPE decType, uint32_t uid)
{
    effectId = id;
    value = newValue;
    turn = newTurn;
    count = newCount;
    dectype = decType;
    ownerUID = uid;
    SyncFlag = true;
}

void BuffData::AddBuff(int id, int newValue, int newTurn, int newCount, DEC_TYPE decType, uint32_t uid)
{
    SetBuff(id, newValue, newTurn, newCount, decType, uid);
    // Comes after the figures are stored, because a visible kind picks its look from the value.
    OnBuff(true);
}

// The span must hold at least PackedSize bytes; the size is not checked here.
int BuffData::Pack(std::span<uint8_t> data) const
{
    using namespace buff_data;
    WriteBigEndian(At(data, EffectId), static_cast<uint32_t>(effectId));
    WriteBigEndian(At(data, Value), static_cast<uint32_t>(value));
    WriteBigEndian(At(data, Turn), static_cast<uint32_t>(turn));
    WriteBigEndian(At(data, Count), static_cast<uint32_t>(count));
    WriteBigEndian(At(data, DecType), static_cast<uint32_t>(dectype));
    WriteBigEndian(At(data, Owner), ownerUID);
    return PackedSize;
}

int BuffData::Unpack(std::span<const uint8_t> data, bool /*create*/)
{
    using namespace buff_data;
    if (data.size() < PackedSize)
        return 0;
    effectId = static_cast<int>(ReadBigEndian(At(data, EffectId)));
    // All four bytes travel, so a negative value such as -5 comes back as -5.
    value = static_cast<int>(ReadBigEndian(At(data, Value)));
    turn = static_cast<int>(ReadBigEndian(At(data, Turn)));
    count = static_cast<int>(ReadBigEndian(At(data, Count)));
    dectype = static_cast<DEC_TYPE>(ReadBigEndian(At(data, DecType)));
    ownerUID = ReadBigEndian(At(data, Owner));
    return PackedSize;
}

void BuffData::WriteBigEndian(std::span<uint8_t> bytes, uint32_t number)
{
    // Fills from the last byte, lowest bits first: 0x0102 in two bytes becomes 01 02. Bits beyond
    // the span's width are dropped.
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, number >>= 8)
        *byte = static_cast<uint8_t>(number);
}

uint32_t BuffData::ReadBigEndian(std::span<const uint8_t> bytes)
{
    uint32_t number = 0;
    for (const uint8_t byte : bytes)
        number = number << 8 | byte;
    return number;
}
