// The Lua host: script names, the signature check, start-up order with and without a hot fix,
// the hot-fix slots, calls into the scripts, the maintenance step and the development mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/HotFix.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "frame/CoroutineTool.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/LuaValue.h"
#include "frame/XLuaSignature.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using engine::lua::Error;
using ::testing::Contains;
using ::testing::HasSubstr;

// A method with a hot-fix slot. With no handler bound, Value(4) runs its own body and gives 5.
// With one bound, the handler's result is returned in its place.
class HotFixProbe {
 public:
  int base = 100;
  int Value(int x) {
    YARV_HOTFIX("HotFixProbe.Value", this, x);
    return x + 1;
  }
};

// Exposes base to the scripts, because the replacement handler in a later test reads self.base.
const engine::lua::Registration kProbeRegistered([] {
  lua::Class<HotFixProbe>("Test.HotFixProbe").Field<&HotFixProbe::base>("base");
});

class XLuaManagerTest : public XLuaTest {};

TEST_F(XLuaManagerTest, ScriptNamesMapToBundleAssetsInAnyLetterCase) {
  struct Case {
    const char* script;
    const char* asset;
  };
  const Case cases[] = {{"LuaInit", "LuaInit.bytes"},
                        {"luasettings/bag", "luasettings_bag.bytes"},
                        {"ui/LoginUI.lua", "ui_LoginUI.bytes"},
                        {"ui.LoginUI", "ui_LoginUI.bytes"},
                        {"ui\\LoginUI", "ui_LoginUI.bytes"}};
  // Slashes, backslashes and dots all turn into underscores, and a trailing ".lua" is removed
  // before the dots are replaced. Otherwise "ui/LoginUI.lua" would become "ui_LoginUI_lua".
  for (const auto& c : cases) EXPECT_EQ(XLuaManager::ScriptAssetName(c.script), c.asset) << c.script;
  // Loose files keep real folders instead: the dot becomes a slash, the extension is recognised in
  // capitals too, and ".lua" is put back in lower case.
  EXPECT_EQ(XLuaManager::LooseScriptPath("/d/Editor/luascripts/", "ui.LoginUI.LUA"), "/d/Editor/luascripts/ui/LoginUI.lua");

  AddScript("ui_LoginUI", "return 'login'");
  ASSERT_TRUE(Host());
  EXPECT_EQ(openedBundle, "luascripts");
  for (const char* name : {"ui.LoginUI", "ui/LoginUI", "ui/LoginUI.lua", "UI.LOGINUI", "ui/loginui.lua"})
    EXPECT_EQ(Host()->LoadLuaFile(name).value_or("<none>"), "return 'login'") << name;
  EXPECT_FALSE(Host()->LoadLuaFile("ui.Missing"));
}

TEST_F(XLuaManagerTest, EveryScriptMustCarryAValidSignature) {
  const std::string good = Signed("return 1");
  std::string changedContent = good, changedSignature = good;
  // The last byte belongs to the script text, so "return 1" becomes "return 2" under a signature
  // made for the former.
  changedContent.back() = '2';
  // Byte 5 lies inside the leading 128-byte signature, so here the text is unchanged and the
  // signature is wrong.
  changedSignature[5] ^= 0x40;
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;  // null: loads
  };
  // The good script passes first: the same bytes changed by one byte are still refused after.
  const Case cases[] = {{"good", good, nullptr},
                        {"short", std::string(127, 'x'), "short length less than 128!"},
                        {"empty", Signed(""), nullptr},
                        {"content", changedContent, "content has invalid signature!"},
                        {"signature", changedSignature, "signature has invalid signature!"}};
  for (const auto& c : cases) AddAsset(c.name, c.bytes);
  ASSERT_TRUE(Host());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.error) {
      // Checked once: the same bytes loaded again pass as they passed.
      const size_t checks = XLuaSignatureLoader::Checks();
      // The loader answers the script without its signature, so the expected text starts after
      // those bytes.
      const std::string chunk = c.bytes.substr(XLuaSignatureLoader::kSignatureSize);
      EXPECT_EQ(Host()->LoadLuaFile(c.name), std::optional<std::string>(chunk));
      EXPECT_EQ(Host()->LoadLuaFile(c.name), std::optional<std::string>(chunk));
      EXPECT_NO_THROW(Host()->Require(c.name));
      // Three loads of the same bytes may cost one verification at most. The bound is not an exact
      // 1, because the bytes may have been verified before the counter was read.
      EXPECT_LE(XLuaSignatureLoader::Checks() - checks, 1u);
      continue;
    }
    try {
      Host()->Require(c.name);
      ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error));
      EXPECT_THAT(e.what(), HasSubstr("stack traceback"));  // kept where a key is
    }
    // Tried again after the failed Require, to show that a refusal is not remembered as a pass.
    EXPECT_THROW(Host()->LoadLuaFile(c.name), Error);
  }
}

TEST_F(XLuaManagerTest, WithoutAUsableKeyNoScriptLoads) {
  struct Case {
    const char* key;
    const char* says;  // the start-up's one line
  };
  const Case cases[] = {{"", "no script can be loaded: this client has no script key; give one with --lua-public-key "
                             "FILE, or build with -DYARV_LUA_PUBLIC_KEY=KEY"},
                        {"AAAA", "no script can be loaded: the public key blob is too short"},
                        {"not base64", "no script can be loaded: the public key is not valid Base64"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Fresh();
    // Set after Fresh() and before the first Host() call, so that start-up meets the unusable key.
    XLuaManager::PUBLIC_KEY = c.key;
    // A correctly signed hot fix is supplied on purpose. If it ran it would set hotfixRan, which
    // is checked at the end of the round.
    WriteHotFix(Signed("hotfixRan = true"));
    AddScript("luasettings_bag", "return {}");
    ClearLog();
    // The start-up says so once and tries nothing: no hot fix, no boot script, no Startup, and a
    // table module answers an empty dictionary without a line.
    EXPECT_NO_THROW(Host());
    ASSERT_TRUE(XLuaManager::Current());
    Host()->InitLogic();
    const auto rows = Host()->LoadLuaConfigFromLua<int32_t, std::string>("bag");
    // The optional holds a dictionary with no rows, so callers that loop over a table need no
    // special case for a client without a key.
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
    // Start-up, InitLogic and the table load together must log one line, so this count is taken
    // before the failing Require calls below.
    ASSERT_EQ(Errors().size(), 1u) << ::testing::PrintToString(Errors());
    EXPECT_EQ(Errors().front(), "#XLua# " + std::string(c.says));
    // A script asked for by name still fails, with its name and without a trace of its own.
    for (const char* name : {"LuaInit", "luasettings/bag"}) {
      try {
        XLuaManager::Current()->Require(name);
        ADD_FAILURE() << name << " loaded";
      } catch (const Error& e) {
        EXPECT_THAT(e.what(), HasSubstr(std::string(name) + " can not be verified"));
        EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("traceback")));
      }
    }
    // The manager object exists but never counts as initialised, and none of the script globals
    // were set.
    EXPECT_FALSE(XLuaManager::Current()->m_init);
    EXPECT_FALSE(XLuaManager::Current()->GlobalTable().TryGet<std::string>("order"));
    EXPECT_FALSE(XLuaManager::Current()->GlobalTable().TryGet<bool>("hotfixRan"));
  }
}

TEST_F(XLuaManagerTest, StartUpRunsTheHotFixFirstThenLuaInitAndInit) {
  AddScript("LuaInit", R"(
      order = (order or '') .. 'LuaInit;'
      function Init() order = order .. 'Init;' end
      function Startup() order = order .. 'Startup;' end)");
  ASSERT_TRUE(Host());
  // Creating the host runs the boot script and its Init function. Startup waits for InitLogic, as
  // the next check shows.
  EXPECT_EQ(GlobalText("order"), "LuaInit;Init;");
  EXPECT_TRUE(Host()->m_init);
  Host()->InitLogic();
  EXPECT_EQ(GlobalText("order"), "LuaInit;Init;Startup;");

  Fresh();
  WriteHotFix(Signed(R"(
      order = 'hotfix;'
      function EnableHotFix() order = order .. 'EnableHotFix;' end
      function DisableHotFix() disabled = true end)"));
  ASSERT_TRUE(Host());
  // LuaInit appends to an existing order and does not overwrite it, so the text records the whole
  // sequence: hot-fix body, EnableHotFix, boot script, Init.
  EXPECT_EQ(GlobalText("order"), "hotfix;EnableHotFix;LuaInit;Init;");
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(XLuaManagerTest, AHotFixReplacesAMethodUntilDisableHotFix) {
  WriteHotFix(Signed(R"(
      function EnableHotFix()
        yarv.HotFix.Bind('HotFixProbe.Value', function(self, x) return self.base + x * 10 end)
      end
      function DisableHotFix()
        yarv.HotFix.Clear('HotFixProbe.Value')
        disabledAt = 'DeInit'
      end)"));
  HotFixProbe probe;
  // The unpatched result, 4 + 1, taken before the host exists.
  EXPECT_EQ(probe.Value(4), 5);
  ASSERT_TRUE(Host());
  // The handler gets the object as self and computes base + x * 10, which is 100 + 40.
  EXPECT_EQ(probe.Value(4), 140);
  // Shutting down calls DisableHotFix, which clears the slot. This must happen while the
  // interpreter is still alive, because the handler is a Lua function.
  Host()->DeInit();
  EXPECT_EQ(probe.Value(4), 5);
  EXPECT_FALSE(hotfix::IsBound("HotFixProbe.Value"));
  EXPECT_FALSE(Host()->m_luaenv);
}

TEST_F(XLuaManagerTest, ABrokenHotFixIsReportedAndStartUpGoesOn) {
  const std::string good = Signed("function EnableHotFix() yarv.HotFix.Bind('HotFixProbe.Value', function() return 0 end) end");
  std::string tampered = good;
  // Byte 200 is past the 128-byte signature, so this damages the script text.
  tampered[200] ^= 1;
  // Four ways to fail: a file shorter than a signature, altered content, an error in the body, and
  // an error after a slot has already been bound. The last one shows that a partly applied hot fix
  // is withdrawn.
  const std::string cases[] = {
      std::string(100, 'h'),
      tampered,
      Signed("error('hot fix broke')"),
      Signed("function EnableHotFix() yarv.HotFix.Bind('HotFixProbe.Value', function() return 0 end) error('late') end"),
  };
  for (const auto& bytes : cases) {
    Fresh();
    WriteHotFix(bytes);
    ASSERT_TRUE(Host());
    EXPECT_TRUE(Host()->m_init);
    // The boot script still ran, so a bad hot fix cannot keep the client from starting.
    EXPECT_EQ(GlobalText("order"), "init;");
    EXPECT_TRUE(AnyError("#XLua# HotFix failed and is not applied")) << ::testing::PrintToString(Errors());
    EXPECT_FALSE(hotfix::IsBound("HotFixProbe.Value"));
  }
}

// A hot fix that changes everything it can and then raises, in its body or in EnableHotFix:
// nothing of it stays, and the log names the file and the line.
TEST_F(XLuaManagerTest, AFailedHotFixLeavesNoGlobalSubscriptionOrSlot) {
  // Touches each kind of state that has to be undone: plain globals, a library table, the loaded
  // modules, the metatable of _G, event subscriptions by name and by number, and hot-fix slots. It
  // also calls ClearAll, which would remove handlers that the hot fix did not bind.
  const std::string script = R"(hotfixGlobal = 'set'
string.fromHotFix = true
package.loaded['hotfix.module'] = {}
setmetatable(_G, { __index = function(_, k) return 'meta:' .. k end })
local bus = yarv.EventCenter.Instance()
bus:RegisterFromLua('OnGetMailList', function() heard = 'by name' end)
bus:RegisterFromLua(yarv.EEventKey.OnGetMailList, function() heard = 'by number' end)
yarv.HotFix.Bind('HotFixProbe.Value', function() return -1 end)
function EnableHotFix()
  enabled = true
  bus:Register('OnGetMailList', function() heard = 'from EnableHotFix' end)
  yarv.HotFix.Bind('Probe.Other', function() return 0 end)
  yarv.HotFix.ClearAll()
  if failIn == 'EnableHotFix' then error('enable broke') end
end
function DisableHotFix() disabled = true end
if failIn == 'body' then error('body broke') end
)";
  // The line in the file, whose first line sets failIn.
  auto lineOf = [&](const std::string& text) {
    return std::to_string(2 + std::count(script.begin(), script.begin() + script.find(text), '\n'));
  };
  struct Case {
    const char* failIn;
    std::string message;
  };
  // In the first case EnableHotFix is defined but never called. In the second the body completes
  // and the error comes after all the extra changes that EnableHotFix makes.
  const Case cases[] = {
      {"body", "GameData/Lua/hotfix.bytes:" + lineOf("error('body broke')") + ": body broke"},
      {"EnableHotFix", "GameData/Lua/hotfix.bytes:" + lineOf("error('enable broke')") + ": enable broke"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failIn);
    Fresh();
    // A handler of the program's own on the slot the hot fix rebinds (and clears).
    hotfix::Bind("HotFixProbe.Value", [](Values) { return Value(7); });
    WriteHotFix(Signed(std::string("failIn = '") + c.failIn + "'\n" + script));
    // This replaces the boot script for the round, so that busTable records whether
    // yarv.EventCenter can still be reached after the undo.
    AddScript("LuaInit", "order = 'init;' busTable = yarv.EventCenter and 'made' or 'missing'");
    ASSERT_TRUE(Host());
    EXPECT_TRUE(Host()->m_init);
    EXPECT_TRUE(AnyError("#XLua# HotFix failed and is not applied: " + c.message)) << ::testing::PrintToString(Errors());
    // An undo that fails is logged separately. Its absence means that the clean-up itself ran
    // without error.
    EXPECT_FALSE(AnyError("could not be undone"));
    EXPECT_EQ(GlobalText("order"), "init;");
    // The class tables that the hot fix made stay usable for the scripts after it.
    EXPECT_EQ(GlobalText("busTable"), "made");

    // The globals are read with rawget because the hot fix gave _G an __index that answers any
    // missing name with text. If that metatable were still there, a plain read would never give
    // nil.
    const std::vector<Value> left = Host()->DoString(R"(
        local left = {}
        local function check(name, gone) if not gone then left[#left + 1] = name end end
        check('hotfixGlobal', rawget(_G, 'hotfixGlobal') == nil)
        check('failIn', rawget(_G, 'failIn') == nil)
        check('the globals metatable', getmetatable(_G) == nil)
        check('string.fromHotFix', string.fromHotFix == nil)
        check('the module', package.loaded['hotfix.module'] == nil)
        check('EnableHotFix', EnableHotFix == nil and DisableHotFix == nil and enabled == nil)
        return table.concat(left, ' '))");
    // The script lists the names of whatever was left behind, so a failure shows directly which
    // item survived.
    EXPECT_EQ(ValueCast<std::string>(left.at(0)).value_or("<none>"), "");
    // Sends the event that the hot fix subscribed to in three ways. Any surviving subscription
    // would set heard.
    EventCenter::Instance()->SendNotify(EEventKey::OnGetMailList);
    EXPECT_EQ(GlobalText("heard"), "");
    HotFixProbe probe;
    // The program's own handler answers 7 again. A result of -1 would mean the hot fix's binding
    // stayed, and 5 that ClearAll was not undone.
    EXPECT_EQ(probe.Value(4), 7);
    EXPECT_FALSE(hotfix::IsBound("Probe.Other"));
    Host()->DeInit();
    EXPECT_EQ(probe.Value(4), 7);  // no DisableHotFix ran, and nothing of the program's was cleared
    // The program's handler survives DeInit, as just shown, so it is removed by hand before the
    // next round or another test calls the probe.
    hotfix::Clear("HotFixProbe.Value");
  }
}

// The bytecode of a chunk, made by a bare interpreter.
std::string Bytecode(const char* source) {
  // A separate interpreter is used because the host's scripts have no string.dump and its load
  // takes text only.
  lua_State* L = luaL_newstate();
  std::string bytes;
  // The source is compiled but not run. When it does not compile, bytes stays empty and the check
  // at the end reports it.
  if (luaL_loadstring(L, source) == LUA_OK) {
    // lua_dump hands over the bytecode in several pieces, so the writer appends to the string. Its
    // return value 0 means "carry on", and the final argument 0 keeps the debug information.
    lua_dump(
        L,
        [](lua_State*, const void* p, size_t n, void* out) {
          static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
          return 0;
        },
        &bytes, 0);
  }
  lua_close(L);
  EXPECT_FALSE(bytes.empty());
  return bytes;
}

// Bytes as a Lua string literal.
std::string Literal(const std::string& bytes) {
  std::string literal = "\"";
  // Every byte is written as a decimal escape, which keeps zeros, quotes and line breaks intact.
  // Since a backslash follows each escape, a short one such as \7 cannot swallow a digit of the
  // next byte. The unsigned type matters, as byte 200 could otherwise come out as -56.
  for (unsigned char c : bytes) literal += "\\" + std::to_string(c);
  return literal + "\"";
}

// A signed script tries what a script of downloaded data could ask for: binary chunks, the
// system, the debug library.
TEST_F(XLuaManagerTest, ScriptsLoadTextOnlyAndReachNothingOutsideTheInterpreter) {
  // Tries load with bytecode as a string, with a mode that asks for binary, and through a reader
  // function that delivers it in two pieces, so that no first piece holds the whole four-byte
  // mark. Ordinary text must still load, also with an environment of its own. The path lists then
  // separate what must be gone from what scripts rely on, including the copies reachable through
  // package.loaded.
  AddScript("LuaInit", "order = 'init;'\nlocal bin = " + Literal(Bytecode("ran = 'bytecode' return 42")) + R"(
    local function refused(f, msg) return f == nil and type(msg) == 'string' end
    local pieces = { bin:sub(1, 3), bin:sub(4) }
    local outcomes = {
      refused(load(bin)),
      refused(load(bin, 'b', 'bt')),
      refused(load(function() return table.remove(pieces, 1) end)),
      refused(load('return 1', 'text', 'b')),
      load('return 6 * 7')() == 42,
      load('return v', 'env', 't', { v = 5 })() == 5,
      select('#', load(bin)) == 2 and select(2, load(bin)):find('binary chunks are refused') ~= nil,
    }
    loadOutcomes = ''
    for i = 1, #outcomes do loadOutcomes = loadOutcomes .. tostring(outcomes[i]) .. ' ' end

    local function at(path)
      local v = _G
      for part in path:gmatch('[^.]+') do
        if type(v) ~= 'table' then return nil end
        v = v[part]
      end
      return v
    end
    present, gone = '', ''
    for _, path in ipairs({ 'io', 'package.loaded.io', 'os.execute', 'os.remove', 'os.rename', 'os.exit',
                            'os.getenv', 'os.tmpname', 'os.setlocale', 'string.dump', 'package.searchpath',
                            'package.loadlib', 'package.cpath', 'debug.getregistry', 'debug.getupvalue',
                            'debug.setupvalue', 'debug.getlocal', 'debug.sethook', 'debug.getinfo',
                            'debug.setmetatable', 'package.loaded.debug.getinfo' }) do
      if at(path) ~= nil then present = present .. path .. ' ' end
    end
    for _, path in ipairs({ 'os.time', 'os.clock', 'os.date', 'os.difftime', 'debug.traceback',
                            'package.loaded.debug.traceback', 'collectgarbage', 'coroutine.wrap',
                            'string.format', 'table.concat', 'math.floor', 'utf8.char', 'require', 'pcall',
                            'load', 'setmetatable' }) do
      if at(path) == nil then gone = gone .. path .. ' ' end
    end
  )");
  AddScript("compiled", Bytecode("return { from = 'bytecode' }"));
  ASSERT_TRUE(Host());
  // One "true" for each of the seven attempts, in the order of the outcomes table.
  EXPECT_EQ(GlobalText("loadOutcomes"), "true true true true true true true ");
  // None of the refused chunks was executed, since running one would have set ran.
  EXPECT_EQ(GlobalText("ran"), "");
  EXPECT_EQ(GlobalText("present"), "");  // what must be gone
  EXPECT_EQ(GlobalText("gone"), "");     // what scripts use
  // Bytes that the signed loader verified may be bytecode, as the sample scripts are.
  EXPECT_EQ(Host()->Require("compiled").Get<std::string>("from"), "bytecode");
}

TEST_F(XLuaManagerTest, AMissingBundleEndsStartUpWithTheModuleError) {
  // Set before Host(), because the bundle is opened during start-up.
  bundleAvailable = false;
  try {
    Host();
    ADD_FAILURE() << "started";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("module 'LuaInit' not found"));
  }
  // The missing bundle is logged, but what ends start-up is the module error from requiring
  // LuaInit.
  EXPECT_THAT(Errors(), Contains("#XLua# Script AssetBundle null!"));
}

TEST_F(XLuaManagerTest, EachScriptIsReadFromTheBundleWhenFirstAskedFor) {
  AddScript("LuaInit", "order = 'init;' require('ui.First')");
  AddScript("ui_First", "return {}");
  AddScript("ui_Later", "return 'later'");
  std::string tampered = Signed("return 'never'");
  // Damages the content, so a read of this asset would fail its check. Start-up succeeding shows
  // that the asset was left alone.
  tampered.back() ^= 1;
  AddAsset("ui_Broken", tampered);  // never required at start-up: never read there
  AddScript("ui_dup", "return 'first'");
  AddScript("UI_DUP", "return 'last'");  // the same name ignoring case: the later asset counts
  ASSERT_TRUE(Host());
  EXPECT_THAT(Errors(), Contains(HasSubstr("#XLua#[Get] not find_[Init]_Type_")));  // no "Init": start-up goes on
  EXPECT_TRUE(Host()->m_init);
  // Only the boot script and the module it requires have been read, although the bundle holds
  // several more.
  EXPECT_THAT(bundle->Reads(), ::testing::ElementsAre("LuaInit", "ui_First"));
  EXPECT_EQ(Host()->LoadLuaFile("ui.Later"), std::optional<std::string>("return 'later'"));
  EXPECT_EQ(Host()->LoadLuaFile("ui.Dup"), std::optional<std::string>("return 'last'"));
  EXPECT_THROW(Host()->LoadLuaFile("ui.Broken"), Error);  // checked when it is read
  EXPECT_FALSE(Host()->LoadLuaFile("ui.Missing"));
  // Reads come in the order of the requests. Of the two assets that differ in case only the later
  // one was read, and the missing name caused no read at all.
  EXPECT_THAT(bundle->Reads(), ::testing::ElementsAre("LuaInit", "ui_First", "ui_Later", "UI_DUP", "ui_Broken"));
}

TEST_F(XLuaManagerTest, CallsIntoTheScriptsAndTheirErrors) {
  AddScript("LuaInit", R"(
      function Add(a, b) return a + b end
      function Text() return 'text' end
      mod = { deep = { fn = function() return 7 end } }
      obj = { v = 2, get = function(self, x) return self.v + x end })");
  ASSERT_TRUE(Host());
  XLuaManager& h = *Host();
  // Drops what start-up logged, so the exact comparisons below see only the errors of these calls.
  ClearLog();

  EXPECT_TRUE(h.CallGlobalFunc("Missing", false).empty());
  EXPECT_TRUE(h.CallGlobalFunc("Missing", false).empty());
  EXPECT_EQ(Errors(), std::vector<std::string>(2, "#XLua# not find_Missing_func"));
  // A failed lookup is not cached, which is why the error above appears twice. A function defined
  // later under that name can therefore be found.
  EXPECT_TRUE(h.m_globalFuncDic.empty());

  const Value args[] = {Value(1), Value(2)};
  EXPECT_EQ(h.CallGlobalFunc<int>("Add", false, args), 3);
  EXPECT_EQ(h.CallGlobalFunc<double>("Add", false, args), 3.0);
  // With the flag set, the dotted name is followed through the nested tables mod and deep to the
  // function.
  EXPECT_EQ(h.CallGlobalFunc<int>("mod.deep.fn", true), 7);
  h.DoString("function Add(a, b) return 0 end");
  EXPECT_EQ(h.CallGlobalFunc<int>("Add", false, args), 3);  // cached by name
  // Collecting also empties the function cache, so the next call picks up the redefined Add and
  // gives 0 instead of 3.
  h.GC();
  EXPECT_TRUE(h.m_globalFuncDic.empty());
  EXPECT_EQ(h.CallGlobalFunc<int>("Add", false, args), 0);
  // A function that exists but answers the wrong type raises an error. A missing function only
  // logs one.
  EXPECT_THROW(h.CallGlobalFunc<int>("Text", false), engine::lua::ConversionError);

  const Value five[] = {Value(5)};
  // The table is passed as self, so get(5) adds obj.v, which is 2, and gives 7.
  EXPECT_EQ(h.CallTableFunc<int>("obj", "get", false, five), 7);
  EXPECT_EQ(h.CallTableFunc<int>(h.GetLuaTable("obj", false), "get", five), 7);
  ClearLog();
  // A missing member, a missing table and a missing global each answer empty and log a message of
  // their own, in the order expected below.
  EXPECT_FALSE(h.CallTableFunc<int>("obj", "nope", false));
  EXPECT_FALSE(h.CallTableFunc<int>("nobj", "get", false));
  EXPECT_FALSE(h.Get<int>("nothing", false));
  EXPECT_THAT(Errors(), ::testing::ElementsAre("#XLua# not find_[obj__nope]_TableFunc", "#XLua# not find_[nobj]_luaTable",
                                               HasSubstr("#XLua#[Get] not find_[nothing]_Type_")));

  try {
    h.DoString("\n\nlocal x = nil + 1");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("chunk:3:"));
  }
}

TEST_F(XLuaManagerTest, TheMaintenanceStepRunsOncePerSecondOfGameTimeAndNotWhilePaused) {
  ASSERT_TRUE(Host());
  // Game time stands still while real time is still passed to the module. Thirty steps of 0.1
  // would be three seconds, enough to trigger the step if it followed real time.
  E().Time().timeScale = 0;
  for (int i = 0; i < 30; ++i) {
    E().Step(0.1f);
    Host()->ModuleUpdate(0, 0.1f);
  }
  EXPECT_EQ(XLuaManager::m_lastGcTime, 0.0f);
  E().Time().timeScale = 1;
  double before = 0;
  // Runs until the maintenance step leaves its time stamp. The frame limit ends the loop if it
  // never does.
  while (XLuaManager::m_lastGcTime == 0.0f && E().Time().frameCount < 100) {
    // Holds the game time before the latest step. When the loop ends, a value of at most 1 shows
    // that maintenance ran on the first step to pass one second, not some steps later.
    before = E().Time().time;
    E().Step(0.1f);
    Host()->ModuleUpdate(0.1f, 0.1f);
  }
  EXPECT_GT(XLuaManager::m_lastGcTime, 1.0f);
  // The small margin allows for rounding, because ten additions of 0.1 need not give exactly 1.
  EXPECT_LE(before, 1.0 + 1e-6);
}

TEST_F(XLuaManagerTest, DevelopmentModeReadsSignedLooseFiles) {
  // Both switches are set before Host(). With the bundle unavailable as well, the scripts can only
  // have come from the loose files.
  XLuaManager::UseBundleOnCreate = false;
  bundleAvailable = false;
  const std::string base = E().App().dataPath + std::string(XLuaManager::LUA_PATH);
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(base + "LuaInit.lua", Signed("order = 'loose;'"), error));
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(base + "ui/LoginUI.lua", Signed("return 'login'"), error));
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(base + "ui/Plain.lua", "return 'unsigned'", error));
  ASSERT_TRUE(Host());
  EXPECT_FALSE(Host()->m_useBundle);
  EXPECT_EQ(GlobalText("order"), "loose;");
  EXPECT_EQ(Host()->LoadLuaFile("ui.LoginUI.lua"), std::optional<std::string>("return 'login'"));
  // Development mode changes where scripts are read from, not the need for a signature.
  EXPECT_THROW(Host()->LoadLuaFile("ui/Plain"), Error);
}

TEST_F(XLuaManagerTest, DofileAndLoadfileTakeOnlySignedFiles) {
  ASSERT_TRUE(Host());
  const std::string dir = E().App().persistentDataPath;
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(dir + "/cfg.lua", Signed("return { n = 3 }"), error));
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(dir + "/plain.lua", "return { n = 4 }", error));
  // The file's returned table is handed back to the caller, so its field can be read directly.
  EXPECT_EQ(Host()->DoFile(dir + "/cfg.lua").Get<int>("n"), 3);
  EXPECT_THROW(Host()->DoFile(dir + "/plain.lua"), Error);
  // loadfile answers nil and a message where DoFile raises an error. The script returns both so
  // that each can be checked.
  const std::vector<Value> r = Host()->DoString("local f, msg = loadfile('" + dir + "/plain.lua') return f == nil, msg");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], Value(true));
  EXPECT_THAT(ToText(r[1]), HasSubstr("not a signed script of the client"));
  // Two searchers remain in the list that require goes through. The count is the third value
  // returned, hence index 2.
  EXPECT_EQ(Host()->DoString("return package.cpath, package.loadlib, #package.searchers")[2], Value(2));
}

// Outside the client's folders, missing, unsigned or signed: a refusal reads the same, so a
// script learns nothing of which files exist.
TEST_F(XLuaManagerTest, DofileAndLoadfileReadOnlyTheClientsFoldersAndRefuseAlike) {
  ASSERT_TRUE(Host());
  const std::string outside = E().RootFolder() + "/outside";
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(outside + "/signed.lua", Signed("return 1"), error));
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(outside + "/plain.lua", "return 2", error));
  const std::string persistent = E().App().persistentDataPath;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(persistent + "/plain.lua", "return 3", error));
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(persistent + "/ok.lua", Signed("return 4"), error));
  // The last name begins with a permitted folder and then climbs out through "..". Comparing only
  // the start of the path would let it in, and its file is even correctly signed.
  const std::string names[] = {outside + "/signed.lua", outside + "/plain.lua", outside + "/missing.lua",
                               persistent + "/plain.lua", persistent + "/missing.lua",
                               persistent + "/../outside/signed.lua"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::vector<Value> r = Host()->DoString("local f, msg = loadfile('" + name + "') return f == nil, msg");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], Value(true));
    // The whole message is compared, so the text may differ from case to case in the requested
    // name alone.
    EXPECT_EQ(ToText(r[1]), "cannot load " + name + ": not a signed script of the client");
  }
  // The counterpart to the refusals: a signed file inside the client's folder does load.
  EXPECT_EQ(Host()->DoString("return dofile('" + persistent + "/ok.lua')").at(0).AsNumber(), 4.0);
}

// Data handed to the text-to-table loader may come from anywhere: bytecode is refused there.
TEST_F(XLuaManagerTest, LoadLuaConfigFromStrRefusesABinaryChunk) {
  // The same loader gets a binary chunk and then plain text. The refusal comes back as nil, which
  // tostring turns into "nil", while the text gives a table of two entries.
  AddScript("LuaInit", "local bin = " + Literal(Bytecode("ran = 'bytecode' return { 1 }")) + R"(
    local host = yarv.XLuaManager.Instance()
    fromBinary = tostring(host:LoadLuaConfigFromStr(bin))
    fromText = #host:LoadLuaConfigFromStr('return { 1, 2 }')
  )");
  ASSERT_TRUE(Host());
  EXPECT_EQ(GlobalText("fromBinary"), "nil");
  EXPECT_EQ(Host()->GlobalTable().TryGet<int>("fromText"), 2);
  // The chunk would have set ran before returning its table, so an empty value shows that it was
  // refused before it ran.
  EXPECT_EQ(GlobalText("ran"), "");
  EXPECT_TRUE(AnyError("LoadLuaConfigFromStr: a binary chunk is refused"));
  // DoString applies the same rule to source handed in from C++.
  EXPECT_THROW(Host()->DoString(Bytecode("return 1")), Error);
}

// A hot fix that reaches for require's own lists, a class table and the routines: once it fails,
// none of that stays, and the boot script comes from the signed loader whatever a hot fix does.
TEST_F(XLuaManagerTest, AFailedHotFixLeavesNoLoaderClassMemberOrRoutineAndNeverReplacesTheBootScript) {
  // Adds a preloaded LuaInit and a searcher placed first in the list, both of which would normally
  // win when require looks for the boot script. It also changes a class table and leaves two
  // routines waiting, one started and one deferred.
  const std::string script = R"(
package.preload['LuaInit'] = function() order = 'preloaded;' end
package.preload['extra'] = function() return 'preloaded' end
table.insert(package.searchers, 1, function() return function() order = 'searched;' end end)
yarv.XLuaManager.Injected = 'set'
yarv.XLuaManager.Instance = function() return 'replaced' end
local tool = yarv.CoroutineTool.Instance()
tool:StartCoroutine(function() ran = (ran or '') .. 'polled;' end, nil)
tool:YieldAndCallback(nil, function() ran = (ran or '') .. 'routine;' end)
if fail then error('broke') end
)";
  // Both outcomes run the same script. Only the failing round starts with the line that sets fail,
  // and so raises after all the changes have been made.
  for (const bool fail : {true, false}) {
    SCOPED_TRACE(fail ? "failed" : "applied");
    Fresh();
    WriteHotFix(Signed(std::string(fail ? "fail = true\n" : "") + script));
    ASSERT_TRUE(Host());
    EXPECT_EQ(GlobalText("order"), "init;");  // the signed boot script, either way
    // Gives the routines time to run. Without these frames and the module update, an empty ran in
    // the failing round would prove nothing.
    E().StepFrames(3, 0.1f);
    CoroutineTool::Instance()->Host()->ModuleUpdate(0.1f, 0.1f);
    if (!fail) {
      // After a successful hot fix both routines must run. This also shows that the frames above
      // are enough to expose a routine left over in the other round.
      EXPECT_THAT(GlobalText("ran"), ::testing::AllOf(HasSubstr("routine;"), HasSubstr("polled;")));
      continue;
    }
    EXPECT_TRUE(AnyError("HotFix failed and is not applied"));
    EXPECT_FALSE(AnyError("could not be undone"));
    EXPECT_EQ(GlobalText("ran"), "");
    // The pending routines were withdrawn, not merely late.
    EXPECT_EQ(CoroutineTool::Instance()->Host()->PendingCount(), 0u);
    // The inserted searcher would make the count 3 instead of 2. Instance is called as well as
    // compared, so the original function has to be back and working, not just the replacement
    // removed.
    const std::vector<Value> left = Host()->DoString(R"(
        local left = {}
        local function check(name, gone) if not gone then left[#left + 1] = name end end
        check('preload', next(package.preload) == nil)
        check('searchers', #package.searchers == 2)
        check('class member', rawget(yarv.XLuaManager, 'Injected') == nil)
        check('static', yarv.XLuaManager.Instance() ~= 'replaced' and yarv.XLuaManager.Instance() ~= nil)
        return table.concat(left, ' '))");
    EXPECT_EQ(ValueCast<std::string>(left.at(0)).value_or("<none>"), "");
  }
}

}  // namespace
}  // namespace yarv::testing
