#pragma once
// Localisation lookups, answered by the scripts. Unbound lookups give the neutral result.
#include <functional>
#include <string>

#include "framework/core/Singleton.h"

class LanaguageTextData : public Singleton<LanaguageTextData> {
public:
    void OnInit() {}
    void Dispose() override { luaGetLanguageTranslate = nullptr; }

    // The translation of a language key; empty text while no lookup is bound.
    std::string GetLanguageTranslate(const std::string& key) const {
        return luaGetLanguageTranslate ? luaGetLanguageTranslate(key) : std::string();
    }

    std::function<std::string(const std::string&)> luaGetLanguageTranslate;
};
