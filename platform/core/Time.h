#pragma once
// Frame clock. Written only by the engine's frame loop (and tests through Engine::Step).
namespace engine {

struct Time {
    static inline float deltaTime = 0.0f;          // scaled; the fixed step inside FixedUpdate
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float timeScale = 1.0f;
    static inline double time = 0.0;                // scaled time since start
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline long long frameCount = 0;         // 0 during the first frame
    static inline bool inFixedTimeStep = false;

    static void ResetClock() {
        deltaTime = unscaledDeltaTime = 0.0f;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        timeScale = 1.0f;
        time = unscaledTime = fixedTime = realtimeSinceStartup = 0.0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
