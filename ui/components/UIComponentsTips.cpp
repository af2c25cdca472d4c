// Press tips of content cells and the placement of a tip beside its cell.
#include <charconv>
#include <exception>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/EEventKey.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "heroes/Card.h"
#include "heroes/ClientCardsData.h"
#include "heroes/HandBookManager.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tables/SkillTables.h"
#include "ui/ItemInfo.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"
#include "ui/framework/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/UINameType.h"
#include "ui/components/UIComponentsRows.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/UIBase.h"

namespace yarv {

namespace {

using YarvGame::UI::PushListener;

// Binds tips to UI cells and fills or places some of the tip panels. A Set...PushInfo call
// prepares the cell's PushListener and stores a down handler; a later press opens a panel through
// the window manager, and a callback fills it once it is ready. The cell may be destroyed between
// these moments, so the handlers that need it hold an engine::Ref, while UIHelper is held as a
// plain pointer and must outlive them. Rewards are sorted by id range into a click on a detail
// panel or an ordinary item tip.
bool TipLive(const engine::Transform* t) { return t && !t->IsDestroyed(); }

constexpr float kTipPressSeconds = 0.05f;

// Brings a listener, new or reused, to a known state before the caller sets its down handler.
// `enable` can switch it on but never off: with false, the listener keeps whatever enabled state
// it had.
PushListener* TipListener(engine::Transform* trans, bool enable) {
  auto* press = ComponentExtention::RequireComponent<PushListener>(trans);
  if (enable) press->SetEnabled(true);
  press->CurTime = kTipPressSeconds;
  press->isLoop = false;
  // Clears the release handler, since a reused cell may still carry the one SetRoleTypePushInfo
  // installs. A caller that wants its own must therefore set it after this function returns.
  press->SetUp({}, Value());
  return press;
}

YarvGame::UIManager* Windows() { return YarvGame::UIManager::Instance(); }

// Opens a panel (load if missing, no preload, no arguments) and hands it to `fill` once ready.
void OpenTip(const std::string& name, std::function<void(UIBase*)> fill) {
  // Without a window manager nothing opens and `fill` is never called.
  if (auto* ui = Windows()) ui->GetAsync(name, std::move(fill), true, false, {});
}

// Opens "ItemInfoUI" and runs `fill` on its ItemInfo; nothing when the panel has none.
void OpenItemInfo(std::function<void(ItemInfo*)> fill) {
  OpenTip("ItemInfoUI", [fill = std::move(fill)](UIBase* panel) {
    // The panel is checked here and the ItemInfo just below, so the `fill` functions may use their
    // argument without a null check.
    if (!panel || !panel->Object()) return;
    if (auto* info = panel->Object()->GetComponent<ItemInfo>()) fill(info);
  });
}

void ClosePanel(const std::string& name) {
  if (auto* ui = Windows()) ui->Close(name);
}

// Adapts a function without arguments to the click callback type. The clicked object and the bound
// value are dropped, so the handlers capture what they need and are registered with an empty
// Value.
UIComponents::ClickCall Click(std::function<void()> f) {
  return UIComponents::ClickCall::Lambda([f = std::move(f)](engine::SceneObject*, Value) { f(); });
}

// Searches the role cards first and the Gorun cards second, so an index present in both lists
// yields the role card. `isGiant` is always written: true for a match in the second list, false
// otherwise, including when nothing is found.
ClientCardsData::CardPtr FindCard(int32_t index, bool& isGiant) {
  auto* cards = ClientCardsData::Instance();
  isGiant = false;
  if (!cards) return nullptr;
  for (const auto& c : cards->GetRoleCards())
    if (c && c->Index == index) return c;
  for (const auto& c : cards->GetGorunCards()) {
    if (c && c->Index == index) {
      isGiant = true;
      return c;
    }
  }
  return nullptr;
}

// The hero or giant panel of the card: closes the pair when its panel is open, else stores the
// card for it and asks for its data.
void OpenCardPanel(const ClientCardsData::CardPtr& card, bool isGiant) {
  auto* ui = Windows();
  if (!ui) return;
  const std::string panel = isGiant ? "GorunUI" : "RoleUI";
  if (ui->GetExistsUI(panel)) {
    // With its own panel present, a giant's card closes "RoleUI" and a hero's card closes
    // "GorunUI". No parameter is stored and no data requested in this case.
    ui->Close(isGiant ? "RoleUI" : "GorunUI");
  } else {
    // The card is stored before the request starts, so that it is already in place when the
    // request leads to the panel being opened.
    ui->SetUIParam(panel, {Value(card)});
    if (auto* req = RequestCommonProtocolManater::Instance())
      req->StartRequestData(isGiant ? UINameType::GoRun : UINameType::Role, {});
  }
  // The tip is closed on both paths, since its button has done its work.
  ui->Close("CardBrotherInfoUI");
}

// The tip colour's quality for a hero row's Qualifications.
int32_t PartnerTipQuality(int32_t qualifications) {
  // The result feeds the two tip colour lookups and is not a Qualifications value itself: 3 gives
  // 6, while 1 and anything not listed give 0.
  switch (qualifications) {
    case 2: return 1;
    case 3: return 6;
    case 4: return 11;
    default: return 0;
  }
}

// The colour, bar, quality and flag sprites, the type image and the level digits.
void FillPartnerLooks(engine::Transform* tips, const Card& card, const DataBase::cards_LocalDataTable& row,
                      UIHelper* uiHelper) {
  const int32_t quality = PartnerTipQuality(row.Qualifications);
  const std::string colour = UIComponents::GetTipsColor(quality);
  for (const char* path : {"RewardInfo/Item/Title", "RewardInfo/Item/di"})
    if (engine::Transform* t = tips->Find(path)) UIComponents::SetHexColor(t, colour);
  UIComponents::SetImageName(tips->Find("RewardInfo/Item/color"), UIComponents::GetTipsColorLine(quality), false,
                             uiHelper);
  // This lookup takes the raw Qualifications, not the converted tip quality. The node "Quality"
  // set here and the node "quality" set below differ in case alone, so keep the spelling of both.
  if (auto q = detail::QualityColorOf("card", row.Qualifications))
    UIComponents::SetImageName(tips->Find("RewardInfo/Item/Item/Quality"), q->Address, false, uiHelper);
  const auto& flags = HandBookManager::SpecialEquipQizhi;
  // Qualifications count from 1 and the array from 0, so 2 picks flags[1]. The lower bound matters
  // as much as the upper: 0 minus 1 cast to size_t would be a huge index.
  if (row.Qualifications >= 1 && row.Qualifications <= static_cast<int32_t>(flags.size())) {
    UIComponents::SetImageName(tips->Find("RewardInfo/Item/Item/quality"),
                               "ui/NewCard/" + std::string(flags[static_cast<size_t>(row.Qualifications - 1)]) + "qizhi",
                               false, uiHelper);
  } else {
    LogUtils::LogError(Format("UIComponents: hero {0} has qualifications {1}; the partner flag stays", row.ID,
                              row.Qualifications));
  }
  UIComponents::SetImageName(tips->Find("RewardInfo/Item/Item/quality/type"),
                             UIComponents::GetCardTypeImageName(row.Type), false, uiHelper);
  engine::Transform* lv = tips->Find("RewardInfo/Item/Item/lv");
  engine::Transform* digit = tips->Find("RewardInfo/Item/Item/lv/item");
  // The digits need the helper, the parent node and the template digit; if one is absent, the
  // level is left as it was.
  if (uiHelper && lv && digit) uiHelper->SetCustomFont(card.Level, digit, lv, "ui/NewCard/", "");
}

// The partner skill: hidden without one; a column that is not a skill id is logged and hidden.
void FillPartnerSkill(engine::Transform* tips, const DataBase::cards_LocalDataTable& row, UIHelper* uiHelper) {
  engine::Transform* skill = tips->Find("Skill");
  if (!skill) return;
  const std::string& text = row.bortherskill;
  int32_t skillId = 0;
  const auto [end, ec] = InvariantFromChars(text.data(), text.data() + text.size(), skillId);
  // The number must use up the whole text. "12a" stops before the "a" and counts as no id,
  // although digits were read. An empty column means no skill and is not logged, unlike a
  // malformed one.
  const bool hasSkill = !text.empty() && ec == std::errc() && end == text.data() + text.size();
  if (!text.empty() && !hasSkill)
    LogUtils::LogError(Format("UIComponents: hero {0} has no partner skill id in \"{1}\"", row.ID, text));
  // Set in both directions, because a node hidden for an earlier card has to come back when the
  // next card has a skill.
  skill->Object()->SetActive(hasSkill);
  if (!hasSkill) return;
  // Reached with a fully parsed id alone, so the row is not looked up for heroes without a partner
  // skill.
  const DataBase::CombineSkillConfig config(skillId);
  UIComponents::SetImageName(skill->Find("SkillItem/icon"), config.icon, false, uiHelper);
  UIComponents::SetUIText(skill->Find("skillName"), config.name);
  UIComponents::SetUIText(skill->Find("skillDes"), UIComponents::GetSkillDesc(skillId));
}

// The sixteen attribute rows of the card's attribute view (the card itself while it has none).
void FillPartnerAttributes(engine::Transform* tips, const Card& card) {
  // This shared pointer keeps the view alive while `att` refers into it. Binding `att` straight to
  // the object behind the temporary result could leave it dangling.
  const std::shared_ptr<Card> view = card.cardAtt();
  const Card& att = view ? *view : card;
  // The names are node names in the panel and must match it exactly, hyphens and spaces included.
  // They do not always follow the getters: "Be healed Inc" shows Physique().
  const std::pair<const char*, int32_t> rows[] = {
      {"Critical", att.Critical()},
      {"HP", att.Life},
      {"Will", att.Will()},
      {"Anti-Critical", att.AntiCriticalRate()},
      {"Healing Inc", att.HealingRate()},
      {"Attack", att.Attack()},
      {"Anti Injury", att.FeedbackDamage()},
      {"Critical Damage", att.CriticalDamage()},
      {"Damage Cut", att.ReduceDamage()},
      {"Damage Inc", att.IncreaseDamage()},
      {"Be healed Inc", att.Physique()},
      {"Skill Damage Cut", att.SkillReduceDamage()},
      {"Skill Damage Inc", att.SkillIncreaseDamage()},
      {"Concentration", att.Concentration()},
      {"HP Reply", att.LifeResponse()},
      {"Defense", att.Defense()},
  };
  // The name becomes part of the path, so the HP row writes to "Attribute/Scroll
  // View/Viewport/Content/HP/value".
  for (const auto& [name, value] : rows)
    UIComponents::SetUIText(tips->Find(std::string("Attribute/Scroll View/Viewport/Content/") + name + "/value"),
                            std::to_string(value));
}

// Runs when the panel is ready, so the card is looked up by index at that moment and not when the
// cell was set up. If the card has left both lists since then, the panel closes again instead of
// showing another card's data.
void FillCardBrotherTip(UIBase* panel, engine::Transform* trans, int32_t index, UIHelper* uiHelper) {
  if (!panel || !panel->Object()) return;
  bool isGiant = false;
  ClientCardsData::CardPtr card = FindCard(index, isGiant);
  if (!card) {
    LogUtils::LogError(Format("UIComponents: no hero or giant with index {0}; the partner tip closes", index));
    ClosePanel("CardBrotherInfoUI");
    return;
  }
  engine::Transform* root = panel->Object()->GetTransform();
  engine::Transform* tips = root->Find("Tips");
  // The table row may be absent although the card exists. The title is then blank, icon, looks and
  // skill keep their previous state, and the upgrade level and attributes are still filled from
  // the card.
  const auto row = detail::CardRowOf(card->ID);
  if (tips) {
    UIComponents::SetUIText(tips->Find("RewardInfo/Item/Title"), row ? row->Name : std::string());
    if (row) UIComponents::SetImageName(tips->Find("RewardInfo/Item/Item/Icon"), row->CardIcon, false, uiHelper);
    // The badge with the upgrade level is shown, with a text such as "+3", and the stars are
    // hidden. Both are set explicitly rather than relying on the state the panel arrives in.
    if (auto* except = tips->Find("RewardInfo/Item/Item/except")) except->Object()->SetActive(true);
    UIComponents::SetUIText(tips->Find("RewardInfo/Item/Item/except/except/Text"),
                            "+" + std::to_string(card->UpgradeLevel));
    if (auto* stars = tips->Find("RewardInfo/Item/Item/stars")) stars->Object()->SetActive(false);
    if (row) {
      FillPartnerLooks(tips, *card, *row, uiHelper);
      FillPartnerSkill(tips, *row, uiHelper);
    }
    FillPartnerAttributes(tips, *card);
    // The handler runs long after this function has returned, so it captures the card and the flag
    // by value.
    if (auto* upgrade = tips->Find("Button/upgrade"))
      UIComponents::SetClick(upgrade, Click([card, isGiant] { OpenCardPanel(card, isGiant); }), Value());
    if (auto* change = tips->Find("Button/change")) {
      UIComponents::SetClick(change, Click([card] {
                               bool partnerIsGiant = false;
                               // The partner is looked up on the click, which picks up a change
                               // made while the tip was open. The flag is there because FindCard
                               // demands it; the selection panel gets just the card.
                               ClientCardsData::CardPtr partner = FindCard(card->BrotherIndex(), partnerIsGiant);
                               if (auto* ui = Windows())
                                 ui->GetAsync("GorunInheritSelectUI", nullptr, true, false, {Value(partner)});
                               ClosePanel("CardBrotherInfoUI");
                             }),
                             Value());
    }
  }
  // This panel names the node "Close", while the one filled by FillCardTip names it "close".
  if (auto* close = root->Find("Close"))
    UIComponents::SetClick(close, Click([] { ClosePanel("CardBrotherInfoUI"); }), Value());
  // Records the pressed cell on the panel's ItemInfo, if it has one. The other tips hand the cell
  // to ItemInfo through its own methods.
  if (auto* info = panel->Object()->GetComponent<ItemInfo>()) info->mRewardItem = engine::Ref<engine::Transform>(trans);
}

void FillCardTip(UIBase* panel, engine::Transform* trans, int32_t cardId, UIHelper* uiHelper) {
  if (!panel || !panel->Object()) return;
  engine::Transform* root = panel->Object()->GetTransform();
  engine::Transform* tips = root->Find("Tips");
  const auto row = detail::CardRowOf(cardId);
  // The close button is wired before the check on "Tips", so the panel can still be closed when
  // that node is absent.
  if (auto* close = root->Find("close"))
    UIComponents::SetClick(close, Click([] { ClosePanel("SkillInfoUI"); }), Value());
  if (!tips) return;
  // Without a table row the texts and the icon name are set to empty strings, which keeps the
  // previous card's title and description from staying in a reused panel.
  UIComponents::SetUIText(tips->Find("Title"), row ? row->Name : std::string());
  UIComponents::SetUIText(tips->Find("Desc"), row ? row->GroupName : std::string());
  UIComponents::SetImageName(tips->Find("icon"), row ? row->CardIcon : std::string(), false, uiHelper);
  // The cell may have been destroyed while the panel was loading. The tip then keeps its own
  // position, and SetCommonTipsItemPos does not log an error.
  if (TipLive(trans)) UIComponents::SetCommonTipsItemPos(trans, tips);
}

}  // namespace

void UIComponents::SetRoleTypePushInfo(engine::Transform* trans, int32_t type, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("UIComponents.SetRoleTypePushInfo", trans, type, uiHelper);
  if (!TipLive(trans)) return;
  auto* press = TipListener(trans, false);
  // Held as a Ref because two delays lie ahead, the wait for the press and the loading of the
  // panel, and the cell can be destroyed during either.
  engine::Ref<engine::Transform> cell(trans);
  press->SetDown(PushListener::VoidDelegate::Lambda([cell, type, uiHelper](engine::Transform*, Value) {
                   OpenItemInfo([cell, type, uiHelper](ItemInfo* info) {
                     info->SetRoleTypePushInfo(cell.get(), type, uiHelper);
                   });
                 }),
                 Value());
  engine::Ref<PushListener> self(press);
  // Replaces the empty release handler set by TipListener, so the order of the two calls matters.
  // Releasing puts CurTime back to the press time, ready for the next press.
  press->SetUp(PushListener::VoidDelegate::Lambda([self](engine::Transform*, Value) {
                 if (auto* p = self.get()) p->CurTime = kTipPressSeconds;
               }),
               Value());
}

void UIComponents::SetSTEquipPushInfo(engine::Transform* trans, int32_t type, int32_t pos, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("UIComponents.SetSTEquipPushInfo", trans, type, pos, uiHelper);
  if (!TipLive(trans)) return;
  engine::Ref<engine::Transform> cell(trans);
  TipListener(trans, true)
      ->SetDown(PushListener::VoidDelegate::Lambda([cell, type, pos, uiHelper](engine::Transform*, Value) {
                  // The inner lambda copies its values, because the panel can become ready after
                  // the down handler has returned.
                  OpenItemInfo([=](ItemInfo* info) { info->SetStEquipPush(cell.get(), type, pos, uiHelper); });
                }),
                Value());
}

void UIComponents::SetSTItemUseablePushInfo(engine::Transform* trans, int32_t type, int32_t index,
                                            UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("UIComponents.SetSTItemUseablePushInfo", trans, type, index, uiHelper);
  if (!TipLive(trans)) return;
  engine::Ref<engine::Transform> cell(trans);
  // Enables the listener, so a cell switched off by RemovePushInfo reacts again once it is given
  // this tip.
  TipListener(trans, true)
      ->SetDown(PushListener::VoidDelegate::Lambda([cell, type, index, uiHelper](engine::Transform*, Value) {
                  OpenItemInfo(
                      [=](ItemInfo* info) { info->SetStItemUseablePush(cell.get(), type, index, uiHelper); });
                }),
                Value());
}

void UIComponents::SetOutBattleStatePushInfo(engine::Transform* trans, int32_t targetIndex, int32_t id,
                                             UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("UIComponents.SetOutBattleStatePushInfo", trans, targetIndex, id, uiHelper);
  if (!TipLive(trans)) return;
  engine::Ref<engine::Transform> cell(trans);
  TipListener(trans, true)
      ->SetDown(PushListener::VoidDelegate::Lambda([cell, targetIndex, id, uiHelper](engine::Transform*, Value) {
                  // The target index and the id are fixed when the cell is set up. A cell that
                  // moves to another target needs a new call.
                  OpenItemInfo([=](ItemInfo* info) {
                    info->SetOutBattleStatePushInfo(cell.get(), targetIndex, id, uiHelper);
                  });
                }),
                Value());
}

void UIComponents::SetCardPushInfo(engine::Transform* trans, int32_t cardId, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("UIComponents.SetCardPushInfo", trans, cardId, uiHelper);
  if (!TipLive(trans)) return;
  engine::Ref<engine::Transform> cell(trans);
  TipListener(trans, true)
      ->SetDown(PushListener::VoidDelegate::Lambda([cell, cardId, uiHelper](engine::Transform*, Value) {
                  // Opens "SkillInfoUI", whose contents FillCardTip writes directly instead of
                  // going through an ItemInfo.
                  OpenTip("SkillInfoUI", [=](UIBase* panel) { FillCardTip(panel, cell.get(), cardId, uiHelper); });
                }),
                Value());
}

void UIComponents::SetCardBrotherPushInfo(engine::Transform* trans, int32_t index, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("UIComponents.SetCardBrotherPushInfo", trans, index, uiHelper);
  if (!TipLive(trans)) return;
  engine::Ref<engine::Transform> cell(trans);
  // Passes false, so a listener that is currently disabled stays disabled and keeps the new
  // handler until something enables it.
  TipListener(trans, false)
      ->SetDown(PushListener::VoidDelegate::Lambda([cell, index, uiHelper](engine::Transform*, Value) {
                  OpenTip("CardBrotherInfoUI",
                          [=](UIBase* panel) { FillCardBrotherTip(panel, cell.get(), index, uiHelper); });
                }),
                Value());
}

void UIComponents::SetSkillItemPushInfo(engine::Transform* trans, int32_t skillid, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("UIComponents.SetSkillItemPushInfo", trans, skillid, uiHelper);
  if (!TipLive(trans)) return;
  // Opens no panel itself: the press sends ShowSkillTips and leaves the display to whoever
  // listens. The skill id is bound as the listener's value and comes back as `id`, so the lambda
  // captures nothing.
  TipListener(trans, true)
      ->SetDown(PushListener::VoidDelegate::Lambda([](engine::Transform*, Value id) {
                  if (auto* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::ShowSkillTips, {id, Value(true)});
                }),
                Value(skillid));
}

void UIComponents::RemovePushInfo(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.RemovePushInfo", trans);
  if (!TipLive(trans)) return;
  // Disables the component but keeps its handlers. A later TipListener call with enable set to
  // true switches the same component on again.
  if (auto* press = trans->Object()->GetComponent<PushListener>()) press->SetEnabled(false);
}

void UIComponents::ClearCardBrotherPushInfo(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearCardBrotherPushInfo", trans);
  if (!TipLive(trans)) return;
  auto* press = ComponentExtention::RequireComponent<PushListener>(trans);
  // Destroys the component at once, where RemovePushInfo merely disables it. `press` must not be
  // touched after this call.
  if (auto* eng = engine::Engine::TryCurrent()) eng->DestroyImmediate(press);
}

void UIComponents::SetRewardPushInfo(engine::Transform* _trans, const Reward& rewardInfo, UIHelper* _uihelper) {
  YARV_HOTFIX_VOID("UIComponents.SetRewardPushInfo", _trans, rewardInfo, _uihelper);
  if (!TipLive(_trans)) return;
  // Cells are reused for different rewards, so both the old press tip and the old click go before
  // the new kind is chosen. Otherwise an item cell that once showed a hero would still open the
  // hero panel.
  RemovePushInfo(_trans);
  ClearClick(_trans);
  const int32_t id = rewardInfo.Type;
  // Covers the eight-digit ids, 10000000 to 99999999. An id without a template, or with a sub-type
  // other than 200 and 201, leaves this branch without returning and gets the item tip at the end.
  if (id > 9999999 && id < 100000000) {
    const auto row = detail::ItemRowOf(id);
    if (!row) {
      LogUtils::LogError(Format("UIComponents: item {0} has no template; it gets a press tip", id));
    } else if (row->SubType == 200 || row->SubType == 201) {
      Value spec;
      // A failed lookup is logged and leaves `spec` empty. The click is still installed, so the
      // equipment panel opens without that value.
      try {
        if (auto* specs = DataBase::itemspecequip::Instance()) spec = Value(specs->GetData(id));
      } catch (const std::exception& e) {
        LogUtils::LogError(Format("UIComponents: no itemspecequip row for {0}: {1}", id, e.what()));
      }
      // Copies the id and the spec, because `rewardInfo` is a reference that may no longer be
      // valid when the click comes.
      SetClick(_trans, Click([id, spec] {
                 if (auto* ui = Windows())
                   ui->GetAsync("EquipInfo", nullptr, true, false, {Value(), Value(id), spec, Value(), Value(false), Value(-1)});
               }),
               Value());
      // Returning here keeps the cell to a single reaction: a click for equipment, with no press
      // tip added on top.
      return;
    }
  } else if (id > 99999 && id <= 9999999) {
    SetClick(_trans, Click([id] {
               if (auto* ui = Windows()) ui->GetAsync("NewHeroShowUI", nullptr, true, false, {Value(), Value(id)});
             }),
             Value());
    return;
  }
  // Takes what is left: ids up to 99999, ids from 100000000 upwards, and the eight-digit ids that
  // did not qualify as equipment.
  SetItemPushInfo(_trans, rewardInfo.Type, rewardInfo.Value, _uihelper);
}

void UIComponents::SetRewardPushInfoWithIDAndNUM(engine::Transform* _trans, int32_t id, int32_t num,
                                                 UIHelper* _uihelper) {
  YARV_HOTFIX_VOID("UIComponents.SetRewardPushInfoWithIDAndNUM", _trans, id, num, _uihelper);
  // The temporary Reward lives until the call ends, which is enough because the click handlers
  // copy the id rather than keep the reference.
  SetRewardPushInfo(_trans, Reward(id, num), _uihelper);
}

// Finds the cell's place in the coordinates of the tip's own parent, then shifts the tip when it
// would cross an edge. Both nodes must be live and have a RectTransform; otherwise an error is
// logged and the tip stays where it was.
void UIComponents::SetCommonTipsItemPos(engine::Transform* targetTrans, engine::Transform* tipsTrans) {
  YARV_HOTFIX_VOID("UIComponents.SetCommonTipsItemPos", targetTrans, tipsTrans);
  if (!TipLive(targetTrans) || !TipLive(tipsTrans)) {
    LogUtils::LogErrorFormat("TargetTrans or TipsTrans is null");
    return;
  }
  auto* tip = tipsTrans->Object()->GetComponent<engine::RectTransform>();
  auto* cell = targetTrans->Object()->GetComponent<engine::RectTransform>();
  if (!tip || !cell) {
    LogUtils::LogError("UIComponents: SetCommonTipsItemPos needs two rectangles");
    return;
  }
  engine::Transform* parent = tipsTrans->Parent();
  // The tip becomes a child of the cell for a moment, is set to the cell's anchor, and then
  // returns to its parent with its place on screen kept. The position read afterwards is the
  // cell's, expressed in the parent's terms. Remember the parent before the first move, or the way
  // back is lost.
  tip->SetParent(targetTrans, true);
  const engine::Rect tr = tip->GetRect();
  const engine::Rect cr = cell->GetRect();
  tip->SetAnchoredPosition({0, 0});
  tip->SetParent(parent, true);
  engine::Vec2 p = tip->AnchoredPosition();
  // Moves the tip to the other side of the cell when its width does not fit on the left. With a
  // tip 300 wide and a cell 100 wide, x = 200 becomes 600, while x = 500 stays.
  if (p.x - tr.width < 0) p.x = p.x + tr.width + cr.width;
  // The vertical test works on the tip's height. With a tip 200 high and a cell 80 high, y = -100
  // first becomes -380 and is then set to -200, whereas y = -250 is not touched.
  if (p.y + tr.height > 0) {
    p.y = p.y - (tr.height + cr.height);
    if (p.y < 0) p.y = -tr.height;
  }
  tip->SetAnchoredPosition(p);
}

}  // namespace yarv
