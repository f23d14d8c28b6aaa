#pragma once
// The window holders (UIParam_<window>): each keeps the references its layout names, field by
// field, as scene objects; the scripts ask for them by the field's name. The layout gives each
// field as the path of its object inside the window's template.
#include <map>
#include <string>
#include <vector>

#include "platform/assets/TemplateFields.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "ui/holders/UIFinder.h"

class UIParamFields {
public:
    // The object held under `field`; null when the layout named none or it is gone.
    engine::SceneObject* Get(const std::string& field) const;
    void Set(const std::string& field, engine::SceneObject* obj) { fields_[field] = obj; }
    std::vector<std::string> FieldNames() const;
    // Every field of the template whose value is a path (text); others are ignored.
    void ReadFields(const engine::TemplateFields& fields);

private:
    std::map<std::string, engine::Ref<engine::SceneObject>> fields_;
};

template <typename T>
class UIParam : public UIFinder<T>, public UIParamFields {};

// Every holder type with references only, once: X(name) for each.
#define LK_UIPARAM_LIST(X) \
    X(UIParam_UIAnnouncement) \
    X(UIParam_UICollect) \
    X(UIParam_UILimitTimeGiftGroup) \
    X(UIParam_UIOnlineRewards) \
    X(UIParam_UIPiggyBank) \
    X(UIParam_UIQuestionPanel) \
    X(UIParam_UISettingQuality) \
    X(UIParam_UISubscription) \
    X(UIParam_UIWarehouseOrder) \
    X(UIParam_UIWarehouseOrder_OrderInfoWrapItem) \
    X(UIParam_UIGameFriend) \
    X(UIParam_UIGameFriend_FriendTab) \
    X(UIParam_UIGameFriend_MessageTab) \
    X(UIParam_UIGameFriend_MutualAidTab) \
    X(UIParam_UIGameFriend_RecentHelpTab) \
    X(UIParam_UIGameFriend_RecommendTab) \
    X(UIParam_UIGameFriend_FriendTab_GameFriend_Item) \
    X(UIParam_UIGameFriend_FriendTab_FB_Item) \
    X(UIParam_UIGameFriend_FriendTab_SystemFriend_Item) \
    X(UIParam_UIGameFriend_MessageTab_GameFriend_Item) \
    X(UIParam_UIGameFriend_MutualAidTab_GameFriend_Item) \
    X(UIParam_UIGameFriend_RecentHelpTab_GameFriend_Item) \
    X(UIParam_UIGameFriend_RecommendTab_GameFriend_Item) \
    X(UIParam_UIGameFriend_SearchTipsRoot) \
    X(UIParam_UIGameFriend_VisitTipsRoot)

// One goods entry of a collection row: a plain record, no component.
struct UIParam_UICollect_CollectItem_NeedGoods {
    engine::Ref<engine::SceneObject> transform;
    engine::Ref<engine::SceneObject> goodsIconImage;
    engine::Ref<engine::SceneObject> goodsCount;
    engine::Ref<engine::SceneObject> goodsShowcase;
    engine::Ref<engine::SceneObject> goodsLightTransform;
};

// A collection row also keeps its goods entries, which the scripts fill.
class UIParam_UICollect_CollectItem : public UIParam<UIParam_UICollect_CollectItem> {
public:
    std::vector<UIParam_UICollect_CollectItem_NeedGoods> needGoodsArray;
};

#define LK_UIPARAM_DEFINE(Name) \
    class Name : public UIParam<Name> {};
LK_UIPARAM_LIST(LK_UIPARAM_DEFINE)
#undef LK_UIPARAM_DEFINE

// Calls `fn` with each holder type's name and its registration, for the template types and
// the Lua faces, so the list above is written once.
template <typename F>
void ForEachUIParam(F&& fn) {
#define LK_EACH(Name) fn.template operator()<Name>(#Name);
    LK_UIPARAM_LIST(LK_EACH)
    LK_EACH(UIParam_UICollect_CollectItem)
#undef LK_EACH
}
