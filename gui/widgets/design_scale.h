// Pages are designed for 1024 x 768 and stretched to the screen.
#pragma once

namespace foyer {

constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;

// Until this is called the scale is 1.
void SetDesignScale(int screenWidth, int screenHeight);

double DesignScaleX();
double DesignScaleY();

// A design length in screen pixels, truncated.
int ScaleX(int designLength);
int ScaleY(int designLength);

}  // namespace foyer
