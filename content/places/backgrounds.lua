-- The backgrounds of conversations, numbered 1 to 5: one view of each world.
local pictures = require('art.pictures')
local vistas = require('art.places.vistas')
local worlds = require('art.places.worlds')

for number in ipairs(worlds) do
    local name = ('icon_background_%04d'):format(number)
    asset('hud/icon/conversation_bg/' .. name .. '.png', pictures.sprite(name, { 1080, 1920 }, merge(vistas.view(number), { OutlineWidth = 3, Mipmaps = false })))
end
