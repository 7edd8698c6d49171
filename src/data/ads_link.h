// The ad networks' and analytics' side of DataManager's ad operations.
//
// DataManager's initAds, offer-wall callbacks and setAnalyticsEvent forward here. The ads and
// analytics code sets `instance` when it is created and clears it when destroyed; while it is
// null those operations do nothing but log at debug level.
#pragma once

#include <string>

namespace pawvane {

// What the rewarded video in progress pays for (DataManager::curAdsType).
enum class AdsType { none = 0, jewel = 1, gamestart = 2 };

class AdsLink {
public:
    static inline AdsLink* instance = nullptr;
    virtual ~AdsLink() = default;

    // Subscribes the offer-wall placement events (when the data manager is created).
    virtual void RegisterOfferWallCallbacks() = 0;
    // Starts the ad networks (once, at the data manager's start-up).
    virtual void initAds() = 0;
    // Logs the analytics event "Pawvane" with one parameter.
    virtual void setAnalyticsEvent(const std::string& pName, const std::string& pValue) = 0;
    // Shows a rewarded video from the first network that can; the reward follows curAdsType.
    // Links without video networks (analytics only) show nothing.
    virtual void ShowRewardedVideo() {}
    // Whether the first network's rewarded video is ready (the game-start popup's video button).
    virtual bool IsRewardedVideoReady() const { return false; }
    // Whether ShowRewardedVideo would show a video now, from any network.
    virtual bool CanShowRewardedVideo() const { return false; }
};

} // namespace pawvane
