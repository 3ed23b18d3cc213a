#pragma once

#include <string_view>

#include "engine/platform/ad_network.h"

/// The script of the local ad network and what it has seen, for tests. Call these on the main thread.
namespace engine::LocalAds {

/// The template of the placeholder screen. Without it a video plays unseen.
inline constexpr std::string_view ScreenTemplate = "templates/platform/VideoScreen";
/// In real time.
inline constexpr float VideoSeconds = 3;

enum class Ending { Reward, UnverifiedReward, Skip, Error, CloseOnly };

/// Makes a start that has not been answered yet fail.
void FailStart();
/// The next loads to be answered fail.
void FailLoads(int count);
/// Ends the video that is playing in this way, without waiting for its countdown. Does nothing when none is.
void EndVideo(Ending ending);
/// As if the player had tapped the advertiser's bar.
void ClickBar();

bool IsPlaying();
/// How many loads were asked for.
int LoadCount();
AdPrivacy Privacy();
AdSlot LastSlot();

} // namespace engine::LocalAds
