-- How hard hits are, how far they throw, and what ailments do.
local flow = require('flow')
local acts = require('battle.acts')
local shells = require('battle.shells')

-- The most damage that one hit may deal a player's character, and an enemy, in a turn. The server judges a finish's
-- reported damage by the enemies' caps, so it is given them from here.
local PLAYER_DAMAGE_MAX, ENEMY_DAMAGE_MAX = 99999, 9999999
local ENEMY_DAMAGE_MAX_DEFENCE_RAID = 9999999
declare_server('battle', { enemy_damage_max = { 'whole', min = 1 }, enemy_damage_max_defence_raid = { 'whole', min = 1 } })
server_rows('battle', { {
    enemy_damage_max = ENEMY_DAMAGE_MAX, enemy_damage_max_defence_raid = ENEMY_DAMAGE_MAX_DEFENCE_RAID,
} })

asset('battle/common/damage_ctrl_param.asset', obj('DamageCtrlParam') {
    PlayerToUndeadRate = 0.6, UndeadToPlayerRate = 0.6,
    ThiefCriticalBaseRate = 15,
    FreezeFirstPhaseAddRate = -0.1, FreezeSecondPhaseAddRate = -0.2,

    -- These add up, from 1.
    ElementAddRateStrong = 0.5, ElementAddRateEqual = 0, ElementAddRateWeak = -0.3,
    WeakAddRate = 1, BackAttackAddRate = 0.5, CriticalAddRate = 0.5,
    StunAddRate = 0.3, BurningAddRate = 0.1, FreezeAddRate = 0.5, PoisonAddRate = 0.1, KokuenAddRate = 0.2,

    BurningDotRate = 0.08, PoisonDotRate = 0.05, KokuenDotRate = 0.12, SpiderwebBurnDotRate = 0.15,
    StunTurn = 1, BurningTurn = 3, FreezeTurn = 1, PoisonTurn = 4, KokuenTurn = 3, SpiderwebTurn = 1,

    PlayerDamageMax = PLAYER_DAMAGE_MAX, EnemyDamageMax = ENEMY_DAMAGE_MAX,
    PlayerDamageMaxDefenceRaid = PLAYER_DAMAGE_MAX, EnemyDamageMaxDefenceRaid = ENEMY_DAMAGE_MAX_DEFENCE_RAID,
    DamageRandomRate = 0.05,

    -- One entry for every ten points of luck.
    PlayerLuckCriticalRate = { 0, 1, 2, 3, 4, 5, 7, 9, 11, 13, 15 },
    ElementDamageCutRate = {
        { MagicValue = 0, CutRate = 0.1 }, { MagicValue = 500, CutRate = 0.2 },
        { MagicValue = 1000, CutRate = 0.3 }, { MagicValue = 2000, CutRate = 0.4 },
    },
    CounterBanish = {
        { NormalCutRate = 0.1, CriticalCutRate = 0.4 },
        { NormalCutRate = 0.15, CriticalCutRate = 0.6 },
        { NormalCutRate = 0.2, CriticalCutRate = 0.8 },
    },
    StatusPromotion = {
        { StateRate = 0.2, DotRate = 0.2, DamageUpRate = 0.2 },
        { StateRate = 0.35, DotRate = 0.35, DamageUpRate = 0.35 },
        { StateRate = 0.5, DotRate = 0.5, DamageUpRate = 0.5 },
    },
})

-- Speeds are in units a frame and durations in frames; the heavier the attacker, the nearer to the second of each.
local function reaction(speed, frames, air_friction)
    return {
        SpeedMin = speed[1], SpeedMax = speed[2], DurationMin = frames[1], DurationMax = frames[2],
        BlowFriction = air_friction, DownFriction = 0.02,
    }
end

asset('battle/common/damage_common_param.asset', obj('DamageCommonParam') {
    NoReaction = reaction({ 0, 0.04 }, { 6, 10 }, 0.01),
    Shrink = reaction({ 0.06, 0.18 }, { 16, 24 }, 0.009),
    BodyBlown = reaction({ 0.26, 0.46 }, { 30, 46 }, 0.005),
    PressBlown = reaction({ 0.02, 0.06 }, { 24, 32 }, 0.006),
    GroundBlown = reaction({ 0.22, 0.38 }, { 24, 36 }, 0.007),
    RollingBlown = reaction({ 0.28, 0.48 }, { 36, 54 }, 0.005),
    HeadBlown = reaction({ 0.08, 0.18 }, { 32, 44 }, 0.002),
    WallBlown = reaction({ 0.5, 0.75 }, { 40, 56 }, 0.004),
    Kirimomi = reaction({ 0.3, 0.5 }, { 32, 48 }, 0.005),
    MiddleBlown = reaction({ 0.16, 0.3 }, { 24, 34 }, 0.006),
    DrillBlown = reaction({ 0.36, 0.58 }, { 32, 48 }, 0.005),
    SpinBlown = reaction({ 0.2, 0.36 }, { 34, 50 }, 0.004),
    DownBlown = reaction({ 0.1, 0.2 }, { 16, 24 }, 0.008),
    BossShrink = reaction({ 0.02, 0.08 }, { 16, 22 }, 0.008),
    BossBodyBlown = reaction({ 0.1, 0.22 }, { 26, 38 }, 0.005),
    BossRollingBlown = reaction({ 0.16, 0.3 }, { 36, 52 }, 0.004),
    SpeedRatio = {
        WallBlown = { RatioMin = 0.9, RatioMax = 1.1 },
        Other = { RatioMin = 0.9, RatioMax = 1.1 },
        Damage = { RatioMin = 1, RatioMax = 1.15 },
    },
})

asset('battle/common/state_setup.asset', obj('StateSetup') { AddResistBurning = 20, DecResistBurning = 5 })

-- The shell that rides on a character while it has an ailment.
local function ailment_shell(attach_type)
    return shells.setup({
        flow.state('Ride') { acts.shell_act('ShlActAttach', { Busy = false }), flow.to('Die', 'IsDead') },
        shells.die(),
    }, { AttachParam = { IsAttached = true, AttachType = attach_type } })
end

asset('battle/common/burn_shl.setup.asset', ailment_shell('BURN'))
-- The web on a character caught in a spider's web: its own side tears it with a blow or sets it alight with fire, and a
-- burning web scorches the one it holds before it is gone.
local web_body = acts.clip(acts.shape('damage', acts.sphere(0.9, { 0, 0.6, 0 })))
local web_burn = obj('AttackParam') { AttackName = 'spider_web_burn', AttackRate = 1, Blow = 0, NoSmash = true, NoKill = true }
asset('battle/common/spider_web_shl.setup.asset', shells.setup({
    flow.state('Ride') {
        acts.shell_act('ShlActAttach', { Busy = false, collision = { web_body } }), flow.to('Burn', 'ToBurn'), flow.to('Die', 'IsDead'),
    },
    flow.state('Burn') {
        acts.shell_act('ShlActAttach', { collision = { acts.strike(web_burn, acts.sphere(0.9, { 0, 0.6, 0 }), 2, 4) }, Timeout = 30 }),
        flow.to('Die', 'IsTimeout'),
    },
    shells.die(),
    bools = { 'ToBurn' },
}, { ClassName = 'ShlSpiderWeb', AttachParam = { IsAttached = true, AttachType = 'SPIDER_WEB' } }))
