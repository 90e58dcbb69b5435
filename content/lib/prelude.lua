-- The vocabulary that every content file starts with. docs/content.md describes it.
-- `pack` is the packer's own interface; content goes through the functions below.

-- Determinism and typos ----------------------------------------------------------------------------------------------

local function key_order(a, b)
    if type(a) ~= type(b) then return type(a) < type(b) end
    return a < b
end

-- Lua's own order changes from run to run, and the packed bytes must not.
function pairs(t)
    local keys = {}
    for key in next, t do keys[#keys + 1] = key end
    table.sort(keys, key_order)
    local index = 0
    return function()
        index = index + 1
        local key = keys[index]
        if key ~= nil then return key, t[key] end
    end
end

-- Tables -------------------------------------------------------------------------------------------------------------

-- A new table with the keys of all the given ones; later ones win and nil arguments are skipped.
function merge(...)
    local result = {}
    for i = 1, select('#', ...) do
        for key, value in next, select(i, ...) or {} do result[key] = value end
    end
    return result
end

-- A new list with the items of all the given ones; nil arguments are skipped.
function concat(...)
    local result = {}
    for i = 1, select('#', ...) do
        local list = select(i, ...) or {}
        table.move(list, 1, #list, #result + 1, result)
    end
    return result
end

-- A new list of what `convert(item, index)` gives for each item; nil results are left out.
function map(list, convert)
    local result = {}
    for index, item in ipairs(list) do result[#result + 1] = convert(item, index) end
    return result
end

function deep_copy(value)
    if type(value) ~= 'table' then return value end
    local result = {}
    for key, item in next, value do result[key] = deep_copy(item) end
    return setmetatable(result, getmetatable(value))
end

-- Objects and references ---------------------------------------------------------------------------------------------

-- obj('Class'){ Field = value } or obj('Class', { ... }): a record, asset or component of a reflected class.
function obj(class, fields)
    local function build(given) return merge(given, { ['$class'] = class }) end
    return fields and build(fields) or build
end

function asset_ref(path) return { ['$asset'] = path } end

-- The node with that Id in the same template, or its component where the field asks for one.
function node_ref(id) return { ['$node'] = id } end

-- Nodes --------------------------------------------------------------------------------------------------------------

local function add_item(target, item)
    if type(item) == 'function' then
        error("node '" .. target.Name .. "' holds an obj(...) or node(...) without its { }", 0)
    elseif not item then
        return
    elseif item['$class'] then
        table.insert(target.Components, item)
    elseif item.Name then
        table.insert(target.Children, item)
    else
        for _, inner in pairs(item) do add_item(target, inner) end
    end
end

-- Adds components, child nodes and lists of them to a node, and returns it.
function attach(target, ...)
    target.Components = target.Components or {}
    target.Children = target.Children or {}
    add_item(target, { ... })
    return target
end

-- node('Name'){ Position = {0, 1, 0}, obj('Component'){}, node('Child'){} }. Items that are nil or false are skipped.
function node(name, body)
    local function build(given)
        local result, items = { Name = name }, {}
        for key, value in next, given do
            if type(key) == 'number' then items[key] = value else result[key] = value end
        end
        result.Components, result.Children = concat(result.Components), concat(result.Children)
        return attach(result, items)
    end
    return body and build(body) or build
end

-- Assets -------------------------------------------------------------------------------------------------------------
-- Each of these declares an asset and returns a reference to it.

local declared = {}

function asset(path, object)
    assert(type(object) == 'table' and object['$class'], "asset '" .. path .. "' needs an obj('Class'){ ... }")
    pack.add(path, object)
    declared[path] = true
    return asset_ref(path)
end

function template(path, root) return asset(path, obj('Template') { Root = root }) end

-- Scenes, and all that they refer to, ship inside the game.
function scene(name, root) return template('scenes/' .. name, root) end

function text_asset(path, text) return asset(path, obj('TextAsset') { Text = text }) end

function json_asset(path, value) return text_asset(path, pack.json(value)) end

-- Ships an asset (a path or a reference) inside the game too, for code that loads it before any download.
function builtin(target)
    local path = type(target) == 'table' and target['$asset'] or target
    pack.builtin(path)
    return asset_ref(path)
end

-- Assets whose paths begin so are downloaded ahead of the rest.
download_first = pack.download_first

-- Data that many files contribute to ----------------------------------------------------------------------------------

local closing_steps = {}

local function is_library(source) return source:find('[/\\]lib[/\\]') ~= nil or source:find('^@lib[/\\]') ~= nil end
local function place_of(info) return ('%s:%d'):format(info.source:gsub('^@', ''), info.currentline) end

-- How many frames up from the function `level` frames up the author's own content file stands: the innermost caller
-- outside every lib/ folder. Code that a library runs as it loads, or that the packer runs, belongs to no author's
-- line; then nothing.
local function author_level(level)
    local at = level + 1
    while true do
        local info = debug.getinfo(at, 'Sl')
        if not info or (info.what == 'main' and is_library(info.source)) then return nil end
        if info.source:sub(1, 1) == '@' and not is_library(info.source) then return at - 1 end
        at = at + 1
    end
end

-- The line of the author's own content file that called into the library, as 'file:line', seen from the function
-- `level` frames up (1 is the caller of author_place); without an author, the line of that function itself.
function author_place(level)
    level = (level or 1) + 1
    return place_of(debug.getinfo(author_level(level) or level, 'Sl'))
end

-- Fails with the message at the author's line that called into the library.
function fail(message) error(message, author_level(2) or 2) end

-- Fails with the message at a place that author_place gave earlier: for a closing step, which runs after the author's
-- line is gone, on what that line asked for.
function fail_at(place, message)
    pack.source(place)
    error(message, 0)
end

local KINDS = {
    text = function(value) return type(value) == 'string' and value ~= '' end,
    number = function(value) return type(value) == 'number' end,
    whole = function(value) return math.type(value) == 'integer' end,
    table = function(value) return type(value) == 'table' end,
    ['function'] = function(value) return type(value) == 'function' end,
}

-- Checks the fields that an author gives a builder, and fails at the author's line naming the field:
--   need('skill 4034', skill, { name = 'text', mana = { 'whole', min = 0 }, element = { 'whole', min = 1, max = 5, optional = true } })
-- A kind is 'text' (not empty), 'number', 'whole', 'table' or 'function'; `min` and `max` are inclusive.
function need(what, given, spec)
    for field, rule in pairs(spec) do
        rule = type(rule) == 'string' and { rule } or rule
        local value = given[field]
        local problem
        if value == nil then
            problem = not rule.optional and ('has no %s (%s)'):format(field, rule[1])
        elseif not KINDS[rule[1]](value) then
            problem = ('has %s = %s, which is not %s'):format(field, tostring(value), rule[1])
        elseif rule.min and value < rule.min then
            problem = ('has %s = %s, below %s'):format(field, tostring(value), rule.min)
        elseif rule.max and value > rule.max then
            problem = ('has %s = %s, above %s'):format(field, tostring(value), rule.max)
        end
        if problem then error(what .. ' ' .. problem, author_level(2) or 2) end
    end
    return given
end

-- Runs the function after every content file, in the order asked; it may declare assets and add rows. What it declares,
-- and what goes wrong in it, is told at the author's line that asked for it.
function at_end(step) table.insert(closing_steps, { run = step, place = author_place(2) }) end

local master_tables, server_tables = {}, {}

-- The author's line that added each row, by the row. A row that a closing step adds belongs to the line that asked for
-- the step.
local row_places = setmetatable({}, { __mode = 'k' })
local running_step_place

-- The place of the author's line that called the function which calls this one.
local function place_of_adding()
    local at = author_level(3)
    return at and place_of(debug.getinfo(at, 'Sl')) or running_step_place or place_of(debug.getinfo(3, 'Sl'))
end

-- The author's line that added a row of master_table or server_table, as 'file:line'.
function row_place(row) return row_places[row] end

local function add_rows(tables, name, rows)
    tables[name] = concat(tables[name], rows)
end

-- These are keyed by their mission and have no id of their own.
local without_id = { ['mission/mission_reward'] = true, ['daily_mission/daily_mission_reward'] = true }

-- Adds rows { id = 1, field = value } to a master table such as 'skill/ability'. Rows are written in order of `pk`,
-- which stands in for a missing id and otherwise defaults to it.
function master_rows(name, rows)
    local place = place_of_adding()
    add_rows(master_tables, name, map(rows, function(row)
        local pk = row.pk or row.id or row.mission_id
        assert(pk, "a row of master table '" .. name .. "' has no id")
        local added = merge({ pk = pk, id = not without_id[name] and pk or nil }, row.fields or row)
        row_places[added] = place
        return added
    end))
end

-- Adds rows to one of the server's own tables, which clients never see: the text asset 'server/<name>.json'.
function server_rows(name, rows)
    local place = place_of_adding()
    for _, row in ipairs(rows) do row_places[row] = place end
    add_rows(server_tables, name, rows)
end

-- The rows added so far; complete only inside at_end.
function master_table(name) return master_tables[name] or {} end
function server_table(name) return server_tables[name] or {} end

local function write_master_table(name, rows)
    table.sort(rows, function(a, b) return a.pk < b.pk end)
    json_asset('master_data/data/client/json/' .. name .. '.json', map(rows, function(row, index)
        if index > 1 and rows[index - 1].pk == row.pk then
            error("master table '" .. name .. "' has two rows with pk " .. row.pk, 0)
        end
        local fields = merge(row)
        fields.pk = nil
        return { fields = next(fields) and fields or EMPTY_OBJECT, pk = row.pk }
    end))
    pack.row_sources('master_data/data/client/json/' .. name .. '.json', map(rows, function(row) return row_places[row] or '' end))
end

-- Whatever fails, the steps and rows are taken first, so that the next folder's finish starts afresh rather than
-- running them again.
function pack.finish()
    local steps = closing_steps
    closing_steps = {}
    for _, step in ipairs(steps) do
        pack.source(step.place)
        running_step_place = step.place
        step.run()
    end
    pack.source(nil)
    running_step_place = nil
    local masters, servers = master_tables, server_tables
    master_tables, server_tables = {}, {}
    for name, rows in pairs(masters) do write_master_table(name, rows) end
    -- The shared tables are written by no one line; the check tells a problem in a row at the line that added it.
    for name, rows in pairs(servers) do
        local path = 'server/' .. name .. '.json'
        json_asset(path, rows)
        pack.row_sources(path, map(rows, function(row) return row_places[row] or '' end))
    end
end

-- From here on a misspelt or forgotten `local` is an error.
setmetatable(_G, {
    __index = function(_, name) error("unknown global '" .. name .. "'", 2) end,
    __newindex = function(_, name) error("global '" .. name .. "' must be local", 2) end,
})
