// Feature helpers of the game modes: the guild avatar code, battle-power pop-ups and bars, the
// hub's battle button, hold-to-feed experience items and the feature jump.
#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "heroes/Card.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "heroes/TeamLocalData.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "session/SessionSlots.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/PushListener.h"

namespace yarv {

namespace {

using YarvGame::UI::PushListener;

// A non-null pointer is not enough, because the transform may already be marked destroyed.
bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// Without a UI manager the request is dropped silently.
void OpenPowerTip(std::vector<Value> args) {
  if (auto* ui = YarvGame::UIManager::Instance()) ui->GetAsync("PowerTipUI", nullptr, true, false, std::move(args));
}

// Adds up the battle points of the team's cards. Empty slots are skipped, and a missing team gives
// 0.
int32_t GorunTeamPower() {
  int32_t sum = 0;
  if (auto team = TeamLocalData::SourceCards(TeamType::GorunTeam))
    for (const auto& c : *team)
      if (c) sum += c->BattlePoint;
  return sum;
}

// part / whole, 0 (logged) for a whole of 0.
float Fill(float part, float whole, const char* what) {
  if (whole == 0) {
    LogUtils::LogError(Format("UIComponents: {0} with a maximum of 0 fills 0", what));
    return 0;
  }
  // 5 of 20 gives 0.25. The ratio is not clamped here, so 30 of 20 gives 1.5.
  return part / whole;
}

// Accepts null, so callers can pass the result of Find without checking that the child exists.
void SetFill(engine::Transform* t, float fill) {
  if (!Live(t)) return;
  if (auto* image = t->Object()->GetComponent<engine::Image>()) image->SetFillAmount(fill);
}

// With no player data the level is 0, which FeedStep treats as the cap reached and PressToBattle
// as too low for any positive opening level.
int32_t PlayerLevel() {
  auto* players = ClientPlayerData::Instance();
  auto player = players ? players->PlayerData() : nullptr;
  return player ? player->Level : 0;
}

void Notice(const std::string& text) {
  if (auto* message = Message::Instance()) message->sendNotice(text);
}

// One wired feed button.
struct FeedState {
  // Shared ownership keeps the card alive for as long as the button's handlers exist.
  std::shared_ptr<Card> card;
  int32_t itemIndex = 0;
  // The handlers holding this state are handed to the listener itself, so it is referred to
  // through a Ref and looked up again on each use.
  engine::Ref<PushListener> pl;
  float totalTime = 0;
  int32_t perUseNum = 1;
  int32_t cardIndex = 0;
};

// Runs once per call of the down handler: checks that the card may still gain experience, works
// out how many items to spend, then sends the events that spend them.
void FeedStep(FeedState& s) {
  PushListener* pl = s.pl.get();
  if (!pl || !s.card) return;
  // A level without a row in the level-up table counts as the maximum, and so does a table that is
  // not loaded.
  auto* levels = DataBase::cardlevelup::Instance();
  if (!levels || !levels->m_cachedDataTable || !levels->m_cachedDataTable->count(s.card->Level)) {
    Notice("Already max level!");
    return;
  }
  auto* bag = ClientBagData::Instance();
  // A missing bag counts as holding none, and the step then ends without a notice.
  const int32_t n = bag ? bag->GetItemNumInBag(s.itemIndex, true) : 0;
  if (n < 1) return;
  // The card may not pass the player's level: at player level 30 a card of level 29 is fed, one of
  // level 30 is refused.
  if (PlayerLevel() <= s.card->Level) {
    Notice("Max level!");
    return;
  }
  pl->IsDown = true;
  // CurTime is added before it is replaced below. If nothing else changes it, a first press adds
  // 0.2 and later steps 0.5, so the total reaches 3.2 on the seventh step and the amount rises to
  // 10.
  s.totalTime += pl->CurTime;
  // The largest limit is tested first, as a total of 10 also passes the lower ones. Below 3 the
  // amount stays as it was.
  if (s.totalTime >= 10) s.perUseNum = 100;
  else if (s.totalTime >= 7) s.perUseNum = 30;
  else if (s.totalTime >= 3) s.perUseNum = 10;
  // Never asks for more than the bag holds: with 4 left, an amount of 10 becomes 4.
  if (n < s.perUseNum) s.perUseNum = n;
  pl->CurTime = 0.5f;
  // Stores the team's power before the events go out, so that SetGorunNewPower can later compare
  // against the value from before this feeding.
  UIComponents::SetGorunOldPower();
  if (auto* bus = EventCenter::Instance()) {
    bus->SendNotify(EEventKey::AddItemListToLevel, {Value(s.itemIndex), Value(s.perUseNum)});
    bus->SendNotify(EEventKey::RequireAddCardExp, {Value(s.cardIndex)});
  }
}

}  // namespace

// Packs four numbers as two-digit decimal groups, a lowest: 3, 12, 5, 7 gives 7051203. Each must
// lie in 0 to 99 to be split again, and d must be small enough for the sum to fit 32 bits. The
// unsigned arithmetic makes an overflow wrap instead of being undefined.
int32_t UIComponents::CombineGuildAvatar(int32_t a, int32_t b, int32_t c, int32_t d) {
  YARV_HOTFIX_AS(int32_t, "UIComponents.CombineGuildAvatar", a, b, c, d);
  const auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
  return static_cast<int32_t>(u(a) + u(b) * 100u + u(c) * 10000u + u(d) * 1000000u);
}

// Undoes CombineGuildAvatar, lowest group first: 7051203 gives 3, 1203 / 100 = 12, 51203 / 10000 =
// 5 and 7.
std::vector<int32_t> UIComponents::RecombineGuildAvatar(int32_t value) {
  YARV_HOTFIX_AS(std::vector<int32_t>, "UIComponents.RecombineGuildAvatar", value);
  return {value % 100, (value % 10000) / 100, (value % 1000000) / 10000, value / 1000000};
}

void UIComponents::SetOldPower() { YARV_HOTFIX_VOID("UIComponents.SetOldPower"); }

void UIComponents::SetNewPower() { YARV_HOTFIX_VOID("UIComponents.SetNewPower"); }

// Compares the new power with the last one stored for the card. A card seen for the first time
// counts as 0 before, so its whole power is the gain.
void UIComponents::SetCardPower(int32_t cardid, int32_t savepoint, bool popAddPower) {
  YARV_HOTFIX_VOID("UIComponents.SetCardPower", cardid, savepoint, popAddPower);
  auto& state = State();
  const auto it = state.cacheCardBattlePoint.find(cardid);
  const int32_t old = it == state.cacheCardBattlePoint.end() ? 0 : it->second;
  // Stored before the early return, so a call without a pop-up still moves the value that the next
  // call compares with.
  state.cacheCardBattlePoint[cardid] = savepoint;
  if (savepoint == old || !popAddPower) return;
  PlayClickSound(10029);
  // Queued before the tip is requested, because the tip gets no arguments here. Going from 500 to
  // 620 queues 120, and a loss queues a negative number.
  state.PowerTipUICache.push_back(static_cast<int32_t>(static_cast<uint32_t>(savepoint) - static_cast<uint32_t>(old)));
  OpenPowerTip({});
}

void UIComponents::SetGorunOldPower() {
  YARV_HOTFIX_VOID("UIComponents.SetGorunOldPower");
  State().mGorunOldPower = GorunTeamPower();
}

void UIComponents::SetGorunNewPower() {
  YARV_HOTFIX_VOID("UIComponents.SetGorunNewPower");
  const int32_t now = GorunTeamPower();
  const int32_t old = State().mGorunOldPower;
  // The stored sum is left unchanged, so SetGorunOldPower has to run before each change that is to
  // be compared.
  if (now != old) OpenPowerTip({Value(), Value(old), Value(now)});
}

void UIComponents::SetCardHp(engine::Transform* obj, float life, float maxLife) {
  YARV_HOTFIX_VOID("UIComponents.SetCardHp", obj, life, maxLife);
  if (!Live(obj)) return;
  const float fill = Fill(life, maxLife, "SetCardHp");
  // The three bars share one fill, and a child that is missing is skipped by SetFill.
  for (const char* child : {"hpdec", "hpinc", "hpmask"}) SetFill(obj->Find(child), fill);
}

void UIComponents::SetCardPower(engine::Image* obj, float curPower, float maxPower) {
  // The key carries a suffix because the card overload already uses the plain name.
  YARV_HOTFIX_VOID("UIComponents.SetCardPower_Bar", obj, curPower, maxPower);
  if (!obj || obj->IsDestroyed()) return;
  obj->SetFillAmount(Fill(curPower, maxPower, "SetCardPower"));
}

void UIComponents::PressToBattle(engine::Transform* trans, engine::Transform* skeletonObject) {
  YARV_HOTFIX_VOID("UIComponents.PressToBattle", trans, skeletonObject);
  if (!Live(trans)) return;
  auto* pl = ComponentExtention::RequireComponent<PushListener>(trans);
  pl->CurTime = 0.01f;
  // The handler outlives this call, so it holds Refs and checks the listener and the button before
  // using them.
  engine::Ref<PushListener> self(pl);
  engine::Ref<engine::Transform> button(trans);
  engine::Ref<engine::Transform> skeleton(skeletonObject);
  pl->SetDown(PushListener::VoidDelegate::Lambda([self, button, skeleton](engine::Transform*, Value) {
                PlayClickSound(10055);
                if (auto* p = self.get()) {
                  p->needRetireTime = true;
                  p->retireTime = 2;
                }
                // Sound and skeleton change come before the level check, so a button that is still
                // locked also reacts to the press.
                ChangeSkeletonGraphic(skeleton.get(), "dianji");
                const int32_t open = DefaultSystemOpenLevel("SOFT_NormalDungeons");
                // With an opening level of 10, level 9 gets the notice and level 10 passes.
                if (PlayerLevel() < open) {
                  Notice(GetDescription(4) + std::to_string(open));
                  return;
                }
                engine::Transform* t = button.get();
                if (!t) return;
                // The chapter screen is requested only when the scaling has completed, and the
                // manager is fetched at that moment instead of being captured.
                engine::DOScale(t, {1.2f, 1.2f, 1.2f}, 0.5f)->OnComplete([] {
                  if (auto* ui = YarvGame::UIManager::Instance())
                    ui->GetAsync("ChapterUI", nullptr, true, false, {Value(), Value(1), Value(true), Value(true)});
                });
              }),
              Value());
  pl->SetUp({}, Value());
}

void UIComponents::PressUseEXP(engine::Transform* trans, int32_t itemIndex, int32_t cardIndex) {
  YARV_HOTFIX_VOID("UIComponents.PressUseEXP", trans, itemIndex, cardIndex);
  if (!Live(trans)) return;
  auto* cards = ClientCardsData::Instance();
  std::shared_ptr<Card> card;
  if (cards)
    for (const auto& c : cards->GetGorunCards())
      if (c && c->Index == cardIndex) {
        card = c;
        break;
      }
  // Returns before the listener is required, so an unknown card leaves the button unwired.
  if (!card) return;
  auto* pl = ComponentExtention::RequireComponent<PushListener>(trans);
  pl->CurTime = 0.2f;
  // Both handlers share this one state, which lets the release reset what the presses have built
  // up.
  auto state = std::make_shared<FeedState>();
  state->card = card;
  state->itemIndex = itemIndex;
  state->pl = engine::Ref<PushListener>(pl);
  state->cardIndex = cardIndex;
  pl->SetDown(PushListener::VoidDelegate::Lambda([state](engine::Transform*, Value) { FeedStep(*state); }), Value());
  pl->SetUp(PushListener::VoidDelegate::Lambda([state](engine::Transform*, Value) {
              // Each new press starts again from single items.
              state->totalTime = 0;
              state->perUseNum = 1;
              if (auto* p = state->pl.get()) p->IsDown = false;
            }),
            Value());
}

void UIComponents::JumpToUIByEnum(int32_t key) {
  YARV_HOTFIX_VOID("UIComponents.JumpToUIByEnum", key);
  // The key is not interpreted here; whatever function has been put into the slot decides where to
  // go.
  SessionSlots::Run(JumpToUISlot(), "UIComponents.JumpToUISlot", key);
}

// Returns a reference, so other code can assign the handler. The static is created on first use,
// which makes it usable during static initialisation too.
std::function<void(int32_t)>& UIComponents::JumpToUISlot() {
  static std::function<void(int32_t)> slot;
  YARV_HOTFIX_AS(decltype(slot)&, "UIComponents.JumpToUISlot");
  return slot;
}

}  // namespace yarv
