#pragma once

#include <memory>

#include "game/prelude.h"

namespace Varn::Util {

/// The base of a plain object of which each run has one, made on first use. That use is on the main thread.
template <class T>
class SingleTon {
public:
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;
    virtual ~SingleTon() = default;

    static T& It() {
        std::unique_ptr<T>& instance = *_instance;
        if (!instance) [[unlikely]] {
            instance = std::make_unique<T>();
            static_cast<SingleTon&>(*instance).Init();
        }
        return *instance;
    }

protected:
    SingleTon() = default;

    /// Runs once. The instance is already published, so whatever this calls may use It.
    virtual void Init() {}

private:
    static inline PerRun<std::unique_ptr<T>> _instance;
};

/// The base of a component of which there is one: the first in the loaded scenes, or else a new one on an
/// object of its own. Main thread only. Its REFLECT block names Component as the base.
template <class T>
class SingleTonMono : public Component {
public:
    /// Never empty: a destroyed instance is replaced.
    static Ref<T> It() {
        Ref<T>& instance = *_instance;
        if (!instance) [[unlikely]] {
            instance = FindObjectOfType<T>();
            if (!instance) {
                const Ref<SceneObject> host = SceneObject::Create("SingleTon_" + TypeOf<T>().name);
                const Ref<T> created = host->AddComponent<T>();
                // Its OnCreate may have asked for It, which has then found and initialised it.
                if (instance == created) return instance;
                instance = created;
            }
            static_cast<SingleTonMono&>(*instance).Init();
        }
        return instance;
    }

protected:
    /// Runs each time It settles on an instance.
    virtual void Init() {}

private:
    static inline PerRun<Ref<T>> _instance;
};

} // namespace Varn::Util

using Varn::Util::SingleTon;
using Varn::Util::SingleTonMono;
