-- Taking a player to another device: the first device sets a password for its user code from the home's sub menu; a
-- fresh second device takes the player over from the title, once the lock that three wrong passwords closed has
-- ended, and plays on as that player. It links a membership account, by which a third device takes the player over
-- in turn; the first device is then told that its data has moved, and starts anew.
local first_start = require('first_start')
local home = require('home')
local player = require('player')

local PASSWORD = 'vantorin24'
local MAIL = 'hero@vantorin.invalid'

local function short_id()
    return post('/api/player/real_time_info', '{}'):match('"short_id":(%d+)')
end

local function answer(words)
    player.wait_text(words)
    player.press('OK')
    player.wait_until('the dialog to close', function() return not player.sees(words) end)
    player.wait(0.5)
end

local function type_into(field, text)
    player.press(field)
    enter(text)
    frames(2)
end

-- The first device publishes its migration code.
home.reach()
local code = short_id()
local before = stored()
assert(code, 'the player has no user code')
player.press('OnSubMenu')
player.press('引き継ぎ')
player.wait_text(code)
player.wait(0.5)
player.press('PublishRegist')
answer('パスワードを\n入力してください。')
type_into('PublishPassword', 'short')
player.press('PublishRegist')
answer('パスワードの文字数が不正です。')
player.press('PublishPassword')
erase(10)
enter(PASSWORD)
frames(2)
assert(player.sees('●●●●●●●●●●'), 'the password is shown in the clear')
player.press('PublishPasswordView')
player.wait_text(PASSWORD)
player.photo('migration_publish')
player.press('PublishRegist')
answer('パスワードを設定しました。')
player.press('Close')
player.wait_until('the migration menu to close', function() return not player.sees('引き継ぎコード発行') end)

-- A fresh device takes the player over from its title, behind a link that can spoil the server's answers.
restart { device = 'second' }
faulty_link()
first_start.reach_title()
player.press('Migrate')
player.wait_text('【サファイア】は引き継がれません')
player.wait(0.5)
player.photo('migration_caution')
player.press('CautionOk')
player.press('ByCode')
player.wait_button('CodeMigrate')
player.press('CodeMigrate')
answer('ユーザーコードとパスワードを\n入力してください。')
type_into('UserCode', code)
type_into('CodePassword', 'wrongpass1')
-- Two wrong passwords warn of the lock, the third closes it, and then even the right one waits out the day.
for _ = 1, 2 do
    player.press('CodeMigrate')
    answer('3回入力に失敗すると、\n24時間入力ができなくなりますので\nご注意ください。')
end
player.press('CodeMigrate')
answer('3回入力に失敗したため、\n入力がロックされました。')
player.press('CodePassword')
erase(12)
enter(PASSWORD)
frames(2)
player.press('CodeMigrate')
answer('時間59分後に\n解除されます。')
pass_time(24 * 60 * 60)
player.photo('migration_code')
-- An answer that names no device changes nothing here; asked again, the server gives the answer that was lost.
fault('/auth/email/migrate', 'missing')
player.press('CodeMigrate')
answer('不明なエラーが発生しました。')
player.press('CodeMigrate')
answer('データの引き継ぎに成功しました。')
home.reach()
assert(short_id() == code, 'the second device plays as somebody else')
assert(stored() == before, 'the player\'s data changed on the way: ' .. stored() .. ' against ' .. before)
player.wait(1)
player.photo('migration_second_home')

-- The second device links a membership account from its title; a third device takes the player over by it.
restart { device = 'second' }
first_start.reach_title()
player.press('メンバー')
player.wait_button('Connect')
type_into('ConnectMail', MAIL)
type_into('ConnectPassword', PASSWORD)
player.wait(0.5)
player.photo('members_connect')
player.press('Connect')
answer('連携に成功しました。')
player.wait_text(MAIL)
player.wait(0.5)
player.photo('members_connected')
player.press('Close')
player.wait_until('the link menu to close', function() return not player.sees(MAIL) end)

restart { device = 'third' }
first_start.reach_title()
-- The membership button waits for a device on which the tutorial was played to its end.
player.wait(1)
assert(not player.find_button('メンバー'), 'a fresh device offers the membership account')
player.photo('migration_fresh_title')
player.press('Migrate')
player.press('CautionOk')
player.press('ByMembers')
type_into('MembersMail', MAIL)
type_into('MembersPassword', 'not-the-one')
player.press('MembersMigrate')
answer('メールアドレスまたはパスワードが\n正しくありません。')
player.press('MembersPassword')
erase(12)
enter(PASSWORD)
frames(2)
player.press('MembersMigrate')
answer('データの引き継ぎに成功しました。')
home.reach()
assert(short_id() == code, 'the third device plays as somebody else')

-- The first device has lost the player.
restart { device = 'main' }
first_start.reach_title()
player.press('Start')
player.wait_text('他の端末に引き継がれました')
player.wait(0.5)
player.photo('migration_moved')
player.press('MigratedOk')
player.wait_until('the notice to close', function() return not player.sees('他の端末に引き継がれました') end)
player.wait(3)
first_start.reach_download()
assert(short_id() ~= code, 'the first device still plays the player that moved away')
-- The refusals that the script asked for: a short password, wrong ones, a link not made yet, and the old device's
-- lost login.
player.expect_no_warnings('/auth/email/register is failed', '/auth/email/migrate is failed. Code : 00',
    '/auth/velmarmembers/migrate is failed. Code : VME004', '/api/velmarmembers/status is failed. Code : VME022',
    '/auth/accesstoken is failed. Code : 401')
