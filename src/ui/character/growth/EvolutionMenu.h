#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class EvolutionStatus;
class HomeDemoManager;
class HomeDockManager;
class HomeRootResources;

/// Evolves a character at its top level into its next form, for gold and one orb of the player's choice: the card,
/// the confirmation, the cut-scene and the new form's rarity and words.
class EvolutionMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        EVOLUTION,
        EVOLUTION_RESULT,
        EVOLUTION_CONFIRM,
        EVOLUTION_BG,
        DEMOWIPE,
    };

    std::vector<Ref<engine::Node>> EvolutionResultStars;
    Ref<engine::Text> EvolutionResultDesc;
    Ref<::EvolutionStatus> EvolutionStatus;
    Ref<::EvolutionStatus> EvolutionStatusConfirm;
    Ref<engine::Node> EvolveConfirmButton, EvolveConfirmDisableButton;

    static constexpr int TutorialEvolve = 11;
    /// The rarity whose star is the first.
    static constexpr int FirstStarRarity = 3;

    EvolutionMenu() : HudManagerBase(CanvasType::DEMOWIPE) {}

    void RequestStart(const std::string& characterId, Ref<HomeRootResources> resources, std::function<void()> onClose);
    void RequestEnd();

    void OnEvolutionBack();
    void OnEvoloveMaterial(int index);
    void OnConfirmEvolution();
    void OnCancelConfirmEvolve();
    void OnEvolutionEvolution();
    void OnEvolutionResultBack();

private:
    REFLECTED;

    void _CharacterDetailEvolution();
    engine::Task _EvolutionStatusSetStatus();
    bool _IsCurrentCharacterHasEvolutionTarget() const;
    bool _IsCurrentCharacterEvolutionEnableOnLevel() const;
    bool _IsCurrentCharacterEvolutionEnableOnMaterial(int materialId) const;
    engine::Task _WaitEvolutionResult(int formBefore);
    void _UpdateEvolutionResult();

    std::string _CurrentDetailCharacterId;
    Ref<HomeDemoManager> _HomeDemo;
    Ref<HomeDockManager> _HomeDock;
    std::function<void()> _OnClose;
    Ref<HomeRootResources> _Resources;
};
