// Script exposure of the session's player caches (login server lists, the player's record, the
// sign-in calendar, the shop, tasks and VIP data) and of the timed calls.
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "frame/GameModule.h"
#include "frame/LuaValue.h"
#include "session/ClientLoginData.h"
#include "session/ClientPlayerData.h"
#include "session/ClientShopData.h"
#include "session/ClientSignInData.h"
#include "session/ClientTaskData.h"
#include "session/ClientVipSystemData.h"
#include "session/Shop.h"
#include "session/TimeInvokeManager.h"

namespace yarv {
namespace {

using YarvGame::TimeInvokeManager;
using Invoke = TimeInvokeManager::TimeInvokeEvent;

// A plain function template, so that each module's instance getter has an address that can be
// passed as a template argument to Static below.
template <class T>
T* InstanceOf() {
  return T::Instance();
}

std::vector<std::shared_ptr<ServerItem>> ServerListOf(const std::shared_ptr<ClientLoginData::ServerList>& l) {
  // A list that has not been set reads as an empty one, so scripts need no null check. The vector
  // is copied, so adding or removing entries in the result leaves the cache alone, but the
  // ServerItem objects in it are shared with the cache.
  return l ? *l : ClientLoginData::ServerList{};
}
std::vector<std::shared_ptr<ServerItem>> LoginServers(const ClientLoginData& d) { return ServerListOf(d.Servers); }
std::vector<std::shared_ptr<ServerItem>> LoginRecomendServers(const ClientLoginData& d) { return ServerListOf(d.RecomendServers); }
std::vector<std::shared_ptr<ServerItem>> LoginNewServers(const ClientLoginData& d) { return ServerListOf(d.NewServers); }

// The shop records are read by the shop panel's script, never set: it reads copies.
template <class C, class V, V C::*M>
V ShopReadOnly(const C& c) {
  // Returned by value: each read of a vector member, such as Commodities, copies the whole vector.
  // A script that loops over it does better to read it once into a local.
  return c.*M;
}
// Expands to a Property call, so it has to follow a dot in the chain. The member's name is also
// the script's name: (Shop::Commodity, Price) registers "Price", and renaming the member in C++
// renames it for scripts too.
#define YARV_SHOP_READ_ONLY(C, m) Property<&ShopReadOnly<C, decltype(C::m), &C::m>>(#m)
// Undoes the cast made in the constructor of Shop::Info, so scripts see the shop type as a plain
// number.
int32_t ShopTypeOf(const Shop::Info& s) { return static_cast<int32_t>(s.Type); }
std::string CommodityText(const Shop::Commodity& c) { return c.ToString(); }
// Hands out the shared pointer, so a script that holds the record keeps it alive after the cache
// has moved on to a newer one.
std::shared_ptr<Shop::Info> ShopDataOf(const ClientShopData& d) { return d.ShopData; }

// The vector belongs to the caller; the Task objects in it are shared.
std::vector<std::shared_ptr<Task>> TasksOfType(ClientTaskData& d, Task::TaskType type) { return d.GetTasksByType(type); }
// This and the three functions below gather however many arguments the script passes into one
// Values, which is what the handlers take. Neither their number nor their types are checked here.
void TaskUpdateByType(ClientTaskData& d, engine::lua::Rest<Value> v) { d.UpdateTaskByType(Values(v.values)); }
void TaskFinish(ClientTaskData& d, engine::lua::Rest<Value> v) { d.FinishTask(Values(v.values)); }
void TaskGetDailyAwards(ClientTaskData& d, engine::lua::Rest<Value> v) { d.GetDailyAwards(Values(v.values)); }
void TaskGetDailyInfo(ClientTaskData& d, engine::lua::Rest<Value> v) { d.GetDailyInfo(Values(v.values)); }

// InvokeRegister(callBack, delayTime[, userData]): with user data the call receives it.
void InvokeRegister(TimeInvokeManager& m, const Invoke::CallBack& callBack, float delayTime, const Value& userData) {
  // The third argument picks the overload that stores user data for the callback.
  m.RegInvokeEvent(callBack, delayTime, userData);
}
void InvokeRegisterNoData(TimeInvokeManager& m, const Invoke::CallBackNoData& callBack, float delayTime) {
  // The callback type without a parameter picks the other overload.
  m.RegInvokeEvent(callBack, delayTime);
}

// The registration object is built during static initialisation and is given the whole binding
// list as one function. The quoted names are what scripts use, so changing one breaks the scripts
// that call it, even where the C++ name stays.
const engine::lua::Registration kPlayerCachesExposed([] {
  // The three server lists go through the copying getters above; the methods are bound directly.
  lua::Class<ClientLoginData>("ClientLoginData")
      .Base<IGameModule>()
      .Static<&InstanceOf<ClientLoginData>>("Instance")
      .Property<&LoginServers>("Servers")
      .Property<&LoginRecomendServers>("RecomendServers")
      .Property<&LoginNewServers>("NewServers")
      .Method<&ClientLoginData::LoadServerList>("LoadServerList")
      .Method<&ClientLoginData::GetServer>("GetServer")
      .Method<&ClientLoginData::GetServerName>("GetServerName")
      .Method<&ClientLoginData::LoadLastSavedServerInfo>("LoadLastSavedServerInfo")
      .Method<&ClientLoginData::SaveCurrentServer>("SaveCurrentServer")
      .Method<&ClientLoginData::LoadRecentlyServers>("LoadRecentlyServers")
      .Method<&ClientLoginData::SaveRecentlyServers>("SaveRecentlyServers");

  // The entries given as Field are bound to the data members themselves, with no getter in between
  // as the server lists have.
  lua::Class<ClientPlayerData>("ClientPlayerData")
      .Base<IGameModule>()
      .Static<&InstanceOf<ClientPlayerData>>("Instance")
      .Event<&ClientPlayerData::OnDataUpdatedFinish>("OnDataUpdatedFinish")
      .Field<&ClientPlayerData::NeedLevelUpTips>("NeedLevelUpTips")
      .Field<&ClientPlayerData::OldLevel>("OldLevel")
      .Field<&ClientPlayerData::mChatIP>("mChatIP")
      .Field<&ClientPlayerData::mChatPort>("mChatPort")
      .Method<&ClientPlayerData::PlayerUUID>("PlayerUUID")
      .Method<&ClientPlayerData::ClearDataOnLogout>("ClearDataOnLogout")
      .Method<&ClientPlayerData::getPlayer>("getPlayer")
      .Method<&ClientPlayerData::SetGuide>("SetGuide")
      .Method<&ClientPlayerData::SaveGuide>("SaveGuide")
      .Method<&ClientPlayerData::IsGuideFinished>("IsGuideFinished")
      .Method<&ClientPlayerData::ForceSetAllGuideStatus>("ForceSetAllGuideStatus")
      .Method<&ClientPlayerData::GetInt>("GetInt");

  lua::Class<ClientSignInData>("ClientSignInData")
      .Base<IGameModule>()
      .Static<&InstanceOf<ClientSignInData>>("Instance")
      .Method<&ClientSignInData::HasSignInRewars>("HasSignInRewars");

  // The nested C++ type is registered under a dotted name. All its data goes through the copying
  // getter, so changing a value that was read does not alter the shop's record.
  lua::Class<Shop::Commodity>("Shop.Commodity")
      .YARV_SHOP_READ_ONLY(Shop::Commodity, Soldout)
      .YARV_SHOP_READ_ONLY(Shop::Commodity, ID)
      .YARV_SHOP_READ_ONLY(Shop::Commodity, Discount)
      .YARV_SHOP_READ_ONLY(Shop::Commodity, BeginTime)
      .YARV_SHOP_READ_ONLY(Shop::Commodity, EndTime)
      .YARV_SHOP_READ_ONLY(Shop::Commodity, Price)
      .YARV_SHOP_READ_ONLY(Shop::Commodity, Goods)
      .Method<&CommodityText>("ToString");
  // Type is the one entry here that does not use the macro, because the enum has to become a
  // number first.
  lua::Class<Shop::Info>("Shop.Info")
      .Property<&ShopTypeOf>("Type")
      .YARV_SHOP_READ_ONLY(Shop::Info, AutoRefreshTime)
      .YARV_SHOP_READ_ONLY(Shop::Info, RemainRefreshCount)
      .YARV_SHOP_READ_ONLY(Shop::Info, TotalRefreshCount)
      .YARV_SHOP_READ_ONLY(Shop::Info, RefreshCost)
      .YARV_SHOP_READ_ONLY(Shop::Info, Commodities);

  // ShopData is given a getter only, while the two refresh members are bound as fields.
  lua::Class<ClientShopData>("ClientShopData")
      .Base<IGameModule>()
      .Static<&InstanceOf<ClientShopData>>("Instance")
      .Property<&ShopDataOf>("ShopData")
      .Field<&ClientShopData::IsAutoRefresh>("IsAutoRefresh")
      .Field<&ClientShopData::AutoRefreshResult>("AutoRefreshResult");

  // Where a wrapper is bound, the script still sees the cache's own method name: "FinishTask"
  // reaches TaskFinish, which calls FinishTask with the packed arguments.
  lua::Class<ClientTaskData>("ClientTaskData")
      .Base<IGameModule>()
      .Static<&InstanceOf<ClientTaskData>>("Instance")
      .Field<&ClientTaskData::CurDailyPoint>("CurDailyPoint")
      .Field<&ClientTaskData::CurFinishedID>("CurFinishedID")
      .Method<&TasksOfType>("GetTasksByType")
      .Method<&ClientTaskData::GetTask>("GetTask")
      .Method<&ClientTaskData::IsAllDataGot>("IsAllDataGot")
      .Method<&ClientTaskData::CheckRedDot>("CheckRedDot")
      .Method<&TaskUpdateByType>("UpdateTaskByType")
      .Method<&TaskFinish>("FinishTask")
      .Method<&TaskGetDailyAwards>("GetDailyAwards")
      .Method<&TaskGetDailyInfo>("GetDailyInfo");

  lua::Class<ClientVipSystemData>("ClientVipSystemData")
      .Base<IGameModule>()
      .Static<&InstanceOf<ClientVipSystemData>>("Instance")
      .Field<&ClientVipSystemData::VipSystemLevel>("VipSystemLevel");

  // The two RegInvokeEvent overloads need separate script names: the one with user data keeps the
  // name, the other gets the suffix NoData. Unlike the session data classes above, this name
  // carries the YarvGame prefix.
  lua::Class<TimeInvokeManager>("YarvGame.TimeInvokeManager")
      .Base<IGameModule>()
      .Static<&InstanceOf<TimeInvokeManager>>("Instance")
      .Method<&InvokeRegister>("RegInvokeEvent")
      .Method<&InvokeRegisterNoData>("RegInvokeEventNoData")
      .Method<&TimeInvokeManager::UnRegInvokeEvent>("UnRegInvokeEvent")
      .Method<&TimeInvokeManager::UnRegInvokeEventWithData>("UnRegInvokeEventWithData")
      .Method<&TimeInvokeManager::ExistInvokeEvent>("ExistInvokeEvent");
});

}  // namespace
}  // namespace yarv
