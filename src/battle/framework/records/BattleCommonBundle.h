/*
 * Gathers pointers to the records and templates common to all battles in one asset, so that
 * loading it reaches them together. Forward declarations suffice, since nothing is held by value.
 */
#pragma once

#include "core/Core.h"

class BgCollisionAsset;
class CameraSetup;
class DamageCommonParam;
class DamageCtrlParam;
class FlickCustomValue;
class FruitSetup;
class PlayerAdjustParam;
class PvPAIParam;
class PvPCommonParam;
class RaidItemParam;
class ShlSetup;
class SkillRange;
class StateSetup;
class WeaponSpecialTypeOffsetTable;

/// The set-ups, tuning and templates that every battle uses.
class BattleCommonBundle : public engine::Asset
{
public:
    // The member has the same name as its class and hides it inside the bundle, so the type needs
    // the leading ::.
    Shared<::CameraSetup> CameraSetup;
    Shared<::PlayerAdjustParam> PlayerAdjustParam;
    Shared<::DamageCommonParam> DamageCommonParam;
    // These four share one type, so the compiler will not notice if two are swapped.
    Shared<ShlSetup> BurnShl;
    Shared<ShlSetup> JointCrushShl;
    Shared<ShlSetup> BootsShl;
    Shared<ShlSetup> SpiderWebShl;
    Shared<engine::Template> Spark;
    Shared<::StateSetup> StateSetup;
    Shared<::DamageCtrlParam> DamageCtrlParam;
    Shared<::FruitSetup> FruitSetup;
    Shared<::FlickCustomValue> FlickCustomValue;
    Shared<engine::Template> Intensiveline;
    Shared<engine::Template> ChainMana;
    Shared<engine::Template> KnockDownSphere;
    Shared<engine::Template> Coin;
    Shared<BgCollisionAsset> SafeBgCollision;
    Shared<WeaponSpecialTypeOffsetTable> WeaponSpecialTypeOffset;
    Shared<::RaidItemParam> RaidItemParam;
    Shared<::PvPCommonParam> PvPCommonParam;
    Shared<::PvPAIParam> PvPAIParam;
    Shared<::SkillRange> SkillRange;
};
