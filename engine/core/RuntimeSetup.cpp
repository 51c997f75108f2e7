/*
 * Start-up functions gather in one list shared by the program; running them works on a sorted
 * copy, so entries with equal order keep their registration order.
 */
#include "engine/core/RuntimeSetup.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
struct Entry {
    std::string name;
    int order;
    RuntimeSetup::Fn fn;
};
// Built on first use, so static initialisers can register early.
std::vector<Entry>& Entries() {
    static std::vector<Entry> e;
    return e;
}
}  // namespace

void RuntimeSetup::Register(const std::string& name, int order, Fn fn) {
    Entries().push_back({name, order, std::move(fn)});
}

void RuntimeSetup::RunAll(Runtime& rt, const ProgramContext& ctx) {
    auto e = Entries();
    std::stable_sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (auto& x : e) x.fn(rt, ctx);
}

}  // namespace engine
