// Every widget in each of its states, on three sheets. The native test and the firmware's probe draw the same ones.
// The styles and most of the pictures are the gallery's own, so that a change of theme does not change it.
#pragma once

#include "base/text.h"
#include "generated/images.h"
#include "gui/application.h"
#include "gui/gfx/canvas.h"
#include "gui/gui_state.h"
#include "gui/input/cursor.h"
#include "gui/input/pointer_adapter.h"
#include "gui/widgets/controls/combo_box.h"
#include "gui/widgets/controls/fan_spinner.h"
#include "gui/widgets/controls/line_graph.h"
#include "gui/widgets/controls/overlay_canvas.h"
#include "gui/widgets/style_words.h"
#include "gui/widgets/widget_factory.h"
#include "tests/gui/widgets/fake_overlay.h"

namespace foyer::test::gallery {

using namespace style;
using Kind = WidgetKind;
using Type = SettingValueType;

inline constexpr Colour kGround = 0xFF0B0E13, kPanel = 0xFF151A22, kRaised = 0xFF1F2630, kLine = 0xFF3D4A5B;
inline constexpr Colour kText = 0xFFF2F5F8, kDim = 0xFF5B6673, kCyan = 0xFF1CECFE, kAmber = 0xFFF2B700;
// The same cyan as kCyan, with an alpha of 64 and 24 out of 255, so the focus wash is the stronger
// of the two.
inline constexpr Colour kWash = 0x401CECFE, kFaintWash = 0x181CECFE;

inline constexpr uint16_t kFan = 1844, kTurnedFan = 1841, kIdleFan = 1837, kArrowCursor = 2560, kHandCursor = 2561;

// The keys differ only in their first field, so each picture needs a number of its own. A repeated
// number would make two pictures share one place in the image cache.
constexpr EFI_GUID File(uint32_t number) {
    return {number, 0x6A11, 0, {}};
}
// Styles refer to these keys and AddPictures supplies the pixels for them. A new key needs an
// entry there as well.
inline constexpr EFI_GUID kUp = File(1), kDown = File(2), kLitDown = File(3), kPlate = File(4), kRing = File(5),
                          kNeedle = File(6), kOn = File(7), kOff = File(8), kLitOn = File(9), kDimOn = File(10);

// The base of most styles here. Normal, focused, hovered, hovered and focused, and disabled each
// have a different text colour, so the five columns of BuildStates can be told apart by text
// alone.
inline constexpr Style kTexts = {
    FontSize(14),        TextColour(kText), FocusColour(kAmber), HoverColour(kCyan), HoverFocusColour(gfx::kWhite),
    DisabledColour(kDim)};
inline constexpr Style kWashed = {Like(kTexts), FocusBackground(kWash), HoverBackground(kFaintWash),
                                  HoverFocusBackground(kLine)};
inline constexpr Style kCentred = {TextAlign(TextPlacement::Centre), TextAlignVertical(TextPlacement::Centre)};
inline constexpr Style kFramed = {Like(kTexts), DrawFrameFill(), DrawFrameBorder(), DisabledFrameBorder(kLine),
                                  HoverFocusFrameBorder(kCyan)};
inline constexpr Style kButton = {Like(kFramed), Like(kCentred), Size(130, 34)};
inline constexpr Style kField = {Like(kFramed), Size(140, 32), TextX(10), TextAlign(TextPlacement::Centre)};
inline constexpr Style kRows = {RowTextColour(kText),      RowBackground(kRaised), RowFocusColour(kGround),
                                RowFocusBackground(kCyan), RowHoverColour(kCyan),  RowHoverBackground(kLine)};
inline constexpr Style kCombo = {Like(kField),
                                 Like(kRows),
                                 MarginX(2),
                                 DropButtonWidth(18),
                                 DropButtonHeight(18),
                                 ImageFile(kDown),
                                 HoverImageFile(kLitDown)};
// The disabled icon is the same as the normal one, so the text colour from kTexts has to tell
// those two states apart.
inline constexpr Style kIcons = {Like(kWashed),           IconSize(24),
                                 IconId(kIdleFan),        FocusIconId(kFan),
                                 HoverIconId(kTurnedFan), DisabledIconId(kIdleFan)};
inline constexpr Style kIconLeft = {Like(kIcons), Size(140, 32), IconSide(IconPlacement::Left)};
inline constexpr Style kIconRight = {Like(kIcons), Size(140, 32), IconSide(IconPlacement::Right), FaceAutoSize()};
inline constexpr Style kIconAbove = {Like(kIcons), ButtonWidth(90), IconSide(IconPlacement::Above)};
inline constexpr Style kLabel = {Like(kWashed), Width(140), FitHeight()};
inline constexpr Style kSideItem = {Like(kIconLeft), SideIconId(kArrowCursor), HotSideIconId(kHandCursor)};
// The on position has separate pictures for focus and for disabled, while the off position has a
// single one. BuildStates shows on with this style and off with kFanSwitch.
inline constexpr Style kSwitch = {Like(kTexts),
                                  Size(120, 28),
                                  OnImageFile(kOn),
                                  OffImageFile(kOff),
                                  OnFocusImageFile(kLitOn),
                                  OnDisabledImageFile(kDimOn)};
inline constexpr Style kFanSwitch = {Like(kSwitch), ToggleTexts(ToggleMode::PwmDc)};
inline constexpr Style kPicture = {Size(36, 36), ImageId(kIdleFan), FocusImageId(kFan), HoverImageId(kTurnedFan)};
inline constexpr Style kTitled = {Size(120, 32), FontSize(12), ImageFile(kPlate), HoverImageFile(kRing)};
// Both buttons of the editor use the same plate, so the picture does not show which is which.
inline constexpr Style kEditor = {
    Like(kLabel),  Width(170),       FieldWidth(54),       FieldHeight(24),       ColumnSpacing(2),
    RowSpacing(2), UpArrowFile(kUp), DownArrowFile(kDown), SetButtonFile(kPlate), CancelButtonFile(kPlate)};

inline constexpr DateTime kMoment{2033, 12, 31, 23, 59, 7};

// Draws into a temporary bitmap and files its pixels under the given key. The drawing has to be
// finished before the pixels are handed over, and the size goes along because the bytes alone do
// not tell it.
template <typename Draw>
void AddPicture(const EFI_GUID& file, int width, int height, Draw draw) {
    const Ref<gfx::Bitmap> bitmap = gfx::Bitmap::Create(width, height);
    gfx::Canvas canvas(*bitmap);
    draw(canvas);
    CImageCache::SetFromPixels(AsBytes(bitmap->Pixels()), width, height, file);
}

inline void AddPictures() {
    // The tip is half the arrow's height, and its sign gives the direction, as y grows downwards.
    // With 3 the points are (4, 6), (9, 12) and (14, 6), an arrow down; with -3 the middle one
    // rises to y 6 and the outer ones sink to 12.
    const auto arrow = [](const EFI_GUID& file, int tip, Colour colour) {
        const gfx::PointF points[] = {{4, 9 - tip}, {9, 9 + tip}, {14, 9 - tip}};
        AddPicture(file, 18, 18, [&](gfx::Canvas& c) { c.DrawPolyline(points, {.colour = colour, .strokeWidth = 2}); });
    };
    arrow(kUp, -3, kText);
    arrow(kDown, 3, kText);
    arrow(kLitDown, 3, kCyan);
    // The thumb is 58 wide and keeps 2 pixels from the track's edge at either end: 2 to 60 on the
    // left for on, 60 to 118 on the right for off, in a track of 120.
    const auto track = [](const EFI_GUID& file, int thumbX, Colour thumb) {
        AddPicture(file, 120, 28, [&](gfx::Canvas& c) {
            c.DrawRoundRect({0, 0, 120, 28}, 14, {.colour = kRaised});
            c.DrawRoundRect({thumbX, 2, thumbX + 58, 26}, 12, {.colour = thumb});
        });
    };
    track(kOn, 2, 0xFF0E7F8C);
    track(kOff, 60, kLine);
    track(kLitOn, 2, 0xFF14538C);
    track(kDimOn, 2, kPanel);
    AddPicture(kPlate, 120, 32, [](gfx::Canvas& c) { c.DrawRoundRect({0, 0, 120, 32}, 5, {.colour = kLine}); });
    AddPicture(kRing, 120, 32, [](gfx::Canvas& c) {
        c.DrawRoundRect({1, 1, 119, 31}, 5, {.colour = kCyan, .style = gfx::PaintStyle::Stroke});
    });
    // The needle points straight up from the centre of a square as large as the dial that uses it
    // in BuildDisplays. A dial of another size would need a picture to match.
    AddPicture(kNeedle, 200, 200, [](gfx::Canvas& c) {
        c.DrawLine({100, 100}, {100, 55}, {.colour = 0xFFD06515, .strokeWidth = 3});
    });
}

// What a widget is filled with after it has been styled. The defaults stand for a widget without a
// value, and Add then leaves its value alone.
struct Content {
    Type type = Type::None;
    SettingValue value{};
    WidgetOptions options{};
};

inline Content Text(std::u16string text) {
    return {Type::Text, std::move(text), LengthLimits{0, 20}};
}

// The first two options are fixed and the second carries colour markup, in which 07 is the length
// of "Extreme". A count below 2 still gives both. The selected index is not checked against the
// count.
inline Content Choice(int count, int selected) {
    OptionTexts options{{u"Auto", u"[:C,07,FFFF5050,FF301010]Extreme"}};
    // The number comes from the option's own index: index 2 is "1600 MHz" and index 3 is "2400
    // MHz", so Choice(4, 0) ends there.
    while (std::ssize(options.items) < count)
        options.items.push_back(SignedText(800 * std::ssize(options.items)) + u" MHz");
    return {Type::Choice, OptionIndex{selected}, options};
}

// Style, options and type go in before the value, so that the value meets its limits or its list
// of options already in place. The state is set last, on a widget that is otherwise complete. The
// result belongs to the view tree of the parent, and callers use it only to adjust the widget
// further.
inline CWidget* Add(CView* parent, Kind kind, Style style, const Content& content = {}) {
    CWidget* widget = MakeWidgetForNode(kind, parent);
    widget->ApplyProperties(BuildPropertyList(style));
    widget->SetOptions(content.options);
    widget->SetValueType(content.type);
    // An empty value is not passed on, so a widget such as a separator or a spinner keeps what it
    // was made with.
    if (HasValue(content.value)) widget->SetValue(content.value);
    widget->SetState(WidgetState::Normal);
    return widget;
}

inline void AddCaption(CView* sheet, int x, int y, std::u16string text) {
    Add(sheet, Kind::TextLabel, {Bounds(x, y, 190, 20), FontSize(12), TextColour(0xFF9AA7B6)}, Text(std::move(text)));
}

// Puts a caption at the given place and the widget 22 below it, which clears the caption's height
// of 20 by 2. The position is set after the style is applied and so replaces one that the style
// may give.
inline CWidget* Exhibit(CView* sheet, int x, int y, std::u16string caption, Kind kind, Style style,
                        const Content& content = {}) {
    AddCaption(sheet, x, y, std::move(caption));
    CWidget* widget = Add(sheet, kind, style, content);
    widget->GetView()->SetPosition(x, y + 22);
    return widget;
}

// Builds a table with a row for each kind of widget and a column for each state. Every column
// starts again at y 40 and adds up its own heights, so the rows line up only as long as a widget
// is equally high in all states.
inline void BuildStates(CView* sheet) {
    const struct {
        const char16_t* caption;
        Kind kind;
        const Style& style;
        Content content;
    } rows[] = {
        {u"Label", Kind::TextLabel, kLabel, Text(u"A text that needs two lines to fit")},
        {u"Button", Kind::PushButton, kButton, Text(u"Apply")},
        {u"Icon left", Kind::PushButton, kIconLeft, Text(u"Cooling")},
        {u"Icon right", Kind::PushButton, kIconRight, Text(u"Cooling")},
        {u"Icon above", Kind::PushButton, kIconAbove, Text(u"Cooling")},
        {u"Side item", Kind::SideButtonItem, kSideItem, Text(u"Shortcut")},
        {u"List item", Kind::FocusListItem, kLabel, Text(u"BIOS.CAP")},
        {u"Switch", Kind::ToggleSwitch, kSwitch, {Type::Boolean, true}},
        {u"Fan switch, off", Kind::ToggleSwitch, kFanSwitch, {Type::Boolean, false}},
        {u"Number", Kind::EditBox, kField, {Type::Uint16, int64_t{3200}, NumberRange{0, 9999}}},
        {u"Password", Kind::EditBox, kField, {Type::Password, u"secret", LengthLimits{0, 8}}},
        {u"Combo box", Kind::ComboBox, kCombo, Choice(4, 0)},
        {u"Picture button", Kind::PictureButton, kPicture, {}},
        {u"Titled image", Kind::TitledImageButton, kTitled, Text(u"1.200 V")},
        {u"Date", Kind::DateEditor, kEditor, {Type::Date, kMoment}},
    };
    const char16_t* const states[] = {u"Normal", u"Hovered", u"Focused", u"Hovered and focused", u"Disabled"};
    for (int column = 0; column < std::ssize(states); ++column) {
        // The columns start at 140, 315, 490, 665 and 840. A widget wider than 175 would run into
        // the next column.
        const int x = 140 + 175 * column;
        AddCaption(sheet, x, 10, states[column]);
        int y = 40;
        for (const auto& row : rows) {
            if (column == 0) AddCaption(sheet, 16, y + 6, row.caption);
            CWidget* widget = Add(sheet, row.kind, row.style, row.content);
            widget->GetView()->SetPosition(x, y);
            // The handlers are called on the widget itself and not by way of the pointer or the
            // keyboard, so that many widgets can look hovered or focused at the same time.
            if (column == 1 || column == 3) widget->PointerEnter({});
            if (column == 2 || column == 3) widget->FocusGained();
            if (column == 4) widget->SetState(WidgetState::Disabled);
            // Low widgets still take 36 plus a gap of 10, so a switch of 28 moves the next row
            // down by 46. The height is read after the state has been set.
            y += std::max(widget->GetView()->GetHeight(), 36) + 10;
        }
    }
}

inline void AddGraphs(CView* sheet) {
    constexpr GraphDescriptor kHistory{false, 100}, kCurve{true, 100};
    auto* history = static_cast<CLineGraph*>(
        Exhibit(sheet, 260, 370, u"History", Kind::LineGraph, {Size(200, 100), Background(kPanel), Graph(&kHistory)}));
    // A zigzag with a period of 40 on a slope: sample 0 is 35 + 0 + 20 = 55, sample 20 is 35 + 4 +
    // 0 = 39, and the highest, sample 160, is 35 + 32 + 20 = 87. All stay below the descriptor's
    // 100.
    for (int i = 0; i < 170; ++i) history->AppendSample(static_cast<uint16_t>(35 + i / 5 + std::abs(i % 40 - 20)));
    FanCurveRecord curves{};
    // The two arrays belong together by index: 20 goes with 70, and 160 with 0.
    curves.standard = {{20, 60, 100, 140, 160}, {70, 62, 40, 14, 0}};
    Exhibit(sheet, 480, 370, u"Fan curve", Kind::LineGraph,
            {Size(200, 100), Background(kPanel), Graph(&kCurve), Curves(&curves), PlotOffsetX(10), PlotOffsetY(10)});
}

inline void BuildDisplays(CView* sheet) {
    // The command opens the list and nothing closes it again, so it is still open when the sheet
    // is drawn. The selected index 2 is "1600 MHz".
    Exhibit(sheet, 20, 10, u"Open combo box", Kind::ComboBox, kCombo, Choice(25, 2))->Command(UiActionCode::Select);
    Exhibit(sheet, 190, 10, u"Coloured option", Kind::ComboBox, kCombo, Choice(3, 1));
    // The third text is a tag and not an option. It takes the place of the selected "Off" in the
    // title, and 07 is the length of "Too hot".
    Exhibit(sheet, 190, 80, u"Tagged question", Kind::ComboBox, kCombo,
            {Type::Choice, OptionIndex{0}, OptionTexts{{u"Off", u"On", u"[:T,07,R,000]Too hot"}}});
    auto* list = static_cast<COptionList*>(Exhibit(sheet, 190, 150, u"Option list", Kind::OptionList,
                                                   {Width(140), FontSize(14), Like(kRows)}, Choice(5, 3)));
    // Focus and pointer are on different rows, the cursor on row 3 and the pointer on row 0, so
    // both row colours show in one list.
    list->FocusGained();
    list->Rows()[0]->PointerEnter({});
    Exhibit(sheet, 360, 10, u"Open date editor", Kind::DateEditor, kEditor, {Type::Date, kMoment})
        ->Command(UiActionCode::Select);
    Exhibit(sheet, 360, 160, u"Open time editor", Kind::TimeEditor, kEditor, {Type::Time, kMoment})
        ->Command(UiActionCode::Select);
    Exhibit(sheet, 820, 10, u"Clock", Kind::ClockDisplay, {Size(175, 40), Like(kTexts), IconId(kIdleFan)});

    // Two thirds count as 66 whole percent, which fills 130 of the 198 pixels inside the edges.
    Exhibit(sheet, 570, 10, u"Level bar", Kind::LevelBar, {Size(200, 20)}, {Type::Int64, Level{2, 3}});
    Exhibit(sheet, 570, 60, u"Disabled level bar", Kind::LevelBar,
            {Size(200, 20), Background(kRaised), DisabledBackground(kDim)}, {Type::Int64, int64_t{30}})
        ->SetState(WidgetState::Disabled);
    Exhibit(sheet, 570, 110, u"Separator", Kind::SeparatorLine, {Size(200, 10), TextColour(kLine)});
    Exhibit(sheet, 570, 160, u"Spinner", Kind::FanSpinner, {Size(40, 40)});
    static_cast<CFanSpinner*>(Exhibit(sheet, 670, 160, u"No fan", Kind::FanSpinner, {Size(40, 40)}))
        ->SetFixedImage(kIdleFan);
    Exhibit(sheet, 570, 240, u"State image", Kind::StateImage, kPicture);
    Exhibit(sheet, 670, 240, u"Fading button", Kind::FadeImageButton, {Size(40, 40), ImageId(kFan)});
    CWidget* selected =
        Exhibit(sheet, 820, 110, u"Selected side item", Kind::SideButtonItem, kSideItem, Text(u"Shortcut"));
    // The view holds the flag and the widget is told afterwards, so that it finds the new state
    // when it adapts its look.
    selected->GetView()->SetSelected(true);
    selected->SelectedChanged();
    CWidget* pressed = Exhibit(sheet, 820, 180, u"Latched button", Kind::PushButton, kButton, Text(u"Turbo"));
    // As with the selection, the flag comes first and the look is then updated from it.
    pressed->SetPressed(true);
    pressed->UpdateAppearance();

    // From 135 to 405 is a sweep of 270 degrees. The end lies past a full turn, since 45 would
    // make it smaller than the start.
    Exhibit(sheet, 20, 370, u"Dial", Kind::ScaleDial,
            {Size(200, 200), Background(kText), DialStartAngle(135), DialEndAngle(405), FirstNeedleFile(kNeedle)},
            {Type::Uint16, int64_t{600}});
    AddGraphs(sheet);
    // Static because the canvas is given the overlay by reference and goes on living in the sheet
    // after this function returns. The size is 14 by 5 cells of 20 plus a closing gap of 2, so
    // keys are cut at no edge.
    static FakeOverlay keyboard(gfx::Rect::FromSize(712, 410, 282, 102));
    AddCaption(sheet, 710, 370, u"Overlay canvas");
    sheet->Add<COverlayCanvas>(keyboard)->SyncWithOverlay();
}

// The buttons go into the container's content view, and are numbered from 1.
inline void AddButtons(const CWidget* parent, int count, Style style = kButton) {
    for (int i = 1; i <= count; ++i)
        Add(parent->GetContentView(), Kind::PushButton, style, Text(u"Item " + SignedText(i)));
}

// Fills a list with twelve rows, each a label and a combo box inside a question row.
inline void AddQuestions(const CWidget* list) {
    for (int i = 0; i < 12; ++i) {
        CWidget* row = Add(list->GetContentView(), Kind::QuestionRow,
                           {Width(440), FitHeight(), LeftMargin(10), TopMargin(3), Like(kWashed)});
        Add(row->GetContentView(), Kind::TextLabel,
            {Like(kLabel), Width(260), FixedHeight(32), TextAlignVertical(TextPlacement::Centre)},
            Text(u"Question " + SignedText(i + 1)));
        // The selection runs through indexes 2 to 5, "1600 MHz" to "4000 MHz", and so avoids the
        // coloured option.
        CWidget* value = Add(row->GetContentView(), Kind::ComboBox, kCombo, Choice(6, 2 + i % 4));
        if (i == 1) value->FocusGained();
        if (i == 3) value->PointerEnter({});
    }
}

inline void BuildContainers(CView* sheet) {
    static constexpr Style kBox = {Background(kPanel), Spacing(4), ColumnSpacing(4), RowSpacing(4)};
    const CWidget* setup =
        Exhibit(sheet, 20, 10, u"Setup page, tabs and questions", Kind::SetupPage, {Size(460, 330), Like(kBox)});
    AddButtons(Add(setup->GetContentView(), Kind::HorizontalList, {Size(460, 36)}), 5);
    // The page starts 8 below the tabs, which are 36 high, and its 286 fill the rest of the setup
    // page's 330.
    const CWidget* page = Add(setup->GetContentView(), Kind::Page, {Bounds(0, 44, 460, 286)});
    AddQuestions(Add(page->GetContentView(), Kind::VerticalList, {Size(460, 286)}));

    const CWidget* tree = Exhibit(sheet, 520, 10, u"Tree", Kind::VerticalList, {Size(460, 330), Background(kPanel)});
    // Returns the new node, so that calls can be nested and a child is built straight into its
    // parent.
    const auto node = [](const CWidget* parent, const char16_t* title, bool expandable) {
        return Add(parent->GetContentView(), Kind::TreeNode,
                   {Width(440), FitHeight(), Like(kWashed), Expandable(expandable),
                    ExpandedArrowId(art::kTreeExpanded.id), CollapsedArrowId(art::kTreeCollapsed.id)},
                   Text(title));
    };
    const CWidget* advanced = node(tree, u"Advanced", true);
    node(node(advanced, u"Processor", true), u"Cores", false)->PointerEnter({});
    node(advanced, u"Fast boot", false);
    // Sent once the children are in place. "Monitor" is not notified, so the tree shows an
    // expanded branch beside one that is left as it was built.
    advanced->GetView()->NotifyTree(NotifyCode::Expand);
    node(node(tree, u"Monitor", true), u"Fan speed", false);

    AddButtons(Exhibit(sheet, 20, 390, u"Tiles to reorder", Kind::DragReorder, {Size(280, 200), Like(kBox)}), 5);
    AddButtons(Exhibit(sheet, 320, 390, u"List to reorder", Kind::DragReorderList,
                       {Size(160, 200), Like(kBox), Orientation(ListOrientation::Vertical)}),
               8);
    AddButtons(Exhibit(sheet, 520, 390, u"Wrap page", Kind::WrapPage, {Size(200, 200), Like(kBox)}), 1);
    // The 412 is the caption's 390 plus the 22 that Exhibit adds, so the style and Exhibit agree
    // on the place. The pointer record below must follow, as the drawer has to exist first; its
    // point (975, 415) is 5 from the drawer's right edge and 3 from its top, in screen
    // coordinates.
    AddButtons(Exhibit(sheet, 780, 390, u"Drawer", Kind::Drawer,
                       {Bounds(780, 412, 200, 200), Like(kBox), Orientation(ListOrientation::Vertical)}),
               3);
    // At the corner that opens it.
    CGuiState::GetInstance().DispatchPointer(MakePointerRecord({975, 415}, PointerState::Released));
}

// The name also serves as the name of the test, the screenshot and the reference picture, so it
// may hold only letters, digits and underscores, and a new sheet needs a picture of that name.
struct Sheet {
    const char* name;
    void (*build)(CView* sheet);
};
inline constexpr Sheet kSheets[] = {
    {"states", BuildStates}, {"displays", BuildDisplays}, {"containers", BuildContainers}};

// Replaces whatever the parent shows with one sheet. The cursor is hidden so that it does not
// appear in the picture.
inline void Show(const Sheet& sheet, CView* parent) {
    parent->RemoveAllChildren();
    CApplication::GetInstance().GetCursor()->GetView()->SetVisible(false);
    // Has to come before the sheet is built, because the styles name these pictures by key.
    AddPictures();
    CView* view = parent->AddView();
    view->SetSize(kDesignWidth, kDesignHeight);
    view->SetBackgroundColour(kGround);
    sheet.build(view);
}

}  // namespace foyer::test::gallery
