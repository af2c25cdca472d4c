#pragma once
// The binding selection panel (window "GorunInheritSelectUI"), opened with [card]: the owned cards
// of the other kind (giants for a hero, heroes for a giant) without the card's current partner,
// filtered by quality ("toggleGroup": all, 4, 3, 2, 1) and sorted ("sortToggleGroup": battle
// point, level, type) with the bound ones first ("bound": a partner index other than -1), each a
// row that expands to a portrait page or a detail page. A row's bind button sends
// EEventKey::CS_SendBindingIndexPair [card, chosen], asks for the cards concerned again and writes
// the new partners at once (provisional: the refetched cards replace them); a chosen card bound
// to another asks first. When the service reports success (EEventKey::SC_GetBindingIndexPairResult)
// the panel tells the binding panel and closes.
//
// Children: "heroList" (a recycling list with "Viewport", "Viewport/Content" and the row
// template "Viewport/Item"), "toggleGroup", "sortToggleGroup", "infos/title/Text", "tips" (the
// attribute tip box of the rows). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "frame/GameModule.h"
#include "heroes/Card.h"
#include "tables/SkillTables.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv {

class GorunInheritSelectUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "GorunInheritSelectUI";
  static constexpr std::string_view kWindowName = "GorunInheritSelectUI";
  static constexpr std::string_view kHeader = "Cards Collected. ";
  static constexpr std::string_view kUsedTitle = "Used by other character";
  static constexpr std::string_view kUsedText = "To use this will remove it from other character, are you sure?";
  static constexpr std::string_view kSkillTipName = "SkillTip";

  using CardList = std::vector<std::shared_ptr<Card>>;
  enum class SortType : int32_t { FC = 1, Level = 2, Type = 3 };

  struct SkillPair {
    static constexpr std::string_view kTypeName = "GorunInheritSelectUI.SkillPair";
    std::shared_ptr<DataBase::CombineSkillConfig> config;
    engine::Ref<engine::Transform> obj;
  };

  static GorunInheritSelectUI* GetInstance();

  void OpenWindow(Values args) override;
  void Refresh() override;

  void SelectType(int32_t t);
  void SelectSoryType(int32_t t);
  // The bind button of a row (the parameter is the row's card).
  void SelectBidingCard(engine::SceneObject* go, Value card);
  // What the bind button does once allowed: the request, the refetches, the local partners.
  void BindChosen(const std::shared_ptr<Card>& chosen);
  void ShowSkillTips(engine::SceneObject* go, Value pair);
  void SortOwnHeros();
  void SortOwnGoruns();
  // -1 when left goes first, 1 when right does, 0 for the same id.
  [[nodiscard]] int32_t SortFunction(const Card& left, const Card& right) const;
  void BreakCards();
  void HideSelfBindingedItem(const Card& card);
  // Removes every bound card from `list` (for scripts).
  static void HideBindingedItem(CardList& list);
  void SetHeroListViewport();
  void Refresh4Cards(const std::vector<std::shared_ptr<Card>>& cards);
  [[nodiscard]] static int32_t SearchInInteamcards(const Card& card, const CardList& team);
  // A card of the panel's candidate lists (heroes first); null for -1.
  [[nodiscard]] std::shared_ptr<Card> SerachIndexForCard(int32_t index) const;

  void OnBindingResult(Values values);

  [[nodiscard]] bool IsChoosingGorunCard() const { return isChoosingGorunCard; }
  // The candidates shown (giants when choosing a giant).
  [[nodiscard]] const CardList& Shown() const;
  [[nodiscard]] const std::map<int32_t, std::shared_ptr<CardList>>& Buckets(bool heroes) const {
    return heroes ? SSRHerosDic : SSRGorunsDic;
  }
  [[nodiscard]] LoopVerticalScrollRect* List() const { return m_list.get(); }
  [[nodiscard]] engine::Transform* Tips() const { return mTips.get(); }
  [[nodiscard]] SortType CurSortType() const { return mSortType; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void BuildList();
  void SortList(CardList& list);

  int32_t choosingforCurCardsIndex = -1;
  bool isChoosingGorunCard = false;
  std::shared_ptr<CardList> mOwnHeros = std::make_shared<CardList>();
  std::shared_ptr<CardList> mOwnGoruns = std::make_shared<CardList>();
  std::map<int32_t, std::shared_ptr<CardList>> SSRHerosDic, SSRGorunsDic;
  SortType mSortType = SortType::FC;
  int32_t haveheronum = 0;
  int32_t havegorunnum = 0;
  engine::Ref<LoopVerticalScrollRect> m_list;
  engine::Ref<engine::Transform> mHeroList, mContent, mToggleGroup, mSortToggleGroup, mTitle, mTips;
  bool m_registered = false;
};

// A candidate row: the summary "First" and the expansion "Second" (portrait page
// "Second/heroItem" or detail page "Second/valueaddition"). At most one row keeps its expansion
// across scrolling (m_needOpenIndex, shared through EEventKey::CSE_GorunInheritSelectUICloseOther).
class GorunInheritSelectUIItem : public engine::Cloneable<GorunInheritSelectUIItem, GameMonoBehaviour>,
                                 public engine::IPointerClickHandler,
                                 public IScrollCellIndex {
 public:
  static constexpr std::string_view kTypeName = "GorunInheritSelectUIItem";
  static constexpr std::string_view kConfigError = "Config Error";

  int32_t m_index = -1;
  int32_t m_needOpenIndex = -1;
  engine::Ref<engine::Transform> mAttributeTips;
  UIHelper m_uiHelper;

  GorunInheritSelectUIItem() = default;
  GorunInheritSelectUIItem(const GorunInheritSelectUIItem& other) : Cloneable(other) {}

  void ScrollCellIndex(int32_t idx) override;
  // A tap on the row itself does nothing; its click listener calls OnClickItem.
  void OnPointerClick(const engine::PointerEventData& eventData) override;
  void OnClickItem(engine::SceneObject* go, Value param);
  void OnClickDetailInfo(engine::SceneObject* go, Value param);
  void onCloseByOther(Values values);
  void OpenSecondPanel();
  void HideSecondPanel();
  void ShowBaseExInfo();
  void ShowDetailInfo();
  void SetItemInfo(int32_t row);
  void SetHeroDetail(const Card& card);

  [[nodiscard]] bool SecondShown() const;
  [[nodiscard]] bool DetailShown() const;

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  engine::Transform* P(std::string_view path) const;
  void SetWidth(float width);
};

}  // namespace yarv
