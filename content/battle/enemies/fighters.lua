-- The families that fight with skills of their own.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')

local state, to, act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.sphere, acts.strike, enemies.attack

local ENDED, ABORTED, DONE, TIMEOUT = 'IsActionEnd', 'IsActionAbort', 'IsMotionEnd', 'IsTimeout'
local POWER_PERUP = 4
local CHOOSES = { ints = { 'AttackType' } }

-- A shape that only reports whom it touches.
local function feeler(primitive) return strike(attack(1, 'blunt', 's', { HitCheck = true }), primitive) end

local function swing(enemy, motion, vfx, frame, ...)
    return { motion, se = { acts.sound('se_swing_l', frame - 2) }, vfx = { acts.vfx(vfx, frame) }, collision = { enemy.body, ... } }
end

local function dash(enemy, class, frames)
    local shapes = { enemy.body, feeler(sphere(0.7, enemy.radius + 0.5)) }
    return act(class, {
        motions = { { 'dash_s', se = { acts.sound('se_dash') }, collision = shapes }, { 'dash_l', collision = shapes } },
        physics = { SpeedXZ = 0.3, Friction = 0.3 / frames }, Timeout = frames, ActionType = 'MOVE',
    })
end

enemies.family {
    number = 9, name = 'リザードマン', description = '剣の腕を磨いた蜥蜴の戦士。\nそばに立つと回転斬りが来る。', race = 'DRAGON', species = 'LIZARD_MAN',
    stats = { hp = 640, atk = 260, defence = 60 }, kinds = { enemies.PLAIN, enemies.ELITE, enemies.BIG },
    skills = { { power = 100 }, { power = 60 }, { power = 70 } }, parameters = CHOOSES,
    motions = { atk = enemies.blow('slash'), rise = { like = 'uppercut', frames = 46 } },
    turn = function(enemy)
        local ahead = sphere(1.3, enemy.radius + 0.6)
        return {
            state('Think') {
                act('Em009ActBossThink', { motion = { 'fw', collision = { enemy.body, feeler(sphere(enemy.radius + 1.2)) } } }),
                to('Whirl', ENDED, 'AttackType == 2'), to('Rush', ENDED, 'AttackType == 3'), to('Route', ENDED), to('End', ABORTED),
            },
            enemies.melee { enemy = enemy, act = 'Em009ActMoveAttack', motion = 'atk', attack = attack(1, 'slash', 'm'), reach = 1.1, first = 'Route' },
            state('Whirl') { act('Em009ActLoopInit'), to('Spin', ENDED) },
            state('Spin') {
                act('EmActNormalAttack', { motion = swing(enemy, 'spin', 'efp_swing_slash', 12, strike(attack(2, 'slash', 's'), sphere(enemy.radius + 1.7), 12, 24)) }),
                to('Again', DONE),
            },
            state('Again') { act('Em009ActLoopCheck'), to('End', ENDED), to('Spin', ABORTED) },
            state('Rush') { dash(enemy, 'Em009ActRisingSwordMove', 70), to('Rise', 'ToAttack'), to('Stop', ENDED) },
            state('Rise') {
                act('Em009ActRigingSword', {
                    motion = swing(enemy, 'rise', 'efp_swing_heavy', 3, strike(attack(3, 'slash', 's', { AttackName = 'RigingSwordUpper1', Blow = 0 }), ahead, 1, 5),
                        strike(attack(3, 'slash', 'l', { BlownReaction = 'HEAD_BLOWN_1' }), ahead, 18, 24)),
                    physics = { SpeedXZ = 0 },
                }),
                to('End', DONE),
            },
            enemies.brake(),
        }
    end,
}

-- It chooses by how near the players stand: blows, the cyclone, a charge, or a war cry before the charge.
enemies.family {
    number = 38, name = 'オーガ', description = '雄叫びとともに突進し、\n竜巻で獲物を引き寄せる巨鬼。', race = 'DEMI_HUMAN', species = 'OGRE',
    stats = { hp = 1000, atk = 300, defence = 60, weight = 300, smash_3rd_no_stun = 1 }, kinds = { enemies.PLAIN, enemies.ELITE },
    skills = { { power = 45 }, { power = 130 }, { power = 90 }, { effect_id = POWER_PERUP, effect_value = 3000, effect_turn = 3 } },
    motions = { combo = { like = 'swing', frames = 54 }, impact = { like = 'smash', frames = 40 } }, setup = { PushWeight = 300, Blown = 120 },
    turn = function(enemy)
        local ahead = sphere(1.4, enemy.radius + 0.7)
        local function within(name, range, near, far)
            return state(name) { act('EmActSearchToNearestPlayer', { Route = { AttackRange = range } }), to(near, ENDED), to(far, ABORTED) }
        end
        local function punch(frame, weight) return strike(attack(1, 'blunt', weight, weight == 's' and { Blow = 0 } or nil), ahead, frame, frame + 3) end
        return {
            state('Think') { act('Em038ActThink'), to('Close', ENDED), to('End', ABORTED) },
            within('Close', enemy.radius + 1.8, 'Aim', 'Near'),
            within('Near', 5, 'CycloneStandby', 'Far'),
            within('Far', 10, 'ImpactStandby', 'CryStandby'),

            enemies.aim('Combo'),
            state('Combo') { act('Em038ActAttack3', { motion = swing(enemy, 'combo', 'efp_swing_heavy', 18, punch(18, 's'), punch(26, 's'), punch(34, 'l')) }), to('End', DONE) },

            state('CycloneStandby') { act('Em038ActCycloneStandby'), to('Cyclone', ENDED) },
            state('Cyclone') {
                act('Em038ActCycloneLoop', { motion = { 'spin_l', vfx = { acts.vfx('efp_em038_cyclone') }, se = { acts.sound('se_dash') } }, float0 = 0.06, float1 = 6, Timeout = 60 }),
                to('CycloneFinish', TIMEOUT),
            },
            state('CycloneFinish') {
                act('Em038ActCycloneFinish', { motion = swing(enemy, 'spin', 'efp_swing_heavy', 12, strike(attack(3, 'blunt', 'l'), sphere(enemy.radius + 1.8), 12, 20)) }),
                to('End', DONE),
            },

            state('CryStandby') { act('Em038ActWarCryStandby'), to('Cry', ENDED) },
            state('Cry') {
                act('Em038ActWarCry', {
                    motion = { 'roar', se = { acts.sound('se_roar', 22) }, collision = { enemy.body, acts.buff(attack(4, 'blunt', 's', { HitSelf = true }), sphere(4), 26, 30) } },
                }),
                to('ImpactStandby', DONE),
            },

            state('ImpactStandby') { act('Em038ActHellImpactStandby', { motion = 'charge_s', Timeout = 40 }), to('ImpactMove', ENDED), to('ImpactMove', TIMEOUT) },
            state('ImpactMove') {
                act('Em038ActHellImpactMove', { motions = { { 'dash_s', se = { acts.sound('se_dash') } }, 'dash_l' }, physics = { SpeedXZ = 0.3, Friction = 0.006 }, float0 = 0.3, Timeout = 46 }),
                to('ImpactAttack', ENDED), to('ImpactAttack', TIMEOUT),
            },
            state('ImpactAttack') { act('Em038ActHellImpactAttack', { physics = { Friction = 0.05 }, Timeout = 4 }), to('Impact', TIMEOUT) },
            state('Impact') {
                act('Em038ActHellImpact', {
                    motions = { 'charge_s', swing(enemy, 'impact', 'efp_em023_impact', 16, strike(attack(2, 'blunt', 'l'), sphere(2.2, enemy.radius), 16, 20)), 'fw' }, Timeout = 66,
                }),
                to('End', TIMEOUT),
            },
        }
    end,
}

enemies.family {
    number = 50, name = 'ナイト', description = '守りを崩した相手を\n次の一太刀で仕留める黒騎士。', race = 'HUMAN', species = 'DULLAHAN',
    stats = { hp = 900, atk = 290, defence = 80 }, kinds = { enemies.PLAIN, enemies.ELITE },
    skills = { { power = 110 }, { power = 70 }, { power = 80 } }, parameters = CHOOSES, effects = { 'efp_footstamp_03' },
    bundle = { SEList = asset_ref('audio/voices/male.selist') },
    setup = { AdjustParam = obj('Em050AdjustParam') { BackSlashDefPerUpRate = -5000, BackSlashBufTurnNum = 3 } },
    turn = function(enemy)
        local ahead = sphere(1.2, enemy.radius + 0.6)
        local function blow(name, class, motion, skill)
            return state(name) {
                act(class, { motions = { swing(enemy, motion, 'efp_swing_slash', 10, strike(attack(skill, 'slash', 'm'), ahead, 10, 16)), 'fw' }, physics = { SpeedXZ = 0 }, Timeout = 34 }),
                to('End', TIMEOUT),
            }
        end
        return {
            state('Think') { act('Em050ActThink'), to('Aim', 'ToAttack'), to('End', ABORTED) },
            enemies.aim('Choose'),
            state('Choose') { act('EmActStandby'), to('Dash', 'AttackType == 1'), to('SkillDash', 'AttackType == 2'), to('Rush') },
            state('Dash') { dash(enemy, 'Em050ActMove', 80), to('Slash', 'ToAttack'), to('Stop', ENDED), to('Stop', ABORTED) },
            blow('Slash', 'Em050ActAttack', 'slash', 1),
            state('SkillDash') { dash(enemy, 'Em050ActSkillMove', 80), to('BackSlash', 'ToAttack'), to('Stop', ENDED) },
            blow('BackSlash', 'Em050ActBackSlash', 'slash_back', 2),
            state('Rush') {
                act('Em050ActSkillContinuousAttack', {
                    motion = { 'dash_l', se = { acts.sound('se_dash') }, collision = { enemy.body, strike(attack(3, 'slash', 'm'), sphere(enemy.radius + 0.3)) } },
                    ActionPhysicsParam = { SpeedXZ = { Value = 0.32 }, SpeedY = { Value = 0.3 }, Friction = { Value = 0.002 } },
                    Timeout = 50, int0 = 3, bool1 = true, PushGroup = 'OM_ONLY',
                }),
                to('Stop', ENDED),
            },
            enemies.brake(),
        }
    end,
}
