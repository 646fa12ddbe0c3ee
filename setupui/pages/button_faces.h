// Buttons whose faces are pictures stored as firmware files.
#pragma once

#include "gui/widgets/style_words.h"
#include "setupui/model/model_node.h"

namespace foyer {

struct ButtonFaces {
    ImageRef normal, hover, focused;
};

inline ModelNode& SetFaces(ModelNode& button, const ButtonFaces& faces) {
    using namespace style;
    return button.Restyle({ImageFile(faces.normal), HoverImageFile(faces.hover), FocusImageFile(faces.focused),
                           HoverFocusImageFile(faces.focused)});
}

}  // namespace foyer
