/*
 * Turns a cell index into a page and a position, and writes the position into the RectTransform of
 * each child, either of the object itself or of its pages. awake() builds the cells through
 * fill(), which ends in layout(), or lays out the children that already exist. Splitting into
 * pages and wrapping slots both go through perPage(), so the cells fill() puts on a page are the
 * ones layoutGroup() spreads over it.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace gw {

void GridLayout::reflect(TypeBuilder<GridLayout>& t) {
    t.name("GridLayout");
    t.field("rows", &GridLayout::rows);
    t.field("columns", &GridLayout::columns);
    t.field("cellSize", &GridLayout::cellSize);
    t.field("spacing", &GridLayout::spacing);
    t.field("paged", &GridLayout::paged);
    t.field("item", &GridLayout::item);
    t.field("count", &GridLayout::count);
    t.field("itemName", &GridLayout::itemName);
    t.field("pageName", &GridLayout::pageName);
    t.op("Layout", &GridLayout::layout);
}

int GridLayout::perPage() const {
    return std::max(rows, 1) * std::max(columns, 1);
}

int GridLayout::pageCount(int items) const {
    if (items <= 0) return 0;
    // Rounds up without floating point: 13 items at 12 per page give (13 + 11) / 12 = 2 pages, and
    // 12 items give 1.
    return (items + perPage() - 1) / perPage();
}

int GridLayout::pageOf(int index) const {
    return index < 0 ? -1 : index / perPage();
}

Vec2 GridLayout::cellPosition(int slot) const {
    const int cols = std::max(columns, 1);
    const int shownRows = std::max(rows, 1);
    const int row = slot / cols;
    const int col = slot % cols;
    const Vec2 step = cellSize + spacing;
    // Offsets are symmetric about the centre: three columns with a step of 110 sit at x = -110, 0
    // and 110. Rows count downward while y points up, hence the row is subtracted; a slot past the
    // last row simply goes further down.
    return Vec2((float(col) - float(cols - 1) * 0.5f) * step.x,
                (float(shownRows - 1) * 0.5f - float(row)) * step.y);
}

void GridLayout::layoutGroup(GameObject& group) {
    int slot = 0;
    for (Transform* child : group.transform().children()) {
        auto* r = child->gameObject().getComponent<RectTransform>();
        if (!r) r = &child->gameObject().addComponent<RectTransform>();
        r->setAnchors(Vec2(0.5f), Vec2(0.5f));
        r->pivot = Vec2(0.5f);
        r->anchoredPosition = cellPosition(paged ? slot % perPage() : slot);
        r->sizeDelta = cellSize;
        ++slot;
    }
}

void GridLayout::layout() {
    if (!paged) return layoutGroup(gameObject());
    for (Transform* page : gameObject().transform().children())
        layoutGroup(page->gameObject());
}

std::vector<Ref<GameObject>> GridLayout::fill(const PrefabRef& templ, int copies) {
    // An empty template returns before filled_ is set, so a later call with a real one can still
    // build.
    if (filled_ || !templ) return cells_;
    filled_ = true;
    std::vector<Transform*> pages;
    if (paged)
        for (int p = 0; p < pageCount(copies); ++p) {
            GameObject& page = world().scene().createObject(pageName + std::to_string(p), &transform());
            page.addComponent<RectTransform>().stretchToParent();
            pages.push_back(&page.transform());
        }
    for (int i = 0; i < copies; ++i) {
        // The page exists for any i below copies, because pageCount() rounds up.
        Transform* parent = paged ? pages[std::size_t(i / perPage())] : &transform();
        GameObject& cell = templ.source->instantiate(world(), parent);
        cell.setName(itemName + std::to_string(i));
        cells_.push_back(refTo(&cell));
    }
    layout();
    return cells_;
}

void GridLayout::awake() {
    if (item && count > 0)
        fill(item, count);
    else
        layout();
}

} // namespace gw
