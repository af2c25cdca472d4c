/*
 * Fills one reusable tip panel with the name, description, icon and colours of a currency, card,
 * item, hero role or abnormal state, and places it beside the transform it belongs to. Each fill
 * runs Init and ResetLooks, writes the panel's children and stores its target through Record.
 * SetMaskPos, called on update, then places the panel, fits the mask to it and makes the window
 * visible once the two agree. The two fills with buttons wrap SetItemPush: they wire their buttons
 * before it and show the button row after it, because SetItemPush hides that row.
 */
#include "ui/ItemInfo.h"

#include <exception>
#include <iterator>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "session/Reward.h"
#include "session/SessionSlots.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/components/UIComponentsRows.h"
#include "ui/framework/EmptyRaycast.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/visuals/DynamicEffect.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(ItemInfo);

namespace {

// The colour band for role tips, the same one CardTipsQuality gives a hero whose Qualifications is
// 4.
constexpr int32_t kRoleTypeQuality = 11;
constexpr std::string_view kRoleTypeFrame = "ui/NewCard/ziseyuan";
// The state title's gradient, top and bottom.
constexpr engine::Color kStateTitleTop{244 / 255.f, 229 / 255.f, 173 / 255.f, 1};
constexpr engine::Color kStateTitleBottom{177 / 255.f, 138 / 255.f, 78 / 255.f, 1};
// Opaque white. ResetLooks puts it back, since a role tip tints the title with its band colour.
constexpr std::string_view kTitleColour = "FFFFFFFF";

// The texts of one role tip by where they land: title in titleTex, subtitle in numTrans, traits in
// descTex and flavour in descTex2.
struct RoleTypeTexts {
  const char* title;
  const char* subtitle;
  const char* traits;
  const char* flavour;
};

// Indexed by role type minus one, so type 2 reads the "Supplier" entry. SetRoleTypePushInfo takes
// its upper limit from the array's size, so an entry added at the end is picked up there without
// another change.
constexpr RoleTypeTexts kRoleTypes[] = {
    {"Attcker", "Specialty of Attrack",
     "1.Higher Attack point;\n2.Gain 1 power when hurt;\n3.Higher Concentration point.",
     "Usually all of the soldiers are good at attacking,you know,if they ever survive.But some of them are "
     "particularly good at using little knifes,or,they have the talent of 'flying' ...or arming."},
    {"Supplier", "Specialty of Supporting",
     "1.Higher being healing point;\n2.Self-heal every turn;\n3.Higher skill damage cut;\n4.Lower life point and "
     "defence point.",
     "Usually people don't feel like to be Suppliers in a game,beacuse it's boring to heal others.But trust "
     "me,you'll be glad to be a supplier when your teammates are facing the yellow teeth of goruns."},
    {"Defender", "Specialty of Defence",
     "1.Higher being healed point;\n2.Higher Life point;\n3.Higher Defence point;\n4.Lower attack point.",
     "Remember those kids who were strong and bullying you?Now they are first to be eaten by the goruns "
     "Life.huh?\nEmmmmm,but why their attack point is lower?"},
};

// Separates a usable transform from one that is null or already destroyed. Show, Under and RectOf
// go through it, so callers can pass them a child that the template lacks.
bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

void Show(engine::Transform* t, bool on) {
  if (Live(t)) t->Object()->SetActive(on);
}

engine::Ref<engine::Transform> Under(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(Live(root) ? root->Find(path) : nullptr);
}

engine::RectTransform* RectOf(engine::Transform* t) {
  return Live(t) ? t->Object()->GetComponent<engine::RectTransform>() : nullptr;
}

// Closes by window name rather than through a tip object, so the click handlers need not capture a
// pointer to the tip.
void CloseWindow() {
  if (auto* ui = YarvGame::UIManager::Instance()) ui->Close(std::string(ItemInfo::kWindowName));
}

// Drops the clicked object and the value that come with a click. Handlers therefore capture what
// they need, and do so by value, because they run long after the fill that wired them has
// returned.
UIComponents::ClickCall Click(std::function<void()> f) {
  return UIComponents::ClickCall::Lambda([f = std::move(f)](engine::SceneObject*, Value) { f(); });
}

// The tips colour band of a hero row's Qualifications: 3 is 6, 4 is 11, 1 and 2 stay.
int32_t CardTipsQuality(int32_t qualifications) {
  switch (qualifications) {
    case 3: return 6;
    case 4: return 11;
    default: return qualifications;
  }
}

}  // namespace

void ItemInfo::OnCreate() {
  YARV_HOTFIX_VOID("ItemInfo.OnCreate", this);
  Init();
}

// A fill only stores its target and leaves the window's alpha alone; this call on each update is
// what finishes the placing and makes the window visible.
void ItemInfo::OnUpdate() {
  YARV_HOTFIX_VOID("ItemInfo.OnUpdate", this);
  SetMaskPos();
}

// Called by OnCreate and again by each fill, so a fill works whichever comes first; isInit keeps
// the lookup to one run. Without an object it returns before setting the flag, and a later call
// tries again.
void ItemInfo::Init() {
  YARV_HOTFIX_VOID("ItemInfo.Init", this);
  if (isInit || !Object()) return;
  isInit = true;
  engine::Transform* root = Object()->GetTransform();
  myTrangsform = engine::Ref<engine::Transform>(root);
  // A path that the template lacks leaves an empty reference, which the later code checks for.
  tips = Under(root, "Tips");
  mask = Under(root, "Mask");
  engine::Transform* t = tips.get();
  titleTex = Under(t, "RewardInfo/Item/Title");
  numTrans = Under(t, "RewardInfo/Item/Num");
  numTex = Under(t, "RewardInfo/Item/Num/Text");
  btnPreviewDebris = Under(t, "RewardInfo/Item/btnPreview");
  descTex = Under(t, "Desc/DescTex");
  di = Under(t, "RewardInfo/Item/di");
  colorLine = Under(t, "RewardInfo/Item/color");
  kuang = Under(t, "RewardInfo/Item/Item/touxiangkuang");
  qua = Under(t, "RewardInfo/Item/Item/Quality");
  icon = Under(t, "RewardInfo/Item/Item/Icon");
  eff = Under(t, "RewardInfo/Item/Item/Effect");
  suipian = Under(t, "RewardInfo/Item/Item/SubIcon");
  descTex2 = Under(t, "Desc1/DescTex");
  line2 = Under(root, "Tips/linetwo");
  btns = Under(root, "Tips/Btns");
  if (!mMask) mMask = engine::Ref<engine::RectTransform>(RectOf(mask.get()));
  if (!mTips) mTips = engine::Ref<engine::RectTransform>(RectOf(tips.get()));
  Show(line2.get(), false);
  Show(btns.get(), false);
  Show(btnPreviewDebris.get(), false);
  // The group on the mask's parent starts at alpha 0, so the window stays unseen until SetMaskPos
  // has a placed panel and a matching mask.
  if (engine::Transform* m = mask.get()) UIComponents::SetCanvasGroupAlpha(m->Parent(), 0, 0, false);
}

void ItemInfo::ShowPanel() {
  YARV_HOTFIX_VOID("ItemInfo.ShowPanel", this);
  SetMaskPos();
}

// Compares the mask's position and size with the panel's, and on a difference places the panel,
// copies the value to the mask and puts the panel last among its siblings. With the mask at (0, 0)
// and the panel at (120, -40), the first block runs; if the sizes already match, the second is
// skipped. Once both agree, a call changes nothing but the alpha, so repeating it is harmless.
void ItemInfo::SetMaskPos() {
  YARV_HOTFIX_VOID("ItemInfo.SetMaskPos", this);
  // The creation hook runs before the children's rectangles are attached: found on first use.
  if (!mMask) mMask = engine::Ref<engine::RectTransform>(RectOf(mask.get()));
  if (!mTips) mTips = engine::Ref<engine::RectTransform>(RectOf(tips.get()));
  engine::RectTransform* m = mMask.get();
  engine::RectTransform* t = mTips.get();
  if (!m || !t) return;
  if (m->AnchoredPosition() != t->AnchoredPosition()) {
    // Placing can move the panel, so the mask must copy the position after this call, not before.
    SetTipsPos();
    m->SetAnchoredPosition(t->AnchoredPosition());
    t->SetAsLastSibling();
  }
  if (m->sizeDelta != t->sizeDelta) {
    SetTipsPos();
    m->SetSizeDelta(t->sizeDelta);
    t->SetAsLastSibling();
  }
  // A fill whose panel landed exactly on the mask is shown all the same.
  if (m_pendingShow) SetTipsPos();
  // Both values are compared again because a SetTipsPos after the position was copied may have
  // moved the panel once more. In that case the alpha is left alone and the next update brings the
  // mask into line. m_placed holds the window back until a live target has been placed against at
  // least once.
  if (m_placed && m->AnchoredPosition() == t->AnchoredPosition() && m->sizeDelta == t->sizeDelta) {
    if (engine::Transform* mk = mask.get()) UIComponents::SetCanvasGroupAlpha(mk->Parent(), 1, 0, false);
  }
}

// Places the panel against the recorded target and shows panel and mask. When the target is gone,
// nothing moves and both flags keep their values, so a pending show stays pending.
void ItemInfo::SetTipsPos() {
  YARV_HOTFIX_VOID("ItemInfo.SetTipsPos", this);
  engine::Transform* target = mRewardItem.get();
  if (!Live(target)) return;
  UIComponents::SetCommonTipsItemPos(target, tips.get());
  Show(tips.get(), true);
  Show(mask.get(), true);
  m_placed = true;
  m_pendingShow = false;
}

// Stores the fill's name and arguments together with its target. The fills with buttons call it
// again after SetItemPush has done so, which makes `shown` name the outer call: SetStEquipPush
// leaves {type, pos} rather than {type, 0}.
void ItemInfo::Record(engine::Transform* trans, std::string kind, std::vector<int32_t> args) {
  YARV_HOTFIX_VOID("ItemInfo.Record", this, trans);
  shown = Shown{std::move(kind), std::move(args)};
  mRewardItem = engine::Ref<engine::Transform>(trans);
  // Forces one placement for the new target even if mask and panel already match. A null or
  // destroyed target asks for none.
  m_pendingShow = Live(trans);
}

// The same children serve each kind of tip, so a fill first undoes what another kind may have
// left: the count text hidden by a role tip, the title gradient and outline of a state tip, the
// effect of an item tip. It must run before a fill writes its own looks, or it would wipe them.
void ItemInfo::ResetLooks() {
  YARV_HOTFIX_VOID("ItemInfo.ResetLooks", this);
  Show(kuang.get(), true);
  Show(eff.get(), false);
  Show(suipian.get(), false);
  Show(numTex.get(), true);
  Show(descTex2.get() ? descTex2->Parent() : nullptr, false);
  UIComponents::SetUIText(descTex2.get(), std::string());
  // The old handler holds the card id of an earlier fill, so it is removed and not merely hidden
  // with the button.
  if (engine::Transform* b = btnPreviewDebris.get()) {
    UIComponents::ClearClick(b);
    Show(b, false);
  }
  if (engine::Transform* title = titleTex.get()) {
    if (title->Object()->GetComponent<engine::Text>()) UIComponents::SetHexColor(title, std::string(kTitleColour));
    UIComponents::SetGradientEnableValue(title, false);
    if (auto* outline = title->Object()->GetComponent<engine::Outline>()) outline->SetEnabled(false);
  }
}

// Run before a button fill turns on its own buttons; otherwise a tip for a usable item could still
// offer the remove and replace buttons of an equipment tip shown before it. A button missing from
// the template is passed over.
void ItemInfo::ResetButtons() {
  YARV_HOTFIX_VOID("ItemInfo.ResetButtons", this);
  for (const char* name : {"removeBtn", "replaceBtn", "UseBtn"}) {
    engine::Transform* b = btns ? btns->Find(name) : nullptr;
    if (!Live(b)) continue;
    UIComponents::ClearClick(b);
    Show(b, false);
  }
}

// Clears the old click before setting the new one, so filling the window repeatedly still leaves
// one close handler.
void ItemInfo::WireClose() {
  YARV_HOTFIX_VOID("ItemInfo.WireClose", this);
  if (engine::Transform* close = myTrangsform ? myTrangsform->Find("Close") : nullptr)
    UIComponents::SetClickAfterClearClick(close, Click(&CloseWindow), Value());
}

// Swaps the count for the button row. It has to follow SetItemPush, which does the opposite: shows
// the count and hides the row.
void ItemInfo::ShowButtonRow() {
  YARV_HOTFIX_VOID("ItemInfo.ShowButtonRow", this);
  Show(numTrans.get(), false);
  Show(line2.get(), true);
  Show(btns.get(), true);
}

// ClassifyId decides which table supplies the texts and how the owned count is found. An id that
// matches none of the cases keeps the defaults: empty title and description, count 0 and colour
// band 0.
void ItemInfo::SetItemPush(engine::Transform* trans, int32_t type, int32_t value, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("ItemInfo.SetItemPush", this, trans, type, value, uiHelper);
  Init();
  ResetLooks();
  Show(line2.get(), false);
  Show(btns.get(), false);
  // Panel and mask stay hidden while the content changes; SetTipsPos shows them again when it
  // places the panel.
  Show(tips.get(), false);
  Show(mask.get(), false);
  Show(numTrans.get(), true);
  Show(suipian.get(), false);
  WireClose();

  // Band 0 is the starting point. A card or item row replaces it below, while a currency, or an id
  // whose row is missing, keeps it.
  std::string colour = UIComponents::GetTipsColor(0);
  std::string stripe = UIComponents::GetTipsColorLine(0);
  std::string frame;
  std::string title;
  std::string desc;
  int32_t count = 0;
  switch (UIComponents::ClassifyId(type)) {
    case UIComponents::IdKind::Number: {
      count = UIComponents::GetPlayerMaterialNum(type, false);
      try {
        if (auto* table = DataBase::currencyrescorce::Instance()) {
          const auto row = table->GetData(type);
          title = row->Name;
          desc = row->Desc;
        }
      } catch (const std::exception&) {
        // An attribute without a currencyrescorce row shows empty texts.
      }
      Show(kuang.get(), false);
      break;
    }
    case UIComponents::IdKind::Card: {
      title = UIComponents::GetItemNameWithQuality(type);
      const auto row = detail::CardRowOf(type);
      if (row) {
        desc = row->Desc;
        const int32_t quality = CardTipsQuality(row->Qualifications);
        colour = UIComponents::GetTipsColor(quality);
        stripe = UIComponents::GetTipsColorLine(quality);
      } else {
        LogUtils::LogError(Format("ItemInfo: card {0} has no cards row; its tip has no description", type));
      }
      auto* cards = ClientCardsData::Instance();
      // For a card the count only says whether the player owns it: 1 or 0.
      count = cards && cards->GetCardByID(type) ? 1 : 0;
      frame = UIComponents::GetRewardQualityIconPath(type, "card");
      break;
    }
    case UIComponents::IdKind::Item: {
      title = UIComponents::GetItemNameWithQuality(type);
      const auto row = detail::ItemRowOf(type);
      if (row) {
        desc = row->Description;
        colour = UIComponents::GetTipsColor(row->Quality);
        stripe = UIComponents::GetTipsColorLine(row->Quality);
        // The SubIcon mark is for SubType 700 and 701 only; without a row it stays hidden, as
        // ResetLooks left it.
        Show(suipian.get(), row->SubType == 700 || row->SubType == 701);
      } else {
        LogUtils::LogError(Format("ItemInfo: item {0} has no ItemTemplateSet row; its tip has no description", type));
      }
      // The count is the sum over the bag's stacks of this item, so stacks of 99 and 5 show 104.
      // Empty entries are skipped.
      if (auto* bag = ClientBagData::Instance())
        for (const auto& stack : bag->GetItemInBagByID(type))
          if (stack) count += stack->Num;
      // Only some items have an effect path; for the others the effect child stays hidden from
      // ResetLooks.
      if (const auto effect = UIComponents::GetRewardItemEffectPath(type, "item")) {
        DynamicEffect::LoadEffectToChild(myTrangsform.get(), eff.get(), *effect, true, true, 1);
        Show(eff.get(), true);
      }
      frame = UIComponents::GetRewardQualityIconPath(type, "item");
      Show(kuang.get(), false);
      break;
    }
  }

  if (engine::Transform* d = di.get()) UIComponents::SetHexColor(d, colour);
  UIComponents::SetImageName(colorLine.get(), stripe, false, uiHelper);
  UIComponents::SetUIText(titleTex.get(), title);
  UIComponents::SetUIText(numTex.get(), count);
  UIComponents::SetUIText(descTex.get(), desc);
  Show(descTex2.get() ? descTex2->Parent() : nullptr, false);
  if (const auto path = UIComponents::GetImagePathByID(type)) UIComponents::SetImageName(icon.get(), *path, false, uiHelper);
  if (!frame.empty()) UIComponents::SetImageName(qua.get(), frame, false, uiHelper);

  // The preview button needs both a corner row for the id and a card that the id combines into. A
  // card id of 0 counts as no card, and the button then stays hidden.
  bool hasCorner = false;
  if (auto* corners = DataBase::corner::Instance()) hasCorner = corners->GetData(type) != nullptr;
  int32_t cardId = 0;
  if (hasCorner)
    if (auto* combines = DataBase::cardcombines::Instance()) cardId = combines->GetCardIDByCombineID(type);
  if (hasCorner && cardId != 0) {
    if (engine::Transform* b = btnPreviewDebris.get()) {
      Show(b, true);
      UIComponents::SetClickAfterClearClick(b, Click([cardId] {
                                              if (auto* ui = YarvGame::UIManager::Instance())
                                                ui->GetAsync(std::string(kHeroShowName), nullptr, true, false,
                                                             {Value(), Value(cardId)});
                                            }),
                                            Value());
    }
  }

  Record(trans, "SetItemPush", {type, value});
  // Moves the still hidden panel to the target straight away; SetTipsPos repeats this when it
  // shows the panel.
  UIComponents::SetCommonTipsItemPos(trans, tips.get());
}

// A type outside the table, such as 0 or 4, gets empty texts, while the colours, frame, icon
// request and close button are handled as usual.
void ItemInfo::SetRoleTypePushInfo(engine::Transform* trans, int32_t type, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("ItemInfo.SetRoleTypePushInfo", this, trans, type, uiHelper);
  Init();
  ResetLooks();
  Show(line2.get(), false);
  Show(btns.get(), false);
  // The subtitle is written on numTrans itself, so that is shown while its child numTex, the
  // count, is hidden. Without a live target the subtitle is hidden as well.
  Show(numTrans.get(), Live(trans));
  Show(numTex.get(), false);

  const std::string colour = UIComponents::GetTipsColor(kRoleTypeQuality);
  const RoleTypeTexts* texts =
      type >= 1 && type <= static_cast<int32_t>(std::size(kRoleTypes)) ? &kRoleTypes[type - 1] : nullptr;
  if (engine::Transform* d = di.get()) UIComponents::SetHexColor(d, colour);
  UIComponents::SetImageName(colorLine.get(), UIComponents::GetTipsColorLine(kRoleTypeQuality), false, uiHelper);
  UIComponents::SetUIText(titleTex.get(), std::string(texts ? texts->title : ""));
  if (engine::Transform* title = titleTex.get())
    if (title->Object()->GetComponent<engine::Text>()) UIComponents::SetHexColor(title, colour);
  UIComponents::SetUIText(numTrans.get(), std::string(texts ? texts->subtitle : ""));
  UIComponents::SetUIText(descTex.get(), std::string(texts ? texts->traits : ""));
  UIComponents::SetUIText(descTex2.get(), std::string(texts ? texts->flavour : ""));
  Show(descTex2.get() ? descTex2->Parent() : nullptr, true);
  UIComponents::SetImageName(qua.get(), std::string(kRoleTypeFrame), true, uiHelper);
  UIComponents::SetImageName(icon.get(), UIComponents::GetCardTypeImageName(type), true, uiHelper);
  WireClose();
  Record(trans, "SetRoleTypePushInfo", {type});
}

// Builds the tip from the state's outbattlestate row plus a remaining number asked from the
// session for this card and state. The number is fetched first but shown only for rows whose
// LastType is 0.
void ItemInfo::SetOutBattleStatePushInfo(engine::Transform* trans, int32_t _targetCardIndex, int32_t _StateID,
                                         UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("ItemInfo.SetOutBattleStatePushInfo", this, trans, _targetCardIndex, _StateID, uiHelper);
  Init();
  ResetLooks();
  Show(line2.get(), false);
  Show(btns.get(), false);
  Show(numTrans.get(), Live(trans));
  Show(numTex.get(), false);

  const int32_t remaining = SessionSlots::Run<int32_t>(UIComponents::SurvivalItemTipsSlot().DebuffListDurationTime,
                                                       "ClientSurvivalTrainingData.GetDebuffListDurationTime",
                                                       _targetCardIndex, _StateID);
  // The row stays empty when the table is absent or the lookup throws, and only the throw is
  // logged. The uses of `row` below test it first for that reason.
  DataBase::outbattlestate::Row row;
  try {
    if (auto* table = DataBase::outbattlestate::Instance()) row = table->GetData(_StateID);
  } catch (const std::exception&) {
    LogUtils::LogError(Format("ItemInfo: no outbattlestate row for state {0}; its tip shows empty texts", _StateID));
  }

  if (engine::Transform* d = di.get()) UIComponents::SetHexColor(d, UIComponents::GetTipsColor(0));
  UIComponents::SetImageName(colorLine.get(), UIComponents::GetTipsColorLine(0), false, uiHelper);
  UIComponents::SetUIText(titleTex.get(), std::string("Abnormal State"));
  // Gradient and outline belong to state tips alone; ResetLooks switches both off at the next
  // fill.
  if (engine::Transform* title = titleTex.get()) {
    UIComponents::SetTextGradientColor(title, kStateTitleTop, kStateTitleBottom);
    UIComponents::SetGradientEnableValue(title, true);
    if (auto* outline = title->Object()->GetComponent<engine::Outline>()) outline->SetEnabled(true);
  }
  UIComponents::SetUIText(numTrans.get(), row ? row->Name : std::string());
  UIComponents::SetUIText(descTex.get(), row ? row->Desc : std::string());
  // With LastType 0 and 3 remaining, the second text block reads "Remaining Number : 3", the
  // number in red. For other rows the block stays hidden from ResetLooks.
  if (row && row->LastType == 0) {
    engine::Transform* second = descTex2.get();
    Show(second ? second->Parent() : nullptr, true);
    UIComponents::SetUIText(second, Format("Remaining Number : <color=red>{0}</color>", remaining));
    if (auto* text = second ? second->Object()->GetComponent<engine::Text>() : nullptr)
      text->alignment = engine::TextAnchor::MiddleRight;
  }
  if (row) UIComponents::SetImageName(icon.get(), row->Icon, false, uiHelper);
  WireClose();
  Record(trans, "SetOutBattleStatePushInfo", {_targetCardIndex, _StateID});
}

// The order matters: ResetButtons clears leftovers, the two buttons are wired, SetItemPush fills
// the panel and hides the row, and ShowButtonRow brings the row back with the buttons ready.
void ItemInfo::SetStEquipPush(engine::Transform* trans, int32_t type, int32_t pos, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("ItemInfo.SetStEquipPush", this, trans, type, pos, uiHelper);
  Init();
  ResetButtons();
  if (engine::Transform* remove = btns ? btns->Find("removeBtn") : nullptr) {
    Show(remove, true);
    UIComponents::SetClickAfterClearClick(remove, Click([pos] {
                                            SessionSlots::Run(UIComponents::SurvivalItemTipsSlot().RequirSTEquipItem,
                                                              "SurvivalTrainingManager.RequirSTEquipItem", pos, -1);
                                            // The tip closes as soon as the request has been made,
                                            // without looking at its outcome.
                                            CloseWindow();
                                          }),
                                          Value());
  }
  if (engine::Transform* replace = btns ? btns->Find("replaceBtn") : nullptr) {
    Show(replace, true);
    UIComponents::SetClickAfterClearClick(replace, Click([pos] {
                                            auto* ui = YarvGame::UIManager::Instance();
                                            // An open bag window is told which position was
                                            // clicked through the event. Otherwise the bag is
                                            // opened, and `pos` is not passed along. The tip
                                            // closes in both cases.
                                            if (ui && ui->GetExistsUI(std::string(kSurvivalBagName))) {
                                              if (auto* bus = EventCenter::Instance())
                                                bus->SendNotify(EEventKey::SurvivalTrainBagEquipTipsClick, {Value(pos)});
                                            } else if (ui) {
                                              ui->Get(std::string(kSurvivalBagName), true);
                                            }
                                            CloseWindow();
                                          }),
                                          Value());
  }
  SetItemPush(trans, type, 0, uiHelper);
  ShowButtonRow();
  Record(trans, "SetStEquipPush", {type, pos});
}

// Follows the same order as SetStEquipPush, with a single use button. The click sends the item's
// index as an event and closes the tip, leaving the actual use to whoever listens.
void ItemInfo::SetStItemUseablePush(engine::Transform* trans, int32_t type, int32_t index, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("ItemInfo.SetStItemUseablePush", this, trans, type, index, uiHelper);
  Init();
  ResetButtons();
  if (engine::Transform* use = btns ? btns->Find("UseBtn") : nullptr) {
    Show(use, true);
    UIComponents::SetClickAfterClearClick(use, Click([index] {
                                            if (auto* bus = EventCenter::Instance())
                                              bus->SendNotify(EEventKey::SurvivalTrainItemUse, {Value(index)});
                                            CloseWindow();
                                          }),
                                          Value());
  }
  SetItemPush(trans, type, 0, uiHelper);
  ShowButtonRow();
  // Replaces the record SetItemPush has just made, so `shown` carries the index as well as the
  // type.
  Record(trans, "SetStItemUseablePush", {type, index});
}

}  // namespace yarv
