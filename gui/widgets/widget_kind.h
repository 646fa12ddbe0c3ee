// The codes by which page tables ask for a widget class.
#pragma once

#include <cstdint>

namespace foyer {

enum class WidgetKind : uint32_t {
    None = 0,

    TextLabel = 1001,
    PushButton = 1002,
    ToggleSwitch = 1003,
    OptionList = 1004,
    StateImage = 1005,
    EditBox = 1006,
    BareView = 1007,  // a plain screen-sized view, not a widget
    ComboBox = 1008,
    ScaleDial = 1009,
    DateEditor = 1010,
    TimeEditor = 1011,
    LevelBar = 1012,
    FocusListItem = 1013,
    ClockDisplay = 1015,
    LineGraph = 1016,
    TitledImageButton = 1017,
    SeparatorLine = 1018,
    FanSpinner = 1019,
    FadeImageButton = 1020,
    PictureButton = 1021,
    SideButtonItem = 1022,

    Page = 2001,
    VerticalList = 2002,
    HorizontalList = 2003,
    QuestionRow = 2004,
    Drawer = 2005,
    DragReorder = 2006,
    DragReorderList = 2007,
    TreeNode = 2008,
    FanCurve = 2009,
    WrapPage = 2010,
    SetupPage = 2011,
};

}  // namespace foyer
