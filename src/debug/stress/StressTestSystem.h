#pragma once

#include "core/Singleton.h"

#include <vector>

namespace engine
{
class Template;
}
class StressTestDebug;
class StressTestVfxObject;

/// Runs the effect stress test while its panel's switch is on: keeps the panel's number of effects playing, starting
/// each anew once it has finished, and reports how many effects and particles are live.
class StressTestSystem : public Singleton<StressTestSystem>
{
public:
    /// The effect that the test plays, many times over.
    Shared<engine::Template> VfxPrefab;

    /// One frame of the test as the panel asks for it.
    void Step(StressTestDebug& panel);

protected:
    void OnFrame() override;

private:
    /// The effects made so far; those beyond the wanted number are put away.
    std::vector<Ref<StressTestVfxObject>> _Effects;
    Ref<engine::Node> _Stage;
};
