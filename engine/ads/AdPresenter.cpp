/*
 * Shows ads as ordinary UI objects in the game's scene and times them. Everything hangs from one
 * root canvas built on first need: a single full-screen card, reused by each showing, and a strip
 * per banner view. A showing starts in present, is advanced by tick and ends in finish, whether
 * the close control, the clock or a destroyed ad ends it. Banner visibility and the countdown
 * change only inside tick, so it has to run regularly.
 */
#include "engine/ads/AdPresenter.h"

#include <cmath>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace gw {

namespace {

// Above every canvas the game makes: an ad covers the game, whatever the game shows.
constexpr int kOverlaySortOrder = 32000;

const Color kDim{0.04f, 0.05f, 0.08f, 0.92f};
const Color kCard{0.97f, 0.97f, 0.95f, 1.0f};
const Color kInk{0.12f, 0.13f, 0.16f, 1.0f};
const Color kAccent{0.95f, 0.62f, 0.10f, 1.0f};
const Color kClose{0.80f, 0.18f, 0.16f, 1.0f};
const Color kBanner{0.16f, 0.42f, 0.85f, 0.96f};

Vec2 anchorOf(AdPosition p) {
    switch (p) {
    case AdPosition::Top:
        return {0.5f, 1.0f};
    case AdPosition::Bottom:
        return {0.5f, 0.0f};
    case AdPosition::TopLeft:
        return {0.0f, 1.0f};
    case AdPosition::TopRight:
        return {1.0f, 1.0f};
    case AdPosition::BottomLeft:
        return {0.0f, 0.0f};
    case AdPosition::BottomRight:
        return {1.0f, 0.0f};
    case AdPosition::Center:
        return {0.5f, 0.5f};
    case AdPosition::Right:
        return {1.0f, 0.5f};
    }
    return {0.5f, 1.0f};
}

// The object must already have a RectTransform, as those from makeBox do; the pointer is
// dereferenced unchecked.
RectTransform& rectOf(GameObject& o) {
    return *o.getComponent<RectTransform>();
}

// With both anchors on one point, sizeDelta is the box's own size and offset runs from the anchor
// to the pivot.
void place(GameObject& o, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
    auto& r = rectOf(o);
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = offset;
    r.sizeDelta = size;
}

Text& label(GameObject& o, const std::string& text, int size, Color color) {
    auto& t = o.addComponent<Text>();
    t.fontSize = size;
    t.color = color;
    t.setText(text);
    return t;
}

} // namespace

// Only references are kept, so the SDK object and the world must outlive the presenter.
AdPresenter::AdPresenter(MobileAds& ads, World& world) : ads_(ads), world_(world) {}

AdPresenter::~AdPresenter() {
    // A replaced SDK takes its overlay with it; at the end of a run the scene has gone first.
    if (auto* root = root_.get()) root->scene().destroy(*root);
}

double AdPresenter::now() const {
    return world_.time().realtimeSinceStartup();
}

// shownAt_ keeps its old value after an ad ends, hence the explicit zero while nothing is showing.
double AdPresenter::shownFor() const {
    return showing_ ? now() - shownAt_ : 0.0;
}

GameObject& AdPresenter::makeBox(const std::string& name, GameObject& parent) {
    GameObject& o = world_.scene().createObject(name, &parent.transform());
    o.addComponent<RectTransform>();
    return o;
}

// A new root means the old children are gone too, so their handles are dropped and get rebuilt
// under the new one. The banner slots themselves stay registered.
void AdPresenter::ensureRoot() {
    if (root_ && !root_->isDestroyed()) return;
    GameObject& root = world_.scene().createObject("AdOverlay");
    root.markDontDestroyOnLoad();
    root.addComponent<AdOverlay>();
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortOrder = kOverlaySortOrder;
    root_ = root.ref();
    fullScreen_.reset();
    for (auto& slot : banners_)
        slot.object.reset();
}

void AdPresenter::buildFullScreen() {
    // Has to come before the fullScreen_ test, because it clears that handle when the root had to
    // be made again.
    ensureRoot();
    if (fullScreen_) return;
    GameObject& screen = makeBox("AdFullScreen", *root_);
    rectOf(screen).stretchToParent();
    screen.addComponent<UiImage>().color = kDim; // catches every tap meant for the game below

    GameObject& card = makeBox("AdCard", screen);
    place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 440.0f});
    auto& cardImage = card.addComponent<UiImage>();
    cardImage.sprite = "builtin:rounded";
    cardImage.type = ImageType::Sliced;
    cardImage.color = kCard;

    GameObject& title = makeBox("AdTitle", card);
    place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {660.0f, 60.0f});
    title_ = label(title, "", 40, kInk).ref<Text>();

    GameObject& countdown = makeBox("AdCountdown", card);
    place(countdown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {660.0f, 120.0f});
    countdown_ = label(countdown, "", 30, kInk).ref<Text>();

    GameObject& track = makeBox("AdProgressTrack", card);
    place(track, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 60.0f}, {600.0f, 18.0f});
    track.addComponent<UiImage>().color = Color(0.82f, 0.82f, 0.80f, 1.0f);
    GameObject& bar = makeBox("AdProgress", track);
    rectOf(bar).stretchToParent();
    auto& fill = bar.addComponent<UiImage>();
    fill.color = kAccent;
    // The bar always spans the whole track; progress is the filled share, from 0 to 1, so nothing
    // is resized.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillOrigin = FillOrigin::Left;
    fill.setFillAmount(0.0f);
    progress_ = fill.ref<UiImage>();

    // Named after what it does, as every control of the game is, so scripts can tap it.
    GameObject& close = makeBox("CloseAd", card);
    // Anchor and pivot are both the card's top right corner, so on the 760 wide card the button
    // runs from 624 to 744, leaving 16 units to the edge.
    place(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {-16.0f, -16.0f}, {120.0f, 52.0f});
    auto& closeImage = close.addComponent<UiImage>();
    closeImage.sprite = "builtin:rounded";
    closeImage.type = ImageType::Sliced;
    closeImage.sliceBorder = 16.0f;
    closeImage.color = kClose;
    auto& button = close.addComponent<Button>();
    // The listener holds the SDK weakly, so a click after the SDK has gone does nothing. The SDK
    // must already be owned by a shared_ptr here, or the weak pointer is empty from the start.
    button.onClick.addListener([weak = ads_.weak_from_this()] {
        if (auto ads = weak.lock()) ads->closeAd();
    });
    // Back (Escape, the pad's B) closes an ad. Closing a rewarded video throws its reward away,
    // so there the control never holds the focus by itself (present marks it).
    auto& hint = close.addComponent<FocusHint>();
    hint.back = true;
    closeHint_ = hint.ref<FocusHint>();
    GameObject& closeText = makeBox("CloseAdLabel", close);
    rectOf(closeText).stretchToParent();
    label(closeText, "Close X", 24, Color(1.0f));

    // Built hidden, so that every showing is a change of state the trace reports.
    screen.setActive(false);
    fullScreen_ = screen.ref();
}

// Ads are not queued: a null ad, or a second one during a showing, is refused with nothing
// changed.
bool AdPresenter::present(const std::shared_ptr<FullScreenAd>& ad) {
    if (showing_ || !ad) return false;
    buildFullScreen();
    showing_ = ad;
    shownAt_ = now();
    rewarded_ = ad->kind() == AdKind::Rewarded;
    rewardReported_ = false;
    // The seconds left are at least 1 whenever they are displayed, so -1 forces the first text to
    // be written.
    lastShownNumber_ = -1;
    if (title_) title_->setText(rewarded_ ? "Rewarded video" : "Advertisement");
    if (auto* hint = closeHint_.get()) hint->destructive = rewarded_;
    if (progress_) progress_->setFillAmount(0.0f);
    fullScreen_->setActive(true);
    // Fills in the countdown at once. If the configured interstitial length is 0, this already
    // finishes the ad, and the result is still true.
    tick();
    return true;
}

void AdPresenter::close() {
    if (!showing_) return;
    finish(true);
}

// showing_ is emptied and the screen hidden before the ad is told, so code run by closed can
// present another ad. The local pointer keeps the ad alive for that call.
void AdPresenter::finish(bool raiseClosed) {
    auto ad = std::move(showing_);
    showing_.reset();
    if (auto* screen = fullScreen_.get()) screen->setActive(false);
    if (ad) ad->closed(raiseClosed);
}

// The slot does not keep the view alive; its strip is built by the first tick that finds it on
// screen.
void AdPresenter::addBanner(const std::shared_ptr<BannerView>& banner) {
    banners_.push_back({banner, {}});
}

// Asks the views, not the strips, so a banner can be listed before tick has built its strip.
std::vector<std::shared_ptr<BannerView>> AdPresenter::bannersOnScreen() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (const auto& slot : banners_)
        if (auto b = slot.banner.lock(); b && !b->isDestroyed() && b->isOnScreen()) out.push_back(b);
    return out;
}

void AdPresenter::tick() {
    // Banners: one strip per banner view, shown while the view is visible with content.
    for (auto it = banners_.begin(); it != banners_.end();) {
        auto banner = it->banner.lock();
        if (!banner || banner->isDestroyed()) {
            if (auto* o = it->object.get()) o->scene().destroy(*o);
            it = banners_.erase(it);
            continue;
        }
        bool want = banner->isOnScreen();
        if (want && !it->object) {
            ensureRoot();
            GameObject& strip = makeBox("AdBanner", *root_);
            Vec2 anchor = anchorOf(banner->position());
            AdSize size = banner->size();
            // Using the anchor as pivot keeps the strip inside the edge: for Bottom, {0.5, 0}, its
            // lower edge lies on the root's lower edge, centred.
            place(strip, anchor, anchor, Vec2(0.0f), Vec2(float(size.width), float(size.height)));
            auto& image = strip.addComponent<UiImage>();
            image.color = kBanner;
            image.raycastTarget = false; // a stand-in banner never steals a tap from the game
            GameObject& text = makeBox("AdBannerLabel", strip);
            rectOf(text).stretchToParent();
            label(text, "Ad  " + std::to_string(size.width) + " x " + std::to_string(size.height), 20,
                  Color(1.0f));
            strip.setActive(false);
            it->object = strip.ref();
        }
        if (auto* o = it->object.get(); o && o->activeSelf() != want) o->setActive(want);
        ++it;
    }

    if (!showing_) return;
    // An ad destroyed while showing is taken down with raiseClosed false, unlike the other
    // endings.
    if (showing_->isDestroyed()) {
        finish(false);
        return;
    }
    AdsSettings s = ads_.settings();
    double t = shownFor();
    if (rewarded_) {
        // Tested before the reward: closing early at 3 s of a 5 s video gives none. Once the
        // reward is reported, this no longer applies.
        if (!rewardReported_ && s.rewardedOutcome == RewardedOutcome::CloseEarly &&
            t >= s.closeEarlyAfterSeconds) {
            close();
            return;
        }
        if (!rewardReported_ && t >= s.rewardedSeconds) {
            rewardReported_ = true;
            // The network confirms the reward from its own thread, as the mobile SDKs do.
            std::weak_ptr<FullScreenAd> weak = showing_;
            // The weak pointer may be empty by the time the worker runs, and the cast then yields
            // null. The cast relies on rewarded_, which present took from the ad's kind.
            ads_.runOnWorker(0, [weak] {
                auto ad = std::static_pointer_cast<RewardedAd>(weak.lock());
                if (ad && !ad->isDestroyed()) ad->onUserEarnedReward.raise(ad->reward());
            });
            if (countdown_) countdown_->setText("Reward earned!");
            if (progress_) progress_->setFillAmount(1.0f);
        }
        // The end card keeps its text until the extra time is over: with 5 s and 2 s, the reward
        // comes at 5 and the close at 7.
        if (rewardReported_) {
            if (t >= s.rewardedSeconds + s.rewardedEndCardSeconds) finish(true);
            return;
        }
        // Rounding up means 4.9 s left reads 5 and 0.8 reads 1. The text is rewritten only when
        // that number changes.
        int left = static_cast<int>(std::ceil(s.rewardedSeconds - t));
        if (left != lastShownNumber_) {
            lastShownNumber_ = left;
            if (countdown_) countdown_->setText("Reward in " + std::to_string(left) + " s");
        }
        if (progress_ && s.rewardedSeconds > 0.0) progress_->setFillAmount(float(t / s.rewardedSeconds));
    } else {
        if (t >= s.interstitialSeconds) {
            finish(true);
            return;
        }
        int left = static_cast<int>(std::ceil(s.interstitialSeconds - t));
        if (left != lastShownNumber_) {
            lastShownNumber_ = left;
            if (countdown_) countdown_->setText("Closes in " + std::to_string(left) + " s");
        }
        // At 2 s of a 5 s interstitial the bar is 0.4 full and the text says 3.
        if (progress_ && s.interstitialSeconds > 0.0)
            progress_->setFillAmount(float(t / s.interstitialSeconds));
    }
}

} // namespace gw
