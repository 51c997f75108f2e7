#pragma once
// What a pooled component answers to its PoolManager.
namespace play {

struct IPooleable {
    virtual ~IPooleable() = default;
    // Ready for a new use (each kind picks its own sprite, speed...).
    virtual void Activate() = 0;
    // The use is over: the implementation deactivates its own object, which frees it for the pool.
    virtual void Deactivate() = 0;
};

}  // namespace play
