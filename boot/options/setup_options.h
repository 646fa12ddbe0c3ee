// The choices of the forms' placeholder questions, which are known only at run time, and deleting options in setup.
// Each Build function is given a copy of a template, and replaces its options.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

// Every option and "Disabled", for the question that holds this position of the order.
void BuildBootOrderOptions(ControlRecord& control, size_t defaultIndex);
void BuildDriverOrderOptions(ControlRecord& control, size_t defaultIndex);

// The same for the devices of the current legacy group. Moves the question's storage to that group.
void BuildBbsGroupOptions(ControlRecord& control, size_t defaultIndex);

// Also moves the control to the driver's own package list, where the languages' names are.
void BuildLanguageOptions(ControlRecord& control);

// For a question stored in var::kDeleteBootOption or var::kDeleteDriverOption: "Disabled", which deletes nothing,
// followed by the options that can be deleted.
void BuildDeleteOptions(ControlRecord& control);

// Whichever of the above suits the template's kind and the question's variable; nothing if none does.
void BuildTemplateOptions(ControlRecord& control, SpecialKind kind, size_t index);

// The token, in that package list, of the name of the record at this index.
uint16_t BootOptionNameToken(EFI_HII_HANDLE strings, size_t index);
uint16_t DriverOptionNameToken(EFI_HII_HANDLE strings, size_t index);

// They tell the user of success. The option's variable goes with the next save.
EFI_STATUS DeleteBootOption(uint16_t number);
EFI_STATUS DeleteDriverOption(uint16_t number);

}  // namespace foyer
