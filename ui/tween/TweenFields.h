#pragma once
// The fields every value tween reads: the common timing, then its start and end values.
#include <nlohmann/json.hpp>

#include "platform/ui/FieldReader.h"
#include "ui/tween/TweenerSetting.h"

namespace UITweens {

template <typename T>
ui::FieldReader ReadFromTo(T& t, const nlohmann::json& fields) {
    TweenerSetting::ReadSettingFields(t, fields);
    ui::FieldReader f(fields);
    f.Read("from", t.from);
    f.Read("to", t.to);
    return f;
}

}  // namespace UITweens
