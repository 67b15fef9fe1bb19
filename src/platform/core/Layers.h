#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace islands {

using LayerMask = std::uint32_t;

/// The 32 named layers objects sit on; masks select layers for queries and collisions.
class Layers {
public:
    static constexpr int Count = 32;
    Layers();

    void SetName(int layer, std::string name);
    const std::string& Name(int layer) const;
    /// -1 for a name no layer has.
    int NameToLayer(std::string_view name) const;
    /// The mask of the named layers; unknown names add nothing.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    static constexpr LayerMask All = 0xFFFFFFFFu;

    /// Which layers collide (and which layers a trigger on a layer sees); all by default.
    void SetCollides(int a, int b, bool collides);
    bool Collides(int a, int b) const;
    LayerMask CollisionMask(int layer) const;

private:
    std::array<std::string, Count> _names;
    std::array<LayerMask, Count> _collides;
};

}  // namespace islands
