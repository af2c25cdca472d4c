#pragma once
// Static helpers that panels and scripts use to drive widgets and sounds.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "containers/Dictionary.h"
#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "frame/YarvFsm.h"
#include "heroes/Card.h"
#include "session/Reward.h"

namespace engine {
struct Color;
struct Vec3;
class Camera;
class HorizontalLayoutGroup;
class Image;
class Material;
class SceneObject;
class Text;
class Transform;
class VerticalLayoutGroup;
struct Vec3;
}  // namespace engine

namespace gorun::protobuf {
class DungeonChallengeNumInfo;
class RewardInfo;
}  // namespace gorun::protobuf

namespace yarv {

class GridLayoutGroup;
class Item;
class UIHelper;
namespace DataBase {
struct qualitycolor_LocalDataTable;
}  // namespace DataBase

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
  // Loads the grey materials "UIGray" and "UIGrayEtc" from bundle "base" and keeps clones of
  // them (the bundle's own stay as they are); each call tries again for one still missing.
  static void PreloadGray();
  // The grey materials once PreloadGray has loaded them (null before, or when missing); the
  // alpha-split one is the base of GrayEtcMaterialFor.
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
  // True when the object carries a single toggle or a toggle item, or when the click listeners
  // of the object and its active descendants hold a callback.
  [[nodiscard]] static bool HasClick(engine::Transform* trans);
  // A click on `trans` then clicks `target` (through ClickForwarder); the listener is neither
  // enabled nor given a sound.
  static void CopyClickEvent(engine::Transform* trans, engine::Transform* target);
  // The forwarder: every enabled click listener on the target (a transform in `target`) and its
  // active descendants responds; then the first toggle item there flips, and a single toggle on
  // the target itself with an enabled toggle flips that toggle. Errors are logged.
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

  // --- toggles ---
  // (target, parameter): YarvGame::UI::NewToggleItem::VoidDelegate.
  using ToggleCall = engine::Delegate<engine::Transform*, Value>;
  // The group (added when missing, then Init) gives every item this index callback.
  static void SetToggleSelectCallBack(engine::Transform* trans, engine::Delegate<int32_t> callBack);
  // The group's item `index` (0-based among its active children) on, the others off.
  static void SetToggleIndex(engine::Transform* trans, int32_t index);
  // The on and off callbacks and values of the group's item `index`; out of range: logged.
  static void SetToggleCallBack(engine::Transform* trans, int32_t index, ToggleCall activeCall, Value activeParam,
                                ToggleCall inactiveCall, Value inactiveParam);
  // Clears the index callbacks of every group on the object and its active descendants.
  static void ClearAllToggleSelectCallBack(engine::Transform* _transform);
  // Find: the group's active callbacks of the items that are on, again.
  static void RefreshActiveToggle(engine::Transform* trans);
  // Find: the group rebuilds its item list.
  static void RefreshToggleGroupChilds(engine::Transform* trans);
  // Find: the group's first item that is on; null without a group or with none on.
  [[nodiscard]] static engine::Transform* GetActiveToggleTrans(engine::Transform* trans);
  // The item's tutorial callback; an existing item is not initialised again.
  static void SetToggleGuideCallBack(engine::Transform* trans, engine::Delegate<bool> callBack);
  // The item (added when missing, then Init) gets both callbacks and values.
  static void SetSingleToggleCallBack(engine::Transform* trans, ToggleCall activeCall, Value activeParam,
                                      ToggleCall inactiveCall, Value inactiveParam);
  // The item's two callbacks cleared; the values stay.
  static void ClearSingleToggleCallBack(engine::Transform* trans);
  // The single toggle's callback, replaced (an empty one removes it).
  static void SetSingleToggle(engine::Transform* trans, engine::Delegate<bool> callBack);
  // The object's toggle (added when missing): its state, or whether it is interactable.
  static void SetSingleToggleIsOn(engine::Transform* trans, bool isOn);
  static void SetToggleEnable(engine::Transform* trans, bool enable);
  // The row's index callback (1-based); an empty one keeps the previous.
  static void GetSelectToggleIndex(engine::Transform* trans, engine::Delegate<int32_t> callBack);
  // The first call sets the toggle to `initIson` and keeps `callBack`; later calls change nothing.
  static void SetNewToggle(engine::Transform* trans, bool initIson, engine::Delegate<bool> callBack);

  // --- loop lists ---
  // Sends EEventKey::OnSetLoopListItem with [item's transform, the kind's name, index].
  static void SetLoopListItem(engine::SceneObject* item, int32_t index, EnumCenter::LoopListType type);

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
  // How much the player owns of an id: items from the main bag (`isNeedCheckInBag` passed on),
  // ids above 90000000 from the survival-training bag through SurvivalItemNumSlot; currency and
  // attribute numbers from the player's own reward list (0 without a record); cards 0.
  static int32_t GetPlayerMaterialNum(int32_t id, bool isNeedCheckInBag);
  // The survival-training bag's count of an item id, filled by that mode. Empty: logged once, 0.
  static std::function<int32_t(int32_t id)>& SurvivalItemNumSlot();
  // What the item tips window reads of and asks from the survival-training mode, filled by that
  // mode: the summed remaining durations of an out-of-battle state on a hero (0 when none), and
  // the equip request of slot `pos` with bag item `equipIndex` (-1 takes the piece off). An empty
  // entry is logged once and answers 0 or does nothing.
  struct SurvivalItemTips {
    std::function<int32_t(int32_t cardIndex, int32_t stateID)> DebuffListDurationTime;
    std::function<void(int32_t pos, int32_t equipIndex)> RequirSTEquipItem;
  };
  static SurvivalItemTips& SurvivalItemTipsSlot();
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

  // --- ids, names, quality colours and paths ---
  // What a reward id names: an item (10000000 to 99999999), a hero card (100000 to 9999999) or
  // an attribute or currency number (anything else).
  enum class IdKind : int32_t { Number = 0, Card = 1, Item = 2 };
  [[nodiscard]] static IdKind ClassifyId(int32_t id);
  // Rows that a name, colour or path needs and that are missing, and quality indexes outside
  // their tables, are logged with the id and give the neutral result: empty text, the white
  // tag, "baise", "FFFFFFFF", no gradient.
  // The item's or hero's name; 0 "Gold", 1 "Gems", 5 "Exp", 12 "Medal", 22 "Endless"; else "".
  static std::string GetItemNameByType(int32_t type);
  // The item's Quality, the hero's Qualifications; 16 for 0, 1, 5, 11, 12 and 22; else -1.
  [[nodiscard]] static int32_t GetItemQuality(int32_t type);
  // The name inside its quality tag (with alpha); the currency names in the orange tag.
  static std::string GetItemNameWithQuality(int32_t type);
  // The hero name and "+level" (always) inside the tag with alpha at index `upgradelevel`.
  static std::string GetCardNameWithUpgradeLevel(int32_t id, int32_t upgradelevel);
  // The hero name inside the tag without alpha; "+level" only above 0.
  static std::string GetCardNameByUpGradeLevel(int32_t id, int32_t upgradeLevel);
  static std::string GetItemNameWithUpgradeLevel(int32_t id, int32_t upgradeLevel);
  // The qualitycolor HexColor of the item ("item" set) or hero ("card" set); row 15 of "item"
  // for 0, 1, 5 and 12; "FFFFFFFF" for other numbers.
  static std::string GetItemHexColor(int32_t type);
  // Tip colour and bar sprite of a band start (0, 1, 2, 6, 11); empty text for other values.
  static std::string GetTipsColor(int32_t quality);
  static std::string GetTipsColorLine(int32_t quality);
  // The display name of an attribute identifier; empty text outside the name list.
  static std::string GetAttributeString(int32_t sttr);
  // [name, value] per attribute of the item in key order, skipping keys below 3; keys above 21
  // show value / 100 and "%".
  static std::vector<std::vector<std::string>> GetAttrTypeAndValue(const Item& item);
  // The path word of a quality 0 to 16 ("baise" outside).
  static std::string GetQualityPathByUpgradeLevel(int32_t upgradeLevel);
  // The path word of an item's Quality or a hero's Qualifications; "chengse" for 0, 1, 5 and
  // 12; "baise" for other numbers.
  static std::string GetItemQualityPath(int32_t type);
  // The icon path of an item, hero or currency; none for a missing row or a number without an
  // icon (not the empty text).
  static std::optional<std::string> GetImagePathByID(int32_t id);
  // The role-type sprite of a hero's Type (1 to 9); empty text otherwise.
  static std::string GetCardTypeImageName(int32_t cardType);
  // Quality band starts 0, 1, 2, 6, 11 to qualifications 0 to 4 and back; -1 for other values.
  [[nodiscard]] static int32_t ConvertQualityToQualifications(int32_t quality);
  [[nodiscard]] static int32_t ConvertQualificationsToQuality(int32_t qualifications);
  // With a text on `trans`: the hero name with the gradient of its Qualifications and an outline.
  static void SetHeroNameWithQuality(engine::Transform* trans, int32_t id);
  // Two-line hero name: for ids whose first digit is 1 the name splits at "-", the second
  // piece on `nametrans` and the first on `subnametrans` (hidden when there is one piece).
  static void SetHeroNameWithQuality(engine::Transform* nametrans, engine::Transform* subnametrans, int32_t id);
  // With a text on `trans`: the gradient of a special-equipment grade 1 to 5 and an outline.
  static void SetSpecialEquipQuality(engine::Transform* trans, int32_t id);
  // The sprite through the panel's helper, then the native size when asked.
  static void SetImageName(engine::Transform* trans, const std::string& imgName, bool needSetNativeSize,
                           UIHelper* uiHelper);
  // The icon of an id ("ui/Common/+" for -1); a missing row or a number without an icon
  // leaves the image. `itemType` is not used.
  void SetItemImage(engine::Transform* trans, int32_t id, int32_t itemType, UIHelper* uiHelper);
  // The rarity badge of a shard item (sub type 700 or 701), else `trans` hidden.
  static void SetItemFragmentSSR(engine::Transform* trans, int32_t id, UIHelper* uiHelper);
  // Find: the object's state image shows sprite `index`.
  static void SetStateImageIndex(engine::Transform* trans, int32_t index);
  // Ensure helpers of the common cells: the cell (added when missing) is initialised and filled.
  static void SetItem(engine::Transform* trans, int32_t id, int32_t value, int32_t needValue,
                      std::function<void(engine::Transform*, int32_t)> callBack);
  static void SetEquipItem(engine::Transform* trans, const Card::EquipInfo& info);
  static void SetGoodsDetails(engine::Transform* trans, int32_t goodsId);
  // A press held for 0.05 s on `obj` opens "ItemInfoUI" with [type, value]; the release does
  // nothing. The press listener is added when missing and keeps only this callback.
  static void SetItemPushInfo(engine::Transform* obj, int32_t type, int32_t value, UIHelper* uiHelper);

  // --- rewards, costs and previews ---
  // Reward text: an entry is the type, "," and the value; a list joins entries with ";". The
  // type is a decimal integer, the value a decimal number truncated toward zero. An entry whose
  // type or value does not parse is logged and skipped (as an element of a list) or gives the
  // default record (alone); an entry of fewer than two fields gives the default record.
  static Reward GetReward(int32_t type, int32_t value);
  static std::vector<Reward> CreateEmptyRewardList();
  // The list a script table converts to.
  static std::vector<Reward> TableToList(const std::vector<Reward>& table);
  static std::vector<Reward> ChangeRewardInfoToReward(const std::vector<gorun::protobuf::RewardInfo>& infos);
  // Element 0 as the type and element 1 as the value; fewer elements: the default record.
  static Reward ChangeLuaRewardStrToReward(const std::vector<std::string>& rewardStr);
  // Each text split at `flagreward` and converted as above.
  static std::vector<Reward> ChangeLuaRewardStrToRewardList(const std::vector<std::string>& rewardStr,
                                                            const std::string& flagreward);
  // One new record per type, in first-appearance order, with the summed value; the input stays.
  static std::vector<Reward> RewardMerger(const std::vector<Reward>& rewards);
  // Adds every later record's value into the caller's first record of its type (changed in
  // place), and returns those first records sorted by type.
  static std::vector<Reward> ClearRepeatRewardList(std::vector<Reward>& olddata);
  // "ITEM", "CARD" or "INVALID" (every other id).
  static std::string GetRewardType(int32_t rewardId);
  // The hero's, item's or currency's name; empty text (logged) without a row.
  static std::string GetRewardName(int32_t rewardType);
  // The frame sprite of the id's quality in set `qualityType`; "ui/Common/wupingbaise" for
  // numbers, missing rows and a missing set or quality (logged).
  static std::string GetRewardQualityIconPath(int32_t type, const std::string& qualityType);
  // The qualitycolor row itself; null for numbers, missing rows and a missing set or quality.
  static std::shared_ptr<DataBase::qualitycolor_LocalDataTable> GetRewardQualityConfig(int32_t type,
                                                                                       const std::string& qualityType);
  // The quality effect of an item with a template; none for cards, numbers and missing rows.
  static std::optional<std::string> GetRewardItemEffectPath(int32_t type, const std::string& qualityType);
  // True when the player owns at least Value of every Type (the first that falls short ends the
  // walk); true for an empty list. The text form reads "id,count" entries; an entry of fewer
  // than two integer fields is logged and counts as not owned.
  [[nodiscard]] static bool MaterialIsSufficient(const std::vector<Reward>& rewards);
  [[nodiscard]] static bool MaterialIsSufficient(const std::vector<std::string>& rewards);
  // Reward cells: the cell (added when missing) is initialised and filled.
  using RewardCall = std::function<void(engine::Transform*, const Reward&)>;
  static void SetCommonRewardItem(engine::Transform* trans, engine::Transform* canvas, const Reward& reward, bool first,
                                  const std::string& qualityType, float scale, RewardCall callBack, bool showCount);
  static void SetCommonRewardItem(engine::Transform* trans, engine::Transform* canvas,
                                  const gorun::protobuf::RewardInfo& reward, bool first, const std::string& qualityType,
                                  float scale, RewardCall callBack, bool showCount);
  static void SetCommonCostItem(engine::Transform* trans, engine::Transform* canvas, const Reward& reward, bool first,
                                const std::string& qualityType, float scale, RewardCall callBack, bool showCount);
  static void SetCommonRewardItemWithoutEffect(engine::Transform* trans, engine::Transform* canvas,
                                               const Reward& reward, bool first, const std::string& qualityType,
                                               float scale, RewardCall callBack);
  static void SetCommonRewardShowItem(engine::Transform* trans, engine::Transform* canvas, const Reward& reward,
                                      bool first, const std::string& qualityType, float scale, RewardCall callBack,
                                      bool isNeedCheckInBag, int32_t subItemNum);
  static void SetCommonShowItem(engine::Transform* trans, engine::Transform* canvas, int32_t itemid, bool first,
                                const std::string& qualityType, float scale, RewardCall callBack,
                                bool isNeedCheckInBag, int32_t subItemNum);
  // Makes `_rewardGrid` hold one active copy of the template per reward and fills its
  // "Icon", "Count", "Quality", "Effect" and "Debris" children.
  static void BuildRewardItems(UIHelper* _uiHelper, engine::Transform* _uiBaseObj, engine::Transform* _rewardGrid,
                               engine::Transform* _rewardItemTemplate, const std::vector<Reward>& _rewards);
  // Opens "RewardTips" and hands it the merged list.
  static void ShowTipsRewards(const std::vector<Reward>& rewards);
  static void ShowTipsRewards(const std::string& rewardStr);
  // The main bag's items of that sub type by ascending Quality.
  static std::vector<std::shared_ptr<Item>> SortItemByQuality(int32_t subType);
  // The Name of cardshow [curtype][subtype][1]; empty text (logged) without it.
  static std::string GetPreviewName(int32_t curtype, int32_t subtype);
  // The ids of the cardshow rows of that Type and SubType: cards first, by Qualifications
  // descending; items with a sub type starting "2" next and those starting "7" last, by Quality
  // descending; then by Name descending (byte order of the UTF-8 text), then table order.
  static std::vector<int32_t> GetPreviewList(int32_t curtype, int32_t subtype);

  // --- scrolls and paging ---
  // The object's scrollbar relay (added when missing): Init, then SetScrollBarCallBack.
  // Nothing for no object.
  static void SetScrollbarValueChange(engine::Transform* trans, engine::Delegate<float> callBack);
  // The object's pager (NewCenterOnChild), expected to be there (a missing one is logged, the
  // getter then answers 0): lays out its pages; marks it able to shop; pages right when `right`,
  // else left; jumps to page `index`; the current page.
  static void InitPageArray(engine::Transform* trans);
  static void SetCanShop(engine::Transform* trans);
  static void ShowNextItem(engine::Transform* trans, bool right);
  static void ShowSpecialItem(engine::Transform* trans, int32_t index);
  [[nodiscard]] static int32_t GetCurrentPageIndex(engine::Transform* trans);
  // The object's page flip (added when missing): Init, then both callbacks.
  static void SetChangePage(engine::Transform* trans, engine::Delegate<> toPre, engine::Delegate<> toNext);
  // The object's arrow pager (added when missing): Init, then a step by `type` (a
  // NewArrowPage::ButType: 0 Left, 1 Right; others step nothing), or the run-down at speed
  // `value`.
  static void SetArrowPage(engine::Transform* trans, float value, int32_t type);
  static void SetScrollBarAutoMove(engine::Transform* trans, float value, int32_t count,
                                   engine::Delegate<bool> callBack);
  // Drag-and-drop items. Ensure helpers add the widget (and Init it); find helpers act only on
  // a widget that is there. Nothing for no object.
  static void SetDragChangeGroup(engine::Transform* trans, float distance,
                                 engine::Delegate<engine::Transform*, Value, engine::Transform*, Value> call);
  static void AddDragChangeGroupItem(engine::Transform* trans, engine::Transform* child, Value param);
  static void ClearNewSimpleDragItem(engine::Transform* trans);
  static void AddNewSimpleDragItem(engine::Transform* trans, const std::string& itemgroupTag,
                                   const std::string& itemuuid, engine::Delegate<std::string, std::string> callback,
                                   bool candragstatus);
  static void ClearNewDragItem(engine::Transform* trans);
  // `eventName` "SetInAction" or "SetMoveAction" stores that action; any other name the "done"
  // action.
  static void AddNewDragItem(engine::Transform* dragBeginParentTrans, engine::Transform* trans,
                             const std::string& eventName, engine::Transform* targetTrans,
                             engine::Delegate<engine::Transform*, engine::Transform*, Value> eventCallBack,
                             Value eventCallBackparam);
  // The list item's drag-out (added when missing): Init, then SetPushItem. Targets are added to
  // or cleared from a widget that is there.
  static void SetListItemDrag(engine::Transform* trans, engine::Transform* pushItem,
                              engine::Delegate<engine::Transform*, Value> pushCall, Value pushParam,
                              engine::Delegate<engine::Transform*, Value, engine::Transform*, Value> onInCall);
  static void AddListItemDragTarget(engine::Transform* trans, engine::Transform* target, Value param);
  static void ClearListItemDragTarget(engine::Transform* trans);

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
  // The object's star row (added when missing): Init, loop length 3, 5 or 3, then the operation
  // of the same name. Nothing for no object.
  static void SetStarNum(engine::Transform* trans, int32_t num);
  static void SetEquipStarNum(engine::Transform* trans, int32_t num);
  static void SetCardStarNum(engine::Transform* trans, int32_t num);

  // --- collection facades: lists, grids, choosers, drag, paging and Init helpers ---
  // Ensure facades add their widget when missing and call its Init before forwarding (unless
  // said); find facades act only on a widget that is there. Callbacks (child, value) are kept by
  // the widget. A facade whose target or template is missing, or whose object lacks a component
  // it expects, logs an error and returns the neutral result (null, 0, nothing built); nothing
  // reaches a script as an exception. Returned children live until their widget destroys them:
  // keep an engine::Ref.
  using ChildCall = engine::Delegate<engine::Transform*, Value>;
  // Vertical and horizontal lists and loop lists. The add-child facades first log a null target
  // ("the father is not exist, how can he get a child") and a null template ("the child is
  // null"); either then ends the call with null and nothing added.
  static engine::Transform* AddVerticalLayoutGroupChild(engine::Transform* trans, engine::Transform* childExampleItem,
                                                        ChildCall call, Value data);
  static void AddVerticalListChild1(engine::Transform* _trans, engine::Transform* childExampleItem, ChildCall _call,
                                    Value data);
  static void ImpactVerticalList(engine::Transform* trans);
  static void RemoveVerticalListFirstChildWhenOverMax(engine::Transform* trans, int32_t max);
  // No Init. A null target or item is logged and changes nothing.
  static void RemoveVerticalLayoutGroupChild(engine::Transform* trans, engine::Transform* targetItemTrans);
  static void ClearVerticalList(engine::Transform* trans);
  static void SetVerticalListIndex(engine::Transform* trans, int32_t index);
  static void DoVerticalListEffect(engine::Transform* trans);
  static void DoVerticalListEffect1(engine::Transform* trans);
  static void DoVerticalListEffect2(engine::Transform* trans);
  static void SetVerticalAsLast(engine::Transform* trans);
  static void AddVerticalLoopListChild(engine::Transform* trans, engine::Transform* childExampleItem, ChildCall call,
                                       Value data);
  static void AddHorizontalLayoutGroupChild(engine::Transform* trans, engine::Transform* childExampleItem,
                                            ChildCall call, Value data);
  static void DoHorizontalListEffect(engine::Transform* trans);
  static void AddHorizontalLoopListChild(engine::Transform* trans, engine::Transform* childExampleItem, ChildCall call,
                                         Value data);
  // Grid and carousel views.
  static void ClearHorizontalGridView(engine::Transform* trans);
  static void AddHorizontalLayoutGridViewChild(engine::Transform* father, engine::Transform* child, ChildCall call,
                                               Value param);
  static void StartHorizontalGridLayoutViewEffect(engine::Transform* trans);
  static void ClearVerticalGridView(engine::Transform* trans);
  static void AddVerticalLayoutGridView(engine::Transform* father, engine::Transform* child, ChildCall call,
                                        Value param);
  // The grid's content height; 0 without the widget.
  [[nodiscard]] static float GetVerticalGridViewHight(engine::Transform* trans);
  static void ClearEnhanceScrollView(engine::Transform* trans);
  static engine::Transform* AddEnhanceScrollViewChild(engine::Transform* father, engine::Transform* child,
                                                      ChildCall call, Value param);
  static void StartEnhanceScrollviewViewEffect(engine::Transform* trans);
  // (0..1 scrollbar value that brings item curIndex into view with showNum items visible): 0
  // below showNum, else (curIndex - showNum + 1) / (count - showNum), and 0.9999 for 1 or more.
  [[nodiscard]] static float SetWrapContentScrollBar(int32_t count, int32_t curIndex, int32_t showNum);
  // A LoopListInit on rectTrans (added when missing, no Init of its own) built over the three
  // objects with the kind named `type` (a member name, or its number); a missing object or a
  // name that is no LoopListType is logged and builds nothing.
  static void SetVerticalOrHorizontalLoopList(engine::Transform* rectTrans, engine::Transform* content,
                                              engine::Transform* item, int32_t count, const std::string& type);
  // The object's NewNeedNormalSelectItem (added when missing, no Init) gets the index.
  static void SetLoopListNormalToggleIndex(engine::Transform* trans, int32_t index);
  // The drop-down.
  static void AddDropDownItem(engine::Transform* trans, engine::Transform* childExampleItem, ChildCall setItem,
                              Value itemParam, ChildCall onSelect, Value onSelectParam);
  static void SetDropDownText(engine::Transform* trans, const std::string& text);
  // The circle choosers: with no widget to be had the add logs "the father is not exist, how
  // can he get a child" and stops.
  static void AddCircleChoosingChild(engine::Transform* trans, engine::Transform* childExample, ChildCall call,
                                     Value param, ChildCall onLight, ChildCall unlight);
  static void ClearCircleChoosingChild(engine::Transform* trans);
  static void StarCircleChoosingEffect(engine::Transform* trans);
  static void DoCircleChoosingSelf(engine::Transform* trans);
  static void AddCircleChoosingVerticalChild(engine::Transform* trans, engine::Transform* childExample,
                                             ChildCall call, Value param, ChildCall onLight, ChildCall unlight);
  static void ClearCircleChoosingVerticalChild(engine::Transform* trans);
  static void StarCircleChoosingVerticalEffect(engine::Transform* trans);
  // Light lists; ClearLightList does nothing at all.
  static void AddLightListChild(engine::Transform* list, engine::Transform* childExample, ChildCall call, Value param,
                                ChildCall onselect);
  static void ClearLightList(engine::Transform* trans);
  static void AddLightChoosingChild(engine::Transform* trans, engine::Transform* childExampleItem, ChildCall call,
                                    Value data, ChildCall onLightCall, ChildCall onUnlightCall);
  static void ClearLightChoosingChild(engine::Transform* trans);
  // The drum scroll (NewCircleScroll).
  static void ClearCircleScrollChilds(engine::Transform* trans);
  static void AddCircleScrollChild(engine::Transform* list, engine::Transform* childExample, ChildCall call,
                                   Value param, ChildCall onselect);
  static void StartCircleScrollEffect(engine::Transform* trans);
  static void SetCircleScrollIndex(engine::Transform* trans, int32_t index);
  static void StartCurveGroupEffect(engine::Transform* trans);
  // Child groups; the array form hands the whole list to the callback as one value (a boxed
  // std::vector<Value>).
  static void ClearChildGroupItems(engine::Transform* trans);
  static void AddChildGroupItem(engine::Transform* trans, engine::Transform* childItemExample, ChildCall call,
                                Value param);
  static void AddChildGroupItems(engine::Transform* trans, engine::Transform* childItemExample, ChildCall call,
                                 const std::vector<Value>& param);
  static void ResetGroupY(engine::Transform* trans);
  // (item, index): NewScrollSelect::CallBack. The second form sets the start index first.
  using SelectCall = engine::Delegate<engine::Transform*, int32_t>;
  static void SetScrollSelect(engine::Transform* grid, engine::Transform* item, engine::Transform* leftBut,
                              engine::Transform* rightBut, int32_t count, float scale, float spacing,
                              SelectCall callBack, SelectCall infoCallBack);
  static void SetScrollSelect(engine::Transform* grid, engine::Transform* item, engine::Transform* leftBut,
                              engine::Transform* rightBut, int32_t normalSelctIndex, int32_t count, float scale,
                              float spacing, SelectCall callBack, SelectCall infoCallBack);
  // The circle layout (the widget initialises itself): a null target logs "Add component
  // fail!"; the update logs "The option is failure!" for a null target and "The option is
  // failure! don't find the taget component!" without the widget.
  static void AddNewCircleLayoutController(engine::Transform* trans, engine::Transform* targetLayoutControllerTrans,
                                           float circleRedius, int32_t pointNumAtcircle);
  static void UpdateCircleLayout(engine::Transform* trans);
  // The formation head's drag handler (added when missing, no Init): its fields; removal leaves
  // the object without one whether it had one or not.
  static void SetHeadDrag(engine::Transform* trans, int32_t pos, int32_t index, bool isGoRun);
  static void RemoveHeadDrag(engine::Transform* trans);
  // Enables the first of the object's two NewDelayActiveList components when `win`, else the
  // second, disabling the other; fewer than two are logged and change nothing.
  static void SetDelayList(engine::Transform* trans, bool win);
  static void SetAutoHideOrSHowItem(engine::Transform* trans, bool ison);
  static void SetLoopItemShowOrHide(engine::Transform* trans, bool enable);
  // Sets the active flag; when true, ensures the raw image widget and Inits it.
  static void ActiveRawImage(engine::Transform* trans, bool active);
  // The raw image widget's copy beside the object (see NewRawImage::CopyAnotherOne); null for
  // no object or when the copy fails.
  static engine::Transform* CopyRawImage(engine::Transform* original);
  // Init helpers: each ensures its widget and calls its Init. Nothing for no object.
  static void InitCircleChoosing(engine::Transform* trans);
  static void InitDropDown(engine::Transform* trans);
  static void InitHorizontalGridView(engine::Transform* trans);
  static void InitHorizontalList(engine::Transform* trans);
  static void InitHorizontalLoopList(engine::Transform* trans);
  static void InitProccesBar(engine::Transform* trans);
  static void InitRawImage(engine::Transform* trans);
  static void InitSlider(engine::Transform* trans);
  static void InitToggleGroup(engine::Transform* trans);
  static void InitVerticalGridView(engine::Transform* trans);
  static void InitVerticalList(engine::Transform* trans);
  static void InitVerticalLoopList(engine::Transform* trans);
  static void InitStars(engine::Transform* trans);
  static void InitButtonScale(engine::Transform* trans);
  // --- message service rows ---
  // The object's ParticleMask (added when missing): whether its own graphic shows, then Init.
  // Nothing for no object.
  static void AddParticleMaskToObj(engine::Transform* trans, bool showMask);
  // "(x, y, z)" (parentheses optional) as a vector; a text that does not give three decimal
  // numbers is logged and gives the zero vector.
  static engine::Vec3 StringToVector3(const std::string& sVector);
  // Clears the object's NewHorizontalList when it carries one; nothing otherwise.
  static void ClearHorizontalList(engine::Transform* trans);
  // --- model views ---
  // SetByIndex(index) on the object's NewViewSetting; nothing when it has none.
  static void SetViewIndex(engine::Transform* trans, int32_t index);
  // --- grey state, colours and tweens ---
  // True when both grey materials exist.
  [[nodiscard]] static bool GrayLoaded();
  // The grey material for sprites with the alpha texture `alphaTexture`: one clone of the
  // alpha-split material per alpha texture, shared by every image of that texture; null while
  // that material is missing.
  static std::shared_ptr<engine::Material> GrayEtcMaterialFor(const std::string& alphaTexture);
  // Greys the tree (inactive objects included): images take a grey material, texts turn grey
  // through their NewTextColorToGray; the click listeners and toggles of the active part are
  // enabled as `_needRaycast`. Nothing for no object.
  static void ImageToGray(engine::Transform* _root, bool _needRaycast);
  // ImageToGray(child, false) for each direct child that has an image.
  static void GrayAllChild(engine::Transform* trans);
  // The object's toggle group (added when missing) is initialised and every item's NeedGray set.
  static void SetToogleGrayEffect(engine::Transform* toggle, bool needGray);
  // "RRGGBBAA" (a longer text: its first eight characters) as a colour; opaque white for a
  // shorter text, and (logged) for one whose first eight are not all hexadecimal digits.
  [[nodiscard]] static engine::Color HexToColor(const std::string& hex);
  // The object's graphic takes HexToColor(hex); without a graphic: logged, nothing changes.
  static void SetHexColor(engine::Transform* trans, const std::string& hex);
  // Only for "Image": the object's image takes (a, b, c, d) / 255.
  static void SetGameObjectRGBA(engine::Transform* trans, const std::string& componentName, float a, float b, float c,
                                float d);
  // Every graphic of the active tree keeps its colour and takes `alpha`.
  static void SetAllChildGraphicAlpha(engine::Transform* trans, float alpha);
  // Every image of the active tree becomes white at alpha 0.01; ray-cast flags stay.
  static void SetTransparent(engine::Transform* trans);
  // The object's canvas group (added when missing) takes `value` at once (`time` is not used)
  // and blocks rays when forced or when `value` >= 1.
  static void SetCanvasGroupAlpha(engine::Transform* trans, float value, float time, bool forceNeedReycasts);
  // The ray-cast flag of the object's graphic; it stays drawn.
  static void SetImageEnable(engine::Transform* trans, bool visible);
  // Find: enables the colour curve, or disables it and whitens the graphics of the active tree.
  static void PlayColorCurve(engine::Transform* trans, bool play);
  // With a text on the object: a vertical gradient from `bottom` to `top` and an outline.
  static void SetTextGradientColor(engine::Transform* trans, const engine::Color& top, const engine::Color& bottom);
  // Find: enables or disables the object's gradient.
  static void SetGradientEnableValue(engine::Transform* trans, bool bValue);
  // Find: starts the object's Euler-angle curve.
  static void PlayEularEffect(engine::Transform* trans);
  // Turns the object by percentOfPi x 180 degrees about z over `duration` (the shortest way).
  static void DoZRotate(engine::Transform* trans, float percentOfPi, float duration);
  // The object's shake (added when missing), with its configured values or with these; the
  // shake draws from the engine's shared generator, so a seed repeats it.
  static void PlayDoShakePosition(engine::Transform* trans, engine::Delegate<engine::Transform*> endCallBack);
  static void PlayDoShakePosition(engine::Transform* trans, float duration, const engine::Vec3& pos, int32_t vibrato,
                                  engine::Delegate<engine::Transform*> endCallBack);
  // Scales to (x, y, z) over `time` and back, without end.
  static void TransformScale(engine::Transform* trans, float x, float y, float z, float time);
  // Activates the object and moves its world x to `tox` over `time`, restarting without end; a
  // completed run (only from outside) deactivates it.
  static void TransformPosition(engine::Transform* trans, float tox, float time);
  // Pops up from scale 0 at (-114, -64) to (x, y, z) over `time`, then shrinks and flies to
  // (-450, 232) over `time` - 0.5 s and is deactivated; at 0.5 s or less the second phase is
  // immediate.
  static void TransformScaleTwo(engine::Transform* trans, float x, float y, float z, float time);
  // The object's auto fill (added when missing): Init, the three values, then Play.
  static void SetAutoFillAmountValues(engine::Transform* trans, float startValue, float endValue, int32_t circle);
  // Find: the object's BezierLine gets its end point, computes its curve, starts or resets.
  static void SetBezierToPos(engine::Transform* bezier, engine::Transform* pos);
  static void InitBezier(engine::Transform* bezier);
  static void StartMoveBezier(engine::Transform* bezier);
  static void ResetBezier(engine::Transform* bezier);
  // Writes nothing.
  static void TestLog(const std::string& content);
  // --- geometry, models, particles and scene helpers ---
  // Whether the two UI rectangles overlap on screen (through the UI camera); touching edges
  // overlap. False when either is missing.
  [[nodiscard]] static bool IsConerIn(engine::Transform* trans1, engine::Transform* trans2);
  // The squared x-y distance of the world positions; 0 for a missing one or different parents.
  [[nodiscard]] static float GetDistance(engine::Transform* trans1, engine::Transform* trans2);
  // Swaps the parents and local positions; each ends as the last child of its new parent.
  static void ExchangePosition(engine::Transform* trans1, engine::Transform* trans2);
  // The point of root's rectangle under the UI camera's screen point of `v`, as (x, y, 0).
  [[nodiscard]] static engine::Vec3 WorldPointToScreePoint(engine::Transform* root, const engine::Vec3& v);
  static void CopyPosition(engine::Transform* trans1, engine::Transform* trans2);
  // The object's NewFollow (added when missing) follows `target`.
  static void SetFollow(engine::Transform* self, engine::Transform* target);
  static void SetLocalPositon(engine::Transform* trans, float x, float y, float z, bool isAddOrReduce);
  // A clone of "actors/" + path under `parent` (local values kept) playing "stand", with its
  // tree on the layer "Character". Nothing when it does not load.
  static void LoadModel(engine::Transform* parent, const std::string& path);
  // The card's skeletal art under `parent`: the last child named after it is reused and the
  // other children hidden; else a clone of "spineChatactor/" + the art is placed by the row.
  // Null for a missing card or art (a card without art hides `parent`) or a failed load. A
  // position or scale text with fewer than two numbers is logged and leaves that value.
  static engine::Transform* LoadSpineToChild(engine::Transform* parent, int32_t cardId);
  // Find: the object's skeletal graphic restarts with `animation`.
  static void ChangeSkeletonGraphic(engine::Transform* trans, const std::string& animation);
  // Plays the first particle system of the active tree once (with its children) and hides the
  // object after the system's duration of unscaled time, if the object still exists. Nothing
  // for an inactive object or one without an active system.
  static void playParticleEffect(engine::Transform* trans);
  // The object's NewScaleParticleSystem (added when missing) takes and applies `scale` when it
  // differs from the stored one.
  static void SetParticleSystemScale(engine::Transform* trans, float scale);
  // The mask's HollowOutMask (added when missing) targets `target`'s rectangle (none without).
  static void SetHellowMaskTarget(engine::Transform* maskTrans, engine::Transform* target);
  // The camera of the scene camera's object, cached; null without a scene camera.
  [[nodiscard]] static engine::Camera* mainCamera();
  // Enables or disables the scene camera component.
  static void SwitchSceneCamera(bool on);
  // The object's RendererSortingOrder (added when missing) gets orderPlus and is applied again.
  static void SetRendererSortingOrderSortValue(engine::Transform* trans, int32_t targetSort);
  // Enables or disables every RendererSortingOrder of the tree, inactive ones included.
  static void SetRenderEnableState(engine::Transform* parent, bool isEnable);
  // Gets the panel "AutoMask" (loaded at once when missing) and starts its fade; a panel of
  // another kind gets a quiet log only.
  static void ShowMask();
  // Find: the bank (Init first) shows texture `index`; without one: logged.
  static void SetRawImageByIndex(engine::Transform* trans, int32_t index);
  // The object's NewImageBank (added when missing) is initialised.
  static void InitImageBank(engine::Transform* trans);
  // The object's ImageNumTextHelper (added when missing) shows `num`.
  static void SetImageNumber(engine::Transform* tran, int32_t num);
  // Activates the object; its NewCarouselImage (added when missing): Init, InitData.
  static void SetCarouselImage(engine::Transform* trans);
  // The object's NewDelayCreateItem (added when missing): Init, then StartCreateItem or
  // StartAddItemToChild with these values.
  using DelayCreateCall = engine::Delegate<engine::Transform*, int32_t>;
  static void GetDelaCreateItem(engine::Transform* trans, int32_t needCount, engine::Transform* item,
                                engine::Transform* grid, DelayCreateCall startCreateCallBack,
                                DelayCreateCall endCreateCallBack);
  static void AddDelaCreateItem(engine::Transform* trans, int32_t needCount, engine::Transform* item,
                                engine::Transform* grid, DelayCreateCall startCreateCallBack,
                                DelayCreateCall endCreateCallBack);
  // Only for "Button": enables or disables the object's button.
  static void SetGameObjectComponent(engine::Transform* obj, const std::string& componentName, bool enabled);
  // Find: the object's text, or null.
  [[nodiscard]] static engine::Text* GetTranComponent(engine::Transform* obj);

  // --- skill-description markup, conversions and checks ---
  // Descriptions of skills and states: a Desc text holds codes {cN} (letter c, parameter N) and
  // jump codes {jMcN} (the code cN evaluated on the skill or state whose id is parameter M).
  // States are looked up before skills; one id names one or the other. Inserted text is scanned
  // again, so a Name holding a code expands too; at most kSkillDescMaxExpansions codes expand in
  // one call, the rest stay as text (one error logged). Nothing is cached.
  static constexpr int32_t kSkillDescMaxExpansions = 256;
  // The expanded description; empty (logged) when neither table has the id.
  [[nodiscard]] static std::string GetSkillDesc(int32_t _skillId);
  // One code: `mark` is the letter then the parameter digit; "NoValue" for an unknown letter,
  // a short mark or a named state or skill that does not exist.
  [[nodiscard]] static std::string SkillDescProcess(const std::string& mark, int32_t skillId);
  // Parameter 0 to 5 of the state (5 is LifeCounter) or skill (5 reads 0); 0 otherwise. Reads
  // the rows as loaded, without loading.
  [[nodiscard]] static int32_t GetSkillParam(int32_t _skillId, int32_t _number);

  [[nodiscard]] static engine::Vec2 GetVector2(float x, float y);
  [[nodiscard]] static engine::Vec3 GetVector3(float x, float y, float z);
  // Composite formatting ({0} is values[0]); a broken format is logged and gives `str` as given.
  [[nodiscard]] static std::string GetFormat(const std::string& str, const std::vector<std::string>& values);
  // Every occurrence of oldValue replaced; an empty oldValue leaves the text alone.
  [[nodiscard]] static std::string ReplaceString(const std::string& str, const std::string& oldValue,
                                                 const std::string& newValue);
  // Seconds into the day of a time text: "H:M", "H:M:S" (optional fraction), each optionally
  // after a date "Y-M-D" or "Y/M/D" and a space or "T". Anything else is logged and gives 0.
  [[nodiscard]] static int32_t TimeToSecond(const std::string& time);
  // "H:M:00" (minutes of 0 as "00"); seconds are not shown.
  [[nodiscard]] static std::string SecondToTime(int32_t second);
  // The longest prefix of `temp` whose weight stays within BYTE_LIMIT: an ASCII UTF-16 unit
  // weighs 1, any other unit 2 (a surrogate pair 4). A cut never splits a pair.
  [[nodiscard]] static std::string CodingByUTF8(const std::string& temp, int32_t BYTE_LIMIT);
  // Whether typed text is legal under the CharacterLimitType named `type`: Name takes one or
  // more of A-Z a-z 0-9 _; Info also ! ? @ [ \ ] ^ , . : ; ' ` ~ and single spaces. The whole
  // text must match (a trailing line feed is illegal); empty text, Invalid and a name that is
  // no member (logged) are illegal.
  [[nodiscard]] static bool CheckInputTextLicit(const std::string& content, const std::string& type);
  // `bits` entries: entry i is bit (i mod 32) of value. Empty for bits of 0 or below, and for
  // bits over 1024 (logged): a script's count is not an allocation size.
  [[nodiscard]] static std::vector<bool> GetBitBool(int32_t value, int32_t bits);
  // The flags of GetBitBool with entry index - 1 set to `change`, as decimal digits (digit i is
  // entry i). An index outside 1..bits changes nothing. A set entry at 10 or above, which no
  // int holds as a digit, is logged and left out.
  [[nodiscard]] static int32_t ChangeBitValue(int32_t value, int32_t bits, int32_t index, bool change);
  // The SysError member name of the value, or the value in decimal.
  [[nodiscard]] static std::string GetErrorCodeStr(int32_t error);
  // True when the device reports the network reachable (carrier or local area).
  [[nodiscard]] static bool GetNetworkReachability();
  // Asks the engine to quit.
  static void ExitGame();
  // Sets the engine's time scale when it differs.
  static void SetTimeScale(float scale);
  // Whether the game-run machine exists and its current state has the id `_state`.
  [[nodiscard]] static bool IsGameState(EYarvGameStateType _state);
  // Does nothing.
  static void UnLoadAsset(const std::map<std::string, std::string>& unLoadAssetDic);

  // --- press tips and tip placement ---
  // Each wires the cell's press listener (added when missing; hold 0.05 s, no repeat) so that a
  // hold opens the tip panel and fills it with the values given here; wiring again replaces the
  // tip. The "ItemInfoUI" fills run only when the panel has an ItemInfo. Nothing for no cell.
  // Unlike the others, leaves the listener's enabled flag as it is; the release sets the hold
  // time to 0.05 s again.
  static void SetRoleTypePushInfo(engine::Transform* trans, int32_t type, UIHelper* uiHelper);
  static void SetSTEquipPushInfo(engine::Transform* trans, int32_t type, int32_t pos, UIHelper* uiHelper);
  static void SetSTItemUseablePushInfo(engine::Transform* trans, int32_t type, int32_t index, UIHelper* uiHelper);
  static void SetOutBattleStatePushInfo(engine::Transform* trans, int32_t targetIndex, int32_t id,
                                        UIHelper* uiHelper);
  // "SkillInfoUI" with the hero row's name, group name and icon (empty without a row).
  static void SetCardPushInfo(engine::Transform* trans, int32_t cardId, UIHelper* uiHelper);
  // "CardBrotherInfoUI" for the owned hero of that index (else the first giant), looked up when
  // the panel fills; the enabled flag stays. A card found in neither list is logged and the tip
  // closed.
  static void SetCardBrotherPushInfo(engine::Transform* trans, int32_t index, UIHelper* uiHelper);
  // No panel: the hold posts ShowSkillTips with [skillid, true].
  static void SetSkillItemPushInfo(engine::Transform* trans, int32_t skillid, UIHelper* uiHelper);
  // Disables the listener when there is one; its callbacks stay.
  static void RemovePushInfo(engine::Transform* trans);
  // Strips the object of its listener.
  static void ClearCardBrotherPushInfo(engine::Transform* trans);
  // Equipment (item sub type 200 or 201) and heroes get a click opening their detail panel,
  // everything else a press tip; an item id without a template is logged and gets the tip.
  static void SetRewardPushInfo(engine::Transform* _trans, const Reward& rewardInfo, UIHelper* _uihelper);
  static void SetRewardPushInfoWithIDAndNUM(engine::Transform* _trans, int32_t id, int32_t num,
                                            UIHelper* _uihelper);
  // Puts the tip rectangle beside the cell, flipping to the cell's other side where its
  // anchored position would cross zero; a missing object (or one without a rectangle) is
  // logged and nothing moves.
  static void SetCommonTipsItemPos(engine::Transform* targetTrans, engine::Transform* tipsTrans);

  // --- feature helpers of the game modes ---
  // The guild avatar code of four parts: a + 100 b + 10000 c + 1000000 d (wrapping like an int).
  [[nodiscard]] static int32_t CombineGuildAvatar(int32_t a, int32_t b, int32_t c, int32_t d);
  // [code mod 100, (code mod 10000) / 100, (code mod 1000000) / 10000, code / 1000000],
  // truncating toward zero.
  [[nodiscard]] static std::vector<int32_t> RecombineGuildAvatar(int32_t value);
  static void SetOldPower();
  static void SetNewPower();
  // Remembers the card's power; a change with popAddPower plays sound 10029, appends the gain
  // to PowerTipUICache and opens "PowerTipUI".
  static void SetCardPower(int32_t cardid, int32_t savepoint, bool popAddPower);
  // The giant team's summed battle power, remembered; the new form opens "PowerTipUI" with
  // [none, old, new] when it differs from the remembered one (which stays).
  static void SetGorunOldPower();
  static void SetGorunNewPower();
  // Bar fills of life / maxLife ("hpdec", "hpinc", "hpmask") and curPower / maxPower; a
  // maximum of 0 fills 0 and is logged.
  static void SetCardHp(engine::Transform* obj, float life, float maxLife);
  static void SetCardPower(engine::Image* obj, float curPower, float maxPower);
  // The hub's battle button: a press plays 10055 and locks the button for 2 s; below the open
  // level of "SOFT_NormalDungeons" it shows a notice, else it scales the button to 1.2 over
  // 0.5 s and then opens "ChapterUI" with [none, 1, true, true].
  static void PressToBattle(engine::Transform* trans, engine::Transform* skeletonObject);
  // Hold to feed the experience item to the giant of that index: steps at 0.2 s and then every
  // 0.5 s, using 1, 10 (from 3 s held), 30 (7 s) or 100 (10 s) items, at most what the bag has.
  // Nothing is wired when no giant has the index.
  static void PressUseEXP(engine::Transform* trans, int32_t itemIndex, int32_t cardIndex);
  // Opens the feature of a task type through JumpToUISlot; an empty slot logs once.
  static void JumpToUIByEnum(int32_t key);
  static std::function<void(int32_t key)>& JumpToUISlot();

  // --- typed text fields ---
  // The text of the object's input field (added when missing); no object: logged.
  static void SetInputText(engine::Transform* trans, const std::string& value);
  // Whether the object's input field (added when missing) takes input.
  static void SetInputFieldEnable(engine::Transform* trans, bool enable);
  // (the text cut to the limit): YarvGame::UI::NewInputFiled::CallBackInputContent.
  using InputCall = engine::Delegate<const std::string&>;
  // A NewInputFiled on the object, initialised, handing both callbacks their text cut to
  // BYTE_LIMIT (0 or below: whole).
  static void GetInputText(engine::Transform* trans, InputCall changeValueCallBack, InputCall endEditCallBack,
                           int32_t BYTE_LIMIT);

  // --- guild, building, chat and main-UI helpers ---
  // The object's NewGuildLineupScroll (added when missing, no Init) takes the item callback
  // (column, index) and the selection; only the first call on a wheel counts.
  static void SetGuildLineupScroll(engine::Transform* trans, int32_t selectIndex,
                                   engine::Delegate<engine::Transform*, int32_t> callBack);
  // The label's BuildingInfoItem (added when missing) follows followTarget on screen, the
  // offsets added to its world x and y; a missing label or target is logged and nothing changes.
  static void InitBuildingInfoItemComponent(engine::Transform* trans, engine::Transform* followTarget,
                                            float Offset_x, float Offset_y);
  // Clears the target of the label's BuildingInfoItem, when it has one; no label: logged.
  static void ClearBuildingInfoItemComponent(engine::Transform* trans);
  // (bubble, chat record): ChatUI.SetObther.
  using ChatLineCall = engine::Delegate<engine::Transform*, Value>;
  // When the object carries the chat panel ChatUI: a bubble for chatInfo (a boxed Chat) in
  // `list`, from the own-line template when `self`; the senders' texts are escaped, the content
  // keeping only its colour tags and links.
  static void AddChat(engine::Transform* trans, engine::Transform* list, Value chatInfo, bool self,
                      ChatLineCall call);
  // When the object carries ChatUI: a system line with `str` (client text, shown as given).
  static void AddSystemInfo(engine::Transform* trans, const std::string& str);
  // The object's NewMainUIBottomShowOrHide (added when missing) recomputes the bar's width
  // unless it is collapsing (mIsOn).
  static void RefreshMainUIBottomWidth(engine::Transform* trans);
  // --- survey, tower and card-draw helpers ---
  // (point id, kind name, at creation, marker): NewSurveyScreenUIBase::CallBackPointId.
  using SurveyPointCall = engine::Delegate<int32_t, const std::string&, bool, engine::Transform*>;
  // (point id, owner kind name, marker): NewSurveyScreenAvatarItem::CallBackInitStronghold.
  using SurveyInitCall = engine::Delegate<int32_t, const std::string&, engine::Transform*>;
  // (point id, move type name): NewSurveySplineWalker::OnMoveCameraCallBack.
  using SurveyMoveCall = engine::Delegate<int32_t, const std::string&>;
  // What the survey walker (modes/) answers; filled when the program loads, empty: logged once.
  struct SurveyWalkerSlots {
    std::function<void(engine::Transform*, engine::Transform*, SurveyMoveCall, SurveyMoveCall)> setWalker;
    std::function<void(engine::Transform* camera, engine::Transform* point)> simulateClick;
  };
  static SurveyWalkerSlots& SurveyWalkerSlot();
  // The walker on the camera object, initialised once with the path and the two callbacks.
  static void SetSurveySplineWalker(engine::Transform* trans, engine::Transform* pathSpline,
                                    SurveyMoveCall eventCallBack, SurveyMoveCall strongholdCallBack);
  // The walker on `camera` acts as if the map point had been tapped.
  static void SetSurveySimulationClick(engine::Transform* camera, engine::Transform* tran);
  // A NewSurveyPointItem on the point (remembering its local position once) with that id.
  static void SetSurveyPointItem(engine::Transform* point, int32_t id);
  // The object's collider (a box added when missing) on or off.
  static void SetColliderEnable(engine::Transform* trans, bool enable);
  // Every map point under `parent` (all depths, inactive ones too): its collider is on when one
  // of the fogs' rows names it as its stronghold (with `enable`, only if it is also curPointId).
  static void SurveyPointModelShowOrHide(engine::Transform* parent, int32_t curPointId,
                                         const std::vector<int32_t>& unlockFogs, bool enable);
  // The event markers among the children of `parent`: `enable` shows exactly the uncollected
  // ones whose id is listed (an empty list changes nothing), else hides all. Ids that are not
  // decimal numbers are logged and skipped.
  static void SurveyEventItemShowOrHide(engine::Transform* parent, const std::vector<std::string>& eventIds,
                                        bool enable);
  // Shows or hides the Avatar-kind markers among the children of `parent`.
  static void SurveyAvatarItemShowOrHide(engine::Transform* parent, bool enable);
  // Find helper: the event marker's collected flag; the object shows only when not collected.
  static void SetSurveyScreenEventUIState(engine::Transform* trans, bool isReceive);
  // The world positions of the children of `parent`, in child order.
  [[nodiscard]] static std::vector<engine::Vec3> GetSurveyPointGlobalPos(engine::Transform* parent);
  // The marker of a map point under `parent`: the child named with the point id when its kind
  // matches, else a marker of that id and kind anywhere under `parent`, else a clone of
  // `tempItem` so named; activated, initialised and following `pointTrans` addY above it. A kind
  // or owner name that is no member is logged and places nothing.
  static void SetSurveyStrongholdItem(engine::Transform* camera, engine::Transform* parent, engine::Transform* pointTrans,
                                      engine::Transform* tempItem, const std::string& itemType, int32_t pointId,
                                      const std::string& avatarType, float addY, SurveyPointCall callBack,
                                      SurveyInitCall initCallBack);
  static void SetSurveyEventPointItem(engine::Transform* camera, engine::Transform* parent, engine::Transform* pointTrans,
                                      engine::Transform* tempItem, const std::string& itemType, int32_t pointId,
                                      float addY, SurveyPointCall callBack);
  // `tempItem` itself becomes the fog marker of the point.
  static void SetSurveyFogItem(engine::Transform* camera, engine::Transform* pointTrans, engine::Transform* tempItem,
                               const std::string& itemType, int32_t pointId, float addY, SurveyPointCall callBack);

  // (list index, list kind name): NewEndlessTowerModelClick::OnClickCallBack.
  using TowerClickCall = engine::Delegate<int32_t, const std::string&>;
  // The background scrolls with the list (bound once).
  static void SetEndlessTowerSlideBG(engine::Transform* bgTrans, engine::Transform* scrollRectTrans,
                                     engine::Transform* gridTrans, float bgWidth);
  static void SetEndlessTowerModelClick(engine::Transform* trans, TowerClickCall callBack);
  // The floor number in digit meshes.
  static void SetEndlessTowerChangeLevelMesh(engine::Transform* trans, int32_t level);

  using CardDrawCall = engine::Delegate<>;
  using CardDrawIndexCall = engine::Delegate<int32_t>;
  static void SetCardDrawRotation(engine::Transform* trans, engine::Transform* bgItem, engine::Transform* cardItem,
                                  CardDrawCall callBack);
  // The staggered reveal of the last draw: a reward's flag is set when it was turned into an
  // item or is a card.
  static void SetCardDrawDelayShow(engine::Transform* trans, float waitTime, CardDrawIndexCall setItemInfoCallBack,
                                   CardDrawIndexCall showCardCallBack);
  static void SetCardDrawScrollSelectControl(engine::Transform* trans, CardDrawCall callBack);
  static void SetGorunCardDrawQTEControl(engine::Transform* trans);

  // The current dungeons' challenge counts of a dungeon (the dungeon cache through
  // DungeonInfoSlot), or none.
  [[nodiscard]] static std::shared_ptr<const gorun::protobuf::DungeonChallengeNumInfo> GetDungeonInfo(int32_t id);
  static std::function<std::shared_ptr<const gorun::protobuf::DungeonChallengeNumInfo>(int32_t id)>& DungeonInfoSlot();
};

}  // namespace yarv
