-- The knight's command and dash thrusts: Daigourei, Spike Beat, Full Armor Attack and Konshintuki.
local acts = require('battle.acts')
local flow = require('flow')
local flows = require('battle.player_flows')
local lent = require('battle.lent_actions')
local melee = require('battle.melee_skills')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local blow, jab, motion = melee.blow, melee.jab, melee.motion

local DAIGOUREI, SPIKE_BEAT, FULL_ARMOR_ATTACK, KONSHINTUKI = 2007, 2013, 2014, 2022
local RALLY_FRAME = 18

-- Daigourei: the knight raises its lance, and each ally rushes to its side and strikes.
skills.define {
    id = DAIGOUREI, name = '大号令', description = '号令をかけて仲間を呼び寄せ、\nいっせいに攻撃させる。', emoji = '📯', mana = 3, power = 100, range = 30,
    effects = { 'efp_goreirush_00' },
    ai = { Command = 'DEFENCE' },
    flow = {
        state('Start') {
            act('PlActDaigourei', {
                motion = motion('command', nil, { vfx = { acts.burst('efp_blast_light', RALLY_FRAME) }, se = { acts.sound('se_cast', 4), acts.voice('pl_vo_atk_02', RALLY_FRAME) } }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusAll') },
                Shl = lent.rally(lent.rally_shell('ShlActDaigourei', DAIGOUREI), RALLY_FRAME),
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Spike Beat: a thrusting dash that never slows down.
skills.define {
    id = SPIKE_BEAT, name = 'スパイクビート', description = '槍を構えて突進し、\n勢いを落とさず貫き続ける。', emoji = '📌', mana = 2, power = 160, range = 16,
    effects = { 'efp_spikebeat_00' },
    flow = {
        state('Start') {
            melee.dash('PlActSpikeBeatMove', {
                speed = 0.4, frames = 44, vfx = { acts.vfx('efp_spikebeat_00') },
                clips = { acts.strike(jab(SPIKE_BEAT, 'pierce', 100), acts.capsule(0.9, 0.2, 1.4)) },
                fields = { PushGroup = 'OM_ONLY' },
            }),
            to('RunOut', 'IsActionEnd'),
        },
        melee.run_out(),
    },
}

-- Full Armor Attack: the knight hurls its armour's weight forward, and shoves aside the small.
skills.define {
    id = FULL_ARMOR_ATTACK, name = 'フルアーマーアタック', description = '鎧の重さで体当たりし、\n防御力の高さを威力に変える。', emoji = '🛡', mana = 3, power = 180, range = 10,
    effects = { 'efp_fullarmor_00' },
    adjust = obj('Skill2014AjustParam') {
        RaitoOfAttackParameterAddonDamage = 0.5, moveStartFrame = 10, moveEndFrame = 40, moveDistance_lv1 = 0.32, moveDistance_lv3 = 0.42,
        collisionPrecision = 8, pushableScale = 1.2, pushingChangeWeight = 4,
    },
    flow = {
        state('Start') {
            act('PlActFullArmorAttackMove', {
                motions = {
                    motion('armor_rush', { acts.strike(blow(FULL_ARMOR_ATTACK, 'blunt', 'l', 100, { HitDir = 'BLOW_FORWARD' }), acts.sphere(1.2, 0.6), 10, 40) }, {
                        vfx = { acts.vfx('efp_fullarmor_00', 10) }, se = { acts.sound('se_swing_l', 10) },
                    }),
                    motion('armor_rush'),
                },
                physics = { SpeedXZ = 0.08, Friction = 0.002, Reflection = 2 }, Timeout = 48, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK',
                SuperArmor = true, Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}

-- Konshintuki: the dash bends toward the enemy nearest the flick, and ends in one full thrust.
local thrust = blow(KONSHINTUKI, 'pierce', 'l', 100, { HitDir = 'BLOW_FORWARD', BlownReaction = 'ROLLING_BLOWN' })
skills.define {
    id = KONSHINTUKI, name = '渾身突き', description = '近くの敵めがけて駆け寄り、\n渾身の力で突き飛ばす。', emoji = '💥', mana = 3, power = 300, range = 20,
    effects = { 'efp_bow01_23' },
    adjust = obj('Skill2022AdjustParam') { changeThrustMotionBounds = 4, stopThrustMotionBounds = 2.25 },
    flow = {
        state('Start') {
            melee.dash('PlActKonsintukiMove', { speed = 0.5, frames = 44, clips = { flows.sensor(acts.capsule(0.6, 0.2, 0.8)) } }),
            to('Attack', 'ToAttack'), to('RunOut', 'IsActionEnd'),
        },
        state('Attack') {
            act('PlActKonsintukiAttack', {
                motion = motion('lance_dash', { acts.strike(thrust, acts.capsule(1, 0.2, 2.2), 10, 22) }, {
                    vfx = { acts.vfx('efp_swing_thrust', 10) }, se = { acts.sound('se_swing_l', 10) },
                }),
                physics = { SpeedXZ = 0.18, Friction = 0.01 }, TurnTo = 'TARGET_UNIT_ONCE', ActionType = 'ATTACK', Camera = { acts.camera('FocusUnit') },
            }),
            to('End', 'IsMotionEnd'),
        },
        melee.run_out(),
    },
}
