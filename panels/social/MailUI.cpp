/*
 * Shows the mails in a recycling list beside the details of the selected one, and sends the
 * requests to read, claim and delete them. A tapped row sets the selection in the window and has
 * it show that mail. Requests leave through EventCenter, and answers return to the handlers bound
 * in RegisterEvent. Rows read ClientMailData by index while the window works on mMailList, so both
 * must hold the same mails in the same order. The cache's RecieveAllMail and DeleteAllMail flags
 * tell the answer handlers whether a single or a bulk action was started last.
 */
#include "panels/social/MailUI.h"

#include <algorithm>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/RichTextEscape.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "heroes/ClientRedDotData.h"
#include "net/SysError.h"
#include "session/TextArgs.h"
#include "session/TimeInvokeManager.h"
#include "social/ClientMailData.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/MaskTool.h"
#include "ui/widgets/visuals/NewImageBank.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(MailUI);
YARV_REGISTER_TEMPLATE_COMPONENT(MailUIItem);
YARV_REGISTER_TEMPLATE_COMPONENT(EmojiItem);

namespace {

using State = Mail::MailStateType;

// A null root gives an empty Ref, so Build can look up children of a panel that may be absent
// without testing each parent first.
engine::Ref<engine::Transform> Under(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}

void Show(engine::Transform* t, bool on) {
  if (t && t->Object()) t->Object()->SetActive(on);
}

// The event is dropped when the event centre is not initialised, so callers need no check of their
// own.
void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter::Inited()) EventCenter::Instance()->SendNotify(key, values);
}

ClientMailData* Cache() { return ClientMailData::Instance(); }

// The cache's mail at `index`, or null.
std::shared_ptr<Mail> CachedMail(int32_t index) {
  const auto& list = Cache()->MailList;
  // A row may still hold an index from before mails were removed, so it is checked against the
  // list as it is now. With three mails, 0 to 2 pass, while -1 and 3 give null.
  if (!list || index < 0 || index >= static_cast<int32_t>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(index)];
}

// Text that other players write, as a rich-text widget may show it.
std::string Shown(const std::string& text) { return EscapeRichText(text, RichTextKeep::Colour); }

// The first descendant named `name`, depth first; null when there is none.
engine::Transform* FindDeep(engine::Transform* root, std::string_view name) {
  if (!root) return nullptr;
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    // A child is tested before its own subtree, and that subtree before the next sibling. The
    // root's own name is not tested.
    engine::Transform* child = root->Child(i);
    if (child->Object()->Name() == name) return child;
    if (engine::Transform* found = FindDeep(child, name)) return found;
  }
  return nullptr;
}

// The result code of OnGetRewardByMail and OnRemoveMail: a boxed SysError or a number.
int32_t ResultCode(Values values) {
  // An empty answer, or one that is neither a SysError nor readable as a number, becomes -1. The
  // handlers take only 0 as success, so a malformed answer counts as a refusal.
  if (values.empty()) return -1;
  if (const auto code = values[0].Get<SysError>()) return static_cast<int32_t>(*code);
  return ParseIntArg(values[0]).value_or(-1);
}

// Receive is left out, so RecieveAllRewards does not ask again for a mail already marked as
// received.
bool Waiting(const Mail& mail) { return mail.MailState() == State::Unread || mail.MailState() == State::HaveRead; }

}  // namespace

// ------------------------------------------------------------------------------------- MailUI

MailUI* MailUI::GetInstance() {
  YARV_HOTFIX("MailUI.GetInstance");
  return m_instance.get();
}

void MailUI::Build() {
  YARV_HOTFIX_VOID("MailUI.Build", this);
  // OpenWindow calls this at each opening. The guard keeps the lookups, the click bindings and the
  // loaded reward cell to a single run.
  if (m_built) return;
  m_built = true;
  engine::Transform* root = GetTransform();
  mPanel = Under(root, "Panel");
  engine::Transform* panel = mPanel.get();
  mMailInfoNode = Under(panel, "infos");
  engine::Transform* infos = mMailInfoNode.get();
  mMailTitle = Under(infos, "title");
  mDeleteTime = Under(infos, "deleteTime");
  mMailContent = Under(infos, "text");
  mRecieveBtn = Under(infos, "recieveBtn");
  mRecieveAllBtn = Under(panel, "recieveAllBtn");
  mDeleteAllBtn = Under(panel, "deleteAllBtn");
  mMailGrid = Under(panel, "ScrollRect/Viewport/Grid");
  mMailListItem = Under(panel, "ScrollRect/Item_Template");
  mMyRewardScroll = Under(infos, "MyRewardScroll");
  mMyRewardGrid = Under(infos, "MyRewardScroll/Grid");
  mNotMailTex = Under(panel, "NotMailTex");
  if (engine::Transform* list = panel ? panel->Find("ScrollRect") : nullptr) {
    auto* loop = list->Object()->GetComponent<LoopVerticalScrollRect>();
    if (!loop) loop = list->Object()->AddComponent<LoopVerticalScrollRect>();
    // Template, content, viewport and fill callback have to be in place before the first
    // RefillCells, which OpenWindow causes right after Build through OnMailListGotResult.
    loop->cellTemplate = mMailListItem;
    if (engine::Transform* grid = mMailGrid.get())
      loop->content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(grid->Object()));
    if (engine::Transform* viewport = Under(panel, "ScrollRect/Viewport").get())
      loop->viewport = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(viewport->Object()));
    if (!loop->content) LogUtils::LogError("MailUI", "the mail list has no content rectangle; no mail rows show");
    loop->onFill = LoopVerticalScrollRect::FillCall::Bind<&MailUI::FillCell>(this);
    m_scrollRect = engine::Ref<LoopVerticalScrollRect>(loop);
  } else {
    LogUtils::LogError("MailUI", "the window has no mail list \"Panel/ScrollRect\"");
  }
  using Click = UIComponents::ClickCall;
  for (const char* close : {"bg", "closeBtn"})
    if (engine::Transform* t = root->Find(close))
      UIComponents::SetClickAfterClearClick(t, Click::Bind<&MailUI::CloseSelf>(this), Value());
  if (mRecieveBtn)
    UIComponents::SetClickAfterClearClick(mRecieveBtn.get(), Click::Bind<&MailUI::RecieveRewards>(this), Value());
  if (mRecieveAllBtn)
    UIComponents::SetClickAfterClearClick(mRecieveAllBtn.get(), Click::Bind<&MailUI::RecieveAllRewards>(this), Value());
  if (mDeleteAllBtn)
    UIComponents::SetClickAfterClearClick(mDeleteAllBtn.get(), Click::Bind<&MailUI::DeleteAllMails>(this), Value());
  // The template row only serves as the source of the list's cells, so it is not shown itself.
  Show(mMailListItem.get(), false);
  if (mMyRewardGrid) mMyRewardItem = engine::Ref<engine::Transform>(
                         UIComponents::LoadNetAssetBudlesUI(mMyRewardGrid.get(), "CommonRewardItem"));
  // The panel starts at alpha 0 and stays so until OnMailListGotResult has filled the rows and
  // sets it to 1.
  if (mPanel) UIComponents::SetCanvasGroupAlpha(mPanel.get(), 0, 0, false);
  // From here on the rows can reach the window through GetInstance. Without it they treat the
  // selection as -1 and ignore taps.
  m_instance = engine::Ref<MailUI>(this);
}

void MailUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("MailUI.OpenWindow", this, args);
  Build();
  UIBase::OpenWindow(args);
  // Fills the window from the cached list at once, without waiting for an answer. The handler does
  // not read its values, so an empty set will do.
  OnMailListGotResult({});
}

void MailUI::CloseWindow() {
  YARV_HOTFIX_VOID("MailUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

void MailUI::RegisterEvent() {
  YARV_HOTFIX_VOID("MailUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  auto* bus = EventCenter::Instance();
  bus->Register(EEventKey::OnGetMailList, EventCenter::EventHandler::Bind<&MailUI::OnMailListGotResult>(this));
  bus->Register(EEventKey::OnGetRewardByMail, EventCenter::EventHandler::Bind<&MailUI::OnRecieveRewardsResult>(this));
  bus->Register(EEventKey::OnRemoveMail, EventCenter::EventHandler::Bind<&MailUI::OnRemoveMailResult>(this));
}

void MailUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("MailUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  // The window may be torn down when the event centre is not there, in which case there is nothing
  // to unregister from. The three bindings below mirror those of RegisterEvent, and a handler
  // added there needs its counterpart here.
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::OnGetMailList, EventCenter::EventHandler::Bind<&MailUI::OnMailListGotResult>(this));
  bus->UnRegister(EEventKey::OnGetRewardByMail, EventCenter::EventHandler::Bind<&MailUI::OnRecieveRewardsResult>(this));
  bus->UnRegister(EEventKey::OnRemoveMail, EventCenter::EventHandler::Bind<&MailUI::OnRemoveMailResult>(this));
}

// Index and cell belong together and are set in one call; -1 with null clears the selection. This
// only records them, and showing the mail is left to ShowMailInfo.
void MailUI::SetCurClickMail(int32_t index, MailUIItem* cell) {
  YARV_HOTFIX_VOID("MailUI.SetCurClickMail", this, index);
  mCurClickMailIndex = index;
  mCurClickMailItem = engine::Ref<MailUIItem>(cell);
}

MailUIItem* MailUI::FirstCell() const {
  YARV_HOTFIX("MailUI.FirstCell", this);
  LoopVerticalScrollRect* loop = m_scrollRect.get();
  if (!loop) return nullptr;
  const auto cells = loop->Cells();
  return cells.empty() ? nullptr : cells.front()->Object()->GetComponent<MailUIItem>();
}

std::shared_ptr<Mail> MailUI::SelectedMail() const {
  YARV_HOTFIX("MailUI.SelectedMail", this);
  // Reads the window's own mMailList, unlike the rows, which go through CachedMail. A cleared
  // selection of -1 gives null, and so does an index beyond a list that has shrunk.
  if (!mMailList || mCurClickMailIndex < 0 || mCurClickMailIndex >= static_cast<int32_t>(mMailList->size()))
    return nullptr;
  return (*mMailList)[static_cast<size_t>(mCurClickMailIndex)];
}

void MailUI::Toast(int32_t descriptionId) {
  YARV_HOTFIX_VOID("MailUI.Toast", this, descriptionId);
  Message::Instance()->sendNotice(UIComponents::GetDescription(descriptionId));
}

void MailUI::Resync() {
  YARV_HOTFIX_VOID("MailUI.Resync", this);
  Send(EEventKey::RequireMailList);
}

void MailUI::FillCell(engine::Transform* cell, int32_t index) {
  YARV_HOTFIX_VOID("MailUI.FillCell", this, cell, index);
  if (!cell) return;
  // The row's component is added the first time a cell is filled and found again whenever the cell
  // is reused for another index.
  auto* item = cell->Object()->GetComponent<MailUIItem>();
  if (!item) item = cell->Object()->AddComponent<MailUIItem>();
  item->ScrollCellIndex(index);
}

void MailUI::OnMailListGotResult(Values values) {
  YARV_HOTFIX_VOID("MailUI.OnMailListGotResult", this, values);
  // The list is taken from the cache again at each call, since an answer may have replaced it
  // there.
  mMailList = Cache()->MailList;
  // Every showing selects its first mail afresh, as a single removal does.
  SetCurClickMail(-1, nullptr);
  LoopVerticalScrollRect* loop = m_scrollRect.get();
  const bool any = mMailList && !mMailList->empty();
  if (loop) {
    // The count must be set before the refill, which lays out cells by it. An empty or absent list
    // gives 0, so old rows do not linger.
    loop->totalCount = any ? static_cast<int32_t>(mMailList->size()) : 0;
    loop->RefillCells(0);
  }
  // The refill ran with no selection and so switched off each filled row's toggle. That is why the
  // first row can be selected here without force.
  if (any)
    if (MailUIItem* first = FirstCell()) first->OnSetCurSelectItem(false);
  Show(mMailInfoNode.get(), any);
  Show(mMailGrid.get(), any);
  Show(mRecieveAllBtn.get(), any);
  Show(mDeleteAllBtn.get(), any);
  Show(mNotMailTex.get(), !any);
  if (mPanel) UIComponents::SetCanvasGroupAlpha(mPanel.get(), 1, 0, true);
}

void MailUI::ShowMailInfo(MailUIItem* cell, const std::shared_ptr<Mail>& mail) {
  YARV_HOTFIX_VOID("MailUI.ShowMailInfo", this, mail);
  if (!mail) return;
  UIComponents::SetUIText(mMailTitle.get(), Shown(mail->Title()));
  UIComponents::SetUIText(mDeleteTime.get(), ClientMailData::GetMailDeleteTime(static_cast<uint32_t>(mail->ValidTime())));
  UIComponents::SetUIText(mMailContent.get(), Shown(mail->Content()));
  const auto& rewards = mail->Rewards();
  // Rewards are offered only while they can still be claimed: a mail with two rewards shows them
  // when unread or read, but in state Receive both the scroll area and the claim button are
  // hidden.
  const bool attachments = !rewards.empty() && mail->MailState() != State::Receive;
  Show(mMyRewardScroll.get(), attachments);
  Show(mRecieveBtn.get(), attachments);
  if (attachments && mMyRewardGrid && mMyRewardItem) {
    const auto cells = UIComponents::CreateSpecifyItemToChild(mMyRewardGrid.get(), mMyRewardItem.get(),
                                                              static_cast<int32_t>(rewards.size()), true);
    // The callback may run after the window is gone, so it holds a Ref and tests it instead of
    // capturing a bare pointer.
    engine::Ref<MailUI> self(this);
    for (size_t i = 0; i < cells.size() && i < rewards.size(); ++i)
      UIComponents::SetCommonRewardItem(cells[i], cell ? cell->GetTransform() : nullptr, rewards[i], false, "item", 1,
                                        [self](engine::Transform* t, const Reward& r) {
                                          if (MailUI* ui = self.get()) ui->OnSetItemFinish(t, r);
                                        },
                                        true);
  }
  // Showing an unread mail is what marks it as read. A mail in another state sends nothing, so
  // reopening it causes no second ReadMail.
  if (mail->MailState() == State::Unread) StartReadMail(cell, mail);
  if (mMyRewardScroll) UIComponents::AddParticleMaskToObj(mMyRewardScroll.get(), false);
}

// Marks the mail locally without waiting for an answer. The cell is null when RecieveAllRewards
// calls this, as no single row is meant then; it hides the dots itself afterwards.
void MailUI::StartReadMail(MailUIItem* cell, const std::shared_ptr<Mail>& mail) {
  YARV_HOTFIX_VOID("MailUI.StartReadMail", this, mail);
  if (!mail) return;
  const std::string uuid = mail->UUID();
  Send(EEventKey::ReadMail, {Value(uuid)});
  // A read mail may be deleted only if it carries no rewards: zero rewards set the remove mark,
  // one or more clear it. DeleteAllMails and the row's delete button go by this mark.
  const auto markRead = [](Mail& m) {
    m.SetMailState(State::HaveRead);
    m.SetIsRemoveMail(m.Rewards().empty());
  };
  markRead(*mail);
  if (mMailList) {
    // The mail passed in may be a different object from the one in mMailList, so the entry with
    // the same UUID is marked too. If they are the same object, the second marking changes
    // nothing.
    auto it = std::find_if(mMailList->begin(), mMailList->end(), [&](const auto& m) { return m && m->UUID() == uuid; });
    if (it != mMailList->end()) markRead(**it);
  }
  Cache()->SetMailState(uuid, State::HaveRead);
  if (cell) cell->HideRedDot();
}

// Brings cache, details and row in line once a mail's rewards are taken. The cell may be null, and
// then just the row's image is left alone.
void MailUI::SetReceiveMailReward(const std::string& uuid, MailUIItem* cell) {
  YARV_HOTFIX_VOID("MailUI.SetReceiveMailReward", this, uuid);
  Cache()->SetMailState(uuid, State::Receive);
  mMailList = Cache()->MailList;
  Show(mRecieveBtn.get(), false);
  Show(mMyRewardScroll.get(), false);
  if (cell) cell->SetStateImage(1);
}

void MailUI::OnSetItemFinish(engine::Transform* cell, const Reward& reward) {
  YARV_HOTFIX_VOID("MailUI.OnSetItemFinish", this, cell, reward);
  // A reward cell without a descendant named "Icon" gets no press info. The helper handed over is
  // the one whose images CloseWindow unloads.
  if (engine::Transform* icon = FindDeep(cell, "Icon"))
    UIComponents::SetItemPushInfo(icon, reward.Type, reward.Value, &m_uiHelper);
}

void MailUI::RecieveRewards(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("MailUI.RecieveRewards", this, go, param);
  // Marks this as a single claim, so that OnRecieveRewardsResult handles the answer instead of
  // skipping it. It must be cleared before the request goes out, as an earlier bulk claim may have
  // left it set.
  Cache()->RecieveAllMail = false;
  if (const auto mail = SelectedMail()) Send(EEventKey::RequireGetRewardByMail, {Value(mail->UUID())});
}

void MailUI::OnRecieveRewardsResult(Values values) {
  YARV_HOTFIX_VOID("MailUI.OnRecieveRewardsResult", this, values);
  if (ResultCode(values) != 0) {
    // Refused: the server's list replaces what the panel marked when sending.
    Resync();
    return;
  }
  // After a bulk claim the awards were already shown as one sum, and the answers say nothing about
  // the selected mail. Going on would show that mail's rewards once per answer.
  if (Cache()->RecieveAllMail) return;
  const auto mail = SelectedMail();
  if (!mail) return;
  Message::Instance()->ShowAwards(mail->Rewards());
  SetReceiveMailReward(mail->UUID(), mCurClickMailItem.get());
}

void MailUI::RecieveAllRewards(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("MailUI.RecieveAllRewards", this, go, param);
  static constexpr std::string_view kMask = "RecieveAllRewards";
  MaskTool* mask = MaskTool::Instance();
  // The mask blocks further taps while the requests go out. Each way out of this method has to
  // hide it under the same key.
  mask->Show(std::string(kMask));
  // The mails are gathered first, with shared ownership, so the sending loop does not walk
  // mMailList while it changes states in the cache.
  std::vector<std::shared_ptr<Mail>> waiting;
  if (mMailList)
    for (const auto& m : *mMailList)
      if (m && Waiting(*m)) waiting.push_back(m);
  if (!waiting.empty()) {
    Cache()->RecieveAllMail = true;
    mReceiveAllRewards.clear();
    bool sent = false;
    for (const auto& m : waiting) {
      // Unread mails are marked as read even when they carry no rewards. Only those with rewards
      // go on to be claimed.
      if (m->MailState() == State::Unread) StartReadMail(nullptr, m);
      if (m->Rewards().empty()) continue;
      for (const Reward& r : m->Rewards()) {
        // Rewards are summed by Type for a single display: two entries of one Type with values 100
        // and 50 end as one entry of 150. Entries keep the order in which their Type first
        // appeared.
        auto it = std::find_if(mReceiveAllRewards.begin(), mReceiveAllRewards.end(),
                               [&](const Reward& t) { return t.Type == r.Type; });
        if (it != mReceiveAllRewards.end()) it->Value += r.Value;
        else mReceiveAllRewards.push_back(r);
      }
      Send(EEventKey::RequireGetRewardByMail, {Value(m->UUID())});
      Cache()->SetMailState(m->UUID(), State::Receive);
      sent = true;
    }
    // Only the cells now in the list need their dot hidden here. The others take it from the
    // mail's state when they are next filled.
    if (LoopVerticalScrollRect* loop = m_scrollRect.get())
      for (engine::Transform* cell : loop->Cells())
        if (auto* item = cell->Object()->GetComponent<MailUIItem>()) item->HideRedDot();
    // The sum stays empty when the waiting mails held no rewards. Control then falls through to
    // the notice below, which also serves the case of no waiting mail.
    if (!mReceiveAllRewards.empty()) {
      Message::Instance()->ShowAwards(mReceiveAllRewards);
      YarvGame::TimeInvokeManager::Instance()->RegInvokeEvent(
          YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Bind<&MailUI::DelayShowReward>(this),
          kDelayShowRewardSeconds);
      mask->Hide(std::string(kMask));
      // The answers are not awaited: the server's list shows what was truly taken.
      if (sent) Resync();
      return;
    }
  }
  Toast(kNothingToReceiveText);
  mask->Hide(std::string(kMask));
}

void MailUI::DelayShowReward() {
  YARV_HOTFIX_VOID("MailUI.DelayShowReward", this);
  Message::Instance()->ShowAwards(mReceiveAllRewards);
  // Only a mail that is received (as marked, or as the resynced list says) is shown so.
  if (const auto mail = SelectedMail(); mail && mail->MailState() == State::Receive)
    SetReceiveMailReward(mail->UUID(), mCurClickMailItem.get());
}

void MailUI::OnRemoveMailResult(Values values) {
  YARV_HOTFIX_VOID("MailUI.OnRemoveMailResult", this, values);
  if (ResultCode(values) != 0) return;
  const auto mail = SelectedMail();
  // A bulk delete has already trimmed the list and shown its notice, so its answers are ignored
  // here.
  if (!mail || Cache()->DeleteAllMail) return;
  Toast(kDeletedText);
  Cache()->SetMailRemove(mail->UUID());
  // With the last mail gone there is no row to select, so the full refresh switches the window to
  // its empty state.
  if (!mMailList || mMailList->empty()) {
    OnMailListGotResult({});
    return;
  }
  // The selection must be cleared before the next row is selected. If mail 0 was deleted, the next
  // mail moves up to index 0; with 0 still recorded, OnSetCurSelectItem would return early and the
  // deleted mail's details would stay on screen.
  SetCurClickMail(-1, nullptr);
  if (LoopVerticalScrollRect* loop = m_scrollRect.get()) {
    loop->totalCount = static_cast<int32_t>(mMailList->size());
    // Refilling from the current first index keeps the scroll position, where OnMailListGotResult
    // goes back to the top. The row selected next is therefore the first one in the list's cells,
    // not necessarily mail 0.
    loop->RefillCells(loop->FirstIndex());
  }
  if (MailUIItem* first = FirstCell()) first->OnSetCurSelectItem(true);
}

void MailUI::DeleteAllMails(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("MailUI.DeleteAllMails", this, go, param);
  static constexpr std::string_view kMask = "DeleteAllMails";
  MaskTool* mask = MaskTool::Instance();
  mask->Show(std::string(kMask));
  if (!mMailList || mMailList->empty()) {
    Toast(kNoMailText);
    mask->Hide(std::string(kMask));
    return;
  }
  // Set before the requests, so that OnRemoveMailResult leaves their answers alone.
  Cache()->DeleteAllMail = true;
  bool any = false;
  // The requests are sent in a pass of their own, before the entries they take the UUID from are
  // erased.
  for (const auto& m : *mMailList)
    if (m && m->IsRemoveMail()) {
      Send(EEventKey::RequireRemoveMail, {Value(m->UUID())});
      any = true;
    }
  // Walking from the back keeps the indices still to be visited valid. With mails 0 and 1 of three
  // removable, 1 is erased first and 0 is still in its place.
  for (size_t i = mMailList->size(); i-- > 0;)
    if ((*mMailList)[i] && (*mMailList)[i]->IsRemoveMail()) mMailList->erase(mMailList->begin() + static_cast<std::ptrdiff_t>(i));
  if (any) {
    Toast(kDeletedText);
    OnMailListGotResult({});
    mask->Hide(std::string(kMask));
    // The answers are not awaited: the server's list brings back what it refused to delete.
    Resync();
    return;
  }
  Toast(kNotDeletableText);
  mask->Hide(std::string(kMask));
}

void MailUI::CloseSelf(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("MailUI.CloseSelf", this, go, param);
  // The red dot is brought up to date from mMailList before the window is closed.
  CheckRedDot();
  if (YarvGame::UIManager::Inited()) YarvGame::UIManager::Instance()->Close(std::string(kWindowName));
}

void MailUI::CheckRedDot() {
  YARV_HOTFIX_VOID("MailUI.CheckRedDot", this);
  // An absent or empty list counts as having nothing unread, which clears the dot.
  const bool unread = mMailList && std::any_of(mMailList->begin(), mMailList->end(), [](const auto& m) {
                        return m && m->MailState() == State::Unread;
                      });
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_Mail, unread);
}

// --------------------------------------------------------------------------------- MailUIItem

void MailUIItem::Init() {
  YARV_HOTFIX_VOID("MailUIItem.Init", this);
  if (m_init) return;
  m_init = true;
  engine::Transform* t = GetTransform();
  if (engine::Transform* state = t->Find("Normal/State")) {
    auto* bank = state->Object()->GetComponent<NewImageBank>();
    m_stateIma = engine::Ref<NewImageBank>(bank);
  }
  m_redDot = Under(t, "RedDot");
  m_nameTex = Under(t, "Normal/Name");
  m_timeTex = Under(t, "Normal/Time");
  m_removeBut = Under(t, "Select/RemoveBut");
  m_annex = Under(t, "annex");
  auto* toggle = Object()->GetComponent<engine::Toggle>();
  m_toggle = engine::Ref<engine::Toggle>(toggle);
  // The select objects are the direct children of the toggle's graphic. Without a toggle or a
  // graphic the list stays empty and ShowSelect does nothing.
  m_selectObjects.clear();
  if (toggle && toggle->graphic)
    if (engine::Transform* check = toggle->graphic->GetTransform())
      for (size_t i = 0; i < check->ChildCount(); ++i) m_selectObjects.emplace_back(check->Child(i));
}

void MailUIItem::ShowSelect(bool on) {
  YARV_HOTFIX_VOID("MailUIItem.ShowSelect", this, on);
  for (const auto& o : m_selectObjects) Show(o.get(), on);
}

void MailUIItem::HideRedDot() {
  YARV_HOTFIX_VOID("MailUIItem.HideRedDot", this);
  Show(m_redDot.get(), false);
}

void MailUIItem::SetStateImage(int32_t index) {
  YARV_HOTFIX_VOID("MailUIItem.SetStateImage", this, index);
  if (NewImageBank* bank = m_stateIma.get()) {
    bank->Init();
    bank->SetImageByIndex(index);
  }
}

void MailUIItem::ScrollCellIndex(int32_t index) {
  YARV_HOTFIX_VOID("MailUIItem.ScrollCellIndex", this, index);
  m_index = index;
  // Looked up at the first fill: the children's components are attached after the cell's own.
  Init();
  MailUI* ui = MailUI::GetInstance();
  const int32_t selected = ui ? ui->CurClickMailIndex() : -1;
  if (engine::Toggle* toggle = m_toggle.get()) {
    // A reused cell still carries the toggle of the mail it showed before. If mail 2 is selected
    // and its cell is reused for mail 9, the toggle is switched off here; when mail 2 scrolls back
    // into view, the branch below switches it on. Both go without notification, since filling a
    // row is not a selection.
    if (toggle->isOn() && selected != index) {
      toggle->SetIsOnWithoutNotify(false);
      ShowSelect(false);
    }
    if (selected == index) {
      toggle->SetIsOnWithoutNotify(true);
      ShowSelect(true);
    }
  }
  Object()->SetName("MailCell_" + std::to_string(index));
  const auto mail = CachedMail(index);
  // With no mail at the index, the dot, image, texts and delete click keep what they had. Toggle
  // and name are already updated by then.
  if (!mail) return;
  const State state = mail->MailState();
  Show(m_redDot.get(), state == State::Unread);
  SetStateImage(state == State::Unread ? 0 : 1);
  Show(m_annex.get(), !mail->Rewards().empty());
  UIComponents::SetUIText(m_nameTex.get(), Shown(mail->Title()));
  UIComponents::SetUIText(m_timeTex.get(), ClientMailData::GetMailCreateTime(static_cast<uint32_t>(mail->CreateTime())));
  // The click is bound anew at each fill, because the cell may now show another mail. It carries
  // the mail itself rather than the index, so it still refers to this mail if the list shifts
  // afterwards.
  if (engine::Transform* remove = m_removeBut.get())
    UIComponents::SetClickAfterClearClick(remove, UIComponents::ClickCall::Bind<&MailUIItem::OnDeleteBtnClicked>(this),
                                          Value(mail));
}

void MailUIItem::OnPointerClick(const engine::PointerEventData& /*data*/) {
  YARV_HOTFIX_VOID("MailUIItem.OnPointerClick", this);
  OnSetCurSelectItem(false);
}

void MailUIItem::OnSetCurSelectItem(bool force) {
  YARV_HOTFIX_VOID("MailUIItem.OnSetCurSelectItem", this, force);
  MailUI* ui = MailUI::GetInstance();
  // Choosing the row already selected does nothing. Callers that want a row shown afresh have to
  // clear the selection first, as both list handlers do.
  if (!ui || ui->CurClickMailIndex() == m_index) return;
  // Without force, a toggle that is already on is left as it is. The selection and the details
  // below are updated in either case.
  if (engine::Toggle* toggle = m_toggle.get())
    if (force || !toggle->isOn()) {
      toggle->SetIsOnWithoutNotify(true);
      ShowSelect(true);
    }
  // The selection is recorded before the details appear, because the claim button acts on
  // SelectedMail.
  ui->SetCurClickMail(m_index, this);
  ui->ShowMailInfo(this, CachedMail(m_index));
}

void MailUIItem::OnDeleteBtnClicked(engine::SceneObject* go, Value mail) {
  YARV_HOTFIX_VOID("MailUIItem.OnDeleteBtnClicked", this, go, mail);
  const auto boxed = mail.Get<std::shared_ptr<Mail>>();
  if (!boxed || !*boxed) return;
  if ((*boxed)->IsRemoveMail()) {
    // Clears what an earlier bulk delete may have left, so that OnRemoveMailResult processes this
    // answer.
    Cache()->DeleteAllMail = false;
    Send(EEventKey::RequireRemoveMail, {Value((*boxed)->UUID())});
    return;
  }
  Message::Instance()->sendNotice(UIComponents::GetDescription(MailUI::kNotDeletableText));
}

void MailUIItem::Reset() { YARV_HOTFIX_VOID("MailUIItem.Reset", this); }

// ---------------------------------------------------------------------------------- EmojiItem

void EmojiItem::Init() { YARV_HOTFIX_VOID("EmojiItem.Init", this); }

}  // namespace yarv
