// The sunflower's sunlight: the blow that marks each character it strikes with a sun, and the petals that fall.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"

#include <algorithm>

/// The sunlight over the arena: every character it strikes wears a sun, as large as the character's buffs are
/// drawn, until `float1` frames before the state's time-out.
class ShlActSunFlowerAttack : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        efpList.clear();
        attackedCharacterList.clear();
        efpTimer = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        efpTimer += DeltaTime60;
        for (size_t i = 0; i < efpList.size(); ++i)
        {
            const Ref<CharacterBase>& character = attackedCharacterList[i];
            if (efpList[i] && character)
            {
                const auto model = character->CharacterModelSetup();
                efpList[i]->GetNode()->SetLocalScale(Vec3::One * (ActParam->float0 * (model ? model->BuffScale : 1)));
            }
        }
        if (efpTimer >= ActParam->Timeout - ActParam->float1)
            StopAllEfp();
    }

    void Final() override
    {
        StopAllEfp();
        ShlActBase::Final();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        if (character && std::ranges::find(attackedCharacterList, character) == attackedCharacterList.end())
        {
            attackedCharacterList.push_back(character);
            const Ref<engine::Node> root = character->FindTransform("Root");
            const Ref<engine::Node> at = root ? root : character->GetNode();
            const Ref<UnitBase> parent = Shl()->ParentUnit;
            VfxHandle sun = VfxSystem::Instance()->Play(Sun, at->Position(), Quat::Identity, Vec3::One,
                                                        parent ? parent->DeltaTimeCtrl : nullptr);
            if (sun)
                sun->SetConstraintTarget(at);
            efpList.push_back(sun);
        }
        return ActionBase::OnAttack(mine, other);
    }

    void StopAllEfp()
    {
        for (const VfxHandle& sun : efpList)
        {
            if (sun)
                sun->Stop();
        }
    }

    std::vector<VfxHandle> efpList;
    std::vector<Ref<CharacterBase>> attackedCharacterList;
    float efpTimer = 0;

private:
    static constexpr const char* Sun = "efp_sun_02";
};

/// A petal falling from the sunflower, until it lies on the ground.
class ShlActSunFlowerParticleMove : public ShlActBase
{
public:
    void Move() override
    {
        ShlActBase::Move();
        if (Unit->Position.y <= 0)
            EndAction();
    }
};

REFLECT(ShlActSunFlowerAttack, ShlActBase, FIELDS(efpTimer));
REFLECT(ShlActSunFlowerParticleMove, ShlActBase);
