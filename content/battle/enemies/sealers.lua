-- The seal caster, who seals the magic of the player with the most mana and then strikes with a shot of its element.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, shell_act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.shell_act, acts.sphere, acts.strike, enemies.attack

local DONE = 'IsMotionEnd'
local SEAL, FIRE, ICE, POISON, THUNDER, GRAVITY, LASER, MIST, TESLA, GRAVITON = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
local GRAVITON_REACH = 4.5
local ESCAPE_REACH = 2.5 -- a melee fighter this near makes it step away before it casts
local shots = require('battle.caster_shots') {
    fire = FIRE, ice = ICE, poison = POISON, thunder = THUNDER, gravity = GRAVITY, laser = LASER, ice_blast = ICE, mist = MIST,
    tesla = TESLA, graviton = GRAVITON,
}

-- The seal: a ring laid on the target that closes on it.
local seal_ball = shells.enemy_setup({
    state('Move') {
        shell_act('ShlActEm047SealballMove', {
            collision = { strike(attack(SEAL, 'dark', 's', { Range = 'LONG', Blow = 0, ShrinkReaction = 'NONE' }), sphere(1.1), 14, 18) },
            BodyVfx = { acts.burst('efp_em047_seal') }, SE = { acts.sound('se_debuff', 12) }, Timeout = 36, TurnTo = 'NONE',
        }),
        to('Die', 'IsTimeout'),
    },
    state('Die') { shell_act('ShlActEmCommon', { Busy = false }) },
}, { ClassName = 'ShlEm047Sealball', BgCollisionSize = 0.3 })

-- `fields.class` replaces the attack act: the wood ball's turn lets its shells strike only the target.
local function cast(name, shell, circle, fields)
    return state(name) {
        act((fields or {}).class or 'Em047ActAttack', merge({
            motion = { 'cast', vfx = { acts.vfx('efp_cast_' .. circle, 0) }, se = { acts.sound('se_cast', 4) } },
            Shl = { acts.spawn(shell, merge({ Delay = 18, Joint = 'R_Hand', TurnTo = 'NONE' }, (fields or {}).spawn)) }, Timeout = 60,
        }, fields and fields.act)),
        to('End', DONE), to('End', 'IsTimeout'),
    }
end

enemies.family {
    number = 47, name = 'シーラー', description = '魔力の多い者の魔法を封じ、\n続けて属性の魔法を放つ。', race = 'HUMAN', species = 'THOTH',
    stats = { hp = 340, atk = 140, magic = 220, defence = 30, magic_defence = 70 }, kinds = { enemies.PLAIN, enemies.ELITE },
    skills = { { magic = 30 }, { magic = 100 }, { magic = 100 }, { magic = 80 }, { magic = 100 }, { magic = 90 }, { magic = 150 }, { magic = 35 }, { magic = 110 }, { magic = 130 } },
    parameters = { ints = { 'ShotType' } },
    motions = { cast = { like = 'cast', frames = 44 } },
    effects = { 'efp_em047_seal', 'efp_stopspell_00', 'efp_stopspell_02', 'efp_em012_laser', 'efp_wnd01_06', 'efp_emwnd01_47', 'efp_blast_fire', 'efp_blast_water', 'efp_blast_wood', 'efp_blast_light', 'efp_blast_dark' },
    turn = function()
        local function shot(value, name) return to(name, ('ShotType == %d'):format(value)) end
        return {
            state('Think') { act('Em047ActStandby'), to('Escape') },
            -- A melee fighter at its side makes it step away first.
            state('Escape') { act('Em047ActThinkEscape', { Route = { MoveDistance = ESCAPE_REACH } }), to('Flee', 'IsActionEnd'), to('Search', 'IsActionAbort') },
            state('Flee') { act('EmActThinkEscapeMeleeAttackers'), to('Step', 'IsActionEnd'), to('Search', 'IsActionAbort') },
            enemies.walk('Step', { route_act = 'EmActMoveToEscapeMeleeAttackers', distance = 4, range = 0.5, speed = 7 }, 'Search', 'Search'),
            state('Search') {
                act('Em047ActSearchTarget', { float0 = GRAVITON_REACH }),
                to('End', 'ShotType == 0'), to('Aim', 'IsActionEnd'),
            },
            state('Aim') { act('Em047ActTurn', { Timeout = 30 }), to('Cast', 'IsActionEnd'), to('Cast', 'IsTimeout') },
            state('Cast') {
                act('EmActStandby'),
                shot(1, 'FireBall'), shot(2, 'IceBall'), shot(3, 'PoisonBall'), shot(4, 'ThunderBall'), shot(5, 'GraviBall'),
                shot(7, 'Laser'), shot(8, 'IceBlast'), shot(9, 'PoisonMist'), shot(10, 'Tesla'), shot(11, 'GravitonWave'), to('Seal'),
            },
            cast('Seal', seal_ball, 'dark', { spawn = { Joint = '' } }),
            cast('FireBall', shots.fire, 'fire'), cast('IceBall', shots.ice, 'water'), cast('PoisonBall', shots.poison, 'wood', { class = 'Em047ActTurn' }),
            cast('ThunderBall', shots.thunder, 'light'), cast('GraviBall', shots.gravity, 'dark', { act = { Timeout = 130 } }),
            cast('Laser', shots.laser, 'fire', { act = { Timeout = 100 } }), cast('IceBlast', shots.ice_blast, 'water'),
            cast('PoisonMist', shots.mist, 'wood'), cast('Tesla', shots.tesla, 'light', { act = { Timeout = 90 } }),
            cast('GravitonWave', shots.graviton, 'dark', { spawn = { Joint = '' } }),
        }
    end,
}
