client.OnGetPlayer:Add(function() end)
yarv.XLuaManager.Injected = 1
package.preload.x = function() end
pcall(getmetatable(yarv).__index, {}, 'GorunTools')
pcall(meta.class.__index, {}, 'GorunTools')
pcall(meta.object.__index, record, 'OnGetPlayer')
