/*
 * Reads a conversation from its asset and checks that its lines can be played through to an end.
 * Describe fills the fields and hands over to Check, which reports each problem with the path of
 * the entry at fault. Check looks at the lines one by one, then at the links between them, then at
 * whether an end can be reached from each; the last step is skipped when a link names a missing
 * line.
 */
#include "platform/dialogue/Conversation.h"

#include "platform/content/AssetTypeRegistry.h"
#include "platform/content/Fields.h"

#include <algorithm>
#include <map>

namespace islands {

void Conversation::Choice::Describe(Fields& f) {
    f.Field("text", text);
    f.Field("next", next);
}

void Conversation::Line::Describe(Fields& f) {
    f.Field("id", id);
    f.Field("speaker", speaker);
    f.Field("text", text);
    f.Field("next", next);
    f.Field("choices", choices);
}

void Conversation::Describe(Fields& f) {
    if (f.GetMode() != Fields::Mode::Read) return;
    f.Field("id", _id);
    f.Field("actors", _actors);
    f.Field("lines", _lines);
    Check(f);
}

// A linear search that returns the first match. The pointer leads into _lines, so it holds only as
// long as that vector is left alone.
const Conversation::Line* Conversation::FindLine(const std::string& id) const {
    for (const Line& line : _lines) {
        if (line.id == id) return &line;
    }
    return nullptr;
}

void Conversation::Check(Fields& f) const {
    if (_lines.empty()) {
        f.Report("lines", "a conversation needs at least one line");
        return;
    }
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        const Line& line = _lines[i];
        const std::string at = "lines[" + std::to_string(i) + "]";
        if (line.id.empty()) {
            // An empty id stays out of the index, where an empty next already means the end.
            f.Report(at + ".id", "expected a line id");
        } else if (!index.emplace(line.id, i).second) {
            // emplace keeps the first line under a repeated id, the same one FindLine returns.
            f.Report(at + ".id", "the line id '" + line.id + "' is used twice");
        }
        if (line.choices.size() > MaxChoices) {
            f.Report(at + ".choices", "a line offers at most " + std::to_string(MaxChoices) +
                                          " choices (the dialogue panel shows no more), not " +
                                          std::to_string(line.choices.size()));
        }
        if (std::find(_actors.begin(), _actors.end(), line.speaker) == _actors.end()) {
            f.Report(at + ".speaker",
                     "'" + line.speaker + "' is not one of the conversation's actors");
        }
    }
    // Where a line can go: its choices, if it has some, replace its own next. A choice with an
    // empty next is passed on as an empty string, because it is a way to the end and must not get
    // lost.
    auto targets = [](const Line& line) {
        std::vector<std::string> next;
        if (line.choices.empty()) {
            if (!line.next.empty()) next.push_back(line.next);
        } else {
            for (const Choice& c : line.choices) next.push_back(c.next);
        }
        return next;
    };
    bool dangling = false;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        const Line& line = _lines[i];
        for (std::size_t k = 0; k < line.choices.size(); ++k) {
            const std::string& next = line.choices[k].next;
            if (!next.empty() && !index.count(next)) {
                f.Report("lines[" + std::to_string(i) + "].choices[" + std::to_string(k) + "].next",
                         "no line '" + next + "'");
                dangling = true;
            }
        }
        if (line.choices.empty() && !line.next.empty() && !index.count(line.next)) {
            f.Report("lines[" + std::to_string(i) + "].next", "no line '" + line.next + "'");
            dangling = true;
        }
    }
    // The lookups below use index.at, which throws for an id that is not there.
    if (dangling) return;
    // A line can end the conversation when it leads nowhere, or when one of its ways leads
    // to a line that can: marked backwards from the ends, each way followed once. What is
    // left loops for ever, and nothing but a choice leaves a dialogue.
    std::vector<std::vector<std::size_t>> cameFrom(_lines.size());
    std::vector<bool> canEnd(_lines.size(), false);
    std::vector<std::size_t> reached;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        bool ends = _lines[i].choices.empty() && _lines[i].next.empty();
        for (const std::string& next : targets(_lines[i])) {
            if (next.empty()) {
                ends = true;
            } else {
                // Two choices of one line may lead to the same target and enter the line twice;
                // the canEnd test below skips the repeat.
                cameFrom[index.at(next)].push_back(i);
            }
        }
        if (ends) {
            canEnd[i] = true;
            reached.push_back(i);
        }
    }
    // Say a leads to b, b offers a or c, and c leads nowhere: c starts the list, marks b, and b
    // marks a, so the loop of a and b passes. If b offered only a, both would be reported.
    while (!reached.empty()) {
        const std::size_t line = reached.back();
        reached.pop_back();
        for (std::size_t from : cameFrom[line]) {
            if (canEnd[from]) continue;
            // Marked before it is pushed, so a line enters the list once at most and the walk ends
            // even in a loop.
            canEnd[from] = true;
            reached.push_back(from);
        }
    }
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        if (!canEnd[i]) {
            f.Report(
                "lines[" + std::to_string(i) + "]",
                "the line '" + _lines[i].id + "' leads into a loop the conversation never leaves");
        }
    }
}

ISLANDS_REGISTER_ASSET(Conversation)

}  // namespace islands
