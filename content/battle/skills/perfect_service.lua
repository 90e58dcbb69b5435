-- Perfect Service: the monk dashes with a dish at the ally nearest the flick, passing through everyone else, and
-- serves it three times in a row: a cure of its ailments, then a damage-up, then a defence-up.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local skills = require('battle.skills')

local state, to = flow.state, flow.to

local PERFECT_SERVICE, LIGHT = 5018, 4
local SERVINGS = 3
local serve = obj('AttackParam') {
    SkillId = PERFECT_SERVICE, HitSelf = true, Orientation = 'WIDE',
    AttackParamPool = { obj('AttackParam') { SkillId = PERFECT_SERVICE, HitSelf = true, Orientation = 'WIDE' }, obj('AttackParam') { SkillId = PERFECT_SERVICE, HitSelf = true, Orientation = 'WIDE' } },
}
local tray = { acts.buff(serve, acts.sphere(0.9, 0.3)) }

skills.define {
    id = PERFECT_SERVICE, name = 'パーフェクトサービス', description = '料理を持って仲間1人に3回駆け寄り、\n状態異常を治して攻撃力と防御力を上げる。', emoji = '🍽️', element = LIGHT, mana = 3, power = 0, range = 30,
    effects = { 'efp_perfectservice_00', 'efp_perfectservice_01', 'efp_perfectservice_02', 'efp_perfectservice_03', 'efp_perfectservice_04' },
    adjust = obj('skill5018AjustParam') {
        -- The stop hands over at frame 12 of its 22, and the appeal at frame 30 of its 44.
        MoveEndAnimationTime = 12, AppealEndAnimationTime = 30, MoveFriction = 0.03, MoveVelocityScala = 0.12,
        bufValue = { attackValue = 50, defenceValue = 50 }, bufKeepTurn = 2,
    },
    ai = { Purpose = 'HEAL', Command = 'DEFENCE', AIAction = 'AIActHeal' },
    flow = {
        state('Start') {
            acts.act('PlActPerfectService', {
                motions = { melee.motion('dash_l', tray), melee.motion('dash_e'), melee.motion('raise', nil, { se = { acts.sound('se_buff') } }) },
                int0 = SERVINGS, physics = { SpeedXZ = 0.45, Friction = 0.01 }, Timeout = 40, TurnTo = 'VELOCITY', DispRotationInterSpeed = 60,
                ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}
