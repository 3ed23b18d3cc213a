#pragma once

#include "engine/base/application.h"

namespace engine {

/// One run of the engine, from loading the content to freeing the last object. There is one at a time.
class Runtime {
public:
    /// Throws ContentError when the content has mistakes. When it loads a first scene, it opens the
    /// preferences before, and throws what their opening throws.
    explicit Runtime(RunSettings settings);
    /// Raises the quit event, then frees everything without callbacks.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Runs one frame that lasts `duration` seconds of real time. `draw` is called at the point where the
    /// frame is ready to be seen.
    void RunFrame(double duration, const std::function<void()>& draw = {});
};

} // namespace engine
