/*
 * Describes the model setup to the engine's reflection and answers two questions about effects: at
 * which scale a named effect plays on this model, and which kind of buff effect suits it. Both
 * answers are worked out from the loaded fields on each call, with a fallback where nothing
 * specific is set.
 */
#include "battle/framework/records/CharacterModelSetup.h"

#include "battle/character/joint/Chain.h"
#include "battle/character/joint/JointAttach.h"
#include "battle/character/motion/MotionList.h"
#include "battle/player/weapon/WeaponModelSetup.h"
#include "battle/presentation/effect/VfxBundleListTable.h"
#include "core/audio/AliasTables.h"

REFLECT_ENUM(CharacterModelSetup::SMASH_TYPE, DEFAULT, NORMAL, BOSS);
REFLECT_ENUM(CharacterModelSetup::MODEL_SIZE, SMALL, LARGE, BOSS);
REFLECT_ENUM(CharacterModelSetup::VFX_SIZE, SMALL, LARGE, BOSS);
REFLECT_ENUM(CharacterModelSetup::BUFF_VFX_TYPE, DEFAULT, NORMAL, BOSS);
REFLECT(CharacterModelSetup, UnitModelSetup,
        FIELDS(MotionSwitchList, DownSmokeAttachTrans, SmashType, ModelSize, ModelScale, BossDemoScale, VfxSize,
               BuffVfxType, DominantHand, ShadowScale, IsBig, TrapScale, StanScale, FreezeScale1, FreezeScale2,
               FreezeScale3, FreezeScale3Vec, FreezeAttachOffset, BurnScale, BigChefScale, DownScale, FootsmokeScale1,
               FootsmokeScale2, DownsmokeScale, BombsmokeScale, DieScale, FireDieScale, MarkerScale, IrekaeScale,
               BuffScale, BuffOffset, DispShadow, NoCruelExplession, FlashColorR, FlashColorG, FlashColorB, FlashFadeIn,
               FlashFrame, FlashFadeOut, AngerColorR, AngerColorG, AngerColorB, HeadAttachScale, HeadAttachOffset,
               HeadAttachOffsetLarge, OverheadAttachTransName, OverheadAttachOffset),
        OPTIONAL_FIELDS(VfxBundleListMain, VfxBundleListSub, VfxBundleListAdd, VfxCalledList, WeaponRight, WeaponLeft,
                        ChainAsset, FireVfxAttach, IceVfxAttach, ArrowVfxAttach, JointCrushOffset));

// Looks the name up in a fixed table and reads the matching scale from this model. The match is
// exact, including case.
float CharacterModelSetup::getVfxScale(const std::string& vfxName) const
{
    // Built once, on the first call, and shared by all models. That works because it stores
    // pointers to members rather than values: the table says which field to read, and each model
    // supplies its own number.
    static const std::map<std::string, float CharacterModelSetup::*> scales = {
        {"efp_down_00", &CharacterModelSetup::DownScale},
        {"efp_tractorsmokeboss_00", &CharacterModelSetup::DownScale},
        {"efp_tractorsmoke_00", &CharacterModelSetup::DownScale},
        {"efp_footstamp_03", &CharacterModelSetup::FootsmokeScale1},
        {"efp_footstamp_10", &CharacterModelSetup::FootsmokeScale2},
        {"efp_wnd01_24", &CharacterModelSetup::FootsmokeScale2},
        {"efp_bombsmoke_00", &CharacterModelSetup::BombsmokeScale},
    };
    const auto found = scales.find(vfxName);
    // With FootsmokeScale2 at 1.5, "efp_footstamp_10" gives 1.5, and a name outside the table
    // gives 1.
    return found != scales.end() ? this->*found->second : 1;
}

// An explicit choice wins; DEFAULT is resolved from the model size and is never returned.
CharacterModelSetup::BUFF_VFX_TYPE CharacterModelSetup::GetBuffVfxType() const
{
    if (BuffVfxType != BUFF_VFX_TYPE::DEFAULT)
    {
        return BuffVfxType;
    }
    // Only BOSS size counts: a LARGE model gets NORMAL, just as a SMALL one does.
    return IsBossSize() ? BUFF_VFX_TYPE::BOSS : BUFF_VFX_TYPE::NORMAL;
}
