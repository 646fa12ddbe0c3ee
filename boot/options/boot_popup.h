// The one-time choice of a boot device at power-on.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foyer/post_manager.h"

namespace foyer {

struct BootPopupItem {
    std::optional<std::u16string> name;
    size_t entry;  // in record order
};

struct BootPopupList {
    std::vector<BootPopupItem> items;
    size_t chosenEntry = 0;
};

BootPopupList& BootPopup();

// Counts as entering setup: it may ask for the password.
EFI_STATUS BuildBootPopupList();

// Offers the entries and "Enter Setup" through the menu service, text or graphical, and notes the answer.
void ChooseBootDevice(const PostManagerProtocol& postManager, std::span<const BootPopupItem> items = BootPopup().items);

// Boots the chosen entry and, should that return, every other enabled one. Nothing when setup has been asked for.
void BootPopupSelection();

// The same, after leaving a mark for the board that the boot menu was used.
void MarkBootPopupCalled();

// The text-mode popups, for a board that runs HookBootPopupMenu: its member, which offers every boot entry, and its
// default, which offers the list that BuildBootPopupList made. Each sets the chosen entry; the first may ask for setup
// instead.
EFI_STATUS ShowBootPopupMenu();
void BbsPopupMenu();

}  // namespace foyer
