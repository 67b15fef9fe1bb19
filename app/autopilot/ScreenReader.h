#pragma once

#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace islands {

class Engine;
class Hands;
class Object;
class Survey;

/// What holds the player on the screen: an ad (closed by its own button once that shows),
/// the epilogue, a conversation (gone through, tapping the key a player would), the prelude
/// (let go by its button). Remembers the storytellers heard this run.
class ScreenReader {
public:
    ScreenReader(Engine& engine, Hands& hands, const Survey& survey, std::string& activity)
        : _engine(&engine), _hands(&hands), _survey(&survey), _activity(&activity) {}

    /// True while an ad is up: nothing else is done meanwhile.
    bool Ad();
    /// True while the epilogue shows.
    bool Epilogue();
    /// The menu is up: on with the stored island when there is one, else a new game.
    bool Menu();
    /// True while a conversation or the prelude holds the player.
    bool Read();
    /// Whether a storyteller's conversation of this run has ended (the epilogue counts the
    /// conversations of one run).
    bool Heard(const Object& storyteller) const;

private:
    Engine* _engine;
    Hands* _hands;
    const Survey* _survey;
    std::string* _activity;
    bool _conversationSeen = false;
    // Held as references: a storyteller of a later load may stand at an earlier one's address.
    std::vector<Ref<Object>> _heard;
};

}  // namespace islands
