#pragma once
// The localisation component that templates put on texts and images: when it starts it applies
// its key's font and font size, and (unless told not to) its text or image.
#include <string>

#include "ui/localisation/BaseLocalization.h"

class LocalizationInit : public BaseLocalization {
public:
    void Start() override;
    // A new key, applied at once to whatever the element shows, text regardless of isInitSetText.
    void SetLanguageKeyRefresh(const std::string& key);

    // Fields: LanguageKey, isInitSetText.
    static void RegisterTemplateType();

    std::string LanguageKey;
    bool isInitSetText = true;
};
