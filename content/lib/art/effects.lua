-- Declares effects: effects.define { name = kind, ... }, where the kinds are those of art.effects.kinds.
local parts = require('art.effects.parts')
local layers = require('art.layers')

local effects = { kinds = require('art.effects.kinds'), parts = parts, defined = {} }

local function gather(effect, into)
    if effect[1] == nil then
        into[#into + 1] = effect
    else
        for _, inner in ipairs(effect) do gather(inner, into) end
    end
    return into
end

-- An effect that follows the unit it is played on. Others stay where the code or their sequence puts them.
function effects.following(effect) return effects.kinds.with({ follows = true }, effect) end

-- The emitters as child nodes, for templates that are no battle effects.
function effects.nodes(effect)
    return map(gather(effect, {}), function(emitter, index) return parts.node('Part' .. index, emitter) end)
end

-- `marks` are further child nodes by name, at their places: points that code finds on the effect.
local function declare(name, effect, marks)
    local children = map(gather(effect, {}), function(emitter, index)
        local attachment = emitter.follows and { IsEnable = true, Position = true, RootRotation = true } or nil
        local common = (attachment or emitter.on_stop) and { Attach = attachment, Emit = emitter.on_stop and { EmitOnStop = true } }
        local child = parts.node('Part' .. index, emitter, obj('VfxSubSystem') { CommonParam = common or nil },
            ('the effect %s\'s emitter %d'):format(name, index))
        child.Layer = emitter.layer and layers[emitter.layer]
        return child
    end)
    local names = {}
    for mark in pairs(marks or {}) do names[#names + 1] = mark end
    table.sort(names)
    for _, mark in ipairs(names) do children[#children + 1] = node(mark) { Position = marks[mark] } end
    effects.defined[name] = effect
    template('vfx_object/prefabs/' .. name .. '.prefab', node(name) { obj('VfxObject') {}, children })
end

-- One effect with named points on it.
function effects.define_marked(name, effect, marks) declare('efp_' .. name, effect, marks) end

-- The keys are names without their prefix "efp_".
function effects.define(list)
    for name, effect in pairs(list) do declare('efp_' .. name, effect) end
end

return effects
