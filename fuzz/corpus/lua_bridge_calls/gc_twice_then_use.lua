local r = record.info
meta.message.__gc(r) meta.message.__gc(r)
pcall(function() return r.name end)
local h = client.OnGetPlayer
meta.event.__gc(h) meta.event.__gc(h)
pcall(function() return h:Count() end)
pcall(tostring, h)
