-- The caster, who keeps its distance and fires shots of its element: balls, a laser to the wall, a storm of fire, a
-- gravity ball that draws its foes in, ivy that drains them, poison mist, and a heal for its allies.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, shell_act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.shell_act, acts.sphere, acts.strike, enemies.attack

local ENDED, ABORTED, DONE = 'IsActionEnd', 'IsActionAbort', 'IsMotionEnd'
local ELITE_FIRE, ELITE_WATER, ELITE_WOOD, ELITE_LIGHT, ELITE_DARK, ELITE_HEAL, FOLLOWER = 1221, 1222, 1223, 1224, 1225, 1226, 1240
local LIFE_STEAL, HEAL_BY_MAGIC = 73, 64
-- The rows of its skill table.
local FIRE, ICE, POISON, THUNDER, GRAVITY, LASER, ICE_BLAST, MIST, TESLA, GRAVITON, STORM, IVY, HEAL = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13
local GRAVITON_REACH = 4.5 -- a dark elite within this of a player sends a wave rather than a ball
local RANGE_REACH = 4      -- a fire or wood caster with its target this near casts its storm or mist
local ELITE_REACH = { water = 5, wood = 4.5 }

local function speed(value) return { SpeedXZ = { Value = value } } end

-- A ball that flies straight at `per_second` until it strikes or meets the wall.
local function ball(class, name, skill, kind, vfx, fields)
    return shells.enemy_shot {
        act = 'ShlActEm012' .. name .. 'Move', class = 'ShlEm012' .. name, radius = 0.4, frames = 150, sound = 'se_shot',
        attack = attack(skill, kind, 'm', merge({ Range = 'LONG' }, fields)), vfx = vfx, end_vfx = 'efp_blast_' .. (kind == 'water' and 'water' or kind),
        fields = { ActionPhysicsParam = speed(9) },
    }
end

local shots = {
    fire = ball('Fireball', 'Fireball', FIRE, 'fire', 'efp_ball_fire', { BurningValue = 20 }),
    ice = ball('Iceball', 'Iceball', ICE, 'water', 'efp_ball_water', { FreezeValue = 20 }),
    poison = ball('Poisonball', 'Poisonball', POISON, 'wood', 'efp_ball_wood', { PoisonValue = 40 }),
}

-- The thunder ball: after its strike it leaps, ten frames at a time, to the players in front of those it struck.
local function thunder_ball()
    local bolt = attack(THUNDER, 'light', 's', { Range = 'LONG', StunValue = 10, Blow = 0 })
    local function discharge(name, next_state)
        return state(name) {
            shell_act('ShlActEm012ThunderballDischarge', { physics = { SpeedXZ = 0 }, collision = { strike(bolt, sphere(6.5)) }, UpdateCollisionUID = true, TurnTo = 'NONE', Timeout = 30 }),
            to(next_state, ENDED), to('Die', ABORTED), to('Die', 'IsTimeout'),
        }
    end
    return shells.enemy_setup({
        state('Move') {
            shell_act('ShlActEm012ThunderballMove', {
                ActionPhysicsParam = speed(9), collision = { strike(attack(THUNDER, 'light', 'm', { Range = 'LONG', StunValue = 20 }), sphere(0.4)) },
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
shots.thunder = thunder_ball()

local heal_ball = shells.enemy_shot {
    act = 'ShlActEm012HealballMove', class = 'ShlEm012Healball', frames = 150, vfx = 'efp_em012_heal', end_vfx = 'efp_blast_light',
    fields = {
        ActionPhysicsParam = speed(8),
        collision = { acts.buff(obj('AttackParam') { SkillId = ('ENEMY_SKILL%02d'):format(HEAL) }, sphere(0.5)) },
    },
}

local gravity_ball = shells.enemy_setup({
    state('Move') {
        shell_act('ShlActEm012GraviballMove', {
            physics = { SpeedXZ = 0.09 }, collision = { strike(attack(GRAVITY, 'dark', 'm', { Range = 'LONG', MultiHit = 3 }), sphere(0.7)) },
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
            physics = { SpeedXZ = 0.6 }, collision = { strike(attack(LASER, 'fire', 'l', { Range = 'LONG', BurningValue = 30 }), sphere(0.7)) },
            ActionVfx = { acts.vfx('efp_ball_fire') }, Timeout = 120, TurnTo = 'NONE',
        }),
        to('Die', ENDED), to('Die', 'IsTimeout'),
    },
    state('Die') { shell_act('ShlActEmCommon', { Busy = false, physics = { SpeedXZ = 0 }, BodyVfx = { acts.burst('efp_blast_fire', 0, { CreateType = 'NEVER' }) } }) },
}

local storm = shells.setup({
    state('Circle') {
        shell_act('ShlActEm012FireStorm', {
            collision = { strike(attack(STORM, 'fire', 's', { MultiHit = 10, Blow = 15, BurningValue = 20, Orientation = 'WIDE', Range = 'LONG' }), sphere(1)) },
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
local ice_blast = blast('ShlEm012Iceblast', ICE_BLAST, 'water', 2.4, 'efp_em012_iceblast', { FreezeValue = 40 })
local graviton = blast(nil, GRAVITON, 'dark', 3.2, 'efp_em012_graviton')

-- The tesla flies to its first contact, swings back to whoever it touched first and bursts, a bolt to each it strikes.
local tesla = shells.enemy_setup({
    state('Move') {
        shell_act('ShlActEm012TeslaMove', {
            physics = { SpeedXZ = 0.22 }, collision = { strike(attack(TESLA, 'light', 'm', { Range = 'LONG', StunValue = 20 }), sphere(0.6)) },
            ActionVfx = { acts.vfx('efp_em012_thunder') }, SE = { acts.sound('se_shot') }, Timeout = 90, float0 = 0.4, TurnTo = 'NONE',
        }),
        to('Burst', ENDED),
    },
    state('Burst') {
        shell_act('ShlActEm012TeslaExplosion', {
            collision = { strike(attack(TESLA, 'light', 'l', { Range = 'LONG', StunValue = 30 }), sphere(2.6), 0, 6) },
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
            ActionPhysicsParam = speed(7), collision = { strike(attack(TESLA, 'light', 's', { Range = 'LONG', StunValue = 10 }), sphere(0.6)) },
            ActionVfx = { acts.vfx('efp_em012_tesla') }, SE = { acts.sound('se_thunder') }, Timeout = 70, TurnTo = 'NONE',
        }),
        to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
    },
    shells.die { ActionVfx = { acts.burst('efp_blast_light') } },
}, { ClassName = 'ShlEm012Thunderstorm', BgCollisionSize = 0.8 })
local function aside(angle) return { Joint = '', Position = { 0, 0.9, 0.6 }, Rotation = { 0, angle, 0 } } end

local mist = shells.setup({
    state('Drift') {
        shell_act(nil, {
            physics = { SpeedXZ = 0.08, Friction = 0.002 }, collision = { strike(attack(MIST, 'wood', 's', { PoisonValue = 50, Blow = 0, ShrinkReaction = 'NONE', Range = 'LONG' }), sphere(1.1)) },
            ActionVfx = { acts.vfx('efp_em012_mist') }, Timeout = 90,
        }),
        to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlEm012Poisonmist', BgCollisionSize = 1.1 })

-- Ivy that creeps to the player it was locked on to and drinks its life.
local ivy = shells.enemy_setup({
    state('Move') {
        shell_act('ShlActEmCommon', {
            physics = { SpeedXZ = 0.22 }, collision = { strike(attack(IVY, 'wood', 'm', { Range = 'LONG', Blow = 0 }), sphere(0.5)) },
            ActionVfx = { acts.vfx('efp_em012_ivy') }, SE = { acts.sound('se_debuff') }, Timeout = 90, TurnTo = 'TARGET',
        }),
        to('Die', ENDED), to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
    },
    state('Die') { shell_act('ShlActEmCommon', { Busy = false, physics = { SpeedXZ = 0 }, BodyVfx = { acts.burst('efp_blast_wood', 0, { CreateType = 'NEVER' }) } }) },
}, { BgCollisionSize = 0.5 })

local function cast(name, class, shell, fields)
    local spawns = {}
    for index, spawn in ipairs((fields or {}).spawns or { {} }) do
        spawns[index] = acts.spawn(shell, merge({ Delay = 18, Joint = 'R_Hand', TurnTo = 'NONE' }, spawn))
    end
    local own = merge({ motion = { 'cast', vfx = { acts.vfx('efp_cast_' .. ((fields or {}).circle or 'plain'), 0) }, se = { acts.sound('se_cast', 4) } }, Shl = spawns, Timeout = 60 }, fields)
    own.spawns, own.circle = nil, nil
    return state(name) { act(class, own), to('End', DONE), to('End', 'IsTimeout') }
end

enemies.family {
    number = 12, name = 'メイジ', description = '距離をとって魔法を放つ。\n属性ごとに得意な魔法が違う。', race = 'HUMAN', species = 'SORCERER',
    stats = { hp = 360, atk = 150, magic = 230, defence = 30, magic_defence = 60 }, kinds = { enemies.PLAIN, enemies.ELITE, enemies.LEADER },
    skills = {
        { magic = 100 }, { magic = 100 }, { magic = 80 }, { magic = 100 }, { magic = 90 }, { magic = 150 }, { magic = 130 },
        { magic = 35 }, { magic = 110 }, { magic = 130 }, { magic = 45 }, { magic = 70, effect_id = LIFE_STEAL, effect_value = 10000 },
        { magic = 0, effect_id = HEAL_BY_MAGIC, effect_value = 6000 },
    },
    parameters = { ints = { 'ShotType' }, bools = { 'IsEscape', 'IsUsedOnceMagic' } },
    motions = { cast = { like = 'cast', frames = 44 }, raise = { like = 'raise', frames = 44 } },
    effects = { 'efp_em012_laser', 'efp_overdrive_01', 'efp_wnd01_06', 'efp_blast_fire', 'efp_blast_water', 'efp_blast_wood', 'efp_blast_light', 'efp_blast_dark' },
    turn = function(enemy)
        local function shot_state(value, name) return to(name, ('ShotType == %d'):format(value)) end
        local function appear(value) return ('AppearType == %d'):format(value) end
        return {
            state('Think') {
                act('Em012ActStandby'),
                to('Follower', appear(FOLLOWER)), to('SearchHeal', appear(ELITE_HEAL)), to('SearchHeal', 'EnemyElement == 4'),
                to('Elite', appear(ELITE_WATER)), to('Elite', appear(ELITE_WOOD)), to('Search'),
            },
            state('Follower') { act('Em012ActThinkFollower'), to('OverDrive', ENDED), to('Search', ABORTED) },
            state('OverDrive') { act('Em012ActOverDrive', { motion = 'raise', float0 = 18 }), to('End', DONE) },
            -- A light caster, and the healer elite, first mend the most wounded ally.
            state('SearchHeal') { act('Em012ActSearchHeal'), to('AimHeal', ENDED), to('Search', ABORTED) },
            state('AimHeal') { act('EmActTurnToTarget', { Timeout = 30 }), to('Heal', ENDED), to('Heal', 'IsTimeout') },
            cast('Heal', 'Em012ActAttackHeal', heal_ball, { circle = 'light' }),
            -- A water or wood elite blasts a player who comes too near, and keeps its aim for the turn after.
            state('Elite') {
                act('Em012ActSearchTargetElite', { float0 = ELITE_REACH.water, float1 = ELITE_REACH.wood }),
                to('Backup', ENDED), to('Search', ABORTED),
            },
            state('Backup') { act('Em012BackupTarget'), to('EliteAim', ENDED) },
            state('EliteAim') { act('EmActTurnToTarget', { Timeout = 30 }), to('EliteCast', ENDED), to('EliteCast', 'IsTimeout') },
            state('EliteCast') { act('EmActStandby'), to('IceBlast', appear(ELITE_WATER)), to('PoisonMist') },
            state('Restore') { act('Em012RestoreTarget'), to('End', ENDED) },
            state('Search') {
                act('Em012ActSearchTarget', { float0 = GRAVITON_REACH, Route = { AttackRange = 100 } }),
                to('Choose', ENDED, appear(0), 'EnemyElement == 1'), to('Choose', ENDED, appear(0), 'EnemyElement == 3'),
                to('Aim', ENDED), to('End', ABORTED),
            },
            state('Choose') { act('Em012ActThinkShotTypeOther', { float0 = RANGE_REACH, float1 = RANGE_REACH }), to('Aim', ENDED), to('End', ABORTED) },
            state('Aim') { act('EmActTurnToTarget', { Timeout = 30 }), to('Cast', ENDED), to('Cast', 'IsTimeout') },
            state('Cast') {
                act('EmActStandby'),
                shot_state(1, 'FireBall'), shot_state(2, 'IceBall'), shot_state(3, 'PoisonBall'), shot_state(4, 'ThunderBall'),
                shot_state(5, 'GravityBall'), shot_state(21, 'Laser'), shot_state(22, 'IceBlast'), shot_state(23, 'PoisonMist'),
                shot_state(24, 'Tesla'), shot_state(25, 'GravitonWave'), shot_state(31, 'FireStorm'), shot_state(33, 'IvyDrain'),
                to('FireBall'),
            },
            cast('FireBall', 'Em012ActAttack', shots.fire, { circle = 'fire' }),
            cast('IceBall', 'Em012ActAttack', shots.ice, { circle = 'water' }),
            cast('PoisonBall', 'Em012ActAttack', shots.poison, { circle = 'wood' }),
            cast('ThunderBall', 'Em012ActAttack', shots.thunder, { circle = 'light' }),
            cast('GravityBall', 'Em012ActAttack', gravity_ball, { circle = 'dark', Timeout = 130 }),
            cast('Laser', 'Em012ActAttack', laser, { circle = 'fire', Timeout = 100 }),
            state('Tesla') {
                act('Em012ActAttack', {
                    motion = { 'cast', vfx = { acts.vfx('efp_cast_light', 0) }, se = { acts.sound('se_cast', 4) } }, Timeout = 90,
                    Shl = { acts.spawn(tesla, { Delay = 18, Joint = 'R_Hand', TurnTo = 'NONE' }), acts.spawn(thunderstorm, merge(aside(-25), { Delay = 22 })), acts.spawn(thunderstorm, merge(aside(25), { Delay = 22 })) },
                }),
                to('End', 'IsTimeout'),
            },
            cast('GravitonWave', 'Em012ActAttack', graviton, { circle = 'dark', spawns = { { Joint = '', Position = { 0, 0, 0 } } } }),
            cast('FireStorm', 'Em012ActShlAttack', storm, { circle = 'fire', Timeout = 210, spawns = { { Joint = '', IntParam = { 0 } }, { Joint = '', IntParam = { 1 } }, { Joint = '', IntParam = { 2 } } } }),
            state('IceBlast') {
                act('Em012ActAttack', { motion = { 'cast', vfx = { acts.vfx('efp_cast_water', 0) }, se = { acts.sound('se_ice', 16) } }, Shl = { acts.spawn(ice_blast, { Delay = 18 }) }, Timeout = 60 }),
                to('Restore', DONE), to('Restore', 'IsTimeout'),
            },
            state('PoisonMist') {
                act('Em012ActPoisonmist', {
                    motion = { 'cast', vfx = { acts.vfx('efp_cast_wood', 0) }, se = { acts.sound('se_debuff', 10) } }, Shl = { acts.spawn(mist, { CreateType = 'NEVER' }) },
                    float0 = 1.5, float1 = 0.3, int0 = 1, int1 = 60, int2 = 0, Timeout = 100,
                }),
                to('Restore', 'IsTimeout'),
            },
            state('IvyDrain') {
                act('Em012ActIvyDrain', {
                    motions = { 'cast_s', 'cast_l', 'cast_e' }, Timeout = 150,
                    Shl = { acts.spawn(ivy, { Delay = 20, Joint = 'R_Hand', TurnTo = 'NONE' }), acts.spawn(ivy, { Delay = 20, Joint = 'L_Hand', TurnTo = 'NONE' }) },
                }),
                to('End', ENDED), to('End', 'IsTimeout'),
            },
        }
    end,
}
