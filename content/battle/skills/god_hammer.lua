-- God Hammer: the monk runs up to the first enemy along the flick and brings a hammer of light down on it, which
-- throws back whoever stands around. Its legend, the iron fist, strikes wider and harder, with a ring of light.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act

local GOD_HAMMER, LIGHT = 5008, 4
local DEMON, DEMON_BONUS = 4, 5000 -- The race that the hammer of light strikes hardest, and by how much more (per ten thousand).
local SWING, LANDS = 10, 16 -- The hammer is raised at frame 10 and meets the floor at 16, as the smash's blow does.
local REACH, LEGEND_REACH = 1.8, 2.6

local function strike(name, reach, rate, looks)
    local blow = melee.blow(GOD_HAMMER, 'light', 'l', rate, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })
    return state(name) {
        act(nil, {
            motion = melee.motion('smash', { acts.strike(blow, acts.sphere(reach, 1.2), LANDS, LANDS + 4) }, {
                vfx = { acts.vfx('efp_godhammer_00', SWING), acts.burst(looks, LANDS) },
                se = { acts.sound('se_swing_l', SWING), acts.sound('se_thunder', LANDS) }, quake = { acts.quake(0.25, 16, { StartFrame = LANDS }) },
            }),
            physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusUnit') },
        }),
        to('End', 'IsMotionEnd'),
    }
end

skills.define {
    id = GOD_HAMMER, name = 'ゴッドハンマー', description = '駆け寄って光の大槌を振り下ろし、\n周りの敵ごと打ちすえる。悪魔に強い。', emoji = '🔨', element = LIGHT, mana = 3, power = 260, range = 14,
    row = function() return { race_id = DEMON, race_rate = DEMON_BONUS } end,
    effects = { 'efp_godhammer_00', 'efp_godhammer_01', 'efp_godhammer_02' },
    flow = {
        state('Start') {
            melee.dash('PlActMove', { speed = 0.42, frames = 42, clips = { require('battle.player_flows').sensor(acts.capsule(0.6, 0.2, 0.7)) } }),
            to('AttackLege', 'ToAttack', 'Effect1'), to('Attack', 'ToAttack'), to('RunOut', 'IsActionEnd'),
        },
        strike('Attack', REACH, 100, 'efp_godhammer_01'), strike('AttackLege', LEGEND_REACH, 130, 'efp_godhammer_02'),
        melee.run_out(),
    },
}
