// The conversation loader, fed one conversation asset from bytes as the content loader reads a
// data asset: it must load it or report content errors, never crash, hang or leak. A
// conversation that loads is walked from its first line along every way a player can pick,
// which must stay inside its lines and its panel's choices.
#include "FuzzFolder.h"
#include "platform/base/Log.h"
#include "platform/dialogue/Conversation.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

void Walk(const islands::Conversation& conversation) {
    using islands::Conversation;
    std::set<const Conversation::Line*> seen;
    std::vector<const Conversation::Line*> todo{conversation.FirstLine()};
    while (!todo.empty()) {
        const Conversation::Line* line = todo.back();
        todo.pop_back();
        if (!line || !seen.insert(line).second) continue;
        // The loader refuses more choices than the panel shows, and a way to a missing line.
        if (line->choices.size() > Conversation::MaxChoices) std::abort();
        auto follow = [&](const std::string& next) {
            if (next.empty()) return;
            const Conversation::Line* to = conversation.FindLine(next);
            if (!to) std::abort();
            todo.push_back(to);
        };
        if (line->choices.empty()) follow(line->next);
        for (const Conversation::Choice& choice : line->choices) follow(choice.next);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    islands::Log::SetSink({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    islands::Conversation conversation;
    if (islands::fuzz::ReadAsset(data, size, conversation)) Walk(conversation);
    return 0;
}
