#pragma once
// dynamic_cast from a component pointer, with the answer remembered per dynamic type.
//
// The searches by type (GetComponent, FindObjectsOfType, the UI passes) run several times a
// frame over every component of a scene, and most of dynamic_cast's cost there is comparing type
// names along the class tree. Whether a component is a T, and where its T part sits, depend only
// on its dynamic type, so the first cast of each type is done by dynamic_cast and later ones of
// that type reuse the result. The result is always the one dynamic_cast gives.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

template <class T, class From>
T* ComponentCast(From* c) {
    if constexpr (std::is_base_of_v<T, From>) {
        return c;  // the same class or a base: no test needed
    } else if constexpr (!std::is_base_of_v<From, T>) {
        return dynamic_cast<T*>(c);  // a cross cast to an interface: left to dynamic_cast
    } else {
        if (!c) return nullptr;
        enum class Kind : uint8_t { Empty, NotT, IsT, Ask };  // Ask: a shape static_cast gets wrong
        struct Slot {
            const std::type_info* type = nullptr;
            Kind kind = Kind::Empty;
        };
        constexpr size_t kSlots = 64, kProbes = 8;
        thread_local Slot slots[kSlots];  // per thread and per T; a full table just asks every time
        const std::type_info* type = &typeid(*c);
        size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
        for (size_t probe = 0; probe < kProbes; ++probe, i = (i + 1) % kSlots) {
            Slot& s = slots[i];
            if (s.type == type) {
                if (s.kind == Kind::NotT) return nullptr;
                if (s.kind == Kind::IsT) return static_cast<T*>(c);
                return dynamic_cast<T*>(c);
            }
            if (s.kind == Kind::Empty) {
                T* t = dynamic_cast<T*>(c);
                s.type = type;
                s.kind = !t ? Kind::NotT : t == static_cast<T*>(c) ? Kind::IsT : Kind::Ask;
                return t;
            }
        }
        return dynamic_cast<T*>(c);
    }
}

}  // namespace engine
