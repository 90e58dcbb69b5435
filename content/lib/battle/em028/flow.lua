-- The slime mother's graph, which is its whole mind: while its life is high it rushes to a wall and, on its next turn,
-- lays a fan of eggs; past half its life it lays eggs every turn.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.act, acts.sphere, acts.strike
local ENDED = 'IsActionEnd'

local own = {}

own.skills = { rush = 'ENEMY_SKILL01', egg = 'ENEMY_SKILL02' }

-- An egg is lobbed onto where its slime is to be born and hatches there.
own.egg = shells.setup({
    state('Fly') {
        acts.shell_act('ShlActEm028PoisonSlimeMove', {
            float0 = 1.1, float1 = -16, ActionVfx = { acts.vfx('efp_em028egg_00') }, TurnTo = 'NONE', Timeout = 0,
            collision = { strike(acts.attack { kind = 'wood', weight = 's', SkillId = own.skills.egg, Range = 'LONG', PoisonValue = 30, Blow = 10 }, sphere(0.6)) },
        }),
        to('Born', ENDED),
    },
    state('Born') { acts.shell_act('ShlActEm028PoisonSlimeBorn', { ActionVfx = { acts.burst('efp_em028hatch_00') } }), to('Die', ENDED) },
    shells.die(),
}, { ClassName = 'ShlEm028PoisonSlime', BgCollisionSize = 0.5 })

function own.flow(body)
    local rush = acts.attack { kind = 'blunt', weight = 'l', SkillId = own.skills.rush, Blow = 120 }
    local lays = state('birth') {
        act('Em028ActBirthAttack', {
            motion = { 'lay', se = { acts.sound('se_bubble', 40) } }, ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
            Shl = { acts.spawn(own.egg, { CreateType = 'NEVER' }) },
        }),
        to('ChangeTurn', ENDED),
    }
    return bosses.flow {
        family = 'Em028',
        blown = true, fruit_bound = true,
        classes = { ShrinkWithoutSign = 'Em028ActShrink' },
        decisions = {},
        floats = { 'LifeRate' },
        -- Its think only waits while the flow reads its life.
        think_exits = { to('birth', 'LifeRate <= 0.5'), to('rush') },
        lays,
        state('rush') { act('Em028ActMoveTo', {
            motions = {
                { 'rush_s', collision = { body, strike(rush, sphere(1.9), 0, 999) } },
                { 'rush_l', se = { acts.sound('se_dash') } },
                { 'rush_e', quake = { acts.quake(0.2, 14) } },
            },
            ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
        }), to('rush_end', ENDED) },
        -- After a rush its next turn is the eggs'.
        state('rush_end') { act('ActChangeTurn', { Busy = false }), to('fw_eggs', ENDED) },
        state('fw_eggs') { act('Em028ActFw', merge(bosses.waiting, { motion = { 'fw', keep = true } })), to('dead', 'IsDead'), to('birth', ENDED) },
    }
end

return own
