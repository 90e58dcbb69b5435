-- Small families with one trick each.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.sphere, acts.strike, enemies.attack

local ENDED, ABORTED, DONE = 'IsActionEnd', 'IsActionAbort', 'IsMotionEnd'
local LIFE_STEAL = 73
local BOTH_KINDS = { enemies.PLAIN, enemies.ELITE }
local ANYWHERE = { Route = { AttackRange = 100 } }

enemies.family {
    number = 11, name = 'サボテン', description = '根を張ったまま動かず、\n遠くから針を飛ばしてくる。', race = 'SPIRIT',
    stats = { hp = 380, atk = 190, defence = 40 }, kinds = BOTH_KINDS,
    turn = function()
        local needle = shells.arrow { attack = attack(1, 'pierce', 's'), speed = 0.4 }
        return {
            state('Think') { act('EmActSearchToNearestPlayer', ANYWHERE), to('Aim', ENDED), to('End', ABORTED) },
            enemies.aim('Attack', 'Em011ActTurn'),
            state('Attack') { act('Em011ActAttack', { motion = 'throw', Shl = { acts.spawn(needle, { Delay = 13, Joint = 'Mouth' }) } }), to('End', DONE) },
        }
    end,
}

enemies.family {
    number = 26, name = 'バット', description = '傷が深くなると血を吸って\n体力を取り戻そうとする。', race = 'DEMON',
    stats = { hp = 340, atk = 200, defence = 30 }, kinds = BOTH_KINDS,
    skills = { { power = 100 }, { power = 120, effect_id = LIFE_STEAL, effect_value = 10000 } },
    motions = { atk = enemies.blow('bite'), drain = { like = 'bite', frames = 60 } },
    turn = function(enemy)
        return {
            -- It hunts the most wounded, and keeps to that one while it flies.
            enemies.melee {
                enemy = enemy, act = 'Em026ActMoveAttack', motion = 'atk', attack = attack(1, 'pierce', 's'), vfx = 'efp_swing_claw', speed = 8, distance = 12,
                before = 'Thirst', think = 'EmActThinkLowestLife', route_act = 'EmActMoveToLowestLife',
            },
            state('Thirst') { act('Em026ActThinkLifesteal'), to('Drain', ENDED), to('Attack', ABORTED) },
            state('Drain') {
                act('Em026ActLifesteal', {
                    motion = { 'drain', se = { acts.sound('se_debuff', 20) }, collision = { enemy.body, strike(attack(2, 'dark', 's', { Blow = 0 }), sphere(enemy.radius), 20, 28) } },
                    PushGroup = 'OM_ONLY',
                }),
                to('End', ENDED),
            },
        }
    end,
}

enemies.family {
    number = 33, name = 'クラブ', description = '傷つくほどにハサミを振るう\n回数が増えていく。', race = 'CRUST', species = 'KARKINOS',
    stats = { hp = 600, atk = 170, defence = 80, magic_defence = 20 }, kinds = BOTH_KINDS,
    motions = { claw1 = { like = 'slash', frames = 56 }, claw2 = { like = 'slash_back', frames = 48 }, claw3 = { like = 'smash', frames = 52 } },
    -- The crab boss's figure: its burn flickers low on the two flanks of its shell, clear of its eyes between them.
    model_setup = {
        FireVfxAttach = obj('JointAttach') { List = { { JointName = 'Chest', Offset = { 1.1, -0.1, -0.2 } }, { JointName = 'Chest', Offset = { -1.1, -0.1, -0.2 } } } },
        BurnScale = 0.75,
    },
    turn = function(enemy)
        local function claw(number, name, next_state, weight)
            local blow = strike(attack(1, 'slash', weight, next_state and { Blow = 0 }), sphere(1.2, enemy.radius + 0.6), 20, 26)
            return state(name) {
                act('Em033ActAttack' .. number, {
                    motion = { 'claw' .. number, se = { acts.sound('se_swing_m', 17) }, vfx = { acts.vfx('efp_swing_claw', 19) }, collision = { enemy.body, blow } },
                    ActionType = 'ATTACK',
                }),
                next_state and to(next_state, 'ToAttack') or false,
                to('End', DONE),
            }
        end
        return {
            enemies.approach { range = enemy.radius + 1.4, speed = 5, motion = 'walk' },
            claw(1, 'Attack', 'Second', 's'), claw(2, 'Second', 'Third', 's'), claw(3, 'Third', nil, 'l'),
        }
    end,
}

enemies.family {
    number = 37, name = 'ホーク', description = '空から一直線に襲いかかり、\n並んだ獲物をまとめて裂く。', race = 'BEAST', species = 'WYVERN',
    stats = { hp = 400, atk = 230, defence = 30 }, kinds = { enemies.PLAIN, enemies.ELITE, enemies.BIG },
    motions = { dive = { like = 'stamp', frames = 72 } }, parameters = { ints = { 'AttackType' } },
    turn = function(enemy)
        local function talons(weight, reach, first, last) return { enemy.body, strike(attack(1, 'slash', weight), sphere(enemy.radius + reach), first, last) } end
        return {
            state('Think') {
                act('Em037ActThink'),
                to('Aim', 'ToAttack', 'AttackType == 1'), to('Spin', 'ToAttack', 'AttackType == 2'), to('Dive', 'ToAttack'), to('End', ABORTED),
            },
            enemies.aim('Dash'),
            state('Dash') {
                act('Em037ActMoveAttack', {
                    motions = { { 'dash_s', se = { acts.sound('se_dash') }, collision = talons('m', 0.2) }, { 'dash_l', collision = talons('m', 0.2) } },
                    physics = { SpeedXZ = 0.32, Friction = 0.004 }, Timeout = 44, float1 = 0.05, PushGroup = 'OM_ONLY',
                }),
                to('Stop', ENDED),
            },
            enemies.brake(),
            state('Spin') { act('Em037ActSpinFang', { motion = { 'spin', se = { acts.sound('se_swing_l', 10) }, collision = talons('m', 1.6, 12, 26) } }), to('End', DONE) },
            state('Dive') { act('Em037ActDeadDive', { motions = { 'charge_s', { 'dive', collision = talons('l', 0.8, 30, 54) } } }), to('End', ENDED) },
        }
    end,
}

enemies.family {
    number = 41, name = 'ゴブリンアーチャー', description = '近づかれると距離を取り、\n離れた場所から矢を射る。', race = 'DEMI_HUMAN', species = 'KOBOLT',
    stats = { hp = 320, atk = 210, defence = 30 }, kinds = { enemies.PLAIN, enemies.ELITE, enemies.BIG },
    skills = { { power = 100 }, { power = 45 }, { magic = 120 } }, effects = { 'efp_bow01_27' }, parameters = { ints = { 'AttackType' } },
    turn = function()
        local function volley(name, arrow, count)
            local spawns = {}
            for i = 1, count do spawns[i] = acts.spawn(arrow, { Delay = 4 + 7 * i, Joint = 'Chest' }) end
            return state(name) { act('EmActNormalAttack', { motion = 'shoot', Shl = spawns, Timeout = 20 + 7 * count }), to('End', 'IsTimeout') }
        end
        local dart = attack(2, 'pierce', 's', { Blow = 0 })
        local shadow = shells.setup {
            state('Glide') {
                acts.shell_act('ShlActEm041Shadow', { ActionVfx = { acts.vfx('efp_ball_dark') }, collision = { strike(attack(3, 'dark', 'l'), sphere(1.4), 60, 70) }, Timeout = 80 }),
                to('Die', ENDED), to('Die', 'IsTimeout'),
            },
            shells.die { ActionVfx = { acts.burst('efp_blast_dark') } },
        }
        return {
            state('Think') { act('Em041ActThinkEscape', { Route = { MoveDistance = 3 } }), to('Flee', ENDED), to('Search', ABORTED) },
            state('Flee') { act('EmActThinkEscapeMeleeAttackers'), to('Move', ENDED), to('Search', ABORTED) },
            enemies.walk('Move', { route_act = 'EmActMoveToEscapeMeleeAttackers', distance = 5, range = 0.5, speed = 7 }, 'Search', 'Search'),
            state('Search') { act('EmActSearchToNearestPlayer', merge(ANYWHERE, { motion = 'aim_l' })), to('Choose', ENDED), to('End', ABORTED) },
            state('Choose') { act('Em041ActThink'), to('Aim', ENDED) },
            enemies.aim('Shoot', 'Em041ActTurn'),
            state('Shoot') { act('EmActStandby'), to('Multi', 'AttackType == 2'), to('Gatling', 'AttackType == 4'), to('Shadow', 'AttackType == 5'), to('Shot') },
            volley('Shot', shells.arrow { attack = attack(1, 'pierce', 's'), speed = 0.45 }, 1),
            volley('Multi', shells.arrow { attack = dart, speed = 0.45, rebounds = 1 }, 3),
            volley('Gatling', shells.arrow { attack = dart, class = 'ShlEm041Gatling' }, 5),
            state('Shadow') {
                act('Em041ActShadow', { motions = { 'cast_s', 'cast_l' }, Shl = { acts.spawn(shadow, { Delay = 10 }) }, Timeout = 90 }),
                to('End', 'IsTimeout'),
            },
        }
    end,
}

enemies.family {
    number = 27, name = 'ラクーン', description = 'お金を抱えて逃げ回る。\n毎ターン叩かないと逃げてしまう。', race = 'BEAST',
    stats = { hp = 700, atk = 160, defence = 40, base_gold = 300 }, kinds = BOTH_KINDS,
    skills = { { power = 100 }, { magic = 60 }, { magic = 140, element_attack = 1, element_id = 1 } }, effects = { 'efp_em027_00' },
    main = function()
        return state('Escape') { act('EmActDieEnd', merge(enemies.waiting, { motion = { 'fw', collision = {} }, DamageOff = true })) }
    end,
    turn = function(enemy)
        local function speed(value) return { SpeedXZ = { Value = value } } end
        local gas = strike(attack(2, 'wood', 's', { PoisonValue = 50 }), sphere(2.6), 20, 24)
        local blast = shells.blast { attack = attack(3, 'fire', 'm'), radius = 2, vfx = 'efp_blast_fire', sound = 'se_explosion' }
        return {
            state('Think') { act('Em027ActThinkEscape'), to('Ready', ENDED), to('Sniff', ABORTED) },
            state('Ready') { act('Em027ActReadyEscape', { motion = { 'jump', se = { acts.sound('se_jump', 8) } } }), to('Run', DONE) },
            state('Run') { act('Em027ActMoveEscape', { motion = 'run', ActionPhysicsParam = speed(16), PushGroup = 'OM_ONLY', Timeout = 70 }), to('Gone', ENDED), to('Gone', 'IsTimeout') },
            state('Gone') { act('Em027ActMoveEscapeEnd', enemies.waiting) },
            state('Sniff') { act('Em027ActCheckAttack'), to('Fart', ENDED), to('Search', ABORTED) },
            state('Fart') {
                act('Em027ActAttackFart', { motion = { 'spin', se = { acts.sound('se_debuff', 4) }, collision = { enemy.body, gas } }, Shl = { acts.spawn(blast, { CreateType = 'NEVER' }) } }),
                to('End', ENDED),
            },
            state('Search') { act('EmActSearchToNearestPlayer', ANYWHERE), to('Grudge', ENDED), to('End', ABORTED) },
            state('Grudge') { act('Em027ActCheckHostile'), to('Charge', ENDED), to('Dance', ABORTED) },
            state('Charge') {
                act('Em027ActMoveAttack', {
                    motion = { 'run', collision = { enemy.body, strike(attack(1, 'blunt', 'm'), sphere(enemy.radius, 0.3)) } },
                    ActionPhysicsParam = speed(12), float0 = 0.02, Timeout = 150,
                }),
                to('End', ENDED), to('End', 'IsTimeout'),
            },
            state('Dance') { act('Em027ActMoveJoy', { motion = 'hop', ActionPhysicsParam = speed(5) }), to('End', ENDED), to('End', ABORTED) },
        }
    end,
}
