// The magician's storm, water and flower figures that would break a battle if they were left at zero or missing.

#include "battle/object/sunflower/Om0904.h"
#include "battle/player/skill/magician/IncreaseAdjustParam.h"
#include "battle/shell/framework/FsmComponentShlState.h"
#include "battle/shell/framework/ShlActParam.h"
#include "battle/shell/support/OverdriveAdjustParam.h"
#include "tools/check/ContentCheck.h"

namespace element_spell_rules
{
/// The sunflower fires volleys every `ReloadTime` frames from its ring of radii, each beam flying `TimeToImpact`
/// frames: without beams, volleys, radii or time the flower would fire nothing or all at once.
void CheckSunflowerBeams(check::ContentCheck& content)
{
    content.ForEach<SunflowerAdjustParam>([&](const std::string& path, const SunflowerAdjustParam& tuning) {
        int level = 0;
        for (const SunflowerAdjustParam::Param* param : {&tuning.lv1, &tuning.lv2, &tuning.lv3})
        {
            ++level;
            if (param->Num < 1 || param->NumAtOneTime < 1 || param->RadiusArray.empty())
                content.Report(path, engine::Format("the sunflower's record {} fires no beam (Num, NumAtOneTime, "
                                                    "RadiusArray)",
                                                    level));
            if (param->ReloadTime <= 0 || param->TimeToImpact <= 0)
                content.Report(path, engine::Format("the sunflower's record {} needs a ReloadTime and a TimeToImpact "
                                                    "above zero",
                                                    level));
        }
    });
}

const check::ContentRule sunflowerFiresBeams(CheckSunflowerBeams);

/// Over Drive multiplies the caster's magic by its level's rate: a rate of zero would leave its magic harmless.
void CheckOverDriveRates(check::ContentCheck& content)
{
    content.ForEach<OverdriveAdjustParam>([&](const std::string& path, const OverdriveAdjustParam& tuning) {
        const auto& rates = tuning.lv1;
        if (rates.AtkDamageRate1 <= 0 || rates.AtkDamageRate2 <= 0 || rates.AtkDamageRate3 <= 0)
            content.Report(path, "Over Drive needs a rate above zero for each of its three levels");
    });
}

const check::ContentRule overDriveHasRates(CheckOverDriveRates);

/// The arc stream swells over `float2` frames, and the standing tornado strikes with the fifth of its pool.
void CheckStreamAndTornado(check::ContentCheck& content)
{
    constexpr size_t TornadoStayShapes = 5;
    content.ForEach<FsmComponentShlState>([&](const std::string& path, const FsmComponentShlState& state) {
        if (state.ActionName == "ShlActArcStream" && (!state.ShlParam || state.ShlParam->float2 <= 0))
            content.Report(path, "the arc stream needs a swelling time above zero (float2)");
        if (state.ActionName == "ShlActAquaTornadoMove" &&
            (!state.ShlParam || state.ShlParam->CollisionSequencePool.size() < TornadoStayShapes))
            content.Report(path, "the aqua tornado needs its standing shapes as the fifth of its pool");
    });
}

const check::ContentRule streamAndTornadoAreTimed(CheckStreamAndTornado);
/// Increase's decoys leave every `SabayomiReloadTime` frames, and its knives are placed from its rings and ints in
/// turn: a reload of zero would loop for ever, an empty list leaves no place, and no knife at a time none at all.
void CheckIncreaseKnives(check::ContentCheck& content)
{
    content.ForEach<IncreaseAdjustParam>([&](const std::string& path, const IncreaseAdjustParam& tuning) {
        const auto& knives = tuning.lv1;
        if (knives.SabayomiReloadTime <= 0)
            content.Report(path, "Increase's decoys need a SabayomiReloadTime above zero");
        if (knives.NumAtOneTime < 1 || knives.RadiusArray.empty() || knives.DepthArray.empty() ||
            knives.IntParam.empty())
            content.Report(path, "Increase throws no knife (NumAtOneTime, RadiusArray, DepthArray, IntParam)");
    });
}

const check::ContentRule increaseThrowsKnives(CheckIncreaseKnives);
} // namespace element_spell_rules
