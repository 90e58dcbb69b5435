// The magician's casts that leave something on the arena and wait on it: graviton walls, which the caster keeps to
// six, the diamond dust, whose shells ask its tuning, and the ivy drain, which the caster holds while the vine is out.
#include "battle/character/PlayerBase.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/skill/magician/DiamondDustAdjustParam.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlList.h"
#include "battle/shell/magic/ShlGravitonWall.h"
#include "core/fsm/Fsm.h"

namespace field_spell_acts
{
/// A full list of walls gives up this many of its oldest as the next cast starts.
constexpr int WallsGivenUp = 3;

ShlList* WallList(const PlayerBase& caster)
{
    std::vector<ShlList>& lists = caster.GameLimitShlList();
    return static_cast<int>(lists.size()) > ShlList::GRAVITON_WALL ? &lists[ShlList::GRAVITON_WALL] : nullptr;
}
} // namespace field_spell_acts

/// GRAVITON_WALL: a cast that finds room for its wall among the caster's six.
class PlActGravitonWall : public PlActSpell
{
public:
    void Init() override
    {
        PlActSpell::Init();
        ShlList* walls = field_spell_acts::WallList(*Player());
        if (!walls || walls->Available() > 0)
            return;
        for (const Ref<ShlBase>& shell : walls->RemoveNum(field_spell_acts::WallsGivenUp))
        {
            if (const Ref<ShlGravitonWall> wall = shell.As<ShlGravitonWall>())
                wall->Die();
        }
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActSpell::OnCreateShl(clips);
        ShlList* walls = field_spell_acts::WallList(*Player());
        for (const auto& clip : clips)
        {
            if (walls && clip->ShlBase)
                walls->Add(clip->ShlBase);
        }
    }
};

/// DIAMOND_DUST: a plain cast; the flow leaves it once its motions are over.
class PlActDiamondDustMove : public PlActSpellBase
{
};

REFLECT(PlActGravitonWall, PlActSpell);
REFLECT(PlActDiamondDustMove, PlActSpellBase);
REFLECT(DiamondDustAdjustParam::IcePillarScaleParam, void, FIELDS(ModelSize, IcePillarSize));
REFLECT(DiamondDustAdjustParam, SkillAdjustParam,
        FIELDS(DamageUpFreezeThresholdMin, DamageUpRatioMin, DamageUpFreezeThresholdMax, DamageUpRatioMax,
               IcePillarScale, IcePillarDefaultScale));

namespace field_spell_acts
{
/// The vine seeks any enemy in front of the caster or behind it.
constexpr float VineCone = 180;
} // namespace field_spell_acts

/// IVY_DRAIN: the caster holds the cast while its vine is out, and lets go once the vine is done.
class PlActIvyDrain : public PlActSpellBase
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
        PlActSpellBase::Init();
        Rno = RNO::INIT;
        shlFsm = nullptr;
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActSpellBase::OnCreateShl(clips);
        Rno = RNO::MOVE;
        Character()->ShlLockOn(clips, Player()->TargetableEnemyUnits(), field_spell_acts::VineCone, false);
        if (!clips.empty() && clips.front()->ShlBase)
            shlFsm = clips.front()->ShlBase->Fsm;
    }

    void Move() override
    {
        PlActSpellBase::Move();
        if (Rno == RNO::MOVE && (!shlFsm || shlFsm->CurrentState().Name == "Die"))
        {
            Character()->SetMotion(ActParam->Motion2.Motion.MotionName, ActParam->Motion2.Motion.Frame, -1, nullptr,
                                   false);
            Rno = RNO::END;
        }
        else if (Rno == RNO::END && Character()->IsMotionEnd())
            EndAction();
    }

    RNO Rno = RNO::INIT;
    Ref<SorvaneLibrary::Fsm> shlFsm;
};

REFLECT(PlActIvyDrain, PlActSpellBase);

namespace field_spell_acts
{
/// The cage closes on the enemy nearest the flick within this many degrees of the caster's facing.
constexpr float CageCone = 60;
} // namespace field_spell_acts

/// IRON_MAIDEN: both shells that shut the cage close on one enemy, the one the flick points at.
class PlActIronMaiden : public PlActSpell
{
public:
    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActSpell::OnCreateShl(clips);
        Character()->ShlLockOn(clips, Player()->TargetableEnemyUnits(), field_spell_acts::CageCone, true);
    }
};

REFLECT(PlActIronMaiden, PlActSpell);
