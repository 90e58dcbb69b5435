-- The armoured guard, which fights only behind raised defences, and the berserker swordsman.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.sphere, acts.strike, enemies.attack

local ENDED, ABORTED, DONE, TIMEOUT = 'IsActionEnd', 'IsActionAbort', 'IsMotionEnd', 'IsTimeout'
local DEF_PERUP = 38
local CHOOSES = { ints = { 'AttackType' }, bools = { 'IsBerserk' } }

local function chosen(type) return ('AttackType == %d'):format(type) end
local function controller(class) return shells.setup({ state('Idle') { acts.shell_act(nil, { Busy = false }) } }, { ClassName = class }) end

local function blow(enemy, name, class, motion, skill, fields)
    return state(name) {
        act(class, merge({
            motion = {
                motion, se = { acts.sound('se_swing_l', 10) }, vfx = { acts.vfx('efp_swing_slash', 12) },
                collision = { enemy.body, strike(attack(skill, 'slash', 'm'), sphere(1.3, enemy.radius + 0.6), 12, 20) },
            },
            physics = { SpeedXZ = 0.18, Friction = 0.012 },
        }, fields)),
        to('End', DONE),
    }
end

local function approach(enemy, next_state)
    return {
        state('Route') { act('EmActThinkNearestPlayer'), to('Walk', ENDED), to('End', ABORTED) },
        enemies.walk('Walk', { range = enemy.radius + 1.6 }, 'Aim', 'End'),
        enemies.aim(next_state),
    }
end

local MOVE_ATTACK, TACKLE, FORTRESS, SUPER_ARMOR = 1, 2, 3, 4
enemies.family {
    number = 53, name = 'アーマーナイト', description = '守りを固めてから動く重騎士。\n傷つくと鉄の鎧で耐え抜く。', race = 'HUMAN', species = 'DULLAHAN',
    stats = { hp = 820, atk = 240, defence = 110, weight = 200 }, kinds = { enemies.PLAIN, enemies.ELITE },
    skills = { { power = 100 }, { power = 80 }, { effect_id = DEF_PERUP, effect_value = 3000, effect_turn = 2 } },
    parameters = CHOOSES, effects = { 'efp_lnc01_03' }, setup = { PushWeight = 200 },
    motions = { atk = enemies.blow('thrust'), bash = { like = 'tackle', frames = 56 } },
    turn = function(enemy)
        return {
            state('Think') {
                act('Em053ActThink', { float0 = 3.2 }),
                to('Route', 'ToAttack', chosen(MOVE_ATTACK)), to('Brace', 'ToAttack', chosen(TACKLE)),
                to('Fortress', 'ToAttack', chosen(FORTRESS)), to('Armour', 'ToAttack', chosen(SUPER_ARMOR)), to('End', TIMEOUT),
            },
            approach(enemy, 'Attack'),
            blow(enemy, 'Attack', 'EmActStepInStrike', 'atk', 1, { physics = { SpeedXZ = 0 }, ActionPhysicsParam = { SpeedXZ = { Value = 3 } } }),
            state('Brace') { act('ActHate', { motion = 'fw' }), to('Tackle', ENDED) },
            state('Tackle') {
                act('Em053ActTackle', {
                    motion = { 'bash', se = { acts.sound('se_dash', 28) }, collision = { enemy.body, strike(attack(2, 'blunt', 'l'), sphere(enemy.radius + 0.4, 0.4), 30, 40) } },
                    physics = { SpeedXZ = 0.3, Friction = 0.01 }, float0 = 1.5,
                }),
                to('End', DONE),
            },
            -- It sets its shield and raises its own defence and that of whoever stands beside it.
            state('Fortress') {
                act('ActShield', {
                    motion = { 'guard', se = { acts.sound('se_buff', 10) }, vfx = { acts.burst('efp_lnc01_03', 10) }, collision = { enemy.body, acts.buff(attack(3, 'blunt', 's', { HitSelf = true }), sphere(3), 10, 14) } },
                    Timeout = 50,
                }),
                to('End', ENDED), to('End', TIMEOUT),
            },
            state('Armour') {
                act('Em053ActSuperArmor', {
                    motion = { 'raise', se = { acts.sound('se_roar', 6) }, vfx = { acts.burst('efp_blast_light', 4) } }, physics = { SpeedXZ = 0 },
                    Shl = { acts.spawn(controller('ShlSkillCtrlSuperArmor'), { Delay = 8 }) }, int0 = 3, int1 = 50,
                }),
                to('Steady', DONE),
            },
            state('Steady') { act('ActFocusUnit', { motion = { 'guard', keep = true }, int0 = 20 }), to('End', ENDED) },
        }
    end,
}

local BACK_SLASH, TWISTER, BERSERKER = 2, 3, 4
enemies.family {
    number = 54, name = 'バーサーカー', description = '守りの崩れた者に飛びかかる剣士。\n追いつめられると狂戦士と化す。', race = 'HUMAN', species = 'DULLAHAN',
    stats = { hp = 780, atk = 300, defence = 60 }, kinds = { enemies.PLAIN, enemies.ELITE },
    skills = { { power = 110 }, { power = 90 }, { power = 70 } },
    parameters = CHOOSES, effects = { 'efp_footstamp_03', 'efp_berserker_00', 'efp_berserker_01', 'efp_berserker_02' },
    bundle = { SEList = asset_ref('audio/voices/male.selist') },
    motions = { atk = enemies.blow('slash'), twist = { like = 'spin', frames = 48 }, rage = { like = 'roar', frames = 72 } },
    turn = function(enemy)
        return {
            state('Think') {
                act('Em054ActThink'),
                to('Turn', 'ToAttack', chosen(BACK_SLASH)), to('Twister', 'ToAttack', chosen(TWISTER)), to('Berserk', 'ToAttack', chosen(BERSERKER)),
                to('Walk', ENDED), to('End', ABORTED),
            },
            enemies.walk('Walk', { range = enemy.radius + 1.6 }, 'Aim', 'End'),
            enemies.aim('Attack'),
            blow(enemy, 'Attack', 'EmActStepInStrike', 'atk', 1, { physics = { SpeedXZ = 0 }, ActionPhysicsParam = { SpeedXZ = { Value = 3 } } }),
            state('Turn') { act('ActHate', { motion = 'fw' }), to('BackSlash', ENDED) },
            blow(enemy, 'BackSlash', 'Em054ActBackSlash', 'slash_back', 2),
            state('Twister') {
                act('EmActNormalAttack', {
                    motion = {
                        'twist', se = { acts.sound('se_swing_l', 8) }, vfx = { acts.vfx('efp_swing_heavy', 10) },
                        collision = { enemy.body, strike(attack(3, 'slash', 'm'), sphere(enemy.radius + 1.5), 10, 30) },
                    },
                    physics = { SpeedXZ = 0.2, Friction = 0.006 },
                }),
                to('End', DONE),
            },
            state('Berserk') {
                act('Em054ActBerserker', {
                    motion = { 'rage', vfx = { acts.burst('efp_blast_fire', 4) }, se = { acts.sound('se_roar', 6) } }, physics = { SpeedXZ = 0 },
                    Shl = { acts.spawn(controller('ShlSkillCtrlEm054Berserker'), { Delay = 10 }) },
                }),
                to('End', DONE),
            },
        }
    end,
}
