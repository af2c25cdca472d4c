#pragma once
// Bundles for tests that run the window manager: the three root templates, the main font, and
// panel templates (a canvas, a ray caster and a UIBase with the given template fields).

#include <string>
#include <vector>

#include "engine/AssetPacker.h"
#include "engine/Json.h"
#include "frame/XLuaScriptBundle.h"

namespace yarv::testing {

// "ui/uiroot" (with "Bg", "UIBGEffect" and its "bg/effect", "UIEffectPool"), "ui/uimodelroot",
// "ui/ui3droot" (with "UI3DCamera") and the font "Roboto" of bundle "base".
std::vector<engine::PackedBundle> UIRootBundles();

// A panel template named `name`: its panel component (`type`, a UIBase) takes `fields`;
// `children` go below its root.
engine::JsonValue PanelTemplate(const std::string& name, const engine::JsonValue& fields = engine::JsonValue::object(),
                                const engine::JsonValue& children = engine::JsonValue::array(),
                                const std::string& type = "UIBase");
// The panel's template in its bundle "ui/" + the lower-case name.
engine::PackedBundle PanelBundle(const std::string& name, const engine::JsonValue& fields = engine::JsonValue::object(),
                                 const std::string& type = "UIBase");

// The reward cell "CommonRewardItem" (a NewCommonRewardItem) with "Quality" (image) over
// "Quality/Mask/Icon", "SubIcon", "Count" (text), "Effect", "First" and "ssr"; with the card
// block, also "heroQuadi" and "card" with "ssr", "quality0", "subType", "lv" and "lv/item".
engine::JsonValue CommonRewardItemTemplate(bool withCardBlock = false);
// That cell in its bundle "ui/commonrewarditem".
engine::PackedBundle CommonRewardItemBundle(bool withCardBlock = false);
// The toast panel "RewardTips" (kept loaded when closed) with its toast template "Item":
// "Reward", "Name", "Num", "X".
engine::PackedBundle RewardTipsBundle();

// `bundles` followed by the root bundles.
std::vector<engine::PackedBundle> WithUIRoots(std::vector<engine::PackedBundle> bundles);

// Sets the script host (made on first use) to an in-memory bundle signed with the test key: a boot script with
// an empty "Init" and tutorial trigger "GuideMgr.Trigger", empty sound tables (the panels' button sounds and scene music read them),
// and `scripts` (name -> source; a panel's script is "ui_" + its name).
void UsePanelScripts(const std::vector<std::pair<std::string, std::string>>& scripts = {});

}  // namespace yarv::testing
