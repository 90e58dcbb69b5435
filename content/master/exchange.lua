-- The item exchange's offers: what each gives and costs here, and in the server's table how often a player may take
-- it and until when.
local fields = require('fields')
local m = require('materials')
local rows = require('relations')

local EVENT, NORMAL = 0, 1
local STAR_CHARM = m.ornament_id(3)
-- The festival's offers close with it; their stock is small.
local FESTIVAL_END = '2030-12-31 23:00:00'

declare_master('change_item/change_item', merge(m.FIELDS, { view_order = { 'whole', min = 1 }, tab_category_type = { 'whole', values = { EVENT, NORMAL } } }))
declare_master('change_item/require_materials', merge(m.FIELDS, {
    change_item_id = { 'whole', ref = 'change_item/change_item' }, view_order = { 'whole', min = 1 },
}))
-- Every offer has a price, and each tab and each offer's prices show in the order of their view_order.
declare_together('change_item/change_item', {
    rows.named { 'change_item/require_materials', 'change_item_id', say = 'an offer without a price gives its reward for nothing' },
    rows.unique { 'view_order', per = 'tab_category_type', say = 'the tab lists its offers by view_order' },
})
declare_together('change_item/require_materials', { rows.unique { 'view_order', per = 'change_item_id', say = 'an offer lists its prices by view_order' } })
-- How often a player may take an offer (0 for without limit), and until when ('None' for ever).
declare_server('change_items', { id = { 'whole', ref = 'change_item/change_item' }, stock = { 'whole', min = 0 }, closed_at = fields.time('None') }, 'id')

local function offer(id, tab, reward, prices, stock, closes)
    master_rows('change_item/change_item', { merge(reward, { id = id, view_order = id, tab_category_type = tab }) })
    master_rows('change_item/require_materials', map(prices, function(price, index)
        return merge(price, { id = id * 10 + index, change_item_id = id, view_order = index })
    end))
    server_rows('change_items', { { id = id, stock = stock or 0, closed_at = closes or 'None' } })
end

offer(1, EVENT, m.equipment(STAR_CHARM), { m.item(m.STAR_FRAGMENT, 30), m.gold(10000) }, 1, FESTIVAL_END)
offer(2, EVENT, m.item(m.HERO_MEDAL, 5), { m.orb(1, 10), m.orb(2, 10) }, 3, FESTIVAL_END)
offer(3, EVENT, m.gold(20000), { m.item(m.GOLDEN_KEY, 1) }, 5, FESTIVAL_END)

-- The standing offers: each element's crystal for its orbs, and luck medals, as often as the player likes.
for element = 1, 5 do offer(10 + element, NORMAL, m.crystal(element, 1), { m.orb(element, 20), m.gold(2000) }) end
offer(16, NORMAL, m.orb(m.LUCK_MEDAL, 1), { m.item(m.STAR_FRAGMENT, 5) })
offer(17, NORMAL, m.gold(5000), { m.item(m.STAR_FRAGMENT, 3) })
