-- What the rows of a table must hold together, which no one row can tell. A table declares them beside its fields,
--   declare_together('server/lotteries', { rows.sum { 'rarities', is = 100 }, ... })
-- naming the table as a reference does ('server/drops' for a server table), and they are held when all content is in,
-- after the closing steps, each breach told at the author's line that added the row. The relations:
--
--   sum { 'rarities', is = 100 }          the numbers of a record field add up to `is`
--   tile { 'under', 'upper', from = 0 }   inclusive bands that follow one another from `from` (up to `to`, if given)
--                                         with no gap and no overlap
--   order { 'start_at', 'closed_at' }     the first field comes before the second (`equal = true` allows the same):
--                                         numbers, or times 'YYYY-MM-DD hh:mm:ss'; a word ('None', '') is left alone
--   unique { 'view_order' }               no two rows have the same value
--   named { 'shop/content', 'article_id' } every row is named by a row of that table in that field (`key` is the
--                                         field of this row that it names, id by default)
--   within { 'pick_ups', 'character/character', among = function(target) ... end }
--                                         every value of the field (each item of a list) is the `key` (id by default)
--                                         of a row of that table for which `among` holds; in place of the field, a
--                                         function of the row may give { name, value, key } for each value to hold, the
--                                         key being what the value names (the value itself by default); `none` is a
--                                         value that names nothing
--   chain { 'pre_quest_id', none = 0 }    following the field from row to row of the table ends at `none` and never
--                                         comes back; `same` is a field that every step keeps (the area of a quest)
--   when { where = ..., field = rule }    the rows for which `where` holds hold those fields to further rules
--                                         (lib/fields.lua), as a normal gacha's page must show something
--
-- `per` (a field, or a list of them) makes tile and unique hold among the rows that share it. Every relation takes
-- `where(row, find)`, which says whether it holds for a row (for all rows by default), and `say`, why it must hold,
-- which ends its message. `find(table, field, value)` gives the rows of a table whose field has the value.
local fields = require('fields')
local rows = {}

local KINDS = { 'sum', 'tile', 'order', 'unique', 'named', 'within', 'chain', 'when' }
for _, kind in ipairs(KINDS) do
    rows[kind] = function(relation)
        if type(relation) ~= 'table' then fail(('rows.%s takes a table of what it relates'):format(kind)) end
        return merge(relation, { _relation = kind })
    end
end

local function shown(value)
    if type(value) == 'string' then return ("'%s'"):format(value) end
    return tostring(value)
end

local TIME = '^%d%d%d%d%-%d%d%-%d%d %d%d:%d%d:%d%d$'

-- A value that order can compare: a number, or a time in the one form whose texts sort as the times do.
local function comparable(value)
    return type(value) == 'number' or (type(value) == 'string' and value:match(TIME) ~= nil)
end

-- The keys of a relation that are not fields of `when`'s rules.
local RESERVED = { _relation = true, where = true, say = true }

local function list_of(value) return type(value) == 'table' and value or { value } end

-- The values of `per` in a row, as one text, or nil where the row lacks one.
local function group_of(relation, row)
    if not relation.per then return '' end
    local parts = {}
    for _, field in ipairs(list_of(relation.per)) do
        if row[field] == nil then return nil end
        parts[#parts + 1] = ('%s %s'):format(field, tostring(row[field]))
    end
    return table.concat(parts, ', ')
end

-- The fields that a relation names in its own table, for a check that they are declared.
local function own_fields(relation)
    local named = {}
    local kind = relation._relation
    if kind == 'tile' or kind == 'order' then
        named = { relation[1], relation[2] }
    elseif kind == 'sum' or kind == 'unique' or kind == 'chain' or (kind == 'within' and type(relation[1]) == 'string') then
        named = { relation[1] }
    elseif kind == 'named' then
        named = { relation.key }
    elseif kind == 'when' then
        for name in pairs(relation) do
            if type(name) == 'string' and not RESERVED[name] then named[#named + 1] = name end
        end
    end
    if relation.per then
        for _, field in ipairs(list_of(relation.per)) do named[#named + 1] = field end
    end
    named[#named + 1] = relation.same
    return named
end


-- Each relation's breaches of one table's rows, as { row = row, problem = text }. `find` and `name_of` (the row's
-- table and key as a message names it) come from the packer.
local HOLD = {}

function HOLD.sum(relation, list)
    local found = {}
    for _, row in ipairs(list) do
        local record = row[relation[1]]
        if type(record) == 'table' then
            local total, parts = 0, {}
            for name, value in pairs(record) do
                if type(value) == 'number' then
                    total = total + value
                    if value ~= 0 then parts[#parts + 1] = ('%s = %s'):format(name, value) end
                end
            end
            if total ~= relation.is then
                found[#found + 1] = { row = row, problem = ('has %s adding up to %s%s, which must add up to %s'):format(relation[1], total,
                    #parts > 0 and (' (' .. table.concat(parts, ', ') .. ')') or '', relation.is) }
            end
        end
    end
    return found
end

-- "700 to 749 are", or "2 is".
local function span(first, last)
    if first == last then return ('%s is'):format(first) end
    return ('%s to %s are'):format(first, last)
end

function HOLD.tile(relation, list, _, name_of)
    local under, upper = relation[1], relation[2]
    local groups, order = {}, {}
    for _, row in ipairs(list) do
        local group = group_of(relation, row)
        if group and math.type(row[under]) == 'integer' and math.type(row[upper]) == 'integer' and row[upper] >= row[under] then
            if not groups[group] then groups[group], order[#order + 1] = {}, group end
            table.insert(groups[group], row)
        end
    end
    local found = {}
    for _, group in ipairs(order) do
        local bands = groups[group]
        table.sort(bands, function(a, b) return a[under] < b[under] or (a[under] == b[under] and a[upper] < b[upper]) end)
        local among = group ~= '' and (' of ' .. group) or ''
        local next_free, before = relation.from, nil
        for _, band in ipairs(bands) do
            if next_free and band[under] > next_free then
                found[#found + 1] = { row = band, problem = ('has %s = %s, so %s in no band%s'):format(under, band[under],
                    span(next_free, band[under] - 1), among) }
            elseif before and band[under] < next_free then
                found[#found + 1] = { row = band, problem = ('has %s = %s, within the band of %s (%s to %s)'):format(under, band[under],
                    name_of(before), before[under], before[upper]) }
            end
            if not next_free or band[upper] + 1 > next_free then next_free, before = band[upper] + 1, band end
        end
        if relation.to and next_free <= relation.to then
            found[#found + 1] = { row = before, problem = ('has %s = %s, so %s in no band%s'):format(upper, before[upper],
                span(next_free, relation.to), among) }
        end
    end
    return found
end

function HOLD.order(relation, list)
    local first, second = relation[1], relation[2]
    local found = {}
    for _, row in ipairs(list) do
        local a, b = row[first], row[second]
        if comparable(a) and comparable(b) and type(a) == type(b) and (a > b or (a == b and not relation.equal)) then
            found[#found + 1] = { row = row, problem = ('has %s = %s and %s = %s, but %s must come before %s'):format(first, shown(a), second,
                shown(b), first, second) }
        end
    end
    return found
end

function HOLD.unique(relation, list, _, name_of, place_of)
    local field, seen, found = relation[1], {}, {}
    for _, row in ipairs(list) do
        local group = group_of(relation, row)
        if group and row[field] ~= nil then
            local id = group .. '\0' .. tostring(row[field])
            local first = seen[id]
            if not first then
                seen[id] = row
            else
                found[#found + 1] = { row = row, problem = ('has %s = %s, the same as %s (%s)'):format(field, shown(row[field]),
                    name_of(first), place_of(first) or 'content') }
            end
        end
    end
    return found
end

function HOLD.named(relation, list, find)
    local other, field, key = relation[1], relation[2], relation.key or 'id'
    local found = {}
    for _, row in ipairs(list) do
        if row[key] ~= nil and #find(other, field, row[key]) == 0 then
            found[#found + 1] = { row = row, problem = ('has no row of %s with %s = %s'):format(other, field, shown(row[key])) }
        end
    end
    return found
end

function HOLD.within(relation, list, find)
    local other, key = relation[2], relation.key or 'id'
    local found = {}
    for _, row in ipairs(list) do
        local values = {}
        if type(relation[1]) == 'function' then
            values = relation[1](row)
        elseif type(row[relation[1]]) == 'table' then
            for index, value in ipairs(row[relation[1]]) do values[#values + 1] = { ('%s[%d]'):format(relation[1], index), value } end
        elseif row[relation[1]] ~= nil then
            values = { { relation[1], row[relation[1]] } }
        end
        for _, pair in ipairs(values) do
            local name, given, value = pair[1], pair[2], pair[3]
            if value == nil then value = given end
            local held = value == relation.none
            for _, target in ipairs(held and {} or find(other, key, value)) do
                held = held or not relation.among or relation.among(target)
            end
            if not held then
                found[#found + 1] = { row = row, problem = ('has %s = %s, but no row of %s that it may name has %s = %s'):format(name,
                    shown(given), other, key, shown(value)) }
            end
        end
    end
    return found
end

function HOLD.chain(relation, list, find, name_of, _, table_name)
    local field, key, none, same = relation[1], relation.key or 'id', relation.none, relation.same
    local found = {}
    for _, row in ipairs(list) do
        local step, path, seen = row, { tostring(row[key]) }, { [row] = true }
        while step[field] ~= nil and step[field] ~= none do
            local following = find(table_name, key, step[field])[1]
            if not following then break end -- a reference that names no row is the declaration's to tell
            if same and step == row and following[same] ~= row[same] then
                found[#found + 1] = { row = row, problem = ('has %s = %s, which is %s of %s %s, not of its own %s'):format(field,
                    shown(row[field]), name_of(following), same, shown(following[same]), shown(row[same])) }
                break
            end
            path[#path + 1] = tostring(following[key])
            if following == row then
                found[#found + 1] = { row = row, problem = ('has %s = %s, which leads back to itself (%s), so it is never reached'):format(field,
                    shown(row[field]), table.concat(path, ' → ')) }
                break
            end
            if seen[following] then break end -- a loop that the row leads into, told at the rows on it
            seen[following], step = true, following
        end
    end
    return found
end

function HOLD.when(relation, list, find)
    local found = {}
    for _, row in ipairs(list) do
        if relation.where(row, find) then
            local problems = {}
            for name, rule in pairs(relation) do
                if type(name) == 'string' and not RESERVED[name] then fields.check(name, row[name], rule, problems, {}, row) end
            end
            for _, problem in ipairs(problems) do found[#found + 1] = { row = row, problem = problem } end
        end
    end
    return found
end

local declared = {}

-- Adds relations that the rows of a table must hold together; a table may be given more in several places.
function rows.declare(name, relations, place)
    if type(name) ~= 'string' or type(relations) ~= 'table' then
        fail('declare_together takes the name of a table and a list of relations: declare_together(\'shop/article\', { rows.unique { \'view_order\' } })')
    end
    for index, relation in ipairs(relations) do
        if type(relation) ~= 'table' or not HOLD[relation._relation] then
            fail(('relation %d of %s is none of rows.%s'):format(index, name, table.concat(KINDS, ', rows.')))
        end
        if relation._relation == 'when' and type(relation.where) ~= 'function' then fail(('rows.when of %s needs where, a function of the row'):format(name)) end
        declared[#declared + 1] = { table = name, relation = relation, place = place }
    end
end

-- Holds every declared relation. `tables` gives `rows(name)`, the table's rows in this folder; `find(name, field,
-- value)`; `fields_of(name)`, the rules of its declaration or nil; `name_of(row, name)`, how a message names the row;
-- `place_of(row)`, the author's line that added it, and `way_of(row)`. Each breach goes to `tell(place, message)`; the
-- count of them is returned.
function rows.hold(tables, tell)
    local told = 0
    for _, entry in ipairs(declared) do
        local relation, name = entry.relation, entry.table
        -- The fields that the relation names, by the table that declares each: its own, and the other's it looks into.
        local named = { { name, own_fields(relation) } }
        if relation._relation == 'named' then named[2] = { relation[1], { relation[2] } } end
        if relation._relation == 'within' then named[2] = { relation[2], { relation.key or 'id' } } end
        for _, pair in ipairs(named) do
            local rules = tables.fields_of(pair[1])
            if not rules then
                told = told + 1
                tell(entry.place, ('rows.%s of %s relates the rows of %s, which is not declared'):format(relation._relation, name, pair[1]))
                goto next
            end
            for _, field in ipairs(pair[2]) do
                if rules[field] == nil and field ~= 'id' then
                    told = told + 1
                    local near = fields.nearest(field, merge({ id = true }, rules))
                    tell(entry.place, ('rows.%s of %s names %s, which the declaration of %s does not name%s'):format(relation._relation,
                        name, field, pair[1], near and (': is it %s?'):format(near) or ''))
                    goto next
                end
            end
        end
        do
            local list = tables.rows(name)
            if relation.where and relation._relation ~= 'when' then
                local held = {}
                for _, row in ipairs(list) do
                    if relation.where(row, tables.find) then held[#held + 1] = row end
                end
                list = held
            end
            local function name_of(row) return tables.name_of(row, name) end
            for _, breach in ipairs(HOLD[relation._relation](relation, list, tables.find, name_of, tables.place_of, name)) do
                told = told + 1
                tell(tables.place_of(breach.row), ('%s %s%s%s'):format(name_of(breach.row), breach.problem,
                    relation.say and (': ' .. relation.say) or '', tables.way_of(breach.row)))
            end
        end
        ::next::
    end
    return told
end

return rows
