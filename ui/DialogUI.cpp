/*
 * Shows dialogue lines in two independent queues, narration for cut scenes, and a timed skill
 * cut-in. SetDialogInfo queues a line and TryTweenDialog starts the head of a queue whose tween is
 * null; a non-null tween marks that queue as busy. RunLine then slides the box in, and LineStage,
 * called as each tween completes, holds it, slides it back and starts the next line. Table rows,
 * quick-time grades and skill casts feed the same queues through SetDialogInfo. CloseWindow and
 * HideSplashPanel cut a line short, so they restore by hand what the last stage would have
 * restored.
 */
#include "ui/DialogUI.h"

#include <utility>
#include <variant>

#include "assets/AudioManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/SkillTables.h"
#include "tables/SoundTables.h"
#include "tables/StoryTables.h"
#include "ui/MessageTexts.h"
#include "ui/SpriteManager.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

// A picture without a sprite is hidden by zero alpha instead of by deactivating its object, so the
// next line only has to set sprite and color.
const engine::Color kOpaque{1, 1, 1, 1};
const engine::Color kClear{1, 1, 1, 0};

// A table's row of `key`, or null (also when the table holds no rows).
template <class T>
typename T::Row RowOf(int32_t key) {
  T* table = T::Instance();
  if (!table || !table->m_cachedDataTable) return nullptr;
  auto it = table->m_cachedDataTable->find(key);
  return it == table->m_cachedDataTable->end() ? nullptr : it->second;
}

}  // namespace

YARV_REGISTER_TYPE(DialogUI);
// The constant exists for its initializer, which registers the template fields while the program
// loads, before a template can ask for them.
[[maybe_unused]] static const bool kDialogUIFields = [] {
  engine::RegisterTemplateFields<DialogUI>(std::string(TypeRegistry::FullNameOf<DialogUI>()), "UIBase");
  return true;
}();
YARV_REGISTER_TEMPLATE_FIELDS(CurveData);

DialogUI::~DialogUI() = default;

// ---- lifecycle ----

void DialogUI::OnCreate() {
  YARV_HOTFIX_VOID("DialogUI.OnCreate", this);
  doAnimeInit = false;
  UIBase::OnCreate();
  // The fallback height when there is no UI root or it has no rectangle. It must be settled before
  // PutSplashAtRest, which derives the size and the position of the splash boxes from it.
  uiHeight = 100;
  if (YarvGame::UIManager::Inited())
    if (engine::Transform* root = YarvGame::UIManager::Instance()->uiRootTrans())
      if (auto* rect = root->Object()->GetComponent<engine::RectTransform>()) uiHeight = rect->GetRect().height;
  PutSplashAtRest();
  RegisterEvents(true);
}

void DialogUI::OnEnable() {
  YARV_HOTFIX_VOID("DialogUI.OnEnable", this);
  UIBase::OnEnable();
  // A template's boxes are known once it is built: rest them before the first line.
  if (!m_splashRested) PutSplashAtRest();
}

void DialogUI::OnStart() {
  YARV_HOTFIX_VOID("DialogUI.OnStart", this);
  UIBase::OnStart();
  // Lets the top canvas sort by its own order instead of its parent canvas's.
  if (engine::Canvas* canvas = mTopCanvas.get()) canvas->overrideSorting = true;
}

void DialogUI::OnDestroyed() {
  YARV_HOTFIX_VOID("DialogUI.OnDestroyed", this);
  // The bus holds handlers bound to this object, so they are taken off before the rest is torn
  // down.
  RegisterEvents(false);
  if (_SkillEffectTimer && Scheduler::Inited()) Scheduler::Instance()->StopTimer(_SkillEffectTimer);
  _SkillEffectTimer = nullptr;
  m_uiHelper.UnloadImages();
  UIBase::OnDestroyed();
}

void DialogUI::RegisterEvents(bool add) {
  YARV_HOTFIX_VOID("DialogUI.RegisterEvents", this, add);
  // The flag makes repeated calls harmless: a second registration would deliver each event twice.
  if (add == m_eventsRegistered) return;
  // Adding needs a bus that is already up, while removing is given up only once the bus is
  // destroyed. Both early returns leave the flag as it was, so a later call can try again.
  if (add ? !EventCenter::Inited() : EventCenter::Destroyed()) return;
  EventCenter* bus = EventCenter::Instance();
  if (!bus) return;
  using H = EventCenter::EventHandler;
  // Built afresh on each call, so removal relies on a handler for the same method and object
  // matching the registered one.
  const H qte = H::Bind<&DialogUI::OnNotifyParkourQTE>(this);
  const H attack = H::Bind<&DialogUI::OnAttackEvent>(this);
  if (add) {
    bus->Register(EEventKey::NotifyParkourQTE, qte);
    bus->Register(EEventKey::BattleUIEvent_Performance, attack);
  } else {
    bus->UnRegister(EEventKey::NotifyParkourQTE, qte);
    bus->UnRegister(EEventKey::BattleUIEvent_Performance, attack);
  }
  m_eventsRegistered = add;
}

void DialogUI::CloseWindow() {
  YARV_HOTFIX_VOID("DialogUI.CloseWindow", this);
  UIBase::CloseWindow();
  for (DialogType type : {DialogType::DialogOne, DialogType::SplashDialog}) {
    Showing& slot = Slot(type);
    // Killed without completing, so LineStage does not run for the line that is cut short.
    if (std::shared_ptr<engine::Tween>& tween = Tweener(type)) tween->Kill(false);
    Tweener(type) = nullptr;
    if (engine::Transform* box = slot.box.get()) {
      // A killed slide leaves the box wherever it was. The stored origin must be applied before
      // the slot is reset below, or the next line would take the stray position as its rest.
      box->SetLocalPosition(slot.origin);
      FillBox(type, nullptr, box);
    }
    slot = Showing{};
  }
  // Only this queue is emptied here; HideSplashPanel empties the splash queue and also ends a
  // running shake.
  m_dialogOne.clear();
  HideSplashPanel();
  EndSkillEffect(true);
}

// ---- lines ----

DialogUI::DialogQueue DialogUI::QueueOf(DialogType type) {
  // Types other than SplashDialog, the cut-scene type included, answer OneLine.
  YARV_HOTFIX("DialogUI.QueueOf", type);
  return type == DialogType::SplashDialog ? DialogQueue::Splash : DialogQueue::OneLine;
}

void DialogUI::SetDialogInfo(DialogType type, std::shared_ptr<engine::Sprite> image, const std::string& description,
                             float duration, const std::string& vocal, std::shared_ptr<engine::Sprite> imageMask,
                             bool special) {
  YARV_HOTFIX_VOID("DialogUI.SetDialogInfo", this, type, image, description, duration, vocal, imageMask, special);
  auto line = std::make_shared<DialogInfo>();
  line->type = type;
  line->image = std::move(image);
  line->alphaMask = std::move(imageMask);
  line->description = description;
  line->duration = duration;
  line->vocal = vocal;
  line->special = special;
  // A type that is neither of these two enters no queue, so its line is dropped. This matters for
  // table rows, whose ShowType is cast to the enumeration unchecked.
  if (type == DialogType::SplashDialog) m_dialogSplash.push_back(std::move(line));
  else if (type == DialogType::DialogOne) m_dialogOne.push_back(std::move(line));
  // Activated before the line starts, so that OnEnable can bring the splash boxes to rest first.
  if (Object() && !Object()->ActiveSelf()) Object()->SetActive(true);
  TryTweenDialog();
}

// Returns the head without popping it. A running line stays at the front until it is marked End
// and is erased by the next call, so with one line running and one waiting the queue holds two
// entries.
DialogUI::LinePtr DialogUI::TakeHead(std::deque<LinePtr>& queue) {
  YARV_HOTFIX("DialogUI.TakeHead", this, &queue);
  std::erase_if(queue, [](const LinePtr& l) { return !l || l->action == DialogAction::End; });
  return queue.empty() ? nullptr : queue.front();
}

void DialogUI::TryTweenDialog() {
  YARV_HOTFIX_VOID("DialogUI.TryTweenDialog", this);
  // RunLine takes the box's current position as the origin to return to, so the boxes must be at
  // rest before a line starts.
  if (!m_splashRested) PutSplashAtRest();
  if (!m_dialogOne.empty() && !tweenerOne)
    if (LinePtr line = TakeHead(m_dialogOne)) RunLine(DialogType::DialogOne, line, dialogOne.get(), {1207, 0, 0});
  // Both splash boxes share one tween, so an ordinary and a special line never show together. The
  // offset cancels the height set by PutSplashAtRest; the two factors of 1.5 must stay equal for
  // the box to end at y 0.
  if (!m_dialogSplash.empty() && !tweenerSplash)
    if (LinePtr line = TakeHead(m_dialogSplash))
      RunLine(DialogType::SplashDialog, line, line->special ? splashDialog2.get() : splashDialog.get(),
              {0, -1.5f * uiHeight, 0});
}

void DialogUI::RunLine(DialogType type, const LinePtr& line, engine::Transform* box, engine::Vec3 offset) {
  YARV_HOTFIX_VOID("DialogUI.RunLine", this, type, line, box, offset);
  // Only an Idle line may start. TakeHead can hand out a line that is already under way, and
  // restarting it would record a box in mid-slide as the origin.
  if (!line || line->action != DialogAction::Idle) return;
  if (!box || box->IsDestroyed()) {
    // No box in the template: the line cannot show; it ends so that the queue moves on.
    LogUtils::LogError(Format("DialogUI: no box for a line of type {0}", static_cast<int32_t>(type)));
    line->action = DialogAction::End;
    return;
  }
  box->Object()->SetActive(true);
  // Filled before the slide, so the previous content is not seen moving in.
  FillBox(type, line.get(), box);
  Showing& slot = Slot(type);
  slot.line = line;
  slot.box = engine::Ref<engine::Transform>(box);
  slot.origin = box->LocalPosition();
  line->action = DialogAction::SlideIn;
  auto tween = engine::DOLocalMove(box, slot.origin + offset, kSlideInTime);
  // The tween ignores the game's time scale, so lines keep moving while the game is slowed or
  // paused.
  tween->SetUpdate(true);
  // The callback holds a Ref instead of a bare pointer: it reads null if the dialog is destroyed
  // before the tween completes.
  engine::Ref<DialogUI> self(this);
  tween->OnComplete([self, type] {
    if (DialogUI* ui = self.get()) ui->LineStage(type, 1);
  });
  Tweener(type) = tween;
}

// Stage 1: the slide-in has ended; 2: the hold has ended; 3: the slide-out has ended.
void DialogUI::LineStage(DialogType type, int stage) {
  YARV_HOTFIX_VOID("DialogUI.LineStage", this, type, stage);
  Showing& slot = Slot(type);
  engine::Transform* box = slot.box.get();
  const LinePtr line = slot.line;
  // The slot was reset or its box destroyed in the meantime. Clearing the tween frees the queue
  // for the next TryTweenDialog.
  if (!line || !box) {
    Tweener(type) = nullptr;
    return;
  }
  engine::Ref<DialogUI> self(this);
  // Builds the completion callback for stage s. It captures by value because it runs long after
  // this call has returned.
  auto next = [self, type](int s) {
    return [self, type, s] {
      if (DialogUI* ui = self.get()) ui->LineStage(type, s);
    };
  };
  if (stage == 1) {
    if (!line->vocal.empty()) PlayVoice(line->vocal, true);
    if (type == DialogType::SplashDialog)
      if (engine::RectTransform* point = shakePoint.get()) {
        if (tweenerShake) tweenerShake->Kill(false);
        // Remembered so that HideSplashPanel can put the point back when it kills the shake
        // halfway.
        m_shakeOrigin = point->GetTransform()->LocalPosition();
        tweenerShake = engine::DOShakePosition(point->GetTransform(), kShakeTime, {kShakeStrength, kShakeStrength, 0},
                                               kShakeVibrato, kShakeRandomness, false, true);
      }
    // A tween with an empty setter serves as the hold's timer. Because it sits in the same tween
    // slot as the slides, the queue stays busy during the hold, and closing the window stops it in
    // the same way. A duration of 0.5 holds for half a second between the two slides.
    auto hold = engine::TweenRunner::Of(box->Object()->GetEngine()).To(box, 0.f, 1.f, line->duration, [](float) {});
    hold->SetUpdate(true).SetEase(engine::Ease::Linear);
    hold->OnComplete(next(2));
    line->action = DialogAction::Holding;
    Tweener(type) = hold;
  } else if (stage == 2) {
    auto back = engine::DOLocalMove(box, slot.origin, kSlideOutTime);
    back->SetUpdate(true);
    back->OnComplete(next(3));
    line->action = DialogAction::SlideOut;
    Tweener(type) = back;
  } else {
    // The order matters. TryTweenDialog starts nothing while the tween is set, and TakeHead would
    // hand out this same line were it not marked End. The slot is reset before the call as well,
    // because RunLine fills it for the next line and a later reset would wipe that line.
    Tweener(type) = nullptr;
    line->action = DialogAction::End;
    FillBox(type, nullptr, box);
    slot = Showing{};
    TryTweenDialog();
  }
}

DialogUI::DialogComp DialogUI::Comp(DialogType type, engine::Transform* box) {
  YARV_HOTFIX("DialogUI.Comp", this, type, box);
  // The second splash box keeps elements of its own, so a line never writes into the other box.
  const int32_t key = static_cast<int32_t>(type) + (box && box == splashDialog2.get() ? kSecondBoxKey : 0);
  DialogComp comp;
  // Elements are looked up once per key and then cached, missing ones as null references, so a
  // child added to the box later is not noticed. A null box is not cached, which lets a later call
  // with a real box still fill the entry.
  if (!m_componentInfo.TryGetValue(key, comp) && box) {
    if (engine::Transform* head = box->Find("HeadIcon"))
      comp.image = engine::Ref<engine::Image>(head->Object()->GetComponent<engine::Image>());
    if (engine::Transform* text = box->Find("Description"))
      comp.text = engine::Ref<engine::Text>(text->Object()->GetComponent<engine::Text>());
    m_componentInfo.Add(key, comp);
  }
  // Outside the cache check: while the point is unset, the first box with a child of this name
  // supplies it, and it then serves both splash boxes.
  if (!shakePoint && box)
    if (engine::Transform* point = box->Find("ShakePoint"))
      shakePoint = engine::Ref<engine::RectTransform>(point->Object()->GetComponent<engine::RectTransform>());
  return comp;
}

// A null line blanks the box. A line without an image also gets the clear color, since an image
// with no sprite would otherwise draw as a plain white rectangle.
void DialogUI::FillBox(DialogType type, const DialogInfo* line, engine::Transform* box) {
  YARV_HOTFIX_VOID("DialogUI.FillBox", this, type, line, box);
  const DialogComp comp = Comp(type, box);
  if (engine::Image* image = comp.image.get()) {
    image->overrideSprite = line ? line->image : nullptr;
    image->color = line && line->image ? kOpaque : kClear;
  }
  if (engine::Text* text = comp.text.get()) text->text = line ? line->description : std::string();
}

void DialogUI::PutSplashAtRest() {
  YARV_HOTFIX_VOID("DialogUI.PutSplashAtRest", this);
  for (engine::Transform* box : {splashDialog.get(), splashDialog2.get()}) {
    if (!box) continue;
    // Set as soon as one box exists. While neither is built the flag stays false, and OnEnable and
    // TryTweenDialog try again.
    m_splashRested = true;
    // The size first: a rectangle's setter places its Transform from the rectangle.
    if (auto* rect = box->Object()->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({100, uiHeight});
    // With uiHeight 720 the box rests at y 1080, and the slide offset of -1080 brings it to 0.
    box->SetLocalPosition({0, 1.5f * uiHeight, 0});
  }
}

void DialogUI::HideSplashPanel() {
  YARV_HOTFIX_VOID("DialogUI.HideSplashPanel", this);
  if (tweenerShake) {
    tweenerShake->Kill(false);
    tweenerShake = nullptr;
    // The shake is cut short: the point goes back to where it started.
    if (engine::RectTransform* point = shakePoint.get()) point->GetTransform()->SetLocalPosition(m_shakeOrigin);
  }
  // Killing does not complete the tween, so no stage follows; the slot, the box position and the
  // queue are reset here instead.
  if (tweenerSplash) tweenerSplash->Kill(false);
  tweenerSplash = nullptr;
  if (m_showSplash.line) m_showSplash.line->action = DialogAction::End;
  m_showSplash = Showing{};
  PutSplashAtRest();
  m_dialogSplash.clear();
}

// The pointer belongs to the slot's line and is good only while that line is kept, so callers
// should not store it. It is non-null from the start of the slide-in until the slide-out has
// ended.
const DialogUI::DialogInfo* DialogUI::CurrentDialog(DialogQueue queue) const {
  YARV_HOTFIX("DialogUI.CurrentDialog", this, queue);
  const Showing& slot = queue == DialogQueue::Splash ? m_showSplash : m_showOne;
  return slot.line ? slot.line.get() : nullptr;
}

int32_t DialogUI::QueuedCount(DialogQueue queue) const {
  YARV_HOTFIX("DialogUI.QueuedCount", this, queue);
  const auto& lines = queue == DialogQueue::Splash ? m_dialogSplash : m_dialogOne;
  int32_t n = 0;
  // Only lines not yet started count: the running line still sits in the queue, so three entries
  // with one running give 2.
  for (const LinePtr& l : lines)
    if (l && l->action == DialogAction::Idle) ++n;
  return n;
}

// ---- cut-scene mode ----

void DialogUI::SetCutSceneMode(bool active) {
  YARV_HOTFIX_VOID("DialogUI.SetCutSceneMode", this, active);
  // Counts nested requests: on, on, off leaves 1 and the mode stays active until a second off. The
  // floor at 0 keeps a surplus off from swallowing the next on.
  m_cutSceneModeCount = std::max(0, m_cutSceneModeCount + (active ? 1 : -1));
  // While set, quick-time grades and OnCastSkill are ignored; direct calls to SetDialogInfo and
  // ShowSkillEffect still work.
  m_cutSceneMode = m_cutSceneModeCount > 0;
  if (engine::Transform* box = narrationDialog.get()) box->Object()->SetActive(m_cutSceneMode);
}

void DialogUI::SetCutSceneDialogInfo(const std::string& text, std::shared_ptr<engine::Sprite> image) {
  YARV_HOTFIX_VOID("DialogUI.SetCutSceneDialogInfo", this, text, image);
  // Written straight into the narration box, without queue, tween or duration, so the text stays
  // until the next call replaces it.
  const DialogComp comp = Comp(DialogType::CutSceneDialog, narrationDialog.get());
  if (engine::Text* t = comp.text.get()) t->text = text;
  if (engine::Image* picture = comp.image.get()) {
    // The color must be chosen before the move below, which leaves the pointer null.
    picture->color = image ? kOpaque : kClear;
    picture->overrideSprite = std::move(image);
  }
}

// ---- table lines ----

void DialogUI::ShowDialogWithDataBase(const std::vector<int32_t>& ids) {
  YARV_HOTFIX_VOID("DialogUI.ShowDialogWithDataBase", this, ids);
  if (ids.size() < 2) {
    LogUtils::LogError(Format("DialogUI.ShowDialogWithDataBase: two ids needed, {0} given", ids.size()));
    return;
  }
  auto* table = DataBase::DialogShow::Instance();
  if (!table || !table->m_cachedDataTable) return;
  // The rows are keyed in two levels, ids[0] outside and ids[1] inside; further ids are ignored. A
  // missing key ends the call without a log, since not every pair needs a line.
  auto first = table->m_cachedDataTable->find(ids[0]);
  if (first == table->m_cachedDataTable->end()) return;
  auto second = first->second.find(ids[1]);
  if (second == first->second.end() || !second->second) return;
  const DataBase::DialogShow_LocalDataTable& row = *second->second;
  engine::Random& draw = random ? *random : engine::Random::Shared();
  // A draw equal to the probability still shows the line: at 0.3 a draw of 0.3 passes and 0.31
  // does not. This draw comes before the choice of variant, so swapping the two changes what a
  // seeded generator yields.
  if (draw.ValueInclusive() > row.TriggerProbability) return;
  // One draw picks sprite, message and voice together, so the two variants are never mixed.
  const bool one = draw.Range(1, 3) == 1;
  const std::string& sprite = one ? row.Sprite1 : row.Sprite2;
  const std::string& message = one ? row.Message1 : row.Message2;
  const std::string& vocal = one ? row.Vocal1 : row.Vocal2;
  // The sprite decides whether the row shows at all: without one, its message and voice are
  // dropped too.
  if (sprite.empty()) return;
  // The first colon becomes a slash, so "a:b" loads "a/b"; a name without a colon gets a trailing
  // slash, "a" becoming "a/".
  const auto colon = sprite.find(':');
  const std::string path =
      colon == std::string::npos ? sprite + "/" : sprite.substr(0, colon) + "/" + sprite.substr(colon + 1);
  std::shared_ptr<engine::Sprite> portrait, mask;
  if (SpriteManager* sprites = SpriteManager::Instance()) {
    portrait = sprites->LoadResourceSync(path);
    if (row.ShowType == static_cast<int32_t>(DialogType::SplashDialog))
      mask = sprites->LoadResourceSync(std::string(kSplashMask));
  }
  // ShowTotalTime is used as the hold alone; the two slides add their own time to it.
  SetDialogInfo(static_cast<DialogType>(row.ShowType), std::move(portrait), message,
                static_cast<float>(row.ShowTotalTime), vocal, std::move(mask), false);
}

void DialogUI::OnNotifyParkourQTE(Values args) {
  YARV_HOTFIX_VOID("DialogUI.OnNotifyParkourQTE", this, args);
  if (m_cutSceneMode) return;
  std::optional<double> grade = args.size() > 0 ? args[0].AsNumber() : std::nullopt;
  // The quick-time panel boxes the grade as its enumeration: take the enumeration's number.
  if (!grade && args.size() > 0)
    if (const auto* box = std::get_if<detail::EnumBox>(&args[0].storage())) grade = static_cast<double>(box->value);
  if (!grade) {
    LogUtils::LogError("DialogUI: a quick-time grade without its value");
    return;
  }
  // Good 1, failed 0 and perfect 3 have lines; great 2 (and any other grade) has none.
  int32_t key = 0;
  // The keys do not follow the grades: a failed 0 asks for the row {arduID, 2}, and a good 1 for
  // {arduID, 1}.
  switch (static_cast<int32_t>(*grade)) {
    case 1: key = 1; break;
    case 0: key = 2; break;
    case 3: key = 3; break;
    default: break;
  }
  if (key != 0) ShowDialogWithDataBase({arduID, key});
  // The tip sound does not depend on the line: it plays also for a grade without one, or when the
  // probability draw held the line back.
  auto* sounds = DataBase::SoundEffectsLibrary::Instance();
  if (!sounds || !sounds->m_cachedDataTable) return;
  auto it = sounds->m_cachedDataTable->find("QTE_Tip");
  if (it == sounds->m_cachedDataTable->end() || !it->second) {
    LogUtils::LogError("DialogUI: no sound QTE_Tip");
    return;
  }
  PlayVoice(it->second->Audio, true);
}

void DialogUI::OnAttackEvent(Values args) { YARV_HOTFIX_VOID("DialogUI.OnAttackEvent", this, args); }

// An empty path or an audio manager that is not up means silence, not an error. Table voices and
// the tip sound pass true for byAssetInfo; the skill cut-in passes false, having cut off the part
// before the colon itself.
void DialogUI::PlayVoice(const std::string& path, bool byAssetInfo) {
  YARV_HOTFIX_VOID("DialogUI.PlayVoice", this, path, byAssetInfo);
  using Audio = YarvGame::AudioManager;
  if (path.empty() || !Audio::Inited()) return;
  Audio* audio = Audio::Instance();
  if (byAssetInfo)
    (void)audio->PlayAudioWithAssetInfo(path, Audio::PlaySoundType::Sound, Audio::PlayMode::Shared, false);
  else
    (void)audio->PlayAudio(path, Audio::PlaySoundType::Sound, Audio::PlayMode::Shared, false, Audio::FadeState::None,
                           Audio::AudioEffect::Effect_2D);
}

// ---- skills ----

void DialogUI::OnCastSkill(int32_t actorID, int32_t skillID) {
  YARV_HOTFIX_VOID("DialogUI.OnCastSkill", this, actorID, skillID);
  if (m_cutSceneMode) return;
  const auto skill = RowOf<DataBase::skills>(skillID);
  const auto card = DataBase::cards::Instance() ? DataBase::cards::Instance()->GetData(actorID) : nullptr;
  // A missing card is logged, while a missing skill row just shows nothing.
  if (!card) {
    LogUtils::LogError(Format("DialogUI.OnCastSkill: no cards row {0}", actorID));
    return;
  }
  if (!skill) return;
  std::shared_ptr<engine::Sprite> icon;
  if (SpriteManager* sprites = SpriteManager::Instance(); sprites && !card->SpecialIcon.empty())
    icon = sprites->LoadResourceSync(card->SpecialIcon);
  // The special flag sends the line to the second splash box; it holds for 0.5 seconds and has no
  // voice.
  SetDialogInfo(DialogType::SplashDialog, std::move(icon), skill->Name, 0.5f, std::string(), nullptr, true);
}

// Passing false keeps the loaded images, as ShowSkillEffect does when a new cut-in takes over from
// a running one. The timer's end and CloseWindow pass true.
void DialogUI::EndSkillEffect(bool releaseImages) {
  YARV_HOTFIX_VOID("DialogUI.EndSkillEffect", this, releaseImages);
  if (engine::Transform* root = splashEffectDialog.get()) root->Object()->SetActive(false);
  if (_SkillEffectTimer && Scheduler::Inited()) Scheduler::Instance()->StopTimer(_SkillEffectTimer);
  _SkillEffectTimer = nullptr;
  if (releaseImages) m_uiHelper.UnloadImages();
}

void DialogUI::ShowSkillEffect(int32_t cardID, int32_t skillID, bool isHero) {
  YARV_HOTFIX_VOID("DialogUI.ShowSkillEffect", this, cardID, skillID, isHero);
  // Stored before the checks, so both ids change even when no cut-in can be shown.
  skillCardId = cardID;
  skillId = skillID;
  engine::Transform* root = splashEffectDialog.get();
  if (!root) return;
  const auto card = DataBase::cards::Instance() ? DataBase::cards::Instance()->GetData(cardID) : nullptr;
  if (!card) {
    LogUtils::LogError(Format("DialogUI.ShowSkillEffect: no cards row {0}", cardID));
    return;
  }
  // The running timer must be stopped first, or it would end the new cut-in after the remainder of
  // the old one's time.
  if (_SkillEffectTimer) EndSkillEffect(false);
  engine::Transform* hero = root->Find("UI_JiNengshifang");
  engine::Transform* giant = root->Find("UI_JiNengshifang_Gorun");
  // Both layouts are hidden before one is shown, since the previous cut-in may have used the
  // other.
  if (hero) hero->Object()->SetActive(false);
  if (giant) giant->Object()->SetActive(false);
  if (engine::Transform* p = isHero ? hero : giant) {
    p->Object()->SetActive(true);
    engine::Transform* role = p->Find("MaskTop/MaskBottom/RoleNode/Role");
    engine::Transform* roleAlpha = p->Find("MaskTop/MaskBottom/RoleAlphaNode/RoleAlpha");
    engine::Transform* name = p->Find("SkillNameNode/Text");
    std::vector<float> numbers;
    const std::vector<std::string> parts = card->SkillShowPosition.empty()
                                               ? std::vector<std::string>{}
                                               : UIComponents::SplitString(card->SkillShowPosition, ",");
    for (const std::string& part : parts) {
      const auto n = messagetext::ParseNumber(part);
      if (!n) LogUtils::LogError(Format("DialogUI: card {0} SkillShowPosition '{1}'", cardID, card->SkillShowPosition));
      // An unreadable part counts as 0 instead of being left out, so the numbers after it keep
      // their places in the x, y, scale order.
      numbers.push_back(n.value_or(0));
    }
    auto place = [](engine::Transform* t, float x, float y, float scale) {
      if (!t) return;
      if (auto* rect = t->Object()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, y});
      t->SetLocalScale({scale, scale, scale});
    };
    // "10,20,1.5" puts the role at (10, 20) with scale 1.5 and hides the second portrait. Six
    // numbers place both portraits, while four or five still place only the first; with fewer than
    // three the role gets 0, 0 and scale 1.
    if (numbers.size() > 2) place(role, numbers[0], numbers[1], numbers[2]);
    else place(role, 0, 0, 1);
    const bool second = numbers.size() > 5;
    if (second) place(roleAlpha, numbers[3], numbers[4], numbers[5]);
    else if (roleAlpha) roleAlpha->Object()->SetActive(false);
    const std::string picture = "CardSkillShow/" + card->ModelPath;
    // A null entry stands for the unused second portrait, so no picture is loaded for it.
    for (engine::Transform* portrait : {role, second ? roleAlpha : nullptr}) {
      if (!portrait) continue;
      if (m_uiHelper.SetImageByName(portrait, picture)) {
        // The native size comes from the picture just set, so this has to follow the load; the
        // scale set by place applies on top of it.
        if (auto* image = portrait->Object()->GetComponent<engine::Image>()) image->SetNativeSize();
      } else {
        portrait->Object()->SetActive(false);
      }
    }
    const auto skill = RowOf<DataBase::skills>(skillID);
    // An id without a skills row is tried as a state, which then supplies the name.
    const DataBase::states::Row state = skill ? nullptr : DataBase::states::Instance()->GetData(skillID);
    if (!skill && !state) LogUtils::LogError(Format("can not find this skill, ID:{0}", skillID));
    else if (auto* text = name ? name->Object()->GetComponent<engine::Text>() : nullptr)
      text->text = skill ? skill->Name : state->Name;
  }
  if (!card->SkillShowVoice.empty()) {
    // Only the part after the first colon is played: "a:b" plays "b".
    const auto colon = card->SkillShowVoice.find(':');
    PlayVoice(colon == std::string::npos ? card->SkillShowVoice : card->SkillShowVoice.substr(colon + 1), false);
  }
  // Shown last, once portraits and name are in place, so the previous cut-in's content does not
  // flash up.
  root->Object()->SetActive(true);
  if (!Scheduler::Inited()) {
    LogUtils::LogError("DialogUI.ShowSkillEffect: no scheduler to end the cut-in");
    return;
  }
  engine::Ref<DialogUI> self(this);
  _SkillEffectTimer = Scheduler::Instance()->WaitTime(kSkillEffectTime, [self] {
    if (DialogUI* ui = self.get()) {
      // Cleared first because this timer has already fired: EndSkillEffect then finds none to
      // stop.
      ui->_SkillEffectTimer = nullptr;
      ui->EndSkillEffect(true);
    }
  });
}

// ---- CurveData ----

float CurveData::GetValue(float t) const {
  // The time is passed on as it is, with no clamping or scaling here, so what happens outside the
  // curve's keys is up to the curve.
  YARV_HOTFIX("CurveData.GetValue", this, t);
  return curve.Evaluate(t);
}

}  // namespace yarv
