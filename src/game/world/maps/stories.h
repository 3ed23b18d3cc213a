#pragma once

#include "game/prelude.h"

namespace engine {
class TextAnimator;
class WorldText;
} // namespace engine

/// A sign that opens its text when the hero walks up to it outside a fight.
class StoryBoard final : public Component {
public:
    /// Raises ReadEvent when `flag` is set.
    void SetAsRead(bool flag);

    void OnStart() override;
    void OnTriggerEnter(Ref<Collider> other) override;

    /// With 0, the reading is never saved.
    int Index = 0;
    int titleID = 0;
    int descID = 0;
    /// Raised at each reading, and at the start when it was read before.
    WiredEvent<> ReadEvent;

private:
    std::string ReadFlag() const;
    void Read();
    void ShowDialog() const;
};

/// Words that hang in the air. They appear as the hero nears, and fade for good a while after being touched.
class StroyTellingTextInMap final : public Component {
public:
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Ref<Collider> other) override;

    Ref<WorldText> text;
    Ref<TextAnimator> textAnimator;
    int Index = 0;
    /// Tags that are put in front of the words as they fade.
    std::string FadeOutEffect = "<rot><wiggle>";
    float FadeOutTime = 3;
    float ReadingTime = 8;
    float ShowDistance = 15;
    bool Triggering = false;
    bool isShowing = false;

private:
    Task FadeOut();
};
