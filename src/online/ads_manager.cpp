/*
 * Connects rewarded-video networks to the game: their events become a few readiness flags and, for
 * a completed view, one call into the data manager. Awake publishes the manager as
 * AdsLink::instance and subscribes to the offer wall; initAds then sets up the other networks and
 * asks for the first ads. Events set isLoaded, IsAdAvailable and ad, and CanShowRewardedVideo and
 * ShowRewardedVideo read them in the same order of preference. Handlers that use the manager or
 * pay a reward are wrapped by Guard, because the networks can outlive it.
 */
#include "ads_manager.h"

#include "data/data_manager.h"
#include "data/scene_object_checks.h"
#include "platform/analytics_service.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace pawvane {

void AdsManager::Awake() {
    // Both tests come before anything is published, so a manager that is turned away neither
    // replaces the shared instance nor adds a second subscription to the offer wall.
    if (IsOnDuplicateHub(*this)) return;
    if (AdsLink::instance && AdsLink::instance != this)
        return; // an earlier boot's manager lives on
    AdsLink::instance = this;
    // The data manager awoke first and found no ads yet; its offer-wall subscription is made here.
    RegisterOfferWallCallbacks();
}

void AdsManager::OnDestroy() {
    // A manager that Awake turned away is destroyed too; without this test it would clear the
    // pointer to the one in use.
    if (AdsLink::instance == this) AdsLink::instance = nullptr;
}

// self_ is the lasting owner of the shared pointer, so lock() fails once the manager is destroyed
// and the handler is skipped. A captured `this` would dangle instead, since the networks keep
// these functions. The handler receives the manager as its first argument and should use that.
template <class... A, class F> std::function<void(A...)> AdsManager::Guard(F f) {
    std::weak_ptr<AdsManager*> weak = self_;
    return [weak, f](A... args) {
        if (const auto self = weak.lock()) f(**self, args...);
    };
}

const AdNetworks& AdsManager::networks() const {
    return engine().services().ads;
}

void AdsManager::GetAdsRewardItem() {
    if (DataManager* dm = DataManager::instance) dm->GetAdsRewardItem();
}

// ---- start-up -----------------------------------------------------------------------------------

void AdsManager::RegisterOfferWallCallbacks() {
    OfferWallNetwork* wall = networks().offerWall;
    // Without an offer wall subscribed_ stays false, so a later call can still subscribe. Once it
    // is set, further calls do nothing.
    if (!wall || subscribed_) return;
    subscribed_ = true;
    using P = OfferWallPlacement;
    OfferWallEvents e;
    e.requestSucceeded = [](P p, bool content) {
        PV_LOG_DEBUG("offer wall %lld: content %s", static_cast<long long>(p),
                     content ? "available" : "not available");
    };
    e.requestFailed = [](P p, const std::string& error) {
        PV_LOG_DEBUG("offer wall %lld: request failed: %s", static_cast<long long>(p),
                     error.c_str());
    };
    e.contentReady = [](P p) {
        PV_LOG_DEBUG("offer wall %lld: content ready", static_cast<long long>(p));
    };
    e.shown = [](P p) { PV_LOG_DEBUG("offer wall %lld: shown", static_cast<long long>(p)); };
    e.dismissed = [](P p) {
        PV_LOG_DEBUG("offer wall %lld: dismissed", static_cast<long long>(p));
    };
    // Captures the network and not the manager, so a request is still completed after the manager
    // is gone. Purchase and reward requests are completed here without paying anything; the offer
    // wall pays through videoCompleted.
    const auto completeAction = [wall](P p, int64_t request) {
        PV_LOG_DEBUG("offer wall %lld: action request %lld", static_cast<long long>(p),
                     static_cast<long long>(request));
        wall->CompleteActionRequest(request);
    };
    e.purchaseRequest = completeAction;
    e.rewardRequest = completeAction;
    e.videoStarted = [](P p) {
        PV_LOG_DEBUG("offer wall %lld: video started", static_cast<long long>(p));
    };
    e.videoFailed = [](P p) {
        PV_LOG_DEBUG("offer wall %lld: video failed", static_cast<long long>(p));
    };
    e.videoCompleted = Guard<P>([](AdsManager&, P) { GetAdsRewardItem(); });
    wall->SetPlacementEvents(std::move(e));
}

void AdsManager::initAds() {
    const AdNetworks& n = networks();
    if (n.video) n.video->Initialize(kVideoGameId);
    // A development run stops here with just the video network initialised: the rewarded network
    // is not configured, and neither a social video nor an offer-wall placement is requested.
    if (engine().services().device && engine().device().IsDevelopmentRun()) return;
    // appOptions doubles as the mark that Configure was called. A second initAds finds it filled
    // and skips the block, so the handlers are registered once.
    if (!appOptions && n.rewarded) {
        appOptions = RewardedVideoOptions{};
        RewardedVideoEvents e;
        e.configured = Guard<const std::vector<std::string>&>(
            [](AdsManager& m, const std::vector<std::string>& zones) {
                // An empty zone list leaves IsAdInitialized false, but the request below is made
                // all the same.
                if (!zones.empty()) m.IsAdInitialized = true;
                m.RequestAd();
            });
        e.delivered = Guard<const RewardedAd&>([](AdsManager& m, const RewardedAd& delivered) {
            // Show takes this same object later, so it is stored before the flag that lets
            // ShowRewardedVideo use it.
            m.ad = delivered;
            m.IsAdAvailable = true;
        });
        e.requestFailed = Guard<const std::string&>([](AdsManager& m, const std::string& zone) {
            PV_LOG_DEBUG("rewarded video: request for zone %s failed", zone.c_str());
            m.IsAdAvailable = false;
        });
        e.opened = Guard<const RewardedAd&>(
            [](AdsManager& m, const RewardedAd&) { m.IsAdAvailable = false; });
        // Closing the ad pays the reward, as the granted reward does; whichever comes first pays.
        e.closed = Guard<const RewardedAd&>([](AdsManager& m, const RewardedAd&) {
            m.IsAdAvailable = false;
            GetAdsRewardItem();
        });
        e.expiring = Guard<const RewardedAd&>([](AdsManager& m, const RewardedAd&) {
            // The old ad is cleared before the new request. In the other order, a delivery made
            // during RequestAd would be wiped out again.
            m.ad = {};
            m.IsAdAvailable = false;
            m.RequestAd();
        });
        e.purchasePrompt = [](const std::string& product) {
            PV_LOG_DEBUG("rewarded video: purchase prompt %s", product.c_str());
        };
        e.rewardGranted = Guard<const std::string&, bool, const std::string&, int>(
            [](AdsManager&, const std::string& zone, bool success, const std::string& name,
               int amount) {
                PV_LOG_DEBUG("rewarded video: zone %s granted %d %s (%s)", zone.c_str(), amount,
                             name.c_str(), success ? "success" : "no success");
                GetAdsRewardItem();
            });
        e.customMessage = [](const std::string& message) {
            PV_LOG_DEBUG("rewarded video: %s", message.c_str());
        };
        n.rewarded->Configure(kRewardedAppId, *appOptions, {kRewardedZoneId}, std::move(e));
    }
    if (!isLoaded) RequestSocialVideo();
    requestOfferWall();
}

// ---- showing ------------------------------------------------------------------------------------

bool AdsManager::isAdsReady() const {
    const VideoAdNetwork* video = networks().video;
    return video && video->IsReady(kVideoPlacementId);
}

bool AdsManager::CanShowRewardedVideo() const {
    const AdNetworks& n = networks();
    // These four conditions repeat the branches of ShowRewardedVideo and must change together with
    // them. Otherwise the game could offer a video that cannot be shown, or hide one that can.
    return isAdsReady() || (isLoaded && rewardedVideoAd) || (IsAdAvailable && n.rewarded) ||
           (videoPlacement && n.offerWall);
}

void AdsManager::ShowRewardedVideo() {
    const AdNetworks& n = networks();
    // The first network that is ready wins. With no video ready, isLoaded false and IsAdAvailable
    // true, for example, the rewarded network shows the stored ad and the offer wall is not asked.
    if (isAdsReady()) {
        n.video->Show(kVideoPlacementId,
                      Guard<VideoShowResult>(
                          [](AdsManager& m, VideoShowResult r) { m.HandleShowResult(r); }));
    } else if (isLoaded && rewardedVideoAd) {
        rewardedVideoAd->Show();
        isLoaded = false;
    } else if (IsAdAvailable && n.rewarded) {
        n.rewarded->Show(ad);
    } else if (videoPlacement && n.offerWall) {
        n.offerWall->ShowContent(videoPlacement);
    } else {
        // Nothing can be shown this time; the next call can show the offer wall's video.
        requestOfferWallVideo();
    }
    if (!isLoaded) RequestSocialVideo();
}

void AdsManager::HandleShowResult(VideoShowResult result) {
    switch (result) {
    case VideoShowResult::Finished:
        GetAdsRewardItem();
        break;
    case VideoShowResult::Skipped:
        PV_LOG_DEBUG("video ad skipped: no reward");
        break;
    case VideoShowResult::Failed:
        PV_LOG_DEBUG("video ad failed to show");
        break;
    }
}

void AdsManager::RequestSocialVideo() {
    SocialAdNetwork* social = networks().social;
    if (!social) return;
    SocialVideoEvents e;
    e.loaded = Guard<>([](AdsManager& m) { m.isLoaded = true; });
    // A failed load leaves isLoaded false, so the next ShowRewardedVideo or initAds can ask again.
    e.failedToLoad = [](const std::string& error) {
        PV_LOG_DEBUG("social video failed to load: %s", error.c_str());
    };
    e.impression = [] { PV_LOG_DEBUG("social video: impression"); };
    e.clicked = [] { PV_LOG_DEBUG("social video: clicked"); };
    e.completed = Guard<>([](AdsManager& m) { m.OnRewardSocial(); });
    // The new object replaces the previous one, whose events stop with it.
    rewardedVideoAd = social->CreateRewardedVideo(SocialAdID, std::move(e));
    rewardedVideoAd->Load();
}

void AdsManager::OnRewardSocial() {
    GetAdsRewardItem();
}

void AdsManager::RequestAd() {
    if (RewardedVideoNetwork* rewarded = networks().rewarded)
        rewarded->RequestInterstitial(kRewardedZoneId, RewardedVideoOptions{false, false});
}

void AdsManager::requestOfferWall() {
    OfferWallNetwork* wall = networks().offerWall;
    // Zero stands for no placement yet, so repeated initAds calls keep the one already made. No
    // content is requested for it here.
    if (wall && !offerwallPlacement)
        offerwallPlacement = wall->CreatePlacement(kOfferWallPlacementName);
}

void AdsManager::requestOfferWallVideo() {
    OfferWallNetwork* wall = networks().offerWall;
    if (!wall) return;
    // The direct-play placement is made once, while videoPlacement is made anew by each call. The
    // first call therefore requests content for two placements and a second call for one. A
    // non-zero videoPlacement is what opens the offer-wall branch of ShowRewardedVideo.
    if (!directPlayPlacement) {
        directPlayPlacement = wall->CreatePlacement(kOfferWallPlacementName);
        wall->RequestContent(directPlayPlacement);
    }
    videoPlacement = wall->CreatePlacement(kOfferWallPlacementName);
    wall->RequestContent(videoPlacement);
}

void AdsManager::setAnalyticsEvent(const std::string& pName, const std::string& pValue) {
    PV_LOG_DEBUG("analytics: Pawvane %s=%s", pName.c_str(), pValue.c_str());
    // Every event of the game is "Pawvane"; the service keeps the parameter.
    if (AnalyticsService* analytics = engine().services().analytics)
        analytics->LogEvent(pName, pValue);
}

} // namespace pawvane
