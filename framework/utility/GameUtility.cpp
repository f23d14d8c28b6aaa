#include "framework/utility/GameUtility.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/log/Logger.h"
#include "platform/core/StringUtil.h"

namespace fs = std::filesystem;

std::string GameUtility::SafeReadAllText(const std::string& inFile) {
    try {
        if (inFile.empty() || !fs::exists(inFile)) return {};
        std::ifstream in(inFile, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open file");
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    } catch (const std::exception& e) {
        Logger::LogError(engine::text::Format("SafeReadAllText failed! path = {0} with err = {1}", {inFile, e.what()}));
        return {};
    }
}

bool GameUtility::SafeDeleteDir(const std::string& folderPath, bool incSelf) {
    try {
        if (folderPath.empty() || !fs::exists(folderPath)) return true;
        if (incSelf) {
            fs::remove_all(folderPath);
        } else {
            for (auto& entry : fs::directory_iterator(folderPath)) fs::remove_all(entry.path());
        }
        return true;
    } catch (const std::exception& e) {
        Logger::LogError(engine::text::Format("SafeDeleteDir failed! path = {0} with err: {1}", {folderPath, e.what()}));
        return false;
    }
}
