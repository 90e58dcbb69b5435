#pragma once

#include "ui/home/view/model/HomeAnchor.h"

class HomeCharacter;

namespace engine
{
class Animator;
class AnimatorController;
} // namespace engine

/// Shows a player character with its weapon and, for a few special ones, a companion.
class HomeCharacterAnchor : public HomeAnchor
{
public:
    Ref<engine::Node> CharacterRoot;
    Ref<engine::Node> BigCharacterRoot;
    /// The anchor's own, which is told of the character's actions too.
    Ref<engine::Animator> Animator;
    bool IsSilhouette = false;
    bool IsAnimationAutoChange = true;

    // Each of these also drops the weapon. The settings reach only a character that is yet to be made.
    void SetCharacter(const std::string& modelId, int personality, bool isWalk, int startup_action, bool use_home_scale,
                      bool isBig);
    void SetCharacter(const std::string& modelId, int personality, bool isWalk, int startupAction, float modelScale,
                      int scale3d);
    void SetCharacter(const std::string& modelId, int personality, int partyPersonality, bool isWalk, int startupAction,
                      bool useHomeScale, bool isBig);
    void ClearCharacter() { SetCharacter("", 0, false, 0, false, false); }
    void SetWeapon(const std::string& equipmentId) { _NextWeaponId = equipmentId; }
    /// The weapon asked for last, shown once it has loaded.
    const std::string& WeaponId() const { return _NextWeaponId; }
    /// Asks for the shared controller, on which characters fidget and pose.
    void SetCharacterMotion();
    void PlayTopMotion();
    /// The character strikes its pose for coming to the front; one still loading strikes it as soon as it stands.
    void SetPartyTopMotion();
    void CallAction(int action);
    /// Takes everything away at once.
    void ResetAnchor();
    /// The layer that the models are drawn on from now on; the character already shown, not its companion, moves there
    /// at once.
    void SetLayerName(const std::string& layerName);

    bool IsExist() const { return !_CurrentModelId.empty(); }

protected:
    void OnFrame() override;

private:
    void _ChangeModel();
    void _ChangeWeapon();
    void _UpdateController();
    void _SetCharacter();
    void _SetWeapon();
    void _ApplyController();
    void _KeepCompanionInStep();
    Ref<engine::Node> _WeaponHand() const;

    std::string _OptionalModelPath;
    std::string _CurrentWeaponId;
    std::string _NextWeaponId;
    std::string _OptionalWeaponId;
    bool _IsWalk = false;
    Ref<HomeCharacter> _Character;
    Ref<engine::Node> _OptionalCharacter;
    Ref<engine::Node> _Weapon;
    bool _IsUpdateingCharacter = false;
    bool _IsUpdateingWeapon = false;
    bool _IsUpdateingMotionBundle = false;
    /// The pose for coming to the front was asked for before the character stood.
    bool _IsTopMotionAwaited = false;
    int _Personality = 0;
    int _PartyPersonality = 0;
    int _StartupAction = 0;
    bool _UseHomeScale = false;
    bool _IsBig = false;
    Shared<engine::AnimatorController> _animc;
    std::string _LayerName = DefaultLayerName;
};
