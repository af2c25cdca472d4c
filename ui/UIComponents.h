#pragma once
// Static helpers that panels and scripts use to drive widgets and sounds.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/Dictionary.h"
#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class HorizontalLayoutGroup;
class Material;
class SceneObject;
class Text;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine

namespace yarv {

class GridLayoutGroup;

// The wiring helpers come in two kinds: an ensure helper adds the component it needs when the
// object has none; a find helper acts only when the component is there and otherwise does
// nothing (its getter answers the default). Callbacks are stored as given and never called by
// the helpers unless said. Main thread only.
class UIComponents {
 public:
  static constexpr std::string_view kTypeName = "UIComponents";

  // (clicked object, parameter): ClickListener::VoidDelegate.
  using ClickCall = engine::Delegate<engine::SceneObject*, Value>;
  // (target, parameter): YarvGame::UI::PushListener::VoidDelegate.
  using PressCall = engine::Delegate<engine::Transform*, Value>;

  // The class-level state, reset between tests.
  struct ClassState {
    int32_t mOldPower = 0;
    std::map<int32_t, int32_t> cacheCardBattlePoint;
    std::vector<int32_t> PowerTipUICache;
    int32_t mGorunOldPower = 0;
    engine::Ref<engine::Camera> _mainCamera;
  };
  static ClassState& State();

  UIComponents() = default;

  // Sounds by sound id, through the audio manager; an id without a resource path plays nothing
  // and calls nothing.
  // Plays the music of that sound id (looping, fading in, the other music stopping first) unless
  // it is already playing; `callback` (may be empty) receives the playing audio id, at once when
  // it already plays, else once the new track has loaded and started (not at all when it does
  // not load).
  static void PlayMusic(int32_t soundId, std::function<void(int32_t)> callback);
  // Once, as a 2D UI sound that may overlap others (no loop, no fade).
  static void PlayClickSound(int32_t soundId);
  // Once as effect music (the other effect music stopping first; no loop, no fade), even when
  // the same track plays already; `callback` as for PlayMusic's new track.
  static void PlayEffectMusic(int32_t soundId, std::function<void(int32_t)> callback);
  // Loads the grey materials "UIGray" and "UIGrayEtc" from bundle "base" once.
  static void PreloadGray();
  // The grey materials once PreloadGray has loaded them (null before, or when missing).
  static std::shared_ptr<engine::Material> GrayMaterial();
  static std::shared_ptr<engine::Material> GrayEtcMaterial();

  // Sizes the group's rectangle to hold its active children (fixed column or row count).
  static void ReCalculateGridRect(GridLayoutGroup* grid);
  // Deactivates and destroys every active child of `transform`; inactive children stay.
  static void ClearNoActiveChildElmentByTransform(engine::Transform* transform);
  // --- clicks ---
  // Enables the object's click listener (added when missing) and appends (call, param); adds
  // the click sound 10001 only when the object has no button sound yet.
  static void SetClick(engine::Transform* trans, ClickCall call, Value param);
  // The same, the listener keeping only this callback.
  static void SetClickAfterClearClick(engine::Transform* _trans, ClickCall _call, Value _param);
  // Removes every callback of the listener (added when missing) and disables it.
  static void ClearClick(engine::Transform* _trans);
  // Empties every click listener of the tree, inactive objects included; enabled flags stay.
  static void ClearAllClick(engine::Transform* _parent);
  // Enables the listener and sets its resting and pressed scales.
  static void SetClickScale(engine::Transform* trans, float begin, float end);
  // Runs the listener's callbacks at once (see ClickListener::ForceToRespondPointerDown).
  // Nothing for no object.
  static void SimulationClick(engine::Transform* trans);
  // True when the click listeners of the object and its active descendants hold a callback.
  [[nodiscard]] static bool HasClick(engine::Transform* trans);
  // A click on `trans` then clicks `target` (through ClickForwarder); the listener is neither
  // enabled nor given a sound.
  static void CopyClickEvent(engine::Transform* trans, engine::Transform* target);
  // The forwarder: every enabled click listener on the target (a transform in `target`) and its
  // active descendants responds. Errors are logged.
  static void ClickForwarder(engine::SceneObject* clicked, Value target);

  // --- copies ---
  // A root clone of `original` with its local placement, then its click and press callbacks
  // copied node by node (isLoop is not). Null original: logged, null. The clone lives until it
  // is destroyed; keep an engine::Ref to hold it safely.
  static engine::Transform* CopyObject(engine::Transform* original);
  // Click callbacks of `original`'s tree onto `copy`'s, pairing children by index; each copied
  // callback reports the copy's object.
  static void copyClick(engine::Transform* original, engine::Transform* copy);
  // Press callbacks and timing (not isLoop) of `original`'s tree onto `target`'s.
  static void CopyPressEvent(engine::Transform* original, engine::Transform* target);
  // A clone with the local placement and no callbacks; a UI rect's anchors go to the centre.
  static engine::Transform* CopyObjectWithOutListener(engine::Transform* original);

  // --- presses ---
  // Adds `down` and `up` to the press listener (added when missing); the values replace those
  // for every callback; CurTime = curtime. isLoop is kept.
  static void AddPressEvent(engine::Transform* trans, PressCall down, Value downParam, PressCall up, Value upParam,
                            float curtime);
  // The same with isLoop set.
  static void AddLoopPressEvent(engine::Transform* trans, PressCall down, Value downParam, PressCall up,
                                Value upParam, float curtime);
  // Destroys the press listeners of the object itself.
  static void RemovePressComponent(engine::Transform* trans);

  // --- ray-cast targets ---
  static void SetRaycast(engine::Transform* trans, bool add);
  // Enables or disables every graphic of the tree (inactive ones included) that is a ray-cast
  // target; the others and the flags stay.
  static void SetRaycastActiveIncludeChilds(engine::Transform* trans, bool active);

  // --- children ---
  // A clone of `item` as the last child of `parent` (none: a root), active, at local zero,
  // identity and scale one. Null item: logged, null.
  static engine::Transform* CopyObjectToChild(engine::Transform* parent, engine::Transform* item);
  // `count` new clones as CopyObjectToChild places them, each active as `enable`.
  static std::vector<engine::Transform*> CreateSpecifyObjectToChild(engine::Transform* parent, engine::Transform* item,
                                                                    int32_t count, bool enable);
  // Makes `parent` hold exactly `createCount` children from `item`: existing ones reused,
  // missing ones cloned and named "{item}_{i}", surplus destroyed at once; below 1 all are
  // hidden and the list is empty.
  static std::vector<engine::Transform*> CreateSpecifyItemToChild(engine::Transform* parent, engine::Transform* item,
                                                                  int32_t createCount, bool enable);
  // `createCount` new copies with `item`'s scale, existing children ignored.
  static std::vector<engine::Transform*> CreateSpecifyItemToChildIgnoreChild(engine::Transform* parent,
                                                                             engine::Transform* item,
                                                                             int32_t createCount, bool enable);
  // An empty list.
  std::vector<engine::Transform*> GetTargetTransChildByNum(engine::Transform* parent, engine::Transform* templateTran,
                                                           int32_t createCount, bool enable);
  // A clone of `targetTemplate` under `parent` (local values kept), active, named
  // `instanceName` when given. Null parent or template: logged, null.
  static engine::Transform* AddTargetInstanceToParentAndName(engine::Transform* parent,
                                                             engine::Transform* targetTemplate,
                                                             const std::string& instanceName);
  // Destroys every active child at the end of the frame, leaving it visible until then.
  static void ClearActiveChildElmentByTransform(engine::Transform* theTransform);

  // --- layout sizes ---
  // Height (vertical) or width (horizontal): the sum over active children with a layout
  // element of their preferred size plus the spacing.
  static void ReCalculateGridRect(engine::VerticalLayoutGroup* inGroup);
  static void ReCalculateGridRect(engine::HorizontalLayoutGroup* inGroup);
  // The vertical form on the object's vertical group (added when missing).
  static void ReCalculateVerticalListRect(engine::Transform* trans);
  // 0.01 s of unscaled time later: width or height = active children x cell size, when the
  // object has a grid and still exists.
  static void SetGroupSizeWithChildSize(engine::Transform* trans, bool isWidth);
  // Grows the layout element (added when missing) and a vertical or horizontal parent group.
  static void ResizeLayoutItem(engine::Transform* trans, float offsetX, float offsetY);
  static void SetSizedelta(engine::Transform* trans, float x, float y);
  static void SetPreferredHight(engine::Transform* trans, float y);
  static void SetPreferredWidth(engine::Transform* trans, float x);
  [[nodiscard]] static float GetPreferredHight(engine::Transform* trans);
  [[nodiscard]] static float GetPreferredWidth(engine::Transform* trans);
  static void SetTransAchorPos(engine::Transform* trans, float x, float y);
  // The lower-left offset's vertical part.
  static void SetRectTransform(engine::Transform* tran, int32_t buttom);
  static void SetNativeSize(engine::Transform* _trans);

  // --- visibility and the tree ---
  // The whole tree to layer 5 (shown) or 10 (hidden); active flags stay.
  static void SetActive(engine::Transform* trans, bool isActive);
  static void SetVisible(engine::Transform* trans, bool visible);
  [[nodiscard]] static bool IsSelfOrFatherInactive(engine::Transform* trans);
  [[nodiscard]] static bool IsUiTopNode(engine::Transform* tran);
  // "\"a/b/c\"" below the topmost ancestor (a root: its own name quoted); " null object ".
  [[nodiscard]] static std::string GetUIPath(engine::SceneObject* _go);
  // Points the sorting-order components of the active tree at `newCanvasBase`'s canvas and
  // applies them; nothing when it has no canvas.
  static void ResetCanvas(engine::Transform* targetObj, engine::Transform* newCanvasBase);

  // --- texts and values ---
  // Sets the text of the object's text widget (adding one when missing); each two-character
  // sequence backslash-n becomes a line break. Nothing for no object.
  static void SetUIText(engine::Transform* transform, const std::string& content);
  static void SetUIText(engine::Transform* transform, int32_t content);
  static void SetUIText(engine::Text* trans, const std::string& content);
  // Find: the rect's height becomes max(min, the text's preferred height).
  static void SetUITextPerfectHeight(engine::Transform* trans, float min);
  // `format` with {0} replaced by `content`; no line-break conversion.
  static void SetFormatUIText(engine::Transform* trans, const std::string& format, const std::string& content);
  // Find: shows `content` one more character each frame (code points, so that a character is
  // never cut), until it is whole or the text is gone; `time` does not change the pace.
  static void TweenText(engine::Transform* trans, const std::string& content, float time);
  // "]]" and "[[" removed, full-width commas made ",", trimmed, split at `split`, empty
  // pieces dropped.
  [[nodiscard]] static std::vector<std::string> SplitString(const std::string& str, const std::string& split);
  // The text of a description-table id; "Desid_" and the id when the table has no such row.
  static std::string GetDescription(int32_t id);
  // The player's open level of a feature named as in ESystemOnOffType ("SOFT_Task"); 0
  // without an entry, and 0 with an error logged for a name that is no feature.
  [[nodiscard]] static int32_t DefaultSystemOpenLevel(const std::string& typeStr);
  // Find: the object's scrollbar to `value` clamped to 0..1.
  static void SetScrollBarValue(engine::Transform* trans, float value);
  // How much the player owns of an item id (the bag's spare amount; ids above 90000000 from the
  // survival-training bag through SurvivalItemNumSlot). Player attribute ids, and everything
  // else, answer 0.
  static int32_t GetPlayerMaterialNum(int32_t id, bool isNeedCheckInBag);
  // The survival-training bag's count of an item id, filled by that mode. Empty: logged once, 0.
  static std::function<int32_t(int32_t id)>& SurvivalItemNumSlot();
  // Text widgets, each added to the object when missing (nothing for no object).
  // A text with links: `content` with backslash-n pairs as line breaks; `_call` becomes the only
  // listener of its link clicks (it gets the link's target).
  using HrefCall = engine::Delegate<std::string>;
  static void SetUIHerfText(engine::Transform* trans, const std::string& content, HrefCall _call);
  // The growing scroll text: Init, then its text.
  static void SetScrollText(engine::Transform* trans, const std::string& text);
  static void InitScrollText(engine::Transform* trans);
  // The marquee: Init (it measures when enabled, and SetUIText measures it again).
  static void SetTextAutoScroll(engine::Transform* trans);
  // (the object, the ticks left): YarvGame::UI::NewCountdownText::CountdownCallBack.
  using CountdownCall = engine::Delegate<engine::Transform*, int32_t>;
  static void SetCountdownText(engine::Transform* trans, int32_t countdownNum, float beginScale, float targetScale,
                               float scaleTime, CountdownCall executeCallBack, CountdownCall endCallBack);
  // A timer on `_text` shown in hours, minutes and seconds; counting down it hides `_root`
  // below 0.
  static void SetTimeCutDown(engine::Transform* _root, engine::Transform* _text, int32_t _time, bool _add);
  // An underline under the text of `tran`; with `call` the text is clickable with `param`.
  static void AddUnderline(engine::Transform* tran, ClickCall call, Value param);

  // Deactivates and immediately destroys every child of the transform, last child first.
  static void ClearAllChild(engine::Transform* transform);
  // A new instance (no pool) of the UI template "ui/" + path under `parent` (none: the scene
  // root) at local position zero, rotation identity and scale one; none when it does not load.
  static engine::Transform* LoadNetAssetBudlesUI(engine::Transform* parent, const std::string& path);
  // The model display on a raw image (nothing when the transform carries none): a hero dressed
  // as the player's copy of it, two special items on the display model, another two on it.
  static void ShowModel(engine::Transform* rawImage, int32_t id, float offsetX, float offsetY, float offsetZ);
  static void ShowItemEquipModel(engine::Transform* rawImage, int32_t equipItem1, int32_t equipItem2, float offsetX,
                                 float offsetY, float offsetZ, int32_t actiontype);
  static void ChangeItemEquipModel(engine::Transform* rawImage, int32_t equipItem1, int32_t equipItem2);

  // --- gestures ---
  // The object's swipe-direction detector (added when missing): Init, then InitData(callBack).
  // Nothing for no object.
  static void SetFingerSlidingDirection(engine::Transform* obj,
                                        engine::Delegate<EnumCenter::FingerSlidingDirType> callBack);

  // Appends the entries of `dic` to `refDic` ordered by key (ascending or descending), so that
  // iterating `refDic` yields them sorted after what it held. A key `refDic` already holds is
  // logged and skipped; the entries before and after it are still added.
  template <class TKey, class TValue>
  static void DictonarySort(const Container::Dictionary<TKey, TValue>& dic, Container::Dictionary<TKey, TValue>& refDic,
                            bool isAscending) {
    YARV_HOTFIX_VOID("UIComponents.DictonarySort", isAscending);
    std::vector<TKey> keys;
    keys.reserve(static_cast<size_t>(dic.Count()));
    for (int32_t i = 0; i < dic.Count(); ++i) keys.push_back(dic.Keys()[i]);
    std::stable_sort(keys.begin(), keys.end(), [isAscending](const TKey& a, const TKey& b) {
      return isAscending ? a < b : b < a;
    });
    for (const TKey& key : keys) {
      TValue value{};
      if (!dic.TryGetValue(key, value)) continue;
      if (!refDic.Add(key, value)) LogUtils::LogError("DictonarySort: the target already holds a key; skipped");
    }
  }

  // --- controls ---
  // The longest prefix of `content` whose weight stays within byte_limit: a UTF-16 unit weighs 1
  // when its UTF-8 form is one byte and 2 otherwise, and at most byte_limit + 1 units are read.
  // A cut never splits a surrogate pair. Empty for a limit of 0 or below and for a coding type
  // other than UTF8.
  static std::string GetCodingResult(EnumCenter::CodingType type, const std::string& content, int32_t byte_limit);
  // (target, parameter): YarvGame::UI::NewLongPress::CallBack.
  using LongPressCall = engine::Delegate<engine::Transform*, Value>;
  // The object's long press (added when missing): Init, then SetCallBack(call, timeLong, param).
  // Nothing for no object.
  static void SetLongPress(engine::Transform* trans, LongPressCall call, float timeLong, Value param);
  // The object's slider widget (added when missing): Init, then SetData(call, value). Nothing
  // for no object.
  static void SetSlider(engine::Transform* trans, engine::Delegate<Value> call, float value);
  // The bars below are added when missing; each helper does nothing for no object.
  // NewProccesBar: Init, then setCurValue(value) / setPlusValue(value).
  static void SetProccessBarCurValue(engine::Transform* bar, float value);
  static void SetProccessBarPlusValue(engine::Transform* bar, float value);
  // NewProgressBar: Init, then SetProgressValue(value).
  static void SetProgressBarValue(engine::Transform* trans, float value);
  // NewProgressDynamicAdd (no Init): queues a run to endValue over time seconds.
  static void NewProgressDynamicAdd(engine::Transform* image, float endValue, float time);
  // NewDynamicProgresBar (no Init): SetParam(endValue, add).
  static void SetDynamicProgressBar(engine::Transform* image, float endValue, bool add);
  // Adds the star sound (NewStarsMusic) when missing; nothing for no object.
  static void SetStarMusic(engine::Transform* trans);
  // Undoes the grey look under root (root included, inactive objects too): images that carry the
  // grey material (or its alpha-split variant) get the default one back, and disabled click
  // listeners and toggles are enabled again. Nothing for no object.
  static void RecorverImageFromGray(engine::Transform* root);
};

}  // namespace yarv
