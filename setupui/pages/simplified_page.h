// The simplified main page: the state of the system and the most used settings, on one screen.
#pragma once

namespace foyer {

void ShowJyxPage();
// For the advanced view.
void LeaveJyxPage();
bool IsJyxPageShown();

// Before a save from this page: puts the performance mode that was chosen on it into the cache.
void ApplyJyxPerformanceMode();
// After defaults were loaded: reads the hardware state, the performance mode and the boot order again.
void ReloadJyxPage();
// After the CPU fan's curve changed.
void RefreshFanPreviewCurves();

}  // namespace foyer
