// The setup-data section: the engine's tables as the firmware build laid them out, kept in a free-form section of the
// driver's own file. An "offset list" is a u32 count followed by that many u32 offsets of records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/guid.h"

namespace foyer {

// The section's subtype. The header follows it.
inline constexpr EFI_GUID kSetupDataGuid = "6C3A1F52-8E0B-4D7A-9B64-2F5D0C81A7E3"_guid;

// A GUID op with this GUID in a check box's scope makes it an extended check box.
inline constexpr EFI_GUID kCheckboxExtensionGuid = "B1D4E790-35C2-4A6F-8D1E-74A9C05B3F28"_guid;

// Every offset counts from the start of the header.
struct [[gnu::packed]] SetupDataHeader {
    uint8_t reserved1[20];
    EFI_GUID formSetGuid;  // of the form set that the section's own pages make up
    uint32_t reserved2;
    uint32_t layout;           // a StoredLayout
    uint32_t pages;            // offset list of StoredPage, counted from the header
    uint32_t controls;         // StoredControl records, each at a multiple of 8 bytes
    uint32_t variables;        // offset list of StoredVariable, counted from the list
    uint32_t formSetLengths;   // a StoredFormSetLength for each page id but the first; ends at specialControls
    uint32_t specialControls;  // offset list of StoredSpecialControl, counted from the list
    uint32_t pageIds;          // offset list of PageIdRecord, counted from the list
};
static_assert(sizeof(SetupDataHeader) == 0x44);

// Tokens of the driver's own strings, for text-mode pages without a title of their own.
struct [[gnu::packed]] StoredLayout {
    uint8_t reserved[8];
    uint16_t titleToken;
    uint16_t subtitleToken;
};
static_assert(sizeof(StoredLayout) == 12);

// A form set's identity.
struct [[gnu::packed]] PageIdRecord {
    EFI_GUID guid;
    uint16_t formSetClass;
    uint16_t formSetSubClass;

    friend constexpr bool operator==(const PageIdRecord&, const PageIdRecord&) = default;
};
static_assert(sizeof(PageIdRecord) == 20);

// Stored pages hold only while their forms package still has the length that it had at build time.
struct [[gnu::packed]] StoredFormSetLength {
    uint32_t packageLength;
    uint32_t reserved;
};
static_assert(sizeof(StoredFormSetLength) == 8);

// Followed by controlCount u32 offsets into the control block, in display order.
struct [[gnu::packed]] StoredPage {
    static constexpr uint32_t kNotListed = 0x01;
    static constexpr uint32_t kModal = 0x10;
    static constexpr uint32_t kAddedTopPage = 0x20;
    static constexpr uint32_t kStandardMap = 0x40;

    uint64_t handle;
    uint16_t pageId;
    uint16_t formId;
    uint16_t reserved1;
    uint16_t titleToken;
    uint16_t number;
    uint16_t parent;
    uint32_t flags;
    uint32_t reserved2;
    uint32_t controlCount;
};
static_assert(sizeof(StoredPage) == 32);

enum class ControlType : uint16_t {
    None = 0,
    Submenu = 1,  // a go-to control
    Label = 2,
    Text = 3,
    Date = 4,
    Time = 5,
    OneOf = 6,
    Memo = 8,  // a subtitle
    InconsistentIf = 9,
    Checkbox = 10,
    Numeric = 11,
    Password = 13,
    Selector = 14,
    OrderedList = 15,
    String = 19,
    NoSubmitIf = 22,
    Action = 27,
    ResetButton = 28,
    Rule = 29,
    Reference = 30,  // a go-to control too; the parser makes none
    ExtendedCheckbox = 31,
};

// What someone who gave the user password, not the administrator's, gets of a control. Any mode but ByConditions
// overrules the control's conditions.
enum class UserAccess : uint8_t { ByConditions = 0, AlwaysShown = 1, GrayedForUsers = 2, HiddenFromUsers = 3 };

// Followed by the manufacturing default, the standard default and defaultCount times {u16 store id, value}; every
// value has valueWidth bytes.
struct [[gnu::packed]] StoredControl {
    static constexpr uint16_t kTypeMask = 0x0FFF;

    static constexpr uint32_t kDisplayable = 0x01;
    static constexpr uint32_t kUserAccessMask = 0x06;
    static constexpr int kUserAccessShift = 1;
    static constexpr uint32_t kResetRequired = 0x08;
    static constexpr uint32_t kReadOnly = 0x10;
    static constexpr uint32_t kInteractive = 0x20;
    static constexpr uint32_t kDefaultFromExpression = 0x40;
    static constexpr int kRefreshIntervalShift = 8;
    static constexpr uint32_t kInRefreshGroup = 0x10000;
    static constexpr uint32_t kStorageExpression = 0x20000;

    uint64_t handle;
    uint32_t variable;
    uint16_t questionId;
    uint16_t devicePathToken;
    uint8_t defaultCount;
    uint8_t reserved1;
    uint16_t targetQuestionId;
    uint16_t type;
    uint16_t page;
    uint16_t destination;
    uint16_t reserved2;
    uint32_t flags;
    uint16_t helpToken;
    uint16_t reserved3;
    uint16_t skippedOps;  // inside the scopes of the controls before it in its form
    uint16_t reserved4;
    uint64_t op;        // offset in the forms package, its header included; 0 for none
    int64_t condition;  // distance from the op, or without an op the offset in the package; 0 for none
    uint16_t valueWidthCopy;
    uint16_t valueWidth;
    uint16_t promptToken;
    uint16_t reserved5;
};
static_assert(sizeof(StoredControl) == 64);

inline constexpr size_t kMaxVariableNameLength = 39;

struct [[gnu::packed]] StoredVariable {
    static constexpr uint32_t kNeverWritten = 0x0002;
    static constexpr uint32_t kCacheOnly = 0x0004;
    static constexpr uint32_t kEfiVarStore = 0x1000;
    static constexpr uint32_t kNameValue = 0x2000;

    EFI_GUID guid;
    char16_t name[kMaxVariableNameLength + 1];
    uint32_t attributes;  // 0 stands for non-volatile with boot-service and runtime access
    uint32_t varStoreId;
    uint32_t flags;
    uint16_t varStoreInfo;
    uint16_t reserved1;
    uint64_t handle;
    uint16_t size;
    uint8_t reserved2[6];
};
static_assert(sizeof(StoredVariable) == 128);

// Marks as special every control whose first condition tests a variable with this GUID.
struct [[gnu::packed]] StoredSpecialControl {
    static constexpr uint8_t kTypedItem = 0x01;
    static constexpr uint8_t kBootsVolumeFile = 0x02;
    static constexpr uint8_t kBootsFilePath = 0x04;
    static constexpr uint8_t kCallsDriverFirst = 0x08;

    EFI_GUID guid;
    char16_t paths[40];
    uint8_t flags;
    uint8_t reserved[3];
    uint32_t kind;
};
static_assert(sizeof(StoredSpecialControl) == 104);

}  // namespace foyer
