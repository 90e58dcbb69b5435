-- The giant, which steps through a pattern of warrior skills that its wounds and its wave choose.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.sphere, acts.strike, enemies.attack

local ENDED, ABORTED, DONE, TIMEOUT = 'IsActionEnd', 'IsActionAbort', 'IsMotionEnd', 'IsTimeout'
local SKILLS = { HELL_IMPACT = 1, WAR_CRY_1 = 2, WAR_CRY_3 = 3, DEMOLITION = 4, BERSERKER = 5, FULL_METAL = 6, CYCLONE = 7 }
local STRIDE = 0.015 -- What the full metal impact walks in a frame; its tuning sets it again.
local WAR_CRY = { acts.vfx('efp_warcry_00', 0, { CreateType = 'NEVER' }), acts.vfx('efp_warcry_01', 0, { CreateType = 'NEVER' }) }

local rage = shells.setup({ state('Idle') { acts.shell_act(nil, { Busy = false }) } }, { ClassName = 'ShlSkillCtrlEm002Berserker' })

local function stride()
    return obj('MotionDeltaPos') { List = { { Frame = 0, DeltaPos = { 0, 0, STRIDE } }, { Frame = 10, DeltaPos = { 0, 0, 0 } }, { Frame = 20, DeltaPos = { 0, 0, STRIDE } } } }
end

local function feeler(primitive) return strike(attack(1, 'blunt', 's', { HitCheck = true }), primitive) end

local function swing(enemy, motion, vfx, frame, ...)
    return { motion, se = { acts.sound('se_swing_l', frame - 2) }, vfx = { acts.vfx(vfx, frame) }, collision = { enemy.body, ... } }
end

local function cry(level)
    return act('Em002ActSkillWarCryAttack', {
        motion = { 'roar', vfx = WAR_CRY, se = { acts.sound('se_roar', 22) } }, int0 = level, physics = { SpeedXZ = 0 },
    })
end

enemies.family {
    number = 2, name = 'ギガース', description = '戦士の技をまねる大男。\n深手を負うほど技が荒くなる。', race = 'DEMI_HUMAN', species = 'ORC',
    stats = { hp = 1300, atk = 310, defence = 70, weight = 300, smash_3rd_no_stun = 1 }, kinds = { enemies.PLAIN, enemies.ELITE, enemies.BIG },
    skills = { { power = 100 }, { power = 150 }, { power = 120 }, { power = 45 }, { power = 80 } },
    parameters = { ints = { 'UseSkillId', 'Pattern', 'PatternStep' } },
    effects = { 'efp_warcry_00', 'efp_warcry_01', 'efp_berserker_00', 'efp_berserker_01', 'efp_berserker_02' },
    motions = {
        atk = enemies.blow('smash'), demolition = { like = 'dash_l', frames = 64 }, rage = { like = 'roar', frames = 72 },
        Fullmetal_s = { like = 'charge_s', frames = 30, DeltaPos = stride() }, Fullmetal_l = { like = 'spin', frames = 26, loop = true, DeltaPos = stride() },
    },
    setup = {
        PushWeight = 300, Blown = 120,
        AdjustParam = obj('Em002_40AdjustParam') {
            Warcry = { Lv1 = { PowerUpRate = 20 }, Lv2 = { PowerUpRate = 30 }, Lv3 = { PowerUpRate = 40 }, Lv4 = { PowerUpRate = 50 } },
            berserker = {
                Turn1 = { AtkDamageUpRate = 120, DefDamageUpRate = 130 }, Turn2 = { AtkDamageUpRate = 140, DefDamageUpRate = 130 },
                Turn3 = { AtkDamageUpRate = 170, DefDamageUpRate = 140 },
            },
            Fullmetalimpact = { AttackSetCount = 3, MoveDistance = STRIDE },
            Cyclone = { LoopTime = 90, VacuumRange = 7, VacuumPower = 0.06 },
        },
    },
    turn = function(enemy)
        local ahead = sphere(1.5, enemy.radius + 0.7)
        local function skill(id, name) return to(name, ENDED, ('UseSkillId == %d'):format(id)) end
        return {
            state('Think') {
                act('Em002ActThinkOther', { float0 = 0.6, float1 = 0.3 }),
                skill(SKILLS.HELL_IMPACT, 'ImpactStandby'), skill(SKILLS.WAR_CRY_1, 'CryStandby'), skill(SKILLS.WAR_CRY_3, 'Cry3Standby'),
                skill(SKILLS.DEMOLITION, 'DemolitionStandby'), skill(SKILLS.BERSERKER, 'Berserker'), skill(SKILLS.FULL_METAL, 'FullMetal'),
                skill(SKILLS.CYCLONE, 'Cyclone'), to('Move', ENDED), to('End', ABORTED),
            },
            enemies.walk('Move', { motion = 'walk', speed = 4, distance = 7, range = enemy.radius + 1.8 }, 'Aim', 'End'),
            enemies.aim('Attack'),
            state('Attack') {
                act('Em002ActMoveAttack', {
                    motion = swing(enemy, 'atk', 'efp_swing_heavy', 15, strike(attack(1, 'blunt', 'm'), ahead, 15, 21)),
                    ActionType = 'ATTACK', ActionPhysicsParam = { SpeedXZ = { Value = 3 } }, Route = { AttackRange = enemy.radius + 1.2 },
                }),
                to('End', DONE),
            },

            state('ImpactStandby') { act('Em002ActSkillHellImpactStandby', { motion = 'charge_s', Timeout = 30 }), to('ImpactMove', TIMEOUT) },
            state('ImpactMove') {
                act('Em002ActSkillHellImpactMove', { motions = { { 'dash_s', se = { acts.sound('se_dash') } }, 'dash_l' }, physics = { SpeedXZ = 0.28, Friction = 0.006 }, Timeout = 40 }),
                to('Impact', TIMEOUT),
            },
            state('Impact') {
                act('Em002ActSkillHellImpactAttack', {
                    motion = swing(enemy, 'atk', 'efp_em023_impact', 16, strike(attack(2, 'blunt', 'l'), sphere(2.2, enemy.radius), 16, 21)),
                    physics = { Friction = 0.05 },
                }),
                to('End', DONE),
            },

            state('CryStandby') { act('Em002ActSkillWarCryStandby', { motion = 'fw', Timeout = 16 }), to('Cry', TIMEOUT) },
            state('Cry') { cry(1), to('End', DONE) },
            state('Cry3Standby') { act('Em002ActSkillWarCryStandby', { motion = 'fw', Timeout = 16 }), to('Cry3', TIMEOUT) },
            state('Cry3') { cry(3), to('End', DONE) },

            state('DemolitionStandby') { act('Em002ActSkillDemolitionStandby', { motion = 'charge_s', Timeout = 30 }), to('Demolition', TIMEOUT) },
            state('Demolition') {
                act('Em002ActSkillDemolitionMove', {
                    motions = {
                        { 'demolition', se = { acts.sound('se_dash', 9) }, collision = { enemy.body, feeler(sphere(0.8, enemy.radius + 0.4)), strike(attack(3, 'blunt', 'm'), sphere(enemy.radius + 0.3), 9, 52) } },
                        'dash_e',
                    },
                    physics = { SpeedXZ = 0.32, Friction = 0.002 }, Timeout = 120, ActionType = 'MOVE',
                }),
                to('Crush', 'ToAttack'), to('End', ENDED), to('End', TIMEOUT),
            },
            -- Having run into somebody, it wheels round on its prey and brings its fist down.
            state('Crush') {
                act('EmActEmSmash', { motion = swing(enemy, 'atk', 'efp_swing_heavy', 15, strike(attack(3, 'blunt', 'l'), ahead, 15, 21)), physics = { SpeedXZ = 0, Friction = 0.08 } }),
                to('End', DONE),
            },

            state('Berserker') {
                act('EmActNormalAttack', {
                    motion = { 'rage', vfx = { acts.burst('efp_blast_fire', 4) }, se = { acts.sound('se_roar', 6) } }, physics = { SpeedXZ = 0 },
                    Shl = { acts.spawn(rage, { Delay = 10 }) },
                }),
                to('End', DONE),
            },

            state('FullMetal') {
                act('Em002ActSkillFullMetalImpact', {
                    motions = {
                        { 'Fullmetal_s', se = { acts.sound('se_roar', 4) } },
                        swing(enemy, 'Fullmetal_l', 'efp_swing_heavy', 8, strike(attack(4, 'blunt', 's', { Blow = 20 }), sphere(enemy.radius + 1.4), 8, 14)),
                        swing(enemy, 'atk', 'efp_em023_impact', 16, strike(attack(4, 'blunt', 'l'), sphere(2, enemy.radius), 16, 21)),
                    },
                    physics = { SpeedXZ = 0 }, Timeout = 400,
                }),
                to('End', ENDED), to('End', TIMEOUT),
            },

            state('Cyclone') {
                act('Em002ActCycloneLoop', {
                    motion = { 'spin_l', vfx = { acts.vfx('efp_em038_cyclone') }, se = { acts.sound('se_dash') }, collision = { enemy.body, strike(attack(5, 'blunt', 's', { Blow = 10 }), sphere(enemy.radius + 1.6), 0, 400) } },
                    float0 = 0.06, float1 = 7, Timeout = 90,
                }),
                to('CycloneFinish', TIMEOUT),
            },
            state('CycloneFinish') {
                act('EmActNormalAttack', { motion = swing(enemy, 'spin', 'efp_swing_heavy', 12, strike(attack(5, 'blunt', 'l'), sphere(enemy.radius + 1.8), 12, 20)) }),
                to('Dizzy', DONE),
            },
            -- The spin leaves the giant dizzy: the players' turn to strike back.
            state('Dizzy') { act('Em002ActForceStun', { motion = 'dm_piyo', Timeout = 20 }), to('End', TIMEOUT) },
        }
    end,
}
