-- The pieces that the quest and dungeon menus share: local parts = require('quest.parts').
local icons = require('ui.icons')
local ui = require('ui.kit')
local theme = ui.theme
local parts = {}

-- The room between the home's header and footer.
parts.BODY = { 0, 184, 0, 208 }

function parts.back_key() return obj('AndroidBackButton') {} end

-- A screen's heading with its back button. `label` binds the words.
parts.heading = ui.builder('a heading', 'parts.heading', ui.options { 'label', 'back' }, function(p)
    return ui.group {
        name = 'Heading', anchor = 'top_wide', size = 150,
        ui.title { p[1], label = p.label },
        ui.back_button { click = p.back, anchor = 'left', at = { 24, 0 } },
    }
end)

-- Holds the originals that a menu copies.
function parts.originals(children) return ui.group { name = 'Originals', active = false, children } end

parts.new_mark = ui.builder('a new mark', 'parts.new_mark', ui.badge, function(p)
    return ui.badge(merge({ 'NEW', bind = 'IsNew', active = false }, p))
end)

parts.clear_mark = ui.builder('a clear mark', 'parts.clear_mark', ui.badge, function(p)
    return ui.badge(merge({ 'CLEAR', bind = 'IsCleared', color = '#d9930d', size = { 140, 48 }, active = false }, p))
end)

parts.no_continue_mark = ui.builder('a no-continue mark', 'parts.no_continue_mark', ui.badge, function(p)
    return ui.badge(merge({ 'コンティニュー不可', color = '#7b3fb5', font = 24, size = { 270, 44 }, active = false }, p))
end)

parts.rest_time = ui.builder('a rest time', 'parts.rest_time', ui.label, function(p)
    return ui.label(merge({ bind = 'RestTime', font = theme.small, align = 'right', size = { 360, 44 }, obj('RestTimeText') {} }, p))
end)

-- The original of the rows of parts.reward_window.
function parts.reward_row()
    local slot = { anchor = 'left', at = { 24, 0 }, size = 130 }
    return ui.widget('QuestFirstReward') {
        bind = 'QuestRewardBasePrefab', size = { 800, 160 },
        ui.list_row {},
        ui.group(merge(slot, {
            ui.inset { bind = 'IconBase' },
            ui.icon { bind = 'Face', inset = 8 },
            ui.icon { bind = 'Gold', sprite = icons.coin, inset = 14 },
            ui.icon { bind = 'Sapphire', sprite = icons.sapphire, inset = 14 },
        })),
        ui.label { bind = 'Name', align = 'left', inset = { 180, 0, 200, 0 } },
        ui.number { bind = 'Number', font = theme.heading, align = 'right', anchor = 'right', at = { -30, 0 }, size = { 170, 70 } },
        ui.badge { '獲得済み', bind = 'IsClear', color = '#2fa84f', anchor = 'top_right', at = { -10, 6 }, size = { 160, 44 } },
    }
end

local function popup(slot, title, close, content)
    return ui.canvas {
        slot = slot, style = 'popup', ui.dim {},
        ui.window {
            title = title, size = { 920, 900 }, content,
            ui.button { 'とじる', click = close, style = 'quiet', anchor = 'bottom', at = { 0, 44 }, parts.back_key() },
        },
    }
end

-- The canvas that previews a quest's first rewards.
function parts.reward_window(slot)
    return popup(slot, '初回クリア報酬', 'OnQuestRewardBack', {
        ui.label { bind = 'QuestRewardQuestName', color = theme.gold, anchor = 'top', at = { 0, -84 }, size = { 800, 60 } },
        ui.scroll { list = 'QuestRewardListRoot', inset = { 40, 160, 40, 180 } },
    })
end

-- The canvas that lists what opens a locked quest; `extra` goes into its window.
-- The window of a quest's unlock conditions; `list` and `close` name its menu's list and closing method.
function parts.conditions_window(slot, extra, list, close)
    local lines = map({ 1, 2, 3 }, function()
        return ui.widget('QuestOpenConditionListText') {
            bind = (list or 'DungeonOpenConditionList') .. '[]', size = { 800, 150 },
            fields = { _NormalCheckImage = ui.skin.check, _UnAchivementCheckImage = ui.skin.cross, _UnAchivementTextColor = theme.rgba(theme.bad) },
            ui.list_row {},
            ui.icon { bind = '_CheckImage', anchor = 'left', at = { 28, 0 }, size = 80 },
            ui.text { bind = '_ListText', align = 'left', inset = { 136, 8, 24, 8 } },
        }
    end)
    return popup(slot, '解放条件', close or 'CloseWindowForDungeonUnlockCondition', { ui.column { inset = { 40, 160, 40, 180 }, spacing = 14, lines }, extra })
end

-- Pages that wrap round, with an arrow on either side: `page` is a page's size, `view` and `root` bind the scroll view
-- and its row of pages, `turn` is the arrows' method and `arrows` their list.
parts.pager = ui.builder('a pager', 'parts.pager',
    ui.options { 'arrows', 'turn', 'page', 'at', 'view', 'root', 'spacing', 'name' }, function(p)
    local function arrow(name, step)
        return ui.tap_area {
            name = name, bind = p.arrows, click = { p.turn, step }, at = { step * (p.page[1] / 2 + 36), 0 }, size = { 72, 200 },
            ui.icon { sprite = 'arrow', color = theme.gold, angle = step < 0 and 180 or 0, size = 60 },
        }
    end
    return ui.group {
        anchor = 'top', at = p.at, size = p.page,
        ui.scroll {
            class = 'HorizontalCycleSnapScrollRect', bind = p.view, horizontal = true, PageSize = p.page[1],
            content = ui.row { bind = p.root, anchor = 'left_tall', size = p.page[1], spacing = p.spacing, align = 'center' },
        },
        arrow('Previous' .. p.name, -1), arrow('Next' .. p.name, 1),
    }
end)

return parts
