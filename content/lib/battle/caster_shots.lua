-- The shots of the casters, for a family's own rows of the enemy skill table:
--
--   local shots = require('battle.caster_shots') { fire = 1, ice = 2, ... }
--
-- gives each named shot's set-up. The caster's shells and their acts do the work (see battle/enemies/casters.lua).
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, shell_act, sphere, strike = flow.state, flow.to, acts.shell_act, acts.sphere, acts.strike

local ENDED, ABORTED = 'IsActionEnd', 'IsActionAbort'

return function(rows)
    local function attack(name, kind, weight, fields) return enemies.attack(rows[name] or 1, kind, weight, fields) end
    local function speed(value) return { SpeedXZ = { Value = value } } end

    -- A ball that flies straight at `per_second` until it strikes or meets the wall.
    local function ball(class, name, skill, kind, vfx, fields)
        return shells.enemy_shot {
            act = 'ShlActEm012' .. name .. 'Move', class = 'ShlEm012' .. name, radius = 0.4, frames = 150, sound = 'se_shot',
            attack = attack(skill, kind, 'm', merge({ Range = 'LONG' }, fields)), vfx = vfx, end_vfx = 'efp_blast_' .. (kind == 'water' and 'water' or kind),
            fields = { ActionPhysicsParam = speed(9) },
        }
    end

    local shots = {}
        local basic = {
        fire = ball('Fireball', 'Fireball', 'fire', 'fire', 'efp_ball_fire', { BurningValue = 20 }),
        ice = ball('Iceball', 'Iceball', 'ice', 'water', 'efp_ball_water', { FreezeValue = 20 }),
        poison = ball('Poisonball', 'Poisonball', 'poison', 'wood', 'efp_ball_wood', { PoisonValue = 40 }),
    }

    -- The thunder ball: after its strike it leaps, ten frames at a time, to the players in front of those it struck.
    local function thunder_ball()
        local bolt = attack('thunder', 'light', 's', { Range = 'LONG', StunValue = 10, Blow = 0 })
        local function discharge(name, next_state)
            return state(name) {
                shell_act('ShlActEm012ThunderballDischarge', { physics = { SpeedXZ = 0 }, collision = { strike(bolt, sphere(6.5)) }, UpdateCollisionUID = true, TurnTo = 'NONE', Timeout = 30 }),
                to(next_state, ENDED), to('Die', ABORTED), to('Die', 'IsTimeout'),
            }
        end
        return shells.enemy_setup({
            state('Move') {
                shell_act('ShlActEm012ThunderballMove', {
                    ActionPhysicsParam = speed(9), collision = { strike(attack('thunder', 'light', 'm', { Range = 'LONG', StunValue = 20 }), sphere(0.4)) },
                    ActionVfx = { acts.vfx('efp_em012_thunder') }, SE = { acts.sound('se_shot') }, Timeout = 150,
                }),
                to('Hit', ENDED), to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
            },
            state('Hit') {
                shell_act('ShlActEm012ThunderballHit', { physics = { SpeedXZ = 0 }, SE = { acts.sound('se_thunder') }, TurnTo = 'NONE', Timeout = 30 }),
                to('Discharge', ENDED), to('Die', ABORTED), to('Die', 'IsTimeout'),
            },
            discharge('Discharge', 'Discharge2'), discharge('Discharge2', 'Discharge'),
            state('Die') { shell_act('ShlActEmCommon', { Busy = false, physics = { SpeedXZ = 0 }, BodyVfx = { acts.burst('efp_blast_light', 0, { CreateType = 'NEVER' }) } }) },
        }, { ClassName = 'ShlEm012Thunderball', BgCollisionSize = 0.4 })
    end
    for name, shot in pairs(basic) do shots[name] = shot end
    shots.thunder = thunder_ball()

    local heal_ball = shells.enemy_shot {
        act = 'ShlActEm012HealballMove', class = 'ShlEm012Healball', frames = 150, vfx = 'efp_em012_heal', end_vfx = 'efp_blast_light',
        fields = {
            ActionPhysicsParam = speed(8),
            collision = { acts.buff(obj('AttackParam') { SkillId = ('ENEMY_SKILL%02d'):format(rows.heal or 0) }, sphere(0.5)) },
        },
    }

    local gravity_ball = shells.enemy_setup({
        state('Move') {
            shell_act('ShlActEm012GraviballMove', {
                physics = { SpeedXZ = 0.09 }, collision = { strike(attack('gravity', 'dark', 'm', { Range = 'LONG', MultiHit = 3 }), sphere(0.7)) },
                ActionVfx = { acts.vfx('efp_em012_graviball') }, SE = { acts.sound('se_cast') }, Timeout = 110,
                float0 = 0.05, float1 = 5, float2 = 2, float3 = 6,
            }),
            to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
        },
        state('Die') { shell_act('ShlActEmCommon', { Busy = false, physics = { SpeedXZ = 0 }, BodyVfx = { acts.burst('efp_blast_dark', 0, { CreateType = 'NEVER' }) } }) },
    }, { ClassName = 'ShlEm012Graviball', BgCollisionSize = 0.7 })

    -- The laser stands while its beam shows the line to the wall, then runs along it and strikes all in its way.
    local laser = shells.enemy_setup {
        state('Start') {
            shell_act('ShlActEm012BakuenLaserStart', { ActionPhysicsParam = speed(0.6), ActionVfx = { acts.vfx('efp_em012_laser') }, SE = { acts.sound('se_fire') }, Timeout = 24, TurnTo = 'NONE' }),
            to('Move', 'IsTimeout'),
        },
        state('Move') {
            shell_act('ShlActEm012BakuenLaserMove', {
                physics = { SpeedXZ = 0.6 }, collision = { strike(attack('laser', 'fire', 'l', { Range = 'LONG', BurningValue = 30 }), sphere(0.7)) },
                ActionVfx = { acts.vfx('efp_ball_fire') }, Timeout = 120, TurnTo = 'NONE',
            }),
            to('Die', ENDED), to('Die', 'IsTimeout'),
        },
        state('Die') { shell_act('ShlActEmCommon', { Busy = false, physics = { SpeedXZ = 0 }, BodyVfx = { acts.burst('efp_blast_fire', 0, { CreateType = 'NEVER' }) } }) },
    }

    local storm = shells.setup({
        state('Circle') {
            shell_act('ShlActEm012FireStorm', {
                collision = { strike(attack('storm', 'fire', 's', { MultiHit = 10, Blow = 15, BurningValue = 20, Orientation = 'WIDE', Range = 'LONG' }), sphere(1)) },
                float0 = 3.2, float1 = 0.03, float2 = 0.6, float3 = 1, ActionVfx = { acts.vfx('efp_ball_fire'), acts.vfx('efp_rush_fire') }, SE = { acts.sound('se_fire') },
            }),
            to('Die', ENDED),
        },
        shells.die { ActionVfx = { acts.burst('efp_blast_fire') } },
    }, { ClassName = 'ShlFireStorm' })

    local function blast(class, skill, kind, radius, vfx, fields)
        return shells.blast {
            class = class, attack = attack(skill, kind, 'l', merge({ Range = 'LONG' }, fields)), radius = radius, vfx = vfx,
            sound = 'se_explosion', first = 2, last = 8,
        }
    end
    local ice_blast = blast('ShlEm012Iceblast', 'ice_blast', 'water', 2.4, 'efp_em012_iceblast', { FreezeValue = 40 })
    local graviton = blast(nil, 'graviton', 'dark', 3.2, 'efp_em012_graviton')

    -- The tesla flies to its first contact, swings back to whoever it touched first and bursts, a bolt to each it strikes.
    local tesla = shells.enemy_setup({
        state('Move') {
            shell_act('ShlActEm012TeslaMove', {
                physics = { SpeedXZ = 0.22 }, collision = { strike(attack('tesla', 'light', 'm', { Range = 'LONG', StunValue = 20 }), sphere(0.6)) },
                ActionVfx = { acts.vfx('efp_em012_thunder') }, SE = { acts.sound('se_shot') }, Timeout = 90, float0 = 0.4, TurnTo = 'NONE',
            }),
            to('Burst', ENDED),
        },
        state('Burst') {
            shell_act('ShlActEm012TeslaExplosion', {
                collision = { strike(attack('tesla', 'light', 'l', { Range = 'LONG', StunValue = 30 }), sphere(2.6), 0, 6) },
                BodyVfx = { acts.burst('efp_em012_tesla') }, SE = { acts.sound('se_thunder') }, Timeout = 20, TurnTo = 'NONE',
            }),
            to('Die', 'IsTimeout'),
        },
        state('Die') { shell_act('ShlActEmCommon', { Busy = false }) },
    }, { ClassName = 'ShlEm012Tesla', BgCollisionSize = 0.6 })

    -- Bolts that run straight beside the tesla at the state's speed, crackling through whoever stands in their way.
    local thunderstorm = shells.setup({
        state('Run') {
            shell_act('ShlEm012ThunderstormMove', {
                ActionPhysicsParam = speed(7), collision = { strike(attack('tesla', 'light', 's', { Range = 'LONG', StunValue = 10 }), sphere(0.6)) },
                ActionVfx = { acts.vfx('efp_em012_tesla') }, SE = { acts.sound('se_thunder') }, Timeout = 70, TurnTo = 'NONE',
            }),
            to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
        },
        shells.die { ActionVfx = { acts.burst('efp_blast_light') } },
    }, { ClassName = 'ShlEm012Thunderstorm', BgCollisionSize = 0.8 })

    -- A cloud that the mist leaves where it stops: harmless for a second, then poisoning players until the caster's
    -- next turn.
    local cloud = shells.setup({
        state('Lie') {
            shell_act('ShlActEm012PoisonMistRetention', {
                CollisionSequencePool = { acts.collision { strike(attack('mist', 'wood', 's', { PoisonValue = 40, Blow = 0, ShrinkReaction = 'NONE', BlownReaction = 'NONE', HitStopTimer = 0, Range = 'LONG' }), sphere(1)) } },
                Busy = false, Timeout = 0, TurnTo = 'NONE',
            }),
            to('Die', ENDED),
        },
        shells.die(),
    }, { ClassName = 'ShlEm012PoisonMistRetention', BgCollisionSize = 1 })
    local mist = shells.setup({
        state('Drift') {
            shell_act(nil, {
                physics = { SpeedXZ = 0.08, Friction = 0.002 }, collision = { strike(attack('mist', 'wood', 's', { PoisonValue = 50, Blow = 0, ShrinkReaction = 'NONE', Range = 'LONG' }), sphere(1.1)) },
                ActionVfx = { acts.vfx('efp_em012_mist') }, Timeout = 90,
            }),
            to('Settle', 'IsHitScr'), to('Settle', 'IsTimeout'),
        },
        state('Settle') { shell_act(nil, { physics = { SpeedXZ = 0 }, Shl = { acts.spawn(cloud, { TurnTo = 'NONE' }) }, Timeout = 2 }), to('Die', 'IsTimeout') },
        shells.die(),
    }, { ClassName = 'ShlEm012Poisonmist', BgCollisionSize = 1.1 })

    -- The ivy: it homes on up to three victims in turn, coils on each and drains it, and the life flies home.
    local share = shells.setup({
        state('Fly') { shell_act('ShlActEm012IvyDrainShare', { ActionVfx = { acts.vfx('efp_em012_heal') }, TurnTo = 'NONE', Timeout = 300 }), to('Die', ENDED), to('Die', 'IsTimeout') },
        shells.die(),
    }, { ClassName = 'ShlEm012IvyDrainShare' })
    local return_shell = shells.setup({
        state('Wait') { shell_act(nil, { ActionVfx = { acts.vfx('efp_em012_ivy') }, TurnTo = 'NONE', Timeout = 0 }), to('Return', 'GoReturn') },
        state('Return') {
            shell_act('ShlActEm012IvyDrainReturn', { ActionVfx = { acts.vfx('efp_em012_heal') }, TurnTo = 'NONE', Timeout = 300 }),
            to('Share', ENDED, 'GoShare'), to('Die', ENDED), to('Die', 'IsTimeout'),
        },
        state('Share') { shell_act('ShlActEm012IvyDrainReturnShare', { Shl = { acts.spawn(share, { CreateType = 'NEVER' }) } }), to('Die') },
        shells.die(),
        bools = { 'GoReturn', 'GoShare', 'Effect1' },
    }, { ClassName = 'ShlEm012IvyDrainReturn' })
    local drain = strike(attack('ivy', 'wood', 'm', { Range = 'LONG', Blow = 0, ShrinkReaction = 'NONE' }), sphere(0.5))
    local function leg(number, next_state)
        return {
            state('Move' .. number) {
                shell_act('ShlActEm012IvyDrain', { ActionPhysicsParam = speed(0.3), collision = { drain }, UpdateCollisionUID = true, int1 = 50, TurnTo = 'VELOCITY', Timeout = 400 }),
                to('Hit' .. number, 'IsHit' .. number), to('Die', 'IsTimeout'),
            },
            state('Hit' .. number) {
                shell_act('ShlActEm012IvyDrainHit', {
                    int0 = 40, float0 = 0.6, float1 = 0.02, float2 = 0.3, Timeout = 40, TurnTo = 'NONE', SE = { acts.sound('se_debuff') },
                    Shl = { acts.spawn(return_shell, { TurnTo = 'NONE' }) },
                }),
                to(next_state, 'IsTimeout'),
            },
        }
    end
    local ivy = shells.enemy_setup({
        leg(1, 'Move2'), leg(2, 'Move3'), leg(3, 'Wait'),
        state('Wait') { shell_act('ShlActEm012IvyDrainWait', { physics = { SpeedXZ = 0 }, Timeout = 900 }), to('Die', ENDED), to('Die', 'IsTimeout') },
        state('Die') { shell_act('ShlActEmCommon', { Busy = false, physics = { SpeedXZ = 0 } }) },
        triggers = { 'IsHit1', 'IsHit2', 'IsHit3' },
    }, { ClassName = 'ShlEm012IvyDrain', BgCollisionSize = 0.5 })
    shots.heal, shots.gravity, shots.laser, shots.storm, shots.ice_blast, shots.graviton = heal_ball, gravity_ball, laser, storm, ice_blast, graviton
    shots.tesla, shots.thunderstorm, shots.mist, shots.ivy = tesla, thunderstorm, mist, ivy
    return shots
end
