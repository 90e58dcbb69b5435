// Shared Pain: the warrior pays with its own HP for a heavy blow; the legendary one spends all but one point of it,
// and strikes the harder the more it had.

#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/player/act/standby/PlActSkillStandby.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/tuning/SkillAdjustParam.h"

#include <cstdint>

/// The legendary Shared Pain's weight of the HP ratio in its attack factor, for each skill level.
class SharedPainAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        float Mag = 0;
    };

    Param lv1, lv2, lv3, lv4;

    const Param& ForLevel(int level) const
    {
        switch (level)
        {
        case 1: return lv1;
        case 2: return lv2;
        case 3: return lv3;
        default: return lv4;
        }
    }
};

namespace shared_pain_acts
{
/// From this level on, the warrior's motions carry it twice as far while it strikes.
constexpr int LongStrideLevel = 3;
constexpr float LongStride = 2;
} // namespace shared_pain_acts

/// The stand-by, which shows a computer ally's HP gauge as it will be hurt while the skill is chosen.
class PlActSharedPainStandby : public PlActSkillStandby
{
public:
    void Init() override
    {
        PlActSkillStandby::Init();
        if (Player()->IsNpc)
            Unit->SetHpGaugeRno(UnitBase::HP_GAUGE_RNO::DAMAGE);
    }

    void Final() override
    {
        if (Player()->IsNpc)
            Unit->SetHpGaugeRno(UnitBase::HP_GAUGE_RNO::PLAYER_STANDBY);
        PlActSkillStandby::Final();
    }
};

/// What both strikes share: nothing but a blow can kill the warrior while it strikes, and the long stride of the
/// higher levels lasts as long as the strike.
class PlActSharedPainBase : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        const Shared<::SkillParam> skill = SkillParam();
        level = skill ? skill->SkillLevel : 1;
        if (level >= shared_pain_acts::LongStrideLevel)
            Unit->MotionCtrl->DeltaPosRate = shared_pain_acts::LongStride;
        if (Player()->IsNpc)
            Unit->SetHpGaugeRno(UnitBase::HP_GAUGE_RNO::DAMAGE);
    }

    void Move() override
    {
        CharacterActBase::Move();
        Character()->InstantFlag |= CharacterBase::NO_DEATH;
    }

    bool OnPreDamage(HitInfo& mine, HitInfo& other) override
    {
        Character()->InstantFlag &= ~CharacterBase::NO_DEATH;
        return CharacterActBase::OnPreDamage(mine, other);
    }

    // The stride goes back to normal with the strike, so that the warrior's later moves keep their reach.
    void Final() override
    {
        CharacterActBase::Final();
        Unit->MotionCtrl->DeltaPosRate = 1;
    }

    int level = 1;
};

/// The plain strike: it costs `float0` per cent of the maximum HP, and `float1` more for each level.
class PlActSharedPain : public PlActSharedPainBase
{
public:
    void Init() override
    {
        PlActSharedPainBase::Init();
        DamageCtrl& damage = *Unit->DamageCtrl;
        const auto cost =
            static_cast<int64_t>(static_cast<float>(damage.HPMax()) *
                                 (ActParam->float0 + static_cast<float>(level) * ActParam->float1) * 0.01f);
        damage.SetHP(std::max<int64_t>(damage.HP() - cost, 0));
    }
};

/// The legendary strike: its attack grows with the square of the HP ratio that it spends, leaving 1 HP.
class PlActSharedPainLege1 : public PlActSharedPainBase
{
public:
    void Init() override
    {
        PlActSharedPainBase::Init();
        const Shared<::SkillParam> skill = SkillParam();
        const Shared<SharedPainAdjustParam> tuning =
            skill ? Player()->GetSkillAdjustParam<SharedPainAdjustParam>(skill->SkillId, skill->SkillLevel) : nullptr;
        param = tuning ? tuning->ForLevel(level) : SharedPainAdjustParam::Param{};
        DamageCtrl& damage = *Unit->DamageCtrl;
        const float ratio =
            damage.HPMax() > 0 ? static_cast<float>(damage.HP()) / static_cast<float>(damage.HPMax()) : 0;
        Character()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, ratio * ratio * param.Mag + 1);
        damage.SetHP(1);
    }

    void Final() override
    {
        PlActSharedPainBase::Final();
        Character()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, 1);
    }

    SharedPainAdjustParam::Param param;
};

REFLECT(SharedPainAdjustParam::Param, void, FIELDS(Mag));
REFLECT(SharedPainAdjustParam, SkillAdjustParam, FIELDS(lv1, lv2, lv3, lv4));
REFLECT(PlActSharedPainStandby, PlActSkillStandby);
REFLECT(PlActSharedPainBase, CharacterActBase, FIELDS(level));
REFLECT(PlActSharedPain, PlActSharedPainBase);
REFLECT(PlActSharedPainLege1, PlActSharedPainBase);
