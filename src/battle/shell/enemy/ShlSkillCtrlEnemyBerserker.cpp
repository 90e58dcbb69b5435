#include "battle/shell/enemy/ShlSkillCtrlEnemyBerserker.h"

#include "battle/enemy/family/em002/Em002.h"

void ShlSkillCtrlEnemyBerserker::Init()
{
    ShlBerserkTurns::Init();
    const auto levels = Levels();
    param = levels[0];
    param2 = levels[1];
    param3 = levels[2];
    Level3 = {param, param2, param3};
    ResetTurns();
    Rno = RNO::INIT;
}

void ShlSkillCtrlEnemyBerserker::ApplyRates()
{
    const Ref<CharacterBase> owner = Character();
    if (!owner || Level3.empty())
        return;
    const Param& level = Level3.at(std::min<size_t>(Step, Level3.size() - 1));
    owner->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER, level.AtkDamageUpRate);
    owner->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER, level.DefDamageUpRate);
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
