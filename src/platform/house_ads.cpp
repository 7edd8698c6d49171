/*
 * Serves four ad networks through one path: Load gets a ticket, Play puts its clip on screen,
 * BeforeFrame counts the clip down, and EndClip passes the outcome to the handler given to Play.
 * That handler calls Redeem where the view must be accepted before the network's events may pay.
 * One clip plays at a time, shared by all the networks. Game events wait in queue_ for
 * DeliverEvents, while answers of the ticket server run their callbacks directly, without that
 * queue.
 */
#include "house_ads.h"

#include "log.h"

#include <algorithm>

namespace pawvane {

namespace {

// Callbacks the game left unset are skipped, since calling an empty std::function throws.
template <class F, class... A> void Call(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}

// Takes the ticket kept for `key` out of `list`.
template <class K> std::optional<AdTicket> Take(std::vector<std::pair<K, AdTicket>>& list, K key) {
    const auto it =
        std::find_if(list.begin(), list.end(), [key](const auto& e) { return e.first == key; });
    if (it == list.end()) return std::nullopt;
    AdTicket ticket = std::move(it->second);
    // Removing the entry makes a ticket good for one view: a second show with the same id finds
    // nothing.
    list.erase(it);
    return ticket;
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
    // The list holds raw pointers, so the video must leave it here. This also means that HouseAds
    // has to outlive its videos.
    ~SocialVideo() override { std::erase(owner_.socialVideos_, this); }

    void Load() override {
        // Captures the owner and the id instead of this, because the video may be destroyed before
        // the answer comes. The lookup then finds nothing and the ticket is dropped.
        owner_.Load(HouseAdNetwork::Social, [&owner = owner_, id = id_](const AdTicket& ticket) {
            SocialVideo* v = owner.FindSocialVideo(id);
            if (!v) return;
            if (!ticket.fill) return Call(v->events_.failedToLoad, ticket.error);
            v->ticket_ = ticket;
            Call(v->events_.loaded);
        });
    }

    void Show() override {
        if (!ticket_) {
            PV_LOG_WARN("house ads: a social video shown before it loaded");
            return;
        }
        // Taking the ticket out means that each Show needs its own Load; a second Show only logs
        // the warning above.
        const AdTicket ticket = std::move(*ticket_);
        ticket_.reset();
        owner_.Post([&owner = owner_, id = id_] {
            if (SocialVideo* v = owner.FindSocialVideo(id)) Call(v->events_.impression);
        });
        // The view outlives this object: a replaced video still reports its end.
        owner_.Play(HouseAdNetwork::Social, ticket,
                    [&owner = owner_, ticket, completed = events_.completed](bool watched) {
                        if (!watched) return;
                        owner.Redeem(
                            ticket,
                            [&owner, completed] { owner.Post([completed] { Call(completed); }); },
                            [] {});
                    });
    }

    int64_t id() const { return id_; }

private:
    HouseAds& owner_;
    int64_t id_;
    SocialVideoEvents events_;
    std::optional<AdTicket> ticket_; // loaded and not shown yet
};

HouseAds::~HouseAds() = default;

HouseAds::SocialVideo* HouseAds::FindSocialVideo(int64_t id) const {
    for (SocialVideo* v : socialVideos_)
        if (v->id() == id) return v;
    return nullptr;
}

const HouseAdNetworkSetup& HouseAds::SetupOf(HouseAdNetwork network) const {
    switch (network) {
    case HouseAdNetwork::Video:
        return setup_.video;
    case HouseAdNetwork::Social:
        return setup_.social;
    case HouseAdNetwork::Rewarded:
        return setup_.rewarded;
    case HouseAdNetwork::OfferWall:
        return setup_.offerWall;
    }
    return setup_.video;
}

void HouseAds::Load(HouseAdNetwork network, std::function<void(const AdTicket&)> done) {
    const HouseAdNetworkSetup& s = SetupOf(network);
    // The setup is checked before the server, so a network set to fail or to have no ad opens no
    // view there. If both are set, the failure is reported.
    if (s.loadFails || !s.fill) {
        AdTicket none;
        none.error = s.loadFails ? "load failed" : "";
        Post([done = std::move(done), none] { done(none); });
        return;
    }
    if (tickets_) {
        tickets_->OpenAdView(network, std::move(done));
        return;
    }
    AdTicket local;
    // The local ticket carries no token, which is how Redeem knows to pay without asking the
    // server.
    local.fill = true;
    local.clipSeconds = setup_.clipSeconds;
    Post([done = std::move(done), local] { done(local); });
}

void HouseAds::Redeem(const AdTicket& ticket, std::function<void()> paid,
                      std::function<void()> refused) {
    // Paid is queued here, not called. A handler that posts its own event from it is therefore
    // heard one delivery later still.
    if (!tickets_ || ticket.token.empty()) {
        Post(std::move(paid));
        return;
    }
    // Exactly one of the two callbacks runs per answer, directly inside it, so callers post
    // whatever the game is to hear.
    tickets_->CompleteAdView(
        ticket.token, [paid = std::move(paid), refused = std::move(refused)](bool ok) {
            if (ok) return paid();
            PV_LOG_WARN("house ads: the server refused a view's token: no reward");
            refused();
        });
}

void HouseAds::Play(HouseAdNetwork network, const AdTicket& ticket, ClipEnd onEnd) {
    if (playing_) EndClip(false); // a new clip replaces the one on screen, as a close would
    // A ticket without a length of its own plays for the setup's clipSeconds.
    playing_ =
        HouseAdView{network, ticket.clipSeconds > 0 ? ticket.clipSeconds : setup_.clipSeconds};
    onClipEnd_ = std::move(onEnd);
}

void HouseAds::EndClip(bool watched) {
    // The state is cleared before the handler runs, so a clip started from inside it would not be
    // wiped out afterwards. The explicit nullptr is needed because a moved-from std::function is
    // left in an unspecified state.
    playing_.reset();
    ClipEnd onEnd = std::move(onClipEnd_);
    onClipEnd_ = nullptr;
    if (onEnd) onEnd(watched);
}

void HouseAds::Close() {
    if (playing_) EndClip(false);
}

void HouseAds::BeforeFrame(double realSeconds) {
    // The order of the tests matters: the retry time runs down only while there is neither a
    // ticket nor a load under way. After a load without fill, frames of 0.5 s bring the next try
    // on the 20th.
    if (videoInitialized_ && !videoTicket_ && !videoLoading_ && (videoRetryIn_ -= realSeconds) <= 0)
        LoadVideo();
    if (!playing_) return;
    // A player who closes early does so at half the clip.
    const bool early = SetupOf(playing_->network).closesEarly;
    playing_->secondsLeft -= realSeconds;
    const double left =
        early ? playing_->secondsLeft - setup_.clipSeconds / 2 : playing_->secondsLeft;
    if (left <= 0) EndClip(!early);
}

void HouseAds::DeliverEvents() {
    // Events posted while delivering wait for the next frame, so a handler that calls the
    // network again never sees its answer inside the same call.
    for (size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
        // Moved out and popped before the call, because the handler may add to or drain the queue
        // while it runs.
        std::function<void()> event = std::move(queue_.front());
        queue_.pop_front();
        event();
    }
}

// ---- the video ad network -----------------------------------------------------------------------

void HouseAds::Initialize(const std::string& /*gameId*/) {
    if (videoInitialized_) return;
    videoInitialized_ = true;
    LoadVideo();
}

void HouseAds::LoadVideo() {
    // Set before Load, so that BeforeFrame does not start a second load while the answer is
    // pending.
    videoLoading_ = true;
    Load(HouseAdNetwork::Video, [this](const AdTicket& ticket) {
        videoLoading_ = false;
        if (ticket.fill)
            videoTicket_ = ticket;
        else
            videoRetryIn_ = kVideoRetrySeconds;
    });
}

bool HouseAds::IsReady(const std::string& /*placementId*/) const {
    // A clip of any network makes this false, even when the next video ticket has already arrived.
    return videoTicket_.has_value() && !playing_;
}

void HouseAds::Show(const std::string& placementId, std::function<void(VideoShowResult)> done) {
    // Unlike the other networks' shows, this one never replaces a running clip: it answers Failed,
    // through the queue and not inside the call.
    if (!IsReady(placementId)) {
        Post([done = std::move(done)] { Call(done, VideoShowResult::Failed); });
        return;
    }
    const AdTicket ticket = std::move(*videoTicket_);
    videoTicket_.reset();
    Play(HouseAdNetwork::Video, ticket, [this, ticket, done = std::move(done)](bool watched) {
        const auto answer = [this, done](VideoShowResult r) { Post([done, r] { Call(done, r); }); };
        // A skipped view is not redeemed, so its token is never sent back to the server.
        if (!watched) return answer(VideoShowResult::Skipped);
        Redeem(
            ticket, [answer] { answer(VideoShowResult::Finished); },
            [answer] { answer(VideoShowResult::Failed); });
    });
    // No other load can be pending here: IsReady required a ticket, and its arrival ended the
    // previous load.
    LoadVideo(); // the next view, while this one plays
}

// ---- the social ad network ----------------------------------------------------------------------

std::unique_ptr<SocialRewardedVideo>
HouseAds::CreateRewardedVideo(const std::string& /*placementId*/, SocialVideoEvents events) {
    // Ids come from the counter that rewarded ads use too, so no two ads of either kind share one.
    return std::make_unique<SocialVideo>(*this, ++lastAd_, std::move(events));
}

// ---- the rewarded-video network -----------------------------------------------------------------

void HouseAds::Configure(const std::string& /*appId*/, const RewardedVideoOptions& /*options*/,
                         const std::vector<std::string>& zoneIds, RewardedVideoEvents events) {
    rewardedEvents_ = std::move(events);
    // The handlers are looked up at delivery, so a later Configure also takes over events that are
    // already queued.
    Post([this, zoneIds] { Call(rewardedEvents_.configured, zoneIds); });
}

void HouseAds::RequestInterstitial(const std::string& zoneId,
                                   const RewardedVideoOptions& /*options*/) {
    Load(HouseAdNetwork::Rewarded, [this, zoneId](const AdTicket& ticket) {
        // A failed load and a missing ad look the same to the game here: both give requestFailed
        // with the zone.
        if (!ticket.fill) return Call(rewardedEvents_.requestFailed, zoneId);
        const RewardedAd ad{++lastAd_, zoneId};
        // Stored before the event, so that the delivered handler can show the ad at once.
        deliveredAds_.emplace_back(ad.id, ticket);
        Call(rewardedEvents_.delivered, ad);
    });
}

void HouseAds::Show(const RewardedAd& ad) {
    std::optional<AdTicket> ticket = Take(deliveredAds_, ad.id);
    if (!ticket) {
        PV_LOG_WARN("house ads: rewarded ad %lld is not one delivered",
                    static_cast<long long>(ad.id));
        return;
    }
    // Queued ahead of Play, so opened comes before this ad's own close and reward.
    Post([this, ad] { Call(rewardedEvents_.opened, ad); });
    Play(HouseAdNetwork::Rewarded, *ticket, [this, ad, ticket = *ticket](bool watched) {
        const auto closed = [this, ad] { Call(rewardedEvents_.closed, ad); };
        const auto reward = [this, ad] {
            Call(rewardedEvents_.rewardGranted, ad.zoneId, true, std::string("house clip"), 1);
        };
        // The network's close pays as its reward does, so an early close too is taken back by the
        // server first.
        Redeem(
            ticket,
            [this, watched, closed, reward] {
                // Redeem runs for early closes as well, and the outcome is sorted out here: an
                // unwatched clip reports its close alone. A refused token reports neither event,
                // since the close would pay too.
                if (!watched) {
                    Post(closed);
                } else if (setup_.rewardAfterClose) {
                    Post(closed);
                    Post(reward);
                } else {
                    Post(reward);
                    Post(closed);
                }
            },
            [] {});
    });
}

// ---- the offer-wall network ---------------------------------------------------------------------

void HouseAds::SetPlacementEvents(OfferWallEvents events) {
    offerWallEvents_ = std::move(events);
}

OfferWallPlacement HouseAds::CreatePlacement(const std::string& /*name*/) {
    // Numbers start at 1, and asking twice for the same name gives two separate placements.
    return ++lastPlacement_;
}

void HouseAds::RequestContent(OfferWallPlacement placement) {
    Load(HouseAdNetwork::OfferWall, [this, placement](const AdTicket& ticket) {
        if (!ticket.error.empty())
            return Call(offerWallEvents_.requestFailed, placement, ticket.error);
        // Kept before the events, so a handler can call ShowContent straight away. Two filled
        // requests for one placement leave two entries, and the older is shown first.
        if (ticket.fill) placementsWithContent_.emplace_back(placement, ticket);
        Call(offerWallEvents_.requestSucceeded, placement, ticket.fill);
        if (ticket.fill) Call(offerWallEvents_.contentReady, placement);
    });
}

void HouseAds::ShowContent(OfferWallPlacement placement) {
    std::optional<AdTicket> ticket = Take(placementsWithContent_, placement);
    if (!ticket) {
        // Without content there is only videoFailed: no clip starts and no dismissed follows.
        Post([this, placement] { Call(offerWallEvents_.videoFailed, placement); });
        return;
    }
    // Content is shown once; the next view asks again.
    Post([this, placement] {
        // Both calls share one queued event, so shown and videoStarted arrive in the same
        // delivery, in this order.
        Call(offerWallEvents_.shown, placement);
        Call(offerWallEvents_.videoStarted, placement);
    });
    Play(HouseAdNetwork::OfferWall, *ticket, [this, placement, ticket = *ticket](bool watched) {
        const auto dismissed = [this, placement] { Call(offerWallEvents_.dismissed, placement); };
        // An early close goes straight to dismissed and leaves the token unredeemed.
        if (!watched) return Post(dismissed);
        Redeem(
            ticket,
            [this, placement, dismissed] {
                // Posted ahead of dismissed, as is videoFailed below, so the game knows the result
                // by the time the content goes away.
                Post([this, placement] { Call(offerWallEvents_.videoCompleted, placement); });
                Post(dismissed);
            },
            [this, placement, dismissed] {
                Post([this, placement] { Call(offerWallEvents_.videoFailed, placement); });
                Post(dismissed);
            });
    });
}

void HouseAds::CompleteActionRequest(int64_t actionRequest) {
    // Nothing here waits for the action request, so it is only logged.
    PV_LOG_DEBUG("house ads: action request %lld completed", static_cast<long long>(actionRequest));
}

} // namespace pawvane
