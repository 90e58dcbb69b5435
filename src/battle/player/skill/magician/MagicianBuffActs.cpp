// The magician's casts on itself: Maryoku Kakusei's magic-up and Mana Break, which spends all its mana on one blast.
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/skill/SkillTuning.h"
#include "battle/player/skill/magician/ManaBreakAdjustParam.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "core/fsm/Fsm.h"

#include <algorithm>

namespace magician_buff_acts
{
/// A per-cent rate as the buffs count it, in ten-thousandths.
int PerTenThousand(int perCent)
{
    return static_cast<int>(static_cast<float>(perCent) / 100 / DamageCtrl::FRACTION);
}

void GiveSelf(CharacterBase& caster, SkillEffectID::SKILL_EFFECT effect, int value, int turns)
{
    caster.BuffManager->AddBuff(Ref<UnitBase>(&caster), effect, value, turns, 0, BuffData::DEC_TYPE::NONE, false);
}
} // namespace magician_buff_acts

/// Maryoku Kakusei's magic-up for each skill level, and the legendary variant's mana each turn.
class MaryokuKakuseiAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        int MagicUpRate = 0; ///< In per cent.
        int RecoveryManaPlus = 0;
        int Turn = 0;
    };

    Param lv1, lv2, lv3;
};

/// MARYOKU_KAKUSEI: raises the caster's magic for some turns.
class PlActMaryokuKakusei : public PlActSpellBase
{
public:
    enum class RNO
    {
        INIT,
        BUFF,
        END,
    };

    void Init() override
    {
        PlActSpellBase::Init();
        // Its own record, by id: a smash that the cast sets off selects a skill of its own while it runs.
        const Shared<::SkillParam> record = SkillRecordOf(*Player(), SkillInfo::MARYOKU_KAKUSEI);
        if (const auto tuning = SkillTuningOf<MaryokuKakuseiAdjustParam>(*Player(), SkillInfo::MARYOKU_KAKUSEI))
        {
            const int level = record->SkillLevel;
            param = level >= 3 ? tuning->lv3 : level == 2 ? tuning->lv2 : tuning->lv1;
        }
        rno = RNO::INIT;
    }

    void Move() override
    {
        PlActSpellBase::Move();
        switch (rno)
        {
        case RNO::INIT:
            waitTimer = 0;
            rno = RNO::BUFF;
            break;
        case RNO::BUFF:
            Buff();
            rno = RNO::END;
            break;
        case RNO::END:
            if (IsMotionEnd)
                EndAction();
            break;
        }
    }

    RNO rno = RNO::INIT;
    MaryokuKakuseiAdjustParam::Param param;
    float waitTimer = 0;

protected:
    virtual void Buff()
    {
        magician_buff_acts::GiveSelf(*Character(), SkillEffectID::MAGIC_PERUP,
                                     magician_buff_acts::PerTenThousand(param.MagicUpRate), param.Turn);
    }
};

/// The legendary Maryoku Kakusei, which also gives back mana at the start of each of the caster's turns.
class PlActMaryokuKakuseiLege : public PlActMaryokuKakusei
{
protected:
    void Buff() override
    {
        PlActMaryokuKakusei::Buff();
        magician_buff_acts::GiveSelf(*Character(), SkillEffectID::TURN_RECOVERY_MANA_PLUS, param.RecoveryManaPlus,
                                     param.Turn);
    }
};

/// Mana Break's cost, which is all the mana that its caster holds as its turn begins, and never less than 1. The
/// blast's factor lasts until that turn ends.
class SkillParamSkill4037 : public SkillParam
{
public:
    void Init() override
    {
        Unit->OnMyTurnEnter.Add(this, &SkillParamSkill4037::OnMyTurnEnter);
        Unit->OnMyTurnLeave.Add(this, &SkillParamSkill4037::OnMyTurnLeave);
    }

    void Final() override
    {
        if (!Unit)
            return;
        Unit->OnMyTurnEnter.RemoveAll(this);
        Unit->OnMyTurnLeave.RemoveAll(this);
    }

    void OnMyTurnEnter()
    {
        const Ref<PlayerBase> player = Player();
        UseMana = player && player->Mana >= 1 ? player->Mana : 1;
    }

private:
    void OnMyTurnLeave()
    {
        if (const Ref<CharacterBase> caster = Character())
            caster->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, 1);
    }
};

/// MANA_BREAK: sets the caster's skill damage by the mana spent, for the blast that its flow lets go of.
class PlActManaBreakStart : public PlActSpellBase
{
public:
    void Init() override
    {
        PlActSpellBase::Init();
        skillParam = SkillRecordOf(*Player(), SkillInfo::MANA_BREAK).As<SkillParamSkill4037>();
        if (!skillParam)
            return;
        if (Fsm->IsIntParameterExist("UseMana"))
            Fsm->SetParameter("UseMana", skillParam->UseMana);
        if (const auto tuning = SkillTuningOf<ManaBreakAdjustParam>(*Player(), SkillInfo::MANA_BREAK))
        {
            const int level = skillParam->SkillLevel;
            adjustParam = level == 2 ? tuning->lv2 : level == 3 ? tuning->lv3 : level == 4 ? tuning->lv4 : tuning->lv1;
        }
        // More mana than the table knows of takes its last entry.
        const auto& rates = adjustParam.DamageRate;
        if (!rates.empty())
        {
            const size_t spent =
                std::clamp<size_t>(static_cast<size_t>(std::max(skillParam->UseMana, 1)), 1, rates.size());
            Character()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, rates[spent - 1]);
        }
    }

    void Move() override
    {
        PlActSpellBase::Move();
        if (IsMotionEnd)
            EndAction();
    }

    Shared<SkillParamSkill4037> skillParam;
    ManaBreakAdjustParam::Param adjustParam;
};

REFLECT(MaryokuKakuseiAdjustParam::Param, void, FIELDS(MagicUpRate, RecoveryManaPlus, Turn));
REFLECT(MaryokuKakuseiAdjustParam, SkillAdjustParam, FIELDS(lv1, lv2, lv3));
REFLECT(PlActMaryokuKakusei, PlActSpellBase);
REFLECT(PlActMaryokuKakuseiLege, PlActMaryokuKakusei);
REFLECT(ManaBreakAdjustParam::Param, void, FIELDS(DamageRate));
REFLECT(ManaBreakAdjustParam, SkillAdjustParam, FIELDS(lv1, lv2, lv3, lv4));
REFLECT(SkillParamSkill4037, SkillParam);
REFLECT(PlActManaBreakStart, PlActSpellBase);
