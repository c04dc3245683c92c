#pragma once
// Puts ads on the screen as UI made at run time on a canvas above every other one: banner strips,
// the interstitial card and the rewarded video with its countdown, both with a close control named
// "CloseAd". The same objects exist headless, so scripts and the player bot close an ad the way a
// person does (`tap //CloseAd`). Runs on the main thread, ticked once a frame by MobileAds.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace gw {

class BannerView;
class FocusHint;
class FullScreenAd;
class GameObject;
class MobileAds;
class Text;
class UiImage;
class World;

class AdPresenter {
public:
    AdPresenter(MobileAds& ads, World& world);
    ~AdPresenter();

    bool present(const std::shared_ptr<FullScreenAd>& ad);
    std::shared_ptr<FullScreenAd> showing() const { return showing_; }
    /// The close control was used: the ad leaves the screen (a rewarded video closed before its
    /// end pays nothing).
    void close();
    void addBanner(const std::shared_ptr<BannerView>& banner);
    std::vector<std::shared_ptr<BannerView>> bannersOnScreen() const;

    /// Countdown, reward, self-closing and banner strips, once a frame.
    void tick();

    /// Real seconds the current full-screen ad has been on the screen.
    double shownFor() const;
    /// Whether the rewarded video on the screen has run to its end (its reward is reported).
    bool rewardEarned() const { return rewardReported_; }
    /// The overlay's root object (created on first use), for tests.
    GameObject* root() const { return root_.get(); }

private:
    struct BannerSlot {
        std::weak_ptr<BannerView> banner;
        Ref<GameObject> object;
    };
    void ensureRoot();
    void buildFullScreen();
    void finish(bool raiseClosed);
    GameObject& makeBox(const std::string& name, GameObject& parent);
    double now() const;

    MobileAds& ads_;
    World& world_;
    Ref<GameObject> root_;
    Ref<GameObject> fullScreen_;
    Ref<Text> title_;
    Ref<Text> countdown_;
    Ref<UiImage> progress_;
    Ref<FocusHint> closeHint_;
    std::shared_ptr<FullScreenAd> showing_;
    std::vector<BannerSlot> banners_;
    double shownAt_ = 0.0;
    bool rewarded_ = false;
    bool rewardReported_ = false;
    int lastShownNumber_ = -1;
};

} // namespace gw
