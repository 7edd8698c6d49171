// AdsManager: the data manager's ad operations, over the four ad networks the engine hands us.
//
// A rewarded video is shown from the first network that can (ShowRewardedVideo's fallback
// order). Whichever network then reports a completed view, the one reward routine
// (DataManager::GetAdsRewardItem) pays the purpose the caller set in curAdsType before asking, and
// clears it: a second completion of the same view (a granted reward and a close) pays nothing.
//
// Created in the boot scene beside the data managers, it lives as long as DataManager. Network
// events that arrive after it is gone are dropped. Without networks (offline) nothing is ever
// ready and every call only logs.
#pragma once

#include "data/ads_link.h"
#include "platform/ad_networks.h"
#include "platform/component.h"

#include <memory>
#include <optional>
#include <string>

namespace pawvane {

class AdsManager : public Component, public AdsLink {
public:
    // The identifiers our ad service issued for this game.
    static constexpr const char* kVideoGameId = "pawvane-house";
    static constexpr const char* kVideoPlacementId = "rewardedVideo";
    static constexpr const char* kRewardedAppId = "pawvane-house-app";
    static constexpr const char* kRewardedZoneId = "pawvane-house-zone";
    static constexpr const char* kOfferWallPlacementName = "pawvane_house_video";

    std::string SocialAdID = "pawvane-house-social";
    OfferWallPlacement directPlayPlacement = 0;
    OfferWallPlacement offerwallPlacement = 0;
    RewardedAd ad;
    std::optional<RewardedVideoOptions> appOptions;
    bool IsAdInitialized = false;
    bool IsAdAvailable = false;
    OfferWallPlacement videoPlacement = 0;
    std::unique_ptr<SocialRewardedVideo> rewardedVideoAd;
    bool isLoaded = false;

    // AdsLink
    void RegisterOfferWallCallbacks() override;
    void initAds() override;
    void setAnalyticsEvent(const std::string& pName, const std::string& pValue) override;
    void ShowRewardedVideo() override;
    bool IsRewardedVideoReady() const override { return isAdsReady(); }
    bool CanShowRewardedVideo() const override;

    bool isAdsReady() const;
    void HandleShowResult(VideoShowResult result);
    void RequestSocialVideo();
    void OnRewardSocial();
    void RequestAd();
    void requestOfferWall();
    void requestOfferWallVideo();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const AdNetworks& networks() const;
    // The reward routine of the data manager, if it is there.
    static void GetAdsRewardItem();
    // Wraps an event handler `f(AdsManager&, A...)` so that it does nothing once this manager is
    // gone.
    template <class... A, class F> std::function<void(A...)> Guard(F f);

    bool subscribed_ = false;
    std::shared_ptr<AdsManager*> self_ = std::make_shared<AdsManager*>(this);
};

} // namespace pawvane
