// The grid that lays out repeated controls: where each cell goes, how cells split into pages, and
// building the cells from one template, in code and from data, inside a paged scroll view.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/ui/GridLayout.h"

namespace gw::test {
namespace {

class GridLayoutTest : public UiFixture {
protected:
    std::shared_ptr<AssetDatabase> db =
        std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/tests/ui/fixtures");

    GridLayout& grid(int rows, int columns, Vec2 cell, Vec2 spacing) {
        GameObject& o = box("Grid", Vec2(0.0f), Vec2(1000.0f, 600.0f));
        auto& g = o.addComponent<GridLayout>();
        g.rows = rows;
        g.columns = columns;
        g.cellSize = cell;
        g.spacing = spacing;
        return g;
    }
    static Vec2 at(GameObject& o) { return o.getComponent<RectTransform>()->anchoredPosition; }
};

TEST_F(GridLayoutTest, CellsFillRowsFromTheTopLeftAroundTheCentre) {
    struct Case {
        int rows, columns;
        Vec2 cell, spacing;
        int slot;
        Vec2 centre;
    };
    const Case cases[] = {
        {2, 5, Vec2(150.0f), Vec2(35.0f, 40.0f), 0, Vec2(-370.0f, 95.0f)},
        {2, 5, Vec2(150.0f), Vec2(35.0f, 40.0f), 4, Vec2(370.0f, 95.0f)},
        {2, 5, Vec2(150.0f), Vec2(35.0f, 40.0f), 5, Vec2(-370.0f, -95.0f)},
        {2, 5, Vec2(150.0f), Vec2(35.0f, 40.0f), 7, Vec2(0.0f, -95.0f)},
        {3, 3, Vec2(96.0f), Vec2(24.0f, 14.0f), 4, Vec2(0.0f, 0.0f)},
        {3, 3, Vec2(96.0f), Vec2(24.0f, 14.0f), 8, Vec2(120.0f, -110.0f)},
        {1, 3, Vec2(180.0f, 64.0f), Vec2(20.0f, 0.0f), 0, Vec2(-200.0f, 0.0f)},
        // A cell past the last row goes on downward.
        {1, 2, Vec2(50.0f), Vec2(10.0f), 2, Vec2(-30.0f, -60.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns << " slot " << c.slot);
        GridLayout& g = grid(c.rows, c.columns, c.cell, c.spacing);
        Vec2 p = g.cellPosition(c.slot);
        EXPECT_FLOAT_EQ(p.x, c.centre.x);
        EXPECT_FLOAT_EQ(p.y, c.centre.y);
    }
}

TEST_F(GridLayoutTest, CellsSplitIntoPagesOfRowsTimesColumns) {
    GridLayout& g = grid(2, 5, Vec2(10.0f), Vec2(0.0f));
    EXPECT_EQ(g.perPage(), 10);
    struct Case {
        int items, pages;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{60, 6}, Case{87, 9}})
        EXPECT_EQ(g.pageCount(c.items), c.pages) << c.items;
    struct Index {
        int index, page;
    };
    for (Index c : {Index{-1, -1}, Index{0, 0}, Index{9, 0}, Index{10, 1}, Index{59, 5}})
        EXPECT_EQ(g.pageOf(c.index), c.page) << c.index;
    // A grid with no rows or columns set still holds one cell a page rather than dividing by zero.
    GridLayout& empty = grid(0, 0, Vec2(10.0f), Vec2(0.0f));
    EXPECT_EQ(empty.perPage(), 1);
    EXPECT_EQ(empty.pageCount(3), 3);
}

TEST_F(GridLayoutTest, FillBuildsNamedCopiesIntoPagesOnce) {
    GridLayout& g = grid(2, 2, Vec2(40.0f, 30.0f), Vec2(10.0f));
    g.paged = true;
    g.itemName = "SelectLevel";
    auto cells = g.fill(PrefabRef{db->prefab("prefabs/grid_cell.json")}, 9);
    ASSERT_EQ(cells.size(), 9u);
    Transform& root = g.transform();
    ASSERT_EQ(root.childCount(), 3);
    const int perPage[] = {4, 4, 1};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(root.getChild(p)->gameObject().name(), "Page" + std::to_string(p));
        EXPECT_EQ(root.getChild(p)->childCount(), perPage[p]);
    }
    EXPECT_EQ(world.scene().find("/Canvas/Grid/Page2/SelectLevel8"), cells[8].get());
    EXPECT_EQ(world.scene().find("/Canvas/Grid/Page1/SelectLevel4"), cells[4].get());
    // Every page starts again at the top left; each cell takes the grid's cell size.
    EXPECT_EQ(at(*cells[4]), at(*cells[0]));
    EXPECT_EQ(at(*cells[0]), Vec2(-25.0f, 20.0f));
    EXPECT_EQ(at(*cells[3]), Vec2(25.0f, -20.0f));
    EXPECT_EQ(cells[3]->getComponent<RectTransform>()->sizeDelta, Vec2(40.0f, 30.0f));
    // The copies are whole: the template's children come along.
    EXPECT_NE(cells[8]->transform().find("Label"), nullptr);

    auto again = g.fill(PrefabRef{db->prefab("prefabs/grid_cell.json")}, 2);
    EXPECT_EQ(again.size(), 9u);
    EXPECT_EQ(root.childCount(), 3);
}

TEST_F(GridLayoutTest, AGridInDataBuildsItsPagesForTheScrollViewAndPlacesPlainChildren) {
    db->instantiate(world, "prefabs/grid_pages.json");
    frames(1);
    GameObject* content = world.scene().find("/Canvas/List/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->transform().childCount(), 3);
    EXPECT_NE(world.scene().find("/Canvas/List/Content/Sheet0/Cell5"), nullptr);
    EXPECT_NE(world.scene().find("/Canvas/List/Content/Sheet2/Cell13"), nullptr);
    EXPECT_EQ(world.scene().find("/Canvas/List/Content/Sheet2/Cell14"), nullptr);
    auto* list = world.scene().find("/Canvas/List")->getComponent<ScrollView>();
    EXPECT_EQ(list->pageCount(), 3);

    // On screen: the list (600 x 300, centred on a 1280 x 720 canvas) shows the first page, whose
    // top-left cell is 100 units left of and 50 above the list's centre; later pages are off to the
    // right until the list goes to them.
    GameObject& first = *world.scene().find("/Canvas/List/Content/Sheet0/Cell0");
    auto r = ui->screenRectOf(first);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->center().x, 640.0f - 100.0f, 0.5f);
    EXPECT_NEAR(r->center().y, 360.0f + 50.0f, 0.5f);
    EXPECT_NEAR(r->size().x, 80.0f, 0.5f);
    GameObject& later = *world.scene().find("/Canvas/List/Content/Sheet1/Cell6");
    EXPECT_FALSE(ui->tap(later));
    list->setPage(1);
    frames(1);
    EXPECT_TRUE(ui->tap(later));

    // The plain row lays out the children it was given, two a row.
    EXPECT_EQ(at(*world.scene().find("/Canvas/Row/A")), Vec2(-30.0f, 0.0f));
    EXPECT_EQ(at(*world.scene().find("/Canvas/Row/B")), Vec2(30.0f, 0.0f));
    EXPECT_EQ(at(*world.scene().find("/Canvas/Row/C")), Vec2(-30.0f, -60.0f));
}

} // namespace
} // namespace gw::test
