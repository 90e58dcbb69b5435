// Sun Flower's cast: it plants the sunflower on the far side of the arena and strikes once the flower fires.
#include "battle/character/PlayerBase.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/object/framework/OmSetup.h"
#include "battle/object/sunflower/Om0904.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"

/// SUN_FLOWER: plants the flower `float0` from the arena's middle, opposite the flick, and waits on it.
class PlActSunFlowerAttackLoop : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        SHL_WAIT,
        END_WAIT,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        radius = ActParam->float0;
        rno = RNO::INIT;
        om = nullptr;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (rno)
        {
        case RNO::INIT:
            om = Plant();
            // Without its flower the skill has nothing to wait on.
            rno = om ? RNO::SHL_WAIT : RNO::END;
            break;
        case RNO::SHL_WAIT:
            if (!om || om->IsDead)
                rno = RNO::END;
            else if (om->state == Om0904::OM0904_STATE::LOOP)
            {
                rno = RNO::END_WAIT;
                if (!ActParam->Shl.empty())
                    ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, Vec3::Zero, Unit->Rotation, {}, Unit);
            }
            break;
        case RNO::END_WAIT:
            if (!om || !om->Busy())
                rno = RNO::END;
            break;
        case RNO::END: EndAction(); break;
        }
    }

    RNO rno = RNO::INIT;
    Ref<Om0904> om;
    float radius = 0;

private:
    Ref<Om0904> Plant() const
    {
        const Ref<PlayerBase> caster = Player();
        // The record of the skill whose flow runs this act, which stays the same while the skill goes on.
        const Shared<::SkillParam> skill = SkillParam();
        const Shared<SkillInfo> info = skill ? skill->SkillInfo : nullptr;
        const Shared<OmBundle> bundle =
            info && !info->OptionalAssets.empty() ? info->OptionalAssets.front().As<OmBundle>() : nullptr;
        if (!bundle)
            return nullptr;
        const Ref<Om0904> flower = OmBase::CreateOm(bundle->OmSetup, bundle->OmModelSetup).As<Om0904>();
        if (!flower)
            return nullptr;
        flower->ParentCharacter = caster;
        flower->Position = -caster->FlickDir * radius;
        flower->Rotation = caster->Rotation;
        return flower;
    }
};

REFLECT_ENUM(PlActSunFlowerAttackLoop::RNO, INIT, SHL_WAIT, END_WAIT, END);
REFLECT(PlActSunFlowerAttackLoop, CharacterActBase, FIELDS(rno, radius));
