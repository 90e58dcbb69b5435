-- The summoner's graph: the shared skeleton, and from its think a run and a blow (chained over the players it has not
-- yet hit), a sweep when it is surrounded, or a run to a skeleton that it seizes, holds up through the players' turns
-- and then throws or eats, after which it may strike at once; and the call for skeletons before the players' turn.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.em021.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.act, acts.sphere, acts.strike
local ENDED, TIMEOUT, DONE = 'IsActionEnd', 'IsTimeout', 'IsMotionEnd'
local NORMAL_ATTACK, NORMAL_COMBO, RANGE_ATTACK, THROW_ATTACK, EAT_ATTACK, EAT_SLASH = 100, 110, 200, 300, 400, 410
local EAT_NORMAL, EAT_RAMGE = 41, 42

local function chosen(attack) return ('AttackType == %d'):format(attack) end
local function combo(value) return ('ComboType == %d'):format(value) end
local function still(fields) return merge({ physics = { SpeedXZ = 0 } }, fields) end

-- `body` is the clip of the summoner's own shape, which every collision of its states keeps.
return function(body)
    -- A blow on one of its own skeletons only knocks it about; the sweep's sends it rolling.
    local knock = acts.attack { kind = 'blunt', weight = 's', SkillId = shells.skills.knock, Blow = 60, BlownReaction = 'MIDDLE_BLOWN', AttackRate = 10 }
    local roll = acts.attack { kind = 'blunt', weight = 's', SkillId = shells.skills.knock, Blow = 100, BlownReaction = 'ROLLING_BLOWN', AttackRate = 10 }
    -- Each swing strikes the players, and its skeletons too with the same blow marked as one on friends.
    local function foes_and_friends(fields) return { acts.attack(fields), acts.attack(merge(fields, { FriendHit = true })) } end
    local blow = foes_and_friends { kind = 'slash', weight = 'l', SkillId = shells.skills.blow, Blow = 90, AttackParamPool = { knock } }
    local sweep = foes_and_friends { kind = 'slash', weight = 'l', SkillId = shells.skills.sweep, Blow = 110, AttackParamPool = { roll } }
    local function swing(attacks, radius, reach, first, last)
        return { body, strike(attacks[1], sphere(radius, reach), first, last), strike(attacks[2], sphere(radius, reach), first, last) }
    end

    local function dash(name, next_state, reach)
        return state(name) {
            act('Em021ActDashLoop', { motion = { 'run', se = { acts.sound('se_dash') } }, ActionType = 'MOVE', TurnTo = 'TARGET_ONCE', physics = { SpeedXZ = 0.16 }, float0 = reach, Timeout = 120 }),
            to(next_state, ENDED), to(next_state, TIMEOUT),
        }
    end
    local function striking(name, ...)
        return state(name) {
            act('Em021ActNormalAttack', still {
                motion = { 'atk', collision = swing(blow, 1.5, 1.6, 18, 26), se = { acts.sound('se_swing_l', 16) }, vfx = { acts.vfx('efp_swing_heavy', 18) } },
                ActionType = 'ATTACK', TurnTo = 'TARGET_ONCE',
            }),
            ...,
        }
    end
    local after_blow = { to('move_atk_combo', ENDED, chosen(NORMAL_COMBO)), to('ChangeTurn', ENDED) }
    local function holding(name, class, next_state)
        return state(name) { act(class, merge(bosses.waiting, { motion = { 'hold', keep = true } })), to(next_state, ENDED) }
    end
    local function seizing(name, next_state)
        return state(name) { act('Em021ActHoldSignStart', still { motion = { 'grab', se = { acts.sound('se_cast', 10) } }, ActionType = 'ATTACK' }), to(next_state, ENDED) }
    end
    local function flinch(name, back_to)
        return state(name) { act('Em021ActShrink', { motions = { 'dm_f', 'hold' }, ActionType = 'SHRINK' }), to(back_to, ENDED) }
    end

    return bosses.flow {
        family = 'Em021',
        classes = { ShrinkWithoutSign = 'Em021ActStun', DamageEnd = 'Em021ActDamageEnd' },
        decisions = {},
        ints = { 'AttackType', 'ComboType' },
        think_exits = {
            to('dash_normal', 'ToAttack', chosen(NORMAL_ATTACK)),
            to('atk_range', 'ToAttack', chosen(RANGE_ATTACK)),
            to('dash_throw', 'ToAttack', chosen(THROW_ATTACK)),
            to('dash_eat', 'ToAttack', chosen(EAT_ATTACK)), to('dash_eat', 'ToAttack', chosen(EAT_SLASH)),
        },
        -- Blows: a run and a swing, and in a combo a run at the next player it has not yet hit.
        dash('dash_normal', 'atk_nomrl', 2.4),
        striking('atk_nomrl', table.unpack(after_blow)),
        dash('move_atk_combo', 'atk2', 2.4),
        striking('atk2', table.unpack(after_blow)),
        -- The slash that follows a meal.
        dash('dash_l', 'atk', 2.4),
        striking('atk', table.unpack(after_blow)),
        state('atk_range') {
            act('Em021ActRangeAttack', still {
                motion = { 'sweep', collision = swing(sweep, 3, 0, 20, 34), se = { acts.sound('se_swing_l', 18) }, vfx = { acts.vfx('efp_swing_heavy', 20) } },
                ActionType = 'ATTACK', Shl = { acts.spawn(shells.rolling, { CreateType = 'NEVER' }) },
            }),
            to('ChangeTurn', DONE),
        },

        -- A skeleton to throw: seized, held up a turn, and hurled at the farthest player.
        dash('dash_throw', 'throw_sign_s', 2.2),
        seizing('throw_sign_s', 'throw_sign_l'),
        holding('throw_sign_l', 'Em021ActHoldSignLoop', 'throw_atk'),
        flinch('dm_throw', 'throw_sign_l'),
        state('throw_atk') {
            act('Em021ActThrowAttack', still { motion = { 'throw', se = { acts.sound('se_swing_l', 26) } }, ActionType = 'ATTACK', Shl = { acts.spawn(shells.thrown, { CreateType = 'NEVER' }) } }),
            to('ChangeTurn', ENDED),
        },

        -- A skeleton to eat: seized, held up a turn (an elite goes down at once), and swallowed for strength.
        dash('dash_eat', 'eat_sign_s', 2.2),
        seizing('eat_sign_s', 'eat_sign_l'),
        holding('eat_sign_l', 'Em021ActHoldSignLoop', 'eat_atk'),
        flinch('dm_eat', 'eat_sign_l'),
        state('eat_atk') {
            act('Em021ActEatAttack', still { motion = { 'eat', se = { acts.sound('se_swing_m', 20), acts.sound('se_break', 100) } }, ActionType = 'ATTACK' }),
            to('dash_l', DONE, combo(EAT_NORMAL)), to('atk_range', DONE, combo(EAT_RAMGE)), to('ChangeTurn', DONE),
        },

        -- Knocked flying, and landing: what it held falls from its hand.
        state('dm_blow_roll_l') { act('Em021ActBlown', { motion = 'dm_tumble', ActionType = 'BLOWN' }), to('dm_blow_roll_bound', DONE) },
        state('dm_blow_roll_e') {
            act('Em021ActBlowRollEnd', { motion = { 'down', se = { acts.sound('se_down', 16) }, quake = { acts.quake(0.25, 18, { StartFrame = 16 }) } }, ActionType = 'BLOWN' }),
            to('DamageEnd', ENDED),
        },

        -- Its skeletons, called before the players' turn.
        state('summon') {
            act('Em021ActSummon', still { motion = { 'summon', se = { acts.sound('se_cast', 10) } }, ActionType = 'ATTACK', float0 = 24, float1 = 70 }),
            to('fw', ENDED),
        },
    }
end
