-- Charge Arrow: the archer draws while its allies act; each of their turns makes the arrow larger and faster.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local motion = melee.motion

local CHARGE_ARROW = 6019
local RELEASE_FRAME = 34

local arrow = shells.setup({
    state('Fly') {
        acts.shell_act('ShlActChargeArrowMove', {
            physics = { SpeedXZ = 0.5 }, TurnTo = 'VELOCITY', Timeout = 360,
            collision = { acts.strike(melee.blow(CHARGE_ARROW, 'pierce', 'm', 100, { Range = 'LONG', Blow = 20, NoSmash = true }), acts.sphere(0.5)) },
            ActionVfx = { acts.vfx('efp_flyingarrow_00'), acts.vfx('efp_ball_light') }, SE = { acts.sound('se_arrow') },
        }),
        to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlChargeArrow' })

local by_charge = {}
for charge = 0, 3 do
    by_charge['ChargeTurn' .. charge] = { ArrowSize = 1 + 0.5 * charge, ArrowSpeed = 1 + 0.2 * charge, ArrowReflectLimit = 1 + charge }
end

local drawn = motion('charge_l', nil, { keep = true })
skills.define {
    id = CHARGE_ARROW, name = 'チャージアロー', description = '仲間が動くあいだ弓を引きしぼり、\n壁ではね返る大きな矢を放つ。', emoji = '🏹', mana = 2, power = 220, range = 20,
    record = 'SkillParamChargeArrow', adjust = obj('ChargeArrowAdjustParam') { Lv1 = by_charge, Lv2 = by_charge, Lv3 = by_charge, Lv4 = by_charge },
    effects = { 'efp_chargelanceshadow_00', 'efp_chargelancewait_00', 'efp_chargelancewait_01', 'efp_chargelancewait_02', 'efp_counterarrow_00' },
    flow = {
        state('Start') {
            act(nil, { motion = motion('charge_s', nil, { se = { acts.sound('se_cast') } }), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 } }),
            to('Arm', 'IsMotionEnd'),
        },
        state('Arm') { act('PlActSubFsmContinue', { motion = drawn }) },
        state('Footwork') {
            act('PlActChargeArrowFootwork', { motion = drawn, Busy = false, SyncChangeTurn = 'SYNC_CHANGE_TURN', physics = { Friction = 0.03 } }),
            to('Release', 'ToAttack'),
        },
        state('Release') {
            act('PlActChargeArrowCreateShl', {
                motion = motion('full_draw', nil, { se = { acts.sound('se_swing_l', RELEASE_FRAME) } }),
                Shl = { acts.spawn(arrow, { CreateType = 'NEVER' }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsMotionEnd'),
        },
        ints = { ChargeTurn = 0 },
    },
}
