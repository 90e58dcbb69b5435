-- Skills that strengthen their own caster for some turns, through a controller that stays beside it.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to

local SUPER_ARMOR = 2004

local function controller(class) return shells.setup({ state('Idle') { acts.shell_act(nil, { Busy = false }) } }, { ClassName = class }) end

-- The caster takes a pose, the controller takes hold, and the turn ends.
local function self_buff(motion, class, look)
    return state('Start') {
        acts.act(nil, {
            motion = melee.motion(motion, nil, { vfx = look and { acts.burst(look, 4) }, se = { acts.sound('se_roar', 6) } }),
            TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Shl = { acts.spawn(controller(class)) }, Camera = { acts.camera('FocusUnit') },
        }),
        to('End', 'IsMotionEnd'),
    }
end

skills.define {
    id = SUPER_ARMOR, name = 'スーパーアーマー', description = '3ターンのあいだ受けるダメージを減らし、\nひるまなくなる。', emoji = '🛡️', mana = 2, power = 0, range = 30,
    adjust = obj('SuperArmerAdjustParam') { DamageCutRate = 50, Turn = 3 },
    effects = { 'efp_lnc01_03' },
    ai = { Purpose = 'DEFENCE', Command = 'DEFENCE', AIAction = 'AIActShield' },
    flow = { self_buff('raise', 'ShlSkillCtrlSuperArmor', 'efp_blast_light') },
}
