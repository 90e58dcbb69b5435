-- Skills that strengthen their own caster for some turns, through a controller that stays beside it.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to

local SUPER_ARMOR, BERSERKER = 2004, 3011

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
    ai = { Purpose = 'DEFENCE', Command = 'DEFENCE' },
    flow = { self_buff('raise', 'ShlSkillCtrlSuperArmor', 'efp_blast_light') },
}

-- Each stage is stronger; a higher level starts higher. The berserker also takes more harm.
local function stages(boost)
    return map({ { 1.25, 1.1 }, { 1.45, 1.15 }, { 1.7, 1.2 } }, function(rates)
        return { AtkDamageUpRate = rates[1] + boost, DefDamageUpRate = rates[2] }
    end)
end

skills.define {
    id = BERSERKER, name = 'バーサーカー', description = '攻撃が当たるたびに\nターンごとに力が増していく。', emoji = '😡', mana = 3, power = 0, range = 30,
    adjust = obj('BerserkerAdjustParam') { TurnNum = 3, Level1 = stages(0), Level2 = stages(0.1), Level3 = stages(0.2), Level4 = stages(0.3) },
    effects = { 'efp_berserker_00', 'efp_berserker_01', 'efp_berserker_02' },
    ai = { Purpose = 'BUFF', Command = 'OFFENCE', AIAction = 'AIActBerserker' },
    flow = { self_buff('roar', 'ShlSkillCtrlBerserker', 'efp_blast_fire') },
}
