#pragma once
// The QV animator's state machine, an editor-made data asset. Each animator works on its own
// deep copy (Clone), whose parameters hold their current values.
// File form (".qvcontroller", JSON; sprites and clips are asset references, normally package
// paths):
//   { "property": { "qvBoolList": [ {"name": "open", "defaultValue": false} ],
//                   "qvFloatList": [ {"name": "speed", "defaultValue": 1.0} ],
//                   "qvIntegerList": [ {"name": "level", "defaultValue": 0} ] },
//     "StateList": [ { "name": "Idle", "animationClip": "Map/Mill/Idle.anim",
//                      "qvCurveBindingList": [ {"path": "Body", "propertyName": "m_LocalScale.x",
//                                               "type": "Transform", "value": 1} ],
//                      "qvSpriteCurveBindingList": [ {"path": "Body", "propertyName": "m_Sprite",
//                                                     "type": "SpriteRenderer", "value": "Map/Mill/a.png"} ],
//                      "qvAnimationClipList": [ {"path": "Body", "framerate": 24, "ignoreTimeScale": false,
//                                                "loop": true, "qvKeyframeList": [ {"value": "Map/Mill/a.png",
//                                                                                   "keywordIndex": 0} ]} ],
//                      "qvConditionList": [ {"name": "level", "mode": 6, "defaultValue": 1} ],
//                      "qvStatePropertyList": [ {"name": "open", "type": 4, "defaultValue": 1} ],
//                      "transitionsStateName": "Work" } ] }
// Every field may be left out; "property" left out means the controller has none.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/assets/Asset.h"
#include "presentation/anim/QVAnimationTypes.h"

namespace GameEx {

struct QVBool {
    std::string name;
    bool defaultValue = false;
};
struct QVFloat {
    std::string name;
    float defaultValue = 0.0f;
};
struct QVInteger {
    std::string name;
    int32_t defaultValue = 0;
};

struct QVAnimatorProperty {
    std::vector<QVBool> qvBoolList;
    std::vector<QVFloat> qvFloatList;
    std::vector<QVInteger> qvIntegerList;
};

struct QVCurveBinding {
    std::string path;
    std::string propertyName;
    std::string type;
    float value = 0.0f;
};

struct QVSpriteCurveBinding {
    std::string path;
    std::string propertyName;
    std::string type;
    engine::AssetPtr value;
};

struct QVAnimationClip {
    std::string path;
    float framerate = 24.0f;
    bool ignoreTimeScale = false;
    bool loop = false;
    std::shared_ptr<QVKeyframeList> qvKeyframeList = std::make_shared<QVKeyframeList>();
};

enum class QVConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct QVCondition {
    std::string name;
    QVConditionMode mode = QVConditionMode::Equals;
    float defaultValue = 0.0f;
};

// `type` is the engine's animator parameter kind: Float 1, Int 3, Bool 4; others are ignored.
struct QVStateProperty {
    std::string name;
    int type = 0;
    float defaultValue = 0.0f;
};

struct QVAnimationState {
    std::string name;
    std::shared_ptr<engine::AnimationClip> animationClip;
    std::vector<QVCurveBinding> qvCurveBindingList;
    std::vector<QVSpriteCurveBinding> qvSpriteCurveBindingList;
    std::vector<QVAnimationClip> qvAnimationClipList;
    std::vector<QVCondition> qvConditionList;
    std::vector<QVStateProperty> qvStatePropertyList;
    std::string transitionsStateName;
};

class QVAnimatorController : public engine::Asset {
public:
    engine::AssetType type() const override { return engine::AssetType::Data; }

    // Throws std::exception with the reason when the text is not a controller.
    static std::shared_ptr<QVAnimatorController> Parse(const std::string& json);

    // A new controller with copies of every record: key-frame lists are new lists of copied
    // pairs; sprites and engine clips are shared.
    std::shared_ptr<QVAnimatorController> Clone() const;

    std::shared_ptr<QVAnimatorProperty> property;  // may be absent
    std::vector<QVAnimationState> StateList;
};

}  // namespace GameEx
