/*
 * Builds the engine's form tables from two sources, a stored section and the packages that drivers
 * publish, and checks that both lead to the same linked pages. The TableBuild tests write their
 * own section with StorePage, map it and build, then publish changed packages or damage the
 * section to see which source is used or refused. One test counts function calls to measure how
 * the parser's work grows. The DriverTest cases at the end run on the board's own section and
 * compare its controls with those parsed from the board's forms.
 */
#include "engine/forms/form_set.h"
#include "engine/forms/root_page.h"
#include "engine/forms/setup_section.h"
#include "engine/hii/protocols.h"
#include "engine/lifecycle.h"
#include "foyer/main_form_set.h"
#include "tests/engine/forms/forms_fixture.h"
#include "tests/support/driver.h"

namespace {
// Reset just before a measured build and read right after it, so it holds the work of that one
// build.
size_t callCount;
}

// The native build has every function of the parser call this, inlined ones too.
extern "C" void __cyg_profile_func_enter(void*, void*) {
    ++callCount;
}

namespace foyer::test {
namespace {

using namespace ifr;

// The section gathers pages in the order of the StorePage calls, and a page's number is its place
// in that order. Page 0 is the root, so the first stored page is number 1. Parents and
// destinations are given as such numbers, which may point ahead to a page stored later.
class TableBuild : public FormsTest {
protected:
    // Adds a page to the section whose controls are the go-to ops of the form, each leading to `destination`.
    void StorePage(const Ops& formSet, uint16_t formId, uint16_t parent, uint16_t destination = kNoPage) {
        const auto package = FormsPackage(formSet);
        const foyer::FormSet parsed = *ReadFormSet(package);
        // Pages of one form set share one entry, but only the last entry is compared, so they must
        // be stored one after another. The stored package length goes with the entry: a published
        // package of another length no longer matches it.
        if (section.pageIds.back() != parsed.id) {
            section.pageIds.push_back(parsed.id);
            section.lengths.push_back({.packageLength = static_cast<uint32_t>(package.size()), .reserved = 0});
        }
        SectionBuilder::Page page;
        page.head.pageId = section.pageIds.size() - 1;
        page.head.formId = formId;
        page.head.parent = parent;
        // The form must exist in the form set, as the result of the search is used unchecked. Each
        // op in its scope becomes a submenu control, so a form passed here should hold nothing but
        // go-to ops.
        for (const IfrOp op : std::ranges::find(parsed.forms, formId, FormIdOf)->Scope()) {
            StoredControl control{};
            control.type = static_cast<uint16_t>(ControlType::Submenu);
            control.destination = destination;
            control.op = op.Offset();
            control.promptToken = kStoredMark;
            page.controls.push_back(control);
        }
        section.pages.push_back(page);
    }

    // Stands in the prompt of the stored controls in place of the token in the op. A control that
    // shows it was taken from the section, one that does not was parsed from the package.
    static constexpr uint16_t kStoredMark = 0x5555;
};

TEST_F(TableBuild, UsesTheSectionUntilAPackageChangesAndKeepsNumbersRight) {
    const Ops first = FormSet(kTestGuid, {Form(1, GoTo(2)), Form(2)});
    const Ops second =
        FormSet(kMainFormSetGuid, {Form(form::kTabContainer, GoTo(form::kMain)), Form(form::kMain, GoTo(1))});
    // The four calls make pages 1 to 4. The tab container is page 3 and leads to page 4, and page
    // 4 leads back to page 2, which belongs to the other form set.
    StorePage(first, 1, kRootPage, 2);
    StorePage(first, 2, 1);
    StorePage(second, form::kTabContainer, kRootPage, 4);
    StorePage(second, form::kMain, 3, 2);
    FormDriver board(kMainFormSetGuid);
    // Only the second form set is published for the first build. The first one keeps its pages in
    // the tables, but without a handle, so the numbers of the others do not shift.
    board.Publish(second);

    Build();
    EXPECT_EQ(Tables().pages.size(), 5u);
    EXPECT_EQ(Tables().pages[1].handle, nullptr) << "its form set is absent";

    // Compares links with the numbers of the pages as they are now, not with constants, because a
    // reparsed form set may move its pages. Page looks each one up anew, so the same checks serve
    // both builds.
    const auto expectLinks = [] {
        const PageRecord &container = Page(form::kTabContainer, kMainFormSetGuid),
                         &tab = Page(form::kMain, kMainFormSetGuid);
        EXPECT_EQ(tab.parent, container.number);
        EXPECT_EQ(container.controls[0].destination, tab.number);
        EXPECT_EQ(std::pair(tab.controls[0].page, tab.controls[0].destination), std::pair(tab.number, Page(2).number));
        // The root leads to the tab itself and not to the container around it.
        EXPECT_EQ(Tables().pages[kRootPage].controls.back().destination, tab.number);
    };
    // The same package as the stored one, so its length fits and the controls come from the
    // section.
    driver.Publish(first);
    ASSERT_EQ(BuildFormTables(), EFI_SUCCESS);
    EXPECT_EQ(Page(1).controls[0].promptToken, kStoredMark);
    expectLinks();

    // Forms 7 and 8 make the package longer than the stored length, so it is parsed: the mark is
    // gone and the tables grow from 5 pages to 7. Form 2 now comes last, yet the link from the
    // other form set must still find it.
    driver.Publish(FormSet(kTestGuid, {Form(1, GoTo(2)), Form(7), Form(8), Form(2)}));
    ASSERT_EQ(BuildFormTables(), EFI_SUCCESS);
    EXPECT_NE(Page(1).controls[0].promptToken, kStoredMark);
    EXPECT_EQ(Tables().pages.size(), 7u);
    expectLinks();
}

// The pages are checked when the section is mapped, their controls when the first build reads them: the tables stay
// the section's.
TEST_F(TableBuild, RefusesASectionThatLeadsNowhere) {
    StorePage(FormSet(kTestGuid, Form(1, GoTo(1))), 1, kRootPage, 1);
    const std::vector<uint8_t> sound = section.Build();
    ASSERT_EQ(MapFormTables(sound), EFI_SUCCESS);
    // Cuts the section at 0, 61, 122 bytes and so on. Each prefix must be refused, wherever the
    // cut falls.
    for (size_t size = 0; size < sound.size(); size += 61) {
        EXPECT_EQ(MapFormTables(Bytes(sound).first(size)), EFI_VOLUME_CORRUPTED) << size;
    }
    using Fault = std::function<void(SectionBuilder::Page&)>;
    // The first makes page 1 its own parent, a circle that never reaches the root. The second
    // names an entry past the end of the page ids.
    const Fault pageFaults[] = {
        [](auto& page) { page.head.parent = 1; },
        [](auto& page) { page.head.pageId = 2; },
    };
    // With only pages 0 and 1 in the section, destination 2 leads nowhere. The other two name a
    // variable the section lacks and a value wider than its data.
    const Fault controlFaults[] = {
        [](auto& page) { page.controls[0].destination = 2; },
        [](auto& page) { page.controls[0].variable = 55; },
        [](auto& page) { page.controls[0].valueWidth = 0xFFFF; },
    };
    // Each fault is applied to a fresh copy, so the faults do not add up and the section itself
    // stays sound. Index 0 is the root, so index 1 is the page stored above.
    const auto damaged = [&](const Fault& fault) {
        SectionBuilder copy = section;
        fault(copy.pages[1]);
        return copy.Build();
    };
    for (const auto& fault : pageFaults) {
        EXPECT_EQ(MapFormTables(damaged(fault)), EFI_VOLUME_CORRUPTED) << &fault - pageFaults;
    }
    for (const auto& fault : controlFaults) {
        // Mapping succeeds here because it looks at the pages only; the first build is what reads
        // the controls and finds the fault.
        ASSERT_EQ(MapFormTables(damaged(fault)), EFI_SUCCESS);
        EXPECT_EQ(BuildFormTables(), EFI_VOLUME_CORRUPTED) << &fault - controlFaults;
        EXPECT_EQ(BuildFormTables(), EFI_VOLUME_CORRUPTED) << "and again, from what the first build found";
        EXPECT_FALSE(Tables().built);
        EXPECT_EQ(Tables().pages.size(), 2u);
        EXPECT_TRUE(StoredForms().pages.empty());
    }
    // Each fault was built twice, yet one read is expected: the second build must answer from the
    // kept result without reading again.
    EXPECT_EQ(SectionFormsReads(), 1u);
    EXPECT_EQ(ParseSectionForms({}, {}).Status(), EFI_VOLUME_CORRUPTED) << "with no section at all";
}

TEST_F(TableBuild, FindsThePageIdsOneAfterAnother) {
    section.pageIds.push_back({.guid = kTestGuid, .formSetClass = 1, .formSetSubClass = 2});
    section.pageIds.push_back({.guid = kOtherGuid, .formSetClass = 3, .formSetSubClass = 4});
    std::vector<uint8_t> bytes = section.Build();
    // Only the first offset counts: the second may say anything.
    const size_t list = LoadAt<SetupDataHeader>(bytes)->pageIds;
    // Eight bytes into the list, past one leading word and the first offset, lies the second
    // offset. With it zeroed, the ids can only be found by stepping from one to the next.
    CopyBytes(MutableBytes(bytes).subspan(list + 2 * sizeof(uint32_t)), AsBytes(uint32_t{0}));
    const auto parsed = ParseSetupSection(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->pageIds, section.pageIds);
}

TEST_F(TableBuild, TellsWhyItFoundNoSection) {
    EXPECT_EQ(LoadSetupDataSection(nullptr), EFI_INVALID_PARAMETER) << "as the firmware says of no handle";
}

TEST_F(TableBuild, WorkGrowsInStepWithTheQuestions) {
    // Every shape in which a parser is tempted to look back: one long form under one condition, a chain of forms, and
    // scopes that nest ever deeper.
    const auto workFor = [&](uint16_t count) {
        Ops flat, chain, nested;
        for (uint16_t i = 1; i <= count; ++i) {
            flat += OneOf({.id = i, .store = static_cast<uint16_t>(i % 2)},
                          {Option(3, 0), Default(0, 1), InconsistentIf(3, False())});
            // The ids of the three groups are 1 to count, then up to 2 * count, then up to 3 *
            // count. With 1600 that ends at 4800, so no id repeats and none overflows 16 bits.
            flat += Action({.id = static_cast<uint16_t>(count + i)});
            chain += Form(i + 1, GoTo(i + 2));
            // Each round wraps what was built before in two more scopes, so 1600 rounds nest 3200
            // deep.
            nested = SuppressIf(False(), Subtitle(3, {Action({.id = static_cast<uint16_t>(2 * count + i)}), nested}));
        }
        driver.Publish(WithStore({Form(1, {SuppressIf(False(), flat), nested}), chain}));
        // Without this the build could reuse what the last one left. The counter is cleared after
        // it, so neither publishing nor freeing is counted.
        FreeFormTables();
        callCount = 0;
        EXPECT_EQ(BuildFormTables(), EFI_SUCCESS);
        // Shows that no control was dropped, or little work would mean nothing.
        EXPECT_EQ(Page(1).controls.size(), 5u * count);
        return static_cast<double>(callCount);
    };
    // Maps the section once, which workFor does not do itself.
    Build();
    const double small = workFor(200), large = workFor(1600);
    // Eight times the questions should cost about eight times the calls, while quadratic work
    // would come near 64 times. If nothing were counted, 0 / 0 gives NaN and both checks fail.
    EXPECT_GT(large / small, 6);
    EXPECT_LT(large / small, 9);
}

// The board's section has one page under the root, its tab container, which counts as the first root entry; the tabs
// follow it.
TEST_F(DriverTest, TheRootPagesEighthEntryStandsFurtherOff) {
    StartDriver();
    OpenForms();
    std::vector<size_t> spacersBefore;
    size_t spacers = 0;
    // Counts the controls that are not submenus in front of each submenu and starts again after
    // it. Any that follow the last submenu are not compared.
    for (const ControlRecord& control : Tables().pages[kRootPage].controls) {
        if (control.type != ControlType::Submenu) {
            ++spacers;
            continue;
        }
        EXPECT_TRUE(IsTopLevelForm(*GetPageRecord(control.destination)));
        spacersBefore.push_back(std::exchange(spacers, 0));
    }
    // The first number belongs to the second root entry, since the container is the first. So the
    // 2 in seventh place stands before the eighth entry.
    EXPECT_EQ(spacersBefore, (std::vector<size_t>{1, 1, 1, 1, 1, 1, 2, 1}));
}

// The section comes from the board's forms compiler, which shares no code with the parser.
TEST_F(DriverTest, TheBoardsSectionSaysWhatItsFormsSay) {
    // The section also spells out that a check box without a default flag is off.
    const auto significant = [](std::vector<uint8_t> value) {
        while (!value.empty() && value.back() == 0) value.pop_back();
        // Trailing zero bytes do not count, so an empty default equals one of {0}, and {1, 0, 0}
        // equals {1}.
        return value;
    };
    const auto describe = [&] {
        std::map<std::pair<uint16_t, size_t>, std::string> controls;
        for (const PageRecord& page : Tables().pages) {
            if (page.handle == nullptr) continue;
            size_t position = 0;
            for (const ControlRecord& c : page.controls) {
                // Targets and parents are told by form id, because page numbers may differ between
                // the two builds.
                const PageRecord* target = GetPageRecord(c.destination);
                controls[{page.formId, position++}] = testing::PrintToString(
                    std::tuple(static_cast<int>(c.type), c.questionId, c.promptToken, c.helpToken, c.variable,
                               c.slotOffset, c.op.Offset(), c.condition.Offset(), c.check.Offset(), c.resetRequired,
                               c.readOnly, c.interactive, int{c.refreshInterval}, significant(c.standardDefault),
                               significant(c.manufacturingDefault), c.defaults.size(), c.skippedOps,
                               target ? target->formId : 0, GetPageRecord(page.parent)->formId, page.titleToken));
            }
        }
        return controls;
    };
    StartDriver();
    OpenForms();
    const auto stored = describe();
    ASSERT_GT(stored.size(), 200u);
    const size_t variableCount = Tables().variables.size();

    const EFI_HII_HANDLE handle = FindPageByFormSetGuid(kMainFormSetGuid)->handle;
    const Ref<IfrStream> package = ExportFormsPackage(handle)->stream;
    Ops longer;
    // Copies the ops in stream order and slips one more in before the last op of the root scope.
    // The package gets longer, so it must be parsed, but the ops before that point keep their
    // offsets, which describe() compares.
    for (IfrOp op = package->Root(); op; op = op.Next()) {
        if (op == package->Root().Last()) longer += Op(EFI_IFR_IMAGE_OP, uint16_t{1});
        longer.bytes.insert(longer.bytes.end(), op.Data().begin(), op.Data().end());
    }
    const auto list = MakePackageList(kMainFormSetGuid, {FormsPackage(longer)});
    HiiDatabase()->UpdatePackageList(HiiDatabase(), handle,
                                     reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data()));
    ASSERT_EQ(BuildFormTables(), EFI_SUCCESS);

    auto parsed = describe();
    // Equal sizes come first: a place missing from the parsed map would otherwise be added by the
    // lookup below, as an empty text.
    ASSERT_EQ(parsed.size(), stored.size());
    for (const auto& [place, text] : stored)
        ASSERT_EQ(parsed[place], text) << "form " << place.first << " #" << place.second;
    EXPECT_EQ(Tables().variables.size(), variableCount);
}

}  // namespace
}  // namespace foyer::test
