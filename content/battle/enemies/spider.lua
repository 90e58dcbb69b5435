-- The spider, which dashes along a line through two players; as a chieftain it casts a catch thread at a far player
-- and chains dashes from one player to the next.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.sphere, acts.strike, enemies.attack

local ENDED, DONE, TIMEOUT = 'IsActionEnd', 'IsMotionEnd', 'IsTimeout'
local MOVE_ATTACK, CHAIN_STEAL, SPIDER_CATCH = 1, 2, 3

-- The thread catches the spider's target and holds it until the spider reels it in.
local thread = shells.setup({
    state('Shoot') {
        acts.shell_act('ShlActEm042SpiderCatchShoot', {
            physics = { SpeedXZ = 0.45 }, Timeout = 40,
            collision = { strike(attack(2, 'blunt', 'm', { Blow = 40, BlownReaction = 'BODY_BLOWN' }), sphere(0.45)) },
        }),
        to('Return', ENDED),
    },
    state('Return') {
        acts.shell_act('ShlActEm042SpiderCatchReturn', { physics = { SpeedXZ = 0.1, Acceleration = 0.01 }, Timeout = 240 }),
        to('Die', ENDED), to('Die', TIMEOUT),
    },
    shells.die(),
}, { ClassName = 'ShlEm042SpiderCatch', BgCollisionSize = 0.45 })

local function dash_shapes(enemy, skill)
    return { enemy.body, strike(attack(skill, 'slash', 'm'), sphere(enemy.radius + 0.35)) }
end

enemies.family {
    number = 42, name = 'スパイダー', description = '二人が並ぶ線をめがけて\n突っこむ大グモ。', race = 'BEAST', species = 'ARACHNETH',
    stats = { hp = 560, atk = 260, defence = 50 }, kinds = { enemies.PLAIN, enemies.ELITE, enemies.BIG },
    skills = { { power = 100 }, { power = 40 }, { power = 110 }, { power = 80 } },
    parameters = { ints = { 'AttackType' } }, effects = { 'efp_emspider_00', 'efp_emspider_01' },
    joints = { Mouth = node('R_Hand') { Position = { 0, 0, 0.1 } } },
    motions = { atk = enemies.blow('bite'), cast = { like = 'shoot', frames = 70 }, hold = { like = 'aim_l', frames = 90 } },
    turn = function(enemy)
        return {
            state('Think') {
                act('Em042ActThink'),
                to('Dash', 'ToAttack', ('AttackType == %d'):format(MOVE_ATTACK)), to('Steal', 'ToAttack', ('AttackType == %d'):format(CHAIN_STEAL)),
                to('Cast', 'ToAttack', ('AttackType == %d'):format(SPIDER_CATCH)), to('End', TIMEOUT),
            },
            state('Dash') {
                act('Em042ActMoveAttack', {
                    motions = { { 'dash_s', se = { acts.sound('se_dash') }, collision = dash_shapes(enemy, 1) }, { 'dash_l', collision = dash_shapes(enemy, 1), keeps_hits = true } },
                    physics = { SpeedXZ = 0.34, Friction = 0.006 }, Timeout = 50, ActionType = 'MOVE',
                }),
                to('Brake', TIMEOUT),
            },
            -- The brake goes on with the dash's hits: only a rebound from a wall lets it strike those struck again.
            state('Brake') { act('Em042ActMoveEnd', { motion = { 'dash_e', collision = dash_shapes(enemy, 1), keeps_hits = true }, Timeout = 40 }), to('End', TIMEOUT) },
            state('Steal') {
                act('Em042ActChainSteal', {
                    motions = {
                        { 'dash_l', se = { acts.sound('se_dash') }, collision = dash_shapes(enemy, 3) }, 'dash_l',
                        { 'atk', se = { acts.sound('se_swing_m', 4) }, vfx = { acts.vfx('efp_swing_slash', 4) }, collision = dash_shapes(enemy, 3) },
                    },
                    physics = { SpeedXZ = 0.36 }, float0 = 0.05, float1 = 0.12, Timeout = 600, ActionType = 'MOVE',
                }),
                to('End', ENDED), to('End', TIMEOUT),
            },
            state('Cast') {
                act('Em042ActSpiderCatchStart', { motion = { 'cast', se = { acts.sound('se_arrow', 12) } }, float0 = 1, Shl = { acts.spawn(thread, { Delay = 12, Joint = 'R_Hand' }) }, physics = { SpeedXZ = 0 } }),
                to('Pull', ENDED),
            },
            state('Pull') {
                act('Em042ActSpiderCatchPull', { motion = { 'hold', collision = { enemy.body, strike(attack(1, 'blunt', 's', { HitCheck = true }), sphere(1.2, enemy.radius)) } }, Timeout = 120 }),
                to('Bite', ENDED), to('Bite', TIMEOUT),
            },
            state('Bite') {
                act('Em042ActSpiderCatchAttack', {
                    motion = { 'atk', se = { acts.sound('se_swing_m', 12) }, vfx = { acts.vfx('efp_swing_slash', 14) }, collision = { enemy.body, strike(attack(4, 'pierce', 'm'), sphere(1, enemy.radius + 0.5), 14, 22) } },
                }),
                to('End', DONE),
            },
        }
    end,
}
