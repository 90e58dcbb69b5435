-- The numbers of the engine's layers, for a node's Layer and, through `mask`, a camera's CullingMask.
local layers = { Default = 0, UI = 1, ['3DTarget'] = 2, HomeStage = 3, SubEffect = 4, RenderTarget = 5, Overlay = 6, Presentation = 7 }

function layers.mask(...)
    local mask = 0
    for _, name in ipairs { ... } do mask = mask | 1 << layers[name] end
    return mask
end

-- Puts a node and everything below it on a layer, and returns it.
function layers.assign(name, root)
    root.Layer = layers[name]
    for _, child in ipairs(root.Children or {}) do layers.assign(name, child) end
    return root
end

return layers
