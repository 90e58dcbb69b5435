// The magician's casts that steer what they let go of: the legendary thunder storm that aims its bolts at one enemy,
// the legendary leaf spread, the phoenix's rebirth and the over-drive that grows with every cast.
#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitBase.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/support/ShlOverDrive.h"
#include "core/fsm/Fsm.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace element_spell_acts
{
/// Frames between two bolts of the legendary storm.
constexpr float BoltInterval = 30;
constexpr int Bolts = 5;
/// How far from the enemy's feet a bolt comes down.
constexpr float BoltRing = 2;
/// The cosine of the cone along the flick within which the storm looks for its enemy.
constexpr float AimCone = 0.7f;
} // namespace element_spell_acts

/// THUNDER_STORM, legendary: five bolts come down around the enemy nearest the flick's line, one every half second.
class PlActThunderStormLege : public PlActSpellBase
{
public:
    enum class RNO
    {
        INIT,
        SHL,
        END,
    };

    void Init() override
    {
        PlActSpellBase::Init();
        rno = RNO::INIT;
        waitTimer = 0;
        shlCount = 1;
        target = FindTarget();
        if (!target)
            Fsm->SetParameter("IsActionAbort", true);
    }

    void Move() override
    {
        using namespace element_spell_acts;
        PlActSpellBase::Move();
        switch (rno)
        {
        case RNO::INIT: rno = RNO::SHL; break;
        case RNO::SHL:
            waitTimer += DeltaTime60;
            if (waitTimer > static_cast<float>(shlCount) * BoltInterval)
            {
                DropBolt();
                if (++shlCount > Bolts)
                    rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
        if (IsMotionEnd)
            EndAction();
    }

    RNO rno = RNO::INIT;
    float waitTimer = 0;
    int shlCount = 0;
    Ref<UnitBase> target;

private:
    /// The living enemy most nearly along the flick, the nearer of two alike; none outside the cone.
    Ref<UnitBase> FindTarget() const
    {
        const Ref<PlayerBase> caster = Player();
        const Vec3 flick = caster->FlickDir.Normalized();
        Ref<UnitBase> best;
        float bestDot = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (const Ref<UnitBase>& unit : caster->TargetableEnemyUnits())
        {
            if (!unit || unit == Unit || unit->IsDead)
                continue;
            const Vec3 toUnit = unit->Position - caster->Position;
            const float dot = engine::Dot(flick, toUnit.Normalized());
            const float distance = toUnit.Length();
            if (dot > element_spell_acts::AimCone && (dot > bestDot || (dot == bestDot && distance < bestDistance)))
            {
                best = unit;
                bestDot = dot;
                bestDistance = distance;
            }
        }
        return best;
    }

    /// The bolt's place on its ring comes from the caster's own seeded draws, so every device puts it alike.
    void DropBolt() const
    {
        if (!target || ActParam->Shl.empty())
            return;
        const auto seed = static_cast<uint32_t>(Unit->RandomExt.Value() * 100);
        ::RandomExt draw(seed);
        const float angle = draw.Range(0.0f, 2 * std::numbers::pi_v<float>);
        const Vec3 at = target->Position + Vec3{std::cos(angle), 0, std::sin(angle)} * element_spell_acts::BoltRing;
        ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, at, Quat::Identity, {}, Unit);
    }
};

/// LEAF_CUTTER, legendary: the two leaves part wider the weaker the flick.
class PlActLeafCutterLegend : public PlActSpell
{
public:
    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActSpell::OnCreateShl(clips);
        if (clips.size() != 2)
            return;
        const float spread = 50 - 30 * Player()->FlickLevel;
        const Quat facing = Unit->Rotation;
        if (const Ref<ShlBase> left = clips[0]->ShlBase)
            left->Rotation = Quat::AngleAxis(-spread, Vec3::Up) * facing;
        if (const Ref<ShlBase> right = clips[1]->ShlBase)
            right->Rotation = Quat::AngleAxis(spread, Vec3::Up) * facing;
    }
};

/// PHOENIX: the caster is blessed to rise again once if it falls in the next three turns. The flow leaves the state.
class PlActPhoenixBuff : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Character()->SetResurrectBuff();
    }
};

/// OVER_DRIVE: starts the over-drive that rides on the caster, or raises the one that already does.
class PlActOverDrive : public PlActSpellBase
{
public:
    enum class RNO
    {
        CREATE,
        WAIT,
        END,
    };

    void Init() override
    {
        PlActSpellBase::Init();
        Rno = RNO::CREATE;
    }

    void Move() override
    {
        PlActSpellBase::Move();
        switch (Rno)
        {
        case RNO::CREATE:
            Rno = RNO::WAIT;
            Drive();
            break;
        case RNO::WAIT:
            if (IsMotionEnd)
                Rno = RNO::END;
            break;
        case RNO::END: EndAction(); break;
        }
    }

    RNO Rno = RNO::CREATE;

private:
    void Drive() const
    {
        if (const Ref<ShlOverDrive> riding = ShlOverDrive::Attached(*Unit).As<ShlOverDrive>())
        {
            riding->AddDriveLevel();
            return;
        }
        if (!ActParam->Shl.empty())
            ShlOverDrive::Start(ActParam->Shl.front()->ShlSetup, Unit);
    }
};

REFLECT_ENUM(PlActThunderStormLege::RNO, INIT, SHL, END);
REFLECT(PlActThunderStormLege, PlActSpellBase, FIELDS(rno, waitTimer, shlCount));
REFLECT(PlActLeafCutterLegend, PlActSpell);
REFLECT(PlActPhoenixBuff, CharacterActBase);
REFLECT_ENUM(PlActOverDrive::RNO, CREATE, WAIT, END);
REFLECT(PlActOverDrive, PlActSpellBase, FIELDS(Rno));
