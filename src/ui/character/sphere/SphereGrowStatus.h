#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "masterdata/enums/CharacterTypes.h"
#include "masterdata/enums/MaterialType.h"

class AbilityStatus;
class EquipmentStatus;
class ItemStatus;
class SkillStatus;
namespace engine
{
class ScrollView;
}

/// The window over a board that tells what opening a sphere, and every closed sphere on the way to it, gives and costs.
class SphereGrowStatus : public engine::Component
{
public:
    /// One thing that the spheres give besides statistics: a magic, an ability or an item.
    struct ObtainmentForm
    {
        int sphere_effect_type = 0;
        int material_id = 0;
        int master_skill_id = 0;
        int master_ability_id = 0;

        SPHERE_EFFECT_TYPE SphereEffectType() const { return static_cast<SPHERE_EFFECT_TYPE>(sphere_effect_type); }
    };

    /// A material summed over the spheres.
    struct MaterialForm
    {
        int material_type = 0;
        int material_id = 0;
        int count = 0;

        MATERIAL_TYPE MaterialType() const { return static_cast<MATERIAL_TYPE>(material_type); }
    };

    Ref<engine::Text> HeaderText;
    Ref<engine::Node> ParameterFrame;
    Ref<engine::Text> UpHP, UpAttack, UpMagic, UpDeffence;
    Ref<engine::Node> ObtaimentFrame;
    Ref<engine::Text> ObtainmentText;
    Ref<engine::Node> RigthAllowImage, LeftAllowImage;
    Ref<::SkillStatus> SkillStatus;
    Ref<::AbilityStatus> AbilityStatus;
    Ref<::EquipmentStatus> EquipmentStatus;
    Ref<engine::Node> MaterialFrame, MaterialRoot;
    Ref<engine::ScrollView> Scrollrect;
    Ref<ItemStatus> ItemStatusBase;
    Ref<engine::Node> GoldAndOpenButtonFrame;
    Ref<engine::Text> RequiredGold, OwnGold;
    Ref<engine::Node> DuplicatePointFrame;
    Ref<engine::Text> RequiredDuplicatePoint, OwnDuplicatePoint;
    engine::Color NotEnoughColor = engine::Color::FromBytes(255, 90, 90);
    Ref<engine::Node> AttentionText, UnlockConditionText;
    Ref<engine::Node> EvolutionLockFrame;
    std::vector<Ref<engine::Node>> EvolutionLockeStars;
    Ref<engine::Node> HeroPointLockFrame, BraveLockFrame;
    Ref<engine::Node> SphereReleaseButton;

    static constexpr const char* SPHERE_LOCKED_HEADER_TEXT = "ロック中";
    static constexpr const char* SPHERE_UNLOCKED_HEADER_TEXT = "成長ボード解放";
    static constexpr const char* LIMIT_BREAK_SPHERE_UNLOCKED_HEADER_TEXT = "勇者ボード解放";

    void SetupSphereDialog(const std::string& characterId, int position, bool isEvolutionLock, int evolutionLockRarity,
                           bool isHeroPointLock);
    void SetupLimitBreakSphereDialog(const std::string& characterId, int position, bool isBraveLock);
    /// The arrows page through what the spheres give, round and round.
    void OnChangeAbirity(int step);
    /// Not called yet: a sphere opened with gems would ask this.
    static bool CheckCanSapphireOpen(const std::vector<int>& sphereIds);

    const std::vector<ObtainmentForm>& Obtainments() const { return _Obtainments; }

private:
    REFLECTED;

    /// What one dialog shows, gathered from either board.
    struct Summary
    {
        std::array<int, 4> Parameters{};
        std::vector<ObtainmentForm> Obtainments;
        std::vector<MaterialForm> Materials;
        int Gold = 0;
        int DuplicatePoint = 0;
        bool IsEarned = false;
    };

    void _Fill(const Summary& summary, bool isOpen, bool isBrave, int ownDuplicatePoint);
    void _SetParameters(const std::array<int, 4>& parameters);
    void _SetObtainments(bool isOpen);
    bool _SetMaterials(const std::vector<MaterialForm>& materials, bool isOpen);
    bool _SetCost(const Ref<engine::Node>& frame, const Ref<engine::Text>& required, const Ref<engine::Text>& own,
                  int requiredValue, int ownValue, bool isOpen);
    void _SetLocks(bool isEvolutionLock, int evolutionLockRarity, bool isHeroPointLock);

    std::vector<Ref<ItemStatus>> _ItemStatusLists;
    std::vector<ObtainmentForm> _Obtainments;
    int _ObtainmentsCurrentIndex = 0;
};
