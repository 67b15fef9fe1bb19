#pragma once

#include <string>

namespace islands {

class Engine;

/// The dialogue system's global settings (an engine service). Conversations come later.
class DialogueSystem {
public:
    explicit DialogueSystem(Engine&) {}
    const std::string& Language() const { return _language; }
    void SetLanguage(std::string code) { _language = std::move(code); }
    /// The language code for a system language name: "English" → "en", "Russian" → "ru";
    /// unknown languages give "en".
    static std::string LanguageCode(const std::string& systemLanguage);

private:
    std::string _language = "en";
};

}  // namespace islands
