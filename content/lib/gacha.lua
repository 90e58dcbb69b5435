-- The gacha's tables and the builders of a banner: its page (`info`), its rows to draw from (`gacha`), a normal row's
-- price and lottery (`normal`), the bonus of a draw (`bonus`), the faces that its page promotes (`promote`) and its
-- pictures. content/master/gacha.lua holds the game's own banners; a banner may stand in a file of its own too.
-- What a draw can give is the server's table of lotteries (content/server/gacha.lua).
local fields = require('fields')
local icons = require('ui.icons')
local m = require('materials')
local pic = require('ui.picture')
local rows = require('relations')
local gacha = {}

gacha.NORMAL, gacha.STEP = 1, 2
-- What a normal gacha's page shows: nothing (only a step gacha, whose page shows its step), its promoted characters
-- (gacha/v2/gacha_top), or its picture, hud/icon/gacha_image/icon_gacha_<gacha_normal_image_id>.png.
gacha.SHOW_NONE, gacha.SHOW_CHARACTER, gacha.SHOW_IMAGE = 0, 1, 2
-- A banner that is always listed, or only while the player holds its ticket.
gacha.DEFAULT_BANNER, gacha.NEED_ITEM = 0, 1
-- The gacha's notices, which the server serves; a gacha's details are the notice of 200 plus its identity.
gacha.NOTICES = 200

declare_master('gacha/v2/gacha_info', {
    identity_id = { 'whole', min = 1 }, title = 'text', banner_image_id = 'text', description = 'text', url = fields.address(),
    probability_url = fields.address(true), view_order = { 'whole', min = 1 },
    gacha_normal_show_type = { 'whole', values = { gacha.SHOW_NONE, gacha.SHOW_CHARACTER, gacha.SHOW_IMAGE } },
    gacha_normal_image_id = { 'text', empty = true }, view_banner_type = { 'whole', values = { gacha.DEFAULT_BANNER, gacha.NEED_ITEM } },
})
declare_master('gacha/v2/gacha', {
    identity_id = { 'whole', ref = 'gacha/v2/gacha_info', key = 'identity_id' }, name = 'text', confirm_text = 'text',
    ticket_item_id = { 'whole', ref = 'item/item', none = 0 }, is_ticket_only = 'flag', gacha_type = { 'whole', values = { gacha.NORMAL, gacha.STEP } },
    is_paid_only = 'flag',
})
-- A draw of a gacha row: its price in sapphires, how many it draws, its lottery (content/server/gacha.lua) and its bonus.
local DRAW = {
    gacha_id = { 'whole', ref = 'gacha/v2/gacha' }, coin_count = { 'whole', min = 0 },
    times = { 'whole', values = { 1, 11 }, say = 'a whole number that is one of 1, 11, the draws that a page has a button for' },
    gacha_group_id = { 'whole', ref = 'server/lotteries', key = 'group_id' },
    gacha_add_group_id = { 'whole', ref = 'gacha/v2/gacha_add_reward', key = 'group_id', none = 0 }, gacha_direction_id = { 'whole', min = 1 },
}
declare_master('gacha/v2/gacha_normal', DRAW)
declare_master('gacha/v2/gacha_step', merge(DRAW, {
    step = { 'whole', min = 1 }, step_image_id = { 'text', names = 'picture', as = 'hud/icon/gacha_step/icon_gacha_%s.png' },
}))
declare_master('gacha/v2/gacha_add_reward', merge(m.FIELDS, { group_id = { 'whole', min = 1 } }))
-- A promoted face's catch copy, a sprite of content/ui/icon_holders.lua's gacha_catch.
local CATCH = 'spr_gacha_magic_catch_phrase%s'
declare_master('gacha/v2/gacha_top', {
    identity_id = { 'whole', ref = 'gacha/v2/gacha_info', key = 'identity_id' }, character_id = { 'whole', ref = 'character/character' },
    active_skill_id = { 'whole', ref = 'skill/active_skill', none = 0 }, ability_id = { 'whole', ref = 'skill/ability', none = 0 },
    view_order = { 'whole', min = 1 }, x_offset = 'whole', y_offset = 'whole', scale_offset = { 'whole', min = 1 },
    chara_scale_offset = { 'whole', min = 1 }, catch_image_id = { 'text', names = 'picture', as = CATCH }, magic_image_id = { 'text', empty = true }, url = fields.address(true),
    is_probability_up = 'flag',
})

-- A page shows something: a normal gacha's its promoted faces or its picture, a step gacha's its steps, numbered from
-- 1 with none left out (the step after the last starts over). Every gacha row has its price.
local function of_type(type)
    return function(info, find)
        for _, row in ipairs(find('gacha/v2/gacha', 'identity_id', info.identity_id)) do
            if row.gacha_type == type then return true end
        end
        return false
    end
end
local BLANK = 'the page of a normal gacha draws only show types 1 and 2; any other leaves it blank'
declare_together('gacha/v2/gacha_info', {
    rows.unique { 'view_order', say = 'the top list shows the banners by view_order' },
    rows.when { where = of_type(gacha.NORMAL), say = BLANK,
        gacha_normal_show_type = { 'whole', values = { gacha.SHOW_CHARACTER, gacha.SHOW_IMAGE }, say = 'a whole number that is one of 1, 2' } },
    rows.named { 'gacha/v2/gacha_top', 'identity_id', key = 'identity_id', where = function(info) return info.gacha_normal_show_type == gacha.SHOW_CHARACTER end,
        say = 'a page of show type 1 shows the characters that gacha/v2/gacha_top promotes on it' },
    rows.when { where = function(info) return info.gacha_normal_show_type == gacha.SHOW_IMAGE end,
        say = 'a page of show type 2 shows the picture hud/icon/gacha_image/icon_gacha_<gacha_normal_image_id>.png', gacha_normal_image_id = 'text' },
})
declare_together('gacha/v2/gacha', {
    rows.named { 'gacha/v2/gacha_normal', 'gacha_id', where = function(row) return row.gacha_type == gacha.NORMAL end,
        say = 'a normal gacha draws at the price of its gacha/v2/gacha_normal row' },
    rows.named { 'gacha/v2/gacha_step', 'gacha_id', where = function(row) return row.gacha_type == gacha.STEP end,
        say = 'a step gacha draws at the price of its gacha/v2/gacha_step rows' },
})
declare_together('gacha/v2/gacha_step', {
    rows.tile { 'step', 'step', per = 'gacha_id', from = 1, say = 'the step after the last starts the gacha over' },
})
local POOL = 'the gacha draws only first forms (evolved_count 0)'
declare_together('gacha/v2/gacha_top', {
    rows.unique { 'view_order', per = 'identity_id', say = 'the page shows its faces by view_order' },
    rows.within { 'character_id', 'character/character', among = function(character) return character.evolved_count == 0 end, say = POOL },
})

-- The pictures: a banner of the top list, a page's picture and a step's.
function gacha.banner_picture(path, look) pic.asset(path, icons.banner_picture(merge({ size = { 960, 300 } }, look))) end
function gacha.page_picture(path, look) pic.asset(path, icons.banner_picture(merge({ size = { 960, 540 } }, look))) end

-- A banner's page, `identity`, with its title, description and banner (`banner`, the look of its picture: its words
-- at [1], `note`, `emoji`, `color`), its notice of details, and `gacha_normal_show_type` and the rest of its row.
function gacha.info(identity, p)
    local banner = p.banner
    local row = merge(p)
    row.banner = nil
    if banner then
        gacha.banner_picture('hud/icon/gacha_banner/icon_gachabanner_' .. identity .. '.png', banner)
        row.banner_image_id = tostring(identity)
    end
    server_rows('notices', { { id = gacha.NOTICES + identity, title = p.title, paragraphs = { (p.description:gsub('\n', '')) }, at_login = false } })
    -- The pictures that the page and the top list show by id.
    if row.gacha_normal_show_type == gacha.SHOW_IMAGE and type(row.gacha_normal_image_id) == 'string' and row.gacha_normal_image_id ~= '' then
        given('picture', ('hud/icon/gacha_image/icon_gacha_%s.png'):format(row.gacha_normal_image_id))
    end
    if row.banner_image_id then given('picture', ('hud/icon/gacha_banner/icon_gachabanner_%s.png'):format(row.banner_image_id)) end
    master_rows('gacha/v2/gacha_info', { merge({
        id = identity, identity_id = identity, url = '/notices/' .. (gacha.NOTICES + identity), probability_url = '', view_order = identity,
        gacha_normal_image_id = '', view_banner_type = gacha.DEFAULT_BANNER,
    }, row) })
end

-- A row of a banner that a player draws, `id`, of the page `identity`: its `name`, `confirm_text` and the rest.
function gacha.gacha(id, identity, p)
    master_rows('gacha/v2/gacha', { merge({
        id = id, identity_id = identity, ticket_item_id = 0, is_ticket_only = false, gacha_type = gacha.NORMAL, is_paid_only = false,
    }, p) })
end

-- The draw of a normal gacha row: `coins` sapphires for `times` characters from the lottery `group`, with the bonus
-- `add_group`, if any.
function gacha.normal(id, gacha_id, coins, times, group, add_group)
    master_rows('gacha/v2/gacha_normal', { {
        id = id, gacha_id = gacha_id, coin_count = coins, times = times, gacha_group_id = group,
        gacha_add_group_id = add_group or 0, gacha_direction_id = times == 11 and 2 or 1,
    } })
end

-- The bonus `group` of a draw, the rewards given (materials.lua), numbered from `first_id`.
function gacha.bonus(group, rewards, first_id)
    master_rows('gacha/v2/gacha_add_reward', m.numbered(map(rewards, function(reward) return merge(reward, { group_id = group }) end), first_id))
end

-- The faces that the page `identity` promotes, in order, each { character, catch = the number of its catch copy }:
-- each shows with the first of its own skills, and the first is marked as the one whose odds are raised.
function gacha.promote(identity, faces)
    at_end(function()
        local skills, identities = {}, {}
        for _, row in ipairs(server_table('characters')) do skills[row.identity_id] = row.skill_ids[1] or 0 end
        for _, row in ipairs(master_table('character/character')) do identities[row.id] = row.identity_id end
        master_rows('gacha/v2/gacha_top', map(faces, function(face, order)
            local number = face[1]
            return {
                id = (identity - 1) * 100 + order, identity_id = identity, character_id = number, active_skill_id = skills[identities[number]],
                ability_id = 0, view_order = order, x_offset = 0, y_offset = 0, scale_offset = 1000, chara_scale_offset = 1000,
                catch_image_id = tostring(face.catch), magic_image_id = '', url = '', is_probability_up = order == 1,
            }
        end))
    end)
end

return gacha
