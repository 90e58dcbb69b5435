-- The graph that bosses with a situation AI share. A family's think writes "SituationId", and each situation leads
-- into one of its attack chains, which ends in 'ChangeTurn'.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')

local state, to, act = flow.state, flow.to, acts.act

local bosses = {}

local ENDED = 'IsActionEnd'

-- The fields of a state in which the boss stands still and lets turns pass.
bosses.waiting = merge(enemies.waiting, { physics = { SpeedXZ = 0 } })

function bosses.is(situation) return 'SituationId == ' .. situation end

-- The states of an attack that is announced a turn ahead: <name>_sign_s, _sign_l, _dmg and _atk.
--   class (the acts' common prefix), flinch (an act), attack (the last act's description), exits (tried before the end)
local CHAIN = require('fields').optional {
    class = { 'text', optional = false }, flinch = { 'table', optional = false }, attack = 'table', exits = 'table',
}
function bosses.announced(name, chain)
    need(('the announced attack %s'):format(tostring(name)), chain, CHAIN, 'bosses.announced')
    return {
        state(name .. '_sign_s') {
            act(chain.class .. 'SignStart', { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } }, physics = { SpeedXZ = 0 } }),
            to(name .. '_sign_l', ENDED),
        },
        state(name .. '_sign_l') {
            act(chain.class .. 'SignLoop', merge(bosses.waiting, { motion = 'sign_l' })),
            to(name .. '_atk', ENDED),
        },
        state(name .. '_dmg') { chain.flinch, to(name .. '_sign_l', ENDED) },
        state(name .. '_atk') { act(chain.class .. 'Atk', chain.attack), chain.exits or false, to('ChangeTurn', ENDED) },
    }
end

local function reactions(class, boss, classes)
    local function reaction(name, kind, motion, next_state, fields)
        return state(name) { act(class(kind), merge({ motion = motion, ActionType = 'SHRINK' }, fields)), to(next_state or 'DamageEnd', ENDED) }
    end
    local fall = { 'down', se = { acts.sound('se_down', 16) }, quake = { acts.quake(0.25, 18, { StartFrame = 16 }) } }
    return {
        reaction('dm_f', 'Shrink', 'dm_f', nil, boss.flinch),
        reaction('dm_heavy', 'ShrinkWithoutSign', 'dm_heavy'),
        state('dm_blow_head') {
            act(class('BlowHead'), { motion = 'dm_heavy', ActionType = 'BLOWN' }),
            to('dm_blow_roll_e', ENDED, 'IsInDown'),
            to('DamageEnd', ENDED),
        },
        reaction('dm_blow_roll_s', 'BlowHead', 'dm_blow_s', 'dm_blow_roll_l'),
        -- A family whose blow-off has acts of its own flies on its blow until the tumble is over.
        boss.blown and state('dm_blow_roll_l') {
            act(class('Blown'), { motion = 'dm_tumble', ActionType = 'BLOWN' }), to('dm_blow_roll_bound', 'IsMotionEnd'),
        } or reaction('dm_blow_roll_l', 'BlowHead', 'dm_tumble', 'dm_blow_roll_bound'),
        -- A family that gives fruit shakes a big one loose as it bounces, and lands lying.
        state('dm_blow_roll_bound') {
            boss.fruit_bound and act('EmActBossRollingBlownBound', { motions = { 'dm_bound', { 'down_fw', keep = true } } })
                or act(class('BlowHead'), { motion = 'dm_bound' }),
            to('DamageEnd', ENDED, 'IsInDown'),
            to('dm_blow_roll_getup', ENDED),
        },
        reaction('dm_blow_roll_e', boss.blown and 'BoundDownEnter' or 'ShrinkDown', fall),
        reaction('dm_blow_roll_getup', 'Default', 'getup'),
        reaction('dm_bound', 'ShrinkDown', 'down_dm'),
        reaction('trap', 'Trap', fall),
        reaction('bigchef', 'Bigchef', 'fw'),
        reaction('freeze', 'Freeze'),
        state('DamageEnd') {
            act(classes.DamageEnd or 'ActDamageEnd'),
            to('dead', ENDED, 'IsDead'),
            to('down_fw', ENDED, 'IsInDown'),
            boss.after_damage or false,
            boss.before_standing or false,
            to('fw', ENDED),
        },
    }
end

local function death(class, fields)
    return {
        state('getup_to_die') { act(class('Default'), { motion = 'getup' }), to('dead', ENDED) },
        state('dead') {
            act(class('Die'), merge({
                motion = { 'boss_die', se = { acts.sound('se_roar', 0), acts.sound('se_down', 70) }, vfx = { acts.burst('efp_bossdeaddown_00', 70) } },
                physics = { SpeedXZ = 0 },
            }, fields)),
            to('dead_end', ENDED),
        },
        state('dead_end') { act(class('DieEnd'), { motion = 'dead' }), to('dead_fw', ENDED) },
        state('dead_bound') { act(class('Default'), { motion = 'down_dm' }), to('dead_end', ENDED) },
        state('dead_fw') { act(class('DieEnd'), merge(bosses.waiting, { motion = { 'dead', keep = true } })) },
    }
end

-- The motions that the shared states play besides the stock ones.
bosses.motions = {
    sign_s = { like = 'charge_s', frames = 30 },
    sign_l = { like = 'charge_l', frames = 40 },
    dm_tumble = { like = 'dm_roll', frames = 16, loop = false },
    boss_die = { like = 'die', frames = 100 },
}

-- flow{ family = 'Em023', decisions = { { situation, state }, ... }, after_getup = { transitions }, flinch = fields,
--       bools =, triggers =, ints =, the family's own states... }
-- Optional: classes = { Kind = 'ClassName' } for a family whose acts are named otherwise (DamageEnd among them), first
-- (the state that the entrance leads to instead of 'fw'), and transitions tried first where a state would go on to
-- think (before_think), to get up (before_getup) or to stand in 'fw' (before_standing), and think_exits, transitions
-- out of the think that its own act does not choose; after_change_turn, tried first where a turn has ended;
-- after_damage, tried where a damage reaction has ended with the boss on its feet; fruit_bound, for a family whose
-- rolling knock-down drops a big fruit where it bounces; and blown, for a family whose
-- tumble and landing in a down have acts of their own (Blown and BoundDownEnter); die, fw and down_fw, fields of the
-- death's act and of the two standing waits'. A state of the family's own takes the place of a shared state of its name.
local BOSS = require('fields').optional(merge(flow.PARAMETERS, {
    { 'any', say = 'a state, a list of states or false' }, family = { 'text', optional = false },
    decisions = { 'list', optional = false }, classes = 'table', first = 'text', flinch = 'table', after_getup = 'table',
    before_think = 'table', before_getup = 'table', before_standing = 'table', think_exits = 'table',
    after_change_turn = 'table', after_damage = 'table', fruit_bound = 'any', blown = 'any', die = 'table', fw = 'table',
    down_fw = 'table',
}))
function bosses.flow(boss)
    need(('the boss flow of %s'):format(tostring(boss.family)), boss, BOSS, 'bosses.flow')
    local classes = boss.classes or {}
    local function class(kind) return classes[kind] or boss.family .. 'Act' .. kind end
    local first = boss.first or 'fw'
    local decisions = map(boss.decisions, function(decision)
        return flow.immediately(decision[2], bosses.is(decision[1]), table.unpack(decision, 3))
    end)
    local own_states = table.move(boss, 1, #boss, 1, {})
    -- A family's own state of a shared state's name takes that state's place.
    local own_names = {}
    local function note(items)
        for _, item in ipairs(items) do
            if type(item) == 'table' and item.state_type then own_names[item.name] = true elseif type(item) == 'table' then note(item) end
        end
    end
    note(own_states)
    local function shared(items)
        local kept = {}
        for _, item in ipairs(items) do
            if type(item) ~= 'table' then kept[#kept + 1] = item
            elseif item.state_type then kept[#kept + 1] = not own_names[item.name] and item or false
            else kept[#kept + 1] = shared(item) end
        end
        return kept
    end
    -- Parameters given as name = value start at that value.
    local function starting(parameters)
        local values = {}
        for key, value in pairs(parameters or {}) do
            if type(key) == 'string' then values[key] = value end
        end
        return values
    end
    return enemies.flow({
        bools = starting(boss.bools), ints = starting(boss.ints),
        shared {
            state('Init') { act(class('Default'), { motion = 'fw', Busy = false }), to(first) },
            state('BossDemoStart') {
                act(class('Default'), {
                    motions = { { 'roar', se = { acts.sound('se_roar', 22) }, quake = { acts.quake(0.2, 30, { StartFrame = 24 }) } }, 'fw' },
                }),
                to(first, ENDED),
            },
            state('fw') {
                act(class('Fw'), merge(bosses.waiting, { motion = { 'fw', keep = true } }, boss.fw)),
                to('dead', 'IsDead'),
                -- A boss that a blow sent back to its wait after its turn had begun does not get another go.
                to('ChangeTurn', ENDED, 'HasActed'),
                boss.before_think or false,
                to('think', ENDED),
            },
            state('down_fw') {
                act(class('Fw'), merge(bosses.waiting, { motion = { 'down_fw', keep = true } }, boss.down_fw)),
                to('getup_to_die', 'IsDead'),
                boss.before_getup or false,
                to('getup', ENDED),
            },
            state('getup') { act(class('GetUp'), { motions = { 'getup', 'fw' } }), boss.after_getup or false, to('ChangeTurn', ENDED) },
            state('think') { act(class('Think')), decisions, boss.think_exits or false },
            state('ChangeTurn') {
                act(classes.ChangeTurn or 'ActChangeTurn', { Busy = false }), boss.after_change_turn or false, boss.before_standing or false,
                to('fw', ENDED),
            },
            reactions(class, boss, classes),
            death(class, boss.die),
        },
        own_states,
    }, {
        bools = boss.bools,
        triggers = boss.triggers,
        ints = concat({ 'SituationId' }, boss.ints),
        floats = boss.floats,
    })
end

return bosses
