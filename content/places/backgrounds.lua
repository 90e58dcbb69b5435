-- The backgrounds of conversations, "bg001" to "bg005": one view of each world.
local pictures = require('art.pictures')
local vistas = require('art.places.vistas')
local worlds = require('art.places.worlds')

for number in ipairs(worlds) do
    local name = ('icon_background_bg%03d'):format(number)
    asset('hud/icon/conversation_bg/' .. name .. '.png', pictures.sprite(name, { 1080, 1920 }, merge(vistas.view(number), { OutlineWidth = 3, Mipmaps = false })))
end
