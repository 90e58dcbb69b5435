-- The magician's poison mist, which leaves pools that last until its next turn; the ivy that drains up to three
-- enemies and shares what it drains; and the iron maiden that closes on one enemy.
local acts = require('battle.acts')
local casting = require('battle.casting')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to
local blow, spell, released, magic_row = melee.blow, casting.spell, casting.released, casting.magic_row

local WOOD = 3
local POISON_MIST = 4008

-- Poison Mist ----------------------------------------------------------------------------------------------------------

-- The mist settles as five pools in a fan along the flick. A second after it lies, a pool poisons whoever stands in it
-- or walks into it, until the caster's next turn; water washes the pools away.
local POOL_RADIUS = 1.3
local pool_hit = blow(POISON_MIST, 'wood', 's', 30, { PoisonValue = 60, Blow = 0, NoSmash = true, ShrinkReaction = 'NONE', BlownReaction = 'NONE', HitStopTimer = 0, Orientation = 'WIDE' })
local pool = shells.setup({
    state('Lie') {
        acts.shell_act('ShlActPoisonMistRetention', {
            Busy = false, Timeout = 0, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_poisonmist_00') },
            CollisionSequencePool = { acts.collision { acts.strike(pool_hit, acts.sphere(POOL_RADIUS)) } },
        }),
        to('Die', 'IsActionEnd'),
    },
    shells.die { BodyVfx = { acts.burst('efp_poisonball_01') } },
}, { ClassName = 'ShlPoisonMist', BgCollisionSize = POOL_RADIUS })

local POOLS = { { 0, 2.6 }, { -1.6, 4.4 }, { 1.6, 4.4 }, { -0.8, 6.4 }, { 0.8, 6.4 } }
skills.define {
    id = POISON_MIST, name = 'ポイズンミスト', description = '前方に毒の霧を広げ、\n次のターンまで残る毒の沼をつくる。', emoji = '🌫️', element = WOOD, mana = 3, power = 150, range = 7,
    record = 'SkillParamPoisonMist', optional_assets = { pool }, row = magic_row,
    flow = {
        spell('Start', nil, {
            circle = 'efp_cast_wood', frames = 12, release_se = 'se_debuff',
            shells = map(POOLS, function(at, index) return released(pool, 12 + 3 * index, { Position = { at[1], 0, at[2] } }) end),
        }),
    },
}

-- Ivy Drain -------------------------------------------------------------------------------------------------------------

-- The vine homes on an enemy, coils round it and moves on to the next, three in all; the life that it drains from each
-- rests there until the vine is done, then flies home. The caster gets it all, and each of the others a third of it.
local IVY_DRAIN = 4013
local drained = acts.vfx('efp_ivydrain_00')
local share = shells.setup({
    state('Fly') { acts.shell_act('ShlActIvyDrainShare', { ActionVfx = { drained }, TurnTo = 'NONE', Timeout = 300 }), to('Die', 'IsActionEnd'), to('Die', 'IsTimeout') },
    shells.die(),
}, { ClassName = 'ShlIvyDrainShare' })
local function flight_home(shares)
    return acts.shell_act('ShlActIvyDrainReturn', { ActionVfx = { drained }, TurnTo = 'NONE', Timeout = 300, Shl = shares })
end
local return_shell = shells.setup({
    state('Wait') { acts.shell_act(nil, { TurnTo = 'NONE', Timeout = 900, ActionVfx = { acts.vfx('efp_wnd01_27') } }), to('ReturnShare', 'GoShare'), to('Return', 'GoReturn'), to('Die', 'IsTimeout') },
    state('Return') { flight_home(nil), to('Die', 'IsActionEnd'), to('Die', 'IsTimeout') },
    -- The first shell carries the sum and sends a share from where it rises to each place of the party.
    state('ReturnShare') {
        flight_home(map({ 0, 1, 2 }, function(place) return acts.spawn(share, { IntParam = { place }, TurnTo = 'NONE' }) end)),
        to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    shells.die(),
    bools = { 'GoReturn', 'GoShare' },
}, { ClassName = 'ShlIvyDrainReturn' })
local drain = acts.strike(blow(IVY_DRAIN, 'wood', 'm', 60, { Blow = 0, NoSmash = true, ShrinkReaction = 'NONE', Range = 'LONG', Orientation = 'WIDE' }), acts.sphere(0.6))
local function move(number, next_state)
    return {
        state('Move' .. number) {
            acts.shell_act('ShlActIvyDrain', {
                physics = { SpeedXZ = 0.3 }, collision = { drain }, UpdateCollisionUID = true, TurnTo = 'VELOCITY', Timeout = 400,
                SE = number == 1 and { acts.sound('se_cast') } or nil,
            }),
            to('Hit' .. number, 'IsHit' .. number), to(number == 1 and 'Die' or 'Wait', 'IsTimeout'),
        },
        state('Hit' .. number) {
            acts.shell_act('ShlActIvyDrainHit', {
                int0 = 40, float0 = 0.6, float1 = 0.02, float2 = 0.3, Timeout = 40, TurnTo = 'NONE', SE = { acts.sound('se_debuff') },
                Shl = { acts.spawn(return_shell, { TurnTo = 'NONE' }) },
            }),
            to(next_state, 'IsTimeout'),
        },
    }
end
local ivy = shells.setup({
    move(1, 'Move2'), move(2, 'Move3'), move(3, 'Wait'),
    state('Wait') { acts.shell_act('ShlActIvyDrainWait', { physics = { SpeedXZ = 0 }, Timeout = 900 }), to('Die', 'IsActionEnd'), to('Die', 'IsTimeout') },
    shells.die { physics = { SpeedXZ = 0 } },
    triggers = { 'IsHit1', 'IsHit2', 'IsHit3' },
}, { ClassName = 'ShlIvyDrain', BgCollisionSize = 0.5 })

skills.define {
    id = IVY_DRAIN, name = 'アイビードレイン', description = 'つたを伸ばして敵を三体まで締めつけ、\n吸い取った体力を仲間に分ける。', emoji = '🌿', element = WOOD, mana = 3, power = 210, range = 16,
    effects = { 'efp_wnd01_26', 'efp_wnd01_27' }, row = magic_row,
    flow = {
        spell('Start', 'PlActIvyDrain', { circle = 'efp_cast_wood', frames = 10, shells = { released(ivy, 10) } }),
    },
}

-- Iron Maiden ----------------------------------------------------------------------------------------------------------

-- Two shells fly out beside the enemy that the flick points at and close on it from both sides; where they meet, the
-- cage shuts and its spikes strike twenty times, though never while the caught enemy is in the air.
local IRON_MAIDEN = 4019
local DARK = 5
local spikes = blow(IRON_MAIDEN, 'dark', 's', 8, { MultiHit = 20, Blow = 0, NoSmash = true, ShrinkReaction = 'NONE', HitStopTimer = 2, Orientation = 'WIDE' })
local cage = shells.setup({
    state('Move') {
        acts.shell_act(nil, { TurnTo = 'NONE', Timeout = 400, collision = { acts.strike(spikes, acts.sphere(1.2)) }, SE = { acts.sound('se_guard') } }),
        to('Idle', 'IsTimeout'),
    },
    -- The spent cage lies until the turn changes, when a guest may still hear from the host that it strikes on.
    state('Idle') { acts.shell_act('ShlActIronMaidenIdle', { Busy = false, TurnTo = 'NONE', Timeout = 600, BodyVfx = { acts.burst('efp_blast_dark') } }), to('Die', 'IsTimeout') },
    shells.die(),
}, { ClassName = 'ShlIronMaiden', AttachParam = { IsAttached = true, AttachType = 'IRON_MAIDEN' } })
local closer = shells.setup({
    state('Close') {
        acts.shell_act('ShlActIronMaidenMove', {
            physics = { SpeedXZ = 0.3, Friction = 0 }, TurnTo = 'VELOCITY', Timeout = 240, ActionVfx = { acts.vfx('efp_ironmaiden_01') },
            Shl = { acts.spawn(cage, { CreateType = 'NEVER' }) },
        }),
        to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    shells.die { physics = { SpeedXZ = 0 } },
})

skills.define {
    id = IRON_MAIDEN, name = 'アイアンメイデン', description = '敵を鉄の檻に閉じこめ、\n何度もとげで打つ。', emoji = '⛓️', element = DARK, mana = 3, power = 260, range = 14,
    effects = { 'efp_wnd01_34', 'efp_ironmaiden_00' }, row = magic_row, ai = { AIAction = 'AIActIronMaiden' },
    flow = {
        spell('Start', 'PlActIronMaiden', {
            circle = 'efp_cast_dark', frames = 12,
            shells = { released(closer, 12, { IntParam = { 0 } }), released(closer, 12, { IntParam = { 1 } }) },
        }),
    },
}
