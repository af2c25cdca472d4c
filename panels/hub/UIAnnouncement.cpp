/*
 * Shows either one banner picture or a list of articles cloned from an item template. OpenWindow
 * hides the optional parts through Build, picks its data from the argument or the manager, then
 * takes the banner path or fills one item per article. Pictures load in the background:
 * LoadPicture starts them, a waiting flag remembers them, and OnUpdate of the item or the panel
 * polls the raw image until a texture is there. An item is laid out once with its text and again
 * when its picture arrives.
 */
#include "panels/hub/UIAnnouncement.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "panels/hub/LayoutFitters.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/visuals/SmartImage.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(UIAnnouncement);
YARV_REGISTER_TEMPLATE_COMPONENT(UIAnnouncementItem);

namespace {

void Show(engine::Transform* t, bool on) {
  if (t && t->Object()) t->Object()->SetActive(on);
}

// An empty string counts as blank too, since the loop then finds nothing to object to.
bool Blank(const std::string& s) {
  for (const char c : s)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
  return true;
}

// Starts the picture's download (or reads the cache) into the raw image; false for an address
// SmartImage refuses (logged).
bool LoadPicture(engine::RawImage* image, const std::string& address) {
  if (!image) return false;
  if (!SmartImage::IsWebUrl(address)) {
    LogUtils::LogError("UIAnnouncement", "a picture address that is not http or https is not loaded");
    return false;
  }
  // An existing SmartImage is reused, so a second load into the same image adds no second
  // component.
  auto* smart = image->Object()->GetComponent<SmartImage>();
  if (!smart) smart = image->Object()->AddComponent<SmartImage>();
  smart->ReadyImage(address);
  smart->LoadImage(address);
  return true;
}

void Rebuild(engine::Transform* t) {
  if (!t) return;
  if (auto* rect = t->Object()->GetComponent<engine::RectTransform>()) engine::LayoutUtility::ForceRebuildLayoutImmediate(rect);
}

}  // namespace

// --- the item ---

void UIAnnouncementItem::SetInfo(const std::string& title, const std::string& content, const std::string& imageUrl) {
  YARV_HOTFIX_VOID("UIAnnouncementItem.SetInfo", this, title, content, imageUrl);
  engine::Transform* root = GetTransform();
  engine::Transform* textItem = root->Find("TextItem");
  if (!textItem) {
    LogUtils::LogError("UIAnnouncement", "an item without \"TextItem\"");
    return;
  }
  // The layout group and the size fitter are added where the template lacks them; Relayout and
  // OnUpdate count on them to stack the texts and size the item.
  if (!textItem->Object()->GetComponent<engine::VerticalLayoutGroup>())
    textItem->Object()->AddComponent<engine::VerticalLayoutGroup>();
  if (!Object()->GetComponent<YarvRectTransformSizeFit>()) Object()->AddComponent<YarvRectTransformSizeFit>();
  Show(textItem, true);
  if (engine::Transform* t = textItem->Find("Title")) {
    // A title of nothing but white space is hidden instead of being shown as an empty line. The
    // content below has no such check.
    Show(t, !Blank(title));
    if (auto* text = t->Object()->GetComponent<engine::Text>()) text->text = title;
  }
  if (engine::Transform* t = textItem->Find("Text"))
    if (auto* text = t->Object()->GetComponent<engine::Text>()) text->text = content;
  // This comes before the return for articles without a picture, so that these are laid out as
  // well.
  Relayout();
  if (imageUrl.empty()) return;
  engine::Transform* picture = textItem->Find("Image");
  auto* image = picture ? picture->Object()->GetComponent<engine::RawImage>() : nullptr;
  m_image = engine::Ref<engine::RawImage>(image);
  // A missing raw image or a refused address yields false, and the item then stays as text without
  // polling.
  m_waiting = LoadPicture(image, imageUrl);
}

void UIAnnouncementItem::Relayout() {
  YARV_HOTFIX_VOID("UIAnnouncementItem.Relayout", this);
  engine::Transform* textItem = GetTransform()->Find("TextItem");
  // The inner block is rebuilt before the item that contains it, so the outer pass works with the
  // block's new size.
  Rebuild(textItem);
  Rebuild(GetTransform());
  // The size fit is put off to the next OnUpdate instead of running directly after the rebuild.
  m_fitNextFrame = true;
}

void UIAnnouncementItem::OnUpdate() {
  YARV_HOTFIX_VOID("UIAnnouncementItem.Update", this);
  // This stands before the picture check on purpose: when a picture arrives below, Relayout sets
  // the flag again and the second fit runs one frame later.
  if (m_fitNextFrame) {
    m_fitNextFrame = false;
    if (auto* fit = Object()->GetComponent<YarvRectTransformSizeFit>()) fit->SetRectTransformSize();
  }
  if (!m_waiting) return;
  engine::RawImage* image = m_image.get();
  // The raw image may have been destroyed while the download ran; the wait ends, as there is
  // nothing left to show it in.
  if (!image) {
    m_waiting = false;
    return;
  }
  if (!image->texture) return;
  m_waiting = false;
  // The picture stays hidden until it has a texture, then takes the texture's own size. That
  // changes the item's height, hence the new layout.
  image->Object()->SetActive(true);
  image->SetNativeSize();
  Relayout();
}

// --- the panel ---

engine::Transform* UIAnnouncement::Part(std::string_view path) const {
  YARV_HOTFIX_AS(engine::Transform*, "UIAnnouncement.Part", this);
  engine::Transform* root = GetTransform();
  return root ? root->Find(path) : nullptr;
}

void UIAnnouncement::Build() {
  YARV_HOTFIX_VOID("UIAnnouncement.Build", this);
  // OpenWindow calls this at each opening, but the hiding and wiring happen at the first one.
  if (m_built) return;
  m_built = true;
  Show(Part("Panel/Scroll View"), false);
  Show(Part("Panel/Scroll View/Viewport/Content/Item"), false);
  Show(Part("Panel/BannerImg"), false);
  for (const char* path : {"Panel/Button", "Panel/CloseBut"})
    if (engine::Transform* t = Part(path))
      UIComponents::SetClickAfterClearClick(
          t, UIComponents::ClickCall::Lambda([](engine::SceneObject*, Value) {
            UIManager::Instance()->Close(std::string(kWindowName));
          }),
          Value());
}

std::shared_ptr<CAnnouncementData> UIAnnouncement::DataOf(const Value& arg) {
  YARV_HOTFIX_AS(std::shared_ptr<CAnnouncementData>, "UIAnnouncement.DataOf", arg);
  // The shared form is tried first and passed on without copying the data. A plain value is moved
  // into a new shared object, so callers deal with a single type; null means the argument carries
  // neither, or an empty pointer.
  if (auto shared = arg.Get<std::shared_ptr<CAnnouncementData>>(); shared && *shared) return *shared;
  if (auto plain = arg.Get<CAnnouncementData>()) return std::make_shared<CAnnouncementData>(std::move(*plain));
  return nullptr;
}

void UIAnnouncement::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("UIAnnouncement.OpenWindow", this);
  Build();
  UIBase::OpenWindow(args);
  std::shared_ptr<CAnnouncementData> data;
  if (!args.empty()) {
    data = DataOf(args[0]);
    // An argument without announcement data is reported as an error, whereas absent start-up data
    // returns quietly.
    if (!data) {
      LogUtils::LogError("UIAnnouncement", "区服公告出错!");
      return;
    }
  } else {
    data = AnnouncementManager::Instance()->AnnouncementData;
    if (!data) return;
  }
  // The banner takes precedence: with an address present, the articles are not looked at and the
  // list stays hidden.
  if (!data->BannerUrl.empty()) {
    GetBannerPic(data->BannerUrl);
    return;
  }
  if (data->Articles.empty()) {
    UIManager::Instance()->Close(std::string(kWindowName));
    return;
  }
  engine::Transform* content = Part("Panel/Scroll View/Viewport/Content");
  engine::Transform* itemTemplate = Part("Panel/Scroll View/Viewport/Content/Item");
  if (!content || !itemTemplate) {
    LogUtils::LogError("UIAnnouncement", "the template has no article list");
    return;
  }
  Show(Part("Panel/Scroll View"), true);
  // The template was hidden by Build; it is switched on while it is cloned so that the copies
  // start active, and hidden again after the loop.
  itemTemplate->Object()->SetActive(true);
  for (const CArticles& article : data->Articles) {
    engine::SceneObject* clone = engine::Engine::Current().Instantiate(*itemTemplate->Object(), content);
    if (!clone) continue;
    // The scale is reset to 1 so that a copy does not keep one taken over from the template or
    // from being placed under the list.
    clone->GetTransform()->SetLocalScale(engine::Vec3::One());
    auto* item = clone->GetComponent<UIAnnouncementItem>();
    if (!item) item = clone->AddComponent<UIAnnouncementItem>();
    item->SetInfo(article.Title, article.Content, article.ImgUrl);
  }
  Rebuild(content);
  itemTemplate->Object()->SetActive(false);
}

void UIAnnouncement::GetBannerPic(const std::string& address) {
  YARV_HOTFIX_VOID("UIAnnouncement.GetBannerPic", this, address);
  engine::Transform* banner = Part("Panel/BannerImg");
  auto* image = banner ? banner->Object()->GetComponent<engine::RawImage>() : nullptr;
  // False leaves the banner hidden and OnUpdate with nothing to wait for.
  m_bannerWaiting = LoadPicture(image, address);
}

void UIAnnouncement::OnUpdate() {
  YARV_HOTFIX_VOID("UIAnnouncement.Update", this);
  if (m_bannerWaiting) {
    // The banner is looked up anew in each waiting frame, so one that has vanished ends the wait
    // instead of leaving a stale pointer.
    engine::Transform* banner = Part("Panel/BannerImg");
    auto* image = banner ? banner->Object()->GetComponent<engine::RawImage>() : nullptr;
    if (!image) {
      m_bannerWaiting = false;
    } else if (image->texture) {
      m_bannerWaiting = false;
      banner->Object()->SetActive(true);
      image->SetNativeSize();
    }
  }
  // The base update has to run whether or not a banner is awaited, which is why the branches above
  // do not return.
  UIBase::OnUpdate();
}

void UIAnnouncement::OnDestroyed() {
  YARV_HOTFIX_VOID("UIAnnouncement.OnDestroyed", this);
  // The click handlers set in Build are removed while the children can still be found, before the
  // base class cleans up.
  for (const char* path : {"Panel/Button", "Panel/CloseBut"})
    if (engine::Transform* t = Part(path)) UIComponents::ClearClick(t);
  UIBase::OnDestroyed();
}

}  // namespace yarv
