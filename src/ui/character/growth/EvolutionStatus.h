#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

class CharacterStatus;
class ItemStatus;
class UserDataCharacter;
namespace engine
{
class Button;
class CanvasGroup;
} // namespace engine

/// The evolution card: the evolved form with its picture, the gold, the alternative orbs of which the player picks one,
/// and the conditions that are not met.
class EvolutionStatus : public engine::Component
{
public:
    Ref<engine::Image> CharacterEvolutionIconLL;
    std::vector<Ref<CharacterStatus>> EvolutionCharacterStatuses;
    Ref<engine::Text> EvolutionNeedGold;
    std::vector<Ref<ItemStatus>> EvolutionOrbStatuses;
    Ref<engine::Node> CharacterEvolution2D;
    Ref<engine::CanvasGroup> EvolutionRootCanvas;
    Ref<engine::Node> CantEvolutionConditions;
    Ref<engine::Node> SelectMaterialText, NoSelectMaterialText;
    Ref<engine::Node> HideFrameButton, UnHideFrameButton;
    std::vector<Ref<engine::Node>> EvolutionSelectFrame;
    std::vector<Ref<engine::Node>> EvolutionConditions;
    Ref<engine::Button> EvolveButton;

    /// The animator state in which a material slot rests.
    static constexpr const char* SlotRestState = "Normal";
    static constexpr int FrameCount = 3;

    void SetStatus(const Shared<UserDataCharacter>& character, bool isConfirm);
    void MaterialSelectFrame(int index);
    void NoSelectFrame();
    /// Not called yet: an evolution card that shows its materials would call this.
    void SetEvolveMaterial(int index);
    void HideFrame();
    void UnHideFrame();
    void ClearDownloadEvolutionData();

    int EvolutionMaterialID() const { return _EvolutionMaterialID; }
    void SetEvolutionMaterialID(int id) { _EvolutionMaterialID = id; }

private:
    REFLECTED;

    void _SetCharacterEvolutionDetail2D(const UserDataCharacter& character);
    engine::Task _UpdateCharacterEvolutionDetail2D(std::string modelId);
    void _SetEvolveText(const UserDataCharacter& character);
    engine::Task _DisableWait(int index);
    void _SetEvolutionRootCanvas(bool isEnabled);
    void _SetEvolutionRootInteractable(bool isInteractable);
    int _SlotMaterialId(int index) const;

    std::string _EvolutionModelID;
    int _EvolutionMaterialID = 0;
    bool _CanEvolve = false;
    std::vector<int> _SlotMaterials;
};
