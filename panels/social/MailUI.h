#pragma once
// The mail window "MailUI": the player's mails from the mail cache (ClientMailData) in a
// recycling list of MailUIItem cells and, for the selected mail, its title, expiry, text and
// attachments as common reward cells (a press on a reward's icon opens the item tip) with a
// receive button; a receive-all and a delete-all button. The request-then-open manager opens it
// once the list has arrived. The panel sends its requests on the bus (ReadMail,
// RequireGetRewardByMail, RequireRemoveMail, served by the mail service) and writes the states
// it expects into the cache at once; the results (OnGetMailList, OnGetRewardByMail,
// OnRemoveMail) reach it while it is open.
//
// The panel never keeps a refused action shown as done: after a receive-all or delete-all pass
// that sent requests, and after any refused receive, it asks for the list again
// (RequireMailList) and redraws from the server's answer. Showing the list clears the selection
// first, so the first mail is always selected (and read when unread) afresh. Titles and texts
// come from other players: they are drawn escaped, colour tags kept.
//
// Template children: "bg", "closeBtn", and under "Panel": "infos" ("title", "deleteTime",
// "text", "recieveBtn", "MyRewardScroll/Grid"), "recieveAllBtn", "deleteAllBtn", "NotMailTex"
// and the list "ScrollRect" with "Viewport/Grid" (the content) and the cell template
// "Item_Template" (a MailUIItem). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "session/Reward.h"
#include "social/Mail.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace engine {
class Toggle;
}

namespace yarv {

class MailUIItem;
class NewImageBank;

class MailUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "MailUI";
  static constexpr std::string_view kWindowName = "MailUI";
  // Description texts of the toasts: empty list, deleted, nothing deletable, nothing to take.
  static constexpr int32_t kNoMailText = 13;
  static constexpr int32_t kDeletedText = 14;
  static constexpr int32_t kNotDeletableText = 296;
  static constexpr int32_t kNothingToReceiveText = 297;
  static constexpr float kDelayShowRewardSeconds = 0.01f;

  // The window created last; null when none lives.
  static MailUI* GetInstance();

  void OpenWindow(Values args) override;
  void CloseWindow() override;

  // Shows the cache's list (also on opening): clears the selection, fills the cells from the
  // first and selects the first; an empty or missing list shows "NotMailTex" alone.
  void OnMailListGotResult(Values values);
  void OnRecieveRewardsResult(Values values);
  void OnRemoveMailResult(Values values);

  // The buttons.
  void CloseSelf(engine::SceneObject* go, Value param);
  void RecieveRewards(engine::SceneObject* go, Value param);
  void RecieveAllRewards(engine::SceneObject* go, Value param);
  void DeleteAllMails(engine::SceneObject* go, Value param);

  // Marks `mail` read (a ReadMail request, the state in the mail and in the cache) and hides the
  // cell's red dot when a cell is given.
  void StartReadMail(MailUIItem* cell, const std::shared_ptr<Mail>& mail);
  // Marks the mail received in the cache, hides the receive button and the attachments and
  // shows the cell's read image.
  void SetReceiveMailReward(const std::string& uuid, MailUIItem* cell);
  // A filled reward cell: a press on its icon opens the item tip for the reward.
  void OnSetItemFinish(engine::Transform* cell, const Reward& reward);
  // The receive-all pass's delayed step: the totals again, and the selected mail shown
  // received when it is so.
  void DelayShowReward();
  // WCDT_Mail on exactly when a mail of the shown list is unread.
  void CheckRedDot();

  // Fills the attachments of `mail` (the selected cell `cell`); see MailUIItem.
  void ShowMailInfo(MailUIItem* cell, const std::shared_ptr<Mail>& mail);

  [[nodiscard]] int32_t CurClickMailIndex() const { return mCurClickMailIndex; }
  void SetCurClickMail(int32_t index, MailUIItem* cell);
  [[nodiscard]] LoopVerticalScrollRect* List() const { return m_scrollRect.get(); }
  [[nodiscard]] const std::vector<Reward>& ReceiveAllRewards() const { return mReceiveAllRewards; }

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  // Looks the children up and binds the buttons; once, at the first opening (the children's
  // components are attached after the window's own).
  void Build();
  void FillCell(engine::Transform* cell, int32_t index);
  // The first live cell of the list, or null.
  MailUIItem* FirstCell() const;
  // The selected mail of the shown list, or null.
  std::shared_ptr<Mail> SelectedMail() const;
  void Toast(int32_t descriptionId);
  void Resync();

  static inline engine::Ref<MailUI> m_instance;
  bool m_built = false;
  engine::Ref<engine::Transform> mPanel;
  engine::Ref<engine::Transform> mMailInfoNode;
  engine::Ref<engine::Transform> mMailTitle;
  engine::Ref<engine::Transform> mDeleteTime;
  engine::Ref<engine::Transform> mMailContent;
  engine::Ref<engine::Transform> mRecieveBtn;
  engine::Ref<engine::Transform> mRecieveAllBtn;
  engine::Ref<engine::Transform> mDeleteAllBtn;
  engine::Ref<LoopVerticalScrollRect> m_scrollRect;
  engine::Ref<engine::Transform> mMailGrid;
  engine::Ref<engine::Transform> mMailListItem;
  engine::Ref<engine::Transform> mMyRewardScroll;
  engine::Ref<engine::Transform> mMyRewardGrid;
  engine::Ref<engine::Transform> mMyRewardItem;
  engine::Ref<engine::Transform> mNotMailTex;
  std::shared_ptr<std::vector<std::shared_ptr<Mail>>> mMailList;
  int32_t mCurClickMailIndex = -1;
  engine::Ref<MailUIItem> mCurClickMailItem;
  std::vector<Reward> mReceiveAllRewards;
  UIHelper m_uiHelper;
};

// One cell of the mail list: the mail's title, creation date, read state image, red dot while
// unread, attachment mark, and, while selected, the select objects with the delete button. A
// press selects its mail.
class MailUIItem : public engine::Cloneable<MailUIItem>, public engine::IPointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "MailUIItem";

  MailUIItem() = default;
  // A copy looks its children up again.
  MailUIItem(const MailUIItem& other) : Cloneable(other) {}

  // Looks the children up once (at the first fill).
  void Init();
  // Fills the cell for mail number `index` of the cache's list (an index outside it leaves the
  // texts as they are).
  void ScrollCellIndex(int32_t index);
  void OnPointerClick(const engine::PointerEventData& data) override;
  // Selects the cell's mail: nothing when it is selected already; otherwise the toggle on (with
  // `force` even when it is on), the information area filled, an unread mail read.
  void OnSetCurSelectItem(bool force);
  // The delete button: a removable mail is asked to be deleted; another gets toast 296.
  void OnDeleteBtnClicked(engine::SceneObject* go, Value mail);
  void Reset();
  // Shows or hides the select objects.
  void ShowSelect(bool on);
  void HideRedDot();
  void SetStateImage(int32_t index);

  [[nodiscard]] int32_t Index() const { return m_index; }

 private:
  bool m_init = false;
  engine::Ref<NewImageBank> m_stateIma;
  engine::Ref<engine::Transform> m_redDot;
  engine::Ref<engine::Transform> m_nameTex;
  engine::Ref<engine::Transform> m_timeTex;
  engine::Ref<engine::Transform> m_removeBut;
  engine::Ref<engine::Transform> m_annex;
  std::vector<engine::Ref<engine::Transform>> m_selectObjects;
  engine::Ref<engine::Toggle> m_toggle;
  int32_t m_index = 0;
};

// One emoji button of the chat panel's picker: the size at which the emoji is drawn inside a
// chat line and its code (the chat panel keys its emoji table by it). Set in the scene.
class EmojiItem : public engine::Cloneable<EmojiItem> {
 public:
  static constexpr std::string_view kTypeName = "EmojiItem";

  float Width = 0;
  float Hight = 0;
  std::string Str;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("Width", &EmojiItem::Width), engine::JsonField("Hight", &EmojiItem::Hight),
                           engine::JsonField("Str", &EmojiItem::Str));
  }

  // Does nothing: the chat panel calls it for every emoji button.
  void Init();
};

}  // namespace yarv
