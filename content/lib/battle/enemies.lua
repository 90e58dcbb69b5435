-- Declares an enemy family whole: bundles, set-ups, flows and table rows, for each of its kinds and elements.
--
--   enemies.family {
--       number = 1, name = 'ゴブリン', description = '...', race = 'DEMI_HUMAN', species = 'KOBOLT',
--       stats = { hp = 420, atk = 200, defence = 40 },      -- of the plain kind at level 1; any field of an enemy row
--       kinds = { enemies.PLAIN, enemies.LEADER },          -- and `elements`, by default all five
--       skills = { { power = 100 }, { magic = 120 } },      -- ENEMY_SKILL01, 02...; per cent
--       turn = function(enemy) return enemies.melee { act = 'Em001ActMoveAttack', ... } end,
--   }
--
-- `turn` gives the sub flow's states, from 'Think' to the shared 'End'. It and the optional `main` (further states of the
-- main flow) and `flow` (a whole main flow) get { kind, radius, body }. Also optional: class, motions (see art.motions),
-- effects (that its code plays by name), parameters (of both flows), human (its idle and attacks are patterns of its sub flow), joints (see models.figure;
-- or a function of the element that gives them), and setup, model_setup and bundle with further fields.
-- `by_kind[kind]` overrides any of these, `by_element[element]` too with a set-up of that element's own, and `also` lists
-- single enemies { kind, element, overrides... }.
-- A boss whose kinds are editions of its own (`typed_kinds`) keeps each kind as its type.
-- The enemy with the model em001_32 has the row 132. A part of a many-part enemy names itself with `piece`, a letter
-- after its model's digits (em022_01a), takes its rows from `row_number` in place of its family's number, and shares
-- its family's skills (`skills = false`).
local acts = require('battle.acts')
local flow = require('flow')
local models = require('art.models')
local motions = require('art.motions')
local reactions = require('battle.reactions')
local shells = require('battle.shells')

local state, to, act = flow.state, flow.to, acts.act

local enemies = { PLAIN = 0, BIG = 1, ELITE = 2, LEADER = 3 }

local ENDED, ABORTED = 'IsActionEnd', 'IsActionAbort'
local RACES = { BEAST = 1, DRAGON = 2, SPIRIT = 3, DEMON = 4, GOD = 5, DEMI_HUMAN = 6, UNDEAD = 7, CRUST = 8, HUMAN = 9, ELF = 10 }
local ELEMENT_PREFIXES = { 'フレイム', 'アクア', 'リーフ', 'シャイン', 'ダーク' }
local KINDS = {
    [enemies.PLAIN] = { title = '%s', hp = 1, power = 1 },
    [enemies.BIG] = { title = '%sジャイアント', hp = 4, power = 1.4 },
    [enemies.ELITE] = { title = '%sエリート', hp = 2, power = 1.3 },
    [enemies.LEADER] = { title = '%sリーダー', hp = 2.2, power = 1.15 },
}

-- Flows ----------------------------------------------------------------------------------------------------------------

-- The fields of a state in which an enemy lets turns pass.
enemies.waiting = { Busy = false, SyncChangeTurn = 'SYNC_FSM_STATE' }

-- A flow with the parameters that the code of every enemy sets.
function enemies.flow(description, parameters)
    parameters = need('an enemy flow\'s parameters', parameters or {}, flow.PARAMETERS, 'enemies.flow')
    return acts.flow(description, {
        bools = concat(reactions.bools, { 'ToSubAction', 'HasActed', 'IsFlying', 'IsHuman' }, parameters.bools),
        triggers = concat({ 'IsMotionEnd', 'IsMotionLoopEnd', 'IsFsmEnd', 'IsFsmAbort', 'ToAttack' }, parameters.triggers),
        ints = concat({ 'EnemyTypeId', 'EnemyElement', 'AppearType' }, parameters.ints),
        floats = concat({ 'MotionFrame' }, parameters.floats),
    })
end

local leader_ball = shells.setup {
    state('Fly') { acts.shell_act('ShlActBuffFlicMoveLeaderBuff', { TurnTo = 'NONE' }), to('Die', ENDED), to('Die', 'IsTimeout') },
    shells.die(),
}

local function main_flow(family, enemy)
    local function runner(name, class, next_state)
        return state(name) { act(class), to(next_state, ENDED), to('Footwork', ABORTED) }
    end
    local function idle(name, class)
        return state(name) {
            act(class, merge(enemies.waiting, { physics = { Friction = 0.03 } })),
            to('NoReactionDie', 'IsDead'),
            to('ExecuteSubAction', 'ToSubAction'),
            -- An enemy that was knocked out of its attack does not get another.
            to('ChangeTurn', 'ToAttack', 'HasActed'),
            to('ExecuteAction', 'ToAttack'),
        }
    end
    return enemies.flow({
        state('Init') { act('EmActInit', { motion = 'fw', Busy = false }), to('Footwork') },
        idle('Footwork', family.human and 'EmHumanActExecuteFw' or 'EmActFootwork'),
        -- A human type gets its breath back after any blow before it may attack.
        family.human and idle('FootworkGetup', 'EmHumanActExecuteFwGetup'),
        runner('ExecuteAction', family.human and 'EmHumanActExecuteAction' or 'EmActExecuteAction', 'ChangeTurn'),
        runner('ExecuteAppear', 'EmActExecuteAppear', 'ChangeTurn'),
        runner('ExecuteSubAction', 'EmActExecuteSubAction', 'Footwork'),
        state('ChangeTurn') { act('ActChangeTurn', { motion = { 'fw', keep = true }, Busy = false }), to('Footwork', ENDED) },
        state('BossDemoStart') { act('ActBossDemoStart', { motion = { 'roar', se = { acts.sound('se_roar', 22) } } }), to('Footwork', 'IsMotionEnd') },
        enemy.kind == enemies.LEADER and state('LeaderBuff') {
            act('EmActLeaderBuff', {
                motion = { 'raise', vfx = { acts.vfx('efp_leaderbuff_00', 8) }, se = { acts.sound('se_buff', 16) } },
                float0 = 18, Shl = { acts.spawn(leader_ball, { CreateType = 'NEVER' }) },
            }),
            to('Footwork', 'IsMotionEnd'),
        },
        state('Buffed') { act('EmActLeaderBuffed', { motion = 'jump' }), to('Footwork', 'IsMotionEnd') },

        reactions.states(merge({
            damage_end = 'EmActDamageEnd', lie_down = 'EmActDownFootwork', die_standing = 'EmActDieStand', stand_up = 'EmActDamageStandUp',
            body = { enemy.body }, own = { FreezeDie = true }, resume = family.human and { to('FootworkGetup', ENDED) } or nil,
            -- A big one is too heavy to be flung by a spin: it whirls where it stands.
            spin = enemy.kind == enemies.BIG and { class = 'EmActBossSpinBlown', frames = 40 } or nil,
        }, family.reactions)),
        state('FreezeDie') { act(family.human and 'EmHumanActFreezeDie' or 'EmActFreezeDie'), to('DropItem', ENDED) },
        state('Die') { act('EmActDieDown', { motion = 'dead', Timeout = 6, physics = { SpeedXZ = 0 } }), to('DropItem', 'IsTimeout') },
        state('DropItem') { act('EmActDropItem', { DamageCollisionOff = true }), to('DieEnd', ENDED) },
        state('DieEnd') { act('EmActDieEnd', merge(enemies.waiting, { motion = { 'dead', collision = {} }, DamageOff = true })) },
        family.main and family.main(enemy) or false,
    }, family.parameters)
end

local function sub_flow(family, enemy)
    return enemies.flow({
        state('Root') {},
        family.turn and {
            not family.human and state('Standby') { act('EmActStandby'), to('Think') },
            family.turn(enemy),
            state('End') { act('EmActEndAction') },
        } or false,
    }, family.parameters)
end

-- An attack with the family's skill of this number; see acts.attack.
function enemies.attack(skill, kind, weight, fields)
    return acts.attack(merge({ kind = kind, weight = weight, SkillId = ('ENEMY_SKILL%02d'):format(skill) }, fields))
end

-- The options of the walk, the approach and the melee turn below, which refuse any other.
local ACT = { 'text', optional = true }
local DISTANCE = { 'number', min = 0, optional = true }
local WALK = { distance = DISTANCE, range = DISTANCE, speed = { 'number', above = 0, optional = true }, motion = ACT, route_act = ACT }
local APPROACH = merge(WALK, { think = ACT, first = ACT, before = ACT })
local MELEE = merge(APPROACH, {
    enemy = 'table', act = 'text', attack = 'table', motion = 'text', reach = { 'number', above = 0, optional = true }, vfx = ACT, gait = ACT,
})

local function walk_state(name, walk, when_in_range, otherwise)
    return state(name) {
        act(walk.route_act or 'ActRouteMoveTo', {
            motion = walk.motion or 'run', ActionType = 'MOVE', Timeout = 240,
            ActionPhysicsParam = { SpeedXZ = { Value = walk.speed or 6 } },
            Route = { MoveDistance = walk.distance or 9, AttackRange = walk.range or 2 },
        }),
        to(when_in_range, ENDED),
        to(otherwise, ABORTED),
        to(otherwise, 'IsTimeout'),
    }
end

-- A state that follows the planned route. Optional: distance (that it walks in a turn), range, speed (a second), motion,
-- and route_act (a walk that aims anew on its first frame; by default it keeps the aim it was given).
function enemies.walk(name, walk, when_in_range, otherwise)
    return walk_state(name, need(('the walk %s'):format(tostring(name)), walk, WALK, 'enemies.walk'), when_in_range, otherwise)
end

-- The state 'Aim', which turns to the target.
function enemies.aim(next_state, class)
    return state('Aim') { act(class or 'EmActTurnToTarget', { Timeout = 30 }), to(next_state, ENDED), to(next_state, 'IsTimeout') }
end

-- The state 'Stop', which ends a dash and the turn.
function enemies.brake()
    return state('Stop') { act(nil, { motion = 'dash_e', physics = { Friction = 0.04 } }), to('End', 'IsMotionEnd') }
end

-- The states in which an enemy chooses a player, walks up to it and turns to it; then comes 'Attack'.
--   optional: think (an act), first (the first state's name), before (a state before the attack), and all of `walk`
local function approach_states(walk)
    return {
        state(walk.first or 'Think') { act(walk.think or 'EmActThinkNearestPlayer'), to('Move', ENDED), to('End', ABORTED) },
        walk_state('Move', walk, 'Aim', 'End'),
        enemies.aim(walk.before or 'Attack'),
    }
end
function enemies.approach(walk) return approach_states(need('the approach', walk, APPROACH, 'enemies.approach')) end

-- A whole turn of a melee enemy: the approach and one blow.
--   enemy, act, attack, motion (of 40 frames, see enemies.blow); optional: reach, vfx, and all of `approach`
function enemies.melee(blow)
    need(('the melee turn of %s'):format(tostring(blow.act)), blow, MELEE, 'enemies.melee')
    local reach = blow.reach or 0.9
    local middle = blow.enemy.radius + reach / 2
    return {
        approach_states(merge({ range = blow.enemy.radius + reach + 0.6 }, blow, { motion = blow.gait or 'run' })),
        state('Attack') {
            act(blow.act, {
                motion = {
                    blow.motion, se = { acts.sound('se_swing_m', 12) }, vfx = { acts.vfx(blow.vfx or 'efp_swing_slash', 14) },
                    collision = { blow.enemy.body, acts.strike(blow.attack, acts.sphere(reach, middle), 15, 21) },
                },
                ActionType = 'ATTACK', ActionPhysicsParam = { SpeedXZ = { Value = 3 } }, Route = { AttackRange = middle + 0.5 },
            }),
            to('End', 'IsMotionEnd'),
        },
    }
end

-- A motion for `melee`, from a stock one.
function enemies.blow(like) return { like = like, frames = 40 } end

-- Assets ---------------------------------------------------------------------------------------------------------------

local function declare_setup(family, kind, model)
    local path = ('battle/em/em%03d_%d%s%s_'):format(family.number, kind, family.piece or '', family.setup_suffix or '')
    local enemy = { kind = kind, radius = model.Radius, body = family.body and family.body(model) or acts.body(model.Radius) }
    local body = asset(path .. 'body.asset', acts.collision { enemy.body })
    local set = motions.set(model.Rig, family.motions)
    for _, row in ipairs(set.List.List) do row.CollisionSequence = row.CollisionSequence or body end

    local group = family.is_boss and 'BOSS' or 'ENEMY'
    -- Its marker's heights: over the body, and lower over the body lying down. A family that keeps the lower one
    -- while it stands, or whose body rides above the ground, gives its own (`markers`, from the model).
    local marker_up, marker_down = model.Height + 0.2, model.Height * 0.6
    if family.markers then marker_up, marker_down = family.markers(model) end
    local setup = obj('EnemySetup', merge({
        ClassName = family.class or ('Em%03d'):format(family.number),
        AnimatorController = set.Controller, MotionBank = { set.List }, FreezeCollisionSequence = body,
        FsmFlow = family.flow and family.flow(enemy) or main_flow(family, enemy), FsmFlowSub = sub_flow(family, enemy),
        HitGroup = group, PushGroup = group, PushWeight = family.is_boss and 2000 or 100, Blown = kind == enemies.BIG and 200 or 60,
        BgCollisionSize = model.Reach or model.Radius, DownBgCollisionSize = model.DownReach, DeadBgCollisionSize = model.FallReach, BgCollisionOfsZ = 0, BoundingSphereSize = math.max(1, model.Height / 2),
        UIOffset = marker_up, UIOffsetDown = marker_down,
        EnemySpecies = family.species, LeaderBuff = kind == enemies.LEADER and { AttackUp = 30, MagicAttackUp = 30 } or nil,
    }, family.setup))
    -- An enemy plays its acts' motions from its own list only: one that another unit's list holds plays nothing on it.
    local own = {}
    for _, row in ipairs(set.List.List) do own[row.Name] = true end
    local owner = ('the motion list of enemy family %d%s (rig %s)'):format(family.number, family.piece or '', model.Rig)
    given_within(setup, 'motion', 'MotionName', own, owner)
    return asset(path .. 'setup.asset', setup)
end

-- The height of the body that the burn's flames are drawn for at a scale of one, a humanoid's, and the least scale
-- at which they are drawn, a small goblin's.
local BURN_HEIGHT, SMALLEST_BURN = 2, 0.9

local function model_setup(family, model, element)
    local size = family.is_boss and 'BOSS' or model.Radius > 1 and 'LARGE' or 'SMALL'
    local scale = model.Radius / 0.6
    local torso = obj('JointAttach') { List = { { JointName = 'Chest', Radius = model.Radius * 0.7 } } }
    local joints = type(family.joints) == 'function' and family.joints(element) or family.joints
    local prefab = joints
        and template(('model/enemy/%s_jointed.prefab'):format(model.Id), node(model.Id) { obj('Animator') {}, models.figure(model, joints) })
    local fields = { Prefab = prefab or model.Prefab, ModelSize = size, VfxSize = size, FireVfxAttach = torso, IceVfxAttach = torso, ArrowVfxAttach = torso }
    fields.OverheadAttachOffset = { 0, 0.42 * model.Height, 0 }
    fields.VfxBundleListAdd = family.effects and obj('VfxBundleListTable') { List = map(family.effects, function(name) return { vfx_name = given('effect', name) } end) }
    for _, name in ipairs { 'Shadow', 'Die', 'FireDie', 'Stan', 'Trap', 'Burn', 'Buff', 'Down' } do fields[name .. 'Scale'] = scale end
    -- Flames rise: on a body lower than it is wide a burn is sized by the body's height, so that the flames lick over
    -- its back instead of standing over it like a curtain; never smaller than on a small foe, on which it must read.
    fields.BurnScale = math.min(scale, math.max(model.Height / BURN_HEIGHT, SMALLEST_BURN))
    return obj('CharacterModelSetup', merge(fields, family.model_setup))
end

-- Rows -----------------------------------------------------------------------------------------------------------------

-- The figures of an enemy's row that a family's `stats` may set; resistances and the like are in per cent.
local STATS = {
    hp = { 'whole', min = 1 }, atk = { 'whole', min = 0 }, magic = { 'whole', min = 0, optional = true },
    speed = { 'whole', min = 0, optional = true }, weight = { 'whole', min = 1, optional = true },
    short_defence = { 'whole', min = 0, optional = true }, long_defence = { 'whole', min = 0, optional = true },
    magic_defence = { 'whole', min = 0, optional = true }, knock_down_max = { 'whole', min = 0, optional = true },
    burning_resist = { 'whole', min = 0, max = 100, optional = true }, freeze_resist = { 'whole', min = 0, max = 100, optional = true },
    poison_resist = { 'whole', min = 0, max = 100, optional = true }, stun_resist = { 'whole', min = 0, max = 100, optional = true },
    smash_3rd_no_stun = { 'whole', values = { 0, 1 }, optional = true }, fruit_type = { 'whole', min = 0, optional = true },
    base_gold = { 'whole', min = 0, optional = true }, base_exp = { 'whole', min = 0, optional = true },
}
declare_master('quest/enemy', merge(STATS, {
    enemy_info_id = { 'whole', ref = 'quest/enemy_info' }, level = { 'whole', min = 1 }, speed = { 'whole', min = 0 },
    weight = { 'whole', min = 1 }, fruit_add_rate = { 'whole', min = 0 }, magic = { 'whole', min = 0 },
    short_defence = { 'whole', min = 0 }, long_defence = { 'whole', min = 0 }, magic_defence = { 'whole', min = 0 },
    base_gold = { 'whole', min = 0 }, base_exp = { 'whole', min = 0 },
}))
declare_master('quest/enemy_info', {
    model_id = 'text', name = 'text', description = 'text', type_id = { 'whole', min = 0, max = 3 },
    element_id = { 'whole', min = 0, max = 5 }, race_id = { 'whole', min = 1, max = 10 }, book_id = { 'whole', min = 0 },
    profile_scale_3d = { 'whole', min = 1 },
})
-- An enemy's skill: its power and magic in hundredths of a per cent, and the effect that it lays, for its turns.
local SKILL_EFFECTS = {
    effect_id = { 'whole', min = 1, optional = true }, effect_value = { 'whole', optional = true },
    effect_turn = { 'whole', min = 1, optional = true }, element_attack = { 'whole', values = { 0, 1 }, optional = true },
    element_id = { 'whole', min = 1, max = 5, optional = true },
}
declare_master('skill/enemy_skill', merge(SKILL_EFFECTS, {
    power_rate = { 'whole', min = 0 }, magic_rate = { 'whole', min = 0 }, magic_flag = { 'whole', values = { 0, 1 } },
    magic_zero = { 'whole', values = { 0, 1 } },
}))

local function declare_rows(family, kind, element, model_id)
    local id = (family.row_number or family.number) * 100 + kind * 10 + element
    local rank, stats = KINDS[kind], merge(family.stats)
    local function times(value, factor) return math.floor(value * factor) end
    local defence = stats.defence or 40
    stats.defence = nil
    master_rows('quest/enemy_info', { {
        id = id, model_id = model_id, name = (ELEMENT_PREFIXES[element] or '') .. (family.title or rank.title):format(family.name),
        description = family.description,
        type_id = family.is_boss and not family.typed_kinds and enemies.BIG or kind, element_id = element, race_id = RACES[family.race], book_id = family.number,
        -- The picture book shows a boss smaller, to keep it whole above the page's frame.
        profile_scale_3d = family.is_boss and 35 or 60,
    } })
    master_rows('quest/enemy', { merge({
        id = id, enemy_info_id = id, level = 1, speed = 2, weight = 100, fruit_add_rate = 0,
        short_defence = defence, long_defence = defence, magic_defence = defence,
        base_gold = times(stats.hp, rank.hp / 20), base_exp = times(stats.hp, rank.hp / 40),
    }, stats, {
        hp = times(stats.hp, rank.hp), atk = times(stats.atk, rank.power), magic = times(stats.magic or stats.atk, rank.power),
    }) })
end

local function declare_skills(family)
    if family.skills == false then return end
    local first_id = 4000000 + 1000 * family.number + 100
    master_rows('skill/enemy_skill', map(family.skills or { { power = 100 } }, function(skill, index)
        local row = merge({
            id = first_id + index - 1, power_rate = 100 * (skill.power or 0), magic_rate = 100 * (skill.magic or 0),
            magic_flag = skill.magic and 1 or 0, magic_zero = skill.magic and 0 or 1,
        }, skill)
        row.power, row.magic = nil, nil
        return row
    end))
end

local function declare_enemy(family, kind, element, setup)
    local model = models.enemy(('em%03d_%d%d%s'):format(family.number, kind, element, family.piece or ''))
    setup = setup or declare_setup(family, kind, model)
    asset(('battle/em/%s_character_bundle.asset'):format(model.Id), obj('CharacterBundle', merge({
        ModelSetup = model_setup(family, model, element), UnitSetup = setup, SEList = asset_ref('audio/voices/beast.selist'),
    }, family.bundle)))
    declare_rows(family, kind, element, model.Id)
    return setup
end

local ELEMENT = { 'whole', min = 1, max = 5 }
local FAMILY = {
    number = { 'whole', min = 1 }, name = 'text', description = 'text', title = { 'text', optional = true },
    race = { 'text', values = (function() local names = {} for name in pairs(RACES) do names[#names + 1] = name end return names end)() },
    species = { 'text', optional = true }, class = { 'text', optional = true },
    stats = { 'record', fields = merge(STATS, { defence = { 'whole', min = 0, optional = true } }) },
    kinds = { 'list', of = { 'whole', min = enemies.PLAIN, max = enemies.LEADER }, optional = true },
    elements = { 'list', of = ELEMENT, optional = true },
    skills = { 'any', optional = true, say = 'a list of skills, or false for those of its family', check = function(value)
        return value ~= false and type(value) ~= 'table' and 'neither a list nor false' or nil
    end },
    turn = { 'function', optional = true }, main = { 'function', optional = true }, flow = { 'function', optional = true },
    body = { 'function', optional = true }, markers = { 'function', optional = true },
    motions = { 'table', optional = true }, effects = { 'list', of = 'text', optional = true }, parameters = { 'table', optional = true },
    human = { 'flag', optional = true }, joints = { 'any', optional = true }, reactions = { 'table', optional = true },
    setup = { 'table', optional = true }, model_setup = { 'table', optional = true }, bundle = { 'table', optional = true },
    by_kind = { 'table', optional = true }, by_element = { 'table', optional = true }, also = { 'list', of = 'table', optional = true },
    typed_kinds = { 'flag', optional = true }, is_boss = { 'flag', optional = true }, piece = { 'text', optional = true },
    row_number = { 'whole', min = 1, optional = true },
}
local SKILL = merge(SKILL_EFFECTS, { power = { 'number', min = 0, optional = true }, magic = { 'number', min = 0, optional = true } })
-- What `by_kind`, `by_element` and `also` may override: any option of the family; a single enemy of `also` may be
-- of no element (0).
local OVERRIDE = {}
for name, rule in pairs(FAMILY) do OVERRIDE[name] = merge(type(rule) == 'string' and { rule } or rule, { optional = true }) end
local SINGLE = merge(OVERRIDE, { kind = { 'whole', min = enemies.PLAIN, max = enemies.LEADER }, element = { 'whole', min = 0, max = 5 } })

-- The line that declared each family (and each piece of one), by its number.
local declared_at = {}

function enemies.family(family)
    local what = ('enemy family %s'):format(family.number)
    need(what, family, FAMILY, 'enemies.family')
    local key = ('%d%s'):format(family.number, family.piece or '')
    if declared_at[key] then
        fail(('%s%s is declared twice: here and at %s'):format(what, family.piece and (' (piece ' .. family.piece .. ')') or '', declared_at[key]))
    end
    declared_at[key] = author_place(2)
    for _, field in ipairs { 'by_kind', 'by_element' } do
        for key, override in pairs(family[field] or {}) do need(('%s\'s %s[%s]'):format(what, field, key), override, OVERRIDE, 'enemies.family') end
    end
    for index, single in ipairs(family.also or {}) do need(('%s\'s also[%d]'):format(what, index), single, SINGLE, 'enemies.family') end
    for index, skill in ipairs(family.skills or {}) do -- false where a part shares its family's skills
        need(('%s\'s skill %d'):format(what, index), skill, SKILL, 'enemies.family')
    end
    declare_skills(family)
    local setups = {}
    for _, kind in ipairs(family.kinds or { enemies.PLAIN }) do
        for _, element in ipairs(family.elements or { 1, 2, 3, 4, 5 }) do
            -- An element of its own ways (`by_element`) has a set-up of its own.
            local own = (family.by_element or {})[element]
            local variant = merge(family, (family.by_kind or {})[kind], own and merge(own, { setup_suffix = '_' .. element }))
            if own then
                declare_enemy(variant, kind, element)
            else
                setups[kind] = declare_enemy(variant, kind, element, setups[kind])
            end
        end
    end
    for _, extra in ipairs(family.also or {}) do declare_enemy(merge(family, extra), extra.kind, extra.element, setups[extra.kind]) end
end

return enemies
