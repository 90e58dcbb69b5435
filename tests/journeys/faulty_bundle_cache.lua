-- A file where the download cache's folder should be: the game makes its folder again and the download goes on.
local first_start = require('first_start')
local home = require('home')
local player = require('player')

spoil('bundle_cache', 'file')
restart()
first_start.reach_download()
home.settle()
assert(profile_file('bundle_cache') == 'folder', 'the cache folder was not made again')
player.expect_no_warnings('is not a folder, and is made again')
