// Compares the gallery with the pictures in reference/. After a change that is meant, look at the new screenshot and
// put it in the old one's place, through any tool that compresses it.
#include "tests/gui/widgets/gallery.h"

#include "gui/gfx/png.h"
#include "tests/support/gui.h"
#include "tests/support/paths.h"

namespace foyer::test {
namespace {

// Allows for another version of the rasterisers.
bool LookAlike(Colour a, Colour b) {
    constexpr int kTolerance = 12;
    return std::abs(gfx::RedOf(a) - gfx::RedOf(b)) <= kTolerance &&
           std::abs(gfx::GreenOf(a) - gfx::GreenOf(b)) <= kTolerance &&
           std::abs(gfx::BlueOf(a) - gfx::BlueOf(b)) <= kTolerance;
}

class Gallery : public GuiTest, public testing::WithParamInterface<gallery::Sheet> {};

TEST_P(Gallery, LooksLikeItsReference) {
    const std::string name = GetParam().name;
    SetRealTimeClock(2033, 9, 28, 20, 48);
    gallery::Show(GetParam(), Root());
    RunFor(2s);
    Screenshot("gallery_" + name);

    const auto reference = gfx::DecodePng(ReadHostFile(SourcePath("tests/gui/widgets/reference/" + name + ".png")));
    ASSERT_TRUE(reference && reference->Pixels().size() == FrameBuffer().size());
    const auto first = std::ranges::mismatch(FrameBuffer(), reference->Pixels(), LookAlike).in1 - FrameBuffer().begin();
    EXPECT_EQ(first, std::ssize(FrameBuffer())) << "screenshots/gallery_" << name << ".png differs at "
                                                << first % reference->Width() << "," << first / reference->Width();
}

INSTANTIATE_TEST_SUITE_P(Sheets, Gallery, testing::ValuesIn(gallery::kSheets),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace foyer::test
