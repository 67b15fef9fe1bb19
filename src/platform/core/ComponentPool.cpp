#include "platform/core/ComponentPool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <utility>

namespace islands {
namespace {

// Slabs are aligned to their own size, so a slot finds its slab's header by masking its
// address. A type too big to share a slab gets a slab of its own, of several of this size,
// holding its one slot.
constexpr std::size_t SlabBytes = 64 * 1024;
constexpr std::size_t HeaderBytes = 64;

struct SlabHeader {
    ComponentPool* pool;
};

std::size_t RoundUp(std::size_t value, std::size_t to) {
    return (value + to - 1) / to * to;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISLANDS_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ISLANDS_ADDRESS_SANITIZER)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif

}  // namespace

// Slots are packed at the type's own alignment: the denser, the fewer cache lines a pass reads.
ComponentPool::ComponentPool(std::size_t size, std::size_t align)
    : _slot(RoundUp(std::max(size, sizeof(void*)), std::max(align, alignof(void*)))),
      _align(std::max(align, alignof(void*))) {}

void* ComponentPool::Allocate() {
    if constexpr (!Pooled) {
        void* memory = std::aligned_alloc(_align, _slot);
        if (!memory) throw std::bad_alloc();
        return memory;
    }
    if (_free) {
        void* memory = _free;
        _free = *static_cast<void**>(memory);
        return memory;
    }
    // Compared as a distance: before the first slab both pointers are null.
    if (!_next || static_cast<std::size_t>(_end - _next) < _slot) AddSlab();
    void* memory = _next;
    _next += _slot;
    return memory;
}

void ComponentPool::AddSlab() {
    const std::size_t first = RoundUp(HeaderBytes, _align);
    const std::size_t bytes = RoundUp(first + _slot, SlabBytes);
    auto* slab = static_cast<char*>(std::aligned_alloc(SlabBytes, bytes));
    if (!slab) throw std::bad_alloc();
    ::new (slab) SlabHeader{this};
    _next = slab + first;
    // Every slot must start in the slab's first SlabBytes, where masking finds the header.
    _end = bytes == SlabBytes ? slab + bytes : _next + _slot;
}

void ComponentPool::Free(void* memory) {
    if (!memory) return;
    if constexpr (!Pooled) {
        std::free(memory);
        return;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    auto* header = reinterpret_cast<SlabHeader*>(address & ~(SlabBytes - 1));
    ComponentPool& pool = *header->pool;
    *static_cast<void**>(memory) = pool._free;
    pool._free = memory;
}

ComponentPool& ComponentPool::ForSize(std::size_t size, std::size_t align) {
    // Never destroyed: components may outlive static destruction's order.
    static auto* pools = new std::map<std::pair<std::size_t, std::size_t>, ComponentPool*>;
    ComponentPool*& pool = (*pools)[{size, align}];
    if (!pool) pool = new ComponentPool(size, align);
    return *pool;
}

}  // namespace islands
