// Our own ad service standing behind all four ad networks: house ads (the game's own short
// clips) with each network's shape of calls and events.
//
// How each network behaves is set per network (HouseAdSetup): whether it has an ad to give
// (fill), whether loading fails, and whether the player closes the clip before its end. Tests
// set these to walk every path the game must handle; the game reads them from its settings.
//
// A shown clip plays for `clipSeconds` of frame time (the rewarded-video screen draws it from
// playing()); the player may close it early with Close(). Its events then follow in each
// network's own order. All events are queued and delivered in BeforeUpdate, one frame after the
// call that caused them at the earliest.
#pragma once

#include "ad_networks.h"
#include "engine_system.h"

#include <deque>
#include <optional>

namespace pawvane {

struct HouseAdNetworkSetup {
    bool fill = true;         // the network has an ad to give
    bool loadFails = false;   // loading the ad fails (a request error rather than no fill)
    bool closesEarly = false; // the player closes the clip before its end
};

struct HouseAdSetup {
    HouseAdNetworkSetup video, social, rewarded, offerWall;
    // The rewarded-video network reports the close before the granted reward (both pay).
    bool rewardAfterClose = false;
    double clipSeconds = 5;
};

enum class HouseAdNetwork { Video, Social, Rewarded, OfferWall };

struct HouseAdView {
    HouseAdNetwork network = HouseAdNetwork::Video;
    double secondsLeft = 0;
};

class HouseAds final : public VideoAdNetwork,
                       public SocialAdNetwork,
                       public RewardedVideoNetwork,
                       public OfferWallNetwork,
                       public EngineSystem {
public:
    explicit HouseAds(HouseAdSetup setup = {}) : setup_(setup) {}
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;
    ~HouseAds() override;

    AdNetworks networks() { return {this, this, this, this, this}; }
    HouseAdSetup& setup() { return setup_; }

    // The clip on screen, if any.
    const std::optional<HouseAdView>& playing() const { return playing_; }
    // The player closes the clip on screen before its end.
    void Close();
    // Delivers the queued events (BeforeUpdate does this in a frame).
    void DeliverEvents();

    // VideoAdNetwork
    void Initialize(const std::string& gameId) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId, std::function<void(VideoShowResult)> done) override;
    // SocialAdNetwork
    std::unique_ptr<SocialRewardedVideo> CreateRewardedVideo(const std::string& placementId,
                                                             SocialVideoEvents events) override;
    // RewardedVideoNetwork
    void Configure(const std::string& appId, const RewardedVideoOptions& options,
                   const std::vector<std::string>& zoneIds, RewardedVideoEvents events) override;
    void RequestInterstitial(const std::string& zoneId,
                             const RewardedVideoOptions& options) override;
    void Show(const RewardedAd& ad) override;
    // OfferWallNetwork
    void SetPlacementEvents(OfferWallEvents events) override;
    OfferWallPlacement CreatePlacement(const std::string& name) override;
    void RequestContent(OfferWallPlacement placement) override;
    void ShowContent(OfferWallPlacement placement) override;
    void CompleteActionRequest(int64_t actionRequest) override;

    // EngineSystem
    void BeforeFrame(double realSeconds) override;
    void BeforeUpdate() override { DeliverEvents(); }

private:
    class SocialVideo;
    friend class SocialVideo;

    // What happens when the clip on screen ends (watched or closed); `watched` is false for an
    // early close.
    using ClipEnd = std::function<void(bool watched)>;
    void Play(HouseAdNetwork network, ClipEnd onEnd);
    void EndClip(bool watched);
    void Post(std::function<void()> event) { queue_.push_back(std::move(event)); }
    SocialVideo* FindSocialVideo(int64_t id) const;

    HouseAdSetup setup_;
    std::deque<std::function<void()>> queue_;
    std::optional<HouseAdView> playing_;
    ClipEnd onClipEnd_;
    bool videoInitialized_ = false;
    RewardedVideoEvents rewardedEvents_;
    OfferWallEvents offerWallEvents_;
    std::vector<OfferWallPlacement> placementsWithContent_;
    OfferWallPlacement lastPlacement_ = 0;
    int64_t lastAd_ = 0;
    // The social videos alive, so that a destroyed one's events are dropped.
    std::vector<SocialVideo*> socialVideos_;
};

} // namespace pawvane
