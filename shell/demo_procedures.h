// The welcome window and the two procedures of the Execute menu that stand for the user's own
// program. Each runs in ProcedureWindow and leaves the screen and the output window as it
// found them.
#pragma once

namespace velkarn::shell {

// The maker, the product and where to read about it; returns after Enter. CurrentColor and
// ProcedureWindow's title come back as they were.
void ShowWelcome();
// Shows SelectedFile and RealVar1 as other menus left them; returns after Esc. Leaves the
// window's interior colours current.
void UserProcedure1();
// Reads a new ProcInt with the line editor, reporting an invalid number in the error box;
// returns after Esc. Leaves the window's interior colours current.
void UserProcedure2();

}  // namespace velkarn::shell
