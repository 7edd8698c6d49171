// The four rewarded-video networks the game shows ads from, as far as the game asks of them.
//
// Each network is a platform of its own with its own shape of calls and events; the game tries
// them in a fixed order (AdsManager). Every event arrives later, on the main thread, in a frame:
// never inside the call that caused it, so a handler may call the network again.
//
// Handles (RewardedAd, OfferWallPlacement, the social network's video) are small values or owned
// objects; a handle the network no longer knows is ignored by it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pawvane {

// ---- the video ad network: one rewarded placement, shown with a result callback -----------------

enum class VideoShowResult { Finished, Skipped, Failed };

class VideoAdNetwork {
public:
    virtual ~VideoAdNetwork() = default;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId,
                      std::function<void(VideoShowResult)> done) = 0;
};

// ---- the social ad network: a rewarded-video object per load -----------------------------------

struct SocialVideoEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> completed; // the view was watched to its end: the reward is earned
};

class SocialRewardedVideo {
public:
    virtual ~SocialRewardedVideo() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
};

class SocialAdNetwork {
public:
    virtual ~SocialAdNetwork() = default;
    // The video's events stop when the returned object is destroyed, except the completion of a
    // view already on screen: the game replaces the object while its video plays.
    virtual std::unique_ptr<SocialRewardedVideo> CreateRewardedVideo(const std::string& placementId,
                                                                     SocialVideoEvents events) = 0;
};

// ---- the rewarded-video network: configured zones, interstitial ads delivered per request -------

struct RewardedAd {
    int64_t id = 0; // 0: none
    std::string zoneId;
};

struct RewardedVideoOptions {
    bool showPrePopup = false;
    bool showPostPopup = false;
};

struct RewardedVideoEvents {
    std::function<void(const std::vector<std::string>& zones)> configured;
    std::function<void(const RewardedAd& ad)> delivered;
    std::function<void(const std::string& zoneId)> requestFailed;
    std::function<void(const RewardedAd& ad)> opened;
    std::function<void(const RewardedAd& ad)> closed;
    std::function<void(const RewardedAd& ad)> expiring;
    std::function<void(const std::string& productId)> purchasePrompt;
    std::function<void(const std::string& zoneId, bool success, const std::string& name,
                       int amount)>
        rewardGranted;
    std::function<void(const std::string& message)> customMessage;
};

class RewardedVideoNetwork {
public:
    virtual ~RewardedVideoNetwork() = default;
    virtual void Configure(const std::string& appId, const RewardedVideoOptions& options,
                           const std::vector<std::string>& zoneIds, RewardedVideoEvents events) = 0;
    virtual void RequestInterstitial(const std::string& zoneId,
                                     const RewardedVideoOptions& options) = 0;
    virtual void Show(const RewardedAd& ad) = 0;
};

// ---- the offer-wall network: named placements whose content is requested, then shown -----------

using OfferWallPlacement = int64_t; // 0: none

struct OfferWallEvents {
    std::function<void(OfferWallPlacement, bool contentAvailable)> requestSucceeded;
    std::function<void(OfferWallPlacement, const std::string& error)> requestFailed;
    std::function<void(OfferWallPlacement)> contentReady;
    std::function<void(OfferWallPlacement)> shown;
    std::function<void(OfferWallPlacement)> dismissed;
    std::function<void(OfferWallPlacement, int64_t actionRequest)> purchaseRequest;
    std::function<void(OfferWallPlacement, int64_t actionRequest)> rewardRequest;
    std::function<void(OfferWallPlacement)> videoStarted;
    std::function<void(OfferWallPlacement)> videoFailed;
    std::function<void(OfferWallPlacement)> videoCompleted;
};

class OfferWallNetwork {
public:
    virtual ~OfferWallNetwork() = default;
    // The events of every placement, current and future.
    virtual void SetPlacementEvents(OfferWallEvents events) = 0;
    virtual OfferWallPlacement CreatePlacement(const std::string& name) = 0;
    virtual void RequestContent(OfferWallPlacement placement) = 0;
    virtual void ShowContent(OfferWallPlacement placement) = 0;
    virtual void CompleteActionRequest(int64_t actionRequest) = 0;
};

class HouseAds;

// What the engine hands the game: any of them may be missing (offline there are none).
struct AdNetworks {
    VideoAdNetwork* video = nullptr;
    SocialAdNetwork* social = nullptr;
    RewardedVideoNetwork* rewarded = nullptr;
    OfferWallNetwork* offerWall = nullptr;
    // Our own ad service behind them: the game draws the clip it plays (rewarded_video_screen.h).
    HouseAds* house = nullptr;
};

} // namespace pawvane
