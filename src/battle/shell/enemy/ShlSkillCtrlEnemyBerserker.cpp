#include "battle/shell/enemy/ShlSkillCtrlEnemyBerserker.h"

#include "battle/enemy/family/em002/Em002.h"
#include "core/audio/AudioSystem.h"

void ShlSkillCtrlEnemyBerserker::Init()
{
    ShlSkillCtrl::Init();
    const auto levels = Levels();
    param = levels[0];
    param2 = levels[1];
    param3 = levels[2];
    Level3 = {param, param2, param3};
    Step = 0;
    AttackFlag = false;
    StopVfxList(false);
    Rno = RNO::INIT;
}

void ShlSkillCtrlEnemyBerserker::setEnd()
{
    OnIdle(false);
    Rno = RNO::END;
}

void ShlSkillCtrlEnemyBerserker::ApplyRates() const
{
    const Ref<CharacterBase> owner = Character();
    if (!owner || Level3.empty())
        return;
    const Param& level = Level3.at(std::min<size_t>(Step, Level3.size() - 1));
    owner->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER, level.AtkDamageUpRate);
    owner->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER, level.DefDamageUpRate);
}

void ShlSkillCtrlEnemyBerserker::PlayStepLook()
{
    PlayVfxList(vfxName.at(Step), Vec3::One, Character()->FindTransform("Root"), VFX_TYPE::AIRKILLING);
}

void ShlSkillCtrlEnemyBerserker::Move()
{
    ShlSkillCtrl::Move();
    const Ref<CharacterBase> owner = Character();
    if (!owner)
        return;
    ApplyRates();
    switch (Rno)
    {
    case RNO::INIT:
        if (owner->MotionFrame() >= StartFrame)
        {
            PlayStepLook();
            AttackFlag = true;
            Rno = RNO::CHECK;
        }
        break;
    case RNO::CHECK:
        if (!owner->IsMyTurn)
        {
            if (AttackFlag && Step < LastStep)
                Rno = RNO::WAIT;
            else
            {
                StopVfxList(false);
                setEnd();
            }
        }
        break;
    case RNO::WAIT:
        if (owner->IsMyTurn)
        {
            ++Step;
            if (Step <= LastStep)
            {
                StopVfxList(true);
                PlayStepLook();
                AudioSystem::Instance()->Play("effect_exec_berserk_01");
            }
            AttackFlag = false;
            Rno = RNO::CHECK;
        }
        break;
    case RNO::END: break;
    }
    if (owner->IsMyTurn && owner->IsAttackHit)
        AttackFlag = true;
}

void ShlSkillCtrlEnemyBerserker::Final()
{
    ShlSkillCtrl::Final();
    if (const Ref<CharacterBase> owner = Character())
    {
        owner->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER, 1);
        owner->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER, 1);
    }
}

/// The giant's berserker, from its tuning record; without one it hits harder each level and always takes half again.
class ShlSkillCtrlEm002Berserker : public ShlSkillCtrlEnemyBerserker
{
    std::array<Param, 3> Levels() const override
    {
        constexpr float PerCent = 100;
        const Ref<Em002> giant = ParentUnit.As<Em002>();
        const auto tuning = giant ? giant->Tuning() : nullptr;
        if (!tuning)
            return {{{1.2f, 1.5f}, {1.5f, 1.5f}, {2.0f, 1.5f}}};
        const auto level = [](const Em002_40AdjustParam::BerserkerParamTurn& turn) {
            return Param{turn.AtkDamageUpRate / PerCent, turn.DefDamageUpRate / PerCent};
        };
        return {level(tuning->berserker.Turn1), level(tuning->berserker.Turn2), level(tuning->berserker.Turn3)};
    }
};

/// The berserker swordsman's, with fixed levels.
class ShlSkillCtrlEm054Berserker : public ShlSkillCtrlEnemyBerserker
{
public:
    void Init() override
    {
        ShlSkillCtrlEnemyBerserker::Init();
        Vfx = nullptr;
    }

    bool CreateFlag = false;
    VfxHandle Vfx;

private:
    std::array<Param, 3> Levels() const override { return {{{1.3f, 1.5f}, {1.6f, 1.75f}, {2.0f, 2.0f}}}; }
};

REFLECT(ShlSkillCtrlEnemyBerserker::Param, void, FIELDS(AtkDamageUpRate, DefDamageUpRate));
REFLECT(ShlSkillCtrlEnemyBerserker, ShlSkillCtrl);
REFLECT(ShlSkillCtrlEm002Berserker, ShlSkillCtrlEnemyBerserker);
REFLECT(ShlSkillCtrlEm054Berserker, ShlSkillCtrlEnemyBerserker);
