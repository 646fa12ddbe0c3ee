// The records of the run-time form tables. Their stored counterparts are in foyer/setup_data.h.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/forms/ifr_op.h"
#include "foyer/setup_data.h"
#include "uefi/hii.h"

namespace foyer {

inline constexpr uint16_t kRootPage = 0;
inline constexpr uint16_t kNoPage = 0xFFFF;
inline constexpr uint32_t kNoVariable = 0xFFFFFFFF;

inline constexpr uint16_t kStandardDefaultsId = 0;
inline constexpr uint16_t kManufacturingDefaultsId = 0x20;

// The two keys that tell a question from the others of its form. They stay the same when the form gains a question
// that holds no ops; favourites and search hits keep them.
struct QuestionKeys {
    uint16_t first = 0;   // the question id
    uint16_t second = 0;  // the ops skipped before it

    friend constexpr bool operator==(const QuestionKeys&, const QuestionKeys&) = default;
};

struct DefaultEntry {
    uint16_t storeId = 0;
    std::vector<uint8_t> value;
};

// One question, statement, check or rule. A copy is a control in its own right (see questions/control_edit.h).
struct ControlRecord {
    EFI_HII_HANDLE handle = nullptr;  // null, and the control without ops, once its form set has gone
    ControlType type = ControlType::None;
    uint16_t page = kRootPage;
    uint16_t questionId = 0;  // a rule's id for a rule
    uint16_t promptToken = 0;
    uint16_t helpToken = 0;
    uint16_t devicePathToken = 0;

    // How many ops inside the scopes of the controls before it the parse of its form passed over.
    uint16_t skippedOps = 0;

    // A question that names no varstore has a slot in a cache-only variable, so every value is found the same way:
    // by this number, GetQuestionStorageOffset() and GetQuestionStorageWidth(). Controls without a value may have none.
    uint32_t variable = kNoVariable;
    std::optional<uint16_t> slotOffset;

    // Where a go-to control leads.
    uint16_t destination = kNoPage;
    uint16_t targetQuestionId = 0;

    bool displayable = false;
    bool resetRequired = false;
    bool readOnly = false;
    bool interactive = false;  // the owning driver is called back
    bool defaultFromExpression = false;
    bool inRefreshGroup = false;
    bool storageExpression = false;  // its scope holds MAP, READ or WRITE ops
    UserAccess userAccess = UserAccess::ByConditions;
    uint8_t refreshInterval = 0;  // in fifths of a second

    Ref<IfrStream> stream;  // keeps the three ops alive
    IfrOp op;               // none for checks, and for root-page entries of parsed form sets
    IfrOp condition;        // the outermost condition around it; for a rule, its expression
    IfrOp check;            // of a check control, its INCONSISTENT_IF or NO_SUBMIT_IF

    // Empty without a default, else exactly as wide as the question's storage; a string's default is its text.
    std::vector<uint8_t> standardDefault;
    std::vector<uint8_t> manufacturingDefault;
    std::vector<DefaultEntry> defaults;

    QuestionKeys Keys() const { return {.first = questionId, .second = skippedOps}; }
};

// One form.
struct PageRecord {
    EFI_HII_HANDLE handle = nullptr;  // null for the root page and for a page whose form set is absent: skip those
    uint16_t pageId = 0;              // index in FormTables::pageIds
    uint16_t formId = 0;
    uint16_t titleToken = 0;
    uint16_t number = kRootPage;  // index in FormTables::pages
    uint16_t parent = kRootPage;

    bool notListed = false;  // left out of page lists; go-to controls still reach it
    bool modal = false;
    bool addedTopPage = false;  // the top page of another driver's form set
    bool standardMap = false;   // a FORM_MAP that offers the standard method

    std::deque<ControlRecord> controls;  // in display order
};

// One setup variable. Its index in FormTables::variables is its number everywhere in the engine.
struct VariableRecord {
    // Non-volatile, with boot-service and runtime access.
    static constexpr uint32_t kDefaultAttributes = 7;

    EFI_GUID guid{};
    std::u16string name;
    std::u16string driversName;  // the name its driver answers to, where that is not the one its form gives
    bool driversNameSought = false;
    uint32_t attributes = kDefaultAttributes;  // never 0
    uint32_t varStoreId = 0;
    uint16_t varStoreInfo = 0;  // of a name/value entry, its name's token
    uint16_t size = 0;
    EFI_HII_HANDLE handle = nullptr;  // the package list that has claimed it

    bool neverWritten = false;
    bool cacheOnly = false;  // never read from storage
    bool efiVarStore = false;
    bool nameValue = false;  // one named value of a name/value store

    // A fact that some driver stores, such as the number of boot options. No default may stand in for it.
    bool IsPublishedFact() const { return neverWritten && !cacheOnly; }
};

enum class SpecialKind : uint32_t {
    None = 0,
    BootEntry = 1,  // as a one-of, the boot order; as a go-to, "boot this now"
    QuickAction = 2,
    DriverCallback = 3,
    Language = 5,
    BbsGroup = 7,
    DriveSecurity = 8,
    AddedFormSet = 14,
    DriverHealth = 16,
    ControllerHealth = 17,
    DriverOrder = 18,
};

// What a control does whose first condition tests a variable with this GUID (see questions/special_control.h).
struct SpecialControlRecord {
    EFI_GUID guid{};
    std::u16string paths;  // separated by '|'
    SpecialKind kind = SpecialKind::None;
    bool typedItem = false;        // acts by its kind
    bool bootsVolumeFile = false;  // the file named by the GUID
    bool bootsFilePath = false;
    bool callsDriverFirst = false;  // before a template is expanded
};

}  // namespace foyer
