/*
 * Holds the list of buffs on a unit: makes an entry of the class that fits an effect id, fills it,
 * and takes it off again. CreateBuf puts the entry in the list with only its id and carrier set;
 * AddBuf or SetBuf then looks it up by id and fills in the figures. Removal by id, by owner, by
 * turn or by count goes through EndWhere, which switches the buff off before it drops the entry.
 * ClearBuffAll takes another way and calls ClearBuff on the entries instead of OffBuff.
 */
#include "battle/collision/buff/BuffParam.h"

#include "battle/collision/buff/SealBuffs.h"
#include "battle/collision/buff/StatBuffs.h"
#include "battle/collision/buff/SupportBuffs.h"
#include "battle/collision/buff/TargetingBuffs.h"
#include "battle/framework/UnitBase.h"

#include <algorithm>

namespace buff_param
{
Shared<BuffData> NewBuffOfKind(int id)
{
    // Two ids can share one class, such as MAGIC_PLUS and MAGIC_PERUP, yet they stay separate
    // entries, because the list is searched by id and not by class. An id without a class of its
    // own gets a plain BuffData, so CreateBuf has an object to fill for any id.
    switch (id)
    {
    case SkillEffectID::MAGIC_PLUS:
    case SkillEffectID::MAGIC_PERUP: return New<BuffDataMagicUp>();
    case SkillEffectID::DEF_PLUS:
    case SkillEffectID::DEF_PERUP: return New<BuffDataDefUp>();
    case SkillEffectID::MAGIC_DEF_PLUS:
    case SkillEffectID::MAGIC_DEF_PERUP: return New<BuffDataMagicDefUp>();
    case SkillEffectID::FIRE_DEF_PERUP: return New<BuffDataFireDefUp>();
    case SkillEffectID::WATER_DEF_PERUP: return New<BuffDataWaterDefUp>();
    case SkillEffectID::WOOD_DEF_PERUP: return New<BuffDataWoodDefUp>();
    case SkillEffectID::BATTLELUCK_PLUS: return New<BuffDataCriticalUp>();
    case SkillEffectID::HATE_PLUS: return New<BuffDataHate>();
    case SkillEffectID::TURN_RECOVERY_HP_PLUS:
    case SkillEffectID::TURN_RECOVERY_HP_PER: return New<BuffDataTurnRecoveryHp>();
    case SkillEffectID::DAMAGE_CUT:
    case SkillEffectID::DAMAGE_CUT_PER: return New<BuffDataDamageCut>();
    case SkillEffectID::DAMAGE_UP:
    case SkillEffectID::DAMAGE_UP_PER: return New<BuffDataDamageUp>();
    case SkillEffectID::MOVE_UP_PER: return New<BuffDataMoveUp>();
    case SkillEffectID::GRAVITY_CONTROL: return New<BuffDataGravityControl>();
    case SkillEffectID::MONK_ABILITY: return New<BuffDataMonkAbility>();
    case SkillEffectID::UNAVAILABLE_MAGIC_ODD: return New<BuffDataUnavailableMagicOdd>();
    case SkillEffectID::UNAVAILABLE_MAGIC_EVEN: return New<BuffDataUnavailableMagicEven>();
    case SkillEffectID::UNAVAILABLE_MAGIC: return New<BuffDataUnavailableMagic>();
    case SkillEffectID::RESURRECT: return New<BuffDataResurrect>();
    case SkillEffectID::AMBUSH: return New<BuffDataAmbush>();
    case SkillEffectID::HATE_DOWN: return New<BuffDataHateDown>();
    default: return New<BuffData>();
    }
}
} // namespace buff_param

BuffParam::BuffParam(const Shared<BuffParam>& source)
{
    if (!source)
        return;
    // Copying the pointers alone would make both lists share their entries, and a turn or count
    // taken off in one would show in the other.
    for (const Shared<BuffData>& buff : source->Data)
        Data.push_back(buff->Clone());
}

Shared<BuffData> BuffParam::GetBuff(int id) const
{
    for (const Shared<BuffData>& buff : Data)
    {
        if (buff->effectId == id)
            return buff;
    }
    return nullptr;
}

bool BuffParam::IsBuff(int id) const
{
    return static_cast<bool>(GetBuff(id));
}

int BuffParam::GetValue(int id) const
{
    // An absent buff and a buff whose value is 0 both answer 0; IsBuff tells them apart.
    const Shared<BuffData> buff = GetBuff(id);
    return buff ? buff->value : 0;
}

int BuffParam::GetBuffCount() const
{
    return static_cast<int>(std::ranges::count_if(Data, [](const Shared<BuffData>& buff) { return buff->IsBuff(); }));
}

int BuffParam::GetDebuffCount() const
{
    return static_cast<int>(std::ranges::count_if(Data, [](const Shared<BuffData>& buff) { return buff->IsDebuff(); }));
}

Shared<BuffData> BuffParam::CreateBuf(Ref<UnitBase> unit, int id)
{
    if (IsBuff(id))
        return nullptr;
    const Shared<BuffData> buff = buff_param::NewBuffOfKind(id);
    // The object cannot know its id from its class, and GetBuff finds the entry by this field
    // alone.
    buff->effectId = id;
    buff->Unit = unit;
    Data.push_back(buff);
    return buff;
}

Shared<BuffData> BuffParam::AddBuf(int id, int value, int turn, int count, BuffData::DEC_TYPE decType, uint32_t uid)
{
    const Shared<BuffData> buff = GetBuff(id);
    // Nothing is created here: without an earlier CreateBuf for the id, the answer is null.
    if (buff)
        buff->AddBuff(id, value, turn, count, decType, uid);
    return buff;
}

void BuffParam::SetBuf(int id, int value, int turn, int count, BuffData::DEC_TYPE decType, uint32_t uid)
{
    if (const Shared<BuffData> buff = GetBuff(id))
        buff->SetBuff(id, value, turn, count, decType, uid);
}

void BuffParam::OnBuff(int id)
{
    if (const Shared<BuffData> buff = GetBuff(id))
        buff->OnBuff(true);
}

void BuffParam::OffBuff(int id)
{
    if (const Shared<BuffData> buff = GetBuff(id))
        buff->OffBuff(true);
}

void BuffParam::EndWhere(const std::function<bool(BuffData&)>& isOver)
{
    // Going backwards by index keeps the walk right while entries disappear. If entry 1 of three
    // ends, entry 2, already visited, slides into its place and the walk goes on with entry 0.
    for (size_t i = Data.size(); i-- > 0;)
    {
        // This copy keeps the buff alive while it is switched off, and gives std::erase a value
        // that does not shift along with the elements of the list.
        const Shared<BuffData> buff = Data[i];
        if (!isOver(*buff))
            continue;
        buff->OffBuff(true);
        std::erase(Data, buff);
    }
}

void BuffParam::Move()
{
    EndWhere([](BuffData& buff) {
        buff.Move();
        // The buff is asked only after its own step of this frame, and the scale is brought up to
        // date only for a buff that stays.
        if (buff.CheckBuff())
            return true;
        buff.UpdateBuffEffectScale();
        return false;
    });
}

void BuffParam::DeleteBuff(int id)
{
    EndWhere([id](const BuffData& buff) { return buff.effectId == id; });
}

void BuffParam::DeleteBuff(Ref<UnitBase> owner)
{
    EndWhere([owner](const BuffData& buff) { return buff.ownerUID == owner->UID; });
}

void BuffParam::DeleteBuffAll()
{
    EndWhere([](const BuffData&) { return true; });
}

void BuffParam::ClearBuffAll()
{
    for (const Shared<BuffData>& buff : Data)
        buff->ClearBuff();
    Data.clear();
}

void BuffParam::DecrementTurnBuff(Ref<UnitBase> owner)
{
    // The order of the tests matters, since the last one changes the turn. A buff whose turn is 0
    // fails the first test, so it neither counts down nor ends here. For the matching owner, a
    // turn of 2 goes to 1 and stays, then goes to 0 and ends.
    EndWhere([owner](BuffData& buff) { return buff.turn >= 1 && buff.ownerUID == owner->UID && --buff.turn < 1; });
}

void BuffParam::DecrementCountBuff(BuffData::DEC_TYPE decType)
{
    // Only buffs of the given type reach the decrement. A count of 3 lasts through two calls and
    // ends at the third.
    EndWhere([decType](BuffData& buff) { return buff.dectype == decType && --buff.count < 1; });
}
