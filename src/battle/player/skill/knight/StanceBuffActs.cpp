// The knight's stances: the twin auras that strengthen the whole party once, and Fortress, which draws the enemies.

#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "core/fsm/Fsm.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"

namespace stance_buff_acts
{
/// Starts the act's looping slot again whenever the stance's motion has run out.
void LoopStance(CharacterBase& character, const ActionParam& param)
{
    if (character.IsMotionEnd())
        character.SetMotion(param.Motion1.Motion.MotionName);
}

/// Gives every living member of the knight's side the aura of the skill's first master row, once.
void GiveAura(PlayerBase& knight, SkillInfo::SKILL_ID skill, SkillEffectID::SKILL_EFFECT effect)
{
    const Shared<MasterDataActiveSkillRow> row =
        FirstRow(MasterDataSystem::Instance()->ActiveSkill(),
                 [skill](const auto& candidate) { return candidate.model_id == skill; });
    if (!row)
        return;
    for (const Ref<UnitBase>& friendUnit : knight.FriendUnits())
    {
        if (friendUnit && !friendUnit->IsDead)
            friendUnit->BuffManager->AddBuff(Ref<UnitBase>(&knight), effect, row->effect_value, row->effect_turn,
                                             row->effect_count, BuffData::DEC_TYPE::NONE, false);
    }
}
} // namespace stance_buff_acts

/// Fortress's own defence-up, which only its two highest levels give.
class FortressAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        float DefPerUp = 100; ///< In per cent.
        int Turn = 4;
    };

    Param Lv3;
    Param Lv4;
};

/// A stance that, once its delay (`float0`) is over, gives the whole living party the skill's aura.
template <SkillInfo::SKILL_ID SKILL, SkillEffectID::SKILL_EFFECT EFFECT>
class PlActAuraStance : public CharacterActBase
{
public:
    enum class RNO
    {
        WAIT,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::WAIT;
        Timer = 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        stance_buff_acts::LoopStance(*Character(), *ActParam);
        if (Rno != RNO::WAIT)
            return;
        Timer += DeltaTime60;
        if (Timer >= ActParam->float0)
        {
            InvokeBuff();
            Rno = RNO::END;
        }
    }

    void InvokeBuff()
    {
        if (const Ref<PlayerBase> knight = Player())
            stance_buff_acts::GiveAura(*knight, SKILL, EFFECT);
    }

    RNO Rno = RNO::WAIT;
    float Timer = 0;
};

/// Kourin no Jin: the party's defence rises.
class PlActKourinNoJinBuf : public PlActAuraStance<SkillInfo::KOURIN_NO_JIN, SkillEffectID::DEF_PERUP>
{
};

/// Masyou no Jin: the party's magic rises.
class PlActMasyouNoJinBuf : public PlActAuraStance<SkillInfo::MASYOU_NO_JIN, SkillEffectID::MAGIC_PERUP>
{
};

/// Fortress: the knight becomes the one whom its hate effects point at, and at the higher levels hardens itself.
class PlActFortress : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        level = Fsm->GetIntParameter("Level");
        Rno = RNO::INIT;
        Unit->HateOrderUnit = Unit;
        Param.reset();
        const Ref<PlayerBase> player = Player();
        const Shared<FortressAdjustParam> tuning =
            player ? player->GetSkillAdjustParam<FortressAdjustParam>() : nullptr;
        if (tuning && level == HighestLevel)
            Param = tuning->Lv4;
        else if (tuning && level == HighestLevel - 1)
            Param = tuning->Lv3;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            if (Param && Player())
                Unit->BuffManager->AddBuff(nullptr, SkillEffectID::DEF_PERUP, static_cast<int>(Param->DefPerUp * 100),
                                           Param->Turn, 0, BuffData::DEC_TYPE::NONE, false);
            Rno = RNO::MOVE;
            break;
        case RNO::MOVE: stance_buff_acts::LoopStance(*Character(), *ActParam); break;
        case RNO::END: break;
        }
    }

    RNO Rno = RNO::INIT;
    int level = 0;
    std::optional<FortressAdjustParam::Param> Param;

private:
    static constexpr int HighestLevel = 4;
};

REFLECT(FortressAdjustParam::Param, void, FIELDS(DefPerUp, Turn));
REFLECT(FortressAdjustParam, SkillAdjustParam, FIELDS(Lv3, Lv4));
REFLECT(PlActKourinNoJinBuf, CharacterActBase);
REFLECT(PlActMasyouNoJinBuf, CharacterActBase);
REFLECT(PlActFortress, CharacterActBase);
