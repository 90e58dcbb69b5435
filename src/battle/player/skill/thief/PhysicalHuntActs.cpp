// Physical Hunt: a dash that finds its prey, a sweep that weakens and counts every character it catches, and a
// finishing blow as strong as the count.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/skill/thief/skill7019AdjustParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

#include <algorithm>
#include <optional>

namespace physical_hunt_acts
{
constexpr const char* HitEnemyParameter = "PH_HitEnemy";

/// The level's tuning, by the level of the thief's first Physical Hunt slot; none keeps what the act had.
std::optional<skill7019AdjustParam::PysicalHuntParam> LevelEntry(const PlayerBase& thief)
{
    const auto tuning = thief.GetSkillAdjustParam<skill7019AdjustParam>(SkillInfo::PHYSICAL_HUNT, 1);
    if (!tuning)
        return std::nullopt;
    for (const Shared<SkillParam>& slot : thief.SkillParam)
    {
        if (!slot || slot->SkillId != SkillInfo::PHYSICAL_HUNT)
            continue;
        switch (slot->SkillLevel)
        {
        case 1: return tuning->Lv1;
        case 2: return tuning->Lv2;
        case 3: return tuning->Lv3;
        case 4: return tuning->Lv4;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

constexpr float PER_100 = 100;

/// A percentage as the negative rate per ten thousand that a debuff carries.
int Lowering(float percent)
{
    return static_cast<int>(-(percent / PER_100 / DamageCtrl::FRACTION));
}
} // namespace physical_hunt_acts

/// The dash that looks for prey: it strikes only stage objects and shells, and hands over at the first character.
class PlActPhysicalHuntMove : public PlActMove
{
public:
    void Init() override
    {
        PlActMove::Init();
        Player()->SmokeOn = false;
    }

    bool OnAttackCheck(HitInfo&, HitInfo& other) override
    {
        if (other.Unit.As<CharacterBase>())
            Fsm->SetParameter("ToAttack", true);
        return true;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit.As<OmBase>() || other.Unit.As<ShlBase>())
            return CharacterActBase::OnAttack(mine, other);
        return false;
    }
};

/// The sweep: every character it catches is weakened and counted, a boss for more, up to the tuning's cap.
class PlActPhysicalHuntHunt : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        LOOP,
        SET_HIT_ENEMY,
        EXIT,
    };

    static constexpr float END_COL_HUNT = 70;

    void Init() override
    {
        CharacterActBase::Init();
        if (const auto entry = physical_hunt_acts::LevelEntry(*Player()))
            AdjustParam = entry;
        nHitEnemy = 0;
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::LOOP; break;
        case RNO::LOOP:
            if (Character()->MotionFrame() > END_COL_HUNT)
                Rno = RNO::SET_HIT_ENEMY;
            break;
        case RNO::SET_HIT_ENEMY:
            Fsm->SetParameter(physical_hunt_acts::HitEnemyParameter, nHitEnemy);
            if (nHitEnemy > 0 && !ActParam->Shl.empty())
                ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, Vec3::Zero, Quat::Identity, {}, Unit);
            Rno = RNO::EXIT;
            break;
        case RNO::EXIT: break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool answer = CharacterActBase::OnAttack(mine, other);
        const Ref<CharacterBase> prey = other.Unit.As<CharacterBase>();
        const Shared<AttackParam> attack = mine.AttackParam();
        if (!Player() || !prey || !AdjustParam || !attack || attack->SkillId != SkillInfo::PHYSICAL_HUNT)
            return answer;
        const auto& tuning = *AdjustParam;
        const Ref<UnitBase> thief = Unit;
        prey->BuffManager->AddBuff(thief, SkillEffectID::DAMAGE_UP_PER,
                                   physical_hunt_acts::Lowering(tuning.EnAtkDownRate), tuning.DebuffTurn, 0,
                                   BuffData::DEC_TYPE::NONE, true);
        prey->BuffManager->AddBuff(thief, SkillEffectID::DEF_PERUP, physical_hunt_acts::Lowering(tuning.EnDefDownRate),
                                   tuning.DebuffTurn, 0, BuffData::DEC_TYPE::NONE, true);
        const Ref<EnemyBase> enemy = prey.As<EnemyBase>();
        const bool isBig = (enemy && enemy->IsBoss) || prey->IsBossSize();
        nHitEnemy += isBig ? static_cast<int>(tuning.BossWeight) : 1;
        nHitEnemy = std::min(nHitEnemy, tuning.EnemyCountMax);
        return true;
    }

    RNO Rno = RNO::INIT;
    std::optional<skill7019AdjustParam::PysicalHuntParam> AdjustParam;
    int nHitEnemy = 0;
};

/// The finishing blow, whose strength is the share of the cap that the hunt caught.
class PlActPhysicalHuntAttack : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        LOOP,
        SET_VOICE,
        EXIT,
    };

    static constexpr float FRAME_SET_VOICE = 100;

    void Init() override
    {
        CharacterActBase::Init();
        if (const auto entry = physical_hunt_acts::LevelEntry(*Player()))
            AdjustParam = entry;
        const int caught = Fsm->GetIntParameter(physical_hunt_acts::HitEnemyParameter);
        // A cap of zero is refused by the content check; here it leaves the blow as it is.
        if (AdjustParam && AdjustParam->EnemyCountMax > 0)
        {
            const float share = (caught > 0 ? static_cast<float>(caught) : 0.5f) / AdjustParam->EnemyCountMax;
            Character()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, share);
        }
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::LOOP; break;
        case RNO::LOOP:
            if (Character()->MotionFrame() > FRAME_SET_VOICE)
                Rno = RNO::SET_VOICE;
            break;
        case RNO::SET_VOICE:
            if (Fsm->GetIntParameter(physical_hunt_acts::HitEnemyParameter) > 0)
                AudioSystem::Instance()->Play("pl0179_vo_btl_skill_use_02");
            Rno = RNO::EXIT;
            break;
        case RNO::EXIT: break;
        }
    }

    void Final() override
    {
        Character()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, 1);
        CharacterActBase::Final();
    }

    RNO Rno = RNO::INIT;
    std::optional<skill7019AdjustParam::PysicalHuntParam> AdjustParam;
};

REFLECT(PlActPhysicalHuntMove, PlActMove);
REFLECT(PlActPhysicalHuntHunt, CharacterActBase);
REFLECT(PlActPhysicalHuntAttack, CharacterActBase);
