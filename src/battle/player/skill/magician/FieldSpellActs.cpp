// The magician's casts that leave something standing on the arena: graviton walls, which the caster keeps to six,
// and the diamond dust, whose shells ask its tuning.
#include "battle/character/PlayerBase.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/skill/magician/DiamondDustAdjustParam.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlList.h"
#include "battle/shell/magic/ShlGravitonWall.h"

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
