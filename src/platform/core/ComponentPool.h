#pragma once

#include <cstddef>

namespace islands {

/// Where components live: one pool per component type (and one per size for components made
/// with a plain `new`), so the components a frame pass walks lie side by side rather than
/// wherever the heap put them between their objects, colliders and strings. Memory comes in
/// slabs that are never given back; a freed slot is the next one handed out. Main thread only,
/// like the rest of the engine. Under AddressSanitizer every component is a heap block of its
/// own instead, so the sanitizer still sees each one's bounds and its use after free.
class ComponentPool {
public:
    ComponentPool(std::size_t size, std::size_t align);
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    void* Allocate();
    /// Takes back memory any pool gave out.
    static void Free(void* memory);
    /// The pool for components of this size made without their type at hand.
    static ComponentPool& ForSize(std::size_t size, std::size_t align);

private:
    void AddSlab();

    std::size_t _slot;
    std::size_t _align;
    char* _next = nullptr;  // the unused rest of the newest slab
    char* _end = nullptr;
    void* _free = nullptr;  // freed slots, each holding the next
};

}  // namespace islands
