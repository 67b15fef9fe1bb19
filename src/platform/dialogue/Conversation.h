#pragma once

#include "platform/content/Asset.h"

#include <string>
#include <vector>

namespace islands {

/// One conversation, authored as a data asset: lines spoken by named actors, each leading to
/// the next line or offering choices that lead on; a line that leads nowhere ends it. Texts
/// are localization names, resolved when shown. Loading refuses a line that leads to a line
/// that does not exist, a speaker the conversation does not list, more choices than the
/// dialogue panel shows, and lines from which the conversation can never end.
class Conversation final : public Asset {
public:
    /// The dialogue panel's choice buttons: a choice past them could never be picked.
    static constexpr std::size_t MaxChoices = 4;

    struct Choice {
        std::string text;
        std::string next;
        void Describe(Fields& f);
    };
    struct Line {
        std::string id;
        std::string speaker;
        std::string text;
        std::string next;  // empty: the conversation ends after this line (unless choices)
        std::vector<Choice> choices;
        void Describe(Fields& f);
    };

    int Id() const { return _id; }
    const std::vector<std::string>& Actors() const { return _actors; }
    const std::vector<Line>& Lines() const { return _lines; }
    /// The line with this id, or null.
    const Line* FindLine(const std::string& id) const;
    const Line* FirstLine() const { return _lines.empty() ? nullptr : &_lines.front(); }

    void Describe(Fields& f) override;

private:
    void Check(Fields& f) const;

    int _id = 0;
    std::vector<std::string> _actors;
    std::vector<Line> _lines;
};

}  // namespace islands
