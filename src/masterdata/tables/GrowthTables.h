#pragma once

#include "masterdata/MasterDataBase.h"
#include "masterdata/MasterMaterial.h"
#include "masterdata/enums/CharacterTypes.h"

/// A cell of a character's growth board.
struct MasterDataCharacterSphereRow
{
    int id = 0;
    int identity_id = 0;
    int position = 0;
    int pre_position = 0;
    int release_evlove_count = 0;
    int icon_id = 0;
    std::string detail;
    int coin_count = 0;
    bool checkpoint = false;
    bool heropoint_check_point = false;

    bool CanCoinOpen() const { return coin_count >= 0; }
    /// The price in premium currency: `coin_count`, or its effect's base price when that is 0.
    int CoinCount() const;
};

class MasterDataCharacterSphere : public MasterDataBase<MasterDataCharacterSphereRow>
{
};

/// What a sphere grants. Its type, value and cost level also select its base price.
struct MasterDataCharacterSphereEffectRow : MasterMaterial
{
    int id = 0;
    int effect_type = 0;
    int effect_value = 0;
    int cost_level = 0;
    int master_ability_id = 0;
    int master_skill_id = 0;
    int master_sphere_id = 0;
    int position = 0;
    int additional_info_id = 0;

    SPHERE_EFFECT_TYPE EffectType() const { return static_cast<SPHERE_EFFECT_TYPE>(effect_type); }
};

class MasterDataCharacterSphereEffect : public MasterDataBase<MasterDataCharacterSphereEffectRow>
{
};

/// The base price of an effect in premium currency.
struct MasterDataCharacterSphereRequiredCoinBaseRow
{
    int id = 0;
    int effect_type = 0;
    int effect_value = 0;
    int cost_level = 0;
    int count = 0;
};

class MasterDataCharacterSphereRequiredCoinBase : public MasterDataBase<MasterDataCharacterSphereRequiredCoinBaseRow>
{
};

/// A sphere's own price, which replaces the base price of its effect.
struct MasterDataCharacterSphereRequiredMaterialRow : MasterMaterial
{
    int id = 0;
    int master_sphere_id = 0;
};

class MasterDataCharacterSphereRequiredMaterial : public MasterDataBase<MasterDataCharacterSphereRequiredMaterialRow>
{
};

/// The base price of an effect in gold or orbs.
struct MasterDataCharacterSphereRequiredMaterialBaseRow : MasterMaterial
{
    int id = 0;
    int effect_type = 0;
    int effect_value = 0;
    int cost_level = 0;
};

class MasterDataCharacterSphereRequiredMaterialBase
    : public MasterDataBase<MasterDataCharacterSphereRequiredMaterialBaseRow>
{
};

/// A character that has an awakened form.
struct MasterDataCharacterLimitBreakCharacterRow
{
    int id = 0;
    int identity_id = 0;
    int book_id = 0;
};

class MasterDataCharacterLimitBreakCharacter : public MasterDataBase<MasterDataCharacterLimitBreakCharacterRow>
{
};

/// A cell of a character's limit-break board.
struct MasterDataCharacterLimitBreakSphereRow
{
    int id = 0;
    int identity_id = 0;
    int position = 0;
    int pre_position = 0;
    int icon_id = 0;
    std::string detail;
    int coin_count = 0;
    bool checkpoint = false;
    bool use_duplicate_point = false;
    bool is_limitbreak_only = false;
};

class MasterDataCharacterLimitBreakSphere : public MasterDataBase<MasterDataCharacterLimitBreakSphereRow>
{
};

/// What a limit-break sphere grants. Type, value, cost level and job select its base price.
struct MasterDataCharacterLimitBreakSphereEffectRow : MasterMaterial
{
    int id = 0;
    int master_sphere_id = 0;
    int effect_type = 0;
    int effect_value = 0;
    int cost_level = 0;
    int job_type_id = 0;
    int master_skill_id = 0;
    int master_ability_id = 0;
    int position = 0;

    SPHERE_EFFECT_TYPE EffectType() const { return static_cast<SPHERE_EFFECT_TYPE>(effect_type); }
};

class MasterDataCharacterLimitBreakSphereEffect : public MasterDataBase<MasterDataCharacterLimitBreakSphereEffectRow>
{
};

/// The base price of a limit-break effect in duplicate points.
struct MasterDataCharacterLimitBreakSphereRequiredDuplicatePointBaseRow
{
    int id = 0;
    int effect_type = 0;
    int effect_value = 0;
    int cost_level = 0;
    int job_type_id = 0;
    int count = 0;
};

class MasterDataCharacterLimitBreakSphereRequiredDuplicatePointBase
    : public MasterDataBase<MasterDataCharacterLimitBreakSphereRequiredDuplicatePointBaseRow>
{
};

/// A limit-break sphere's own price, which replaces every base price.
struct MasterDataCharacterLimitBreakSphereRequiredMaterialRow : MasterMaterial
{
    int id = 0;
    int master_sphere_id = 0;
};

class MasterDataCharacterLimitBreakSphereRequiredMaterial
    : public MasterDataBase<MasterDataCharacterLimitBreakSphereRequiredMaterialRow>
{
};

/// The base price of a limit-break effect in gold, orbs or items.
struct MasterDataCharacterLimitBreakSphereRequiredMaterialBaseRow : MasterMaterial
{
    int id = 0;
    int effect_type = 0;
    int effect_value = 0;
    int cost_level = 0;
    int job_type_id = 0;
};

class MasterDataCharacterLimitBreakSphereRequiredMaterialBase
    : public MasterDataBase<MasterDataCharacterLimitBreakSphereRequiredMaterialBaseRow>
{
};

/// Gold or orbs that evolving a form costs.
struct MasterDataCharacterEvolveRequiredMaterialRow : MasterMaterial
{
    int id = 0;
    int character_id = 0;
};

class MasterDataCharacterEvolveRequiredMaterial : public MasterDataBase<MasterDataCharacterEvolveRequiredMaterialRow>
{
};

/// The price of raising luck to `luck_count`.
struct MasterDataCharacterLuckRequiredMaterialRow : MasterMaterial
{
    int id = 0;
    int identity_id = 0;
    int luck_count = 0;
};

class MasterDataCharacterLuckRequiredMaterial : public MasterDataBase<MasterDataCharacterLuckRequiredMaterialRow>
{
};

/// A material that buys one duplicate point.
struct MasterDataCharacterDuplicatePointRequiredMaterialRow : MasterMaterial
{
    int id = 0;
};

class MasterDataCharacterDuplicatePointRequiredMaterial
    : public MasterDataBase<MasterDataCharacterDuplicatePointRequiredMaterialRow>
{
};

/// Gives a character its group of secret notes.
struct MasterDataCharacterSecretNoteCharacterRow
{
    int id = 0;
    int identity_id = 0;
    int secret_note_group_id = 0;
};

class MasterDataCharacterSecretNoteCharacter : public MasterDataBase<MasterDataCharacterSecretNoteCharacterRow>
{
};

/// Ties a draw of secret notes to a group.
struct MasterDataCharacterSecretNoteGroupRow
{
    int id = 0;
    int group_id = 0;
    int secret_note_lot_lot_id = 0;
};

class MasterDataCharacterSecretNoteGroup : public MasterDataBase<MasterDataCharacterSecretNoteGroupRow>
{
};

/// One level of one entry of a secret note.
struct MasterDataCharacterSecretNoteLotRow
{
    int id = 0;
    int lot_id = 0;
    int level = 0;
    int position = 0;
    int passive_skill_id = 0;
    int ability_id = 0;
    int active_skill_id = 0;

    bool HasAbility() const { return ability_id != 0; }
    bool HasMagic() const { return active_skill_id != 0; }
};

class MasterDataCharacterSecretNoteLot : public MasterDataBase<MasterDataCharacterSecretNoteLotRow>
{
};

/// The price of a secret-note entry; `secret_note_lot_id` is the entry's `id`.
struct MasterDataCharacterSecretNoteMaterialRow : MasterMaterial
{
    int id = 0;
    int secret_note_lot_id = 0;
};

class MasterDataCharacterSecretNoteMaterial : public MasterDataBase<MasterDataCharacterSecretNoteMaterialRow>
{
};
