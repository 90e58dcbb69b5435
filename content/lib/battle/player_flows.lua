-- The graphs of a party member: its main flow, the frame of a skill's flow, and each job's flick attack.
local acts = require('battle.acts')
local fields = require('fields')
local flow = require('flow')
local player_life = require('battle.player_life')
local shells = require('battle.shells')

local state, to, act = flow.state, flow.to, acts.act

local flows = {}

local motion_parameters = { triggers = { 'IsMotionEnd', 'IsMotionLoopEnd' }, floats = { 'MotionFrame' } }

-- A shape that hurts nobody and only reports what it touches, in every frame.
-- It is blind behind its unit, unless its orientation is 'WIDE'.
function flows.sensor(primitive, orientation)
    return acts.strike(obj('AttackParam') { HitCheck = true, MultiHit = -1, AttackRate = 0, Orientation = orientation }, primitive)
end

-- The main flow ----------------------------------------------------------------------------------------------------------

local function main_flow(body)
    local life = player_life { body = body, resume = to('AfterFootwork', 'IsActionEnd', 'IsAfterFootwork') }
    local watching = concat(body, { flows.sensor(acts.sphere(4.5), 'WIDE') })
    local dazed = concat(body, { acts.strike(obj('AttackParam') { SkillId = 'BLOWN', AttackRate = 0, MultiHit = -1 }, acts.sphere(0.6)) })

    -- The second set of shapes is for the arena, while the other side acts.
    local function idle(class, shapes, fields)
        return act(class, merge({
            Busy = false, SyncChangeTurn = 'SYNC_CHANGE_TURN', physics = { Friction = 0.03 },
            CollisionSequencePool = { acts.collision(shapes), acts.collision(body) },
        }, fields))
    end
    local smashes, acts_now = to('SubAction', 'ToSubAction'), to('ExecuteSkill', 'ToExecuteSkill')

    return acts.flow({
        life.states,
        state('Footwork') {
            idle('PlActFootwork', watching), life.footwork_exits,
            to('Abnormal', 'ToAbnormal'), smashes, to('SkillFootwork', 'ToSkillFootwork'), acts_now,
        },
        state('SkillFootwork') {
            idle('PlActSkillFootwork', body), life.win, to('ExecuteSkillSecond', 'ToExecuteSkillSecond'), smashes, acts_now,
            to('Footwork', 'IsActionEnd'), to('Footwork', '!ToSkillFootwork'),
        },
        state('Abnormal') { idle('PlActStatusAbnormal', dazed), life.win, to('Footwork', 'IsActionAbort'), to('ChangeTurn', 'IsActionEnd') },

        state('ExecuteSkill') {
            act('PlActExecuteSkill', { Busy = false }), life.win, to('NoReactionDie', 'ToDead'), to('AfterFootwork', 'IsActionEnd'),
        },
        state('ExecuteSkillSecond') { act('PlActExecuteSkillSecond'), life.win, to('Footwork', 'IsActionEnd') },
        state('SubAction') { act('PlActExecuteSubAction'), life.resume, to('Footwork', 'IsActionEnd') },
        state('AfterFootwork') {
            idle('PlActAfterFootwork', watching, { motion = { 'fw', keep = true, collision = watching }, SyncChangeTurn = 'NONE' }),
            life.win, smashes, to('ChangeTurn', 'IsActionEnd'),
        },
        state('ChangeTurn') { idle('ActChangeTurn', body), to('Footwork', 'IsActionEnd') },

        bools = concat(life.bools, { 'ToSkillFootwork', 'IsAfterFootwork' }),
        triggers = concat(life.triggers, { 'ToExecuteSkill', 'ToAbnormal', 'ToSubAction', 'ToDead', 'ToExecuteSkillSecond' }),
        ints = { 'JobType' },
    }, motion_parameters)
end

-- A skill's flow ---------------------------------------------------------------------------------------------------------

-- skill{ state('Start') { ..., to('End', 'IsActionEnd') }, ..., triggers = { ... } }
-- The stand-by leads to the state 'Start' (or `first`); the states lead on to 'End', or to 'Continue' for a lasting skill.
-- Options: body (its clips), standby (fields for the stand-by act), standby_class, end_class, abort_class, and the
-- parameter lists of flow.build.
local SKILL_FLOW = fields.optional(merge(flow.PARAMETERS, {
    { 'any', say = 'a state, a list of states or false' }, body = 'list', standby = 'table', standby_class = 'text',
    end_class = 'text', abort_class = 'text', first = 'text',
}))
function flows.skill(description)
    need('a skill\'s flow', description, SKILL_FLOW, 'flows.skill')
    local body = description.body or { acts.body(0.55) }
    local function settle(class) return act(class, { motion = { 'fw', keep = true, collision = body }, physics = { Friction = 0.03 } }) end
    local states = { table.unpack(description) }

    return acts.flow({
        state('Root') {},
        state('Standby') {
            act(description.standby_class or 'PlActSkillStandby', merge({ motion = { 'standby', collision = body }, Busy = false }, description.standby)),
            to('Abort', 'IsActionAbort'), to('End', 'TurnSkip'), to(description.first or 'Start', 'IsActionEnd'),
        },
        states,
        state('End') { settle(description.end_class or 'PlActSubFsmEnd') },
        state('Continue') { settle('PlActSubFsmContinue') },
        state('Abort') { act(description.abort_class or 'PlActSubFsmAbort', { Busy = false }) },

        bools = concat({ 'TurnSkip' }, description.bools),
        triggers = concat({ 'IsFsmEnd', 'IsFsmAbort', 'ToAttack', 'ToCombo' }, description.triggers),
        ints = merge({ 'Level', 'SkillPhase' }, description.ints), floats = description.floats,
    }, motion_parameters)
end

-- Flick attacks ----------------------------------------------------------------------------------------------------------

-- A swing is entered at full speed, so it skips most of its wind-up.
local SWING_START, BLOW_START, BLOW_END = 7, 8, 18
local wall_aids = { AngleAssistWall = true, LimitAngleAssistWall = 15, AlongWall = true, LimitAngleAlongWall = 12 }

-- The pieces from which one job's attack is put together.
local function attack_kit(job, body)
    local kit = {}

    -- A blow whose reaction follows the attack level; `fields` may make it something else.
    function kit.blow(kind, weight, rate, fields)
        local attack = merge({
            kind = kind, weight = weight, SkillId = job, AttackRate = rate, Blow = 100, BlownReaction = 'MOVE_ATTACK',
            IsAddWepStatusAilmentValue = true, HitDir = 'BLOW_MIDDLE', HitSpreadRate = 0.5,
        }, fields)
        local brave = acts.attack(merge(attack, { VfxHit = 'BRAVE_NORMAL' }))
        return acts.attack(merge(attack, { AttackParamPool = { brave, brave, brave, brave, brave } }))
    end

    -- A hit within a combo: it only makes the target flinch, so that the next one reaches it.
    function kit.jab(kind, rate)
        return kit.blow(kind, 's', rate, { Blow = 0, NoSmash = true, HitDir = 'BLOW_FORWARD' })
    end

    -- swing{ name, class, motion, attack, reach; optional: effect, sound, speed, shapes, fields; exits in [1].. }
    local SWING = fields.optional {
        { 'table', say = 'an exit' }, name = 'text', class = 'text', motion = { 'text', optional = false },
        attack = { 'table', optional = false }, reach = { 'table', optional = false }, effect = 'text', sound = 'text',
        speed = 'number', shapes = 'list', fields = 'table',
    }
    function kit.swing(swing)
        need('a swing', swing, SWING, 'the attack kit\'s swing')
        local clips = concat(body, swing.shapes, { acts.strike(swing.attack, swing.reach, BLOW_START, BLOW_END) })
        return state(swing.name or 'Attack') {
            act(swing.class, merge({
                motion = {
                    swing.motion, frame = swing.speed and 3 or SWING_START, collision = clips,
                    vfx = { acts.vfx(swing.effect or 'efp_swing_slash', BLOW_START) }, se = { acts.sound(swing.sound or 'se_swing_m', BLOW_START) },
                },
                physics = { SpeedXZ = swing.speed, Friction = 0.02, Reflection = 2 }, ActionType = 'ATTACK',
            }, swing.fields)),
            to('Start', 'IsActionAbort'), { table.unpack(swing) }, to('FollowThrough', 'IsActionEnd'), to('End', 'IsMotionEnd'),
        }
    end

    -- The move and its run-out: distance, time; optional: move_class, end_class, sight (how far ahead it strikes), shapes.
    local MOVE = fields.optional {
        distance = { 'number', optional = false }, time = { 'number', optional = false }, move_class = 'text',
        end_class = 'text', sight = 'number', shapes = 'list', attack = 'text',
    }
    function kit.move(move)
        need('a move', move, MOVE, 'the attack kit\'s move')
        local running = concat(body, move.shapes, { flows.sensor(acts.capsule(0.6, 0.2, move.sight or 0.7)) })
        return {
            state('Start') {
                act(move.move_class or 'PlActNormalMove', merge(wall_aids, {
                    motions = { { 'dash_s', collision = running }, { 'dash_l', collision = running } },
                    physics = { Reflection = 2 }, TurnTo = 'VELOCITY', DispRotationInterSpeed = 60, ActionType = 'ATTACK',
                    float0 = move.time, float1 = move.distance, Camera = { acts.camera('FocusBusy') },
                })),
                to(move.attack or 'Attack', 'ToAttack'), to('RunOut', 'IsActionEnd'),
            },
            state('RunOut') {
                act(move.end_class or 'PlActNormalMoveEnd', {
                    motion = { 'dash_e', collision = concat(body, move.shapes, { acts.strike(kit.jab('blunt', 30), acts.sphere(0.7), 0, 12) }) },
                    TurnTo = 'VELOCITY', ActionType = 'ATTACK',
                }),
                to('Start', 'IsActionAbort'), to('End', 'IsActionEnd'),
            },
            state('FollowThrough') { act(nil, { physics = { Friction = 0.03 } }), to('End', 'IsMotionEnd') },
        }
    end

    return kit
end

local function ahead(radius) return acts.sphere(radius, 0.8) end
local function lance(radius, length) return acts.capsule(radius, 0.4, length) end

-- By job: the states of its flick attack.
local job_attacks = {
    -- The fencer slashes once for each level of the flick.
    function(kit)
        local function slash(level, motion, attack, speed, ...)
            return kit.swing { name = 'Level' .. level, class = 'PlActJob001Attack', motion = motion, attack = attack, reach = ahead(1.15), speed = speed, ... }
        end
        return {
            kit.move { distance = 17, time = 40, attack = 'Level1' },
            slash(1, 'slash', kit.jab('slash', 40), nil, to('Level2', 'ToCombo')),
            slash(2, 'slash_back', kit.jab('slash', 30), 0.2, to('Level3', 'ToCombo')),
            slash(3, 'uppercut', kit.blow('slash', 'l', 40, { BlownReaction = 'ROLLING_BLOWN' }), 0.22),
        }
    end,

    -- The knight thrusts twice and finishes with a lunge.
    function(kit, body)
        local finish = kit.blow('pierce', 'l', 55, { HitDir = 'BLOW_FORWARD' })
        local function thrust(name, speed, next)
            return kit.swing {
                name = name, class = 'PlActJob002Attack', motion = 'thrust', effect = 'efp_swing_thrust',
                attack = kit.jab('pierce', 25), reach = lance(0.75, 1.8), speed = speed, to(next, 'ToCombo'),
            }
        end
        return {
            kit.move { distance = 15, time = 40, sight = 1 },
            thrust('Attack', nil, 'Second'), thrust('Second', 0.18, 'Finish'),
            kit.swing {
                name = 'Finish', class = 'PlActJob002AttackFinish', motion = 'tackle', effect = 'efp_swing_heavy', sound = 'se_swing_l',
                attack = finish, reach = lance(0.8, 1.9), speed = 0.26,
                fields = { CollisionSequencePool = { acts.collision(concat(body, { acts.strike(finish, lance(1.1, 3), BLOW_START, BLOW_END) })) } },
            },
        }
    end,

    -- The warrior sweeps everything in front of it away.
    function(kit)
        return {
            kit.move { distance = 14, time = 38 },
            kit.swing {
                class = 'PlActJob003Attack', motion = 'smash', effect = 'efp_swing_heavy', sound = 'se_swing_l',
                attack = kit.blow('blunt', 'l', 100), reach = ahead(1.5),
            },
        }
    end,

    -- The magician bursts all round.
    function(kit)
        return {
            kit.move { distance = 15, time = 42 },
            kit.swing {
                class = 'PlActJob004Attack', motion = 'swing', effect = 'efp_blast_plain', sound = 'se_cast',
                attack = kit.blow('light', 'm', 100, { HitDir = 'BLOW_SPREAD' }), reach = acts.sphere(1.8),
            },
        }
    end,

    -- The monk punches, and in brave form heals the allies that it passes.
    function(kit, _, job)
        local blessing = { acts.buff(obj('AttackParam') { SkillId = job, AttackRate = 0, NoBuff = true }, acts.sphere(0.9)) }
        return {
            kit.move { distance = 16, time = 42, move_class = 'PlActJob005NormalMove', end_class = 'PlActJob005MoveEnd', shapes = blessing },
            kit.swing {
                class = 'PlActJob005Attack', motion = 'punch', effect = 'efp_swing_heavy',
                attack = kit.blow('blunt', 'm', 100), reach = ahead(1.1), shapes = blessing,
            },
        }
    end,

    -- The archer shoots from a few steps away, through whatever stands in line.
    function(kit)
        return {
            kit.move { distance = 16, time = 42, sight = 2.4 },
            kit.swing {
                class = 'PlActNormalAttack', motion = 'shoot', effect = 'efp_swing_thrust', sound = 'se_arrow',
                attack = kit.blow('pierce', 'm', 100, { Range = 'LONG', HitDir = 'BLOW_FORWARD' }), reach = lance(0.7, 3.6),
            },
        }
    end,

    -- The thief cuts through without stopping; a controller counts its hits on each character for one move.
    function(kit, body)
        local cut = kit.blow('slash', 's', 100, { HitDir = 'BLOW_SPREAD', HitStopTimer = 2 })
        local hit_count = shells.setup({ state('Count') { acts.shell_act(nil, { Busy = false }) } }, { ClassName = 'ShlSkillCtrlNormalAttackThief' })
        return {
            first = 'Ready',
            state('Ready') { act('PlActNormalStartThief', { Shl = { acts.spawn(hit_count) } }), to('Start', 'IsActionEnd') },
            kit.move { distance = 22, time = 48 },
            state('Attack') {
                act('PlActThiefNormalAttack', {
                    motion = { 'dash_l', collision = concat(body, { acts.strike(cut, acts.sphere(0.95)) }), se = { acts.sound('se_swing_s') } },
                    TurnTo = 'VELOCITY', DispRotationInterSpeed = 60, ActionType = 'ATTACK', PushGroup = 'OM_ONLY',
                }),
                to('Start', 'IsActionAbort'), to('RunOut', 'IsActionEnd'),
            },
        }
    end,

    -- The hero without a job spins.
    function(kit)
        return {
            kit.move { distance = 17, time = 40 },
            kit.swing { class = 'PlActNormalAttack', motion = 'spin', attack = kit.blow('slash', 'l', 100), reach = acts.sphere(1.55) },
        }
    end,
}

local THIEF = 7

-- The actions that other characters' skills lend to this one ------------------------------------------------------------

local FENCER = 1

-- The lent states join the job's attack, whose strike follows a rally.
local function with_lent_actions(job, attack, body)
    local lent = require('battle.lent_actions').ally_states { body = body, attack = job == FENCER and 'Level1' or 'Attack' }
    for _, lent_state in ipairs(lent) do table.insert(attack, lent_state) end
    return attack
end

-- The job's `main` and `attack` flows, and further fields of its `setup` (JobSetup) and `skill` (SkillInfo).
function flows.of(job, body)
    return {
        main = main_flow(body),
        attack = flows.skill(merge(with_lent_actions(job, job_attacks[job](attack_kit(job, body), body, job), body), { body = body })),
        setup = { BlowRate = { 1.3, 1.8 }, ShrinkSpeedMin = 0.08, ShrinkSpeedMax = 0.16 },
        skill = job == THIEF and { SkillParamName = 'SkillParamThiefNormalAttack' } or nil,
    }
end

return flows
