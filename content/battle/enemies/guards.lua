-- The families that parry.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')

local state, to, act, sphere = flow.state, flow.to, acts.act, acts.sphere

local ENDED, ABORTED = 'IsActionEnd', 'IsActionAbort'

local function guard()
    return state('Guard') {
        act(nil, { motion = { 'guard', se = { acts.sound('se_guard') } }, ActionType = 'GUARD', physics = { SpeedXZ = 0 } }),
        to('DamageEnd', 'IsMotionEnd'),
    }
end

enemies.family {
    number = 5, name = 'シールダー', description = '正面からの攻撃を盾で防ぐ。\n横か後ろに回り込もう。', race = 'DEMI_HUMAN',
    stats = { hp = 480, atk = 220, defence = 60 }, kinds = { enemies.PLAIN, enemies.ELITE },
    motions = { fw = { like = 'guard_fw' }, atk = enemies.blow('tackle') }, effects = { 'efp_em005guard_00' },
    parameters = { triggers = { 'A_Pattern_Move_And_Attack', 'B_Pattern_Shield' } }, main = guard,
    turn = function(enemy)
        local shove = acts.strike(enemies.attack(1, 'blunt', 'm'), sphere(0.9, enemy.radius), 10, 24)
        return {
            state('Think') { act('Em005ActPatternChoice'), to('Advance', 'A_Pattern_Move_And_Attack'), to('Hold', 'B_Pattern_Shield') },
            state('Advance') { act('Em005ActThink_A_Pattern', { Route = { MoveDistance = 7 } }), to('Move', ENDED), to('Face', ABORTED) },
            enemies.walk('Move', { distance = 7, range = 2.2, speed = 4.5, motion = 'walk' }, 'Aim', 'Face'),
            state('Hold') { act('Em005ActThink_B_Pattern', { Route = { AttackRange = 3.5 } }), to('Aim', ENDED), to('Face', ABORTED) },
            enemies.aim('Attack'),
            state('Attack') { act('Em005ActAttack', { motion = { 'atk', se = { acts.sound('se_swing_m') } } }), to('Shove', ENDED) },
            state('Shove') {
                act('EmActNormalAttack', {
                    motion = { 'atk', frame = 8, collision = { enemy.body, shove } },
                    physics = { SpeedXZ = 0.16, Friction = 0.008 }, ActionType = 'ATTACK', PushWeightRate = 50,
                }),
                to('Stumble', 'IsMotionEnd'),
            },
            -- The shove spins it round, so that even against a wall its back comes open.
            state('Stumble') { act(nil, { motion = 'dash_e', physics = { SpeedXZ = 0.04, Friction = 0.004 }, TurnTo = 'INV_VELOCITY' }), to('End', 'IsMotionEnd') },
            state('Face') { act('Em005ActRotatePlayers', { motion = 'fw', Timeout = 24 }), to('End', ENDED), to('End', 'IsTimeout') },
        }
    end,
}

enemies.family {
    number = 48, name = 'アルマジロ', description = '殴られると丸まって身を守る。\n魔法や矢なら転がせる。', race = 'CRUST',
    stats = { hp = 420, atk = 250, defence = 60 }, kinds = { enemies.PLAIN, enemies.ELITE },
    effects = { 'efp_em005guard_00' }, main = guard,
    -- Curled up in its guard it keeps its marker at the lower height, so that height clears the curled shell, which
    -- stands at about 0.85 of its full height.
    markers = function(model) return model.Height + 0.2, model.Height * 0.85 + 0.2 end,
    setup = { AdjustParam = obj('Em048AdjustParam') { RollingRatio = 1.5, RollingSpeedRatio = 1.1, MeleeDamageCutRate = 0.4 } },
    turn = function(enemy)
        return {
            state('Think') { act('Em048ActThink'), to('Aim', ENDED), to('End', ABORTED) },
            enemies.aim('Attack', 'Em048ActTurn'),
            state('Attack') {
                act('Em048ActAttack', {
                    motion = { 'dm_roll', se = { acts.sound('se_dash') }, collision = { enemy.body, acts.strike(enemies.attack(1, 'blunt', 'm'), sphere(enemy.radius + 0.1)) } },
                    physics = { SpeedXZ = 0.26, Friction = 0.002 }, ActionType = 'ATTACK', Timeout = 60,
                }),
                to('Stop', ENDED),
                to('Stop', 'IsTimeout'),
            },
            enemies.brake(),
        }
    end,
}
