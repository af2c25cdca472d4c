/*
 * Fills one cell of a hero list with a suit's picture, name, quality frames and part slots, or
 * turns it into a plain card back. Init runs before either fill and makes the image loader and the
 * child references that Setup and SetupFake share. Both fills unload the previous images before
 * they ask for new ones. Setup checks the parts against the bag, greys what is not owned and binds
 * the icon taps to OnPartClicked, which opens the part's info window.
 */
#include "panels/herodev/SelectRoleUISpeItem.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Widgets.h"
#include "heroes/ClientBagData.h"
#include "heroes/HandBookManager.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(SelectRoleUISpeItem);

namespace {
constexpr const char* kItemSystem = "item";

void SetActive(engine::Transform* t, bool on) {
  if (t) t->Object()->SetActive(on);
}
}  // namespace

void SelectRoleUISpeItem::OnCreate() {
  YARV_HOTFIX_VOID("SelectRoleUISpeItem.Awake", this);
  Init();
}

void SelectRoleUISpeItem::OnDestroyed() {
  YARV_HOTFIX_VOID("SelectRoleUISpeItem.OnDestroy", this);
  // Init makes the loader, so it is null if Init has not run.
  if (m_uiHelper) m_uiHelper->UnloadImages();
  m_self = nullptr;
  m_itemQualityColorTable.clear();
  m_children.clear();
}

void SelectRoleUISpeItem::Init() {
  YARV_HOTFIX_VOID("SelectRoleUISpeItem.Init", this);
  // OnCreate and both fills call Init. Without this guard a later call would replace the loader
  // and lose track of the images it still has to unload.
  if (m_init) return;
  m_uiHelper = std::make_unique<UIHelper>();
  m_itemQualityColorTable.clear();
  // Without the table or its "item" entry the map stays empty, and Setup then leaves the images of
  // the part frames as they are.
  if (auto* colours = DataBase::qualitycolor::Instance(); colours && colours->m_cachedDataTable) {
    const auto it = colours->m_cachedDataTable->find(kItemSystem);
    if (it != colours->m_cachedDataTable->end()) m_itemQualityColorTable = it->second;
  }
  m_children.clear();
  m_self = GetTransform();
  m_nameTxt = GetChild("name");
  m_heroImg = GetChild("mask/hero");
  m_quality = GetChild("quality");
  m_qualityDi = GetChild("qualityDi");
  m_quality0 = GetChild("quality0");
  m_init = true;
}

engine::Transform* SelectRoleUISpeItem::GetChild(const std::string& path) {
  YARV_HOTFIX("SelectRoleUISpeItem.GetChild", this, path);
  const auto it = m_children.find(path);
  // A path that was not found is not stored, so the next call searches for it again, as it does
  // when the stored reference has become empty.
  if (it != m_children.end() && it->second) return it->second.get();
  engine::Transform* found = GetTransform()->Find(path);
  if (found) m_children[path] = found;
  return found;
}

void SelectRoleUISpeItem::Setup(const SuitRow& suit, int32_t q, const std::vector<PartRow>& parts) {
  YARV_HOTFIX_VOID("SelectRoleUISpeItem.Setup", this, suit, q);
  Init();
  // Starts as "none owned"; one owned part in the loop below is enough to clear it. An empty parts
  // list therefore leaves the picture grey.
  hasnoparts = true;
  m_uiHelper->UnloadImages();
  if (!suit) {
    LogUtils::LogError("SelectRoleUISpeItem.Setup: no suit row");
    return;
  }
  if (engine::Transform* name = m_nameTxt.get()) {
    // A cell shown as a card back before keeps no hidden name or frames.
    SetActive(name, true);
    if (auto* text = name->Object()->GetComponent<engine::Text>()) text->SetText(suit->SuitName);
    // The name takes a quality counted from 1 while q counts from 0: q 2 is passed as 3, and the
    // -1 of a suit without parts as 0.
    UIComponents::SetSpecialEquipQuality(name, q + 1);
  }
  if (m_heroImg) UIComponents::SetImageName(m_heroImg.get(), suit->Address, true, m_uiHelper.get());

  // The bound comes from SpecialEquipQualityArray, but q also indexes SpecialEquipQizhi, so the
  // second list must be at least as long as the first.
  const bool known = q >= 0 && q < static_cast<int32_t>(HandBookManager::SpecialEquipQualityArray.size());
  if (known) {
    const std::string stem(HandBookManager::SpecialEquipQizhi[static_cast<size_t>(q)]);
    SetActive(m_quality.get(), true);
    SetActive(m_qualityDi.get(), true);
    SetActive(m_quality0.get(), true);
    if (m_quality)
      m_uiHelper->SetImageByName(m_quality.get(),
                                 "ui/NewCard/" + std::string(HandBookManager::SpecialEquipQualityArray[static_cast<size_t>(q)]));
    if (m_qualityDi) m_uiHelper->SetImageByName(m_qualityDi.get(), "ui/NewCard/" + stem + "di");
    if (m_quality0) m_uiHelper->SetImageByName(m_quality0.get(), "ui/NewCard/" + stem + "qizhi");
  } else {
    // A suit without parts comes with -1: no frame rather than a frame out of the lists.
    SetActive(m_quality.get(), false);
    SetActive(m_qualityDi.get(), false);
    SetActive(m_quality0.get(), false);
  }

  if (parts.size() > static_cast<size_t>(kSlotCount))
    LogUtils::LogError(Format("SelectRoleUISpeItem: suit {0} has {1} parts; only the first {2} are shown", suit->ID,
                              static_cast<int32_t>(parts.size()), kSlotCount));
  for (size_t k = 0; k < parts.size() && k < static_cast<size_t>(kSlotCount); ++k) {
    const PartRow& part = parts[k];
    const std::string slotPath = "item" + std::to_string(k + 1);
    // SetupFake hides these three, so a cell that was a card back needs them switched on again.
    SetActive(GetChild("item1"), true);
    SetActive(GetChild("item2"), true);
    SetActive(GetChild("subType"), true);
    if (!part) continue;
    engine::Transform* slot = GetChild(slotPath);
    if (engine::Transform* frame = GetChild(slotPath + "/Quality")) {
      // A quality without a colour row leaves the frame's image unchanged.
      const auto colour = m_itemQualityColorTable.find(part->Quality);
      if (colour != m_itemQualityColorTable.end() && colour->second)
        m_uiHelper->SetImageByName(frame, colour->second->Address);
    }
    engine::Transform* icon = GetChild(slotPath + "/Icon");
    if (icon) m_uiHelper->SetImageByID(icon, part->ID, false);
    const int32_t owned = ClientBagData::Instance()->GetItemNumInBag2(part->ID, false);
    if (owned < 1) {
      UIComponents::ImageToGray(slot, true);
    } else {
      UIComponents::RecorverImageFromGray(slot);
      // With owned counts of 0 and 3, the first slot turns grey, the second clears the flag, and
      // the hero picture ends up in colour.
      hasnoparts = false;
    }
    if (engine::Transform* count = GetChild(slotPath + "/Count/Count"))
      if (auto* text = count->Object()->GetComponent<engine::Text>()) text->SetText(std::to_string(owned));
    // The old click is cleared first, so a cell filled again opens the new part and not the
    // earlier one as well.
    if (icon)
      UIComponents::SetClickAfterClearClick(icon, UIComponents::ClickCall::Bind<&SelectRoleUISpeItem::OnPartClicked>(this),
                                            Value(part->ID));
  }
  if (m_heroImg) {
    if (hasnoparts)
      UIComponents::ImageToGray(m_heroImg.get(), false);
    else
      UIComponents::RecorverImageFromGray(m_heroImg.get());
  }
}

// Reuses the members that Setup fills, so a later Setup can turn the same cell back into a suit by
// showing the name and frames again.
void SelectRoleUISpeItem::SetupFake() {
  YARV_HOTFIX_VOID("SelectRoleUISpeItem.SetupFake", this);
  Init();
  m_uiHelper->UnloadImages();
  engine::Transform* root = GetTransform();
  m_nameTxt = root->Find("name");
  m_heroImg = root->Find("mask/hero");
  m_quality = root->Find("quality");
  m_qualityDi = root->Find("qualityDi");
  m_quality0 = root->Find("quality0");
  SetActive(m_nameTxt.get(), false);
  SetActive(m_quality.get(), false);
  SetActive(m_qualityDi.get(), false);
  SetActive(m_quality0.get(), false);
  if (engine::Transform* picture = m_heroImg.get()) {
    m_uiHelper->SetImageByName(picture, "cardHalf/kabei");
    if (auto* rect = engine::RectTransform::Of(picture->Object())) rect->SetAnchoredPosition({0, 20});
    picture->SetLocalScale({1, 1, 1});
    // Comes after the image is set, because the native size is that of the picture being shown.
    if (auto* img = picture->Object()->GetComponent<engine::Image>()) img->SetNativeSize();
  }
  SetActive(GetChild("item1"), false);
  SetActive(GetChild("item2"), false);
  SetActive(GetChild("subType"), false);
}

void SelectRoleUISpeItem::OnPartClicked(engine::SceneObject* /*go*/, Value id) {
  YARV_HOTFIX_VOID("SelectRoleUISpeItem.OnPartClicked", this, id);
  // The id goes second in the list, with empty values holding the places around it, so the
  // positions must stay as they are.
  if (auto* ui = YarvGame::UIManager::Instance())
    ui->GetAsync("EquipInfo", nullptr, true, false, {Value(), id, Value(), Value(), Value(false)});
}

}  // namespace yarv
