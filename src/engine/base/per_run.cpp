#include "engine/base/per_run.h"

#include <vector>

namespace engine::detail {

namespace {

struct Used {
    void* state;
    void (*reset)(void*);
};

constinit std::vector<Used> used;

} // namespace

void ResetAtRunEnd(void* state, void (*reset)(void*)) {
    used.push_back({state, reset});
}

void ResetPerRunState() {
    // A destructor may bring another value to life, which then joins the end of the list.
    while (!used.empty()) {
        const Used last = used.back();
        used.pop_back();
        last.reset(last.state);
    }
}

} // namespace engine::detail
