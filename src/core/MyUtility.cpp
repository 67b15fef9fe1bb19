/*
 * Produces random letter strings and flattened direction vectors, without keeping state between
 * calls.
 */
#include "core/MyUtility.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

#include <cctype>

namespace islands {

std::string MyUtility::GetRandomString(int length) {
    return GetRandomString(length, Engine::Current().GetRandom());
}

std::string MyUtility::GetRandomString(int length, Random& seedSource) {
    // Takes one value from the source whatever the length, so longer strings do not advance it
    // further.
    Random generator(seedSource.NextU64());
    std::string out;
    for (int i = 0; i < length; ++i) {
        char c = static_cast<char>(generator.Range(97, 122));
        if (generator.Range(0, 2) == 0)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out.push_back(c);
    }
    return out;
}

glm::vec3 MyUtility::NeglectY(const glm::vec3& a) {
    const glm::vec3 flat(a.x, 0.0f, a.z);
    const float length = glm::length(flat);
    // Avoids dividing by zero for a vertical vector; (3, 5, 4) gives (0.6, 0, 0.8).
    return length > 0.0f ? flat / length : glm::vec3(0.0f);
}

}  // namespace islands
