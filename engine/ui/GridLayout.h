#pragma once
// Lays out repeated controls on a grid of equal cells, row by row from the top left, centred in the
// object's rectangle. Unpaged, the object's own children are the cells (rows beyond `rows` go on
// downward); paged, its children are pages (a paged scroll view's content) and each page holds
// `rows` x `columns` cells. fill() builds the cells from one template, so a list of sixty buttons is
// one template and a count in data instead of sixty copies.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/PrefabRef.h"

namespace gw {

template <class T> class TypeBuilder;

// A plain component, not a UI one: it only moves rectangles, the layout pass never needs to see it.
class GridLayout : public Component {
public:
    static void reflect(TypeBuilder<GridLayout>& t);

    int rows = 1;
    int columns = 1;
    Vec2 cellSize{100.0f};
    /// Gap between neighbouring cells (x between columns, y between rows).
    Vec2 spacing{0.0f};
    /// Children are pages of cells rather than cells.
    bool paged = false;
    /// From data: `count` copies of `item` are built when the object is created.
    PrefabRef item;
    int count = 0;
    /// Copies are named itemName + index (0-based over all pages), pages pageName + page index.
    std::string itemName = "Item";
    std::string pageName = "Page";

    /// Cells on one page (at least 1).
    int perPage() const;
    /// Pages needed for `items` cells (0 for none).
    int pageCount(int items) const;
    /// The page that holds cell `index`, or -1 for an index below 0.
    int pageOf(int index) const;
    /// Centre of cell `slot` of a page, from the centre of the page (canvas units, y up).
    Vec2 cellPosition(int slot) const;

    /// Places every cell at its position with the cell size.
    void layout();
    /// Builds `copies` copies of `templ` as the cells (in new pages when paged) and lays them out.
    /// Builds once: a second call changes nothing and returns the cells already built. Throws
    /// AssetError when the template is bad.
    std::vector<Ref<GameObject>> fill(const PrefabRef& templ, int copies);
    /// The cells built by fill(), in order.
    const std::vector<Ref<GameObject>>& cells() const { return cells_; }

    void awake() override;

private:
    void layoutGroup(GameObject& group);
    std::vector<Ref<GameObject>> cells_;
    bool filled_ = false;
};

} // namespace gw
