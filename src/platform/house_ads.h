// Our own ad service standing behind all four ad networks: house ads (the game's own short
// clips) with each network's shape of calls and events.
//
// How each network behaves is set per network (HouseAdSetup): whether it has an ad to give
// (fill), whether loading fails, and whether the player closes the clip before its end. Tests
// set these to walk every path the game must handle; the game reads them from its settings.
//
// With tickets (UseTickets), every ad a network loads is a view opened on our ad server: no fill
// there is no fill here, and a watched clip pays (its network's completion events) only once the
// server has taken the view's token back. Without them (tests, no server) the setup alone
// decides.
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

// Our ad server's side of a view (the games service's ads/view and ads/complete): every clip is
// opened there first, and its reward is paid only once the server has taken its one-time token
// back. Answers come later, on the main thread.
struct AdTicket {
    bool fill = false;
    std::string token; // with fill
    double clipSeconds = 0;
    std::string error; // the request failed: no fill, for the log
};

class AdViewTickets {
public:
    virtual ~AdViewTickets() = default;
    virtual void OpenAdView(HouseAdNetwork network, std::function<void(const AdTicket&)> done) = 0;
    // `paid` false: the server refused the token (used, forged, expired) or could not be asked.
    virtual void CompleteAdView(const std::string& token, std::function<void(bool paid)> done) = 0;
};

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
    // Not owned; null: no server.
    void UseTickets(AdViewTickets* tickets) { tickets_ = tickets; }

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
    void Play(HouseAdNetwork network, const AdTicket& ticket, ClipEnd onEnd);
    void EndClip(bool watched);
    void Post(std::function<void()> event) { queue_.push_back(std::move(event)); }
    // Loads an ad of `network`: `done` gets its ticket, without fill when the network has no ad
    // (by the setup, or by the server). Without a server the ticket is a local one.
    void Load(HouseAdNetwork network, std::function<void(const AdTicket&)> done);
    void LoadVideo();
    const HouseAdNetworkSetup& SetupOf(HouseAdNetwork network) const;
    // At a watched clip's end: `paid` runs once the view's token is taken back, `refused` when it
    // is not.
    void Redeem(const AdTicket& ticket, std::function<void()> paid, std::function<void()> refused);
    SocialVideo* FindSocialVideo(int64_t id) const;

    HouseAdSetup setup_;
    AdViewTickets* tickets_ = nullptr;
    // The video network's next view, loaded ahead so that IsReady can answer at once; a load
    // without fill is tried again after kVideoRetrySeconds.
    static constexpr double kVideoRetrySeconds = 10;
    bool videoInitialized_ = false;
    bool videoLoading_ = false;
    double videoRetryIn_ = 0;
    std::optional<AdTicket> videoTicket_;
    std::deque<std::function<void()>> queue_;
    std::optional<HouseAdView> playing_;
    ClipEnd onClipEnd_;
    RewardedVideoEvents rewardedEvents_;
    OfferWallEvents offerWallEvents_;
    std::vector<std::pair<OfferWallPlacement, AdTicket>> placementsWithContent_;
    std::vector<std::pair<int64_t, AdTicket>> deliveredAds_; // the rewarded network's, by id
    OfferWallPlacement lastPlacement_ = 0;
    int64_t lastAd_ = 0;
    // The social videos alive, so that a destroyed one's events are dropped.
    std::vector<SocialVideo*> socialVideos_;
};

} // namespace pawvane
