#pragma once
// A marker that templates carry for the content tools: which object holds which language key.
// The client reads its fields and does nothing with them.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

class LocalizationText : public engine::Component {
public:
    // Fields: go (an object of the template), languageType, languageKey.
    static void RegisterTemplateType();

    engine::Ref<engine::SceneObject> go;
    int languageType = 0;
    std::string languageKey;
};
