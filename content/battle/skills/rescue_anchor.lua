-- Rescue Anchor: the monk throws an anchor on a rope at the ally best in line with the flick, hauls the caught ally
-- back to its side, and is healed under an aura that lasts until its turn ends.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to

local RESCUE_ANCHOR, LIGHT = 5015, 4
local THROW_FRAME = 12
local HAUL_SPEED, HAUL_RANGE = 2, 20 -- The pull slows as the ally nears: a tenth of its distance in each frame.

-- The anchor's attacks are checks of friends: they find the ally and do it no harm.
local function check(name, radius)
    return acts.strike(obj('AttackParam') { SkillId = RESCUE_ANCHOR, AttackName = name, HitCheck = true, FriendHit = true, HitSelf = true, Orientation = 'WIDE' }, acts.sphere(radius))
end
local touch = check('skill5015_touch', 1.1)

local anchor = shells.setup({
    state('Fly') {
        acts.shell_act(nil, {
            physics = { SpeedXZ = 0.55 }, collision = { check('skill5015_shl_hit', 0.6) }, Timeout = 36,
            ActionVfx = { acts.vfx('efp_rescueanchor_02') }, SE = { acts.sound('se_swing_m') },
        }),
        to('Haul', 'IsHit'), to('Miss', 'IsHitScr'), to('Miss', 'IsTimeout'),
    },
    state('Haul') {
        acts.shell_act(nil, { physics = { SpeedXZ = 0 }, collision = { check('skill5015_shl_pull', 1.2) }, Timeout = 150, SE = { acts.sound('se_swing_l') } }),
        to('Die', 'IsTimeout'),
    },
    state('Miss') { acts.shell_act('ShlActRescueAnchorMiss', { physics = { SpeedXZ = 0 }, Timeout = 80 }), to('Die', 'IsTimeout') },
    shells.die(),
}, { ClassName = 'ShlRescueAnchor' })

skills.define {
    id = RESCUE_ANCHOR, name = 'レスキューアンカー', description = 'フリックした方向の仲間に錨を投げて引き寄せ、\n自分のHPを回復する。', emoji = '⚓', element = LIGHT, mana = 2, power = 0, range = 30,
    effects = { 'efp_rescueanchor_00', 'efp_rescueanchor_01', 'efp_rescueanchor_02', 'efp_rescueanchor_04' },
    row = function(factor) return { effect_value = math.floor(800 * factor) } end,
    ai = { Purpose = 'BUFF', Command = 'DEFENCE' },
    flow = {
        bools = { 'IsMiss' },
        state('Start') {
            acts.act('PlActRescueAnchor', {
                motions = {
                    melee.motion('anchor_throw', nil, { se = { acts.sound('se_swing_m', THROW_FRAME) } }),
                    melee.motion('anchor_haul', { touch }),
                },
                Shl = { acts.spawn(anchor, { Delay = THROW_FRAME, Position = { 0, 0, 0.6 } }) }, Timeout = 90, float1 = HAUL_SPEED, float2 = HAUL_RANGE,
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusAll') },
            }),
            to('Heal', 'IsActionEnd', '!IsMiss'), to('End', 'IsActionEnd'), to('End', 'IsTimeout'),
        },
        state('Heal') {
            acts.act('PlActRescueAnchorHeal', {
                motions = { melee.motion('cast_s'), melee.motion('cast_l'), melee.motion('cast_e', nil, { se = { acts.sound('se_heal') } }) }, float3 = 10,
                physics = { SpeedXZ = 0 },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}
