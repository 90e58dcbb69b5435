-- Builds the graph of a state machine (an FsmFlow).
--
--   local flow = require('flow')
--   local state, to = flow.state, flow.to
--   flow.build {
--       timing = 'NONE',
--       triggers = { 'IsHit' }, bools = { 'IsActionEnd' }, ints = { 'Level', Count = 3 }, times = { 'Time' },
--       state('Fly') { some_data_object, to('Burst', 'IsHit'), to('Die', 'Time >= 2', '!IsActionEnd') },
--       state('Burst') { to('Die') },
--       state('Die') {},
--       flow.any { to('Die', 'Count == 0') },
--   }
--
-- The first state is the initial one. Transitions are tried in the order written.
local fields = require('fields')
local flow = {}

local comparisons = {
    ['=='] = 'EQUAL', ['!='] = 'NOT', ['<'] = 'LESS', ['<='] = 'LESS_EQUAL', ['>'] = 'GREATER', ['>='] = 'GREATER_EQUAL',
}

local parameter_kinds = {
    { key = 'bools', type = 'BOOL', field = '_BoolValue' },
    { key = 'triggers', type = 'TRIGGER', field = '_BoolValue' },
    { key = 'ints', type = 'INT', field = '_IntValue' },
    { key = 'floats', type = 'FLOAT', field = '_FloatValue' },
    { key = 'times', type = 'TIME', field = '_FloatValue' },
    { key = 'unscaled_times', type = 'TIME_UNSCALE', field = '_FloatValue' },
}

-- A transition that fires when all its conditions hold: 'Name', '!Name' or 'Name <op> number'.
function flow.to(target, ...) return { target = target, conditions = { ... } } end

-- The same, also tried at once whenever code sets a parameter.
function flow.immediately(target, ...) return merge(flow.to(target, ...), { immediate = true }) end

-- Calls `visit` for every item of nested lists that `is_item` accepts; nil and false are skipped.
local function walk(items, is_item, visit)
    for key, item in pairs(items) do
        if type(key) == 'number' and item then
            if type(item) ~= 'table' then fail('a flow holds a ' .. type(item) .. ' where a table belongs') end
            if is_item(item) then visit(item) else walk(item, is_item, visit) end
        end
    end
end

local function is_state(item) return item.state_type end
local function is_state_item(item) return item.target or item['$class'] or item['$asset'] end

local function state_of(name, state_type, body)
    local result = { name = name, state_type = state_type, datas = {}, transitions = {} }
    walk(body, is_state_item, function(item) table.insert(item.target and result.transitions or result.datas, item) end)
    return result
end

-- state('Name'){ data objects and transitions, or lists of them }
function flow.state(name, body)
    local function build(given) return state_of(name, 'NORMAL', given) end
    return body and build(body) or build
end

-- A junction: a transition to it lands on `target`.
function flow.ghost(name, target) return state_of(name, 'GHOST', { flow.to(target) }) end

-- Transitions that are tried from every state, after its own.
function flow.any(body) return state_of('Any', 'ANY', body) end

-- A parameter is a name, or name = starting value. The first declaration of a name holds.
local function collect_parameters(description, defaults)
    local list, by_name = {}, {}
    for _, source in ipairs { description, defaults } do
        for _, kind in ipairs(parameter_kinds) do
            for key, value in pairs(source[kind.key] or {}) do
                local name = type(key) == 'number' and value or key
                if not by_name[name] then
                    by_name[name] = { id = #list, kind = kind }
                    table.insert(list, { Name = name, Type = kind.type, [kind.field] = name == key and value or nil })
                end
            end
        end
    end
    return list, by_name
end

local function build_condition(text, parameters)
    local negation, name, operator, operand = text:match('^(!?)([%w_]+)%s*([=!<>]*)%s*(%S*)$')
    local parameter = parameters[name] or fail(("condition '%s' names no declared parameter%s"):format(text, fields.suggestion(name, parameters)))
    local condition = { ParameterId = parameter.id, Evaluate = comparisons[operator] or 'EQUAL' }
    if parameter.kind.field == '_BoolValue' then
        condition._BoolValue = negation == '' and operand ~= 'false'
    else
        if not (comparisons[operator] and tonumber(operand)) then fail("condition '" .. text .. "' needs a comparison") end
        condition[parameter.kind.field] = tonumber(operand)
    end
    return condition
end

-- A flow's options besides its states: its timing and its parameters of each kind.
local FLOW = fields.optional { { 'any', say = 'a state, a list of states or false' }, timing = 'text' }
for _, kind in ipairs(parameter_kinds) do FLOW[kind.key] = { 'table', optional = true } end
flow.PARAMETERS = {}
for _, kind in ipairs(parameter_kinds) do flow.PARAMETERS[kind.key] = FLOW[kind.key] end

-- `defaults` gives the timing and parameters that a family of flows shares.
function flow.build(description, defaults)
    defaults = defaults or {}
    need('a flow', description, FLOW, 'flow.build')
    need('a flow\'s defaults', defaults, FLOW, 'flow.build')
    local parameter_list, parameters = collect_parameters(description, defaults)
    local states, ids = {}, {}
    walk(description, is_state, function(state)
        if state.state_type ~= 'ANY' and ids[state.name] then fail("a flow has two states '" .. state.name .. "'") end
        ids[state.name] = #states
        table.insert(states, state)
    end)

    local function build_transition(transition)
        return {
            To = ids[transition.target]
                or fail(("a transition leads to the unknown state '%s'%s"):format(transition.target, fields.suggestion(transition.target, ids))),
            Immediate = transition.immediate,
            Conditions = map(transition.conditions, function(text) return build_condition(text, parameters) end),
        }
    end
    return obj('FsmFlow') {
        Timing = description.timing or defaults.timing,
        Parameters = parameter_list,
        States = map(states, function(state)
            return {
                Name = state.name,
                Type = state.state_type,
                Datas = state.datas,
                Transitions = map(state.transitions, build_transition),
            }
        end),
    }
end

return flow
