// Hot Swing: a swing that lifts its victims and a blow that knocks them down, each leaving them weighed down by a
// gravity mark; the legendary one first draws strength from every man of the party.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "masterdata/enums/CharacterTypes.h"

namespace hot_swing_acts
{
constexpr auto GravityEffect = "efp_hitgravity_00";
constexpr float GravityFrames = 60;
} // namespace hot_swing_acts

/// The swing: the first victim of the lift and the first of the blow each get the gravity mark.
class PlActHotSwing : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        didLiftHitOnce = false;
        didBlowHitOnce = false;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const std::string& name = mine.AttackParam() ? mine.AttackParam()->AttackName : std::string();
        if (name == "HotSwingLift" && !std::exchange(didLiftHitOnce, true))
            MarkWithGravity(other.Unit);
        else if (name == "HotSwingBlow" && !std::exchange(didBlowHitOnce, true))
            MarkWithGravity(other.Unit);
        return CharacterActBase::OnAttack(mine, other);
    }

    bool didLiftHitOnce = false;
    bool didBlowHitOnce = false;

private:
    static void MarkWithGravity(const Ref<UnitBase>& unit)
    {
        using namespace hot_swing_acts;
        if (!unit)
            return;
        VfxGenerator::CreateVfxGenerator(GravityEffect, unit, "Trans", 1, 0, GravityFrames, GravityFrames, -1,
                                         VfxGenerator::CONDITION::STOP, VfxGenerator::ROTATION_MODE::LOCAL, Vec3::Zero,
                                         VfxGenerator::GetVfxGeneratorLowGraphycsType());
    }
};

/// The legendary swing keeps the plain one's rules.
class PlActHotSwingLege : public PlActHotSwing
{
};

/// The legendary wind-up: `float0` more attack for every living man of the party, the warrior included, and a
/// spark flying from each of the others to the warrior. The attack factor lasts until the warrior's turn is over.
class PlActHotSwingWaitLege : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        malelist.clear();
        for (const Ref<UnitBase>& unit : Unit->FriendUnits())
        {
            if (unit && !unit->IsDead && unit->UnitParam &&
                unit->UnitParam->Gender == static_cast<int>(GENDER_TYPE::MAN))
                malelist.push_back(unit);
        }
        const Ref<PlayerBase> player = Player();
        player->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL,
                                 ActParam->float0 * static_cast<float>(malelist.size()) + 1);
        warrior = player;
        player->OnMyTurnLeave.RemoveAll(this);
        player->OnMyTurnLeave.Add(this, &PlActHotSwingWaitLege::OnWarriorTurnLeave);
        if (malelist.empty())
            EndAction();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        for (size_t entry = 0; entry < clips.size(); ++entry)
        {
            const Ref<ShlBase> shell = clips[entry] ? clips[entry]->ShlBase : nullptr;
            if (!shell)
                continue;
            if (entry >= malelist.size())
            {
                shell->KillRequest();
                continue;
            }
            const Ref<UnitBase>& ally = malelist[entry];
            clips[entry]->Position = Unit->Position;
            shell->SetTargetUnit(ally);
            if (!ally || ally->IsDead || ally == Unit)
                shell->KillRequest();
        }
    }

    std::vector<Ref<UnitBase>> malelist;

private:
    void OnWarriorTurnLeave()
    {
        if (const Ref<PlayerBase> player = std::exchange(warrior, nullptr))
        {
            player->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, 1);
            player->OnMyTurnLeave.RemoveAll(this);
        }
    }

    Ref<PlayerBase> warrior;
};

REFLECT(PlActHotSwing, CharacterActBase, FIELDS(didLiftHitOnce, didBlowHitOnce));
REFLECT(PlActHotSwingLege, PlActHotSwing);
REFLECT(PlActHotSwingWaitLege, CharacterActBase);
