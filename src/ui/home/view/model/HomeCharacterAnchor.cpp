/*
 * Turns requests for a character, its weapon and its animation into models over several frames.
 * The setters mostly just note what is wanted; OnFrame compares that with what is current, starts
 * the loads, and creates the models once no bundle is loading. The character has to come before
 * the weapon, which is put into its hand. Changing the model also removes its weapon and companion
 * and releases their assets.
 */
#include "ui/home/view/model/HomeCharacterAnchor.h"

#include "core/bundles/AssetBundleSystem.h"
#include "engine/animation/Animator.h"
#include "engine/render/Layers.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "ui/home/view/model/HomeCharacter.h"

REFLECT(HomeCharacterAnchor, HomeAnchor, FIELDS(CharacterRoot, IsSilhouette),
        OPTIONAL_FIELDS(BigCharacterRoot, Animator));

namespace home_character_anchor
{
constexpr const char* SharedControllerPath = "home/animator/animc_home_character_all.controller";
// An index into WeaponHolder, where entry 1 is the left hand.
constexpr int BowHand = 1;

/// A model whose id contains `IdPart`, and what it takes along when it walks.
struct SpecialModel
{
    const char* IdPart;
    // Reaches the animator as its "Special" parameter; a model that is not listed gets 0.
    int Number = 0;
    const char* CompanionPath = "";
    const char* CompanionWeaponId = "";
};

// The part may stand anywhere in the id: "pl0180_01", for example, gives number 2 and the weapon
// wnd0054. An id without a match, the empty one included, gets empty companion fields, which Load,
// Release and Create pass over.
SpecialModel SpecialOf(const std::string& modelId)
{
    constexpr SpecialModel Specials[]{
        {"pl0179", 1}, {"pl0180", 2, "", "wnd0054"}, {"pl0178", 3, "home_model/em/em051_01.prefab"}, {"pl0181", 4}};
    for (const SpecialModel& special : Specials)
    {
        if (modelId.find(special.IdPart) != std::string::npos)
            return special;
    }
    return {""};
}
} // namespace home_character_anchor

void HomeCharacterAnchor::SetCharacter(const std::string& modelId, int personality, bool isWalk, int startup_action,
                                       bool use_home_scale, bool isBig)
{
    _NextModelId = modelId;
    // A new character starts without a weapon, so a weapon has to be requested after this call,
    // not before it.
    _NextWeaponId.clear();
    _Personality = personality;
    _IsWalk = isWalk;
    _StartupAction = startup_action;
    _UseHomeScale = use_home_scale;
    _IsBig = isBig;
}

void HomeCharacterAnchor::SetCharacter(const std::string& modelId, int personality, bool isWalk, int startupAction,
                                       float modelScale, int scale3d)
{
    // Hands the present home scale and size flags back in, so this overload keeps what an earlier
    // call chose.
    SetCharacter(modelId, personality, isWalk, startupAction, _UseHomeScale, _IsBig);
    SetScale(modelScale, scale3d);
}

void HomeCharacterAnchor::SetCharacter(const std::string& modelId, int personality, int partyPersonality, bool isWalk,
                                       int startupAction, bool useHomeScale, bool isBig)
{
    SetCharacter(modelId, personality, isWalk, startupAction, useHomeScale, isBig);
    _PartyPersonality = partyPersonality;
}

void HomeCharacterAnchor::SetCharacterMotion()
{
    // The exchange allows one load while the bundle is on its way, and once the controller is held
    // nothing is loaded again.
    if (!_animc && !std::exchange(_IsUpdateingMotionBundle, true))
        Load(home_character_anchor::SharedControllerPath);
}

void HomeCharacterAnchor::PlayTopMotion()
{
    // The request is noted first, so it is kept when the character or the controller is not there
    // yet.
    SetPartyTopMotion();
    if (!_Character || !_animc)
        return;
    // A character made before the controller arrived still runs on its own one, which the pose's
    // triggers are not meant for.
    _ApplyController();
    _Character->PlayTopAction();
}

void HomeCharacterAnchor::SetPartyTopMotion()
{
    // A model still to be made, as it is while any bundle loads, strikes the pose once it stands. A character that is
    // about to be taken away still stands until then, and takes it.
    const bool isModelToCome = !_NextModelId.empty() && (_CurrentModelId != _NextModelId || !_Character);
    if (isModelToCome)
        _IsTopMotionAwaited = true;
    else if (_Character)
        _Character->SetPartyTopMotion();
    else
        Log::Warning("キャラクターが設定されていません");
}

void HomeCharacterAnchor::CallAction(int action)
{
    if (_Character)
        _Character->CallAction(action);
    if (Animator)
    {
        Animator->SetInteger("Action", action);
        Animator->SetTrigger("IsAction");
    }
}

void HomeCharacterAnchor::ResetAnchor()
{
    _NextModelId.clear();
    _NextWeaponId.clear();
    // Called directly, with both wanted ids empty, so the removal does not wait for the next
    // frame.
    _ChangeModel();
    // _ChangeModel does not touch this flag, which would otherwise outlast the weapon it was
    // raised for.
    _IsUpdateingWeapon = false;
}

void HomeCharacterAnchor::SetLayerName(const std::string& layerName)
{
    _LayerName = layerName;
    if (_Character)
        HomeUtil::SetLayerRecursively(_Character->GetNode(), engine::Layers::FromName(layerName));
}

void HomeCharacterAnchor::OnFrame()
{
    // The model goes before the weapon: _ChangeModel clears the current weapon id, so the next
    // comparison sees that a wanted weapon is missing and requests it for the new character.
    if (_CurrentModelId != _NextModelId)
        _ChangeModel();
    if (_CurrentWeaponId != _NextWeaponId)
        _ChangeWeapon();
    // Runs before the character is made, so that one made in this frame already gets a controller
    // that has just arrived.
    _UpdateController();
    if (_IsUpdateingCharacter && !IsAnythingLoading())
        _SetCharacter();
    if (!_Character)
        return;

    // The flag stays raised across the return above, so a weapon that loads early waits for a
    // character to hold it.
    if (_IsUpdateingWeapon && !IsAnythingLoading())
        _SetWeapon();
    _Character->IsAnimationAutoChange = IsAnimationAutoChange;
    if (_OptionalCharacter)
        _KeepCompanionInStep();
}

void HomeCharacterAnchor::_ChangeModel()
{
    // Collected before the ids change, because the old assets are released only after the new
    // loads are requested. An asset that both models use is thus requested again before it is
    // released.
    const std::array oldPaths{PathOf("pl", _CurrentModelId), PathOf("wp", _CurrentWeaponId), _OptionalModelPath,
                              PathOf("wp", _OptionalWeaponId)};
    const home_character_anchor::SpecialModel special = home_character_anchor::SpecialOf(_NextModelId);
    _CurrentModelId = _NextModelId;
    _OptionalModelPath = _IsWalk ? special.CompanionPath : "";
    _OptionalWeaponId = _IsWalk ? special.CompanionWeaponId : "";
    for (const std::string& path : {PathOf("pl", _CurrentModelId), _OptionalModelPath, PathOf("wp", _OptionalWeaponId)})
        Load(path);

    // The weapons are in the character's hands, and go with it.
    if (_Character)
        _Character->GetNode()->Destroy();
    _Character = nullptr;
    Remove(_OptionalCharacter);
    for (const std::string& path : oldPaths)
        Release(path);
    _CurrentWeaponId.clear();
    _IsUpdateingCharacter = IsExist();
    // A waiting pose passes to the next model, but is dropped when IsExist is false.
    _IsTopMotionAwaited = _IsTopMotionAwaited && IsExist();
}

void HomeCharacterAnchor::_ChangeWeapon()
{
    Load(PathOf("wp", _NextWeaponId));
    Remove(_Weapon);
    // Stores the new id and releases the old weapon's path in one step.
    Release(PathOf("wp", std::exchange(_CurrentWeaponId, _NextWeaponId)));
    _IsUpdateingWeapon = true;
}

void HomeCharacterAnchor::_UpdateController()
{
    using home_character_anchor::SharedControllerPath;
    // Waits for this one asset only, while the models wait until nothing is loading at all.
    if (!_IsUpdateingMotionBundle || !AssetBundleSystem::Instance()->IsLoaded(SharedControllerPath))
        return;
    _animc = AssetBundleSystem::Instance()->GetAsset<engine::AnimatorController>(SharedControllerPath);
    _IsUpdateingMotionBundle = false;
}

void HomeCharacterAnchor::_SetCharacter()
{
    // Lowered before anything can fail, so a missing asset is tried once and not on every frame.
    _IsUpdateingCharacter = false;
    // The scene may leave out the big root, and a big character then stands on the normal one.
    const Ref<engine::Node> root = _IsBig && BigCharacterRoot ? BigCharacterRoot : CharacterRoot;
    const Ref<engine::Node> model = Create(PathOf("pl", _CurrentModelId), root, _LayerName);
    if (!model)
        return;

    _Character = model->GetComponent<HomeCharacter>();
    _OptionalCharacter = Create(_OptionalModelPath, CharacterRoot, _LayerName);
    if (!_OptionalWeaponId.empty())
        Create(PathOf("wp", _OptionalWeaponId), _Character->WeaponHolder.at(0), _LayerName);

    _Character->SetSpecial(home_character_anchor::SpecialOf(_CurrentModelId).Number);
    _Character->IsWalk = _IsWalk;
    _Character->SetPersonality(_Personality);
    _Character->SetPartyPersonality(_PartyPersonality);
    if (IsSilhouette)
        _Character->SetSilhouette();
    if (std::exchange(_IsTopMotionAwaited, false))
        _Character->SetPartyTopMotion();
    // The action is used up here, so it is not repeated if the model is made again; 0 means none.
    if (_StartupAction != 0)
        CallAction(std::exchange(_StartupAction, 0));
    if (const auto scale = model->GetComponent<HomeCharacterScaleCtrl>(); scale && _UseHomeScale)
        scale->EnableScale(true);
    if (_animc)
        _ApplyController();
}

void HomeCharacterAnchor::_ApplyController()
{
    _Character->SetChangeMotion(_animc);
    if (_OptionalCharacter)
        _OptionalCharacter->GetComponent<HomeEnemy>()->SetChangeMotion();
}

void HomeCharacterAnchor::_SetWeapon()
{
    _IsUpdateingWeapon = false;
    // An empty id means that the weapon was taken away, which _ChangeWeapon has already done.
    if (!_CurrentWeaponId.empty())
        _Weapon = Create(PathOf("wp", _CurrentWeaponId), _WeaponHand(), DefaultLayerName);
}

// A bow's hand follows from its id alone, whatever the master data says. For other weapons the
// first row with this model id decides, and a model without a row uses the first holder.
Ref<engine::Node> HomeCharacterAnchor::_WeaponHand() const
{
    if (_CurrentWeaponId.find("bow") != std::string::npos)
        return _Character->WeaponHolder.at(home_character_anchor::BowHand);
    for (const auto& row : MasterDataSystem::Instance()->Character())
    {
        if (row->model_id == _CurrentModelId)
            return _Character->WeaponHolder.at(static_cast<size_t>(row->DominantHand()));
    }
    return _Character->WeaponHolder.at(0);
}

void HomeCharacterAnchor::_KeepCompanionInStep()
{
    const Ref<engine::Animator> companion = _OptionalCharacter->GetComponent<HomeEnemy>()->Animator();
    // Replays the companion's present state from the character's normalized time, so the two keep
    // step even when their clips differ in length: at 0.25 both are a quarter of the way through.
    companion->Play(companion->CurrentState().Name, _Character->Animator()->CurrentState().NormalizedTime);
}
