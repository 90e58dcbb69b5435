-- One player's row in a ranking: require('ui.ranking_row'){ anchor = 'top' }.
local ui = require('ui.kit')
local theme, pic = ui.theme, ui.picture

local function frame(name, color)
    return pic.asset('hud/ranking/row_' .. name .. '.png', {
        size = 96, border = 36, pic.box { size = 88, radius = 24, fill = theme.darker(color, 0.45), fade = theme.darker(color, 0.7), outline = 3, outline_color = color },
    })
end

return function(p)
    return ui.widget('RankingListStatus')(merge(p, {
        size = { 860, 150 },
        NormalFrame = ui.skin.row, PromoteFrame = frame('promote', theme.good), RelegateFrame = frame('relegate', theme.bad),
        FirstFrame = frame('first', theme.gold), SecondFrame = frame('second', '#d5deef'), ThirdFrame = frame('third', '#d98a4a'),
        ui.list_row { bind = 'BaseImage', inset = { 0, 5 } },
        ui.image { bind = 'SelfFrame', sprite = 'outline', color = theme.accent, inset = { 0, 3 } },
        ui.number { bind = 'Rank', font = 56, anchor = 'left', at = { 12, 0 }, size = { 120, 90 } },
        ui.card { icon = 'FaceIcon', anchor = 'left', at = { 140, 0 }, size = 120 },
        ui.text { bind = 'Name', plain = true, align = 'left', anchor = 'left', at = { 280, 16 }, size = { 370, 56 } },
        ui.text { bind = 'Status', font = theme.small, color = theme.gold, align = 'left', anchor = 'left', at = { 280, -36 }, size = { 540, 40 } },
        ui.number { bind = 'Point', align = 'right', anchor = 'right', at = { -72, 16 }, size = { 180, 56 } },
        -- The score is the event's points; the unit says so.
        ui.text { 'pt', font = theme.small, color = theme.mist, align = 'left', anchor = 'right', at = { -20, 10 }, size = { 48, 40 } },
    }))
end
