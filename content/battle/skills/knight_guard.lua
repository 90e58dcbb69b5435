-- The knight's guards of the party: the four element circles and the dandelion.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local motion = melee.motion

local FIRE_CIRCLE, ICE_CIRCLE, LEAF_CIRCLE, LIGHT_CIRCLE, DANDELION = 2008, 2009, 2010, 2019, 2015
local FIRE, WATER, WOOD, LIGHT = 1, 2, 3, 4

-- A level's reach grows a little and its cut more; the circle lasts a turn longer from level 3.
local function circle_levels(radius, rate)
    local levels = {}
    for level = 1, 4 do
        levels['Lv' .. level] = { Radius = radius + 0.5 * (level - 1), DamageCutRate = rate + 5 * (level - 1), Turn = level >= 3 and 3 or 2 }
    end
    return obj('CutCircleAdjustParam')(levels)
end

-- The knight plants its lance, and the circle takes hold around it until its turns are spent.
local function circle(skill)
    local controller = shells.setup({
        state('Idle') { acts.shell_act(nil, { Busy = false }) },
        bools = { 'Effect1' }, ints = { 'SkillPhase', EffectId1 = skill.id * 10 + 1 },
    }, { ClassName = 'ShlSkillCtrlCutCircle', Name = skill.setup })
    skills.define {
        id = skill.id, name = skill.name, description = skill.description, emoji = skill.emoji, mana = 2, power = 0, range = 30,
        adjust = circle_levels(4, 20), effects = { skill.vfx },
        ai = { Purpose = 'DEFENCE', Command = 'DEFENCE', AIAction = 'AIActShield' },
        flow = {
            state('Start') {
                act(nil, {
                    motion = motion('raise', nil, { vfx = { acts.burst(skill.cast, 6) }, se = { acts.sound('se_cast', 2), acts.sound('se_roar', 10) } }),
                    TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusUnit') },
                }),
                to('Arm', 'IsMotionEnd'),
            },
            state('Arm') { act('PlActSubFsmContinue', { motion = motion('fw', nil, { keep = true }), Shl = { acts.spawn(controller) } }) },
        },
    }
end

circle { id = FIRE_CIRCLE, name = 'ファイアサークル', description = '周りの仲間が受ける\n火属性のダメージを減らす。', emoji = '🔥', setup = 'fire_circle_shl.setup', vfx = 'efp_cutcirclefire_00', cast = 'efp_blast_fire' }
circle { id = ICE_CIRCLE, name = 'アイスサークル', description = '周りの仲間が受ける\n水属性のダメージを減らす。', emoji = '❄️', setup = 'ice_circle_shl.setup', vfx = 'efp_cutcircleice_00', cast = 'efp_blast_water' }
circle { id = LEAF_CIRCLE, name = 'リーフサークル', description = '周りの仲間が受ける\n木属性のダメージを減らす。', emoji = '🍃', setup = 'wood_circle_shl.setup', vfx = 'efp_cutcircletree_00', cast = 'efp_blast_wood' }
circle { id = LIGHT_CIRCLE, name = 'ライトサークル', description = '周りの仲間が受ける\n光属性のダメージを減らす。', emoji = '✨', setup = 'light_circle_shl.setup', vfx = 'efp_cutcirclelight_00', cast = 'efp_blast_light' }

-- Dandelion: a step forward, and a flower wall that takes half of every blow on whoever stands in it.
local DANDELION_REACH = 1.6 -- The wall's half width; it reaches twice as far ahead, as its look does.
local wall = { acts.sphere(DANDELION_REACH, 1.2), acts.sphere(DANDELION_REACH, 2.8) }
local petal = melee.jab(DANDELION, 'blunt', 20, { HitDir = 'BLOW_FORWARD' })
local dandelion = shells.setup({
    state('Idle') { acts.shell_act(nil, { Busy = false }), to('Move', 'ToMove') },
    state('Move') {
        acts.shell_act('ShlActDandelionMove', { collision = { acts.strike(petal, wall[1], 0, 10), acts.strike(petal, wall[2], 0, 10) }, float0 = 0, Timeout = 12 }),
        to('Wait', 'IsTimeout'),
    },
    state('Wait') {
        acts.shell_act('ShlActDandelionWait', { Busy = false, collision = { acts.strike(petal, wall[1]), acts.strike(petal, wall[2]) } }),
        to('Idle', 'IsActionEnd', 'IsFadeOut'),
    },
    triggers = { 'ToMove', 'IsFadeOut' }, ints = { 'SkillPhase' },
}, { ClassName = 'ShlSkillCtrlDandelion' })

local dandelion_levels = {}
for level = 1, 4 do
    dandelion_levels['Lv' .. level] = { x = 1.5, y = 1.5, z = 1, DamageCutRate = 50 + 5 * (level - 1), OwnerPushWeightRate = 15, Turn = 1 }
end

skills.define {
    id = DANDELION, name = 'ダンデライオン', description = '花の壁を立てて、\nその中の仲間が受けるダメージを半分にする。', emoji = '🌼', element = WOOD, mana = 2, power = 0, range = 30,
    adjust = obj('DandelionAdjustParam')(dandelion_levels), effects = { 'efp_dandelion_00', 'efp_dandelion_04' },
    ai = { Purpose = 'DEFENCE', Command = 'DEFENCE', AIAction = 'AIActShield' },
    flow = {
        state('Start') {
            act('PlActDandelionStart', {
                motion = motion('thrust', nil, { se = { acts.sound('se_swing_l', 6) } }), TurnTo = 'INPUT_DIR', Timeout = 6,
                physics = { SpeedXZ = 0.25, Friction = 0.03 }, ActionType = 'ATTACK', Shl = { acts.spawn(dandelion) }, Camera = { acts.camera('FocusUnit') },
            }),
            to('Arm', 'IsMotionEnd'),
        },
        state('Arm') { act('PlActSubFsmContinue', { motion = motion('guard', nil, { keep = true }) }) },
        state('Footwork') {
            act('PlActDandelionFootwork', { motion = motion('guard_fw', nil, { keep = true }), Busy = false, SyncChangeTurn = 'SYNC_CHANGE_TURN', physics = { Friction = 0.03 } }),
            flow.immediately('SecondEnd', 'IsFootworkEnd'),
        },
        state('SecondEnd') { act('PlActDandelionEnd', { motion = motion('fw', nil, { keep = true }), physics = { Friction = 0.05 } }) },
        triggers = { 'IsFootworkEnd' },
    },
}

-- Gisei: the knight plants its lance, and for two of its turns takes upon itself the blows that land on the allies
-- within its ring, less the part that it cuts, sharing them with any other sacrifice near the ally. It reels under each.
local GISEI = 2003
local sacrifice = shells.setup({
    state('Idle') { acts.shell_act(nil, { Busy = false }) },
    ints = { 'SkillPhase' },
}, { ClassName = 'ShlSkillCtrlGisei' })
local hold = motion('fw', nil, { keep = true })
skills.define {
    id = GISEI, name = '犠牲', description = '2ターンのあいだ、\n近くの仲間が受けるダメージを代わりに受ける。', emoji = '🫂', mana = 2, power = 0, range = 30,
    adjust = obj('GiseiAdjustParam') { Radius = 4, DamageCutRate = 70, Turn = 2 },
    effects = { 'efp_recoverrange_00', 'efp_mce01_26' },
    ai = { Purpose = 'DEFENCE', Command = 'DEFENCE', AIAction = 'AIActGisei' },
    flow = {
        state('Start') {
            act(nil, {
                motion = motion('raise', nil, { vfx = { acts.burst('efp_blast_light', 6) }, se = { acts.sound('se_cast', 2), acts.sound('se_buff', 10) } }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusUnit') },
            }),
            to('Arm', 'IsMotionEnd'),
        },
        state('Arm') { act('PlActSubFsmContinue', { motion = hold, Shl = { acts.spawn(sacrifice) } }), to('Shrink', 'ToHit') },
        state('Shrink') { act('PlActGiseiShrink', { motion = motion('dm_f'), Busy = false }), to('Hold', 'IsMotionEnd') },
        state('Hold') { act(nil, { motion = hold, Busy = false }), to('Shrink', 'ToHit') },
        triggers = { 'ToHit' },
    },
}

-- Rosen Silt: the knight raises a shield of roses over its whole party, which quarters every blow on it until its side's
-- next turn; then it lowers the shield and lobs each living ally, itself too, a ball that raises its damage.
local ROSEN_SILT = 2018
local SHIELD_FRAME, BALL_FRAME = 16, 14
local rose_shield = shells.setup({ state('Idle') { acts.shell_act(nil, { Busy = false }) }, ints = { 'SkillPhase' } }, { ClassName = 'ShlSkillCtrlRosenSilt' })
local rose_ball = shells.buff_ball {
    attack = obj('AttackParam') { SkillId = ROSEN_SILT, HitSelf = true, Orientation = 'WIDE' }, arrival = 'ShlActRosenSiltAttackBallEnd', vfx = 'efp_rozenschild_03',
}
local held = motion('guard_fw', nil, { keep = true })
skills.define {
    id = ROSEN_SILT, name = 'ローゼンシルト', description = '次の味方ターンまで仲間全員のダメージを減らし、\nそのあと全員の攻撃力を上げる。', emoji = '🌹', mana = 3, power = 0, range = 30,
    adjust = obj('skill2018AdjustParam') { keepHateTurn = 0, attackBufValue = 20, bufKeepTurn = 2, spawnTiming = { rosenSiltChild02 = SHIELD_FRAME, attackBallBuf = BALL_FRAME } },
    effects = { 'efp_rozenschild_02', 'efp_rozenschild_03' },
    ai = { Purpose = 'DEFENCE', Command = 'DEFENCE', AIAction = 'AIActShield' },
    flow = {
        state('Start') {
            act('PlActRosenSiltCreateSkillCtrl', {
                motion = motion('raise', nil, { vfx = { acts.burst('efp_blast_light', SHIELD_FRAME) }, se = { acts.sound('se_cast', 2), acts.sound('se_buff', SHIELD_FRAME) } }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Shl = { acts.spawn(rose_shield, { CreateType = 'NEVER' }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('Arm', 'IsActionEnd'),
        },
        state('Arm') { act('PlActRosenSiltContinue', { motion = held }) },
        state('Footwork') {
            act('PlActRosenSiltFootwork', { motion = held, Busy = false, SyncChangeTurn = 'SYNC_CHANGE_TURN', physics = { Friction = 0.03 } }),
            to('Balls', 'IsActionEnd'),
        },
        state('Balls') {
            act('PlActRosenSiltlBuf', {
                motion = motion('raise', nil, { se = { acts.sound('se_buff', BALL_FRAME) } }),
                physics = { SpeedXZ = 0 }, Shl = { acts.spawn(rose_ball, { CreateType = 'NEVER' }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('SecondEnd', 'IsActionEnd'),
        },
        state('SecondEnd') { act('PlActSubFsmSecondEnd', { motion = motion('fw', nil, { keep = true }), physics = { Friction = 0.05 } }) },
    },
}
