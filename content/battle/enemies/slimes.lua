-- The slime, which bounces into its foes or spits balls of its own element, and splits in two once it is at half.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, shell_act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.shell_act, acts.sphere, acts.strike, enemies.attack

local ENDED, ABORTED = 'IsActionEnd', 'IsActionAbort'
local WATER_POOL = 2501
local ELEMENTS = { 'fire', 'water', 'wood', 'light', 'dark' }
local BALL_WAIT_TURNS = 2 -- enemy turns that a ball lies on the floor

-- The ball's flow: it learns its slime's element, hops in that element's colours and lies as a puddle of it.
local function water_ball()
    local states = {
        state('Check') {
            shell_act('ShlEm025WaterballCheckElement', { TurnTo = 'NONE' }),
            map(ELEMENTS, function(name, element) return to('Hop' .. name, ('EnemyElement == %d'):format(element)) end),
            to('Hopwater'),
        },
        shells.die { Kill = true },
    }
    for element, name in ipairs(ELEMENTS) do
        local splash = merge({ Blow = 0, ShrinkReaction = 'NONE', BlownReaction = 'NONE', Range = 'LONG' }, element == 3 and { PoisonValue = 30 } or nil)
        states[#states + 1] = state('Hop' .. name) {
            shell_act('ShlEm025WaterballMove', {
                collision = { strike(attack(2, name, 's', { Range = 'LONG' }), sphere(0.45)) },
                ActionVfx = { acts.vfx('efp_ball_' .. name) }, SE = { acts.sound('se_bubble') }, TurnTo = 'NONE', Timeout = 90,
            }),
            to('Wait' .. name, ENDED), to('Wait' .. name, 'IsTimeout'),
        }
        states[#states + 1] = state('Wait' .. name) {
            shell_act('ShlEm025WaterballWait', {
                collision = { strike(attack(3, name, 's', splash), sphere(0.9)) },
                ActionVfx = { acts.vfx('efp_em025_pool_' .. name) }, int0 = BALL_WAIT_TURNS, Busy = false, Timeout = 0, TurnTo = 'NONE',
            }),
            to('Die', ABORTED),
        }
    end
    states.ints = { 'EnemyElement' }
    return shells.setup(states, { ClassName = 'ShlEm025Waterball', BgCollisionSize = 0.45 })
end

-- The aura of a slime born from the poison boss, which reaches only those who struck it this turn.
local poison_body = shells.setup({
    state('Stay') {
        shell_act(nil, {
            collision = { strike(attack(4, 'wood', 's', { PoisonValue = 60, Blow = 0, ShrinkReaction = 'NONE', BlownReaction = 'NONE' }), sphere(1.4)) },
            ActionVfx = { acts.vfx('efp_poisonpool_00') }, Busy = false, Timeout = 0, TurnTo = 'NONE',
        }),
    },
}, { ClassName = 'ShlEm025Poisonbody' })

enemies.family {
    number = 25, name = 'スライム', description = 'ぷるぷる跳ねて体当たりする。\n半分まで弱ると二つに分かれる。', race = 'SPIRIT', species = 'SLIME_SPHERE',
    stats = { hp = 280, atk = 160, defence = 20 }, kinds = { enemies.PLAIN, enemies.ELITE },
    skills = { { power = 100 }, { magic = 90 }, { magic = 40 }, { magic = 50 } },
    motions = { atk = enemies.blow('tackle'), spit = { like = 'breath', frames = 44 }, split = { like = 'jump', frames = 40 } },
    effects = concat(map(ELEMENTS, function(name) return 'efp_em025_pool_' .. name end), { 'efp_poisonpool_00' }),
    setup = { AdjustParam = obj('Em025AdjustParam') { PoisonBodyShlSetup = poison_body } },
    turn = function(enemy)
        local ball = water_ball()
        return {
            state('Think') { act('Em025ActThinkDivision'), to('Divide', ENDED), to('Choose', ABORTED) },
            state('Divide') {
                act('Em025ActDivision', { motion = { 'split', se = { acts.sound('se_bubble', 4) }, vfx = { acts.burst('efp_blast_water', 6) } }, physics = { SpeedXZ = 0 } }),
                to('End', ENDED),
            },
            -- The copy enters in its parent's turn, so its main flow waits in its footwork and nothing is left busy.
            state('DivisionAppear') { act('Em025ActDivisionAppear', { motion = 'hop', physics = { SpeedXZ = 0 } }), to('Appeared', ENDED) },
            state('Appeared') { act('EmActEndAction', { motion = { 'fw', keep = true }, Busy = false }) },
            -- A slime of a water pool, and every elite, spits; the rest bounce into their foes.
            state('Choose') { act('EmActStandby'), to('Search', ('AppearType == %d'):format(WATER_POOL)), to('Search', ('EnemyTypeId == %d'):format(enemies.ELITE)), to('Approach') },
            enemies.melee { enemy = enemy, first = 'Approach', act = 'Em025ActMoveAttack', motion = 'atk', attack = attack(1, 'blunt', 's'), vfx = 'efp_swing_heavy', speed = 5 },
            state('Search') { act('EmActThinkNearestPlayer'), to('Close', ENDED), to('End', ABORTED) },
            enemies.walk('Close', { range = enemy.radius + 1.6, speed = 5, distance = 6, motion = 'hop' }, 'AimSpit', 'AimSpit'),
            state('AimSpit') { act('EmActTurnToTarget', { Timeout = 30 }), to('Spit', ENDED), to('Spit', 'IsTimeout') },
            state('Spit') { act('EmActNormalAttack', { motion = 'spit', Shl = { acts.spawn(ball, { Delay = 18, Position = { 0, 0.5, enemy.radius } }) } }), to('End', 'IsMotionEnd') },
        }
    end,
}
