/*
 * Holds what belongs to a character's look: its weapons, effect lists, size classes, and the
 * scales and offsets with which shared effects are fitted to the model. Most scales start at 1, so
 * a model of ordinary proportions need not set them. The small methods at the end turn these
 * fields into answers, so callers need not know which scale belongs to which effect or how DEFAULT
 * is resolved.
 */
#pragma once

#include "battle/framework/records/UnitSetup.h"
#include "masterdata/enums/CharacterTypes.h"

class ChainAsset;
class JointAttach;
class JointCrushOffset;
class MotionSwitchList;
class VfxBundleListTable;
class VfxList;
class WeaponModelSetup;

/// A character's model with its size, weapons and the scales of the effects that play on it.
class CharacterModelSetup : public UnitModelSetup
{
public:
    enum class SMASH_TYPE
    {
        DEFAULT,
        NORMAL,
        BOSS,
    };

    // VFX_SIZE has the same three steps but is set separately, so a model can have effects of
    // another size than its body.
    enum class MODEL_SIZE
    {
        SMALL,
        LARGE,
        BOSS,
    };

    enum class VFX_SIZE
    {
        SMALL,
        LARGE,
        BOSS,
    };

    // DEFAULT is a request to decide by size, not a kind of effect; GetBuffVfxType replaces it.
    enum class BUFF_VFX_TYPE
    {
        DEFAULT,
        NORMAL,
        BOSS,
    };

    // The leading :: names the class, which this member would otherwise hide.
    std::vector<Shared<::MotionSwitchList>> MotionSwitchList;
    Shared<VfxBundleListTable> VfxBundleListMain;
    Shared<VfxBundleListTable> VfxBundleListSub;
    Shared<VfxBundleListTable> VfxBundleListAdd;
    Shared<VfxList> VfxCalledList;
    Shared<WeaponModelSetup> WeaponRight;
    Shared<WeaponModelSetup> WeaponLeft;
    Shared<::ChainAsset> ChainAsset;
    Shared<JointAttach> FireVfxAttach;
    Shared<JointAttach> IceVfxAttach;
    Shared<JointAttach> ArrowVfxAttach;
    Shared<::JointCrushOffset> JointCrushOffset;
    std::vector<std::string> DownSmokeAttachTrans;

    SMASH_TYPE SmashType = SMASH_TYPE::DEFAULT;
    MODEL_SIZE ModelSize = MODEL_SIZE::SMALL;
    float ModelScale = 1;
    // Starts at 0, while the other plain scales start at 1, so it cannot serve as a factor until
    // it has been set.
    float BossDemoScale = 0;
    VFX_SIZE VfxSize = VFX_SIZE::SMALL;
    // Read it through GetBuffVfxType, since the raw field may still hold DEFAULT.
    BUFF_VFX_TYPE BuffVfxType = BUFF_VFX_TYPE::DEFAULT;
    DOMINANT_HAND DominantHand = DOMINANT_HAND::RIGHT;

    float ShadowScale = 1;
    bool IsBig = false;
    float TrapScale = 1;
    float StanScale = 1;
    float FreezeScale1 = 1;
    float FreezeScale2 = 1;
    float FreezeScale3 = 1;
    Vec3 FreezeScale3Vec{};
    Vec3 FreezeAttachOffset{};
    float BurnScale = 1;
    float BigChefScale = 1;
    // getVfxScale returns this for three effects: the down effect and both tractor smokes.
    float DownScale = 1;
    float FootsmokeScale1 = 1;
    // Serves two effect names in getVfxScale, whereas FootsmokeScale1 serves one.
    float FootsmokeScale2 = 1;
    float DownsmokeScale = 1;
    float BombsmokeScale = 1;
    float DieScale = 1;
    float FireDieScale = 1;
    float MarkerScale = 1;
    float IrekaeScale = 1;
    float BuffScale = 1;
    float BuffOffset = 0;

    bool DispShadow = true;
    bool NoCruelExplession = false; ///< Arrows never stick in this model.

    // Colour components are not limited to 1; the flash starts at 1.5 in all three.
    float FlashColorR = 1.5f;
    float FlashColorG = 1.5f;
    float FlashColorB = 1.5f;
    float FlashFadeIn = 2;
    float FlashFrame = 4;
    float FlashFadeOut = 5;
    float AngerColorR = 0.3f;
    float AngerColorG = 0;
    float AngerColorB = 0;

    float HeadAttachScale = 1;
    Vec3 HeadAttachOffset{};
    Vec3 HeadAttachOffsetLarge{};
    std::string OverheadAttachTransName;
    Vec3 OverheadAttachOffset{};

    /// The scale at which this model plays a shared effect; 1 for effects that do not depend on the model.
    float getVfxScale(const std::string& vfxName) const;
    // Depends on ModelSize alone; VfxSize and SmashType may say BOSS without making this true.
    bool IsBossSize() const { return ModelSize == MODEL_SIZE::BOSS; }
    BUFF_VFX_TYPE GetBuffVfxType() const;
};
