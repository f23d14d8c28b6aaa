#pragma once
// On a window's top object: keeps the window's around-root clear of a display cut-out by the
// screen adapter's inset, and shifts its root by half of it when asked.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class SceneObject;
}

class AdaptaterUIRoot : public engine::Component {
public:
    // Template values for the scripts' window opening and closing.
    int openViewTweenGroupId = 0;
    int closeViewTweenGroupId = 1;
    std::string aroundRootPath = "AroundRoot";
    engine::Ref<engine::SceneObject> aroundRoot;
    std::string rootPath = "Root";
    engine::Ref<engine::SceneObject> root;
    bool isChangeScale = false;  // read by the scripts
    bool isOffset = false;

    void Start() override;

    // Fields: openViewTweenGroupId, closeViewTweenGroupId, aroundRootPath, rootPath,
    // isChangeScale, isOffset.
    static void ReadFields(AdaptaterUIRoot& a, const nlohmann::json& fields);

private:
    void InsetAroundRoot(float offsetX, int screenWidth);
    void OffsetRoot(float offsetX);
};
