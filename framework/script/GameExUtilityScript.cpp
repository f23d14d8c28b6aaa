// The functions of GameExUtility that the scripts call beside the grid geometry.
#include <stdexcept>

#include "framework/lua/LuaScriptManager.h"
#include "framework/log/Logger.h"
#include "framework/script/GameExUtility.h"
#include "platform/assets/Resources.h"
#include "platform/assets/VideoClip.h"
#include "platform/camera/FramingBody.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneObjectClone.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/tween/Tween.h"
#include "services/sdk/MergeSdkBridge.h"

namespace GameEx {

namespace {
constexpr const char* kCloneSourcePrefix = "CloneSceneObject source:";
constexpr const char* kCloneCopyPrefix = "CloneSceneObject clone:";

// Bytes of the UTF-8 sequence that starts at s[i], or 1 for a byte that starts none (kept as
// it is, so no byte of the text is lost).
size_t SequenceLength(const std::string& s, size_t i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xC3 starts with 110, so 2 bytes. The tests
    // after it fall back to 1 when the text ends too early or a following byte is no continuation,
    // as for 0xC3 followed by 'a'.
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at its end. For 1970-01-01 that gives year 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Subtracting 399 first makes the division round down for negative years, which keeps yoe
    // within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March counts as month 0 and February as month 11; for April, month 1, (153 * 1 + 2) / 5 = 31
    // days have passed before its first day.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Needs a month from 1 to 12, since it indexes the table. By the rule above 2000 is a leap
    // year and 1900 is not.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

void DumpInto(const engine::SceneObject* obj, int depth, std::string& out) {
    out += '\n';
    for (int i = 0; i < depth; ++i) out += "--";
    out += "name:【" + obj->name() + "】 scripts:【";
    for (auto& c : obj->components()) {
        // A null entry still shows up, as [NULL]; only components already being destroyed are left
        // out.
        if (c && c->IsDestroying()) continue;
        out += c ? c->typeName() : std::string("[NULL]");
        out += '|';
    }
    out += "】";
    for (size_t i = 0; i < obj->childCount(); ++i) {
        const engine::SceneObject* child = obj->GetChild(i);
        // Depth rises by 2 per level, so a child's line starts with four dashes and a grandchild's
        // with eight. A child being destroyed is skipped with its whole subtree.
        if (!child->IsDestroying()) DumpInto(child, depth + 2, out);
    }
}
std::string DumpHierarchy(const engine::SceneObject* obj) {
    std::string out;
    DumpInto(obj, 0, out);
    return out;
}
}  // namespace

lua::LuaRef GameExUtility::CreateLuaTable() {
    // Asking for a table never starts a Lua host.
    LuaScriptManager* host = LuaScriptManager::ExistingInstance();
    lua::LuaEnv* env = host ? host->GetLuaEnv() : nullptr;
    if (!env || env->IsDisposed()) return {};
    // The chunk runs at each call, so every caller gets a table of its own.
    auto r = env->Eval<lua::LuaRef>("return {}", "CreateLuaTable");
    if (r.status != lua::CallStatus::Ok) {
        Logger::LogError("CreateLuaTable failed: " + r.error.message);
        return {};
    }
    return r.value;
}

engine::OrderedMap<std::string, lua::LuaRef> GameExUtility::ToLuaTable(const std::vector<lua::LuaRef>& objs) {
    engine::OrderedMap<std::string, lua::LuaRef> out;
    int counter = 0;
    for (auto& o : objs) out.Set(std::to_string(counter++), o);
    return out;
}

std::vector<std::string> GameExUtility::String2Char(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        // At least 1, so the loop always ends, and the pieces joined again give the text byte for
        // byte.
        const size_t n = SequenceLength(text, i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::vector<glm::vec3> GameExUtility::CreateVector3Array(int count) {
    // Tested before the cast, since -1 as size_t would ask for an enormous array.
    if (count < 0) throw std::invalid_argument("count must not be negative, got " + std::to_string(count));
    return std::vector<glm::vec3>(static_cast<size_t>(count), glm::vec3(0.0f));
}

void GameExUtility::KillTween(const std::shared_ptr<ui::Tween>& tween) {
    if (tween) tween->Kill(false);
}

void GameExUtility::SyncServerTime(int64_t time) {
    // The two values form a pair and must be set together: a sync to 1000 at real time 50 makes
    // GetServerTime return 1030 at real time 80. Before the first sync both are 0, so it returns
    // the real time since start.
    ServerTime = static_cast<double>(time);
    ValidStartGameTime = engine::Time::realtimeSinceStartup;
}

double GameExUtility::GetServerTime() {
    return ServerTime + (engine::Time::realtimeSinceStartup - ValidStartGameTime);
}

double GameExUtility::GetTimestamp(int year, int month, int day, int hour, int minute, int second) {
    // The order of the tests matters: || stops at a bad month before DaysInMonth would index its
    // table with it.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("no such date and time: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                                std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) +
                                ":" + std::to_string(second));
    const int64_t seconds = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                            hour * 3600 + minute * 60 + second;
    // 1970-01-01 08:00:00 gives 28800 - 28800 = 0, and midnight of that day gives -28800, so
    // results can be negative.
    return static_cast<double>(seconds - 8 * 3600);
}

bool GameExUtility::ScreenPointToUILocalPoint(ui::RectTransform* rect, float x, float y, engine::Camera* cam,
                                              glm::vec2& localPoint) {
    if (rect && cam) {
        localPoint = {0.0f, 0.0f};  // also where a ray that misses the plane leaves it
        return ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {x, y}, cam, localPoint);
    }
    // Release mode only silences the log lines; the point and the result are the same either way.
    if (!MergeSdkBridge::IsReleaseMode) {
        if (!rect) Logger::LogError("ScreenPointToUILocalPoint rect is NULL");
        if (!cam) Logger::LogError("ScreenPointToUILocalPoint cam is NULL");
    }
    localPoint = {0.0f, 0.0f};
    return false;
}

std::vector<glm::vec3> GameExUtility::GetUIRectWorldCorners(ui::RectTransform* rect) {
    if (!rect) return std::vector<glm::vec3>(4, glm::vec3(0.0f));
    auto corners = rect->GetWorldCorners();
    return {corners.begin(), corners.end()};
}

engine::SceneObject* GameExUtility::CloneSceneObject(engine::SceneObject* target) {
    if (!target) {
        engine::Debug::LogError("CloneSceneObject target is null");
        return nullptr;
    }
    engine::SceneObject* clone = engine::SceneObjectClone::Instantiate(target);
    // Logged after the copy is made, and even when no copy came back. Each dump walks its full
    // hierarchy, so the cost of a clone grows with the object.
    engine::Debug::Log(std::string(kCloneSourcePrefix) + target->name() + DumpHierarchy(target));
    if (clone) engine::Debug::Log(std::string(kCloneCopyPrefix) + clone->name() + DumpHierarchy(clone));
    return clone;
}

std::shared_ptr<engine::VideoClip> GameExUtility::LoadVideoClip(const std::string& path) {
    return engine::Resources::LoadVideoClip(path);
}

void GameExUtility::CopyToClipborad(const std::string& /*text*/) {}

engine::CameraStageComponent* GameExUtility::GetCameraBodyStage(engine::VirtualCamera* camera) {
    return camera ? camera->GetCameraComponent(engine::CameraStage::Body) : nullptr;
}

engine::FramingBody* GameExUtility::AddCameraFramingBody(engine::VirtualCamera* camera) {
    return camera ? camera->AddCameraComponent<engine::FramingBody>() : nullptr;
}

void GameExUtility::DestroyCameraStageComponent(engine::VirtualCamera* camera, engine::CameraStageComponent* component) {
    if (!camera || !component || !camera->pipelineObject()) return;
    // Read before the loop, which may destroy the given component itself; a type_info lives until
    // the program ends. The comparison is on the exact type, so a component of a derived type
    // stays.
    const std::type_info& type = typeid(*component);
    for (engine::CameraStageComponent* c : camera->GetComponentPipeline()) {
        if (typeid(*c) != type) continue;
        c->SetEnabled(false);
        engine::VirtualCamera::DestroyPipelineComponent(c);
        camera->InvalidateComponentPipeline();
    }
}

}  // namespace GameEx
