-- The monk's three element shields: a ball thrown to the ally along the flick, which wraps it in a barrier against
-- the blows of one element for a few turns.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to

local FIRE, WATER, WOOD, LIGHT = 1, 2, 3, 4
local SHIELD_TURNS, CAST_FRAMES, RELEASE = 3, 16, 32

local function element_shield(shield)
    local ball, barrier = ('efp_%s_00'):format(shield.look), ('efp_%s_01'):format(shield.look)
    local guard = obj('AttackParam') { SkillId = shield.id, HitSelf = true, Orientation = 'WIDE' }
    local setup = shells.setup({
        state('Fly') {
            acts.shell_act('ShlActBuffFlicMoveShieldBall', { ActionVfx = { acts.vfx(ball) }, TurnTo = 'NONE' }),
            to('Shield', 'IsActionEnd'),
        },
        state('Shield') {
            acts.shell_act('ShlActBuff', {
                collision = { acts.buff(guard, acts.capsule(0.3, 0, { 0, -3, 0 })) }, BodyVfx = { acts.burst(barrier) }, Timeout = 4,
            }),
            to('Die', 'IsTimeout'),
        },
        shells.die(),
    }, { ClassName = 'ShlShieldBall' })
    local circle = { acts.vfx('efp_cast_light') }
    skills.define {
        id = shield.id, name = shield.name, description = shield.description, emoji = shield.emoji, element = shield.element, mana = 2, power = 0, range = 30,
        effects = { ball, barrier },
        row = function(factor) return { effect_id = shield.effect, effect_value = math.floor(4000 * factor), effect_turn = SHIELD_TURNS } end,
        ai = { Purpose = 'BUFF', Command = 'DEFENCE', AIAction = 'AIActShield' },
        flow = {
            state('Start') {
                acts.act('PlActBuffBallSingle', {
                    motions = {
                        melee.motion('cast_s', nil, { vfx = circle, se = { acts.sound('se_cast') } }),
                        melee.motion('cast_l', nil, { vfx = circle }), melee.motion('cast_e', nil, { se = { acts.sound('se_buff') } }),
                    },
                    float3 = CAST_FRAMES, Shl = { acts.spawn(setup, { Delay = RELEASE }) }, TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 },
                    Camera = { acts.camera('FocusAll') },
                }),
                to('End', 'IsActionEnd'),
            },
        },
    }
end

-- Each shield guards against the element of its name: fire, water (the ice shield) and wood (the leaf shield).
local FIRE_DEF_PERUP, WATER_DEF_PERUP, WOOD_DEF_PERUP = 42, 43, 44
element_shield {
    id = 5010, name = 'ファイアシールド', description = 'フリックした方向の仲間1人に\n火属性のダメージを減らす盾を張る。', emoji = '🔥', element = FIRE, effect = FIRE_DEF_PERUP, look = 'fireshield',
}
element_shield {
    id = 5011, name = 'アイスシールド', description = 'フリックした方向の仲間1人に\n水属性のダメージを減らす盾を張る。', emoji = '❄️', element = WATER, effect = WATER_DEF_PERUP, look = 'iceshield',
}
element_shield {
    id = 5012, name = 'リーフシールド', description = 'フリックした方向の仲間1人に\n木属性のダメージを減らす盾を張る。', emoji = '🍃', element = WOOD, effect = WOOD_DEF_PERUP, look = 'leafshield',
}
