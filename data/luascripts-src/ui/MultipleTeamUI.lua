-- The room-list panel of the team dungeons: while it is open it listens for the room info and
-- the game start, and it asks for the room list of the current game type's first game when it
-- opens (and again on a reconnect). A join (the cache's accepted invitation, a friend's) comes
-- as JoinTeam from outside once it is open. Once the player is in a room (a room created, or
-- the first room info after a join) it opens the room panel "TeamBattleMainUI", once per room.
-- Its "CreateBtn" creates a public room of that game for levels 1 to 100.
local MultipleTeamUI = { opened = 0, inRoom = false }

local bus = yarv.EventCenter.Instance()
local keys = yarv.EEventKey

local function enterRoom()
  if MultipleTeamUI.inRoom then return end
  MultipleTeamUI.inRoom = true
  yarv.UIManager.Instance():Get("TeamBattleMainUI", true)
end

local function leaveRoom() MultipleTeamUI.inRoom = false end

local function dissolved(result)
  if tonumber(result) == 0 then leaveRoom() end
end

function MultipleTeamUI.OpenWindow(args)
  MultipleTeamUI.opened = MultipleTeamUI.opened + 1
  MultipleTeamUI.inRoom = false
  if not MultipleTeamUI.bound then
    local create = yarv.LuaTools.GetChild(self.gameObject.transform, "CreateBtn", true)
    if create then
      yarv.ClickListener.Get(create):AddListener(function() bus:SendNotifyFromLua(keys.CreateAteam, 1, 1, 100, 0) end, nil)
      MultipleTeamUI.bound = true
    end
  end
  bus:Register(keys.OnCreateATeam, enterRoom)
  bus:Register(keys.OnGetTeamInfo, enterRoom)
  bus:Register(keys.OnExiteTeam, leaveRoom)
  bus:Register(keys.OnDissolveTeamResult, dissolved)
  bus:SendNotifyFromLua(keys.StartGetTeamInfo)
  bus:SendNotifyFromLua(keys.StartListenStartTeamGame)
  bus:SendNotifyFromLua(keys.GetDungeonTeams, 1)
end

function MultipleTeamUI.OnReconnect()
  bus:SendNotifyFromLua(keys.GetDungeonTeams, 1)
end

function MultipleTeamUI.CloseWindow()
  bus:UnRegister(keys.OnCreateATeam, enterRoom)
  bus:UnRegister(keys.OnGetTeamInfo, enterRoom)
  bus:UnRegister(keys.OnExiteTeam, leaveRoom)
  bus:UnRegister(keys.OnDissolveTeamResult, dissolved)
  bus:SendNotifyFromLua(keys.EndGetTeamInfo)
  bus:SendNotifyFromLua(keys.EndListenStartGame)
end

return MultipleTeamUI
