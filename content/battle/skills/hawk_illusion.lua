-- Skill 5021: the monk whistles for a hawk of light, which swoops in from behind, rushes through the enemies ahead
-- one after another, nearest first, and leaves along the flick; each enemy it strikes may drop meat. The monk spins
-- while the hawk flies.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local models = require('art.models')
local motions = require('art.motions')
local objects = require('battle.objects')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to

local HAWK_SKILL, LIGHT = 5021, 4
local HAWK_MODEL = 'em037_04' -- The hawk of the bestiary, in light.

-- The hawk beats its wings as fast as a rushing bird of its family does.
local hawk_motions = motions.set('winged')
local hawk_setup = asset('battle/skill/skill5021_hawk.om_setup.asset', obj('OmSetup') {
    ClassName = 'OmBase', FsmFlow = objects.flow { state('Fly') { objects.act(nil, 'dash_l') } },
    AnimatorController = asset('battle/skill/skill5021_hawk.controller', hawk_motions.Controller),
    MotionList = asset('battle/skill/skill5021_hawk.motion_list.asset', hawk_motions.List),
})
local hawk_model = asset('battle/skill/skill5021_hawk.om_model_setup.asset', obj('OmModelSetup') {
    Prefab = models.enemy(HAWK_MODEL).Prefab, ShadowType = 'CIRCLE', ShadowScaleX = 1.2, ShadowScaleZ = 1.2,
})

local talons = melee.blow(HAWK_SKILL, 'slash', 'm', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', MultiHit = 0 })
local flight = shells.setup({
    state('Appear') { acts.shell_act('ShlActSkill5021Appear', { SE = { acts.sound('move_dash_03') } }), to('Rush', 'IsActionEnd') },
    state('Rush') {
        acts.shell_act('ShlActSkill5021Move', { collision = { acts.strike(talons, acts.sphere(1.1)) }, ActionVfx = { acts.vfx('efp_rush_light') } }),
        to('Die', 'IsActionEnd'),
    },
    shells.die(),
}, { ClassName = 'ShlSkill5021' })

local function curve(...) return { Keys = map({ ... }, function(key) return { Time = key[1], Value = key[2], InSlope = key[3], OutSlope = key[3] } end) } end

skills.define {
    id = HAWK_SKILL, name = 'サーロインイリュージョン', description = '光の鷹を呼んで前方の敵を次々に襲わせ、\n肉を落とさせる。', emoji = '🦅', element = LIGHT, mana = 4, power = 180, range = 12,
    effects = { 'efp_rush_light', 'efp_bumper_08' },
    optional_assets = { hawk_setup, hawk_model },
    adjust = obj('Skill5021AdjustParam') {
        -- Each path starts quickly and eases into its end.
        m_AnimCurveAppear = curve({ 0, 0, 2 }, { 1, 1, 0 }),
        m_DropMeatRate1 = 0.3, m_DropMeatRate2 = 0.5, m_MaxTargetEm1 = 3, m_MaxTargetEm2 = 4,
    },
    flow = {
        state('Start') {
            acts.act('PlActSkill5021CallHawk', {
                motion = melee.motion('raise', nil, { se = { acts.sound('se_cast') } }), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 },
                Shl = { acts.spawn(flight, { Delay = 10, TurnTo = 'NONE' }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('Spin', 'IsActionEnd'),
        },
        state('Spin') { acts.act('PlActSkill5021SpinLoop', { motion = melee.motion('spin_l'), physics = { SpeedXZ = 0 } }), to('SpinEnd', 'IsActionEnd') },
        state('SpinEnd') { acts.act('PlActSkill5021SpinEnd', { motion = melee.motion('cast_e'), physics = { SpeedXZ = 0 } }), to('End', 'IsActionEnd') },
    },
}
