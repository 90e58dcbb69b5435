-- The language in which builders and tables name their fields, and the test of a value against it. A rule is a kind,
-- or a table whose first item is the kind, qualified:
--
--   'text'                                  a text that is not empty; { 'text', empty = true } allows ''
--   'number', 'whole', 'flag'               a number, an integer, true or false
--   'table', 'function', 'any'              anything of that type, or anything at all
--   { 'whole', min = 1, max = 5 }           inclusive bounds; `above` is a bound that the value must exceed
--   { 'whole', values = { 0, 1, 10 } }      one of these
--   { 'whole', ref = 'quest/quest' }        the key of a row of that table ('server/drops' for a server table);
--                                           `key` names the key field (by default id), `none` a value that means none,
--                                           and `ref` may be a function of the row that gives the table, or nil;
--                                           `ref_of` is a function of the value that gives the key, or nil for none
--   { 'list', of = rule }                   a list, each item held to the rule
--   { 'record', fields = { name = rule } }  a table of named fields, each held to its rule; others are refused
--   { 'text', names = 'sound' }             a name that the pack makes, of a kind of `given` ('effect', 'motion', 'sound',
--                                           'picture', 'background' or 'icon'), looked up once all content is in; `as`
--                                           forms it from the value ('hud/icon/%s.png', 'item %d'), or is a function of
--                                           the value and its record that gives it, or nil for none; `none` is a value
--                                           that names nothing. A whole number names only through `as`.
--   optional = true                         may be left out
--   check = function(value) ... end         a further test, which gives what is wrong as a text, or nil; `say` then
--                                           tells what the value must be
local fields = {}

local KINDS = {
    text = function(value, rule) return type(value) == 'string' and (rule.empty or value ~= '') end,
    number = function(value) return type(value) == 'number' end,
    whole = function(value) return math.type(value) == 'integer' end,
    flag = function(value) return type(value) == 'boolean' end,
    table = function(value) return type(value) == 'table' end,
    list = function(value)
        if type(value) ~= 'table' then return false end
        local count = 0
        for key in next, value do
            if math.type(key) ~= 'integer' or key < 1 then return false end
            count = count + 1
        end
        return count == #value
    end,
    record = function(value) return type(value) == 'table' end,
    ['function'] = function(value) return type(value) == 'function' end,
    any = function() return true end,
}
local NAMES = {
    text = 'a text', number = 'a number', whole = 'a whole number', flag = 'true or false', table = 'a table', list = 'a list',
    record = 'a table', ['function'] = 'a function', any = 'anything',
}

local plain_rules = {}
function fields.rule(rule)
    if type(rule) == 'string' then
        plain_rules[rule] = plain_rules[rule] or { rule }
        rule = plain_rules[rule]
    end
    assert(type(rule) == 'table' and KINDS[rule[1]], 'a field rule needs a kind: ' .. tostring(rule and rule[1]))
    return rule
end

local function shown(value)
    if type(value) == 'string' then return ("'%s'"):format(value) end
    if type(value) == 'table' then return 'a table' end
    return tostring(value)
end

local function sorted_names(rules)
    local names = {}
    for name in pairs(rules) do names[#names + 1] = name end
    return names
end

-- What a value must be under the rule, in words: "a whole number from 1 to 5".
function fields.describe(rule)
    rule = fields.rule(rule)
    if rule.say then return rule.say end
    local words = NAMES[rule[1]]
    if rule[1] == 'text' and not rule.empty then words = 'a text that is not empty' end
    if rule.values then
        local choices = 'one of ' .. table.concat(map(rule.values, shown), ', ')
        words = rule[1] == 'text' and choices or (words .. ' that is ' .. choices)
    elseif rule.above then
        words = ('%s above %s'):format(words, rule.above)
    elseif rule.min and rule.max then
        words = ('%s from %s to %s'):format(words, rule.min, rule.max)
    elseif rule.min then
        words = ('%s of at least %s'):format(words, rule.min)
    elseif rule.max then
        words = ('%s of at most %s'):format(words, rule.max)
    end
    if type(rule.ref) == 'string' then
        words = ('%s that is the %s of a row of %s'):format(words, rule.key or 'id', rule.ref)
    end
    if rule.none ~= nil then words = ('%s, or %s for none'):format(words, shown(rule.none)) end
    if rule.of then words = ('%s, each item %s'):format(words, fields.describe(rule.of)) end
    if rule.fields then words = ('%s of %s'):format(words, table.concat(sorted_names(rule.fields), ', ')) end
    return words
end

-- The name among the keys of `known` that is nearest to a misspelt one, if any is near.
local function nearest_name(name, known)
    -- Edits between two names, a swap of neighbours counting as one.
    local function distance(a, b)
        local before, previous = {}, {}
        for j = 0, #b do previous[j] = j end
        for i = 1, #a do
            local current = { [0] = i }
            for j = 1, #b do
                local cost = a:sub(i, i) == b:sub(j, j) and 0 or 1
                current[j] = math.min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost)
                if i > 1 and j > 1 and a:sub(i, i) == b:sub(j - 1, j - 1) and a:sub(i - 1, i - 1) == b:sub(j, j) then
                    current[j] = math.min(current[j], before[j - 2] + 1)
                end
            end
            before, previous = previous, current
        end
        return previous[#b]
    end
    local best, best_distance
    for candidate in pairs(known) do
        if type(candidate) == 'string' then
            local d = distance(name, candidate)
            if d <= math.max(1, #name // 3) and (not best or d < best_distance) then best, best_distance = candidate, d end
        end
    end
    return best
end
fields.nearest = nearest_name

-- ": is it 'name'?" for the known name nearest to a misspelt one, or '' where none is near.
function fields.suggestion(name, known)
    local near = type(name) == 'string' and nearest_name(name, known)
    return near and (": is it '%s'?"):format(near) or ''
end

-- Holds a value to its rule. What is wrong goes to `problems` as a text that names the field ("has price = -120, which
-- must be ..."); each reference goes to `refs` as { field, value, table, key }, to be looked up once every row is in.
-- `row` is the record that holds the field, for a reference whose table depends on it.
function fields.check(name, value, rule, problems, refs, row)
    rule = fields.rule(rule)
    if value == nil then
        if not rule.optional then problems[#problems + 1] = ('has no %s, which must be %s'):format(name, fields.describe(rule)) end
        return
    end
    local problem = not KINDS[rule[1]](value, rule)
    local near
    if not problem and rule.values then
        problem = true
        local known = {}
        for _, allowed in ipairs(rule.values) do
            problem = problem and allowed ~= value
            known[allowed] = true
        end
        near = problem and type(value) == 'string' and fields.nearest(value, known)
    end
    problem = problem or (rule.min and value < rule.min) or (rule.max and value > rule.max) or (rule.above and value <= rule.above)
    local detail = not problem and rule.check and rule.check(value, row)
    if problem or detail then
        problems[#problems + 1] = ('has %s = %s, which must be %s%s%s'):format(name, shown(value), fields.describe(rule),
            detail and (' (' .. detail .. ')') or '', near and (': is it %s?'):format(shown(near)) or '')
        return
    end
    if rule.ref and value ~= rule.none then
        local target = type(rule.ref) == 'function' and rule.ref(row) or rule.ref
        local key = rule.ref_of and rule.ref_of(value) or not rule.ref_of and value or nil
        if type(target) == 'string' and key ~= nil then
            refs[#refs + 1] = { field = name, value = key, shown = value, say = rule.ref_of and rule.say, table = target, key = rule.key or 'id' }
        end
    end
    if rule.names and (type(value) == 'string' or rule.as) and value ~= rule.none then
        local named = value
        if type(rule.as) == 'function' then named = rule.as(value, row) elseif rule.as then named = rule.as:format(value) end
        if named ~= nil then refs[#refs + 1] = { field = name, value = value, names = rule.names, name = named } end
    end
    if rule.of then
        for index, item in ipairs(value) do fields.check(('%s[%d]'):format(name, index), item, rule.of, problems, refs, value) end
    end
    if rule.fields then fields.check_record(value, rule.fields, problems, refs, name .. '.', 'its record') end
end

-- The rule of a moment as the server and the game read it, 'YYYY-MM-DD hh:mm:ss', or one of the words given ('None' for
-- never, '' for none): a moment that they cannot read is taken for another, or for none, without a word.
function fields.time(...)
    local words = { ... }
    local shown_words = map(words, shown)
    local say = "a time 'YYYY-MM-DD hh:mm:ss'" .. (#words > 0 and (' or ' .. table.concat(shown_words, ' or ')) or '')
    return { 'text', empty = true, say = say, check = function(value)
        for _, word in ipairs(words) do if value == word then return nil end end
        local year, month, day, hour, minute, second = value:match('^(%d%d%d%d)%-(%d%d)%-(%d%d) (%d%d):(%d%d):(%d%d)$')
        if not year then return 'it is not of that form' end
        year, month, day = tonumber(year), tonumber(month), tonumber(day)
        local leap = year % 4 == 0 and (year % 100 ~= 0 or year % 400 == 0)
        local days = ({ 31, leap and 29 or 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 })[month]
        if year < 1 or not days or day < 1 or day > days or tonumber(hour) > 23 or tonumber(minute) > 59 or tonumber(second) > 59 then
            return 'there is no such time'
        end
    end }
end

-- The rule of an address that a menu opens: the server's list of notices, '/notices', one of them, '/notices/N', which
-- must be served, or an outside one; `empty` allows ''.
function fields.address(empty)
    return { 'text', empty = empty, ref = 'server/notices',
        say = "an address '/notices', '/notices/N' of a notice that the server serves, or 'https://...'",
        ref_of = function(value) return tonumber(value:match('^/notices/(%d+)$')) end, check = function(value)
            if value ~= '' and value ~= '/notices' and not value:match('^/notices/%d+$') and not value:match('^https://') then
                return 'it is none of them'
            end
        end }
end

-- The rules with each one that does not say otherwise made optional: the options of a builder that has a default for
-- most of them. { 'text', optional = false } stays required.
function fields.optional(rules)
    local result = {}
    for name, rule in next, rules do
        rule = fields.rule(rule)
        result[name] = rule.optional == nil and merge(rule, { optional = true }) or rule
    end
    return result
end

-- A builder's table without its capitalised keys, which are the fields of a component that it passes on as they stand
-- and the content check holds to their class: what is left are the builder's own options.
function fields.own_options(given)
    local result = {}
    for key, value in next, given do
        if not (type(key) == 'string' and key:match('^%u')) then result[key] = value end
    end
    return result
end

-- Holds each field of a record to its rule in `rules`, and refuses a field that `rules` does not name: `owner` says
-- who does not know it ("skills.define"). A rule at `rules[1]` holds every item of the record's list part.
function fields.check_record(record, rules, problems, refs, prefix, owner)
    prefix = prefix or ''
    local first, first_ref = #problems + 1, #refs + 1
    -- Raw `next` rather than the sorted `pairs`, since this runs for every row; what it finds is sorted below.
    for name, rule in next, rules do
        if name ~= 1 then fields.check(prefix .. name, record[name], rule, problems, refs, record) end
    end
    for name, value in next, record do
        if math.type(name) == 'integer' and rules[1] then
            fields.check(('%sitem %d'):format(prefix, name), value, rules[1], problems, refs, record)
        elseif rules[name] == nil then
            local near = type(name) == 'string' and nearest_name(name, rules)
            problems[#problems + 1] = ('has %s%s, which %s does not know%s'):format(prefix, tostring(name), owner or 'its table',
                near and (': is it %s%s?'):format(prefix, near) or '')
        end
    end
    if #problems > first then
        local found = table.move(problems, first, #problems, 1, {})
        table.sort(found)
        table.move(found, 1, #found, first, problems)
    end
    if #refs > first_ref then
        local found = table.move(refs, first_ref, #refs, 1, {})
        table.sort(found, function(a, b) return a.field < b.field end)
        table.move(found, 1, #found, first_ref, refs)
    end
    return problems
end

-- The module with reading a name that it does not hold made an error at the author's line, with the nearest name that
-- it holds: a misspelt colour or icon would read as nil, and the menu would draw nothing there and say nothing.
function fields.closed(module, what)
    return setmetatable(module, { __index = function(_, name)
        fail(('%s has no %s%s'):format(what, tostring(name), fields.suggestion(name, module)))
    end })
end

return fields
