// The rally shell of Daigourei, which sends the ally it reaches running to the knight.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/shell/act/GenericShlActs.h"

namespace shl_act_daigourei
{
/// The rally points lie round the knight, one for each of these turns of its flick direction.
constexpr std::array RallyTurns{0.0f, 120.0f, -120.0f};
constexpr float RallyFlickLevel = 0.5f;
} // namespace shl_act_daigourei

/// Its buff shape reaches one ally, who rushes to a point beside the caster and takes the caster as its target.
class ShlActDaigourei : public ShlActBuff
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBuff::OnBuff(mine, other);
        const Ref<PlayerBase> ally = other.Unit.As<PlayerBase>();
        if (!ally || !mine.AttackParam() || mine.AttackParam()->SkillId != SkillInfo::DAIGOUREI)
            return result;

        const Ref<ShlBase> shell = Shl();
        const Ref<UnitBase> caster = shell->ParentUnit;
        if (!caster)
            return result;
        const Vec3 offset = RallyOffset(*shell, caster.As<PlayerBase>());
        if ((ally->InstantFlag & CharacterBase::CANNOT_DAIGOUREI) != 0)
            return result;
        ally->SetSubAction(PlayerBase::JOB, (caster->Position - ally->Position).Normalized(),
                           shl_act_daigourei::RallyFlickLevel, "Daigourei");
        ally->TargetPos = caster->Position + offset;
        ally->SetTargetUnit(caster);
        return result;
    }

private:
    /// The shell's first int picks one of three directions round the caster's flick; without one, the caster's spot.
    static Vec3 RallyOffset(const ShlBase& shell, const Ref<PlayerBase>& caster)
    {
        if (!caster || shell.IntParam.empty() || shell.IntParam.front() < 0 ||
            static_cast<size_t>(shell.IntParam.front()) >= shl_act_daigourei::RallyTurns.size())
            return Vec3::Zero;
        const float turn = shl_act_daigourei::RallyTurns.at(static_cast<size_t>(shell.IntParam.front()));
        return (Quat::AngleAxis(turn, Vec3::Up) * caster->FlickDir).Normalized();
    }
};

REFLECT(ShlActDaigourei, ShlActBuff);
