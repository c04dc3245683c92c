#pragma once
// A paged scroll view: the active children of `content` are pages, each one viewport in size, side
// by side (left to right, or top to bottom when not horizontal). goToPage glides to a page; a drag
// follows the finger and, on release, settles on the page it was pulled to (a fifth of a page is
// enough to turn one). The view cuts its content to its own rectangle.
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiComponent.h"

namespace gw {

template <class T> class TypeBuilder;

class ScrollView : public UiComponent, public DragHandler {
public:
    static void reflect(TypeBuilder<ScrollView>& t);
    UiRole uiRole() const override { return UiRole::Control; }
    bool clipsChildren() const override { return true; }

    Ref<GameObject> content;
    bool horizontal = true;
    /// How long gliding to another page takes (real time, so a frozen game still scrolls).
    float glideSeconds = 0.25f;
    EventList onPageChanged; // raised with the new page index

    /// The page shown or being glided to, counted from 0.
    int page() const { return page_; }
    int pageCount() const;
    /// Glides to `page`, kept within the pages there are.
    void goToPage(int page);
    /// Shows `page` at once.
    void setPage(int page);
    void nextPage() { goToPage(page_ + 1); }
    void previousPage() { goToPage(page_ - 1); }
    /// How far the content is scrolled, in pages (fractional while gliding or dragged).
    float position() const { return position_; }

    void start() override;
    void update() override;
    void onDisable() override { dragPointer_ = -1; }
    bool acceptsDrag() const override { return pageCount() > 1; }
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;

private:
    void changePage(int page);
    void apply();
    float viewportPixels() const;
    int page_ = 0;
    float position_ = 0.0f;
    float glideFrom_ = 0.0f;
    float dragStart_ = 0.0f;
    Vec2 dragTotal_{0.0f};
    int dragPointer_ = -1;
};

} // namespace gw
