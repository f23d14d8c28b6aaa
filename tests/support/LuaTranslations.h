#pragma once
// Translations answered by a real Lua "GetLanguageTranslate", bound into LanaguageTextData.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/lua/LuaEnv.h"
#include "ui/localisation/LanaguageTextData.h"

namespace lktest {

class LuaTranslations {
public:
    // Keys missing from the table answer with `fallback` ("" or the key itself when "=key").
    explicit LuaTranslations(const std::map<std::string, std::string>& texts, const std::string& fallback = "") {
        env_ = lua::LuaEnv::Create();
        std::string table = "local texts = {";
        for (auto& [k, v] : texts) table += "[" + Quote(k) + "] = " + Quote(v) + ", ";
        table += "}\nfunction GetLanguageTranslate(key) return texts[key] or " +
                 (fallback == "=key" ? std::string("key") : Quote(fallback)) + " end";
        auto r = env_->DoString(table, "translations");
        EXPECT_TRUE(r.ok()) << r.error.message;
        lua::LuaEnv* raw = env_.get();
        LanaguageTextData::SetLuaEnvProvider([raw] { return raw; });
        LanaguageTextData::instance()->OnInit();
    }

private:
    static std::string Quote(const std::string& s) {
        std::string out = "\"";
        for (char c : s) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }
    std::unique_ptr<lua::LuaEnv> env_;
};

}  // namespace lktest
