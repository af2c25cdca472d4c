#pragma once
// The announcement panel (window "UIAnnouncement") and its list item. Opened without arguments
// it shows AnnouncementManager's start-up data, or one CAnnouncementData given as its first
// argument (boxed, shared or as it stands). A banner address shows only the banner; otherwise
// one item per article, in order; no article and no banner closes the panel. Pictures go
// through SmartImage (http or https only, cached by the MD5 of the address, only a success
// status and a decodable image, the platform's rule for the disk cache) and appear once they
// have arrived. The panel expects a fresh instance per opening: items of an earlier opening
// stay. Main thread only.
//
// Children: "Panel/Scroll View" (hidden at creation), ".../Viewport/Content" with the item
// template ".../Content/Item" (hidden), "Panel/BannerImg" (a raw image, hidden),
// "Panel/Button" and "Panel/CloseBut" (both close the panel). An item: "TextItem" (hidden until
// filled) with "Title", "Text" and "Image" (a raw image).

#include <memory>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "panels/hub/AnnouncementManager.h"
#include "ui/framework/UIBase.h"

namespace yarv {

class UIAnnouncementItem : public engine::Cloneable<UIAnnouncementItem> {
 public:
  static constexpr std::string_view kTypeName = "UIAnnouncementItem";

  void SetInfo(const std::string& title, const std::string& content, const std::string& imageUrl);
  // True while its picture has not arrived.
  [[nodiscard]] bool WaitingForPicture() const { return m_waiting; }

 protected:
  void OnUpdate() override;

 private:
  void Relayout();
  bool m_waiting = false;
  bool m_fitNextFrame = false;
  engine::Ref<engine::RawImage> m_image;
};

class UIAnnouncement : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "UIAnnouncement";
  static constexpr std::string_view kWindowName = "UIAnnouncement";

  void OpenWindow(Values args) override;

  // The data an argument carries, or null.
  [[nodiscard]] static std::shared_ptr<CAnnouncementData> DataOf(const Value& arg);

 protected:
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Build();
  void GetBannerPic(const std::string& address);
  engine::Transform* Part(std::string_view path) const;

  bool m_built = false;
  bool m_bannerWaiting = false;
};

}  // namespace yarv
