-- Animators for interface nodes.
--
--   motion.animator {
--       { 'idle' },                                                       -- the first state is the start
--       { 'show', trigger = 'show', next = 'idle', length = 0.4,
--         ['Label:scale'] = { 0, 2, 0.2, 1 }, [':alpha'] = { 0, 0, 0.1, 1 } },  -- 'node:property' = time, value, ...
--   }
--
-- A state is entered from any other by `trigger` (a name or a list), or by `when = { flag = true, number = 2 }`.
-- `leaves = { flag = 'state' }` goes on from this state alone. Other keys: loop, ease ('Linear', 'Step'), events = { { time, 'Method', argument } }.
local fields = require('fields')
local theme = require('ui.theme')
local motion = {}

local function uniform(value) return type(value) == 'table' and { value[1], value[2], 1 } or { value, value, 1 } end
local function flag(value) return { value and 1 or 0 } end

-- Short names of properties; any other is written 'Component.Field'. `alpha` needs a node built with alpha = 1.
local properties = {
    at = { 'UiRect', 'AnchoredPosition' }, x = { 'UiRect', 'AnchoredPosition.x' }, y = { 'UiRect', 'AnchoredPosition.y' },
    size = { 'UiRect', 'SizeDelta' }, alpha = { 'CanvasGroup', 'Alpha' },
    scale = { nil, 'Scale', uniform }, angle = { nil, 'Rotation', function(degrees) return { 0, 0, degrees } end },
    active = { nil, 'Active', flag, 'Step' },
    color = { 'Image', 'Color', theme.rgba }, text_color = { 'Text', 'Color', theme.rgba },
}

local function track(target, keys, ease)
    local node_name, name = target:match('^(.*):(.+)$')
    local property = properties[name] or { name:match('^(%w+)%.(.+)$') }
    if not property[2] then
        fail(("the animator's track '%s' has the property '%s', which is no short name and no 'Component.Field'%s")
            :format(target, tostring(name), fields.suggestion(name, properties)))
    end
    local numbers, width = {}, 1
    for i = 1, #keys, 2 do
        local value = keys[i + 1]
        value = property[3] and property[3](value) or type(value) == 'table' and value or { value }
        numbers, width = concat(numbers, { keys[i] }, value), #value
    end
    return { Node = node_name, Component = property[1], Property = property[2], Width = width, Keys = numbers, Ease = property[4] or ease }
end

local function clip(state)
    local tracks, last_key = {}, 0
    for target, keys in pairs(state) do
        if type(target) == 'string' and target:find(':') then
            table.insert(tracks, track(target, keys, state.ease))
            last_key = math.max(last_key, keys[#keys - 1])
        end
    end
    return obj('AnimationClip') {
        Name = state[1], Length = state.length or math.max(last_key, 0.01), Loop = state.loop, Tracks = tracks,
        Events = map(state.events or {}, function(event) return { Time = event[1], Method = event[2], Argument = event[3] } end),
    }
end

local function entrances(state, parameter_types)
    local ways = map(type(state.trigger) == 'string' and { state.trigger } or state.trigger or {}, function(name)
        parameter_types[name] = 'Trigger'
        return { To = state[1], Conditions = { { Parameter = name } } }
    end)
    local conditions = {}
    for name, value in pairs(state.when or {}) do
        local is_flag = type(value) == 'boolean'
        parameter_types[name] = is_flag and 'Bool' or 'Int'
        table.insert(conditions, {
            Parameter = name, Mode = not is_flag and 'Equals' or value and 'If' or 'IfNot', Value = not is_flag and value or nil,
        })
    end
    return concat(ways, conditions[1] and { { To = state[1], Conditions = conditions, ToSelf = false } })
end

local function exits_of(state, parameter_types)
    local exits = { state.next and { To = state.next, ExitTime = 1 } }
    for name, target in pairs(state.leaves or {}) do
        parameter_types[name] = 'Bool'
        table.insert(exits, { To = target, Conditions = { { Parameter = name } } })
    end
    return exits
end

-- What an animator and each of its states take; a state's tracks, 'node:property', are held by `track`.
local ANIMATOR = fields.optional { 'table', unscaled = 'flag', parameters = 'table' }
local STATE = fields.optional {
    { 'text', optional = false }, trigger = 'any', when = 'table', leaves = 'table', next = 'text', length = 'number',
    loop = 'flag', ease = { 'text', values = { 'Smooth', 'Linear', 'Step' } }, events = { 'list', of = 'list' },
}

-- `parameters = { name = 'Bool' }` declares those that no state is entered by; `unscaled` ignores the time scale.
function motion.animator(states)
    need('an animator', states, ANIMATOR, 'motion.animator')
    for index, state in ipairs(states) do
        local own = {}
        for key, value in next, state do
            if not (type(key) == 'string' and key:find(':')) then own[key] = value end
        end
        local name = type(state[1]) == 'string' and ("'" .. state[1] .. "'") or index
        need(("the animator's state %s"):format(name), own, STATE, 'an animator state')
    end
    local parameter_types, transitions, parameters = merge(states.parameters), {}, {}
    for _, state in ipairs(states) do transitions = concat(transitions, entrances(state, parameter_types)) end
    local exits = map(states, function(state) return exits_of(state, parameter_types) end)
    for name, kind in pairs(parameter_types) do table.insert(parameters, { Name = name, Type = kind }) end
    return obj('Animator') {
        UseUnscaledTime = states.unscaled,
        Controller = obj('AnimatorController') {
            Parameters = parameters, AnyStateTransitions = transitions, WriteDefaults = true,
            States = map(states, function(state, index)
                return { Name = state[1], Clip = clip(state), Transitions = exits[index] }
            end),
        },
    }
end

-- Endless motions of the node itself.

-- Swells to `scale` and back over each `period`, in the game's time.
function motion.pulse(scale, period)
    return obj('CycleScaler') { CycleTime = period / 2, _MinScale = { 1, 1 }, _MaxScale = { scale, scale } }
end

function motion.spin(period)
    return motion.animator { unscaled = true, { 'spin', loop = true, ease = 'Linear', [':angle'] = { 0, 0, period / 4, -90, period / 2, -180, period * 3 / 4, -270, period, -360 } } }
end

-- Up and down from the height `y`.
function motion.bob(y, height, period)
    return motion.animator { { 'bob', loop = true, [':y'] = { 0, y, period / 2, y + height, period, y } } }
end

return motion
