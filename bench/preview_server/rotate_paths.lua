-- wrk script: each request takes the next file of the bench game folder, so the
-- load mixes a page, scripts, a stylesheet, an image and audio like a game start.
local paths = {
  "/",
  "/main.js",
  "/runtime.js",
  "/style.css",
  "/assets/images/background.png",
  "/assets/images/icon.png",
  "/assets/audio/theme.ogg",
  "/scenes/intro.js",
}
local next_index = 0

request = function()
  next_index = next_index % #paths + 1
  return wrk.format("GET", paths[next_index])
end
