-- Declares the meshes and templates of heroes, enemies, weapons and props, each once, when it is first asked for.
local bestiary = require('art.bestiary')
local cast = require('art.cast')
local colors = require('art.colors')
local fields = require('fields')
local hats = require('art.people.headwear').hats
local props = require('art.props')
local rigs = require('art.rigs')
local s = require('art.shapes')
local weapons = require('art.people.weapons')

-- `enemies` holds the enemy models that were asked for, by id.
local models = { enemies = {} }

local function memoized(cache, build)
    return function(id)
        cache[id] = cache[id] or build(id)
        return cache[id]
    end
end

-- The nodes of a jointed model. `joint_extras` adds components or children to joints by name.
function models.figure(model, joint_extras)
    return node('Figure') {
        Scale = { model.Scale, model.Scale, model.Scale },
        node('Body') { obj('SkinnedMeshRenderer') { Mesh = model.Mesh } },
        rigs.nodes(model.Rig, joint_extras),
    }
end

local function declare_figure(folder, id, model, parts)
    model.Id = id
    model.Mesh = asset(('model/%s/%s.mesh'):format(folder, id), s.mesh(parts))
    model.Prefab = template(('model/%s/%s.prefab'):format(folder, id), node(id) { obj('Animator') {}, models.figure(model) })
    return model
end

-- Capes and scarves trail behind.
local SWING = obj('ChainAsset') {
    ChainRootList = {
        { BoneDir = 'NY', Blend = 0.7, EndLength = 0.36, Gravity = -0.06, NodeList = { { BoneName = 'Swing' }, { BoneName = 'SwingTip' } } },
    },
}

models.hero = memoized({}, function(id)
    local hero = cast.by_id[id] or fail(("there is no hero '%s' in art.cast%s"):format(id, fields.suggestion(id, cast.by_id)))
    return declare_figure('hero', id, { Rig = 'humanoid', Scale = 1, Height = 2.1, Radius = 0.6, Face = 0.42, ChainAsset = SWING }, hero.parts())
end)

-- By an enemy id's type digit: how much larger it is, and what it wears on its head.
local RANKS = {
    [0] = { scale = 1 },
    { scale = 1.5 },
    { scale = 1.15, finery = function() return s.lathe(0xFF5A6E, { 0, 0, 0.15, 0.18, 0, 0.48 }, nil, { sides = 4, to = colors.white }) end },
    { scale = 1.25, finery = function(tone) return s.place(hats.crown(tone.main), { 0, -0.62, 0.06 }, nil, 1.15) end },
}

-- An id is "em", the family in three digits, "_", the type digit and the element digit; a part of a many-part enemy
-- adds a letter, and is made from its family's `pieces` on the prop rig.
models.enemy = memoized(models.enemies, function(id)
    local number, rank_digit, element, piece = id:match('^em(%d%d%d)_(%d)(%d)(%l?)$')
    local family = bestiary[tonumber(number or '')] or fail("art.bestiary has no family for '" .. id .. "'")
    local rank, tone = RANKS[tonumber(rank_digit)] or RANKS[0], colors.elements[tonumber(element)]
    local scale = family.scale * rank.scale
    if piece and piece ~= '' then
        local make = (family.pieces or {})[piece] or fail("art.bestiary has no piece '" .. piece .. "' for '" .. id .. "'")
        local hip = rigs.prop.at.Hip[2]
        local parts = map(s.on('Hip', make(tone)), function(part) return part.Joint == 'Hip' and s.place(part, { 0, -hip, 0 }) or part end)
        return declare_figure('enemy', id, {
            Rig = 'prop', Scale = scale, Height = s.tidy(family.piece_height * scale), Radius = s.tidy(family.piece_radius * scale), Face = 0,
        }, parts)
    end
    local finery = rank.finery and s.on('Head', s.place(rank.finery(tone), { 0, family.crown, 0 })) or false
    return declare_figure('enemy', id, {
        Rig = family.rig, Scale = scale, Height = s.tidy(family.height * scale), Radius = s.tidy(family.radius * scale), Face = family.face,
        Reach = family.reach and s.tidy(family.reach * scale), DownReach = family.down_reach and s.tidy(family.down_reach * scale),
        FallReach = family.fall_reach and s.tidy(family.fall_reach * scale),
    }, { family.parts(tone), finery })
end)

models.weapon = memoized({}, function(id)
    local weapon = cast.by_id[id] or fail(("there is no weapon '%s' in art.cast%s"):format(id, fields.suggestion(id, cast.by_id)))
    local mesh = asset('model/weapon/' .. id .. '.mesh', s.mesh(weapons[weapon.kind](weapons.styles[weapon.grade])))
    return { Id = id, Mesh = mesh, Prefab = template('model/weapon/' .. id .. '.prefab', node(id) { obj('MeshRenderer') { Mesh = mesh } }) }
end)

-- A prop has the rig 'prop', whose stock motions are fw, float, turn, pulse, drop, drop0 to drop2, appear, vanish,
-- shake and open.
models.prop = memoized({}, function(name)
    local make = props[name] or fail(("there is no prop '%s' in art.props%s"):format(name, fields.suggestion(name, props)))
    local hip = rigs.prop.at.Hip[2]
    local parts = map(s.on('Hip', make()), function(part) return part.Joint == 'Hip' and s.place(part, { 0, -hip, 0 }) or part end)
    return declare_figure('prop', name, { Rig = 'prop', Scale = 1, Height = 1, Radius = 0.6, Face = 0 }, parts)
end)

return models
