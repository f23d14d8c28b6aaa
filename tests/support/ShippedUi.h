#pragma once
// The shipped UI content (the templates of the launch screen and the dialogs with their
// pictures) added to a test's content folder, so that tests pack the real templates.
#include <filesystem>
#include <string>

#include "tests/support/PackedContent.h"

namespace lktest {

// Copies "<source>/content/UI" into the content folder and declares the shipped bundles (plus
// `extraBundles`, a JSON object body such as "\"Skeld\": []").
inline void AddShippedUi(PackedContent& content, const std::string& extraBundles = {}) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(LK_SOURCE_DIR) / "content";
    for (const auto& entry : fs::recursive_directory_iterator(shipped / "UI")) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), shipped).generic_string();
        content.Add(rel, ReadFile(entry.path()));
    }
    std::string bundles = R"("Lua": [], "UI/Textures": [], "UI/Prefabs": ["UI/Textures"])";
    if (!extraBundles.empty()) bundles += ", " + extraBundles;
    content.Declare("{\"bundles\": {" + bundles + "}}");
}

}  // namespace lktest
