-- The spiderling, which the spider boss hatches: on its own turn it bites; on its parent's word it slides into a row
-- before the parent and strikes whoever the parent's thread drags through it.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')

local state, to, act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.sphere, acts.strike, enemies.attack
local ENDED, ABORTED, DONE = 'IsActionEnd', 'IsActionAbort', 'IsMotionEnd'

enemies.family {
    number = 34, name = 'スパイダーベビー', description = '大グモの卵からかえる子グモ。\n親の糸に引かれた者を待ちかまえる。', race = 'BEAST', species = 'ARACHNETH',
    stats = { hp = 260, atk = 170, defence = 20 }, kinds = { enemies.PLAIN, enemies.ELITE },
    skills = { { power = 100 }, { power = 60 } },
    motions = { atk = enemies.blow('bite'), slide = { like = 'run', frames = 20 }, lurk = { like = 'guard_fw', frames = 40 }, smash = { like = 'tackle', frames = 36, loop = false } },
    turn = function(enemy)
        local sense = acts.clip(acts.shape('kantsu_check', sphere(enemy.radius + 0.3)))
        return {
            enemies.melee { enemy = enemy, act = 'Em034ActMoveAttack', motion = 'atk', attack = attack(1, 'pierce', 's'), vfx = 'efp_swing_claw', speed = 7, distance = 10 },
            -- The row before the parent, for its catch.
            state('MoveSmash') {
                act('Em034ActMoveSmash', { motion = 'slide', ActionType = 'MOVE', physics = { SpeedXZ = 0.22 }, Timeout = 120 }),
                to('WaitSmash', ENDED), to('WaitSmash', 'IsTimeout'),
            },
            state('WaitSmash') {
                act('Em034ActWaitSmash', { motion = { 'lurk', collision = { enemy.body, sense } }, Busy = false, Timeout = 0 }),
                to('Smash', 'ToAttack'), to('End', ABORTED),
            },
            state('Smash') {
                act('Em034ActSmash', {
                    motion = { 'smash', collision = { enemy.body, strike(attack(2, 'pierce', 'm', { Blow = 20 }), sphere(0.9, enemy.radius + 0.3), 4, 12) }, se = { acts.sound('se_swing_m', 4) } },
                    ActionType = 'ATTACK',
                }),
                to('WaitSmash', DONE),
            },
        }
    end,
}
