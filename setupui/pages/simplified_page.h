// The simplified main page: the state of the system and the most used settings, on one screen.
#pragma once

namespace foyer {

void ShowJyxPage();
// For the advanced view.
void LeaveJyxPage();
bool IsJyxPageShown();

}  // namespace foyer
