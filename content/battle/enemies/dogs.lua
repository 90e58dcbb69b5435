-- Hounds, hellhounds, and wolves with their chief.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere = flow.state, flow.to, acts.act, acts.sphere

local ENDED, ABORTED = 'IsActionEnd', 'IsActionAbort'
local HATE_PLUS, POWER_PERUP = 62, 4
local WHOLE_ARENA = 30
local SUMMONED_HOUND = 620

local function bite(weight) return enemies.attack(1, 'slash', weight) end

-- The walk up to the prey, after which 'Check' decides whether it is within a charge; `route_act` may aim the walk anew.
local function hunt(think, check, range, route_act, ...)
    return {
        state('Hunt') { act(think), to('Check', ENDED), to('End', ABORTED) },
        state('Check') { act(check, { Route = { AttackRange = range } }), { ... }, to('Aim', ENDED), to('Move', ABORTED) },
        enemies.walk('Move', { route_act = route_act, distance = 7, range = range - 1.5, speed = 8 }, 'Recheck', 'End'),
        state('Recheck') { act(check, { Route = { AttackRange = range } }), { ... }, to('Aim', ENDED), to('End', ABORTED) },
        enemies.aim('Attack'),
    }
end

local function charge(enemy, class, length, name)
    return state(name or 'Attack') {
        act(class, {
            motion = { 'dash_l', se = { acts.sound('se_dash') }, collision = { enemy.body, acts.strike(bite('m'), sphere(enemy.radius, 0.4)) } },
            ActionPhysicsParam = { SpeedXZ = { Value = 13 } }, Route = { AttackRange = length }, PushType = 'STRAIGHT', PushGroup = 'OM_ONLY',
        }),
        to('End', ENDED),
    }
end

-- A howl that gives the buff of this skill to every dog.
local function howl(skill, class)
    return shells.setup({
        state('Howl') {
            acts.shell_act('ShlActBuff', { collision = { acts.buff(enemies.attack(skill, 'blunt', 's'), sphere(WHOLE_ARENA)) }, Timeout = 6 }),
            to('Die', 'IsTimeout'),
        },
        shells.die(),
    }, { ClassName = class })
end

local ROAR = { 'roar', se = { acts.sound('se_roar', 22) } }

enemies.family {
    number = 6, name = 'ハウンド', description = '群れの長の遠吠えに応えて\nどこからともなく駆けつける。', race = 'BEAST', species = 'HELLHOUND',
    stats = { hp = 260, atk = 170, defence = 30 }, kinds = { enemies.PLAIN, enemies.ELITE },
    also = { { kind = enemies.ELITE, element = 0, title = 'はぐれハウンド', stats = { hp = 150, atk = 130, base_gold = 0 } } },
    motions = { atk = enemies.blow('bite') },
    turn = function(enemy)
        return {
            enemies.melee { enemy = enemy, act = 'Em006ActMoveAttack', motion = 'atk', attack = bite('s'), vfx = 'efp_swing_claw', speed = 9, distance = 13 },
            state('Intrusion') {
                act('Em006ActIntrusion', { motion = 'run', ActionPhysicsParam = { SpeedXZ = { Value = 20 } }, float1 = 0.5, Timeout = 150, BgPushType = 'DISABLE' }),
                to('End', ENDED),
                to('End', 'IsTimeout'),
            },
            state('AssaultWait') { act('EmActTurnToTarget', { motion = 'charge_s', Timeout = 30 }), to('Assault', ENDED), to('Assault', 'IsTimeout') },
            charge(enemy, 'EmActRouteCharge', 15, 'Assault'),
        }
    end,
}

enemies.family {
    number = 20, name = 'ヘルハウンド', description = '正面の敵には炎を吐き、\n元気な者には飛びかかる。', race = 'DEMON', species = 'HELLHOUND',
    stats = { hp = 560, atk = 260, magic = 240, defence = 50, burning_resist = 100 }, kinds = { enemies.PLAIN, enemies.ELITE },
    skills = { { power = 100 }, { magic = 110, element_attack = 1, element_id = 1 } }, effects = { 'efp_em020fire_00' },
    parameters = { ints = { 'AttackType' } },
    turn = function(enemy)
        local flame = enemies.attack(2, 'fire', 'm', { BurningValue = 50, Range = 'LONG' })
        return {
            state('Think') { act('EmActStandby'), to('Hunt') },
            hunt('Em020ActThinkAttack', 'Em020ActCheckTarget', 6, nil, to('Fire', ENDED, 'AttackType == 1')),
            charge(enemy, 'Em020ActMoveAttack', 7),
            state('Fire') {
                act('Em020ActFire', {
                    motion = { 'breath', se = { acts.sound('se_fire', 22) }, collision = { enemy.body, acts.strike(flame, acts.capsule(1.3, 1.5, 5.5), 26, 46) } },
                    float1 = 1, float2 = 0.2,
                }),
                to('End', 'IsMotionEnd'),
            },
        }
    end,
}

-- A wolf keeps to the weakest job as it runs, unless a hate order has marked its prey.
local function wolf_turn(enemy)
    return { hunt('Em013ActThink', 'Em013ActCheckTarget', 7, 'EmActMoveToWeakJob'), charge(enemy, 'Em013ActMoveAttack', 8) }
end

local function wolf(enemy)
    return {
        state('Think') { act('Em013ActCheckHateOrder'), to('HateOrder', ENDED), to('Hunt', ABORTED) },
        state('HateOrder') {
            act('Em013ActHateOrder', { motion = ROAR, Shl = { acts.spawn(howl(2, 'ShlEm013Hateorder'), { Delay = 26 }) } }),
            to('Hunt', 'IsMotionEnd'),
        },
        wolf_turn(enemy),
    }
end

local function chief(enemy)
    return {
        state('Think') { act('Em013ActThinkChief'), to('Assault', ENDED), to('Hunt', ABORTED) },
        state('Assault') {
            act('Em013ActAssault', {
                motion = merge(ROAR, { collision = { enemy.body, acts.buff(enemies.attack(2, 'blunt', 's'), sphere(WHOLE_ARENA), 26, 30) } }),
            }),
            to('End', 'IsMotionEnd'),
        },
        state('Summon') {
            act('Em013ActSummon', { motion = ROAR, Camera = { acts.camera('FocusStage') } }),
            to('PowerUp', ENDED, 'ToPowerUp'),
            to('End', ENDED),
        },
        state('PowerUp') {
            act('Em013ActPowerUp', { motions = { 'fw', ROAR }, Shl = { acts.spawn(howl(3), { CreateType = 'NEVER' }) } }),
            to('End', ENDED),
        },
        wolf_turn(enemy),
    }
end

enemies.family {
    number = 13, name = 'ウルフ', description = 'か弱い獲物から狙う狼。\n群れの長は手下を呼び寄せる。', race = 'BEAST', species = 'FENRIR',
    stats = { hp = 520, atk = 240, defence = 45 }, kinds = { enemies.PLAIN, enemies.BIG },
    skills = { { power = 100 }, { effect_id = HATE_PLUS, effect_turn = 2 }, { effect_id = POWER_PERUP, effect_value = 4000, effect_turn = 5 } },
    effects = { 'efp_0020' }, parameters = { triggers = { 'ToPowerUp' } },
    turn = function(enemy) return enemy.kind == enemies.BIG and chief(enemy) or wolf(enemy) end,
    by_kind = {
        [enemies.BIG] = {
            class = 'Em013Chief', title = '%sチーフ', bundle = { OptionalBundleNames = { 'em006_20' } },
            setup = { AdjustParam = obj('Em013AdjustParam') { EnemyIds = { { ChildId = SUMMONED_HOUND } } } },
        },
    },
}
