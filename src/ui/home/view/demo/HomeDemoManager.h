#pragma once

#include "ui/home/view/demo/HomeCard.h"
#include "ui/home/view/demo/HomeCutScenes.h"

class PacketObjectGachaV2Execute;

/// Hosts the cut-scenes of a draw, an evolution and an awakening: it makes one, loads what it shows, switches it on
/// and tears it down. A caller ends one before it starts the next of the same kind.
class HomeDemoManager : public engine::Component
{
public:
    Shared<engine::Template> GachaDemoPrefab;
    Shared<engine::Template> EvolutionDemoPrefab;
    Shared<engine::Template> AwakeningDemoPrefab;
    /// The paths that `EndDemoGacha` releases.
    std::vector<std::string> CurrentAssetBundleList;

    struct GachaDraw
    {
        int CharacterId = 0;
        bool IsNew = false;
    };

    void StartDemoGacha(Ref<PacketObjectGachaV2Execute> packet, Ref<engine::Component> gachaMenu);
    /// The show of these draws, in their order; `gachaMenu`, when given, is a `GachaDemoHud`.
    void StartDemoGacha(std::vector<GachaDraw> draws, int directionId, Ref<engine::Component> gachaMenu);
    void EndDemoGacha();
    void _SkipNext();
    void _SkipAll();
    void _DoorTap();
    bool IsGachaDemoRunning() const { return _IsRunning(_GachaDemo); }
    bool IsGachaDemoStart() const { return _GachaDemo && _GachaDemo->IsDemoStart(); }
    bool IsGachaDemoBusy() const { return _GachaDemo && _GachaDemo->isDemoBusy(); }

    /// Takes the master character as it was before.
    void StartDemoEvolution(int characterId);
    void EndDemoEvolution();
    bool IsEvolutionDemoRunning() const { return _IsRunning(_EvolutionDemo); }
    bool IsEvolutionDemoBusy() const { return _EvolutionDemo && _EvolutionDemo->PlayCnt != 0; }

    void StartDemoAwakening(int characterId);
    void EndDemoAwakening();
    bool IsAwakeningDemoRunning() const { return _IsRunning(_AwakeningDemo); }
    bool IsAwakeningDemoBusy() const { return _AwakeningDemo && _AwakeningDemo->PlayCnt != 0; }

private:
    static bool _IsRunning(const Ref<engine::Component>& demo) { return demo && demo->GetNode()->IsActiveSelf(); }
    Ref<engine::Node> _CreateDemo(const Shared<engine::Template>& prefab);
    void _EndDemo(const Ref<engine::Component>& demo, const char* loadTask);
    engine::Task _LoadGacha(std::vector<GachaDraw> draws);
    engine::Task _LoadEvolution(int characterId);
    engine::Task _LoadAwakening(int characterId);
    engine::Task SetCardTexture(size_t index, std::string imageId, HomeCard::Framing framing);

    Ref<GachaCutScene> _GachaDemo;
    Ref<EvolutionCutScene> _EvolutionDemo;
    Ref<AwakeningCutScene> _AwakeningDemo;
    std::vector<std::string> _EvolutionPaths;
};
