-- Colours are 0xRRGGBB numbers.
local colors = {
    white = 0xFFFFFF, cream = 0xFFF3D6, ink = 0x2A1F3D, blush = 0xFF9E9E, tongue = 0xC8465A,
    gold = 0xFFC83D, bronze = 0xC9814A, steel = 0xD5DFEE, iron = 0x6F7892, bone = 0xF6EED8,
    wood = 0xB97A45, dark_wood = 0x7A4A2E, leather = 0x8E5A3A, leaf = 0x5CC24F,
}

-- By element id. `main` says the element at a glance; `glow` is for its light and magic.
colors.elements = {
    [0] = { name = 'plain', main = 0xB9A48E, dark = 0x7D6A60, light = 0xF1E4CF, glow = 0xFFE9A8 },
    { name = 'fire', main = 0xF2553D, dark = 0xA82E35, light = 0xFFD29A, glow = 0xFF9A2E },
    { name = 'water', main = 0x3D9BF2, dark = 0x2A55B0, light = 0xC8F0FF, glow = 0x5FDCFF },
    { name = 'wood', main = 0x5FC44A, dark = 0x2C8048, light = 0xE4F7B0, glow = 0x9CF25A },
    { name = 'light', main = 0xFFD13F, dark = 0xD18A2A, light = 0xFFF8DC, glow = 0xFFF07A },
    { name = 'dark', main = 0x9259D9, dark = 0x4D3290, light = 0xE3CCFF, glow = 0xCF6BFF },
}

local function channels(color) return color >> 16, color >> 8 & 0xFF, color & 0xFF end

function colors.mix(a, b, amount)
    local from, to, result = { channels(a) }, { channels(b) }, 0
    for i = 1, 3 do result = result << 8 | math.floor(from[i] + (to[i] - from[i]) * amount + 0.5) end
    return result
end

-- Shadows lean towards violet and highlights towards cream, which keeps both lively.
function colors.darker(color, amount) return colors.mix(color, colors.ink, amount or 0.3) end
function colors.lighter(color, amount) return colors.mix(color, 0xFFFBEE, amount or 0.35) end

-- As the engine's four numbers.
function colors.rgba(color, alpha)
    local r, g, b = channels(color)
    local function unit(value) return math.floor(value / 0.255 + 0.5) / 1000 end
    return { unit(r), unit(g), unit(b), alpha or 1 }
end

return colors
