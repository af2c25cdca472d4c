/*
 * Runs the role-creation window: it fades from a still of the 3D scene to the name form, offers
 * random names, and sends the checked name to the server. OpenWindow prepares the still and
 * subscribes to the client's creation result, and OnUpdate drives the fade and then reveals the
 * form. A click validates the text and sends it; the answer arrives later in onCreateResult, which
 * either shows a notice or closes the window and announces the login. The subscription is dropped
 * on closing, on destruction and before each new one.
 */
#include "panels/hub/CreatePlayerName.h"

#include <algorithm>
#include <exception>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "net/Client.h"
#include "session/GameUpdate.h"
#include "states/modes/YarvMainCityGameState.h"
#include "tables/NameTables.h"
#include "ui/Message.h"
#include "ui/SceneHelperSlots.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(CreatePlayerName);

namespace {

constexpr std::string_view kLog = "CreatePlayerName";

// Strips ASCII whitespace from both ends; text of nothing else becomes empty. The explicit
// comparisons also cope with bytes of multi-byte characters, which may be negative as char.
std::string Trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// A table that throws counts as 0 rows, so the window still opens without random names.
template <class Table>
int32_t RowCount() {
  try {
    return static_cast<int32_t>(Table::Instance()->LoadedRowCount());
  } catch (const std::exception& e) {
    LogUtils::LogError(kLog, std::string("no name table: ") + e.what());
    return 0;
  }
}

// A missing table, key or row gives an empty string; only an exception is logged.
template <class Table>
std::string NameOf(int32_t key) {
  try {
    const auto& rows = Table::Instance()->m_cachedDataTable;
    if (!rows) return {};
    auto it = rows->find(key);
    return it != rows->end() && it->second ? it->second->Name : std::string();
  } catch (const std::exception& e) {
    LogUtils::LogError(kLog, std::string("no name table: ") + e.what());
    return {};
  }
}

void Toast(int32_t description) { Message::Instance()->sendNotice(UIComponents::GetDescription(description)); }

}  // namespace

// Sets `trimmed` for every outcome, but the caller should send it only on Ok.
CreatePlayerName::NameCheck CreatePlayerName::CheckName(const std::string& name, std::string& trimmed) {
  YARV_HOTFIX_AS(NameCheck, "CreatePlayerName.CheckName", name);
  trimmed = Trimmed(name);
  // Counted after trimming: a name of only spaces is too short instead of an empty request.
  if (Utf16Count(trimmed) < kMinNameLength) return NameCheck::TooShort;
  // Works byte by byte, so each non-ASCII character fails, as does a space inside the name: "a b"
  // is BadCharacter. The underscore must stay allowed because random names are joined with it.
  for (const char c : trimmed) {
    const bool ok = c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!ok) return NameCheck::BadCharacter;
  }
  return NameCheck::Ok;
}

void CreatePlayerName::Build() {
  YARV_HOTFIX_VOID("CreatePlayerName.Build", this);
  // The window can be opened repeatedly; without this guard each opening would add another
  // onEndEdit listener.
  if (m_built) return;
  m_built = true;
  // Kept as the upper argument for Random::Range, one above the row count: 100 rows give Range(1,
  // 101). Keys are expected to run from 1; a gap yields an empty name part.
  mFirstNameCount = RowCount<DataBase::Namefirst>() + 1;
  mLastNameCount = RowCount<DataBase::Namelast>() + 1;
  if (auto* input = _PlayerNameInput.get())
    input->onEndEdit.AddListener([this](const std::string& text) { onEndEdit(text); });
}

void CreatePlayerName::OpenWindow(Values) {
  YARV_HOTFIX_VOID("CreatePlayerName.OpenWindow", this);
  Build();
  UIBase::OpenWindow({});
  UIComponents::PlayMusic(kMusic, {});
  Global::LogEvent("Role Page", "{}", true);
  // The form stays hidden until OnUpdate finishes the fade.
  if (auto* obj = _PlayerNameObj.get()) obj->SetActive(false);
  engine::Component* sceneCamera = nullptr;
  if (auto& slot = SceneHelperSlots::Get().sceneCamera) sceneCamera = slot();
  engine::Camera* camera = sceneCamera ? sceneCamera->Object()->GetComponent<engine::Camera>() : nullptr;
  if (_Orig3DBg.get() && camera) {
    camera->allowHDR = true;
    // The still must be taken before the camera is disabled below, since it then stands in for the
    // live scene. Without a camera or image this block is skipped, yet the fade still runs and
    // reveals the form.
    m_still = CaptureCamera(camera, 0, 0, camera->ScreenWidth(), camera->ScreenHeight());
    _Orig3DBg->SetTexture(m_still);
    _Orig3DBg->Object()->SetActive(true);
    camera->SetEnabled(false);
  }
  const auto bind = [](engine::SceneObject* obj, std::function<void()> call) {
    if (!obj) return;
    UIComponents::SetClickAfterClearClick(
        obj->GetTransform(),
        UIComponents::ClickCall::Lambda([call = std::move(call)](engine::SceneObject*, Value) { call(); }), Value());
  };
  bind(_RandomPlayerNameBtn.get(), [this] { RanddomPlayerName(); });
  bind(_CreatePlayerBtn.get(), [this] { CreatePlayerClick(); });
  Message::Instance()->FlashScreen(false);
  _AccuAnimaTime = 0;
  _FlashAnimStatus = true;
  // Must precede the assignment of m_onCreate: overwriting the delegate first would lose the one
  // needed to remove the earlier subscription, and a result could then be handled twice.
  Unsubscribe();
  if (Client* client = GameUpdate::Instance()->GetClient()) {
    m_onCreate = engine::Delegate<int32_t>::Lambda([this](int32_t result) { onCreateResult(result); });
    client->OnCreate.Add(m_onCreate);
    m_subscribedClient = client;
  }
}

// Can be called repeatedly, since the pointer is cleared at the end. The stored pointer is only
// compared, never dereferenced, because GameUpdate may have replaced that client in the meantime.
void CreatePlayerName::Unsubscribe() {
  YARV_HOTFIX_VOID("CreatePlayerName.Unsubscribe", this);
  if (m_subscribedClient && GameUpdate::Inited())
    if (Client* client = GameUpdate::Instance()->GetClient(); client && client == m_subscribedClient)
      client->OnCreate.Remove(m_onCreate);
  m_subscribedClient = nullptr;
}

void CreatePlayerName::CloseWindow() {
  YARV_HOTFIX_VOID("CreatePlayerName.CloseWindow", this);
  UIBase::CloseWindow();
  Unsubscribe();
}

void CreatePlayerName::OnDestroyed() {
  YARV_HOTFIX_VOID("CreatePlayerName.OnDestroyed", this);
  // Covers a window destroyed without being closed; after CloseWindow it does nothing more.
  Unsubscribe();
  UIBase::OnDestroyed();
}

std::shared_ptr<engine::Texture2D> CreatePlayerName::CaptureCamera(engine::Camera* camera, int32_t x, int32_t y,
                                                                   int32_t width, int32_t height) {
  YARV_HOTFIX_AS(std::shared_ptr<engine::Texture2D>, "CreatePlayerName.CaptureCamera", x, y, width, height);
  // Returns before the camera is touched, so an empty size leaves its render target alone.
  if (!camera || width <= 0 || height <= 0) return nullptr;
  auto target = std::make_shared<engine::RenderTexture>(width, height, 0);
  camera->targetTexture = target;
  camera->Render();
  // Headless, the read-back is a blank 24-bit texture of the rectangle's size.
  auto texture = std::make_shared<engine::Texture2D>();
  texture->SetName("CaptureCamera");
  texture->width = width;
  texture->height = height;
  // Detaches the temporary target; otherwise later frames of this camera would keep drawing into
  // it.
  camera->targetTexture.reset();
  return texture;
}

void CreatePlayerName::OnUpdate() {
  YARV_HOTFIX_VOID("CreatePlayerName.OnUpdate", this);
  UIBase::OnUpdate();
  if (!_FlashAnimStatus) return;
  // Unscaled time lets the fade proceed even when the game's time scale is 0.
  _AccuAnimaTime += engine::Engine::Current().Time().unscaledDeltaTime;
  // Avoids dividing by zero; a duration of 0 or less ends the fade almost at once.
  const float duration = _FlashDurTime > 0 ? _FlashDurTime : 0.0001f;
  // Runs from 0 to 1. With a duration of 2 s and 0.5 s elapsed, t is 0.25: the still has alpha
  // 0.75 and both backgrounds 0.25.
  const float t = std::min(1.0f, _AccuAnimaTime / duration);
  if (auto* still = _Orig3DBg.get()) still->color = {1, 1, 1, 1 - t};
  if (auto* dir = _DirBg.get()) dir->color = {1, 1, 1, t};
  if (auto* bg = _tempbg.get()) bg->color = {1, 1, 1, t};
  if (t < 1) return;
  // Ends the animation, so later updates return early until OpenWindow sets the flag again.
  _FlashAnimStatus = false;
  if (auto* still = _Orig3DBg.get()) still->Object()->SetActive(false);
  if (auto* dir = _DirBg.get()) dir->color = {1, 1, 1, 1};
  if (auto* bg = _tempbg.get()) bg->color = {1, 1, 1, 1};
  if (auto* obj = _PlayerNameObj.get()) obj->SetActive(true);
}

// Draws the two parts independently and only fills the input; the result passes CheckName on the
// click like typed text.
void CreatePlayerName::RanddomPlayerName() {
  YARV_HOTFIX_VOID("CreatePlayerName.RanddomPlayerName", this);
  auto& random = engine::Random::Shared();
  m_firstKey = random.Range(1, mFirstNameCount);
  m_lastKey = random.Range(1, mLastNameCount);
  if (auto* input = _PlayerNameInput.get())
    input->SetText(NameOf<DataBase::Namefirst>(m_firstKey) + "_" + NameOf<DataBase::Namelast>(m_lastKey));
}

void CreatePlayerName::onEndEdit(const std::string& text) {
  YARV_HOTFIX_VOID("CreatePlayerName.onEndEdit", this, text);
  // Shows the player the trimmed text; CheckName trims again, so the click doesn't depend on this
  // having run.
  if (auto* input = _PlayerNameInput.get()) input->SetText(Trimmed(text));
}

void CreatePlayerName::CreatePlayerClick() {
  YARV_HOTFIX_VOID("CreatePlayerName.CreatePlayerClick", this);
  const std::string text = _PlayerNameInput.get() ? _PlayerNameInput->text() : std::string();
  std::string name;
  switch (CheckName(text, name)) {
    case NameCheck::TooShort: Toast(kTooShortText); return;
    case NameCheck::BadCharacter: Toast(kBadCharacterText); return;
    case NameCheck::Ok: break;
  }
  Client* client = GameUpdate::Instance()->GetClient();
  // A missing client or a failed send is only logged; the window stays open and the player can
  // click again.
  if (!client || !client->create(name, 0)) LogUtils::LogError(kLog, "the role creation was not sent");
}

void CreatePlayerName::onCreateResult(int32_t createResult) {
  YARV_HOTFIX_VOID("CreatePlayerName.onCreateResult", this, createResult);
  // Here 1 is success and 0 a taken name. Every other result keeps the window open for another
  // try, and an unlisted code shows no notice.
  switch (createResult) {
    case 0: Toast(kNameTakenText); break;
    case 1: {
      auto* ui = UIManager::Instance();
      ui->Close(std::string(kWindowName));
      ui->Close("FightMonitoreEdirotInfo");
      EventCenter::Instance()->SendNotify(EEventKey::CSE_ON_LOGIN_SUCCESS, {Value(uint32_t{1})});
      YarvMainCityGameState::m_firstInMainCity = true;
      break;
    }
    case 2: Toast(kNameRefusedText); break;
    case 3: Toast(kBadCharacterText); break;
    default: break;
  }
}

}  // namespace yarv
