// The names of all widget properties, and the values of those that choose among a few behaviours.
#pragma once

#include <cstdint>

namespace foyer {

enum class PropertyId : uint16_t {
    // Every widget: geometry.
    X = 301,
    Y = 302,
    Width = 303,
    Height = 304,
    MarginX = 322,  // of the content inside the widget
    MarginY = 323,
    FitHeight = 330,  // the height follows the text or the children
    FitWidth = 331,
    AutoSize = 332,  // both follow; a label wraps its lines

    // Every widget: behaviour.
    Focusable = 335,
    SingleSelection = 366,  // a container keeps its last focused widget marked as selected
    KeyRedirect = 409,      // keys go to the next widget in the focus order

    // Every widget: text. A colour of 0 means "not set".
    FontText = 308,    // has no effect
    FontFamily = 309,  // the font file
    FontSize = 310,
    TextAlign = 312,  // horizontal, but vertical in edit boxes and combo boxes
    TextAlignVertical = 328,
    TextColour = 305,
    FocusColour = 314,
    DisabledColour = 315,
    HoverColour = 316,
    HoverFocusColour = 317,
    SelectedColour = 1024,  // text of a selected push button

    // Every widget: the fill of its whole area.
    Opacity = 329,  // 0 to 255
    Background = 306,
    FocusBackground = 336,
    HoverBackground = 337,
    HoverFocusBackground = 338,
    DisabledBackground = 339,

    // Every widget: the frame, drawn 3 pixels inside its edges.
    DrawFrameFill = 393,
    DrawFrameBorder = 394,
    DrawFrameShadow = 395,
    FrameBorder = 1000,
    FocusFrameBorder = 1001,
    DisabledFrameBorder = 1002,
    HoverFrameBorder = 1003,
    HoverFocusFrameBorder = 1004,
    FrameFill = 1005,
    FocusFrameFill = 1006,
    DisabledFrameFill = 1007,
    HoverFrameFill = 1008,
    HoverFocusFrameFill = 1009,

    // Every widget: pictures. Each is a firmware file, or an id in an image package (by default the built-in one).
    ImageFile = 313,
    FocusImageFile = 324,
    HoverImageFile = 326,
    HoverFocusImageFile = 327,
    ImagePackage = 367,
    FocusImagePackage = 368,
    HoverImagePackage = 370,
    HoverFocusImagePackage = 371,
    ImageId = 372,
    FocusImageId = 373,
    HoverImageId = 375,
    HoverFocusImageId = 376,
    IconPackage = 377,
    FocusIconPackage = 378,
    HoverIconPackage = 379,
    HoverFocusIconPackage = 380,
    DisabledIconPackage = 381,
    IconId = 382,
    FocusIconId = 383,
    HoverIconId = 384,
    HoverFocusIconId = 385,
    DisabledIconId = 386,

    // Containers. Their lengths reach the widget unscaled, since it knows the axis.
    Orientation = 340,
    CrossExtra = 341,  // drag-reorder list: more room across its axis
    LeftMargin = 342,
    TopMargin = 343,
    ColumnSpacing = 344,
    RowSpacing = 345,
    StartOffset = 346,
    Spacing = 347,
    Wrap = 353,            // pages
    TimerTicks = 354,      // pages: a Timer event every so many 100 ms
    ClipChildren = 405,    // pages
    ActivateOnMove = 388,  // tab list: an arrow key activates the tab it reaches
    NoWrap = 400,          // tab list
    RowMode = 407,         // question rows

    // Tree nodes.
    Expandable = 348,
    ExpandedArrowId = 599,
    CollapsedArrowId = 600,
    SpareTreeImageId = 601,  // has no effect
    TreeIconId = 602,        // shown while hovered
    HotTreeIconId = 603,

    // Labels, buttons and side-button items.
    TextX = 333,
    TextRightMargin = 334,
    FixedHeight = 402,  // labels
    TitleX = 403,       // titled image buttons
    TitleY = 404,
    FaceAutoSize = 349,  // the button takes the width of its text
    IconSize = 350,
    ButtonWidth = 351,
    IconSide = 352,
    ActivateOnFocus = 392,
    LabelBackground = 396,
    FocusLabelBackground = 397,
    ReportWhenUnfocusable = 399,
    ReportHover = 401,
    SingleLine = 406,
    SideIconId = 604,
    HotSideIconId = 605,

    // Edit boxes.
    AutoCommit = 355,
    CommitMasked = 356,  // Enter also hands a password to the owner whole

    // Option lists and combo boxes.
    FitRows = 390,  // the list takes the height of its rows
    OpenUpwards = 391,
    CloseOnOutsideRelease = 408,
    DropButtonHeight = 512,
    DropButtonWidth = 513,
    ListTextColour = 1010,
    ListBackground = 1011,
    ListFocusColour = 1012,
    ListFocusBackground = 1013,
    ListHoverColour = 1014,
    ListHoverBackground = 1015,
    RowTextColour = 1016,
    RowBackground = 1017,
    RowFocusColour = 1018,
    RowFocusBackground = 1019,
    RowHoverColour = 1020,
    RowHoverBackground = 1021,
    RowHoverFocusColour = 1022,
    RowHoverFocusBackground = 1023,

    // Toggle switches.
    ToggleTexts = 398,
    OnImageFile = 501,
    OffImageFile = 502,
    OnDisabledImageFile = 503,
    OffDisabledImageFile = 504,
    OnHoverImageFile = 505,
    OffHoverImageFile = 506,
    OnFocusImageFile = 507,
    OffFocusImageFile = 508,
    OnHoverFocusImageFile = 509,
    OffHoverFocusImageFile = 510,
    OnImagePackage = 539,
    OffImagePackage = 540,
    OnDisabledImagePackage = 541,
    OffDisabledImagePackage = 542,
    OnHoverImagePackage = 543,
    OffHoverImagePackage = 544,
    OnHoverFocusImagePackage = 545,
    OffHoverFocusImagePackage = 546,
    OnFocusImagePackage = 547,
    OffFocusImagePackage = 548,
    OnImageId = 549,
    OffImageId = 550,
    OnDisabledImageId = 551,
    OffDisabledImageId = 552,
    OnHoverFocusImageId = 553,
    OffHoverFocusImageId = 554,
    OnHoverImageId = 555,
    OffHoverImageId = 556,
    OnFocusImageId = 557,
    OffFocusImageId = 558,

    // Dials.
    DialStartAngle = 517,
    DialEndAngle = 518,
    DialFaceFile = 514,
    FirstNeedleFile = 515,
    SecondNeedleFile = 516,
    DialFacePackage = 559,
    FirstNeedlePackage = 560,
    SecondNeedlePackage = 561,
    DialFaceId = 562,
    FirstNeedleId = 563,
    SecondNeedleId = 564,

    // Date and time editors.
    FieldWidth = 527,
    FieldHeight = 528,
    UpArrowFile = 519,
    UpArrowHoverFile = 521,
    UpArrowFocusFile = 522,
    DownArrowFile = 523,
    DownArrowHoverFile = 525,
    DownArrowFocusFile = 526,
    SetButtonFile = 529,
    SetButtonHoverFile = 531,
    SetButtonFocusFile = 532,
    CancelButtonFile = 533,
    CancelButtonHoverFile = 535,
    CancelButtonFocusFile = 536,
    UpArrowPackage = 565,
    UpArrowHoverPackage = 567,
    UpArrowFocusPackage = 568,
    DownArrowPackage = 569,
    DownArrowHoverPackage = 571,
    DownArrowFocusPackage = 573,
    SetButtonPackage = 574,
    SetButtonHoverPackage = 576,
    SetButtonFocusPackage = 577,
    CancelButtonPackage = 578,
    CancelButtonHoverPackage = 580,
    CancelButtonFocusPackage = 581,
    UpArrowId = 582,
    UpArrowHoverId = 584,
    UpArrowFocusId = 585,
    DownArrowId = 586,
    DownArrowHoverId = 588,
    DownArrowFocusId = 589,
    SetButtonId = 590,
    SetButtonHoverId = 592,
    SetButtonFocusId = 593,
    CancelButtonId = 594,
    CancelButtonHoverId = 596,
    CancelButtonFocusId = 597,

    // Line graphs and the fan-curve editor.
    Curves = 361,
    PlotWidth = 362,
    PlotHeight = 363,
    PlotOffsetX = 364,
    PlotOffsetY = 365,
    Graph = 387,
    CurveColour = 389,
};

enum class TextPlacement : uint8_t { Start, Centre, End };
enum class ListOrientation : int8_t { Unset = -1, Vertical, Horizontal };
enum class IconPlacement : uint8_t { None, Left, Right, Above };
enum class ToggleMode : uint8_t { NoTexts, OnOff, PwmDc };

// What a page does with the navigation keys that its children had no use for. Unless said otherwise the arrows move
// among its children and wrap around, and Tab is passed outwards.
enum class WrapMode : uint8_t {
    Always = 0,
    Outermost = 1,    // a page inside another passes the key outwards instead of wrapping
    TabCycles = 2,    // Tab wraps; Left and Right leave at the ends; Up and Down are ignored. So do 8 and above.
    TopRow = 3,       // Up is ignored, Down is passed outwards
    BottomRow = 4,    // Up is passed outwards, Down is ignored
    MiddleRow = 5,    // both are passed outwards
    ClosedRow = 6,    // both are ignored; a page inside another stops at its ends
    Transparent = 7,  // everything is passed outwards
};

// Which keys move among the children of a question row.
enum class RowNavigation : uint8_t {
    None = 0,
    ArrowsAndTab = 1,
    Arrows = 2,
    ArrowsRightAligned = 3,  // also packs the children from the bottom right corner
};

}  // namespace foyer
