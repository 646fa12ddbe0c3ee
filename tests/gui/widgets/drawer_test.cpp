#include "gui/widgets/containers/drawer.h"

#include "tests/gui/widgets/container_fixture.h"

namespace foyer::test {
namespace {

using namespace style;
using Drawer = ContainerTest;

TEST_F(Drawer, OpensAtItsCornerAndClosesToTheLeft) {
    Box* outside = MakeBoxes(nullptr, 1, 10, 10)[0];
    auto* drawer =
        Make<CDrawerContainer>(nullptr, {Bounds(500, 100, 200, 300), Orientation(ListOrientation::Vertical)});
    const auto items = MakeBoxes(drawer, 2, 100, 40);
    Pointer({675, 110});
    EXPECT_FALSE(drawer->IsOpen());
    Pointer({681, 110});
    EXPECT_EQ(drawer->GetView()->GetX(), 700);
    Rest();
    EXPECT_EQ(items[1]->GetView()->GetBounds().Origin(), (gfx::Point{500, 140}));

    Focus(items[0]);
    EXPECT_EQ(HitScan(SCAN_DOWN), items[1]);
    Pointer({600, 50});
    EXPECT_TRUE(drawer->IsOpen());

    Pointer({550, 150});  // out by way of an item
    Pointer({499, 150});
    Rest();
    EXPECT_FALSE(drawer->GetView()->IsVisible());
    Focus(items[0]);
    EXPECT_EQ(Focused(), outside);
}

}  // namespace
}  // namespace foyer::test
