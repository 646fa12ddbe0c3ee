// Gives the board its turn to report what its self-test found.
#pragma once

namespace foyer {

// May ask for setup, in place of any boot flow.
void ConsultBoardStatus();

}  // namespace foyer
