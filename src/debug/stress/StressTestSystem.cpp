#include "debug/stress/StressTestSystem.h"

#include "debug/DebugMenu.h"
#include "debug/stress/StressTestDebug.h"
#include "debug/stress/StressTestVfxObject.h"
#include "engine/math/Random.h"
#include "engine/scene/Template.h"

REFLECT(StressTestSystem, engine::Component, FIELDS(VfxPrefab));

namespace stress_test_system
{
/// The effects stand in a square of this half width round the world's origin, where a battle's arena lies.
constexpr float Spread = 4.0f;
} // namespace stress_test_system

void StressTestSystem::OnFrame()
{
    const Ref<DebugMenu> menu = DebugMenu::Instance();
    if (const Ref<StressTestDebug> panel = menu ? menu->GetPanel<StressTestDebug>() : nullptr)
        Step(*panel);
}

void StressTestSystem::Step(StressTestDebug& panel)
{
    const size_t wanted = panel.RunVfxTest ? static_cast<size_t>(panel.VfxNumber) : 0;
    if (wanted == 0 && _Effects.empty())
        return;
    // A scene change takes the stage and its effects with it.
    std::erase_if(_Effects, [](const Ref<StressTestVfxObject>& effect) { return !effect; });
    if (!_Stage)
        _Stage = engine::Node::Create("StressTestStage");
    while (_Effects.size() < wanted)
    {
        const Ref<engine::Node> effect = engine::Instantiate(VfxPrefab, _Stage);
        const auto place = [] {
            return engine::Random::Range(-stress_test_system::Spread, stress_test_system::Spread);
        };
        effect->SetLocalPosition({place(), 0.0f, place()});
        _Effects.push_back(effect->GetComponent<StressTestVfxObject>());
    }
    while (_Effects.size() > wanted)
    {
        _Effects.back()->GetNode()->Destroy();
        _Effects.pop_back();
    }
    int particles = 0;
    for (const Ref<StressTestVfxObject>& effect : _Effects)
    {
        // A finished effect has switched itself off; switching it on plays it again.
        if (!effect->GetNode()->IsActiveSelf())
            effect->GetNode()->SetActive(true);
        particles += effect->ParticleCount();
    }
    panel.SetParticleCount(static_cast<int>(_Effects.size()), particles);
}
