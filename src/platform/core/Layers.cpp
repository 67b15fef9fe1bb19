/*
 * Holds 32 layer names and a collision table with one bit mask per layer. SetCollides writes both
 * mirrored bits, so Collides gives the same answer whichever way round the pair is passed. Layer
 * numbers outside 0..31 are ignored when setting, and read back as an empty name, false or 0.
 */
#include "platform/core/Layers.h"

namespace islands {

Layers::Layers() {
    _collides.fill(All);
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) _names[layer] = std::move(name);
}

const std::string& Layers::Name(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < Count ? _names[layer] : none;
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string, so without this check an empty name would match the
    // first of them, layer 3 at start.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i) {
        if (_names[i] == name) return i;
    }
    return -1;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // With the starting names, "Water" and "UI" give 1<<4 | 1<<5 = 0x30.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace islands

namespace islands {

void Layers::SetCollides(int a, int b, bool collides) {
    if (a < 0 || a >= Count || b < 0 || b >= Count) return;
    if (collides) {
        _collides[a] |= 1u << b;
        _collides[b] |= 1u << a;
    } else {
        _collides[a] &= ~(1u << b);
        _collides[b] &= ~(1u << a);
    }
}

bool Layers::Collides(int a, int b) const {
    if (a < 0 || a >= Count || b < 0 || b >= Count) return false;
    return (_collides[a] >> b) & 1u;
}

LayerMask Layers::CollisionMask(int layer) const {
    return layer >= 0 && layer < Count ? _collides[layer] : 0;
}

}  // namespace islands
