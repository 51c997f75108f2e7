#pragma once
// Multicast events. Handlers are removed by the token Add returned, or by the (object, method) pair.
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Token = uint64_t;

    Token Add(std::function<void(Args...)> fn) { return Push(nullptr, {}, std::move(fn)); }
    template <class T>
    Token Add(T* obj, void (T::*method)(Args...)) {
        return Push(obj, KeyOf(method), [obj, method](Args... a) { (obj->*method)(a...); });
    }
    void Remove(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->token == token) {
                entries_.erase(it);
                return;
            }
    }
    // Removes the last subscription of this pair, as a delegate would.
    template <class T>
    void Remove(T* obj, void (T::*method)(Args...)) {
        const auto key = KeyOf(method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->object == obj && it->method == key) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

    // Handlers removed during the call are skipped; handlers added during it wait for the next.
    void Invoke(Args... args) {
        std::vector<Token> tokens;
        for (auto& e : entries_) tokens.push_back(e.token);
        for (Token t : tokens) {
            auto fn = Lookup(t);
            if (fn) fn(args...);
        }
    }

  private:
    using MethodKey = std::vector<unsigned char>;
    template <class M>
    static MethodKey KeyOf(M m) {
        MethodKey k(sizeof(M));
        std::memcpy(k.data(), &m, sizeof(M));
        return k;
    }
    struct Entry {
        Token token;
        const void* object;
        MethodKey method;
        std::function<void(Args...)> fn;
    };
    Token Push(const void* obj, MethodKey key, std::function<void(Args...)> fn) {
        entries_.push_back(Entry{next_, obj, std::move(key), std::move(fn)});
        return next_++;
    }
    std::function<void(Args...)> Lookup(Token t) const {
        for (auto& e : entries_)
            if (e.token == t) return e.fn;
        return {};
    }
    std::vector<Entry> entries_;
    Token next_ = 1;
};

}  // namespace engine
