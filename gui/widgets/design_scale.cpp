#include "gui/widgets/design_scale.h"

namespace foyer {
namespace {

struct ScreenSize {
    int width = kDesignWidth;
    int height = kDesignHeight;
} screen;

}  // namespace

void SetDesignScale(int screenWidth, int screenHeight) {
    screen = {screenWidth, screenHeight};
}

double DesignScaleX() {
    return static_cast<double>(screen.width) / kDesignWidth;
}

double DesignScaleY() {
    return static_cast<double>(screen.height) / kDesignHeight;
}

int ScaleX(int designLength) {
    return designLength * screen.width / kDesignWidth;
}

int ScaleY(int designLength) {
    return designLength * screen.height / kDesignHeight;
}

}  // namespace foyer
