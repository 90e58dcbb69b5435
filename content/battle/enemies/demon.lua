-- The biting demon: it runs a planned chain through the players, bites another enemy (or a player when none is
-- left) for what that one is good for, tracks the nearest player with a beam, or circles the arena.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.sphere, acts.strike, enemies.attack

local ENDED, ABORTED, DONE, TIMEOUT = 'IsActionEnd', 'IsActionAbort', 'IsMotionEnd', 'IsTimeout'
local NORMAL, BITE, AROUND, BEAM = 0, 1, 2, 3
local BITE_A, BITE_B = 0, 1
local POWER_PERUP, DEF_PERUP, MAGIC_PERUP, MAGIC_DEF_PERUP = 4, 38, 6, 40

local beam = shells.setup({
    state('Fire') {
        acts.shell_act(nil, {
            collision = { strike(attack(4, 'dark', 's', { Blow = 10, HitStopTimer = 0 }), acts.capsule(0.5, 0, 7)) },
            ActionVfx = { acts.vfx('efp_em015_beam') }, Timeout = 90,
        }),
        to('Die', TIMEOUT),
    },
    shells.die(),
}, { ClassName = 'ShlEm015Beam', BgCollisionSize = 0.4 })

local tuning = obj('Em015AdjustParamOther') {
    MoveRatio = 1, BiteMoveRatio = 1.2, AroundAttackRadius = 0.75, AroundAttackTime = 110, AroundAttackAngle = 300,
    BeamAttackHomingSpeed = 0.08, BeamAttackHomingAngle = 35,
    Bite = { { HpRatio = 0.5, Count = 2, MoveSpeedRatio = 1.4 }, { HpRatio = 1, Count = 1, MoveSpeedRatio = 1 } },
    BiteFencerEffect = 'ATTACK_UP', BiteKnightEffect = 'DEFENCE_UP', BiteWarierEffect = 'ATTACK_UP', BiteMagicianEffect = 'MAGIC_UP',
    BitePriestEffect = 'RECOVERY_HP', BiteThiefEffect = 'MOVE_UP', BiteArcherEffect = 'AROUND_ATTACK',
    BiteOrcEffect = 'ATTACK_UP', BiteSlimeEffect = 'RECOVERY_HP',
    BiteEffectParam = { BiteHpUpRatio = 0.2, BiteMoveUpRatio = 1.5, BiteMoveUpAttackLimit = 3 },
}

local function chosen(type) return ('AttackType == %d'):format(type) end

enemies.family {
    number = 15, name = 'デーモン', description = '仲間をもかじって力に変える悪魔。\n噛んだ相手で得るものが変わる。', race = 'DEMON', species = 'LESSER_DEMON',
    stats = { hp = 1100, atk = 300, defence = 60, weight = 200 }, kinds = { enemies.PLAIN, enemies.ELITE, enemies.BIG },
    skills = {
        { power = 110 }, { power = 60 }, { effect_id = POWER_PERUP, effect_value = 2000, effect_turn = 2 }, { power = 20 },
        { effect_id = POWER_PERUP, effect_value = 3000, effect_turn = 3 }, { effect_id = DEF_PERUP, effect_value = 3000, effect_turn = 3 },
        { effect_id = MAGIC_PERUP, effect_value = 3000, effect_turn = 3 }, { effect_id = MAGIC_DEF_PERUP, effect_value = 3000, effect_turn = 3 },
    },
    parameters = { ints = { 'AttackType', 'BiteType' }, bools = { 'IsBiteContinuous' } },
    effects = { 'efp_daemonbitea_00', 'efp_daemonbiteb_00' }, setup = { PushWeight = 200 },
    by_kind = { [enemies.ELITE] = { setup = { PushWeight = 200, AdjustParam = tuning } }, [enemies.BIG] = { setup = { PushWeight = 250, AdjustParam = tuning } } },
    joints = { Head = node('Mouth_Beam') { Position = { 0, 0.1, 0.4 } } },
    motions = { atk = enemies.blow('bite'), lunge = { like = 'tackle', frames = 40 }, bite_l = { like = 'bite', frames = 60 }, bite_s = { like = 'bite', frames = 34 }, glare = { like = 'breath_l', frames = 100 } },
    turn = function(enemy)
        local charge = { enemy.body, strike(attack(1, 'slash', 'm'), sphere(enemy.radius + 0.3)) }
        -- It may bite an ally as well as a player; the lunge reaches only the one it aims at.
        local mouth = sphere(0.8, enemy.radius + 0.3)
        local lunge = { enemy.body, strike(attack(2, 'pierce', 's', { FriendHit = true, Blow = 0 }), mouth, 10, 22), strike(attack(2, 'pierce', 's', { Blow = 0 }), mouth, 10, 22) }
        local function bite(name, motion)
            return state(name) {
                act('Em015ActBite', { motion = { motion, se = { acts.sound('se_swing_m', 16) } }, physics = { SpeedXZ = 0 } }),
                to('BiteSearch', DONE, 'IsBiteContinuous'), to('End', DONE),
            }
        end
        return {
            state('Think') {
                act('Em015ActAttackThink'),
                to('BiteSearch', ENDED, chosen(BITE)), to('Around', ENDED, chosen(AROUND)), to('Beam', ENDED, chosen(BEAM)), to('Plan', ENDED),
            },
            state('Plan') { act('Em015ActCheckTarget', { Route = { AttackRange = 12 } }), to('Route', ENDED), to('Route', ABORTED), to('End', TIMEOUT) },
            state('Route') { act('Em015ActMoveThink'), to('Walk', ENDED), to('Charge', ABORTED) },
            state('Walk') {
                act('Em015ActRouteMoveTo', { motion = 'run', ActionType = 'MOVE', Timeout = 200, ActionPhysicsParam = { SpeedXZ = { Value = 6 } }, Route = { MoveDistance = 4, AttackRange = 4 } }),
                to('Charge', ENDED), to('Charge', ABORTED), to('Charge', TIMEOUT),
            },
            state('Charge') {
                act('Em015ActAttack', { motion = { 'dash_l', se = { acts.sound('se_dash') }, collision = charge }, ActionPhysicsParam = { SpeedXZ = { Value = 14 } }, Timeout = 240 }),
                to('Stop', ENDED), to('Stop', TIMEOUT),
            },
            enemies.brake(),

            state('BiteSearch') {
                act('Em015ActCheckTargetBite', { Route = { MoveDistance = 14, AttackRange = enemy.radius + 1 }, Timeout = 240 }),
                to('Lunge', 'ToAttack'), to('BiteWalk', ENDED), to('Plan', ABORTED), to('End', TIMEOUT),
            },
            state('BiteWalk') {
                act('Em015ActMoveBite', { motion = 'run', ActionType = 'MOVE', Timeout = 200, ActionPhysicsParam = { SpeedXZ = { Value = 7 } }, Route = { MoveDistance = 10, AttackRange = enemy.radius + 1.2 } }),
                to('Lunge', ENDED), to('Lunge', ABORTED), to('Lunge', TIMEOUT),
            },
            state('Lunge') {
                act('Em015ActBiteStart', { motion = { 'lunge', se = { acts.sound('se_dash', 8) }, collision = lunge }, physics = { SpeedXZ = 0.12, Friction = 0.006 }, TurnTo = 'TARGET_UNIT_ONCE' }),
                to('BiteA', DONE, ('BiteType == %d'):format(BITE_A)), to('BiteB', DONE, ('BiteType == %d'):format(BITE_B)), to('End', DONE),
            },
            bite('BiteA', 'bite_l'), bite('BiteB', 'bite_s'),

            state('Around') {
                act('Em015ActAroundAttack', { motion = { 'run', collision = charge }, Timeout = 300 }),
                to('Stop', ENDED), to('Stop', TIMEOUT),
            },
            state('Beam') {
                act('Em015ActBeam', {
                    motion = { 'glare', se = { acts.sound('se_thunder', 10) } }, int0 = 60, Timeout = 100, physics = { SpeedXZ = 0 }, TurnTo = 'TARGET_UNIT_ONCE',
                    Shl = { acts.spawn(beam, { Delay = 10 }) },
                }),
                to('End', TIMEOUT),
            },
        }
    end,
}
