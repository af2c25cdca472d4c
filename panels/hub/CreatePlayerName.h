#pragma once
// The role-name panel (window "CreatePlayerNameUI"): fades from a still of the scene camera to
// its own background over _FlashDurTime seconds of unscaled time, then shows the name controls;
// offers a random name ("Namefirst" row, "_", "Namelast" row); checks the typed name (at least
// kMinNameLength UTF-16 units after trimming, only "_", ASCII digits and ASCII letters) and sends
// Client::create. A created role closes the panel and finishes the login
// (CSE_ON_LOGIN_SUCCESS with the result). The checks are the client's courtesy only: the server
// decides. Main thread only.
//
// Template fields: _Orig3DBg (raw image of the still), _DirBg (skeletal graphic), _tempbg
// (image), _PlayerNameInput (input field), _RandomPlayerNameBtn, _CreatePlayerBtn,
// _PlayerNameObj, _FlashDurTime (default 2).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Controls.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/SkeletonGraphic.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "ui/framework/UIBase.h"

namespace yarv {

class CreatePlayerName : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "CreatePlayerName";
  static constexpr std::string_view kWindowName = "CreatePlayerNameUI";
  static constexpr size_t kMinNameLength = 3;
  static constexpr int32_t kMusic = 50001;
  // Description texts: a taken name (0), a refused name (2), a bad character (3 and the
  // panel's own check), a name too short.
  static constexpr int32_t kNameTakenText = 304;
  static constexpr int32_t kNameRefusedText = 306;
  static constexpr int32_t kBadCharacterText = 307;
  static constexpr int32_t kTooShortText = 308;

  // What the panel's checks make of a typed name.
  enum class NameCheck : int32_t { Ok = 0, TooShort = 1, BadCharacter = 2 };
  // Trims `name`; TooShort when fewer than kMinNameLength UTF-16 units remain (a name of only
  // spaces too), BadCharacter at the first character outside "_", 0-9, a-z, A-Z.
  [[nodiscard]] static NameCheck CheckName(const std::string& name, std::string& trimmed);

  engine::Ref<engine::RawImage> _Orig3DBg;
  engine::Ref<engine::SkeletonGraphic> _DirBg;
  engine::Ref<engine::Image> _tempbg;
  engine::Ref<engine::InputField> _PlayerNameInput;
  engine::Ref<engine::SceneObject> _RandomPlayerNameBtn;
  engine::Ref<engine::SceneObject> _CreatePlayerBtn;
  engine::Ref<engine::SceneObject> _PlayerNameObj;
  float _FlashDurTime = 2;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("_Orig3DBg", &CreatePlayerName::_Orig3DBg),
                           engine::TemplateField("_DirBg", &CreatePlayerName::_DirBg),
                           engine::TemplateField("_tempbg", &CreatePlayerName::_tempbg),
                           engine::TemplateField("_PlayerNameInput", &CreatePlayerName::_PlayerNameInput),
                           engine::TemplateField("_RandomPlayerNameBtn", &CreatePlayerName::_RandomPlayerNameBtn),
                           engine::TemplateField("_CreatePlayerBtn", &CreatePlayerName::_CreatePlayerBtn),
                           engine::TemplateField("_PlayerNameObj", &CreatePlayerName::_PlayerNameObj),
                           engine::TemplateField("_FlashDurTime", &CreatePlayerName::_FlashDurTime));
  }

  void OpenWindow(Values args) override;
  void CloseWindow() override;

  void RanddomPlayerName();
  void CreatePlayerClick();
  void onEndEdit(const std::string& text);
  void onCreateResult(int32_t createResult);
  // Renders `camera` into a texture of the rectangle's size (24-bit RGB, no mipmaps); the camera
  // keeps no target afterwards.
  static std::shared_ptr<engine::Texture2D> CaptureCamera(engine::Camera* camera, int32_t x, int32_t y, int32_t width,
                                                          int32_t height);

  [[nodiscard]] bool FlashAnimStatus() const { return _FlashAnimStatus; }
  // The keys of the last random draw.
  [[nodiscard]] int32_t LastFirstKey() const { return m_firstKey; }
  [[nodiscard]] int32_t LastLastKey() const { return m_lastKey; }
  [[nodiscard]] const std::shared_ptr<engine::Texture2D>& Still() const { return m_still; }

 protected:
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Build();
  void Unsubscribe();

  bool m_built = false;
  bool _FlashAnimStatus = false;
  float _AccuAnimaTime = 0;
  int32_t mFirstNameCount = 1;
  int32_t mLastNameCount = 1;
  int32_t m_firstKey = 0;
  int32_t m_lastKey = 0;
  std::shared_ptr<engine::Texture2D> m_still;
  const void* m_subscribedClient = nullptr;
  engine::Delegate<int32_t> m_onCreate;
};

}  // namespace yarv
