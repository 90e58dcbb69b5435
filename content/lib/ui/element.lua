-- What all of the kit's builders share: placing a node, and binding it to the component that owns it.
local rules = require('fields')
local element = {}

-- Placing ------------------------------------------------------------------------------------------------------------

-- Each anchor's least and greatest corner within the parent.
local anchors = {
    center = { 0.5, 0.5 }, top = { 0.5, 1 }, bottom = { 0.5, 0 }, left = { 0, 0.5 }, right = { 1, 0.5 },
    top_left = { 0, 1 }, top_right = { 1, 1 }, bottom_left = { 0, 0 }, bottom_right = { 1, 0 },
    fill = { 0, 0, 1, 1 }, wide = { 0, 0.5, 1, 0.5 }, top_wide = { 0, 1, 1, 1 }, bottom_wide = { 0, 0, 1, 0 },
    left_tall = { 0, 0, 0, 1 }, right_tall = { 1, 0, 1, 1 },
}

-- Left, top, right and bottom from one number, {sides, top and bottom} or all four.
function element.edges(value)
    if type(value) ~= 'table' then return { value or 0, value or 0, value or 0, value or 0 } end
    return { value[1], value[2], value[3] or value[1], value[4] or value[2] }
end

function element.pair(value) return type(value) == 'number' and { value, value } or value end

local function rect(p, default_size)
    local size = element.pair(p.size)
    local name = p.anchor or ((size or p.at or (default_size and not p.inset)) and 'center' or 'fill')
    local anchor = anchors[name] or fail(("the anchor '%s' is unknown%s"):format(tostring(name), rules.suggestion(name, anchors)))
    local low, high = { anchor[1], anchor[2] }, { anchor[3] or anchor[1], anchor[4] or anchor[2] }
    local pivot = p.pivot or { (low[1] + high[1]) / 2, (low[2] + high[2]) / 2 }
    local inset = element.edges(p.inset)
    local before, after = { inset[1], inset[4] }, { inset[3], inset[2] }

    local position, delta = concat(p.at or { 0, 0 }), concat(size or element.pair(default_size or 100))
    for axis = 1, 2 do
        if low[axis] ~= high[axis] then
            delta[axis] = -before[axis] - after[axis]
            position[axis] = position[axis] + before[axis] + delta[axis] * pivot[axis]
        end
    end
    return obj('UiRect') { AnchorMin = low, AnchorMax = high, Pivot = pivot, AnchoredPosition = position, SizeDelta = delta }
end

-- Binding ------------------------------------------------------------------------------------------------------------

-- For each node, the bindings that no owner has taken yet.
local open_bindings = setmetatable({}, { __mode = 'k' })
local all_bindings = {}
local last_id = 0

function element.ref(target)
    if not target.Id then
        last_id = last_id + 1
        target.Id = 'ui' .. last_id
    end
    return node_ref(target.Id)
end

-- `name` is 'Member', for the nearest owner, or 'Class.Member'.
local function request(target, name, resolve)
    local class, member = name:match('^([%w_]+)%.(.+)$')
    local binding = { name = name, class = class, member = member or name, resolve = resolve, place = author_place() }
    open_bindings[target] = concat(open_bindings[target], { binding })
    table.insert(all_bindings, binding)
end

-- Binds the node to 'Field', to the end of a list 'Field[]' or to its entry 'Field[0]'; or to several of these.
function element.bind(target, fields)
    for _, name in ipairs(type(fields) == 'string' and { fields } or fields or {}) do
        request(target, name, function(member, component)
            local list, index = member:match('^(.+)%[(%d*)%]$')
            if not list then
                component[member] = element.ref(target)
                return
            end
            component[list] = component[list] or {}
            component[list][index == '' and #component[list] + 1 or index + 1] = element.ref(target)
        end)
    end
    return target
end

-- Makes the `event` of one of the node's components call 'Method' or {'Method', argument} of the owner.
function element.listen(target, component, event, call)
    if not call then return end
    call = type(call) == 'string' and { call } or call
    request(target, call[1], function(method, _, owner)
        component[event] = concat(component[event], { { Target = element.ref(owner), Method = method, Argument = call[2] } })
    end)
end

local function resolve_bindings(target, component, owner, takes_unnamed)
    for _, binding in ipairs(open_bindings[target] or {}) do
        local is_mine = binding.class == component['$class'] or (not binding.class and takes_unnamed)
        if is_mine and not binding.is_resolved then
            binding.is_resolved = true
            binding.resolve(binding.member, component, owner)
        end
    end
    for _, child in ipairs(target.Children or {}) do resolve_bindings(child, component, owner, true) end
end

-- Adds a component that takes the open bindings below the node. The node's own are left to the next owner up,
-- unless they name this class.
function element.own(target, component)
    resolve_bindings(target, component, target, false)
    return attach(target, component)
end

-- Each folder's bindings are held at its own end. The library loads once, so the step asks again for the next folder.
local function check_bindings()
    local bindings = all_bindings
    all_bindings = {}
    at_end(check_bindings)
    for _, binding in ipairs(bindings) do
        if not binding.is_resolved then fail_at(binding.place, "no menu or widget owns the binding '" .. binding.name .. "'") end
    end
end
at_end(check_bindings)

-- Building -----------------------------------------------------------------------------------------------------------

-- The keys of a builder's table that are its main component's fields: capitalised ones, and those under `fields`.
function element.fields(p)
    local fields = {}
    for key, value in next, p do
        if type(key) == 'string' and key:match('^[%u_]') then fields[key] = value end
    end
    return merge(fields, p.fields)
end

-- The children and components in a builder's table; a leading string is a caption, not a child.
function element.items(p)
    local items = {}
    for key, value in pairs(p) do
        if type(key) == 'number' and type(value) ~= 'string' then items[#items + 1] = value end
    end
    return items
end

local function name_from_binding(bind)
    local first = type(bind) == 'table' and bind[1] or bind
    return first and not first:find('%[') and first:match('[%w_]+$') or nil
end

-- The builder's table with other items in place of its own.
function element.with_items(p, items)
    local result = {}
    for key, value in next, p or {} do
        if type(key) ~= 'number' then result[key] = value end
    end
    return merge(result, items)
end

-- Options -----------------------------------------------------------------------------------------------------------

-- Each builder of the kit, and each helper built on it, declares the options that it takes: its own, and those of the
-- builders to which it passes them on, composed from their declarations. A table is held to them where the author's
-- line gives it to the outermost builder, and again where a builder hands it on, less what the builders around take.
-- Capitalised keys are a component's fields, which the content check holds to their class, and numbered ones are
-- children and captions. `declared` has the options of each builder, and `bodies` the functions that build for one.
local declared = setmetatable({}, { __mode = 'k' })
local bodies = setmetatable({}, { __mode = 'k' })

-- The options of several builders and sets together: a builder stands for its declaration, and a set names options
-- as `{ 'name', ..., name = rule }`, a name alone taking anything. Each is optional unless its rule says otherwise.
function element.options(...)
    local result = {}
    for _, set in ipairs({ ... }) do
        for key, rule in next, declared[set] or set do
            if math.type(key) == 'integer' then result[rule] = 'any' else result[key] = rule end
        end
    end
    return rules.optional(result)
end

local function is_author(source)
    return source:sub(1, 1) == '@' and not source:find('[/\\]lib[/\\]') and not source:find('^@lib[/\\]')
end

-- The options of the builders that are building around the one that asks, innermost first, up to the author's own
-- frame: what they take may ride along in the tables that they hand on. A builder's body written in a content file is
-- no author's frame.
local function handing_on()
    local sets = {}
    for level = 3, math.huge do
        local info = debug.getinfo(level, 'fS')
        if not info then break end
        if declared[info.func] then
            sets[#sets + 1] = declared[info.func]
        elseif not bodies[info.func] and is_author(info.source) then
            break
        end
    end
    return sets
end

-- A builder that holds its table to `options` (from element.options) before `body` builds it: an author's table at
-- the author's line, and one that another builder hands on too, less the options of the builders around it, so that a
-- library's own misspelling is refused as well. `what` names the table in a message ("a button"), `owner` the builder
-- ("ui.button"); the table is the builder's argument `at` (the first by default), and the body is given every argument.
function element.builder(what, owner, options, body, at)
    options = declared[options] or options
    local function checked(...)
        local p = select(at or 1, ...)
        if type(p) == 'table' then
            local own, outer = {}, handing_on()
            -- A known option set to false is left out, as the builders read it (`sound = loud and 'system_decide_04'`).
            for key, value in next, p do
                if type(key) == 'string' and key:match('^%l') and (value ~= false or options[key] == nil) then own[key] = value end
            end
            for key in next, own do
                if options[key] == nil then
                    for _, set in ipairs(outer) do
                        if set[key] ~= nil then
                            own[key] = nil
                            break
                        end
                    end
                end
            end
            need(what, own, options, owner)
        end
        -- Not a tail call: this frame stays on the stack while the body builds, for the builders that it calls.
        local result = body(...)
        return result
    end
    declared[checked], bodies[body] = options, true
    return checked
end

-- The rules of the values that options take, in the language of lib/fields.lua, for the kit and the helpers on it.
local function is_numbers(value, least, most)
    if type(value) ~= 'table' or #value < least or #value > most then return false end
    for key, item in next, value do
        if math.type(key) ~= 'integer' or type(item) ~= 'number' then return false end
    end
    return true
end
local function of_form(say, holds)
    return { 'any', say = say, check = function(value) return not holds(value) and 'it is not' or nil end }
end
local RULES = {
    -- An x and a y.
    pair = of_form('a pair { x, y } of numbers', function(value) return is_numbers(value, 2, 2) end),
    -- One number for both, or a pair.
    size = of_form('a number, or a pair { x, y } of numbers', function(value)
        return type(value) == 'number' or is_numbers(value, 2, 2)
    end),
    -- One number for every side, { sides, top and bottom } or all four (see element.edges).
    edges = of_form('a number, or { sides, top and bottom }, or { left, top, right, bottom }', function(value)
        return type(value) == 'number' or is_numbers(value, 2, 4)
    end),
    -- A field of the menu or widget around, or several (see element.bind).
    bind = of_form("a field 'Field', 'List[]', 'List[0]' or 'Class.Field', or a list of them", function(value)
        if type(value) == 'string' then return value ~= '' end
        if type(value) ~= 'table' or #value == 0 then return false end
        for key, item in next, value do
            if math.type(key) ~= 'integer' or type(item) ~= 'string' then return false end
        end
        return true
    end),
    -- A method of the owner that an event calls: 'Method', 'Class.Method' or { 'Method', argument }.
    method = of_form("a method 'Method' or 'Class.Method', or { 'Method', argument }", function(value)
        return (type(value) == 'string' and value ~= '') or (type(value) == 'table' and type(value[1]) == 'string')
    end),
    -- A picture: a reference to one, a sprite drawn in place (pic.sprite), or a sprite of the skin by name, which the
    -- builder looks up.
    sprite = of_form('a reference to a picture, a sprite, or the name of a sprite of the skin', function(value)
        return type(value) == 'string' or (type(value) == 'table' and (value['$asset'] or value['$class']) ~= nil)
    end),
    text = 'text', words = { 'text', empty = true }, flag = 'flag', number = 'number', table = 'table',
    font = { 'number', above = 0 }, share = { 'number', min = 0, max = 1 }, count = { 'whole', min = 1 },
}
element.RULES = RULES

-- The rule of an option whose value is a name among the keys of `known`, refused with the nearest of them.
function element.among(known)
    local names = {}
    for name in pairs(known) do names[#names + 1] = name end
    return { 'text', values = names }
end

-- What every placed node takes.
element.PLACED = element.options {
    at = RULES.pair, size = RULES.size, anchor = element.among(anchors), pivot = RULES.pair, inset = RULES.edges,
    name = RULES.text, id = RULES.text, tag = RULES.text, active = RULES.flag, scale = RULES.size, angle = RULES.number,
    alpha = RULES.share, clip = RULES.flag, touch = RULES.flag, free = RULES.flag, bind = RULES.bind, fields = RULES.table,
}

-- A placed and bound node holding `parts`, and then the caller's own items.
function element.build(kind, p, default_size, parts)
    local scale = element.pair(p.scale)
    local result = node(p.name or name_from_binding(p.bind) or kind) {
        Id = p.id, Active = p.active, Tag = p.tag,
        Rotation = p.angle and { 0, 0, p.angle }, Scale = scale and { scale[1], scale[2], 1 },
        rect(p, default_size),
        (p.alpha or p.touch == false) and obj('CanvasGroup') { Alpha = p.alpha, BlocksRaycasts = p.touch },
        p.clip and obj('Mask') {},
        p.free and obj('LayoutElement') { IgnoreLayout = true },
        parts, element.items(p),
    }
    return element.bind(result, p.bind)
end

return element
