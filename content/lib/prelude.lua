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

local function reference(path) return { ['$asset'] = path } end

-- A reference to an asset; a picture that it names is looked up once all content is in (see `given`).
function asset_ref(path)
    if type(path) == 'string' and path:find('%.png$') then given('picture', path, author_place(2)) end
    return reference(path)
end

-- The node with that Id in the same template, or its component where the field asks for one.
function node_ref(id) return { ['$node'] = id } end

-- Nodes --------------------------------------------------------------------------------------------------------------

local function add_item(target, item)
    if type(item) == 'function' then
        fail("node '" .. target.Name .. "' holds an obj(...) or node(...) without its { }")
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
-- Gathers the names that an asset makes; see "Names" below.
local made_by

local function is_prelude(source) return source:find('[/\\]lib[/\\]prelude%.lua$') ~= nil end
local function is_library(source) return source:find('[/\\]lib[/\\]') ~= nil or source:find('^@lib[/\\]') ~= nil end
local function place_of(info) return ('%s:%d'):format(info.source:gsub('^@', ''), info.currentline) end
local author_levels

-- Each asset is told by the line that declared it: the author's, or that of the library that declares it as it loads.
function asset(path, object)
    if type(object) ~= 'table' or not object['$class'] then fail("asset '" .. path .. "' needs an obj('Class'){ ... }") end
    local level = author_levels(1)
    local place = level and place_of(debug.getinfo(level, 'Sl'))
    pack.add(path, object, place)
    declared[path] = true
    made_by(path, object, place or place_of(debug.getinfo(2, 'Sl')))
    return reference(path)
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
    return reference(path)
end

-- Assets whose paths begin so are downloaded ahead of the rest.
download_first = pack.download_first

-- Data that many files contribute to ----------------------------------------------------------------------------------

local closing_steps = {}

-- How many frames up from the function `level` frames up the author's own content file stands: the outermost call of
-- that file, which is the author's own statement, and the innermost, which may be a line inside a function of the
-- file that the statement called. Frames of lib/ folders are passed over. Code that a library runs as it loads, or that
-- the packer runs, belongs to no author's line; then the loading library's own lines, or nothing.
function author_levels(level)
    local at, source, outer, inner = level + 1, nil, nil, nil
    while true do
        local info = debug.getinfo(at, 'S')
        if not info or (info.what == 'main' and is_library(info.source)) then break end
        if info.source:sub(1, 1) == '@' and not is_library(info.source) and (not source or info.source == source) then
            source, outer, inner = info.source, at, inner or at
            -- Nothing of the file stands above its main chunk.
            if info.what == 'main' then break end
        end
        at = at + 1
    end
    if outer then return outer - 1, inner - 1 end
    -- Without an author, a library that uses builders as it loads is their author: its main chunk is the statement,
    -- and the innermost line of that library the line inside. A closing step of a library has none.
    at = level + 1
    while true do
        local info = debug.getinfo(at, 'S')
        if not info then return nil end
        if info.what == 'main' and is_library(info.source) and not is_prelude(info.source) then
            outer, source = at, info.source
            break
        end
        at = at + 1
    end
    for innermost = level + 1, outer do
        if debug.getinfo(innermost, 'S').source == source then return outer - 1, innermost - 1 end
    end
end

-- ' (by way of line N)' where the line inside the author's function differs from the author's statement, else ''.
local function by_way_of(outer, inner)
    if not inner or inner == outer then return '' end
    return (' (by way of line %s)'):format(inner:match(':(%d+)$') or inner)
end

-- The line of the author's own content file that called into the library, as 'file:line', seen from the function
-- `level` frames up (1 is the caller of author_place); without an author, the line of that function itself.
function author_place(level)
    level = (level or 1) + 1
    return place_of(debug.getinfo((author_levels(level)) or level, 'Sl'))
end

-- Fails with the message at the author's line that called into the library.
function fail(message)
    local outer, inner = author_levels(2)
    local via = outer and by_way_of(place_of(debug.getinfo(outer, 'Sl')), place_of(debug.getinfo(inner, 'Sl'))) or ''
    error(message .. via, outer or 2)
end

-- Fails with the message at a place that author_place gave earlier: for a closing step, which runs after the author's
-- line is gone, on what that line asked for.
function fail_at(place, message)
    pack.source(place)
    error(message, 0)
end

local fields = require('fields')

-- Names ----------------------------------------------------------------------------------------------------------------
-- Content plays effects, motions, sounds and pictures by name. What the pack makes is gathered as it is declared, and
-- every name that a builder is given is looked up once all content is in, at the author's line that gave it. What one
-- folder makes stays known to the folders packed after it.

local made_names, given_names = { effect = {}, motion = {}, sound = {}, picture = {}, background = {}, icon = {} }, {}
local MAKERS = {
    effect = 'no effect is named (effects.define)', motion = 'no motion list holds (motions.set)',
    sound = 'no sound bank is named (audio.banks)', picture = 'no asset of the pack is',
    background = 'no battle background is built (places/arenas.lua)', icon = 'no icon sheet holds it',
}

-- Records a name that the pack makes, of the kind 'effect', 'motion', 'sound', 'picture', 'background' (a battle's
-- arena, by the name that a stage gives) or 'icon' (an entry of a numbered icon sheet, as 'item 14').
function made(kind, name) made_names[kind][name] = true end

-- The author's line that called into the library, seen from the function `level` frames up, and ' (by way of line N)'
-- for the line inside the author's function, or ''.
local function author_place_and_way(level)
    local outer, inner = author_levels(level + 1)
    local place = place_of(debug.getinfo(outer or level + 1, 'Sl'))
    return place, outer and by_way_of(place, place_of(debug.getinfo(inner, 'Sl'))) or ''
end

-- Records a name that content gives a builder, to be looked up in what the pack makes at `place` (by default the
-- author's line that called the builder, and the line inside the author's function), and returns it. What is no text
-- is left to the builder's own checks. `holder` is the record that the name goes into, for given_within.
local given_once = {}
local given_holders = setmetatable({}, { __mode = 'k' })
function given(kind, name, place, holder)
    assert(MAKERS[kind], 'no kind of name ' .. tostring(kind))
    if type(name) ~= 'string' then return name end
    local via = ''
    if not place then place, via = author_place_and_way(2) end
    given_once[kind .. ' ' .. name] = true
    local entry = { kind = kind, name = name, place = place, via = via }
    given_names[#given_names + 1] = entry
    if holder then given_holders[holder] = entry end
    return name
end

-- Holds every name of the kind in the `field` of the records under `root` to the names of `known` as well, which are
-- those of the one unit that plays them (an enemy family's motion list): a name that another unit makes plays nothing
-- on this one. Each is told where it was given, or else at the author's line that called in; `owner` says whose
-- names `known` are ("the motion list of enemy family 10").
function given_within(root, kind, field, known, owner)
    local place, via = author_place_and_way(2)
    local seen = {}
    local function walk(record)
        if type(record) ~= 'table' or seen[record] or type(record[1]) == 'number' then return end
        seen[record] = true
        local name = record[field]
        if type(name) == 'string' and name ~= '' then
            local entry = given_holders[record]
            given_names[#given_names + 1] = { kind = kind, name = name, place = entry and entry.place or place,
                via = entry and entry.via or via, known = known, owner = owner }
        end
        for _, value in next, record do walk(value) end
    end
    walk(root)
end

-- The kind of name that a record's field gives, by the field's name: a field ending in VfxName an effect, MotionName a
-- motion, SEName (unless the sound is a character's alias) or SeName a sound, and a click sound's bank.
local function kind_of_field(record, field)
    if field:find('VfxName$') or field == 'vfx_name' then return 'effect' end
    if field == 'MotionName' then return 'motion' end
    if field:find('SeName$') or (field == 'SEName' and (record.CallType or 'SE_NAME') == 'SE_NAME') then return 'sound' end
    if field == 'Bank' and record['$class'] == 'ClickSound' then return 'sound' end
end

-- The names that the records of an asset give in their own fields, where content writes them out rather than passing
-- them to a builder that records them: each name not given already is given at the line that declared the asset.
-- A record that an earlier asset holds too was seen with it.
local seen_records = setmetatable({}, { __mode = 'k' })
local function gather_given(record, place)
    -- Lists of numbers (keys, vertices, samples) are most of what is packed and name nothing.
    if type(record) ~= 'table' or seen_records[record] or type(record[1]) == 'number' then return end
    seen_records[record] = true
    for field, value in next, record do
        local kind = type(field) == 'string' and type(value) == 'string' and value ~= '' and kind_of_field(record, field)
        if kind and not given_once[kind .. ' ' .. value] then given(kind, value, place) end
        if field == 'VfxPool' and type(value) == 'table' then
            for _, name in ipairs(value) do
                if not given_once['effect ' .. tostring(name)] then given('effect', name, place) end
            end
        end
        gather_given(value, place)
    end
end

-- The names that an asset makes by its path or class (an effect's prefab, a picture, a battle background, a sound
-- bank), and those that its records give, told at `place`, the line that declared it.
function made_by(path, object, place)
    local effect = path:match('^vfx_object/prefabs/(.+)%.prefab$')
    if effect then made_names.effect[effect] = true end
    if path:find('%.png$') then made_names.picture[path] = true end
    local background = path:match('^battle/bg/(.+)_bg_bundle%.asset$')
    if background then made_names.background[background] = true end
    if object['$class']:find('^AudioBank') then made_names.sound[path:match('([^/]+)%.asset$')] = true end
    gather_given(object, place)
end

-- What to say after an unknown name: the nearest known one, or for a number into a sheet of icons, the numbers that
-- the sheet holds, since a near number is no likelier than any other.
local function hint_of(kind, name, value)
    local sheet = math.type(value) == 'integer' and name:match('^(.-)%d+$')
    if not sheet then
        local near = fields.nearest(name, made_names[kind])
        return near and (': is it ' .. near .. '?') or ''
    end
    local low, high
    for known in pairs(made_names[kind]) do
        local number = known:sub(1, #sheet) == sheet and tonumber(known:sub(#sheet + 1):match('^%d+$'))
        if number then low, high = math.min(low or number, number), math.max(high or number, number) end
    end
    return low and (": the %s sheet's ids go from %d to %d"):format(sheet:gsub(' $', ''), low, high) or ''
end

-- Looks up every name given, telling each unknown one at its place with the nearest known name; says whether all
-- were known.
local function look_up_given(names, tell)
    local told, all = {}, true
    for _, name in ipairs(names) do
        local made_anywhere = made_names[name.kind][name.name]
        -- A name that no unit makes is told once, as such; one held to a unit's own names is told for each unit.
        local id = ('%s%s %s %s %s'):format(name.place, name.via, name.kind, name.name, made_anywhere and name.owner or '')
        local known = made_anywhere and name.known or made_names[name.kind]
        if not known[name.name] and not told[id] then
            told[id], all = true, false
            local within = known == name.known
            local near = within and fields.nearest(name.name, known)
            tell(name.place, ("the %s '%s' is given here, but %s%s%s"):format(name.kind, name.name,
                within and (name.owner .. ' does not hold it') or MAKERS[name.kind],
                within and (near and (': is it ' .. near .. '?') or '') or hint_of(name.kind, name.name), name.via))
        end
    end
    return all
end

-- References that builders were given, each with the author's place, to be looked up once all content is in.
local pending_refs = {}

-- Checks the options that an author gives a builder, and fails at the author's line naming the option and what it
-- must be; an option that `rules` does not name is refused too. `rules` gives a rule for each option, in the language
-- of lib/fields.lua:
--   need('skill 4034', skill, { name = 'text', mana = { 'whole', min = 0 }, element = { 'whole', min = 1, max = 5, optional = true } }, 'skills.define')
-- `owner` names the builder in the message about an unknown option. A reference (`ref`) is looked up after all
-- content is in, and a missing row is told at the same line.
function need(what, given, rules, owner)
    if type(given) ~= 'table' then fail(('%s must be a table, not %s'):format(what, tostring(given))) end
    local problems, refs = {}, {}
    fields.check_record(given, rules, problems, refs, '', owner or 'its builder')
    -- Finding the author's line walks the stack: only for what needs it.
    if #problems == 0 and #refs == 0 then return given end
    local outer, inner = author_levels(2)
    local place = place_of(debug.getinfo(outer or 2, 'Sl'))
    local via = by_way_of(place, inner and place_of(debug.getinfo(inner, 'Sl')))
    if #problems > 0 then error(what .. ' ' .. table.concat(problems, '\n' .. what .. ' ') .. via, outer or 2) end
    for _, ref in ipairs(refs) do pending_refs[#pending_refs + 1] = merge(ref, { place = place, what = what, via = via }) end
    return given
end

-- Runs the function after every content file, in the order asked; it may declare assets and add rows. What it declares,
-- and what goes wrong in it, is told at the author's line that asked for it.
function at_end(step) table.insert(closing_steps, { run = step, place = author_place(2) }) end

local master_tables, server_tables = {}, {}

-- The author's line that added each row, by the row, and the line inside the author's function that did it where that
-- differs. A row that a closing step adds belongs to the line that asked for the step.
local row_places = setmetatable({}, { __mode = 'k' })
local row_ways = setmetatable({}, { __mode = 'k' })
local running_step_place

-- The place of the author's line that called the function which calls this one, and ' (by way of line N)' or ''.
local function place_of_adding()
    local outer, inner = author_levels(3)
    if not outer then return running_step_place or place_of(debug.getinfo(3, 'Sl')), '' end
    local place = place_of(debug.getinfo(outer, 'Sl'))
    return place, by_way_of(place, place_of(debug.getinfo(inner, 'Sl')))
end

-- The author's line that added a row of master_table or server_table, as 'file:line'.
function row_place(row) return row_places[row] end

-- The line that first added to each table, for a table without rows.
local table_places = { master = {}, server = {} }

local function add_rows(tables, name, rows)
    tables[name] = concat(tables[name], rows)
end

-- These are keyed by their mission and have no id of their own.
local without_id = { ['mission/mission_reward'] = true, ['daily_mission/daily_mission_reward'] = true }

-- Adds rows { id = 1, field = value } to a master table such as 'skill/ability'. Rows are written in order of `pk`,
-- which stands in for a missing id and otherwise defaults to it.
function master_rows(name, rows)
    local place, way = place_of_adding()
    table_places.master[name] = table_places.master[name] or place
    add_rows(master_tables, name, map(rows, function(row)
        local pk = row.pk or row.id or row.mission_id
        if not pk then fail("a row of master table '" .. name .. "' has no id") end
        local added = merge({ pk = pk, id = not without_id[name] and pk or nil }, row.fields or row)
        row_places[added], row_ways[added] = place, way
        return added
    end))
end

-- Adds rows to one of the server's own tables, which clients never see: the text asset 'server/<name>.json'.
function server_rows(name, rows)
    local place, way = place_of_adding()
    table_places.server[name] = table_places.server[name] or place
    for _, row in ipairs(rows) do row_places[row], row_ways[row] = place, way end
    add_rows(server_tables, name, rows)
end

-- The rows added so far; complete only inside at_end.
function master_table(name) return master_tables[name] or {} end
function server_table(name) return server_tables[name] or {} end

-- Declared tables ------------------------------------------------------------------------------------------------------
-- Each table names its fields once, beside the builder that makes its rows; every row is held to that declaration when
-- all content is in, and a breach is told at the author's line that added the row.

local declarations = { master = {}, server = {} }

local function declare(kind, name, rules, key)
    local place = author_place(3)
    local known = declarations[kind][name]
    if known then fail(("the %s table '%s' is declared twice: here and at %s"):format(kind, name, known.place)) end
    for field, rule in pairs(rules) do
        local ok, problem = pcall(fields.rule, rule)
        if not ok then fail(("the %s table '%s' declares %s without a kind"):format(kind, name, field)) end
    end
    declarations[kind][name] = { rules = rules, key = key, place = place }
end

-- Declares the fields of a master table: declare_master('shop/product', { price = { 'whole', min = 0 }, ... }). A row
-- holds its id (a whole number from 1, which need not be named) and only the fields named, each to its rule (see
-- lib/fields.lua); rows are keyed by their id.
function declare_master(name, rules) declare('master', name, rules) end

-- Declares the fields of a server table, and the field (or the list of fields) that tells its rows apart, if any.
function declare_server(name, rules, key) declare('server', name, rules, key) end

-- Declares what the rows of a table must hold together (lib/relations.lua), beside its fields.
local relations = require('relations')
function declare_together(name, list) relations.declare(name, list, author_place(2)) end

-- The tables of the folder packed before, so that a test folder's rows may name the rows of the content.
local earlier_tables = { masters = {}, servers = {} }
-- At most this many breaches are told, so that a fault in a shared builder does not bury the first of them.
local MOST_TOLD = 40

local function key_text(value) return type(value) == 'string' and ("'" .. value .. "'") or tostring(value) end

-- Holds every row to its table's declaration and every reference to its table; tells each breach at the author's line
-- with pack.error, and says whether there were none.
local function hold_to_declarations(masters, servers, refs)
    local told = 0
    local function tell(place, message)
        told = told + 1
        if told <= MOST_TOLD then pack.error(place or 'content', message) end
    end
    local function hold(kind, name, rows)
        local declaration = declarations[kind][name]
        local label = kind == 'master' and name or ('server/' .. name)
        if not declaration then
            tell(rows[1] and row_places[rows[1]] or table_places[kind][name], ('%s is not declared: name its fields with '
                .. 'declare_%s(%s, { ... }) beside the builder that makes its rows'):format(label, kind, key_text(name)))
            return
        end
        local rules, key = declaration.rules, declaration.key
        if kind == 'master' then
            rules = merge({ pk = 'any', id = not without_id[name] and { 'whole', min = 1 } or nil }, rules)
            key = 'pk'
        end
        local keys = type(key) == 'table' and key or { key }
        local owner = 'the declaration of ' .. label
        local seen = {}
        for _, row in ipairs(rows) do
            -- The row's key, as it tells the row apart: its value, or the values of several fields together.
            local shown = row[keys[1]]
            if #keys > 1 then
                local values = {}
                for _, field in ipairs(keys) do
                    if row[field] ~= nil then values[#values + 1] = key_text(row[field]) end
                end
                shown = #values == #keys and table.concat(values, ', ') or nil
            end
            local place, way = row_places[row], row_ways[row] or ''
            local problems, found = {}, {}
            fields.check_record(row, rules, problems, found, '', owner)
            local what = (#problems > 0 or #found > 0 or (shown ~= nil and seen[shown])) and (shown ~= nil and
                ('%s %s'):format(label, #keys > 1 and shown or key_text(shown)) or label)
            for _, problem in ipairs(problems) do tell(place, what .. ' ' .. problem .. way) end
            for _, ref in ipairs(found) do
                ref.place, ref.what, ref.via = place, what, way
                refs[#refs + 1] = ref
            end
            if shown ~= nil then
                local first = seen[shown]
                if not first then
                    seen[shown] = row
                else
                    local twice = ('%s has two rows with %s %s'):format(label, kind == 'master' and 'id' or table.concat(keys, ', '),
                        #keys > 1 and shown or key_text(shown))
                    if row_places[first] == place then
                        tell(place, twice .. ', both added here' .. way)
                    else
                        tell(row_places[first], ('%s: this one and the one at %s'):format(twice, place))
                        tell(place, ('%s: this one and the one at %s'):format(twice, row_places[first]))
                    end
                end
            end
        end
    end
    for name, rows in pairs(masters) do hold('master', name, rows) end
    for name, rows in pairs(servers) do hold('server', name, rows) end

    local indexes = {}
    local function index_of(target, key)
        local id = target .. ' ' .. key
        if not indexes[id] then
            local server_name = target:match('^server/(.+)$')
            local set = {}
            for _, tables in ipairs { { masters = masters, servers = servers }, earlier_tables } do
                local rows = (server_name and tables.servers[server_name]) or (not server_name and tables.masters[target]) or {}
                for _, row in ipairs(rows) do
                    if row[key] ~= nil then set[row[key]] = true end
                end
            end
            indexes[id] = set
        end
        return indexes[id]
    end
    local told_refs = {}
    for _, ref in ipairs(refs) do
        -- A builder's option that a table's row carries on is told once, as the builder's.
        local id = ('%s %s %s'):format(ref.place, ref.field, tostring(ref.value))
        if told_refs[id] then goto next end
        told_refs[id] = true
        if ref.names then
            if not made_names[ref.names][ref.name] then
                tell(ref.place, ("%s has %s = %s, which names the %s '%s', but %s%s%s"):format(ref.what, ref.field, key_text(ref.value),
                    ref.names, ref.name, MAKERS[ref.names], told < MOST_TOLD and hint_of(ref.names, ref.name, ref.value) or '', ref.via or ''))
            end
            goto next
        end
        local server_name = ref.table:match('^server/(.+)$')
        local is_declared = server_name and declarations.server[server_name] or not server_name and declarations.master[ref.table]
        if not index_of(ref.table, ref.key)[ref.value] then
            -- A key that the value names (an address's notice) is told beside the value itself.
            local must = ref.say and ('%s, but %s has no row of %s %s'):format(ref.say, ref.table, ref.key, key_text(ref.value))
                or ('the %s of a row of %s, but no row has it'):format(ref.key, ref.table)
            tell(ref.place, ('%s has %s = %s, which must be %s%s%s'):format(ref.what, ref.field, key_text(ref.say and ref.shown or ref.value),
                must, is_declared and '' or ' (that table is not declared)', ref.via or ''))
        end
        ::next::
    end
    if told > MOST_TOLD then pack.error('content', ('and %d more breaches of the declarations'):format(told - MOST_TOLD)) end
    return told == 0
end

-- Holds the relations that tables declare among their rows, once every row holds to its declaration.
local function hold_relations(masters, servers)
    local function split(name)
        local server_name = name:match('^server/(.+)$')
        return server_name and 'server' or 'master', server_name or name
    end
    local function rows_of(tables, name)
        local kind, own = split(name)
        return (kind == 'server' and tables.servers or tables.masters)[own] or {}
    end
    local indexes = {}
    local function find(name, field, value)
        local id = name .. ' ' .. field
        if not indexes[id] then
            local index = {}
            for _, tables in ipairs { { masters = masters, servers = servers }, earlier_tables } do
                for _, row in ipairs(rows_of(tables, name)) do
                    if row[field] ~= nil then
                        index[row[field]] = index[row[field]] or {}
                        table.insert(index[row[field]], row)
                    end
                end
            end
            indexes[id] = index
        end
        return indexes[id][value] or {}
    end
    local function name_of(row, name)
        local kind, own = split(name)
        local declaration = declarations[kind][own]
        local keys = kind == 'master' and { 'pk' } or declaration and declaration.key or {}
        local shown = {}
        for _, field in ipairs(type(keys) == 'table' and keys or { keys }) do shown[#shown + 1] = key_text(row[field]) end
        return #shown > 0 and (name .. ' ' .. table.concat(shown, ', ')) or name
    end
    local seen = 0
    local told = relations.hold({
        rows = function(name) return rows_of({ masters = masters, servers = servers }, name) end,
        find = find,
        fields_of = function(name)
            local declaration = declarations[split(name)][select(2, split(name))]
            return declaration and declaration.rules
        end,
        name_of = name_of,
        place_of = function(row) return row_places[row] end,
        way_of = function(row) return row_ways[row] or '' end,
    }, function(place, message)
        if seen < MOST_TOLD then pack.error(place or 'content', message) end
        seen = seen + 1
    end)
    if told > MOST_TOLD then pack.error('content', ('and %d more breaches of the relations among rows'):format(told - MOST_TOLD)) end
    return told == 0
end

local function write_master_table(name, rows)
    table.sort(rows, function(a, b) return a.pk < b.pk end)
    json_asset('master_data/data/client/json/' .. name .. '.json', map(rows, function(row)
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
    local masters, servers, refs, names = master_tables, server_tables, pending_refs, given_names
    master_tables, server_tables, pending_refs, given_names, given_once = {}, {}, {}, {}, {}
    local seen = 0
    local names_known = look_up_given(names, function(place, message)
        if seen < MOST_TOLD then pack.error(place or 'content', message) end
        seen = seen + 1
    end)
    if seen > MOST_TOLD then pack.error('content', ('and %d more names that the pack makes none of'):format(seen - MOST_TOLD)) end
    if not hold_to_declarations(masters, servers, refs) or not hold_relations(masters, servers) or not names_known then return end
    earlier_tables = { masters = masters, servers = servers }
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
