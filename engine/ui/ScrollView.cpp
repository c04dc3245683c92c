/*
 * Shows a row or column of pages through a viewport one page in size. page_ is the page to rest on
 * and position_ the current place in pages, fractional during a drag or glide. goToPage() and the
 * end of a drag choose page_ and record glideFrom_; update() then moves position_ toward page_,
 * and apply() turns it into anchors. While dragPointer_ holds an id, update() leaves position_ to
 * onDrag().
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/PageMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace gw {

void ScrollView::reflect(TypeBuilder<ScrollView>& t) {
    t.name("ScrollView");
    t.field("content", &ScrollView::content);
    t.field("horizontal", &ScrollView::horizontal);
    t.field("glideSeconds", &ScrollView::glideSeconds);
    t.field("page", &ScrollView::page_);
    t.field("onPageChanged", &ScrollView::onPageChanged);
    t.op("GoToPage", &ScrollView::goToPage);
    t.op("SetPage", &ScrollView::setPage);
    t.op("NextPage", &ScrollView::nextPage);
    t.op("PreviousPage", &ScrollView::previousPage);
}

int ScrollView::pageCount() const {
    GameObject* c = content.get();
    if (!c) return 0;
    int n = 0;
    for (Transform* child : c->transform().children())
        n += child->gameObject().activeSelf() ? 1 : 0;
    return n;
}

void ScrollView::start() {
    page_ = PageMath::clampPage(page_, pageCount());
    // The first page is shown in place, without a glide and without raising onPageChanged.
    position_ = float(page_);
    apply();
}

void ScrollView::changePage(int page) {
    page = PageMath::clampPage(page, pageCount());
    // Going to the page already chosen raises no event, and neither does a step past either end,
    // since the clamp brings it back to the same page.
    if (page == page_) return;
    page_ = page;
    onPageChanged.invoke(Value(page_), &world().log());
}

void ScrollView::goToPage(int page) {
    glideFrom_ = position_;
    changePage(page);
    if (glideSeconds <= 0.0f) position_ = float(page_);
    apply();
}

void ScrollView::setPage(int page) {
    changePage(page);
    position_ = float(page_);
    apply();
}

void ScrollView::update() {
    if (dragPointer_ >= 0 || position_ == float(page_)) {
        // Placed anew even at rest, so pages added, activated or hidden since the last frame get
        // their places.
        apply();
        return;
    }
    const float distance = std::abs(float(page_) - glideFrom_);
    // The speed comes from the whole glide, not from what is left, so it stays constant: 3 pages
    // in 0.3 s is 10 pages per second. Distances under one page use the speed of a full page, so
    // settling back by 0.4 pages takes 0.12 s instead of crawling.
    const float speed = std::max(distance, 1.0f) / std::max(glideSeconds, 1e-3f);
    position_ = moveTowards(position_, float(page_), speed * time().unscaledDeltaTime());
    apply();
}

void ScrollView::apply() {
    GameObject* c = content.get();
    if (!c) return;
    // Everything is placed with anchors, in fractions of the viewport, so no pixel size is needed:
    // page i spans [i, i + 1] viewports and the content is shifted back by the position.
    if (auto* r = c->getComponent<RectTransform>()) {
        r->stretchToParent();
        // At position 1.5 the content spans -1.5 to -0.5 of the viewport, which leaves the second
        // half of page 1 and the first half of page 2 in view.
        if (horizontal)
            r->setAnchors(Vec2(-position_, 0.0f), Vec2(1.0f - position_, 1.0f));
        else
            r->setAnchors(Vec2(0.0f, position_), Vec2(1.0f, 1.0f + position_));
    }
    int i = 0;
    for (Transform* child : c->transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* r = child->gameObject().getComponent<RectTransform>()) {
            r->stretchToParent();
            const float f = float(i);
            if (horizontal)
                r->setAnchors(Vec2(f, 0.0f), Vec2(f + 1.0f, 1.0f));
            else
                r->setAnchors(Vec2(0.0f, -f), Vec2(1.0f, 1.0f - f));
        }
        ++i;
    }
}

float ScrollView::viewportPixels() const {
    UiSystem* ui = UiSystem::of(world());
    if (!ui) return 0.0f;
    auto r = ui->screenRectOf(gameObject());
    if (!r) return 0.0f;
    return horizontal ? r->size().x : r->size().y;
}

void ScrollView::onBeginDrag(const PointerEventData& e) {
    if (dragPointer_ >= 0) return; // one finger scrolls; a second one is ignored
    dragPointer_ = e.pointerId;
    dragStart_ = position_;
    dragTotal_ = Vec2(0.0f);
}

void ScrollView::onDrag(const PointerEventData& e) {
    if (e.pointerId != dragPointer_) return;
    // The movement is summed from the start of the drag and added to dragStart_, so the clamp
    // below loses nothing: after pulling past an end, the content follows again once the finger is
    // back in range. Summing before the size check also keeps movement made while no size is
    // known.
    dragTotal_ += e.delta;
    const float size = viewportPixels();
    if (size <= 0.0f) return;
    // A finger moving left (or up, for a vertical list) pulls later pages in.
    const float pulled = horizontal ? -dragTotal_.x / size : dragTotal_.y / size;
    const float last = float(std::max(pageCount() - 1, 0));
    position_ = std::clamp(dragStart_ + pulled, -0.25f, last + 0.25f); // a little give at the ends
    apply();
}

void ScrollView::onEndDrag(const PointerEventData& e) {
    if (e.pointerId != dragPointer_) return;
    dragPointer_ = -1;
    // A drag may catch the content in mid-glide, so the start can be fractional: from 1.4 the turn
    // is counted from page 1.
    const int startPage = PageMath::nearestPage(dragStart_, 1.0f, pageCount());
    glideFrom_ = position_;
    // A short drag can leave page_ as it was; position_ still differs from it, so update() glides
    // back. Starting at page 1, a release at 1.15 returns to 1 and one at 1.3 goes on to 2.
    changePage(PageMath::pageAfterDrag(startPage, position_ - dragStart_, 1.0f, pageCount()));
}

} // namespace gw
