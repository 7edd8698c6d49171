#include "house_ads.h"

#include "log.h"

#include <algorithm>

namespace pawvane {

namespace {

template <class F, class... A> void Call(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}

} // namespace

// One loaded (or loading) house clip of the social network. Its events are posted with its id and
// dropped on delivery once it is gone.
class HouseAds::SocialVideo final : public SocialRewardedVideo {
public:
    SocialVideo(HouseAds& owner, int64_t id, SocialVideoEvents events)
        : owner_(owner), id_(id), events_(std::move(events)) {
        owner_.socialVideos_.push_back(this);
    }
    ~SocialVideo() override { std::erase(owner_.socialVideos_, this); }

    void Load() override {
        const HouseAdNetworkSetup& s = owner_.setup_.social;
        if (s.loadFails)
            Post([](SocialVideo& v) { Call(v.events_.failedToLoad, "load failed"); });
        else if (!s.fill)
            Post([](SocialVideo& v) { Call(v.events_.failedToLoad, "no fill"); });
        else
            Post([](SocialVideo& v) {
                v.loaded_ = true;
                Call(v.events_.loaded);
            });
    }

    void Show() override {
        if (!loaded_) {
            PV_LOG_WARN("house ads: a social video shown before it loaded");
            return;
        }
        loaded_ = false;
        Post([](SocialVideo& v) { Call(v.events_.impression); });
        // The view outlives this object: a replaced video still reports its end.
        owner_.Play(HouseAdNetwork::Social,
                    [&owner = owner_, completed = events_.completed](bool watched) {
                        if (watched) owner.Post([completed] { Call(completed); });
                    });
    }

    int64_t id() const { return id_; }

private:
    void Post(void (*event)(SocialVideo&)) {
        owner_.Post([&owner = owner_, id = id_, event] {
            if (SocialVideo* v = owner.FindSocialVideo(id)) event(*v);
        });
    }

    HouseAds& owner_;
    int64_t id_;
    SocialVideoEvents events_;
    bool loaded_ = false;
};

HouseAds::~HouseAds() = default;

HouseAds::SocialVideo* HouseAds::FindSocialVideo(int64_t id) const {
    for (SocialVideo* v : socialVideos_)
        if (v->id() == id) return v;
    return nullptr;
}

void HouseAds::Play(HouseAdNetwork network, ClipEnd onEnd) {
    if (playing_) EndClip(false); // a new clip replaces the one on screen, as a close would
    playing_ = HouseAdView{network, setup_.clipSeconds};
    onClipEnd_ = std::move(onEnd);
}

void HouseAds::EndClip(bool watched) {
    playing_.reset();
    ClipEnd onEnd = std::move(onClipEnd_);
    onClipEnd_ = nullptr;
    if (onEnd) onEnd(watched);
}

void HouseAds::Close() {
    if (playing_) EndClip(false);
}

void HouseAds::BeforeFrame(double realSeconds) {
    if (!playing_) return;
    const bool early = [&] {
        switch (playing_->network) {
        case HouseAdNetwork::Video:
            return setup_.video.closesEarly;
        case HouseAdNetwork::Social:
            return setup_.social.closesEarly;
        case HouseAdNetwork::Rewarded:
            return setup_.rewarded.closesEarly;
        case HouseAdNetwork::OfferWall:
            return setup_.offerWall.closesEarly;
        }
        return false;
    }();
    // A player who closes early does so at half the clip.
    playing_->secondsLeft -= realSeconds;
    const double left =
        early ? playing_->secondsLeft - setup_.clipSeconds / 2 : playing_->secondsLeft;
    if (left <= 0) EndClip(!early);
}

void HouseAds::DeliverEvents() {
    // Events posted while delivering wait for the next frame, so a handler that calls the
    // network again never sees its answer inside the same call.
    for (size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
        std::function<void()> event = std::move(queue_.front());
        queue_.pop_front();
        event();
    }
}

// ---- the video ad network -----------------------------------------------------------------------

void HouseAds::Initialize(const std::string& /*gameId*/) {
    videoInitialized_ = true;
}

bool HouseAds::IsReady(const std::string& /*placementId*/) const {
    return videoInitialized_ && setup_.video.fill && !setup_.video.loadFails && !playing_;
}

void HouseAds::Show(const std::string& placementId, std::function<void(VideoShowResult)> done) {
    if (!IsReady(placementId)) {
        Post([done = std::move(done)] { Call(done, VideoShowResult::Failed); });
        return;
    }
    Play(HouseAdNetwork::Video, [this, done = std::move(done)](bool watched) {
        Post([done, watched] {
            Call(done, watched ? VideoShowResult::Finished : VideoShowResult::Skipped);
        });
    });
}

// ---- the social ad network ----------------------------------------------------------------------

std::unique_ptr<SocialRewardedVideo>
HouseAds::CreateRewardedVideo(const std::string& /*placementId*/, SocialVideoEvents events) {
    return std::make_unique<SocialVideo>(*this, ++lastAd_, std::move(events));
}

// ---- the rewarded-video network -----------------------------------------------------------------

void HouseAds::Configure(const std::string& /*appId*/, const RewardedVideoOptions& /*options*/,
                         const std::vector<std::string>& zoneIds, RewardedVideoEvents events) {
    rewardedEvents_ = std::move(events);
    Post([this, zoneIds] { Call(rewardedEvents_.configured, zoneIds); });
}

void HouseAds::RequestInterstitial(const std::string& zoneId,
                                   const RewardedVideoOptions& /*options*/) {
    if (!setup_.rewarded.fill || setup_.rewarded.loadFails) {
        Post([this, zoneId] { Call(rewardedEvents_.requestFailed, zoneId); });
        return;
    }
    const RewardedAd ad{++lastAd_, zoneId};
    Post([this, ad] { Call(rewardedEvents_.delivered, ad); });
}

void HouseAds::Show(const RewardedAd& ad) {
    Post([this, ad] { Call(rewardedEvents_.opened, ad); });
    Play(HouseAdNetwork::Rewarded, [this, ad](bool watched) {
        const auto closed = [this, ad] { Call(rewardedEvents_.closed, ad); };
        const auto reward = [this, ad] {
            Call(rewardedEvents_.rewardGranted, ad.zoneId, true, std::string("house clip"), 1);
        };
        if (!watched) {
            Post(closed);
        } else if (setup_.rewardAfterClose) {
            Post(closed);
            Post(reward);
        } else {
            Post(reward);
            Post(closed);
        }
    });
}

// ---- the offer-wall network ---------------------------------------------------------------------

void HouseAds::SetPlacementEvents(OfferWallEvents events) {
    offerWallEvents_ = std::move(events);
}

OfferWallPlacement HouseAds::CreatePlacement(const std::string& /*name*/) {
    return ++lastPlacement_;
}

void HouseAds::RequestContent(OfferWallPlacement placement) {
    const HouseAdNetworkSetup& s = setup_.offerWall;
    if (s.loadFails) {
        Post([this, placement] { Call(offerWallEvents_.requestFailed, placement, "load failed"); });
        return;
    }
    Post([this, placement, fill = s.fill] {
        if (fill) placementsWithContent_.push_back(placement);
        Call(offerWallEvents_.requestSucceeded, placement, fill);
        if (fill) Call(offerWallEvents_.contentReady, placement);
    });
}

void HouseAds::ShowContent(OfferWallPlacement placement) {
    const auto it =
        std::find(placementsWithContent_.begin(), placementsWithContent_.end(), placement);
    if (it == placementsWithContent_.end()) {
        Post([this, placement] { Call(offerWallEvents_.videoFailed, placement); });
        return;
    }
    placementsWithContent_.erase(it); // content is shown once; the next view asks again
    Post([this, placement] {
        Call(offerWallEvents_.shown, placement);
        Call(offerWallEvents_.videoStarted, placement);
    });
    Play(HouseAdNetwork::OfferWall, [this, placement](bool watched) {
        Post([this, placement, watched] {
            if (watched) Call(offerWallEvents_.videoCompleted, placement);
            Call(offerWallEvents_.dismissed, placement);
        });
    });
}

void HouseAds::CompleteActionRequest(int64_t actionRequest) {
    PV_LOG_DEBUG("house ads: action request %lld completed", static_cast<long long>(actionRequest));
}

} // namespace pawvane
