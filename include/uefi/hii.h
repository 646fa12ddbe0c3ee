// The protocols of the Human Interface Infrastructure: its database, strings, fonts, images and configuration.
#pragma once

#include "uefi/device_path.h"
#include "uefi/graphics_output.h"
#include "uefi/hii_packages.h"
#include "uefi/hii_types.h"

using EFI_HII_DATABASE_NOTIFY_TYPE = size_t;
// These values are separate bits, so one EFI_HII_DATABASE_NOTIFY_TYPE can hold several: 0x01 |
// 0x02 asks for new and removed packages together.
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_NEW_PACK = 0x01;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_REMOVE_PACK = 0x02;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_EXPORT_PACK = 0x04;
// NEW_PACK concerns a package list that enters the database, ADD_PACK a package that joins a list
// already there, as UpdatePackageList can cause.
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_ADD_PACK = 0x08;

using EFI_HII_DATABASE_NOTIFY = EFI_STATUS(EFIAPI*)(uint8_t PackageType, const EFI_GUID* PackageGuid,
                                                    const EFI_HII_PACKAGE_HEADER* Package, EFI_HII_HANDLE Handle,
                                                    EFI_HII_DATABASE_NOTIFY_TYPE NotifyType);

// This declaration is enough for the pointer in GetKeyboardLayout. The type is incomplete here, so
// a buffer for it is sized by KeyboardLayoutLength, not by sizeof.
struct EFI_HII_KEYBOARD_LAYOUT;

// A table of eleven function pointers that the firmware fills in, 11 * 8 = 88 bytes. Their order
// is the binary interface: moving or inserting one would send calls to the wrong function.
// NewPackageList yields the EFI_HII_HANDLE by which the string, font, image and browser protocols
// find the packages.
struct EFI_HII_DATABASE_PROTOCOL {
    static constexpr EFI_GUID kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;

    // DriverHandle may be null. It ties the list to the driver whose configuration access protocol
    // answers for its forms, and GetPackageListHandle gives it back later.
    EFI_STATUS(EFIAPI* NewPackageList)
    (EFI_HII_DATABASE_PROTOCOL* This, const EFI_HII_PACKAGE_LIST_HEADER* PackageList, EFI_HANDLE DriverHandle,
     EFI_HII_HANDLE* Handle);
    // The handle is dead after success, so string or image identifiers kept with it no longer lead
    // anywhere.
    EFI_STATUS(EFIAPI* RemovePackageList)(EFI_HII_DATABASE_PROTOCOL* This, EFI_HII_HANDLE Handle);
    // The handle stays valid. Packages in the new list replace those of the same types under the
    // handle, and types that the new list lacks are kept.
    EFI_STATUS(EFIAPI* UpdatePackageList)
    (EFI_HII_DATABASE_PROTOCOL* This, EFI_HII_HANDLE Handle, const EFI_HII_PACKAGE_LIST_HEADER* PackageList);
    // HandleBufferLength counts bytes.
    EFI_STATUS(EFIAPI* ListPackageLists)
    (EFI_HII_DATABASE_PROTOCOL* This, uint8_t PackageType, const EFI_GUID* PackageGuid, size_t* HandleBufferLength,
     EFI_HII_HANDLE* Handle);
    // A null Handle exports the whole database. BufferSize is in bytes and goes both ways: a call
    // with too small a buffer fails with the needed size in it, so callers usually ask twice.
    EFI_STATUS(EFIAPI* ExportPackageLists)
    (EFI_HII_DATABASE_PROTOCOL* This, EFI_HII_HANDLE Handle, size_t* BufferSize, EFI_HII_PACKAGE_LIST_HEADER* Buffer);
    // PackageGuid has a meaning only with EFI_HII_PACKAGE_TYPE_GUID and must be null with other
    // types. Keep *NotifyHandle, since UnregisterPackageNotify needs it.
    EFI_STATUS(EFIAPI* RegisterPackageNotify)
    (EFI_HII_DATABASE_PROTOCOL* This, uint8_t PackageType, const EFI_GUID* PackageGuid,
     EFI_HII_DATABASE_NOTIFY PackageNotifyFn, EFI_HII_DATABASE_NOTIFY_TYPE NotifyType, EFI_HANDLE* NotifyHandle);
    EFI_STATUS(EFIAPI* UnregisterPackageNotify)(EFI_HII_DATABASE_PROTOCOL* This, EFI_HANDLE NotificationHandle);
    // The length counts bytes, not GUIDs: a buffer for three layouts is 3 * 16 = 48. Being 16 bits
    // wide, it cannot express more than 65535.
    EFI_STATUS(EFIAPI* FindKeyboardLayouts)
    (EFI_HII_DATABASE_PROTOCOL* This, uint16_t* KeyGuidBufferLength, EFI_GUID* KeyGuidBuffer);
    EFI_STATUS(EFIAPI* GetKeyboardLayout)
    (EFI_HII_DATABASE_PROTOCOL* This, const EFI_GUID* KeyGuid, uint16_t* KeyboardLayoutLength,
     EFI_HII_KEYBOARD_LAYOUT* KeyboardLayout);
    // KeyGuid must name a layout already in the database, such as one listed by
    // FindKeyboardLayouts.
    EFI_STATUS(EFIAPI* SetKeyboardLayout)(EFI_HII_DATABASE_PROTOCOL* This, const EFI_GUID* KeyGuid);
    EFI_STATUS(EFIAPI* GetPackageListHandle)
    (EFI_HII_DATABASE_PROTOCOL* This, EFI_HII_HANDLE PackageListHandle, EFI_HANDLE* DriverHandle);
};
static_assert(sizeof(EFI_HII_DATABASE_PROTOCOL) == 88);

using EFI_HII_FONT_STYLE = uint32_t;

// A header of variable length. FontName is declared with one element, which has room for the
// terminator alone, and longer names run on past the struct. A name of four characters thus needs
// 8 + 4 * 2 = 16 bytes, and copying by sizeof would cut it off.
struct EFI_FONT_INFO {
    EFI_HII_FONT_STYLE FontStyle;
    uint16_t FontSize;
    char16_t FontName[1];
};
static_assert(sizeof(EFI_FONT_INFO) == 8);

// Languages are ASCII tags such as "en-US", joined by semicolons in a list. Sizes count bytes, terminator included.
struct EFI_HII_STRING_PROTOCOL {
    static constexpr EFI_GUID kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;

    // StringId is an output: the database picks the number. A null StringFontInfo leaves the
    // string in the system's default font.
    EFI_STATUS(EFIAPI* NewString)
    (EFI_HII_STRING_PROTOCOL* This, EFI_HII_HANDLE PackageList, EFI_STRING_ID* StringId, const char* Language,
     const char16_t* LanguageName, const char16_t* String, const EFI_FONT_INFO* StringFontInfo);
    // Language comes before PackageList here, unlike in NewString and SetString. If StringFontInfo
    // is not null, the font information returned through it is pool memory that the caller frees.
    EFI_STATUS(EFIAPI* GetString)
    (EFI_HII_STRING_PROTOCOL* This, const char* Language, EFI_HII_HANDLE PackageList, EFI_STRING_ID StringId,
     char16_t* String, size_t* StringSize, EFI_FONT_INFO** StringFontInfo);
    // Changes the text for one language only; the same StringId keeps its other translations.
    EFI_STATUS(EFIAPI* SetString)
    (EFI_HII_STRING_PROTOCOL* This, EFI_HII_HANDLE PackageList, EFI_STRING_ID StringId, const char* Language,
     const char16_t* String, const EFI_FONT_INFO* StringFontInfo);
    EFI_STATUS(EFIAPI* GetLanguages)
    (EFI_HII_STRING_PROTOCOL* This, EFI_HII_HANDLE PackageList, char* Languages, size_t* LanguagesSize);
    // PrimaryLanguage is one tag from the list that GetLanguages returns, and the answer is again
    // a list of tags.
    EFI_STATUS(EFIAPI* GetSecondaryLanguages)
    (EFI_HII_STRING_PROTOCOL* This, EFI_HII_HANDLE PackageList, const char* PrimaryLanguage, char* SecondaryLanguages,
     size_t* SecondaryLanguagesSize);
};
static_assert(sizeof(EFI_HII_STRING_PROTOCOL) == 40);

// The destination of drawn text and images. Nothing in the struct tells which union member is
// live: the drawing call's flags do. With EFI_HII_DIRECT_TO_SCREEN the font protocol draws to
// Screen, otherwise into Bitmap. The two 16-bit sizes are followed by 4 bytes of padding, so the
// pointer stands at offset 8.
struct EFI_IMAGE_OUTPUT {
    uint16_t Width;
    uint16_t Height;
    union {
        // Width * Height pixels, row after row without gaps, so pixel (x, y) is at index y * Width
        // + x.
        EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Bitmap;
        EFI_GRAPHICS_OUTPUT_PROTOCOL* Screen;
    } Image;
};
static_assert(sizeof(EFI_IMAGE_OUTPUT) == 16);

using EFI_FONT_INFO_MASK = uint32_t;
// The SYS bits take an attribute from the system default and disregard the matching field of
// EFI_FONT_DISPLAY_INFO. For example, 0x01 | 0x02 uses the system font and size but the caller's
// own style and colours.
inline constexpr EFI_FONT_INFO_MASK EFI_FONT_INFO_SYS_FONT = 0x00000001;
inline constexpr EFI_FONT_INFO_MASK EFI_FONT_INFO_SYS_SIZE = 0x00000002;
inline constexpr EFI_FONT_INFO_MASK EFI_FONT_INFO_SYS_STYLE = 0x00000004;
inline constexpr EFI_FONT_INFO_MASK EFI_FONT_INFO_SYS_FORE_COLOR = 0x00000010;
inline constexpr EFI_FONT_INFO_MASK EFI_FONT_INFO_SYS_BACK_COLOR = 0x00000020;
// RESIZE and RESTYLE let the firmware derive a missing size or style from a font it has.
inline constexpr EFI_FONT_INFO_MASK EFI_FONT_INFO_RESIZE = 0x00001000;
inline constexpr EFI_FONT_INFO_MASK EFI_FONT_INFO_RESTYLE = 0x00002000;
// The ANY bits accept whatever the font search finds for that attribute. Combining one with the
// SYS bit of the same attribute is contradictory.
inline constexpr EFI_FONT_INFO_MASK EFI_FONT_INFO_ANY_FONT = 0x00010000;
inline constexpr EFI_FONT_INFO_MASK EFI_FONT_INFO_ANY_SIZE = 0x00020000;
inline constexpr EFI_FONT_INFO_MASK EFI_FONT_INFO_ANY_STYLE = 0x00040000;

struct EFI_FONT_DISPLAY_INFO {
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL ForegroundColor;
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL BackgroundColor;
    EFI_FONT_INFO_MASK FontInfoMask;
    // Must stay last, because the font name runs on past the end of the struct. The allocation has
    // to cover 20 bytes plus 2 for each character of the name.
    EFI_FONT_INFO FontInfo;
};
static_assert(sizeof(EFI_FONT_DISPLAY_INFO) == 20);

// Describes one drawn row. The indices count characters in the source string, while the other
// fields count pixels. BaselineOffset is measured from the bottom of the row.
struct EFI_HII_ROW_INFO {
    size_t StartIndex;
    size_t EndIndex;
    size_t LineHeight;
    size_t LineWidth;
    size_t BaselineOffset;
};
static_assert(sizeof(EFI_HII_ROW_INFO) == 40);

using EFI_HII_OUT_FLAGS = uint32_t;
// The flags are bits to be joined. The two CLEAN flags refine clipping and need
// EFI_HII_OUT_FLAG_CLIP beside them: whole rows only is 0x01 | 0x04 = 0x05.
inline constexpr EFI_HII_OUT_FLAGS EFI_HII_OUT_FLAG_CLIP = 0x01;
inline constexpr EFI_HII_OUT_FLAGS EFI_HII_OUT_FLAG_WRAP = 0x02;
inline constexpr EFI_HII_OUT_FLAGS EFI_HII_OUT_FLAG_CLIP_CLEAN_Y = 0x04;
inline constexpr EFI_HII_OUT_FLAGS EFI_HII_OUT_FLAG_CLIP_CLEAN_X = 0x08;
// Pixels outside the glyph strokes leave the destination as it was, so BackgroundColor has no
// effect.
inline constexpr EFI_HII_OUT_FLAGS EFI_HII_OUT_FLAG_TRANSPARENT = 0x10;
// Without this flag, a character that has no glyph is drawn as the replacement character instead
// of being skipped.
inline constexpr EFI_HII_OUT_FLAGS EFI_HII_IGNORE_IF_NO_GLYPH = 0x20;
inline constexpr EFI_HII_OUT_FLAGS EFI_HII_IGNORE_LINE_BREAK = 0x40;
// Makes the drawing call read Image.Screen rather than Image.Bitmap, so the flag and the filled
// union member must agree.
inline constexpr EFI_HII_OUT_FLAGS EFI_HII_DIRECT_TO_SCREEN = 0x80;

using EFI_FONT_HANDLE = void*;

struct EFI_HII_FONT_PROTOCOL {
    static constexpr EFI_GUID kGuid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;

    // With *Blt null, the image and its bitmap come from the pool. So does *RowInfoArray.
    EFI_STATUS(EFIAPI* StringToImage)
    (EFI_HII_FONT_PROTOCOL* This, EFI_HII_OUT_FLAGS Flags, const char16_t* String,
     const EFI_FONT_DISPLAY_INFO* StringInfo, EFI_IMAGE_OUTPUT** Blt, size_t BltX, size_t BltY,
     EFI_HII_ROW_INFO** RowInfoArray, size_t* RowInfoArraySize, size_t* ColumnInfoArray);
    // Fetches the string by handle, identifier and language, then draws as StringToImage does.
    // ColumnInfoArray, if given, is the caller's memory with one entry per character, so the
    // string's length must be known beforehand.
    EFI_STATUS(EFIAPI* StringIdToImage)
    (EFI_HII_FONT_PROTOCOL* This, EFI_HII_OUT_FLAGS Flags, EFI_HII_HANDLE PackageList, EFI_STRING_ID StringId,
     const char* Language, const EFI_FONT_DISPLAY_INFO* StringInfo, EFI_IMAGE_OUTPUT** Blt, size_t BltX, size_t BltY,
     EFI_HII_ROW_INFO** RowInfoArray, size_t* RowInfoArraySize, size_t* ColumnInfoArray);
    // *Blt must be null on entry; the image comes back in pool memory. Baseline counts pixels up
    // from the bottom of the bitmap.
    EFI_STATUS(EFIAPI* GetGlyph)
    (EFI_HII_FONT_PROTOCOL* This, char16_t Char, const EFI_FONT_DISPLAY_INFO* StringInfo, EFI_IMAGE_OUTPUT** Blt,
     size_t* Baseline);
    // Walks the matching fonts: start with a null *FontHandle and pass the updated handle back for
    // the next match. A non-null String narrows the search to fonts that can show its characters.
    EFI_STATUS(EFIAPI* GetFontInfo)
    (EFI_HII_FONT_PROTOCOL* This, EFI_FONT_HANDLE* FontHandle, const EFI_FONT_DISPLAY_INFO* StringInfoIn,
     EFI_FONT_DISPLAY_INFO** StringInfoOut, const char16_t* String);
};
static_assert(sizeof(EFI_HII_FONT_PROTOCOL) == 32);

// For EFI_IMAGE_INPUT::Flags. Black pixels of such an image count as transparent when it is drawn.
inline constexpr uint32_t EFI_IMAGE_TRANSPARENT = 0x01;

// The source side of drawing, where EFI_IMAGE_OUTPUT is the destination. Flags fills the first 4
// bytes, so Bitmap lands at offset 8 without padding.
struct EFI_IMAGE_INPUT {
    uint32_t Flags;
    uint16_t Width;
    uint16_t Height;
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Bitmap;
};
static_assert(sizeof(EFI_IMAGE_INPUT) == 16);

using EFI_HII_DRAW_FLAGS = uint32_t;

struct EFI_HII_IMAGE_PROTOCOL {
    static constexpr EFI_GUID kGuid = "31A6406A-6BDF-4E46-B2A2-EBAA89C40920"_guid;

    EFI_STATUS(EFIAPI* NewImage)
    (EFI_HII_IMAGE_PROTOCOL* This, EFI_HII_HANDLE PackageList, EFI_IMAGE_ID* ImageId, const EFI_IMAGE_INPUT* Image);
    // The caller supplies the struct, the firmware its Bitmap from the pool, which the caller must
    // free.
    EFI_STATUS(EFIAPI* GetImage)
    (EFI_HII_IMAGE_PROTOCOL* This, EFI_HII_HANDLE PackageList, EFI_IMAGE_ID ImageId, EFI_IMAGE_INPUT* Image);
    EFI_STATUS(EFIAPI* SetImage)
    (EFI_HII_IMAGE_PROTOCOL* This, EFI_HII_HANDLE PackageList, EFI_IMAGE_ID ImageId, const EFI_IMAGE_INPUT* Image);
    EFI_STATUS(EFIAPI* DrawImage)
    (EFI_HII_IMAGE_PROTOCOL* This, EFI_HII_DRAW_FLAGS Flags, const EFI_IMAGE_INPUT* Image, EFI_IMAGE_OUTPUT** Blt,
     size_t BltX, size_t BltY);
    // Joins GetImage and DrawImage in one call. Flags are EFI_HII_DRAW_FLAGS, a different set from
    // the EFI_HII_OUT_FLAGS of the font protocol.
    EFI_STATUS(EFIAPI* DrawImageId)
    (EFI_HII_IMAGE_PROTOCOL* This, EFI_HII_DRAW_FLAGS Flags, EFI_HII_HANDLE PackageList, EFI_IMAGE_ID ImageId,
     EFI_IMAGE_OUTPUT** Blt, size_t BltX, size_t BltY);
};
static_assert(sizeof(EFI_HII_IMAGE_PROTOCOL) == 40);

// Results are pool memory. Progress points into the request: at its end, or where it went wrong.
struct EFI_HII_CONFIG_ROUTING_PROTOCOL {
    static constexpr EFI_GUID kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;

    EFI_STATUS(EFIAPI* ExtractConfig)
    (EFI_HII_CONFIG_ROUTING_PROTOCOL* This, const char16_t* Request, const char16_t** Progress, char16_t** Results);
    // Takes no request and has no Progress, since it gathers the settings of the whole system.
    EFI_STATUS(EFIAPI* ExportConfig)(EFI_HII_CONFIG_ROUTING_PROTOCOL* This, char16_t** Results);
    // Splits the configuration string by its routing header (GUID, name and device path) and hands
    // the parts to the matching EFI_HII_CONFIG_ACCESS_PROTOCOL.
    EFI_STATUS(EFIAPI* RouteConfig)
    (EFI_HII_CONFIG_ROUTING_PROTOCOL* This, const char16_t* Configuration, const char16_t** Progress);
    // Adds values from a byte block to a request. With bytes 34 12 at offset 4, "OFFSET=4&WIDTH=2"
    // gains "&VALUE=1234": the digits give the number, so the bytes appear reversed.
    EFI_STATUS(EFIAPI* BlockToConfig)
    (EFI_HII_CONFIG_ROUTING_PROTOCOL* This, const char16_t* ConfigRequest, const uint8_t* Block, size_t BlockSize,
     char16_t** Config, const char16_t** Progress);
    // The reverse of BlockToConfig. BlockSize is a pointer here because it goes in as the capacity
    // and comes back telling how far the block was used or how much is needed.
    EFI_STATUS(EFIAPI* ConfigToBlock)
    (EFI_HII_CONFIG_ROUTING_PROTOCOL* This, const char16_t* ConfigResp, uint8_t* Block, size_t* BlockSize,
     const char16_t** Progress);
    // Null for Guid, Name or DevicePath matches every value of it. A null AltCfgId selects the
    // current settings instead of an alternative set.
    EFI_STATUS(EFIAPI* GetAltConfig)
    (EFI_HII_CONFIG_ROUTING_PROTOCOL* This, const char16_t* ConfigResp, const EFI_GUID* Guid, const char16_t* Name,
     const EFI_DEVICE_PATH_PROTOCOL* DevicePath, const uint16_t* AltCfgId, char16_t** AltCfgResp);
};
static_assert(sizeof(EFI_HII_CONFIG_ROUTING_PROTOCOL) == 48);

using EFI_BROWSER_ACTION = size_t;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGING = 0;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGED = 1;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_RETRIEVE = 2;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_OPEN = 3;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_CLOSE = 4;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_SUBMITTED = 5;
// The default actions are this base plus the default class: EFI_HII_DEFAULT_CLASS_SAFE is 2, hence
// 0x1002.
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_STANDARD = 0x1000;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING = 0x1001;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_SAFE = 0x1002;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_PLATFORM = 0x2000;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_HARDWARE = 0x3000;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_FIRMWARE = 0x4000;

using EFI_BROWSER_ACTION_REQUEST = size_t;
// An enumeration, not bits: 3 means exit, not reset and submit together.
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_NONE = 0;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_RESET = 1;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_SUBMIT = 2;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_EXIT = 3;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT = 4;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT = 5;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_APPLY = 6;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD = 7;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_RECONNECT = 8;

// Implemented by drivers that own settings and called by the firmware, the opposite direction to
// the protocols above. Extraction and routing carry settings as strings; Callback reports single
// events in the browser.
struct EFI_HII_CONFIG_ACCESS_PROTOCOL {
    static constexpr EFI_GUID kGuid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;

    EFI_STATUS(EFIAPI* ExtractConfig)
    (EFI_HII_CONFIG_ACCESS_PROTOCOL* This, const char16_t* Request, const char16_t** Progress, char16_t** Results);
    EFI_STATUS(EFIAPI* RouteConfig)
    (EFI_HII_CONFIG_ACCESS_PROTOCOL* This, const char16_t* Configuration, const char16_t** Progress);
    // Runs for questions flagged EFI_IFR_FLAG_CALLBACK. Type, an EFI_IFR_TYPE constant, tells
    // which member of Value is live. An implementation should return EFI_UNSUPPORTED for actions
    // it does not handle, so that the browser goes on by itself.
    EFI_STATUS(EFIAPI* Callback)
    (EFI_HII_CONFIG_ACCESS_PROTOCOL* This, EFI_BROWSER_ACTION Action, EFI_QUESTION_ID QuestionId, uint8_t Type,
     EFI_IFR_TYPE_VALUE* Value, EFI_BROWSER_ACTION_REQUEST* ActionRequest);
};
static_assert(sizeof(EFI_HII_CONFIG_ACCESS_PROTOCOL) == 24);

// Bounds in character cells of the text screen, not in pixels.
struct EFI_SCREEN_DESCRIPTOR {
    size_t LeftColumn;
    size_t RightColumn;
    size_t TopRow;
    size_t BottomRow;
};
static_assert(sizeof(EFI_SCREEN_DESCRIPTOR) == 32);

// These GUIDs state a form set's purpose. They stand among the class GUIDs after EFI_IFR_FORM_SET,
// and SendForm can select form sets by them.
inline constexpr EFI_GUID EFI_HII_PLATFORM_SETUP_FORMSET_GUID = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
inline constexpr EFI_GUID EFI_HII_DRIVER_HEALTH_FORMSET_GUID = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
inline constexpr EFI_GUID EFI_HII_USER_CREDENTIAL_FORMSET_GUID = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;

struct EFI_FORM_BROWSER2_PROTOCOL {
    static constexpr EFI_GUID kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;

    // A null FormSetGuid means the platform setup class, a zero FormId the first form, and null
    // ScreenDimensions the whole screen. The call returns when the user leaves the forms.
    EFI_STATUS(EFIAPI* SendForm)
    (EFI_FORM_BROWSER2_PROTOCOL* This, const EFI_HII_HANDLE* Handles, size_t HandleCount, const EFI_GUID* FormSetGuid,
     EFI_FORM_ID FormId, const EFI_SCREEN_DESCRIPTOR* ScreenDimensions, EFI_BROWSER_ACTION_REQUEST* ActionRequest);
    // Lets a Callback reach values not yet saved. RetrieveData gives the direction: true copies
    // from the browser into ResultsData, false the other way. ResultsDataSize counts bytes.
    EFI_STATUS(EFIAPI* BrowserCallback)
    (EFI_FORM_BROWSER2_PROTOCOL* This, size_t* ResultsDataSize, char16_t* ResultsData, bool RetrieveData,
     const EFI_GUID* VariableGuid, const char16_t* VariableName);
};
static_assert(sizeof(EFI_FORM_BROWSER2_PROTOCOL) == 16);
