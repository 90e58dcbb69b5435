-- Barricades: wall pieces that join end to end, and boxes that join side to side.
local acts = require('battle.acts')
local flow = require('flow')
local objects = require('battle.objects')
local shells = require('battle.shells')

local state, to, act = flow.state, flow.to, objects.act

local ROUND, FOUR_FACES = 1, 30
local NO_ELEMENT = 0
local THICKNESS, FREE_END, JOINED_END = 0.35, 0.65, 1

local function prick(fields)
    return acts.attack(merge({ kind = 'blunt', weight = 's', SkillId = 'OM_SKILL01', Blow = 0, ShrinkReaction = 'NONE', Orientation = 'WIDE' }, fields))
end

local function bar(radius, left, right, fields) return acts.capsule(radius, { -left, 0, 0 }, { right, 0, 0 }, fields) end
local function wall(attributes, left, right) return acts.clip(acts.shape(attributes, bar(THICKNESS, left, right, { Main = true, ReboundType = ROUND }))) end
local function box(attributes, radius) return acts.clip(acts.shape(attributes, acts.sphere(radius, nil, { Main = true, ReboundType = FOUR_FACES }))) end

-- A broken piece lingers unseen until the turn is over, in case the host still has it standing.
local function breakable(piece)
    local body = acts.collision(piece.clips)
    objects.declare {
        number = piece.number, class = ('Om%04d'):format(piece.number), prop = piece.prop, row = piece.row, element = piece.element,
        setup = { Collision = body, PushWeight = 2000, PushScr = true, BgCollisionSize = THICKNESS },
        flow = objects.flow {
            state('Wait') { act(('Om%04dActWait'):format(piece.number), 'fw', { CollisionSequence = body }), to('Break', 'IsActionEnd') },
            state('Break') {
                act(piece.break_act or 'Om0800ActBreak', nil, {
                    CollisionSequence = acts.collision {}, BodyVfx = { acts.burst('efp_woodenbox_00') }, SE = { acts.sound('se_break') },
                }),
            },
        },
    }
end

local function fixed(piece)
    local body = acts.collision(piece.clips)
    objects.declare {
        number = piece.number, class = ('Om%04d'):format(piece.number), prop = piece.prop, row = merge({ hp = 1 }, piece.row), element = piece.element,
        setup = { Collision = body, UnBreakable = true, AdjustParam = piece.tuning },
        flow = objects.flow { state('Wait') { act(('Om%04dActWait'):format(piece.number), nil, merge({ CollisionSequence = body }, piece.wait)) } },
    }
end

-- Walls ----------------------------------------------------------------------------------------------------------------

local fence = wall('damage push', FREE_END, FREE_END)
breakable { number = 801, prop = 'fence', row = { name = '木の柵', hp = 600 }, clips = { fence } }
breakable {
    number = 802, prop = 'spiked_fence', element = NO_ELEMENT, row = { name = 'トゲの柵', hp = 900, atk_pl = 150, atk_em = 300 },
    clips = { fence, acts.strike(prick(), bar(THICKNESS + 0.1, FREE_END, FREE_END)) },
}

local function stone(left, right) return { wall('push rebound', left, right) } end
fixed {
    number = 803, prop = 'wall', row = { name = '石の壁' }, clips = stone(FREE_END, FREE_END),
    wait = { CollisionSequencePool = map({ stone(JOINED_END, JOINED_END), stone(FREE_END, JOINED_END), stone(JOINED_END, FREE_END) }, acts.collision) },
}

-- Boxes ----------------------------------------------------------------------------------------------------------------

breakable { number = 804, prop = 'crate', row = { name = '木箱', hp = 600 }, clips = { box('damage push', 1) }, break_act = 'Om0804ActBreak' }
fixed { number = 805, prop = 'block', row = { name = '石のブロック' }, clips = { box('push rebound', 0.55) } }
fixed {
    number = 806, prop = 'spiked_crate', element = NO_ELEMENT, row = { name = 'トゲの箱', atk_pl = 250, atk_em = 400 },
    clips = { box('push rebound', 1), acts.strike(prick { HitCheck = true }, acts.sphere(1.15)) },
    tuning = obj('Om0806AdjustParam') { MultiHit = 20 },
    wait = { Shl = { acts.spawn(shells.blast { radius = 1, vfx = 'efp_blast_plain', attack = prick() }, { CreateType = 'NEVER' }) } },
}

-- A boulder: it has no rules of its own, and only stands in the way and turns flicks aside.
local boulder = acts.collision { acts.clip(acts.shape('push rebound', acts.sphere(0.6, nil, { Main = true, ReboundType = ROUND }))) }
objects.declare {
    number = 905, class = 'Om0905', prop = 'rock', shadow = 1.2, row = { name = '大岩', hp = 1 },
    setup = { Collision = boulder, UnBreakable = true },
    flow = objects.flow { state('Stand') { act(nil, nil, { CollisionSequence = boulder }) } },
}
