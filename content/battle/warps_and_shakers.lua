-- The stage objects that change a hero's course: warp halls, warp holes and the shaker.
local acts = require('battle.acts')
local effects = require('art.effects')
local flow = require('flow')
local objects = require('battle.objects')
local shells = require('battle.shells')

local state, to, act = flow.state, flow.to, objects.act
local k, p = effects.kinds, effects.parts

-- Warps ----------------------------------------------------------------------------------------------------------------

-- Reports whoever touches it, and neither hurts nor blocks.
local sensor = acts.collision { acts.strike(obj('AttackParam') { HitCheck = true, Orientation = 'WIDE' }, acts.sphere(0.5)) }
local gate = { Collision = sensor, UnBreakable = true }

-- The acts play these effects themselves.
local function listed(name) return { VfxName = 'efp_' .. name, CreateType = 'NEVER' } end

local function hall(number, prop, color)
    local cover, glow = prop .. '_cover', prop .. '_glow'
    effects.define {
        [cover] = { p.wave(color, 1.4, 0.4) },
        [glow] = effects.following { k.glitter(color, 1.3), k.marker(color, 1.15, 6) },
    }
    objects.declare {
        number = number, class = ('Om%04d'):format(number), prop = prop, setup = gate, row = { name = 'ワープホール', hp = 1 },
        flow = objects.flow {
            bools = { 'ToWait', 'WaitStop' },
            state('Init') { act('OmActWarpHallInit', 'fw', { ActionVfx = { listed(glow) } }), to('Active', 'IsActionEnd') },
            state('Active') {
                act('OmActWarpHallActive', nil, { CollisionSequence = sensor, ActionVfx = { listed(cover), listed(glow), listed('wnd01_36') } }),
                to('Wait', 'IsActionEnd'),
            },
            state('Wait') { act(), to('Active', 'IsActionEnd') },
        },
    }
end

hall(911, 'warp_blue', 0x3D9BF2)
hall(912, 'warp_red', 0xF2558A)

objects.declare {
    number = 906, class = 'Om0906', prop = 'warp_hole', setup = gate, row = { name = 'ワープの穴', hp = 1 },
    flow = objects.flow {
        state('Footwork') { act('Om0906ActFootwork', 'fw', { CollisionSequence = sensor, ActionVfx = { listed('wnd01_36') } }) },
    },
}

-- The shaker -----------------------------------------------------------------------------------------------------------

local NEEDLES, NO_ELEMENT = 8, 0
local body = acts.collision { acts.body(0.7) }
local needle = shells.arrow { attack = acts.attack { kind = 'pierce', weight = 's', SkillId = 'OM_SKILL01' }, speed = 0.4 }
local needles = {}
for index = 1, NEEDLES do needles[index] = acts.spawn(needle, { CreateType = 'NEVER' }) end

objects.declare {
    number = 1001, class = 'Om1001', prop = 'shaker', shadow = 1.1, element = NO_ELEMENT,
    setup = { Collision = body, PushWeight = 2000, UnBreakable = true },
    row = { name = 'シェイカー', hp = 1, atk_pl = 0, atk_em = 500 },
    -- "wait" names no motion, so that the shake plays to its end.
    flow = objects.flow {
        state('wait') { act('Om1001ActWait', nil, { CollisionSequence = body }) },
        state('Shake') { act('Om1001ActShake', 'shake', { Busy = true, CollisionSequence = body, Shl = needles }) },
    },
}
